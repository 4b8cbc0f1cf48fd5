#pragma once
// A board without a stage: the managers a board needs, its pool templates, and cells and pieces placed
// by hand. Tests build their boards with it (through the text harness) and the "BoardModel" viewing
// scene shows one; the stage build fills a board from a stage record instead.
#include <string_view>

#include "core/EColor.h"
#include "core/EDirection.h"
#include "core/EID.h"
#include "core/ETileKind.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class BlockManager;
class GameBlock;
class GameTile;
class TileManager;

struct BoardScene {
  struct Options {
    int poolCopies = 3;          // copies made ahead per template
    bool loadSprites = true;     // fill the sprite container from the art
    bool loadBlockData = true;   // the obstacle property table from res/
    bool withSound = true;       // a sound manager with the pieces' clips on one effect source
  };

  engine::GameObject* root = nullptr;   // board space: cells and pieces are its children
  TileManager* tileManager = nullptr;
  BlockManager* blockManager = nullptr;

  // Registers the board's pool templates ("GameTile", "NormalBlock", "ObstacleBlock", "ObBombCreator",
  // "TimeBombText"); safe to call more than once.
  static void RegisterTemplates();
  static BoardScene Create(const Options& options);

  // A cell at board coordinates, placed as the board places it and registered in tileDictionary.
  GameTile* AddTile(engine::Vector2Int matrix, ETileKind kind, EDirection dropDirection);
  // Links every cell to its existing neighbours and lays out the border lines.
  void ConnectAndLine();
  // A piece made by the factory and set up in the board build's order; null when the factory gives none.
  GameBlock* AddPiece(GameTile& tile, EID id, EColor color, int hp, int etc = 0);
};
