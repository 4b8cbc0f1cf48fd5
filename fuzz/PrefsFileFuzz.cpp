// A preference file as found on disk: loaded, read, changed and saved again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/io/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietStart();
  namespace fs = std::filesystem;
  const fs::path dir = fuzzsupport::DataDir();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());  // set-aside copies too
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Prefs::Reload();
  (void)engine::Prefs::GetInt("PresentLevel");
  (void)engine::Prefs::GetString("Gold_encryption_check");
  engine::Prefs::SetInt("Gold", 5);
  engine::Prefs::Save();
  engine::Prefs::Reload();
  if (engine::Prefs::GetInt("Gold", -1) != 5 && engine::Prefs::HasKey("Gold")) __builtin_trap();  // a save lost
  return 0;
}
