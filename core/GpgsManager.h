#pragma once
// Signs the player in to the game service (remembered in the profile for a silent sign-in next start), posts the
// stage reached to the leaderboard and unlocks the stage and star achievements. Ids come from
// res/Config/GameServices.json.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"

class GpgsManager : public Singleton<GpgsManager> {
 public:
  // One threshold table each, shared by the unlock steps and the id lookups.
  static constexpr std::array<int, 7> kStageThresholds = {10, 50, 100, 300, 500, 700, 1000};
  static constexpr std::array<int, 8> kStarThresholds = {100, 300, 500, 700, 900, 1000, 3000, 5000};

  bool bLogin() const { return bLogin_; }
  void SetbLogin(bool value) { bLogin_ = value; }

  void InitGPGS();
  void LoginGPGS(std::function<void(bool)> callBackFunction = {});
  void LoginCallbackGPGS(bool result);
  void LogoutGPGS();
  std::optional<std::string> GetNameGPGS() const;

  void ReportHighStage(int stage);
  void UpdateRecord();
  void Achievements(int num);
  void AchievementStar(int num);
  void ReportProgress(const std::string& name, double progress);
  void ShowAchievementUI();
  void ShowLeaderboardUI();

  // The id of a threshold of the tables above; none for any other number.
  static std::optional<std::string> SetAchievementString(int num);
  static std::optional<std::string> SetAchievementStarString(int num);
  static std::string LeaderboardId();
  static void ReloadIds();  // tests

 private:
  bool bLogin_ = false;
};
