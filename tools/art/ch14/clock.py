"""The courtyard's clock on its post: stone post, lacquered case with a small roof, the
porcelain face with its hour marks, the hub, the hour and minute hands, the winding spring and
its curved arrow. Laid out in the clock's frame (the case's middle)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, kit  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/clock', lightmap=512, ao_distance=0.3)

post = Part('Post')
post.box((0.45, 2.0, 0.45), 'stone', bevel=0.03)
post.box((0.6, 0.2, 0.6), 'stone_dark', pos=(0, -0.9, 0), bevel=0.03)
post.box((0.56, 0.1, 0.56), 'stone_dark', pos=(0, 0.95, 0), bevel=0.02)
for y in (-0.3, 0.35):
    arch.cloud_scroll(post, (0, y), 0.32, mat='stone_warm', z=-0.23, radius=0.012)
m.add(post, pivot=(0, -1.3, 0))
case = Part('Case')
case.box((1.2, 1.2, 0.5), 'lacquer_red', bevel=0.03)
case.box((1.1, 1.1, 0.04), 'gold', pos=(0, 0, -0.245), bevel=0.01)
case.box((1.0, 1.0, 0.06), 'lacquer_dark', pos=(0, 0, -0.25), bevel=0.01)
arch.hip_roof(case, 1.55, 0.85, 0.28, pos=(0, 0.62, 0), lift=0.12, tile_pitch=0.11, thickness=0.035, res=24)
m.add(case, pivot=(0, 0, 0))
# The face: a disc lying on its back in its own frame (the scene stands it up), 12 at +Z.
dial = Part('Dial')
dial.cyl(0.5, 0.04, 'bronze', segments=36, bevel=0.01)
dial.cyl(0.46, 0.046, 'porcelain', segments=36)
for k in range(12):
    a = math.pi / 2 - 2 * math.pi * k / 12
    r = 0.4
    big = k % 3 == 0
    dial.box((0.025 if not big else 0.04, 0.008, 0.07 if not big else 0.11), 'lacquer_black',
             pos=(math.cos(a) * r, 0.024, math.sin(a) * r), rot=(0, 90 - math.degrees(a), 0), bevel=0.002)
dial.add(geo.torus_bm(0.3, 0.006, 36, 4), 'gold', pos=(0, 0.024, 0))
m.add(dial, pivot=(0, 0, -0.27), apart=True)
hub = Part('Hub')
hub.cyl(0.045, 0.03, 'gold', segments=20, bevel=0.006)
hub.add(geo.sphere_bm(0.025, 12, 6), 'gold', pos=(0, 0.02, 0))
m.add(hub, pivot=(0, 0, -0.31), apart=True)
# The hands' blades point along their own +Z (the scene turns them about it).
hour = Part('HourBlade')
hour.add(geo.prism_bm([(-0.022, -0.12), (0.022, -0.12), (0.012, 0.08), (0, 0.12), (-0.012, 0.08)], 0.015), 'lacquer_black',
         rot=(-90, 0, 0))
m.add(hour, pivot=(0, 0, -0.32), apart=True)
minute = Part('MinuteBlade')
minute.add(geo.prism_bm([(-0.017, -0.19), (0.017, -0.19), (0.01, 0.14), (0, 0.19), (-0.01, 0.14)], 0.015), 'enamel_blue',
           rot=(-90, 0, 0))
m.add(minute, pivot=(0, 0, -0.34), apart=True)
# The winding spring: a coiled bronze spring on its stem, a key wing to turn.
stem = Part('SpringStem')
stem.cyl(0.025, 0.06, 'bronze', segments=16, bevel=0.005)
m.add(stem, pivot=(0, -0.3, -0.33), apart=True)
wing = Part('SpringWing')
wing.add(geo.prism_bm([(-0.09, -0.02), (-0.06, -0.03), (-0.02, -0.012), (0.02, -0.012), (0.06, -0.03), (0.09, -0.02),
                       (0.09, 0.02), (0.06, 0.03), (0.02, 0.012), (-0.02, 0.012), (-0.06, 0.03), (-0.09, 0.02)], 0.02,
                      bevel=0.004), 'enamel_amber')
m.add(wing, pivot=(0, -0.3, -0.36), apart=True)
coil = Part('SpringCoil')  # optional: the spiral of the spring under the wing
coil.add(geo.tube_along([(math.cos(t * 0.35) * (0.012 + t * 0.0009), math.sin(t * 0.35) * (0.012 + t * 0.0009), 0)
                         for t in range(60)], 0.004, sides=5), 'bronze')
m.add(coil, pivot=(0, -0.3, -0.3), apart=True)
arrow = Part('WindArrow')
pts = [(math.cos(math.radians(a)) * 0.15, math.sin(math.radians(a)) * 0.15, 0) for a in range(160, 10, -10)]
arrow.add(geo.tube_along(pts, 0.008, sides=6), 'enamel_amber')
arrow.add(geo.prism_bm([(0.0, -0.03), (0.05, 0.0), (0.0, 0.03)], 0.01), 'enamel_amber', pos=(0.145, 0.04, 0), rot=(0, 0, -70))
m.add(arrow, pivot=(0, -0.3, -0.305), apart=True)

m.finish()
