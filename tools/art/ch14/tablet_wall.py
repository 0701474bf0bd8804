"""The tablet wall: a brick wall with a carved frieze, red columns and a tiled top; its two
niches (recess, gilt outline, the sun and moon tablets, the press, the seals), the seats of
the tablets, the bronze plates, the gate with its boss, and the carvings. Laid out in the
wall's frame (its foot)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/tablet_wall', lightmap=512, ao_distance=0.4)

wall = Part('Wall')
common.brick_wall(wall, (6.0, 3.2, 0.5))
wall.box((6.04, 0.3, 0.54), 'stone', pos=(0, 1.05, 0), bevel=0.02)
for x in (-2.95, 2.95):
    arch.column(wall, 0.14, 3.2, pos=(x, 0, -0.2), segments=16)
for x in (-1.7, 1.7):  # the niches' stone surrounds
    wall.box((0.86, 0.06, 0.06), 'stone', pos=(x, 0.05 + 0.45 - 0.15, -0.26), bevel=0.01)
    wall.box((0.86, 0.06, 0.06), 'stone', pos=(x, -0.45 - 0.15 - 0.05, -0.26), bevel=0.01)
m.add(wall, pivot=(0, 1.6, 0))

for side, x, mat in (('Sun', -1.7, 'gold'), ('Moon', 1.7, 'porcelain')):
    recess = Part(side + 'Recess')
    recess.box((0.6, 0.7, 0.02), 'shadow', bevel=0)
    m.add(recess, pivot=(x, 1.5, -0.25))
    outline = Part(side + 'Outline')
    for (w, h, ox, oy) in ((0.64, 0.04, 0, 0.35), (0.64, 0.04, 0, -0.35), (0.04, 0.66, -0.3, 0), (0.04, 0.66, 0.3, 0)):
        outline.box((w, h, 0.03), mat if side == 'Sun' else 'enamel_sky', pos=(ox, oy, 0), bevel=0.006)
    m.add(outline, pivot=(x, 1.5, -0.275))
    # the tablet lying on its back in its own frame (the scene stands it up), its top at +Z
    disc = Part(side + 'Disc')
    disc.cyl(0.2, 0.04, mat, segments=32, bevel=0.008)
    if side == 'Sun':
        for k in range(12):
            a = 2 * math.pi * k / 12
            disc.box((0.012, 0.006, 0.06), 'enamel_amber', pos=(math.cos(a) * 0.14, 0.022, math.sin(a) * 0.14),
                     rot=(0, 90 - math.degrees(a), 0), bevel=0.002)
        disc.cyl(0.08, 0.046, 'enamel_amber', segments=32)
    else:
        disc.cyl(0.15, 0.046, 'lacquer_navy', pos=(0.06, 0, 0), segments=32)
        disc.cyl(0.16, 0.048, mat, pos=(-0.04, 0, 0), segments=32)
    m.add(disc, pivot=(x, 1.5, -0.3), apart=True)
    press = Part(side + 'Press')
    press.box((0.14, 0.08, 0.05), 'enamel_amber', bevel=0.012)
    press.box((0.18, 0.1, 0.02), 'bronze_dark', pos=(0, 0, 0.025), bevel=0.005)
    m.add(press, pivot=(x, 1.0, -0.3), apart=True)
    seal = Part(side + 'Seal')  # in the seal's frame: facing -Z
    if side == 'Sun':
        seal.cyl(0.05, 0.02, 'gold', rot=(90, 0, 0), segments=20, bevel=0.004)
        for k in range(8):
            a = 2 * math.pi * k / 8
            seal.add(geo.prism_bm([(0.06, -0.012), (0.11, 0), (0.06, 0.012)], 0.01), 'gold', rot=(0, 0, math.degrees(a)))
    else:
        seal.cyl(0.07, 0.02, 'porcelain', rot=(90, 0, 0), segments=24, bevel=0.004)
        seal.cyl(0.06, 0.01, 'lacquer_navy', pos=(0.04, 0.02, -0.012), rot=(90, 0, 0), segments=24)
    m.add(seal, pivot=(x, 1.95, -0.3))
    seat = Part(side + 'Seat')  # lying on its back in its own frame
    seat.cyl(0.25, 0.05, 'bronze_dark', segments=32, bevel=0.01)
    seat.add(geo.torus_bm(0.23, 0.015, 32, 4), mat, pos=(0, 0.025, 0))
    m.add(seat, pivot=(x, 1.5, -0.31), apart=True)

plate = Part('SidePlate')
common.lock_plate(plate, (0.3, 0.5, 0.03), keyhole=False)
arch.cloud_scroll(plate, (0, 0.05), 0.2, mat='gold', z=-0.03, radius=0.008)
m.add(plate, pivot=(-0.75, 0.9, -0.3))

door = Part('GateDoor')
door.box((0.9, 2.2, 0.06), 'lacquer_red', bevel=0.01)
door.box((0.02, 2.1, 0.07), 'lacquer_dark', bevel=0.002)
arch.studs(door, 0.8, 1.6, 7, 4, pos=(0, -0.1, 0), radius=0.022, face_z=-0.03)
door.box((0.84, 0.05, 0.02), 'gold', pos=(0, 0.95, -0.035), bevel=0.004)
door.box((0.84, 0.05, 0.02), 'gold', pos=(0, -0.95, -0.035), bevel=0.004)
m.add(door, pivot=(0, 1.1, -0.27), apart=True)
boss = Part('GateBoss')  # a lion-faced boss holding a ring: the thing to press
boss.add(geo.sphere_bm(0.11, 20, 10, squash=(1, 1, 0.36)), 'enamel_red')
boss.add(geo.torus_bm(0.1, 0.012, 24, 5), 'gold', rot=(90, 0, 0), pos=(0, 0, -0.01))
boss.add(geo.torus_bm(0.06, 0.01, 20, 5), 'gold', pos=(0, -0.08, -0.04))
m.add(boss, pivot=(0, 1.4, -0.33), apart=True)

back = Part('CarvingBack')
back.box((0.4, 0.3, 0.02), 'stone_dark', bevel=0.005)
m.add(back, pivot=(-2.3, 2.75, -0.33), apart=True)
face = Part('CarvingFace')
face.box((0.4, 0.3, 0.02), 'wood_dark', bevel=0.005)
face.box((0.36, 0.26, 0.01), 'lacquer_red', pos=(0, 0, -0.01), bevel=0.002)
arch.cloud_scroll(face, (-0.07, 0.02), 0.2, mat='gold', z=-0.016, radius=0.007)
arch.cloud_scroll(face, (0.07, -0.04), 0.16, mat='gold', z=-0.016, radius=0.006, mirror=True)
m.add(face, pivot=(-2.3, 2.75, -0.27), apart=True)

m.finish(views=[('niche', ['SunRecess', 'SunOutline', 'SunSeal', 'SunPress', 'SunSeat', 'GateDoor', 'GateBoss', 'SidePlate'],
                 (0.25, -1.0, 0.1))])
