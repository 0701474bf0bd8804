"""Chapter 15's side hall: its floor, red plaster walls, ceiling, front with the doorway and a
plaque, its roof and lantern; the five bays of its back wall between red pillars under a
beam; the lattice panels that close three of the bays (each in the frame of its hinge, at its
top: the panel hangs below it). Each node in the frame of its scene object."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/side_hall', lightmap=1024, ao_distance=0.9, pack='pack1')

floor = Part('SideFloor')
floor.box((10.0, 0.04, 7.5), 'floor_tile', bevel=0)
m.add(floor, pivot=(-11, 0.02, 10.75))
for name, pos, size in (('SideWallL', (-16.2, 2.5, 10.75), (0.4, 5.0, 7.9)), ('SideWallR', (-5.8, 2.5, 10.75), (0.4, 5.0, 7.9)),
                        ('SideWallBack', (-11, 2.5, 14.7), (10.8, 5.0, 0.4))):
    w = Part(name)
    temple.plaster_wall(w, size, dado=0.5, frieze=0.35, frieze_at=0.4)
    m.add(w, pivot=pos)
ceiling = Part('SideCeiling')
ceiling.box((10.8, 0.1, 8.3), 'wood_dark', bevel=0)
for z in range(-4, 5):
    ceiling.box((10.7, 0.14, 0.14), 'lacquer_red', pos=(0, -0.11, z * 0.9), bevel=0.01)
m.add(ceiling, pivot=(-11, 5.05, 10.75))
for name, x in (('SideFrontL', -14.4), ('SideFrontR', -7.6)):
    f = Part(name)
    temple.front_wall(f, (3.8, 5.0, 0.3), dado=0.5, window=(1.6, 1.4), window_y=-0.3, cells=(5, 5))
    m.add(f, pivot=(x, 2.5, 7.0))
lintel = Part('SideLintel')
temple.lintel(lintel, 3.0, 1.9, strip=0.08, plaque=(1.4, 0.55), plaque_y=0.2, frame=(1.52, 0.66))
temple.ruyi_head(lintel, 0.42, 'gold', pos=(0, 0.2, -0.23), depth=0.02)
m.add(lintel, pivot=(-11, 4.05, 7.0))
roof = Part('SideRoof')
arch.hip_roof(roof, 11.8, 9.2, 1.8, pos=(0, -0.3, 0), lift=0.5, tile_pitch=0.24, thickness=0.09, res=48)
m.add(roof, pivot=(-11, 5.5, 10.75))
lan = Part('SideLantern')
lan.cyl(0.01, 0.9, 'iron', pos=(0, 0.75, 0), segments=6)
common.lantern(lan, radius=0.24, height=0.55)
m.add(lan, pivot=(-11, 3.9, 10.5))
for i, x in enumerate((-16.0, -14.0, -12.0, -10.0, -8.0)):
    pillar = Part('Pillar%d' % i)
    pillar.box((0.3, 3.3, 0.8), 'lacquer_red', bevel=0.02)
    pillar.box((0.34, 0.2, 0.84), 'stone', pos=(0, -1.55, 0), bevel=0.01)
    pillar.box((0.34, 0.08, 0.84), 'gold', pos=(0, 1.5, 0), bevel=0.008)
    m.add(pillar, pivot=(x, 1.65, 14.1))
beam = Part('Beam')
beam.box((10.0, 0.3, 0.8), 'lacquer_dark', bevel=0.02)
beam.box((10.0, 0.06, 0.82), 'gold', pos=(0, -0.1, 0), bevel=0.005)
for x in (-4.0, -2.0, 0.0, 2.0, 4.0):
    arch.cloud_scroll(beam, (x, 0.04), 0.5, mat='gold', z=-0.41, radius=0.012)
m.add(beam, pivot=(-11, 3.45, 14.1))
panel = Part('Panel')
panel.box((1.68, 3.26, 0.06), 'lacquer_red', pos=(0, -1.64, 0), bevel=0.01)
arch.lattice(panel, 1.44, 2.4, pos=(0, -1.5, -0.04), cells=(4, 8), mat='gold')
panel.box((1.3, 0.4, 0.02), 'lacquer_navy', pos=(0, -3.0, -0.04), bevel=0.004)
panel.cyl(0.04, 0.12, 'bronze', pos=(0, -0.02, 0), rot=(0, 0, 90), segments=12)
m.add(panel, pivot=(-15, 3.28, 10.5))  # away from the wall: it swings up in the scene

m.finish()
