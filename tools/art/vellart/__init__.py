"""Vellamar's model-building library, run inside Blender (blender -b --python ...).

Coordinates: every function takes the game's coordinates (left-handed, +X right, +Y up,
+Z forward, the front of a thing facing -Z toward the player). Blender is right-handed and
Z-up; a game point (x, y, z) is built at Blender (x, z, y), so Blender's front view shows the
game's front. The glTF exporter then writes (x, y, -z): a reader gets the game's local
coordinates back by negating Z (and turning the triangles' winding).
"""
