#pragma once
// Local stand-in for the phone's game service: a sign-in flag, leaderboards and achievements, kept in
// <data>/gameservices.json. Another data folder is another device. Completions arrive on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

struct GameServices {
  static bool IsAuthenticated();
  // Signs in with the configured result; `done(result)` runs on the main thread.
  static void Authenticate(std::function<void(bool)> done);
  static void SignOut();
  static std::string PlayerName();  // empty while signed out

  // Ignored (logged) while signed out. A leaderboard keeps the best score; progress never goes down.
  static void ReportScore(std::string_view leaderboardId, int64_t score);
  static void ReportProgress(std::string_view achievementId, double percent);
  static void ShowAchievementsUI();
  static void ShowLeaderboardUI(std::string_view leaderboardId = {});

  // What the next sign-in answers (--gs-signin ok|fail); default ok.
  static void SetSignInResult(bool ok);
  static std::optional<bool> ParseSignInSetting(std::string_view value);  // "ok" / "fail"

  // Tests and the stand-in's own records.
  static std::optional<int64_t> LeaderboardScore(std::string_view leaderboardId);
  static std::optional<double> AchievementProgress(std::string_view achievementId);
  static std::string statePath();
  static void Reload();  // forget the cached state (read the data folder's file again)
};

}  // namespace engine::sdk
