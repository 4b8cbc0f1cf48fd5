#!/usr/bin/env python3
"""Writes the game's vector sprites as SVG files under assets/sprites/.

Run from anywhere: python3 tools/art/gen_art.py
The output is committed, so the build never needs Python. Only plain shapes, paths and linear/radial
gradients are used (no filters, text, masks or references) so the image loader's SVG rasteriser draws
them all. Board pieces are 100x100 px (1.0 world unit at 100 px per unit) with the piece kept inside the
central 80x80 cell.

Names (folder/name, no extension):
  Blocks/<EID>_<COLOUR>      plain blocks and specials (NORMAL, HORIZONTAL, VERTICAL, RHOMBUS, X, FISH); Blocks/COLOR_BOMB
  Obstacles/<EID>_<hp>       colourless obstacles, one picture per hit point left
  Obstacles/<EID>_<COLOUR>_<hp> (or _<COLOUR> alone) coloured obstacles
  Board/, Big/, Effects/, Boosters/<EUseItem>, Missions/<EID>, UI/, WorldMap/
manifest.json lists every sprite with its size; pieces.json is the piece table (EID -> colour rows -> pictures
by hit point, first row first) from which the sprite container is filled.
"""
import json
import math
import re
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites")

SPRITES = {}   # name -> (w, h, svg text)
PIECES = {}    # EID name -> list of (colour, [sprite names by hp])

COLORS = ["RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"]
# base, light, dark; hues spread so neighbours stay apart, and each colour has its own shape too.
PALETTE = {
    "RED": ("#e53935", "#ff9e9a", "#8e1616"),
    "YELLOW": ("#ffeb3b", "#fffbd0", "#a39000"),
    "GREEN": ("#43a047", "#b2e6b4", "#1b5e20"),
    "BLUE": ("#1e88e5", "#9fd0ff", "#0b3a78"),
    "PURPLE": ("#8e24aa", "#e3b5f0", "#45095a"),
    "ORANGE": ("#ff7a00", "#ffc48a", "#9a3f00"),
}
SHAPE_OF = {"RED": "heart", "YELLOW": "star", "GREEN": "triangle", "BLUE": "drop", "PURPLE": "diamond",
            "ORANGE": "hexagon"}


def f(v):
    """Compact number formatting."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Doc:
    """One SVG file: a body plus gradient definitions with ids unique inside the file."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self):
        self.n += 1
        return "g%d" % self.n

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id()
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (pc(fx), pc(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            gid, pc(cx), pc(cy), pc(r), fxy, _stops(stops)))
        return "url(#%s)" % gid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
            gid, pc(x1), pc(y1), pc(x2), pc(y2), _stops(stops)))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                                    "\n".join(self.body))


def pc(v):
    # The rasteriser reads bounding-box gradient coordinates only as percentages.
    return f(v * 100) + "%"


def _stops(stops):
    out = []
    for st in stops:
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(off), col, f(op)))
    return "".join(out)


def attrs(fill="none", stroke=None, sw=None, op=None, extra=""):
    s = ' fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw or 1))
    if op is not None:
        s += ' opacity="%s"' % f(op)
    return s + extra


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(**kw))


def rect(x, y, w, h, rx=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"%s/>' % (
        f(x), f(y), f(w), f(h), f(rx), f(rx), attrs(**kw))


def poly(pts, **kw):
    return '<polygon points="%s"%s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), attrs(**kw))


def polyline(pts, **kw):
    return '<polyline points="%s"%s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), attrs(**kw))


def line(x1, y1, x2, y2, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (f(x1), f(y1), f(x2), f(y2), attrs(**kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, attrs(**kw))


def group(items, transform=None, op=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % f(op) if op is not None else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(items))


def regular(cx, cy, r, n, rot=-90.0):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * i / n)), cy + r * math.sin(math.radians(rot + 360.0 * i / n)))
            for i in range(n)]


def star_pts(cx, cy, r, n=5, inner=0.5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def shape_svg(kind, cx, cy, r, **kw):
    """The colour's silhouette, fitted to a circle of radius r."""
    if kind == "circle":
        return circle(cx, cy, r * 0.92, **kw)
    if kind == "drop":
        y0 = cy + r * 0.12
        return path("M %s %s C %s %s %s %s %s %s A %s %s 0 0 1 %s %s C %s %s %s %s %s %s Z" % (
            f(cx), f(y0 - r * 1.12), f(cx + r * 0.3), f(y0 - r * 0.7), f(cx + r * 0.82), f(y0 - r * 0.25), f(cx + r * 0.82),
            f(y0 + r * 0.12), f(r * 0.82), f(r * 0.82), f(cx - r * 0.82), f(y0 + r * 0.12), f(cx - r * 0.82),
            f(y0 - r * 0.25), f(cx - r * 0.3), f(y0 - r * 0.7), f(cx), f(y0 - r * 1.12)), **kw)
    if kind == "heart":
        y0 = cy + r * 0.02
        return path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % (
            f(cx), f(y0 + r * 0.92), f(cx - r * 1.3), f(y0 + r * 0.05), f(cx - r * 0.9), f(y0 - r * 1.12), f(cx),
            f(y0 - r * 0.5), f(cx + r * 0.9), f(y0 - r * 1.12), f(cx + r * 1.3), f(y0 + r * 0.05), f(cx), f(y0 + r * 0.92)), **kw)
    if kind == "star":
        return poly(star_pts(cx, cy + r * 0.06, r * 1.04, 5, 0.52), **kw)
    if kind == "triangle":
        return poly(regular(cx, cy + r * 0.2, r * 1.08, 3), **kw)
    if kind == "square":
        s = r * 1.66
        return rect(cx - s / 2, cy - s / 2, s, s, rx=r * 0.14, **kw)
    if kind == "diamond":
        return poly([(cx, cy - r * 1.02), (cx + r * 0.86, cy), (cx, cy + r * 1.02), (cx - r * 0.86, cy)], **kw)
    if kind == "hexagon":
        return poly(regular(cx, cy, r * 1.0, 6, rot=-90), **kw)
    raise ValueError(kind)


def register(name, doc):
    if name in SPRITES:
        raise SystemExit("duplicate sprite " + name)
    SPRITES[name] = (doc.w, doc.h, doc.text())


def piece(eid, color, names):
    PIECES.setdefault(eid, []).append((color, names))


# ---- coloured blocks -------------------------------------------------------------------------------------------

def gem(d, color, cx=50, cy=50, r=37, emblem=True):
    base, light, dark = PALETTE[color]
    kind = SHAPE_OF[color]
    fill = d.radial([(0, light), (0.55, base), (1, dark)], cx=0.4, cy=0.35, r=0.75, fx=0.35, fy=0.3)
    d.add(shape_svg(kind, cx, cy + 2, r, fill=dark, op=0.35))  # drop shadow
    d.add(shape_svg(kind, cx, cy, r, fill=fill, stroke=dark, sw=3))
    if emblem:
        d.add(shape_svg(kind, cx, cy, r * 0.5, fill="none", stroke=light, sw=2.2, op=0.75))
    gloss = d.radial([(0, "#ffffff", 0.85), (1, "#ffffff", 0)])
    d.add(ellipse(cx - r * 0.3, cy - r * 0.42, r * 0.34, r * 0.2, fill=gloss,
                  extra=' transform="rotate(-30 %s %s)"' % (f(cx - r * 0.3), f(cy - r * 0.42))))


def arrow_bar(d, horizontal, cx=50, cy=50, length=74, thick=9):
    """A white double-headed arrow through the piece: the line bombs."""
    h = length / 2
    head = 13
    if horizontal:
        pts = [(cx - h, cy), (cx - h + head, cy - head * 0.9), (cx - h + head, cy - thick / 2),
               (cx + h - head, cy - thick / 2), (cx + h - head, cy - head * 0.9), (cx + h, cy),
               (cx + h - head, cy + head * 0.9), (cx + h - head, cy + thick / 2), (cx - h + head, cy + thick / 2),
               (cx - h + head, cy + head * 0.9)]
    else:
        pts = [(y, x) for x, y in [(cy - h, cx), (cy - h + head, cx - head * 0.9), (cy - h + head, cx - thick / 2),
                                   (cy + h - head, cx - thick / 2), (cy + h - head, cx - head * 0.9), (cy + h, cx),
                                   (cy + h - head, cx + head * 0.9), (cy + h - head, cx + thick / 2),
                                   (cy - h + head, cx + thick / 2), (cy - h + head, cx + head * 0.9)]]
    d.add(poly(pts, fill="#ffffff", stroke="#202020", sw=2.5))


def special_block(eid, color):
    d = Doc(100, 100)
    base, light, dark = PALETTE[color]
    # A bright ring behind every special sets it apart from plain blocks at a glance.
    halo = d.radial([(0.6, "#ffffff", 0), (0.8, "#fff6c8", 0.9), (1, "#ffffff", 0)])
    d.add(circle(50, 50, 45, fill=halo))
    gem(d, color, r=33, emblem=False)
    if eid == "HORIZONTAL":
        arrow_bar(d, True)
    elif eid == "VERTICAL":
        arrow_bar(d, False)
    elif eid == "X":
        for ang in (45, -45):
            d.add(group([_double_arrow_path()], transform="rotate(%d 50 50)" % ang))
    elif eid == "RHOMBUS":
        d.add(poly([(50, 12), (86, 50), (50, 88), (14, 50)], fill="none", stroke="#202020", sw=7))
        d.add(poly([(50, 12), (86, 50), (50, 88), (14, 50)], fill="none", stroke="#ffffff", sw=4))
        d.add(poly(star_pts(50, 50, 13, 4, 0.35, rot=-90), fill="#ffffff", stroke="#202020", sw=1.5))
    elif eid == "FISH":
        d.add(path("M 24 50 C 34 34 58 32 70 46 L 82 36 L 80 50 L 82 64 L 70 54 C 58 68 34 66 24 50 Z",
                   fill="#ffffff", stroke="#202020", sw=2.5))
        d.add(circle(36, 47, 3.2, fill="#202020"))
    return d


def _double_arrow_path():
    # Horizontal double arrow, 76 long, centred on (50, 50); rotated by the caller.
    h, head, t = 38, 12, 8
    pts = [(50 - h, 50), (50 - h + head, 50 - head * 0.85), (50 - h + head, 50 - t / 2), (50 + h - head, 50 - t / 2),
           (50 + h - head, 50 - head * 0.85), (50 + h, 50), (50 + h - head, 50 + head * 0.85),
           (50 + h - head, 50 + t / 2), (50 - h + head, 50 + t / 2), (50 - h + head, 50 + head * 0.85)]
    return poly(pts, fill="#ffffff", stroke="#202020", sw=2.5)


def color_bomb():
    d = Doc(100, 100)
    ring = d.linear([(0, PALETTE["RED"][0]), (0.2, PALETTE["ORANGE"][0]), (0.4, PALETTE["YELLOW"][0]),
                     (0.6, PALETTE["GREEN"][0]), (0.8, PALETTE["BLUE"][0]), (1, PALETTE["PURPLE"][0])], 0, 0, 1, 1)
    d.add(circle(50, 52, 38, fill="#000000", op=0.3))
    d.add(circle(50, 50, 38, fill=ring, stroke="#1a1a1a", sw=3))
    core = d.radial([(0, "#6a6a7a"), (0.7, "#262633"), (1, "#0d0d14")], cx=0.4, cy=0.35, r=0.7)
    d.add(circle(50, 50, 28, fill=core, stroke="#1a1a1a", sw=2))
    # sprinkles of every colour
    for i, c in enumerate(["RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"]):
        a = math.radians(-90 + 60 * i)
        d.add(shape_svg(SHAPE_OF[c], 50 + 16 * math.cos(a), 50 + 16 * math.sin(a), 6, fill=PALETTE[c][1],
                        stroke=PALETTE[c][2], sw=1))
    d.add(circle(50, 50, 5, fill="#ffffff"))
    gloss = d.radial([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])
    d.add(ellipse(38, 32, 12, 7, fill=gloss))
    return d


def build_blocks():
    for c in COLORS:
        d = Doc(100, 100)
        gem(d, c)
        register("Blocks/NORMAL_" + c, d)
        piece("NORMAL", c, ["Blocks/NORMAL_" + c])
    for eid in ["HORIZONTAL", "VERTICAL", "RHOMBUS", "X", "FISH"]:
        for c in COLORS:
            register("Blocks/%s_%s" % (eid, c), special_block(eid, c))
            piece(eid, c, ["Blocks/%s_%s" % (eid, c)])
    register("Blocks/COLOR_BOMB", color_bomb())
    piece("COLOR_BOMB", "NONE", ["Blocks/COLOR_BOMB"])


# ---- board cells ------------------------------------------------------------------------------------------------

def build_board():
    for i, (a, b) in enumerate([("#3b4a7a", "#33416d"), ("#2e3b66", "#29355c")]):
        d = Doc(80, 80)
        g = d.linear([(0, a), (1, b)])
        d.add(rect(0, 0, 80, 80, fill=g))
        d.add(rect(1, 1, 78, 78, rx=3, fill="none", stroke="#ffffff", sw=1, op=0.06))
        register("Board/Tile_%d" % i, d)



# ---- obstacles --------------------------------------------------------------------------------------------------

def hp_pips(d, hp, y=84, col="#ffffff"):
    """Small dots along the bottom edge: how many hits are left, the same on every obstacle."""
    if hp <= 1:
        return
    w = 9
    x0 = 50 - (hp - 1) * w / 2
    for i in range(hp):
        d.add(circle(x0 + i * w, y, 3.2, fill=col, stroke="#1a1a1a", sw=1.3))


def wood(d, x, y, w, h, light="#d9a066", dark="#7a4a1c", rx=6):
    g = d.linear([(0, light), (1, dark)], 0, 0, 0, 1)
    d.add(rect(x, y, w, h, rx=rx, fill=g, stroke="#4a2a0c", sw=3))


def draw_box(d, hp, tint=None):
    light, dark = ("#e0a96d", "#8a5524") if tint is None else (PALETTE[tint][1], PALETTE[tint][2])
    d.add(rect(13, 15, 74, 74, rx=8, fill="#000000", op=0.25))
    wood(d, 13, 12, 74, 74, light, dark)
    for yy in (36, 62):
        d.add(line(16, yy, 84, yy, stroke="#4a2a0c", sw=2, op=0.7))
    if hp >= 2:
        d.add(line(18, 18, 82, 80, stroke="#4a2a0c", sw=6))
        d.add(line(18, 18, 82, 80, stroke=light, sw=3))
    if hp >= 3:
        for cx, cy in ((19, 18), (81, 18), (19, 80), (81, 80)):
            d.add(rect(cx - 6, cy - 6, 12, 12, rx=2, fill="#9aa3ad", stroke="#3a4048", sw=1.5))
    if hp == 1:
        d.add(polyline([(30, 14), (38, 30), (33, 40), (42, 52)], stroke="#3a2008", sw=2))
    if tint is not None:
        d.add(shape_svg(SHAPE_OF[tint], 50, 48, 16, fill=PALETTE[tint][0], stroke="#ffffff", sw=3))
    hp_pips(d, hp)


def draw_oak(d, hp):
    # A wooden die: its pips are the hits left.
    d.add(rect(14, 16, 72, 72, rx=16, fill="#000000", op=0.25))
    g = d.radial([(0, "#c98d52"), (1, "#6b3f17")], 0.35, 0.3, 0.8)
    d.add(rect(14, 12, 72, 72, rx=16, fill=g, stroke="#3f230a", sw=3))
    for r in (30, 22, 14):
        d.add(circle(50, 48, r, stroke="#5a3210", sw=1.2, op=0.35))
    spots = {1: [(50, 48)], 2: [(36, 34), (64, 62)], 3: [(34, 32), (50, 48), (66, 64)],
             4: [(35, 33), (65, 33), (35, 63), (65, 63)]}[min(hp, 4)]
    for x, y in spots:
        d.add(circle(x, y, 7, fill="#fff3d6", stroke="#3f230a", sw=2))


def draw_gold(d, hp):
    if hp >= 2:
        d.add(rect(12, 12, 76, 76, rx=10, fill="#7d7468", stroke="#3d372f", sw=3))
        for x, y, r in ((30, 30, 9), (62, 40, 12), (40, 64, 10)):
            d.add(circle(x, y, r, fill="#958b7d", stroke="#4d463c", sw=1.5))
        for x, y in ((48, 28), (70, 64), (26, 52)):
            d.add(poly(star_pts(x, y, 6, 4, 0.3), fill="#ffe066"))
    else:
        for x, y in ((24, 56), (50, 56), (37, 36)):
            g = d.linear([(0, "#fff2a0"), (0.5, "#f2c230"), (1, "#a0700a")])
            d.add(poly([(x - 12, y + 14), (x + 12, y + 14), (x + 8, y), (x - 8, y)], fill=g, stroke="#6d4a00", sw=2))
        d.add(poly(star_pts(66, 34, 8, 4, 0.3), fill="#ffffff"))
    hp_pips(d, hp)


def draw_jam(d, hp):
    g = d.radial([(0, "#ff7eb3", 0.95), (1, "#c2185b", 0.9)])
    d.add(path("M 12 30 Q 10 12 30 12 L 70 12 Q 90 12 88 30 L 88 70 Q 90 88 70 88 L 30 88 Q 10 88 12 70 Z", fill=g,
               stroke="#880e4f", sw=2.5))
    for x, y, r in ((30, 30, 6), (64, 40, 4), (44, 66, 5), (70, 70, 3)):
        d.add(circle(x, y, r, fill="#ffffff", op=0.45))


def draw_ice(d, hp):
    op = {1: 0.35, 2: 0.55, 3: 0.75}.get(hp, 0.75)
    g = d.linear([(0, "#e8f8ff", op), (1, "#7fc8f0", op)], 0, 0, 1, 1)
    d.add(rect(10, 10, 80, 80, rx=10, fill=g, stroke="#e0f6ff", sw=3))
    d.add(rect(10, 10, 80, 80, rx=10, stroke="#3d8fc0", sw=1.5, op=0.9))
    for i in range(hp):
        d.add(rect(16 + i * 5, 16 + i * 5, 68 - i * 10, 68 - i * 10, rx=8, stroke="#ffffff", sw=1.5, op=0.7))
    d.add(polyline([(18, 30), (30, 22), (40, 30)], stroke="#ffffff", sw=2.5, op=0.9))
    if hp == 1:
        d.add(polyline([(56, 14), (50, 34), (62, 46), (54, 62)], stroke="#ffffff", sw=2))
        d.add(polyline([(62, 46), (80, 52)], stroke="#ffffff", sw=1.6))
    hp_pips(d, hp, y=82, col="#bfe9ff")


def draw_glass(d, hp, color):
    base, light, dark = PALETTE[color]
    d.add(rect(20, 16, 60, 72, rx=12, fill="#000000", op=0.2))
    g = d.linear([(0, light, 0.9), (1, base, 0.9)], 0, 0, 1, 0)
    d.add(path("M 22 18 L 78 18 L 72 84 Q 50 92 28 84 Z", fill=g, stroke=dark, sw=3))
    d.add(path("M 22 18 L 78 18", stroke="#ffffff", sw=4))
    d.add(shape_svg(SHAPE_OF[color], 50, 52, 13, fill="#ffffff", stroke=dark, sw=2))
    d.add(path("M 30 26 L 34 76", stroke="#ffffff", sw=4, op=0.6))
    if hp == 1:
        d.add(polyline([(64, 22), (58, 40), (68, 52)], stroke="#ffffff", sw=2))
    hp_pips(d, hp)


def draw_lava(d, hp):
    g = d.radial([(0, "#fff176"), (0.4, "#ff9800"), (1, "#c62828")], 0.5, 0.45, 0.6)
    d.add(path("M 14 52 Q 10 20 40 16 Q 58 8 74 22 Q 92 34 86 58 Q 84 86 56 86 Q 26 92 16 70 Z", fill=g,
               stroke="#7f1010", sw=3))
    if hp >= 2:
        for pts in ([(24, 40), (36, 30), (46, 36), (34, 48)], [(56, 58), (72, 52), (74, 68), (60, 72)],
                    [(52, 24), (66, 28), (60, 38)]):
            d.add(poly(pts, fill="#4e1f0a", stroke="#2c0f04", sw=1.5))
    for x, y, r in ((40, 62, 5), (64, 40, 4)):
        d.add(circle(x, y, r, fill="#fffde7", op=0.8))
    hp_pips(d, hp)


def draw_jail(d, hp):
    d.add(rect(12, 12, 76, 76, rx=6, stroke="#2b2f36", sw=7))
    d.add(rect(12, 12, 76, 76, rx=6, stroke="#9aa5b1", sw=4))
    for x in (30, 50, 70):
        d.add(line(x, 14, x, 86, stroke="#2b2f36", sw=7))
        d.add(line(x, 14, x, 86, stroke="#b8c4d0", sw=4))
    if hp >= 2:
        d.add(line(14, 50, 86, 50, stroke="#2b2f36", sw=7))
        d.add(line(14, 50, 86, 50, stroke="#b8c4d0", sw=4))
        d.add(rect(42, 42, 16, 18, rx=3, fill="#f2c230", stroke="#6d4a00", sw=2))
    hp_pips(d, hp, y=90)


def draw_timebomb(d, kind, color):
    if color != "NONE":
        gem(d, color, r=34, emblem=False)
    ring = "#4fc3f7" if kind == "ICE" else "#ff7043"
    dark = "#01579b" if kind == "ICE" else "#8d1c00"
    # the turn counter is drawn on this face
    d.add(circle(50, 52, 16, fill="#fafafa", stroke=dark, sw=3, op=0.92))
    d.add(circle(50, 52, 16, stroke=ring, sw=4, op=0.85))
    d.add(path("M 62 28 Q 70 14 82 16", stroke="#3e2723", sw=3))
    d.add(poly(star_pts(83, 15, 7, 6, 0.4), fill="#ffeb3b", stroke="#f57f17", sw=1))
    if kind == "ICE":
        for a in range(0, 360, 60):
            x, y = 50 + 24 * math.cos(math.radians(a)), 52 + 24 * math.sin(math.radians(a))
            d.add(poly(star_pts(x, y, 5, 3, 0.35), fill="#e1f5fe", stroke="#0277bd", sw=1))
    else:
        for a in range(30, 360, 60):
            x, y = 50 + 24 * math.cos(math.radians(a)), 52 + 24 * math.sin(math.radians(a))
            d.add(path("M %s %s q -4 -5 0 -10 q 4 5 0 10 z" % (f(x), f(y + 5)), fill="#ff9800", stroke="#bf360c", sw=1))


def draw_bandage(d, hp):
    puffs = [(34, 40, 16), (56, 34, 18), (70, 52, 14), (46, 58, 17), (28, 60, 12), (62, 66, 13)]
    op = {1: 0.55, 2: 0.7, 3: 0.85, 4: 0.95}.get(hp, 0.95)
    n = min(len(puffs), 2 + hp)
    g = d.radial([(0, "#ffffff"), (1, "#c9d3e0")], 0.4, 0.35, 0.7)
    for x, y, r in puffs[:n]:
        d.add(circle(x, y + 2, r, fill="#6d7a8c", op=0.3 * op))
    for x, y, r in puffs[:n]:
        d.add(circle(x, y, r, fill=g, stroke="#8795a8", sw=2, op=op))
    hp_pips(d, hp, col="#dfe7f2")


def draw_giftbox(d, hp):
    d.add(rect(16, 36, 68, 52, rx=6, fill="#000000", op=0.2))
    g = d.linear([(0, "#ba68c8"), (1, "#6a1b9a")])
    d.add(rect(16, 34, 68, 50, rx=6, fill=g, stroke="#3d0a59", sw=3))
    d.add(rect(12, 26, 76, 16, rx=4, fill="#ab47bc", stroke="#3d0a59", sw=3))
    d.add(rect(44, 26, 12, 58, fill="#ffd54f", stroke="#8a6500", sw=2))
    d.add(path("M 50 26 C 36 8 22 18 34 26 Z", fill="#ffd54f", stroke="#8a6500", sw=2))
    d.add(path("M 50 26 C 64 8 78 18 66 26 Z", fill="#ffd54f", stroke="#8a6500", sw=2))


def draw_gift_tag(d):
    d.add(path("M 60 50 L 80 44 L 88 56 L 68 64 Z", fill="#fff8e1", stroke="#8a6500", sw=2))
    d.add(poly(star_pts(77, 54, 5, 5, 0.45), fill="#e53935"))


def draw_relic(d, n):
    gold = d.linear([(0, "#fff59d"), (0.5, "#fbc02d"), (1, "#a06a00")], 0, 0, 1, 1)
    if n == 1:  # amphora
        d.add(path("M 40 14 L 60 14 L 58 24 Q 78 34 74 58 Q 70 82 50 86 Q 30 82 26 58 Q 22 34 42 24 Z", fill=gold,
                   stroke="#6d4500", sw=3))
        d.add(path("M 30 50 Q 50 58 70 50", stroke="#6d4500", sw=2.5))
        d.add(circle(50, 66, 6, fill="#e53935", stroke="#6d4500", sw=1.5))
    elif n == 2:  # crown
        d.add(poly([(16, 74), (20, 30), (36, 50), (50, 20), (64, 50), (80, 30), (84, 74)], fill=gold, stroke="#6d4500",
                   sw=3))
        d.add(rect(16, 70, 68, 14, rx=3, fill=gold, stroke="#6d4500", sw=3))
        for x, c in ((32, "#1e88e5"), (50, "#e53935"), (68, "#43a047")):
            d.add(circle(x, 77, 4.5, fill=c, stroke="#6d4500", sw=1))
    else:  # chalice with a gem
        d.add(path("M 24 18 L 76 18 Q 76 50 54 56 L 54 72 L 68 80 L 68 86 L 32 86 L 32 80 L 46 72 L 46 56 Q 24 50 24 18 Z",
                   fill=gold, stroke="#6d4500", sw=3))
        d.add(poly([(50, 26), (60, 36), (50, 46), (40, 36)], fill="#00bcd4", stroke="#006064", sw=2))
    d.add(poly(star_pts(72, 20, 7, 4, 0.3), fill="#ffffff"))


def draw_tablet_floor(d, hp):
    g = d.linear([(0, "#f3dfa2"), (1, "#c9a25a")], 0, 0, 1, 1)
    d.add(rect(10, 10, 80, 80, rx=4, fill=g, stroke="#8a6a2c", sw=2))
    for x, y in ((24, 26), (60, 20), (42, 48), (72, 58), (26, 70), (56, 76)):
        d.add(circle(x, y, 2, fill="#8a6a2c", op=0.6))
    if hp >= 2:
        for x, y, r in ((32, 36, 7), (66, 40, 6), (48, 68, 8)):
            d.add(ellipse(x, y, r, r * 0.7, fill="#a88850", stroke="#6d5220", sw=1.5))
    hp_pips(d, hp, col="#fff3d0")


def draw_shield(d, hp):
    g = d.linear([(0, "#eceff1"), (1, "#78909c")], 0, 0, 1, 1)
    d.add(path("M 50 12 L 82 22 Q 84 62 50 88 Q 16 62 18 22 Z", fill=g, stroke="#263238", sw=3))
    d.add(path("M 50 22 L 72 29 Q 72 58 50 76 Q 28 58 28 29 Z", fill="#1565c0" if hp >= 2 else "#90a4ae",
               stroke="#263238", sw=2))
    if hp >= 3:
        d.add(poly(star_pts(50, 46, 12, 5, 0.45), fill="#ffd54f", stroke="#6d4a00", sw=1.5))
    hp_pips(d, hp, y=92)


def draw_pond_cover(d, hp, relic):
    g = d.radial([(0, "#81d4fa"), (1, "#0277bd")], 0.45, 0.4, 0.7)
    d.add(rect(10, 10, 80, 80, rx=18, fill=g, stroke="#01579b", sw=3))
    d.add(path("M 20 40 Q 30 34 40 40 Q 50 46 60 40", stroke="#e1f5fe", sw=2, op=0.8))
    d.add(path("M 40 66 Q 50 60 60 66 Q 70 72 80 66", stroke="#e1f5fe", sw=2, op=0.8))
    for i in range(min(hp, 3)):
        x, y = [(30, 24), (70, 30), (34, 76)][i]
        d.add(path("M %s %s a 11 11 0 1 0 8 -8 L %s %s Z" % (f(x + 3), f(y - 7), f(x), f(y)), fill="#66bb6a",
                   stroke="#1b5e20", sw=1.8))
    if relic:
        d.add(ellipse(56, 54, 13, 9, fill="#ffeb3b", op=0.45))
    hp_pips(d, hp)


def draw_duck(d):
    d.add(ellipse(52, 62, 26, 16, fill="#ffd600", stroke="#8a6d00", sw=2.5))
    d.add(circle(38, 42, 13, fill="#ffd600", stroke="#8a6d00", sw=2.5))
    d.add(poly([(24, 42), (16, 46), (25, 49)], fill="#ff7043", stroke="#8a2b00", sw=1.5))
    d.add(circle(36, 39, 2.4, fill="#212121"))
    d.add(path("M 50 60 Q 60 52 70 60", stroke="#8a6d00", sw=2))


def draw_actiniaria(d, hp):
    for i in range(9):
        a = math.radians(-160 + 140 * i / 8)
        x2, y2 = 50 + 34 * math.cos(a), 58 + 34 * math.sin(a)
        d.add(path("M 50 58 Q %s %s %s %s" % (f(50 + 20 * math.cos(a + 0.4)), f(58 + 20 * math.sin(a + 0.4)), f(x2), f(y2)),
                   stroke="#ad1457", sw=7))
        d.add(path("M 50 58 Q %s %s %s %s" % (f(50 + 20 * math.cos(a + 0.4)), f(58 + 20 * math.sin(a + 0.4)), f(x2), f(y2)),
                   stroke="#f48fb1", sw=4))
        d.add(circle(x2, y2, 4, fill="#fce4ec", stroke="#ad1457", sw=1.5))
    g = d.radial([(0, "#ffcc80"), (1, "#e65100")])
    d.add(ellipse(50, 72, 22, 14, fill=g, stroke="#8a3000", sw=2.5))


def draw_clam(d, hp):
    g = d.linear([(0, "#ffe0b2"), (1, "#c98a52")])
    if hp >= 2:
        d.add(path("M 14 60 Q 18 24 50 22 Q 82 24 86 60 Q 50 76 14 60 Z", fill=g, stroke="#6d3f12", sw=3))
        for x in (30, 40, 50, 60, 70):
            d.add(line(50, 66, x, 28, stroke="#6d3f12", sw=1.5, op=0.6))
        d.add(path("M 14 60 Q 50 90 86 60 Q 50 76 14 60 Z", fill="#d7a26e", stroke="#6d3f12", sw=3))
    else:
        d.add(path("M 16 48 Q 20 14 50 12 Q 80 14 84 48 Q 50 58 16 48 Z", fill=g, stroke="#6d3f12", sw=3))
        d.add(path("M 14 62 Q 50 96 86 62 Q 50 54 14 62 Z", fill="#d7a26e", stroke="#6d3f12", sw=3))
        pearl = d.radial([(0, "#ffffff"), (1, "#b0bec5")], 0.35, 0.3, 0.7)
        d.add(circle(50, 62, 10, fill=pearl, stroke="#78909c", sw=1.5))
    hp_pips(d, hp, y=90)


def draw_rail_cover(d, hp):
    g = d.linear([(0, "#cfd8dc"), (1, "#607d8b")])
    d.add(rect(12, 24, 76, 52, rx=6, fill=g, stroke="#263238", sw=3))
    for x in (20, 80):
        for y in (32, 68):
            d.add(circle(x, y, 3, fill="#eceff1", stroke="#37474f", sw=1))
    d.add(line(24, 50, 76, 50, stroke="#37474f", sw=3))


def draw_metal_box(d, hp):
    d.add(rect(13, 15, 74, 74, rx=6, fill="#000000", op=0.25))
    g = d.linear([(0, "#eceff1"), (0.5, "#90a4ae"), (1, "#455a64")], 0, 0, 1, 1)
    d.add(rect(13, 12, 74, 74, rx=6, fill=g, stroke="#263238", sw=3))
    d.add(rect(22, 21, 56, 56, rx=4, stroke="#37474f", sw=2))
    for x in (19, 81):
        for y in (18, 80):
            d.add(circle(x, y, 3, fill="#cfd8dc", stroke="#263238", sw=1.2))
    if hp >= 2:
        d.add(line(22, 21, 78, 77, stroke="#37474f", sw=3))
        d.add(line(78, 21, 22, 77, stroke="#37474f", sw=3))
    if hp == 1:
        d.add(path("M 30 30 Q 40 44 34 56", stroke="#263238", sw=2))
    hp_pips(d, hp)


def draw_turn_box(d, open_):
    if open_:
        d.add(rect(16, 34, 68, 50, rx=6, fill="#5d4037", stroke="#3e2723", sw=3))
        d.add(rect(20, 38, 60, 42, rx=4, fill="#ffcc80", stroke="#3e2723", sw=2))
        d.add(poly([(16, 34), (84, 34), (94, 14), (26, 14)], fill="#e53935", stroke="#7f0000", sw=3))
        d.add(poly(star_pts(50, 58, 12, 5, 0.45), fill="#ffffff", stroke="#e53935", sw=2))
    else:
        g = d.linear([(0, "#ef9a9a"), (1, "#b71c1c")])
        d.add(rect(16, 20, 68, 64, rx=6, fill=g, stroke="#7f0000", sw=3))
        d.add(rect(16, 20, 68, 14, rx=4, fill="#c62828", stroke="#7f0000", sw=3))
        d.add(rect(42, 46, 16, 18, rx=3, fill="#ffd54f", stroke="#6d4a00", sw=2))
        d.add(path("M 45 46 L 45 40 Q 50 34 55 40 L 55 46", stroke="#6d4a00", sw=2.5))


def draw_fizz(d, hp):
    g = d.radial([(0, "#e0f7fa"), (0.6, "#4dd0e1"), (1, "#00838f")], 0.4, 0.35, 0.7)
    d.add(circle(50, 52, 34, fill=g, stroke="#005662", sw=3))
    bubbles = [(38, 40, 7), (60, 36, 5), (54, 60, 8), (34, 62, 5), (66, 54, 4), (46, 26, 4)]
    for x, y, r in bubbles[:2 + 2 * hp]:
        d.add(circle(x, y, r, fill="#ffffff", stroke="#b2ebf2", sw=1, op=0.85))
    hp_pips(d, hp, y=90)


def draw_double(d, hp):
    g = d.radial([(0, "#ffcc80"), (0.6, "#fb8c00"), (1, "#bf5600")], 0.4, 0.35, 0.75)
    d.add(ellipse(50, 56, 36, 30, fill=g, stroke="#6d2f00", sw=3))
    for rx in (12, 24):
        d.add(ellipse(50, 56, rx, 30, stroke="#6d2f00", sw=1.8, op=0.7))
    d.add(path("M 48 28 Q 46 16 56 12", stroke="#33691e", sw=5))
    if hp >= 2:
        d.add(poly([(36, 48), (44, 48), (40, 42)], fill="#4e2600"))
        d.add(poly([(56, 48), (64, 48), (60, 42)], fill="#4e2600"))
        d.add(path("M 36 64 L 42 70 L 48 64 L 54 70 L 60 64 L 64 66", stroke="#4e2600", sw=3))
    else:
        d.add(polyline([(50, 28), (44, 46), (54, 58), (46, 80)], stroke="#4e2600", sw=3))
    hp_pips(d, hp, y=92)


def draw_connection(d, hp):
    # The knot darkens as it wears; the loose strands are pictures of their own (CONNECTION_Level_<n>).
    fills = {4: ("#8d6e63", "#a1887f"), 3: ("#85665b", "#9a8076"), 2: ("#7b5d52", "#917569"), 1: ("#6f5247", "#86695e")}
    outer, inner = fills[max(1, min(hp, 4))]
    d.add(circle(50, 50, 22, fill=outer, stroke="#3e2723", sw=3))
    d.add(circle(50, 50, 14, fill=inner, stroke="#3e2723", sw=2))
    d.add(path("M 38 44 Q 50 54 62 44", stroke="#3e2723", sw=2, op=0.6))
    d.add(path("M 38 56 Q 50 46 62 56", stroke="#3e2723", sw=2, op=0.6))


def strand(level, dx=0, dy=0):
    # A frayed strand sticking out of the knot, turned toward its own corner (drawn in a 30x30 box).
    turn = {1: 225, 2: 45, 3: 315, 4: 135}[level]
    items = [path("M 15 15 Q 19 9 25 7", stroke="#3e2723", sw=5), path("M 15 15 Q 19 9 25 7", stroke="#efebe9", sw=2.6),
             path("M 15 15 Q 21 15 26 12", stroke="#3e2723", sw=4), path("M 15 15 Q 21 15 26 12", stroke="#d7ccc8", sw=2)]
    return group(items, transform="translate(%s %s) rotate(%d 15 15)" % (f(dx), f(dy), turn))


def draw_connection_mission(d):
    draw_connection(d, 1)
    for level, (x, y) in ((1, (32, 32)), (2, (58, 58)), (3, (58, 32)), (4, (32, 58))):
        d.add(strand(level, x - 15, y - 15))


def draw_rope_knot(d):
    d.add(circle(20, 20, 13, fill="#c8a27a", stroke="#5d4037", sw=2.5))
    d.add(path("M 10 16 Q 20 28 30 16", stroke="#5d4037", sw=2))
    d.add(path("M 10 24 Q 20 12 30 24", stroke="#5d4037", sw=2))


def draw_creator(d, kind):
    if kind == "LAVA":
        d.add(poly([(12, 86), (36, 30), (64, 30), (88, 86)], fill="#5d4037", stroke="#2c1b14", sw=3))
        g = d.radial([(0, "#ffeb3b"), (1, "#e64a19")])
        d.add(ellipse(50, 30, 15, 6, fill=g, stroke="#2c1b14", sw=2))
        d.add(path("M 44 30 Q 40 16 48 10 Q 52 20 56 12 Q 62 22 56 30", fill="#ff7043", stroke="#bf360c", sw=1.5))
        d.add(path("M 40 40 Q 46 56 40 70", stroke="#ff7043", sw=4))
    else:
        g = d.radial([(0, "#90a4ae"), (1, "#263238")], 0.4, 0.35, 0.7)
        d.add(circle(50, 56, 28, fill=g, stroke="#102027", sw=3))
        d.add(rect(40, 16, 20, 16, rx=3, fill="#546e7a", stroke="#102027", sw=2.5))
        d.add(poly(star_pts(50, 56, 14, 8, 0.45), fill="#ffd54f", stroke="#e65100", sw=1.5))


def draw_creator_lightning(d):
    # Sparks on the cell behind the bomb; the picture wraps top to bottom, so it can scroll without a seam.
    d.add(rect(0, 0, 100, 100, fill="#1a237e", op=0.35))
    for x0, pts in ((14, [(14, 0), (22, 18), (10, 34), (24, 52), (12, 70), (20, 86), (14, 100)]),
                    (86, [(86, 0), (76, 14), (90, 30), (78, 48), (92, 66), (80, 84), (86, 100)]),
                    (50, [(50, 0), (60, 10), (44, 22), (56, 30), (50, 34)]),
                    (50, [(50, 72), (42, 80), (58, 88), (46, 96), (50, 100)])):
        d.add(polyline(pts, stroke="#fff59d", sw=4, op=0.55))
        d.add(polyline(pts, stroke="#ffffff", sw=1.6))


def draw_clam_shine(d):
    d.add(path("M 30 36 Q 38 28 50 27", stroke="#ffffff", sw=3.5, op=0.75))
    d.add(circle(56, 27, 2, fill="#ffffff", op=0.8))


def draw_clam_frond(d):
    d.add(path("M 22 94 Q 10 70 20 52 Q 28 38 22 24 Q 38 40 32 58 Q 26 74 30 94 Z", fill="#43a047", stroke="#1b5e20", sw=2.5))
    d.add(path("M 26 90 Q 20 70 26 56 Q 30 44 26 32", stroke="#a5d6a7", sw=1.5, op=0.8))
    d.add(path("M 74 94 Q 88 78 80 62 Q 92 70 86 94 Z", fill="#66bb6a", stroke="#1b5e20", sw=2.2))


def draw_clam_bubbles(d):
    for x, y, r in ((72, 22, 5), (80, 12, 3.5), (66, 10, 2.5)):
        d.add(circle(x, y, r, fill="#e1f5fe", stroke="#0277bd", sw=1.2, op=0.85))
        d.add(circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#ffffff"))


def draw_gear_core(d, clockwise):
    g = d.radial([(0, "#ffe082"), (1, "#c17900")], 0.4, 0.35, 0.7)
    d.add(poly(star_pts(50, 50, 30, 10, 0.8, rot=0), fill=g, stroke="#5d3a00", sw=3))
    d.add(circle(50, 50, 16, fill="#fff8e1", stroke="#5d3a00", sw=2))
    # a curved arrow showing the turning sense
    sweep = 1 if clockwise else 0
    sx, ex = (40, 60) if clockwise else (60, 40)
    d.add(path("M %d 44 A 11 11 0 1 %d %d 44" % (sx, sweep, ex), stroke="#d84315", sw=3.5))
    tip = [(ex - 6, 38), (ex + 5, 40), (ex - 2, 49)] if clockwise else [(ex + 6, 38), (ex - 5, 40), (ex + 2, 49)]
    d.add(poly(tip, fill="#d84315"))


def draw_chameleon_base(d):
    d.add(circle(50, 50, 38, stroke="#2e7d32", sw=6))
    for i in range(12):
        a = math.radians(i * 30)
        d.add(circle(50 + 38 * math.cos(a), 50 + 38 * math.sin(a), 4, fill="#a5d6a7", stroke="#1b5e20", sw=1.2))
    d.add(circle(76, 24, 9, fill="#ffffff", stroke="#1b5e20", sw=2))
    d.add(circle(78, 24, 4, fill="#212121"))


def draw_chameleon_overlay(d, color):
    base, light, dark = PALETTE[color]
    g = d.radial([(0, light), (1, base)], 0.4, 0.35, 0.7)
    d.add(shape_svg(SHAPE_OF[color], 50, 50, 28, fill=g, stroke=dark, sw=3))
    for x, y in ((42, 44), (56, 42), (50, 56), (40, 58), (60, 56)):
        d.add(circle(x, y, 3.5, fill=dark, op=0.35))


def obstacle(name, hps, draw, eid=None, color="NONE"):
    names = []
    for hp in hps:
        d = Doc(100, 100)
        draw(d, hp)
        n = "Obstacles/%s_%d" % (name, hp)
        register(n, d)
        names.append(n)
    piece(eid or name, color, names)


def single(name, draw, w=100, h=100):
    d = Doc(w, h)
    draw(d)
    register(name, d)
    return name


def build_obstacles():
    obstacle("BOX", [1, 2, 3], draw_box)
    obstacle("OAK", [1, 2, 3], draw_oak)
    obstacle("GOLD", [1, 2], draw_gold)
    obstacle("JAM", [1], draw_jam)
    obstacle("ICE", [1, 2, 3], draw_ice)
    for c in COLORS:
        obstacle("BOX_COLOR_" + c, [1, 2, 3], lambda d, hp, c=c: draw_box(d, hp, c), eid="BOX_COLOR", color=c)
    for c in COLORS:
        obstacle("GLASS_COLOR_" + c, [1, 2], lambda d, hp, c=c: draw_glass(d, hp, c), eid="GLASS_COLOR", color=c)
    obstacle("LAVA", [1, 2], draw_lava)
    obstacle("JAIL", [1, 2], draw_jail)
    for kind in ("ICE", "LAVA"):
        for c in COLORS + ["NONE"]:
            n = "Obstacles/TIMEBOMB_%s_%s" % (kind, c)
            single(n, lambda d, k=kind, c=c: draw_timebomb(d, k, c))
            piece("TIMEBOMB_" + kind, c, [n])
    obstacle("BANDAGE", [1, 2, 3, 4], draw_bandage)
    obstacle("GIFTBOX", [1], draw_giftbox)
    single("Obstacles/GIFTBOX_Tag", draw_gift_tag)
    for i, eid in ((1, "DROP_RELIC1"), (2, "DROP_RELIC2"), (3, "DROP_RELIC3")):
        obstacle(eid, [1], lambda d, hp, i=i: draw_relic(d, i))
    obstacle("TABLET_FLOOR", [1, 2], draw_tablet_floor)
    obstacle("SHIELD", [1, 2, 3], draw_shield)
    obstacle("RELIC_IN_INVISIBLE_BOX", [1, 2, 3], lambda d, hp: draw_pond_cover(d, hp, True))
    single("Obstacles/RELIC_IN_INVISIBLE_BOX_Duck", draw_duck)
    obstacle("INVISIBLE_BOX", [1, 2, 3], lambda d, hp: draw_pond_cover(d, hp, False))
    obstacle("ACTINIARIA", [1], draw_actiniaria)
    obstacle("CLAM", [1, 2], draw_clam)
    single("Obstacles/CLAM_Shine", draw_clam_shine)
    single("Obstacles/CLAM_Frond", draw_clam_frond)
    single("Obstacles/CLAM_Bubbles", draw_clam_bubbles)
    obstacle("RAIL_COVER", [1], draw_rail_cover)
    obstacle("METAL_BOX", [1, 2, 3], draw_metal_box)
    n_open = single("Obstacles/TURN_BOX_RED_1", lambda d: draw_turn_box(d, True))
    n_shut = single("Obstacles/TURN_BOX_NONE_1", lambda d: draw_turn_box(d, False))
    piece("TURN_BOX", "NONE", [n_shut])
    piece("TURN_BOX", "RED", [n_open])
    obstacle("FIZZ", [1, 2, 3], draw_fizz)
    obstacle("DOUBLE", [1, 2], draw_double)
    obstacle("CONNECTION", [1, 2, 3, 4], draw_connection)
    single("Obstacles/CONNECTION_Knot", draw_rope_knot, 40, 40)
    for level in (1, 2, 3, 4):
        single("Obstacles/CONNECTION_Level_%d" % level, lambda d, level=level: d.add(strand(level)), 30, 30)
    obstacle("CREATOR_LAVA", [1], lambda d, hp: draw_creator(d, "LAVA"))
    obstacle("CREATOR_BOMB", [1], lambda d, hp: draw_creator(d, "BOMB"))
    single("Obstacles/CREATOR_BOMB_Lightning", draw_creator_lightning)
    cw = single("Obstacles/GEAR_CORE_Clockwise", lambda d: draw_gear_core(d, True))
    single("Obstacles/GEAR_CORE_CounterClockwise", lambda d: draw_gear_core(d, False))
    piece("GEAR_CORE", "NONE", [cw])
    base = single("Obstacles/CHAMELEON_Base", draw_chameleon_base)
    for c in COLORS:
        n = single("Obstacles/CHAMELEON_" + c, lambda d, c=c: draw_chameleon_overlay(d, c))
        piece("CHAMELEON", c, [n])



# ---- board features ---------------------------------------------------------------------------------------------

EDGE_LIGHT, EDGE_DARK = "#dfe6ff", "#1b2140"


def build_board_features():
    # Border pieces share the cell's centre: draw them on a 100x100 canvas where the cell is 10..90.
    edges = {"Top": (10, 4, 80, 7), "Bottom": (10, 89, 80, 7), "Left": (4, 10, 7, 80), "Right": (89, 10, 7, 80)}
    for name, (x, y, w, h) in edges.items():
        d = Doc(100, 100)
        d.add(rect(x, y, w, h, rx=2, fill=EDGE_LIGHT, stroke=EDGE_DARK, sw=1.5))
        register("Board/Line_" + name, d)
    corners = {"TopLeft": (10, 10, 180), "TopRight": (90, 10, 270), "BottomLeft": (10, 90, 90), "BottomRight": (90, 90, 0)}
    for name, (cx, cy, a0) in corners.items():
        d = Doc(100, 100)
        a1 = math.radians(a0)
        a2 = math.radians(a0 + 90)
        r_out, r_in = 6.5, 0.01
        pts = [(cx, cy)] + [(cx + r_out * math.cos(a1 + (a2 - a1) * i / 8), cy + r_out * math.sin(a1 + (a2 - a1) * i / 8))
                            for i in range(9)]
        d.add(poly(pts, fill=EDGE_LIGHT, stroke=EDGE_DARK, sw=1.2))
        register("Board/Corner_" + name, d)

    # Cell pictures by cell kind (NORMAL, VOID, START, END, LADDER).
    d = Doc(80, 80)
    d.add(rect(0, 0, 80, 80, fill="#3b4a7a"))
    register("Board/TileKind_NORMAL", d)
    d = Doc(80, 80)
    d.add(rect(2, 2, 76, 76, rx=6, fill="#000000", op=0.18))
    register("Board/TileKind_VOID", d)
    d = Doc(80, 80)
    g = d.radial([(0, "#8fd3ff", 0.7), (1, "#3b4a7a", 1)])
    d.add(rect(0, 0, 80, 80, fill=g))
    d.add(poly([(28, 30), (52, 30), (40, 44)], fill="#ffffff", op=0.5))
    register("Board/TileKind_START", d)
    d = Doc(80, 80)
    d.add(rect(0, 0, 80, 80, fill="#3b4a7a"))
    d.add(rect(6, 66, 68, 8, rx=3, fill="#ffffff", op=0.35))
    register("Board/TileKind_END", d)
    d = Doc(80, 80)
    d.add(rect(0, 0, 80, 80, fill="#2a3358", op=0.85))
    for x in (18, 62):
        d.add(rect(x - 4, 0, 8, 80, fill="#c49a6c", stroke="#5d4037", sw=1.5))
    for y in (10, 30, 50, 70):
        d.add(rect(18, y - 3, 44, 6, fill="#d7b48a", stroke="#5d4037", sw=1.5))
    register("Board/TileKind_LADDER", d)

    d = Doc(80, 80)
    d.add(rect(0, 0, 80, 80, fill="#ffffff"))
    register("Board/Mask", d)

    # Wall on a cell edge: drawn upright; the board turns it for horizontal walls.
    d = Doc(24, 96)
    g = d.linear([(0, "#bcaaa4"), (1, "#5d4037")], 0, 0, 1, 0)
    d.add(rect(3, 2, 18, 92, rx=5, fill=g, stroke="#2e1b13", sw=2.5))
    for y in range(14, 90, 14):
        d.add(line(5, y, 19, y, stroke="#2e1b13", sw=1.5, op=0.7))
    register("Board/Barricade", d)

    # Tunnel ends: a dark mouth, drawn for blocks falling downward.
    for name, into in (("TunnelEntrance", True), ("TunnelExit", False)):
        d = Doc(90, 44)
        d.add(ellipse(45, 22, 40, 17, fill="#5d4037", stroke="#2e1b13", sw=3))
        g = d.radial([(0, "#000000"), (1, "#3e2723")])
        d.add(ellipse(45, 22, 31, 11, fill=g))
        col = "#80deea" if into else "#ffcc80"
        for x in (30, 45, 60):
            pts = [(x - 5, 16), (x + 5, 16), (x, 26)] if into else [(x - 5, 20), (x + 5, 20), (x, 30)]
            d.add(poly(pts, fill=col, stroke="#1a1a1a", sw=1))
        register("Board/" + name, d)

    # Relic target: an arrow pointing the way relics leave the board.
    d = Doc(60, 44)
    d.add(poly([(14, 2), (46, 2), (46, 16), (58, 16), (30, 42), (2, 16), (14, 16)], fill="#ffd54f", stroke="#6d4a00", sw=2.5))
    register("Board/Arrow", d)

    # Gravity direction hint (points down; the board turns it).
    d = Doc(60, 60)
    d.add(poly([(22, 6), (38, 6), (38, 30), (52, 30), (30, 56), (8, 30), (22, 30)], fill="#ffffff", stroke="#1b2140",
               sw=2.5, op=0.8))
    register("Board/GravityArrow", d)

    # Special spawn cell marker, one per image variant.
    names = []
    for hp, col in ((1, "#ffd54f"), (2, "#4fc3f7"), (3, "#f06292")):
        d = Doc(80, 40)
        g = d.linear([(0, "#ffffff"), (1, col)])
        d.add(path("M 6 4 L 74 4 L 56 30 L 24 30 Z", fill=g, stroke="#1b2140", sw=2.5))
        d.add(poly(star_pts(40, 15, 8, 5, 0.45), fill="#ffffff", stroke="#1b2140", sw=1.2))
        n = "Board/SPECIAL_TILE_%d" % hp
        register(n, d)
        names.append(n)
    piece("SPECIAL_TILE", "NONE", names)

    # Rails by track shape: (from side, to side) as the rail kinds number them 1..12.
    kinds = [("RIGHT", "LEFT"), ("LEFT", "RIGHT"), ("DOWN", "UP"), ("UP", "DOWN"), ("RIGHT", "DOWN"), ("DOWN", "LEFT"),
             ("DOWN", "RIGHT"), ("LEFT", "DOWN"), ("UP", "RIGHT"), ("LEFT", "UP"), ("RIGHT", "UP"), ("UP", "LEFT")]
    rails = []
    for k, (a, b) in enumerate(kinds, start=1):
        d = Doc(100, 100)
        draw_rail(d, a, b)
        n = "Board/RAIL_%d" % k
        register(n, d)
        rails.append(n)
    piece("RAIL", "NONE", rails)

    d = Doc(80, 20)
    draw_rope(d, True)
    register("Board/Rope_Horizontal", d)
    d = Doc(20, 80)
    draw_rope(d, False)
    register("Board/Rope_Vertical", d)


MID = {"UP": (50, 10), "DOWN": (50, 90), "LEFT": (10, 50), "RIGHT": (90, 50)}


def rail_points(a, b, n=24):
    pa, pb = MID[a], MID[b]
    straight = {a, b} in ({"UP", "DOWN"}, {"LEFT", "RIGHT"})
    if straight:
        return [(pa[0] + (pb[0] - pa[0]) * i / n, pa[1] + (pb[1] - pa[1]) * i / n) for i in range(n + 1)]
    cx = 10 if "LEFT" in (a, b) else 90
    cy = 10 if "UP" in (a, b) else 90
    a0 = math.atan2(pa[1] - cy, pa[0] - cx)
    a1 = math.atan2(pb[1] - cy, pb[0] - cx)
    if a1 - a0 > math.pi:
        a1 -= 2 * math.pi
    if a0 - a1 > math.pi:
        a1 += 2 * math.pi
    return [(cx + 40 * math.cos(a0 + (a1 - a0) * i / n), cy + 40 * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def draw_rail(d, a, b):
    pts = rail_points(a, b)
    normals = []
    for i in range(len(pts)):
        p0 = pts[max(0, i - 1)]
        p1 = pts[min(len(pts) - 1, i + 1)]
        tx, ty = p1[0] - p0[0], p1[1] - p0[1]
        ln = math.hypot(tx, ty) or 1
        normals.append((-ty / ln, tx / ln))
    for i in range(1, len(pts) - 1, 4):
        (x, y), (nx, ny) = pts[i], normals[i]
        d.add(line(x - nx * 17, y - ny * 17, x + nx * 17, y + ny * 17, stroke="#6d4c41", sw=6))
    for off in (-11, 11):
        side = [(x + nx * off, y + ny * off) for (x, y), (nx, ny) in zip(pts, normals)]
        d.add(polyline(side, stroke="#37474f", sw=5))
        d.add(polyline(side, stroke="#b0bec5", sw=2.5))
    # chevron toward the side the track leaves by
    i = len(pts) * 2 // 3
    (x, y), (nx, ny) = pts[i], normals[i]
    tx, ty = ny, -nx
    d.add(poly([(x + tx * 8, y + ty * 8), (x - tx * 2 + nx * 8, y - ty * 2 + ny * 8), (x - tx * 2 - nx * 8, y - ty * 2 - ny * 8)],
               fill="#ffd54f", stroke="#5d4037", sw=1.2))


def draw_rope(d, horizontal):
    if horizontal:
        d.add(rect(0, 6, 80, 8, rx=4, fill="#c8a27a", stroke="#5d4037", sw=1.5))
        for x in range(6, 80, 10):
            d.add(line(x, 7, x + 6, 13, stroke="#5d4037", sw=1.2))
    else:
        d.add(rect(6, 0, 8, 80, rx=4, fill="#c8a27a", stroke="#5d4037", sw=1.5))
        for y in range(6, 80, 10):
            d.add(line(7, y, 13, y + 6, stroke="#5d4037", sw=1.2))


def build_big_objects():
    # Gear: the wheel under its 3x3 ring.
    d = Doc(240, 240)
    g = d.radial([(0, "#ffe082"), (0.7, "#c9a032"), (1, "#7a5a10")])
    d.add(poly(star_pts(120, 120, 118, 16, 0.9, rot=0), fill=g, stroke="#4e3500", sw=4))
    d.add(circle(120, 120, 96, stroke="#4e3500", sw=3, op=0.6))
    d.add(circle(120, 120, 42, fill="#3b4a7a", stroke="#4e3500", sw=4))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        d.add(circle(120 + 70 * math.cos(a), 120 + 70 * math.sin(a), 9, fill="#7a5a10", op=0.6))
    register("Big/Gear", d)

    d = Doc(160, 160)
    g = d.linear([(0, "#a1887f"), (1, "#4e342e")], 0, 0, 1, 1)
    d.add(rect(4, 4, 152, 152, rx=14, fill=g, stroke="#2e1b13", sw=4))
    register("Big/BIG_SIDE_Base", d)
    d = Doc(80, 80)
    g = d.linear([(0, "#d7ccc8"), (1, "#8d6e63")], 0, 0, 1, 1)
    d.add(rect(4, 4, 72, 72, rx=8, fill=g, stroke="#3e2723", sw=3))
    d.add(polyline([(20, 20), (34, 30), (30, 44)], stroke="#3e2723", sw=2, op=0.6))
    register("Big/BIG_SIDE_Part", d)
    for c in COLORS:
        d = Doc(80, 80)
        base, light, dark = PALETTE[c]
        g = d.linear([(0, light), (1, base)], 0, 0, 1, 1)
        d.add(rect(4, 4, 72, 72, rx=8, fill=g, stroke=dark, sw=3))
        d.add(shape_svg(SHAPE_OF[c], 40, 40, 18, fill="#ffffff", stroke=dark, sw=2.5))
        register("Big/BIG_SIDE_COLOR_Part_" + c, d)
    d = Doc(160, 160)
    g = d.linear([(0, "#ffcdd2"), (0.25, "#fff9c4"), (0.5, "#c8e6c9"), (0.75, "#bbdefb"), (1, "#e1bee7")], 0, 0, 1, 1)
    d.add(rect(4, 4, 152, 152, rx=14, fill=g, stroke="#37474f", sw=4))
    d.add(rect(28, 28, 104, 104, rx=10, fill="#ffffff", op=0.5))
    d.add(poly(star_pts(80, 80, 30, 5, 0.45), fill="#ffd54f", stroke="#6d4a00", sw=2.5))
    register("Big/BIG_SIDE_DIRECTION_Base", d)
    d = Doc(80, 40)
    g = d.linear([(0, "#b0bec5"), (1, "#546e7a")])
    d.add(rect(2, 2, 76, 36, rx=6, fill=g, stroke="#263238", sw=2.5))
    d.add(poly([(40, 8), (54, 28), (26, 28)], fill="#ffffff", stroke="#263238", sw=1.5))
    register("Big/BIG_SIDE_DIRECTION_Part", d)

    # Tablets by kind; the footprint in cells is (w, h).
    for k, (w, h) in enumerate([(1, 2), (2, 2), (2, 3), (3, 3)]):
        d = Doc(80 * w, 80 * h)
        g = d.linear([(0, "#cfd8dc"), (1, "#78909c")], 0, 0, 1, 1)
        d.add(rect(6, 6, 80 * w - 12, 80 * h - 12, rx=12, fill=g, stroke="#37474f", sw=4))
        d.add(rect(16, 16, 80 * w - 32, 80 * h - 32, rx=8, stroke="#eceff1", sw=2, op=0.7))
        cx, cy = 40 * w, 40 * h
        d.add(poly(star_pts(cx, cy, 18 + 6 * min(w, h), 6, 0.5), fill="#ffd54f", stroke="#6d4a00", sw=2.5))
        d.add(circle(cx, cy, 6 + 2 * min(w, h), fill="#00bcd4", stroke="#006064", sw=2))
        register("Big/TABLET_%d" % k, d)



# ---- effects, boosters, mission icons ---------------------------------------------------------------------------

def embed(d, other):
    """Copies another drawing into d, renaming its gradient ids so they cannot clash."""
    d.n += 1
    pre = "e%d" % d.n
    ren = lambda t: re.sub(r'(id="|url\(#)(g\d+)', lambda m: m.group(1) + pre + m.group(2), t)
    d.defs.extend(ren(x) for x in other.defs)
    d.body.extend(ren(x) for x in other.body)


def wrap_from(d, start, transform):
    """Moves everything drawn since body index `start` into one transformed group."""
    items = d.body[start:]
    del d.body[start:]
    d.add(group(items, transform=transform))


def glow(d, cx, cy, r, col="#ffffff", a=1.0):
    g = d.radial([(0, col, a), (0.4, col, a * 0.5), (1, col, 0)])
    d.add(circle(cx, cy, r, fill=g))


def build_effects():
    e = "Effects/"
    d = Doc(32, 32); glow(d, 16, 16, 16); d.add(poly(star_pts(16, 16, 15, 4, 0.18), fill="#ffffff")); register(e + "Spark", d)
    d = Doc(48, 48); d.add(poly(star_pts(24, 25, 22, 5, 0.48), fill="#ffd54f", stroke="#e65100", sw=2)); register(e + "Star", d)
    d = Doc(16, 16); glow(d, 8, 8, 8); d.add(circle(8, 8, 3.5, fill="#ffffff")); register(e + "Dot", d)
    d = Doc(128, 128); glow(d, 64, 64, 64, a=0.9); register(e + "Glow", d)
    d = Doc(128, 128)
    g = d.radial([(0.55, "#ffffff", 0), (0.82, "#ffffff", 0.9), (1, "#ffffff", 0)])
    d.add(circle(64, 64, 64, fill=g)); register(e + "Ring", d)
    d = Doc(64, 64)
    for x, y, r in ((24, 36, 16), (40, 30, 18), (34, 44, 14)):
        g = d.radial([(0, "#eeeeee", 0.8), (1, "#9e9e9e", 0)])
        d.add(circle(x, y, r, fill=g))
    register(e + "Smoke", d)
    for c in COLORS:
        d = Doc(32, 32)
        base, light, dark = PALETTE[c]
        d.add(shape_svg(SHAPE_OF[c], 16, 16, 12, fill=base, stroke=light, sw=2))
        register(e + "Shard_" + c, d)
    d = Doc(32, 32); d.add(poly([(16, 2), (26, 14), (18, 30), (6, 16)], fill="#e1f5fe", stroke="#4fc3f7", sw=2, op=0.9)); register(e + "IceShard", d)
    d = Doc(32, 32); d.add(path("M 16 3 Q 28 18 24 24 Q 16 32 8 24 Q 4 18 16 3 Z", fill="#ff7043", stroke="#bf360c", sw=2)); register(e + "LavaDrop", d)
    d = Doc(32, 32); d.add(poly([(4, 12), (24, 6), (28, 18), (8, 26)], fill="#c98d52", stroke="#5d3a17", sw=2)); register(e + "WoodChip", d)
    d = Doc(32, 32); d.add(circle(16, 16, 12, fill="#b3e5fc", stroke="#ffffff", sw=2, op=0.7)); d.add(circle(12, 12, 3, fill="#ffffff")); register(e + "Bubble", d)
    d = Doc(24, 24); d.add(circle(12, 12, 9, fill="#b0bec5", stroke="#37474f", sw=2)); d.add(line(7, 12, 17, 12, stroke="#37474f", sw=2)); register(e + "MetalBolt", d)
    d = Doc(32, 32); d.add(poly([(4, 4), (28, 10), (20, 28)], fill="#ffe082", stroke="#a88850", sw=1.5)); register(e + "SandChip", d)
    d = Doc(32, 32); d.add(circle(16, 16, 10, fill="#ffffff", op=0.9)); d.add(circle(16, 16, 14, stroke="#f8bbd0", sw=3)); register(e + "Pearl", d)

    # Lightning: one jagged segment with a glow, and the flash where a bolt lands.
    d = Doc(128, 24)
    g = d.linear([(0, "#80d8ff", 0), (0.5, "#80d8ff", 0.8), (1, "#80d8ff", 0)], 0, 0, 0, 1)
    d.add(rect(0, 0, 128, 24, fill=g))
    pts = [(0, 12), (18, 7), (34, 16), (52, 6), (70, 15), (88, 8), (106, 16), (128, 12)]
    d.add(polyline(pts, stroke="#40c4ff", sw=5))
    d.add(polyline(pts, stroke="#ffffff", sw=2))
    register(e + "LightningSegment", d)
    d = Doc(64, 64); glow(d, 32, 32, 32, "#80d8ff"); d.add(poly(star_pts(32, 32, 28, 6, 0.25), fill="#ffffff")); register(e + "LightningHit", d)

    # Rocket of the line bombs (points right; the effect turns it).
    d = Doc(100, 44)
    g = d.linear([(0, "#ffffff"), (1, "#90a4ae")])
    d.add(path("M 2 22 L 18 10 L 18 34 Z", fill="#ff9800", stroke="#bf360c", sw=1.5))
    d.add(path("M 4 22 L 14 16 L 14 28 Z", fill="#ffeb3b"))
    d.add(path("M 18 12 L 72 12 Q 96 22 72 32 L 18 32 Z", fill=g, stroke="#37474f", sw=2.5))
    d.add(path("M 72 12 Q 96 22 72 32 Z", fill="#e53935", stroke="#37474f", sw=2))
    d.add(poly([(26, 12), (38, 2), (44, 12)], fill="#e53935", stroke="#37474f", sw=1.5))
    d.add(poly([(26, 32), (38, 42), (44, 32)], fill="#e53935", stroke="#37474f", sw=1.5))
    d.add(circle(56, 22, 5, fill="#4fc3f7", stroke="#37474f", sw=1.5))
    register(e + "RocketH", d)

    d = Doc(200, 200)
    glow(d, 100, 100, 100, "#ffeb3b")
    d.add(poly(star_pts(100, 100, 90, 12, 0.55), fill="#ff9800", op=0.9))
    d.add(poly(star_pts(100, 100, 64, 10, 0.55, rot=-72), fill="#ffeb3b"))
    d.add(circle(100, 100, 30, fill="#ffffff"))
    register(e + "BombBlast", d)

    d = Doc(160, 160)
    for i, c in enumerate(COLORS):
        a = math.radians(i * 60)
        glow(d, 80 + 30 * math.cos(a), 80 + 30 * math.sin(a), 50, PALETTE[c][0], 0.8)
    glow(d, 80, 80, 50, "#ffffff")
    register(e + "RainbowOrb", d)
    d = Doc(160, 160)
    for i, c in enumerate(COLORS):
        a0 = math.radians(i * 60)
        d.add(path("M 80 80 Q %s %s %s %s" % (f(80 + 70 * math.cos(a0 + 0.6)), f(80 + 70 * math.sin(a0 + 0.6)),
                                             f(80 + 76 * math.cos(a0)), f(80 + 76 * math.sin(a0))),
                   stroke=PALETTE[c][0], sw=10))
    glow(d, 80, 80, 40)
    register(e + "DoubleRainbowPart", d)

    d = Doc(48, 48)
    d.add(poly([(24, 2), (44, 24), (32, 24), (32, 46), (16, 46), (16, 24), (4, 24)], fill="#ffffff", stroke="#1b2140", sw=2.5))
    register(e + "HintArrow", d)
    d = Doc(128, 128)
    for i in range(12):
        a = math.radians(i * 30)
        c = PALETTE[COLORS[i % 6]][0]
        d.add(line(64 + 18 * math.cos(a), 64 + 18 * math.sin(a), 64 + 58 * math.cos(a), 64 + 58 * math.sin(a), stroke=c, sw=5))
        d.add(circle(64 + 60 * math.cos(a), 64 + 60 * math.sin(a), 4, fill="#ffffff"))
    register(e + "Firework", d)
    d = Doc(48, 48)
    glow(d, 24, 24, 24, "#fff59d")
    d.add(poly(star_pts(24, 24, 12, 5, 0.5), fill="#ffffff"))
    register(e + "RemainMoveMissile", d)
    d = Doc(96, 96)
    d.add(circle(48, 48, 40, stroke="#ffffff", sw=5, op=0.9))
    for i in range(8):
        a = math.radians(i * 45)
        d.add(poly(star_pts(48 + 40 * math.cos(a), 48 + 40 * math.sin(a), 8, 4, 0.3), fill="#fff59d"))
    register(e + "ChangeItem", d)
    for kind, col in (("Ice", "#4fc3f7"), ("Lava", "#ff5722")):
        d = Doc(128, 128)
        glow(d, 64, 64, 64, col)
        d.add(poly(star_pts(64, 64, 56, 8, 0.4), fill=col, op=0.8))
        d.add(circle(64, 64, 20, fill="#ffffff"))
        register(e + "TimeBomb%sBurst" % kind, d)
    d = Doc(100, 100)
    d.add(rect(8, 8, 84, 84, rx=14, stroke="#ffeb3b", sw=6))
    d.add(rect(8, 8, 84, 84, rx=14, stroke="#ffffff", sw=2))
    register(e + "Selection", d)
    d = Doc(140, 140)
    draw_hammer(d, 70, 70, 1.4)
    register(e + "Hammer", d)


def draw_hammer(d, cx, cy, k):
    items_start = len(d.body)
    d.add(rect(45, 40, 10, 52, rx=4, fill="#a1887f", stroke="#3e2723", sw=2.5))
    g = d.linear([(0, "#eceff1"), (1, "#78909c")])
    d.add(rect(22, 18, 56, 26, rx=6, fill=g, stroke="#263238", sw=3))
    d.add(rect(22, 18, 10, 26, rx=3, fill="#b0bec5", stroke="#263238", sw=2))
    wrap_from(d, items_start, "translate(%s %s) scale(%s) rotate(-30) translate(-50 -55)" % (f(cx), f(cy), f(k)))


def booster_icon(d, kind):
    g = d.radial([(0, "#ffffff"), (1, "#b3e5fc")], 0.4, 0.35, 0.7)
    d.add(circle(48, 48, 44, fill=g, stroke="#01579b", sw=4))
    if kind == "HAMMER":
        draw_hammer(d, 48, 50, 0.8)
    elif kind == "CROSS":
        arrow_bar(d, True, 48, 48, 70, 10)
        arrow_bar(d, False, 48, 48, 70, 10)
        d.add(circle(48, 48, 9, fill="#ff7043", stroke="#202020", sw=2))
    elif kind == "BOMB":
        gg = d.radial([(0, "#78909c"), (1, "#102027")], 0.4, 0.35, 0.7)
        d.add(circle(46, 54, 24, fill=gg, stroke="#000000", sw=2.5))
        d.add(rect(52, 22, 12, 10, rx=2, fill="#546e7a", stroke="#000000", sw=2, extra=' transform="rotate(40 58 27)"'))
        d.add(path("M 62 24 Q 70 12 78 16", stroke="#5d4037", sw=3))
        d.add(poly(star_pts(79, 15, 8, 6, 0.4), fill="#ffeb3b", stroke="#f57f17", sw=1))
        d.add(ellipse(38, 46, 6, 4, fill="#ffffff", op=0.6))
    elif kind == "COLOR":
        items_start = len(d.body)
        embed(d, color_bomb())
        wrap_from(d, items_start, "translate(48 48) scale(0.78) translate(-50 -50)")


MISSION_KINDS = ["BOX", "OAK", "GOLD", "JAM", "ICE", "BOX_COLOR", "GLASS_COLOR", "BIG_SIDE", "BIG_SIDE_COLOR",
                 "BIG_SIDE_DIRECTION", "LAVA", "JAIL", "TIMEBOMB_ICE", "TIMEBOMB_LAVA", "BANDAGE", "GIFTBOX",
                 "DROP_RELIC1", "DROP_RELIC2", "DROP_RELIC3", "TABLET", "TABLET_FLOOR", "CHAMELEON", "SHIELD",
                 "RELIC_IN_INVISIBLE_BOX", "INVISIBLE_BOX", "ACTINIARIA", "CLAM", "METAL_BOX", "TURN_BOX", "FIZZ",
                 "DOUBLE", "CONNECTION", "GEAR", "RAIL_COVER", "CREATOR_LAVA", "CREATOR_BOMB",
                 "HORIZONTAL", "VERTICAL", "RHOMBUS", "X", "COLOR_BOMB", "FISH"]


def mission_art(d, kind):
    """The piece as it looks on the board, for the mission badges."""
    simple = {"BOX": lambda: draw_box(d, 1), "OAK": lambda: draw_oak(d, 1), "GOLD": lambda: draw_gold(d, 1),
              "JAM": lambda: draw_jam(d, 1), "ICE": lambda: draw_ice(d, 2), "BOX_COLOR": lambda: draw_box(d, 1, "BLUE"),
              "GLASS_COLOR": lambda: draw_glass(d, 1, "GREEN"), "LAVA": lambda: draw_lava(d, 1),
              "JAIL": lambda: draw_jail(d, 1), "TIMEBOMB_ICE": lambda: draw_timebomb(d, "ICE", "NONE"),
              "TIMEBOMB_LAVA": lambda: draw_timebomb(d, "LAVA", "NONE"), "BANDAGE": lambda: draw_bandage(d, 3),
              "GIFTBOX": lambda: draw_giftbox(d, 1), "DROP_RELIC1": lambda: draw_relic(d, 1),
              "DROP_RELIC2": lambda: draw_relic(d, 2), "DROP_RELIC3": lambda: draw_relic(d, 3),
              "TABLET_FLOOR": lambda: draw_tablet_floor(d, 1), "CHAMELEON": lambda: draw_chameleon_base(d),
              "SHIELD": lambda: draw_shield(d, 3), "RELIC_IN_INVISIBLE_BOX": lambda: draw_duck(d),
              "INVISIBLE_BOX": lambda: draw_pond_cover(d, 1, False), "ACTINIARIA": lambda: draw_actiniaria(d, 1),
              "CLAM": lambda: draw_clam(d, 1), "METAL_BOX": lambda: draw_metal_box(d, 1),
              "TURN_BOX": lambda: draw_turn_box(d, True), "FIZZ": lambda: draw_fizz(d, 1),
              "DOUBLE": lambda: draw_double(d, 2), "CONNECTION": lambda: draw_connection_mission(d),
              "GEAR": lambda: draw_gear_core(d, True), "RAIL_COVER": lambda: draw_rail_cover(d, 1),
              "CREATOR_LAVA": lambda: draw_creator(d, "LAVA"), "CREATOR_BOMB": lambda: draw_creator(d, "BOMB")}
    if kind in simple:
        simple[kind]()
    elif kind in ("BIG_SIDE", "BIG_SIDE_COLOR", "BIG_SIDE_DIRECTION", "TABLET"):
        cols = {"BIG_SIDE": ["#a1887f"] * 4, "BIG_SIDE_COLOR": [PALETTE[c][0] for c in ("RED", "YELLOW", "GREEN", "BLUE")],
                "BIG_SIDE_DIRECTION": ["#b0bec5"] * 4, "TABLET": ["#cfd8dc"] * 4}[kind]
        for i, (x, y) in enumerate(((14, 14), (52, 14), (14, 52), (52, 52))):
            d.add(rect(x, y, 34, 34, rx=6, fill=cols[i], stroke="#263238", sw=3))
        if kind == "TABLET":
            d.add(poly(star_pts(50, 50, 20, 6, 0.5), fill="#ffd54f", stroke="#6d4a00", sw=2))
        if kind == "BIG_SIDE_DIRECTION":
            d.add(poly(star_pts(50, 50, 16, 5, 0.45), fill="#ffd54f", stroke="#6d4a00", sw=2))
    elif kind == "COLOR_BOMB":
        embed(d, color_bomb())
    else:
        embed(d, special_block(kind, "RED"))


def build_boosters_and_missions():
    for kind in ("HAMMER", "CROSS", "BOMB", "COLOR"):
        d = Doc(96, 96)
        booster_icon(d, kind)
        register("Boosters/" + kind, d)
    d = Doc(96, 96)
    d.add(circle(48, 50, 44, fill="#000000", op=0.45))
    register("Boosters/Shadow", d)
    for kind in MISSION_KINDS:
        d = Doc(80, 80)
        g = d.radial([(0, "#ffffff", 0.95), (1, "#cfd8f0", 0.95)])
        d.add(circle(40, 40, 38, fill=g, stroke="#3949ab", sw=3))
        start = len(d.body)
        mission_art(d, kind)
        wrap_from(d, start, "translate(40 40) scale(0.66) translate(-50 -50)")
        register("Missions/" + kind, d)



# ---- interface --------------------------------------------------------------------------------------------------

def panel(d, x, y, w, h, top="#5c6bc0", bottom="#283593", edge="#1a1f4d", rx=24):
    d.add(rect(x + 2, y + 6, w, h, rx=rx, fill="#000000", op=0.3))
    g = d.linear([(0, top), (1, bottom)])
    d.add(rect(x, y, w, h, rx=rx, fill=g, stroke=edge, sw=4))
    d.add(rect(x + 8, y + 8, w - 16, h - 16, rx=max(2, rx - 8), stroke="#ffffff", sw=2, op=0.25))


def button(d, w, h, top, bottom, edge):
    d.add(rect(2, 8, w - 4, h - 10, rx=h * 0.35, fill=edge))
    g = d.linear([(0, top), (1, bottom)])
    d.add(rect(2, 2, w - 4, h - 12, rx=h * 0.35, fill=g, stroke=edge, sw=3))
    d.add(rect(w * 0.1, 7, w * 0.8, (h - 12) * 0.32, rx=(h - 12) * 0.16, fill="#ffffff", op=0.35))


def icon(name, draw, size=64):
    d = Doc(size, size)
    draw(d)
    register("UI/Icon_" + name, d)


def speaker(d, on):
    d.add(poly([(10, 24), (22, 24), (36, 12), (36, 52), (22, 40), (10, 40)], fill="#ffffff", stroke="#1a1f4d", sw=3))
    if on:
        d.add(path("M 42 22 Q 50 32 42 42", stroke="#ffffff", sw=4))
        d.add(path("M 48 14 Q 62 32 48 50", stroke="#ffffff", sw=4))
    else:
        d.add(line(42, 20, 58, 44, stroke="#e53935", sw=6))
        d.add(line(58, 20, 42, 44, stroke="#e53935", sw=6))


def note(d, on):
    d.add(path("M 24 46 L 24 14 L 50 8 L 50 40", stroke="#ffffff", sw=5))
    d.add(ellipse(18, 46, 9, 7, fill="#ffffff", stroke="#1a1f4d", sw=2))
    d.add(ellipse(44, 40, 9, 7, fill="#ffffff", stroke="#1a1f4d", sw=2))
    if not on:
        d.add(line(8, 8, 56, 56, stroke="#e53935", sw=6))


def bell(d, on):
    d.add(path("M 16 44 Q 18 14 32 12 Q 46 14 48 44 Z", fill="#ffffff", stroke="#1a1f4d", sw=3))
    d.add(rect(12, 42, 40, 6, rx=3, fill="#ffffff", stroke="#1a1f4d", sw=2))
    d.add(circle(32, 53, 5, fill="#ffffff", stroke="#1a1f4d", sw=2))
    if not on:
        d.add(line(8, 8, 56, 56, stroke="#e53935", sw=6))


def coin(d, cx, cy, r):
    g = d.radial([(0, "#fff59d"), (0.7, "#fbc02d"), (1, "#c17900")], 0.4, 0.35, 0.7)
    d.add(circle(cx, cy, r, fill=g, stroke="#8a5a00", sw=max(1.5, r * 0.1)))
    d.add(circle(cx, cy, r * 0.68, stroke="#c17900", sw=max(1, r * 0.08)))
    d.add(poly(star_pts(cx, cy, r * 0.45, 5, 0.5), fill="#fff8e1", stroke="#c17900", sw=1))


def round_icon_bg(d, col="#42a5f5", edge="#0d47a1"):
    g = d.radial([(0, col), (1, edge)], 0.4, 0.3, 0.8)
    d.add(circle(32, 32, 29, fill=g, stroke="#1a1f4d", sw=3))


def build_ui():
    u = "UI/"
    d = Doc(540, 160)
    g = d.linear([(0, "#3949ab"), (1, "#1a237e")])
    d.add(path("M 0 0 L 540 0 L 540 130 Q 540 150 520 150 L 20 150 Q 0 150 0 130 Z", fill=g, stroke="#0d1240", sw=4))
    d.add(rect(10, 10, 520, 128, rx=16, stroke="#ffffff", sw=2, op=0.2))
    register(u + "Hud_TopPanel", d)
    d = Doc(140, 120); panel(d, 4, 4, 132, 108, "#ffb74d", "#e65100", "#6d2a00", 30); register(u + "Hud_MovesPanel", d)
    d = Doc(280, 32)
    d.add(rect(2, 2, 276, 28, rx=14, fill="#0d1240", stroke="#ffffff", sw=2.5))
    register(u + "Hud_ScoreBarFrame", d)
    d = Doc(268, 20)
    g = d.linear([(0, "#c6ff00"), (1, "#64dd17")], 0, 0, 1, 0)
    d.add(rect(0, 0, 268, 20, rx=10, fill=g))
    d.add(rect(6, 3, 256, 6, rx=3, fill="#ffffff", op=0.4))
    register(u + "Hud_ScoreBarFill", d)
    for on in (True, False):
        d = Doc(44, 44)
        d.add(poly(star_pts(22, 23, 20, 5, 0.48), fill="#ffd54f" if on else "#5c6494", stroke="#6d4a00" if on else "#1a1f4d", sw=2.5))
        register(u + "Hud_Star_" + ("On" if on else "Off"), d)
    d = Doc(96, 96); panel(d, 4, 4, 88, 86, "#e8eaf6", "#9fa8da", "#1a237e", 18); register(u + "Hud_MissionSlot", d)
    d = Doc(48, 48)
    d.add(circle(24, 24, 21, fill="#43a047", stroke="#1b5e20", sw=3))
    d.add(polyline([(13, 25), (21, 33), (36, 15)], stroke="#ffffff", sw=6))
    register(u + "CheckMark", d)
    d = Doc(110, 110); panel(d, 5, 5, 100, 96, "#80deea", "#00838f", "#004d55", 26); register(u + "Hud_BoosterButton", d)
    d = Doc(120, 120); d.add(rect(6, 6, 108, 108, rx=30, stroke="#ffeb3b", sw=7)); d.add(rect(6, 6, 108, 108, rx=30, stroke="#ffffff", sw=2)); register(u + "Hud_BoosterOutline", d)
    d = Doc(44, 44); d.add(circle(22, 22, 19, fill="#e53935", stroke="#ffffff", sw=3)); register(u + "Hud_CountBadge", d)
    d = Doc(44, 44); d.add(circle(22, 22, 19, fill="#43a047", stroke="#ffffff", sw=3)); d.add(line(12, 22, 32, 22, stroke="#ffffff", sw=5)); d.add(line(22, 12, 22, 32, stroke="#ffffff", sw=5)); register(u + "Hud_PlusBadge", d)
    d = Doc(64, 64); d.add(rect(0, 0, 64, 64, fill="#000000", op=0.7)); register(u + "Dimmer", d)
    d = Doc(540, 40); d.add(rect(0, 0, 540, 40, fill="#000000", op=0.75)); register(u + "NotchStrip", d)

    d = Doc(90, 110)
    d.add(path("M 34 8 Q 44 4 46 14 L 46 50 L 66 50 Q 82 52 80 70 L 76 96 Q 72 106 60 106 L 36 106 Q 24 104 20 92 L 10 62 Q 8 52 18 54 L 30 66 L 30 14 Q 30 9 34 8 Z",
               fill="#ffe0c2", stroke="#6d4030", sw=3))
    register(u + "Tutorial_Hand", d)
    d = Doc(480, 180); panel(d, 6, 6, 468, 162, "#ffffff", "#e3e8ff", "#283593", 28); register(u + "Tutorial_TextBox", d)
    d = Doc(160, 200)
    g = d.radial([(0, "#fff59d"), (1, "#f9a825")], 0.4, 0.35, 0.7)
    d.add(ellipse(80, 130, 60, 62, fill=g, stroke="#6d4a00", sw=4))
    d.add(circle(80, 70, 48, fill=g, stroke="#6d4a00", sw=4))
    for x in (62, 98):
        d.add(circle(x, 66, 10, fill="#ffffff", stroke="#6d4a00", sw=2))
        d.add(circle(x + 2, 67, 5, fill="#212121"))
    d.add(path("M 64 90 Q 80 102 96 90", stroke="#6d4a00", sw=4))
    d.add(poly(star_pts(80, 20, 14, 5, 0.5), fill="#e53935", stroke="#7f0000", sw=2))
    register(u + "Tutorial_Character", d)

    d = Doc(480, 620); panel(d, 6, 6, 468, 600, "#7986cb", "#303f9f", "#1a1f4d", 36); register(u + "Popup_Panel", d)
    d = Doc(440, 360); panel(d, 6, 6, 428, 340, "#7986cb", "#303f9f", "#1a1f4d", 32); register(u + "Popup_PanelSmall", d)
    d = Doc(420, 90)
    g = d.linear([(0, "#ff8a65"), (1, "#d84315")])
    d.add(path("M 10 20 L 410 20 L 400 45 L 410 70 L 10 70 L 20 45 Z", fill=g, stroke="#6d1e00", sw=3))
    register(u + "Popup_Ribbon", d)
    d = Doc(400, 300); panel(d, 4, 4, 392, 288, "#ffffff", "#dde3ff", "#3949ab", 24); register(u + "Popup_Inner", d)
    for name, cols in (("Green", ("#9ccc65", "#388e3c", "#1b4d1f")), ("Blue", ("#64b5f6", "#1565c0", "#0b2e63")),
                       ("Red", ("#ef9a9a", "#c62828", "#5c0a0a")), ("Orange", ("#ffcc80", "#ef6c00", "#6d2a00")),
                       ("Grey", ("#e0e0e0", "#757575", "#303030"))):
        d = Doc(220, 84)
        button(d, 220, 84, *cols)
        register(u + "Button_" + name, d)
    d = Doc(72, 72)
    g = d.radial([(0, "#ef9a9a"), (1, "#c62828")], 0.4, 0.35, 0.7)
    d.add(circle(36, 36, 31, fill=g, stroke="#5c0a0a", sw=4))
    d.add(line(24, 24, 48, 48, stroke="#ffffff", sw=7))
    d.add(line(48, 24, 24, 48, stroke="#ffffff", sw=7))
    register(u + "Button_Close", d)
    d = Doc(96, 96)
    g = d.radial([(0, "#9ccc65"), (1, "#2e7d32")], 0.4, 0.35, 0.7)
    d.add(circle(48, 48, 42, fill=g, stroke="#1b4d1f", sw=4))
    register(u + "Button_Round", d)

    icon("Coin", lambda d: coin(d, 32, 32, 27))
    icon("Play", lambda d: (round_icon_bg(d, "#9ccc65", "#2e7d32"), d.add(poly([(25, 17), (48, 32), (25, 47)], fill="#ffffff", stroke="#1a1f4d", sw=2.5))))
    icon("Home", lambda d: (round_icon_bg(d), d.add(poly([(32, 13), (51, 30), (45, 30), (45, 49), (19, 49), (19, 30), (13, 30)], fill="#ffffff", stroke="#1a1f4d", sw=2.5))))
    icon("Replay", lambda d: (round_icon_bg(d), d.add(path("M 46 24 A 16 16 0 1 0 48 38", stroke="#ffffff", sw=6)), d.add(poly([(40, 14), (54, 22), (42, 30)], fill="#ffffff"))))
    icon("Next", lambda d: (round_icon_bg(d, "#9ccc65", "#2e7d32"), d.add(poly([(18, 18), (34, 32), (18, 46)], fill="#ffffff", stroke="#1a1f4d", sw=2)), d.add(poly([(32, 18), (48, 32), (32, 46)], fill="#ffffff", stroke="#1a1f4d", sw=2))))
    icon("Settings", lambda d: (round_icon_bg(d, "#b0bec5", "#455a64"), d.add(poly(star_pts(32, 32, 22, 8, 0.75, rot=0), fill="#ffffff", stroke="#1a1f4d", sw=2.5)), d.add(circle(32, 32, 8, fill="#607d8b"))))
    icon("Pause", lambda d: (round_icon_bg(d), d.add(rect(21, 18, 8, 28, rx=2, fill="#ffffff")), d.add(rect(35, 18, 8, 28, rx=2, fill="#ffffff"))))
    icon("Shop", lambda d: (round_icon_bg(d, "#ffb74d", "#e65100"), d.add(path("M 16 24 L 48 24 L 44 48 L 20 48 Z", fill="#ffffff", stroke="#1a1f4d", sw=2.5)), d.add(path("M 24 24 Q 24 12 32 12 Q 40 12 40 24", stroke="#ffffff", sw=4))))
    icon("Video", lambda d: (round_icon_bg(d, "#ba68c8", "#6a1b9a"), d.add(rect(14, 20, 26, 24, rx=4, fill="#ffffff")), d.add(poly([(40, 32), (52, 22), (52, 42)], fill="#ffffff"))))
    icon("Lock", lambda d: (d.add(path("M 20 30 L 20 20 Q 32 4 44 20 L 44 30", stroke="#78909c", sw=7)), d.add(rect(12, 28, 40, 30, rx=6, fill="#ffd54f", stroke="#6d4a00", sw=3)), d.add(circle(32, 42, 5, fill="#6d4a00"))))
    icon("MusicOn", lambda d: (round_icon_bg(d), note(d, True)))
    icon("MusicOff", lambda d: (round_icon_bg(d, "#90a4ae", "#37474f"), note(d, False)))
    icon("SfxOn", lambda d: (round_icon_bg(d), speaker(d, True)))
    icon("SfxOff", lambda d: (round_icon_bg(d, "#90a4ae", "#37474f"), speaker(d, False)))
    icon("PushOn", lambda d: (round_icon_bg(d), bell(d, True)))
    icon("PushOff", lambda d: (round_icon_bg(d, "#90a4ae", "#37474f"), bell(d, False)))
    icon("Plus", lambda d: (round_icon_bg(d, "#9ccc65", "#2e7d32"), d.add(line(18, 32, 46, 32, stroke="#ffffff", sw=8)), d.add(line(32, 18, 32, 46, stroke="#ffffff", sw=8))))
    icon("Gift", draw_giftbox_small)
    icon("Star", lambda d: d.add(poly(star_pts(32, 34, 29, 5, 0.48), fill="#ffd54f", stroke="#6d4a00", sw=3)))
    icon("Cloud", lambda d: (round_icon_bg(d, "#81d4fa", "#0277bd"), d.add(path("M 18 42 Q 10 42 12 34 Q 14 26 22 28 Q 26 16 38 20 Q 48 22 46 30 Q 54 32 52 40 Q 50 44 44 42 Z", fill="#ffffff", stroke="#1a1f4d", sw=2))))
    icon("Language", lambda d: (round_icon_bg(d, "#4db6ac", "#00695c"), d.add(circle(32, 32, 17, stroke="#ffffff", sw=3.5)), d.add(ellipse(32, 32, 7, 17, stroke="#ffffff", sw=3)), d.add(line(15, 32, 49, 32, stroke="#ffffff", sw=3))))
    icon("Leaderboard", lambda d: (round_icon_bg(d, "#ffb74d", "#e65100"), d.add(rect(14, 30, 10, 18, fill="#ffffff")), d.add(rect(27, 18, 10, 30, fill="#ffffff")), d.add(rect(40, 26, 10, 22, fill="#ffffff"))))
    icon("Achievement", lambda d: (round_icon_bg(d, "#ffd54f", "#f57f17"), d.add(path("M 20 14 L 44 14 Q 44 34 32 36 Q 20 34 20 14 Z", fill="#ffffff", stroke="#6d4a00", sw=2)), d.add(rect(28, 36, 8, 8, fill="#ffffff")), d.add(rect(22, 44, 20, 6, rx=2, fill="#ffffff"))))
    icon("Info", lambda d: (round_icon_bg(d), d.add(circle(32, 18, 4.5, fill="#ffffff")), d.add(rect(28, 26, 8, 22, rx=3, fill="#ffffff"))))
    icon("Rate", lambda d: (round_icon_bg(d, "#f06292", "#ad1457"), d.add(path("M 32 48 L 16 32 Q 10 22 20 18 Q 28 16 32 24 Q 36 16 44 18 Q 54 22 48 32 Z", fill="#ffffff"))))
    icon("Back", lambda d: (round_icon_bg(d), d.add(poly([(14, 32), (30, 18), (30, 26), (48, 26), (48, 38), (30, 38), (30, 46)], fill="#ffffff", stroke="#1a1f4d", sw=2))))
    icon("Quit", lambda d: (round_icon_bg(d, "#ef9a9a", "#c62828"), d.add(rect(18, 14, 22, 36, rx=2, stroke="#ffffff", sw=4)), d.add(line(30, 32, 50, 32, stroke="#ffffff", sw=4)), d.add(poly([(46, 26), (54, 32), (46, 38)], fill="#ffffff"))))
    icon("Link", lambda d: (round_icon_bg(d, "#7986cb", "#283593"), d.add(rect(12, 26, 22, 12, rx=6, stroke="#ffffff", sw=4)), d.add(rect(30, 26, 22, 12, rx=6, stroke="#ffffff", sw=4))))

    for on in (True, False):
        d = Doc(120, 56)
        d.add(rect(2, 2, 116, 52, rx=26, fill="#66bb6a" if on else "#9e9e9e", stroke="#1a1f4d", sw=3))
        d.add(circle(92 if on else 28, 28, 20, fill="#ffffff", stroke="#1a1f4d", sw=2))
        register(u + "Toggle_" + ("On" if on else "Off"), d)
    d = Doc(96, 96)
    for i in range(8):
        a = math.radians(i * 45)
        d.add(circle(48 + 34 * math.cos(a), 48 + 34 * math.sin(a), 4 + i, fill="#ffffff", op=0.3 + 0.09 * i))
    register(u + "Spinner", d)
    d = Doc(400, 40); d.add(rect(2, 2, 396, 36, rx=18, fill="#0d1240", stroke="#ffffff", sw=3)); register(u + "LoadingBar_Frame", d)
    d = Doc(388, 28)
    g = d.linear([(0, "#ffee58"), (1, "#ff9800")], 0, 0, 1, 0)
    d.add(rect(0, 0, 388, 28, rx=14, fill=g)); d.add(rect(8, 4, 372, 8, rx=4, fill="#ffffff", op=0.4))
    register(u + "LoadingBar_Fill", d)

    for state in ("Closed", "Open"):
        d = Doc(180, 160)
        draw_chest(d, state == "Open")
        register(u + "Chest_" + state, d)
    d = Doc(420, 420)
    slot_cols = ["#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc", "#ffa726", "#26c6da", "#ec407a"]
    d.add(circle(210, 214, 204, fill="#000000", op=0.3))
    for k in range(8):
        a0, a1 = math.radians(-90 - 22.5 + 45 * k), math.radians(-90 + 22.5 + 45 * k)
        d.add(path("M 210 210 L %s %s A 196 196 0 0 1 %s %s Z" % (f(210 + 196 * math.cos(a0)), f(210 + 196 * math.sin(a0)),
                                                                 f(210 + 196 * math.cos(a1)), f(210 + 196 * math.sin(a1))),
                   fill=slot_cols[k], stroke="#ffffff", sw=3))
    d.add(circle(210, 210, 198, stroke="#6d4a00", sw=8))
    for k in range(16):
        a = math.radians(k * 22.5)
        d.add(circle(210 + 198 * math.cos(a), 210 + 198 * math.sin(a), 5, fill="#fff59d"))
    d.add(circle(210, 210, 40, fill="#ffd54f", stroke="#6d4a00", sw=5))
    register(u + "Roulette_Wheel", d)
    d = Doc(60, 90)
    d.add(path("M 30 86 L 6 30 Q 4 4 30 4 Q 56 4 54 30 Z", fill="#e53935", stroke="#5c0a0a", sw=3))
    d.add(circle(30, 28, 10, fill="#ffffff"))
    register(u + "Roulette_Pointer", d)
    for i, state in enumerate(("Empty", "Least", "Full")):
        d = Doc(180, 180)
        draw_saving_box(d, i)
        register(u + "SavingBox_" + state, d)
    d = Doc(110, 130); panel(d, 4, 4, 102, 120, "#ffcc80", "#ef6c00", "#6d2a00", 16)
    d.add(poly(star_pts(55, 64, 26, 5, 0.45), fill="#fff3e0", stroke="#6d2a00", sw=2)); register(u + "DailyBonus_Cover", d)
    d = Doc(110, 130); panel(d, 4, 4, 102, 120, "#ffffff", "#e3e8ff", "#283593", 16); register(u + "DailyBonus_Card", d)
    for on in (True, False):
        d = Doc(200, 70)
        button(d, 200, 70, *(("#ffcc80", "#ef6c00", "#6d2a00") if on else ("#9fa8da", "#3949ab", "#1a1f4d")))
        register(u + "Shop_Tab_" + ("On" if on else "Off"), d)
    for k in range(1, 4):
        d = Doc(120, 100)
        spots = [(60, 62)] + [(40, 70), (80, 70)] * (k >= 2) + [(50, 44), (72, 46), (30, 52), (88, 54)] * (k >= 3)
        for x, y in spots:
            coin(d, x, y, 22)
        register(u + "Shop_CoinPack_%d" % k, d)
    d = Doc(300, 160); panel(d, 4, 4, 292, 148, "#fff8e1", "#ffe0b2", "#6d2a00", 20); register(u + "Shop_PackageCard", d)
    d = Doc(64, 64)
    coin(d, 28, 34, 24)
    d.add(circle(48, 16, 13, fill="#43a047", stroke="#ffffff", sw=2.5))
    d.add(line(42, 16, 54, 16, stroke="#ffffff", sw=3.5))
    d.add(line(48, 10, 48, 22, stroke="#ffffff", sw=3.5))
    register(u + "Icon_CoinBonus", d)
    d = Doc(360, 200)
    for i, c in enumerate(COLORS):
        x = 40 + i * 56
        gem_at(d, c, x, 100 + (12 if i % 2 else -12), 26)
    register(u + "Logo", d)
    # The logo for the display languages that get their own: the same gems on a pill, a band or a frame.
    for lang, back in (("Japanese", "pill"), ("ChineseSimplified", "band"), ("ChineseTraditional", "frame")):
        d = Doc(360, 200)
        if back == "pill":
            d.add(rect(6, 50, 348, 100, rx=50, fill="#ffffff", stroke="#c62828", sw=8))
        elif back == "band":
            d.add(rect(6, 58, 348, 84, rx=42, fill="#d32f2f", stroke="#ffd54f", sw=6))
        else:
            d.add(rect(6, 40, 348, 120, rx=20, fill="#1a237e", stroke="#ffca28", sw=8))
        for i, c in enumerate(COLORS):
            x = 40 + i * 56
            gem_at(d, c, x, 100 + (12 if i % 2 else -12), 26)
        register(u + "Logo_" + lang, d)
    for k in range(10):
        d = Doc(540, 960)
        draw_loading_picture(d, k)
        register(u + "Loading_%d" % k, d)


def gem_at(d, color, cx, cy, r):
    start = len(d.body)
    gem(d, color)
    wrap_from(d, start, "translate(%s %s) scale(%s) translate(-50 -50)" % (f(cx), f(cy), f(r / 37.0)))


def draw_chest(d, open_):
    wood_g = d.linear([(0, "#a1887f"), (1, "#5d4037")])
    d.add(rect(20, 70, 140, 80, rx=10, fill=wood_g, stroke="#2e1b13", sw=4))
    d.add(rect(20, 96, 140, 12, fill="#ffd54f", stroke="#6d4a00", sw=2))
    if open_:
        glow(d, 90, 64, 70, "#fff59d")
        d.add(path("M 20 70 L 30 18 L 150 18 L 160 70 Z", fill="#4e342e", stroke="#2e1b13", sw=4))
        for x in (60, 90, 120):
            coin(d, x, 66, 14)
    else:
        d.add(path("M 20 74 Q 20 26 90 24 Q 160 26 160 74 Z", fill=wood_g, stroke="#2e1b13", sw=4))
        d.add(rect(80, 80, 20, 24, rx=4, fill="#ffd54f", stroke="#6d4a00", sw=2.5))
    d.add(poly(star_pts(90, 128, 12, 5, 0.45), fill="#ffd54f", stroke="#6d4a00", sw=1.5))


def draw_saving_box(d, fill_level):
    g = d.radial([(0, "#f8bbd0"), (1, "#c2185b")], 0.4, 0.35, 0.75)
    d.add(ellipse(90, 104, 72, 60, fill=g, stroke="#5c0a2e", sw=4))
    d.add(rect(64, 46, 52, 10, rx=5, fill="#5c0a2e"))
    for x in (48, 132):
        d.add(rect(x - 8, 150, 16, 20, rx=4, fill="#c2185b", stroke="#5c0a2e", sw=3))
    d.add(circle(140, 96, 6, fill="#5c0a2e"))
    for i in range(fill_level * 2):
        coin(d, 60 + i * 16, 40 - (i % 2) * 12, 14)


def draw_loading_picture(d, k):
    hue = [("#81d4fa", "#e1f5fe", "#66bb6a"), ("#ffcc80", "#fff3e0", "#ffb74d"), ("#b39ddb", "#ede7f6", "#7e57c2"),
           ("#80cbc4", "#e0f2f1", "#26a69a"), ("#f48fb1", "#fce4ec", "#ec407a"), ("#90caf9", "#e3f2fd", "#42a5f5"),
           ("#c5e1a5", "#f1f8e9", "#7cb342"), ("#ffe082", "#fffde7", "#ffb300"), ("#ef9a9a", "#ffebee", "#e53935"),
           ("#b0bec5", "#eceff1", "#546e7a")][k]
    sky = d.linear([(0, hue[0]), (1, hue[1])])
    d.add(rect(0, 0, 540, 960, fill=sky))
    d.add(path("M 0 700 Q 140 600 280 690 Q 420 780 540 660 L 540 960 L 0 960 Z", fill=hue[2]))
    d.add(path("M 0 800 Q 200 720 360 800 Q 460 850 540 780 L 540 960 L 0 960 Z", fill=hue[2], op=0.7))
    for i in range(5):
        c = COLORS[(i + k) % 6]
        gem_at(d, c, 90 + i * 90, 360 + 40 * math.sin(i + k), 34)
    d.add(circle(440, 140, 50, fill="#ffffff", op=0.6))


# ---- world map pages ---------------------------------------------------------------------------------------------
# One look per theme; the themes differ in lightness and in their ground pattern, not only in hue.
# (bottom colour, top colour, pattern colour, road edge, road surface, pattern)
THEME_LOOKS = [
    ("#7cc47f", "#d8f0d0", "#4f9a52", "#6d4c41", "#f1dfb8", "meadow"),
    ("#f3d98b", "#bfe9f7", "#f9f1d2", "#a1887f", "#fff8e1", "beach"),
    ("#cfe3f2", "#ffffff", "#9ec4e0", "#5c7f9c", "#eef6fb", "snow"),
    ("#5d4037", "#c0674a", "#3e2723", "#1b0f0b", "#ffb74d", "lava"),
    ("#9fa8da", "#e8eaf6", "#7986cb", "#37474f", "#d7ccc8", "kingdom"),
    ("#1f3b2c", "#4d7a5a", "#2e5a3f", "#0b1a12", "#c5e1a5", "forest"),
]


def road_points(step=24):
    """The road of the world-map layouts (tools/worldmap/gen_layouts.py), in the page picture's pixels."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(ROOT, "tools", "worldmap"))
    import gen_layouts
    pts = []
    for y in range(0, gen_layouts.PAGE_H + 1, step):
        pts.append((270 + 0.5 * gen_layouts.road_x(y), 0.5 * (gen_layouts.PAGE_H - y)))
    return pts


def theme_page(t):
    bottom, top, pat, edge, surface, kind = THEME_LOOKS[t]
    rnd = __import__("random").Random(100 + t)
    H = 960  # half the page's interface units, like every picture here
    d = Doc(540, H)
    d.add(rect(0, 0, 540, H, fill=d.linear([(0, top), (1, bottom)])))
    if kind == "meadow":
        for i in range(14):
            d.add(ellipse(rnd.uniform(0, 540), rnd.uniform(0, H), rnd.uniform(50, 110), rnd.uniform(18, 34), fill=pat, op=0.45))
    elif kind == "beach":
        for i in range(10):
            y = 40 + i * 95
            d.add(path("M 0 %s Q 135 %s 270 %s T 540 %s" % (f(y), f(y - 22), f(y), f(y)), stroke=pat, sw=10, op=0.7))
    elif kind == "snow":
        for i in range(70):
            d.add(circle(rnd.uniform(0, 540), rnd.uniform(0, H), rnd.uniform(3, 9), fill=pat, op=0.8))
    elif kind == "lava":
        for i in range(18):
            x, y = rnd.uniform(0, 540), rnd.uniform(0, H)
            d.add(polyline([(x, y), (x + 30, y + 25), (x + 10, y + 60), (x + 45, y + 95)], stroke="#ff7043", sw=5, op=0.8))
            d.add(polyline([(x, y), (x + 30, y + 25), (x + 10, y + 60), (x + 45, y + 95)], stroke=pat, sw=2))
    elif kind == "kingdom":
        for row in range(0, H, 80):
            off = 40 if (row // 80) % 2 else 0
            for col in range(-40, 560, 80):
                d.add(rect(col + off + 4, row + 4, 72, 72, rx=8, fill=pat, op=0.35))
    elif kind == "forest":
        for i in range(18):
            x, y = rnd.uniform(0, 540), rnd.uniform(0, H)
            d.add(poly([(x, y - 36), (x - 24, y + 18), (x + 24, y + 18)], fill=pat, op=0.9))
        for i in range(25):
            d.add(circle(rnd.uniform(0, 540), rnd.uniform(0, H), 2.5, fill="#fff59d", op=0.9))
    pts = road_points()
    d.add(polyline(pts, stroke=edge, sw=78))
    d.add(polyline(pts, stroke=surface, sw=62))
    d.add(polyline(pts, stroke=edge, sw=4, op=0.35))
    return d


def build_world_map():
    w = "WorldMap/"
    for t in range(len(THEME_LOOKS)):
        register(w + "Theme_%d" % t, theme_page(t))
    for state, cols in (("Locked", ("#cfd8dc", "#78909c", "#37474f")), ("Open", ("#81d4fa", "#1976d2", "#0d2f63")),
                        ("Cleared", ("#fff59d", "#f9a825", "#6d4a00")), ("Special", ("#f8bbd0", "#c2185b", "#5c0a2e"))):
        d = Doc(100, 100)
        g = d.radial([(0, cols[0]), (1, cols[1])], 0.4, 0.35, 0.75)
        d.add(circle(50, 54, 42, fill=cols[2]))
        d.add(circle(50, 50, 42, fill=g, stroke=cols[2], sw=4))
        d.add(ellipse(38, 34, 14, 8, fill="#ffffff", op=0.5))
        if state == "Locked":
            d.add(path("M 40 50 L 40 42 Q 50 28 60 42 L 60 50", stroke="#546e7a", sw=5))
            d.add(rect(34, 48, 32, 24, rx=5, fill="#90a4ae", stroke="#37474f", sw=2.5))
        register(w + "StageButton_" + state, d)
    for n in (1, 2, 3):
        d = Doc(120, 50)
        for i, (x, y) in enumerate(((24, 30), (60, 20), (96, 30))):
            on = i < n
            d.add(poly(star_pts(x, y, 18 if i == 1 else 15, 5, 0.48), fill="#ffd54f" if on else "#90a4ae",
                       stroke="#6d4a00" if on else "#37474f", sw=2))
        register(w + "StageStars_%d" % n, d)
    d = Doc(130, 130); glow(d, 65, 65, 65, "#fff59d"); d.add(circle(65, 65, 50, stroke="#ffffff", sw=5)); register(w + "StageTint", d)
    d = Doc(80, 100)
    d.add(path("M 40 96 L 14 50 Q 4 8 40 6 Q 76 8 66 50 Z", fill="#e53935", stroke="#5c0a0a", sw=3))
    d.add(circle(40, 40, 16, fill="#ffffff"))
    d.add(poly(star_pts(40, 41, 10, 5, 0.45), fill="#ffd54f"))
    register(w + "PlayerMarker", d)
    d = Doc(260, 130); draw_cloud(d, 260, 130, 1.0); register(w + "Cloud", d)
    d = Doc(540, 320); draw_cloud(d, 540, 320, 1.0); register(w + "SecretCloud", d)
    d = Doc(70, 70); draw_giftbox_small(d); register(w + "RewardBox", d)
    d = Doc(480, 120); panel(d, 4, 4, 472, 108, "#9fa8da", "#3949ab", "#1a1f4d", 20); register(w + "Navigator_Entry", d)
    d = Doc(480, 120); d.add(rect(4, 4, 472, 108, rx=20, fill="#000000", op=0.55)); register(w + "Navigator_LockOverlay", d)
    build_decorations()
    build_stage_lists()
    build_butterflies()


def build_stage_lists():
    w = "WorldMap/List_"
    # The banner over the next stage's row: a ribbon with folded ends and a star on each side.
    d = Doc(900, 200)
    for x, flip in ((0, 1), (900, -1)):
        d.add(poly([(x, 60), (x + flip * 120, 60), (x + flip * 120, 170), (x, 170), (x + flip * 40, 115)],
                   fill="#c2185b", stroke="#5c0a2e", sw=4))
    g = d.linear([(0, "#f48fb1"), (1, "#d81b60")])
    d.add(rect(70, 30, 760, 130, rx=18, fill=g, stroke="#5c0a2e", sw=5))
    d.add(rect(86, 44, 728, 40, rx=14, fill="#ffffff", op=0.3))
    for x in (150, 750):
        d.add(poly(star_pts(x, 95, 40, 5, 0.48), fill="#ffd54f", stroke="#8a6500", sw=3))
    register(w + "Banner", d)
    # The closing tile under the last stage: a signpost with three dots, more to come.
    d = Doc(600, 200)
    d.add(rect(280, 120, 40, 80, fill="#6d4c41", stroke="#3e2723", sw=3))
    panel(d, 20, 10, 560, 130, "#a1887f", "#6d4c41", "#3e2723", 30)
    for x in (220, 300, 380):
        d.add(circle(x, 75, 18, fill="#fff8e1", stroke="#3e2723", sw=3))
    register(w + "ToBeContinue", d)
    d = Doc(200, 120)
    d.add(poly([(20, 110), (10, 30), (60, 70), (100, 10), (140, 70), (190, 30), (180, 110)], fill="#ffd54f",
               stroke="#8a6500", sw=5))
    for x, y in ((10, 30), (100, 10), (190, 30)):
        d.add(circle(x, y, 9, fill="#e53935", stroke="#5c0a0a", sw=2))
    register(w + "Crown", d)
    # A wooden shelf board; the stages stand on it.
    d = Doc(1000, 90)
    d.add(rect(0, 24, 1000, 60, rx=10, fill="#5d4037"))
    g = d.linear([(0, "#d7a86e"), (1, "#8d5a2b")])
    d.add(rect(0, 10, 1000, 56, rx=10, fill=g, stroke="#4e342e", sw=4))
    for x in (120, 420, 700, 910):
        d.add(line(x, 20, x + 50, 56, stroke="#6d4c41", sw=3))
    register(w + "Shelf", d)
    # Wallpaper: a soft diamond pattern that repeats from top to bottom.
    d = Doc(540, 960)
    d.add(rect(0, 0, 540, 960, fill="#f3e5d0"))
    for row in range(9):
        for col in range(6):
            cx, cy = col * 108 + (54 if row % 2 else 0), row * 120
            d.add(poly([(cx, cy - 40), (cx + 30, cy), (cx, cy + 40), (cx - 30, cy)], fill="#e8d2b4"))
    register(w + "Wallpaper", d)
    d = Doc(540, 960)
    g = d.linear([(0, "#8d6e63"), (1, "#4e342e")])
    d.add(rect(0, 0, 540, 960, fill=g))
    register(w + "Background", d)
    # The two lobby buttons that show the lists: four tiles, and two shelves with stages.
    d = Doc(100, 100)
    for x, y in ((18, 18), (54, 18), (18, 54), (54, 54)):
        d.add(rect(x, y, 28, 28, rx=6, fill="#81d4fa", stroke="#0d2f63", sw=3))
    register("UI/Icon_Grid", d)
    d = Doc(100, 100)
    for y in (40, 80):
        d.add(rect(10, y, 80, 10, rx=3, fill="#d7a86e", stroke="#4e342e", sw=3))
        for x in (28, 50, 72):
            d.add(circle(x, y - 11, 10, fill="#fff59d", stroke="#6d4a00", sw=2.5))
    register("UI/Icon_Shelves", d)


def build_butterflies():
    # Three butterflies told apart by wing shape and spots as well as colour.
    looks = (("#ffb300", "#6d4a00", 0), ("#42a5f5", "#0d2f63", 1), ("#ec407a", "#5c0a2e", 2))
    for i, (col, edge, kind) in enumerate(looks):
        d = Doc(80, 64)
        if kind == 0:
            wings = [ellipse(24, 22, 20, 16), ellipse(56, 22, 20, 16), ellipse(28, 46, 12, 12), ellipse(52, 46, 12, 12)]
        elif kind == 1:
            wings = [poly([(38, 30), (4, 4), (10, 40)]), poly([(42, 30), (76, 4), (70, 40)]),
                     poly([(38, 34), (16, 60), (30, 40)]), poly([(42, 34), (64, 60), (50, 40)])]
        else:
            wings = [ellipse(22, 26, 18, 22), ellipse(58, 26, 18, 22)]
        for wsvg in wings:
            d.add(wsvg.replace(' fill="none"', ' fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"' %
                               (col, edge)))
        for x in (22, 58):
            d.add(circle(x, 24, 5 + kind, fill="#ffffff", op=0.8))
        d.add(ellipse(40, 34, 4, 18, fill="#3e2723"))
        d.add(line(38, 16, 32, 4, stroke="#3e2723", sw=2))
        d.add(line(42, 16, 48, 4, stroke="#3e2723", sw=2))
        register("WorldMap/Butterfly_%d" % i, d)


def draw_cloud(d, w, h, k):
    g = d.radial([(0, "#ffffff"), (1, "#dde6f0")], 0.5, 0.3, 0.8)
    blobs = [(0.22, 0.6, 0.2), (0.42, 0.42, 0.26), (0.64, 0.46, 0.24), (0.8, 0.62, 0.17), (0.5, 0.66, 0.22)]
    for x, y, r in blobs:
        d.add(circle(x * w, y * h, r * min(w, h * 2), fill=g, stroke="#b0bec5", sw=2))
    for x, y, r in blobs:
        d.add(circle(x * w, y * h, r * min(w, h * 2) - 2, fill=g))


def draw_giftbox_small(d):
    d.add(rect(10, 26, 50, 38, rx=5, fill="#ab47bc", stroke="#3d0a59", sw=3))
    d.add(rect(6, 18, 58, 12, rx=3, fill="#ce93d8", stroke="#3d0a59", sw=3))
    d.add(rect(30, 18, 10, 46, fill="#ffd54f", stroke="#8a6500", sw=2))
    d.add(path("M 35 18 C 24 4 14 12 24 18 Z", fill="#ffd54f", stroke="#8a6500", sw=2))
    d.add(path("M 35 18 C 46 4 56 12 46 18 Z", fill="#ffd54f", stroke="#8a6500", sw=2))


def build_decorations():
    w = "WorldMap/Deco_"
    def tree(d):
        d.add(rect(52, 90, 16, 36, rx=4, fill="#6d4c41", stroke="#3e2723", sw=2))
        for x, y, r in ((60, 60, 36), (38, 74, 24), (82, 74, 24)):
            d.add(circle(x, y, r, fill="#43a047", stroke="#1b5e20", sw=3))
    def pine(d):
        d.add(rect(54, 100, 12, 26, fill="#6d4c41"))
        for i, y in enumerate((20, 48, 76)):
            d.add(poly([(60, y - 10), (60 - 24 - i * 8, y + 30), (60 + 24 + i * 8, y + 30)], fill="#2e7d32", stroke="#1b5e20", sw=3))
    def palm(d):
        d.add(path("M 60 126 Q 54 80 62 44", stroke="#8d6e63", sw=10))
        for a in (-150, -110, -70, -30):
            r = math.radians(a)
            d.add(path("M 62 44 Q %s %s %s %s" % (f(62 + 30 * math.cos(r)), f(44 + 30 * math.sin(r) - 10), f(62 + 50 * math.cos(r)), f(44 + 50 * math.sin(r) + 20)), stroke="#43a047", sw=9))
    def rock(d):
        d.add(path("M 14 110 Q 20 60 56 56 Q 96 52 106 110 Z", fill="#90a4ae", stroke="#37474f", sw=3))
        d.add(path("M 40 70 Q 50 64 60 70", stroke="#eceff1", sw=3))
    def flower(d):
        d.add(path("M 60 120 L 60 70", stroke="#388e3c", sw=5))
        for i in range(6):
            a = math.radians(i * 60)
            d.add(circle(60 + 14 * math.cos(a), 58 + 14 * math.sin(a), 10, fill="#f06292", stroke="#ad1457", sw=2))
        d.add(circle(60, 58, 8, fill="#ffeb3b", stroke="#f57f17", sw=2))
    def bush(d):
        for x, y, r in ((36, 90, 24), (60, 80, 30), (86, 92, 22)):
            d.add(circle(x, y, r, fill="#66bb6a", stroke="#2e7d32", sw=3))
        for x, y in ((44, 80), (70, 72), (86, 88)):
            d.add(circle(x, y, 4, fill="#e53935"))
    def house(d):
        d.add(rect(24, 62, 72, 58, fill="#ffe0b2", stroke="#6d4c41", sw=3))
        d.add(poly([(14, 66), (60, 24), (106, 66)], fill="#e53935", stroke="#7f0000", sw=3))
        d.add(rect(50, 86, 20, 34, fill="#8d6e63", stroke="#3e2723", sw=2))
        d.add(rect(30, 74, 14, 14, fill="#81d4fa", stroke="#37474f", sw=2))
    def mushroom(d):
        d.add(rect(48, 70, 24, 46, rx=8, fill="#fff3e0", stroke="#6d4c41", sw=3))
        d.add(path("M 16 74 Q 18 26 60 24 Q 102 26 104 74 Z", fill="#e53935", stroke="#7f0000", sw=3))
        for x, y, r in ((40, 50, 7), (66, 40, 8), (86, 60, 6)):
            d.add(circle(x, y, r, fill="#ffffff"))
    def fence(d):
        for x in (16, 44, 72, 100):
            d.add(poly([(x - 7, 116), (x - 7, 64), (x, 54), (x + 7, 64), (x + 7, 116)], fill="#d7ccc8", stroke="#5d4037", sw=2))
        for y in (76, 100):
            d.add(rect(8, y, 104, 8, fill="#bcaaa4", stroke="#5d4037", sw=2))
    def lake(d):
        g = d.radial([(0, "#b3e5fc"), (1, "#0288d1")])
        d.add(ellipse(60, 86, 54, 28, fill=g, stroke="#01579b", sw=3))
        d.add(path("M 30 84 Q 40 78 50 84", stroke="#ffffff", sw=2))
    def bridge(d):
        d.add(path("M 6 100 Q 60 40 114 100", stroke="#8d6e63", sw=14))
        for x in range(14, 110, 14):
            d.add(line(x, 94 - 40 * math.sin(math.pi * (x - 6) / 108), x, 112, stroke="#5d4037", sw=4))
    def castle(d):
        d.add(rect(20, 50, 80, 70, fill="#cfd8dc", stroke="#455a64", sw=3))
        for x in (14, 50, 86):
            d.add(rect(x, 30, 20, 90, fill="#b0bec5", stroke="#455a64", sw=3))
            d.add(poly([(x - 4, 32), (x + 10, 8), (x + 24, 32)], fill="#5c6bc0", stroke="#1a237e", sw=2))
        d.add(path("M 48 120 L 48 92 Q 60 78 72 92 L 72 120 Z", fill="#6d4c41", stroke="#3e2723", sw=2))
    def snowman(d):
        d.add(circle(60, 92, 28, fill="#ffffff", stroke="#90a4ae", sw=3))
        d.add(circle(60, 50, 20, fill="#ffffff", stroke="#90a4ae", sw=3))
        d.add(poly([(60, 52), (78, 56), (60, 58)], fill="#ff7043"))
        d.add(rect(44, 22, 32, 10, fill="#37474f"))
        d.add(rect(50, 6, 20, 18, fill="#37474f"))
    def volcano(d):
        d.add(poly([(6, 120), (44, 40), (76, 40), (114, 120)], fill="#6d4c41", stroke="#3e2723", sw=3))
        d.add(path("M 44 40 Q 60 10 76 40 Z", fill="#ff7043", stroke="#bf360c", sw=2))
        d.add(path("M 50 42 Q 46 70 54 90", stroke="#ff7043", sw=6))
    def shell(d):
        d.add(path("M 20 100 Q 20 40 60 36 Q 100 40 100 100 Z", fill="#ffccbc", stroke="#bf360c", sw=3))
        for x in (36, 48, 60, 72, 84):
            d.add(line(60, 100, x, 44, stroke="#bf360c", sw=2, op=0.6))
    def cactus(d):
        d.add(rect(48, 30, 24, 90, rx=12, fill="#66bb6a", stroke="#1b5e20", sw=3))
        d.add(path("M 48 80 L 30 80 L 30 56", stroke="#1b5e20", sw=14))
        d.add(path("M 48 80 L 30 80 L 30 56", stroke="#66bb6a", sw=9))
        d.add(path("M 72 70 L 90 70 L 90 48", stroke="#1b5e20", sw=14))
        d.add(path("M 72 70 L 90 70 L 90 48", stroke="#66bb6a", sw=9))
    for name, fn in (("Tree", tree), ("Pine", pine), ("Palm", palm), ("Rock", rock), ("Flower", flower), ("Bush", bush),
                     ("House", house), ("Mushroom", mushroom), ("Fence", fence), ("Lake", lake), ("Bridge", bridge),
                     ("Castle", castle), ("Snowman", snowman), ("Volcano", volcano), ("Shell", shell), ("Cactus", cactus)):
        d = Doc(120, 128)
        fn(d)
        register(w + name, d)


def main():
    build_blocks()
    build_board()
    build_obstacles()
    build_board_features()
    build_big_objects()
    build_effects()
    build_boosters_and_missions()
    build_ui()
    build_world_map()
    write()


def write():
    wanted = set()
    for name, (w, h, text) in SPRITES.items():
        p = os.path.join(OUT, name + ".svg")
        wanted.add(os.path.normpath(p))
        os.makedirs(os.path.dirname(p), exist_ok=True)
        old = None
        if os.path.exists(p):
            with open(p) as fh:
                old = fh.read()
        if old != text:
            with open(p, "w") as fh:
                fh.write(text)
    # The folder is ours: drop pictures no longer produced.
    for dirpath, _, files in os.walk(OUT):
        for fn in files:
            p = os.path.normpath(os.path.join(dirpath, fn))
            if fn.endswith(".svg") and p not in wanted:
                os.remove(p)
    manifest = {name: {"w": w, "h": h} for name, (w, h, _) in sorted(SPRITES.items())}
    with open(os.path.join(OUT, "manifest.json"), "w") as fh:
        json.dump(manifest, fh, indent=1, sort_keys=True)
        fh.write("\n")
    pieces = {eid: [{"color": c, "hp": names} for c, names in rows] for eid, rows in PIECES.items()}
    with open(os.path.join(OUT, "pieces.json"), "w") as fh:
        json.dump(pieces, fh, indent=1)
        fh.write("\n")
    print("wrote %d sprites" % len(SPRITES))


if __name__ == "__main__":
    main()
