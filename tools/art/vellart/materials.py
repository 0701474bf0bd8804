"""The palette: every material a model may use, by name. Colours are sRGB. Textured
materials carry a tiling colour picture (and a normal map where the relief is worth it),
mapped in metres by the box mapping in bake.py."""
import os

import bpy

from . import textures as T

# name: (colour, roughness, metallic, texture kind or None, metres per picture, normal strength)
PALETTE = {
    'brick':        ((0.43, 0.45, 0.48), 0.9, 0.0, 'brick', 1.0, 5.0),
    'brick_warm':   ((0.52, 0.46, 0.40), 0.9, 0.0, 'brick', 1.0, 5.0),
    'paving':       ((0.47, 0.49, 0.50), 0.85, 0.0, 'slabs', 1.6, 3.0),
    'paving_dark':  ((0.30, 0.32, 0.35), 0.8, 0.0, 'slabs', 1.2, 3.0),
    'stone':        ((0.55, 0.56, 0.57), 0.8, 0.0, 'rough', 1.0, 1.5),
    'stone_dark':   ((0.33, 0.35, 0.38), 0.8, 0.0, 'rough', 1.0, 1.5),
    'stone_warm':   ((0.62, 0.57, 0.49), 0.8, 0.0, 'rough', 1.0, 1.5),
    'wood':         ((0.36, 0.23, 0.15), 0.6, 0.0, 'wood', 0.8, 0.0),
    'wood_dark':    ((0.22, 0.15, 0.11), 0.6, 0.0, 'wood', 0.8, 0.0),
    'wood_light':   ((0.58, 0.42, 0.28), 0.6, 0.0, 'wood', 0.8, 0.0),
    'lacquer_red':  ((0.55, 0.09, 0.07), 0.32, 0.0, None, 1, 0),
    'lacquer_dark': ((0.28, 0.06, 0.05), 0.35, 0.0, None, 1, 0),
    'lacquer_black': ((0.05, 0.05, 0.06), 0.3, 0.0, None, 1, 0),
    'lacquer_navy': ((0.07, 0.12, 0.24), 0.32, 0.0, None, 1, 0),
    'lacquer_teal': ((0.07, 0.40, 0.42), 0.32, 0.0, None, 1, 0),
    'tile':         ((0.20, 0.22, 0.25), 0.45, 0.0, None, 1, 0),
    'tile_glaze':   ((0.16, 0.33, 0.27), 0.3, 0.0, None, 1, 0),
    'bronze':       ((0.55, 0.40, 0.22), 0.38, 1.0, 'rough', 0.3, 0.0),
    'bronze_dark':  ((0.27, 0.21, 0.14), 0.5, 1.0, 'rough', 0.3, 0.0),
    'gold':         ((0.83, 0.64, 0.24), 0.28, 1.0, None, 1, 0),
    'iron':         ((0.20, 0.20, 0.21), 0.55, 1.0, 'rough', 0.3, 0.0),
    'iron_rust':    ((0.55, 0.25, 0.09), 0.75, 0.0, 'rough', 0.3, 0.0),
    'jade':         ((0.28, 0.70, 0.56), 0.2, 0.0, 'rough', 0.2, 0.0),
    'jade_dark':    ((0.08, 0.36, 0.30), 0.25, 0.0, None, 1, 0),
    'pearl':        ((0.98, 0.91, 0.70), 0.15, 0.0, None, 1, 0),
    'ivory':        ((0.93, 0.90, 0.82), 0.4, 0.0, None, 1, 0),
    'porcelain':    ((0.88, 0.90, 0.92), 0.2, 0.0, None, 1, 0),
    'shadow':       ((0.04, 0.04, 0.05), 0.9, 0.0, None, 1, 0),
    'paper_lamp':   ((1.00, 0.78, 0.45), 0.8, 0.0, None, 1, 0),
    # the puzzle pieces' own colours: each piece must be told from its neighbours at a glance
    'enamel_rose':  ((0.80, 0.22, 0.42), 0.3, 0.0, None, 1, 0),
    'enamel_amber': ((0.86, 0.47, 0.12), 0.3, 0.0, None, 1, 0),
    'enamel_teal':  ((0.10, 0.62, 0.54), 0.3, 0.0, None, 1, 0),
    'enamel_blue':  ((0.17, 0.42, 0.78), 0.3, 0.0, None, 1, 0),
    'enamel_purple': ((0.50, 0.28, 0.66), 0.3, 0.0, None, 1, 0),
    'enamel_green': ((0.20, 0.68, 0.38), 0.3, 0.0, None, 1, 0),
    'enamel_red':   ((0.82, 0.20, 0.16), 0.3, 0.0, None, 1, 0),
    'enamel_sky':   ((0.42, 0.64, 0.90), 0.3, 0.0, None, 1, 0),  # deep enough to stay blue under the lamps
}
# Emission for glowing materials (strength in the game's emission units).
EMISSIVE = {'paper_lamp': ((1.0, 0.72, 0.38), 1.0)}

TEXTURE_SIZE = 512


def _texture_files(name, entry, folder):
    color, _, _, kind, _, nstrength = entry
    os.makedirs(folder, exist_ok=True)
    cpath = os.path.join(folder, name + '_color.jpg')
    npath = os.path.join(folder, name + '_normal.jpg') if nstrength > 0 else None
    if os.path.exists(cpath) and (npath is None or os.path.exists(npath)):
        return cpath, npath
    n = TEXTURE_SIZE
    seed = sum(ord(c) for c in name)
    if kind == 'brick':
        mortar = tuple(min(1, c * 1.1 + 0.04) for c in color)
        col, h = T.brick(n, color, mortar, seed=seed)
    elif kind == 'slabs':
        col, h = T.slabs(n, color, tuple(c * 0.55 for c in color), seed=seed)
    elif kind == 'wood':
        col, h = T.wood(n, color, seed=seed)
    else:
        col, h = T.rough(n, color, seed=seed, contrast=0.25 if entry[2] > 0 else 0.35)
    T.save(cpath, col)
    if npath:
        T.save(npath, T.normal_from_height(h, nstrength))
    return cpath, npath


def gltf_output_group():
    """The node group the glTF exporter reads the occlusion (here: the baked light) from."""
    name = 'glTF Material Output'
    ng = bpy.data.node_groups.get(name)
    if ng is None:
        ng = bpy.data.node_groups.new(name, 'ShaderNodeTree')
        ng.inputs.new('NodeSocketFloat', 'Occlusion')
        ng.nodes.new('NodeGroupInput')
    return ng


class Library:
    """Materials made on first use. Each gets the model's light map on the second UV set."""

    def __init__(self, texture_folder, lightmap_image=None):
        self.folder = texture_folder
        self.lightmap = lightmap_image
        self.cache = {}

    def __getitem__(self, name):
        if name not in self.cache:
            self.cache[name] = self._make(name)
        return self.cache[name]

    def __contains__(self, name):
        return name in PALETTE

    def _make(self, name):
        entry = PALETTE[name]
        color, rough, metal, kind, _, _ = entry
        mat = bpy.data.materials.new(name)
        mat.use_nodes = True
        mat.use_backface_culling = True
        nt = mat.node_tree
        bsdf = nt.nodes['Principled BSDF']
        bsdf.inputs['Base Color'].default_value = (*[_lin(c) for c in color], 1)
        bsdf.inputs['Roughness'].default_value = rough
        bsdf.inputs['Metallic'].default_value = metal
        if name in EMISSIVE:
            ec, strength = EMISSIVE[name]
            bsdf.inputs['Emission'].default_value = (*[_lin(c) for c in ec], 1)
            bsdf.inputs['Emission Strength'].default_value = strength
        uv0 = nt.nodes.new('ShaderNodeUVMap')
        uv0.uv_map = 'UV0'
        if kind:
            cpath, npath = _texture_files(name, entry, self.folder)
            tex = nt.nodes.new('ShaderNodeTexImage')
            tex.image = bpy.data.images.load(cpath, check_existing=True)
            nt.links.new(uv0.outputs['UV'], tex.inputs['Vector'])
            nt.links.new(tex.outputs['Color'], bsdf.inputs['Base Color'])
            if npath:
                ntex = nt.nodes.new('ShaderNodeTexImage')
                ntex.image = bpy.data.images.load(npath, check_existing=True)
                ntex.image.colorspace_settings.name = 'Non-Color'
                nmap = nt.nodes.new('ShaderNodeNormalMap')
                nmap.uv_map = 'UV0'
                nt.links.new(uv0.outputs['UV'], ntex.inputs['Vector'])
                nt.links.new(ntex.outputs['Color'], nmap.inputs['Color'])
                nt.links.new(nmap.outputs['Normal'], bsdf.inputs['Normal'])
        if self.lightmap is not None:
            uv1 = nt.nodes.new('ShaderNodeUVMap')
            uv1.uv_map = 'UV1'
            lm = nt.nodes.new('ShaderNodeTexImage')
            lm.name = 'LightMap'
            lm.image = self.lightmap
            nt.links.new(uv1.outputs['UV'], lm.inputs['Vector'])
            sep = nt.nodes.new('ShaderNodeSeparateColor')
            nt.links.new(lm.outputs['Color'], sep.inputs['Color'])
            grp = nt.nodes.new('ShaderNodeGroup')
            grp.node_tree = gltf_output_group()
            nt.links.new(sep.outputs[0], grp.inputs['Occlusion'])
            nt.nodes.active = lm
        return mat


def _lin(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def metres_per_picture(name):
    return PALETTE[name][4] if name in PALETTE else 1.0
