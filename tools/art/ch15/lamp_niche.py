"""Chapter 15's lamp niche in the side hall's second bay: the stone board with its two carved
grooves (in the frame of the lamps' frame, its face at z = 0.1: the jade lamp's groove runs right
from (-0.45, -0.3), the amber lamp's goes up from (0.45, -0.3) to 0.15 and left to 0.2), the
jade lotus mark the jade lamp must reach (at (-0.2, 0.15)), the two oil lamps on their pegs
(each in its own frame, the peg reaching +Z into its groove), the niche's surround, and the
stone block below that slides out (sliderDoor: its front face at z = 0, 0.9 deep into the wall)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/lamp_niche', lightmap=512, ao_distance=0.2, pack='pack1')
G0 = [(-0.45, -0.3), (0.05, -0.3)]
G1 = [(0.45, -0.3), (0.45, 0.15), (0.2, 0.15)]

b = Part('LampBoard')
b.box((1.5, 1.0, 0.04), 'stone', pos=(0, 0, 0.12), bevel=0.01)
b.box((1.56, 1.06, 0.02), 'gold', pos=(0, 0, 0.135), bevel=0.004)
for g, mat in ((G0, 'enamel_green'), (G1, 'enamel_amber')):
    for (a, c) in zip(g, g[1:]):
        cx, cy = (a[0] + c[0]) / 2, (a[1] + c[1]) / 2
        w, h = abs(c[0] - a[0]) + 0.06, abs(c[1] - a[1]) + 0.06
        b.box((w, h, 0.01), 'shadow', pos=(cx, cy, 0.098), bevel=0)
        b.box((w + 0.02, h + 0.02, 0.006), mat, pos=(cx, cy, 0.1), bevel=0)
# the mirror's line between the two halves
b.box((0.012, 0.9, 0.006), 'gold', pos=(0, 0, 0.097), bevel=0)
for y in (-0.38, 0.38):
    arch.cloud_scroll(b, (0, y), 0.14, mat='gold', z=0.096, radius=0.005)
m.add(b, pivot=(-13, 1.55, 14.38))

goal = Part('LampGoal')
goal.add(geo.torus_bm(0.07, 0.012, 24, 6), 'jade', pos=(0, 0, 0.085), rot=(90, 0, 0))
for k in range(8):
    temple.petal(goal, 0.05, 0.03, 'jade', pos=(0, 0, 0.088), rot=(0, 0, 45 * k), cup=0.1)
m.add(goal, pivot=(-13.2, 1.7, 14.38))

for name, mat in (('LampJade', 'enamel_green'), ('LampAmber', 'enamel_amber')):
    l = Part(name)
    l.cyl(0.022, 0.1, 'bronze', pos=(0, 0, 0.05), rot=(90, 0, 0), segments=10)
    l.lathe([(0, -0.05), (0.05, -0.045), (0.075, -0.01), (0.078, 0.02), (0.06, 0.03), (0, 0.03)], mat, segments=20)
    l.add(geo.torus_bm(0.075, 0.006, 20, 4), 'gold', pos=(0, 0.02, 0))
    l.add(geo.sphere_bm(0.03, 10, 6, squash=(1.0, 1.8, 1.0)), 'lamp_flame', pos=(0, 0.085, 0))
    m.add(l, pivot=(-13.45 if name == 'LampJade' else -12.55, 1.25, 14.39))

surround = Part('LampSurround')
surround.box((1.8, 0.12, 0.3), 'stone', pos=(0, 0.62, 0.0), bevel=0.015)
surround.box((1.8, 0.12, 0.3), 'stone', pos=(0, -0.62, 0.0), bevel=0.015)
arch.hip_roof(surround, 2.0, 0.5, 0.2, pos=(0, 0.7, 0), lift=0.06, tile_pitch=0.1, thickness=0.03, res=24)
m.add(surround, pivot=(-13, 1.55, 14.35))

blk = Part('StoneBlock')
blk.box((0.6, 0.34, 0.9), 'stone_warm', pos=(0, 0, 0.45), bevel=0.015)
blk.box((0.5, 0.24, 0.01), 'stone_dark', pos=(0, 0, -0.005), bevel=0)
blk.box((0.16, 0.03, 0.6), 'shadow', pos=(0, 0.17, 0.45), bevel=0)
temple.lightning(blk, 0.18, 0.1, 'gold', pos=(0, 0, -0.012), depth=0.01)
m.add(blk, pivot=(-13, 0.62, 14.5))

m.finish()
