"""The small lacquer shrine the thunder god leaves in front of the pit (in its frame, its foot):
its base, back, sides and roof, its gilt inside, two doors standing open (each in its hinge's
frame) and the gilt stand the ruyi handle stands on."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/reward_box', lightmap=512, ao_distance=0.12, pack='pack1')

s = Part('Shrine')
s.box((0.62, 0.1, 0.42), 'lacquer_red', pos=(0, 0.05, 0), bevel=0.01)
s.box((0.62, 0.66, 0.04), 'lacquer_red', pos=(0, 0.38, 0.19), bevel=0.008)
for x in (-0.29, 0.29):
    s.box((0.04, 0.66, 0.42), 'lacquer_red', pos=(x, 0.38, 0), bevel=0.008)
s.box((0.54, 0.6, 0.01), 'gold', pos=(0, 0.38, 0.165), bevel=0)
arch.hip_roof(s, 0.8, 0.56, 0.18, pos=(0, 0.72, 0), lift=0.05, tile_pitch=0.06, thickness=0.02, res=20)
s.box((0.7, 0.03, 0.48), 'gold', pos=(0, 0.715, 0), bevel=0.005)
for x in (-0.15, 0.15):
    arch.cloud_scroll(s, (x, 0.55), 0.14, mat='gold', z=0.158, radius=0.005)
s.cyl(0.07, 0.08, 'gold', pos=(0, 0.14, 0), segments=16, bevel=0.008)
s.cyl(0.03, 0.04, 'shadow', pos=(0, 0.17, 0), segments=12)
m.add(s, pivot=(0, 0, 0))
for name, sign in (('ShrineDoorL', 1), ('ShrineDoorR', -1)):
    d = Part(name)
    d.box((0.3, 0.62, 0.03), 'lacquer_red', pos=(sign * 0.15, 0, 0), bevel=0.006)
    d.box((0.22, 0.5, 0.01), 'gold', pos=(sign * 0.15, 0, -0.018), bevel=0)
    d.add(geo.sphere_bm(0.015, 8, 4), 'gold', pos=(sign * 0.26, 0, -0.025))
    m.add(d, pivot=(-sign * 0.9, 0.38, -0.21))  # apart from the shrine: it stands open in the scene

m.finish()
