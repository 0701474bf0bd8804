"""The back door: its brick walls and lintel, the studded door and its latch, the passage
behind it with its shelf, the casket and the catch; the wall cabinet with its drawer and pull
ring, its lattice door with the jade slot, its latch and side button; the knob and its rose.
Laid out in the back door's frame (its foot)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/back_door', lightmap=512, ao_distance=0.4)

for name, x in (('WallL', -1.2), ('WallR', 1.2)):
    w = Part(name)
    common.brick_wall(w, (1.6, 3.0, 0.3), coping=True)
    m.add(w, pivot=(x, 1.5, 0))
lintel = Part('Lintel')
lintel.box((0.8, 0.8, 0.3), 'brick', bevel=0.01)
lintel.box((0.9, 0.14, 0.34), 'lacquer_red', pos=(0, -0.33, 0), bevel=0.015)
lintel.box((0.5, 0.2, 0.04), 'gold', pos=(0, 0.05, -0.16), bevel=0.008)
m.add(lintel, pivot=(0, 2.6, 0))
# The door in its hinge's frame (turned so that local z is up; its face toward local +y).
door = Part('DoorPanel')
door.box((0.8, 0.06, 2.2), 'lacquer_red', bevel=0.01)
for zz in (0.4, 1.1, 1.8):
    door.box((0.76, 0.02, 0.05), 'bronze', pos=(0, 0.035, zz - 1.1), bevel=0.004)
    for i in range(5):
        door.add(geo.sphere_bm(0.018, 8, 4), 'gold', pos=(-0.3 + i * 0.15, 0.045, zz - 1.1))
door.add(geo.torus_bm(0.05, 0.01, 16, 4), 'gold', pos=(0.3, 0.05, 0.0))
m.add(door, pivot=(0, -0.12, 1.1), apart=True)
latch = Part('DoorLatch')
latch.box((0.06, 0.26, 0.03), 'bronze', bevel=0.008)
latch.cyl(0.025, 0.05, 'gold', pos=(0, 0.12, 0), rot=(90, 0, 0), segments=12)
m.add(latch, pivot=(0.3, 1.03, -0.2), apart=True)

floor = Part('PassageFloor')
floor.box((0.8, 0.02, 2.0), 'paving_dark', bevel=0)
m.add(floor, pivot=(0, 0.01, 1.2))
shelf = Part('Shelf')
shelf.box((0.6, 0.05, 0.35), 'wood', bevel=0.008)
for x in (-0.25, 0.25):
    shelf.add(geo.prism_bm([(0, 0), (0.0, -0.15), (0.03, -0.15), (0.12, -0.0)], 0.03), 'wood_dark', pos=(x, -0.025, 0.12), rot=(0, 90, 0))
m.add(shelf, pivot=(0, 0.85, 1.5))
casket = Part('Casket')
casket.box((0.26, 0.1, 0.2), 'enamel_purple', pos=(0, -0.02, 0), bevel=0.008)
casket.box((0.27, 0.04, 0.21), 'lacquer_dark', pos=(0, 0.05, 0), bevel=0.008)
for sx in (-1, 1):
    for sz in (-1, 1):
        casket.box((0.03, 0.14, 0.03), 'gold', pos=(sx * 0.125, 0, sz * 0.095), bevel=0.004)
casket.box((0.05, 0.04, 0.01), 'gold', pos=(0, 0.02, -0.105), bevel=0.003)
m.add(casket, pivot=(0.1, 0.95, 1.5), apart=True)
catch = Part('Catch')
catch.box((0.1, 0.1, 0.05), 'enamel_red', bevel=0.015)
catch.box((0.14, 0.14, 0.02), 'bronze', pos=(0, 0, 0.025), bevel=0.006)
m.add(catch, pivot=(-0.25, 1.3, 0.3))

box = Part('CabinetBox')
box.box((0.7, 0.6, 0.5), 'wood_dark', bevel=0.012)
for y in (-1, 1):
    box.box((0.74, 0.04, 0.54), 'wood', pos=(0, y * 0.3, 0), bevel=0.008)
m.add(box, pivot=(-1.25, 1.0, -0.4))
inside = Part('CabinetInside')
inside.box((0.62, 0.52, 0.45), 'shadow', bevel=0)
m.add(inside, pivot=(-1.25, 1.0, -0.43), apart=True)
drawer = Part('CabinetDrawer')  # in the rail's frame, which the scene scales by 0.3
drawer.box((1.8, 0.8, 0.12), 'enamel_amber', pos=(0, 0, -0.54), bevel=0.03)
drawer.box((1.6, 0.6, 0.04), 'wood_light', pos=(0, 0, -0.6), bevel=0.01)
drawer.box((1.7, 0.7, 1.0), 'wood', pos=(0, 0, 0.06), bevel=0.02)
drawer.box((1.5, 0.05, 0.9), 'shadow', pos=(0, 0.33, 0.06), bevel=0)
m.add(drawer, pivot=(-1.25, 0.95, -0.4), apart=True)
ring = Part('PullRing')  # a ring lying on the drawer, in the rail's (scaled) frame
ring.add(geo.torus_bm(0.19, 0.035, 24, 6), 'gold')
ring.cyl(0.06, 0.06, 'bronze_dark', pos=(-0.19, 0, 0), segments=10)
m.add(ring, pivot=(-1.1, 1.085, -0.4), apart=True)
cdoor = Part('CabinetDoor')  # in its hinge's frame, face toward local +y, z up
cdoor.box((0.66, 0.03, 0.56), 'wood', bevel=0.008)
q = Part('tmp')
arch.lattice(q, 0.6, 0.5, cells=(6, 5), mat='wood_dark', bar=0.012, depth=0.012, frame=0.03)
cdoor.extend(q.piece.transformed(geo.game_matrix((-0.05, 0.02, 0), rot_x=90)))
m.add(cdoor, pivot=(-1.25, 1.0, -0.66), apart=True)
hollow = Part('Hollow')
hollow.add(geo.torus_bm(0.088, 0.01, 32, 5), 'gold')
hollow.cyl(0.08, 0.01, 'jade_dark', segments=32)
m.add(hollow, pivot=(-1.16, 1.018, -0.61), apart=True)
slot = Part('JadeSlot')
slot.lathe([(0.025, -0.01), (0.08, -0.01), (0.08, 0.01), (0.025, 0.01), (0.025, -0.01)], 'jade', segments=36)
m.add(slot, pivot=(-1.16, 1.03, -0.61), apart=True)
clatch = Part('CabinetLatch')
clatch.box((0.05, 0.16, 0.02), 'bronze', bevel=0.006)
clatch.add(geo.sphere_bm(0.015, 8, 4), 'gold', pos=(0, 0.07, -0.01))
m.add(clatch, pivot=(-0.95, 1.02, -0.69), apart=True)
button = Part('SideButton')
button.box((0.04, 0.1, 0.1), 'ivory', bevel=0.012)
button.box((0.02, 0.13, 0.13), 'bronze_dark', pos=(-0.015, 0, 0), bevel=0.005)  # against the cabinet's side
m.add(button, pivot=(-0.88, 0.88, -0.4))
knob = Part('Knob')
knob.add(geo.sphere_bm(0.075, 20, 10, squash=(1, 1, 0.66)), 'enamel_rose')
knob.cyl(0.03, 0.04, 'gold', pos=(0, 0, 0.04), rot=(90, 0, 0), segments=12)
m.add(knob, pivot=(1.25, 1.1, -0.25), apart=True)
rose = Part('KnobRose')  # lying on its back in its own frame
rose.cyl(0.13, 0.02, 'bronze', segments=32, bevel=0.005)
for k in range(8):
    a = 2 * math.pi * k / 8
    rose.add(geo.sphere_bm(0.025, 8, 4, squash=(1, 0.5, 1)), 'bronze_dark', pos=(math.cos(a) * 0.1, 0.01, math.sin(a) * 0.1))
m.add(rose, pivot=(1.25, 1.1, -0.2), apart=True)

m.finish(views=[('cabinet', ['CabinetBox', 'CabinetInside', 'CabinetDrawer', 'PullRing', 'CabinetDoor', 'Hollow', 'JadeSlot',
                             'CabinetLatch', 'SideButton'], (0.3, -1.0, 0.3))])
