/*
 * Builds the board effects' object templates in code: each registered builder receives a root
 * object and adds pictures, strands, particle systems, animators and helper components to it.
 * Register does its work once, and BurstTable and AddToPool call it first, so the names they hand
 * out are already registered. The kind bursts get their names from one function in both Register
 * and BurstTable, which keeps the table and the templates in step. Effect controllers are built on
 * first use and shared between copies, while each booster gets a controller of its own. Clips,
 * child objects and behaviours are tied together by strings, so a rename must be made on both
 * sides.
 */
#include "effects/EffectTemplates.h"

#include <memory>

#include "core/DynamicObjectPool.h"
#include "effects/AnimEventListener.h"
#include "effects/AutoDestroy.h"
#include "effects/AnimationManager.h"
#include "effects/AnimationListener.h"
#include "effects/DoubleRainbowLightning.h"
#include "effects/DoubleRainbowPart.h"
#include "effects/LightningLine.h"
#include "effects/LineRendererManager.h"
#include "effects/Moving.h"
#include "effects/NormalRainbowControll.h"
#include "effects/ParticleUnit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;

namespace {
constexpr int kEffectOrder = 900;   // above every piece layer
constexpr float kRocketSeconds = 0.5f;
constexpr float kLingerSeconds = 0.3f;
constexpr float kRocketReach = 7.5f;   // past the far edge of a 9-cell window from any cell

// The first six entries follow the same order as the shard sprites in KindSprite (red, yellow,
// green, blue, purple, orange). Both lists are indexed by the colour's number, so they must be
// reordered together. The seventh entry, white, tints RocketH6.
const Color kColours[7] = {{1, 0.25f, 0.25f, 1}, {1, 0.9f, 0.2f, 1}, {0.3f, 0.9f, 0.3f, 1}, {0.3f, 0.5f, 1, 1},
                           {0.75f, 0.35f, 1, 1}, {1, 0.6f, 0.2f, 1},  {1, 1, 1, 1}};

engine::SpriteRenderer& Picture(GameObject& root, const char* sprite, Color tint = Color(1, 1, 1, 1)) {
  auto& r = root.AddComponent<engine::SpriteRenderer>();
  r.SetSprite(engine::Resources::LoadSprite(sprite));
  r.SetColor(tint);
  r.SetSortingOrder(kEffectOrder);
  return r;
}

std::shared_ptr<const AnimatorController> RocketController() {
  // Built on the first call and then shared; handing it out as const keeps one rocket from
  // changing the controller of the others.
  static auto c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    // Two rockets leave the cell back to back and cross the whole board along the root's x axis.
    AnimationClip fly("Fly", kRocketSeconds, false);
    // Halfway through, at 0.25 s, Head is at x 3.75 and Tail at -3.75. The track names must equal
    // the names of the children that Register creates.
    fly.AddTrack("Head", engine::TrackProperty::PositionX, engine::AnimationCurve::Linear(0, 0, kRocketSeconds, kRocketReach));
    fly.AddTrack("Tail", engine::TrackProperty::PositionX, engine::AnimationCurve::Linear(0, 0, kRocketSeconds, -kRocketReach));
    // The pop is due as the flight starts, and the hiding event waits for the clip's end, when
    // both halves have covered their full reach.
    fly.AddEvent(0, "RocketPop").AddEvent(kRocketSeconds, "SetActiveFalse");
    ctl->AddParameter("NotX", engine::AnimatorParamType::Trigger).AddParameter("X", engine::AnimatorParamType::Trigger);
    ctl->AddState("Idle", 0, false).AddState("Fly", fly);
    // Both triggers lead to the same clip, so nothing here tells a row from a column; a vertical
    // flight needs the root itself turned.
    ctl->AddTransition("Idle", "Fly", {AnimatorCondition{"NotX"}}).AddTransition("Idle", "Fly", {AnimatorCondition{"X"}});
    // Starting in Idle keeps a new copy still until one of the triggers is set.
    ctl->SetEntry("Idle");
    return std::shared_ptr<const AnimatorController>(ctl);
  }();
  return c;
}

std::shared_ptr<const AnimatorController> BlastController() {
  static auto c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    AnimationClip blast("Blast", 0.6f, false);
    // The scale grows from 0.5 to 3 in the first 0.3 s, and BigBombPop is timed for the moment it
    // is largest.
    blast.AddTrack("", engine::TrackProperty::Scale, engine::AnimationCurve::EaseInOut(0, 0.5f, 0.3f, 3));
    // The events must stay in this order: EndAnim at 0.5 s comes while the object is still shown,
    // and only then does SetActiveFalse hide it at 0.6 s.
    blast.AddEvent(0.3f, "BigBombPop").AddEvent(0.5f, "EndAnim").AddEvent(0.6f, "SetActiveFalse");
    ctl->AddState("Blast", blast).SetEntry("Blast");
    return std::shared_ptr<const AnimatorController>(ctl);
  }();
  return c;
}

// The colour bomb's glow: shown until the bomb's run gives it "End", then gone.
std::shared_ptr<const AnimatorController> RainbowAnimController() {
  static auto c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddParameter("End", engine::AnimatorParamType::Trigger);
    // The behaviour belongs to the End state alone and is looked up by its name, so the string has
    // to match the name it is registered under.
    ctl->AddState("Glow", 1, true).AddState("End", 0.2f, false, 1, {"NormalRainbowControll"}).AddState("Gone", 1, false);
    // The step from End to Gone has no condition, so the bomb's run sets one trigger and the rest
    // follows by itself.
    ctl->AddTransition("Glow", "End", {AnimatorCondition{"End"}}).AddTransition("End", "Gone", {}, 1);
    ctl->SetEntry("Glow");
    return std::shared_ptr<const AnimatorController>(ctl);
  }();
  return c;
}

// The colour is strongest at both ends and white in the middle. All five alpha keys start at 0, so
// a new strand is invisible until its owner raises them. LightningLine sets the alpha keys by
// index 0 to 4, so there must be five.
engine::Gradient FiveKeyGradient(Color colour) {
  engine::Gradient g;
  g.SetKeys({{colour, 0}, {Color(1, 1, 1, 1), 0.5f}, {colour, 1}},
            {{0, 0}, {0, 0.25f}, {0, 0.5f}, {0, 0.75f}, {0, 1}});
  return g;
}

engine::LineRenderer& Strand(GameObject& go, float width, Color colour) {
  auto& line = go.AddComponent<engine::LineRenderer>();
  // Five points are two ends and three bends, the layout that LightningLine fills in.
  line.SetPositionCount(5);
  line.SetStartWidth(width);
  line.SetEndWidth(width);
  line.SetColorGradient(FiveKeyGradient(colour));
  line.SetSprite(engine::Resources::LoadSprite("Effects/LightningSegment"));
  line.SetSortingOrder(kEffectOrder + 10);
  return line;
}

// Stacks three strands of falling width: 0.3 on the root, 0.16 coloured and 0.08 white on
// children. The children are needed because each strand is a renderer of its own with its own
// width and gradient. LightningLine skips a strand whose reference is null, so a reference left
// out here would leave that strand unseen without any error.
void Bolt(GameObject& root) {
  auto& main = Strand(root, 0.3f, Color(0.6f, 0.8f, 1, 1));
  GameObject& white = engine::CreateObject("WhiteLine", &root.transform());
  GameObject& colour = engine::CreateObject("ColorLine", &root.transform());
  auto& w = Strand(white, 0.08f, Color(1, 1, 1, 1));
  auto& c = Strand(colour, 0.16f, Color(0.8f, 0.5f, 1, 1));
  auto& bolt = root.AddComponent<LightningLine>();
  bolt.mLineRenderer = engine::Ref<engine::LineRenderer>(&main);
  bolt.mLineRenderer_Child_WhiteLine = engine::Ref<engine::LineRenderer>(&w);
  bolt.mLineRenderer_Child_ColorLine = engine::Ref<engine::LineRenderer>(&c);
}

// Sets up one burst of `count` sparks and no means of ending the object, which is left to the
// caller. Each spark lives from half the lifetime up to all of it, so with 0.5 they last 0.25 to
// 0.5 s. No spark outlasts `lifetime`, and the callers' timers rely on that.
engine::ParticleSystem& Sparks(GameObject& root, Color colour, int count, float lifetime, const char* sprite) {
  auto& ps = root.AddComponent<engine::ParticleSystem>();
  ps.main.duration = lifetime;
  ps.main.startLifetime = engine::MinMax(lifetime * 0.5f, lifetime);
  ps.main.startSpeed = engine::MinMax(1, 3);
  ps.main.startSize = engine::MinMax(0.06f, 0.14f);
  ps.main.startColor = colour;
  ps.emission.bursts.push_back({0, count, 1, 0.01f});
  ps.sprite = engine::Resources::LoadSprite(sprite);
  ps.SetSortingOrder(kEffectOrder + 20);
  return ps;
}

engine::ParticleSystem& Burst(GameObject& root, Color colour, int count, float lifetime, const char* sprite = "Effects/Spark") {
  auto& ps = Sparks(root, colour, count, lifetime, sprite);
  // The timer equals the longest life a spark can have; a shorter one would cut off sparks still
  // in flight.
  root.AddComponent<ParticleUnit>().Timer = lifetime;
  return ps;
}

// The manager's own one-off bursts (a reached star, a time bomb going off) linger a little at random, so that a
// row of them does not vanish on the same frame; never before their last spark has died.
void LingeringBurst(GameObject& root, Color colour, int count, float lifetime, const char* sprite) {
  Sparks(root, colour, count, lifetime, sprite);
  auto& life = root.AddComponent<AutoDestroy>();
  life.minTime = lifetime;
  // With a lifetime of 0.7 s the object goes somewhere between 0.7 and 1.0 s.
  life.maxTime = lifetime + kLingerSeconds;
}

// A burst made outside the pool (the table's and the manager's own): the pool does not know it, so it is
// destroyed when its time is up.
void LooseBurst(GameObject& root, Color colour, int count, float lifetime, const char* sprite) {
  // Builds just what Burst builds, but the sprite has to be named, as there is no default here.
  Burst(root, colour, count, lifetime, sprite);
}

// A trail that streams while its object is shown; its owner hands it back.
void Trail(GameObject& root, Color colour) {
  auto& ps = root.AddComponent<engine::ParticleSystem>();
  // Looping with a steady rate replaces the single burst, and no timer component is added, so the
  // trail does not end by itself.
  ps.main.loop = true;
  ps.main.duration = 1;
  ps.main.startLifetime = engine::MinMax(0.15f, 0.3f);
  ps.main.startSpeed = engine::MinMax(0, 0.3f);
  ps.main.startSize = engine::MinMax(0.05f, 0.12f);
  ps.main.startColor = colour;
  // At 50 a second and at most 0.3 s of life, about 15 glows per trail are alive at once.
  ps.emission.rateOverTime = 50;
  ps.sprite = engine::Resources::LoadSprite("Effects/Glow");
  ps.SetSortingOrder(kEffectOrder + 5);
}

// The hint arrow: its picture on a child so the bob does not fight the placement of the root.
std::shared_ptr<const AnimatorController> HintArrowController() {
  static auto c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    AnimationClip bob("Bob", 0.6f, true);
    // The arrow rises 0.08 by 0.3 s and is back at 0 by 0.6 s, so the loop restarts without a
    // jump. The track name must match the child made for the hint template.
    bob.AddTrack("Arrow", engine::TrackProperty::PositionY,
                 engine::AnimationCurve({{0, 0}, {0.3f, 0.08f}, {0.6f, 0}}));
    ctl->AddState("Bob", bob).SetEntry("Bob");
    return std::shared_ptr<const AnimatorController>(ctl);
  }();
  return c;
}

// Burst look by kind for the burst table: chips of what the piece is made of, else the colour's shards.
const char* KindSprite(EID id, EColor colour) {
  // Kinds listed here ignore the colour for their sprite: a BOX gives wood chips whether it is red
  // or blue, and only the tint differs.
  switch (id) {
    case EID::ICE: case EID::TIMEBOMB_ICE: case EID::GLASS_COLOR: return "Effects/IceShard";
    case EID::BOX: case EID::OAK: case EID::BOX_COLOR: case EID::TURN_BOX: case EID::GIFTBOX: return "Effects/WoodChip";
    case EID::LAVA: case EID::TIMEBOMB_LAVA: case EID::CREATOR_LAVA: return "Effects/LavaDrop";
    case EID::METAL_BOX: case EID::JAIL: case EID::GEAR: case EID::GEAR_CORE: return "Effects/MetalBolt";
    case EID::CLAM: return "Effects/Pearl";
    default: break;
  }
  static const char* const kShards[kColorCount] = {"Effects/Shard_RED", "Effects/Shard_YELLOW", "Effects/Shard_GREEN",
                                                  "Effects/Shard_BLUE", "Effects/Shard_PURPLE", "Effects/Shard_ORANGE"};
  int c = static_cast<int>(colour);
  // A number outside the shard list, such as the kColorCount that ends Register's colour loop,
  // gets smoke instead of reading past the array.
  return c >= 0 && c < kColorCount ? kShards[c] : "Effects/Smoke";
}

// Joins the kind's name and, unless the colour is NONE, an underscore and the colour's name.
// Register and BurstTable must both go through here, or the table would point at templates nobody
// registered.
std::string KindBurstName(EID id, EColor colour) {
  std::string name = std::string("Particle_") + std::string(EIDName(id));
  if (colour != EColor::NONE) name += "_" + std::string(EColorName(colour));
  return name;
}

// Shared by the loops in Register and BurstTable, so a kind left out of one is left out of the
// other.
bool HasBurstRow(EID id) { return id != EID::NONE && id != EID::NORMAL; }

std::vector<std::string> MakeNames() {
  std::vector<std::string> n;
  // Seven rockets but six jewel bursts; the bounds must match the loops in Register.
  for (int i = 0; i <= 6; ++i) n.push_back("RocketH" + std::to_string(i));
  for (int i = 0; i < 6; ++i) n.push_back("Particle_Jewel" + std::to_string(i));
  // Only pooled templates belong here. The hint arrow, star, time bomb and bolt hit bursts, the
  // DoubleRainbowLine and the kind bursts are registered but not pooled. A new pooled effect needs
  // both a builder in Register and its name in this list.
  for (const char* s : {"Bomb_Bomb", "DoubleRainbowPart", "BigBombParticle", "Particle_DoubleRainbow", "RainbowAnim",
                        "Rainbow_LineRenderer_LM", "Rainbow_LineRenderer", "Particle_ChangeItem", "Particle_JewelMove",
                        "RemainMoveParticle"})
    n.push_back(s);
  return n;
}
}  // namespace

const std::vector<std::string>& EffectTemplates::Names() {
  static const std::vector<std::string> names = MakeNames();
  return names;
}

void EffectTemplates::Register() {
  static bool done = false;
  // Several entry points call this, so repeated calls have to be harmless.
  if (done) return;
  done = true;
  for (int i = 0; i <= 6; ++i) {
    // The index is captured by value because the builder is kept and run later, when the loop
    // variable is gone.
    engine::Templates::Register("RocketH" + std::to_string(i), [i](GameObject& root) {
      for (const char* half : {"Head", "Tail"}) {
        GameObject& rocket = engine::CreateObject(half, &root.transform());
        // Tail flies towards negative x, so its picture is turned half round to point the way it
        // travels.
        if (half[0] == 'T') rocket.transform().SetLocalEulerAngles({0, 0, 180});
        rocket.transform().SetLocalScale({0.75f, 0.75f, 1});
        auto& body = Picture(rocket, "Effects/RocketH", kColours[i]);
        // The flight ends past the board window, so the body is drawn only inside the mask and
        // seems to leave through the edge.
        body.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        Trail(rocket, kColours[i]);
      }
      root.AddComponent<engine::Animator>().SetController(RocketController());
      root.AddComponent<AnimEventListener>();
    });
  }
  // Jewel bursts use the same colour index as the rockets, so Particle_Jewel2 and RocketH2 are
  // both green.
  for (int i = 0; i < 6; ++i)
    engine::Templates::Register("Particle_Jewel" + std::to_string(i), [i](GameObject& root) { Burst(root, kColours[i], 12, 0.5f); });
  engine::Templates::Register("Bomb_Bomb", [](GameObject& root) {
    Picture(root, "Effects/BombBlast");
    root.AddComponent<engine::Animator>().SetController(BlastController());
    root.AddComponent<AnimEventListener>();
  });
  engine::Templates::Register("BigBombParticle", [](GameObject& root) { Burst(root, Color(1, 0.7f, 0.3f, 1), 40, 0.8f); });
  engine::Templates::Register("Particle_DoubleRainbow", [](GameObject& root) { Burst(root, Color(1, 1, 1, 1), 60, 1.0f); });
  // Unlike Bolt, the root has no strand of its own here; only the two children are drawn. The part
  // template below asks for this one by name.
  engine::Templates::Register("DoubleRainbowLine", [](GameObject& root) {
    GameObject& white = engine::CreateObject("WhiteLine", &root.transform());
    GameObject& colour = engine::CreateObject("ColorLine", &root.transform());
    auto& spark = root.AddComponent<DoubleRainbowLightning>();
    spark.mLineRenderer_Child_WhiteLine = engine::Ref<engine::LineRenderer>(&Strand(white, 0.06f, Color(1, 1, 1, 1)));
    spark.mLineRenderer_Child_ColorLine = engine::Ref<engine::LineRenderer>(&Strand(colour, 0.12f, Color(0.8f, 0.5f, 1, 1)));
  });
  engine::Templates::Register("DoubleRainbowPart", [](GameObject& root) {
    Picture(root, "Effects/DoubleRainbowPart");
    auto& part = root.AddComponent<DoubleRainbowPart>();
    // The curve is timed to the fields below: the part reaches 1.3 at 0.4 s, when the lightning is
    // due, holds that until 1.4 s and swells to 2 at 1.6 s, when the particles are due. Moving one
    // of these times means moving the matching key as well.
    part.ScaleCurve = engine::AnimationCurve({{0, 1}, {0.4f, 1.3f}, {1.4f, 1.3f}, {1.6f, 2}});
    part.animTime = 2;
    part.showParticleTime = 1.6f;
    part.showLightningTime = 0.4f;
    part.LineObject = engine::TemplateRef{"DoubleRainbowLine"};
  });
  engine::Templates::Register("RainbowAnim", [](GameObject& root) {
    Picture(root, "Effects/RainbowOrb");
    root.AddComponent<engine::Animator>().SetController(RainbowAnimController());
    root.AddComponent<AnimEventListener>();
    auto& manager = root.AddComponent<LineRendererManager>();
    manager.LightningMat.push_back(engine::Material::Shared("Lightning"));
  });
  // Both names share one builder, so the two bolts start out identical and differ only in what
  // their users set afterwards.
  engine::Templates::Register("Rainbow_LineRenderer_LM", Bolt);
  engine::Templates::Register("Rainbow_LineRenderer", Bolt);
  engine::Templates::Register("RainbowHit", [](GameObject& root) {
    LooseBurst(root, Color(1, 0.9f, 1, 1), 10, 0.4f, "Effects/LightningHit");
  });
  engine::Templates::Register("Particle_ChangeItem", [](GameObject& root) {
    Burst(root, Color(1, 1, 0.8f, 1), 14, 0.5f, "Effects/ChangeItem");
  });
  engine::Templates::Register("Particle_JewelMove", [](GameObject& root) { Trail(root, Color(1, 1, 1, 0.8f)); });
  engine::Templates::Register("RemainMoveParticle", [](GameObject& root) {
    Picture(root, "Effects/RemainMoveMissile");
    Trail(root, Color(1, 0.8f, 0.4f, 1));
    root.AddComponent<Moving>();
  });
  engine::Templates::Register(kHintParticle, [](GameObject& root) {
    GameObject& arrow = engine::CreateObject("Arrow", &root.transform());
    // Order 930 lies above the sparks at 920 and below the boosters at 940.
    Picture(arrow, "Effects/HintArrow").SetSortingOrder(kEffectOrder + 30);
    root.AddComponent<engine::Animator>().SetController(HintArrowController());
  });
  engine::Templates::Register(kScoreStarParticle, [](GameObject& root) {
    LingeringBurst(root, Color(1, 0.95f, 0.5f, 1), 16, 0.7f, "Effects/Star");
  });
  engine::Templates::Register(kTimeBombIceParticle, [](GameObject& root) {
    LingeringBurst(root, Color(0.7f, 0.9f, 1, 1), 24, 0.8f, "Effects/TimeBombIceBurst");
  });
  engine::Templates::Register(kTimeBombLavaParticle, [](GameObject& root) {
    LingeringBurst(root, Color(1, 0.5f, 0.2f, 1), 24, 0.8f, "Effects/TimeBombLavaBurst");
  });
  for (EID id : kAllEIDs) {
    if (!HasBurstRow(id)) continue;
    // The bound is inclusive: the extra pass after the last real colour makes the colourless
    // burst, tinted light grey.
    for (int c = 0; c <= kColorCount; ++c) {
      EColor colour = static_cast<EColor>(c);
      Color tint = c < kColorCount ? kColours[c] : Color(0.9f, 0.9f, 0.9f, 1);
      const char* sprite = KindSprite(id, colour);
      // Keeping the sprite as a bare pointer works because KindSprite returns string literals,
      // which live as long as the program. A name built at run time would have to be captured as a
      // std::string.
      engine::Templates::Register(KindBurstName(id, colour), [tint, sprite](GameObject& root) {
        LooseBurst(root, tint, 14, 0.6f, sprite);
      });
    }
  }
}

namespace {
// A booster's swing or blast on the cell: the booster acts once its animation has ended.
std::shared_ptr<const AnimatorController> BoosterController(const std::string& name, bool swing) {
  // Built anew on each call, since `swing` changes both the tracks and the event and one shared
  // controller could not serve all four boosters.
  auto ctl = std::make_shared<AnimatorController>(name);
  AnimationClip clip("Use", 0.6f, false);
  // The tool is held at 40 degrees until 0.3 s, then swung to -20 by 0.45 s, the moment the pop
  // event is set for.
  if (swing)
    clip.AddTrack("", engine::TrackProperty::RotationZ, engine::AnimationCurve({{0, 40}, {0.3f, 40}, {0.45f, -20}, {0.6f, -20}}));
  clip.AddTrack("", engine::TrackProperty::Scale, engine::AnimationCurve({{0, 0.4f}, {0.25f, 1.1f}, {0.5f, 1}, {0.6f, 0.9f}}));
  // The swinging booster sends RocketPop, the others BigBombPop. EndAnim at 0.55 s has to stay
  // ahead of the hiding event at 0.6 s, so that the end is reported while the object is still
  // active.
  clip.AddEvent(0.45f, swing ? "RocketPop" : "BigBombPop").AddEvent(0.55f, "EndAnim").AddEvent(0.6f, "SetActiveFalse");
  ctl->AddState("Use", clip).SetEntry("Use");
  return ctl;
}
}  // namespace

void EffectTemplates::AddBoosterAnimations(AnimationManager& animations, engine::Transform* parent) {
  // `slot` is a pointer to a member, which lets one loop fill four different fields of the
  // manager.
  struct Booster {
    const char* name;
    const char* sprite;
    bool swing;
    engine::Ref<GameObject> AnimationManager::*slot;
  };
  const Booster boosters[] = {{"HammerAnimation", "Effects/Hammer", true, &AnimationManager::hammerObj},
                              {"CrossAnimation", "Effects/RocketH", false, &AnimationManager::crossObj},
                              {"CircleAnimation", "Effects/BombBlast", false, &AnimationManager::circleObj},
                              {"RainbowAnimation", "Effects/RainbowOrb", false, &AnimationManager::rainbowObj}};
  for (const Booster& b : boosters) {
    GameObject& go = engine::CreateObject(b.name, parent);
    Picture(go, b.sprite).SetSortingOrder(kEffectOrder + 40);
    go.AddComponent<engine::Animator>().SetController(BoosterController(b.name, b.swing));
    go.AddComponent<AnimEventListener>();
    // Hidden as the last step of building, so the booster stays out of sight until something
    // activates it.
    go.SetActive(false);
    animations.*b.slot = engine::Ref<GameObject>(&go);
  }
}

std::shared_ptr<const std::vector<ParticlePrefab>> EffectTemplates::BurstTable() {
  // The rows only hold names, so the templates behind them have to be registered before anyone
  // uses the table.
  Register();
  static const auto shared = [] {
    auto table = std::make_shared<std::vector<ParticlePrefab>>();
    for (EID id : kAllEIDs) {
      if (!HasBurstRow(id)) continue;
      ParticlePrefab row;
      row.name = std::string(EIDName(id));
      row.id = id;
      // Covers the same colours as Register, including the colourless pass. Each colour repeats
      // one name kBurstLayers times, so hit points 0 to 5 can be used directly as an index.
      for (int c = 0; c <= kColorCount; ++c) {
        EColor colour = static_cast<EColor>(c);
        // One burst for every layer a piece can lose; the look does not change by layer.
        row.particleColors.push_back({colour, std::vector<engine::TemplateRef>(kBurstLayers, engine::TemplateRef{KindBurstName(id, colour)})});
      }
      table->push_back(std::move(row));
    }
    // Handed out as const because all users share this one table, and a change by one would reach
    // the others.
    return std::shared_ptr<const std::vector<ParticlePrefab>>(std::move(table));
  }();
  return shared;
}

// The three lists run in parallel: entry i of each describes the same template, so every pass must
// add to all of them. The entries are appended, so a second call on the same pool would list the
// 23 names twice.
void EffectTemplates::AddToPool(DynamicObjectPool& pool, engine::Transform* parent, int copies) {
  Register();
  for (const std::string& name : Names()) {
    pool._objectPrefabs.push_back(name);
    pool._objectParents.emplace_back(parent);
    pool._amountToBuffer.push_back(copies);
  }
}
