"""Chapter 15's round door in the side hall's fourth bay: its stone surround with the dark
hollow behind (in the surround's frame, its middle), and the round stone door (sliderDoor, in
the frame of its hinge at the hollow's top left: the door's middle is at (0.6, -0.6)) with its
bronze ring, the frog-shaped seat at its left and the lightning-shaped slot at its right, where
the stone frog and the thunder sceptre are set."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/round_door', lightmap=512, ao_distance=0.25, pack='pack1')

s = Part('DoorSurround')
for (size, pos) in (((1.6, 0.2, 0.1), (0, 0.7, 0)), ((1.6, 0.2, 0.1), (0, -0.7, 0)), ((0.2, 1.6, 0.1), (-0.7, 0, 0)),
                    ((0.2, 1.6, 0.1), (0.7, 0, 0))):
    s.box(size, 'stone', pos=pos, bevel=0.015)
s.box((1.2, 1.2, 0.06), 'shadow', pos=(0, 0, 0.08), bevel=0)
s.add(geo.torus_bm(0.62, 0.04, 48, 8), 'stone_dark', pos=(0, 0, -0.02), rot=(90, 0, 0))
for (x, y) in ((-0.7, 0.7), (0.7, 0.7), (-0.7, -0.7), (0.7, -0.7)):
    temple.ruyi_head(s, 0.18, 'gold', pos=(x, y, -0.06), depth=0.02)
m.add(s, pivot=(-9, 1.45, 14.46))

d = Part('RoundDoor')
C = (0.6, -0.6, 0)
d.cyl(0.61, 0.14, 'stone_warm', pos=C, rot=(90, 0, 0), segments=48, bevel=0.015)
d.add(geo.torus_bm(0.55, 0.02, 48, 6), 'bronze', pos=(C[0], C[1], -0.075), rot=(90, 0, 0))
d.add(geo.torus_bm(0.12, 0.015, 24, 4), 'bronze', pos=(C[0], C[1], -0.075), rot=(90, 0, 0))
for k in range(8):
    a = 2 * math.pi * k / 8
    d.add(geo.sphere_bm(0.025, 8, 4), 'gold', pos=(C[0] + math.cos(a) * 0.48, C[1] + math.sin(a) * 0.48, -0.08))
# the frog seat at the left: a sunken frog outline; the lightning slot at the right
seat = []
for i in range(24):
    t = 2 * math.pi * i / 24
    seat.append((0.12 * math.cos(t) * (1.0 + 0.2 * math.cos(2 * t)), 0.09 * math.sin(t)))
d.add(geo.prism_bm(seat, 0.01), 'shadow', pos=(C[0] - 0.26, C[1], -0.072))
d.add(geo.prism_bm([(x * 1.2, y * 1.2) for x, y in seat], 0.006), 'enamel_green', pos=(C[0] - 0.26, C[1], -0.07))
temple.lightning(d, 0.46, 0.16, 'shadow', pos=(C[0] + 0.26, C[1], -0.072), depth=0.01)
temple.lightning(d, 0.52, 0.2, 'gold', pos=(C[0] + 0.26, C[1], -0.07), depth=0.006)
m.add(d, pivot=(-9.6, 2.05, 14.38))

m.finish()
