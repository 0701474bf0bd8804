"""The pictures the thunder god's eye shows, one per position of his ring of drums (the eye dial
tints them with the drum's colour): an iris with one, two and three lightning strokes, white
on dark so that the tint shows. Written as assets/Pictures/15/eye0.png .. eye2.png (128 x 128),
drawn point by point; runs inside Blender like the models (or with any Python 3)."""
import math
import os
import struct
import zlib

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
OUT = os.path.join(REPO, 'assets', 'Pictures', '15')
N = 128


def png(path, pixels):
    raw = b''.join(b'\x00' + bytes(row) for row in pixels)
    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', N, N, 8, 2, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def bolt_distance(px, py, angle):
    """Distance from (px, py) (centred, unit radius) to a zigzag stroke from the middle outward."""
    pts = [(0.18, 0.0), (0.42, 0.12), (0.4, -0.05), (0.78, 0.06)]
    c, s = math.cos(angle), math.sin(angle)
    pts = [(x * c - y * s, x * s + y * c) for x, y in pts]
    best = 9.0
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
    return best


def picture(strokes):
    rows = []
    for j in range(N):
        row = []
        for i in range(N):
            x, y = (i + 0.5) / N * 2 - 1, (j + 0.5) / N * 2 - 1
            r = math.hypot(x, y)
            v = 0.12
            if r < 0.95:
                v = 0.35 + 0.3 * (0.5 + 0.5 * math.cos(r * 22))        # the iris's rings
            if abs(r - 0.95) < 0.04:
                v = 1.0                                                   # its bright rim
            if r < 0.2:
                v = 0.04                                                  # the pupil
            for k in range(strokes):
                if bolt_distance(x, y, math.pi / 2 + 2 * math.pi * k / strokes) < 0.055:
                    v = 1.0
            g = int(max(0.0, min(1.0, v)) * 255)
            row += [g, g, g]
        rows.append(row)
    return rows


os.makedirs(OUT, exist_ok=True)
for k in range(3):
    png(os.path.join(OUT, 'eye%d.png' % k), picture(k + 1))
print('vellart: ch15/eye_pictures: 3 pictures in assets/Pictures/15')
