"""The three failure criteria of tools/validate.py on figures made up to lie just inside
and just outside each limit."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import validate  # noqa: E402

BEAM = validate.Beam("100")


def figures(hvl=1.0, transmitted=100.0, p=0.5):
    """One reference row of HVL 1 mm, one transport run expecting 100 ± 10 primaries in
    each view, one spectrum with the given χ² p-value."""
    return {"model_rows": [{"kv": 100.0, "al_mm": 2.5, "cu_mm": 0.0, "hvl_mm": 1.0}],
            "model": [{"hvl": hvl}],
            "transport": [(BEAM, None, {"left": (transmitted, 100.0, 10.0),
                                         "right": (100.0, 100.0, 10.0)})],
            "spectra": [{"beam": BEAM, "chi2": (300.0, 250, p)}]}


class Criteria(unittest.TestCase):
    def test_each_limit(self):
        cases = [  # (description, figures, failures expected)
            ("all well inside", figures(), 0),
            ("HVL 11.9 % soft", figures(hvl=0.881), 0),
            ("HVL 12.1 % soft", figures(hvl=0.879), 1),
            ("HVL 12.1 % hard", figures(hvl=1.121), 1),
            ("2.99 σ above", figures(transmitted=129.9), 0),
            ("3.01 σ below", figures(transmitted=69.9), 1),
            ("p = 0.0011", figures(p=0.0011), 0),
            ("p = 0.0009", figures(p=0.0009), 1),
            ("all three", figures(hvl=0.5, transmitted=200.0, p=1e-9), 3),
        ]
        for description, made_up, expected in cases:
            with self.subTest(description):
                self.assertEqual(len(validate.failures(made_up)), expected)


if __name__ == "__main__":
    unittest.main()
