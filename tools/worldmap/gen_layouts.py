#!/usr/bin/env python3
"""Writes the world-map layout records under res/: one decoration record and one stage record per page.

Run from anywhere: python3 tools/worldmap/gen_layouts.py
The output is committed. Pages are 1080 x 1920 interface units (one screen) with the origin at the bottom centre; every page
holds the buttons of 20 stages along a road that winds up the page and joins the road of the page above. Each
theme (10 pages) has its own set of decorations, placed beside the road with a fixed seed per page, so the
records are the same on every run. tools/art/gen_art.py draws the same road on the page pictures.
"""
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "res")

THEMES = 6
PAGES_PER_THEME = 10
STAGES_PER_PAGE = 20
PAGE_W, PAGE_H = 1080, 1920
BUTTON = 120
ROAD_AMPLITUDE = 300.0
ROAD_PERIOD = 960.0  # divides the page height, so the road meets the next page's road

# Decorations of each theme: (sprite, width, height), the look of its pages.
THEME_DECOS = [
    [("Tree", 180, 192), ("Bush", 150, 160), ("Flower", 110, 118), ("House", 200, 214), ("Fence", 170, 180),
     ("Mushroom", 130, 138)],
    [("Palm", 190, 202), ("Shell", 120, 128), ("Lake", 230, 245), ("Bridge", 200, 214), ("Rock", 140, 150)],
    [("Pine", 180, 192), ("Snowman", 150, 160), ("Rock", 140, 150), ("House", 200, 214)],
    [("Volcano", 240, 256), ("Rock", 150, 160), ("Cactus", 150, 160)],
    [("Castle", 240, 256), ("Fence", 170, 180), ("Flower", 110, 118), ("Bridge", 200, 214)],
    [("Pine", 180, 192), ("Mushroom", 140, 150), ("Lake", 230, 245), ("Tree", 180, 192)],
]


def road_x(y):
    """Horizontal centre of the road at height y of a page (interface units, origin at the page's bottom centre)."""
    return ROAD_AMPLITUDE * math.sin(2 * math.pi * y / ROAD_PERIOD)


def stage_y(i):
    # Room below the first button of a page for its stars.
    return 100 + i * (PAGE_H - 200) // (STAGES_PER_PAGE - 1)


def stage_record(theme, number):
    g = theme * PAGES_PER_THEME + number
    rec = {"WorldMapTheme": theme, "WorldMapNumber": number, "Stage_SortNumber": [], "Stage_XPositions": [],
           "Stage_YPositions": [], "Stage_XSizeDeltas": [], "Stage_YSizeDeltas": []}
    for i in range(STAGES_PER_PAGE):
        y = stage_y(i)
        rec["Stage_SortNumber"].append(g * STAGES_PER_PAGE + i + 1)
        rec["Stage_XPositions"].append(int(round(road_x(y))))
        rec["Stage_YPositions"].append(y)
        rec["Stage_XSizeDeltas"].append(BUTTON)
        rec["Stage_YSizeDeltas"].append(BUTTON)
    return rec


def deco_record(theme, number):
    rng = random.Random(theme * 1000 + number)
    decos = THEME_DECOS[theme]
    rec = {"WorldMapTheme": theme, "WorldMapNumber": number, "SpriteName": [], "SiblingIndex": [],
           "Deco_XPositions": [], "Deco_YPositions": [], "Deco_XSizeDeltas": [], "Deco_YSizeDeltas": [],
           "Deco_XScale": []}
    y = 120
    while y < PAGE_H - 100:
        # Put the decoration on the wider side of the road, clear of the buttons.
        rx = road_x(y)
        side = -1 if rx > 0 else 1
        name, w, h = decos[rng.randrange(len(decos))]
        room = PAGE_W / 2 - 40 - w / 2
        x = rx + side * (BUTTON / 2 + w / 2 + 30 + rng.randrange(0, 120))
        x = max(-room, min(room, x))
        rec["SpriteName"].append("WorldMap/Deco_" + name)
        # Drawing order among the page's decorations, which the lobby places under its buttons and clouds; the
        # layout editor saves each decoration's place among its siblings, so a page it saves unchanged is the same.
        rec["SiblingIndex"].append(len(rec["SiblingIndex"]))
        rec["Deco_XPositions"].append(int(round(x)))
        rec["Deco_YPositions"].append(int(y))
        rec["Deco_XSizeDeltas"].append(w)
        rec["Deco_YSizeDeltas"].append(h)
        rec["Deco_XScale"].append(rng.choice((1, -1)))
        y += 170 + rng.randrange(0, 90)
    return rec


def write(folder, name, rec):
    path = os.path.join(RES, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Exactly what the layout editor writes: compact, no newline at the end.
    text = json.dumps(rec, separators=(",", ":"))
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w") as fh:
            fh.write(text)


def main():
    for t in range(THEMES):
        for n in range(PAGES_PER_THEME):
            name = "%02d_%02d" % (t, n)
            write("WorldMapStageData", name, stage_record(t, n))
            write("WorldMapDecoData", name, deco_record(t, n))
    print("wrote %d page pairs" % (THEMES * PAGES_PER_THEME))


if __name__ == "__main__":
    main()
