"""Geometry in the game's coordinates, gathered piece by piece into one mesh per node."""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector


def E(x, y, z):
    """A game point or size as a Blender vector."""
    return Vector((x, z, y))


def game_matrix(pos=(0, 0, 0), rot_y=0.0, rot_x=0.0, rot_z=0.0, scale=(1, 1, 1)):
    """Placement of a piece: turned about the game's Z, then X, then Y (as the scenes turn
    objects), then moved. Angles in degrees, with the game's sense of turning."""
    # A left-handed turn seen through the axis swap is a right-handed turn of the opposite sign.
    ry = Matrix.Rotation(math.radians(-rot_y), 4, 'Z')
    rx = Matrix.Rotation(math.radians(-rot_x), 4, 'X')
    rz = Matrix.Rotation(math.radians(-rot_z), 4, 'Y')
    s = Matrix.Diagonal(E(*scale).to_4d())
    return Matrix.Translation(E(*pos)) @ ry @ rx @ rz @ s


class Piece:
    """Plain triangle-and-quad data of one part: positions in game space, faces, material
    names, and whether each face is shaded smooth."""

    def __init__(self):
        self.verts = []
        self.faces = []
        self.mats = []
        self.smooth = []

    def add_bm(self, bm, mat, matrix=None, smooth=True):
        bm.verts.index_update()
        base = len(self.verts)
        m = matrix or Matrix.Identity(4)
        for v in bm.verts:
            self.verts.append(m @ v.co)
        for f in bm.faces:
            self.faces.append([base + v.index for v in f.verts])
            self.mats.append(mat)
            self.smooth.append(smooth)
        bm.free()
        return self

    def extend(self, other):
        base = len(self.verts)
        self.verts += other.verts
        self.faces += [[base + i for i in f] for f in other.faces]
        self.mats += other.mats
        self.smooth += other.smooth
        return self

    def transformed(self, matrix):
        p = Piece()
        p.verts = [matrix @ v for v in self.verts]
        p.faces = [list(f) for f in self.faces]
        p.mats = list(self.mats)
        p.smooth = list(self.smooth)
        if matrix.determinant() < 0:
            p.faces = [list(reversed(f)) for f in p.faces]
        return p


def _bevel(bm, width, segments):
    if width <= 0:
        return
    bmesh.ops.bevel(bm, geom=list(bm.edges) + list(bm.verts), offset=width, offset_type='OFFSET',
                    segments=segments, profile=0.5, affect='EDGES', clamp_overlap=True)


def box_bm(size, bevel=0.0, segments=1):
    """A box of game size (sx, sy, sz) around the origin, its edges cut by `bevel` (one
    chamfer: at the distances the game shows them, more segments only cost triangles)."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    s = E(*size)
    for v in bm.verts:
        v.co = Vector((v.co.x * s.x, v.co.y * s.y, v.co.z * s.z))
    _bevel(bm, min(bevel, 0.45 * min(size)), segments)
    return bm


def lathe_bm(profile, segments=24, bevel=0.0, cap=True):
    """A solid of revolution about the game's Y axis. `profile` is a list of (radius, y) from
    bottom to top; a zero radius closes the shape to a point on the axis. A profile that comes
    back to its first point is a closed section (a ring, a washer): it gets no caps, so its
    hole stays open."""
    if len(profile) > 2 and tuple(profile[0]) == tuple(profile[-1]):
        cap = False
    bm = bmesh.new()
    rings = []
    for r, y in profile:
        ring = []
        if r <= 1e-6:
            ring = [bm.verts.new(E(0, y, 0))]
        else:
            for i in range(segments):
                a = 2 * math.pi * i / segments
                ring.append(bm.verts.new(E(r * math.cos(a), y, r * math.sin(a))))
        rings.append(ring)
    for lo, hi in zip(rings, rings[1:]):
        if len(lo) == 1 and len(hi) == 1:
            continue
        for i in range(segments):
            j = (i + 1) % segments
            if len(lo) == 1:
                bm.faces.new((lo[0], hi[j], hi[i]))
            elif len(hi) == 1:
                bm.faces.new((lo[i], lo[j], hi[0]))
            else:
                bm.faces.new((lo[i], lo[j], hi[j], hi[i]))
    if cap:
        if len(rings[0]) > 2:
            bm.faces.new(list(reversed(rings[0])))
        if len(rings[-1]) > 2:
            bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    if bevel > 0:
        edges = [e for e in bm.edges if not e.is_manifold or e.calc_face_angle(0) > math.radians(50)]
        bmesh.ops.bevel(bm, geom=edges, offset=bevel, offset_type='OFFSET', segments=1, profile=0.5,
                        affect='EDGES', clamp_overlap=True)
    return bm


def cylinder_bm(radius, height, segments=24, bevel=0.0):
    """A capped cylinder along the game's Y axis, centred on the origin, its rims cut by
    `bevel`."""
    h = height / 2
    if bevel > 0:
        b = min(bevel, radius * 0.4, h * 0.9)
        prof = [(0, -h), (radius - b, -h), (radius, -h + b), (radius, h - b), (radius - b, h), (0, h)]
        return lathe_bm(prof, segments, cap=False)
    return lathe_bm([(radius, -h), (radius, h)], segments)


def torus_bm(major, minor, segments=24, ring_segments=6):
    bm = bmesh.new()
    grid = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        row = []
        for j in range(ring_segments):
            t = 2 * math.pi * j / ring_segments
            r = major + minor * math.cos(t)
            row.append(bm.verts.new(E(r * math.cos(a), minor * math.sin(t), r * math.sin(a))))
        grid.append(row)
    for i in range(segments):
        for j in range(ring_segments):
            a, b = grid[i][j], grid[(i + 1) % segments][j]
            c, d = grid[(i + 1) % segments][(j + 1) % ring_segments], grid[i][(j + 1) % ring_segments]
            bm.faces.new((a, d, c, b))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return bm


def sphere_bm(radius, segments=16, rings=8, squash=(1, 1, 1)):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=radius)
    s = E(*squash)
    for v in bm.verts:
        v.co = Vector((v.co.x * s.x, v.co.y * s.y, v.co.z * s.z))
    return bm


def prism_bm(outline, depth, bevel=0.0, segments=1):
    """An outline in the game's XY plane (list of (x, y), counter-clockwise seen from -Z)
    pushed `depth` along Z around z = 0."""
    bm = bmesh.new()
    front = [bm.verts.new(E(x, y, -depth / 2)) for x, y in outline]
    back = [bm.verts.new(E(x, y, depth / 2)) for x, y in outline]
    bm.faces.new(front)
    bm.faces.new(list(reversed(back)))
    n = len(outline)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new((front[i], back[i], back[j], front[j]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    if bevel > 0:
        _bevel(bm, bevel, segments)
    return bm


def tube_along(points, radius, sides=6, radii=None, closed_ends=True):
    """A tube through game points (a list of (x, y, z)), its radius per point when `radii`."""
    bm = bmesh.new()
    pts = [E(*p) for p in points]
    rings = []
    prev_n = None
    for i, p in enumerate(pts):
        t = (pts[min(i + 1, len(pts) - 1)] - pts[max(i - 1, 0)]).normalized()
        ref = Vector((0, 0, 1)) if abs(t.z) < 0.9 else Vector((1, 0, 0))
        n = prev_n if prev_n is not None else t.cross(ref).normalized()
        n = (n - t * n.dot(t)).normalized()
        prev_n = n
        b = t.cross(n)
        r = radii[i] if radii else radius
        rings.append([bm.verts.new(p + (n * math.cos(2 * math.pi * k / sides) + b * math.sin(2 * math.pi * k / sides)) * r)
                      for k in range(sides)])
    for lo, hi in zip(rings, rings[1:]):
        for k in range(sides):
            j = (k + 1) % sides
            bm.faces.new((lo[k], lo[j], hi[j], hi[k]))
    if closed_ends:
        bm.faces.new(list(reversed(rings[0])))
        bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return bm


def grid_bm(nu, nv, at):
    """A surface from at(u, v) -> game (x, y, z), u and v in [0, 1]."""
    bm = bmesh.new()
    rows = [[bm.verts.new(E(*at(i / nu, j / nv))) for i in range(nu + 1)] for j in range(nv + 1)]
    for j in range(nv):
        for i in range(nu):
            bm.faces.new((rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]))
    return bm


class Part:
    """The mesh of one node: pieces added in the node's own (pivot-centred) game space."""

    def __init__(self, name):
        self.name = name
        self.piece = Piece()

    def add(self, bm, mat, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), smooth=True):
        m = game_matrix(pos, rot_x=rot[0], rot_y=rot[1], rot_z=rot[2], scale=scale)
        p = Piece().add_bm(bm, mat, smooth=smooth)
        self.piece.extend(p.transformed(m))
        return self

    def box(self, size, mat, pos=(0, 0, 0), rot=(0, 0, 0), bevel=0.01, segments=1):
        return self.add(box_bm(size, bevel, segments), mat, pos, rot, smooth=bevel > 0)

    def cyl(self, radius, height, mat, pos=(0, 0, 0), rot=(0, 0, 0), segments=24, bevel=0.0):
        return self.add(cylinder_bm(radius, height, segments, bevel), mat, pos, rot)

    def lathe(self, profile, mat, pos=(0, 0, 0), rot=(0, 0, 0), segments=24):
        return self.add(lathe_bm(profile, segments), mat, pos, rot)

    def extend(self, piece):
        self.piece.extend(piece)
        return self


def build_object(part, materials, parent=None, pivot=(0, 0, 0), collection=None):
    """Makes the Blender object of a part: named as its node, placed at `pivot` (game space,
    relative to the parent node), its mesh auto-smoothed at 35 degrees."""
    p = part.piece
    mesh = bpy.data.meshes.new(part.name)
    mesh.from_pydata([tuple(v) for v in p.verts], [], p.faces)
    names = []
    for m in p.mats:
        if m not in names:
            names.append(m)
    for n in names:
        mesh.materials.append(materials[n])
    idx = {n: i for i, n in enumerate(names)}
    mesh.polygons.foreach_set('material_index', [idx[m] for m in p.mats])
    mesh.polygons.foreach_set('use_smooth', p.smooth)
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(35)
    mesh.validate()
    mesh.update()
    obj = bpy.data.objects.new(part.name, mesh)
    (collection or bpy.context.scene.collection).objects.link(obj)
    if parent is not None:
        obj.parent = parent
    obj.location = E(*pivot)
    return obj


def empty(name, parent=None, pivot=(0, 0, 0)):
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    obj.parent = parent
    obj.location = E(*pivot)
    return obj
