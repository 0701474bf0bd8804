"""Tileable pictures made with numpy: grey brick, stone slabs, wood grain, rough stone,
beaten bronze. Each gives a colour picture and a height field; normal maps come from the
height. Sizes are powers of two up to 1024."""
import os

import numpy as np


def _rng(seed):
    return np.random.default_rng(seed)


def value_noise(n, cells, seed, octaves=4):
    """Tileable fractal value noise in [0, 1], n x n."""
    rng = _rng(seed)
    out = np.zeros((n, n))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        c = cells * (2 ** o)
        g = rng.random((c, c))
        x = np.arange(n) * c / n
        i0 = np.floor(x).astype(int) % c
        i1 = (i0 + 1) % c
        t = x - np.floor(x)
        t = t * t * (3 - 2 * t)
        a = g[i0][:, i0] * (1 - t)[None, :] + g[i0][:, i1] * t[None, :]
        b = g[i1][:, i0] * (1 - t)[None, :] + g[i1][:, i1] * t[None, :]
        out += amp * (a * (1 - t)[:, None] + b * t[:, None])
        total += amp
        amp *= 0.5
    return out / total


def _tint(base, shade):
    c = np.array(base, dtype=float)[None, None, :3]
    return np.clip(c * shade[:, :, None], 0, 1)


def brick(n, color, mortar, rows=12, cols=3, seed=1):
    """Running-bond brick: `rows` courses and `cols` bricks a course across the picture."""
    y, x = np.mgrid[0:n, 0:n] / n
    course = np.floor(y * rows)
    xs = x * cols + 0.5 * (course % 2)
    bx = np.floor(xs)
    fx, fy = xs - bx, y * rows - course
    joint = 0.05
    ex = np.minimum(fx, 1 - fx) * (n / cols)
    ey = np.minimum(fy, 1 - fy) * (n / rows)
    edge = np.minimum(ex / (joint * n / cols * 2.5), ey / (joint * n / rows * 1.2))
    in_brick = np.clip(edge - 0.6, 0, 1) * 3
    in_brick = np.clip(in_brick, 0, 1)
    rng = _rng(seed)
    per = rng.random((rows, cols + 1))
    idx_r = course.astype(int) % rows
    idx_c = bx.astype(int) % (cols + 1)
    brick_shade = 0.78 + 0.34 * per[idx_r, idx_c]
    grain = value_noise(n, 8, seed + 1)
    speck = value_noise(n, 64, seed + 2, 2)
    shade = brick_shade * (0.82 + 0.3 * grain) * (0.9 + 0.2 * speck)
    col = _tint(color, shade) * in_brick[:, :, None] + _tint(mortar, 0.9 + 0.2 * speck) * (1 - in_brick[:, :, None])
    height = in_brick * (0.85 + 0.15 * grain)
    return col, height


def slabs(n, color, joint_color, rows=2, cols=2, seed=5):
    """Stone paving: slabs in staggered rows, each of its own tone, with worn edges."""
    y, x = np.mgrid[0:n, 0:n] / n
    row = np.floor(y * rows)
    xs = x * cols + 0.37 * (row % 2)
    bx = np.floor(xs)
    fx, fy = xs - bx, y * rows - row
    e = np.minimum(np.minimum(fx, 1 - fx) / cols, np.minimum(fy, 1 - fy) / rows) * n
    inside = np.clip((e - 1.5) / 3.0, 0, 1)
    rng = _rng(seed)
    per = rng.random((rows, cols + 1))
    tone = 0.82 + 0.3 * per[row.astype(int) % rows, bx.astype(int) % (cols + 1)]
    big = value_noise(n, 4, seed + 1)
    fine = value_noise(n, 32, seed + 2, 3)
    shade = tone * (0.8 + 0.35 * big) * (0.88 + 0.24 * fine)
    col = _tint(color, shade) * inside[:, :, None] + _tint(joint_color, 0.9 + 0.1 * fine) * (1 - inside[:, :, None])
    height = inside * (0.7 + 0.3 * fine)
    return col, height


def wood(n, color, seed=9, rings=9):
    """Wood grain along X (the picture's width)."""
    y, x = np.mgrid[0:n, 0:n] / n
    warp = value_noise(n, 4, seed) * 2.5 + value_noise(n, 16, seed + 1, 2) * 0.4
    g = np.sin((y * rings + warp) * 2 * np.pi)
    streak = value_noise(n, 64, seed + 2, 2)
    shade = 0.84 + 0.09 * g + 0.12 * streak
    return _tint(color, shade), 0.5 + 0.2 * g


def rough(n, color, seed=13, cells=6, contrast=0.35):
    big = value_noise(n, cells, seed)
    fine = value_noise(n, cells * 8, seed + 1, 3)
    shade = (1 - contrast / 2) + contrast * big
    shade *= 0.9 + 0.2 * fine
    return _tint(color, shade), 0.6 * big + 0.4 * fine


def normal_from_height(height, strength):
    dx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * strength
    dy = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * strength
    nz = np.ones_like(height)
    length = np.sqrt(dx * dx + dy * dy + nz * nz)
    nrm = np.stack([-dx / length, -dy / length, nz / length], axis=-1)
    return nrm * 0.5 + 0.5


def save(path, rgb):
    """Writes an RGB picture (values as stored, rows top to bottom) through Blender as JPEG,
    without any view transform."""
    import bpy
    n_h, n_w = rgb.shape[:2]
    img = bpy.data.images.new(os.path.basename(path), n_w, n_h, alpha=False)
    rgba = np.ones((n_h, n_w, 4), dtype=np.float32)
    rgba[:, :, :3] = rgb[::-1]  # Blender's rows go bottom to top
    img.pixels.foreach_set(rgba.ravel())
    img.filepath_raw = path
    img.file_format = 'JPEG'
    img.save()
    bpy.data.images.remove(img)
    return path
