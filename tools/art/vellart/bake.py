"""The light bake's layout and its check.

A model's parts stand where their pivots put them, and the ambient-occlusion bake sees them
there. Parts that stand together for real (a wall and its footing, a box and its lid shut)
should shade each other; a part that moves in the game (a door, a drawer, a lever, a hand)
or that stands in for another (two alternatives in one doorway), or one authored in a scaled
frame (its size in the layout is not its size in the game), must not: its neighbours in the
layout are nowhere near it in the game. Such parts are baked `apart`: moved, for the bake
only, beyond everything else's reach, alone or with the few parts of their own group.

The check bakes every part alone as well and compares, part by part, the light each one got
in the model with the light it gets by itself. A part that the layout darkens far more than
contact shadows do is named: something of the layout overlaps or buries it.
"""
import numpy as np
from mathutils import Matrix, Vector

# A part whose lit surface (see lit_light) gets less than this share of the light it gets
# when baked alone is darkened by its neighbours in the layout. Contact shadows of parts
# that stand together take off a fifth at most.
SHARE_LIMIT = 0.7
# The share of a part's surface whose light the check compares: the best lit quarter.
LIT_SHARE = 0.25


def world_bounds(objects):
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for obj in objects:
        for c in obj.bound_box:
            w = obj.matrix_world @ Vector(c)
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
    return lo, hi


class Spread:
    """Moves groups of objects apart along +X, past the rest of the model and each other by
    more than the bake's reach; `restore()` puts everything back where it was."""

    def __init__(self, all_objects, groups, reach):
        self.saved = {o: o.matrix_world.copy() for o in all_objects}
        moved = {o for g in groups for o in g}
        staying = [o for o in all_objects if o not in moved and o.type == 'MESH']
        gap = 2 * reach + 0.2
        cursor = (world_bounds(staying)[1].x if staying else 0.0) + gap
        targets = {}
        for group in groups:
            lo, hi = world_bounds(group)
            shift = Matrix.Translation(Vector((cursor - lo.x, 0, 0)))
            for o in group:
                targets[o] = shift @ self.saved[o]
            cursor += (hi.x - lo.x) + gap
        self._place(all_objects, {o: targets.get(o, self.saved[o]) for o in all_objects})

    def restore(self):
        self._place(list(self.saved), self.saved)

    @staticmethod
    def _place(objects, world):
        # Parents first, so that each child is placed against its parent's new place.
        import bpy
        for obj in sorted(objects, key=_depth):
            obj.matrix_world = world[obj]
            bpy.context.view_layer.update()


def _depth(obj):
    d = 0
    while obj.parent is not None:
        obj, d = obj.parent, d + 1
    return d


def node_light(obj, pixels, size):
    """The mean baked light over a part's surface."""
    values, weight = node_samples(obj, pixels, size)
    total = weight.sum()
    return float((values * weight).sum() / total) if total > 0 else 1.0


def lit_light(obj, pixels, size, share=LIT_SHARE):
    """The light that the best lit `share` of a part's surface gets at least: faces pressed
    against a neighbour the part really stands on (its foot, its back) are dark and hidden in
    the game as well, and do not count; a part buried in a neighbour is dark all over."""
    values, weight = node_samples(obj, pixels, size)
    if weight.sum() <= 0:
        return 1.0
    order = np.argsort(-values)
    cum = np.cumsum(weight[order]) / weight.sum()
    return float(values[order][min(np.searchsorted(cum, share), len(order) - 1)])


def node_samples(obj, pixels, size):
    """The light map read all over a part's surface: each face of its light-map islands split
    into triangles, each triangle read at a lattice of points about two texels apart; with
    each point's share of the triangle's area."""
    me = obj.data
    if len(me.polygons) == 0:
        return np.ones(1), np.zeros(1)
    uv = np.empty(len(me.loops) * 2, dtype=np.float64)
    me.uv_layers['UV1'].data.foreach_get('uv', uv)
    uv = uv.reshape(-1, 2)
    co = np.empty(len(me.vertices) * 3, dtype=np.float64)
    me.vertices.foreach_get('co', co)
    co = co.reshape(-1, 3)
    lv = np.empty(len(me.loops), dtype=np.int64)
    me.loops.foreach_get('vertex_index', lv)
    tris = [(p.loop_start, p.loop_start + i, p.loop_start + i + 1)
            for p in me.polygons for i in range(1, p.loop_total - 1)]
    tris = np.array(tris, dtype=np.int64)
    t_uv = uv[tris] * size                       # (T, 3, 2) in texels
    p3 = co[lv[tris]]                            # (T, 3, 3)
    area = 0.5 * np.linalg.norm(np.cross(p3[:, 1] - p3[:, 0], p3[:, 2] - p3[:, 0]), axis=1)
    edge = np.max(np.linalg.norm(t_uv - np.roll(t_uv, 1, axis=1), axis=2), axis=1)
    steps = np.clip(np.ceil(edge / 2.0), 1, 32).astype(int)
    values, weights = [], []
    for k in np.unique(steps):
        pick = steps == k
        bary = np.array([((i + 1 / 3) / k, (j + 1 / 3) / k) for i in range(k) for j in range(k - i)])
        a, b = bary[:, 0], bary[:, 1]
        corners = t_uv[pick]
        pts = (corners[:, None, 0] * (1 - a - b)[None, :, None] + corners[:, None, 1] * a[None, :, None]
               + corners[:, None, 2] * b[None, :, None]).reshape(-1, 2)
        xs = np.clip(pts[:, 0].astype(int), 0, size - 1)
        ys = np.clip(pts[:, 1].astype(int), 0, size - 1)
        values.append(pixels[ys, xs])
        weights.append(np.repeat(area[pick] / len(bary), len(bary)))
    return np.concatenate(values), np.concatenate(weights)


def darkened(objects, together, alone, size, covered=()):
    """The parts the layout darkens: (name, light in the model, light alone) for each part
    whose light in the model falls well short of its light by itself. Parts `covered` by
    their neighbours in the game as well (a board behind a plaque, a beam under its roof)
    are let be."""
    faults = []
    for obj in objects:
        if obj in covered:
            continue
        t = lit_light(obj, together, size)
        a = lit_light(obj, alone, size)
        if t < SHARE_LIMIT * a:
            faults.append((obj.name, t, a))
    return faults
