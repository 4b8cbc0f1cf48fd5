/*
 * Flies a mission icon from one point to another and tells the stage when it lands.
 * BuildMissionFlight registers the icon's template and adds it to the pool. On a copy, StartAnim
 * sets the picture, the end points and an intro trigger; the intro clip's event calls MovingStart,
 * which runs Fly, and Fly triggers the end clip, whose event calls MovingEnd. MovingEnd lowers the
 * shared StageManager::CollectAnimCount, reports the mission index and destroys the object.
 */
#include "play/MissionItemRooting.h"

#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "core/DynamicObjectPool.h"
#include "core/EColor.h"
#include "effects/AnimationListener.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "play/MissionCollectContainer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "play/StageManager.h"

namespace {
constexpr int kArrivalSound = 63;
}

MissionItemRooting::MissionItemRooting() {
  // These names must match the events that FlightController puts on its clips, or the icon would
  // neither take off nor land.
  BindEvent("MovingStart", &MissionItemRooting::MovingStart);
  BindEvent("MovingEnd", &MissionItemRooting::MovingEnd);
}

void MissionItemRooting::StartAnim(std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 StartPosition,
                                   engine::Vector2 EndPosition, int index, int Type, bool Sound, float MoveTime) {
  if (engine::ui::Image* image = _mImage.get()) {
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
  }
  _StartPosition = StartPosition;
  _EndPosition = EndPosition;
  _moveTime = MoveTime;
  _playSound = Sound;
  landed_ = false;
  transform().SetPosition({StartPosition.x, StartPosition.y, 0});
  const char* trigger = "Normal";
  if (Type == 0) {
    // Plain icons get at least a second: 0.8 becomes 1, while 1.5 stays. The other types keep the
    // time they are given.
    if (_moveTime < 1.0f) _moveTime = 1.0f;
  } else {
    // Type 1 wobbles; any other nonzero value takes the picture intro.
    trigger = Type == 1 ? "Oscillate" : "Picture";
  }
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(trigger);
  _index = index;
}

void MissionItemRooting::MovingStart() {
  // A repeated event restarts the flight; otherwise two sequences would move the same icon.
  StopAllSequences();
  StartSequence(Fly());
}

engine::Sequence MissionItemRooting::Fly() {
  const float T = _moveTime;
  // The curves start where the icon is now, while the size of the dip comes from the stored end
  // points. Going from y 300 to y 900, the second key lies at 300 - 600 * 0.15 = 210.
  const engine::Vector3 at = transform().position();
  const bool fromRight = _StartPosition.x > _EndPosition.x;
  // The slopes follow the direction of travel: from x 600 to x 200 they are -6 at the start and 2
  // at the end, and for a flight to the right 6 and -2.
  _ItemRootingPosition_X.keys = {{0, at.x, 0, fromRight ? -6.0f : 6.0f}, {T, _EndPosition.x, fromRight ? 2.0f : -2.0f, 0}};
  // An icon flying up dips a little first.
  _ItemRootingPosition_Y.keys = {{0, at.y}, {0.25f * T, at.y + (_StartPosition.y - _EndPosition.y) * 0.15f}, {T, _EndPosition.y}};
  float elapsed = 0;
  // A move time of 0 skips the loop, and the icon goes straight to its target.
  while (elapsed < T) {
    elapsed += engine::Time::deltaTime();
    transform().SetPosition({_ItemRootingPosition_X.Evaluate(elapsed), _ItemRootingPosition_Y.Evaluate(elapsed), 0});
    // An empty scale curve leaves the icon's size alone.
    if (_ItemRootingScale.length() > 0) {
      const float s = _ItemRootingScale.Evaluate(elapsed);
      transform().SetLocalScale({s, s, 1});
      if (engine::ui::Image* image = _mImage.get()) image->transform().SetLocalScale({s, s, 1});
    }
    co_await engine::EndOfFrame{};
  }
  // The last step can run past T, so the exact target is set once more here.
  transform().SetPosition({_EndPosition.x, _EndPosition.y, 0});
  if (auto* anim = GetComponent<engine::Animator>())
    anim->SetTrigger("End");
  else
    MovingEnd();  // without an end clip the icon lands at once
  if (_playSound)
    if (AnimationListener* listener = _listener.get()) listener->Play(kArrivalSound);
}

void MissionItemRooting::MovingEnd() {
  // One landing per flight, whatever the clip does.
  if (landed_) return;
  landed_ = true;
  // Stops at 0, so a landing that was not counted cannot make the counter negative.
  if (StageManager::CollectAnimCount > 0) --StageManager::CollectAnimCount;
  if (StageManager* stage = StageManager::GetInstance()) {
    // The stage takes in the landed piece first; SetUI then shows the result.
    stage->CollectMovingMissionItem(_index);
    stage->SetUI();
  }
  engine::Destroy(gameObject());
}

namespace {
class DropRelicSoundPlay : public engine::StateBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::StateInfo&) override {
    // The listener is looked up on the animator's own object, which is where the template puts it.
    if (auto* listener = animator.GetComponent<AnimationListener>()) listener->Play(kArrivalSound);
  }
};
}  // namespace

void RegisterDropRelicSoundPlay() {
  // Can be called again: a name that is already registered is left as it is.
  if (!engine::StateBehaviours::IsRegistered("DropRelicSoundPlay"))
    engine::StateBehaviours::Register<DropRelicSoundPlay>("DropRelicSoundPlay");
}

namespace {
std::shared_ptr<const engine::AnimatorController> FlightController() {
  using engine::AnimationClip;
  using engine::ConditionMode;
  auto ctl = std::make_shared<engine::AnimatorController>("MissionItemRooting");
  for (const char* t : {"Normal", "Oscillate", "Picture", "End"}) ctl->AddParameter(t, engine::AnimatorParamType::Trigger);
  ctl->AddState("Wait", 1, true);
  // Each intro shows the icon and ends by starting the flight; relics leave theirs with the relic sound.
  auto intro = [&](const char* name, float length, engine::AnimationCurve scale, std::vector<std::string> behaviours) {
    AnimationClip clip(name, length, false);
    clip.AddTrack("Icon", engine::TrackProperty::Scale, std::move(scale));
    // The event lies just inside the clip, at 0.285 s of the 0.3 s "Oscillate" intro, so it comes
    // before the move to "Flying" at the clip's end.
    clip.AddEvent(length * 0.95f, "MovingStart");
    ctl->AddState(name, std::move(clip), 1, std::move(behaviours));
    // The state and its trigger share one name, so StartAnim picks an intro by trigger alone.
    ctl->AddTransition("Wait", name, {{name, ConditionMode::If, 0}});
    ctl->AddTransition(name, "Flying", {}, 1.0f);
  };
  ctl->AddState("Flying", 1, true);
  intro("Normal", 0.15f, engine::AnimationCurve::EaseInOut(0, 1.3f, 0.15f, 1), {});
  auto wobble = engine::AnimationCurve::EaseInOut(0, 1, 0.1f, 1.25f);
  wobble.AddKey({0.2f, 0.9f});
  wobble.AddKey({0.3f, 1});
  intro("Oscillate", 0.3f, wobble, {"DropRelicSoundPlay"});
  intro("Picture", 0.25f, engine::AnimationCurve::EaseInOut(0, 0.5f, 0.25f, 1), {});
  AnimationClip end("End", 0.2f, false);
  end.AddTrack("Icon", engine::TrackProperty::Scale, engine::AnimationCurve::EaseInOut(0, 1.3f, 0.2f, 0.8f));
  end.AddEvent(0.19f, "MovingEnd");
  ctl->AddState("End", std::move(end));
  // Leaves from any state, so a very short flight can end even if its intro has not yet passed to
  // "Flying".
  ctl->AddTransition("Any", "End", {{"End", ConditionMode::If, 0}}, -1, false);
  ctl->SetEntry("Wait");
  return ctl;
}
}  // namespace

void BuildMissionFlight(engine::Transform& displayRoot) {
  RegisterDropRelicSoundPlay();
  if (!engine::Templates::Has("MissionItemRootingOb"))
    engine::Templates::Register("MissionItemRootingOb", [](engine::GameObject& root) {
      if (!root.GetComponent<engine::ui::RectTransform>()) root.AddComponent<engine::ui::RectTransform>();
      engine::GameObject& icon = engine::ui::CreateUiObject("Icon", &root);
      auto& image = icon.AddComponent<engine::ui::Image>();
      image.SetRaycastTarget(false);
      auto& flight = root.AddComponent<MissionItemRooting>();
      flight._mImage = engine::Ref<engine::ui::Image>(&image);
      flight._ItemRootingScale = engine::AnimationCurve::EaseInOut(0, 1.4f, 1.0f, 0.8f);
      flight._listener = engine::Ref<AnimationListener>(&root.AddComponent<AnimationListener>());
      root.AddComponent<engine::Animator>().SetController(FlightController());
    });
  if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance()) {
    // The pool's three lists run in parallel, so each gets exactly one entry here.
    pool->_objectPrefabs.push_back("MissionItemRootingOb");
    pool->_objectParents.emplace_back(&displayRoot);
    pool->_amountToBuffer.push_back(0);
  }
  auto& container = engine::CreateObject("MissionCollectContainer").AddComponent<MissionCollectContainer>();
  BlockManager* blocks = BlockManager::GetInstance();
  // Without a board the container exists but is empty, and its GetSpriteOrNull returns null.
  if (!blocks) return;
  MissionSprite plain{"NORMAL", EID::NORMAL, {}};
  // The position in values is the colour's number, so a NORMAL picture is looked up by colour. The
  // other kinds below hold one picture, at index 0.
  for (int c = 0; c < kColorCount; ++c) plain.values.push_back(blocks->GetBlockSprite(EID::NORMAL, static_cast<EColor>(c), 1));
  container.missionSprites.push_back(std::move(plain));
  for (EID id : {EID::GOLD, EID::ACTINIARIA, EID::BIG_SIDE, EID::BIG_SIDE_COLOR, EID::CLAM, EID::DROP_RELIC1,
                 EID::DROP_RELIC2, EID::DROP_RELIC3, EID::GIFTBOX, EID::GLASS_COLOR, EID::RELIC_IN_INVISIBLE_BOX,
                 EID::TABLET, EID::TIMEBOMB_ICE, EID::TIMEBOMB_LAVA, EID::TURN_BOX, EID::DOUBLE})
    container.missionSprites.push_back({std::string(EIDName(id)), id, {blocks->GetMissionSprite(id)}});
}
