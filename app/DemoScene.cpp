#include "app/DemoScene.h"

#include <string>
#include <vector>

#include "app/TitleScene.h"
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

using namespace engine;

namespace {
constexpr float kCell = 0.8f;
constexpr float kBoardY = -0.4f;  // board centre; the title sits above

// Every colour of the plain and special blocks, then one of every other kind, then their other variants
// while cells are left.
std::vector<std::string> PieceSprites() {
  std::vector<std::string> first, rest;
  auto path = Resources::FindAsset("sprites/pieces", {"json"});
  auto text = path ? Files::ReadAll(*path) : std::nullopt;
  auto json = text ? ParseJson(*text, "pieces") : std::nullopt;
  if (json && json->is_object()) {
    for (const auto& [kind, entries] : json->items()) {
      if (!entries.is_array()) continue;
      bool block = kind == "NORMAL" || kind == "HORIZONTAL" || kind == "VERTICAL" || kind == "RHOMBUS" || kind == "X" ||
                   kind == "FISH" || kind == "COLOR_BOMB";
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
  if (first.empty()) {
    Log::Warning("Demo: no piece table; showing placeholders");
    first.push_back("Blocks/NORMAL_RED");
  }
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

Vector3 CellPosition(int x, int y) { return {(x - 4) * kCell, kBoardY + (4 - y) * kCell, 0}; }

// A click bursts sparks from the piece.
class DemoPiece : public Component {
 public:
  bool OnPointerDown(const PointerEvent&) override {
    if (auto* ps = GetComponentInChildren<ParticleSystem>(true)) {
      ps->Stop(true);
      ps->Play();
    }
    return true;
  }
};

void MakeSparks(GameObject& parent) {
  GameObject& go = CreateObject("Sparks", &parent.transform());
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.duration = 0.3f;
  ps.main.startLifetime = {0.35f, 0.6f};
  ps.main.startSpeed = {1.5f, 3.5f};
  ps.main.startSize = {0.12f, 0.22f};
  ps.main.startColor = {1, 0.9f, 0.5f, 1};
  ps.main.gravityModifier = 0.6f;
  ps.emission.bursts = {{0, 16}};
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 0.4f, 0.2f, 0});
  ps.sizeOverLifetime = {true, 1, 0.2f};
  ps.sprite = Resources::LoadSprite("Effects/Spark");
  ps.SetSortingOrder(2000);
}

void BuildDemo() {
  MakeBoardCamera();

  GameObject& title = CreateObject("DemoTitle");
  title.transform().SetPosition({0, 5.0f, 0});
  auto& t = title.AddComponent<WorldText>();
  t.SetText("Engine demo");
  t.SetFont("DejaVuSans-Bold");
  t.SetFontSize(6);
  t.SetColor({1, 0.85f, 0.35f, 1});
  t.SetOutlineWidth(0.06f);
  t.SetOutlineColor({0.3f, 0.1f, 0.4f, 1});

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
      tr.SetSprite((x + y) % 2 ? tile1 : tile0);
      tr.SetSortingOrder(100);

      size_t i = size_t(y * 9 + x) % pieces.size();
      GameObject& piece = CreateObject("Piece " + pieces[i], &board.transform());
      piece.transform().SetPosition(CellPosition(x, y));
      piece.transform().SetLocalScale({0.72f, 0.72f, 1});
      auto& sr = piece.AddComponent<SpriteRenderer>();
      sr.SetSprite(Resources::LoadSprite(pieces[i]));
      sr.SetSortingOrder(400);
      sr.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
      piece.AddComponent<BoxCollider2D>().SetSize({kCell / 0.72f, kCell / 0.72f});
      piece.AddComponent<DemoPiece>();
      MakeSparks(piece);
    }
}
}  // namespace

void RegisterDemoScene() { SceneManager::Register(kDemoScene, BuildDemo); }
