/*
 * Runs one attempt at a stage: Init lowers the stage-end flags, GameStart loads the record into
 * moves, block mix and missions, and the pieces then report score and collected goals until the
 * run is won, skipped, continued or failed. Mission progress is held twice: the counts in
 * stageInfo.missions drop at once and decide the win, while uiMissionCounts drives the display and
 * can trail until an icon lands. Changes reach the display through SetUI and SetScoreUI, which
 * also awards the stars. Managers, display and screens are mostly checked for null before use, so
 * the rules still work on a bare board.
 */
#include "play/StageManager.h"
#include "play/TutorialController.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockManager.h"
#include "core/PlayerData.h"
#include "engine/core/GameObject.h"
#include "core/DynamicObjectPool.h"
#include "play/GameUI.h"
#include "play/ScoreMovement.h"
#include "core/DataContainer.h"
#include "core/StageMapData.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/PieceSound.h"
#include "board/TileManager.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/io/Log.h"
#include "engine/sdk/Analytics.h"
#include "play/EditorAutoMode.h"
#include "core/AdsManager.h"
#include "core/SoundManager.h"
#include "play/StageStatus.h"
#include "play/MissionCollectContainer.h"
#include "play/MissionItemRooting.h"
#include "engine/render/Camera.h"

namespace {
// Kinds whose collected pieces fly an icon to their mission slot.
const std::vector<EID> kCollectIDs = {
    EID::NORMAL,   EID::GOLD,         EID::ACTINIARIA,  EID::BIG_SIDE,    EID::BIG_SIDE_COLOR,
    EID::CLAM,     EID::DROP_RELIC1,  EID::DROP_RELIC2, EID::DROP_RELIC3, EID::GIFTBOX,
    EID::GLASS_COLOR, EID::RELIC_IN_INVISIBLE_BOX, EID::TABLET, EID::TIMEBOMB_ICE, EID::TIMEBOMB_LAVA,
    EID::TURN_BOX, EID::DOUBLE};
}  // namespace

// The score grows even without a display, but scoreLevel does not, because SetScoreUI returns
// before its star step when gameUI is empty.
void StageManager::AddScore(int score) {
  PreScore += score;
  SetScoreUI();
}

// The number is noted before the pool is asked, so the record is complete even when no text object
// can be had.
void StageManager::ShowScoreText(int score, engine::Vector2Int matrix, EColor color) {
  shownScoreTexts.push_back({score, matrix, color});
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::GameObject* text = pool ? pool->GetObjectForType("ScoreText", true) : nullptr;
  if (!text) return;
  if (auto* movement = text->GetComponent<ScoreMovement>()) movement->Setting(matrix, EDirection::UP, score, color);
}

// Takes one piece off the first matching mission. With a NORMAL red mission at 3, the mission
// count becomes 2 here, while the slot still shows 3 until the flight calls
// CollectMovingMissionItem. The index i is both mission and display slot, since GameStart fills
// the two lists in the same order.
void StageManager::CollectMission(EID id, EColor color, engine::Transform* startTransform, int value) {
  collectedMissions.push_back({id, color});
  auto& missions = GetMissions();
  int i = 0;
  for (; i < static_cast<int>(missions.size()); ++i) {
    MissionKind& m = missions[static_cast<size_t>(i)];
    // Colour separates missions for NORMAL pieces alone; for other kinds the first mission with
    // the ID takes the piece whatever its colour.
    if (m.ID != id || (id == EID::NORMAL && m.color != color)) continue;
    if (m.count <= 0) return;  // already done: the piece is taken and nothing else happens
    --m.count;
    break;
  }
  // The loop leaves i at the end of the list when nothing matched, so this tells a hit from a
  // miss.
  const bool found = i < static_cast<int>(missions.size());
  const bool slot = i < static_cast<int>(uiMissionCounts.size());
  // The editor's test play flies no icons and shows no particles: its slot number drops at once
  // and the display is redrawn.
  if (!IsEditorMode()) {
    if (!found) return;
    const auto& ids = collectIDs.empty() ? kCollectIDs : collectIDs;
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
      ShowCollectBlockAnim(id, color, startTransform, i, value);
      // Leaves before the slot count is touched; lowering it here as well would count the piece
      // twice once the icon lands.
      return;
    }
    if (slot) {
      --uiMissionCounts[static_cast<size_t>(i)];
      if (GameUI* ui = gameUI.get()) ui->ShowParticle_Mission(i);
    }
  } else if (slot) {
    --uiMissionCounts[static_cast<size_t>(i)];
  }
  SetUI();
}

// Works out both ends, the icon and the timing of a flight, then hands them to a pooled object.
// The slot number is lowered on landing, not here.
void StageManager::ShowCollectBlockAnim(EID id, EColor color, engine::Transform* startTransform, int index, int value) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::GameObject* go = pool ? pool->GetObjectForType("MissionItemRootingOb", false) : nullptr;
  MissionItemRooting* flight = go ? go->GetComponent<MissionItemRooting>() : nullptr;
  if (!flight) {
    // Without a flight the slot would never count the piece: it lands at once.
    CollectMovingMissionItem(index);
    SetUI();
    return;
  }
  // Raised after the early return, so that an icon that lands at once is not counted as being in
  // flight.
  ++CollectAnimCount;
  std::shared_ptr<const engine::Sprite> icon;
  // A coloured piece is looked up by its colour number, a colourless one by `value`. Without the
  // container the icon stays null and the flight still starts, so the count is not lost.
  if (MissionCollectContainer* icons = MissionCollectContainer::GetInstance())
    icon = icons->GetSpriteOrNull(id, color == EColor::NONE ? value : static_cast<int>(color));
  // The flight crosses from the board to the display: both ends in screen pixels, the display's space.
  engine::Vector2 start;
  if (startTransform) {
    const engine::Vector3 at = startTransform->position();
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(at) : at;
    start = {screen.x, screen.y};
  }
  // With no display or no such slot the target stays at the start point, and the flight still runs
  // to its landing.
  engine::Vector2 end = start;
  GameUI* ui = gameUI.get();
  if (engine::Transform* slot = ui ? ui->GetMissionTransform(index) : nullptr) end = {slot->position().x, slot->position().y};
  // Type 0 over 1.5 s serves the kinds not listed below, such as NORMAL or GOLD; the relics and
  // the tablet use type 1 and ACTINIARIA type 2, each over 0.8 s.
  int type = 0;
  float time = 1.5f;
  switch (id) {
    case EID::ACTINIARIA: type = 2; time = 0.8f; break;
    case EID::DROP_RELIC1:
    case EID::DROP_RELIC2:
    case EID::DROP_RELIC3:
    case EID::RELIC_IN_INVISIBLE_BOX:
    case EID::TABLET: type = 1; time = 0.8f; break;
    default: break;
  }
  flight->StartAnim(std::move(icon), start, end, index, type, true, time);
}

void StageManager::CollectMovingMissionItem(int index) {
  // Clear empties the list, so an icon that lands after it carries an index out of range and is
  // ignored.
  if (index < 0 || index >= static_cast<int>(uiMissionCounts.size())) return;
  --uiMissionCounts[static_cast<size_t>(index)];
  if (GameUI* ui = gameUI.get()) ui->ShowParticle_Mission(index);
}

void StageManager::AddPreMoveCount() {
  ++PreMoveCount;
  if (GameUI* ui = gameUI.get()) ui->MoveStarOn();
  SetUI();
}

void StageManager::AddStartMoveCount() {
  if (GameUI* ui = gameUI.get()) ui->ShowAddMoveCountPopup(1);
}

// The bonus sequence has to be stopped here because it runs on PreMoveCount, which this method
// leaves as it is; it would go on launching missiles on a cleared stage.
void StageManager::Clear() {
  CollectAnimCount = 0;
  StopAllSequences();
  stageInfo = StageInfo{};
  uiMissionCounts.clear();
  VictoryPopupShow = false;
  GameClear = false;
  if (GameUI* ui = gameUI.get()) ui->SetActiceFalse();
}

// Maps the share of maxScore to a bar position, with one band per star level: up to 0.4, 0.4 to
// 0.65, 0.65 to 0.9, then 0.9 to 1. On a 20-move stage maxScore is 16000, so a score of 6000 gives
// f = 0.375 at level 1 and a fill of 1.6 * 0.375 = 0.6. The clamps hold the bar inside its band
// until the next star is awarded.
float StageManager::ScoreBarFill(int level, float f) {
  float fill;
  switch (level) {
    case 0: fill = std::min(2.4f * f, 0.4f); break;
    case 1: fill = std::clamp(1.6f * f, 0.4f, 0.65f); break;
    case 2: fill = std::clamp(1.4f * f, 0.65f, 0.9f); break;
    default: fill = std::max(f, 0.9f); break;
  }
  // A score past 800 per move would overfill the bar, and a broken share must not reach it.
  return std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
}

void StageManager::SetScoreUI() {
  GameUI* ui = gameUI.get();
  if (!ui) return;
  // The score text follows every change; left to the next full refresh it would lag behind a move's pops.
  ui->SetScore(PreScore);
  const float f = static_cast<float>(PreScore) * maxScoreCache;
  const int thresholds[] = {star1Score, star2Score, star3Score};
  // Testing scoreLevel < 3 first keeps the index inside the array. One star is given per call, so
  // a jump from 0 past two thresholds needs two calls to show both.
  if (scoreLevel < 3 && PreScore >= thresholds[scoreLevel]) {
    ui->StarOn(scoreLevel);
    ++scoreLevel;
  }
  // Uses the level after a possible rise, so the bar enters the new star's band in the same call.
  ui->SetScoreBar(ScoreBarFill(scoreLevel, f));
}

// Icons come from the live missions but numbers from uiMissionCounts, so pieces still in flight
// are not yet subtracted on screen. As it ends in SetScoreUI, a refresh can also award a star.
void StageManager::SetUI() {
  GameUI* ui = gameUI.get();
  if (!ui) return;
  ui->SetStageNumber(StageNumber);
  ui->SetScore(PreScore);
  ui->SetMoveCount(PreMoveCount);
  const auto& missions = GetMissions();
  BlockManager* bm = BlockManager::GetInstance();
  for (size_t i = 0; i < missions.size(); ++i) {
    const MissionKind& m = missions[i];
    std::shared_ptr<const engine::Sprite> icon;
    // A NORMAL mission needs the sprite of its colour; other kinds have one mission sprite per ID.
    if (bm) icon = m.ID == EID::NORMAL ? bm->GetBlockSprite(EID::NORMAL, m.color, 1) : bm->GetMissionSprite(m.ID);
    ui->SetMissionImage(static_cast<int>(i), std::move(icon));
  }
  for (size_t i = 0; i < uiMissionCounts.size(); ++i) ui->SetMissionCount(static_cast<int>(i), uiMissionCounts[i]);
  if (PlayerData* pd = PlayerData::GetInstance())
    ui->SetItemCount(pd->ItemHammer(), pd->ItemCross(), pd->ItemBomb(), pd->ItemColor());
  SetScoreUI();
}

// Loads the stage and derives the score goals from its moves. The stage-end flags and
// stageFailNumber are not touched here; Init resets those.
void StageManager::GameStart() {
  IsSkipOn = false;
  IsSkipAble = true;
  CollectAnimCount = 0;
  ComboCount = 0;

  stageInfo = StageInfo{};
  DataContainer* data = DataContainer::GetInstance();
  // The editor asks for map -1, its test map, in place of a stage number.
  DataContainer::MapPtr map = data ? data->GetMapDataOrNULL(IsEditorMode() ? -1 : StageNumber) : nullptr;
  if (map) {
    stageInfo.moveCount = map->moveCount;
    for (int code : map->basicBlocks) {
      BasicBlockCode b = BasicBlockCode::Decode(code);
      stageInfo.AddBasicBlock(BlockInfo(b.id, b.color, 1, 0), static_cast<float>(b.weight));
    }
    for (int code : map->missions) {
      // Skipping empty slots closes the gaps, so mission index and display slot stay equal.
      if (code == MissionCode::kEmptySlot) continue;
      MissionCode m = MissionCode::Decode(code);
      stageInfo.AddMissions(MissionKind(m.id, m.color, m.count));
    }
  }

  // Without a record the thresholds are those of 0 moves, not the previous test play's.
  const int moves = stageInfo.moveCount;
  // For 20 moves this gives a full bar at 16000 and stars at 4000, 8000 and 12000.
  maxScore = moves * 800;
  star3Score = moves * 600;
  star2Score = moves * 400;
  star1Score = moves * 200;
  // Kept as a reciprocal so that each score change costs a multiplication; 0 for a stage without
  // moves avoids a division by zero and leaves the share at 0.
  maxScoreCache = maxScore > 0 ? 1.0f / static_cast<float>(maxScore) : 0.0f;

  PreScore = 0;
  PreMoveCount = stageInfo.moveCount;
  uiMissionCounts.clear();
  for (const MissionKind& m : stageInfo.missions) uiMissionCounts.push_back(m.count);
  if (collectIDs.empty()) collectIDs = kCollectIDs;
  if (!IsEditorMode()) engine::Log::Info("stage " + std::to_string(StageNumber) + " starts with " + std::to_string(PreMoveCount) + " moves");
  // Comes last because it reads the score, moves, missions and thresholds set above.
  SetUI();
}

std::optional<BlockInfo> StageManager::GetBlockInfo() const { return stageInfo.GetRandomBlock(engine::Random::Game()); }
std::optional<BlockInfo> StageManager::GetNormalBlockInfo() const {
  return stageInfo.GetRandomNormalBlock(engine::Random::Game());
}

// Leaves the stage empty until GameStart reads the record. BeforeStars is read here so that it
// holds the stars from before this run.
void StageManager::Init() {
  CollectAnimCount = 0;
  stageInfo = StageInfo{};
  IsShowFiveCount = false;
  VictoryLogicShow = false;
  BonusBombSettingEnd = false;
  VictoryPopupShow = false;
  GameClear = false;
  stageFailNumber = 0;
  ClearMoveCount = 0;
  collectIDs = kCollectIDs;
  if (TutorialController* tc = tutorialController.get()) tc->Init();
  if (PlayerData* pd = PlayerData::GetInstance()) BeforeStars = pd->GetLevelStartCount(StageNumber);
}

// Counts the move down and also advances the tile manager's drop-relic counter by one, so both
// keep step with player moves.
void StageManager::Move() {
  --PreMoveCount;
  if (TileManager* tm = TileManager::GetInstance()) tm->SetDropRelicCount(tm->GetDropRelicCount() + 1);
  SetUI();
}

void StageManager::ComboEnd() {
  if (screens) screens->ShowComboPopup(ComboCount);
  ComboCount = 0;
}

// An empty mission list counts as done, while a missing tile manager counts as not done. Further
// missions in the list are not looked at.
bool StageManager::IsMissionClearInPreMap() const {
  if (stageInfo.missions.empty()) return true;
  TileManager* tm = TileManager::GetInstance();
  if (!tm) return false;
  const EID id = stageInfo.missions.front().ID;
  switch (id) {
    case EID::GOLD:
    case EID::RELIC_IN_INVISIBLE_BOX:
    case EID::GLASS_COLOR:
    case EID::CLAM:
    case EID::TURN_BOX:
    case EID::DOUBLE: {
      BlockManager* bm = BlockManager::GetInstance();
      if (!bm) return false;
      // One block of the kind on a visible tile is enough to keep the sub-map open; those outside
      // the view do not matter.
      for (GameBlock* b : bm->GetBlocksToUseID(id))
        if (tm->IsPreViewTile(b->Tile())) return false;
      return true;
    }
    case EID::JAM: {
      // Jam has to cover the whole view: with 30 normal, 1 start and 1 end tile visible, the
      // sub-map is done at exactly 32 visible jam blocks.
      int cells = tm->GetPreViewTile(ETileKind::NORMAL) + tm->GetPreViewTile(ETileKind::START) +
                  tm->GetPreViewTile(ETileKind::END);
      int jams = 0;
      if (BlockManager* bm = BlockManager::GetInstance())
        for (GameBlock* b : bm->GetBlocksToUseID(EID::JAM))
          if (tm->IsPreViewTile(b->Tile())) ++jams;
      return cells == jams;
    }
    case EID::TABLET: return !tm->IsTabletInPreViewTile();
    case EID::BIG_SIDE: return !tm->IsBigObjInPreViewTile(id);
    case EID::DROP_RELIC1:
    case EID::DROP_RELIC2:
    case EID::DROP_RELIC3: return tm->CheckRelicMultimap(id);
    // Other kinds, NORMAL among them, do not hold the sub-map back.
    default: return true;
  }
}

// Shows at most once between two calls of Init, which lowers the flag again; a continue in this
// class does not re-arm it.
void StageManager::ShowFiveCountPopup() {
  if (IsShowFiveCount || IsEditorMode()) return;
  PlayClip(&SoundManager::ShowFiveCount);
  ++requests.fiveCount;
  if (screens) screens->ShowFiveCountPopup();
  IsShowFiveCount = true;
}

void StageManager::SetShufflePopup() {
  ++requests.shuffle;
  if (screens) screens->ShowShufflePopup();
}

namespace {
void LogStageEvent(const char* name, std::vector<engine::sdk::AnalyticsParam> params) {
  engine::sdk::Analytics::LogEvent(name, std::move(params));
}
}  // namespace

// The count is passed on unchanged; ContinueStage and rewardContinue raise it when the offer is
// answered.
void StageManager::ShowFailPopup() {
  ++requests.fail;
  if (screens) screens->ShowFailPopup(stageFailNumber);
}

void StageManager::ShowClearPopup() {
  // The skip and the end of the bonus may both get here; the result opens once.
  if (GameClear) return;
  ++requests.clear;
  if (AdsManager* ads = AdsManager::GetInstance()) {
    ads->IsShowRewardAD = false;
    ads->LoadRewardAds();
  }
  // Progress only moves forward: replaying stage 5 with level 12 reached changes neither the level
  // nor isStageClear.
  if (PlayerData* pd = PlayerData::GetInstance(); pd && pd->PresentLevel() < StageNumber) {
    pd->SetPresentLevel(StageNumber);
    StageStatus::isStageClear = true;
  }
  engine::Log::Info("stage " + std::to_string(StageNumber) + " clear: score " + std::to_string(PreScore) + ", " +
                    std::to_string(std::max(1, scoreLevel)) + " stars");
  if (screens) screens->ShowClearPopup(std::max(1, scoreLevel));
  // Sends ClearMoveCount, since PreMoveCount may already have been spent by the bonus or the skip.
  LogStageEvent(EditorAutoModeControll::_isAutoMode ? "Auto_Stage_Clear" : "Stage_Clear",
                {{"StageNumber", std::to_string(StageNumber)}, {"MoveCount", std::to_string(ClearMoveCount)}});
  // The editor's test play ends its attempts itself; only the stage scene's automatic mode moves on here.
  if (EditorAutoModeControll::_isAutoMode && !IsEditorMode()) EditorAutoModeControll::NextStageSceneAttempt();
}

void StageManager::ShowVictoryPopup() {
  ++requests.victory;
  // Has to be taken before the bonus starts, as BonusSequence counts PreMoveCount down to 0.
  ClearMoveCount = PreMoveCount;
  if (GameUI* ui = gameUI.get()) ui->GameClear();
  if (screens) screens->ShowVictoryPopup();
}

void StageManager::ShowBonusBomb() {
  ++requests.bonusBomb;
  StartSequence(BonusSequence());
}

// Suspends after each missile and tests the count again on resuming, so 5 moves left take about
// 0.5 s before the end flag rises. With none left the flag rises without a wait, and without a
// block manager the moves still run down.
engine::Sequence StageManager::BonusSequence() {
  if (PreMoveCount > 0) engine::Log::Info("bonus: " + std::to_string(PreMoveCount) + " moves left become missiles");
  while (PreMoveCount > 0) {
    --PreMoveCount;
    SetUI();
    if (BlockManager* bm = BlockManager::GetInstance()) bm->CreateChangeBlockMissile(MissileStart());
    co_await engine::WaitSeconds{0.1f};
  }
  BonusBombSettingEnd = true;
}

// Returns null without a display and the counter's own transform without a camera. Otherwise it
// returns one helper object, created once and moved on each call, so a caller that needs the point
// later must copy the position.
engine::Transform* StageManager::MissileStart() {
  GameUI* ui = gameUI.get();
  engine::Transform* counter = ui ? ui->GetMoveCountTransform() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!counter || !camera) return counter;
  // The counter sits on the screen-space display; the missiles fly in the board's world.
  if (!missileStart_) missileStart_ = engine::Ref<engine::GameObject>(&engine::CreateObject("MissileStart"));
  const engine::Vector3 screen = counter->position();
  engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
  world.z = 0;
  missileStart_->transform().SetPosition(world);
  return &missileStart_->transform();
}

void StageManager::SkipClearBomb() {
  // GameClear, raised at the end, makes a second touch do nothing, so the points cannot be added
  // twice.
  if (!IsSkipAble || GameClear) return;
  // Each move left is worth 2000 points: 5 moves add 10000. This must come before the count is
  // zeroed below.
  PreScore += PreMoveCount * 2000;
  // The moves are spent as points: no missile flies behind the result, and the machine rests.
  PreMoveCount = 0;
  StopAllSequences();
  // SetScoreUI gives one star per call, so three calls cover a rise from 0 to 3 and the fourth
  // only repaints. It runs before the result opens because ShowClearPopup reads scoreLevel.
  for (int i = 0; i < 4; ++i) SetScoreUI();
  IsSkipOn = true;
  ShowClearPopup();
  // Set after the call, since ShowClearPopup returns at once when GameClear is already true.
  GameClear = true;
}

void StageManager::SetSkipText(bool show) {
  if (screens) screens->SetSkipText(show);
}

// Without player data nothing happens. The extra moves are not added here; they arrive through the
// popup, one AddPreMoveCount at a time.
void StageManager::ContinueStage() {
  PlayerData* pd = PlayerData::GetInstance();
  if (!pd) return;
  const int price = ContinuePrice(stageFailNumber);
  if (pd->Gold() < price) {
    // A refused offer still raises the next price: with 400 gold at the first offer the count
    // becomes 1, and the next one asks 700.
    ++stageFailNumber;
    return;
  }
  pd->SetGold(pd->Gold() - price);
  BlockManager* bm = BlockManager::GetInstance();
  if (bm) bm->IsSwapAble = true;
  if (screens) screens->ShowAddMoveCountPopup(0);
  // Specials build up with the offers already made: none at count 0, RHOMBUS at 1, RHOMBUS and
  // COLOR_BOMB from 2. The count is therefore raised after these lines.
  if (bm && stageFailNumber >= 1) bm->SetBlockToItem(EID::RHOMBUS);
  if (bm && stageFailNumber >= 2) bm->SetBlockToItem(EID::COLOR_BOMB);
  PlayClip(&SoundManager::GetFiveCount);
  engine::Log::Info("continue for " + std::to_string(price) + " gold");
  ++stageFailNumber;
}

// Raises stageFailNumber too, so a gold offer after a video costs the next step: 700 after one
// free continue.
void StageManager::rewardContinue() {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->IsSwapAble = true;
  if (screens) screens->ShowAddMoveCountPopup(0);
  PlayClip(&SoundManager::GetFiveCount);
  engine::Log::Info("continue for a reward video");
  ++stageFailNumber;
}

void StageManager::GameOver() {
  ++gameOverCount;
  engine::Log::Info("stage " + std::to_string(StageNumber) + ": the board cannot be reshuffled");
  if (screens) screens->ShowMissionFail();
}

void StageManager::MissionFail() {
  if (screens) screens->ShowMissionFail();
}

// Only pauses the music; score, moves and flags stay as they are.
void StageManager::GiveUpStage() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->PauseBGM();
}

// The hand can belong to the screens or to the tutorial, so both are told, and the tutorial's
// highlight is closed with it.
void StageManager::HideHand() {
  ++requests.hideHand;
  if (screens) screens->HideHand();
  if (TutorialController* tc = tutorialController.get()) {
    tc->HideHand();
    tc->CloseHighlight();
  }
}
