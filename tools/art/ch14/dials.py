"""The trigram dials: the stone drum they stand on, the bronze inlay, four lacquered dials
each with the eight signs raised in gold round a hub, the pointers, the key tablet with its
four quarters, and the rim's marks. Laid out in the drum's frame."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, kit  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/dials', lightmap=512, ao_distance=0.25)

disc = Part('Disc')
disc.lathe([(0, -0.15), (1.32, -0.15), (1.35, -0.12), (1.35, 0.1), (1.3, 0.15), (0, 0.15)], 'stone', segments=48)
for k in range(8):
    a = 2 * math.pi * (k + 0.5) / 8
    arch_pos = (math.cos(a) * 1.355, 0.0, math.sin(a) * 1.355)
    q = Part('tmp')
    arch.cloud_scroll(q, (0, 0), 0.32, mat='stone_warm', z=0, radius=0.012)
    disc.extend(q.piece.transformed(geo.game_matrix(arch_pos, rot_y=-90 - math.degrees(a))))
m.add(disc, pivot=(0, -0.8, 0))
inlay = Part('Inlay')
inlay.cyl(1.15, 0.01, 'bronze_dark', segments=48)
inlay.add(geo.torus_bm(1.12, 0.015, 64, 4), 'gold', scale=(1, 0.5, 1))
m.add(inlay, pivot=(0, -0.645, 0))

SIGNS = [('Qian', 0), ('Dui', 45), ('Li', 90), ('Zhen', 135), ('Xun', 180), ('Kan', 225), ('Gen', 270), ('Kun', 315)]
for i, (mat, x, z) in enumerate((('enamel_rose', -0.6, 0.6), ('enamel_amber', 0.6, 0.6),
                                 ('enamel_teal', -0.6, -0.6), ('enamel_blue', 0.6, -0.6))):
    d = Part('Dial%d' % i)
    d.cyl(0.33, 0.06, mat, segments=36, bevel=0.012)
    d.add(geo.torus_bm(0.318, 0.012, 36, 4), 'gold', pos=(0, 0.03, 0), scale=(1, 0.6, 1))
    for name, rot in SIGNS:
        a = math.radians(rot)
        arch.trigram_flat(d, name, (math.sin(a) * 0.235, 0.034, math.cos(a) * 0.235), rot_y=rot, mat='gold')
        d.box((0.012, 0.006, 0.05), 'gold', pos=(math.sin(a + math.pi / 8) * 0.25, 0.033, math.cos(a + math.pi / 8) * 0.25),
              rot=(0, rot + 22.5, 0), bevel=0)
    m.add(d, pivot=(x, -0.45, z), apart=True)
hub = Part('DialHub')
hub.lathe([(0, -0.005), (0.06, -0.005), (0.06, 0.004), (0.04, 0.012), (0.015, 0.02), (0, 0.022)], 'jade_dark', segments=24)
hub.add(geo.torus_bm(0.05, 0.005, 20, 4), 'gold', pos=(0, 0.004, 0))
m.add(hub, pivot=(-0.6, -0.415, 0.6), apart=True)
pointer = Part('Pointer')
pointer.box((0.03, 0.22, 0.03), 'bronze', pos=(0, 0.11, 0), bevel=0.006)
pointer.add(geo.prism_bm([(-0.035, 0.0), (0.035, 0.0), (0.0, -0.06)], 0.02, bevel=0.004), 'gold', pos=(0, 0.23, -0.02),
            rot=(90, 0, 0))
pointer.box((0.07, 0.02, 0.07), 'bronze_dark', pos=(0, 0.01, 0), bevel=0.006)
m.add(pointer, pivot=(-0.6, -0.65, 0.98), apart=True)

plinth = Part('TabletPlinth')  # about its middle: the quarters lie on its top, 0.1 above
plinth.box((0.5, 0.2, 0.5), 'stone_dark', bevel=0.02)
plinth.box((0.54, 0.04, 0.54), 'bronze', pos=(0, 0.08, 0), bevel=0.008)
m.add(plinth, pivot=(0, -0.55, 0))
for i, (mat, name, x, z) in enumerate((('enamel_rose', 'Li', -0.12, 0.12), ('enamel_amber', 'Dui', 0.12, 0.12),
                                       ('enamel_teal', 'Qian', -0.12, -0.12), ('enamel_blue', 'Kan', 0.12, -0.12))):
    q = Part('Quarter%d' % i)
    q.box((0.21, 0.01, 0.21), mat, bevel=0.003)
    arch.trigram_flat(q, name, (0, 0.006, 0), mat='gold')
    m.add(q, pivot=(x, -0.445, z), apart=True)
rim = Part('RimMark')
rim.add(geo.prism_bm([(-0.06, -0.025), (0.06, -0.025), (0.0, 0.03)], 0.03, bevel=0.004), 'gold', rot=(90, 0, 0))
m.add(rim, pivot=(0, -0.64, -1.2))

m.finish(views=[('dial', ['Dial0', 'DialHub'], (0.2, -0.6, 1.0))])
