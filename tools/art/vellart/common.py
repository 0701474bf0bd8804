"""Pieces more than one set piece uses: the grey-brick wall with its stone footing and tiled
top, a hanging lantern, a bronze lock plate."""
from . import arch, geo
from .geo import Part


def brick_wall(part, size, coping=True, footing=0.35, mat='brick', axis='x'):
    """A wall filling a game box of `size` around the part's origin: a stone footing, brick
    above, and a tiled coping on its top edge (above the box) along its long axis."""
    sx, sy, sz = size
    part.box((sx, sy - footing, sz), mat, pos=(0, footing / 2, 0), bevel=0.01)
    part.box((sx + 0.04, footing, sz + 0.04), 'stone_dark', pos=(0, -sy / 2 + footing / 2, 0), bevel=0.015)
    if coping:
        long_x = sx >= sz
        length = (sx if long_x else sz) + 0.1
        width = (sz if long_x else sx) + 0.34
        part.box((sx + 0.06, 0.08, sz + 0.06), 'stone', pos=(0, sy / 2 + 0.04, 0), bevel=0.01)
        arch.gable_coping(part, length, width, 0.22, pos=(0, sy / 2 + 0.08, 0), axis='x' if long_x else 'z',
                          tile_pitch=0.28)
    return part


def lantern(part, pos=(0, 0, 0), radius=0.16, height=0.34, frame='lacquer_red', paper='paper_lamp'):
    """A round paper lantern: glowing paper between two lacquered caps, a tassel below."""
    x, y, z = pos
    h = height
    prof = [(0.25 * radius, -h / 2), (0.75 * radius, -h * 0.42), (radius, -h * 0.2), (radius * 1.03, 0),
            (radius, h * 0.2), (0.75 * radius, h * 0.42), (0.25 * radius, h / 2)]
    part.lathe(prof, paper, pos=(x, y, z), segments=12)
    part.cyl(radius * 0.4, h * 0.1, frame, pos=(x, y + h / 2, z), segments=8)
    part.cyl(radius * 0.4, h * 0.1, frame, pos=(x, y - h / 2, z), segments=8)
    part.cyl(radius * 0.06, h * 0.35, frame, pos=(x, y - h * 0.7, z), segments=5)
    for k in range(6):
        import math
        a = 2 * math.pi * k / 6
        part.add(geo.tube_along([(x + math.cos(a) * radius * 1.02 * math.sin(math.pi * t / 4), y + h * (t / 4 - 0.5) * 0.98,
                                  z + math.sin(a) * radius * 1.02 * math.sin(math.pi * t / 4)) for t in range(5)],
                                radius * 0.025, sides=3), frame)
    return part


def lock_plate(part, size, pos=(0, 0, 0), mat='bronze', keyhole=True):
    """A bronze lock plate facing -Z with a rim, four rivets and a keyhole."""
    w, h, d = size
    x, y, z = pos
    part.box((w, h, d), mat, pos=pos, bevel=min(d * 0.4, 0.01))
    part.box((w * 0.8, h * 0.8, d * 0.5), 'bronze_dark', pos=(x, y, z - d * 0.5), bevel=0.002)
    for sx in (-1, 1):
        for sy in (-1, 1):
            part.add(geo.sphere_bm(min(w, h) * 0.06, 6, 3), 'gold', pos=(x + sx * w * 0.4, y + sy * h * 0.4, z - d / 2))
    if keyhole:
        part.cyl(min(w, h) * 0.08, d * 1.3, 'shadow', pos=(x, y + h * 0.08, z - d * 0.3), rot=(90, 0, 0), segments=10)
        part.box((min(w, h) * 0.06, h * 0.2, d * 1.3), 'shadow', pos=(x, y - h * 0.06, z - d * 0.3), bevel=0)
    return part
