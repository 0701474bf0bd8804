"""Chapter 15's five tools, each at its real size in its own frame, for their close-ups and
for the places where they lie or are set: the ruyi handle (standing, its cloud head up), the
lotus key (its shank along +X, the lotus bow at -X), the stone frog (facing +X, sitting on
y = 0), the thunder sceptre (standing, its knob up) and the bell hammer (its handle along +X
from the origin, the head at the far end)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/tools', lightmap=1024, ao_distance=0.08, pack='pack1')

# 0, the ruyi handle: a jade shaft with a cloud head and a gilt cap.
ruyi = Part('Ruyi')
ruyi.add(geo.tube_along([(0, -0.2, 0), (0.008, -0.05, 0), (0.0, 0.08, 0), (-0.01, 0.16, 0)], 0.022, sides=10,
                        radii=[0.018, 0.022, 0.022, 0.026]), 'jade')
temple.ruyi_head(ruyi, 0.16, 'jade', pos=(-0.01, 0.22, 0), depth=0.04)
arch.cloud_scroll(ruyi, (-0.01, 0.22), 0.09, mat='gold', z=-0.025, radius=0.006)
ruyi.cyl(0.026, 0.02, 'gold', pos=(0, -0.205, 0), segments=16, bevel=0.004)
ruyi.add(geo.torus_bm(0.026, 0.005, 16, 4), 'gold', pos=(0.004, -0.02, 0))
m.add(ruyi, pivot=(0, 0, 0))

# 1, the lotus key: a bronze shank, a bow of eight petals, its bit below the far end.
key = Part('LotusKey')
key.cyl(0.012, 0.24, 'bronze', pos=(0.04, 0, 0), rot=(0, 0, 90), segments=12, bevel=0.003)
for k in range(8):
    a = 360 * k / 8
    temple.petal(key, 0.055, 0.035, 'gold', pos=(-0.1, 0, 0), rot=(0, 0, a), cup=0.2)
key.add(geo.sphere_bm(0.018, 12, 6), 'cinnabar', pos=(-0.1, 0, -0.006))
key.box((0.04, 0.05, 0.014), 'bronze', pos=(0.14, -0.03, 0), bevel=0.004)
key.box((0.012, 0.03, 0.014), 'bronze', pos=(0.105, -0.02, 0), bevel=0.003)
m.add(key, pivot=(0.6, 0, 0))

# 2, the stone frog with jade eyes.
frog = Part('StoneFrog')
temple.frog(frog, 0.2, 'frog_stone', eye_mat='jade')
m.add(frog, pivot=(1.2, 0, 0))

# 3, the thunder sceptre: a bronze rod wound with a lightning band, a gilt knob and a drum.
sceptre = Part('ThunderSceptre')
sceptre.cyl(0.016, 0.42, 'bronze', segments=12, bevel=0.004)
pts = [(0.018 * math.cos(t * 0.6), -0.18 + t * 0.012, 0.018 * math.sin(t * 0.6)) for t in range(31)]
sceptre.add(geo.tube_along(pts, 0.005, sides=5), 'gold')
sceptre.add(geo.sphere_bm(0.035, 16, 8), 'gold', pos=(0, 0.235, 0))
sceptre.cyl(0.028, 0.03, 'cinnabar', pos=(0, 0.195, 0), segments=16, bevel=0.005)
sceptre.cyl(0.022, 0.02, 'gold', pos=(0, -0.215, 0), segments=12, bevel=0.004)
for side in (-1, 1):
    temple.lightning(sceptre, 0.09, 0.04, 'gold', pos=(side * 0.045, 0.24, 0), rot=(0, 0, side * -25), depth=0.008)
m.add(sceptre, pivot=(1.8, 0, 0))

# 4, the bell hammer: a wooden handle, a lacquered head wrapped in faded red silk.
hammer = Part('BellHammer')
hammer.cyl(0.014, 0.3, 'wood', pos=(0.15, 0, 0), rot=(0, 0, 90), segments=12, bevel=0.004)
hammer.cyl(0.05, 0.12, 'wood_dark', pos=(0.33, 0, 0), segments=20, bevel=0.01)
hammer.cyl(0.052, 0.05, 'cinnabar', pos=(0.33, 0, 0), segments=20, bevel=0.006)
hammer.cyl(0.018, 0.02, 'gold', pos=(0.0, 0, 0), rot=(0, 0, 90), segments=12, bevel=0.004)
for k in range(3):
    hammer.add(geo.torus_bm(0.016, 0.003, 12, 4), 'cinnabar', pos=(0.04 + k * 0.015, 0, 0), rot=(0, 0, 90))
m.add(hammer, pivot=(2.4, 0, 0))

m.finish()
