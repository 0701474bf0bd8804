"""The altar: a stone plinth with carved panels, the bronze bowl, and the dragon pearl with
its gilt flame-ring. Laid out in the altar's frame."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/altar', lightmap=512, ao_distance=0.3)
plinth = Part('Plinth')
plinth.box((0.9, 0.7, 0.9), 'stone', bevel=0.02)
plinth.box((1.0, 0.1, 1.0), 'stone_warm', pos=(0, 0.4, 0), bevel=0.02)
plinth.box((1.05, 0.12, 1.05), 'stone_dark', pos=(0, -0.39, 0), bevel=0.025)
for a in range(4):
    q = Part('tmp')
    q.box((0.62, 0.42, 0.02), 'stone_dark', pos=(0, 0, -0.455), bevel=0.006)
    arch.cloud_scroll(q, (0, 0.03), 0.4, mat='gold', z=-0.47, radius=0.012)
    plinth.extend(q.piece.transformed(geo.game_matrix(rot_y=90 * a)))
m.add(plinth, pivot=(0, -0.55, 0))
bowl = Part('Bowl')
bowl.lathe([(0, -0.03), (0.12, -0.03), (0.16, -0.02), (0.2, 0.02), (0.215, 0.045), (0.2, 0.045), (0.17, 0.01), (0.1, 0.0), (0, 0.0)],
           'bronze', segments=32)
for k in range(3):
    a = 2 * math.pi * k / 3
    bowl.lathe([(0, -0.06), (0.02, -0.06), (0.025, -0.03), (0, -0.02)], 'bronze_dark', pos=(math.cos(a) * 0.12, 0, math.sin(a) * 0.12),
               segments=8)
m.add(bowl, pivot=(0, -0.07, 0))
pearl = Part('Pearl')
pearl.add(geo.sphere_bm(0.1, 32, 16), 'pearl')
m.add(pearl, pivot=(0, 0.05, 0))
flame = Part('PearlFlame')  # optional: the gilt flames round the pearl
for k in range(5):
    a = 2 * math.pi * k / 5
    pts = [(math.cos(a + t * 0.25) * (0.11 + t * 0.004), -0.06 + t * 0.022, math.sin(a + t * 0.25) * (0.11 + t * 0.004)) for t in range(8)]
    flame.add(geo.tube_along(pts, 0.008, sides=5, radii=[0.01 * (1 - t / 9) for t in range(8)]), 'gold')
m.add(flame, pivot=(0, 0.05, 0))
m.finish()
