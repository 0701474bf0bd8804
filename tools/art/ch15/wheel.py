"""Chapter 15's ruyi wheel in the side hall's middle bay: the bronze wheel (ruyiZhuan, its axis
along +Z into the wall, its face toward -Z) with a jade cloud head at its hub and cloud heads on
its spokes; its empty socket near the rim (in the socket's frame); the ruyi handle that turns it
once set in (in the handle's frame, standing out toward -Z); the bronze mount behind it and the
arrow painted round it (counter-clockwise, one whole turn)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/wheel', lightmap=512, ao_distance=0.2, pack='pack1')

w = Part('Wheel')
w.add(geo.torus_bm(0.7, 0.05, 48, 8), 'bronze', rot=(90, 0, 0))
w.cyl(0.66, 0.04, 'bronze_dark', rot=(90, 0, 0), segments=48)
for k in range(6):
    a = 60 * k
    rad = math.radians(a)
    w.box((0.05, 0.56, 0.06), 'bronze', pos=(math.sin(rad) * 0.36, math.cos(rad) * 0.36, -0.03), rot=(0, 0, -a), bevel=0.01)
    temple.ruyi_head(w, 0.16, 'gold', pos=(math.sin(rad) * 0.55, math.cos(rad) * 0.55, -0.06), rot=(0, 0, -a), depth=0.02)
temple.ruyi_head(w, 0.38, 'jade', pos=(0, 0, -0.05), depth=0.05)
arch.cloud_scroll(w, (0, 0), 0.2, mat='gold', z=-0.08, radius=0.008)
w.cyl(0.05, 0.1, 'gold', rot=(90, 0, 0), segments=16, bevel=0.01)
m.add(w, pivot=(-11, 1.55, 14.32))

sock = Part('Socket')
sock.cyl(0.09, 0.04, 'gold', rot=(90, 0, 0), segments=20, bevel=0.008)
sock.cyl(0.05, 0.05, 'shadow', rot=(90, 0, 0), segments=16)
m.add(sock, pivot=(-10.48, 1.55, 14.24))

h = Part('WheelHandle')
h.cyl(0.03, 0.06, 'gold', pos=(0, 0, 0.02), rot=(90, 0, 0), segments=16, bevel=0.006)
h.add(geo.tube_along([(0, 0, 0), (0.004, 0.0, -0.08), (0.0, 0.0, -0.16), (-0.004, 0.0, -0.2)], 0.024, sides=10,
                     radii=[0.02, 0.024, 0.024, 0.028]), 'jade')
temple.ruyi_head(h, 0.13, 'jade', pos=(0, 0.0, -0.23), rot=(0, 0, 0), depth=0.04)
m.add(h, pivot=(-10.48, 1.55, 14.18))

mount = Part('WheelMount')
mount.box((1.7, 1.7, 0.06), 'stone_dark', bevel=0.02)
mount.add(geo.torus_bm(0.8, 0.02, 48, 4), 'gold', pos=(0, 0, -0.04), rot=(90, 0, 0))
m.add(mount, pivot=(-11, 1.55, 14.45))

arrow = Part('WheelArrow')
# over the top from right to left, clear of the bay's pillars
pts = [(math.cos(math.radians(a)) * 0.83, math.sin(math.radians(a)) * 0.83, 0) for a in range(35, 146, 5)]
arrow.add(geo.tube_along(pts, 0.02, sides=6), 'enamel_amber')
end = math.radians(148)
arrow.add(geo.prism_bm([(0.0, -0.07), (0.11, 0.0), (0.0, 0.07)], 0.02), 'enamel_amber',
          pos=(math.cos(end) * 0.83, math.sin(end) * 0.83, 0), rot=(0, 0, 148 + 90))
m.add(arrow, pivot=(-11, 1.55, 14.4))

m.finish()
