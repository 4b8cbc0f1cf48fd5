/*
 * Builds a scene that uses many engine parts at once: sprites, tweens, an animator, particles, a
 * mask, text and sound. BuildDemo lays out the camera, the title, a strip of moving extras and a
 * nine-by-nine board whose sprites come from the piece table. Pieces carry a collider, a DemoPiece
 * and a spark child. A click reaches the sound source by type and the animated piece by name, so
 * those objects must exist in the scene under the names used here.
 */
#include "app/DemoScene.h"

#include <string>
#include <vector>

#include "app/TitleScene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Collider.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
constexpr float kCell = 0.8f;
// The nine rows are 7.2 high, so the board runs from -4.0 up to 3.2.
constexpr float kBoardY = -0.4f;  // board centre; the title sits above

// Every colour of the plain and special blocks, then one of every other kind, then their other variants
// while cells are left.
std::vector<std::string> PieceSprites() {
  // Sprites in first are sure to come before those in rest, whatever the order of kinds in the
  // table.
  std::vector<std::string> first, rest;
  // Each step yields nothing if the one before it failed, so a missing, unreadable or malformed
  // table ends up at the placeholder below.
  auto path = Resources::FindAsset("sprites/pieces", {"json"});
  auto text = path ? Files::ReadAll(*path) : std::nullopt;
  auto json = text ? ParseJson(*text, "pieces") : std::nullopt;
  if (json && json->is_object()) {
    for (const auto& [kind, entries] : json->items()) {
      if (!entries.is_array()) continue;
      // For these kinds each entry counts, but only by its first hp sprite. For other kinds the
      // very first sprite goes into first and the remaining ones into rest: an entry with three hp
      // sprites gives one and two.
      bool block = kind == "NORMAL" || kind == "HORIZONTAL" || kind == "VERTICAL" || kind == "RHOMBUS" || kind == "X" ||
                   kind == "FISH" || kind == "COLOR_BOMB";
      // Kept per kind, not per entry, so a later entry of the same kind goes to rest.
      bool shown = false;
      for (const auto& e : entries) {
        if (!e.is_object() || !e.contains("hp") || !e["hp"].is_array()) continue;
        for (const auto& hp : e["hp"]) {
          if (!hp.is_string()) continue;
          (block || !shown ? first : rest).push_back(hp.get<std::string>());
          shown = true;
          if (block) break;
        }
      }
    }
  }
  // The list must never be returned empty: BuildDemo takes a remainder by its size.
  if (first.empty()) {
    Log::Warning("Demo: no piece table; showing placeholders");
    first.push_back("Blocks/NORMAL_RED");
  }
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// Row 0 is at the top, so y is turned round: cell (0, 0) lies at (-3.2, 2.8) and cell (4, 4) at
// the board centre (0, -0.4).
Vector3 CellPosition(int x, int y) { return {(x - 4) * kCell, kBoardY + (4 - y) * kCell, 0}; }

constexpr float kExtrasY = 3.75f;  // the strip between the title and the board

// A click bursts sparks from the piece, plays a sound and spins the animated piece.
class DemoPiece : public Component {
 public:
  bool OnPointerDown(const PointerEvent&) override {
    // The sparks do not play on their own, so this is what sets them off. Stopping first lets a
    // quick second click start the burst again.
    if (auto* ps = GetComponentInChildren<ParticleSystem>(true)) {
      ps->Stop(true);
      ps->Play();
    }
    if (auto* sound = FindObjectOfType<AudioSource>()) sound->PlayOneShot(Resources::LoadClip("BlockSwap"));
    // The object name must match the one in BuildExtras, and the trigger name the parameter in
    // SpinnerController.
    if (GameObject* spinner = GameObject::Find("AnimatedPiece"))
      if (auto* a = spinner->GetComponent<Animator>()) a->SetTrigger("Click");
    // Two yoyo loops take the scale from the resting 0.72 up to 0.9 and back, 0.16 s in all.
    Tweens::Scale(transform(), 0.9f, 0.08f).SetLoops(2, LoopType::Yoyo);
    return true;
  }
};

// Idle pulses and steps through the six colours; a click trigger spins it once, then back to Idle.
std::shared_ptr<const AnimatorController> SpinnerController() {
  AnimationClip idle;
  idle.name = "Idle";
  idle.length = 3;
  idle.loop = true;
  AnimationCurve pulse;
  // Keys lie half a second apart and alternate between 0.7 and 0.82. The first and the last are
  // both 0.7, so the loop closes without a jump.
  for (int i = 0; i <= 6; ++i) pulse.AddKey(i * 0.5f, i % 2 ? 0.82f : 0.7f);
  idle.AddTrack("", TrackProperty::Scale, pulse);
  std::vector<SpriteKey> frames;
  const char* colours[] = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"};
  // Six keys from 0 to 2.5 s give each colour half a second of the three-second clip.
  for (int i = 0; i < 6; ++i) frames.push_back({i * 0.5f, std::string("Blocks/NORMAL_") + colours[i]});
  idle.AddSpriteTrack("", frames);

  AnimationClip spin;
  spin.name = "Spin";
  spin.length = 0.5f;
  // A full turn ends in the pose it began with, so going back to Idle shows no jump in the angle.
  spin.AddTrack("", TrackProperty::RotationZ, AnimationCurve::EaseInOut(0, 0, 0.5f, 360));

  auto c = std::make_shared<AnimatorController>("DemoSpinner");
  c->AddParameter("Click", AnimatorParamType::Trigger);
  c->AddState("Idle", idle);
  c->AddState("Spin", spin);
  c->AddTransition("Any", "Spin", {{"Click"}}, -1, false);
  // Has no condition, so the way back needs no second click.
  c->AddTransition("Spin", "Idle", {}, 1);
  c->SetEntry("Idle");
  return c;
}

// Makes a named sprite object at a world position and returns its renderer, from which callers
// reach the transform and the game object for further set-up.
SpriteRenderer& Extra(const char* name, const char* sprite, Vector3 pos, int order) {
  GameObject& go = CreateObject(name);
  go.transform().SetPosition(pos);
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.SetSprite(Resources::LoadSprite(sprite));
  sr.SetSortingOrder(order);
  return sr;
}

void BuildExtras() {
  GameObject& sound = CreateObject("DemoSound");
  // The single source of the scene; DemoPiece finds it by type.
  sound.AddComponent<AudioSource>();

  auto& spinner = Extra("AnimatedPiece", "Blocks/NORMAL_RED", {-2.4f, kExtrasY, 0}, 500);
  // Equals the first key of the Idle pulse, so the animation starts without a change of size.
  spinner.transform().SetLocalScale({0.7f, 0.7f, 1});
  spinner.gameObject().AddComponent<Animator>().SetController(SpinnerController());

  // A selection ring sliding along the strip and back.
  auto& ring = Extra("SlidingRing", "Effects/Selection", {-0.8f, kExtrasY, 0}, 500);
  ring.transform().SetLocalScale({0.8f, 0.8f, 1});
  // One round takes 0.6 + 0.2 + 0.6 + 0.2 = 1.6 s and ends where the ring started, so the endless
  // loop has no jump.
  Tweens::Sequence(ring.gameObject())
      .Append(Tweens::Move(ring.transform(), {0.8f, kExtrasY, 0}, 0.6f).SetEase(Ease::InOutSine))
      .AppendInterval(0.2f)
      .Append(Tweens::Move(ring.transform(), {-0.8f, kExtrasY, 0}, 0.6f).SetEase(Ease::InOutSine))
      .AppendInterval(0.2f)
      .SetLoops(-1);

  // A glow that breathes in and out, and a star that turns.
  auto& glow = Extra("BreathingGlow", "Effects/Glow", {1.6f + 0.8f, kExtrasY, 0}, 500);
  Tweens::Fade(glow, 0.25f, 0.8f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  // Shares the glow's position and is sorted one higher, which keeps it in front.
  auto& star = Extra("TurningStar", "Effects/Star", {1.6f + 0.8f, kExtrasY, 0}, 501);
  star.transform().SetLocalScale({0.6f, 0.6f, 1});
  // Linear easing keeps the speed even across the loop's seam; an eased turn would slow down at
  // each round.
  Tweens::Rotate(star.transform(), {0, 0, -360}, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
}

void MakeSparks(GameObject& parent) {
  GameObject& go = CreateObject("Sparks", &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  // Without this the sparks of all 81 pieces would go off as the scene opens.
  ps.main.playOnAwake = false;
  ps.main.duration = 0.3f;
  ps.main.startLifetime = {0.35f, 0.6f};
  ps.main.startSpeed = {1.5f, 3.5f};
  ps.main.startSize = {0.2f, 0.35f};
  ps.main.startColor = {1, 0.9f, 0.5f, 1};
  ps.main.gravityModifier = 0.6f;
  // All 16 particles leave at time 0.
  ps.emission.bursts = {{0, 16}};
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 0.4f, 0.2f, 0});
  ps.sizeOverLifetime = {true, 1, 0.2f};
  ps.sprite = Resources::LoadSprite("Effects/Spark");
  // Above the pieces at 400 and the strip at 500 and 501, so no sprite of this scene covers the
  // sparks.
  ps.SetSortingOrder(2000);
}

void BuildDemo() {
  MakeBoardCamera();

  GameObject& title = MakeHeading("DemoTitle", "Engine demo", 5.0f, 6);
  Tweens::Scale(title.transform(), 1.06f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  BuildExtras();

  GameObject& board = CreateObject("Board");
  GameObject& maskGo = CreateObject("BoardMask", &board.transform());
  maskGo.transform().SetPosition({0, kBoardY, 0});
  maskGo.AddComponent<SpriteMask>().SetSize({9 * kCell, 9 * kCell});

  auto tile0 = Resources::LoadSprite("Board/Tile_0"), tile1 = Resources::LoadSprite("Board/Tile_1");
  std::vector<std::string> pieces = PieceSprites();
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      GameObject& tile = CreateObject("Tile", &board.transform());
      tile.transform().SetPosition(CellPosition(x, y));
      auto& tr = tile.AddComponent<SpriteRenderer>();
      // Cells with an odd x + y take the second sprite, which makes a chequered board.
      tr.SetSprite((x + y) % 2 ? tile1 : tile0);
      tr.SetSortingOrder(100);

      // Cells are filled row by row and start over when the sprites run out: with 30 sprites, cell
      // (3, 3) has number 30 and shows the first again. Sprites past the 81st are not shown.
      size_t i = size_t(y * 9 + x) % pieces.size();
      GameObject& piece = CreateObject("Piece " + pieces[i], &board.transform());
      piece.transform().SetPosition(CellPosition(x, y));
      piece.transform().SetLocalScale({0.72f, 0.72f, 1});
      auto& sr = piece.AddComponent<SpriteRenderer>();
      sr.SetSprite(Resources::LoadSprite(pieces[i]));
      sr.SetSortingOrder(400);
      sr.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
      // The size is in local units and the piece is scaled by 0.72, so dividing by it gives a
      // world size of 0.8, a whole cell with no gaps between neighbours.
      piece.AddComponent<BoxCollider2D>().SetSize({kCell / 0.72f, kCell / 0.72f});
      piece.AddComponent<DemoPiece>();
      MakeSparks(piece);
    }
}
}  // namespace

void RegisterDemoScene() { SceneManager::Register(kDemoScene, BuildDemo); }
