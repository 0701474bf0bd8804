"""The city's building parts, in the game's coordinates: tiled roofs with upturned eaves,
tiled wall copings, lacquered columns, carved lattice, door studs, cloud scrolls and the
trigram signs."""
import math

from . import geo
from .geo import Part, Piece, E, box_bm, cylinder_bm, lathe_bm, tube_along, grid_bm


def hip_roof(part, width, depth, height, pos=(0, 0, 0), lift=0.25, tile_pitch=0.16,
             thickness=0.06, mat='tile', ridge_mat='tile', res=32):
    """A hipped roof over a width x depth footprint (its eaves' line), rising `height`, its
    slopes concave and its four corners turned up by `lift`. Barrel tiles run down the slopes,
    two rows of the surface to a tile (its crest and its trough), at most `res` rows each way
    (wider tiles then); hip ridges and a ridge beam cover the joins."""
    hw, hd = width / 2, depth / 2
    dmax = min(hw, hd)

    def rows(length):
        return max(4, min(res - res % 2, 2 * max(2, round(length / tile_pitch))))

    nu, nv = rows(width), rows(depth)
    pitch_x, pitch_z = 2 * width / nu, 2 * depth / nv

    def surface(u, v, under=False):
        x, z = (u - 0.5) * width, (v - 0.5) * depth
        dx, dz = hw - abs(x), hd - abs(z)
        d = max(0.0, min(dx, dz))
        t = d / dmax
        y = height * t ** 1.7
        cu, cv = abs(x) / hw, abs(z) / hd
        y += lift * (cu * cv) ** 3 * (1 - t) ** 2
        if not under:
            # barrel tiles across the slope, running downhill
            ripple = abs(math.cos(math.pi * x / pitch_x)) if dz < dx else abs(math.cos(math.pi * z / pitch_z))
            y += 0.35 * thickness * ripple * (1 - t * 0.3)
        else:
            y -= thickness
        return (x + pos[0], y + pos[1], z + pos[2])

    top = grid_bm(nu, nv, lambda u, v: surface(u, v))
    part.add(top, mat)
    under = grid_bm(max(4, nu // 4), max(4, nv // 4), lambda u, v: surface(u, v, True))
    _flip(under)
    part.add(under, 'wood_dark')
    # hips and ridge
    ridge_len = abs(width - depth)
    ridge_y = pos[1] + height + thickness * 0.6
    if width >= depth:
        part.box((ridge_len + 0.1, thickness * 2.2, thickness * 2.2), ridge_mat, pos=(pos[0], ridge_y, pos[2]), bevel=0.01)
    else:
        part.box((thickness * 2.2, thickness * 2.2, ridge_len + 0.1), ridge_mat, pos=(pos[0], ridge_y, pos[2]), bevel=0.01)
    for sx in (-1, 1):
        for sz in (-1, 1):
            pts = []
            for i in range(9):
                t = i / 8
                d = dmax * (1 - t)
                x = sx * (hw - d)
                z = sz * (hd - d)
                cu, cv = abs(x) / hw, abs(z) / hd
                tt = d / dmax
                y = height * tt ** 1.7 + lift * (cu * cv) ** 3 * (1 - tt) ** 2
                pts.append((x + pos[0], y + pos[1] + thickness * 0.8, z + pos[2]))
            pts.reverse()
            # the corner's tip curls up a little further
            x0, y0, z0 = pts[0]
            pts.insert(0, (x0 + sx * 0.06, y0 + lift * 0.35, z0 + sz * 0.06))
            part.add(tube_along(pts, thickness * 0.9, sides=4), ridge_mat)
    return part


def gable_coping(part, length, width, height, pos=(0, 0, 0), axis='x', tile_pitch=0.15,
                 thickness=0.05, mat='tile', lift=0.06, res_len=None):
    """A small two-sided tiled top along a wall: `length` along the wall, `width` across it
    (overhanging both faces), rising `height`; the ends turn up a little."""
    n_len = res_len or max(8, int(length / tile_pitch * 2))

    def at(u, v, under=False):
        a = (u - 0.5) * length
        c = (v - 0.5) * width
        t = 1 - abs(c) / (width / 2)
        y = height * t ** 1.4
        end = (abs(a) / (length / 2)) ** 6
        y += lift * end * (1 - t)
        if not under:
            y += 0.5 * thickness * (1 - abs(math.cos(math.pi * a / tile_pitch)))
        else:
            y -= thickness
        p = (a, y, c) if axis == 'x' else (c, y, a)
        return (p[0] + pos[0], p[1] + pos[1], p[2] + pos[2])

    part.add(grid_bm(n_len, 4, lambda u, v: at(u, v)), mat)
    under = grid_bm(max(4, n_len // 6), 4, lambda u, v: at(u, v, True))
    _flip(under)
    part.add(under, 'wood_dark')
    rsize = (length + 0.04, thickness * 2, thickness * 2) if axis == 'x' else (thickness * 2, thickness * 2, length + 0.04)
    part.box(rsize, mat, pos=(pos[0], pos[1] + height + thickness * 0.7, pos[2]), bevel=0.012)
    # the eaves' drip edge along both sides
    for side in (-1, 1):
        c = side * width / 2
        p = (0, pos[1] - thickness * 0.3, c) if axis == 'x' else (c, pos[1] - thickness * 0.3, 0)
        size = (length, thickness * 1.6, thickness * 1.2) if axis == 'x' else (thickness * 1.2, thickness * 1.6, length)
        part.box(size, mat, pos=(p[0] + pos[0], p[1], p[2] + pos[2]), bevel=0.012)
    return part


def _flip(bm):
    for f in bm.faces:
        f.normal_flip()


def column(part, radius, height, pos=(0, 0, 0), mat='lacquer_red', base_mat='stone', cap_mat='gold',
           base=True, segments=16):
    """A lacquered round column on a drum-shaped stone base, a gilt band at its head.
    `pos` is the centre of the whole column."""
    x, y, z = pos
    y0 = y - height / 2
    bh = 0.12 * height if base else 0.0
    if base:
        part.lathe([(0, y0), (radius * 1.55, y0), (radius * 1.55, y0 + bh * 0.35),
                    (radius * 1.35, y0 + bh * 0.7), (radius * 1.12, y0 + bh), (0, y0 + bh)], base_mat,
                   pos=(x, 0, z), segments=segments)
    part.lathe([(radius * 1.02, y0 + bh), (radius, y0 + bh + 0.03), (radius * 0.97, y + height / 2 - 0.12),
                (0, y + height / 2 - 0.12)], mat, pos=(x, 0, z), segments=segments)
    part.lathe([(0, y + height / 2 - 0.14), (radius * 1.02, y + height / 2 - 0.14), (radius * 1.06, y + height / 2 - 0.1),
                (radius * 1.06, y + height / 2 - 0.04), (radius * 1.2, y + height / 2), (0, y + height / 2)],
               cap_mat, pos=(x, 0, z), segments=segments)
    return part


def lattice(part, width, height, pos=(0, 0, 0), bar=0.025, depth=0.03, cells=(4, 6), mat='wood_dark',
            frame=0.06, pattern='diamond'):
    """A carved window lattice in the game's XY plane (facing -Z): a frame and a grid of bars,
    with a diamond at every crossing for `diamond`."""
    x0, y0, z0 = pos
    part.box((width, frame, depth * 1.4), mat, pos=(x0, y0 + height / 2 - frame / 2, z0), bevel=0)
    part.box((width, frame, depth * 1.4), mat, pos=(x0, y0 - height / 2 + frame / 2, z0), bevel=0)
    part.box((frame, height - 2 * frame, depth * 1.4), mat, pos=(x0 - width / 2 + frame / 2, y0, z0), bevel=0)
    part.box((frame, height - 2 * frame, depth * 1.4), mat, pos=(x0 + width / 2 - frame / 2, y0, z0), bevel=0)
    iw, ih = width - 2 * frame, height - 2 * frame
    nx, ny = cells
    for i in range(1, nx):
        part.box((bar, ih, depth), mat, pos=(x0 - iw / 2 + iw * i / nx, y0, z0), bevel=0)
    for j in range(1, ny):
        part.box((iw, bar, depth), mat, pos=(x0, y0 - ih / 2 + ih * j / ny, z0), bevel=0)
    if pattern == 'diamond':
        s = min(iw / nx, ih / ny) * 0.42
        for i in range(1, nx):
            for j in range(1, ny):
                part.box((s, s, depth * 1.1), mat, pos=(x0 - iw / 2 + iw * i / nx, y0 - ih / 2 + ih * j / ny, z0),
                         rot=(0, 0, 45), bevel=0)
    return part


def studs(part, width, height, rows, cols, pos=(0, 0, 0), radius=0.025, mat='gold', face_z=0.0):
    """Rows of domed door studs on a face that looks toward -Z, at z = face_z."""
    x0, y0, _ = pos
    for j in range(rows):
        for i in range(cols):
            x = x0 - width / 2 + width * (i + 0.5) / cols
            y = y0 - height / 2 + height * (j + 0.5) / rows
            part.add(geo.sphere_bm(radius, 6, 3, squash=(1, 1, 0.7)), mat, pos=(x, y, face_z))
    return part


def cloud_scroll(part, centre, size, mat='gold', z=0.0, radius=None, turns=1.4, mirror=False):
    """A cloud scroll: two spirals curling away from each other, raised off a face toward
    -Z at depth z."""
    cx, cy = centre
    r = radius or size * 0.06
    for side in (-1, 1):
        pts = []
        for i in range(12):
            t = i / 11
            a = turns * 2 * math.pi * t
            rr = size * 0.25 * (1 - 0.8 * t)
            sx = side * (-1 if mirror else 1)
            px = cx + sx * (size * 0.25 - rr * math.cos(a))
            py = cy + rr * math.sin(a) * side
            pts.append((px, py, z))
        part.add(tube_along(pts, r, sides=3), mat)
    return part


# The eight signs, lines from the bottom (first) to the top; 1 whole, 0 broken.
TRIGRAMS = {
    'Qian': (1, 1, 1), 'Dui': (1, 1, 0), 'Li': (1, 0, 1), 'Zhen': (1, 0, 0),
    'Xun': (0, 1, 1), 'Kan': (0, 1, 0), 'Gen': (0, 0, 1), 'Kun': (0, 0, 0),
}


def trigram_flat(part, name, pos, rot_y=0.0, mat='gold', length=0.11, bar=0.022, gap=0.038, thick=0.008,
                 first_line_z=-1):
    """A sign lying on an upward face: three bars (whole or broken) stacked along its local Z,
    placed at `pos` and turned `rot_y` about the vertical, as the dials lay them out. The first
    line of the name lies at local z = first_line_z * gap."""
    lines = TRIGRAMS[name]
    c, s = math.cos(math.radians(rot_y)), math.sin(math.radians(rot_y))

    def place(lx, lz):
        # the game's yaw: +rot_y turns +Z toward +X
        return (pos[0] + lx * c + lz * s, pos[1], pos[2] - lx * s + lz * c)

    for k, whole in enumerate(lines):
        lz = (k - 1) * gap * (-first_line_z)
        if whole:
            part.box((length, thick, bar), mat, pos=place(0, lz), rot=(0, rot_y, 0), bevel=0)
        else:
            seg = length * 0.41
            for sx in (-1, 1):
                part.box((seg, thick, bar), mat, pos=place(sx * (length - seg) / 2, lz), rot=(0, rot_y, 0), bevel=0)
    return part
