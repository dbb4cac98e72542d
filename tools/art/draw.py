#!/usr/bin/env python3
"""Draws the game's reward, chest and unit-component sprites as vector atlases (shapes the UI rasterises).

Run from the repository root: python3 tools/art/draw.py  (--check: only say whether the files are up to
date; --preview DIR: cards laid out as on screen, for saltfire-sim sprites)
Writes assets/ui/Rewards.json (icons found by their ids alone), assets/ui/sprites/Units.json
("Sprites/Units/<name>"), assets/ui/Cards.json (card frames by rarity, "UI/Cards/..."), assets/ui/Icons.json
(inline text icons, "UI/Icons/..."), assets/ui/Dialogue.json (the dialogue box, "UI/Dialogue/...") and
assets/characters/Portraits.json (the story characters' busts, "Sprites/Characters/...").
Deterministic: the same script writes the same files.

Every picture is drawn once on a 100 x 100 board (y down) and scaled to the sizes the screens ask for;
greyed ("Deactive") looks are the same shapes desaturated.
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

INK = "#1A2230"  # the outline of every object, as on the UI's buttons
SIZES = {"Small": 48, "Medium": 96, "Large": 256, "ExtraLarge": 320}


# ---------------------------------------------------------------- colours

def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    a = int(h[6:8], 16) if len(h) == 8 else 255
    return r, g, b, a


def hexc(r, g, b, a=255):
    clamp = lambda v: max(0, min(255, int(round(v))))
    text = "#%02X%02X%02X" % (clamp(r), clamp(g), clamp(b))
    return text if a == 255 else text + "%02X" % clamp(a)


def grey(hex_colour):
    r, g, b, a = rgba(hex_colour)
    luma = 0.3 * r + 0.59 * g + 0.11 * b
    mix = lambda c: (c * 0.12 + luma * 0.88) * 0.82
    return hexc(mix(r), mix(g), mix(b), a)


def shade(hex_colour, factor):
    r, g, b, a = rgba(hex_colour)
    return hexc(r * factor, g * factor, b * factor, a)


# ---------------------------------------------------------------- the board

def polar(cx, cy, rx, ry, degrees):
    """The point `degrees` clockwise from straight up on the ellipse of radii (rx, ry) about (cx, cy)."""
    t = math.radians(degrees)
    return (cx + rx * math.sin(t), cy - ry * math.cos(t))


class Board:
    """Shapes on the 100 x 100 board; `Render` scales them to a sprite."""

    def __init__(self):
        self.shapes = []

    def add(self, shape, fill, gradient=None, outline=None, width=0.0, soft=None, cut=False):
        shape["fill"] = fill
        if gradient:
            shape["gradient"] = gradient
        if outline and width > 0:
            shape["outline"] = outline
            shape["outlineWidth"] = width
        if soft:
            shape["softness"] = soft
        if cut:
            shape["op"] = "cut"
        self.shapes.append(shape)

    def rect(self, x, y, w, h, r, fill, **kw):
        self.add({"shape": "roundRect", "rect": [x, y, w, h], "radius": r}, fill, **kw)

    def circle(self, cx, cy, r, fill, **kw):
        self.add({"shape": "circle", "center": [cx, cy], "radius": r}, fill, **kw)

    def ring(self, cx, cy, r, w, fill, start=0, end=360, **kw):
        self.add({"shape": "ring", "center": [cx, cy], "radius": r, "width": w, "from": start, "to": end}, fill, **kw)

    def line(self, a, b, w, fill, **kw):
        self.add({"shape": "line", "from": list(a), "to": list(b), "width": w}, fill, **kw)

    def poly(self, points, fill, **kw):
        self.add({"shape": "polygon", "points": [list(p) for p in points]}, fill, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, start=0, end=360, n=32, **kw):
        pts = [polar(cx, cy, rx, ry, start + (end - start) * i / n) for i in range(n + 1 if end - start < 360 else n)]
        if end - start < 360:
            pts.append((cx, cy))
        self.poly(pts, fill, **kw)

    def box(self, cx, cy, w, h, angle, fill, **kw):
        """A rectangle turned by `angle` degrees (clockwise) about its centre."""
        a = math.radians(angle)
        ca, sa = math.cos(a), math.sin(a)
        pts = []
        for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
            pts.append((cx + dx * ca - dy * sa, cy + dx * sa + dy * ca))
        self.poly(pts, fill, **kw)

    def star(self, cx, cy, r_out, r_in, points, fill, turn=0, **kw):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            pts.append(polar(cx, cy, r, r, turn + 180.0 * i / points))
        self.poly(pts, fill, **kw)

    def shadow(self, cx, cy, rx, ry, alpha=0x55):
        self.ellipse(cx, cy, rx, ry, "#000000%02X" % alpha, soft=6)

    def render(self, size, scale=None, offset=(0, 0), deactive=False):
        """The shapes for a sprite of `size` pixels; the board is `scale` px per unit, moved by `offset` px."""
        sx = size[0] / 100.0 if scale is None else scale
        ox, oy = offset
        out = []
        for s in self.shapes:
            t = scaled(s, sx, ox, oy, rounding=2)
            for key in ("width", "outlineWidth"):  # nothing thinner than a pixel
                if key in t:
                    t[key] = max(1.0, t[key])
            t["softness"] = round(max(1.0, t.get("softness", 1.0) * (sx if "softness" in s else 1.0)), 2)
            if t["softness"] == 1.0:
                del t["softness"]
            if deactive:
                for key in ("fill", "gradient", "outline"):
                    if key in t:
                        t[key] = grey(t[key])
            out.append(t)
        return out


def sprite(name, size, shapes):
    return {"name": name, "size": list(size), "shapes": shapes}


# ---------------------------------------------------------------- chests

CHESTS = {
    # assetId: wood top, wood bottom, metal light, metal dark, lock, gem
    "ChestStarter": ("#D9A064", "#9A622E", "#E8CF9A", "#A7864F", "#B8BEC6", None),
    "ChestWooden": ("#B06A33", "#6E3B17", "#A9B3BE", "#5E6874", "#D9A93A", None),
    "ChestSilver": ("#3A6EA5", "#1D3A5E", "#F2F6FA", "#98A7B7", "#E6EEF5", "#5BB8F0"),
    "ChestGolden": ("#C2402F", "#701A13", "#FFE48A", "#D08A1C", "#FFD36B", "#3FD0A0"),
}


def chest_body(b, wood, wood2, metal, metal2, studs):
    b.rect(12, 50, 76, 36, 5, wood, gradient=wood2, outline=INK, width=2.2)
    for x in (16, 28, 40, 52, 64, 76):  # planks
        b.line((x + 6, 54), (x + 6, 83), 1.0, shade(wood2, 0.8))
    for x in (20, 73):  # straps
        b.rect(x, 50, 7, 36, 1.5, metal, gradient=metal2, outline=INK, width=1.6)
    b.rect(10, 82, 80, 6, 2.5, metal, gradient=metal2, outline=INK, width=1.6)
    if studs:
        for x in (23.5, 76.5):
            for y in (58, 70):
                b.circle(x, y, 1.6, shade(metal2, 0.7))


def chest_lock(b, lock, gem, y=46):
    b.rect(41, y, 18, 20, 4, lock, gradient=shade(lock, 0.7), outline=INK, width=1.8)
    if gem:
        b.star(50, y + 9, 5.2, 3.0, 4, gem, outline=INK, width=1.0)
    else:
        b.circle(50, y + 8, 2.6, INK)
        b.poly([(48.6, y + 9), (51.4, y + 9), (52.2, y + 15), (47.8, y + 15)], INK)


def closed_chest(asset):
    wood, wood2, metal, metal2, lock, gem = CHESTS[asset]
    b = Board()
    b.shadow(50, 88, 42, 7)
    chest_body(b, wood, wood2, metal, metal2, asset != "ChestStarter")
    if asset == "ChestStarter":
        # A plain crate: a flat lid and a rope tied round it.
        b.rect(10, 34, 80, 20, 4, wood, gradient=wood2, outline=INK, width=2.2)
        b.rect(15, 37, 70, 5, 2.5, "#FFFFFF30")
        b.rect(46, 32, 8, 24, 2, metal, gradient=metal2, outline=INK, width=1.4)
        b.circle(50, 34, 5, metal, outline=INK, width=1.4)
        b.poly([(47, 36), (40, 46), (44, 47), (50, 38)], metal, outline=INK, width=1.2)
        b.poly([(53, 36), (60, 46), (56, 47), (50, 38)], metal, outline=INK, width=1.2)
    else:
        # The domed lid.
        b.rect(11, 22, 78, 34, 15, wood, gradient=wood2, outline=INK, width=2.2)
        b.rect(16, 26, 68, 8, 4, "#FFFFFF30")
        for x in (20, 73):
            b.rect(x, 22, 7, 34, 2, metal, gradient=metal2, outline=INK, width=1.6)
    b.rect(9, 46, 82, 8, 3, metal, gradient=metal2, outline=INK, width=1.8)
    chest_lock(b, lock, gem)
    if asset == "ChestGolden":
        b.star(84, 20, 7, 2, 4, "#FFF6C8")
        b.star(15, 30, 4.5, 1.4, 4, "#FFF6C8")
    if asset == "ChestSilver":
        b.star(82, 24, 5, 1.5, 4, "#FFFFFF")
    return b


def open_chest(asset):
    wood, wood2, metal, metal2, lock, gem = CHESTS[asset]
    b = Board()
    b.shadow(50, 88, 42, 7)
    # The lid thrown back, its inside showing.
    b.poly([(14, 46), (86, 46), (80, 12), (20, 12)], shade(wood2, 0.75), gradient=wood2, outline=INK, width=2.2)
    for x in (26, 68):
        b.poly([(x - 1, 46), (x + 7, 46), (x + 6, 12), (x + 1, 12)], metal2, outline=INK, width=1.4)
    # The hoard.
    b.rect(12, 44, 76, 12, 5, "#2A1A10")
    # Light pouring out of the chest, fading upwards.
    for angle in (-44, -22, 0, 22, 44):
        t = math.radians(angle)
        b.poly([(50 - 6, 50), (50 + 44 * math.sin(t - 0.13), 50 - 44 * math.cos(t - 0.13)),
                (50 + 44 * math.sin(t + 0.13), 50 - 44 * math.cos(t + 0.13)), (50 + 6, 50)], "#FFE9A000",
               gradient="#FFF1B0B0", soft=2)
    b.circle(50, 46, 18, "#FFF1B080", soft=12)

    for i, (cx, cy) in enumerate([(30, 48), (40, 45), (51, 44), (62, 45), (71, 48), (35, 50), (58, 49), (47, 50)]):
        b.circle(cx, cy, 6.5, "#FFE27A", gradient="#E09A1A", outline="#7A460C", width=1.2)
    b.star(50, 40, 7, 2.4, 4, "#FFFFFF")
    chest_body(b, wood, wood2, metal, metal2, asset != "ChestStarter")
    b.rect(9, 48, 82, 7, 3, metal, gradient=metal2, outline=INK, width=1.8)
    chest_lock(b, lock, gem, y=52)
    return b


# ---------------------------------------------------------------- reward icons

def icon_star():
    b = Board()
    b.shadow(50, 90, 30, 5)
    b.star(50, 52, 46, 20, 5, "#FFE27A", gradient="#F0A81E", outline="#7A460C", width=3.5)
    b.star(50, 50, 26, 11, 5, "#FFFFFF30")
    b.circle(40, 36, 4, "#FFFFFF70")
    return b


def coin(b, cx, cy, r):
    b.circle(cx, cy, r, "#FFE27A", gradient="#D9881C", outline="#7A460C", width=3)
    b.ring(cx, cy, r * 0.74, r * 0.08, "#B86E10")
    b.star(cx, cy, r * 0.48, r * 0.2, 5, "#F6C453", gradient="#B86E10", outline="#8A5410", width=1.2)
    b.ring(cx, cy, r * 0.86, r * 0.1, "#FFFFFF60", start=-70, end=10)


def icon_gold():
    b = Board()
    b.shadow(50, 90, 36, 5)
    coin(b, 64, 44, 26)
    coin(b, 42, 58, 32)
    return b


def icon_reputation():
    b = Board()
    b.shadow(50, 92, 28, 4)
    # Ribbon tails.
    b.poly([(34, 56), (46, 60), (40, 94), (33, 86), (26, 90)], "#D9503A", gradient="#A8321F", outline=INK, width=2)
    b.poly([(66, 56), (54, 60), (60, 94), (67, 86), (74, 90)], "#D9503A", gradient="#A8321F", outline=INK, width=2)
    # Medal.
    b.star(50, 44, 38, 33, 16, "#F6C453", gradient="#B86E10", outline="#7A460C", width=2.5)
    b.circle(50, 44, 27, "#6CC3F5", gradient="#2E78BF", outline="#0E3A66", width=2.5)
    for dy in (-8, 4):  # rank chevrons
        b.poly([(36, 50 + dy), (50, 38 + dy), (64, 50 + dy), (64, 58 + dy), (50, 46 + dy), (36, 58 + dy)],
               "#FFFFFF", outline="#0E3A66", width=1.5)
    b.ellipse(42, 30, 9, 4, "#FFFFFF50")
    return b


def ship_wheel(b, cx, cy, r, colour, dark):
    for i in range(8):
        t = math.radians(i * 45)
        b.line((cx, cy), (cx + r * 1.28 * math.sin(t), cy - r * 1.28 * math.cos(t)), r * 0.2, colour,
               outline=dark, width=0.8)
    b.ring(cx, cy, r, r * 0.22, colour, outline=dark, width=0.8)
    b.circle(cx, cy, r * 0.3, colour, outline=dark, width=0.8)


def icon_unit_component():
    b = Board()
    b.shadow(50, 92, 32, 5)
    b.box(40, 50, 46, 62, -14, "#5BB8F0", gradient="#2E78BF", outline=INK, width=2.5)
    b.box(60, 50, 46, 62, 10, "#2E5A8A", gradient="#1B3553", outline="#F6C453", width=3.5)
    ship_wheel(b, 60, 50, 12, "#F6C453", "#7A460C")
    return b


# ---------------------------------------------------------------- hulls (side view, bow to the right)

def water(b, y=80, colour="#2E78BF"):
    b.poly([(4, y)] + [(4 + i * 4, y + 2.2 * math.sin(i * 1.3)) for i in range(24)] + [(96, y), (96, y + 9), (4, y + 9)],
           colour + "C0", gradient="#0E3A6600")


def sail_square(b, x, y, w, h, colour="#F4ECD8", stripe=None):
    b.poly([(x, y), (x + w, y), (x + w + 2, y + h), (x - 2, y + h)], colour, gradient=shade(colour, 0.85),
           outline=INK, width=1.4)
    if stripe:
        b.poly([(x + w * 0.38, y), (x + w * 0.62, y), (x + w * 0.64, y + h), (x + w * 0.36, y + h)], stripe)


def mast(b, x, top, bottom, w=2.4):
    b.rect(x - w / 2, top, w, bottom - top, 1, "#6B3A17", outline=INK, width=0.9)


def hull_viking():
    b = Board()
    water(b, 78)
    for x in range(22, 82, 9):  # oars dipping into the sea
        b.line((x + 2, 66), (x - 5, 84), 1.6, "#8A5528", outline=INK, width=0.5)
    mast(b, 50, 8, 64)
    sail_square(b, 27, 12, 46, 34, "#F4ECD8", stripe="#C8372D")
    for x in (31, 65):
        b.poly([(x, 12), (x + 4, 12), (x + 4.4, 46), (x - 0.4, 46)], "#C8372D")
    b.poly([(25, 11), (75, 11), (75, 14.5), (25, 14.5)], "#6B3A17", outline=INK, width=0.8)
    # Long low hull sweeping up into a dragon's neck at the bow and a curled tail at the stern.
    b.poly([(3, 38), (9, 42), (15, 58), (85, 58), (90, 44), (94, 38), (97, 50), (88, 74), (12, 74), (4, 52)],
           "#B06A33", gradient="#6E3B17", outline=INK, width=2)
    b.poly([(90, 44), (89, 32), (92, 24), (98, 24), (100, 28), (96, 30), (95, 36), (97, 46)], "#B06A33",
           gradient="#8A4B24", outline=INK, width=1.6)
    b.poly([(93, 24), (95, 18), (96, 24)], "#C8372D", outline=INK, width=0.8)  # the dragon's crest
    b.circle(95.5, 26.5, 1.2, "#FFE27A")
    b.ring(7, 33, 5, 3.2, "#B06A33", start=150, end=450, outline=INK, width=0.8)
    for i, x in enumerate(range(22, 82, 9)):  # shields
        col = "#C8372D" if i % 2 == 0 else "#F6C453"
        b.circle(x, 58, 5, col, outline=INK, width=1.2)
        b.circle(x, 58, 1.4, "#A7B0BA")
    b.line((14, 67), (86, 67), 1.2, "#5A2F12")
    return b


def hull_caravel():
    b = Board()
    water(b, 78)
    mast(b, 36, 18, 62)
    mast(b, 62, 12, 62)
    # Lateen sails: each hangs from a long slanted yard, low at the bow end.
    for yard_aft, yard_fore, clew in (((48, 6), (82, 38), (52, 56)), ((24, 14), (50, 36), (27, 56))):
        b.poly([yard_aft, yard_fore, clew], "#F4ECD8", gradient="#DCCFB0", outline=INK, width=1.4)
        inset = lambda p, k: (p[0] + (clew[0] - p[0]) * k, p[1] + (clew[1] - p[1]) * k)
        b.line(inset(yard_aft, 0.18), inset(yard_fore, 0.18), 2.2, "#C8372D")  # a red band below the yard
        b.line(yard_aft, yard_fore, 2, "#6B3A17", outline=INK, width=0.5)
    b.poly([(62, 12), (72, 15), (62, 18)], "#C8372D", outline=INK, width=0.6)
    # Rounded hull, high stern.
    b.poly([(8, 48), (24, 50), (26, 58), (86, 58), (94, 52), (88, 68), (76, 78), (22, 78), (12, 68)], "#D9A064",
           gradient="#8A5528", outline=INK, width=2)
    b.rect(8, 44, 18, 8, 2, "#8A5528", outline=INK, width=1.4)
    b.line((14, 64), (88, 62), 1.6, "#F6C453")
    b.poly([(94, 52), (99, 46), (96, 54)], "#6B3A17", outline=INK, width=0.8)
    return b


def hull_galleon():
    b = Board()
    water(b, 80)
    for x, top, sails in ((30, 10, 2), (52, 4, 3), (74, 12, 2)):
        mast(b, x, top, 58)
        for i in range(sails):
            w = 20 - i * 2
            sail_square(b, x - w / 2, top + 6 + i * 15 - (0 if sails == 2 else 2), w, 12, "#F4ECD8")
    b.poly([(52, 4), (62, 7), (52, 10)], "#C8372D")
    # Big hull with a tall stern castle.
    b.poly([(6, 38), (24, 38), (26, 50), (80, 52), (92, 46), (97, 44), (92, 62), (80, 80), (20, 80), (8, 64)],
           "#8A4B24", gradient="#4A2410", outline=INK, width=2.2)
    b.rect(6, 36, 20, 6, 2, "#F6C453", outline=INK, width=1.2)
    for x in (10, 17):
        b.rect(x, 44, 5, 6, 1, "#FFE27A", outline=INK, width=0.8)  # stern windows
    b.line((12, 56), (90, 56), 2.2, "#F6C453")
    for x in range(24, 86, 10):
        b.rect(x, 62, 5, 5, 1, "#1A1410", outline="#F6C453", width=0.8)
    return b


def hull_frigate():
    b = Board()
    water(b, 80)
    for x, top in ((28, 10), (50, 4), (72, 10)):
        mast(b, x, top, 58)
        sail_square(b, x - 10, top + 6, 20, 14, "#F4ECD8")
        sail_square(b, x - 8, top + 22, 16, 12, "#F4ECD8")
    b.poly([(50, 4), (64, 6), (50, 9)], "#5BB8F0", outline=INK, width=0.8)
    b.line((72, 14), (98, 46), 1.2, "#6B3A17")  # bowsprit stay
    # Sleek black hull with a white gun stripe.
    b.poly([(6, 52), (86, 54), (98, 46), (92, 64), (82, 78), (16, 78), (8, 66)], "#2A2F38", gradient="#12151B",
           outline=INK, width=2.2)
    b.poly([(9, 58), (92, 58), (90, 64), (11, 64)], "#F4ECD8")
    for x in range(16, 88, 8):
        b.rect(x, 59, 4, 4, 0.6, "#12151B")
    b.line((86, 54), (99, 44), 2, "#6B3A17")
    return b


def junk_sail(b, x, y, w, h, colour):
    b.poly([(x, y + h), (x + w, y + h), (x + w * 0.92, y), (x + w * 0.25, y + h * 0.08)], colour,
           gradient=shade(colour, 0.75), outline=INK, width=1.4)
    for i in range(1, 5):  # battens, from luff to leech
        yy = y + h * i / 5
        left = x + w * 0.25 * (1 - (yy - y - h * 0.08) / (h * 0.92)) + 1
        right = x + w * (0.92 + 0.08 * (yy - y) / h) - 1
        b.line((left, yy), (right, yy), 1.1, "#5A2F12")


def hull_junk():
    b = Board()
    water(b, 78)
    mast(b, 30, 14, 60)
    mast(b, 60, 6, 60)
    junk_sail(b, 42, 10, 34, 44, "#E2703A")
    junk_sail(b, 16, 20, 26, 34, "#E2703A")
    b.poly([(60, 6), (70, 9), (60, 12)], "#F6C453")
    # Hull with a square raised stern and a blunt bow.
    b.poly([(4, 36), (20, 38), (22, 56), (80, 56), (94, 48), (90, 64), (80, 78), (18, 78), (8, 62)], "#A5322A",
           gradient="#5E1712", outline=INK, width=2)
    b.rect(4, 34, 18, 6, 1.5, "#F6C453", outline=INK, width=1.2)
    b.line((10, 62), (90, 60), 1.8, "#F6C453")
    b.circle(82, 62, 3.4, "#F4ECD8", outline=INK, width=1)  # the painted eye
    b.circle(83, 62, 1.5, INK)
    return b


def hull_ironclad():
    b = Board()
    water(b, 78)
    # Smoke.
    for cx, cy, r in ((50, 10, 6), (40, 6, 5), (31, 5, 4)):
        b.circle(cx, cy, r, "#9AA3AD", gradient="#6E7782", outline="#3B4350", width=1)
    b.rect(50, 16, 10, 26, 2, "#3B4350", gradient="#23282F", outline=INK, width=1.6)  # funnel
    b.rect(49, 16, 12, 4, 1, "#C8372D", outline=INK, width=1)
    b.poly([(26, 56), (32, 38), (74, 38), (82, 56)], "#6E7782", gradient="#4A525C", outline=INK, width=2)  # casemate
    for x in (38, 50, 62):
        b.rect(x, 44, 6, 5, 1, "#1A1E24")
    b.line((80, 36), (80, 20), 1.2, "#23282F")
    b.poly([(80, 20), (90, 23), (80, 27)], "#5BB8F0")
    # Low iron hull with a ram bow.
    b.poly([(6, 56), (90, 56), (98, 70), (86, 78), (14, 78), (6, 66)], "#59616B", gradient="#2C3138", outline=INK,
           width=2.2)
    for x in range(12, 90, 7):
        b.circle(x, 60, 0.9, "#A7B0BA")
    b.line((10, 66), (92, 66), 1.4, "#A7B0BA")
    return b


# ---------------------------------------------------------------- weapons

def wheel(b, cx, cy, r):
    b.circle(cx, cy, r, "#8A4B24", gradient="#4A2410", outline=INK, width=1.8)
    for t in (0, 60, 120):
        a = math.radians(t)
        b.line((cx - r * 0.8 * math.sin(a), cy - r * 0.8 * math.cos(a)),
               (cx + r * 0.8 * math.sin(a), cy + r * 0.8 * math.cos(a)), 1.4, "#D9A064")
    b.circle(cx, cy, r * 0.28, "#A7B0BA", outline=INK, width=0.8)


def weapon_cannon():
    b = Board()
    b.shadow(50, 86, 40, 6)
    for cx, cy in ((80, 80), (89, 80), (84.5, 72)):
        b.circle(cx, cy, 5, "#3B4350", gradient="#1A1E24", outline=INK, width=1.2)
    b.poly([(14, 62), (62, 56), (66, 78), (12, 80)], "#B06A33", gradient="#6E3B17", outline=INK, width=2)  # carriage
    b.box(44, 46, 64, 18, -14, "#4A525C", gradient="#1F242B", outline=INK, width=2.2)  # barrel
    b.box(76, 38, 6, 22, -14, "#59616B", outline=INK, width=1.6)  # muzzle ring
    b.box(20, 52, 10, 20, -14, "#59616B", outline=INK, width=1.6)
    b.circle(12, 56, 5, "#4A525C", outline=INK, width=1.6)  # cascabel
    b.box(44, 42, 40, 3, -14, "#FFFFFF30")
    wheel(b, 24, 76, 10)
    wheel(b, 54, 76, 10)
    return b


def weapon_chain_shot():
    b = Board()
    b.shadow(50, 88, 36, 5)
    for y in (30, 48, 66):  # speed lines
        b.line((4, y), (22, y), 3, "#5BB8F0A0")
    pts = [(30 + i * 8.2, 58 - 22 * math.sin(i / 5 * math.pi) * 0.6) for i in range(6)]
    for i, (x, y) in enumerate(pts):
        b.ring(x, y, 4.2, 2.4, "#A7B0BA", outline=INK, width=0.8)
    b.circle(24, 60, 16, "#4A525C", gradient="#1A1E24", outline=INK, width=2.2)
    b.circle(80, 60, 16, "#4A525C", gradient="#1A1E24", outline=INK, width=2.2)
    for cx in (24, 80):
        b.circle(cx - 5, 54, 4, "#FFFFFF40")
    return b


def flame(b, x, y, length, spread):
    b.poly([(x, y - 3), (x + length * 0.5, y - spread), (x + length, y - spread * 0.7), (x + length * 0.9, y),
            (x + length, y + spread * 0.8), (x + length * 0.45, y + spread), (x, y + 3)], "#FF6B3A",
           gradient="#C8372D", outline="#7A1E10", width=1.5)
    b.poly([(x, y - 2), (x + length * 0.45, y - spread * 0.6), (x + length * 0.75, y - spread * 0.3),
            (x + length * 0.7, y + spread * 0.4), (x + length * 0.4, y + spread * 0.6), (x, y + 2)], "#FFB43A")
    b.poly([(x, y - 1.2), (x + length * 0.35, y - spread * 0.25), (x + length * 0.45, y + spread * 0.2),
            (x, y + 1.2)], "#FFF1B0")


def weapon_flamethrower():
    b = Board()
    b.shadow(40, 88, 30, 5)
    b.rect(8, 40, 22, 44, 10, "#D9A064", gradient="#8A5528", outline=INK, width=2)  # oil cask
    for y in (48, 74):
        b.rect(7, y, 24, 4, 1.5, "#59616B", outline=INK, width=1)
    b.line((26, 46), (42, 46), 4, "#A7B0BA", outline=INK, width=1)
    b.rect(36, 38, 20, 16, 3, "#F6C453", gradient="#B86E10", outline=INK, width=1.8)  # brass body
    b.poly([(54, 41), (66, 43), (66, 49), (54, 51)], "#F6C453", gradient="#B86E10", outline=INK, width=1.6)
    flame(b, 66, 46, 32, 16)
    b.rect(42, 54, 6, 14, 2, "#6B3A17", outline=INK, width=1.4)  # grip
    return b


def harpoon_head(b, x, y, angle, length):
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    tip = (x + dx * length, y + dy * length)
    at = lambda along, side: (x + dx * along + nx * side, y + dy * along + ny * side)
    b.line(at(0, 0), at(length - 10, 0), 3.2, "#8A4B24", outline=INK, width=0.8)
    b.poly([tip, at(length - 14, 9), at(length - 11, 3), at(length - 20, 3), at(length - 20, -3), at(length - 11, -3),
            at(length - 14, -9)], "#E6EEF5", gradient="#98A7B7", outline=INK, width=1.6)


def weapon_harpoon():
    b = Board()
    b.shadow(36, 88, 30, 5)
    # Rope coil.
    for r in (14, 10, 6):
        b.ring(24, 74, r, 3.2, "#D9B77A", outline="#7A5A2A", width=0.8)
    b.line((36, 72), (60, 60), 1.6, "#D9B77A")
    # Swivel gun.
    b.poly([(36, 86), (44, 62), (52, 62), (60, 86)], "#6B3A17", gradient="#3D200C", outline=INK, width=1.8)
    b.box(52, 52, 46, 11, -28, "#4A525C", gradient="#23282F", outline=INK, width=2)
    b.circle(48, 60, 5, "#A7B0BA", outline=INK, width=1.4)
    harpoon_head(b, 66, 44, -28, 34)
    return b


def weapon_mortar():
    b = Board()
    b.shadow(46, 88, 36, 6)
    # The shell's arc.
    for i in range(5):
        t = i / 5
        b.circle(56 + t * 30, 44 - 34 * math.sin(t * math.pi * 0.9), 1.6, "#FFFFFFB0")
    b.circle(88, 20, 7, "#3B4350", gradient="#1A1E24", outline=INK, width=1.4)
    b.line((88, 13), (90, 8), 1.4, "#F6C453")
    b.rect(12, 66, 64, 18, 3, "#8A4B24", gradient="#4A2410", outline=INK, width=2)  # bed
    barrel = lambda along, side: (40 + 0.53 * along - 0.85 * side, 62 - 0.85 * along - 0.53 * side)
    b.poly([barrel(-4, -13), barrel(-4, 13), barrel(22, 14), barrel(30, 18), barrel(34, 18), barrel(34, -18),
            barrel(30, -18), barrel(22, -14)], "#C88A3A", gradient="#7A4A18", outline=INK, width=2.2)
    b.poly([barrel(8, -14), barrel(8, 14), barrel(12, 14), barrel(12, -14)], "#E2B96A", outline=INK, width=1.2)
    b.poly([barrel(32, -15), barrel(32, 15), barrel(35, 12), barrel(35, -12)], "#1A1410")
    b.circle(40, 62, 6, "#A7B0BA", outline=INK, width=1.4)
    return b


def rocket(b, x, y, angle, length, colour):
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    b.box(x + dx * length / 2, y + dy * length / 2, length, 6, angle, colour, gradient=shade(colour, 0.7),
          outline=INK, width=1.2)
    nx, ny = -dy, dx
    tip = (x + dx * (length + 7), y + dy * (length + 7))
    b.poly([tip, (x + dx * length + nx * 3.6, y + dy * length + ny * 3.6),
            (x + dx * length - nx * 3.6, y + dy * length - ny * 3.6)], "#F4ECD8", outline=INK, width=1)


def weapon_rocket_battery():
    b = Board()
    b.shadow(44, 88, 38, 6)
    # One rocket already away.
    flame(b, 62, 30, -16, 5)
    rocket(b, 64, 30, -36, 14, "#C8372D")
    b.poly([(10, 84), (22, 56), (28, 58), (18, 84)], "#6B3A17", outline=INK, width=1.4)  # legs
    b.poly([(76, 84), (62, 60), (68, 58), (84, 84)], "#6B3A17", outline=INK, width=1.4)
    b.box(44, 56, 56, 26, -30, "#B06A33", gradient="#6E3B17", outline=INK, width=2)  # rack
    for i in range(3):
        for j in range(2):
            ox = 24 + i * 10 + j * 6
            oy = 70 - i * 6 + j * -10
            rocket(b, ox, oy, -30, 30, "#C8372D" if (i + j) % 2 == 0 else "#F6C453")
    return b


# ---------------------------------------------------------------- captains

SKIN = ("#F1C49A", "#D39A6E")


def bust(b, coat, coat2, skin=SKIN, collar=None):
    b.shadow(50, 96, 36, 4)
    b.poly([(14, 100), (18, 80), (32, 70), (68, 70), (82, 80), (86, 100)], coat, gradient=coat2, outline=INK,
           width=2.2)
    b.rect(42, 58, 16, 16, 5, skin[1], outline=INK, width=1.6)  # neck
    if collar:
        b.poly([(36, 70), (50, 84), (64, 70), (58, 68), (50, 76), (42, 68)], collar, outline=INK, width=1.4)
    b.circle(30, 46, 6, skin[0], outline=INK, width=1.6)  # ears
    b.circle(70, 46, 6, skin[0], outline=INK, width=1.6)
    b.circle(50, 44, 20, skin[0], gradient=skin[1], outline=INK, width=2.2)


def coat_edge(y):
    """Where the left side of the bust's coat is at height y (the right side mirrors it)."""
    return 18 - (y - 80) / 5 if y >= 80 else 18 + (80 - y) * 1.4


def face(b, brows="#5A3A20", eye_patch=False, grin=False, y=44):
    b.line((39, y - 6), (46, y - 5), 2.2, brows)
    b.line((54, y - 5), (61, y - 6), 2.2, brows)
    b.circle(43, y, 2.4, INK)
    if eye_patch:
        b.circle(57, y, 4.6, INK)
        b.line((36, y - 12), (68, y - 2), 1.4, INK)
    else:
        b.circle(57, y, 2.4, INK)
    b.circle(44, y - 0.8, 0.8, "#FFFFFF")
    b.poly([(50, y + 1), (53, y + 7), (48, y + 7)], "#D39A6E")  # nose
    if grin:
        b.ellipse(50, y + 11, 7, 4, "#7A1E10", start=90, end=270)
        b.rect(45, y + 10.5, 10, 2, 1, "#FFFFFF")
    else:
        b.line((45, y + 12), (55, y + 12), 1.6, "#7A3A20")


def captain_bosun():
    b = Board()
    bust(b, "#F4ECD8", "#D9D0BC")
    for y in (78, 86, 94):
        b.poly([(coat_edge(y), y), (100 - coat_edge(y), y), (100 - coat_edge(y + 4), y + 4), (coat_edge(y + 4), y + 4)],
               "#2E78BF")
    b.poly([(18, 80), (32, 70), (36, 100), (14, 100)], "#21384F", outline=INK, width=1.4)  # open jacket
    b.poly([(82, 80), (68, 70), (64, 100), (86, 100)], "#21384F", outline=INK, width=1.4)
    b.ellipse(50, 56, 19, 16, "#8A4B24", start=90, end=270, outline=INK, width=1.6)  # beard
    face(b, brows="#6B3A17")
    b.line((40, 55), (60, 55), 2.4, "#6B3A17")
    b.line((56, 72), (62, 86), 1, "#F6C453")  # whistle chain
    b.rect(60, 86, 6, 3, 1, "#F6C453", outline=INK, width=0.8)
    b.ellipse(50, 30, 22, 18, "#C8372D", start=-90, end=90, outline=INK, width=2)  # knit cap
    b.rect(28, 26, 44, 9, 4, "#A8321F", outline=INK, width=1.8)
    b.circle(50, 11, 5, "#F4ECD8", outline=INK, width=1.4)
    return b


def captain_corsair():
    b = Board()
    bust(b, "#3B2A4A", "#1E1428", collar="#F4ECD8")
    b.poly([(20, 86), (80, 82), (82, 90), (18, 94)], "#C8372D", outline=INK, width=1.2)  # sash
    face(b, brows="#1A1410", eye_patch=True)
    b.ellipse(50, 60, 12, 5, "#3B2A1A80", start=90, end=270)  # stubble
    b.line((42, 54), (58, 54), 2.4, "#1A1410")
    b.ring(30, 54, 3, 1.4, "#F6C453")  # earring
    # Bandana with knot and tails.
    b.ellipse(50, 34, 22, 15, "#C8372D", start=-90, end=90, outline=INK, width=2)
    b.rect(28, 30, 44, 6, 3, "#A8321F", outline=INK, width=1.4)
    for x in (38, 50, 62):
        b.circle(x, 24, 2, "#F4ECD8")
    b.poly([(70, 30), (84, 38), (78, 44), (70, 36)], "#C8372D", outline=INK, width=1.4)
    return b


def captain_admiral():
    b = Board()
    bust(b, "#21384F", "#0E1B29", collar="#F4ECD8")
    for y in (80, 88, 96):  # buttons
        b.circle(50, y, 1.8, "#F6C453")
    for x in (27, 73):  # epaulettes
        b.ellipse(x, 75, 9, 4.5, "#F6C453", outline=INK, width=1.4)
        for i in range(4):
            b.line((x - 6 + i * 4, 78), (x - 6 + i * 4, 84), 1.4, "#F6C453")
    face(b, brows="#E6EEF5")
    for side in (-1, 1):  # white curls over the ears, a bushy moustache
        for dy in (0, 7, 14):
            b.circle(50 + side * 20, 37 + dy, 4.6, "#E6EEF5", gradient="#B8C6D3", outline=INK, width=1)
        b.ellipse(50 + side * 5.5, 55.5, 6.5, 3.2, "#E6EEF5", gradient="#B8C6D3", outline=INK, width=1)
    # Bicorne worn side to side.
    b.poly([(14, 32), (30, 14), (50, 8), (70, 14), (86, 32), (50, 28)], "#1A2230", gradient="#0E1218",
           outline="#F6C453", width=2)
    b.circle(50, 20, 4.5, "#C8372D", outline="#F6C453", width=1.4)
    return b


def captain_navigator():
    b = Board()
    bust(b, "#2F7A4A", "#17442A", collar="#F4ECD8")
    b.line((66, 74), (80, 96), 5, "#F6C453", outline=INK, width=1)  # spyglass over the shoulder
    b.rect(28, 36, 8, 22, 4, "#8A4B24", outline=INK, width=1)  # hair
    b.rect(64, 36, 8, 22, 4, "#8A4B24", outline=INK, width=1)
    face(b, brows="#6B3A17")
    b.ring(43, 44, 4.4, 1.2, "#F6C453")  # spectacles
    b.ring(57, 44, 4.4, 1.2, "#F6C453")
    b.line((47.4, 44), (52.6, 44), 1.1, "#F6C453")
    # Tricorn with a feather.
    b.poly([(20, 30), (50, 10), (80, 30), (50, 36)], "#3D8F5A", gradient="#1E5030", outline=INK, width=2)
    b.line((22, 30), (50, 36), 1.6, "#F6C453")
    b.line((50, 36), (78, 30), 1.6, "#F6C453")
    b.poly([(62, 20), (90, 4), (84, 12), (66, 24)], "#F4ECD8", outline=INK, width=1)
    return b


def captain_gunner():
    b = Board()
    bust(b, "#6B4A2E", "#3D2814")
    b.poly([(34, 74), (66, 74), (70, 100), (30, 100)], "#8A6A48", outline=INK, width=1.4)  # leather apron
    b.rect(46, 80, 8, 8, 2, "#3B4350", outline=INK, width=1)  # powder pouch buckle
    face(b, brows="#A7B0BA")
    b.poly([(38, 55), (50, 52), (62, 55), (64, 60), (50, 57), (36, 60)], "#A7B0BA", outline=INK, width=0.8)
    b.circle(38, 50, 3, "#3B435060")  # soot
    # Flat leather cap with goggles.
    b.ellipse(50, 30, 22, 14, "#6B3A17", start=-90, end=90, outline=INK, width=2)
    b.rect(26, 28, 50, 7, 3, "#4A2410", outline=INK, width=1.4)
    b.rect(34, 20, 32, 8, 3, "#3B4350", outline=INK, width=1.2)
    b.circle(42, 24, 4.2, "#5BB8F0", outline=INK, width=1.4)
    b.circle(58, 24, 4.2, "#5BB8F0", outline=INK, width=1.4)
    return b


def captain_powder_monkey():
    b = Board()
    bust(b, "#E2A83A", "#A8701A", skin=("#F6D2AE", "#DBA77C"))
    b.poly([(32, 70), (42, 70), (40, 100), (30, 100)], "#6B3A17")  # vest
    b.poly([(68, 70), (58, 70), (60, 100), (70, 100)], "#6B3A17")
    # Messy orange hair and a yellow headband.
    spikes = [(28, 38)]
    for i in range(7):
        t = math.radians(-80 + i * 160 / 6)
        spikes.append((50 + 27 * math.sin(t - 0.12), 38 - 24 * math.cos(t - 0.12)))
        spikes.append((50 + 19 * math.sin(t + 0.1), 38 - 15 * math.cos(t + 0.1)))
    spikes.append((72, 38))
    b.poly(spikes, "#E2703A", gradient="#B0441A", outline=INK, width=1.8)
    b.rect(29, 29, 42, 6, 3, "#FFD36B", outline=INK, width=1.4)
    face(b, brows="#B0441A", grin=True)
    for x, y in ((40, 51), (43, 53), (58, 51), (61, 53)):
        b.circle(x, y, 0.9, "#C8703A")  # freckles
    b.circle(62, 50, 3, "#3B435070")  # soot
    b.line((76, 80), (86, 66), 2, "#6B3A17")  # a lit match
    b.circle(87, 64, 3, "#FFB43A")
    b.circle(87, 64, 1.4, "#FFF1B0")
    return b


# ---------------------------------------------------------------- story characters (dialogue portraits)

def character_first_mate():
    """Brannock: a grizzled first mate, grey-streaked beard, blue reefer jacket, a knotted headscarf."""
    b = Board()
    bust(b, "#2E5A88", "#173354", skin=("#E8B48A", "#C98E62"), collar="#F4ECD8")
    for y in (80, 88, 96):  # brass buttons down the jacket
        b.circle(43, y, 1.8, "#F6C453")
        b.circle(57, y, 1.8, "#F6C453")
    b.poly([(40, 70), (50, 80), (60, 70), (56, 86), (44, 86)], "#C8372D", outline=INK, width=1.2)  # neckerchief
    b.ellipse(50, 57, 18, 15, "#8A8F96", gradient="#5E636A", start=90, end=270, outline=INK, width=1.6)  # beard
    b.ellipse(50, 53.5, 8, 3.4, "#A7ADB5", outline=INK, width=1)  # moustache
    face(b, brows="#5E636A")
    b.line((58, 36), (62, 48), 1.4, "#B07A58")  # an old scar over the brow
    b.ring(70, 50, 2.6, 1.2, "#F6C453")  # earring
    # Headscarf with the knot and tails at the back.
    b.ellipse(50, 33, 22, 16, "#2F7A4A", gradient="#1E5030", start=-90, end=90, outline=INK, width=2)
    b.rect(28, 29, 44, 7, 3, "#24613A", outline=INK, width=1.4)
    for x in (36, 46, 56, 64):
        b.circle(x, 23, 1.6, "#F4ECD8")
    b.poly([(70, 30), (86, 40), (80, 46), (70, 37)], "#2F7A4A", outline=INK, width=1.4)
    b.poly([(72, 34), (82, 52), (76, 52), (70, 38)], "#24613A", outline=INK, width=1.2)
    return b


def character_captain_isolde():
    """Isolde: an allied captain, long auburn hair, a red coat with gold trim, a plumed tricorn."""
    b = Board()
    b.rect(27, 36, 10, 40, 5, "#A8481F", gradient="#7A2E12", outline=INK, width=1.2)  # hair behind the shoulders
    b.rect(63, 36, 10, 40, 5, "#A8481F", gradient="#7A2E12", outline=INK, width=1.2)
    bust(b, "#B8322A", "#7A1E18", skin=("#F6D2AE", "#DBA77C"), collar="#F4ECD8")
    b.poly([(18, 80), (32, 70), (35, 100), (14, 100)], "#B8322A", outline="#F6C453", width=1.6)  # gold lapels
    b.poly([(82, 80), (68, 70), (65, 100), (86, 100)], "#B8322A", outline="#F6C453", width=1.6)
    b.circle(50, 84, 3.2, "#5BB8F0", outline="#F6C453", width=1.2)  # a brooch
    face(b, brows="#7A2E12")
    b.line((38.5, 41.5), (36.5, 40), 1, INK)  # lashes
    b.line((61.5, 41.5), (63.5, 40), 1, INK)
    b.ellipse(50, 56, 4, 1.6, "#C8503A")  # lips over the plain mouth
    b.circle(40, 50, 2.6, "#F0A08A60")  # cheeks
    b.circle(60, 50, 2.6, "#F0A08A60")
    b.ellipse(50, 30, 21, 10, "#C2562A", gradient="#8A3A18", start=-90, end=90)  # fringe under the hat
    # Tricorn with a gold edge and a white plume.
    b.poly([(18, 30), (50, 12), (82, 30), (50, 34)], "#1A2230", gradient="#0E1218", outline="#F6C453", width=2)
    b.poly([(56, 20), (88, 2), (92, 8), (62, 24)], "#F4ECD8", gradient="#D9D0BC", outline=INK, width=1)
    b.poly([(60, 22), (84, 12), (86, 16)], "#FFFFFF")
    b.circle(50, 24, 3.4, "#C8372D", outline="#F6C453", width=1.2)
    return b


def character_shipwright():
    """Maren Tull, the shipwright: rolled sleeves, a leather apron, a pencil behind the ear, a hammer."""
    b = Board()
    bust(b, "#D9C8A0", "#B0A07A", skin=("#C98E62", "#A86E48"))
    b.poly([(34, 72), (66, 72), (70, 100), (30, 100)], "#7A5230", gradient="#5A3A20", outline=INK, width=1.4)
    b.line((34, 72), (26, 66), 2, "#5A3A20")  # apron straps
    b.line((66, 72), (74, 66), 2, "#5A3A20")
    b.rect(44, 82, 12, 9, 2, "#5A3A20", outline=INK, width=1)  # the apron's pocket
    b.line((47, 80), (47, 86), 1.6, "#F6C453")  # a rule in the pocket
    # Short dark curls.
    for x, y in ((34, 32), (42, 26), (50, 24), (58, 26), (66, 32), (30, 40), (70, 40)):
        b.circle(x, y, 7, "#2A1A10", gradient="#1A0E08", outline=INK, width=1.2)
    face(b, brows="#2A1A10", grin=True)
    b.circle(41, 50, 2.6, "#E07A5A50")
    b.circle(59, 50, 2.6, "#E07A5A50")
    b.line((70, 36), (80, 26), 2.4, "#F6C453", outline=INK, width=0.8)  # pencil behind the ear
    b.line((80, 26), (82, 24), 2.4, "#3B4350")
    # A mallet over the shoulder.
    b.box(82, 80, 5, 30, -30, "#B07A48", gradient="#7A5230", outline=INK, width=1.2)
    b.box(88, 66, 16, 9, -30, "#8A8F96", gradient="#5E636A", outline=INK, width=1.4)
    return b


def character_raider():
    """Harrow, the raiders' chief: horned iron helm, a black braided beard, a wolf-fur mantle."""
    b = Board()
    bust(b, "#3B2A2A", "#1E1414", skin=("#D8A27A", "#B07850"))
    # A fur mantle over the shoulders, ragged along its lower edge.
    fur = [(16, 84), (20, 74), (34, 68), (66, 68), (80, 74), (84, 84)]
    for i in range(8):
        x = 84 - i * 68 / 7
        fur += [(x - 4, 90 if i % 2 == 0 else 87), (x - 8.5, 84)]
    b.poly(fur, "#8A6A48", gradient="#5A4028", outline=INK, width=1.4)
    face(b, brows="#1A1410")
    b.line((37, 35), (47, 40), 3, "#1A1410")  # a scowl
    b.line((63, 35), (53, 40), 3, "#1A1410")
    b.poly([(55, 44), (63, 52), (61, 54), (54, 46)], "#C8372D90")  # war paint
    b.poly([(45, 44), (37, 52), (39, 54), (46, 46)], "#C8372D90")
    b.poly([(31, 48), (38, 58), (50, 62), (62, 58), (69, 48), (68, 62), (58, 76), (50, 80), (42, 76), (32, 62)],
           "#1A1410", gradient="#0E0A08", outline=INK, width=1.4)  # beard
    b.ellipse(50, 56.5, 9, 3, "#1A1410", outline=INK, width=1)  # moustache
    b.line((45, 60.5), (55, 60.5), 1.6, "#7A3A20")
    for x in (45, 55):  # two braids with iron rings
        b.rect(x - 2.5, 74, 5, 14, 2.5, "#1A1410", outline=INK, width=1)
        b.rect(x - 3.2, 82, 6.4, 3, 1, "#A7B0BA", outline=INK, width=0.8)
    # Horned helm.
    b.poly([(30, 27), (14, 8), (11, 21), (24, 33)], "#F4ECD8", gradient="#B8A888", outline=INK, width=1.6)
    b.poly([(70, 27), (86, 8), (89, 21), (76, 33)], "#F4ECD8", gradient="#B8A888", outline=INK, width=1.6)
    b.ellipse(50, 32, 22, 16, "#6A7078", gradient="#3B4350", start=-90, end=90, outline=INK, width=2)
    b.rect(27, 29, 46, 7, 3, "#4A5058", outline=INK, width=1.4)
    b.rect(47.5, 30, 5, 16, 2, "#4A5058", outline=INK, width=1.2)  # nose guard
    for x in (33, 41, 59, 67):
        b.circle(x, 32.5, 1.4, "#B8C6D3")
    return b


# ---------------------------------------------------------------- captain abilities (round badges)

def badge():
    b = Board()
    b.circle(50, 52, 46, "#00000060", soft=6)
    b.circle(50, 50, 46, "#21384F", gradient="#13212F", outline="#E2B96A", width=4)
    b.ellipse(50, 26, 28, 12, "#FFFFFF14")
    return b


def ability_bosun():
    b = badge()
    for angle in (-40, 40):  # crossed oars
        b.box(50, 50, 8, 66, angle, "#D9A064", gradient="#8A5528", outline=INK, width=1.4)
        a = math.radians(angle)
        b.ellipse(50 - 28 * math.sin(a), 50 + 28 * math.cos(a), 7, 12, "#D9A064", outline=INK, width=1.4)
    for x in (58, 70):
        b.poly([(x, 38), (x + 10, 50), (x, 62), (x - 4, 58), (x + 3, 50), (x - 4, 42)], "#F6C453", outline=INK,
               width=1)
    return b


def ability_corsair():
    b = badge()
    for r, a in ((36, "90"), (28, "C0")):
        b.ring(50, 54, r, 3, "#FF6B5B" + a)
    b.rect(34, 40, 32, 30, 8, "#B06A33", gradient="#6E3B17", outline=INK, width=1.8)  # keg
    for y in (46, 62):
        b.rect(33, y, 34, 3, 1, "#59616B")
    b.line((54, 40), (62, 26), 2, "#D9B77A")
    b.star(63, 24, 6, 2, 6, "#FFD36B")
    return b


def ability_admiral():
    b = badge()
    for i, y in enumerate((30, 50, 70)):
        b.poly([(14, y - 1.5), (50, y - 7), (50, y + 7), (14, y + 1.5)], "#FFB43AC0")
        b.circle(56, y, 9.5, "#59616B", gradient="#23282F", outline="#F6C453", width=1.8)
        b.circle(53, y - 3, 2.4, "#FFFFFF60")
    return b


def ability_navigator():
    b = badge()
    b.line((52, 20), (52, 80), 3, "#D9A064", outline=INK, width=0.8)
    sail = [(54, 22)] + [(54 + 26 * math.sin(math.pi * i / 10), 22 + 5.6 * i) for i in range(11)] + [(54, 78)]
    b.poly(sail, "#F4ECD8", gradient="#C9BFA6", outline=INK, width=1.6)
    for y, x0 in ((34, 24), (50, 20), (66, 24)):
        b.line((x0, y), (40, y), 4, "#5BB8F0")
        b.ring(x0 + 1, y - 5, 5, 3.4, "#5BB8F0", start=180, end=360)
    return b


def ability_gunner():
    b = badge()
    b.ring(50, 50, 24, 5, "#FF6B5B")
    for a, c in (((50, 14), (50, 34)), ((50, 66), (50, 86)), ((14, 50), (34, 50)), ((66, 50), (86, 50))):
        b.line(a, c, 5, "#FF6B5B")
    b.circle(50, 50, 6, "#F6C453", outline=INK, width=1)
    return b


def ability_powder_monkey():
    b = badge()
    b.star(50, 50, 38, 22, 11, "#FF6B3A", gradient="#C8372D", outline=INK, width=1.4)
    b.star(50, 50, 24, 14, 9, "#FFB43A", turn=10)
    b.circle(50, 50, 9, "#FFF1B0")
    return b


# ---------------------------------------------------------------- stat icons

def stat_damage():
    b = Board()
    b.star(50, 50, 46, 24, 8, "#FF6B3A", gradient="#C8372D", outline=INK, width=3)
    b.circle(50, 50, 18, "#4A525C", gradient="#1A1E24", outline=INK, width=3)
    b.circle(44, 44, 5, "#FFFFFF50")
    return b


def stat_health():
    b = Board()
    b.circle(32, 38, 22, "#FF6B5B", gradient="#C8372D", outline=INK, width=3)
    b.circle(68, 38, 22, "#FF6B5B", gradient="#C8372D", outline=INK, width=3)
    b.poly([(12, 46), (50, 92), (88, 46), (50, 40)], "#F0564A", gradient="#B0281E", outline=INK, width=3)
    b.circle(32, 38, 19, "#FF6B5B")
    b.circle(68, 38, 19, "#FF6B5B")
    b.poly([(16, 46), (50, 87), (84, 46), (50, 42)], "#F0564A", gradient="#B0281E")
    b.ellipse(30, 32, 8, 5, "#FFFFFF60")
    return b


def stat_speed():
    b = Board()
    for x in (18, 46):
        b.poly([(x, 16), (x + 34, 50), (x, 84), (x - 2, 66), (x + 16, 50), (x - 2, 34)], "#6CC3F5",
               gradient="#2E78BF", outline=INK, width=3)
    return b


# ---------------------------------------------------------------- portraits

def portrait(draw):
    """The component's picture on a framed sea-and-sky plate."""
    b = Board()
    b.rect(2, 2, 96, 96, 14, "#6CC3F5", gradient="#D8EEF9", outline="#E2B96A", width=2.5)
    b.rect(3.5, 62, 93, 34.5, 12, "#2E78BF", gradient="#0E3A66")
    b.circle(80, 22, 9, "#FFF1B0A0", soft=4)
    inner = draw()
    for s in inner.shapes:
        b.shapes.append(scaled(s, 0.86, 7, 4))
    return b


def scaled(shape, k, ox, oy, rounding=None):
    """The shape with every coordinate times k plus (ox, oy), every length times k."""
    t = json.loads(json.dumps(shape))
    r = (lambda v: round(v, rounding)) if rounding is not None else (lambda v: v)
    p = lambda v: [r(v[0] * k + ox), r(v[1] * k + oy)]
    if "rect" in t:
        x, y, w, h = t["rect"]
        t["rect"] = [r(x * k + ox), r(y * k + oy), r(w * k), r(h * k)]
        t["radius"] = r(t["radius"] * k)
    if "center" in t:
        t["center"] = p(t["center"])
        t["radius"] = r(t["radius"] * k)
    for key in ("width", "outlineWidth"):
        if key in t:
            t[key] = r(t[key] * k)
    if t["shape"] == "line":
        t["from"], t["to"] = p(t["from"]), p(t["to"])
    if "points" in t:
        t["points"] = [p(q) for q in t["points"]]
    return t


# ---------------------------------------------------------------- card frames and text icons

RARITIES = {
    # rarity: face top, face bottom, rim
    1: ("#4F6F8C", "#22364A", "#B8C6D3"),
    2: ("#3E9BE0", "#173F73", "#8FD3FF"),
    3: ("#9A62E0", "#3E1D70", "#F6C453"),
}


def card_background(rarity):
    top, bottom, rim = RARITIES[rarity]
    b = Board()
    b.rect(3, 6, 94, 92, 24, "#00000070", soft=4)
    b.rect(3, 3, 94, 92, 24, top, gradient=bottom, outline=rim, width=4)
    b.rect(10, 9, 80, 22, 12, "#FFFFFF18")
    return b


def card_tab(rarity):
    """Drawn in pixels: 96 x 48."""
    top, bottom, rim = RARITIES[rarity]
    b = Board()
    b.rect(1, 1, 94, 46, 22, top, gradient=bottom, outline=rim, width=3)
    return b


def stat_arrow(up):
    b = Board()
    pts = [(50, 8), (90, 52), (66, 52), (66, 92), (34, 92), (34, 52), (10, 52)]
    if not up:
        pts = [(x, 100 - y) for x, y in pts]
    b.poly(pts, "#7BE07B" if up else "#FF6B5B", gradient="#2FA84F" if up else "#C8372D", outline=INK, width=6)
    return b


def card_equipped():
    """A gold glow that frames the equipped card (9-sliced over the card)."""
    b = Board()
    b.rect(1, 1, 98, 98, 26, "#F6C453A0", soft=5)
    b.rect(9, 9, 82, 82, 19, "#FFFFFF", soft=4, cut=True)
    b.rect(4, 4, 92, 92, 23, "#00000000", outline="#F6C453", width=4)
    return b


def card_locked_veil():
    b = Board()
    b.rect(3, 3, 94, 92, 24, "#0B1520B8")
    return b


def icon_lock():
    b = Board()
    b.ring(50, 40, 20, 9, "#B8C6D3", start=-90, end=90, outline=INK, width=2)
    b.rect(24, 40, 52, 46, 9, "#F6C453", gradient="#B86E10", outline=INK, width=3.5)
    b.circle(50, 58, 6, INK)
    b.poly([(47, 60), (53, 60), (55, 74), (45, 74)], INK)
    return b


def icon_upgrade():
    b = Board()
    b.circle(50, 50, 44, "#7BE07B", gradient="#2FA84F", outline=INK, width=4)
    b.poly([(50, 18), (78, 50), (61, 50), (61, 80), (39, 80), (39, 50), (22, 50)], "#FFFFFF", outline=INK,
           width=3)
    return b


def icon_tick():
    b = Board()
    b.circle(50, 50, 44, "#7BE07B", gradient="#2FA84F", outline=INK, width=4)
    b.poly([(24, 50), (34, 40), (45, 52), (68, 26), (78, 36), (45, 72)], "#FFFFFF", outline=INK, width=3)
    return b


def starburst():
    """The turning light behind a chest or a reward: soft rays on nothing."""
    b = Board()
    for i in range(16):
        t = math.radians(i * 22.5)
        at = lambda r, side: (50 + r * math.sin(t + side), 50 - r * math.cos(t + side))
        for r0, r1, alpha in ((0, 16, "90"), (16, 28, "60"), (28, 39, "38"), (39, 48, "18")):
            b.poly([at(r0, -0.09), at(r1, -0.09), at(r1, 0.09), at(r0, 0.09)], "#FFE9A0" + alpha, soft=1.5)
    for r, a in ((30, "30"), (20, "50"), (12, "80")):
        b.circle(50, 50, r, "#FFF1B0" + a, soft=10)
    return b


def cards_atlas():
    sprites = []
    for rarity in RARITIES:
        background = sprite("CardRarity%d" % rarity, (128, 128), card_background(rarity).render((128, 128)))
        background["border"] = [44, 44, 44, 44]
        tab = sprite("CardRarityTab%d" % rarity, (96, 48), card_tab(rarity).render((96, 48), scale=1))
        tab["border"] = [22, 22, 22, 22]
        sprites += [background, tab]
    equipped = sprite("CardEquipped", (128, 128), card_equipped().render((128, 128)))
    equipped["border"] = [44, 44, 44, 44]
    veil = sprite("CardLockedVeil", (128, 128), card_locked_veil().render((128, 128)))
    veil["border"] = [44, 44, 44, 44]
    return {"sprites": sprites + [equipped, veil]}


def icons_atlas():
    return {"sprites": [sprite("IconStatIncreaseArrow", (32, 32), stat_arrow(True).render((32, 32))),
                        sprite("IconStatDecreaseArrow", (32, 32), stat_arrow(False).render((32, 32))),
                        sprite("IconLock", (64, 64), icon_lock().render((64, 64))),
                        sprite("IconUpgrade", (64, 64), icon_upgrade().render((64, 64))),
                        sprite("IconTick", (64, 64), icon_tick().render((64, 64))),
                        # Inline in a price: "<sprite name=IconCurrencyGold>".
                        sprite("IconCurrencyGold", (48, 48), icon_gold().render((48, 48))),
                        sprite("Starburst", (512, 512), starburst().render((512, 512)))]}


# ---------------------------------------------------------------- the dialogue box

def dialogue_box():
    """The box the lines are typed in: the panels' navy with a gold rim, 9-sliced."""
    b = Board()
    b.rect(2, 8, 96, 90, 22, "#00000070", soft=5)
    b.rect(2, 2, 96, 92, 22, "#1E3550", gradient="#101D2C", outline="#E2B96A", width=3.2)
    b.rect(6, 6, 88, 84, 18, "#00000000", outline="#FFFFFF18", width=1.2)
    b.rect(10, 6, 80, 18, 9, "#FFFFFF0E")
    return b


def dialogue_name_plate():
    """The speaker's name: a red plate with a gold edge, 9-sliced sideways (drawn 100 x 62.5)."""
    b = Board()
    b.rect(2, 6, 96, 55, 26, "#00000060", soft=4)
    b.rect(2, 2, 96, 54, 26, "#D9503A", gradient="#A8321F", outline="#F4C56B", width=3.2)
    b.rect(12, 6, 76, 16, 8, "#FFFFFF20")
    return b


def dialogue_continue():
    """The arrow that says a tap goes on."""
    b = Board()
    b.poly([(8, 18), (50, 56), (92, 18), (92, 48), (50, 86), (8, 48)], "#F6C453", gradient="#C8841C",
           outline=INK, width=6)
    return b


def dialogue_skip_icon():
    """Two arrows forward, beside the skip button's caption."""
    b = Board()
    for x in (8, 48):
        b.poly([(x, 16), (x + 40, 50), (x, 84)], "#FFFFFF", outline=INK, width=5)
    return b


def dialogue_atlas():
    box = sprite("Box", (128, 128), dialogue_box().render((128, 128)))
    box["border"] = [44, 44, 44, 44]
    plate = sprite("NamePlate", (128, 80), dialogue_name_plate().render((128, 80), scale=1.28))
    plate["border"] = [40, 0, 40, 0]
    return {"sprites": [box, plate,
                        sprite("ContinueArrow", (64, 64), dialogue_continue().render((64, 64))),
                        sprite("SkipIcon", (48, 48), dialogue_skip_icon().render((48, 48)))]}


CHARACTERS = {"CharacterFirstMate": character_first_mate, "CharacterCaptainIsolde": character_captain_isolde,
              "CharacterShipwright": character_shipwright, "CharacterRaider": character_raider}
DIALOGUE_PORTRAIT = (560, 560)


def characters_atlas():
    return {"sprites": [sprite(name + "Portrait", DIALOGUE_PORTRAIT, draw().render(DIALOGUE_PORTRAIT))
                        for name, draw in CHARACTERS.items()]}


# ---------------------------------------------------------------- atlases

HULLS = {"VikingLongship": hull_viking, "Caravel": hull_caravel, "Galleon": hull_galleon, "Frigate": hull_frigate,
         "Junk": hull_junk, "Ironclad": hull_ironclad}
WEAPONS = {"Cannon": weapon_cannon, "ChainShot": weapon_chain_shot, "Flamethrower": weapon_flamethrower,
           "Harpoon": weapon_harpoon, "Mortar": weapon_mortar, "RocketBattery": weapon_rocket_battery}
CAPTAINS = {"Bosun": (captain_bosun, ability_bosun), "Corsair": (captain_corsair, ability_corsair),
            "Admiral": (captain_admiral, ability_admiral), "Navigator": (captain_navigator, ability_navigator),
            "Gunner": (captain_gunner, ability_gunner),
            "PowderMonkey": (captain_powder_monkey, ability_powder_monkey)}

CARD = (256, 256)
PORTRAIT = (384, 384)
ABILITY = (128, 128)
STAT = (64, 64)


def rewards_atlas():
    sprites = []
    icons = {"IconStar": icon_star(), "IconCurrencyGold": icon_gold(), "IconReputation": icon_reputation(),
             "IconUnitComponent": icon_unit_component()}
    for asset in CHESTS:
        icons[asset + "Closed"] = closed_chest(asset)
    for prefix, board in icons.items():
        suffix = "Sprite" if prefix.startswith("Chest") else ""
        for size_name, px in SIZES.items():
            for look, deactive in (("", False), ("Deactive", True)):
                sprites.append(sprite(prefix + size_name + look + suffix, (px, px),
                                      board.render((px, px), deactive=deactive)))
    for asset in CHESTS:
        board = open_chest(asset)
        for size_name, px in SIZES.items():
            sprites.append(sprite(asset + "Open" + size_name + "Sprite", (px, px), board.render((px, px))))
    return {"sprites": sprites}


def units_atlas():
    sprites = []
    for name, draw in HULLS.items():
        sprites.append(sprite("UnitUserHull%sCard" % name, CARD, draw().render(CARD)))
        sprites.append(sprite("UnitUserHull%sPortrait" % name, PORTRAIT, portrait(draw).render(PORTRAIT)))
    for name, draw in WEAPONS.items():
        sprites.append(sprite("UnitUserWeapon%sCard" % name, CARD, draw().render(CARD)))
        sprites.append(sprite("UnitUserWeapon%sPortrait" % name, PORTRAIT, portrait(draw).render(PORTRAIT)))
    for name, (draw, ability) in CAPTAINS.items():
        sprites.append(sprite("UnitUserCaptain%sCard" % name, CARD, draw().render(CARD)))
        sprites.append(sprite("UnitUserCaptain%sAbility" % name, ABILITY, ability().render(ABILITY)))
    sprites.append(sprite("StatDamageIcon", STAT, stat_damage().render(STAT)))
    sprites.append(sprite("StatHealthIcon", STAT, stat_health().render(STAT)))
    sprites.append(sprite("StatSpeedIcon", STAT, stat_speed().render(STAT)))
    return {"sprites": sprites}


def write(path, document, check):
    """Writes the atlas, or with `check` only says whether the file already holds it."""
    full = os.path.join(ROOT, path)
    text = json.dumps(document, separators=(",", ":")) + "\n"
    if check:
        try:
            with open(full, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        print("%s: %s" % (path, "up to date" if same else "differs from what draw.py draws; run it"))
        return same
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    print("%s: %d sprites" % (path, len(document["sprites"])))
    return True


def preview(folder):
    """A catalog of its own with cards as the shipyard lays them out (360 x 340, the icon over the rarity
    frame), for `SALTFIRE_ASSETS=folder saltfire-sim sprites --out sheet.png`."""
    rarity = {"VikingLongship": 1, "Junk": 1, "Caravel": 1, "Frigate": 2, "Galleon": 2, "Ironclad": 3,
              "Cannon": 1, "Flamethrower": 1, "Harpoon": 1, "ChainShot": 2, "Mortar": 2, "RocketBattery": 3,
              "Bosun": 1, "PowderMonkey": 1, "Navigator": 1, "Corsair": 2, "Gunner": 2, "Admiral": 3}
    draws = dict(HULLS)
    draws.update(WEAPONS)
    draws.update({name: pair[0] for name, pair in CAPTAINS.items()})
    sprites = []
    for name, draw in draws.items():
        frame = card_background(rarity[name]).render((360, 340), scale=3.6)
        icon = draw().render((360, 340), scale=2.4, offset=(60, 20))
        sprites.append(sprite("Card" + name, (360, 340), frame + icon))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Preview.json"), "w", encoding="utf-8") as f:
        json.dump({"sprites": sprites}, f)
    with open(os.path.join(folder, "catalog.json"), "w", encoding="utf-8") as f:
        json.dump({"assets": [{"key": "Preview", "path": "Preview.json", "type": "Data",
                               "labels": ["SpriteAtlas"]}]}, f)
    print("%s: %d cards" % (folder, len(sprites)))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview(sys.argv[2])
        return 0
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        print("usage: draw.py [--check | --preview DIR]", file=sys.stderr)
        return 2
    atlases = [("assets/ui/Rewards.json", rewards_atlas), ("assets/ui/sprites/Units.json", units_atlas),
               ("assets/ui/Cards.json", cards_atlas), ("assets/ui/Icons.json", icons_atlas),
               ("assets/ui/Dialogue.json", dialogue_atlas), ("assets/characters/Portraits.json", characters_atlas)]
    results = [write(path, draw(), check) for path, draw in atlases]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
