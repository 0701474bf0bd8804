"""Chapter 15's statue on its lotus throne: the throne's four turning tiers of petals (each
node in the frame of its tier, the tier's middle; a gilt petal marks its front, where its
turn starts) and the seated, gilt figure with its halo (in the frame of the throne's top).
Tier sizes as the scene gives them: radius 0.8, 0.7, 0.6, 0.5; heights 0.24, 0.22, 0.2, 0.2."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/statue', lightmap=1024, ao_distance=0.3, pack='pack1')

TIERS = ((0.8, 0.24, 'lotus_deep'), (0.7, 0.22, 'lotus_pink'), (0.6, 0.2, 'lotus_deep'), (0.5, 0.2, 'lotus_pink'))
y = 0.0
for i, (r, h, mat) in enumerate(TIERS):
    t = Part('Tier%d' % i)
    t.cyl(r * 0.86, h * 0.9, 'bronze_dark', segments=32, bevel=0.01)
    n = 12 + 2 * (3 - i)
    chord = 2 * math.pi * r / n
    for row, (rr, yy, sc) in enumerate(((r * 0.93, -h * 0.05, 1.0), (r * 0.88, h * 0.12, 0.8))):
        for k in range(n):
            a = 360.0 * (k + 0.5 * row) / n
            rad = math.radians(a)
            pm = 'gold' if (k == 0 and row == 0) else (mat if row == 0 else 'lotus_white')
            # a petal: a flattened, pointed bulb standing on the tier's side, facing out
            t.add(geo.sphere_bm(1.0, 10, 6, squash=(chord * 0.62 * sc, h * 0.62 * sc, 0.045)), pm,
                  pos=(math.sin(rad) * rr, yy, -math.cos(rad) * rr), rot=(-10, -a, 0))
    t.add(geo.torus_bm(r * 0.84, 0.015, 24, 6), 'gold', pos=(0, h * 0.45, 0))
    m.add(t, pivot=(0, y + h / 2, 0), apart=True)  # each tier turns on its own
    y += h

# The seated figure, its base on the throne's top (y = 0 here).
b = Part('Buddha')
b.add(geo.sphere_bm(0.46, 24, 12, squash=(1.0, 0.38, 0.8)), 'gold', pos=(0, 0.16, 0.04))          # crossed legs
b.lathe([(0.34, 0.25), (0.36, 0.45), (0.33, 0.7), (0.3, 0.86), (0.2, 0.97), (0.1, 1.0), (0, 1.0)], 'gold',
        pos=(0, 0, 0.08), segments=28)                                                          # body
for side in (-1, 1):
    b.add(geo.tube_along([(side * 0.3, 0.88, 0.08), (side * 0.37, 0.62, 0.02), (side * 0.2, 0.36, -0.16),
                          (side * 0.05, 0.33, -0.2)], 0.065, sides=10), 'gold')                 # arms
b.add(geo.sphere_bm(0.08, 12, 6, squash=(1.3, 0.6, 1.0)), 'gold', pos=(0, 0.34, -0.2))          # hands
b.cyl(0.09, 0.1, 'gold', pos=(0, 1.04, 0.08), segments=16)                                       # neck
b.add(geo.sphere_bm(0.2, 24, 14, squash=(0.95, 1.12, 0.95)), 'gold', pos=(0, 1.27, 0.08))       # head
b.add(geo.sphere_bm(0.09, 14, 8), 'gold', pos=(0, 1.5, 0.09))                                    # top knot
for side in (-1, 1):
    b.add(geo.sphere_bm(0.05, 10, 6, squash=(0.5, 1.6, 0.6)), 'gold', pos=(side * 0.2, 1.22, 0.1))  # ears
    b.box((0.06, 0.012, 0.01), 'lacquer_black', pos=(side * 0.07, 1.29, -0.1), bevel=0)         # eyes
b.add(geo.sphere_bm(0.018, 8, 4), 'cinnabar', pos=(0, 1.35, -0.105))                           # the mark
b.add(geo.torus_bm(0.42, 0.035, 48, 8), 'gold', pos=(0, 1.2, 0.34), rot=(90, 0, 0))            # halo
b.cyl(0.4, 0.02, 'lotus_white', pos=(0, 1.2, 0.36), rot=(90, 0, 0), segments=40)
for k in range(16):
    a = 2 * math.pi * k / 16
    b.add(geo.sphere_bm(0.035, 8, 4), 'cinnabar' if k % 2 else 'jade', pos=(math.cos(a) * 0.42, 1.2 + math.sin(a) * 0.42, 0.3))
m.add(b, pivot=(0, y, 0))

m.finish()
