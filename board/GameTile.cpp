/*
 * Holds one board cell: its layout, background and border pieces, its stack of pieces, and the
 * answers to whether a piece may leave or enter. Setting gives the cell its kind and ConnectTile
 * its neighbours; LineSetting reads both, so it has to come after them. ReadLayersAgain sums up
 * the stack in one pass, and the gravity answers are built on that sum. AskDropAble and
 * AskDroppedAble keep those answers under the current DropState::board number. Layout and link
 * changes move that number on for all cells, while AddBlock and RemoveBlock make only their own
 * cell forget.
 */
#include "board/GameTile.h"

#include <algorithm>
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/Directions.h"
#include "board/TileManager.h"
#include "core/Singleton.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

using engine::Ref;
using engine::Vector2Int;
using engine::Vector3;

GameTile::GameTile() = default;

// Chains and neighbours may still name the cell; checks that read it must run again.
GameTile::~GameTile() { DropState::LayoutChanged(); }

void GameTile::Setting(Vector2Int _matrix, ETileKind _tileKind, EDirection _dropDirection) {
  IsBombActive = false;
  tile.Setting(_matrix, _tileKind, _dropDirection);
  DropState::LayoutChanged();
  bomingCount = 0;
  IsDamagedThisTurn = false;
  IsSideDrop = false;
  IsSwap = false;
  ApplyImage();
  // A drop direction of NONE or a diagonal leaves the earlier reverseDirection standing. LEFT (1)
  // gives 3 - 1 = 2, RIGHT.
  if (IsStraightDirection(_dropDirection)) reverseDirection = ReverseOf(_dropDirection);
}

void GameTile::ApplyImage() {
  ETileKind kind = TileKind();
  engine::SpriteRenderer* renderer = _renderer.get();
  if (!renderer) renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer) {
    std::shared_ptr<const engine::Sprite> sprite;
    // VOID and LADDER take their picture from a table indexed by kind. If a manager is absent or
    // the table is too short, the sprite stays empty and the renderer is given none.
    if (kind == ETileKind::VOID || kind == ETileKind::LADDER) {
      TileManager* tm = Singleton<TileManager>::GetInstance();
      size_t index = static_cast<size_t>(kind);
      if (tm && index < tm->tileSprites.size()) sprite = tm->tileSprites[index];
    } else if (BlockManager* bm = Singleton<BlockManager>::GetInstance()) {
      // The sum grows by one with each step right or down, so side neighbours pass different
      // numbers: (2,3) gives 5 and (3,3) gives 6.
      sprite = bm->GetTileSprite(Matrix().x + Matrix().y);
    }
    renderer->SetSprite(sprite);
  }
  bool turned = kind == ETileKind::LADDER && (DropDirection() == EDirection::LEFT || DropDirection() == EDirection::RIGHT);
  // Set for unturned cells too, so a cell that was a sideways ladder before loses its quarter
  // turn.
  transform().SetLocalEulerAngles(Vector3(0, 0, turned ? 90.f : 0.f));
}

namespace {
constexpr int kLineOrder = 150;    // over the cell, under every piece layer
constexpr float kArtScale = 0.8f;  // the art is drawn at 100 px to the unit, a cell is 0.8 units wide
// The index is the piece number passed to MakeLine, and LineSetting uses the EDirection value of a
// side as that number, so the order must not change.
constexpr const char* kLineSprites[8] = {"Board/Line_Top",          "Board/Line_Left",       "Board/Line_Right",
                                         "Board/Line_Bottom",       "Board/Corner_TopLeft",  "Board/Corner_TopRight",
                                         "Board/Corner_BottomLeft", "Board/Corner_BottomRight"};
}  // namespace

engine::GameObject& GameTile::MakeLine(int i) {
  engine::GameObject& line = engine::CreateObject("Line" + std::to_string(i), &transform());
  line.transform().SetLocalScale(Vector3(kArtScale, kArtScale, 1));
  auto& r = line.AddComponent<engine::SpriteRenderer>();
  r.SetSortingOrder(kLineOrder);
  r.SetSprite(engine::Resources::LoadSprite(kLineSprites[i]));
  lines[static_cast<size_t>(i)] = Ref<engine::GameObject>(&line);
  return line;
}

void GameTile::LineSetting() {
  // The pieces are made here, when the cell knows its neighbours: outside the editor only those shown (the
  // others would never come back), in the editor all eight, in their order, to be switched on and off.
  const bool editor = TileManager::IsEditorPresent();
  if (editor)
    for (int i = 0; i < 8; ++i)
      if (!lines[static_cast<size_t>(i)]) MakeLine(i).SetActive(false);
  // Everything is hidden first, so lines from an earlier call don't linger when the neighbours
  // have changed.
  for (auto& line : lines)
    if (auto* go = line.get()) go->SetActive(false);
  bool on[8] = {};
  ETileKind kind = TileKind();
  if (kind != ETileKind::VOID && kind != ETileKind::LADDER) {
    for (EDirection side : {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT}) {
      GameTile* n = GetConnectTileOrNull(side);
      // A side is drawn where the playable area ends: no neighbour, or one that is VOID or LADDER.
      on[static_cast<int>(side)] = !n || n->TileKind() == ETileKind::VOID || n->TileKind() == ETileKind::LADDER;
    }
    const int up = 0, left = 1, right = 2, down = 3;
    // A corner needs both of its sides. With no neighbour above or to the left, on[0] and on[1]
    // are set, so piece 4 joins them.
    on[4] = on[up] && on[left];
    on[5] = on[up] && on[right];
    on[6] = on[down] && on[left];
    on[7] = on[down] && on[right];
  }
  for (int i = 0; i < 8; ++i) {
    if (!on[i]) continue;
    if (engine::GameObject* go = lines[static_cast<size_t>(i)].get()) go->SetActive(true);
    else if (!editor) MakeLine(i);
  }
  if (editor) return;
  // Outside the editor the spare pieces never come back, so they go at once.
  for (auto& line : lines) {
    engine::GameObject* go = line.get();
    if (go && !go->activeSelf()) {
      engine::Destroy(*go);
      line = Ref<engine::GameObject>();
    }
  }
}

void GameTile::ConnectTile(GameTile* other, EDirection direction) {
  int i = static_cast<int>(direction);
  if (i < 0 || i >= 8 || !other) return;
  // A taken slot is left alone and the board does not count as changed; Clear has to empty it
  // before another neighbour can be linked.
  if (connectTiles[i]) return;
  connectTiles[i] = Ref<GameTile>(other);
  DropState::LayoutChanged();
}


void GameTile::SetEntranceTunnel(GameTile* entranceGameTile) {
  tunnelEntranceGameTile = Ref<GameTile>(entranceGameTile);
  DropState::LayoutChanged();
}
void GameTile::SetExitTunnel(GameTile* exitGameTile) {
  tunnelExitGameTile = Ref<GameTile>(exitGameTile);
  DropState::LayoutChanged();
}

Vector3 GameTile::GetPosition() const { return transform().localPosition(); }

void GameTile::SetIsBombing(bool value) {
  // Bombs overlap, so this counts: with two running, the first false leaves 1 and the cell is
  // still bombing. A false at 0 is ignored.
  if (value) ++bomingCount;
  else if (bomingCount > 0) --bomingCount;
}

static EDepth DepthOf(const GameBlock* b) { return b->Property().depth; }

const GameTile::Layers& GameTile::ReadLayersAgain() const {
  Layers l;
  l.stamp = piecesChanged_;
  // The raw size, dead references included, because ReadLayers compares it with blocks.size().
  l.count = blocks.size();
  for (const auto& r : blocks) {
    GameBlock* b = r.get();
    if (!b) continue;
    const BlockProperty& p = b->Property();
    l.any = true;
    // The "all" flags start true and one piece can clear them, so they also hold for an empty
    // stack; callers check any or normal first.
    if (!p.moveProperty.AnotherDrop) l.allAnotherDrop = false;
    if (!p.moveProperty.AnotherSwap) l.allAnotherSwap = false;
    if (p.depth == EDepth::NORMAL) {
      if (!l.normal) l.normal = b;
      ++l.normals;
      if (!p.moveProperty.Drop) l.normalsDrop = false;
      if (p.moveProperty.Swap) l.normalSwap = true;
    } else if (p.depth == EDepth::TOP) {
      l.top = b;
    }
  }
  layers_ = l;
  return layers_;
}

GameBlock* GameTile::GetBlockOrNULL(EDepth depth) const {
  if (depth == EDepth::NORMAL) return ReadLayers().normal;
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && DepthOf(b) == depth) return b;
  return nullptr;
}

GameBlock* GameTile::GetUppermostBlockOrNull() const {
  GameBlock* best = nullptr;
  for (const auto& r : blocks) {
    GameBlock* b = r.get();
    // The strict comparison keeps the earlier piece on a tie.
    if (b && (!best || static_cast<int>(DepthOf(b)) > static_cast<int>(DepthOf(best)))) best = b;
  }
  return best;
}

void GameTile::AddBlock(GameBlock* newBlock) {
  if (!newBlock) return;
  EDepth depth = DepthOf(newBlock);
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    GameBlock* b = it->get();
    if (b && DepthOf(b) == depth) {
      // A reverse iterator's base() points one past its element, so stepping once before base()
      // lands on the element itself. For the last of three pieces that is index 2, not the end.
      blocks.erase(std::next(it).base());
      break;
    }
  }
  blocks.emplace_back(newBlock);
  // Replacing a piece leaves the size unchanged, so the count check alone would miss it.
  // piecesChanged_ starts at 1 and only grows, so 0 forces a new read.
  layers_.stamp = 0;
  ForgetDropAnswers();
  DropState::LocalChanged();
}

void GameTile::RemoveBlock(GameBlock* block) {
  if (!block) return;
  auto it = std::find(blocks.begin(), blocks.end(), Ref<GameBlock>(block));
  if (it != blocks.end()) blocks.erase(it);
  layers_.stamp = 0;
  ForgetDropAnswers();
  DropState::LocalChanged();
}

void GameTile::Clear() {
  StopAllSequences();
  bombPopList.clear();
  blocks.clear();
  layers_.stamp = 0;
  DropState::LayoutChanged();
  for (auto& c : connectTiles) c = Ref<GameTile>();
  IsDamagedThisTurn = false;
}

template <class F>
bool GameTile::Kept(bool kept, F workOut) const {
  // The answer is worked out again only while proveDropAnswers is on; a difference is logged, yet
  // the kept answer is still returned.
  if (proveDropAnswers && kept != workOut())
    engine::Log::Error("GameTile: a kept gravity answer differs from the board at " + std::to_string(Matrix().x) + ", " +
                       std::to_string(Matrix().y));
  return kept;
}

bool GameTile::AskDropAble(EDirection direction) const {
  // Only two questions have a slot: NONE in 0 and the cell's own drop direction in 1. Other
  // directions are worked out on every call.
  const int k = direction == EDirection::NONE ? 0 : direction == DropDirection() ? 1 : -1;
  if (k < 0) return WorkOutDropAble(direction);
  const uint64_t at = DropState::board;
  if (dropAsked_ == at && leaves_[k].known)
    return Kept(Answer(leaves_[k]), [&] { return WorkOutDropAble(direction); });
  const Leaves l = WorkOutLeaves(direction);
  // If the board number moved during the work, the answer is returned but not kept, since it may
  // mix two states.
  if (DropState::board == at) {
    // One number covers all three answers, so the first one stored under a new number must wipe
    // the others; otherwise an answer from board 41 would pass as one from 42.
    if (dropAsked_ != at) dropAsked_ = at, takes_ = Takes{}, leaves_[0] = leaves_[1] = Leaves{};
    leaves_[k] = l;
  }
  return Answer(l);
}

bool GameTile::AskDroppedAble() const {
  const uint64_t at = DropState::board;
  if (dropAsked_ == at && takes_.known) {
    // This form records only that several normal pieces must be read, so their marks are looked up
    // afresh each time.
    if (takes_.form == kAllMarked) return WorkOutDroppedAble();
    return Kept(Answer(takes_), [&] { return WorkOutDroppedAble(); });
  }
  const Takes t = WorkOutTakes();
  if (DropState::board == at) {
    if (dropAsked_ != at) dropAsked_ = at, leaves_[0] = leaves_[1] = Leaves{};
    takes_ = t;
  }
  return t.form == kAllMarked ? WorkOutDroppedAble() : Answer(t);
}

GameTile::Leaves GameTile::WorkOutLeaves(EDirection direction) const {
  Leaves out;
  out.known = true;
  const Layers& l = ReadLayers();
  // Leaving needs a normal piece, every piece on the cell allowing AnotherDrop, and every normal
  // piece allowing Drop.
  if (!l.normal || !l.allAnotherDrop || !l.normalsDrop) return out;
  GameTile* exit = ExitTile();
  // A tunnel exit takes precedence: with one set, walls and the neighbour in that direction are
  // not looked at.
  if (direction != EDirection::NONE && !exit) {
    TileManager* tm = Singleton<TileManager>::GetInstance();
    if (tm && tm->CheckBarricade(Matrix(), direction)) return out;
    GameTile* target = GetConnectTileOrNull(direction);
    // Ladders are crossed; a ring of ladders (bad stage data) leads nowhere.
    if (target && target->TileKind() == ETileKind::LADDER) target = tm ? tm->LandingBeyondLadders(target) : nullptr;
    if (!target) return out;
    // The target is kept rather than its yes or no. When a piece lands there, the board number
    // stands still and only the target forgets its answers, so it must be asked each time.
    out.via = target;
    return out;
  }
  if (exit) out.via = exit;
  else out.value = true;
  return out;
}

GameTile::Takes GameTile::WorkOutTakes() const {
  Takes out;
  out.known = true;
  ETileKind kind = TileKind();
  if (kind == ETileKind::VOID || kind == ETileKind::LADDER || kind == ETileKind::START) return out;
  const Layers& l = ReadLayers();
  // The order matters: an empty cell accepts, then a single piece without AnotherDrop refuses.
  // With no normal piece the cell accepts; with one, the answer follows that piece's IsDropped
  // mark, read through the pointer, so marking it turns no into yes without new work.
  if (!l.any) out.form = kYes;
  else if (!l.allAnotherDrop) out.form = kNo;
  else if (l.normals == 0) out.form = kYes;
  else if (l.normals == 1) out.form = kIfMarked, out.mark = &l.normal->IsDropped;
  else out.form = kAllMarked;
  return out;
}

bool GameTile::WorkOutDroppedAble() const {
  const Takes t = WorkOutTakes();
  if (t.form != kAllMarked) return Answer(t);
  // One unmarked normal piece is enough to refuse; pieces of other layers are passed over here.
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && DepthOf(b) == EDepth::NORMAL && !b->IsDropped) return false;
  return true;
}

// Pop spreading and the cell queries live in GameTilePop.cpp.
