/*
 * Turns a number carried by an animation event into a played sound. Awake binds the event name
 * "Play" to the method, the number indexes a fixed table of clip names, and SoundManager looks the
 * name up and plays the clip. A number without a name, an absent manager or a clip it does not
 * know ends in silence, not in an error.
 */
#include "effects/AnimationListener.h"

#include <array>

#include "core/SoundManager.h"

namespace {
// Index = sound code. Authored animations refer to these numbers: never reorder.
constexpr std::array<std::string_view, 78> kClips = {
    "DailyBonus",      "GetCoin",           "StarBoxComing",  "StarBoxClose",     "StarBoxGetItem", "Popup",
    "PopupShop",       "ButtonPush",        "MissionPopupOpen", "MissionPopupClose", "BlockTouch",   "BlockSwap",
    "BlockDrop",       "BlockDestroy",      "BlockCreateItem", "BombDirect",      "BombX",          "BombCircle",
    "BombCross",       "BombBigCross",      "BombBigX",       "BombDoubleCircle", "BombRainbow",    "BombDoubleRainbow",
    "ComboMatch",      "",                  "Hint",           "GetStarInPlay",    "UseHammer",      "UseShuffle",
    "ClearFirework",   "ClearBravo",        "ClearStar",      "ClearPopup",       "FailPopup",      "ShowFiveCount",
    "GetFiveCount",    "CollectRelic",      "CheckMissionClear", "Oak",           "Box",            "Sand",
    "Floor",           "StoneFloor",        "ColorCup",       "Bubble",           "Prison",         "Ice",
    "Lamp",            "Nelumbo",           "GiftBox",        "Band",             "BigGoldBox",     "ChangeChameleon",
    "ColorBox",        "Lava",              "TimeBombNoTime", "TimeBomb",         "SuperBomb",      "GoldMine",
    "Pick",            "BigEntrails",       "Gear",           "RelicDrop",        "RouletteSpin",   "RouletteItem",
    "IntroSFX",        "Lemon",             "GiftBoxOpen",    "PlayButtonPush",   "StageButtonPush", "RouletteClap",
    "Bravo",           "",                  "Bravo",          "ClearStar",        "ShowStar",       "Snap"};
}  // namespace

void AnimationListener::Awake() { BindEvent("Play", &AnimationListener::Play); }

// Both bounds are tested while the code is still signed, because a negative number cast to size_t
// would become a huge index. Code 7 gives "ButtonPush" and 77 gives "Snap", while -1 and 78 give
// an empty view. The view points at a string literal, so callers may keep it.
std::string_view AnimationListener::ClipName(int num) {
  if (num < 0 || num >= static_cast<int>(kClips.size())) return {};
  return kClips[static_cast<size_t>(num)];
}

void AnimationListener::Play(int num) {
  std::string_view name = ClipName(num);
  if (name.empty()) return;
  SoundManager* sm = SoundManager::GetInstance();
  if (!sm) return;
  if (SoundManager::Clip* clip = sm->NamedClip(name)) sm->Play(*clip);
}
