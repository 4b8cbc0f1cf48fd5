/*
 * Central list that decides which clips gen_sounds produces and in what order. The generator walks
 * the three arrays in turn and looks each name up, letter for letter, in its recipe maps, so a
 * name added here without a recipe ends its run with exit code 1. The array sizes are explicit: a
 * name too many doesn't compile, and a size raised without a name leaves an empty entry that has
 * no recipe.
 */
#pragma once
// Names of every clip gen_sounds writes (sound/<Name>.wav). Shared with the asset tests.
#include <array>
#include <string_view>

namespace sound_catalog {

// The sound manager's named effect clips.
inline constexpr std::array<std::string_view, 101> kNamedClips = {
    "IntroSFX", "DailyBonus", "GetCoin", "StarBoxComing", "StarBoxClose", "StarBoxGetItem", "Popup", "PopupShop",
    "ButtonPush", "PlayButtonPush", "StageButtonPush", "MissionPopupOpen", "MissionPopupClose", "BlockTouch",
    "BlockSwap", "BlockDrop", "BlockDestroy", "BlockCreateItem", "BombDirect", "BombX", "BombCircle", "BombCross",
    "BombBigCross", "BombBigX", "BombDoubleCircle", "BombRainbow", "DoubleRainbowReady", "BombDoubleRainbow",
    "ComboMatch", "Combo_Nice", "Combo_Perfect", "Combo_Fantastic", "Hint", "GetStarInPlay", "UseHammer",
    "UseShuffle", "ClearFirework", "RemainMoveFireworkShoot", "ClearBravo", "ClearStar", "ClearPopup", "FailPopup",
    "ShowFiveCount", "GetFiveCount", "CollectRelic", "CheckMissionClear", "Oak", "Box", "Sand", "Floor",
    "StoneFloor", "ColorCup", "Bubble", "Prison", "Ice", "Lamp", "Nelumbo", "GiftBox", "Band", "BigGoldBox",
    "ChangeChameleon", "ColorBox", "Lava", "TimeBombNoTime", "TimeBomb", "SuperBomb", "GoldMine", "Pick",
    "BigEntrails", "Gear", "WaterWave", "RelicDrop", "RouletteSpin", "RouletteItem", "RouletteClap", "Lemon",
    "clamOpen", "clamBroken", "poolHit", "MetalDestroy", "TurnSwitch", "TurnDestroy", "GearActive", "GearPush",
    "GiftBoxOpen", "CashBlockSelect", "RailActive", "CameraFalsh", "DuckPond", "Jam", "LavaCreate", "BandageCreate",
    "Shield", "Bravo", "RouletteBravo", "Haribo", "PumpKin", "StageOpen", "savingCoin", "Snap", "ShowStar"};

// Clips held by single components rather than the sound manager.
inline constexpr std::array<std::string_view, 7> kComponentClips = {
    "DoubleHit", "DoubleDestroy", "DoubleRecovery", "RopeHit", "GetMove", "RewardItemSelect", "RewardItemEnd"};

// Scene music: index 0 the lobby, 1 the stage.
inline constexpr std::array<std::string_view, 2> kMusic = {"LobbyBGM", "StageBGM"};

// Samples per second. It also bounds pitch, since nothing above half of it, 11025 Hz, can be
// represented. A 0.5 s clip takes 11025 samples before its tail is trimmed.
inline constexpr int kSampleRate = 22050;

}  // namespace sound_catalog
