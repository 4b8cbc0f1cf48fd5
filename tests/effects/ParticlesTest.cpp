// Board bursts: gem pops from the pool, the burst table search, the hint arrow and the timed give-back.
#include <gtest/gtest.h>

#include "effects/AutoDestroy.h"
#include "effects/EffectPool.h"
#include "effects/ParticleManager.h"
#include "effects/ParticleUnit.h"
#include "EffectsFixture.h"
#include "engine/core/Templates.h"

using engine::GameObject;
using engine::Ref;
using engine::TemplateRef;
using engine::Vector3;

namespace {
// Registers small burst templates once and then checks which of them ParticleManager shows, where
// it puts them and when they go away. Gem pops are taken from the pool by colour; other bursts are
// looked up in a table by block, colour and remaining hp. The Manager helper builds that table
// with overlapping rows, so that the order of the search matters. The template names here, in the
// table and in the expected results have to match.
struct Registered {
  Registered() {
    for (const char* n : {"Particle_Jewel3", "BurstA", "BurstB", "BurstC", "HintArrow"})
      engine::Templates::Register(n, [](GameObject& root) { root.AddComponent<ParticleUnit>(); });
    engine::Templates::Register("LongBurst", [](GameObject& root) {
      auto& d = root.AddComponent<AutoDestroy>();
      // The lower bound is deliberately above the upper one; the timing test expects the lower one
      // to win.
      d.minTime = 2;
      d.maxTime = 1;
    });
  }
};
// Constructed during static initialisation, so the templates exist before the first test runs.
const Registered registered;

class Particles : public EffectsTest {
 protected:
  ParticleManager& Manager() {
    auto& pm = engine::CreateObject("Particles").AddComponent<ParticleManager>();
    pm.particleTransform = Ref<engine::Transform>(&engine::CreateObject("ParticleRoot").transform());
    std::vector<ParticlePrefab> table;
    // Each list is indexed by hp. For ice with hp 2 the first row has only entries 0 and 1, so the
    // search moves on to the next ice row and finds BurstC at index 2.
    table.push_back({"ice", EID::ICE, {{EColor::NONE, {{"BurstA"}, {""}}}}});
    table.push_back({"ice again", EID::ICE, {{EColor::NONE, {{"BurstB"}, {"BurstB"}, {"BurstC"}}}}});
    // Two entries for the same colour in one row: with hp 1 the first is too short, and the second
    // gives BurstC.
    table.push_back({"box", EID::BOX, {{EColor::RED, {{"BurstA"}}}, {EColor::RED, {{"BurstB"}, {"BurstC"}}}}});
    pm.particles = std::make_shared<const std::vector<ParticlePrefab>>(std::move(table));
    return pm;
  }
};
}  // namespace

TEST_F(Particles, GemPopsComeFromThePoolWithReuse) {
  Pool({"Particle_Jewel3"});
  ParticleManager& pm = Manager();
  // The hp of 7 plays no part for gems; the colour alone picks the template.
  GameObject* gem = pm.ShowParticle(EID::NORMAL, EColor::BLUE, 7, Vector3(1, 2, 0));
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->name(), "Particle_Jewel3");
  EXPECT_EQ(gem->transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(pm.ShowParticle(EID::NORMAL, EColor::RED, 0, {}), nullptr);   // no template of that colour
  pm.particles.reset();
  EXPECT_EQ(pm.ShowParticle(EID::NORMAL, EColor::BLUE, 0, {}), nullptr);  // no table: nothing at all
  // Requests are recorded even when nothing could be shown: one success and two nulls make three.
  EXPECT_EQ(pm.shown.size(), 3u);
}

TEST_F(Particles, TableSearch) {
  ParticleManager& pm = Manager();
  struct Case {
    EID id;
    EColor color;
    int hp;
    const char* expect;   // "" = nothing shown
  } cases[] = {
      {EID::ICE, EColor::NONE, 0, "BurstA"},   // first row wins
      {EID::ICE, EColor::NONE, 1, ""},         // empty entry ends the search, later rows unused
      {EID::ICE, EColor::NONE, 2, "BurstC"},   // first row too short: the next row
      {EID::ICE, EColor::NONE, 3, ""},         // beyond every list
      {EID::ICE, EColor::NONE, -1, ""},
      {EID::BOX, EColor::RED, 1, "BurstC"},    // next colour entry of the same row
      {EID::BOX, EColor::BLUE, 0, ""},
      {EID::JAM, EColor::NONE, 0, ""},
  };
  for (const Case& c : cases) {
    GameObject* burst = pm.ShowParticle(c.id, c.color, c.hp, Vector3(0.5f, 0, 0));
    // Names the failing row, since all cases share the same checks.
    SCOPED_TRACE(std::string(EIDName(c.id)) + " hp " + std::to_string(c.hp));
    if (*c.expect == 0) {
      EXPECT_EQ(burst, nullptr);
    } else {
      ASSERT_NE(burst, nullptr);
      EXPECT_EQ(burst->name(), c.expect);
      EXPECT_EQ(burst->transform().parent(), pm.particleTransform.get());
      EXPECT_EQ(burst->transform().position(), Vector3(0.5f, 0, 0));
    }
  }
}

TEST_F(Particles, HintArrowPlacement) {
  ParticleManager& pm = Manager();
  pm.hintParticle = TemplateRef{"HintArrow"};
  GameObject& block = engine::CreateObject("Block");
  block.transform().SetPosition(Vector3(1, 1, 0));
  // The arrow stands 0.4 from the block at (1, 1) on the side of the move and points up at angle
  // 0. The angle grows anticlockwise, so left is 90, and right reads back as -90, not 270. A
  // diagonal has no placement and leaves the arrow at the origin.
  struct Case {
    EDirection dir;
    Vector3 at;
    float angle;
  } cases[] = {{EDirection::UP, {1, 1.4f, 0}, 0},
               {EDirection::LEFT, {0.6f, 1, 0}, 90},
               {EDirection::RIGHT, {1.4f, 1, 0}, -90},
               {EDirection::DOWN, {1, 0.6f, 0}, 180},
               {EDirection::UP_LEFT, {0, 0, 0}, 0}};
  for (const Case& c : cases) {
    GameObject* arrow = pm.CreateParticles(block.transform(), c.dir);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->transform().position().x, c.at.x, 1e-5);
    EXPECT_NEAR(arrow->transform().position().y, c.at.y, 1e-5);
    EXPECT_FLOAT_EQ(arrow->transform().eulerAngles().z, c.angle);
  }
}

TEST_F(Particles, BurstsGoAwayOnTime) {
  Pool({"BurstA"});
  Ref<GameObject> pooled(EffectPool::Take("BurstA", false));
  Ref<GameObject> plain(engine::Instantiate("BurstB"));     // no pool entry: destroyed directly
  Ref<GameObject> long_(engine::Instantiate("LongBurst"));  // min above max: exactly min
  // Both short bursts last about half a second, 32 frames: still there after 31, gone by 34.
  engine::App::RunFrames(31);
  EXPECT_TRUE(pooled && plain);
  engine::App::RunFrames(3);
  EXPECT_FALSE(pooled);
  EXPECT_FALSE(plain);
  // Brings the total to 126 frames. Two seconds are 128, so the long burst is still there now and
  // gone at 130.
  engine::App::RunFrames(126 - 34);
  EXPECT_TRUE(long_);
  EXPECT_FLOAT_EQ(long_->GetComponent<AutoDestroy>()->destroyTime, 2);
  engine::App::RunFrames(4);
  EXPECT_FALSE(long_);
}
