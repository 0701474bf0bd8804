"""The hall of doors: its round stone floor with inlaid rings, the coffered ceiling, the
grey-brick wall bays, the red columns, the wall lanterns and the hoop of lights."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo  # noqa: E402
from vellart.geo import Part, game_matrix  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('hall/hall', lightmap=512, ao_distance=1.0)

floor = Part('Floor')
floor.cyl(7.1, 0.2, 'paving', segments=48, bevel=0.02)
m.add(floor, pivot=(0, -0.1, 0))
for name, r, mat, y in (('RingOuter', 4.5, 'bronze', 0.0), ('RingInner', 2.0, 'bronze', 0.02)):
    ring = Part(name)
    ring.lathe([(r - 0.15, -0.01), (r, -0.01), (r, 0.01), (r - 0.15, 0.01), (r - 0.15, -0.01)], mat, segments=48)
    for k in range(8):
        a = 2 * math.pi * k / 8
        arch.trigram_flat(ring, list(arch.TRIGRAMS)[k], (math.cos(a) * (r - 0.075), 0.012, math.sin(a) * (r - 0.075)),
                          rot_y=90 - math.degrees(a), mat='gold', length=0.1, bar=0.02, gap=0.03)
    m.add(ring, pivot=(0, y, 0))
heart = Part('Heart')
heart.cyl(0.6, 0.02, 'jade_dark', segments=36, bevel=0.005)
for k in range(8):
    a = 2 * math.pi * k / 8
    heart.box((0.5, 0.012, 0.04), 'gold', pos=(math.cos(a) * 0.3, 0.012, math.sin(a) * 0.3), rot=(0, -math.degrees(a), 0), bevel=0)
heart.cyl(0.12, 0.03, 'gold', pos=(0, 0.01, 0), segments=24, bevel=0.005)
m.add(heart, pivot=(0, 0.04, 0))

ceiling = Part('Ceiling')
ceiling.cyl(7.1, 0.3, 'lacquer_navy', segments=48, bevel=0.02)
for k in range(12):
    a = 2 * math.pi * (k + 0.5) / 12
    ceiling.box((6.6, 0.16, 0.16), 'lacquer_red', pos=(math.cos(a) * 3.4, -0.23, math.sin(a) * 3.4),
                rot=(0, -math.degrees(a), 0), bevel=0.02)
    ceiling.box((0.12, 0.04, 0.12), 'gold', pos=(math.cos(a) * 6.6, -0.33, math.sin(a) * 6.6), bevel=0)
for r in (2.4, 4.6, 6.5):
    ceiling.add(geo.torus_bm(r, 0.07, 48, 3), 'lacquer_red', pos=(0, -0.2, 0), scale=(1, 0.6, 1))
ceiling.lathe([(0, -0.15), (1.0, -0.15), (0.9, -0.35), (0.3, -0.5), (0, -0.5)], 'gold', segments=32)
m.add(ceiling, pivot=(0, 5.15, 0))

# One wall bay, +Z toward the hall's outside (the scene turns it about the vertical).
wall = Part('Wall')
wall.box((3.6, 4.4, 0.4), 'brick', pos=(0, 0.3, 0), bevel=0.01)
wall.box((3.64, 0.5, 0.46), 'stone_dark', pos=(0, -2.25, 0), bevel=0.02)
wall.box((3.64, 0.14, 0.5), 'stone', pos=(0, -1.95, 0), bevel=0.02)
wall.box((3.64, 0.3, 0.46), 'lacquer_red', pos=(0, 2.35, 0), bevel=0.02)
wall.box((3.64, 0.05, 0.48), 'gold', pos=(0, 2.17, 0), bevel=0.008)
wall.box((1.7, 1.1, 0.06), 'lacquer_dark', pos=(0, 0.9, -0.2), bevel=0.01)
arch.lattice(wall, 1.5, 0.95, pos=(0, 0.9, -0.24), cells=(6, 4), mat='gold', bar=0.018, depth=0.02, frame=0.05)
for x in (-1.2, 1.2):
    arch.cloud_scroll(wall, (x, -1.2), 0.5, mat='stone', z=-0.21, radius=0.018)
m.add(wall, pivot=(0, 2.5, -6.7))

col = Part('Column')
arch.column(col, 0.25, 5.0, segments=16)
m.add(col, pivot=(1.6953, 2.5, 6.3268))

# A wall lantern, its local +Z toward the wall: the lantern (Bulb), its cap and bracket.
bulb = Part('LampBulb')
common.lantern(bulb, radius=0.15, height=0.3)
m.add(bulb, pivot=(-1.5659, 3.3, 5.8439))
cap = Part('LampCap')
cap.lathe([(0, -0.04), (0.14, -0.04), (0.1, 0.0), (0.04, 0.04), (0, 0.05)], 'lacquer_red', segments=12)
cap.add(geo.sphere_bm(0.02, 8, 4), 'gold', pos=(0, 0.05, 0))
m.add(cap, pivot=(-1.5659, 3.49, 5.8439))
bracket = Part('LampBracket')
bracket.box((0.05, 0.05, 0.38), 'bronze', bevel=0.008)
bracket.add(geo.tube_along([(0, 0.0, 0.19), (0, 0.2, 0.15), (0, 0.26, 0.0), (0, 0.24, -0.19)], 0.015, sides=6), 'bronze')
bracket.box((0.14, 0.2, 0.03), 'bronze_dark', pos=(0, 0.05, 0.19), bevel=0.008)
m.add(bracket, pivot=(-1.5659, 3.25, 6.04))

# The hoop of lights under the ceiling: its chain, the ring and a lantern for each bulb.
chain = Part('HoopChain')
for i in range(9):
    chain.add(geo.torus_bm(0.035, 0.008, 8, 4), 'bronze', pos=(0, -0.38 + i * 0.095, 0), rot=(90, 90 * (i % 2), 0))
m.add(chain, pivot=(0, 4.72, 0), apart='hoop')
hoop = Part('HoopRing')
hoop.add(geo.torus_bm(0.75, 0.035, 36, 4), 'bronze', scale=(1, 1.3, 1))
for k in range(6):
    a = 2 * math.pi * k / 6
    hoop.add(geo.tube_along([(math.cos(a) * 0.75, 0, math.sin(a) * 0.75), (math.cos(a) * 0.3, 0.3, math.sin(a) * 0.3),
                             (0, 0.42, 0)], 0.012, sides=5), 'bronze')
m.add(hoop, pivot=(0, 4.3, 0), apart='hoop')
hb = Part('HoopBulb')
common.lantern(hb, radius=0.09, height=0.18)
m.add(hb, pivot=(0.75, 4.4, 0), apart='hoop')

m.finish(views=[('wall', ['Wall', 'Column', 'LampBulb', 'LampCap', 'LampBracket'], (0.3, -1.0, 0.2))])
