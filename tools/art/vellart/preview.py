"""A picture of a finished model, rendered by Cycles on the CPU: three quarters from the
front, a warm lamp from the upper left and a cool night sky."""
import math
import os

import bpy
from mathutils import Vector

from .bake import world_bounds


def render(model, path, size=(640, 480), view=(0.55, -1.0, 0.45), objects=None):
    scene = model.scene
    lo, hi = world_bounds(objects or model.objects)
    centre = (lo + hi) / 2
    radius = max((hi - lo).length / 2, 0.05)
    cam_data = bpy.data.cameras.new('PreviewCamera')
    cam_data.lens = 50
    cam = bpy.data.objects.new('PreviewCamera', cam_data)
    scene.collection.objects.link(cam)
    d = Vector(view).normalized()
    cam.location = centre + d * radius * 3.0
    cam.rotation_euler = (centre - cam.location).to_track_quat('-Z', 'Y').to_euler()
    scene.camera = cam
    key_data = bpy.data.lights.new('PreviewKey', 'SUN')
    key_data.energy = 3.0
    key_data.color = (1.0, 0.8, 0.6)
    key_data.angle = math.radians(8)
    key = bpy.data.objects.new('PreviewKey', key_data)
    key.rotation_euler = (math.radians(50), math.radians(-25), math.radians(-35))
    scene.collection.objects.link(key)
    bg = scene.world.node_tree.nodes['Background']
    bg.inputs['Color'].default_value = (0.10, 0.13, 0.22, 1)
    bg.inputs['Strength'].default_value = 0.9
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.resolution_percentage = 100
    scene.cycles.samples = 32
    scene.cycles.use_denoising = False
    scene.render.image_settings.file_format = 'PNG'
    scene.render.filepath = path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.render.render(write_still=True)
    for o in (cam, key):
        bpy.data.objects.remove(o)
