#!/usr/bin/env python3
"""Writes the guided tutorials of the stages that bring something new.

    python3 tools/tutorials/gen_tutorials.py        # rewrites the files below from the table in this script

For each stage of the table it writes the chapters (res/PTutoData/TUTOnnnn.json), the index of every tutorial
(res/PracticeTutorialData.json), the texts of the chapters (res/Language/*.json, English in every table) and, in
the stage's own map (res/MapData/nnnn.json), the pieces the guided swaps need. The pieces are placed in the map
rather than left to the fill, so the shown swap is a real move on every board the stage deals, whatever the
random numbers.

A stage that brings an obstacle gets its swap picked here: three pieces of one colour and a fourth of another,
laid out on free cells beside the obstacle so that the swap makes a match that reaches it.

tests/play/TutorialStagesTest.cpp builds every shipped tutorial stage and plays its chapters.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'res')

SWAP, TOUCH = 1, 2
UP, LEFT, RIGHT, DOWN, NONE_DIR = 0, 1, 2, 3, 8
STEP = {UP: (0, -1), LEFT: (-1, 0), RIGHT: (1, 0), DOWN: (0, 1)}
RED, YELLOW, GREEN, BLUE = range(4)
E = dict(NORMAL=0, HORIZONTAL=1, VERTICAL=2, COLOR_BOMB=5, BARRICADE=33, TUNNEL_ENTRANCE=34, TUNNEL_EXIT=35,
         BIG_SIDE=16, BIG_SIDE_COLOR=17, BIG_SIDE_DIRECTION=18, GEAR=41, TABLET=43)
# Objects the editor writes after the cell-by-cell ones (big objects, walls, tunnels, rails).
TAIL_KINDS = {16, 17, 18, 41, 43, 33, 34, 35, 37}
BIG_SIZE = {16: (2, 2), 17: (2, 2), 18: (2, 2), 41: (3, 3)}
TABLET_SIZE = [(1, 2), (2, 2), (2, 3), (3, 3)]
TABLET_FLOOR = 32


def chapter(condition, term, lit=(), swap=None, direction=NONE_DIR, hand=None, dark=True, character=False,
            down=False):
    return {"condition": condition, "explanation": term, "isDarkBackground": dark, "isShowCharacter": character,
            "isShowHand": condition == SWAP if hand is None else hand,
            "highlightPosition": [x * 100 + y for x, y in lit],
            "swapDirection": direction, "swapPosition": swap[0] * 100 + swap[1] if swap else 0,
            "charPosition": 0, "charAnimTrigger": "", "isTextboxDown": down}


# Stages whose layout is drawn here: the pieces (cell -> colour, or (kind, colour)) and the chapters.
def special_stages():
    out = {}
    # A line of four makes a rocket; the red rocket then fires down its column in a match of its colour.
    out[2] = dict(pieces={(2, 4): RED, (3, 4): RED, (5, 4): RED, (4, 3): RED, (4, 4): YELLOW,
                          (3, 3): GREEN, (5, 3): BLUE, (4, 5): GREEN, (3, 5): RED, (5, 5): RED},
                  chapters=[chapter(SWAP, "Tuto_2_1", [(2, 4), (3, 4), (4, 4), (5, 4), (4, 3)], (4, 3), DOWN),
                            chapter(SWAP, "Tuto_2_2", [(3, 5), (4, 4), (4, 5), (5, 5)], (4, 4), DOWN)],
                  texts={"Tuto_2_1": "Line up four pieces to make a rocket!",
                         "Tuto_2_2": "Match the rocket with pieces of its colour to fire it down its column!"})
    out[2]['pieces'] = whole_board(out[2]['pieces'])
    # Two lines of three meeting at a corner make a bomb.
    out[3] = dict(pieces={(2, 4): RED, (3, 4): RED, (4, 5): RED, (4, 6): RED, (5, 4): RED, (4, 4): YELLOW,
                          (4, 3): GREEN, (1, 4): GREEN, (4, 7): BLUE},
                  chapters=[chapter(SWAP, "Tuto_3_1", [(2, 4), (3, 4), (4, 4), (5, 4), (4, 5), (4, 6)], (5, 4), LEFT)],
                  texts={"Tuto_3_1": "Make an L of five pieces to get a bomb that blasts all around it!"})
    # A line of three with two more below its middle makes a diagonal rocket.
    out[4] = dict(pieces={(3, 4): RED, (5, 4): RED, (4, 5): RED, (4, 6): RED, (4, 3): RED, (4, 4): YELLOW,
                          (2, 4): GREEN, (6, 4): GREEN, (4, 7): BLUE},
                  chapters=[chapter(SWAP, "Tuto_4_1", [(3, 4), (4, 4), (5, 4), (4, 3), (4, 5), (4, 6)], (4, 3), DOWN)],
                  texts={"Tuto_4_1": "Make a T of five pieces to get rockets that fly along both diagonals!"})
    # A line of five makes a colour bomb.
    out[5] = dict(pieces={(2, 4): RED, (3, 4): RED, (5, 4): RED, (6, 4): RED, (4, 5): RED, (4, 4): YELLOW,
                          (1, 4): GREEN, (7, 4): GREEN},
                  chapters=[chapter(SWAP, "Tuto_5_1", [(2, 4), (3, 4), (4, 4), (5, 4), (6, 4), (4, 5)], (4, 5), UP)],
                  texts={"Tuto_5_1": "Line up five pieces to make a colour bomb!"})
    # Two specials swapped together fire as one bigger blast.
    out[6] = dict(pieces={(3, 6): ('HORIZONTAL', RED), (4, 6): ('VERTICAL', BLUE)},
                  chapters=[chapter(SWAP, "Tuto_6_1", [(3, 6), (4, 6)], (3, 6), RIGHT)],
                  texts={"Tuto_6_1": "Swap two specials together to fire them as one big blast!"})
    return out


def runs(grid):
    """Cells in a line of three or more of one colour (None is no piece)."""
    hit = set()
    for (x, y), c in grid.items():
        if c is None:
            continue
        for dx, dy in ((1, 0), (0, 1)):
            line = [(x + i * dx, y + i * dy) for i in range(3)]
            if all(grid.get(q) == c for q in line):
                hit.update(line)
    return hit


def whole_board(pieces):
    """Stage 2 teaches two moves in a row, so the second must stand whatever the first one's refill brings: every
    cell is dealt here, with no match before the first move, none but the taught one after it, and none the three
    new pieces at the top could start below the top row (no two alike under one another in rows 1 and 2)."""
    import random
    rng = random.Random(2)
    cleared, shifted = [(2, 4), (3, 4), (5, 4)], (2, 3, 5)
    for _ in range(20000):
        grid = dict(pieces)
        ok = True
        for y in range(9):
            for x in range(9):
                if (x, y) in grid:
                    continue
                colours = [0, 1, 2, 3]
                rng.shuffle(colours)
                for c in colours:
                    if grid.get((x - 1, y)) == c and grid.get((x - 2, y)) == c:
                        continue
                    if grid.get((x, y - 1)) == c and grid.get((x, y - 2)) == c:
                        continue
                    # The rows that end up as rows 1 and 2 of each column after the first move.
                    if y == (1 if x in shifted else 2) and grid.get((x, y - 1)) == c:
                        continue
                    grid[(x, y)] = c
                    break
                else:
                    ok = False
        if not ok or runs(grid):
            continue
        swapped = dict(grid)
        swapped[(4, 3)], swapped[(4, 4)] = grid[(4, 4)], grid[(4, 3)]
        if runs(swapped) != set(cleared + [(4, 4)]):
            continue
        after = dict(swapped)
        for x in shifted:
            for y in range(4, 0, -1):
                after[(x, y)] = swapped[(x, y - 1)]
            after[(x, 0)] = None
        if runs(after) or any(after[(x, 1)] is not None and after[(x, 1)] == after[(x, 2)] for x in range(9)):
            continue
        return grid
    raise SystemExit("stage 2: no board found")


# The boosters: a chapter over the cell the booster is good for, then the bar is back to use it.
BOOSTERS = {
    12: ("Tuto_12_1", "Stuck? Choose the hammer below, then tap a piece to break it. Tap to go on!"),
    13: ("Tuto_13_1", "The cross booster clears a whole row and column. Choose it, then tap a piece. Tap to go on!"),
    14: ("Tuto_14_1", "The bomb booster blasts every piece around the one you tap. Tap to go on!"),
    15: ("Tuto_15_1", "The colour booster takes every piece of the colour you tap. Tap to go on!"),
}

# The stage that brings each obstacle, its kind (the stage file's id; "ladder" and "gravity" are cell kinds) and
# what the chapter says.
OBSTACLES = {
    23: (23, "A cloud blocks its cell. Match next to it to blow it away!"),
    24: (36, "A chameleon changes colour every turn. Match it while it shows the colour you need!"),
    25: (21, "This ice hides a time bomb! Break it before its counter runs out."),
    26: (22, "A lava time bomb! Break it before its counter runs out."),
    27: (19, "Lava spreads each turn you don't clear some. Match next to it!"),
    28: (53, "This spring keeps making lava. Keep the lava around it down!"),
    29: (38, "A shield takes several hits. Match next to it until it breaks!"),
    30: (48, "Matches cannot hurt a metal box: only the blasts of rockets and bombs break it!"),
    31: (24, "Open gift boxes by matching next to them to see what is inside!"),
    32: (39, "Ducks hide under invisible boxes. Match on them to free the ducks!"),
    33: (40, "Invisible boxes show once hit. Match where they are to clear them!"),
    34: (49, "Turn boxes change their side each move. Hit them to clear them!"),
    35: (50, "A fizz bottle goes off when you wear it down. Match next to it!"),
    36: (51, "Double pieces heal if left alone. Hit them twice in a row!"),
    37: (46, "Clams open when you match next to them. Collect the pearls!"),
    38: (45, "Sea anemones grab the pieces around them. Match beside them!"),
    39: (52, "Rope ties pieces together. Match a tied piece to cut the rope!"),
    40: (54, "This bomb maker places bombs on the board. Clear them fast!"),
    41: (16, "A big block covers several cells. Match along its sides!"),
    42: (17, "This big block only takes matches of its colours on its sides!"),
    43: (18, "This big block takes hits only on the sides its arrows show!"),
    44: (43, "A picture hides under these floors. Match on the floors to clear them and uncover it!"),
    45: (41, "The gear turns the pieces around it each move. Use it to line them up!"),
    46: (37, "Pieces on the rail move along it after each turn."),
    47: (33, "Walls stop pieces from swapping or falling across them."),
    48: ("ladder", "Pieces fall through ladders, but nothing stops on them."),
    49: (34, "Pieces fall into the tunnel and come out at its other end."),
    50: (15, "Special pieces fall in from these cells. Use them well!"),
    51: ("gravity", "On this board pieces fall to the left!"),
    52: ("gravity", "On this board pieces fall upward!"),
    53: ("gravity", "On this board pieces fall to the right!"),
    54: (44, "Bring the treasures to the bottom of the board!"),
}


def load(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def save(path, data):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(json.dumps(data, indent=2, ensure_ascii=False) + '\n')


class Board:
    """The first 9x9 window of a stage map: which cells are free for placed pieces, and the walls."""

    def __init__(self, rec):
        tiles = rec['tiles'] if isinstance(rec['tiles'], list) else json.loads(rec['tiles'])
        width = 9 * (rec['mapSize'] // 10)
        self.kind = {(x, y): tiles[y * width + x] % 10 for y in range(9) for x in range(9)}
        self.objects = {}
        self.walls = set()
        self.footprints = []
        self.footprint_kinds = []
        for xy, etc_id, color_hp in zip(rec['object_XY'], rec['object_EtcID'], rec['object_ColorHp']):
            x, y, kind, etc = xy // 100, xy % 100, etc_id % 1000, etc_id // 1000
            self.objects.setdefault((x, y), []).append(kind)
            if kind == E['BARRICADE']:
                # 33: the wall along the cell's top; 1033: along its left side.
                self.walls.add(frozenset({(x, y), (x - 1, y) if etc == 1 else (x, y - 1)}))
            size = BIG_SIZE.get(kind) or (TABLET_SIZE[etc] if kind == E['TABLET'] and etc < 4 else None)
            if size:
                self.footprints.append([(x + i, y + j) for i in range(size[0]) for j in range(size[1])])
                self.footprint_kinds.append(kind)

    def covered(self):
        return {c for f in self.footprints for c in f}

    def free(self, c, floors=False):
        # Plain cells (normal, refill or end) with nothing placed on them and under no big object; with `floors`,
        # also the cells of a picture under floor tiles, where a piece stands on the floor.
        if c not in self.kind or self.kind[c] not in (0, 2, 3):
            return False
        if floors and c in self.tablet_cells():
            return set(self.objects.get(c, [])) <= {TABLET_FLOOR, E['TABLET']}
        return c not in self.objects and c not in self.covered()

    def tablet_cells(self):
        return {c for f, k in zip(self.footprints, self.footprint_kinds) if k == E['TABLET'] for c in f}

    def open(self, a, b):
        return frozenset({a, b}) not in self.walls


def targets(board, kind):
    if kind == "ladder":
        return [[c] for c, k in sorted(board.kind.items(), key=lambda i: (i[0][1], i[0][0])) if k == 4]
    if kind == "gravity":
        return [[(4, 4)]]
    cells = sorted((c for c, ks in board.objects.items() if kind in ks), key=lambda c: (c[1], c[0]))
    out = []
    for c in cells:
        foot = next((f for f in board.footprints if f[0] == c), [c])
        out.append(foot)
    return out


def pick_swap(board, kind):
    """The best layout next to one of the kind's cells: (line cells, moving cell, direction, lit target cell)."""
    best = None
    every = targets(board, kind)
    # A picture under floors is uncovered by matches on the floors, so its line goes on them.
    on_floor = kind == E['TABLET']

    def touches(line, foot):
        return any(abs(c[0] - f[0]) + abs(c[1] - f[1]) == 1 for c in line for f in foot)

    for foot in every:
        for y in range(9):
            for x in range(9):
                for horizontal in (True, False):
                    line = [(x + i, y) if horizontal else (x, y + i) for i in range(3)]
                    if not all(board.free(c, on_floor) for c in line):
                        continue
                    if not all(board.open(line[i], line[i + 1]) for i in range(2)):
                        continue
                    mid = line[1]
                    for d in ((UP, DOWN) if horizontal else (LEFT, RIGHT)):
                        dx, dy = STEP[d]
                        src = (mid[0] + dx, mid[1] + dy)
                        if not board.free(src, on_floor) or not board.open(src, mid):
                            continue
                        back = {UP: DOWN, DOWN: UP, LEFT: RIGHT, RIGHT: LEFT}[d]
                        floored = sum(1 for c in line if TABLET_FLOOR in board.objects.get(c, []) and c in foot)
                        touching = floored >= 2 if on_floor else touches(line, foot)
                        near = min(max(abs(c[0] - f[0]), abs(c[1] - f[1])) for c in line + [src] for f in foot)
                        # One obstacle at a time: a first move that clears them all would end the stage.
                        others = sum(1 for f in every if f is not foot and (touches(line, f) or set(line) & set(f)))
                        centre = abs(mid[0] - 4) + abs(mid[1] - 4)
                        score = (0 if touching else 10 + near, -floored, others, centre, 0 if horizontal else 1)
                        if best is None or score < best[0]:
                            best = (score, line, src, back, foot[0])
    assert best, "no free cells for a guided swap"
    return best[1:]


def place(rec, pieces):
    """Adds the pieces to the map's objects, in the order the stage editor writes them (cell by cell)."""
    items = list(zip(rec['object_XY'], rec['object_EtcID'], rec['object_ColorHp']))
    head = [o for o in items if o[1] % 1000 not in TAIL_KINDS]
    items = [o for o in items if o[1] % 1000 in TAIL_KINDS]
    # Only a floor may already stand where a piece goes; the piece comes after it, as the editor writes layers.
    placed = {xy for xy, etc_id, _ in head if etc_id % 1000 != TABLET_FLOOR}
    for (x, y), what in pieces.items():
        kind, colour = what if isinstance(what, tuple) else ('NORMAL', what)
        assert x * 100 + y not in placed, (rec['stageNum'], x, y)
        head.append((x * 100 + y, E[kind], colour * 100 + 1))
    head.sort(key=lambda o: (o[0] % 100, o[0] // 100))
    rec['object_XY'], rec['object_EtcID'], rec['object_ColorHp'] = (list(t) for t in zip(*(head + items)))


def without_pieces(rec, pieces_before):
    """The map as it was before this script placed pieces (so running it twice changes nothing)."""
    keep = [o for o in zip(rec['object_XY'], rec['object_EtcID'], rec['object_ColorHp']) if o not in pieces_before]
    rec['object_XY'], rec['object_EtcID'], rec['object_ColorHp'] = (list(t) for t in zip(*keep)) if keep else ([], [], [])


def main():
    plans = {}  # stage -> (pieces, chapters, texts)
    for stage, plan in special_stages().items():
        plans[stage] = (plan['pieces'], plan['chapters'], plan['texts'])
    for stage, (term, text) in BOOSTERS.items():
        rec = load(os.path.join(ROOT, 'MapData', '%04d.json' % stage))
        first = (rec['object_XY'][0] // 100, rec['object_XY'][0] % 100) if rec['object_XY'] else (4, 4)
        plans[stage] = ({}, [chapter(TOUCH, term, [first], character=True, down=first[1] < 5)], {term: text})
    marker_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'placed.json')
    placed_before = {int(k): [tuple(o) for o in v] for k, v in load(marker_path).items()} if os.path.exists(marker_path) else {}
    for stage, (kind, text) in OBSTACLES.items():
        rec = load(os.path.join(ROOT, 'MapData', '%04d.json' % stage))
        without_pieces(rec, placed_before.get(stage, []))
        line, src, direction, target = pick_swap(Board(rec), kind)
        pieces = {line[0]: RED, line[1]: YELLOW, line[2]: RED, src: RED}
        lit = ([] if kind == "gravity" else [target]) + [c for c in line + [src] if c != target]
        term = "Tuto_%d_1" % stage
        ys = [c[1] for c in lit]
        plans[stage] = (pieces, [chapter(SWAP, term, lit, src, direction, down=min(ys) < 3 and max(ys) <= 5)],
                        {term: text})

    placed_now = {}
    texts = {}
    index = [{"id": 1, "stage": 1}]
    for stage in sorted(plans):
        pieces, chapters, stage_texts = plans[stage]
        path = os.path.join(ROOT, 'MapData', '%04d.json' % stage)
        rec = load(path)
        without_pieces(rec, placed_before.get(stage, []))
        if pieces:
            place(rec, pieces)
            placed_now[stage] = sorted((x * 100 + y, E[w[0]] if isinstance(w, tuple) else 0,
                                        (w[1] if isinstance(w, tuple) else w) * 100 + 1) for (x, y), w in pieces.items())
        with open(path, 'w', encoding='utf-8') as f:
            f.write(json.dumps(rec, separators=(',', ':')) + '\n')
        index.append({"id": stage, "stage": stage})
        save(os.path.join(ROOT, 'PTutoData', 'TUTO%04d.json' % stage), {"pracTutoDatas": chapters})
        texts.update(stage_texts)
    save(os.path.join(ROOT, 'PracticeTutorialData.json'), {"tutoDatas": index})
    save(marker_path, {str(k): v for k, v in sorted(placed_now.items())})
    lang = os.path.join(ROOT, 'Language')
    for name in sorted(os.listdir(lang)):
        table = load(os.path.join(lang, name))
        table.update(texts)
        save(os.path.join(lang, name), table)


if __name__ == '__main__':
    main()
