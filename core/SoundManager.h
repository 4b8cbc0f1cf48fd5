#pragma once
// Music on one source and short effects on a small set of sources, with volumes following the
// profile's music and effect switches every frame.
#include <memory>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

// The named effect clips other code plays by name.
#define SOUNDMANAGER_CLIPS(X)                                                                                      \
  X(IntroSFX) X(DailyBonus) X(GetCoin) X(StarBoxComing) X(StarBoxClose) X(StarBoxGetItem) X(Popup) X(PopupShop)    \
  X(ButtonPush) X(PlayButtonPush) X(StageButtonPush) X(MissionPopupOpen) X(MissionPopupClose) X(BlockTouch)        \
  X(BlockSwap) X(BlockDrop) X(BlockDestroy) X(BlockCreateItem) X(BombDirect) X(BombX) X(BombCircle) X(BombCross)   \
  X(BombBigCross) X(BombBigX) X(BombDoubleCircle) X(BombRainbow) X(DoubleRainbowReady) X(BombDoubleRainbow)        \
  X(ComboMatch) X(Combo_Nice) X(Combo_Perfect) X(Combo_Fantastic) X(Hint) X(GetStarInPlay) X(UseHammer)            \
  X(UseShuffle) X(ClearFirework) X(RemainMoveFireworkShoot) X(ClearBravo) X(ClearStar) X(ClearPopup) X(FailPopup)  \
  X(ShowFiveCount) X(GetFiveCount) X(CollectRelic) X(CheckMissionClear) X(Oak) X(Box) X(Sand) X(Floor)            \
  X(StoneFloor) X(ColorCup) X(Bubble) X(Prison) X(Ice) X(Lamp) X(Nelumbo) X(GiftBox) X(Band) X(BigGoldBox)         \
  X(ChangeChameleon) X(ColorBox) X(Lava) X(TimeBombNoTime) X(TimeBomb) X(SuperBomb) X(GoldMine) X(Pick)            \
  X(BigEntrails) X(Gear) X(WaterWave) X(RelicDrop) X(RouletteSpin) X(RouletteItem) X(RouletteClap) X(Lemon)        \
  X(clamOpen) X(clamBroken) X(poolHit) X(MetalDestroy) X(TurnSwitch) X(TurnDestroy) X(GearActive) X(GearPush)      \
  X(GiftBoxOpen) X(CashBlockSelect) X(RailActive) X(CameraFalsh) X(DuckPond) X(Jam) X(LavaCreate)                  \
  X(BandageCreate) X(Shield) X(Bravo) X(RouletteBravo) X(Haribo) X(PumpKin) X(StageOpen) X(savingCoin) X(Snap)     \
  X(ShowStar)

class SoundManager : public Singleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  void Play(const Clip& audioClip);  // one-shot on the first idle effect source, else source 0
  void Play(int id);                 // soundClip[id]
  void PlayBGM(int id);              // sceneBGM[id] from its start
  void PauseBGM();
  void ResumeRGM();

  // Set up by the scene builder.
  bool IsAdsTime = false;
  engine::Ref<engine::AudioSource> BGMSource;
  std::vector<Clip> sceneBGM;  // 0 lobby, 1 stage
  std::vector<engine::Ref<engine::AudioSource>> SFXSource;
  std::vector<Clip> soundClip;
#define SOUNDMANAGER_FIELD(name) Clip name;
  SOUNDMANAGER_CLIPS(SOUNDMANAGER_FIELD)
#undef SOUNDMANAGER_FIELD

  // The named clip field of that name (null when there is none), and every name, for the scene builder.
  Clip* NamedClip(std::string_view name);
  static const std::vector<std::string_view>& NamedClipNames();

 protected:
  void Update() override;  // the volume rule
};
