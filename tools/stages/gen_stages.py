#!/usr/bin/env python3
"""Writes the designed stages 23 to 60 into res/MapData.

Each stage is a few lines below: its cells (one character a cell), the pieces placed on them, the block mix,
the missions and the moves. The cells' refill and end cells follow from the drop direction, so a layout only
draws its holes, ladders and the direction the pieces fall.

    python3 tools/stages/gen_stages.py          # rewrites res/MapData/0023.json .. 0060.json

The committed files are these, opened and saved once in the stage editor, which writes one spelling of a
record (mix weights as shares of 100, objects cell by cell and layer by layer); the stage checks read both.
"""
import json
import os

# Ids as stored in stage files.
E = dict(NORMAL=0, HORIZONTAL=1, VERTICAL=2, RHOMBUS=3, X=4, COLOR_BOMB=5, BLANK=7, BOX=8, OAK=9, GOLD=10, JAM=11,
         ICE=12, BOX_COLOR=13, GLASS_COLOR=14, SPECIAL_TILE=15, BIG_SIDE=16, BIG_SIDE_COLOR=17, BIG_SIDE_DIRECTION=18,
         LAVA=19, JAIL=20, TIMEBOMB_ICE=21, TIMEBOMB_LAVA=22, BANDAGE=23, GIFTBOX=24, DROP_RELIC1=25, DROP_RELIC2=26,
         TARGET_RELIC=27, TABLET_FLOOR=32, BARRICADE=33, TUNNEL_ENTRANCE=34, TUNNEL_EXIT=35, CHAMELEON=36, RAIL=37,
         SHIELD=38, RELIC_IN_INVISIBLE_BOX=39, INVISIBLE_BOX=40, GEAR=41, TABLET=43, DROP_RELIC3=44, ACTINIARIA=45,
         CLAM=46, RAIL_COVER=47, METAL_BOX=48, TURN_BOX=49, FIZZ=50, DOUBLE=51, CONNECTION=52, CREATOR_LAVA=53,
         CREATOR_BOMB=54)
RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE, NONE = range(7)
UP, LEFT, RIGHT, DOWN = 0, 1, 2, 3
NORMAL, VOID, START, END, LADDER = range(5)
STEP = {UP: (0, -1), LEFT: (-1, 0), RIGHT: (1, 0), DOWN: (0, 1)}
# Rope and rail pieces: the side a cell is entered from, then the side it is left by.
WAY = {('R', 'L'): 1, ('L', 'R'): 2, ('D', 'U'): 3, ('U', 'D'): 4, ('R', 'D'): 5, ('D', 'L'): 6, ('D', 'R'): 7,
       ('L', 'D'): 8, ('U', 'R'): 9, ('L', 'U'): 10, ('R', 'U'): 11, ('U', 'L'): 12}


class Stage:
    def __init__(self, num, moves, colours=4, rows=None, fall=DOWN, order=(0,)):
        self.num, self.moves, self.colours, self.order = num, moves, colours, list(order)
        cols = max(o // 10 for o in order) + 1
        nrows = max(o % 10 for o in order) + 1
        self.w, self.h = 9 * cols, 9 * nrows
        rows = rows or ['.' * self.w] * self.h
        assert len(rows) == self.h and all(len(r) == self.w for r in rows), num
        self.kind = [[VOID if c == '#' else LADDER if c == 'L' else NORMAL for c in r] for r in rows]
        # Per-cell drop direction: the stage's, or an arrow drawn in the layout.
        arrows = {'^': UP, '<': LEFT, '>': RIGHT, 'v': DOWN}
        self.fall = [[arrows.get(c, fall) for c in r] for r in rows]
        self.objects = []
        self.mix = []
        self.missions = []

    def cell(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h and self.kind[y][x] != VOID

    def put(self, x, y, kind, hp=1, color=NONE, etc=0):
        self.objects.append((x, y, E[kind], etc, color, hp))
        return self

    def many(self, cells, kind, hp=1, color=NONE, etc=0):
        for x, y in cells:
            self.put(x, y, kind, hp, color, etc)
        return self

    def wall_top(self, x, y):
        return self.put(x, y, 'BARRICADE', 1, NONE, 0)

    def wall_left(self, x, y):
        return self.put(x, y, 'BARRICADE', 1, NONE, 1)

    def rope(self, cells, order, hp=1):
        """A rope through cells in order; each piece names the side it comes from and the side it goes to."""
        def side(a, b):
            dx, dy = b[0] - a[0], b[1] - a[1]
            return {(1, 0): 'R', (-1, 0): 'L', (0, 1): 'D', (0, -1): 'U'}[(dx, dy)]
        flip = {'R': 'L', 'L': 'R', 'U': 'D', 'D': 'U'}
        for i, c in enumerate(cells):
            if i > 0:
                prv = side(c, cells[i - 1])
                nxt = side(c, cells[i + 1]) if i + 1 < len(cells) else flip[prv]
            else:
                nxt = side(c, cells[1])
                prv = flip[nxt]
            self.put(c[0], c[1], 'CONNECTION', hp, NONE, order * 100 + WAY[(prv, nxt)])
        return self

    def rail_loop(self, x0, y0, x1, y1, order=1, power=1):
        """A closed rail round the rectangle's border, turning clockwise."""
        ring = [(x, y0) for x in range(x0, x1)] + [(x1, y) for y in range(y0, y1)] + \
               [(x, y1) for x in range(x1, x0, -1)] + [(x0, y) for y in range(y1, y0, -1)]
        def side(a, b):
            return {(1, 0): 'R', (-1, 0): 'L', (0, 1): 'D', (0, -1): 'U'}[(b[0] - a[0], b[1] - a[1])]
        flip = {'R': 'L', 'L': 'R', 'U': 'D', 'D': 'U'}
        n = len(ring)
        for i, c in enumerate(ring):
            prv = flip[side(ring[i - 1], c)]
            nxt = side(c, ring[(i + 1) % n])
            self.objects.append((c[0], c[1], E['RAIL'], order * 10, power, WAY[(prv, nxt)]))
        return self

    def deal(self, kind, weight, color=NONE):
        self.mix.append((weight, E[kind], color))
        return self

    def goal(self, kind, count, color=NONE):
        self.missions.append((count, E[kind], color))
        return self

    def json(self):
        tiles = []
        for y in range(self.h):
            for x in range(self.w):
                k, d = self.kind[y][x], self.fall[y][x]
                if k == NORMAL:
                    # Each SubMap is fed and drained on its own edges.
                    dx, dy = STEP[d]
                    same = lambda a, b: a // 9 == b // 9
                    up = self.cell(x - dx, y - dy) and same(x, x - dx) and same(y, y - dy)
                    down = self.cell(x + dx, y + dy) and same(x, x + dx) and same(y, y + dy)
                    if not up:
                        k = START
                    elif not down:
                        k = END
                tiles.append(d * 10 + k)
        mix = [(100 // self.colours) * 10000 + c for c in range(self.colours)] + [w * 10000 + i * 10 + c for w, i, c in self.mix]
        return {
            'stageNum': self.num, 'moveCount': self.moves,
            'mapSize': (max(o // 10 for o in self.order) + 1) * 10 + max(o % 10 for o in self.order) + 1,
            'basicBlocks': mix, 'multimapOrder': self.order, 'tiles': tiles,
            'missions': [n * 10000 + i * 10 + c for n, i, c in self.missions],
            'object_XY': [o[0] * 100 + o[1] for o in self.objects],
            'object_EtcID': [o[3] * 1000 + o[2] for o in self.objects],
            'object_ColorHp': [o[4] * 100 + o[5] for o in self.objects],
        }


def square(x0, y0, x1, y1):
    return [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]


def stages():
    out = []
    add = out.append
    # Each new kind first on a stage of its own, with room and moves to learn it.
    add(Stage(23, 25).many([(2, 4), (6, 4), (4, 6)], 'BANDAGE').goal('BANDAGE', 3).goal('NORMAL', 15, BLUE))
    add(Stage(24, 25).many([(2, 3), (6, 3), (4, 5), (2, 7), (6, 7)], 'CHAMELEON').goal('NORMAL', 25, RED))
    add(Stage(25, 28).many([(1, 4), (7, 4)], 'TIMEBOMB_ICE', 1, NONE, 18).many(square(3, 6, 5, 7), 'ICE')
        .goal('TIMEBOMB_ICE', 2).goal('ICE', 6))
    add(Stage(26, 28).many([(2, 5), (6, 5)], 'TIMEBOMB_LAVA', 1, NONE, 18).goal('TIMEBOMB_LAVA', 2)
        .goal('NORMAL', 20, GREEN))
    add(Stage(27, 28).many([(0, 8), (1, 8), (7, 8), (8, 8)], 'LAVA').goal('LAVA', 4))
    add(Stage(28, 30).put(4, 8, 'CREATOR_LAVA').many([(3, 8), (5, 8)], 'LAVA').goal('LAVA', 2).goal('NORMAL', 20, YELLOW))
    add(Stage(29, 28).many([(1, 3), (4, 3), (7, 3), (2, 6), (6, 6)], 'SHIELD', 3).goal('SHIELD', 5))
    add(Stage(30, 28).many(square(3, 4, 5, 5), 'METAL_BOX', 3).goal('METAL_BOX', 6))
    add(Stage(31, 25).many([(2, 4), (6, 4), (4, 6), (1, 7), (7, 7)], 'GIFTBOX').goal('GIFTBOX', 5))
    add(Stage(32, 30).many([(2, 5), (4, 5), (6, 5)], 'RELIC_IN_INVISIBLE_BOX', 3).goal('RELIC_IN_INVISIBLE_BOX', 3))
    add(Stage(33, 28).many(square(2, 6, 6, 7), 'INVISIBLE_BOX', 2).goal('INVISIBLE_BOX', 10))
    add(Stage(34, 28).many([(1, 5), (3, 5), (5, 5), (7, 5)], 'TURN_BOX', 1, RED)
        .many([(2, 7), (4, 7), (6, 7)], 'TURN_BOX', 1, NONE).goal('TURN_BOX', 7))
    add(Stage(35, 25).many([(2, 4), (6, 4), (4, 6)], 'FIZZ', 2).goal('FIZZ', 3))
    add(Stage(36, 28).many([(1, 5), (3, 5), (5, 5), (7, 5)], 'DOUBLE', 2).goal('DOUBLE', 4))
    add(Stage(37, 28).many([(2, 5), (4, 5), (6, 5)], 'CLAM', 2).goal('CLAM', 3))
    add(Stage(38, 25).many([(2, 4), (6, 4)], 'ACTINIARIA').goal('ACTINIARIA', 2).goal('NORMAL', 20, RED))
    add(Stage(39, 28).rope([(1, 5), (2, 5), (3, 5), (4, 5), (5, 5), (6, 5), (7, 5)], 1, 2).goal('CONNECTION', 7))
    add(Stage(40, 28).put(4, 4, 'CREATOR_BOMB', 2).many([(1, 7), (4, 7), (7, 7)], 'BOX', 2).goal('BOX', 3)
        .goal('NORMAL', 20, RED))
    add(Stage(41, 28).put(3, 4, 'BIG_SIDE').goal('BIG_SIDE', 1).goal('NORMAL', 15, GREEN))
    add(Stage(42, 30).put(1, 4, 'BIG_SIDE_COLOR').put(6, 4, 'BIG_SIDE_COLOR').goal('BIG_SIDE_COLOR', 2))
    add(Stage(43, 30).put(3, 5, 'BIG_SIDE_DIRECTION').goal('BIG_SIDE_DIRECTION', 1).goal('NORMAL', 15, YELLOW))
    s = Stage(44, 30)
    s.put(1, 5, 'TABLET', 1, NONE, 3).put(5, 5, 'TABLET', 1, NONE, 3)
    s.many(square(1, 5, 2, 6) + square(5, 5, 6, 6), 'TABLET_FLOOR')
    add(s.goal('TABLET', 2))
    add(Stage(45, 30).put(3, 3, 'GEAR').goal('NORMAL', 25, BLUE).goal('NORMAL', 25, RED))
    add(Stage(46, 30).rail_loop(2, 3, 6, 6).many([(3, 4), (5, 5)], 'BOX', 2).goal('BOX', 2).goal('NORMAL', 20, GREEN))
    s = Stage(47, 28)
    for x in range(1, 8):
        s.wall_top(x, 5)
    add(s.many([(0, 7), (8, 7), (4, 8)], 'BOX', 2).goal('BOX', 3).goal('NORMAL', 20, RED))
    add(Stage(48, 28, rows=['.........'] * 4 + ['LL.LLL.LL'] + ['.........'] * 4).goal('NORMAL', 25, YELLOW))
    # A tunnel carries the middle column's pieces past the hole.
    s = Stage(49, 30, rows=['.........'] * 3 + ['....#....'] * 3 + ['.........'] * 3)
    s.put(4, 2, 'TUNNEL_ENTRANCE', 1, RED, 406).put(4, 6, 'TUNNEL_EXIT', 1, NONE, 402)
    add(s.many([(2, 7), (6, 7)], 'BOX', 2).goal('BOX', 2).goal('NORMAL', 25, BLUE))
    s = Stage(50, 28)
    for x in (1, 4, 7):
        s.put(x, 0, 'SPECIAL_TILE', 1, NONE, 2)
    add(s.goal('NORMAL', 30, GREEN))
    # Gravity other ways: sideways, upward, and a board that turns.
    add(Stage(51, 28, fall=LEFT).many([(0, 2), (0, 4), (0, 6)], 'BOX', 2).goal('BOX', 3).goal('NORMAL', 20, RED))
    add(Stage(52, 28, fall=UP).many(square(3, 0, 5, 0), 'ICE').goal('ICE', 3).goal('NORMAL', 20, BLUE))
    add(Stage(53, 30, fall=RIGHT).many([(8, 1), (8, 4), (8, 7)], 'SHIELD', 2).goal('SHIELD', 3))
    add(Stage(54, 30).put(4, 0, 'DROP_RELIC2').put(2, 0, 'DROP_RELIC3').goal('DROP_RELIC2', 1).goal('DROP_RELIC3', 1))
    # Mixed stages: kinds the player has met, together.
    add(Stage(55, 30).many([(1, 3), (7, 3)], 'OAK', 3).many(square(3, 6, 5, 6), 'BOX_COLOR', 2, RED)
        .many([(2, 5), (6, 5)], 'CHAMELEON').goal('OAK', 2).goal('BOX_COLOR', 3))
    s = Stage(56, 35, order=(0, 1))
    s.put(2, 12, 'TABLET', 2, NONE, 3).many(square(2, 12, 3, 13), 'TABLET_FLOOR')
    s.many([(1, 4), (7, 4)], 'BOX', 2)
    add(s.goal('TABLET', 1).goal('BOX', 2))
    add(Stage(57, 32, colours=5).many([(1, 4), (7, 4)], 'FIZZ', 2).many([(3, 6), (5, 6)], 'DOUBLE', 2)
        .many([(4, 3)], 'CHAMELEON').goal('FIZZ', 2).goal('DOUBLE', 2))
    add(Stage(58, 32).rope([(2, 3), (3, 3), (4, 3), (5, 3), (6, 3)], 1).many([(2, 6), (6, 6)], 'METAL_BOX', 2)
        .many([(4, 6)], 'SHIELD', 2).goal('CONNECTION', 5).goal('METAL_BOX', 2))
    s = Stage(59, 35, order=(0, 10))
    s.many([(4, 4), (13, 4)], 'BIG_SIDE')
    add(s.goal('BIG_SIDE', 2))
    add(Stage(60, 40, colours=5).put(0, 3, 'GEAR').put(7, 8, 'CREATOR_LAVA').many([(6, 8), (8, 7)], 'LAVA')
        .put(5, 2, 'TABLET', 0, NONE, 3).many(square(5, 2, 5, 3), 'TABLET_FLOOR')
        .goal('LAVA', 2).goal('TABLET', 1))
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'res', 'MapData')
    for s in stages():
        with open(os.path.join(root, '%04d.json' % s.num), 'w') as f:
            json.dump(s.json(), f, separators=(', ', ': '))
            f.write('\n')


if __name__ == '__main__':
    main()
