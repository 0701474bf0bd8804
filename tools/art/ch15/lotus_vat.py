"""Chapter 15's lotus vat before the side hall's last bay: the stone vat, hollow over its water
(in the frame of its foot), the water's disc, a petal of the great lotus closed over it (in the
frame of its middle, its face toward -Z, away from the vat: eight of them stand round the rim),
the bronze lock on the vat's front and its keyhole, the lotus pads of the pool (lying flat,
their middle at y = 0): plain ones, ones with two and three gold studs (the count of moves that
sinks or raises them) and the first and last with a gold rim, the lotus flower dragged over
them (sitting on y = 0), and the seed pod that rises with the bell hammer (its top at y = 0.05)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/lotus_vat', lightmap=1024, ao_distance=0.25, pack='pack1')

v = Part('Vat')
v.lathe([(0, 0.0), (0.85, 0.0), (0.85, 0.1), (0.74, 0.14), (0.7, 0.3), (0.76, 0.62), (0.8, 0.76), (0.8, 0.8),
         (0.7, 0.8), (0.68, 0.74), (0.64, 0.4), (0, 0.4)], 'stone', segments=48)
v.add(geo.torus_bm(0.76, 0.03, 48, 6), 'gold', pos=(0, 0.8, 0))
for k in range(16):
    a = 360.0 * k / 16
    rad = math.radians(a)
    v.add(geo.sphere_bm(1.0, 12, 8, squash=(0.14, 0.2, 0.03)), 'stone_warm',
          pos=(math.sin(rad) * 0.74, 0.45, -math.cos(rad) * 0.74), rot=(-8, -a, 0))
m.add(v, pivot=(-7, 0, 13.6))

water = Part('Water')
water.cyl(0.69, 0.01, 'water', segments=48)
m.add(water, pivot=(-7, 0.745, 13.6))

petal = Part('Petal')
petal.add(geo.sphere_bm(1.0, 16, 10, squash=(0.21, 0.32, 0.035)), 'lotus_pink')
petal.add(geo.sphere_bm(1.0, 16, 10, squash=(0.15, 0.25, 0.02)), 'lotus_white', pos=(0, -0.02, -0.02))
petal.add(geo.sphere_bm(1.0, 10, 6, squash=(0.06, 0.12, 0.02)), 'lotus_deep', pos=(0, 0.22, -0.015))
m.add(petal, pivot=(-5.5, 1.0, 12.0))  # apart: eight of them stand round the rim

plate = Part('LockPlate')
plate.box((0.34, 0.34, 0.03), 'bronze', bevel=0.008)
plate.box((0.28, 0.28, 0.01), 'bronze_dark', pos=(0, 0, -0.018), bevel=0)
for k in range(8):
    temple.petal(plate, 0.09, 0.05, 'gold', pos=(0, 0, -0.024), rot=(0, 0, 45 * k), cup=0.1)
plate.cyl(0.035, 0.01, 'gold', pos=(0, 0, -0.03), rot=(90, 0, 0), segments=16)
m.add(plate, pivot=(-7, 0.5, 12.85), apart=True)
hole = Part('Keyhole')
hole.box((0.03, 0.08, 0.012), 'shadow', bevel=0)
hole.cyl(0.024, 0.012, 'shadow', pos=(0, 0.035, 0), rot=(90, 0, 0), segments=12)
m.add(hole, pivot=(-7, 0.5, 12.85), apart=True)

R = 0.135
for name, studs, rim in (('Pad', 0, False), ('PadStuds2', 2, False), ('PadStuds3', 3, False), ('PadEnd', 0, True)):
    p = Part(name)
    temple.lotus_pad(p, R, 'leaf_green', thick=0.016)
    for k in range(studs):
        x = (k - (studs - 1) / 2) * 0.05
        p.add(geo.sphere_bm(0.016, 10, 5, squash=(1, 0.6, 1)), 'gold', pos=(x, 0.01, 0.04))
    if rim:
        p.add(geo.torus_bm(R * 0.95, 0.008, 32, 4), 'gold', pos=(0, 0.008, 0))
    m.add(p, pivot=(-8.0 + 0.4 * len(m.objects), 0.2, 11.5))  # apart, on the floor before the vat

flower = Part('Flower')
for ring, (n, r, h, tilt, mat) in enumerate(((8, 0.05, 0.05, -55, 'lotus_pink'), (6, 0.035, 0.045, -30, 'lotus_white'))):
    for k in range(n):
        a = 360.0 * (k + 0.5 * ring) / n
        rad = math.radians(a)
        flower.add(geo.sphere_bm(1.0, 10, 6, squash=(0.022, h * 0.8, 0.008)), mat,
                   pos=(math.sin(rad) * r * 0.6, h * 0.55, -math.cos(rad) * r * 0.6), rot=(tilt, -a, 0))
flower.cyl(0.018, 0.02, 'seed_green', pos=(0, 0.04, 0), segments=12)
flower.add(geo.sphere_bm(0.012, 8, 4), 'gold', pos=(0, 0.052, 0))
flower.add(geo.torus_bm(0.05, 0.008, 16, 4), 'leaf_green', pos=(0, 0.008, 0))
m.add(flower, pivot=(-6.0, 0.2, 11.5), apart=True)

pod = Part('SeedPod')
pod.cyl(0.04, 0.6, 'leaf_green', pos=(0, -0.28, 0), segments=10)
pod.lathe([(0.03, -0.1), (0.12, -0.02), (0.2, 0.03), (0.21, 0.05), (0, 0.05)], 'seed_green', segments=28)
for k in range(7):
    a = 2 * math.pi * k / 7
    rr = 0.0 if k == 0 else 0.12
    pod.add(geo.sphere_bm(0.022, 8, 4), 'leaf_dark', pos=(math.cos(a) * rr, 0.052, math.sin(a) * rr))
for k in range(6):
    a = 360.0 * k / 6
    rad = math.radians(a)
    pod.add(geo.sphere_bm(1.0, 10, 6, squash=(0.07, 0.1, 0.012)), 'lotus_pink',
            pos=(math.sin(rad) * 0.2, -0.02, -math.cos(rad) * 0.2), rot=(-60, -a, 0))
m.add(pod, pivot=(-5.0, 0.7, 11.5))

m.finish()
