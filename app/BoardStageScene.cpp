/*
 * Builds the board of one stage, chosen by StageManager::StageNumber, and frames it. The stage
 * content goes in first, because the mask and the camera both take their measures from the tile
 * manager.
 */
#include "app/BoardStageScene.h"

#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteMask.h"
#include "play/StageManager.h"

using namespace engine;

namespace {
void BuildBoardStage() {
  // Zero or a negative number means no stage was chosen, so stage 1 is shown.
  int stage = StageManager::StageNumber > 0 ? StageManager::StageNumber : 1;
  StageBoard board = StageBoard::Create();
  board.AddCamera();
  // A failed build is only logged; the scene set-up carries on after it.
  if (!board.Build(stage)) Log::Error("Board scene: stage " + std::to_string(stage) + " has no board");
  TileManager& tm = *board.scene.tileManager;
  // Pieces are drawn inside the visible window; its centre is the camera's target less the camera offset.
  Vector2 centre = tm.tileStartPosition + Vector2{tm.tileSize.x * 4, -tm.tileSize.y * 4};
  GameObject& mask = CreateObject("BoardMask", &board.scene.root->transform());
  mask.transform().SetLocalPosition({centre.x, centre.y, 0});
  // Nine tiles each way, measured in the stage's own tile size.
  mask.AddComponent<SpriteMask>().SetSize({9 * tm.tileSize.x, 9 * tm.tileSize.y});
  if (tm.IsMultiMap()) tm.StartMultiCameraWork();
  else tm.SetCameraPosition();
}
}  // namespace

void RegisterBoardStageScene() { SceneManager::Register(kBoardStageScene, BuildBoardStage); }
