#!/usr/bin/env python3
"""Checks the generated models and writes their manifest (assets/models/manifest.json).

Reads every .glb under assets/models/ and under the content packs' sources,
assets/packs/packN/models/ (no Blender needed): the binary's header and chunks,
its nodes, triangles and pictures (each picture's size read from its PNG or JPEG header).
Fails, naming the file, on a broken binary, a picture over 1024 x 1024, a chapter over its
25 MB, a model without the script that makes it, a mesh without the light map's UV set, or
two nodes of one name in a model. Then the item bar's tool pictures rendered from the models
(each chapter's tools/art/<chapter>/tool_pictures.json): each list's model and nodes must be
there and each picture a 128 x 128 PNG; the manifest says which nodes make which picture.

usage: check_models.py [--write] [--root REPO]
"""
import json
import os
import struct
import sys

MAX_TEXTURE = 1024
MAX_CHAPTER_BYTES = 25 * 1024 * 1024
MAX_CHAPTER_TRIANGLES = 300000


def image_size(data):
    if data[:8] == b'\x89PNG\r\n\x1a\n':
        return struct.unpack('>II', data[16:24])
    if data[:2] == b'\xff\xd8':
        i = 2
        while i + 9 < len(data):
            if data[i] != 0xFF:
                i += 1
                continue
            marker = data[i + 1]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack('>HH', data[i + 5:i + 9])
                return w, h
            seg = struct.unpack('>H', data[i + 2:i + 4])[0]
            i += 2 + seg
    raise ValueError('picture neither PNG nor JPEG, or without a size')


def read_glb(path):
    data = open(path, 'rb').read()
    if len(data) < 20:
        raise ValueError('shorter than a glTF binary header')
    magic, version, length = struct.unpack('<III', data[:12])
    if magic != 0x46546C67 or version != 2:
        raise ValueError('not a glTF 2 binary')
    if length != len(data):
        raise ValueError('header length %d, file %d' % (length, len(data)))
    jlen, jtype = struct.unpack('<II', data[12:20])
    if jtype != 0x4E4F534A:
        raise ValueError('first chunk is not JSON')
    doc = json.loads(data[20:20 + jlen])
    off = 20 + jlen
    blen, btype = struct.unpack('<II', data[off:off + 8])
    if btype != 0x004E4942:
        raise ValueError('second chunk is not BIN')
    return doc, data[off + 8:off + 8 + blen]


def describe(path):
    doc, binary = read_glb(path)
    accessors = doc.get('accessors', [])
    meshes = doc.get('meshes', [])
    tri_of_mesh = []
    problems = []
    for mesh in meshes:
        t = 0
        for prim in mesh.get('primitives', []):
            if 'indices' in prim:
                t += accessors[prim['indices']]['count'] // 3
            else:
                t += accessors[prim['attributes']['POSITION']]['count'] // 3
            if 'TEXCOORD_1' not in prim['attributes']:
                problems.append('mesh %s has no second UV set for its light map' % mesh.get('name'))
        tri_of_mesh.append(t)
    nodes = []
    names = set()
    for n in doc.get('nodes', []):
        name = n.get('name', '')
        if name in names:
            problems.append('two nodes named %s' % name)
        names.add(name)
        nodes.append({'name': name, 'triangles': tri_of_mesh[n['mesh']] if 'mesh' in n else 0})
    images = []
    views = doc.get('bufferViews', [])
    for img in doc.get('images', []):
        v = views[img['bufferView']]
        blob = binary[v.get('byteOffset', 0):v.get('byteOffset', 0) + v['byteLength']]
        w, h = image_size(blob)
        images.append({'name': img.get('name', ''), 'width': w, 'height': h, 'bytes': v['byteLength']})
        if w > MAX_TEXTURE or h > MAX_TEXTURE:
            problems.append('picture %s is %dx%d, over %d' % (img.get('name'), w, h, MAX_TEXTURE))
    return {'nodes': nodes, 'triangles': sum(n['triangles'] for n in nodes), 'images': images,
            'bytes': os.path.getsize(path)}, problems


TOOL_PICTURE_SIZE = 128


def tool_pictures(root, entries):
    """The lists of tool pictures rendered from the models: what each picture shows, and the
    problems (a model or node the list names that is not there, a picture missing)."""
    nodes_of = {e['file']: {n['name'] for n in e['nodes']} for e in entries}
    lists, failures = [], []
    art = os.path.join(root, 'tools', 'art')
    for chapter in sorted(os.listdir(art)):
        path = os.path.join(art, chapter, 'tool_pictures.json')
        if not os.path.isfile(path):
            continue
        rel = os.path.relpath(path, root)
        try:
            listing = json.load(open(path))
            model, folder = listing['model'], listing['folder']
            pictures = [(p['index'], [n if isinstance(n, str) else n['node'] for n in p['nodes']]) for p in listing['pictures']]
        except (ValueError, KeyError, TypeError) as e:
            failures.append('%s: not a picture list (%s)' % (rel, e))
            continue
        if model not in nodes_of:
            failures.append('%s: its model %s is not among the models' % (rel, model))
        shown = []
        for index, names in pictures:
            for n in names:
                if model in nodes_of and n not in nodes_of[model]:
                    failures.append('%s: picture %d: %s has no node %s' % (rel, index, model, n))
            picture = os.path.join(root, 'assets', folder, 'item%d.png' % index)
            try:
                data = open(picture, 'rb').read(32)
                size = image_size(data) if data[:8] == b'\x89PNG\r\n\x1a\n' else None
            except (OSError, ValueError, struct.error):
                size = None
            if size != (TOOL_PICTURE_SIZE, TOOL_PICTURE_SIZE):
                failures.append('%s: %s/item%d.png is missing or not a %d x %d PNG (make art)' % (
                    rel, folder, index, TOOL_PICTURE_SIZE, TOOL_PICTURE_SIZE))
            shown.append({'index': index, 'nodes': sorted(set(names))})
        if len({p['index'] for p in shown}) != len(shown):
            failures.append('%s: two pictures of one index' % rel)
        lists.append({'list': rel.replace(os.sep, '/'), 'model': model, 'folder': folder, 'pictures': shown})
    return lists, failures


def main(argv):
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    if '--root' in argv:
        root = os.path.abspath(argv[argv.index('--root') + 1])
    assets = os.path.join(root, 'assets')
    models_dir = os.path.join(assets, 'models')
    # The game's models, then each pack's (their files named from assets/ as the manifest lists them).
    homes = ['models']
    packs_dir = os.path.join(assets, 'packs')
    if os.path.isdir(packs_dir):
        homes += ['packs/%s/models' % p for p in sorted(os.listdir(packs_dir))
                  if os.path.isdir(os.path.join(packs_dir, p, 'models'))]
    failures = []
    entries = []
    chapters = {}
    for home, chapter in [(h, c) for h in homes for c in sorted(os.listdir(os.path.join(assets, h)))]:
        folder = os.path.join(assets, home, chapter)
        if not os.path.isdir(folder):
            continue
        for fname in sorted(os.listdir(folder)):
            if not fname.endswith('.glb'):
                continue
            rel = home + '/' + chapter + '/' + fname
            script = 'tools/art/%s/%s.py' % (chapter, fname[:-4])
            try:
                info, problems = describe(os.path.join(folder, fname))
            except (ValueError, KeyError, IndexError, struct.error, json.JSONDecodeError) as e:
                failures.append('%s: %s' % (rel, e))
                continue
            failures += ['%s: %s' % (rel, p) for p in problems]
            if not os.path.exists(os.path.join(root, script)):
                failures.append('%s: no script %s makes it' % (rel, script))
            entries.append(dict(file=rel, script=script, chapter=chapter, **info))
            c = chapters.setdefault(chapter, {'bytes': 0, 'triangles': 0, 'models': 0})
            c['bytes'] += info['bytes']
            c['triangles'] += info['triangles']
            c['models'] += 1
    for name, c in chapters.items():
        if c['bytes'] > MAX_CHAPTER_BYTES:
            failures.append('chapter %s: %d bytes of models, over %d' % (name, c['bytes'], MAX_CHAPTER_BYTES))
        if c['triangles'] > MAX_CHAPTER_TRIANGLES:
            failures.append('chapter %s: %d triangles, over %d' % (name, c['triangles'], MAX_CHAPTER_TRIANGLES))
    pictures, problems = tool_pictures(root, entries)
    failures += problems
    manifest = {
        'about': 'Generated by tools/art/check_models.py after `make art`: each model, the script that makes it, '
                 'its nodes and their triangles, its pictures; then the item bar\'s tool pictures rendered from '
                 'the models, each with the nodes it shows. Node meshes are in the local frame of the scene '
                 'object they dress; negate Z to read glTF coordinates as the game\'s.',
        'limits': {'textureMax': MAX_TEXTURE, 'chapterBytes': MAX_CHAPTER_BYTES, 'chapterTriangles': MAX_CHAPTER_TRIANGLES},
        'chapters': chapters,
        'models': entries,
        'toolPictures': pictures,
    }
    for name, c in sorted(chapters.items()):
        print('check_models: %-5s %2d models, %7d triangles, %5.2f MB' % (name, c['models'], c['triangles'], c['bytes'] / 1048576))
    if '--write' in argv:
        with open(os.path.join(models_dir, 'manifest.json'), 'w') as f:
            json.dump(manifest, f, indent=1)
            f.write('\n')
    else:
        path = os.path.join(models_dir, 'manifest.json')
        if not os.path.exists(path):
            failures.append('models/manifest.json is missing')
        else:
            written = json.load(open(path))
            if written.get('models') != entries or written.get('toolPictures') != pictures:
                failures.append('models/manifest.json does not match the models (run tools/art/check_models.py --write)')
    for f in failures:
        print('check_models: ' + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
