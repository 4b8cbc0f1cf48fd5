/*
 * Runs whole frames and then inspects the last DrawList, or the component itself, to check world
 * text, lines, gradients and particles. The drawing tests set up a camera and objects, call
 * App::RunFrame, and look items up by object name; pixel sizes follow from 75 px to a world unit.
 * The gradient test needs no frame and compares in-place edits with a full SetKeys. The particle
 * tests depend on seeding Random before anything is emitted, since they compare runs or count
 * frames exactly.
 */
#include <cstring>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"

using namespace engine;

TEST_F(RenderFixture, WorldTextEmIsCharacterSizeTimesFontSizeTimesATenth) {
  MakeCamera();
  GameObject& a = CreateObject("small");
  auto& t = a.AddComponent<WorldText>();
  t.SetText("Hi");
  t.SetFontSize(10);
  // 0.5 * 10 * 0.1 gives 0.5 units. The second text keeps the default character size, so its 20 *
  // 0.1 gives 2 units.
  t.SetCharacterSize(0.5f);  // em 0.5 units = 37.5 px
  t.SetSortingOrder(7);
  GameObject& b = CreateObject("big");
  auto& u = b.AddComponent<WorldText>();
  u.SetText("Hi");
  u.SetFontSize(20);  // em 2 units = 150 px
  EXPECT_FLOAT_EQ(t.emUnits(), 0.5f);
  EXPECT_FLOAT_EQ(u.emUnits(), 2.0f);
  App::RunFrame();
  const DrawList& l = DrawList::last();
  const DrawItem* big = l.Find("big");
  const DrawItem* small = l.Find("small");
  ASSERT_TRUE(big && small);
  EXPECT_EQ(big->text, "Hi");
  EXPECT_EQ(small->order, 7);
  // "small" was created first, so it is the sorting order, not the creation order, that puts it
  // later in the list.
  EXPECT_GT(l.IndexOf("small"), l.IndexOf("big"));
  EXPECT_NEAR(big->bounds().height / small->bounds().height, 4.0f, 0.25f);
  // Middle-centre anchor: centred on the object.
  Rect r = small->bounds();
  EXPECT_NEAR(r.center().x, 270, 1);
  EXPECT_NEAR(r.center().y, 480, 1);

  // An outline is a second copy behind the fill, in the outline colour.
  u.SetOutlineWidth(0.1f);
  u.SetOutlineColor(Color::blue());
  App::RunFrame();
  auto both = DrawList::last().FindAll("big");
  ASSERT_EQ(both.size(), 2u);
  // The list is in drawing order, so the outline must be item 0 and the fill item 1; the other way
  // round the outline would cover the letters.
  EXPECT_EQ(both[0]->vertices[0].color, Color::blue());
  EXPECT_EQ(both[1]->vertices[0].color, Color::white());
}

TEST_F(RenderFixture, LineWidthAndColourFollowTheLength) {
  MakeCamera();
  GameObject& go = CreateObject("line");
  auto& line = go.AddComponent<LineRenderer>();
  line.SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  line.SetStartWidth(0.2f);  // 15 px
  line.SetEndWidth(1.0f);    // 75 px
  line.SetColorGradient(Gradient(Color::red(), {0, 0, 1, 0}));
  App::RunFrame();
  const DrawItem* d = DrawList::last().Find("line");
  ASSERT_TRUE(d);
  // Each segment is two triangles, six vertices. Vertices 0 and 5 are the two sides of the line at
  // its start, and 1 and 2 of the second six are the two sides at its far end.
  ASSERT_EQ(d->vertices.size(), 12u);  // two segments
  EXPECT_NEAR(std::fabs(d->vertices[0].pos.y - d->vertices[5].pos.y), 15, 0.01);  // start: 15 px across
  EXPECT_EQ(d->vertices[0].color, Color::red());
  const DrawVertex& endTop = d->vertices[6 + 1];
  const DrawVertex& endBottom = d->vertices[6 + 2];
  EXPECT_NEAR(std::fabs(endBottom.pos.y - endTop.pos.y), 75, 0.01);
  EXPECT_EQ(endTop.color, Color(0, 0, 1, 0));
  // Fading by colour: the alpha reaches the drawn vertices.
  line.SetStartColor({1, 0, 0, 0.25f});
  App::RunFrame();
  EXPECT_FLOAT_EQ(DrawList::last().Find("line")->vertices[0].color.a, 0.25f);
}

// The in-place edits the bolts make every frame must leave the keys SetKeys would leave: clamped, in time
// order, keys of one time in their old order.
TEST(GradientTest, InPlaceEditsMatchSetKeys) {
  // The red value serves as a label, so a key can still be recognised after sorting has moved it.
  auto key = [](float r, float t) { return GradientColorKey{Color(r, 0, 0, 1), t}; };
  const std::vector<std::vector<GradientColorKey>> cases = {
      {key(0.1f, 0), key(0.2f, 0.25f), key(0.3f, 0.5f), key(0.4f, 0.75f), key(0.5f, 1)},
      {key(0.1f, 0.03f), key(0.2f, 0.03f), key(0.3f, 0.5f), key(0.4f, 0.5f), key(0.5f, 0.97f)},  // ties
      {key(0.1f, 0.9f), key(0.2f, 0.1f)},
      {key(0.1f, 0.5f)},
  };
  Gradient tied;
  // Given out of order on purpose: 0.3 comes first at time 0.2, then 0.1, 0.2 and 0.5 share time
  // 0.5 in the order given, and 0.4 is clamped from 1.5 to 1 and ends last.
  tied.SetKeys({key(0.1f, 0.5f), key(0.2f, 0.5f), key(0.3f, 0.2f), key(0.4f, 1.5f), key(0.5f, 0.5f)}, {});
  std::vector<float> order;
  for (const auto& k : tied.colorKeys()) order.push_back(k.color.r);
  EXPECT_EQ(order, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.5f, 0.4f}));
  for (float dt : {0.01f, 0.02f, 0.3f})
    for (const auto& colors : cases) {
      Gradient g;
      g.SetKeys(colors, {{0.2f, 0}, {0.4f, 0.5f}, {0.6f, 1}});
      // Shifts a key back and sends it round past the end when it reaches zero. With dt 0.3, a key
      // at 0.25 goes to -0.35 and then 1.35, which has to be clamped to 1, while one at 0.75 lands
      // on 0.15 and must now sort ahead of it.
      auto move = [dt](float t) {
        t -= 2 * dt;
        return t <= 0 ? 1 - t : t;
      };
      // Copied before g is edited, so both start from the same keys and differ only in the way the
      // change is made.
      Gradient expected = g;
      std::vector<GradientColorKey> moved = g.colorKeys();
      for (auto& k : moved) k.time = move(k.time);
      std::vector<GradientAlphaKey> alphas = g.alphaKeys();
      alphas[1].alpha = 0.9f;
      expected.SetKeys(moved, alphas);
      g.MoveColorTimes(move);
      g.SetAlphaAt(1, 0.9f);
      g.SetAlphaAt(7, 0.5f);  // no such key: nothing
      ASSERT_EQ(g.colorKeys().size(), expected.colorKeys().size());
      for (size_t i = 0; i < g.colorKeys().size(); ++i) {
        EXPECT_EQ(g.colorKeys()[i].time, expected.colorKeys()[i].time);
        EXPECT_EQ(g.colorKeys()[i].color, expected.colorKeys()[i].color);
      }
      ASSERT_EQ(g.alphaKeys().size(), 3u);
      for (size_t i = 0; i < 3; ++i) EXPECT_EQ(g.alphaKeys()[i].alpha, expected.alphaKeys()[i].alpha);
      for (float t : {0.f, 0.3f, 0.6f, 1.f}) EXPECT_EQ(g.Evaluate(t), expected.Evaluate(t));
    }
}

TEST_F(RenderFixture, ParticleBurstLivesItsLifetimeThenTheStopActionRuns) {
  MakeCamera();
  Random::SeedAll(7);
  GameObject& go = CreateObject("sparks");
  // Kept inactive while the settings are filled in, because activation starts the system and fires
  // the burst at time 0 straight away.
  go.SetActive(false);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.main.duration = 0.25f;
  ps.main.startLifetime = {0.5f};
  ps.main.startSpeed = {1, 3};
  ps.main.gravityModifier = 1;
  ps.main.stopAction = ParticleStopAction::Destroy;
  ps.emission.bursts = {{0, 12}};
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
  Ref<GameObject> ref(go);
  go.SetActive(true);  // plays on activation
  EXPECT_EQ(ps.particleCount(), 12);
  App::RunFrame();
  const DrawItem* d = DrawList::last().Find("sparks");
  ASSERT_TRUE(d);
  // Each particle is drawn as two triangles, six vertices.
  EXPECT_EQ(d->vertices.size(), 12u * 6);
  EXPECT_LT(d->vertices[0].color.a, 1.0f);
  float vy = ps.particles()[0].velocity.y;
  App::RunFrame();
  EXPECT_LT(ps.particles()[0].velocity.y, vy);  // gravity pulls down
  // 0.5 s is 32 frames of 1/64 s; the 32nd frame ends the last particle and destroys the object.
  App::RunFrames(29);
  // 1 + 1 + 29 = 31 frames have run, so the particles are 31/64 s old, about 0.484 s, and still
  // alive.
  EXPECT_TRUE(ref);
  EXPECT_EQ(ps.particleCount(), 12);
  App::RunFrame();
  EXPECT_FALSE(ref);
}

TEST_F(RenderFixture, ParticlesRepeatForTheSameSeed) {
  auto run = [] {
    Random::SeedAll(42);
    GameObject& go = CreateObject("p");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.loop = true;
    ps.main.startSpeed = {0.5f, 4};
    ps.emission.rateOverTime = 40;
    ps.shape.shape = ParticleShape::Cone;
    App::RunFrames(20);
    std::vector<float> xs;
    for (const auto& p : ps.particles()) xs.push_back(p.position.x);
    Destroy(go);
    App::RunFrame();
    return xs;
  };
  auto a = run(), b = run();
  // Two empty lists would be equal too. At 40 a second, 20 frames of 1/64 s should emit about 12
  // particles.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// Positions and velocities are worked out when read: read every frame, read now and then (also after gaps longer
// than the motion log), or drawn every frame, the same seed gives the same particles bit for bit, through time
// scale changes, paused frames, gravity changes, a moving parent, outside Emit calls and Clear.
TEST_F(RenderFixture, ParticleMotionIsTheSameWhenAndHoweverOftenItIsRead) {
  enum class Read { EveryFrame, Seldom, Drawn };
  auto run = [this](Read read) {
    // Each run starts from a fresh app with the same screen, time scale and seed, so the way the
    // particles are read is the only difference between the three.
    App::Reset();
    RenderSystem::Install();
    Screen::SetSize(540, 960);
    Time::SetTimeScale(1);
    if (read == Read::Drawn) MakeCamera();
    Random::SeedAll(11);
    GameObject& holder = CreateObject("holder");
    holder.transform().SetPosition({1.5f, -2, 0});
    // A turned and unevenly scaled parent makes a mix-up between local and world space show in the
    // numbers.
    holder.transform().SetLocalEulerAngles({0, 0, 30});
    holder.transform().SetLocalScale({2, 0.5f, 1});
    GameObject& go = CreateObject("sparks", &holder.transform());
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.loop = true;
    ps.main.duration = 0.7f;
    ps.main.startLifetime = {0.2f, 3.5f};  // some outlive the motion log
    ps.main.startSpeed = {0.5f, 4};
    ps.main.gravityModifier = 0.3f;
    ps.emission.rateOverTime = 25;
    ps.emission.bursts = {{0.1f, 5}, {0.3f, 2, 0, 0.25f}};
    ps.shape.shape = ParticleShape::Cone;
    std::vector<std::vector<uint32_t>> seen;
    // Takes a snapshot of the raw float bits. Comparing floats with == would let 0 and -0 pass as
    // the same, and the test asks for identical bits.
    auto look = [&] {
      std::vector<uint32_t> bits;
      for (const auto& p : ps.particles())
        for (float f : {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z, p.age}) {
          uint32_t b;
          std::memcpy(&b, &f, sizeof b);
          bits.push_back(b);
        }
      seen.push_back(std::move(bits));
    };
    for (int f = 0; f < 420; ++f) {
      if (f == 40) Time::SetTimeScale(0.37f);
      if (f == 60) Time::SetTimeScale(0);  // paused frames still step (by zero)
      if (f == 66) Time::SetTimeScale(1.9f);
      if (f == 90) ps.main.gravityModifier = -1.2f;
      if (f == 120) holder.transform().SetPosition({-1, 3, 0});
      if (f == 150) ps.Emit(4);
      if (f == 310) ps.Clear();
      if (f == 330) ps.main.gravityModifier = 0;
      App::RunFrame();
      // Frame 41 follows the first time scale change, 308 comes just before the Clear at 310 and
      // 312 just after it, and 419 is the last frame.
      const bool checkpoint = f == 13 || f == 41 || f == 230 || f == 308 || f == 312 || f == 419;  // 41-230: > the log
      if (read == Read::EveryFrame || checkpoint) look();
      // The read itself is what matters on the other frames. Its snapshot is dropped so that every
      // mode ends with the same six entries to compare.
      if (read == Read::EveryFrame && !checkpoint) seen.pop_back();
    }
    Destroy(holder);
    App::RunFrame();
    Time::SetTimeScale(1);
    return seen;
  };
  const auto every = run(Read::EveryFrame), seldom = run(Read::Seldom), drawn = run(Read::Drawn);
  ASSERT_EQ(every.size(), 6u);
  // Entries 2 and 5 are frames 230 and 419. They must hold particles, or the comparisons below
  // could pass on empty lists.
  EXPECT_FALSE(every[2].empty());
  EXPECT_FALSE(every[5].empty());
  EXPECT_EQ(seldom, every);
  EXPECT_EQ(drawn, every);
}
