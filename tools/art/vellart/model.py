"""One model from start to file: parts in, then UV sets, the light bake, the glTF binary, its
numbers and a preview picture.

    m = Model('ch14/clock', lightmap=512, ao_distance=0.3)
    face = Part('Face'); face.cyl(0.5, 0.04, 'porcelain', rot=(-90, 0, 0))
    m.add(face, pivot=(0, 0, -0.27))
    m.finish()

A chapter that comes in a content pack keeps its models in the pack's source folder:
Model('ch15/bell', pack='pack1') writes assets/packs/pack1/models/ch15/bell.glb.
"""
import json
import math
import os
import sys
import time

import bmesh
import bpy
from mathutils import Vector

from . import bake, geo, materials

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))


def _arg(name, default=None):
    argv = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    if name in argv:
        return argv[argv.index(name) + 1]
    return default


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.engine = 'CYCLES'
    scene.cycles.device = 'CPU'
    scene.view_settings.view_transform = 'Standard'
    world = bpy.data.worlds.new('Night')
    world.use_nodes = True
    scene.world = world
    return scene


class Model:
    def __init__(self, name, lightmap=512, ao_distance=0.5, bake_samples=None, pack=None):
        self.name = name
        self.script = os.path.relpath(os.path.abspath(sys.argv[sys.argv.index('--python') + 1]), REPO) \
            if '--python' in sys.argv else ''
        home = os.path.join(REPO, 'assets', 'packs', pack, 'models') if pack else os.path.join(REPO, 'assets', 'models')
        self.out_dir = _arg('--out', home)
        self.work = _arg('--work', os.path.join(REPO, 'build', 'art'))
        self.previews = _arg('--previews', 'yes') == 'yes'
        self.size = lightmap
        self.ao_distance = ao_distance
        self.samples = bake_samples or int(_arg('--samples', '48'))
        self.scene = reset_scene()
        self.lightmap = bpy.data.images.new(name.replace('/', '_') + '_light', lightmap, lightmap, alpha=False)
        self.lightmap.generated_color = (1, 1, 1, 1)
        self.mat = materials.Library(os.path.join(self.work, 'textures'), self.lightmap)
        self.objects = []
        self.apart = {}
        self.covered = set()
        self.check_bake = _arg('--check-bake', 'yes') == 'yes'
        self.started = time.time()

    # ---- parts ----
    def add(self, part, parent=None, pivot=(0, 0, 0), apart=None, covered=False):
        """`apart`: the part bakes away from the rest of the layout (see bake.py): True for
        alone, or the name of a group of parts that bake together away from the rest.
        `covered`: its neighbours in the layout cover much of it in the game too, and the
        bake check lets its shadow be."""
        obj = geo.build_object(part, self.mat, parent=parent, pivot=pivot)
        self.objects.append(obj)
        if covered:
            self.covered.add(obj)
        if apart:
            self.apart[obj] = obj.name if apart is True else apart
        return obj

    def group(self, name, parent=None, pivot=(0, 0, 0)):
        return geo.empty(name, parent, pivot)

    # ---- finishing ----
    def finish(self, views=()):
        """`views`: extra previews, each (suffix, node names to frame, direction)."""
        bpy.context.view_layer.update()
        for obj in self.objects:
            self._uv0(obj)
        self._uv1()
        self._setup_bake()
        # The check's bake first: the model's own is the one the light map keeps.
        alone = self._bake_pixels([[o] for o in self.objects])[:, :, 0].copy() if self.check_bake else None
        self._bake()
        path = self._export()
        stats = self._stats(path, alone)
        if alone is not None:
            self._check_bake(alone)
        if self.previews:
            self._preview()
            from . import preview
            for suffix, names, direction in views:
                objs = [o for o in self.objects if o.name in names]
                preview.render(self, os.path.join(self.work, 'previews', self.name.replace('/', '_') + '_' + suffix + '.png'),
                               view=direction, objects=objs)
        print('vellart: %s: %d nodes, %d triangles, %d bytes, %.1f s' % (
            self.name, len(stats['nodes']), stats['triangles'], stats['bytes'], time.time() - self.started))

    def _uv0(self, obj):
        """Box mapping in metres of the world, each face by its main axis, scaled by its
        material's picture size: brick courses stay level and run on from part to part."""
        me = obj.data
        uv = me.uv_layers.new(name='UV0')
        bm = bmesh.new()
        bm.from_mesh(me)
        bmesh.ops.triangulate(bm, faces=[f for f in bm.faces if len(f.verts) > 4])
        layer = bm.loops.layers.uv['UV0']
        mw = obj.matrix_world
        rot = mw.to_3x3()
        for f in bm.faces:
            mat = me.materials[f.material_index].name if me.materials else ''
            scale = 1.0 / materials.metres_per_picture(mat.split('.')[0])
            n = rot @ f.normal
            ax = max(range(3), key=lambda i: abs(n[i]))
            for loop in f.loops:
                p = mw @ loop.vert.co
                if ax == 2:
                    u, v = p.x, p.y
                elif ax == 1:
                    u, v = p.x * (1 if n.y < 0 else -1), p.z
                else:
                    u, v = p.y * (1 if n.x > 0 else -1), p.z
                loop[layer].uv = (u * scale, v * scale)
        bm.to_mesh(me)
        bm.free()
        me.uv_layers.new(name='UV1')
        me.uv_layers.active = me.uv_layers['UV1']

    def _uv1(self):
        """One light-map atlas for the whole model, every part's islands packed together."""
        bpy.ops.object.select_all(action='DESELECT')
        for obj in self.objects:
            obj.select_set(True)
        bpy.context.view_layer.objects.active = self.objects[0]
        bpy.ops.object.mode_set(mode='EDIT')
        bpy.ops.mesh.select_all(action='SELECT')
        margin = 2.5 / self.size
        bpy.ops.uv.smart_project(angle_limit=math.radians(60), island_margin=margin, area_weight=0.0,
                                 correct_aspect=True, scale_to_bounds=False)
        bpy.ops.uv.pack_islands(rotate=True, margin=margin)
        bpy.ops.object.mode_set(mode='OBJECT')

    def _groups_apart(self):
        groups = {}
        for obj, name in self.apart.items():
            groups.setdefault(name, []).append(obj)
        return list(groups.values())

    def _bake_pixels(self, groups):
        """Bakes the ambient light into the light map with `groups` of parts moved apart; the
        map's red channel as a size x size array."""
        import numpy as np
        everything = self.objects + [o for o in bpy.data.objects if o.type == 'EMPTY']
        spread = bake.Spread(everything, groups, self.ao_distance)
        try:
            bpy.ops.object.select_all(action='DESELECT')
            for obj in self.objects:
                obj.select_set(True)
            bpy.context.view_layer.objects.active = self.objects[0]
            bpy.ops.object.bake(type='AO', margin=4, use_clear=True)
        finally:
            spread.restore()
        px = np.empty(self.size * self.size * 4, dtype=np.float32)
        self.lightmap.pixels.foreach_get(px)
        return px.reshape(self.size, self.size, 4)

    def _check_bake(self, alone):
        """Names each part its neighbours in the layout darken far beyond contact shadows
        (`alone`: the light map with every part baked by itself), and fails: the part needs
        to bake apart, or the layout to change."""
        faults = bake.darkened(self.objects, self.baked, alone, self.size, self.covered)
        for name, t, a in faults:
            print('vellart: %s: bake check: %s gets %.2f of light in the layout, %.2f alone: a neighbour '
                  'overlaps it (bake it apart, or move it)' % (self.name, name, t, a))
        if faults:
            raise SystemExit('vellart: %s: %d parts darkened by the layout' % (self.name, len(faults)))

    def _setup_bake(self):
        scene = self.scene
        scene.cycles.samples = self.samples
        scene.cycles.use_denoising = False
        scene.world.light_settings.distance = self.ao_distance
        scene.render.bake.margin = 4
        scene.render.bake.use_clear = True

    def _bake(self):
        px = self._bake_pixels(self._groups_apart())
        self.baked = px[:, :, 0].copy()
        # Lift the darkest corners a little: the game adds its own lamps on top.
        px = px.reshape(-1, 4)
        px[:, :3] = 0.12 + 0.88 * px[:, :3]
        self.lightmap.pixels.foreach_set(px.ravel())
        folder = os.path.join(self.work, 'lightmaps')
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, self.name.replace('/', '_') + '_light.jpg')
        self.lightmap.filepath_raw = path
        self.lightmap.file_format = 'JPEG'
        self.lightmap.save()
        self.lightmap.source = 'FILE'
        self.lightmap.filepath = path
        self.lightmap.reload()
        for obj in self.objects:
            me = obj.data
            me.uv_layers.active = me.uv_layers['UV0']
            me.uv_layers['UV0'].active_render = True

    def _export(self):
        path = os.path.join(self.out_dir, self.name + '.glb')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        bpy.ops.object.select_all(action='DESELECT')
        bpy.ops.export_scene.gltf(filepath=path, export_format='GLB', export_apply=True,
                                  export_texcoords=True, export_normals=True, export_tangents=True,
                                  export_materials='EXPORT', export_image_format='AUTO',
                                  export_yup=True, export_cameras=False, export_lights=False,
                                  export_extras=False, use_selection=False, export_animations=False)
        return path

    def _stats(self, path, alone=None):
        nodes = []
        tris = 0
        for obj in self.objects:
            t = sum(len(p.vertices) - 2 for p in obj.data.polygons)
            tris += t
            node = {'name': obj.name, 'triangles': t, 'size': [round(d, 4) for d in _game_dims(obj)],
                    'light': round(bake.node_light(obj, self.baked, self.size), 3)}
            if alone is not None:
                node['lightAlone'] = round(bake.node_light(obj, alone, self.size), 3)
                node['lit'] = [round(bake.lit_light(obj, px, self.size), 3) for px in (self.baked, alone)]
            if obj in self.apart:
                node['bakedApart'] = self.apart[obj]
            nodes.append(node)
        stats = {'file': os.path.relpath(path, os.path.join(REPO, 'assets')), 'script': self.script,
                 'nodes': nodes, 'triangles': tris, 'bytes': os.path.getsize(path), 'lightmap': self.size}
        folder = os.path.join(self.work, 'stats')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, self.name.replace('/', '_') + '.json'), 'w') as f:
            json.dump(stats, f, indent=1)
        return stats

    def _preview(self):
        from . import preview
        preview.render(self, os.path.join(self.work, 'previews', self.name.replace('/', '_') + '.png'))


def _game_dims(obj):
    d = obj.dimensions
    return (d.x, d.z, d.y)
