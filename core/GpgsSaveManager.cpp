/*
 * Saves the profile as JSON bytes in a named cloud slot and restores it from there. Both
 * directions set the name and the direction flag, then share one asynchronous open; its answer
 * reads the flag to choose between committing the snapshot and reading the slot. Bytes that were
 * read are decoded, checked and handed to the profile. Service callbacks hold a handle instead of
 * a plain pointer, so a late answer cannot reach a destroyed manager.
 */
#include "core/GpgsSaveManager.h"

#include "core/IPopupHost.h"
#include "core/PlayerData.h"
#include "core/SaveDataClass.h"
#include "engine/core/Ref.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/sdk/GameServices.h"

using engine::Log;
using namespace engine::sdk;

namespace {
constexpr int kSuccessSave = 0, kSuccessLoad = 1, kFailedSave = 2, kFailedLoad = 3;

// An answer for a manager that is gone or going is dropped.
GpgsSaveManager* Alive(const engine::Ref<GpgsSaveManager>& self) {
  GpgsSaveManager* manager = self.get();
  return manager && !manager->isPendingDestroy() ? manager : nullptr;
}
}

// The caller opened the loading popup just before; an answer that comes after the popup timed out
// must not close whatever the player has opened since.
void GpgsSaveManager::CloseTopPopup() { IPopupHost::CloseTopLoadingPopup(); }

bool GpgsSaveManager::Authenticated() const { return GameServices::IsAuthenticated(); }

void GpgsSaveManager::SaveToCloud(const std::string& filename) {
  m_saveName = filename;
  if (!Authenticated()) {
    Log::Info("Not authenticated!");
    // The loading popup is closed before the text popup is shown, here and in the other handlers:
    // only the topmost popup is looked at, and a text popup opened first could cover it.
    CloseTopPopup();
    IPopupHost::TextLog(kFailedSave);
    return;
  }
  Log::Info("Saving progress to the cloud... filename: " + filename);
  // Set before the open, because SavedGameOpened reads it to choose between commit and read.
  m_saving = true;
  OpenSavedGame();
}

void GpgsSaveManager::LoadFromCloud(const std::string& filename) {
  m_saveName = filename;
  Log::Info("Loading game progress from the cloud.");
  m_saving = false;
  if (!SavedGames::HasClient()) {
    CloseTopPopup();
    IPopupHost::TextLog(kFailedLoad);
    return;
  }
  OpenSavedGame();
}

void GpgsSaveManager::OpenSavedGame() {
  engine::Ref<GpgsSaveManager> self(this);
  // A cached copy may answer instead of the network, and between conflicting copies the one with
  // the longest playtime wins.
  SavedGames::Open(m_saveName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                   [self](SavedGameRequestStatus status, const SavedMeta& game) {
                     if (auto* manager = Alive(self)) manager->SavedGameOpened(status, game);
                   });
}

void GpgsSaveManager::SavedGameOpened(SavedGameRequestStatus status, const SavedMeta& game) {
  engine::Ref<GpgsSaveManager> self(this);
  if (status == SavedGameRequestStatus::Success) {
    if (m_saving && !PlayerData::GetInstance()) {
      // An empty snapshot would overwrite the player's cloud save.
      Log::Warning("GpgsSaveManager: no profile to save; cloud save " + m_saveName + " left as it was");
      CloseTopPopup();
      IPopupHost::TextLog(kFailedSave);
    } else if (m_saving) {
      // The snapshot is built now, not when SaveToCloud was called, so changes made while the slot
      // was opening are included.
      SavedGames::Commit(game, ToBytes(), [self](SavedGameRequestStatus s, const SavedMeta& g) {
        if (auto* manager = Alive(self)) manager->SavedGameWritten(s, g);
      });
    } else {
      SavedGames::Read(game, [self](SavedGameRequestStatus s, const std::optional<Bytes>& data) {
        if (auto* manager = Alive(self)) manager->SavedGameLoaded(s, data);
      });
    }
    return;
  }
  Log::Warning("Error opening game: " + ToString(status));
  CloseTopPopup();
  IPopupHost::TextLog(m_saving ? kFailedSave : kFailedLoad);
}

void GpgsSaveManager::SavedGameWritten(SavedGameRequestStatus status, const SavedMeta& game) {
  CloseTopPopup();
  if (status == SavedGameRequestStatus::Success) {
    IPopupHost::TextLog(kSuccessSave);
    Log::Info("Game " + game.description + " written");
  } else {
    Log::Warning("Error saving game: " + ToString(status));
    IPopupHost::TextLog(kFailedSave);
  }
}

void GpgsSaveManager::SavedGameLoaded(SavedGameRequestStatus status, const std::optional<Bytes>& data) {
  if (status == SavedGameRequestStatus::Success) {
    Log::Info("SaveGameLoaded, success=" + ToString(status));
    ProcessCloudData(data);
  } else {
    Log::Warning("Error reading game: " + ToString(status));
    CloseTopPopup();
    IPopupHost::TextLog(kFailedLoad);
  }
}

// Absent data and empty data differ: bytes that are present but empty still go on to MergeWith,
// which reports a failed load.
void GpgsSaveManager::ProcessCloudData(const std::optional<Bytes>& cloudData) {
  if (!cloudData) {
    Log::Info("No data saved to the cloud yet...");
    return;
  }
  Log::Info("Decoding cloud data from bytes.");
  std::string text = FromBytes(*cloudData);
  Log::Info("Merging with existing game progress.");
  MergeWith(text);
}

// Nothing is combined: a valid snapshot replaces the profile's values and stars even where the
// local ones are higher, and stages past the end of its star array become 0. Only the push switch
// and the sign-in stay as they are.
void GpgsSaveManager::MergeWith(const std::string& other) {
  if (other.empty()) {
    Log::Info("Loaded save string doesn't have any content");
    CloseTopPopup();
    IPopupHost::TextLog(kFailedLoad);
    return;
  }
  // Text from outside: anything but a snapshot object leaves the profile as it is.
  auto json = engine::ParseJson(other, "cloud save " + m_saveName);
  std::optional<SaveDataClass> data;
  // Receives the name of the member that failed a check; it stays empty when the text was not a
  // snapshot at all.
  std::string bad;
  if (json && SaveDataClass::LooksLikeSnapshot(*json)) {
    // Taken whole or not at all: a member that would read as its default would wipe that part of the profile.
    if (engine::RecordMembersValid<SaveDataClass>(*json, &bad) && SaveDataClass::StarsInRange(*json, &bad))
      data = engine::RecordFromJson<SaveDataClass>(*json, "cloud save");
    else
      Log::Warning("GpgsSaveManager: cloud save " + m_saveName + " has a bad member \"" + bad + "\"; profile kept");
  }
  PlayerData* profile = PlayerData::GetInstance();
  if (!data || !profile) {
    // A bad member was already logged by name above, so only the two other causes are logged here.
    if (bad.empty())
      Log::Warning(!data ? "GpgsSaveManager: cloud save " + m_saveName + " is not a profile snapshot; profile kept"
                       : std::string("GpgsSaveManager: no profile to restore into"));
    CloseTopPopup();
    IPopupHost::TextLog(kFailedLoad);
    return;
  }
  // Also writes every profile key to the store, so the restored state survives a restart.
  profile->SetCloudData(*data);
  IPopupHost::TextLog(kSuccessLoad);
}

// Without a profile this gives zero bytes, which is why SavedGameOpened checks for one before it
// commits. The JSON also stays in saveString after the call.
Bytes GpgsSaveManager::ToBytes() {
  PlayerData* profile = PlayerData::GetInstance();
  saveString = profile ? profile->ToJsonData() : std::string();
  return Bytes(saveString.begin(), saveString.end());
}

std::string GpgsSaveManager::FromBytes(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
