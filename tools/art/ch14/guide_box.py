"""The guide's box on its table: the wooden box with bronze corners, its lid, the red catch,
the side lever (pivot, arm, knob), the holder inside and the bronze key on it; the table's
top and legs. Laid out in the box's frame (the table's stands beside it)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/guide_box', lightmap=512, ao_distance=0.2)
body = Part('Body')
body.box((0.5, 0.28, 0.4), 'wood', bevel=0.01)
body.box((0.44, 0.2, 0.02), 'wood_dark', pos=(0, -0.01, -0.2), bevel=0.004)
arch.cloud_scroll(body, (0, -0.01), 0.2, mat='gold', z=-0.212, radius=0.006)
for sx in (-1, 1):
    for sz in (-1, 1):
        for sy in (-1, 1):
            body.box((0.05, 0.05, 0.05), 'bronze', pos=(sx * 0.235, sy * 0.125, sz * 0.185), bevel=0.008)
m.add(body, pivot=(0, 0.14, 0))
lid = Part('Lid')  # hinged at the back (the scene's topC); the board centred 0.2 forward of it
lid.box((0.52, 0.03, 0.42), 'lacquer_red', pos=(0, 0.015, 0.2), bevel=0.008)
lid.box((0.46, 0.01, 0.36), 'gold', pos=(0, 0.032, 0.2), bevel=0.003)
lid.box((0.44, 0.012, 0.34), 'lacquer_red', pos=(0, 0.034, 0.2), bevel=0.003)
arch.trigram_flat(lid, 'Qian', (0, 0.042, 0.2), mat='gold', length=0.09, bar=0.016, gap=0.03, thick=0.006)
m.add(lid, pivot=(0, 0.28, -0.2), apart=True)
catch = Part('Catch')
catch.box((0.08, 0.05, 0.03), 'enamel_red', bevel=0.008)
catch.box((0.1, 0.015, 0.035), 'gold', pos=(0, 0.028, 0), bevel=0.004)
m.add(catch, pivot=(0, 0.24, 0.215), apart=True)
piv = Part('LeverPivot')
piv.add(geo.sphere_bm(0.02, 12, 6), 'bronze')
piv.cyl(0.03, 0.012, 'bronze_dark', pos=(0, 0, 0.01), rot=(90, 0, 0), segments=12)
m.add(piv, pivot=(-0.17, 0.1, 0.215), apart=True)
arm = Part('LeverArm')
arm.cyl(0.011, 0.14, 'bronze', segments=10, bevel=0.003)
m.add(arm, pivot=(-0.17, 0.17, 0.215), apart=True)
kn = Part('LeverKnob')
kn.add(geo.sphere_bm(0.026, 14, 7), 'enamel_amber')
m.add(kn, pivot=(-0.17, 0.25, 0.215), apart=True)
# Inside, in the box's inner frame (scaled 0.15 by the scene).
holder = Part('KeyHolder')
holder.box((1.2, 0.6, 1.2), 'wood_dark', bevel=0.05)
holder.box((1.0, 0.1, 1.0), 'lacquer_dark', pos=(0, 0.3, 0), bevel=0.03)
m.add(holder, pivot=(0, 0.02, 0.02), apart=True)
shaft = Part('KeyShaft')
shaft.cyl(0.09, 1.6, 'bronze', rot=(0, 0, 90), segments=12, bevel=0.02)
shaft.box((0.3, 0.35, 0.12), 'bronze', pos=(0.7, -0.14, 0), bevel=0.03)
shaft.box((0.1, 0.2, 0.12), 'bronze', pos=(0.5, -0.1, 0), bevel=0.02)
m.add(shaft, pivot=(0, 0.095, 0.02), apart=True)
kr = Part('KeyRing')  # the key's bow: a ring lying flat
kr.add(geo.torus_bm(0.24, 0.07, 24, 8), 'bronze')
kr.add(geo.sphere_bm(0.08, 10, 5), 'gold', pos=(-0.24, 0.05, 0))
m.add(kr, pivot=(-0.135, 0.095, 0.02), apart=True)
top = Part('TableTop')
top.box((0.9, 0.06, 0.7), 'wood_dark', bevel=0.012)
top.box((0.86, 0.06, 0.66), 'wood', pos=(0, -0.06, 0), bevel=0.008)
m.add(top, pivot=(0.8, 0.77, 0))
leg = Part('TableLeg')
leg.lathe([(0, -0.37), (0.032, -0.37), (0.026, -0.33), (0.022, -0.1), (0.028, 0.2), (0.034, 0.37), (0, 0.37)], 'wood_dark',
          segments=12)
m.add(leg, pivot=(0.42, 0.37, -0.28))
m.finish()
