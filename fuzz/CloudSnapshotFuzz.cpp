// Cloud text restored into a profile: taken whole, or refused with the profile untouched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/GpgsSaveManager.h"
#include "core/PlayerData.h"
#include "core/SaveDataClass.h"
#include "engine/io/Json.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietStart();
  // One profile for the whole run (loading 1,100 guarded stars per input would leave little time to fuzz).
  static GpgsSaveManager* saver = nullptr;
  static PlayerData* profile = nullptr;
  if (!saver) {
    engine::App::Reset();
    engine::Prefs::Reload();
    EncryptedPlayerPrefs::Reset();
    auto& go = engine::CreateObject("Managers");
    profile = &go.AddComponent<PlayerData>();
    saver = &go.AddComponent<GpgsSaveManager>();
    profile->LoadData();
  }
  profile->SetGold(1234);
  saver->MergeWith(std::string(reinterpret_cast<const char*>(data), size));
  // Whatever came in, the profile must still make a snapshot that would be taken whole.
  auto after = engine::ParseJson(profile->ToJsonData(), "profile snapshot");
  std::string bad;
  if (!after || !engine::RecordMembersValid<SaveDataClass>(*after, &bad) || !SaveDataClass::StarsInRange(*after, &bad))
    __builtin_trap();
  return 0;
}
