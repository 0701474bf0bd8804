"""The item bar's picture of one tool, rendered from its model: Cycles on the CPU, an
orthographic camera three quarters from the front, a warm key light from the upper left, a
cooler fill from the right and a rim light from behind, before a warm studio sky that the
metals reflect; the background stays transparent. The render, made at four times the
picture's size, gets a thin dark outline and a soft shadow to the lower right (so that it
reads on the bar's navy lacquer and gold), and is scaled down by averaging.

    studio = Studio(size=128)
    studio.show(objects, view=(0.45, 0.4, -1.0), roll=30)
    studio.render('assets/Tool/14/item0.png', work='build/art/tool_pictures/ch14_item0')

Directions are in the game's coordinates (see vellart/__init__.py): `view` points from the
tool toward the camera, the tool's front facing -Z.
"""
import math
import os

import bpy
import numpy as np
from mathutils import Matrix, Vector

from .geo import E

OVERSAMPLE = 4
FILL = 0.80            # the share of the picture the tool's longer side spans
OUTLINE = 1.6          # the outline's width, in pixels of the finished picture
OUTLINE_COLOUR = (0.07, 0.05, 0.035)
OUTLINE_ALPHA = 0.9
SHADOW_OFFSET = (2.0, 2.5)  # to the right and down, pixels of the finished picture
SHADOW_BLUR = 1.6
SHADOW_ALPHA = 0.5
HALO_REACH = 8.0       # how far the light of a shining tool reaches, pixels of the finished picture


def _sun(name, colour, strength, angle, camera, rotation):
    data = bpy.data.lights.new(name, 'SUN')
    data.color = colour
    data.energy = strength
    data.angle = math.radians(angle)
    obj = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(obj)
    obj.parent = camera
    # Turned in the camera's frame (the camera looks down its -Z, +Y up): the light keeps its
    # place on the picture whichever way the camera looks at the tool.
    obj.matrix_parent_inverse = Matrix.Identity(4)
    obj.rotation_euler = tuple(math.radians(a) for a in rotation)
    return obj


def _studio_sky(scene):
    """A warm gradient, dark below and bright above: what the metals and lacquer reflect."""
    world = bpy.data.worlds.new('Studio')
    world.use_nodes = True
    scene.world = world
    nt = world.node_tree
    coord = nt.nodes.new('ShaderNodeTexCoord')
    sep = nt.nodes.new('ShaderNodeSeparateXYZ')
    ramp = nt.nodes.new('ShaderNodeValToRGB')
    nt.links.new(coord.outputs['Generated'], sep.inputs['Vector'])
    nt.links.new(sep.outputs['Z'], ramp.inputs['Fac'])
    # Fac is the height of the direction, -1 .. 1, clamped: 0 is the horizon.
    stops = ramp.color_ramp.elements
    stops[0].position, stops[0].color = 0.0, (0.20, 0.18, 0.16, 1)
    stops[1].position, stops[1].color = 1.0, (1.0, 0.95, 0.88, 1)
    mid = stops.new(0.25)
    mid.color = (0.55, 0.50, 0.45, 1)
    bg = nt.nodes['Background']
    nt.links.new(ramp.outputs['Color'], bg.inputs['Color'])
    bg.inputs['Strength'].default_value = 0.9


class Studio:
    def __init__(self, size=128, samples=96):
        self.size = size
        scene = bpy.context.scene
        self.scene = scene
        scene.render.engine = 'CYCLES'
        scene.cycles.device = 'CPU'
        scene.cycles.samples = samples
        scene.cycles.use_denoising = False
        scene.cycles.max_bounces = 6
        scene.cycles.caustics_reflective = False
        scene.cycles.caustics_refractive = False
        scene.cycles.filter_width = 1.5
        scene.render.film_transparent = True
        scene.view_settings.view_transform = 'Standard'
        scene.view_settings.look = 'None'
        scene.render.resolution_x = scene.render.resolution_y = size * OVERSAMPLE
        scene.render.resolution_percentage = 100
        scene.render.image_settings.file_format = 'PNG'
        scene.render.image_settings.color_mode = 'RGBA'
        scene.render.image_settings.color_depth = '8'
        _studio_sky(scene)
        cam_data = bpy.data.cameras.new('ToolCamera')
        cam_data.type = 'ORTHO'
        cam_data.clip_start = 0.01
        cam_data.clip_end = 100
        self.camera = bpy.data.objects.new('ToolCamera', cam_data)
        scene.collection.objects.link(self.camera)
        scene.camera = self.camera
        # Key: warm, from the upper left and in front; fill: dim and cooler, from the right;
        # rim: from behind and above, to part the silhouette from the dark slot.
        _sun('ToolKey', (1.0, 0.86, 0.68), 3.2, 12, self.camera, (-40, -35, 0))
        _sun('ToolFill', (0.78, 0.84, 1.0), 0.9, 25, self.camera, (-10, 50, 0))
        _sun('ToolRim', (1.0, 0.92, 0.8), 2.0, 8, self.camera, (-140, 20, 0))

    def show(self, objects, view=(0.45, 0.4, -1.0), roll=0.0, fill=FILL, exposure=0.0):
        """Frames `objects` (and hides every other mesh from the render), their longer side
        across `fill` of the picture, lit `exposure` stops brighter (for a dark metal)."""
        self.scene.view_settings.exposure = exposure
        shown = set(o.name for o in objects)
        for o in self.scene.objects:
            if o.type == 'MESH':
                o.hide_render = o.name not in shown
        points = []
        depsgraph = bpy.context.evaluated_depsgraph_get()
        for o in objects:
            ev = o.evaluated_get(depsgraph)
            mw = ev.matrix_world
            points += [mw @ v.co for v in ev.data.vertices]
        lo = Vector(map(min, *points)) if len(points) > 1 else points[0]
        hi = Vector(map(max, *points)) if len(points) > 1 else points[0]
        centre = (lo + hi) / 2
        reach = max((hi - lo).length, 0.01)
        d = E(*view).normalized()
        rot = (-d).to_track_quat('-Z', 'Y').to_matrix()
        rot = rot @ Matrix.Rotation(math.radians(roll), 3, 'Z')
        inv = rot.transposed()
        local = [inv @ (p - centre) for p in points]
        x0, x1 = min(p.x for p in local), max(p.x for p in local)
        y0, y1 = min(p.y for p in local), max(p.y for p in local)
        # Centred on what the camera sees of the tool, not on its box.
        shift = rot @ Vector(((x0 + x1) / 2, (y0 + y1) / 2, 0))
        self.camera.matrix_world = Matrix.Translation(centre + shift + d * reach * 4) @ rot.to_4x4()
        self.camera.data.ortho_scale = max(x1 - x0, y1 - y0) / fill
        self.camera.data.clip_end = reach * 10
        bpy.context.view_layer.update()

    def render(self, path, work, halo=None):
        """Renders what is shown into `work`.png and writes the finished picture to `path`."""
        os.makedirs(os.path.dirname(work), exist_ok=True)
        self.scene.render.filepath = work + '.png'
        bpy.ops.render.render(write_still=True)
        img = bpy.data.images.load(work + '.png')
        n = self.size * OVERSAMPLE
        px = np.empty(n * n * 4, dtype=np.float32)
        img.pixels.foreach_get(px)
        bpy.data.images.remove(img)
        # Blender's rows run bottom first; the sRGB values of the file, straight alpha.
        px = px.reshape(n, n, 4)[::-1]
        finished = finish(px, self.size, halo)
        save_png(path, finished)
        return finished


# ---- the finishing, on numpy arrays of straight RGBA (top row first, 0..1) ----

def _disk_max(alpha, radius):
    out = alpha.copy()
    r = int(math.ceil(radius))
    h, w = alpha.shape
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            dist = math.hypot(dx, dy)
            if dist > radius + 0.5:
                continue
            weight = min(1.0, radius + 0.5 - dist)
            shifted = np.zeros_like(alpha)
            shifted[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
                alpha[max(-dy, 0):h + min(-dy, 0), max(-dx, 0):w + min(-dx, 0)]
            np.maximum(out, shifted * weight, out=out)
    return out


def _blur(alpha, sigma):
    r = int(math.ceil(sigma * 3))
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma) ** 2)
    k /= k.sum()
    padded = np.pad(alpha, r)
    rows = sum(k[i] * padded[:, i:i + alpha.shape[1] + 0] for i in range(2 * r + 1))[r:r + alpha.shape[0]]
    padded = np.pad(rows, ((r, r), (0, 0)))
    return sum(k[i] * padded[i:i + alpha.shape[0]] for i in range(2 * r + 1))


def _shift(alpha, dx, dy):
    h, w = alpha.shape
    out = np.zeros_like(alpha)
    out[dy:, dx:] = alpha[:h - dy, :w - dx]
    return out


def _over(top, bottom):
    """Premultiplied `top` over premultiplied `bottom`."""
    return top + bottom * (1 - top[..., 3:4])


def finish(px, size, halo=None):
    """The render (straight RGBA at OVERSAMPLE x `size`) with its outline and shadow, and a
    soft light around it for a tool that shines (`halo`: sRGB colour, strength), scaled down
    to `size`: straight RGBA, top row first."""
    s = OVERSAMPLE
    alpha = px[..., 3]
    tool = px.copy()
    tool[..., :3] *= alpha[..., None]
    ring = _disk_max(alpha, OUTLINE * s)
    outline = np.zeros_like(px)
    outline[..., 3] = ring * OUTLINE_ALPHA
    outline[..., :3] = np.array(OUTLINE_COLOUR) * outline[..., 3:4]
    body = _over(tool, outline)
    shadow = np.zeros_like(px)
    cast = _blur(_shift(body[..., 3], int(SHADOW_OFFSET[0] * s), int(SHADOW_OFFSET[1] * s)), SHADOW_BLUR * s)
    shadow[..., 3] = np.clip(cast, 0, 1) * SHADOW_ALPHA
    if halo:
        colour, strength = halo
        light = np.zeros_like(px)
        light[..., 3] = np.clip(_blur(_disk_max(alpha, HALO_REACH * s * 0.5), HALO_REACH * s * 0.5) * strength, 0, 1)
        light[..., :3] = np.array(colour) * light[..., 3:4]
        shadow = _over(light, shadow)
    full = _over(body, shadow)
    small = full.reshape(size, s, size, s, 4).mean(axis=(1, 3))
    a = small[..., 3:4]
    small[..., :3] = np.where(a > 1e-4, small[..., :3] / np.maximum(a, 1e-4), 0)
    return np.clip(small, 0, 1)


def save_png(path, rgba):
    """Writes straight RGBA (top row first, 0..1) as an 8-bit RGBA PNG."""
    h, w, _ = rgba.shape
    img = bpy.data.images.new('ToolPicture', w, h, alpha=True)
    img.colorspace_settings.name = 'sRGB'
    img.alpha_mode = 'STRAIGHT'
    img.pixels.foreach_set(np.ascontiguousarray(rgba[::-1]).astype(np.float32).ravel())
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.filepath_raw = path
    img.file_format = 'PNG'
    img.save()
    bpy.data.images.remove(img)
