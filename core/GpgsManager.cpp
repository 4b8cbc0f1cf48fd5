/*
 * Keeps the game service's sign-in flag and turns progress into leaderboard and achievement
 * reports. The ids are parsed from the config on first use and then kept, so the lookups and the
 * reports share one cached record. Sign-in is asynchronous: its answer sets the flag and is stored
 * in the profile, where the next start reads it to decide whether to sign in by itself. Score
 * posts wait for that flag.
 */
#include "core/GpgsManager.h"

#include <optional>
#include <vector>

#include "core/PlayerData.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/sdk/GameServices.h"
#include "play/StageManager.h"

using engine::Log;
using engine::sdk::GameServices;

struct GameServiceIds {
  std::string leaderboard;
  // Ids are paired with thresholds by position, so their order in the config matters: the third
  // stage id belongs to threshold 100.
  std::vector<std::string> stageAchievements;
  std::vector<std::string> starAchievements;
};

ENGINE_RECORD(GameServiceIds, leaderboard, stageAchievements, starAchievements)

namespace {

std::optional<GameServiceIds>& Cached() {
  static std::optional<GameServiceIds> ids;
  return ids;
}

const GameServiceIds& Ids() {
  auto& cached = Cached();
  if (cached) return *cached;
  constexpr const char* kName = "Config/GameServices";
  if (auto text = engine::Resources::LoadText(kName)) cached = engine::ParseRecord<GameServiceIds>(*text, kName);
  // A list of another length could pair ids with the wrong thresholds, so the whole record is
  // refused. A single empty achievement id passes here and is skipped in IdFor.
  bool ok = cached && !cached->leaderboard.empty() &&
            cached->stageAchievements.size() == GpgsManager::kStageThresholds.size() &&
            cached->starAchievements.size() == GpgsManager::kStarThresholds.size();
  if (!ok) {
    Log::Error("GpgsManager: res/Config/GameServices.json needs a leaderboard id, 7 stage and 8 star achievement ids; "
               "reports are skipped");
    // The empty record counts as loaded, so the error is logged once and the file is not read
    // again until ReloadIds. Its empty lists and leaderboard id make the lookups and score posts
    // do nothing.
    cached = GameServiceIds{};
  }
  return *cached;
}

// Matches the threshold exactly: with the stage table, 100 gives the third id and 120 gives none.
template <size_t N>
std::optional<std::string> IdFor(int num, const std::array<int, N>& thresholds, const std::vector<std::string>& ids) {
  for (size_t i = 0; i < N && i < ids.size(); ++i)
    if (thresholds[i] == num && !ids[i].empty()) return ids[i];
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GpgsManager::SetAchievementString(int num) {
  return IdFor(num, kStageThresholds, Ids().stageAchievements);
}

std::optional<std::string> GpgsManager::SetAchievementStarString(int num) {
  return IdFor(num, kStarThresholds, Ids().starAchievements);
}

std::string GpgsManager::LeaderboardId() { return Ids().leaderboard; }

// Destroys the record that Ids() refers to, so no reference from it may be held across this call.
void GpgsManager::ReloadIds() { Cached().reset(); }

void GpgsManager::InitGPGS() {
  bLogin_ = GameServices::IsAuthenticated();
  PlayerData* profile = PlayerData::GetInstance();
  if (profile && profile->IsGpgsLogin()) LoginGPGS();
}

void GpgsManager::LoginGPGS(std::function<void(bool)>) {
  if (GameServices::IsAuthenticated()) return;
  Log::Info("GameServices(savedGames=on, debugLog=off) config");
  // The answer may come after this manager is gone; the handle then gives null and the answer is
  // dropped.
  engine::Ref<GpgsManager> self(this);
  GameServices::Authenticate([self](bool result) {
    if (GpgsManager* m = self.get()) m->LoginCallbackGPGS(result);
  });
}

void GpgsManager::LoginCallbackGPGS(bool result) {
  // The run's own sign-in counts too, so leaderboard posts start without a restart.
  bLogin_ = result;
  // A failed sign-in is stored too, so InitGPGS does not try by itself at the next start.
  if (PlayerData* profile = PlayerData::GetInstance())
    profile->SetIsGpgsLogin(result);
  else
    Log::Warning("GpgsManager: no profile; the sign-in result is not stored");
}

void GpgsManager::LogoutGPGS() {
  if (!GameServices::IsAuthenticated()) return;
  GameServices::SignOut();
  bLogin_ = false;
  if (PlayerData* profile = PlayerData::GetInstance()) profile->SetIsGpgsLogin(false);
}

std::optional<std::string> GpgsManager::GetNameGPGS() const {
  if (!GameServices::IsAuthenticated()) return std::nullopt;
  return GameServices::PlayerName();
}

void GpgsManager::ReportHighStage(int stage) {
  if (!bLogin_) return;
  std::string id = LeaderboardId();
  if (id.empty()) return;
  GameServices::ReportScore(id, stage);
}

void GpgsManager::UpdateRecord() {
  int stage = StageManager::StageNumber;
  ReportHighStage(stage);
  Achievements(stage);
  // Only stages 1 to the current one count: at stage 3 with 3, 2 and 3 stars the sum is 8.
  int stars = 0;
  if (PlayerData* profile = PlayerData::GetInstance())
    for (int level = 1; level <= stage; ++level) stars += profile->GetLevelStartCount(level);
  AchievementStar(stars);
}

void GpgsManager::Achievements(int num) {
  for (int threshold : kStageThresholds) {
    // The table must stay ascending for this break. Stage 120 reports 10, 50 and 100, then stops
    // at 300; thresholds passed earlier are reported again on each call.
    if (threshold > num) break;
    if (auto id = SetAchievementString(threshold)) ReportProgress(*id, 100.0);
  }
}

void GpgsManager::AchievementStar(int num) {
  for (int threshold : kStarThresholds) {
    if (threshold > num) break;
    if (auto id = SetAchievementStarString(threshold)) ReportProgress(*id, 100.0);
  }
}

void GpgsManager::ReportProgress(const std::string& name, double) { GameServices::ReportProgress(name, 100.0); }

void GpgsManager::ShowAchievementUI() {
  UpdateRecord();
  if (!bLogin_) LoginGPGS();
  GameServices::ShowAchievementsUI();
}

void GpgsManager::ShowLeaderboardUI() {
  UpdateRecord();
  if (!bLogin_) LoginGPGS();
  GameServices::ShowLeaderboardUI(LeaderboardId());  // one request, signed in or not
}
