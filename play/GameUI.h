#pragma once
// The heads-up display of the game scene: stage number, moves, score with its bar and stars, the mission
// slots and the booster counts. It holds no game state; the stage manager drives it. Every element may be
// absent, and each setter then does nothing.
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "play/StageScreens.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class PopupManager;

class GameUI : public Singleton<GameUI>, public StageScreens {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Text = engine::ui::Text;
  using Image = engine::ui::Image;
  using GameObject = engine::GameObject;

  engine::Ref<PopupManager> popupManager;  // the scene's popup host; none opens no popup
  Ref<Text> moveCountText, stageNumberText, stageNumberText_Test, scoreText;
  std::vector<Ref<GameObject>> missionContainer;
  std::vector<Ref<Image>> missionImages;
  std::vector<Ref<Text>> missionCounts;
  std::vector<Ref<GameObject>> missionChecks;
  std::vector<Ref<GameObject>> missionParticle;
  std::vector<Ref<GameObject>> itemOutlines;
  std::vector<Ref<Text>> itemCounts;
  Ref<Image> scoreBar;
  std::vector<Ref<GameObject>> stars;
  // The lit star each marker gives way to once earned (scene art; may be empty).
  std::vector<Ref<GameObject>> starBursts;
  Ref<engine::Animator> stageMoveCountAnim;
  Ref<engine::Transform> moveCount;
  std::vector<Ref<GameObject>> fadeoutWhenGameClear;
  Ref<GameObject> skipTextObject;
  Ref<GameObject> reward_PlayItemObj;
  bool isReward_PlayItem = false;

  void SetMoveCount(int count);
  void SetStageNumber(int number);
  void SetScore(int score);
  void SetMissionImage(int index, std::shared_ptr<const engine::Sprite> sprite);
  void SetMissionCount(int index, int count);
  void SetMissionCheck(int index);
  void ShowParticle_Mission(int index);
  // The slot icon's transform; the first slot's when out of range, null without slots.
  engine::Transform* GetMissionTransform(int index) const;
  engine::Transform* GetMoveCountTransform() const { return moveCount.get(); }
  void SetActiceFalse();
  void GameClear();
  void SetSkipText(bool show) override;

  void SetScoreBar(float ratio);
  void StarOn(int n);
  void MoveStarOn();
  void SetItemCount(int hammer, int cross, int bomb, int color);
  void OnItemOutline(int n);
  void OffItemOutline();
  void ShowReward_PlayAdButton();
  void ShowFiveCountPopup() override;
  void ShowFiveCountAnim();

  void ShowVictoryPopup() override;
  void ShowClearPopup(int stars) override;
  void ShowFailPopup(int count) override;
  void ShowMissionFail() override;
  void ShowAddMoveCountPopup(int type) override;
  void ShowItemPopup(int n);
  void ClickBuyItem(int n);
  void ShowShufflePopup() override;
  void ShowComboPopup(int n) override;
  void CancelItem();
  // The pause button.
  void OnClickPause();
  void CallLoadingTutorialPop(const std::string& scene, int image);

  // Star bursts asked for, at which world position (the particle spawner draws them when the scene has one).
  std::vector<engine::Vector3> starBurstsShown;

 protected:
  void OnDestroy() override;

 private:
  void StarBurst(engine::Vector3 position);
};
