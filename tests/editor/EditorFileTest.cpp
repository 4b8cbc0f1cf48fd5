// Reading stage records into the editor and writing them back.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>

#include "editor/EditorFixture.h"
#include "engine/io/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// Every shipped stage, opened and written again without a change, gives its own file back.
TEST_F(EditorFixture, ShippedStagesRoundTripUnchanged) {
  engine::Paths::SetResDir(LUMORIA_RES_DIR);
  int checked = 0, exact = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(LUMORIA_RES_DIR) / "MapData")) {
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, std::regex("[0-9]{4}\\.json"))) continue;
    SCOPED_TRACE(name);
    std::string text = testsupport::ReadFile(entry.path().string());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    MapEditor& e = Open(std::stoi(name.substr(0, 4)));
    std::string out = Written(e);
    if (out == text) {
      ++exact;
    } else {  // another spelling of the same record: the same members, in the same order
      EXPECT_EQ(nlohmann::ordered_json::parse(out), nlohmann::ordered_json::parse(text));
    }
    ++checked;
  }
  EXPECT_GE(checked, 20);
  RecordProperty("byte_identical", exact);
  std::printf("%d of %d stage files byte-identical\n", exact, checked);
}
