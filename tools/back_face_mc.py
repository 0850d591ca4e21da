"""A small Monte Carlo of the slab in numpy, written apart from the program, for the
photons that leave through the back face: xraylib's cross sections of the tissue at
full precision, Klein–Nishina times xraylib's S(x) for Compton scattering, the Thomson
factor times xraylib's F(x)² for coherent scattering, a 5-keV cut-off, and the
program's geometry (a focus 80 cm above a 25 cm × 25 cm field on a 30 cm × 30 cm slab).
It shares no code and no table with the program, and draws from numpy's generator."""

import math

import numpy as np

import make_physics_data as physics

ELECTRON_REST_KEV = 511.0
HC_KEV_ANGSTROM = 12.398  # keV·Å, CODATA
CUTOFF_KEV = 5.0
FOCUS_DISTANCE = 80.0  # cm
FIELD_HALF = 12.5  # cm
SLAB_HALF = 15.0  # cm
ENERGY_GRID = np.linspace(CUTOFF_KEV, 150.0, 2901)  # 0.05 keV apart
X_GRID = np.concatenate(([0.0], np.geomspace(1e-3, 12.0, 4000)))  # Å⁻¹


class Tissue:
    """The shipped tissue's cross sections on fine grids, from xraylib."""

    def __init__(self, material=physics.SHIPPED_MATERIAL):
        partials = np.array([physics.tissue_partials(material, e) for e in ENERGY_GRID])
        self.log_partials = np.log(partials)  # coherent, incoherent, photoelectric
        self.incoherent = np.array([physics.incoherent_function(material, x) for x in X_GRID])
        self.electrons = self.incoherent[-1]
        squares = np.array([physics.coherent_integrand(material, x * x) for x in X_GRID])
        # The running integral of F² d(x²), by trapezoids in x².
        u = X_GRID ** 2
        self.coherent_cumulative = np.concatenate(
            ([0.0], np.cumsum(0.5 * (squares[1:] + squares[:-1]) * np.diff(u))))

    def partials(self, energy):
        log_e = np.log(energy)
        grid = np.log(ENERGY_GRID)
        return np.exp(np.stack([np.interp(log_e, grid, p) for p in self.log_partials.T]))


def compton(tissue, energy, rng):
    """cos θ and the scattered energy: Klein–Nishina by rejection, then S(x)/Z."""
    cos = np.empty_like(energy)
    todo = np.arange(len(energy))
    while todo.size:
        e = energy[todo]
        c = rng.uniform(-1.0, 1.0, todo.size)
        ratio = 1 / (1 + (e / ELECTRON_REST_KEV) * (1 - c))
        klein_nishina = 0.5 * ratio ** 2 * (ratio + 1 / ratio - (1 - c * c))  # ≤ 1
        x = e * np.sqrt(0.5 * (1 - c)) / HC_KEV_ANGSTROM
        s = np.interp(x, X_GRID, tissue.incoherent) / tissue.electrons
        accepted = rng.uniform(size=todo.size) < klein_nishina * s
        cos[todo[accepted]] = c[accepted]
        todo = todo[~accepted]
    return cos, energy / (1 + (energy / ELECTRON_REST_KEV) * (1 - cos))


def coherent(tissue, energy, rng):
    """cos θ: x² from the running integral of F² up to the largest x at the energy, then
    the Thomson factor."""
    cos = np.empty_like(energy)
    todo = np.arange(len(energy))
    while todo.size:
        e = energy[todo]
        top = np.interp(e / HC_KEV_ANGSTROM, X_GRID, tissue.coherent_cumulative)
        x = np.interp(rng.uniform(size=todo.size) * top, tissue.coherent_cumulative, X_GRID)
        c = 1 - 2 * np.minimum(HC_KEV_ANGSTROM * x / e, 1.0) ** 2
        accepted = 2 * rng.uniform(size=todo.size) < 1 + c * c
        cos[todo[accepted]] = c[accepted]
        todo = todo[~accepted]
    return cos


def turn(direction, cos, rng):
    """The direction after a scatter by the polar angle θ, with a uniform azimuth."""
    u, v, w = direction.T
    sin = np.sqrt(np.maximum(0.0, 1 - cos * cos))
    phi = rng.uniform(0.0, 2 * math.pi, len(cos))
    cp, sp = np.cos(phi), np.sin(phi)
    across = np.sqrt(np.maximum(1e-300, 1 - w * w))
    axial = across < 1e-9
    new = np.empty_like(direction)
    new[:, 0] = np.where(axial, sin * cp, u * cos + sin * (u * w * cp - v * sp) / across)
    new[:, 1] = np.where(axial, sin * sp, v * cos + sin * (v * w * cp + u * sp) / across)
    new[:, 2] = np.where(axial, np.sign(w) * cos, w * cos - sin * cp * across)
    return new / np.linalg.norm(new, axis=1)[:, None]


def back_face(tissue, entering, thickness, seed):
    """(photons through the back face, their mean energy [keV], the standard deviation of
    their energies) of photons entering with the energies entering [keV]."""
    rng = np.random.default_rng(seed)
    photons = len(entering)
    x = rng.uniform(-FIELD_HALF, FIELD_HALF, photons)
    y = rng.uniform(-FIELD_HALF, FIELD_HALF, photons)
    position = np.stack([x, y, np.zeros(photons)], axis=1)
    direction = position + np.array([0.0, 0.0, FOCUS_DISTANCE])
    direction /= np.linalg.norm(direction, axis=1)[:, None]
    energy = np.array(entering, dtype=float)
    through, energies, squares = 0, 0.0, 0.0
    while energy.size:
        coh, inc, pe = tissue.partials(energy)
        total = coh + inc + pe
        step = -np.log(1 - rng.uniform(size=energy.size)) / total
        moved = position + step[:, None] * direction
        inside = ((np.abs(moved[:, 0]) <= SLAB_HALF) & (np.abs(moved[:, 1]) <= SLAB_HALF)
                  & (moved[:, 2] >= 0) & (moved[:, 2] <= thickness))
        leaving = ~inside
        down = direction[:, 2] > 0
        depth = np.where(down, (thickness - position[:, 2]) / np.where(down, direction[:, 2], 1), 0)
        at_back = position + depth[:, None] * direction
        backward = (leaving & down & (np.abs(at_back[:, 0]) <= SLAB_HALF)
                    & (np.abs(at_back[:, 1]) <= SLAB_HALF))
        through += int(backward.sum())
        energies += float(energy[backward].sum())
        squares += float((energy[backward] ** 2).sum())
        keep = inside
        position, direction, energy = moved[keep], direction[keep], energy[keep]
        coh, inc, pe, total = coh[keep], inc[keep], pe[keep], total[keep]
        choice = rng.uniform(size=energy.size) * total
        photoelectric = choice < pe
        is_coherent = ~photoelectric & (choice < pe + coh)
        is_compton = ~photoelectric & ~is_coherent
        cos = np.ones(energy.size)
        cos[is_coherent] = coherent(tissue, energy[is_coherent], rng)
        cos[is_compton], energy[is_compton] = compton(tissue, energy[is_compton], rng)
        alive = ~photoelectric & (energy >= CUTOFF_KEV)
        direction = turn(direction[alive], cos[alive], rng)
        position, energy = position[alive], energy[alive]
    if not through:
        return 0, float("nan"), float("nan")
    mean = energies / through
    return through, mean, math.sqrt(max(0.0, squares / through - mean * mean))
