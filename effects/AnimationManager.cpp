/*
 * Spawns the visuals of fired specials, combinations and boosters, and keeps the static effect
 * counter in step with them. Both ShowBomb overloads record a text line, then turn the kind into a
 * list of rockets or another pooled effect. Boosters are existing objects that get restarted, with
 * the count already raised by the caller, while the big explosion and the rainbow pair raise it
 * here once their objects are in hand. Each raise needs exactly one lowering, at the end of the
 * effect or here when a booster cannot be shown.
 */
#include "effects/AnimationManager.h"

#include <cmath>
#include <limits>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/Highlight.h"
#include "board/TileManager.h"
#include "effects/CameraShake.h"
#include "effects/DoubleRainbowPart.h"
#include "effects/EffectPool.h"
#include "effects/ParticleManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Marks a rocket angle as "leave it alone". NaN compares unequal even to itself, so it has to be
// tested with isnan, not with ==.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

// The array is indexed by the enum's numeric value, so its order must follow ECombine and the
// bound 12 must grow with it. A value outside 0 to 11 is printed as its number.
std::string CombineName(ECombine c) {
  static const char* names[] = {"NONE",  "CROSS",          "ASTERISK",          "BIG_CROSS",       "BIG_X",     "BIG_RHOMBUS",
                                "X_X",   "RAINBOW_NORMAL", "RAINBOW_DIRECTION", "RAINBOW_RHOMBUS", "RAINBOW_X", "RAINBOW_RAINBOW"};
  int v = static_cast<int>(c);
  return v >= 0 && v < 12 ? names[v] : std::to_string(v);
}

Vector3 CellPosition(const GameTile* tile) { return tile ? tile->transform().position() : Vector3(0, 0, 0); }
}  // namespace

void AnimationManager::Awake() { ResetCounters(); }

// Leaving the play scene mid-effect must not leave the next stage waiting for effects that are gone.
void AnimationManager::OnDestroy() { ResetCounters(); }

// The counters are static and outlive any one manager, which is why this can run without an
// instance and why both ends of the manager's life call it.
void AnimationManager::ResetCounters() {
  AnimCount = 0;
  RainbowCount = 0;
}

void AnimationManager::Clear() { ResetCounters(); }

void AnimationManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::A))
    if (CameraShake* shake = CameraShake::GetInstance()) shake->Shaking(0.4f, 0.2f);
}

void AnimationManager::Record(std::string what, const GameTile* tile) {
  if (tile) what += " " + std::to_string(tile->Matrix().x) + "," + std::to_string(tile->Matrix().y);
  shownEffects.push_back(std::move(what));
}

// Expects AnimCount to have been raised already. With an object present the count stays up until
// its animation ends; without one it is lowered here, or the board would wait forever. A null
// block, or one without a tile, replays the animation wherever the object last stood.
void AnimationManager::ShowBooster(engine::Ref<GameObject>& ref, const char* what, GameBlock* block) {
  GameTile* tile = block ? block->Tile() : nullptr;
  Record(what, tile);
  GameObject* obj = ref.get();
  if (!obj) {
    // Nothing would ever play its end: give the caller's raise back now.
    engine::Log::Once(std::string("booster:") + what, engine::LogLevel::Warning,
                      std::string(what) + ": no booster animation object; its effect applies at once");
    --AnimCount;
    return;
  }
  if (tile) obj->transform().SetPosition(CellPosition(tile));
  obj->SetActive(false);   // replayed from its start when used again before it hid itself
  obj->SetActive(true);
}

void AnimationManager::ShowHammer(GameBlock* block) { ShowBooster(hammerObj, "ShowHammer", block); }
void AnimationManager::ShowCross(GameBlock* block) { ShowBooster(crossObj, "ShowCross", block); }
void AnimationManager::ShowCircle(GameBlock* block) { ShowBooster(circleObj, "ShowCircle", block); }
void AnimationManager::ShowRainbow(GameBlock* block) { ShowBooster(rainbowObj, "ShowRainbow", block); }

// The result has one entry per requested rocket in the same order, with null where the pool gave
// nothing, so callers can index it by request. No counter is raised for rockets.
std::vector<GameObject*> AnimationManager::PlaceRockets(int colour, const std::vector<Rocket>& rockets) {
  const std::string name = "RocketH" + std::to_string(colour);
  std::vector<GameObject*> made;
  for (size_t i = 0; i < rockets.size(); ++i) made.push_back(EffectPool::Take(name, false));
  for (size_t i = 0; i < rockets.size(); ++i) {
    GameObject* rocket = made[i];
    if (!rocket) continue;
    engine::Transform& tr = rocket->transform();
    // The parent comes first because the position and angle set next are local to it.
    tr.SetParent(notShakingObj.get(), false);
    tr.SetLocalPosition(rockets[i].at);
    // A kKeep angle skips this, so the rocket stays at the rotation it came with.
    if (!std::isnan(rockets[i].angle)) tr.SetLocalEulerAngles(Vector3(0, 0, rockets[i].angle));
    if (auto* animator = rocket->GetComponent<engine::Animator>()) animator->SetTrigger(rockets[i].diagonal ? "X" : "NotX");
  }
  return made;
}

// The call is recorded even when there is no tile to show it on. Ids without a case below are
// recorded only.
void AnimationManager::ShowBomb(EID id, EColor color, GameTile* tile) {
  Record("ShowBomb " + std::string(EIDName(id)) + " " + std::string(EColorName(color)), tile);
  if (!tile) return;
  const Vector3 at = CellPosition(tile);
  const int colour = static_cast<int>(color);
  switch (id) {
    case EID::HORIZONTAL: PlaceRockets(colour, {{at, kKeep, false}}); break;
    case EID::VERTICAL: {
      // The tutorial's red column rocket flies above the dimmer. A pooled rocket comes back lowered, so one
      // lifted once does not stay over the display in later play.
      GameObject* rocket = PlaceRockets(colour, {{at, 90, false}})[0];
      if (!rocket) break;
      StageManager* sm = StageManager::GetInstance();
      const bool lift = sm && sm->IsTutorialActive() && color == EColor::RED;
      Highlight* h = rocket->GetComponent<Highlight>();
      // The component is added only when a lift is needed, but one that is already there is always
      // run, so that SetHighlight(false) can undo an earlier lift.
      if (!h && lift) h = &Highlight::On(*rocket);
      if (h) {
        h->Init();
        h->SetHighlight(lift);
      }
      if (lift)
        engine::Log::Info("tutorial: red column rocket lifted at " + std::to_string(tile->Matrix().x) + "," +
                          std::to_string(tile->Matrix().y));
      break;
    }
    case EID::RHOMBUS:
      if (ParticleManager* pm = ParticleManager::GetInstance()) pm->ShowParticle(EID::RHOMBUS, color, 0, at);
      break;
    case EID::X: PlaceRockets(colour, {{at, 45, true}, {at, 135, true}}); break;
    default: break;
  }
}

void AnimationManager::ShowBomb(ECombine combine, EColor color, GameTile* tile) {
  Record("ShowBomb " + CombineName(combine) + " " + std::string(EColorName(color)), tile);
  // Handled before the null test because the pair effect picks its own cells and logs a warning
  // when it has none.
  if (combine == ECombine::RAINBOW_RAINBOW) {
    ShowRainbowPair(tile);
    return;
  }
  if (!tile) return;
  // A combination without a colour uses rocket set 5, so NONE takes "RocketH5" from the pool.
  const int colour = color == EColor::NONE ? 5 : static_cast<int>(color);
  const Vector3 at = CellPosition(tile);
  // Cell size used for the neighbour offsets when there is no TileManager to ask.
  engine::Vector2 size(0.8f, 0.8f);
  if (TileManager* tm = TileManager::GetInstance()) size = tm->TileSize();
  const float w = size.x, h = size.y;
  // Centres of the four neighbouring cells. With a tile at (0, 0) and the fallback size, up is (0,
  // 0.8) and left is (-0.8, 0).
  const Vector3 up(at.x, at.y + h, 0), down(at.x, at.y - h, 0), right(at.x + w, at.y, 0), left(at.x - w, at.y, 0);
  switch (combine) {
    case ECombine::CROSS: PlaceRockets(colour, {{at, 90, false}, {at, 0, false}}); break;
    case ECombine::ASTERISK:
    case ECombine::X_X:
      PlaceRockets(colour, {{at, 90, false}, {at, 0, false}, {at, 45, true}, {at, 135, true}});
      break;
    case ECombine::BIG_CROSS:
      // The cells above and below get the 0 degree rocket and those at the sides the 90 degree
      // one, so with the centre's two there are three parallel lines each way, six rockets in all.
      PlaceRockets(colour, {{at, 90, false}, {at, 0, false}, {up, 0, false}, {down, 0, false}, {right, 90, false},
                            {left, 90, false}});
      break;
    case ECombine::BIG_X:
      // Both diagonals from the centre and from each of the four neighbours make ten rockets.
      PlaceRockets(colour, {{at, 45, true}, {at, 135, true}, {up, 45, true}, {up, 135, true}, {down, 45, true},
                            {down, 135, true}, {right, 45, true}, {right, 135, true}, {left, 45, true}, {left, 135, true}});
      break;
    case ECombine::BIG_RHOMBUS:
      // Counted only when shown: a missing explosion would never play the end that lowers the count.
      if (GameObject* blast = EffectPool::Take("Bomb_Bomb", false)) {
        ++AnimCount;
        blast->transform().SetParent(notShakingObj.get(), false);
        blast->transform().SetLocalPosition(at);
        EffectPool::PlaySound(&SoundManager::BombDoubleCircle);
      }
      break;
    default: break;
  }
}

// Shows one effect made of two linked halves, which start on the swapped pair's cells, or both on
// the given tile when that pair cannot be used.
void AnimationManager::ShowRainbowPair(GameTile* tile) {
  GameTile* cells[2] = {tile, tile};
  BlockManager* bm = BlockManager::GetInstance();
  if (bm) {
    // The swapped pair's cells, but only when both still exist and the pair is the one firing here.
    std::vector<GameTile*> pair = bm->GetCombineTiles();
    if (pair.size() == 2 && pair[0] && pair[1] && (pair[0] == tile || pair[1] == tile)) {
      cells[0] = pair[0];
      cells[1] = pair[1];
    }
  }
  // Testing one entry is enough: the cells are either both the given tile or both checked non-null
  // above.
  if (!cells[0]) {
    engine::Log::Warning("ShowBomb RAINBOW_RAINBOW: no cell; the pair effect is not shown");
    return;
  }
  GameObject* objs[2] = {EffectPool::Take("DoubleRainbowPart", false), EffectPool::Take("DoubleRainbowPart", false)};
  DoubleRainbowPart* parts[2] = {objs[0] ? objs[0]->GetComponent<DoubleRainbowPart>() : nullptr,
                                 objs[1] ? objs[1]->GetComponent<DoubleRainbowPart>() : nullptr};
  // Half a pair cannot run, so a single half that was obtained is destroyed again. This happens
  // before the count is raised, so nothing has to be lowered.
  if (!parts[0] || !parts[1]) {
    for (GameObject* o : objs)
      if (o) engine::Destroy(*o);
    engine::Log::Once("DoubleRainbowPart.missing", engine::LogLevel::Warning,
                      "ShowBomb RAINBOW_RAINBOW: no \"DoubleRainbowPart\" halves; the pair effect is not shown");
    return;
  }
  // One raise covers both halves. Only the master half lowers it when its run ends, so exactly one
  // of them must be master.
  ++AnimCount;
  GameBlock* first = bm ? bm->GetFirstBlock() : nullptr;
  for (int i = 0; i < 2; ++i) {
    objs[i]->transform().SetParent(notShakingObj.get(), false);
    objs[i]->transform().SetLocalPosition(CellPosition(cells[i]));
    parts[i]->isMaster = first && first->Tile() == cells[i];
  }
  // Both flags are equal when the halves share a cell or when neither stands on the first block's
  // cell. The first half then becomes master, which keeps the lowering to one.
  if (parts[0]->isMaster == parts[1]->isMaster) {
    parts[0]->isMaster = true;
    parts[1]->isMaster = false;
  }
  parts[0]->differentPart = engine::Ref<DoubleRainbowPart>(parts[1]);
  parts[1]->differentPart = engine::Ref<DoubleRainbowPart>(parts[0]);
  // Init reads the partner's position and the master flag, so both halves must be placed, flagged
  // and linked before either one starts.
  parts[0]->Init();
  parts[1]->Init();
}

void AnimationManager::ShowDoubleRhombus(Vector3 position) {
  if (GameObject* burst = EffectPool::Take("BigBombParticle", false)) burst->transform().SetPosition(position);
}

void AnimationManager::ShowDoubleRainbowPop(Vector3 position) {
  if (GameObject* burst = EffectPool::Take("Particle_DoubleRainbow", false)) burst->transform().SetPosition(position);
}
