#include "effects/AnimationManager.h"

#include "blocks/GameBlock.h"
#include "board/GameTile.h"

void AnimationManager::Awake() { ResetCounters(); }

void AnimationManager::ResetCounters() {
  AnimCount = 0;
  RainbowCount = 0;
}

void AnimationManager::Clear() { ResetCounters(); }

void AnimationManager::Record(std::string what, const GameTile* tile) {
  if (tile) what += " " + std::to_string(tile->Matrix().x) + "," + std::to_string(tile->Matrix().y);
  shownEffects.push_back(std::move(what));
}

// The booster animations: the caller raised AnimCount for each; the animation's end lowers it.
void AnimationManager::ShowHammer(GameBlock* block) {
  Record("ShowHammer", block ? block->Tile() : nullptr);
  --AnimCount;
}
void AnimationManager::ShowCross(GameBlock* block) {
  Record("ShowCross", block ? block->Tile() : nullptr);
  --AnimCount;
}
void AnimationManager::ShowCircle(GameBlock* block) {
  Record("ShowCircle", block ? block->Tile() : nullptr);
  --AnimCount;
}
void AnimationManager::ShowRainbow(GameBlock* block) {
  Record("ShowRainbow", block ? block->Tile() : nullptr);
  --AnimCount;
}

void AnimationManager::ShowBomb(EID id, EColor color, GameTile* tile) {
  Record("ShowBomb " + std::string(EIDName(id)) + " " + std::string(EColorName(color)), tile);
}

static std::string CombineName(ECombine c) {
  static const char* names[] = {"NONE",  "CROSS",          "ASTERISK",          "BIG_CROSS",       "BIG_X",     "BIG_RHOMBUS",
                                "X_X",   "RAINBOW_NORMAL", "RAINBOW_DIRECTION", "RAINBOW_RHOMBUS", "RAINBOW_X", "RAINBOW_RAINBOW"};
  int v = static_cast<int>(c);
  return v >= 0 && v < 12 ? names[v] : std::to_string(v);
}

void AnimationManager::ShowBomb(ECombine combine, EColor color, GameTile* tile) {
  Record("ShowBomb " + CombineName(combine) + " " + std::string(EColorName(color)), tile);
  if (combine == ECombine::BIG_RHOMBUS || combine == ECombine::RAINBOW_RAINBOW) {
    ++AnimCount;   // raised by the effect's start ...
    --AnimCount;   // ... and lowered by its end, which is at once for now
  }
}
