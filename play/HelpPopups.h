#pragma once
// The help popups: one small animated help per topic (opened when a stage introduces something), and the
// how-to-play pages chosen by tabs.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

namespace engine {
class GameObject;
namespace ui {
class LocalizedText;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
class PopupList;
class TutorialPopup;

// The term a help topic shows; null for numbers outside the table.
const char* HelpTopicTerm(int topic);
// The help topic a stage opens at its start; -1 for none.
int HelpTopicOfStage(int stage);

class TutoAnimController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Lightningobj;
  engine::Ref<engine::GameObject> RainbowParticle;
  engine::Ref<engine::ui::Text> TimeBombText;
  int TimeBombTurn = 5;
  engine::Ref<engine::ui::Toggle> MatchToggle;
  engine::Ref<engine::ui::LocalizedText> TutorialText;

  void OnWhatTutorial(int num);
  void OnTutorialPop();
  void StartCorutine();
  void RainbowAnimControll();
  void TimeBombStart();
  void TimeBombUpdate();
  void SetHighlight(bool) {}

 protected:
  void Awake() override;
};

class MiniTutorialPopup : public PopupSetting {
 public:
  engine::Ref<TutoAnimController> _tutorialAnimator;

  void OnTutorial(int num);
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnClickMoreTutorial();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  bool closed_ = false;
};

class TutorialToggleStatus : public engine::Component {
 public:
  engine::Ref<TutorialPopup> _tutorialMaster;
  engine::Ref<engine::GameObject> _activeObject;
  engine::Ref<engine::ui::Toggle> _toggle;
  void OnClickToggle(const std::string& TermName);
};

class TutorialPopup : public PopupSetting {
 public:
  std::vector<engine::Ref<engine::ui::Toggle>> Tutorials;
  engine::Ref<engine::ui::LocalizedText> _tutorialInfo;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void SetTutorial(int num);
  void ChangeText(const std::string& TermName);

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  bool closed_ = false;
};

namespace HelpPopups {
constexpr int kTopics = 35;
void Register();
void Fill(PopupList& list);
}  // namespace HelpPopups
