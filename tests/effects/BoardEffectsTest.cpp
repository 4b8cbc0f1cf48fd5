// The board's effect spawner: rocket layouts, the big rhombus blast, the colour-bomb pair, the boosters,
// and the effect counters coming back to 0 at the animations' ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/AnimEventListener.h"
#include "effects/AnimationManager.h"
#include "effects/AutoDestroy.h"
#include "effects/CameraShake.h"
#include "effects/DoubleRainbowPart.h"
#include "effects/EffectTemplates.h"
#include "effects/ParticleManager.h"
#include "effects/ShiningItem.h"
#include "EffectsFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardText.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// These tests fire effects on a small board and check what appears, where, and how long the game
// is made to wait for it. Spawned objects become children of one container, where the tests find
// them by template name and in order of creation. AnimationManager::AnimCount is a static counter
// shared by the effects: it is raised when a blocking effect starts and lowered by a clip event or
// by the effect's own timing. Tests therefore run a set number of frames and look for the moment
// it returns to 0. Templates are looked up by name in the pool, so renaming an entry stands for a
// missing one.
class BoardEffects : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    board = std::make_unique<BoardText>(".r .b .g\n.y .p .o\n.r .b .g");
    EffectTemplates::AddToPool(*DynamicObjectPool::GetInstance(), nullptr);
    am = AnimationManager::GetInstance();
    // Spawned searches under this object, so it must be set before the first effect is shown.
    am->notShakingObj = engine::Ref<engine::Transform>(&engine::CreateObject("NotShaking").transform());
  }
  // Objects waiting to be destroyed are skipped, since they stay in the child list until a frame
  // ends. This lets a test clear the container and count new effects without running a frame.
  std::vector<GameObject*> Spawned(std::string_view name) const {
    std::vector<GameObject*> out;
    for (GameObject* c : am->notShakingObj->gameObject().children())
      if (c->name() == name && !c->isPendingDestroy()) out.push_back(c);
    return out;
  }
  std::unique_ptr<BoardText> board;
  AnimationManager* am = nullptr;
};

// A booster object whose clip ends the count at 0.5 s and hides itself at 0.6 s.
GameObject& Booster(const char* name) {
  GameObject& go = engine::CreateObject(name);
  auto ctl = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip("Use", 0.6f, false);
  // The events reach the AnimEventListener on the same object by name: "EndAnim" lowers AnimCount
  // and "SetActiveFalse" hides the object, so the board is released 0.1 s before the object
  // disappears.
  clip.AddEvent(0.5f, "EndAnim").AddEvent(0.6f, "SetActiveFalse");
  ctl->AddState("Use", clip).SetEntry("Use");
  go.AddComponent<engine::Animator>().SetController(ctl);
  go.AddComponent<AnimEventListener>();
  go.SetActive(false);
  return go;
}
}  // namespace

TEST_F(BoardEffects, CombinationRocketLayouts) {
  GameTile* cell = board->Tile(1, 1);
  const Vector3 c = cell->transform().position();
  struct Case {
    ECombine combine;
    size_t rockets;
  } cases[] = {{ECombine::CROSS, 2},          {ECombine::ASTERISK, 4},        {ECombine::X_X, 4},
               {ECombine::BIG_CROSS, 6},      {ECombine::BIG_X, 10},          {ECombine::RAINBOW_NORMAL, 0},
               {ECombine::RAINBOW_X, 0},      {ECombine::NONE, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.combine));
    // Each case counts only its own rockets, so those left from the case before are marked for
    // destruction first.
    for (GameObject* old : am->notShakingObj->gameObject().children()) engine::Destroy(*old);
    am->ShowBomb(k.combine, EColor::NONE, cell);   // colourless: colour number 5
    EXPECT_EQ(Spawned("RocketH5").size(), k.rockets);
    // Rockets do not hold the board: no layout raises the counter.
    EXPECT_EQ(AnimationManager::AnimCount, 0);
  }
  // The last big layout in detail: five crossing diagonal pairs, one cell apart.
  for (GameObject* old : am->notShakingObj->gameObject().children()) engine::Destroy(*old);
  am->ShowBomb(ECombine::BIG_X, EColor::BLUE, cell);
  std::vector<GameObject*> x = Spawned("RocketH3");
  ASSERT_EQ(x.size(), 10u);
  // Rockets are created in pairs, so i / 2 picks the place and the parity of i the angle. Rocket
  // 7, for example, belongs to place 3, one cell to the right, and is turned by 135 degrees.
  const Vector3 at[5] = {c, {c.x, c.y + 0.8f, 0}, {c.x, c.y - 0.8f, 0}, {c.x + 0.8f, c.y, 0}, {c.x - 0.8f, c.y, 0}};
  for (size_t i = 0; i < 10; ++i) {
    Vector3 p = x[i]->transform().localPosition();
    EXPECT_NEAR(p.x, at[i / 2].x, 1e-5);
    EXPECT_NEAR(p.y, at[i / 2].y, 1e-5);
    EXPECT_FLOAT_EQ(x[i]->transform().localEulerAngles().z, i % 2 ? 135 : 45);
    // The trigger can still be read because no frame has run since the spawn; the animator has not
    // had a chance to use it up.
    EXPECT_TRUE(x[i]->GetComponent<engine::Animator>()->GetTrigger("X"));
  }
  for (GameObject* old : am->notShakingObj->gameObject().children()) engine::Destroy(*old);
  am->ShowBomb(ECombine::BIG_CROSS, EColor::RED, cell);
  std::vector<GameObject*> plus = Spawned("RocketH0");
  ASSERT_EQ(plus.size(), 6u);
  // The angles are listed in order of creation, so a change in the order in which the layout
  // spawns its rockets shows up here.
  const float angles[6] = {90, 0, 0, 0, 90, 90};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(plus[i]->transform().localEulerAngles().z, angles[i]);
    EXPECT_TRUE(plus[i]->GetComponent<engine::Animator>()->GetTrigger("NotX"));
  }
}

TEST_F(BoardEffects, FiredSpecials) {
  GameTile* cell = board->Tile(0, 0);
  am->ShowBomb(EID::HORIZONTAL, EColor::GREEN, cell);
  am->ShowBomb(EID::VERTICAL, EColor::GREEN, cell);
  am->ShowBomb(EID::X, EColor::GREEN, cell);
  std::vector<GameObject*> r = Spawned("RocketH2");
  // One rocket each for HORIZONTAL and VERTICAL and two for X, in the order fired: index 0 lies
  // flat, 1 is turned upright, 2 and 3 form the diagonal pair.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_FLOAT_EQ(r[0]->transform().localEulerAngles().z, 0);
  EXPECT_FLOAT_EQ(r[1]->transform().localEulerAngles().z, 90);
  EXPECT_TRUE(r[1]->GetComponent<engine::Animator>()->GetTrigger("NotX"));
  EXPECT_TRUE(r[3]->GetComponent<engine::Animator>()->GetTrigger("X"));
  ParticleManager* pm = ParticleManager::GetInstance();
  // Cleared so that the single entry expected below can only come from the RHOMBUS call.
  pm->shown.clear();
  am->ShowBomb(EID::RHOMBUS, EColor::GREEN, cell);
  ASSERT_EQ(pm->shown.size(), 1u);
  EXPECT_EQ(pm->shown[0].id, EID::RHOMBUS);
  EXPECT_EQ(pm->shown[0].hp, 0);
  // RHOMBUS is shown by the particle manager alone, so the rocket count stays at the four from
  // before.
  EXPECT_EQ(Spawned("RocketH2").size(), 4u);
  // Rockets fly, shake nothing without a shake component, and are handed back by their clip.
  engine::App::RunFrames(40);
  EXPECT_TRUE(Spawned("RocketH2").empty());
}

TEST_F(BoardEffects, MissingRocketTemplateSkipsOnlyThoseRockets) {
  engine::Log::Capture log;
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  // Renaming the pool's entry makes the lookup of "RocketH3" fail while the other templates stay
  // usable.
  for (std::string& n : pool->_objectPrefabs)
    if (n == "RocketH3") n = "Gone";
  am->ShowBomb(ECombine::CROSS, EColor::BLUE, board->Tile(0, 0));
  // The second call comes after the failed one to show that a missing colour does not stop later
  // effects.
  am->ShowBomb(ECombine::CROSS, EColor::RED, board->Tile(0, 0));
  EXPECT_TRUE(Spawned("RocketH3").empty());
  EXPECT_EQ(Spawned("RocketH0").size(), 2u);
  EXPECT_TRUE(log.Contains("RocketH3"));
}

TEST_F(BoardEffects, BigRhombusHoldsTheBoardUntilItsEndEvent) {
  Sounds();
  auto& shake = engine::CreateObject("Shake").AddComponent<CameraShake>();
  // The shake moves the board's tiles, which is why their position is compared with the origin at
  // the end.
  shake.ShakingObj = engine::Ref<GameObject>(&board->tiles().gameObject());
  am->ShowBomb(ECombine::BIG_RHOMBUS, EColor::RED, board->Tile(1, 1));
  // The count goes up within the call itself, before a frame has run, so there is no gap in which
  // the board looks idle.
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  EXPECT_EQ(Played(), std::vector<std::string>{"BombDoubleCircle"});
  ASSERT_EQ(Spawned("Bomb_Bomb").size(), 1u);
  engine::Ref<GameObject> blast(Spawned("Bomb_Bomb")[0]);
  int endFrame = 0;
  bool popped = false;
  // The loop stops at the first frame with a count of 0. The limit of 50 keeps a blast that never
  // ends from hanging the test; endFrame then stays 0 and the check below fails.
  for (int f = 1; f <= 50 && !endFrame; ++f) {
    engine::App::RunFrame();
    // Looked for on each frame and remembered, because the particle may already be gone by the
    // time the loop ends.
    popped = popped || engine::GameObject::Find("BigBombParticle");
    if (AnimationManager::AnimCount == 0) endFrame = f;
  }
  EXPECT_EQ(endFrame, 33);   // the clip starts on the first frame; its 0.5 s event 32 frames of 1/64 s later
  EXPECT_TRUE(popped);
  engine::App::RunFrames(8);
  EXPECT_FALSE(blast);   // handed back to the pool, which destroys copies
  EXPECT_EQ(board->tiles().transform().position(), Vector3(0, 0, 0));

  engine::Log::Capture log;
  for (std::string& n : DynamicObjectPool::GetInstance()->_objectPrefabs)
    if (n == "Bomb_Bomb") n = "Gone";
  am->ShowBomb(ECombine::BIG_RHOMBUS, EColor::RED, board->Tile(1, 1));
  EXPECT_EQ(AnimationManager::AnimCount, 0);   // nothing shown, nothing to wait for
  EXPECT_TRUE(log.Contains("Bomb_Bomb"));
}

TEST_F(BoardEffects, BoosterObjectsAreMovedReplayedAndHidden) {
  GameObject& hammer = Booster("Hammer");
  am->hammerObj = engine::Ref<GameObject>(&hammer);
  // The caller raises the counter for a booster; ShowHammer only starts the clip whose event
  // lowers it again.
  ++AnimationManager::AnimCount;
  am->ShowHammer(board->Block(2, 2));
  EXPECT_TRUE(hammer.activeSelf());
  EXPECT_EQ(hammer.transform().position(), board->Tile(2, 2)->transform().position());
  // The clip starts on the first frame, so after 32 frames it stands at 31/64 s, just short of the
  // event at 0.5 s. The next frame brings it to 32/64 s.
  engine::App::RunFrames(32);
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  engine::App::RunFrame();   // its EndAnim at 0.5 s
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  // That makes 41 frames in all, or 40/64 = 0.625 s of clip time, past the hiding event at 0.6 s.
  engine::App::RunFrames(8);
  EXPECT_FALSE(hammer.activeSelf());   // no template: hidden, not destroyed
  EXPECT_FALSE(hammer.isPendingDestroy());

  ++AnimationManager::AnimCount;   // used again on another cell
  am->ShowHammer(board->Block(0, 1));
  EXPECT_EQ(hammer.transform().position(), board->Tile(0, 1)->transform().position());
  EXPECT_TRUE(hammer.activeSelf());
  // The same 33 frames are needed as the first time, so the clip must have restarted from its
  // beginning and not gone on from where it stopped.
  engine::App::RunFrames(33);
  EXPECT_EQ(AnimationManager::AnimCount, 0);

  engine::Log::Capture log;   // no cross object: the caller's raise is given back at once
  ++AnimationManager::AnimCount;
  am->ShowCross(board->Block(0, 0));
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_TRUE(log.Contains("no booster animation object"));
}

TEST_F(BoardEffects, ColourBombPairOnOneCell) {
  Sounds();
  GameTile* cell = board->Tile(1, 1);
  const Vector3 c = cell->transform().position();
  am->ShowBomb(ECombine::RAINBOW_RAINBOW, EColor::NONE, cell);   // no swapped pair: the given cell twice
  // One raise stands for the whole pair, not one for each half.
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  std::vector<GameObject*> halves = Spawned("DoubleRainbowPart");
  ASSERT_EQ(halves.size(), 2u);
  DoubleRainbowPart* a = halves[0]->GetComponent<DoubleRainbowPart>();
  DoubleRainbowPart* b = halves[1]->GetComponent<DoubleRainbowPart>();
  // The half created first is the master, and each half holds a reference to the other.
  EXPECT_TRUE(a->isMaster);
  EXPECT_FALSE(b->isMaster);
  EXPECT_EQ(a->differentPart.get(), b);
  EXPECT_EQ(b->differentPart.get(), a);
  EXPECT_EQ(a->direction, EDirection::LEFT);
  EXPECT_EQ(b->direction, EDirection::RIGHT);
  // The halves are destroyed before the test ends, so references that notice this are needed; the
  // raw pointers may not be used after that.
  engine::Ref<GameObject> ra(halves[0]), rb(halves[1]);
  // T = 0.4 s after the first step (one frame's wait): out 1.4 to each side.
  engine::App::RunFrames(1 + 26);
  EXPECT_NEAR(a->transform().position().x, c.x - 1.4f, 1e-4);
  EXPECT_NEAR(b->transform().position().x, c.x + 1.4f, 1e-4);
  EXPECT_EQ(Played(), (std::vector<std::string>{"BombDoubleRainbow", "DoubleRainbowReady"}));
  // The count drops once, at the first frame with T >= animTime (2 s = 128 frames).
  int drop = 0;
  // Counting goes on from the 27 frames already run, so drop is measured from the start of the
  // effect: one frame of waiting plus 128 frames of 1/64 s gives 129.
  for (int f = 28; f <= 140 && !drop; ++f) {
    engine::App::RunFrame();
    if (AnimationManager::AnimCount == 0) drop = f;
  }
  EXPECT_EQ(drop, 1 + 128);
  // By the time the count drops, both halves are back at the centre of the cell they started from.
  EXPECT_NEAR(a->transform().position().x, c.x, 1e-5);
  EXPECT_NEAR(b->transform().position().x, c.x, 1e-5);
  engine::App::RunFrames(33);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(AnimationManager::AnimCount, 0);
}

TEST_F(BoardEffects, ColourBombPairMasterFollowsTheFirstBlock) {
  // The two blocks swapped by the player are neighbours, and the one recorded first is to the
  // right. The bomb is fired on the second block's cell, so the master's place must come from
  // firstBlock and not from the cell passed in.
  board->blocks().firstBlock = BlockHandle(board->Block(2, 1));
  board->blocks().secondBlock = BlockHandle(board->Block(1, 1));
  am->ShowBomb(ECombine::RAINBOW_RAINBOW, EColor::NONE, board->Tile(1, 1));
  std::vector<GameObject*> halves = Spawned("DoubleRainbowPart");
  ASSERT_EQ(halves.size(), 2u);
  DoubleRainbowPart* a = halves[0]->GetComponent<DoubleRainbowPart>();
  DoubleRainbowPart* b = halves[1]->GetComponent<DoubleRainbowPart>();
  EXPECT_TRUE(a->isMaster);   // the first block's cell
  EXPECT_EQ(a->transform().localPosition(), board->Tile(2, 1)->transform().position());
  EXPECT_EQ(b->transform().localPosition(), board->Tile(1, 1)->transform().position());
  EXPECT_EQ(a->direction, EDirection::RIGHT);   // neighbours fly apart ...
  EXPECT_EQ(b->direction, EDirection::LEFT);
  // 103 frames of 1/64 s are about 1.61 s, the first frame at or past 1.6 s; the extra frame is
  // the wait before the first step.
  engine::App::RunFrames(1 + 103);   // ... and meet in the middle at 1.6 s
  float mid = (board->Tile(2, 1)->transform().position().x + board->Tile(1, 1)->transform().position().x) / 2;
  EXPECT_NEAR(a->transform().position().x, mid, 1e-4);
  EXPECT_NEAR(b->transform().position().x, mid, 1e-4);

  // A stale pair that is not the one firing here is ignored.
  for (GameObject* old : am->notShakingObj->gameObject().children()) engine::Destroy(*old);
  // firstBlock and secondBlock still name the earlier pair, and neither is on this cell, so both
  // halves must start at the cell given.
  am->ShowBomb(ECombine::RAINBOW_RAINBOW, EColor::NONE, board->Tile(0, 0));
  for (GameObject* h : Spawned("DoubleRainbowPart"))
    EXPECT_EQ(h->transform().localPosition(), board->Tile(0, 0)->transform().position());
}

TEST_F(BoardEffects, MissingPairHalvesShowNothingAndHoldNothing) {
  engine::Log::Capture log;
  for (std::string& n : DynamicObjectPool::GetInstance()->_objectPrefabs)
    if (n == "DoubleRainbowPart") n = "Gone";
  am->ShowBomb(ECombine::RAINBOW_RAINBOW, EColor::NONE, board->Tile(1, 1));
  // With no halves there is nothing that could lower the counter later, so it must already be 0
  // when the call returns.
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_TRUE(Spawned("DoubleRainbowPart").empty());
  EXPECT_TRUE(log.Contains("DoubleRainbowPart"));
}

TEST_F(BoardEffects, SparksOnlyInTheirWindowAndReused) {
  GameObject& ga = engine::CreateObject("A");
  GameObject& gb = engine::CreateObject("B");
  gb.transform().SetPosition(Vector3(0.05f, 0.05f, 0));   // closer than 0.1: both keep UP
  auto& a = ga.AddComponent<DoubleRainbowPart>();
  auto& b = gb.AddComponent<DoubleRainbowPart>();
  for (DoubleRainbowPart* p : {&a, &b}) {
    p->animTime = 2;
    p->showParticleTime = 1.6f;
    // The limit is 1.6 - 0.25 = 1.35, and 1.4 lies beyond it, so the time window for sparks is
    // empty.
    p->showLightningTime = 1.4f;   // at or after 1.6 - 0.25: no sparks at all
    p->LineObject = engine::TemplateRef{"DoubleRainbowLine"};
  }
  a.isMaster = true;
  // The halves are linked before Init, which settles the directions checked right after it.
  a.differentPart = engine::Ref<DoubleRainbowPart>(&b);
  b.differentPart = engine::Ref<DoubleRainbowPart>(&a);
  // The halves are built by hand here, without ShowBomb, so the test makes the raise that the end
  // of the animation takes back.
  ++AnimationManager::AnimCount;
  a.Init();
  b.Init();
  EXPECT_EQ(a.direction, EDirection::UP);
  EXPECT_EQ(b.direction, EDirection::UP);
  // 140 frames are about 2.19 s, enough to pass the animTime of 2 s, so the list stays empty over
  // the whole effect.
  engine::App::RunFrames(140);
  EXPECT_TRUE(a.Lines.empty());
  EXPECT_EQ(AnimationManager::AnimCount, 0);

  GameObject& gc = engine::CreateObject("C");
  auto& c = gc.AddComponent<DoubleRainbowPart>();
  c.LineObject = engine::TemplateRef{"DoubleRainbowLine"};
  c.LineInit();
  c.LineInit();   // the first is still active: a second object
  ASSERT_EQ(c.Lines.size(), 2u);
  engine::App::RunFrames(60);   // both sparks faded and hid themselves
  // A faded spark is only hidden and stays in Lines, which is what makes it available to the next
  // LineInit.
  EXPECT_FALSE(c.Lines[0]->activeSelf());
  c.LineInit();
  EXPECT_EQ(c.Lines.size(), 2u);   // reused
}

TEST_F(BoardEffects, ListenerEvents) {
  // No template: hidden, kept; with no pool at all nothing happens.
  GameObject& go = engine::CreateObject("Booster");
  go.AddComponent<AnimEventListener>();
  GameObject& star = engine::CreateObject("Star", &go.transform());
  auto& r = star.AddComponent<engine::SpriteRenderer>();
  r.SetSharedMaterial(std::make_shared<engine::Material>("Shine"));
  star.AddComponent<ShiningItem>();
  // The event is sent to the parent, but the ShiningItem sits on the child, so the listener has to
  // pass it down.
  EXPECT_TRUE(go.SendEvent("ShineItem"));
  EXPECT_FLOAT_EQ(r.sharedMaterial()->GetFloat("_Width"), 0.2f);
  go.SendEvent("SetActiveFalse");
  EXPECT_FALSE(go.activeSelf());
  EXPECT_FALSE(go.isPendingDestroy());
  // Raised once and ended twice: without the clamp the count would finish at -1, and a later raise
  // would bring it only to 0, as if nothing were running.
  ++AnimationManager::AnimCount;
  go.SetActive(true);
  go.SendEvent("EndAnim");
  go.SendEvent("EndAnim");   // a stray second end is clamped
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  go.SendEvent("BigRainPop");
  EXPECT_NE(engine::GameObject::Find("Particle_DoubleRainbow"), nullptr);
}

TEST_F(BoardEffects, LeavingTheSceneQuietsTheCounters) {
  ++AnimationManager::AnimCount;
  ++AnimationManager::RainbowCount;
  engine::Destroy(am->gameObject());
  // The destruction takes effect at the end of a frame. The counters are static and outlive the
  // manager, so its going must reset them, or the next scene would wait for effects that no longer
  // exist.
  engine::App::RunFrame();
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
}

// The board manager's one-off bursts outlive their sparks by a random margin, then go: the pool does not know
// them, so they are destroyed.
TEST_F(BoardEffects, StarAndTimeBombBurstsLingerAtRandomThenGo) {
  ParticleManager* pm = ParticleManager::GetInstance();
  ASSERT_NE(pm, nullptr);
  struct Case {
    const char* what;
    // A pointer to a member function lets one loop run the same checks on all three creators.
    GameObject* (ParticleManager::*make)(Vector3);
    float sparks;   // the longest spark's life
  };
  const Case cases[] = {{"star", &ParticleManager::CreateStarPartice, 0.7f},
                        {"ice time bomb", &ParticleManager::CreateActiveTimeIcePartice, 0.8f},
                        {"lava time bomb", &ParticleManager::CreateActiveTimeLavaPartice, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::Ref<GameObject>> bursts;
    // Eight bursts are made so that the lifetimes can be compared with each other; with a single
    // one, a fixed value could not be told from a drawn one.
    for (int i = 0; i < 8; ++i) bursts.emplace_back((pm->*c.make)(Vector3(1, 2, 0)));
    // The lifetimes are read after one frame, when each burst has had its first update.
    engine::App::RunFrames(1);
    std::vector<float> lives;
    for (const auto& b : bursts) {
      ASSERT_TRUE(b);
      const AutoDestroy* life = b->GetComponent<AutoDestroy>();
      ASSERT_NE(life, nullptr);
      EXPECT_GE(life->destroyTime, c.sparks) << "never before its last spark";
      EXPECT_LE(life->destroyTime, life->maxTime);
      lives.push_back(life->destroyTime);
    }
    const auto [first, last] = std::minmax_element(lives.begin(), lives.end());
    EXPECT_GT(*last, *first) << "the lifetimes are drawn, not fixed";
    // Each goes within a few frames of its own lifetime (the wait starts on its first frame, the removal lands at a
    // frame end).
    for (int frame = 1; frame <= static_cast<int>(*last * 60) + 5; ++frame) {
      for (size_t i = 0; i < bursts.size(); ++i) {
        if (bursts[i]) EXPECT_LT(frame, lives[i] * 60 + 5) << "still there, lifetime " << lives[i];
        else EXPECT_GT(frame, lives[i] * 60 - 3) << "gone early, lifetime " << lives[i];
      }
      engine::App::RunFrames(1);
    }
    for (const auto& b : bursts) EXPECT_FALSE(b);
  }
}
