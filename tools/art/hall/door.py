"""A chapter door of the hall, one model for all five: the brick surround with its red jambs
and lintel, a small tiled roof over it, the gilt plaque with its studs, the passage behind,
the teal-lacquered wings with gilt bands and ring pulls, and chapter 14's carved stone slab.
Laid out in the door room's frame (its pivot on the doorway's middle, 1.6 above the floor)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('hall/door', lightmap=512, ao_distance=0.6)

for name, pos, size in (('WallLeft', (-1.35, 0.9, 0.2), (0.9, 5, 0.4)), ('WallRight', (1.35, 0.9, 0.2), (0.9, 5, 0.4)),
                        ('WallTop', (0, 2.3, 0.2), (1.8, 2.2, 0.4))):
    w = Part(name)
    w.box(size, 'brick', bevel=0.01)
    if name != 'WallTop':
        w.box((size[0] + 0.02, 0.5, size[2] + 0.06), 'stone_dark', pos=(0, -size[1] / 2 + 0.25, 0), bevel=0.02)
    m.add(w, pivot=pos)
for name, x in (('JambLeft', -0.99), ('JambRight', 0.99)):
    j = Part(name)
    j.box((0.18, 2.9, 0.16), 'lacquer_red', bevel=0.02)
    j.box((0.2, 0.2, 0.2), 'stone', pos=(0, -1.35, 0), bevel=0.02)
    j.box((0.04, 2.4, 0.02), 'gold', pos=(0, 0.05, -0.085), bevel=0.005)
    m.add(j, pivot=(x, -0.2, -0.04))
lintel = Part('Lintel')
lintel.box((2.16, 0.2, 0.16), 'lacquer_red', bevel=0.02)
lintel.box((2.18, 0.03, 0.18), 'gold', pos=(0, 0.07, 0), bevel=0.005)
for x in (-0.7, 0.7):
    arch.cloud_scroll(lintel, (x, -0.02), 0.22, mat='gold', z=-0.085, radius=0.008)
m.add(lintel, pivot=(0, 1.3, -0.04))
sill = Part('Sill')
sill.box((1.8, 0.03, 0.44), 'stone', bevel=0.008)
m.add(sill, pivot=(0, -1.585, 0.2))
pb = Part('PlaqueBack')
pb.box((1.42, 0.46, 0.06), 'lacquer_navy', bevel=0.015)
pb.box((1.5, 0.05, 0.08), 'gold', pos=(0, 0.23, 0), bevel=0.01)
pb.box((1.5, 0.05, 0.08), 'gold', pos=(0, -0.23, 0), bevel=0.01)
m.add(pb, pivot=(0, 1.68, -0.03), covered=True)  # the plaque lies on it
pl = Part('Plaque')
pl.box((1.3, 0.36, 0.04), 'gold', bevel=0.012)
pl.box((1.18, 0.26, 0.02), 'lacquer_navy', pos=(0, 0, -0.016), bevel=0.005)
m.add(pl, pivot=(0, 1.68, -0.07))
stud = Part('Stud')
stud.add(geo.sphere_bm(0.045, 10, 5), 'pearl')
stud.add(geo.torus_bm(0.05, 0.008, 10, 3), 'gold', rot=(90, 0, 0))
m.add(stud, pivot=(0, 1.68, -0.1))
canopy = Part('Canopy')  # optional: a tiled roof over the door (no scene object yet)
canopy.box((2.6, 0.1, 0.5), 'lacquer_red', pos=(0, -0.05, 0.05), bevel=0.015)
arch.hip_roof(canopy, 3.0, 0.9, 0.35, pos=(0, 0.0, 0), lift=0.16, tile_pitch=0.14, thickness=0.04, res=24)
m.add(canopy, pivot=(0, 2.05, -0.25))

for name, pos, size in (('PassageLeft', (-1.1, 0, 1.7), (0.4, 3.2, 2.6)), ('PassageRight', (1.1, 0, 1.7), (0.4, 3.2, 2.6)),
                        ('PassageTop', (0, 1.4, 1.7), (2.6, 0.4, 2.6)), ('PassageEnd', (0, 0, 3.1), (2.6, 3.2, 0.2))):
    p = Part(name)
    p.box(size, 'brick_warm' if name != 'PassageTop' else 'wood_dark', bevel=0.01)
    m.add(p, pivot=pos)
pf = Part('PassageFloor')
pf.box((1.8, 0.2, 2.6), 'paving', bevel=0.01)
m.add(pf, pivot=(0, -1.7, 1.7))

# A wing hangs from its hinge; in the wing's frame (turned so that local z is up) the panel
# spans x 0..0.85 from the hinge, 0..2.78 up, its face toward local -y.
wing = Part('Panel')
wing.box((0.85, 0.1, 2.78), 'lacquer_teal', bevel=0.015)
for zc, hgt in ((1.95, 1.2), (0.65, 0.8)):
    wing.box((0.64, 0.02, hgt), 'lacquer_navy', pos=(0, 0.05, zc - 1.4), bevel=0.005)
q = Part('tmp')
arch.lattice(q, 0.6, 1.1, cells=(4, 6), mat='gold', bar=0.014, depth=0.016, frame=0.03)
wing.extend(q.piece.transformed(geo.game_matrix((0, 0.062, 0.55), rot_x=90)))
m.add(wing, pivot=(-0.43, 0, 1.4), apart='wing')
band = Part('Band')
band.box((0.8, 0.02, 0.06), 'gold', bevel=0.005)
for i in range(5):
    band.box((0.022, 0.012, 0.022), 'gold', pos=(-0.32 + i * 0.16, 0.012, 0), bevel=0)
m.add(band, pivot=(-0.43, 0.06, 0.7), apart='wing')
knob = Part('Knob')
knob.cyl(0.05, 0.03, 'bronze', rot=(0, 0, 0), segments=12, bevel=0.008)
knob.add(geo.torus_bm(0.06, 0.012, 12, 4), 'gold', pos=(0, 0.03, -0.06))
m.add(knob, pivot=(-0.74, 0.09, 1.35), apart='wing')

# Chapter 14's slab (in the slot's frame: local y out of the door, z up) and its clock dial.
slab = Part('SlabStone')
slab.box((1.76, 0.22, 2.78), 'stone', bevel=0.03)
slab.box((1.5, 0.03, 2.5), 'stone_dark', pos=(0, 0.11, 0), bevel=0.01)
for i in range(8):
    a = 2 * math.pi * i / 8
    name = list(arch.TRIGRAMS)[i]
    q = Part('tmp')
    arch.trigram_flat(q, name, (0, 0, 0), mat='gold', length=0.16, bar=0.03, gap=0.05, thick=0.012)
    slab.extend(q.piece.transformed(geo.game_matrix((math.cos(a) * 0.62, 0.13, 0.35 + math.sin(a) * 0.62),
                                                    rot_y=90 - math.degrees(a))))
# It stands in the wings' place in chapter 14's doorway: it bakes apart from them.
m.add(slab, pivot=(0, 0, 1.4), apart='slab')
dial = Part('SlabDial')
dial.add(geo.torus_bm(0.375, 0.06, 36, 4), 'gold', scale=(1, 1, 1))
for k in range(12):
    a = 2 * math.pi * k / 12
    dial.box((0.03, 0.02, 0.1), 'gold', pos=(math.cos(a) * 0.28, 0, math.sin(a) * 0.28), rot=(0, -math.degrees(a), 0), bevel=0.004)
m.add(dial, pivot=(0, 0.12, 1.75), apart='slab')

m.finish(views=[('wing', ['Panel', 'Band', 'Knob'], (0.3, 1.0, 0.2)),
                ('front', ['WallLeft', 'WallRight', 'WallTop', 'JambLeft', 'JambRight', 'Lintel', 'Sill', 'PlaqueBack',
                           'Plaque', 'Stud', 'Canopy', 'SlabStone', 'SlabDial'], (0.2, -1.0, 0.1))])
