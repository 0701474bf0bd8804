"""Chapter 15's bell pavilion: its stone base, four red columns, beams and brackets under a
hipped roof (in the pavilion's frame, its foot's middle); the bronze bell hanging from its loop
(in the bell's frame, the loop at the origin, the mouth 1.75 below), the gilt lotus boss on its
front where it is struck (facing -Z), and the glow of its sound (a ring of light round its
middle)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/bell', lightmap=1024, ao_distance=0.6, pack='pack1')

p = Part('Pavilion')
p.box((4.4, 0.2, 4.4), 'stone', pos=(0, 0.1, 0), bevel=0.02)
p.box((4.6, 0.06, 4.6), 'stone_dark', pos=(0, 0.02, 0), bevel=0.01)
for (dx, dz) in ((-1.7, -1.7), (1.7, -1.7), (-1.7, 1.7), (1.7, 1.7)):
    arch.column(p, 0.15, 3.4, pos=(dx, 1.9, dz), segments=16)
for z in (-1.7, 1.7):
    p.box((3.7, 0.25, 0.22), 'lacquer_red', pos=(0, 3.55, z), bevel=0.015)
for x in (-1.7, 1.7):
    p.box((0.22, 0.25, 3.7), 'lacquer_red', pos=(x, 3.55, 0), bevel=0.015)
p.box((3.7, 0.25, 0.3), 'lacquer_dark', pos=(0, 3.4, 0), bevel=0.015)
p.box((3.72, 0.05, 0.32), 'gold', pos=(0, 3.3, 0), bevel=0.004)
p.box((0.3, 0.2, 0.3), 'bronze', pos=(0, 3.22, 0), bevel=0.02)
arch.hip_roof(p, 5.2, 5.2, 1.5, pos=(0, 3.7, 0), lift=0.45, tile_pitch=0.2, thickness=0.07, mat='tile_glaze', res=40)
p.box((4.2, 0.12, 4.2), 'wood_dark', pos=(0, 3.68, 0), bevel=0.02)
m.add(p, pivot=(8, 0, 5))

b = Part('Bell')
b.add(geo.torus_bm(0.1, 0.035, 16, 8), 'bronze_dark', rot=(0, 0, 90))
b.lathe([(0, -0.1), (0.25, -0.12), (0.4, -0.2), (0.45, -0.3), (0.46, -1.2), (0.5, -1.55), (0.56, -1.72), (0.55, -1.75),
         (0.5, -1.74), (0.44, -1.6), (0.42, -0.4), (0, -0.35)], 'bronze_green', segments=40)
for y in (-0.32, -0.72, -1.12, -1.5):
    b.add(geo.torus_bm(0.465 if y > -1.3 else 0.5, 0.018, 40, 6), 'bronze', pos=(0, y, 0))
for k in range(12):
    a = 2 * math.pi * k / 12
    for y in (-0.45, -0.6):
        b.add(geo.sphere_bm(0.025, 8, 4), 'bronze', pos=(math.cos(a) * 0.465, y, math.sin(a) * 0.465))
for k in range(4):
    a = 90 * k + 45
    rad = math.radians(a)
    temple.cloud_sign(b, 0.22, 'bronze', pos=(math.sin(rad) * 0.46, -0.95, -math.cos(rad) * 0.46), rot=(0, -a, 0),
                      depth=0.02)
m.add(b, pivot=(8, 3.15, 5))

boss = Part('Boss')
boss.cyl(0.13, 0.04, 'gold', rot=(90, 0, 0), segments=28, bevel=0.01)
for k in range(8):
    temple.petal(boss, 0.1, 0.07, 'gold', pos=(0, 0, -0.02), rot=(0, 0, 45 * k), cup=0.15)
boss.add(geo.sphere_bm(0.04, 12, 6), 'cinnabar', pos=(0, 0, -0.03))
m.add(boss, pivot=(8, 1.8, 4.44))

glow = Part('BellGlow')
glow.add(geo.torus_bm(0.65, 0.03, 48, 6), 'paper_lamp')
glow.add(geo.torus_bm(0.5, 0.015, 40, 4), 'paper_lamp', pos=(0, 0.15, 0))
m.add(glow, pivot=(10.5, 1.4, 5))  # apart from the bell

m.finish()
