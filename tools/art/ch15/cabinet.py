"""Chapter 15's cabinet in the side hall's first bay: its stand, the lacquer cabinet (its middle;
open at the front), the flap that closes it (in the frame of its hinge, at its foot: the flap
stands up from it) and its latch (in the frame of its pin: a bronze lever standing up, to be
pulled down)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/cabinet', lightmap=512, ao_distance=0.2, pack='pack1')

stand = Part('CabinetStand')
stand.box((1.4, 0.1, 0.7), 'wood_dark', pos=(0, 0.4, 0), bevel=0.015)
for x in (-0.62, 0.62):
    for z in (-0.28, 0.28):
        stand.box((0.1, 0.8, 0.1), 'wood_dark', pos=(x, -0.05, z), bevel=0.01)
stand.box((1.3, 0.06, 0.6), 'wood', pos=(0, -0.3, 0), bevel=0.01)
m.add(stand, pivot=(-15, 0.45, 13.95))

c = Part('Cabinet')
for (size, pos) in (((1.3, 0.06, 0.62), (0, 0.43, 0)), ((1.3, 0.06, 0.62), (0, -0.43, 0)),
                    ((0.06, 0.92, 0.62), (-0.62, 0, 0)), ((0.06, 0.92, 0.62), (0.62, 0, 0))):
    c.box(size, 'lacquer_red', pos=pos, bevel=0.01)
c.box((1.3, 0.92, 0.04), 'lacquer_dark', pos=(0, 0, 0.29), bevel=0.005)
c.box((1.18, 0.01, 0.5), 'gold', pos=(0, -0.395, 0.0), bevel=0)
c.box((1.36, 0.04, 0.68), 'gold', pos=(0, 0.47, 0), bevel=0.008)
for x in (-0.62, 0.62):
    arch.cloud_scroll(c, (x * 0.8, 0.3), 0.18, mat='gold', z=0.265, radius=0.006)
m.add(c, pivot=(-15, 1.35, 13.9))

f = Part('Flap')
f.box((1.14, 0.8, 0.04), 'lacquer_red', pos=(0, 0.4, 0), bevel=0.008)
f.box((1.0, 0.66, 0.01), 'lacquer_dark', pos=(0, 0.4, -0.022), bevel=0)
for (w, hh, x, y) in ((1.02, 0.03, 0, 0.74), (1.02, 0.03, 0, 0.06), (0.03, 0.7, -0.5, 0.4), (0.03, 0.7, 0.5, 0.4)):
    f.box((w, hh, 0.015), 'gold', pos=(x, y, -0.03), bevel=0.003)
arch.cloud_scroll(f, (0, 0.4), 0.4, mat='gold', z=-0.03, radius=0.01)
f.box((0.16, 0.06, 0.03), 'gold', pos=(0, 0.78, -0.03), bevel=0.006)
for x in (-0.4, 0.4):
    f.cyl(0.02, 0.12, 'bronze', pos=(x, 0.0, 0.0), rot=(0, 0, 90), segments=10)
m.add(f, pivot=(-15, 0.93, 12.6))  # away from the cabinet: it falls open in the scene

latch = Part('Latch')
latch.cyl(0.03, 0.12, 'bronze', rot=(0, 0, 90), segments=12, bevel=0.005)
latch.box((0.1, 0.08, 0.04), 'bronze_dark', pos=(0, 0.0, 0.02), bevel=0.008)
latch.box((0.035, 0.18, 0.035), 'bronze', pos=(0, 0.09, -0.02), bevel=0.008)
latch.add(geo.sphere_bm(0.04, 12, 6), 'gold', pos=(0, 0.19, -0.02))
m.add(latch, pivot=(-15, 1.72, 13.54))

m.finish()
