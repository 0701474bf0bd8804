"""The tower's mechanisms, piece by piece: the rings on their column, the sliding blocks in
their frame, the pistons in their slots, the shell with its blocks and the order panel, the
line tiles with their lamps, the lid on its post, the crank shelf and the side door's crank,
gears and socket, and the sun and moon tablets where they wait. Each piece keeps the shape,
size and pivot of the scene object it dresses; they are laid out in a row for the preview,
and each bakes alone (side by side they stand nowhere in the game)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from vellart import arch, geo, kit  # noqa: E402
from vellart.geo import Part  # noqa: E402
from vellart.model import Model  # noqa: E402

m = Model('ch14/tower_parts', lightmap=512, ao_distance=0.08)
slots = iter((x * 0.5 - 4.0, y * 0.5) for y in range(8) for x in range(16))


def put(part):
    x, y = next(slots)
    return m.add(part, pivot=(x, y, 0), apart=True)


# Rings: four enamelled rings on a bronze column, each with a notch to line up.
col = Part('RingColumn')
col.cyl(0.06, 0.75, 'bronze_dark', segments=20, bevel=0.01)
col.cyl(0.09, 0.04, 'gold', pos=(0, -0.36, 0), segments=20, bevel=0.008)
put(col)
for name, mat in (('RingRose', 'enamel_rose'), ('RingAmber', 'enamel_amber'), ('RingTeal', 'enamel_teal'), ('RingBlue', 'enamel_blue')):
    r = Part(name)
    r.lathe([(0.07, -0.065), (0.24, -0.065), (0.25, -0.05), (0.25, 0.05), (0.24, 0.065), (0.07, 0.065), (0.07, -0.065)], mat, segments=32)
    r.add(geo.torus_bm(0.25, 0.01, 32, 4), 'gold', pos=(0, 0.035, 0))
    r.add(geo.torus_bm(0.25, 0.01, 32, 4), 'gold', pos=(0, -0.035, 0))
    put(r)
notch = Part('RingNotch')
notch.box((0.07, 0.1, 0.04), 'ivory', bevel=0.008)
put(notch)

# Blocks: a frame and eight sliding blocks with a carved face.
frame = Part('BlockFrame')
frame.box((1.2, 0.56, 0.06), 'wood_dark', bevel=0.01)
for x in (-0.28, 0.0, 0.28):
    frame.box((0.02, 0.5, 0.02), 'bronze', pos=(x, 0, -0.035), bevel=0.004)
frame.box((1.14, 0.02, 0.02), 'bronze', pos=(0, 0, -0.035), bevel=0.004)
put(frame)
block = Part('Block')
block.box((0.22, 0.2, 0.14), 'enamel_blue', bevel=0.018)
put(block)
bface = Part('BlockFace')
bface.box((0.12, 0.1, 0.005), 'enamel_sky', bevel=0.002)
arch.cloud_scroll(bface, (0, 0), 0.09, mat='gold', z=-0.004, radius=0.003)
put(bface)

# Pistons: slots, marks, rods in two colours with their heads.
for name, shape, size, mat in (('PistonSlot', 'box', (0.1, 0.02, 0.36), 'shadow'), ('PistonMark', 'box', (0.26, 0.01, 0.02), 'gold'),
                               ('PistonHead', 'box', (0.14, 0.14, 0.03), 'ivory')):
    p = Part(name)
    kit.shaped(p, shape, size, mat)
    put(p)
for name, mat in (('PistonRodPurple', 'enamel_purple'), ('PistonRodAmber', 'enamel_amber')):
    p = Part(name)
    p.box((0.12, 0.12, 0.32), mat, bevel=0.015)
    for z in (-0.1, 0.0, 0.1):
        p.box((0.125, 0.125, 0.012), 'bronze', pos=(0, 0, z), bevel=0.003)
    put(p)

# The shell: a bronze disc with grooves and green blocks, a hub, the button; the order panel.
shell = Part('ShellDisc')
shell.cyl(0.43, 0.03, 'bronze', segments=36, bevel=0.006)
shell.add(geo.torus_bm(0.41, 0.008, 36, 4), 'gold', pos=(0, 0.015, 0))
put(shell)
for name, shape, size, mat in (('ShellHub', 'cylinder', (0.26, 0.03, 0.26), 'bronze_dark'),
                               ('ShellGroove', 'box', (0.2, 0.01, 0.05), 'shadow'),
                               ('ShellArrow', 'box', (0.06, 0.012, 0.03), 'ivory'),
                               ('ShellPip', 'box', (0.014, 0.006, 0.014), 'lacquer_black'),
                               ('ShellButtonBase', 'box', (0.2, 0.02, 0.2), 'bronze_dark'),
                               ('OrderSlab', 'box', (0.34, 0.34, 0.02), 'stone_dark'),
                               ('OrderCore', 'cylinder', (0.09, 0.004, 0.09), 'bronze'),
                               ('OrderFace', 'box', (0.075, 0.075, 0.01), 'enamel_green'),
                               ('OrderMark', 'box', (0.034, 0.014, 0.004), 'ivory')):
    p = Part(name)
    kit.shaped(p, shape, size, mat)
    put(p)
sb = Part('ShellBlock')
sb.box((0.1, 0.06, 0.1), 'enamel_green', bevel=0.012)
sb.box((0.104, 0.01, 0.104), 'gold', pos=(0, -0.02, 0), bevel=0.003)
put(sb)
btn = Part('ShellButton')
btn.cyl(0.06, 0.05, 'enamel_red', segments=24, bevel=0.015)
btn.add(geo.torus_bm(0.06, 0.008, 24, 4), 'gold', pos=(0, -0.015, 0))
put(btn)

# The line tiles: jade tiles with a gold line, the end pieces, the lamps and their covers.
tile = Part('LineTile')
tile.box((0.2, 0.2, 0.03), 'enamel_teal', bevel=0.01)
tile.box((0.21, 0.21, 0.01), 'gold', pos=(0, 0, 0.012), bevel=0.003)
put(tile)
for name, shape, size, mat in (('LineStrip', 'box', (0.2, 0.05, 0.005), 'gold'), ('LineEnd', 'box', (0.12, 0.05, 0.02), 'gold'),
                               ('LineCover', 'box', (0.16, 0.16, 0.02), 'bronze_dark')):
    p = Part(name)
    kit.shaped(p, shape, size, mat)
    put(p)
lamp = Part('LineLamp')
lamp.add(geo.sphere_bm(0.05, 16, 8, squash=(1, 1, 0.6)), 'paper_lamp')
lamp.add(geo.torus_bm(0.05, 0.008, 16, 4), 'bronze', rot=(90, 0, 0))
put(lamp)

# The lid puzzle: a ledge, the post, the amber cap (lying on its back in its own frame)
# with its white stripe, and the turn arrow.
for name, shape, size, mat in (('Ledge', 'box', (0.7, 0.06, 0.3), 'stone'), ('LidPost', 'box', (0.2, 0.25, 0.2), 'stone_dark'),
                               ('LidStripe', 'box', (0.04, 0.005, 0.14), 'ivory'),
                               ('ArrowBar', 'box', (0.2, 0.025, 0.01), 'gold'), ('ArrowHead', 'box', (0.07, 0.022, 0.01), 'gold')):
    p = Part(name)
    kit.shaped(p, shape, size, mat)
    put(p)
cap = Part('LidCap')
cap.lathe([(0, -0.045), (0.12, -0.045), (0.13, -0.03), (0.13, 0.02), (0.11, 0.04), (0.05, 0.045), (0, 0.045)], 'enamel_amber', segments=32)
for k in range(12):
    a = 2 * math.pi * k / 12
    cap.box((0.012, 0.06, 0.012), 'bronze', pos=(math.cos(a) * 0.13, -0.005, math.sin(a) * 0.13), bevel=0.003)
put(cap)

# The crank shelf and the side door: pegs, the crank lying on them, the door plate, the
# socket, the boss and arm of the fitted crank, two gears and their teeth, the shelf.
for name, shape, size, mat in (('CrankPeg', 'box', (0.03, 0.03, 0.08), 'bronze'), ('DoorPlate', 'box', (0.8, 0.6, 0.02), 'stone_warm'),
                               ('Socket', 'box', (0.1, 0.1, 0.03), 'enamel_red'), ('Shelf', 'box', (0.3, 0.02, 0.25), 'wood_dark'),
                               ('GearTooth', 'box', (0.02, 0.05, 0.005), 'ivory'),
                               ('CrankBar', 'box', (0.3, 0.04, 0.04), 'iron_rust'), ('CrankGrip', 'box', (0.04, 0.16, 0.04), 'wood_dark'),
                               ('ArmBar', 'box', (0.16, 0.035, 0.03), 'iron_rust'), ('ArmGrip', 'box', (0.035, 0.035, 0.08), 'wood_dark'),
                               ('ArrowArc', 'box', (0.07, 0.014, 0.008), 'enamel_amber'),
                               ('ArrowTip', 'box', (0.04, 0.04, 0.008), 'enamel_amber')):
    p = Part(name)
    kit.shaped(p, shape, size, mat)
    put(p)
boss = Part('CrankBoss')  # lying on its back in its own frame
boss.cyl(0.05, 0.04, 'bronze', segments=24, bevel=0.008)
boss.box((0.03, 0.042, 0.03), 'shadow', bevel=0)
put(boss)
for name, r in (('GearA', 0.1), ('GearB', 0.07)):
    g = Part(name)  # lying on its back in its own frame
    kit.gear(g, r, 0.02, 'bronze', teeth=14 if r > 0.08 else 10)
    put(g)

# The tablets as they wait in the tower (lying on their backs in their own frames).
for name, mat, inner in (('SunTablet', 'gold', 'enamel_amber'), ('MoonTablet', 'porcelain', 'lacquer_navy')):
    t = Part(name)
    t.cyl(0.1, 0.03, mat, segments=32, bevel=0.006)
    t.cyl(0.05 if name == 'SunTablet' else 0.07, 0.032, inner, pos=(0 if name == 'SunTablet' else 0.03, 0.001, 0), segments=24)
    put(t)

m.finish()
