"""Chapter 15's thunder god: the blue-faced, winged figure standing on the dais (in the frame
of his feet), his eye on his brow (a disc facing -Z, white: the eye dial's pictures and colours
are laid on it), the bronze ring of his drums (turned by a sideways drag; in its own frame, its
axis up) with his three drums in jade, gold and rose (each in the frame of its place on the ring,
its face toward -Z), his three flip tablets (in a tablet's frame: thin along X, its cloud face
toward +X, its thunder face toward -X upside down, so that a half turn about Z shows it upright;
each framed in its drum's colour) and the low stand they sit on."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/thunder_god', lightmap=1024, ao_distance=0.3, pack='pack1')
DRUMS = (('Jade', 'enamel_green'), ('Gold', 'gold'), ('Rose', 'enamel_rose'))

f = Part('Figure')
# robe and legs
f.lathe([(0.28, 0.0), (0.3, 0.1), (0.26, 0.5), (0.22, 0.85), (0.24, 0.95), (0, 0.95)], 'lacquer_navy', segments=24)
f.add(geo.torus_bm(0.27, 0.02, 24, 6), 'gold', pos=(0, 0.12, 0))
for side in (-1, 1):
    f.add(geo.sphere_bm(0.09, 12, 6, squash=(1.0, 0.5, 1.6)), 'iron', pos=(side * 0.12, 0.04, -0.12))   # feet
# body, belt and shoulders
f.lathe([(0.23, 0.95), (0.27, 1.2), (0.3, 1.45), (0.22, 1.6), (0.1, 1.64), (0, 1.64)], 'enamel_blue', segments=24)
f.cyl(0.27, 0.08, 'gold', pos=(0, 1.0, 0), segments=24, bevel=0.01)
for side in (-1, 1):
    f.add(geo.sphere_bm(0.11, 12, 6), 'gold', pos=(side * 0.3, 1.5, 0))
    # arms raised, a hammer and a chisel
    f.add(geo.tube_along([(side * 0.32, 1.48, 0), (side * 0.48, 1.62, -0.05), (side * 0.55, 1.85, -0.1)], 0.06, sides=8),
          'enamel_blue')
    f.cyl(0.02, 0.3, 'wood_dark', pos=(side * 0.56, 1.95, -0.12), segments=8)
    f.box((0.14, 0.07, 0.07), 'bronze', pos=(side * 0.56, 2.1, -0.12), bevel=0.01)
    # wings folded behind
    f.add(geo.prism_bm([(0, 0), (0.25, 0.35), (0.5, 0.5), (0.42, 0.15), (0.55, 0.05), (0.38, -0.15), (0.45, -0.35),
                        (0.15, -0.2)], 0.03, bevel=0.008), 'enamel_sky', pos=(side * 0.18, 1.45, 0.2),
          rot=(0, 0 if side > 0 else 180, 0))
# head: a blue bird-like face with a golden beak and a crest
f.add(geo.sphere_bm(0.17, 20, 12, squash=(1.0, 1.1, 1.0)), 'enamel_blue', pos=(0, 1.8, 0))
f.add(geo.prism_bm([(-0.04, 0.0), (0.04, 0.0), (0.0, -0.12)], 0.05), 'gold', pos=(0, 1.74, -0.17), rot=(-60, 0, 0))
for side in (-1, 1):
    f.add(geo.sphere_bm(0.03, 10, 5), 'lacquer_black', pos=(side * 0.07, 1.82, -0.14))
f.add(geo.prism_bm([(-0.06, 0), (0.06, 0), (0.03, 0.25), (0.0, 0.3), (-0.03, 0.25)], 0.03), 'gold', pos=(0, 1.95, 0.0))
m.add(f, pivot=(0, 0, 0))

eye = Part('Eye')
eye.cyl(0.07, 0.02, 'porcelain', rot=(90, 0, 0), segments=24, bevel=0.004)
eye.add(geo.torus_bm(0.075, 0.008, 24, 6), 'gold', rot=(90, 0, 0))
m.add(eye, pivot=(0, 1.83, -0.2))

ring = Part('DrumRing')
ring.add(geo.torus_bm(0.62, 0.035, 48, 8), 'bronze')
ring.add(geo.torus_bm(0.62, 0.012, 48, 4), 'gold', pos=(0, 0.04, 0))
for k in range(3):
    a = 2 * math.pi * k / 3
    ring.add(geo.tube_along([(0, 0, 0), (math.sin(a) * 0.3, 0.02, math.cos(a) * 0.3), (math.sin(a) * 0.6, 0, math.cos(a) * 0.6)],
                            0.015, sides=6), 'bronze_dark')
ring.cyl(0.06, 0.05, 'gold', segments=16, bevel=0.01)
m.add(ring, pivot=(0, 1.02, 0))

for nm, mat in DRUMS:
    d = Part('Drum' + nm)
    d.lathe([(0.13, -0.1), (0.15, -0.06), (0.155, 0.0), (0.15, 0.06), (0.13, 0.1), (0, 0.1), (0, -0.1), (0.13, -0.1)],
            mat, rot=(90, 0, 0), segments=24)
    for zz in (-0.106, 0.106):
        d.cyl(0.125, 0.008, 'ivory', pos=(0, 0, zz), rot=(90, 0, 0), segments=24)
        d.add(geo.torus_bm(0.13, 0.009, 24, 4), 'gold', pos=(0, 0, zz), rot=(90, 0, 0))
    for k in range(8):
        a = 2 * math.pi * k / 8
        d.add(geo.sphere_bm(0.01, 6, 3), 'gold', pos=(math.cos(a) * 0.152, math.sin(a) * 0.152, -0.06))
    m.add(d, pivot=(-1.5 - 0.5 * len(m.objects), 1.02, -0.62))  # apart: each bakes its own light

for i, (nm, mat) in enumerate(DRUMS):
    t = Part('Tablet%d' % i)
    t.box((0.03, 0.3, 0.24), mat, bevel=0.006)
    # the cloud face toward +X (the start), the thunder face toward -X, upside down
    t.box((0.01, 0.26, 0.2), 'enamel_navy', pos=(0.017, 0, 0), bevel=0.002)
    # a white cloud of three puffs on the cloud face
    for (dy, dz, r) in ((-0.01, -0.05, 0.035), (0.015, 0.0, 0.048), (-0.01, 0.05, 0.035)):
        t.add(geo.sphere_bm(1.0, 14, 8, squash=(0.008, r, r)), 'lotus_white', pos=(0.023, dy, dz))
    t.box((0.006, 0.025, 0.13), 'lotus_white', pos=(0.023, -0.035, 0), bevel=0)
    t.box((0.01, 0.26, 0.2), 'cinnabar', pos=(-0.017, 0, 0), bevel=0.002)
    temple.lightning(t, 0.18, 0.1, 'gold', pos=(-0.024, 0, 0), rot=(0, -90, 180), depth=0.006)
    m.add(t, pivot=((i - 1) * 0.36, 0.64, -0.5))

stand = Part('TabletStand')
stand.box((1.1, 0.44, 0.16), 'stone_dark', bevel=0.015)
stand.box((1.14, 0.05, 0.12), 'bronze', pos=(0, 0.245, 0), bevel=0.008)
for i, (nm, mat) in enumerate(DRUMS):
    stand.cyl(0.04, 0.01, mat, pos=((i - 1) * 0.36, 0.05, -0.085), rot=(90, 0, 0), segments=16)
m.add(stand, pivot=(0, 0.22, -0.5))

m.finish()
