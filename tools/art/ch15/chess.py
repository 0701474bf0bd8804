"""Chapter 15's frog chess: the stone board set in the dais (in the board's frame, its top at
y = 0.04), its five cells (the two at the left amber, the two at the right jade: where the
frogs of each colour must end), and the frogs, each facing +X and sitting on y = 0: jade
frogs start at the left facing right, amber frogs start at the right (the scene turns them)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, temple  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch15/chess', lightmap=512, ao_distance=0.15, pack='pack1')

board = Part('Board')
board.box((1.7, 0.08, 1.4), 'stone_dark', bevel=0.015)
board.box((1.6, 0.01, 0.42), 'shadow', pos=(0, 0.04, 0), bevel=0)
for i in range(5):
    mat = 'enamel_amber' if i < 2 else ('enamel_green' if i > 2 else 'stone')
    board.box((0.27, 0.014, 0.32), mat, pos=((i - 2) * 0.3, 0.045, 0), bevel=0.004)
    board.add(geo.torus_bm(0.1, 0.006, 24, 4), 'gold', pos=((i - 2) * 0.3, 0.053, 0))
# arrows along the rims: the jade frogs go right, the amber go left
for (x, zz, flip, mat) in ((0.0, -0.3, 1, 'enamel_green'), (0.0, 0.3, -1, 'enamel_amber')):
    board.box((0.6, 0.01, 0.03), mat, pos=(x, 0.045, zz), bevel=0)
    board.add(geo.prism_bm([(0, -0.05), (0.08, 0), (0, 0.05)], 0.012), mat, pos=(x + flip * 0.3, 0.045, zz),
              rot=(90, 0 if flip > 0 else 180, 0))
for x in (-0.78, 0.78):
    arch.cloud_scroll(board, (x, 0.0), 0.2, mat='gold', z=0, radius=0.008)
m.add(board, pivot=(0, 0.56, 0))

for nm, mat in (('FrogJade', 'jade'), ('FrogAmber', 'enamel_amber')):
    p = Part(nm)
    p.cyl(0.085, 0.012, 'stone_dark', pos=(0, 0.006, 0), segments=20, bevel=0.003)
    temple.frog(p, 0.17, mat, eye_mat='gold', pos=(0, 0.012, 0))
    m.add(p, pivot=(-0.6 if nm == 'FrogJade' else 0.6, 0.6, 0))

m.finish()
