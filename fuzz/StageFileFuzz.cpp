// A stage file from outside: parsed, checked, built into a board and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/StageBoard.h"
#include "core/StageMapData.h"
#include "engine/core/App.h"
#include "engine/io/Json.h"
#include "fuzz/FuzzSupport.h"
#include "play/StageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietStart();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto record = engine::ParseRecord<StageMapData>(text, "fuzzed stage");
  if (!record || CheckStageMapData(*record)) return 0;
  {
    StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false}, /*loadStages=*/false);
    if (board.Build(*record)) engine::App::RunFrames(8);
  }
  StageManager::StageNumber = 0;
  engine::App::Reset();
  return 0;
}
