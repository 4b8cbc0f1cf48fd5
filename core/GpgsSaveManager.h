#pragma once
// Copies the profile snapshot to the game service's saved games and restores it, reporting the outcome
// with a text popup (0 "SuccessSave", 1 "SuccessLoad", 2 "Failed Save", 3 "Failed Load").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/sdk/SavedGames.h"

class GpgsSaveManager : public Singleton<GpgsSaveManager> {
 public:
  void SaveToCloud(const std::string& filename);
  void LoadFromCloud(const std::string& filename);
  bool Authenticated() const;

  // Completion handlers of the service; they run on the main thread.
  void SavedGameOpened(engine::sdk::SavedGameRequestStatus status, const engine::sdk::SavedMeta& game);
  void SavedGameWritten(engine::sdk::SavedGameRequestStatus status, const engine::sdk::SavedMeta& game);
  void SavedGameLoaded(engine::sdk::SavedGameRequestStatus status, const std::optional<engine::sdk::Bytes>& data);

  void ProcessCloudData(const std::optional<engine::sdk::Bytes>& cloudData);
  void MergeWith(const std::string& other);
  engine::sdk::Bytes ToBytes();
  static std::string FromBytes(const engine::sdk::Bytes& bytes);

  bool m_saving = false;
  std::string m_saveName = "game_save_name";
  std::string saveString;

 private:
  void OpenSavedGame();
  static void CloseTopPopup();
};
