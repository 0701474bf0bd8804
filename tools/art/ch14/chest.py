"""A drawer chest of the courtyard (both are alike): the dark wooden body with its frame and
bronze corners, the lacquered top, the drawer with its front and pull, the well inside it,
the red lever and the jade disc it may hold, and the bronze lock plate. Laid out in the
chest's frame (its foot)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo, kit  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/chest', lightmap=512, ao_distance=0.25)

body = Part('Body')
body.box((1.2, 1.0, 0.7), 'wood_dark', bevel=0.015)
for sx in (-1, 1):
    for sz in (-1, 1):
        body.box((0.07, 1.0, 0.07), 'wood', pos=(sx * 0.58, 0, sz * 0.33), bevel=0.01)
        body.box((0.09, 0.09, 0.09), 'bronze', pos=(sx * 0.57, 0.46, sz * 0.32), bevel=0.01)
        body.box((0.09, 0.09, 0.09), 'bronze', pos=(sx * 0.57, -0.46, sz * 0.32), bevel=0.01)
body.box((1.1, 0.06, 0.04), 'wood', pos=(0, 0.3, -0.345), bevel=0.008)
body.box((1.1, 0.06, 0.04), 'wood', pos=(0, -0.45, -0.345), bevel=0.008)
arch.lattice(body, 1.0, 0.3, pos=(0, -0.26, -0.355), cells=(8, 2), mat='wood', bar=0.018, depth=0.02, frame=0.03)
for x in (-0.35, 0.35):
    body.box((0.2, 0.08, 0.02), 'wood', pos=(x, 0.46, -0.36), bevel=0.004)
m.add(body, pivot=(0, 0.5, 0))
top = Part('Top')
top.box((1.26, 0.05, 0.76), 'lacquer_red', bevel=0.015)
top.box((1.2, 0.01, 0.7), 'gold', pos=(0, 0.026, 0), bevel=0.003)
top.box((1.14, 0.012, 0.64), 'lacquer_red', pos=(0, 0.03, 0), bevel=0.003)
m.add(top, pivot=(0, 1.02, 0))
drawer = Part('Drawer')
drawer.box((0.8, 0.26, 0.04), 'enamel_amber', pos=(0, 0, -0.16), bevel=0.01)
drawer.box((0.72, 0.2, 0.02), 'gold', pos=(0, 0, -0.182), bevel=0.004)
drawer.box((0.68, 0.16, 0.02), 'enamel_amber', pos=(0, 0, -0.188), bevel=0.004)
drawer.box((0.76, 0.22, 0.02), 'wood', pos=(0, -0.01, 0.17), bevel=0.004)
for x in (-1, 1):
    drawer.box((0.03, 0.22, 0.34), 'wood', pos=(x * 0.385, -0.01, 0.0), bevel=0.004)
drawer.box((0.76, 0.02, 0.34), 'wood', pos=(0, -0.12, 0), bevel=0.004)
m.add(drawer, pivot=(0, 0.62, -0.2), apart='drawer')
handle = Part('Handle')
handle.add(geo.tube_along([(-0.1, 0, 0.06), (-0.09, 0, -0.02), (-0.05, -0.01, -0.045), (0.05, -0.01, -0.045),
                           (0.09, 0, -0.02), (0.1, 0, 0.06)], 0.012, sides=8), 'bronze')
for x in (-0.1, 0.1):
    handle.cyl(0.022, 0.01, 'bronze_dark', pos=(x, 0, 0.055), rot=(90, 0, 0), segments=12)
m.add(handle, pivot=(0, 0.62, -0.4), apart='drawer')
well = Part('Well')
well.box((0.7, 0.01, 0.28), 'shadow', bevel=0)
m.add(well, pivot=(0, 0.745, -0.18), apart='drawer')
lever = Part('Lever')
lever.box((0.16, 0.03, 0.12), 'bronze_dark', pos=(0, -0.015, 0), bevel=0.006)
lever.add(geo.tube_along([(0, 0, 0.03), (0, 0.03, 0.0), (0, 0.05, -0.04)], 0.012, sides=8), 'enamel_red')
lever.add(geo.sphere_bm(0.025, 12, 6), 'enamel_red', pos=(0, 0.05, -0.045))
m.add(lever, pivot=(0, 0.78, -0.18), apart=True)
jade = Part('Jade')
jade.lathe([(0.03, -0.015), (0.1, -0.015), (0.1, 0.015), (0.03, 0.015), (0.03, -0.015)], 'jade', segments=32)
for k in range(8):
    import math
    a = 2 * math.pi * k / 8
    jade.add(geo.sphere_bm(0.008, 6, 3), 'jade_dark', pos=(math.cos(a) * 0.065, 0.014, math.sin(a) * 0.065))
m.add(jade, pivot=(0, 0.77, -0.18), apart=True)
lock = Part('Lock')
lock.box((0.5, 0.22, 0.01), 'bronze', bevel=0.004)
lock.box((0.36, 0.12, 0.012), 'bronze_dark', pos=(0, 0, -0.006), bevel=0.003)
for x in (-0.2, 0.2):
    lock.add(geo.sphere_bm(0.015, 8, 4), 'gold', pos=(x, 0, -0.006))
lock.cyl(0.03, 0.014, 'gold', pos=(0, 0, -0.008), rot=(90, 0, 0), segments=16)
lock.cyl(0.01, 0.016, 'shadow', pos=(0, 0, -0.01), rot=(90, 0, 0), segments=8)
m.add(lock, pivot=(0, 0.28, -0.36), apart=True)

m.finish()
