/*
 * Keeps the sign-in flag, player name, best scores and achievement progress in one cached record
 * that mirrors a JSON file in the current data folder. Access goes through State(), which loads
 * the file on first use and again after the folder changes; methods that change the record then
 * write it out whole through SaveState(). Authenticate() puts its work on the main-thread queue,
 * while SignOut() and the two reports act at once.
 */
#include "engine/sdk/GameServices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/MainThread.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace engine::sdk {

namespace {

struct GameServicesState {
  bool signedIn = false;
  std::string playerName;
  std::map<std::string, int64_t> leaderboards;
  std::map<std::string, double> achievements;
};
ENGINE_RECORD(GameServicesState, signedIn, playerName, leaderboards, achievements)

bool gSignInResult = true;
std::string gLoadedFor;  // the data folder the cached state belongs to
bool gLoaded = false;
GameServicesState gState;

// The state of the current data folder, read again when the folder changed.
GameServicesState& State() {
  std::string dir = Paths::dataDir();
  if (gLoaded && gLoadedFor == dir) return gState;
  // Set before the read, so a missing or unreadable file is not tried again on every call;
  // Reload() or a folder change brings the next attempt.
  gLoaded = true;
  gLoadedFor = dir;
  // Cleared first, so a failed load cannot leave the previous folder's scores or sign-in in place.
  gState = {};
  bool missing = false;
  // `missing` separates a folder with no file yet, which starts signed out without a warning, from
  // a file that cannot be read.
  auto text = Files::ReadAll(GameServices::statePath(), &missing);
  if (text) {
    if (auto parsed = ParseRecord<GameServicesState>(*text, "gameservices.json"))
      gState = std::move(*parsed);
    else
      Log::Warning("GameServices: unreadable " + GameServices::statePath() + "; signed out");
  } else if (!missing) {
    Log::Warning("GameServices: cannot read " + GameServices::statePath() + "; signed out");
  }
  return gState;
}

void SaveState() {
  std::error_code ec;
  std::filesystem::create_directories(Paths::dataDir(), ec);
  Files::WriteAtomic(GameServices::statePath(), WriteRecord(State()));
}

}  // namespace

std::string GameServices::statePath() { return Paths::dataDir() + "/gameservices.json"; }

void GameServices::Reload() { gLoaded = false; }

bool GameServices::IsAuthenticated() { return State().signedIn; }

void GameServices::Authenticate(std::function<void(bool)> done) {
  // Taken at the call, so a SetSignInResult() made before the answer arrives affects only later
  // sign-ins.
  bool ok = gSignInResult;
  // The answer comes a frame later, as the service's would.
  MainThread::Post([done = std::move(done), ok] {
    // Looked up when the callback runs, so the answer lands in the folder that is current by then.
    // The record is saved before `done` is called, which therefore sees the new state.
    auto& state = State();
    state.signedIn = ok;
    state.playerName = ok ? "Player" : "";
    SaveState();
    Log::Info(std::string("GameServices: sign-in ") + (ok ? "succeeded" : "failed"));
    if (done) done(ok);
  });
}

// Scores and progress stay in the record, so LeaderboardScore() and AchievementProgress() still
// answer while signed out.
void GameServices::SignOut() {
  auto& state = State();
  state.signedIn = false;
  state.playerName.clear();
  SaveState();
  Log::Info("GameServices: signed out");
}

std::string GameServices::PlayerName() { return State().signedIn ? State().playerName : std::string(); }

void GameServices::ReportScore(std::string_view leaderboardId, int64_t score) {
  auto& state = State();
  if (!state.signedIn) {
    Log::Info("GameServices: not signed in; score for " + std::string(leaderboardId) + " not posted");
    return;
  }
  // emplace leaves an existing entry alone, so a first score is stored as it is, even a negative
  // one. Later ones go through max: with 500 stored, 300 changes nothing and 700 replaces it.
  auto [it, added] = state.leaderboards.emplace(std::string(leaderboardId), score);
  if (!added) it->second = std::max(it->second, score);
  SaveState();
  Log::Info("GameServices: score " + std::to_string(score) + " posted to " + std::string(leaderboardId));
}

void GameServices::ReportProgress(std::string_view achievementId, double percent) {
  auto& state = State();
  if (!state.signedIn) {
    Log::Info("GameServices: not signed in; progress of " + std::string(achievementId) + " not reported");
    return;
  }
  auto [it, added] = state.achievements.emplace(std::string(achievementId), percent);
  if (!added) it->second = std::max(it->second, percent);
  SaveState();
  Log::Info("GameServices: progress " + std::to_string(percent) + " reported for " + std::string(achievementId));
}

void GameServices::ShowAchievementsUI() {
  Log::Info(IsAuthenticated() ? "GameServices: achievements screen" : "GameServices: not signed in; no screen");
}

void GameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
  Log::Info(IsAuthenticated() ? "GameServices: leaderboard screen " + std::string(leaderboardId)
                              : std::string("GameServices: not signed in; no screen"));
}

void GameServices::SetSignInResult(bool ok) { gSignInResult = ok; }

std::optional<bool> GameServices::ParseSignInSetting(std::string_view value) {
  if (value == "ok") return true;
  if (value == "fail") return false;
  return std::nullopt;
}

// nullopt means no score was ever stored, which differs from a stored 0.
std::optional<int64_t> GameServices::LeaderboardScore(std::string_view leaderboardId) {
  const auto& boards = State().leaderboards;
  auto it = boards.find(std::string(leaderboardId));
  if (it == boards.end()) return std::nullopt;
  return it->second;
}

std::optional<double> GameServices::AchievementProgress(std::string_view achievementId) {
  const auto& list = State().achievements;
  auto it = list.find(std::string(achievementId));
  if (it == list.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine::sdk
