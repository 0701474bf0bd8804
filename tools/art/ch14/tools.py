"""Chapter 14's tools as their close-ups show them: the bronze key, the minute hand, the sun
and moon tablets, the casket (its walls, floor, pearl, lid, board and hooks), the dragon
pearl, the iron crank and the jade disc. Each tool's node is in its close-up's Tool frame."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/tools', lightmap=1024, ao_distance=0.15)
X = iter(range(0, 100, 2))

key = Part('ToolKey')
key.cyl(0.045, 0.62, 'bronze', pos=(0.02, 0, 0), rot=(0, 0, 90), segments=16, bevel=0.01)
key.add(geo.torus_bm(0.12, 0.035, 32, 8), 'bronze', pos=(-0.42, 0, 0), rot=(90, 0, 0))
key.add(geo.sphere_bm(0.05, 12, 6), 'gold', pos=(-0.42, 0, 0))
arch.cloud_scroll(key, (-0.42, 0.0), 0.16, mat='gold', z=-0.02, radius=0.01)
key.box((0.1, 0.15, 0.08), 'bronze', pos=(0.3, -0.1, 0), bevel=0.012)
key.box((0.04, 0.08, 0.08), 'bronze', pos=(0.2, -0.08, 0), bevel=0.01)
for x in (-0.22, -0.16):
    key.add(geo.torus_bm(0.05, 0.012, 16, 4), 'gold', pos=(x, 0, 0), rot=(0, 0, 90))
m.add(key, pivot=(next(X), 0, 0))

hand = Part('ToolMinuteHand')
hand.add(geo.prism_bm([(-0.04, -0.32), (0.04, -0.32), (0.025, 0.35), (0, 0.45), (-0.025, 0.35)], 0.04, bevel=0.006), 'enamel_blue')
hand.add(geo.torus_bm(0.065, 0.02, 24, 6), 'enamel_blue', pos=(0, -0.4, 0), rot=(90, 0, 0))
hand.add(geo.torus_bm(0.04, 0.008, 16, 4), 'gold', pos=(0, -0.4, -0.02), rot=(90, 0, 0))
m.add(hand, pivot=(next(X), 0, 0))

sun = Part('ToolSunTablet')
sun.cyl(0.4, 0.08, 'gold', rot=(90, 0, 0), segments=48, bevel=0.015)
sun.cyl(0.22, 0.09, 'enamel_amber', rot=(90, 0, 0), segments=40)
for k in range(8):
    a = 2 * math.pi * k / 8
    sun.add(geo.prism_bm([(0.42, -0.04), (0.6, 0.0), (0.42, 0.04)], 0.05, bevel=0.006), 'enamel_amber',
            rot=(0, 0, math.degrees(a)))
    sun.box((0.02, 0.12, 0.01), 'enamel_amber', pos=(math.cos(a + 0.39) * 0.31, math.sin(a + 0.39) * 0.31, -0.04),
            rot=(0, 0, math.degrees(a + 0.39) - 90), bevel=0.003)
m.add(sun, pivot=(next(X), 0, 0))

moon = Part('ToolMoonTablet')
moon.cyl(0.4, 0.08, 'porcelain', rot=(90, 0, 0), segments=48, bevel=0.015)
moon.cyl(0.3, 0.02, 'lacquer_navy', pos=(0.12, 0, -0.045), rot=(90, 0, 0), segments=40)
moon.add(geo.torus_bm(0.39, 0.012, 48, 4), 'enamel_sky', rot=(90, 0, 0), pos=(0, 0, -0.04))
for k, (x, y) in enumerate(((0.2, 0.15), (0.05, -0.2), (0.25, -0.05))):
    moon.add(geo.sphere_bm(0.018, 8, 4), 'gold', pos=(x, y, -0.06))
m.add(moon, pivot=(next(X), 0, 0))

pearl = Part('ToolPearl')
pearl.add(geo.sphere_bm(0.3, 40, 20), 'pearl')
m.add(pearl, pivot=(next(X), 0, 0))

crank = Part('ToolCrank')
crank.box((0.8, 0.1, 0.1), 'iron_rust', bevel=0.02)
crank.box((0.1, 0.5, 0.1), 'iron_rust', pos=(0.38, -0.25, 0), bevel=0.02)
crank.cyl(0.07, 0.3, 'wood_dark', pos=(0.38, -0.38, -0.12), rot=(90, 0, 0), segments=16, bevel=0.02)
crank.box((0.16, 0.16, 0.16), 'iron_rust', pos=(-0.4, 0, 0), bevel=0.015)
crank.box((0.08, 0.08, 0.17), 'shadow', pos=(-0.4, 0, 0), bevel=0)
m.add(crank, pivot=(next(X), 0, 0))

jade = Part('ToolJade')
jade.lathe([(0.1, -0.03), (0.4, -0.03), (0.4, 0.03), (0.1, 0.03), (0.1, -0.03)], 'jade', rot=(90, 0, 0), segments=48)
for k in range(12):
    a = 2 * math.pi * k / 12
    jade.add(geo.sphere_bm(0.022, 8, 4), 'jade_dark', pos=(math.cos(a) * 0.26, math.sin(a) * 0.26, -0.03))
m.add(jade, pivot=(next(X), 0, 0))

# The casket close-up: its parts in the Tool frame of its close-up.
cx = next(X)
for name, size, pos in (('CasketFloor', (0.9, 0.2, 0.6), (0, -0.15, 0)), ('CasketFront', (0.9, 0.05, 0.05), (0, -0.025, -0.275)),
                        ('CasketBack', (0.9, 0.3, 0.05), (0, 0.1, 0.275)), ('CasketSide', (0.05, 0.3, 0.5), (-0.425, 0.1, 0))):
    p = Part(name)
    p.box(size, 'enamel_purple', bevel=0.012)
    if name in ('CasketFloor', 'CasketBack'):
        p.box((size[0] + 0.01, 0.02, size[2] + 0.01), 'gold', pos=(0, size[1] / 2 - 0.015, 0), bevel=0.004)
    m.add(p, pivot=(cx + pos[0], pos[1], pos[2]))
ins = Part('CasketInside')
ins.box((0.8, 0.01, 0.5), 'lacquer_dark', bevel=0)
m.add(ins, pivot=(cx, -0.045, 0))
cp = Part('CasketPearl')
cp.add(geo.sphere_bm(0.12, 32, 16), 'pearl')
m.add(cp, pivot=(cx + 0.15, 0.08, 0))
lid = Part('CasketLid')
lid.box((0.92, 0.04, 0.62), 'lacquer_dark', bevel=0.012)
lid.box((0.8, 0.01, 0.5), 'gold', pos=(0, 0.022, 0), bevel=0.003)
arch.trigram_flat(lid, 'Li', (0, 0.03, 0), mat='enamel_purple', length=0.16, bar=0.03, gap=0.05, thick=0.008)
m.add(lid, pivot=(cx, 0.27, 0))
board = Part('CasketBoard')
board.box((0.8, 0.4, 0.02), 'enamel_purple', bevel=0.006)
arch.cloud_scroll(board, (0, 0), 0.3, mat='gold', z=-0.012, radius=0.008)
m.add(board, pivot=(cx, 0, -0.31))
hook = Part('CasketHook')
hook.box((0.05, 0.12, 0.02), 'gold', bevel=0.006)
hook.add(geo.tube_along([(0, -0.06, 0), (0, -0.08, -0.02), (0, -0.06, -0.035)], 0.008, sides=5), 'gold')
m.add(hook, pivot=(cx - 0.3, 0.21, -0.32))

m.finish(views=[('key', ['ToolKey'], (0.2, -1.0, 0.3)), ('tablets', ['ToolSunTablet', 'ToolMoonTablet'], (0.0, -1.0, 0.2))])
