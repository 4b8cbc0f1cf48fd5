// Templates of the play popups and the help popups, built in code, and the stage scene's list of them.
#include <string>

#include "core/ERewardType.h"
#include "effects/AnimationLightning.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/UserGold.h"
#include "play/HelpPopups.h"
#include "play/PlayPopups.h"
#include "play/PopupList.h"
#include "play/PopupWidgets.h"

using engine::Ref;
using namespace PopupWidgets;

namespace {
constexpr int kGuideSlots = 4;
// Prices and pictures share one booster order: index 0 is the hammer at 100, index 3 the colour
// booster at 200. Change both arrays together.
constexpr int kBoosterPrices[] = {100, 150, 150, 200};
constexpr const char* kBoosterSprites[] = {"Boosters/HAMMER", "Boosters/CROSS", "Boosters/BOMB", "Boosters/COLOR"};

// Makes a text localized. A null term adds the component without a term, for texts whose content
// is chosen after the popup is built.
engine::ui::LocalizedText& Term(engine::ui::Text& text, const char* term) {
  auto& l = text.gameObject().AddComponent<engine::ui::LocalizedText>();
  if (term) l.SetTerm(term);
  return l;
}

// Lets a long translation wrap and shrink to fit its box. The label's present font size becomes
// the upper limit, so a label of size 38 ranges from 38 down to 20; set the font size before
// calling this.
engine::ui::Text& Wrapped(engine::ui::Text& t) {
  t.SetWrap(true);
  t.SetResizeTextForBestFit(true);
  t.SetResizeTextMaxSize(t.fontSize());
  t.SetResizeTextMinSize(20);
  return t;
}

void BoosterPictures(GameObject& panel, ItemPopupBase& popup, Vector2 at) {
  for (int i = 0; i < 4; ++i) {
    // Index i must mean the same booster in both lists. Booster 0 has no shadow, so an empty Ref
    // holds its place; without it each later shadow would move down by one.
    if (i > 0) popup._itemShadow.emplace_back(&Image("ItemShadow", panel, "Boosters/Shadow", {at.x, at.y - 60}, {150, 50}).gameObject());
    else popup._itemShadow.emplace_back();
    popup._itemList.emplace_back(&Image("ItemPicture", panel, kBoosterSprites[i], at, {170, 170}).gameObject());
  }
}

// A notice that shows itself for a moment and goes.
std::shared_ptr<const AnimatorController> NoticeController(const std::string& name, float show,
                                                           std::vector<TimedEvent> events) {
  auto ctl = std::make_shared<AnimatorController>(name);
  ctl->AddParameter("Off", AnimatorParamType::Trigger);
  AnimationClip open("Open", show, false);
  // The panel grows past full size and settles by 0.3 s, then holds until `show`. Keep `show`
  // above 0.3 so that the keys stay in time order.
  open.AddTrack("Panel", TrackProperty::Scale, AnimationCurve({{0, 0.4f}, {0.2f, 1.15f}, {0.3f, 1}, {show, 1}}));
  for (TimedEvent& e : events) open.AddEvent(e.time, std::move(e.function));
  ctl->AddState("Open", std::move(open));
  AnimationClip close("Close", 0.3f, false);
  close.AddTrack("Panel", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 1, 0.3f, 0.3f));
  // Placed just before the clip's end at 0.3 s, so the popup is told to close while the clip is
  // still playing.
  close.AddEvent(0.28f, "PopupCloseEnd");
  ctl->AddState("Close", std::move(close));
  // With no condition, the notice closes by itself when "Open" has played through; the "Off"
  // trigger below can cut it short from any state.
  ctl->AddTransition("Open", "Close", {}, 1.0f);
  ctl->AddTransition("Any", "Close", {{"Off", ConditionMode::If, 0}}, -1, false);
  ctl->SetEntry("Open");
  return ctl;
}

// Builds a one-line notice with P as its popup component. The shuffle, combo and few-moves notices
// share this layout and differ in class, text, time and events. Every function named in `events`
// has to be one that P binds.
template <class P>
void Notice(GameObject& root, const std::string& name, const std::string& text, float show,
            std::vector<TimedEvent> events = {}) {
  GameObject& panel = Root(root, {900, 260}, "UI/Popup_Ribbon", false);
  root.AddComponent<P>();
  Label("Title", panel, text, {0, 10}, {820, 160}, 84).SetColor(kTitleColour);
  Animate(root, NoticeController(name, show, std::move(events)));
}

void MissionGuide(GameObject& root) {
  GameObject& panel = Root(root, {900, 720});
  auto& guide = root.AddComponent<PopupMissionGuid>();
  Ref<PopupMissionGuid> self(&guide);
  auto& screen = root.AddComponent<engine::ui::Button>();
  // The callback holds a Ref and tests it on each tap, so it does nothing once the popup component
  // is gone.
  screen.onClick.Add(root, [self] {
    if (PopupMissionGuid* g = self.get()) g->OnClickScreen();
  });
  Label("Title", panel, "Mission", {0, 270}, {700, 110}, 80).SetColor(kTitleColour);
  for (int i = 0; i < kGuideSlots; ++i) {
    // Four slots 200 apart, centred on the panel: x is -300, -100, 100 and 300.
    const float x = -300.f + 200.f * static_cast<float>(i);
    auto& slot = Image("GuideSlot", panel, "UI/Hud_MissionSlot", {x, 60}, {180, 180});
    // The picture is a child of its slot and sits at the slot's centre. The count is a child of
    // the panel, so it needs the slot's x itself. Both lists use the slot's index.
    guide._mImages.emplace_back(&Image("GuideMissionImage", slot.gameObject(), nullptr, {0, 0}, {130, 130}));
    guide._mTexts.emplace_back(&Label("GuideMissionCount", panel, "", {x, -70}, {180, 70}, 48));
  }
  // Made with an empty handler because the click needs the RewardAdsButton, which can be added
  // only once the button's object exists.
  auto& video = MakeButton("MoveVideoButton", panel, "UI/Button_Green", {0, -220}, {420, 130}, "+ Moves", {});
  Image("VideoIcon", video.gameObject(), "UI/Icon_Video", {-150, 0}, {80, 80});
  auto& ads = video.gameObject().AddComponent<RewardAdsButton>();
  ads.RewardType = ERewardType::MOVE;
  Ref<RewardAdsButton> adsRef(&ads);
  video.onClick.Add(video.gameObject(), [adsRef] {
    if (RewardAdsButton* b = adsRef.get()) b->ShowAds();
  });
  guide.adsButton = Ref<GameObject>(&video.gameObject());
  Label("Hint", panel, "Tap to start", {0, -320}, {700, 60}, 40);
  // Works on its own copy of the shared controller, so "IsRewarded" can be added without changing
  // what PopupController returned. "StartAnimation" fires as the opening begins and "EndAnimation"
  // at 0.95 s of its 1 s.
  auto ctl = std::make_shared<AnimatorController>(*PopupController("MissionGuid", 1.0f, {{0, "StartAnimation"}, {0.95f, "EndAnimation"}},
                                                                    "Off", 0.4f, {"SerchTutorial"}));
  ctl->AddParameter("IsRewarded", AnimatorParamType::Bool);
  Animate(root, ctl);
}

void UseItem(GameObject& root) {
  // A strip over the booster bar; the board stays in sight and takes the tap that uses the booster.
  auto* rt = root.GetComponent<engine::ui::RectTransform>();
  if (!rt) rt = &root.AddComponent<engine::ui::RectTransform>();
  // Stretched along the parent's bottom edge with the pivot at the bottom: the strip covers
  // heights 230 to 470, and a width delta of 0 means the parent's full width.
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetAnchoredPosition({0, 230});
  rt->SetSizeDelta({0, 240});
  auto& popup = root.AddComponent<UseItemPopup>();
  GameObject& panel = engine::ui::CreateUiObject("Panel", &root);
  auto* prt = panel.GetComponent<engine::ui::RectTransform>();
  prt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  prt->SetSizeDelta({1040, 230});
  auto& back = panel.AddComponent<engine::ui::Image>();
  back.SetSprite(engine::Resources::LoadSprite("UI/Popup_PanelSmall"));
  // If this picture took raycasts, it would catch taps meant for the board behind it.
  back.SetRaycastTarget(false);
  BoosterPictures(panel, popup, {-400, 0});
  // Name and description get no term here, because one template serves all four boosters.
  popup._itemName = Ref<engine::ui::LocalizedText>(&Term(Label("ItemName", panel, "", {60, 60}, {700, 70}, 52), nullptr));
  popup._itemInfomation =
      Ref<engine::ui::LocalizedText>(&Term(Wrapped(Label("ItemInfo", panel, "", {60, -40}, {700, 110}, 38)), nullptr));
  PopupButton("ItemUseCancel", panel, "UI/Button_Close", {470, 80}, {90, 90}, "", popup, &UseItemPopup::OffPopupSetting);
  auto& ads = root.AddComponent<RewardAdsButton>();
  ads.RewardType = ERewardType::PLAY;
}

void BuyItem(GameObject& root) {
  GameObject& panel = Root(root, {900, 900});
  auto& popup = root.AddComponent<BuyItemPopup>();
  // The popup keeps its own copy of the prices, in the same order as the pictures added below.
  popup._itemPrice.assign(std::begin(kBoosterPrices), std::end(kBoosterPrices));
  popup._itemName = Ref<engine::ui::LocalizedText>(&Term(Label("ItemName", panel, "", {0, 350}, {800, 100}, 70), nullptr));
  BoosterPictures(panel, popup, {0, 160});
  popup._itemInfomation =
      Ref<engine::ui::LocalizedText>(&Term(Wrapped(Label("ItemInfo", panel, "", {0, -20}, {780, 140}, 44)), nullptr));
  Label("ItemAmount", panel, "x 4", {0, -120}, {300, 70}, 56);
  GameObject& goldBox = Image("GoldBox", panel, "UI/Hud_CountBadge", {-250, 420}, {300, 90}).gameObject();
  Image("CoinIcon", goldBox, "UI/Icon_Coin", {-110, 0}, {80, 80});
  auto& goldText = Label("GoldText", goldBox, "0", {30, 0}, {200, 80}, 48);
  auto& gold = goldBox.AddComponent<UserGold>();
  // UserGold writes to this label, so the "0" is only what stands there until it does. The popup
  // gets the same component through Gold.
  gold.UserGoldText = Ref<engine::ui::Text>(&goldText);
  popup.Gold = Ref<UserGold>(&gold);
  auto& buy = PopupButton("BuyItemButton", panel, "UI/Button_Orange", {170, -300}, {380, 150}, "", popup, &BuyItemPopup::BuyItem);
  Image("CoinIcon", buy.gameObject(), "UI/Icon_Coin", {-120, 0}, {80, 80});
  popup._itemPayGold = Ref<engine::ui::Text>(&Label("Price", buy.gameObject(), "", {30, 0}, {240, 110}, 64));
  auto& video = MakeButton("ItemVideoButton", panel, "UI/Button_Green", {-220, -300}, {300, 150}, "Free", {});
  auto& ads = video.gameObject().AddComponent<RewardAdsButton>();
  ads.RewardType = ERewardType::PLAY;
  Ref<RewardAdsButton> adsRef(&ads);
  video.onClick.Add(video.gameObject(), [adsRef] {
    if (RewardAdsButton* b = adsRef.get()) b->ShowAds();
  });
  // The popup and the click handler refer to the same ad component, so what the popup does to it
  // also affects the button.
  popup.rewardAdsButton = adsRef;
  PopupButton("Close", panel, "UI/Button_Close", {400, 400}, {110, 110}, "", popup, &BuyItemPopup::OffPopupSetting);
}

// The help picture: "Tutorial"+topic picks its page; the time-bomb and colour-bomb pages run their demonstrations.
std::shared_ptr<const AnimatorController> HelpController() {
  auto ctl = std::make_shared<AnimatorController>("TutorialAnim");
  ctl->AddState("Wait", 1, true);
  // The upper bound is included: there are kTopics + 1 triggers and states, one more than the mini
  // tutorials that Register adds.
  for (int t = 0; t <= HelpPopups::kTopics; ++t) {
    const std::string trigger = "Tutorial" + std::to_string(t);
    ctl->AddParameter(trigger, AnimatorParamType::Trigger);
    AnimationClip clip(trigger, 2.0f, true);
    clip.AddTrack("Picture", TrackProperty::Scale, AnimationCurve({{0, 1}, {1, 1.12f}, {2, 1}}));
    // The clip loops, so its events come round every 2 s: topics 4 and 5 start at 0.2 s and call
    // the second step at 1.6 s of each round.
    if (t == 4 || t == 5) clip.AddEvent(0.2f, "StartCorutine").AddEvent(1.6f, "RainbowAnimControll");
    if (t == 31) clip.AddEvent(0.1f, "TimeBombStart").AddEvent(1.0f, "TimeBombUpdate");
    ctl->AddState(trigger, std::move(clip));
    // Leaves from any state, so a new topic can replace the one on show without going back to
    // "Wait".
    ctl->AddTransition("Any", trigger, {{trigger, ConditionMode::If, 0}}, -1, false);
  }
  ctl->SetEntry("Wait");
  return ctl;
}

// Topics 0 to 5 share the colour booster's picture, and the others show the info icon. The pages
// of HowToPlay are 0 to 5, so they all show the booster.
const char* HelpPicture(int topic) {
  switch (topic) {
    case 0: case 1: case 2: case 3: case 4: case 5: return "Boosters/COLOR";
    default: return "UI/Icon_Info";
  }
}

void MiniTutorial(GameObject& root, int topic) {
  GameObject& panel = Root(root, {900, 900});
  auto& popup = root.AddComponent<MiniTutorialPopup>();
  Label("Title", panel, "How to play", {0, 360}, {800, 100}, 70).SetColor(kTitleColour);
  GameObject& anim = engine::ui::CreateUiObject("TutorialAnim", &panel);
  auto* art = anim.GetComponent<engine::ui::RectTransform>();
  art->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  art->SetAnchoredPosition({0, 110});
  art->SetSizeDelta({600, 360});
  Image("Picture", anim, HelpPicture(topic), {0, 0}, {300, 300});
  auto& controller = anim.AddComponent<TutoAnimController>();
  // The demonstration has an animator of its own, below the popup's. The root's animator opens and
  // closes the popup, while this one swaps topics and pulses "Picture".
  Animate(anim, HelpController());
  auto& timer = Label("TimeBombText", anim, "", {120, 120}, {120, 80}, 56);
  controller.TimeBombText = Ref<engine::ui::Text>(&timer);
  // The colour-bomb pages demonstrate its bolts.
  // Painted with the popup's own pictures (in its canvas units), so the bolts lie over the panel.
  for (int i = 0; i < 2; ++i) {
    GameObject& boltGo = engine::ui::CreateUiObject("TutorialLightning", &anim);
    auto& line = boltGo.AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    // The end points are relative to the bolt's own object, so the bolts move with the popup.
    line.SetUseWorldSpace(false);
    line.SetStartWidth(18);
    line.SetEndWidth(8);
    line.SetColorGradient(engine::Gradient(engine::Color(1, 1, 0.75f, 1), engine::Color(0.7f, 0.9f, 1, 1)));
    line.SetEnabled(false);
    boltGo.AddComponent<engine::ui::LineGraphic>();
    auto& bolt = boltGo.AddComponent<AnimationLightning>();
    bolt.mStartPosition = {0, 0, 0};
    // The two bolts start at the same point and mirror each other, one ending at x -230 and the
    // other at 230, both 140 up.
    bolt.mEndPosition = {i == 0 ? -230.f : 230.f, 140, 0};
    bolt.Speed = 700;
    bolt.ParticleEndTime = 0.6f;
    // The bolts are inactive until the demonstration needs them; TutoAnimController reaches them
    // through Lightningobj.
    boltGo.SetActive(false);
    controller.Lightningobj.emplace_back(&boltGo);
  }
  controller.TutorialText =
      Ref<engine::ui::LocalizedText>(&Term(Wrapped(Label("TutorialText", panel, "", {0, -170}, {800, 200}, 46)), nullptr));
  popup._tutorialAnimator = Ref<TutoAnimController>(&controller);
  PopupButton("MoreTutorial", panel, "UI/Button_Blue", {-200, -360}, {340, 130}, "More", popup, &MiniTutorialPopup::OnClickMoreTutorial);
  PopupButton("CloseTutorial", panel, "UI/Button_Green", {200, -360}, {340, 130}, "OK", popup, &MiniTutorialPopup::OffPopupSetting);
  Animate(root, PopupController("MiniTutorial", 0.3f, {}, "Off", 0.3f, {}));
}

void HowToPlay(GameObject& root) {
  GameObject& panel = Root(root, {960, 1200});
  auto& popup = root.AddComponent<TutorialPopup>();
  Label("Title", panel, "How to play", {0, 520}, {800, 100}, 70).SetColor(kTitleColour);
  auto& group = panel.AddComponent<engine::ui::ToggleGroup>();
  popup._tutorialInfo =
      Ref<engine::ui::LocalizedText>(&Term(Wrapped(Label("TutorialInfo", panel, "", {0, -300}, {860, 200}, 46)), nullptr));
  constexpr int kPages = 6;
  for (int i = 0; i < kPages; ++i) {
    // Six tabs 150 apart, centred on the panel: x runs from -375 to 375.
    GameObject& tab = Image("TutorialTab" + std::to_string(i), panel, "UI/Shop_Tab_Off", {-375.f + 150.f * i, 400}, {140, 90}).gameObject();
    // The toggle added below gets its taps through this picture, so the picture has to take
    // raycasts.
    tab.GetComponent<engine::ui::Image>()->SetRaycastTarget(true);
    Label("TabNumber", tab, std::to_string(i + 1), {0, 0}, {120, 80}, 44);
    auto& toggle = tab.AddComponent<engine::ui::Toggle>();
    // Sharing one group makes the tabs exclusive: turning one on turns off the tab that was on.
    toggle.SetGroup(&group);
    GameObject& page = engine::ui::CreateUiObject("TutorialPage", &panel);
    Image("Picture", page, HelpPicture(i), {0, 80}, {360, 360});
    // Pages start hidden. Each tab's status holds its own page as _activeObject and the popup as
    // _tutorialMaster.
    page.SetActive(false);
    auto& status = tab.AddComponent<TutorialToggleStatus>();
    status._tutorialMaster = Ref<TutorialPopup>(&popup);
    status._activeObject = Ref<GameObject>(&page);
    status._toggle = Ref<engine::ui::Toggle>(&toggle);
    Ref<TutorialToggleStatus> s(&status);
    const std::string term = HelpTopicTerm(i);
    // Runs when the tab goes off as well as on, and the new value is not passed along; the status
    // has _toggle to read it from. The term is captured by value because the loop's string is gone
    // by the time of a tap.
    toggle.onValueChanged.Add(tab, [s, term](bool) {
      if (TutorialToggleStatus* st = s.get()) st->OnClickToggle(term);
    });
    popup.Tutorials.emplace_back(&toggle);
  }
  PopupButton("CloseHowToPlay", panel, "UI/Button_Close", {420, 540}, {110, 110}, "", popup, &TutorialPopup::OffPopupSetting);
  Animate(root, PopupController("HowToPlay", 0.3f, {}, "Off", 0.3f, {}));
}

// A name that is already registered keeps its first builder, so both Register functions can be
// called again.
void Add(const std::string& name, std::function<void(GameObject&)> build) {
  if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(build));
}
}  // namespace

// Registers the builders under the names that Fill puts in the scene's list. A name changed here
// must change there too, or the list would point to a template that does not exist.
void PlayPopups::Register() {
  Add("Popup_MissionGuid", MissionGuide);
  Add("Popup_ItemUse", UseItem);
  Add("Popup_ItemBuy", BuyItem);
  Add("Popup_Shuffle", [](GameObject& root) { Notice<ShufflePopup>(root, "Shuffle", "Shuffle!", 1.2f); });
  Add("Popup_Combo_Nice", [](GameObject& root) { Notice<ComboPopup>(root, "ComboNice", "Nice!", 0.9f); });
  Add("Popup_Combo_Perfect", [](GameObject& root) { Notice<ComboPopup>(root, "ComboPerfect", "Perfect!", 0.9f); });
  Add("Popup_Combo_Fantastic", [](GameObject& root) { Notice<ComboPopup>(root, "ComboFantastic", "Fantastic!", 1.0f); });
  // The event at 0.1 s reaches MoveWarringPopup while the panel is still growing.
  Add("Popup_MoveWarring", [](GameObject& root) { Notice<MoveWarringPopup>(root, "MoveWarring", "5 moves left!", 1.2f, {{0.1f, "ShowFiveCountAnim"}});
  });
}

void PlayPopups::Fill(PopupList& list) {
  list.Popup_MissionGuid = {"Popup_MissionGuid"};
  list.Popup_ItemUse = {"Popup_ItemUse"};
  list.Popup_ItemBuy = {"Popup_ItemBuy"};
  list.Popup_Shuffle = {"Popup_Shuffle"};
  list.Popup_Combo_Nice = {"Popup_Combo_Nice"};
  list.Popup_Combo_Perfect = {"Popup_Combo_Perfect"};
  list.Popup_Combo_Fantastic = {"Popup_Combo_Fantastic"};
  list.Popup_MoveWarring = {"Popup_MoveWarring"};
}

void HelpPopups::Register() {
  // The topic is captured by value, so each template keeps its own number after the loop has moved
  // on.
  for (int t = 0; t < kTopics; ++t) Add("Popup_MiniTutorial" + std::to_string(t), [t](GameObject& root) { MiniTutorial(root, t); });
  Add("Popup_Tutorial", HowToPlay);
}

void HelpPopups::Fill(PopupList& list) {
  list.Popup_Tutorial = {"Popup_Tutorial"};
  // Emptied first, so a second Fill does not double the entries. Position t in the list is then
  // topic t.
  list.TutorialsPopupList.clear();
  for (int t = 0; t < kTopics; ++t) list.TutorialsPopupList.push_back({"Popup_MiniTutorial" + std::to_string(t)});
}
