"""Chapter 15's forecourt: its paving and the stone walk to the main hall, the temple's red
outer walls with their tiled tops, a bronze incense burner, a pine and two stone lanterns.
Each node in the frame of its scene object (Temple/Forecourt/...)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo, temple  # noqa: E402,F401
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/forecourt', lightmap=1024, ao_distance=1.0, pack='pack1')

paving = Part('Paving')
paving.box((34.0, 0.1, 28.0), 'paving', bevel=0)
m.add(paving, pivot=(-2, -0.05, 3))
walk = Part('Walk')
walk.box((2.6, 0.012, 7.0), 'stone_warm', bevel=0)
for x in (-1.38, 1.38):
    walk.box((0.16, 0.03, 7.0), 'stone_dark', pos=(x, 0.006, 0), bevel=0.008)
m.add(walk, pivot=(0, 0.005, 3.5))

for name, pos, size in (('WallSouth', (-2, 1.6, -5.5), (34.0, 3.2, 0.4)), ('WallWest', (-18.8, 1.6, 3), (0.4, 3.2, 17.0)),
                        ('WallEast', (14.8, 1.6, 3), (0.4, 3.2, 17.0))):
    w = Part(name)
    common.brick_wall(w, size, mat='plaster_red', footing=0.45)
    m.add(w, pivot=pos)

# The incense burner (its object stands 0.45 above the paving): a round bronze cauldron on three
# legs with two handles, a pierced lid with a lion knob, on a stone plinth.
burner = Part('Burner')
burner.box((1.0, 0.12, 1.0), 'stone_dark', pos=(0, -0.39, 0), bevel=0.02)
for k in range(3):
    a = 2 * math.pi * k / 3 + 0.5
    burner.add(geo.tube_along([(math.cos(a) * 0.28, -0.33, math.sin(a) * 0.28), (math.cos(a) * 0.3, -0.2, math.sin(a) * 0.3),
                               (math.cos(a) * 0.27, -0.08, math.sin(a) * 0.27)], 0.045, sides=8), 'bronze_dark')
burner.lathe([(0, -0.12), (0.3, -0.1), (0.4, 0.0), (0.42, 0.15), (0.38, 0.3), (0.4, 0.33), (0, 0.33)], 'bronze',
             segments=32)
burner.add(geo.torus_bm(0.4, 0.02, 32, 6), 'gold', pos=(0, 0.2, 0))
for side in (-1, 1):
    burner.add(geo.torus_bm(0.09, 0.02, 16, 6), 'bronze', pos=(side * 0.44, 0.36, 0), rot=(90, 0, 90))
burner.lathe([(0, 0.33), (0.36, 0.34), (0.3, 0.45), (0.16, 0.55), (0.08, 0.58), (0, 0.6)], 'bronze_dark', segments=24)
for k in range(6):
    a = 2 * math.pi * k / 6
    arch.cloud_scroll(burner, (0, 0), 0.1, mat='gold', z=0, radius=0.008)
burner.add(geo.sphere_bm(0.07, 12, 6), 'gold', pos=(0, 0.64, 0))
m.add(burner, pivot=(2.6, 0.45, 3.2))

# A pine: a twisted trunk and layered, flat crowns.
pine = Part('Pine')
pts = [(0.0, 0.0, 0.0), (0.1, 0.8, 0.05), (-0.05, 1.6, 0.1), (0.15, 2.3, -0.05), (0.05, 2.9, 0.0)]
pine.add(geo.tube_along(pts, 0.16, sides=10, radii=[0.2, 0.16, 0.13, 0.1, 0.07]), 'wood_dark')
for (x, y, z, r) in ((0.6, 2.0, 0.2, 0.9), (-0.6, 2.4, -0.1, 0.8), (0.2, 2.9, 0.1, 0.75), (-0.1, 3.3, -0.2, 0.55),
                     (0.7, 1.5, -0.4, 0.6)):
    pine.add(geo.sphere_bm(r, 14, 7, squash=(1.0, 0.32, 0.85)), 'leaf_dark', pos=(x, y, z))
    pine.add(geo.sphere_bm(r * 0.85, 12, 6, squash=(1.0, 0.3, 0.8)), 'leaf_green', pos=(x + 0.05, y + 0.08, z - 0.05))
m.add(pine, pivot=(5.2, 0, 7.6))

# The stone lanterns each side of the walk: a square foot, a post, the lamp box with its window,
# a hipped cap (one node each, where it stands, so that each casts its own shadow on the paving).
def stone_lantern(lantern):
    lantern.box((0.5, 0.14, 0.5), 'stone', pos=(0, 0.07, 0), bevel=0.02)
    lantern.cyl(0.09, 0.8, 'stone', pos=(0, 0.54, 0), segments=12, bevel=0.01)
    lantern.box((0.4, 0.08, 0.4), 'stone', pos=(0, 0.98, 0), bevel=0.015)
    lantern.box((0.3, 0.3, 0.3), 'stone', pos=(0, 1.17, 0), bevel=0.015)
    for rot in (0, 90):
        lantern.box((0.14, 0.16, 0.32), 'paper_lamp', pos=(0, 1.17, 0), rot=(0, rot, 0), bevel=0)
    arch.hip_roof(lantern, 0.5, 0.5, 0.22, pos=(0, 1.32, 0), lift=0.06, tile_pitch=0.08, thickness=0.03, mat='stone',
                  ridge_mat='stone', res=16)
    lantern.add(geo.sphere_bm(0.05, 10, 5), 'stone', pos=(0, 1.58, 0))
    return lantern


for name, x in (('StoneLanternL', -1.9), ('StoneLanternR', 1.9)):
    m.add(stone_lantern(Part(name)), pivot=(x, 0, 5.6))

m.finish()
