"""Chapter 14's city tower: the stone podium, the stages that rise out of the ground one on
another, their tiled pent eaves, the side panel, the double roof and the pit it rises from.
Laid out as the risen tower stands (the tower's pivot on the ground)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/tower', lightmap=512, ao_distance=0.8)


def stage_body(name, size, front_opening):
    """A stage: brick core, red corner columns, lattice windows on three sides, a carved
    frame on the front (-Z) around the opening where its puzzle sits."""
    w, h, d = size
    p = Part(name)
    p.box((w - 0.16, h, d - 0.16), 'brick_warm', bevel=0.01)
    for sx in (-1, 1):
        for sz in (-1, 1):
            arch.column(p, 0.09, h, pos=(sx * (w / 2 - 0.09), 0, sz * (d / 2 - 0.09)), base=False, segments=8)
    p.box((w, 0.12, d), 'lacquer_red', pos=(0, h / 2 - 0.06, 0), bevel=0.012)
    p.box((w + 0.02, 0.025, d + 0.02), 'gold', pos=(0, h / 2 - 0.13, 0), bevel=0.004)
    p.box((w - 0.1, 0.1, d - 0.1), 'stone', pos=(0, -h / 2 + 0.05, 0), bevel=0.01)
    ow, oh = front_opening
    # the front: a gilt frame around the opening, red panels beside it
    z = -d / 2 + 0.07
    for x in (-1, 1):
        p.box((0.05, oh + 0.1, 0.05), 'gold', pos=(x * (ow / 2 + 0.025), 0, z - 0.02), bevel=0)
    for y in (-1, 1):
        p.box((ow + 0.1, 0.05, 0.05), 'gold', pos=(0, y * (oh / 2 + 0.025), z - 0.02), bevel=0)
    # windows on the sides and the back
    for (x, zz, ry) in ((w / 2 - 0.07, 0, 90), (-(w / 2 - 0.07), 0, 90), (0, d / 2 - 0.07, 0)):
        q = Part('tmp')
        arch.lattice(q, 1.1, 0.62, cells=(5, 3), mat='lacquer_dark', depth=0.03, pattern='grid')
        p.extend(q.piece.transformed(__import__('vellart.geo', fromlist=['game_matrix']).game_matrix((x, 0.0, zz), rot_y=ry)))
    return p


stage = stage_body('StageBody', (2.0, 1.1, 2.0), (1.6, 1.0))
m.add(stage, pivot=(0, 1.8, 0))

# the stages' pent eaves: a tiled skirt round each stage's top edge
band = Part('StageBand')
band.box((2.1, 0.08, 2.1), 'lacquer_red', bevel=0.01)
for side in range(4):
    q = Part('tmp')
    arch.gable_coping(q, 2.3, 0.36, 0.0, pos=(0, 0.0, 0), axis='x', lift=0.08, thickness=0.035, tile_pitch=0.24)
    from vellart.geo import game_matrix  # noqa: E402
    tilt = game_matrix((0, 0.02, -1.12), rot_x=-18)
    band.extend(q.piece.transformed(game_matrix(rot_y=90 * side) @ tilt))
m.add(band, pivot=(0, 2.32, 0))

base = Part('BaseBody')
base.box((2.3, 1.2, 2.3), 'stone_dark', bevel=0.02)
base.box((2.42, 0.1, 2.42), 'stone', pos=(0, 0.55, 0), bevel=0.02)
base.box((2.42, 0.12, 2.42), 'stone', pos=(0, -0.54, 0), bevel=0.02)
for x in (-0.72, 0.68):
    base.box((0.96, 0.86, 0.05), 'stone', pos=(x, 0.0, -1.16), bevel=0.015)
for sx in (-1, 1):
    for sz in (-1, 1):
        base.box((0.14, 1.0, 0.14), 'stone', pos=(sx * 1.1, 0, sz * 1.1), bevel=0.02)
m.add(base, pivot=(0, 0.6, 0), apart=True)

podium = Part('PodiumBody')
podium.box((2.3, 1.2, 2.3), 'stone', bevel=0.02)
podium.box((2.44, 0.14, 2.44), 'stone_warm', pos=(0, 0.55, 0), bevel=0.025)
podium.box((2.5, 0.16, 2.5), 'stone_dark', pos=(0, -0.52, 0), bevel=0.025)
for x in (-0.55, 0.55):
    podium.box((0.86, 0.8, 0.04), 'stone_dark', pos=(x, 0.0, -1.16), bevel=0.01)
for x in (-0.85, 0.85):
    arch.cloud_scroll(podium, (x * 0.2, -0.42), 0.3, mat='stone_warm', z=-1.16, radius=0.012)
m.add(podium, pivot=(0, 0.6, 0))

panel = Part('SidePanel')
panel.box((0.04, 1.1, 1.6), 'lacquer_red', bevel=0.008)
q = Part('tmp')
arch.lattice(q, 1.3, 0.8, cells=(6, 4), mat='gold', depth=0.012, bar=0.014, frame=0.04)
panel.extend(q.piece.transformed(game_matrix((0.025, 0, 0), rot_y=90)))
m.add(panel, pivot=(1.22, 0.6, 0), apart=True)

roof = Part('Roof')
roof.box((2.3, 0.16, 2.3), 'lacquer_red', pos=(0, -0.05, 0), bevel=0.02)
arch.hip_roof(roof, 3.1, 3.1, 0.55, pos=(0, 0.02, 0), lift=0.3, tile_pitch=0.15, thickness=0.05, res=24)
m.add(roof, pivot=(0, 6.1, 0))
crown = Part('RoofCrown')
crown.box((1.3, 0.2, 1.3), 'lacquer_red', pos=(0, -0.1, 0), bevel=0.015)
arch.hip_roof(crown, 1.9, 1.9, 0.42, pos=(0, 0.0, 0), lift=0.2, tile_pitch=0.13, thickness=0.04, res=24)
m.add(crown, pivot=(0, 6.4, 0))
fin = Part('Finial')
# it stands on the crown's apex, a little above the ridge object's own pivot
fin.lathe([(0, 0.1), (0.16, 0.1), (0.12, 0.17), (0.07, 0.21), (0.1, 0.27), (0.06, 0.34), (0.02, 0.39), (0, 0.41)],
          'gold', segments=20)
m.add(fin, pivot=(0, 6.65, 0))

pit = Part('Pit')
pit.box((2.7, 0.01, 2.7), 'shadow', bevel=0)
for a in range(4):
    rim = Part('tmp')
    rim.box((2.9, 0.06, 0.12), 'stone_dark', pos=(0, 0.02, -1.41), bevel=0.015)
    pit.extend(rim.piece.transformed(game_matrix(rot_y=90 * a)))
m.add(pit, pivot=(0, 0.02, 0), apart=True)

m.finish(views=[('stage', ['StageBody', 'StageBand'], (0.5, -1.0, 0.3))])
