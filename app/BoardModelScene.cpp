/*
 * Builds one fixed board, the same on each load. The letter map gives the cell kinds, the piece
 * table gives the special contents, and BuildBoardModel turns both into a BoardScene. Cells come
 * first and are linked together, then plain blocks fill the cells left open to them, and the
 * listed pieces go in last. Registration only hands the builder to SceneManager.
 */
#include "app/BoardModelScene.h"

#include <string>
#include <string_view>

#include "app/TitleScene.h"
#include "blocks/GameBlock.h"
#include "board/BoardScene.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {
// One letter per cell: . normal, # void, S start, E end, L ladder.
constexpr std::string_view kCells[9] = {
    "SSSSSSSSS", ".........", "..#...#..", ".........", "....L....",
    ".........", "..#...#..", ".........", "EEEEEEEEE"};

// One table entry. x is the column and y the row index into kCells, both 0 to 8.
struct Piece {
  int x, y;
  EID id;
  EColor color;
  // The three BOX entries show its use: they differ only in position and in hp 1, 2 and 3.
  int hp;
};
// A few of each family: specials, covers, floors and layered obstacles over the plain blocks.
constexpr Piece kPieces[] = {
    {1, 1, EID::HORIZONTAL, EColor::RED, 1}, {3, 1, EID::VERTICAL, EColor::BLUE, 1},
    {5, 1, EID::RHOMBUS, EColor::GREEN, 1},  {7, 1, EID::X, EColor::PURPLE, 1},
    {4, 2, EID::COLOR_BOMB, EColor::NONE, 1}, {0, 3, EID::FISH, EColor::YELLOW, 1},
    {2, 3, EID::BOX, EColor::NONE, 1},       {3, 3, EID::BOX, EColor::NONE, 2},
    {4, 3, EID::BOX, EColor::NONE, 3},       {6, 3, EID::OAK, EColor::NONE, 1},
    {1, 5, EID::JAIL, EColor::NONE, 1},      {7, 5, EID::ICE, EColor::NONE, 1},
    {3, 6, EID::LAVA, EColor::NONE, 1},      {5, 6, EID::GOLD, EColor::NONE, 1},
    {1, 7, EID::JAM, EColor::NONE, 1},       {4, 7, EID::TABLET_FLOOR, EColor::NONE, 1},
    {7, 7, EID::GLASS_COLOR, EColor::ORANGE, 1},
};

// These kinds fill their cell alone, so no plain block is put under them.
bool IsObstacleOnly(EID id) {
  return id == EID::BOX || id == EID::OAK || id == EID::LAVA || id == EID::GOLD;
}

void BuildBoardModel() {
  MakeBoardCamera();
  BoardScene board = BoardScene::Create({});
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      ETileKind kind = ETileKind::NORMAL;
      switch (kCells[y][x]) {
        case '#': kind = ETileKind::VOID; break;
        case 'S': kind = ETileKind::START; break;
        case 'E': kind = ETileKind::END; break;
        case 'L': kind = ETileKind::LADDER; break;
        default: break;
      }
      board.AddTile({x, y}, kind, EDirection::DOWN);
    }
  }
  // Comes after the loops because it works on the whole set of tiles, not on one as it is added.
  board.ConnectAndLine();
  // Plain blocks of every colour where a cell can hold one and no obstacle stands in for it.
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      char c = kCells[y][x];
      // Void and ladder cells never get a plain block.
      if (c == '#' || c == 'L') continue;
      bool taken = false;
      for (const Piece& p : kPieces)
        taken |= p.x == x && p.y == y && (IsObstacleOnly(p.id) || static_cast<int>(p.id) <= 6);
      // The colour steps by 2 along a row and by 3 down a column, modulo 6, so cells side by side
      // or one above the other always differ: (2, 1) gives 7 % 6 = 1, (3, 1) gives 3 and (2, 2)
      // gives 4.
      if (!taken)
        if (GameTile* t = board.tileManager->GetTileOrNull(x, y))
          board.AddPiece(*t, EID::NORMAL, static_cast<EColor>((x * 2 + y * 3) % 6), 1);
    }
  }
  // Added after the plain blocks, so a listed piece that did not count as taken above joins the
  // block already in its cell.
  for (const Piece& p : kPieces)
    if (GameTile* t = board.tileManager->GetTileOrNull(p.x, p.y)) board.AddPiece(*t, p.id, p.color, p.hp);

  // Pieces at rest are drawn inside the board's window.
  GameObject& mask = CreateObject("BoardMask", &board.root->transform());
  mask.AddComponent<SpriteMask>().SetSize({9 * 0.8f, 9 * 0.8f});
}
}  // namespace

void RegisterBoardModelScene() { SceneManager::Register(kBoardModelScene, BuildBoardModel); }
