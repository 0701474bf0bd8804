"""The dragon lock: a stone pillar with a tiled cap, the jade dragon disc with a coiled dragon
round its pearl, the latch bar it holds, the bronze lock plate and keyhole, the key in it, and
the niche below with the minute hand. Laid out in the lock's frame (its foot)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo, kit  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/lock', lightmap=512, ao_distance=0.3)

pillar = Part('Pillar')
pillar.box((0.9, 2.2, 0.6), 'stone', bevel=0.03)
pillar.box((1.0, 0.25, 0.7), 'stone_dark', pos=(0, -0.98, 0), bevel=0.03)
pillar.box((0.72, 0.5, 0.04), 'stone_dark', pos=(0, -0.65, -0.3), bevel=0.01)
for y in (-0.05, 0.25):
    arch.cloud_scroll(pillar, (-0.28, y), 0.24, mat='stone_warm', z=-0.305, radius=0.01)
    arch.cloud_scroll(pillar, (0.28, y), 0.24, mat='stone_warm', z=-0.305, radius=0.01, mirror=True)
m.add(pillar, pivot=(0, 1.1, 0))
cap = Part('Cap')
cap.box((1.05, 0.12, 0.75), 'lacquer_red', bevel=0.02)
arch.hip_roof(cap, 1.3, 1.0, 0.3, pos=(0, 0.06, 0), lift=0.12, tile_pitch=0.1, thickness=0.03, res=20)
m.add(cap, pivot=(0, 2.25, 0))
# The dragon disc: jade, standing in its frame with its face toward -Z.
disc = Part('DragonDisc')  # lying on its back in its own frame; the scene stands it up
disc.cyl(0.31, 0.05, 'jade', segments=36, bevel=0.01)
disc.add(geo.torus_bm(0.3, 0.018, 36, 4), 'gold', pos=(0, 0.02, 0))
for k in range(24):
    a = 2 * math.pi * k / 24
    disc.add(geo.sphere_bm(0.012, 6, 3), 'gold', pos=(math.cos(a) * 0.27, 0.026, math.sin(a) * 0.27))
m.add(disc, pivot=(0, 1.65, -0.32), apart=True)
dragon = Part('Dragon')
pts, radii = [], []
for i in range(40):
    t = i / 39
    pts.append((0.1 * math.sin(2 * math.pi * 1.25 * t) * (1 - 0.3 * t), 0.05 - 0.36 * t, -0.01 * math.cos(t * 9)))
    radii.append(0.024 * (1 - 0.75 * t) + 0.004)
dragon.add(geo.tube_along(pts, 0.02, sides=8, radii=radii), 'jade_dark')
for i in range(3, 36, 4):  # the spine's fins
    x, y, z = pts[i]
    dragon.add(geo.prism_bm([(-0.008, 0), (0.008, 0), (0, 0.022)], 0.006), 'gold', pos=(x, y + radii[i] * 0.8, z - 0.01))
dragon.add(geo.sphere_bm(0.036, 12, 6, squash=(1, 0.8, 0.7)), 'jade_dark', pos=(0, 0.07, -0.012))
dragon.add(geo.box_bm((0.03, 0.03, 0.03), 0.008), 'jade_dark', pos=(0, 0.045, -0.03))
for sx in (-1, 1):
    dragon.add(geo.tube_along([(sx * 0.02, 0.09, -0.02), (sx * 0.05, 0.12, -0.03), (sx * 0.06, 0.15, -0.02)], 0.006, sides=4),
               'gold')
    dragon.add(geo.sphere_bm(0.007, 6, 3), 'gold', pos=(sx * 0.016, 0.075, -0.042))
    dragon.add(geo.tube_along([(sx * 0.012, 0.04, -0.045), (sx * 0.05, 0.03, -0.05), (sx * 0.08, 0.045, -0.045)], 0.003, sides=4),
               'gold')
m.add(dragon, pivot=(0, 1.83, -0.35), apart=True)
pearl = Part('DiscPearl')
pearl.add(geo.sphere_bm(0.04, 16, 8, squash=(1, 1, 0.6)), 'pearl')
for k in range(6):
    a = 2 * math.pi * k / 6
    pearl.add(geo.tube_along([(math.cos(a) * 0.045, math.sin(a) * 0.045, 0), (math.cos(a + 0.5) * 0.07, math.sin(a + 0.5) * 0.07, 0.005)],
                             0.006, sides=4), 'gold')
m.add(pearl, pivot=(0, 1.47, -0.35), apart=True)
latch = Part('LatchBar')  # in the latch mount's frame, scaled 0.2 by the scene
latch.box((4.0, 0.5, 0.8), 'bronze', bevel=0.08)
for x in (-1.6, 1.6):
    latch.cyl(0.3, 0.9, 'gold', pos=(x, 0, 0), rot=(90, 0, 0), segments=16, bevel=0.04)
m.add(latch, pivot=(0, 1.65, -0.5), apart=True)
plate = Part('Plate')
common.lock_plate(plate, (0.22, 0.3, 0.02), keyhole=False)
m.add(plate, pivot=(0, 0.95, -0.31))
hole = Part('Keyhole')
hole.cyl(0.02, 0.012, 'shadow', pos=(0, 0.025, 0), rot=(90, 0, 0), segments=12)
hole.box((0.016, 0.06, 0.012), 'shadow', pos=(0, -0.015, 0), bevel=0)
m.add(hole, pivot=(0, 0.95, -0.325))
# The key as it stands in the lock, its bow out toward the player. It dresses the key's Bow,
# which is what shows once the key is used: the bow stands 0.03 before the key's pivot, turned
# -90 about X, so the key is made in the key's frame and carried into the bow's.
key = Part('KeyInLock')
key.add(geo.torus_bm(0.045, 0.012, 24, 6), 'gold', rot=(90, 0, 0))
key.box((0.02, 0.02, 0.06), 'gold', pos=(0, -0.05, 0.02), bevel=0.004)
bow = Part('KeyBow')
bow.extend(key.piece.transformed(geo.game_matrix((0, 0, -0.03), rot_x=-90).inverted()))
m.add(bow, pivot=(0, 0.95, -0.39), apart=True)
niche = Part('NicheBack')
niche.box((0.5, 0.26, 0.02), 'shadow', bevel=0.004)
for y in (-1, 1):
    niche.box((0.56, 0.03, 0.05), 'bronze', pos=(0, y * 0.145, -0.01), bevel=0.006)
for x in (-1, 1):
    niche.box((0.03, 0.32, 0.05), 'bronze', pos=(x * 0.265, 0, -0.01), bevel=0.006)
m.add(niche, pivot=(0, 0.45, -0.26), apart='niche')
mh = Part('NicheMinuteHand')  # the minute hand lying in the niche, along X
mh.add(geo.prism_bm([(-0.19, -0.017), (0.14, -0.017), (0.19, 0), (0.14, 0.017), (-0.19, 0.017)], 0.02, bevel=0.003),
       'enamel_blue')
mh.add(geo.torus_bm(0.025, 0.008, 16, 4), 'enamel_blue', pos=(-0.17, 0, 0), rot=(90, 0, 0))
m.add(mh, pivot=(0, 0.45, -0.32), apart=True)

m.finish(views=[('front', ['Dragon', 'DiscPearl', 'Plate', 'Keyhole', 'KeyBow', 'LatchBar'], (0.2, -1.0, 0.1))])
