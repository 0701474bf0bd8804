"""Finished counterparts of the scenes' plain shapes: the same shape and size around the same
pivot (so a part drops in where its shape stood), with rounded edges and a real material."""
import math

from . import geo
from .geo import Part


def shaped(part, shape, size, mat, pos=(0, 0, 0), rot=(0, 0, 0), bevel=None, segments=24):
    sx, sy, sz = size
    b = bevel if bevel is not None else min(0.012, 0.12 * min(size))
    if shape == 'box':
        part.box(size, mat, pos=pos, rot=rot, bevel=b)
    elif shape == 'cylinder':
        r = 0.5
        bm = geo.cylinder_bm(r, 1.0, segments, bevel=min(0.15, b / max(min(sx, sz), 1e-3) * 1.0) if b > 0 else 0)
        part.add(bm, mat, pos=pos, rot=rot, scale=(sx, sy, sz))
    elif shape == 'sphere':
        part.add(geo.sphere_bm(0.5, 16, 8), mat, pos=pos, rot=rot, scale=(sx, sy, sz))
    elif shape == 'torus':
        part.add(geo.torus_bm(0.375, 0.125, 24, 8), mat, pos=pos, rot=rot, scale=(sx, sy, sz))
    elif shape == 'ring':
        prof = [(0.35, -0.03), (0.5, -0.03), (0.5, 0.03), (0.35, 0.03)]
        bm = geo.lathe_bm(prof + [(0.35, -0.03)], segments, cap=False)
        part.add(bm, mat, pos=pos, rot=rot, scale=(sx, 1, sz))
    elif shape == 'frame':
        for (w, h, x, y) in ((1, 0.1, 0, 0.45), (1, 0.1, 0, -0.45), (0.1, 0.8, -0.45, 0), (0.1, 0.8, 0.45, 0)):
            part.box((w * sx, h * sy, 0.1 * sz), mat, pos=(pos[0] + x * sx, pos[1] + y * sy, pos[2]), bevel=min(b, 0.004))
    elif shape == 'handle':
        pts = [(-0.5, 0, 0.15), (-0.5, 0, -0.05), (-0.42, 0, -0.1), (0.42, 0, -0.1), (0.5, 0, -0.05), (0.5, 0, 0.15)]
        pts = [(pos[0] + x * sx, pos[1] + y * sy, pos[2] + z * sz) for x, y, z in pts]
        part.add(geo.tube_along(pts, 0.05 * min(sx, sy * 2), sides=6), mat)
    else:
        raise ValueError('unknown shape ' + shape)
    return part


def simple(model, name, shape, size, mat, pivot=(0, 0, 0), parent=None, **kw):
    p = Part(name)
    shaped(p, shape, size, mat, **kw)
    return model.add(p, parent=parent, pivot=pivot)


def gear(part, radius, thickness, mat, teeth=16, pos=(0, 0, 0), rot=(0, 0, 0), hole=0.0):
    """A spur gear about the game's Y axis (turn it with `rot` to face -Z)."""
    out = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = radius if (i % 4) in (1, 2) else radius * 0.86
        out.append((r * math.cos(a), r * math.sin(a)))
    bm = geo.prism_bm(out, thickness)
    # the prism stands along the game's Z; lay it along Y
    part.add(bm, mat, pos=pos, rot=(rot[0] + 90, rot[1], rot[2]))
    part.cyl(radius * 0.3, thickness * 1.6, 'bronze_dark', pos=pos, rot=rot, segments=16, bevel=0.003)
    return part
