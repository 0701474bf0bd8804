"""Pieces of chapter 15's temple that more than one of its set pieces uses: the colours of the
temple (its red plaster, the lotus, the pool's water, the weathered stone frogs), a lotus
petal, a lotus pad, a sitting frog, the cloud head of a ruyi, a lightning bolt and a cloud sign;
the halls' plaster walls, their fronts beside the doorway and the lintel over it.
Importing it adds its colours to the palette."""
import math

from . import arch, geo, materials
from .geo import Part

# name: (colour, roughness, metallic, texture kind or None, metres per picture, normal strength)
materials.PALETTE.update({
    'plaster_red':  ((0.58, 0.16, 0.11), 0.85, 0.0, 'rough', 1.5, 0.8),
    'floor_tile':   ((0.36, 0.33, 0.30), 0.7, 0.0, 'slabs', 1.2, 2.0),
    'lotus_pink':   ((0.93, 0.62, 0.70), 0.45, 0.0, None, 1, 0),
    'lotus_deep':   ((0.80, 0.33, 0.48), 0.45, 0.0, None, 1, 0),
    'lotus_white':  ((0.97, 0.90, 0.92), 0.45, 0.0, None, 1, 0),
    'leaf_green':   ((0.24, 0.55, 0.27), 0.5, 0.0, None, 1, 0),
    'leaf_dark':    ((0.13, 0.36, 0.18), 0.5, 0.0, None, 1, 0),
    'seed_green':   ((0.62, 0.76, 0.38), 0.5, 0.0, None, 1, 0),
    'water':        ((0.09, 0.28, 0.33), 0.08, 0.0, None, 1, 0),
    'frog_stone':   ((0.33, 0.37, 0.35), 0.75, 0.0, 'rough', 0.3, 0.8),
    'bronze_green': ((0.30, 0.48, 0.40), 0.5, 0.6, 'rough', 0.3, 0.0),
    'enamel_navy':  ((0.11, 0.18, 0.36), 0.3, 0.0, None, 1, 0),
    'cinnabar':     ((0.72, 0.19, 0.12), 0.35, 0.0, None, 1, 0),
})
materials.EMISSIVE.update({'lamp_flame': ((1.0, 0.78, 0.4), 1.4)})
materials.PALETTE['lamp_flame'] = ((1.0, 0.82, 0.5), 0.8, 0.0, None, 1, 0)


def petal_bm(length, width, cup=0.35, thick=0.012, nu=6, nv=10):
    """A lotus petal standing up from its base (at the origin) along +Y, its face toward -Z,
    pointed at the tip and cupped (its sides bent toward -Z by `cup` of its width)."""
    def at(u, v, back):
        y = v * length
        half = width * 0.5 * math.sin(math.pi * min(1.0, 0.18 + v * 0.9)) * (1 - 0.15 * v)
        x = (u - 0.5) * 2 * half
        z = -cup * width * ((u - 0.5) * 2) ** 2 + 0.08 * length * math.sin(math.pi * v)
        return (x, y, z + (thick if back else 0))
    front = geo.grid_bm(nu, nv, lambda u, v: at(u, v, False))
    return front


def petal(part, length, width, mat, pos=(0, 0, 0), rot=(0, 0, 0), cup=0.35, back_mat=None):
    part.add(petal_bm(length, width, cup), mat, pos=pos, rot=rot)
    back = petal_bm(length, width, cup)
    for f in back.faces:
        f.normal_flip()
    part.add(back, back_mat or mat, pos=(pos[0], pos[1], pos[2] + 0.004), rot=rot)
    return part


def frog(part, length, mat, eye_mat='jade', pos=(0, 0, 0), rot_y=0.0):
    """A sitting frog facing +X, `length` long, its belly on y = pos.y."""
    s = length / 0.2
    x0, y0, z0 = pos
    c, si = math.cos(math.radians(rot_y)), math.sin(math.radians(rot_y))

    def p(x, y, z):
        return (x0 + (x * c + z * si) * s, y0 + y * s, z0 + (-x * si + z * c) * s)

    part.add(geo.sphere_bm(0.1 * s, 20, 10, squash=(1.0, 0.55, 0.85)), mat, pos=p(-0.01, 0.055, 0), rot=(0, rot_y, 0))
    part.add(geo.sphere_bm(0.06 * s, 16, 8, squash=(1.0, 0.62, 1.2)), mat, pos=p(0.07, 0.08, 0), rot=(0, rot_y, 0))
    for side in (-1, 1):
        # eyes bulging on top of the head, jade pupils
        part.add(geo.sphere_bm(0.028 * s, 12, 6), mat, pos=p(0.075, 0.125, side * 0.04))
        part.add(geo.sphere_bm(0.017 * s, 10, 6), eye_mat, pos=p(0.092, 0.132, side * 0.045))
        # the hind legs folded at its sides, the fore legs in front
        part.add(geo.sphere_bm(0.055 * s, 12, 6, squash=(1.4, 0.55, 0.6)), mat, pos=p(-0.05, 0.03, side * 0.075),
                 rot=(0, rot_y, 0))
        part.add(geo.tube_along([p(0.05, 0.05, side * 0.05), p(0.09, 0.02, side * 0.06), p(0.11, 0.005, side * 0.055)],
                                0.012 * s, sides=6), mat)
        part.add(geo.sphere_bm(0.02 * s, 8, 4, squash=(1.5, 0.4, 1.2)), mat, pos=p(0.115, 0.004, side * 0.055),
                 rot=(0, rot_y, 0))
    # the mouth
    part.add(geo.tube_along([p(0.118, 0.072, -0.04), p(0.128, 0.068, 0), p(0.118, 0.072, 0.04)], 0.005 * s, sides=5),
             'shadow')
    return part


def ruyi_head(part, size, mat, pos=(0, 0, 0), rot=(0, 0, 0), depth=0.03):
    """The cloud head of a ruyi in the XY plane (facing -Z): a heart of three lobes, `size`
    across, a scroll curled in its middle."""
    outline = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        r = 0.5 + 0.18 * math.cos(3 * t) - 0.06 * math.cos(6 * t)
        outline.append((size * r * math.cos(t + math.pi / 2) * 0.5, size * r * math.sin(t + math.pi / 2) * 0.45))
    part.add(geo.prism_bm(outline, depth, bevel=min(0.008, depth * 0.3)), mat, pos=pos, rot=rot)
    return part


def lightning(part, height, width, mat, pos=(0, 0, 0), rot=(0, 0, 0), depth=0.01):
    """A lightning bolt in the XY plane (facing -Z), `height` tall."""
    h, w = height / 2, width / 2
    outline = [(-0.2 * w, h), (0.6 * w, h), (0.1 * w, 0.15 * h), (0.7 * w, 0.15 * h), (-0.5 * w, -h),
               (-0.05 * w, -0.1 * h), (-0.65 * w, -0.1 * h)]
    part.add(geo.prism_bm(outline, depth), mat, pos=pos, rot=rot)
    return part


def cloud_sign(part, width, mat, pos=(0, 0, 0), rot=(0, 0, 0), depth=0.01):
    """A flat cloud in the XY plane (facing -Z): three puffs on a base, `width` across."""
    x0, y0, z0 = pos
    for dx, r in ((-0.28, 0.2), (0.0, 0.28), (0.28, 0.2)):
        part.cyl(r * width, depth, mat, pos=(x0 + dx * width, y0 + r * width * 0.3, z0), rot=(90 + rot[0], rot[1], rot[2]),
                 segments=20)
    part.box((width * 0.9, width * 0.12, depth), mat, pos=(x0, y0 - width * 0.02, z0), bevel=0)
    return part


def lotus_pad(part, radius, mat, pos=(0, 0, 0), notch=False, thick=0.012, vein_mat='leaf_dark'):
    """A lotus pad lying flat (its top at y = pos.y + thick / 2), with a notch cut to its middle
    when `notch` (a dark vein draws one otherwise)."""
    n = 28
    outline = []
    for i in range(n + 1):
        a = (0.08 + 0.92 * i / n) * 2 * math.pi if notch else 2 * math.pi * i / n
        rr = radius * (1 + 0.03 * math.sin(7 * a))
        outline.append((rr * math.cos(a), rr * math.sin(a)))
    if notch:
        outline.append((0.0, 0.0))
    part.add(geo.prism_bm(outline, thick), mat, pos=pos, rot=(90, 0, 0))
    if not notch:
        part.box((radius, thick * 0.4, radius * 0.05), vein_mat, pos=(pos[0] + radius * 0.5, pos[1] + thick * 0.55, pos[2]),
                 bevel=0)
    for k in range(7):
        a = (0.15 + 0.8 * k / 6) * 2 * math.pi
        part.box((radius * 0.85, thick * 0.3, radius * 0.03), vein_mat,
                 pos=(pos[0] + math.cos(a) * radius * 0.45, pos[1] + thick * 0.55, pos[2] + math.sin(a) * radius * 0.45),
                 rot=(0, -math.degrees(a), 0), bevel=0)
    return part


def plaster_wall(part, size, dado, frieze, frieze_at, gold_at=None):
    """A red plaster wall of `size` (centred) with a dark stone dado `dado` high at its foot and a
    navy frieze `frieze` high centred `frieze_at` under its top, both standing a little proud of
    the wall's faces on its thin side; a thin gold line `gold_at` under the top if given."""
    sx, sy, sz = size
    across_x = sx < sz

    def grown(g, h):
        return (sx + g, h, sz) if across_x else (sx, h, sz + g)

    part.box(size, 'plaster_red', bevel=0.01)
    part.box(grown(0.04, dado), 'stone_dark', pos=(0, -sy / 2 + dado / 2, 0), bevel=0.01)
    part.box(grown(0.03, frieze), 'lacquer_navy', pos=(0, sy / 2 - frieze_at, 0), bevel=0)
    if gold_at is not None:
        part.box(grown(0.05, 0.05), 'gold', pos=(0, sy / 2 - gold_at, 0), bevel=0)


def front_wall(part, size, dado, window, window_y, cells):
    """A stretch of a hall's front beside its doorway: red plaster of `size` on a stone dado
    `dado` high, with a lattice window of `window` (width, height) `window_y` off its centre,
    facing -Z."""
    sx, sy, sz = size
    part.box(size, 'plaster_red', bevel=0.01)
    part.box((sx + 0.04, dado, sz + 0.04), 'stone_dark', pos=(0, -sy / 2 + dado / 2, 0), bevel=0.01)
    part.box((window[0], window[1], 0.06), 'wood_dark', pos=(0, window_y, -sz / 2 + 0.01), bevel=0.01)
    arch.lattice(part, window[0] - 0.1, window[1] - 0.1, pos=(0, window_y, -sz / 2 - 0.03), cells=cells,
                 mat='lacquer_red')


def lintel(part, width, height, strip, plaque, plaque_y, frame):
    """The red lacquered lintel over a doorway, `width` by `height`, with a gold strip `strip`
    high along its foot and a navy plaque of `plaque` (width, height) `plaque_y` off its centre
    in a gold frame `frame` (width, height) behind it; the plaque's face is 0.22 in front of the
    lintel's centre, for its sign."""
    part.box((width, height, 0.3), 'lacquer_red', bevel=0.02)
    part.box((width + 0.04, strip, 0.34), 'gold', pos=(0, -height / 2 + strip / 2, 0), bevel=0.01)
    part.box((plaque[0], plaque[1], 0.08), 'lacquer_navy', pos=(0, plaque_y, -0.18), bevel=0.02)
    part.box((frame[0], frame[1], 0.05), 'gold', pos=(0, plaque_y, -0.15), bevel=0.01)
