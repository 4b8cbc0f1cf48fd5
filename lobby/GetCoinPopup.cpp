/*
 * Plays one gold reward as an animated popup and builds the templates for it. AnimationStart
 * stores the reward and starts the Show clip, whose timed events call GoldSetting, CoinRooting and
 * GoldRefrash by name, so the clip sets their order. When the End state is left, DailyBonusEvent
 * takes the counter off the popup host and destroys the popup. RegisterTemplate has to run before
 * the popup can be made from its template name.
 */
#include "lobby/GetCoinPopup.h"

#include <memory>
#include <string>

#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "play/PopupManager.h"
#include "lobby/UserGold.h"

using namespace engine;

namespace {
// The coin popup is no PopupSetting, yet it is a popup of the host: its coming and going is logged the same way.
const int kCoinPopupLog = AddLifecycleListenerFor<GetCoinPopup>([](Component& c, Lifecycle what) {
  if (!detail::As<GetCoinPopup>(&c)) return;
  Log::Info(std::string(what == Lifecycle::Disabled ? "popup close " : "popup open ") + "GetCoinPopup");
});

// Looks at the direct parent alone; for a popup placed elsewhere the result is null and the
// callers skip the host.
PopupManager* ParentHost(const GameObject& go) {
  GameObject* parent = go.parent();
  return parent ? parent->GetComponent<PopupManager>() : nullptr;
}
}  // namespace

// The Show clip in RegisterTemplate reaches three of these by string, so a renamed event,
// GoldRefrash with its spelling included, has to change in both places.
void GetCoinPopup::Awake() {
  BindEvent("GoldSetting", &GetCoinPopup::GoldSetting);
  BindEvent("ClearRewardSetting", &GetCoinPopup::ClearRewardSetting);
  BindEvent("CoinRooting", &GetCoinPopup::CoinRooting);
  BindEvent("GoldRefrash", &GetCoinPopup::GoldRefrash);
  BindEvent("CallCoinPlusNormal", &GetCoinPopup::CallCoinPlusNormal);
  BindEvent("CallCoinPlusTwice", &GetCoinPopup::CallCoinPlusTwice);
  BindEvent("ElseGoldMove", &GetCoinPopup::ElseGoldMove);
  BindEvent("EndAnimation", &GetCoinPopup::EndAnimation);
}

// The reward is stored before Next_Me is set, because GoldSetting reads it 0.05 s into the clip.
// Without a counter only the sound and the amount text take effect.
void GetCoinPopup::AnimationStart(int value) {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->Bravo);
  RewardCoinValue = value;
  if (auto* text = goldText.get()) text->SetText(std::to_string(value));
  UserGold* counter = gold.get();
  if (!counter) return;
  if (PopupManager* host = ParentHost(gameObject())) host->GoldAdd(counter);
  if (auto* a = gameObject().GetComponent<Animator>()) a->SetTrigger("Next_Me");
  if (GameObject* parent = gameObject().parent())
    if (GameObject* before = Instantiate(GetCoin_BeforePopup, &parent->transform()))
      if (auto* a = before->GetComponent<Animator>()) a->SetTrigger("Normal");
  // Hidden until the clip's active track shows it at 0.4 s, the moment the flight begins.
  if (GameObject* coin = moveObject.get()) coin->SetActive(false);
}

// Hands the counter the balance from before the reward, which relies on the profile holding the
// reward already: with 1500 stored and 100 awarded it gets 1400.
void GetCoinPopup::GoldSetting() {
  PlayerData* data = PlayerData::GetInstance();
  if (UserGold* counter = gold.get(); counter && data) counter->SetRewardGold(data->Gold() - RewardCoinValue);
}

void GetCoinPopup::ClearRewardSetting(int num) {
  if (UserGold* counter = gold.get()) counter->GetRewardGold(num);
}

// Flight runs as a sequence over many frames while the clip keeps playing.
void GetCoinPopup::CoinRooting() { StartSequence(Flight()); }

void GetCoinPopup::GoldRefrash() {
  if (PopupManager* host = ParentHost(gameObject())) host->GoldRefresh();
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->GetCoin);
}

void GetCoinPopup::EndAnimation() {
  End();
  Destroy(gameObject());
}

// Called by EndAnimation and DailyBonusEvent, both times ahead of Destroy, so the host drops the
// counter while it still exists.
void GetCoinPopup::End() {
  UserGold* counter = gold.get();
  if (!counter) return;
  if (PopupManager* host = PopupManager::Find()) host->GoldRemove(counter);
  counter->StopCount();
}

Vector2 GetCoinPopup::Lerp(Vector2 a, Vector2 b, float t) { return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y}; }

// Each round widens the step by 0.0005 and then adds it, so t runs 0, 0.0055, 0.0115 and so on.
// The 54th point has t near 0.98 and the next would pass 1, so the end itself is not in the list.
std::vector<Vector2> GetCoinPopup::FlightPath(Vector2 end) {
  std::vector<Vector2> points;
  const Vector2 start{0, 180};
  float t = 0, a = 0.005f;
  do {
    points.push_back(Lerp(start, end, t));
    a += 0.0005f;
    t += a;
  } while (t <= 1);
  return points;
}

// 54 waits of 0.0144 s add up to about 0.78 s. Started at 0.4 s, the coin is thus due near 1.18 s,
// ahead of GoldRefrash at 1.3 s.
Sequence GetCoinPopup::Flight() {
  co_await EndOfFrame{};
  GameObject* coin = moveObject.get();
  for (Vector2 p : FlightPath({EndPosition.x, EndPosition.y})) {
    if (coin) coin->transform().SetLocalPosition({p.x, p.y, 0});
    co_await WaitSeconds{0.0144f};
  }
  // The path stops just short of the end, so the final position is set directly.
  if (coin) coin->transform().SetLocalPosition(EndPosition);
  co_await EndOfFrame{};
}

void DailyBonusEvent::OnStateExit(Animator& animator, const StateInfo&) {
  GameObject& go = animator.gameObject();
  if (auto* popup = go.GetComponent<GetCoinPopup>()) popup->End();
  Destroy(go);
}

// A repeated call returns at once. Each controller is built a single time in a function-level
// static and shared by the popups made from its template, hence the pointers to const.
void GetCoinPopup::RegisterTemplate() {
  if (Templates::Has("GetCoin")) return;
  StateBehaviours::Register<DailyBonusEvent>("DailyBonusEvent");
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>("GetCoin");
    // "Normal" and "Twice" are what the weekly bonus and the link rewards ask of the popup: one look here.
    c->AddParameter("Next_Me", AnimatorParamType::Trigger)
        .AddParameter("Normal", AnimatorParamType::Trigger)
        .AddParameter("Twice", AnimatorParamType::Trigger);
    AnimationClip show("Show", 2.2f, false);
    // The panel grows from 0.3 to slightly over full size, settles at 1 by 0.4 s and holds that
    // for the rest of the clip.
    AnimationCurve pop;
    pop.AddKey(0, 0.3f);
    pop.AddKey(0.25f, 1.1f);
    pop.AddKey(0.4f, 1);
    pop.AddKey(2.2f, 1);
    // The names Panel and Coin in the tracks must match the objects created in the template below.
    show.AddTrack("Panel", TrackProperty::Scale, pop);
    show.AddEvent(0.05f, "GoldSetting").AddEvent(0.4f, "CoinRooting").AddEvent(1.3f, "GoldRefrash");
    show.AddActiveTrack("Coin", {{0, false}, {0.4f, true}});
    c->AddState("Idle", 0.05f, false).AddState("Show", show).AddState("End", 0.1f, false, 1, {"DailyBonusEvent"});
    c->AddTransition("Idle", "Show", {{"Next_Me"}});
    // No trigger is needed from here on: Show and End each run through once, and leaving End is
    // what fires DailyBonusEvent.
    c->AddTransition("Show", "End", {}, 1);
    c->AddTransition("End", "Idle", {}, 1);
    c->SetEntry("Idle");
    return std::shared_ptr<const AnimatorController>(c);
  }();
  Templates::Register("GetCoin", [](GameObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = &root.AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto& popup = root.AddComponent<GetCoinPopup>();
    root.AddComponent<Animator>().SetController(controller);
    GameObject& panel = CreateUiObject("Panel", &root);
    panel.GetComponent<RectTransform>()->SetSizeDelta({620, 420});
    auto& image = panel.AddComponent<ui::Image>();
    image.SetSprite(Resources::LoadSprite("UI/Popup_PanelSmall"));
    GameObject& icon = CreateUiObject("Icon", &panel);
    icon.GetComponent<RectTransform>()->SetSizeDelta({110, 110});
    icon.GetComponent<RectTransform>()->SetAnchoredPosition({-90, 60});
    icon.AddComponent<ui::Image>().SetSprite(Resources::LoadSprite("UI/Icon_Coin"));
    GameObject& amount = CreateUiObject("Amount", &panel);
    amount.GetComponent<RectTransform>()->SetSizeDelta({220, 90});
    amount.GetComponent<RectTransform>()->SetAnchoredPosition({70, 60});
    auto& amountText = amount.AddComponent<ui::Text>();
    amountText.SetFontSize(64);
    amountText.SetAlignment(TextAnchor::MiddleCenter);
    amount.AddComponent<Outline>().SetEffectDistance({3, -3});
    popup.goldText = Ref<ui::Text>(&amountText);
    GameObject& balance = CreateUiObject("Gold", &panel);
    balance.GetComponent<RectTransform>()->SetSizeDelta({300, 70});
    balance.GetComponent<RectTransform>()->SetAnchoredPosition({0, -90});
    auto& balanceText = balance.AddComponent<ui::Text>();
    balanceText.SetFontSize(48);
    balanceText.SetAlignment(TextAnchor::MiddleCenter);
    balance.AddComponent<Outline>().SetEffectDistance({2, -2});
    auto& counter = balance.AddComponent<UserGold>();
    counter.UserGoldText = Ref<ui::Text>(&balanceText);
    popup.gold = Ref<UserGold>(&counter);
    GameObject& coin = CreateUiObject("Coin", &root);
    coin.GetComponent<RectTransform>()->SetSizeDelta({90, 90});
    coin.AddComponent<ui::Image>().SetSprite(Resources::LoadSprite("UI/Icon_Coin"));
    popup.moveObject = Ref<GameObject>(&coin);
    popup.GetCoin_BeforePopup = {"GetCoin_Before"};
  });
  // The companion: a flash behind the popup, gone after its one pass.
  Templates::Register("GetCoin_Before", [](GameObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = &root.AddComponent<RectTransform>();
    rt->SetSizeDelta({700, 700});
    auto& glow = root.AddComponent<ui::Image>();
    glow.SetSprite(Resources::LoadSprite("WorldMap/StageTint"));
    // At 700 by 700 the flash reaches past the 620 by 420 panel, so it is kept from catching taps.
    glow.SetRaycastTarget(false);
    static const auto before = [] {
      auto c = std::make_shared<AnimatorController>("GetCoin_Before");
      c->AddParameter("Normal", AnimatorParamType::Trigger);
      AnimationClip flash("Flash", 0.6f, false);
      // Swells from 0.6 to 1.2 in the first half, then shrinks to nothing by the end of the clip.
      AnimationCurve a;
      a.AddKey(0, 0.6f);
      a.AddKey(0.3f, 1.2f);
      a.AddKey(0.6f, 0);
      flash.AddTrack("", TrackProperty::Scale, a);
      c->AddState("Idle", 0.05f, false).AddState("Flash", flash, 1, {"EventAnim"}).AddState("Gone", 1, false);
      c->AddTransition("Idle", "Flash", {{"Normal"}});
      c->AddTransition("Flash", "Gone", {}, 1);
      c->SetEntry("Idle");
      return std::shared_ptr<const AnimatorController>(c);
    }();
    root.AddComponent<Animator>().SetController(before);
  });
}
