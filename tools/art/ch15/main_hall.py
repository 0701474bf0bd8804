"""Chapter 15's main hall: its tiled floor, red plaster walls under a painted ceiling, the
open front between two lacquered columns with lattice windows and a plaque over the door,
the hipped roof, the lanterns; the stone dais with the pit under its chess board and its stair;
the lacquer screen behind the dais. The screen carries the thunder god's wish: three framed
tablets, their frames in the colours of his three drums (jade, gold, rose), showing the faces
his tablets must show (thunder, cloud, thunder). Each node in the frame of its scene object
(Temple/HallBuilding/..., Temple/Dais/..., Temple/Screen)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/main_hall', lightmap=1024, ao_distance=1.0, pack='pack1')

floor = Part('Floor')
floor.box((9.0, 0.04, 10.5), 'floor_tile', bevel=0)
m.add(floor, pivot=(0, 0.02, 12.25))

for name, pos, size in (('WallL', (-4.7, 3.1, 12.25), (0.4, 6.2, 10.5)), ('WallR', (4.7, 3.1, 12.25), (0.4, 6.2, 10.5)),
                        ('WallBack', (0, 3.1, 17.7), (9.8, 6.2, 0.4))):
    w = Part(name)
    # a stone dado and a painted frieze with a gold line under the ceiling
    temple.plaster_wall(w, size, dado=0.6, frieze=0.4, frieze_at=0.5, gold_at=0.72)
    m.add(w, pivot=pos)

ceiling = Part('Ceiling')
ceiling.box((9.8, 0.1, 10.9), 'wood_dark', bevel=0)
for z in range(-5, 6):
    ceiling.box((9.7, 0.16, 0.16), 'lacquer_red', pos=(0, -0.12, z * 0.95), bevel=0.01)
for x in (-3.6, -1.2, 1.2, 3.6):
    ceiling.box((0.18, 0.2, 10.8), 'lacquer_navy', pos=(x, -0.2, 0), bevel=0.01)
m.add(ceiling, pivot=(0, 6.25, 12.25), apart=True)  # under the roof, seen from below

for name, x in (('FrontL', -3.9), ('FrontR', 3.9)):
    f = Part(name)
    temple.front_wall(f, (1.6, 6.2, 0.3), dado=0.6, window=(1.1, 1.6), window_y=-0.6, cells=(4, 6))
    m.add(f, pivot=(x, 3.1, 7.0))

lintel = Part('Lintel')
temple.lintel(lintel, 6.2, 2.0, strip=0.1, plaque=(1.9, 0.7), plaque_y=0.1, frame=(2.05, 0.82))
for x in (-0.5, 0.0, 0.5):
    temple.lightning(lintel, 0.5, 0.22, 'gold', pos=(x, 0.1, -0.23), depth=0.02)
for x in (-2.4, 2.4):
    arch.cloud_scroll(lintel, (x, 0.1), 0.6, mat='gold', z=-0.16, radius=0.02)
m.add(lintel, pivot=(0, 5.2, 7.0))

roof = Part('Roof')
arch.hip_roof(roof, 11.5, 12.5, 2.2, pos=(0, -0.5, 0), lift=0.6, tile_pitch=0.25, thickness=0.1, res=56)
roof.box((11.0, 0.3, 12.0), 'wood_dark', pos=(0, -0.5, 0), bevel=0.02)
m.add(roof, pivot=(0, 6.8, 12.25))

step = Part('Step')
step.box((6.4, 0.08, 1.2), 'stone', bevel=0.02)
m.add(step, pivot=(0, -0.04, 6.3))

lan = Part('Lantern')
lan.cyl(0.01, 1.4, 'iron', pos=(0, 1.0, 0), segments=6)
common.lantern(lan, radius=0.26, height=0.6)
m.add(lan, pivot=(-3.0, 4.2, 10.5))

for name, x in (('ColumnL', -2.9), ('ColumnR', 2.9)):
    col = Part(name)
    arch.column(col, 0.225, 6.2, segments=24)
    m.add(col, pivot=(x, 3.1, 7.4))

# ---- the dais (top at 0.6), its pit (x -0.85 .. 0.85, z 13.7 .. 15.1) and stair ----
for name, pos, size in (('DaisFront', (0, 0.3, 13.15), (7.6, 0.6, 1.1)), ('DaisBack', (0, 0.3, 15.65), (7.6, 0.6, 1.1)),
                        ('DaisLeft', (-2.325, 0.3, 14.4), (2.95, 0.6, 1.4)),
                        ('DaisRight', (2.325, 0.3, 14.4), (2.95, 0.6, 1.4))):
    d = Part(name)
    d.box(size, 'stone', bevel=0.015)
    sx, sy, sz = size
    d.box((sx, 0.06, sz), 'stone_warm', pos=(0, sy / 2 - 0.03, 0), bevel=0.01)
    if name == 'DaisFront':
        d.box((sx - 0.2, 0.34, 0.04), 'stone_dark', pos=(0, -0.05, -sz / 2 - 0.01), bevel=0.01)
        for x in (-3.0, -1.8, 1.8, 3.0):
            arch.cloud_scroll(d, (x, -0.05), 0.34, mat='stone_warm', z=-sz / 2 - 0.03, radius=0.014)
    m.add(d, pivot=pos, apart=True)
pit = Part('PitFloor')
pit.box((1.7, 0.04, 1.4), 'shadow', bevel=0)
m.add(pit, pivot=(0, 0.02, 14.4), apart=True)  # shown once the dais has moved
stair = Part('Stair')
stair.box((2.4, 0.3, 0.45), 'stone', bevel=0.015)
stair.box((2.4, 0.15, 0.25), 'stone', pos=(0, -0.075, -0.32), bevel=0.015)
m.add(stair, pivot=(0, 0.15, 12.4))

# ---- the screen behind the dais (its foot at the dais top) ----
JADE, GOLD, ROSE = 'enamel_green', 'gold', 'enamel_rose'
screen = Part('Screen')
screen.box((3.8, 3.2, 0.12), 'lacquer_dark', pos=(0, 1.7, 0), bevel=0.02)
for (w, h, x, y) in ((3.92, 0.1, 0, 3.3), (3.92, 0.1, 0, 0.1), (0.1, 3.3, -1.92, 1.7), (0.1, 3.3, 1.92, 1.7)):
    screen.box((w, h, 0.16), 'gold', pos=(x, y, -0.01), bevel=0.01)
screen.box((4.0, 0.16, 0.5), 'stone_dark', pos=(0, 0.08, 0.05), bevel=0.02)
for x in (-1.6, 1.6):
    arch.cloud_scroll(screen, (x, 1.2), 0.5, mat='gold', z=-0.07, radius=0.014)
# the thunder god's three tablets as he wants them: thunder, cloud, thunder
for i, (x, rim, face) in enumerate(((-0.8, JADE, 0), (0.0, GOLD, 1), (0.8, ROSE, 0))):
    screen.box((0.5, 0.62, 0.03), rim, pos=(x, 2.45, -0.075), bevel=0.006)
    screen.box((0.38, 0.5, 0.02), 'enamel_navy' if face == 1 else 'cinnabar', pos=(x, 2.45, -0.092), bevel=0.004)
    if face == 1:
        temple.cloud_sign(screen, 0.3, 'lotus_white', pos=(x, 2.45, -0.105), depth=0.012)
    else:
        temple.lightning(screen, 0.34, 0.2, 'gold', pos=(x, 2.45, -0.105), depth=0.012)
# the thunder god's ring of drums painted under them, his eye above
for i, (x, rim) in enumerate(((-0.8, JADE), (0.0, GOLD), (0.8, ROSE))):
    screen.cyl(0.09, 0.02, rim, pos=(x, 2.0, -0.075), rot=(90, 0, 0), segments=20)
screen.cyl(0.1, 0.02, 'porcelain', pos=(0, 3.0, -0.075), rot=(90, 0, 0), segments=20)
screen.cyl(0.045, 0.024, 'lacquer_black', pos=(0, 3.0, -0.078), rot=(90, 0, 0), segments=16)
m.add(screen, pivot=(0, 0.6, 16.35))

m.finish(views=[('screen', ['Screen'], (0.0, -1.0, 0.1))])
