"""Renders the item bar's tool pictures from the tools' models (run by `make art` after the
models are made): for each chapter's picture list, tools/art/<chapter>/tool_pictures.json,
its model is imported and each tool rendered by vellart/tool_picture.py into
assets/<folder>/item<index>.png (128 x 128, RGBA). Renders and logs go to build/art/.

    blender -b --factory-startup --python tools/art/tool_pictures.py -- [LIST.json ...]
        [--assets DIR] [--work DIR] [--samples N]

Without lists, every chapter's. Fails, naming the list, on a model or a node it cannot find.
"""
import glob
import json
import os
import sys
import time

import bpy
import numpy as np
from mathutils import Matrix

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vellart import tool_picture  # noqa: E402
from vellart.geo import E  # noqa: E402
from vellart.materials import _lin  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def _args():
    argv = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    opts = {'--assets': os.path.join(REPO, 'assets'), '--work': os.path.join(REPO, 'build', 'art'), '--samples': '96'}
    lists = []
    i = 0
    while i < len(argv):
        if argv[i] in opts and i + 1 < len(argv):
            opts[argv[i]] = argv[i + 1]
            i += 2
        else:
            lists.append(os.path.abspath(argv[i]))
            i += 1
    if not lists:
        lists = sorted(glob.glob(os.path.join(REPO, 'tools', 'art', '*', 'tool_pictures.json')))
    return lists, opts


class ListError(Exception):
    pass


def _objects_of(picture, where):
    """The objects one picture shows, and the copies made for it (to remove afterwards)."""
    shown, copies = [], []
    for entry in picture['nodes']:
        name, move = (entry, None) if isinstance(entry, str) else (entry['node'], entry.get('move'))
        obj = bpy.data.objects.get(name)
        if obj is None or obj.type != 'MESH':
            raise ListError('%s: picture %d: the model has no mesh node %s' % (where, picture['index'], name))
        if move:
            obj = obj.copy()
            bpy.context.scene.collection.objects.link(obj)
            obj.matrix_world = Matrix.Translation(E(*move)) @ obj.matrix_world
            copies.append(obj)
        shown.append(obj)
    return shown, copies


def _glow(objects, glow):
    """Lights the objects' materials faintly; returns how to put them back."""
    undo = []
    if not glow:
        return undo
    colour, strength = glow
    for o in objects:
        for slot in o.material_slots:
            bsdf = slot.material.node_tree.nodes.get('Principled BSDF') if slot.material else None
            if bsdf is None:
                continue
            e, s = bsdf.inputs['Emission'], bsdf.inputs['Emission Strength']
            undo.append((e, tuple(e.default_value), s, s.default_value))
            e.default_value = (*[_lin(c) for c in colour], 1)
            s.default_value = strength
    return undo


def render_list(path, opts):
    where = os.path.relpath(path, REPO)
    with open(path) as f:
        listing = json.load(f)
    model = os.path.join(opts['--assets'], listing['model'])
    if not os.path.exists(model):
        raise ListError('%s: no model %s (make the models first)' % (where, listing['model']))
    indices = [p['index'] for p in listing['pictures']]
    if len(set(indices)) != len(indices):
        raise ListError('%s: two pictures of one index' % where)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    # Blender 3.4's glTF importer still names numpy's old alias of bool, gone since numpy 1.24.
    if not hasattr(np, 'bool'):
        np.bool = bool
    bpy.ops.import_scene.gltf(filepath=model)
    studio = tool_picture.Studio(size=128, samples=int(opts['--samples']))
    chapter = os.path.basename(os.path.dirname(path))
    started = time.time()
    for picture in listing['pictures']:
        shown, copies = _objects_of(picture, where)
        undo = _glow(shown, picture.get('glow'))
        studio.show(shown, view=picture.get('view', (0.45, 0.4, -1.0)), roll=picture.get('roll', 0),
                    fill=picture.get('fill', tool_picture.FILL), exposure=picture.get('exposure', 0.0))
        out = os.path.join(opts['--assets'], listing['folder'], 'item%d.png' % picture['index'])
        studio.render(out, os.path.join(opts['--work'], 'tool_pictures', '%s_item%d' % (chapter, picture['index'])),
                      halo=picture.get('halo'))
        for e, ev, s, sv in undo:
            e.default_value, s.default_value = ev, sv
        for o in copies:
            bpy.data.objects.remove(o)
    print('vellart: %s tool pictures: %d under %s, %.1f s' % (
        chapter, len(listing['pictures']), os.path.relpath(os.path.join(opts['--assets'], listing['folder']), REPO),
        time.time() - started))


def main():
    lists, opts = _args()
    for path in lists:
        try:
            render_list(path, opts)
        except ListError as e:
            print('tool_pictures: %s' % e, file=sys.stderr)
            sys.exit(1)
        except (KeyError, ValueError, TypeError) as e:
            print('tool_pictures: %s: not a picture list (%s: %s)' % (os.path.relpath(path, REPO), type(e).__name__, e),
                  file=sys.stderr)
            sys.exit(1)


main()
