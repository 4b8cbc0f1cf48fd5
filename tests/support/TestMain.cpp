#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/Paths.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Each test process writes into its own scratch folder, never into the user's data folder.
  std::string scratch = (std::filesystem::temp_directory_path() / "lumoria-test-XXXXXX").string();
  bool haveScratch = ::mkdtemp(scratch.data()) != nullptr;
  if (haveScratch) {
    engine::Paths::SetDataDir(scratch + "/data");
    engine::Paths::SetOutDir(scratch + "/out");
  }
  int rc = RUN_ALL_TESTS();
  if (haveScratch) {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  return rc;
}
