// Sound codes of animation events and the state behaviours that hide, destroy or shine their object.
#include <gtest/gtest.h>

#include "effects/AddAnimation.h"
#include "effects/AnimationListener.h"
#include "effects/CallShining.h"
#include "effects/DestroyParent.h"
#include "effects/EventAnim.h"
#include "effects/SetActiveParent.h"
#include "effects/ShiningItem.h"
#include "EffectsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;

// Several codes may share a clip: 72 and 74 both give Bravo, 32 and 75 both give ClearStar. The
// second loop asks the sound manager for the clip of each code from 0 to 77, so a misspelt name in
// the table fails here.
TEST_F(EffectsTest, SoundCodeTable) {
  struct Case {
    int code;
    const char* clip;
  } cases[] = {{0, "DailyBonus"},  {7, "ButtonPush"},      {22, "BombRainbow"}, {24, "ComboMatch"}, {26, "Hint"},
               {32, "ClearStar"},  {63, "RelicDrop"},      {69, "PlayButtonPush"}, {70, "StageButtonPush"},
               {72, "Bravo"},      {74, "Bravo"},          {75, "ClearStar"},   {76, "ShowStar"},   {77, "Snap"}};
  for (const Case& c : cases) EXPECT_EQ(AnimationListener::ClipName(c.code), c.clip) << c.code;
  // Every code that names a clip names one the sound manager has.
  SoundManager& sm = Sounds();
  for (int code = 0; code < 78; ++code) {
    std::string_view name = AnimationListener::ClipName(code);
    // 25 and 73 are the silent codes of this range and must give an empty name; an empty name for
    // another code stops the test.
    if (code == 25 || code == 73) {
      EXPECT_TRUE(name.empty());
    } else {
      ASSERT_FALSE(name.empty()) << code;
      EXPECT_NE(sm.NamedClip(name), nullptr) << name;
    }
  }
}

TEST_F(EffectsTest, PlayRelaysNamedEventsAndIgnoresSilentCodes) {
  GameObject& go = engine::CreateObject("Animated");
  go.AddComponent<AnimationListener>();
  EXPECT_TRUE(go.SendEvent("Play", engine::EventArg{"", 1}));   // no sound manager: plays nothing
  EXPECT_TRUE(Played().empty());
  Sounds();
  // Only 22 adds a sound here: 25 and 73 are silent, and 78 and -1 lie just outside the range 0 to
  // 77. The direct call with 64 then adds the second entry.
  for (int code : {25, 73, 78, -1, 22}) go.SendEvent("Play", engine::EventArg{"", code});
  go.GetComponent<AnimationListener>()->Play(64);
  EXPECT_EQ(Played(), (std::vector<std::string>{"BombRainbow", "RouletteSpin"}));
}

TEST_F(EffectsTest, StateBehavioursHideDestroyAndShine) {
  // Behaviours are created from a name string, so both spellings, SetActiveParent and
  // SetActivePerrent, have to be registered; the second one is used below.
  for (const char* name : {"SetActiveParent", "SetActivePerrent", "DestroyParent", "EventAnim", "CallShining",
                           "SetPlantColorSc"})
    EXPECT_TRUE(engine::StateBehaviours::IsRegistered(name)) << name;

  GameObject& parent = engine::CreateObject("Parent");
  GameObject& child = engine::CreateObject("Child", &parent.transform());
  auto& animator = child.AddComponent<engine::Animator>();
  auto hide = engine::StateBehaviours::Create("SetActivePerrent");
  // The animator sits on the child, but it is the parent that gets switched off.
  hide->OnStateExit(animator, {});
  EXPECT_FALSE(parent.activeSelf());
  parent.SetActive(true);   // shown again: the next exit hides it again
  hide->OnStateExit(animator, {});
  EXPECT_FALSE(parent.activeSelf());
  parent.SetActive(true);

  engine::Log::Capture log;
  GameObject& orphan = engine::CreateObject("Orphan");
  auto& orphanAnimator = orphan.AddComponent<engine::Animator>();
  SetActiveParent().OnStateExit(orphanAnimator, {});   // nothing to hide: logged, no crash
  EXPECT_TRUE(log.Contains("no parent"));

  // Shine found on a child when the animated object has none.
  GameObject& star = engine::CreateObject("Star", &child.transform());
  auto& r = star.AddComponent<engine::SpriteRenderer>();
  r.SetSharedMaterial(std::make_shared<engine::Material>("Shine"));
  star.AddComponent<ShiningItem>();
  // The animator passed in belongs to the child, which has no ShiningItem; the one on Star below
  // it must be found.
  CallShining().OnStateEnter(animator, {});
  EXPECT_FLOAT_EQ(r.sharedMaterial()->GetFloat("_Width"), 0.2f);

  // The references are taken while the objects still exist, because they are tested after the
  // destruction, when a raw pointer would dangle. The child has to go together with its parent.
  engine::Ref<GameObject> p(&parent), c(&child), o(&orphan);
  EventAnim().OnStateExit(orphanAnimator, {});
  DestroyParent().OnStateExit(animator, {});
  engine::App::RunFrame();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_FALSE(o);
}

TEST_F(EffectsTest, SkyAnimationStartSetsItsTrigger) {
  GameObject& sky = engine::CreateObject("Sky");
  auto& animator = sky.AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("ClearAnim", engine::AnimatorParamType::Trigger).AddState("Idle", 1, true);
  animator.SetController(controller);
  auto& add = engine::CreateObject("Adder").AddComponent<AddAnimation>();
  add.SkyAnimationStart();   // no sky set: nothing
  add.SkyAnimator = engine::Ref<engine::Animator>(&animator);
  // The second call goes through the event name, so it also proves that the component has bound
  // the method under that name.
  add.gameObject().SendEvent("SkyAnimationStart");
  EXPECT_TRUE(animator.GetTrigger("ClearAnim"));
}
