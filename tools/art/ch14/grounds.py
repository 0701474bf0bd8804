"""Chapter 14's grounds: the earth, the city walls with their tiled tops, the red gate with
its roof, the courtyard's paving and its path."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, common  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/grounds', lightmap=512, ao_distance=1.2)

ground = Part('Ground')
ground.box((26.0, 0.1, 32.0), 'paving_dark', bevel=0)
m.add(ground, pivot=(0, -0.05, 12.0))

WALLS = {
    'FrontWallL': ((-5.0, 1.75, 9.0), (6.0, 3.5, 0.4)),
    'FrontWallR': ((5.0, 1.75, 9.0), (6.0, 3.5, 0.4)),
    'SideWallL': ((-8.0, 1.75, 17.5), (0.4, 3.5, 17.0)),
    'SideWallR': ((8.0, 1.75, 17.5), (0.4, 3.5, 17.0)),
    'BackWall': ((0.0, 1.75, 26.0), (16.4, 3.5, 0.4)),
    # turned a quarter about the vertical in the scene: their length is their own X
    'EntryWallL': ((-7.5, 1.5, 1.5), (8.0, 3.0, 0.3)),
    'EntryWallR': ((4.5, 1.5, 4.5), (9.0, 3.0, 0.3)),
}
for name, (pos, size) in WALLS.items():
    w = Part(name)
    common.brick_wall(w, size)
    m.add(w, pivot=pos)

# The gate: two red posts on stone bases, a beam with a gilt band and a plaque.
for name, x in (('GatePostL', -2.1), ('GatePostR', 2.1)):
    p = Part(name)
    p.box((0.3, 3.0, 0.5), 'lacquer_red', pos=(0, 0.1, 0), bevel=0.03)
    p.box((0.42, 0.3, 0.62), 'stone', pos=(0, -1.45, 0), bevel=0.03)
    p.box((0.34, 0.06, 0.54), 'gold', pos=(0, 1.3, 0), bevel=0.01)
    m.add(p, pivot=(x, 1.6, 9.0))
beam = Part('GateBeam')
beam.box((4.6, 0.4, 0.6), 'lacquer_red', bevel=0.03)
beam.box((4.64, 0.06, 0.64), 'gold', pos=(0, 0.12, 0), bevel=0.01)
beam.box((4.64, 0.06, 0.64), 'gold', pos=(0, -0.12, 0), bevel=0.01)
beam.box((1.2, 0.3, 0.06), 'lacquer_navy', pos=(0, 0.0, -0.32), bevel=0.01)
beam.box((1.3, 0.36, 0.04), 'gold', pos=(0, 0.0, -0.30), bevel=0.008)
for x in (-1.9, -1.2, 1.2, 1.9):
    arch.cloud_scroll(beam, (x, 0.0), 0.36, mat='gold', z=-0.31, radius=0.012)
m.add(beam, pivot=(0, 3.4, 9.0), covered=True)  # under the gate's roof

# Optional dressing without a scene object of its own yet: the gate's roof and its lanterns.
roof = Part('GateRoof')
roof.box((4.9, 0.12, 0.9), 'wood_dark', pos=(0, -0.02, 0), bevel=0.02)
for x in (-1.8, -0.9, 0, 0.9, 1.8):
    roof.box((0.14, 0.18, 0.9), 'lacquer_red', pos=(x, -0.14, 0), bevel=0.015)
arch.hip_roof(roof, 5.6, 1.9, 0.75, pos=(0, 0.05, 0), lift=0.32, tile_pitch=0.17, res=24)
m.add(roof, pivot=(0, 3.66, 9.0))
for name, x in (('GateLanternL', -1.5), ('GateLanternR', 1.5)):
    lan = Part(name)
    lan.cyl(0.008, 0.3, 'iron', pos=(0, 0.35, 0), segments=6)
    common.lantern(lan, radius=0.2, height=0.4)
    m.add(lan, pivot=(x, 2.75, 8.6))

# The courtyard's stone paving and the path across it (the courtyard stands at z = 14).
paving = Part('Paving')
paving.box((15.0, 0.01, 17.0), 'paving', bevel=0)
m.add(paving, pivot=(0, 0.005, 18.0))
path = Part('Path')
path.box((1.8, 0.012, 9.0), 'stone_warm', bevel=0)
for x in (-1.0, 1.0):
    path.box((0.2, 0.03, 9.0), 'stone_dark', pos=(x, 0.005, 0), bevel=0.008)
m.add(path, pivot=(0, 0.012, 14.0))

m.finish(views=[('gate', ['GateRoof', 'GateBeam', 'GatePostL', 'GatePostR', 'GateLanternL', 'GateLanternR'], (0.4, -1.0, 0.25))])
