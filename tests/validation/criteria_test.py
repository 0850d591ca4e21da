"""The gates of tools/validate.py on figures made up to lie just inside and just outside
each limit."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import validate  # noqa: E402
import numpy as np  # noqa: E402

BEAM = validate.Beam("100")
# At 100 kV with aluminium only the HVL limit is −6.21 … −1.38 % and the effective
# energy's −3.02 … +0.08 %; RQR8's limit is −5.61 … −3.61 %, NIST_NIST_L80's
# +5.11 … +7.11 %.


def figures(hvl=0.97, eeff=0.99, rqr=0.955, lab=1.06, cumulative=0.0, hvl_agreement=0.0,
            eeff_agreement=0.0, attenuation=0.0, scatter=0.0, transmitted=100.0,
            transport_p=0.5, spectrum_p=0.5, compton_p=0.5, coherent_p=0.5,
            entrance_p=0.5, transmitted_p=0.5, spectrum_total=500, back_face_z=0.0,
            spectrum_hvl=1.0, back_face_hvl=1.0, compton_energy=0.0, photoelectric=0.1,
            ripple=0.1, back_face=1000, back_face_primaries=400, filter_column=0.0):
    """One row of each table with reference 1, one spectrum check, one transport run
    expecting 100 ± 10 primaries in each view, one χ² of each kind, one view's photon
    sets (500 transmitted primaries counted, HVLs of reference 1) and one energy's
    interaction fractions (photoelectric 0.1 expected of 10^6)."""
    views = {"left": {"entrance_p": entrance_p, "transmitted": (10.0, 10, transmitted_p),
                      "transmitted_total": (spectrum_total, 500), "back_face_z": back_face_z,
                      "back_face_primaries": (back_face_primaries, 400.0, 20.0)}}
    check = {"cumulative": cumulative, "hvl": hvl_agreement, "eeff": eeff_agreement}
    return {
        "model_rows": [{"kv": 100.0, "al_mm": 2.5, "cu_mm": 0.0, "hvl_mm": 1.0,
                        "eeff_kev": 1.0}],
        "model": [{"hvl": hvl, "eeff": eeff, "check": check}],
        "rqr_rows": [{"quality": "RQR8", "hvl_mm": 1.0}],
        "rqr": [{"hvl": rqr, "check": check}],
        "lab_rows": [{"beam": "NIST_NIST_L80", "measured_hvl_mm": 1.0}],
        "labs": [{"hvl": lab, "check": check}],
        "attenuation_table": {"total": (attenuation, 50.0)},
        "filter_table": {"aluminium": (filter_column, 50.0)},
        "scatter_table": {"S(x)": (scatter, 1.0)},
        "transport": [{"beam": BEAM, "check": check,
                       "table": {"left": (transmitted, 100.0, 10.0),
                                 "right": (100.0, 100.0, 10.0)}}],
        "transport_chi2": (1.0, 2, transport_p),
        "spectra": [{"beam": BEAM, "chi2": (300.0, 250, spectrum_p)}],
        "scattering": [{"kind": "incoherent", "energy": 20.0, "chi2": (40.0, 39, compton_p),
                        "energy_deviation": compton_energy},
                       {"kind": "coherent", "energy": 20.0, "chi2": (40.0, 39, coherent_p),
                        "ripple": ripple}],
        "photon_spectra": [views],
        "spectra_hvl": [[("left", "entrance", spectrum_hvl, 1.0),
                         ("left", "backFace", back_face_hvl, 1.0)]],
        # 10^6 photons each, 1000 through the back face in the independent run at 40 keV
        # spread by 10 keV: σ of the share 4.5·10⁻⁵, so the room is 1.8·10⁻⁴ + 3·10⁻⁵.
        "back_face_mc": [{"left": {"program": (back_face, 1_000_000, 40.0),
                                   "independent": (1000, 1_000_000, 40.0, 10.0)}}],
        "interactions": [{"energy": 20.0, "n": 1_000_000,
                          "observed": np.array([0.5, 0.4, photoelectric]),
                          "expected": np.array([0.5, 0.4, 0.1])}],
    }


class Criteria(unittest.TestCase):
    def test_each_limit(self):
        cases = [  # (description, figures, failing figures expected)
            ("all well inside", figures(), []),
            ("HVL 6.20 % soft", figures(hvl=0.938), []),
            ("HVL 6.22 % soft", figures(hvl=0.9378), [validate.GATE_HVL]),
            ("HVL 1.37 % soft: closer to the reference than measured",
             figures(hvl=0.9863), [validate.GATE_HVL]),
            ("effective energy +0.07 %", figures(eeff=1.0007), []),
            ("effective energy +0.09 %", figures(eeff=1.0009), [validate.GATE_EEFF]),
            ("RQR 3.62 % soft", figures(rqr=0.9638), []),
            ("RQR 3.60 % soft", figures(rqr=0.964), [validate.GATE_RQR]),
            ("laboratory beam +7.12 %", figures(lab=1.0712), [validate.GATE_LABS]),
            ("sampling table 1e-9 apart", figures(cumulative=1e-9), []),
            ("sampling table 2e-9 apart", figures(cumulative=2e-9), [validate.GATE_SPECTRUM] * 4),
            ("HVL 2e-9 from the recomputation", figures(hvl_agreement=2e-9),
             [validate.GATE_SPECTRUM] * 4),
            ("effective energy 1.1e-6 from the recomputation",
             figures(eeff_agreement=1.1e-6), [validate.GATE_EEFF_RECOMPUTED] * 4),
            ("attenuation table −0.29 %", figures(attenuation=-0.0029), []),
            ("attenuation table +0.31 %", figures(attenuation=0.0031),
             [validate.GATE_ATTENUATION]),
            ("S(x) −1.01 %", figures(scatter=-0.0101), [validate.GATE_SCATTER_TABLE]),
            ("aluminium column 9·10⁻⁷ off", figures(filter_column=9e-7), []),
            ("aluminium column −1.1·10⁻⁶ off", figures(filter_column=-1.1e-6),
             [validate.GATE_FILTER_TABLE]),
            ("2.99 σ above", figures(transmitted=129.9), []),
            ("3.01 σ below", figures(transmitted=69.9), [validate.GATE_BEER_LAMBERT]),
            ("Beer–Lambert χ² p = 0.0009", figures(transport_p=0.0009),
             [validate.GATE_BEER_LAMBERT]),
            ("sampled energies p = 0.0011", figures(spectrum_p=0.0011), []),
            ("sampled energies p = 0.0009", figures(spectrum_p=0.0009),
             [validate.GATE_SAMPLED_ENERGIES]),
            ("Compton p = 0.0009", figures(compton_p=0.0009), [validate.GATE_COMPTON]),
            ("coherent p = 0.0009", figures(coherent_p=0.0009), [validate.GATE_COHERENT]),
            ("entrance p = 0.0009", figures(entrance_p=0.0009), [validate.GATE_PHOTON_SPECTRA]),
            ("transmitted p = 0.0009", figures(transmitted_p=0.0009),
             [validate.GATE_PHOTON_SPECTRA]),
            ("one more primary in the spectrum than counted", figures(spectrum_total=501),
             [validate.GATE_PHOTON_SPECTRA]),
            ("back face 4.4 σ short", figures(back_face_z=-4.4), []),
            ("back face 4.6 σ short", figures(back_face_z=-4.6), [validate.GATE_PHOTON_SPECTRA]),
            ("HVL of a photon set 0.09 % off", figures(spectrum_hvl=1.0009), []),
            ("HVL of a photon set 0.11 % off", figures(spectrum_hvl=0.9989),
             [validate.GATE_SPECTRA_HVL]),
            ("back-face HVL 0.9 % off", figures(back_face_hvl=1.009), []),
            ("back-face HVL 1.1 % off", figures(back_face_hvl=1.011), [validate.GATE_SPECTRA_HVL]),
            ("the back face's primaries 4.4 σ high", figures(back_face_primaries=488), []),
            ("the back face's primaries 4.6 σ low", figures(back_face_primaries=308),
             [validate.GATE_PHOTON_SPECTRA]),
            ("back face 200 photons more", figures(back_face=1200), []),
            ("back face 220 photons more", figures(back_face=1220), [validate.GATE_BACK_FACE_MC]),
            ("coherent table's ripple 14.9 %", figures(ripple=0.149), []),
            ("coherent table's ripple 15.1 %", figures(ripple=0.151), [validate.GATE_COHERENT_TABLE]),
            ("scattered energy 10⁻¹¹ off", figures(compton_energy=1e-11),
             [validate.GATE_COMPTON_ENERGY]),
            # 4σ = 0.0012, 0.6 % of 0.1 = 0.0006, 1/16384 = 0.00006.
            ("photoelectric share 0.00185 high", figures(photoelectric=0.10185), []),
            ("photoelectric share 0.00190 high", figures(photoelectric=0.1019),
             [validate.GATE_INTERACTIONS]),
        ]
        for description, made_up, expected in cases:
            with self.subTest(description):
                failing = [name for name, _, _, _, passed in validate.gates(made_up)
                           if not passed]
                self.assertEqual(failing, expected)
                self.assertEqual(len(validate.failures(made_up)), len(expected))

    def test_limits_cover_every_reference_row(self):
        tables, _ = validate.read_reference(
            pathlib.Path(validate.ROOT) / "docs" / validate.PLOT_FOLDER / validate.REFERENCE_FILE)
        model_rows, rqr_rows, lab_rows = tables
        for row in model_rows:
            for figure in ("hvl", "eeff"):
                low, high = validate.band_limit(figure, row)
                self.assertLess(low, high)
        names = [r["quality"] for r in rqr_rows] + [r["beam"] for r in lab_rows]
        self.assertEqual(sorted(names), sorted(validate.MEASURED_ROWS))


if __name__ == "__main__":
    unittest.main()
