#!/usr/bin/env python3
"""Writes the game's vector sprites as SVG files under assets/sprites/.

Run from anywhere: python3 tools/art/gen_art.py
The output is committed, so the build never needs Python. Only plain shapes, paths and linear/radial
gradients are used (no filters, text, masks or references) so the image loader's SVG rasteriser draws
them all. Board pieces are 100x100 px (1.0 world unit at 100 px per unit) with the piece kept inside the
central 80x80 cell.
"""
import json
import math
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
    "YELLOW": ("#fdd835", "#fff7b0", "#a37a00"),
    "GREEN": ("#43a047", "#b2e6b4", "#1b5e20"),
    "BLUE": ("#1e88e5", "#9fd0ff", "#0b3a78"),
    "PURPLE": ("#8e24aa", "#e3b5f0", "#45095a"),
    "ORANGE": ("#fb8c00", "#ffd08a", "#8a4200"),
}
SHAPE_OF = {"RED": "circle", "YELLOW": "star", "GREEN": "triangle", "BLUE": "square", "PURPLE": "diamond",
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
    if kind == "star":
        return poly(star_pts(cx, cy + r * 0.06, r * 1.04, 5, 0.52), **kw)
    if kind == "triangle":
        return poly(regular(cx, cy + r * 0.2, r * 1.08, 3), **kw)
    if kind == "square":
        s = r * 1.62
        return rect(cx - s / 2, cy - s / 2, s, s, rx=r * 0.28, **kw)
    if kind == "diamond":
        return poly([(cx, cy - r * 1.02), (cx + r * 0.86, cy), (cx, cy + r * 1.02), (cx - r * 0.86, cy)], **kw)
    if kind == "hexagon":
        return poly(regular(cx, cy, r * 0.98, 6, rot=0), **kw)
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


def main():
    build_blocks()
    build_board()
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
