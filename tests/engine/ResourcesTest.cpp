/*
 * Drives resource and asset lookup against real files and symbolic links in a temporary folder.
 * The fixture points the process-wide resource folder at res inside it and puts the old paths back
 * afterwards. Tests load files by a name without extension and check both the result and the log,
 * because a missing file and a refused one both come back empty. Two tests also change the disk
 * between loads, to show that what an earlier load kept does not hide the change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {
struct ResFixture : ::testing::Test {
  TempDir dir;
  // These initialisers run when the fixture is constructed, before SetUp replaces the folder, so
  // they hold the values TearDown must restore.
  std::string oldRes = Paths::resDir();
  std::vector<std::string> oldRoots = Paths::assetRoots();
  void SetUp() override { Paths::SetResDir(dir / "res"); }
  void TearDown() override {
    Paths::SetResDir(oldRes);
    Paths::SetAssetRoots(oldRoots);
  }
};
}  // namespace

TEST_F(ResFixture, NamesTable) {
  struct Case { std::string name; bool ok; };
  // Dots are fine inside a segment, as in a.b-c_d, but a segment that is just . or .. is refused.
  // So are empty segments, a leading or trailing slash, backslashes, line breaks, percent signs,
  // parentheses and non-ASCII bytes.
  const Case cases[] = {
      {"MapData/0001", true}, {"PTutoData/TUTO0001", true}, {"Language/Chinese SW", true}, {"a.b-c_d", true},
      {"../x", false},        {"/etc/passwd", false},       {"a\\b", false},                 {"", false},
      {"a//b", false},        {"a/", false},                {"a/../b", false},               {"./a", false},
      {"a\nb", false},        {"Map%2e", false}, {"a(b)", false},            {"\xc3\xa9", false},
  };
  for (const auto& c : cases) {
    // A fresh capture per name, so a refusal logged for an earlier case cannot satisfy this one.
    Log::Capture cap;
    EXPECT_EQ(Resources::IsSafeName(c.name), c.ok) << '"' << c.name << '"';
    EXPECT_EQ(cap.Contains("refused name"), !c.ok) << '"' << c.name << '"';
  }
}

TEST_F(ResFixture, LoadTextReadsByNameAndMissingIsSilent) {
  WriteFile(dir / "res/MapData/0001.json", R"({"stageNum":1})");
  Log::Capture cap;
  EXPECT_EQ(Resources::LoadText("MapData/0001"), R"({"stageNum":1})");
  EXPECT_FALSE(Resources::LoadText("MapData/0002"));
  EXPECT_FALSE(Resources::LoadText("MapData"));  // a folder is not a resource
  EXPECT_TRUE(cap.lines().empty());

  // This path leads back to the file read above, so the refusal rests on the name alone and not on
  // where it ends up.
  EXPECT_FALSE(Resources::LoadText("../res/MapData/0001"));
  EXPECT_TRUE(cap.Contains("refused"));
}

TEST_F(ResFixture, LinkOutOfResIsRefused) {
  WriteFile(dir / "secret.json", "{}");
  WriteFile(dir / "res/Inside/ok.json", "{}");
  // Leak is a valid name, so the refusal has to come from where the link leads.
  std::filesystem::create_symlink(dir / "secret.json", dir / "res/Leak.json");
  std::filesystem::create_symlink(dir / "res/Inside", dir / "res/Alias");  // stays inside: fine
  Log::Capture cap;
  EXPECT_FALSE(Resources::LoadText("Leak"));
  EXPECT_TRUE(cap.Contains("leads outside"));
  EXPECT_EQ(Resources::LoadText("Alias/ok"), "{}");
}

// Texts are kept between loads by the file's stamp: a file found inside once and then swapped for a link out
// of res is refused, and one rewritten is read again.
TEST_F(ResFixture, AKeptFileSwappedForALinkOutIsRefusedAndARewrittenOneReadAgain) {
  namespace fs = std::filesystem;
  auto aged = [&](const std::string& rel, const std::string& text) {
    WriteFile(dir / rel, text);
    fs::last_write_time(dir / rel, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  aged("res/Kept.json", R"({"a":1})");
  auto first = Resources::LoadSharedText("Kept");
  auto again = Resources::LoadSharedText("Kept");
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->version, again->version);
  EXPECT_EQ(first->text, again->text);

  aged("res/Kept.json", R"({"a":22})");
  auto changed = Resources::LoadSharedText("Kept");
  ASSERT_TRUE(changed);
  EXPECT_NE(changed->version, first->version);
  EXPECT_EQ(*changed->text, R"({"a":22})");
  // Both texts are 8 bytes long, so size cannot tell them apart; the write time, now instead of an
  // hour ago, can.
  WriteFile(dir / "res/Kept.json", R"({"a":33})");  // same size, just written
  EXPECT_EQ(Resources::LoadText("Kept"), R"({"a":33})");

  aged("secret.json", R"({"s":1})");
  // The old file has to go first, since create_symlink fails when the path exists.
  fs::remove(dir / "res/Kept.json");
  fs::create_symlink(dir / "secret.json", dir / "res/Kept.json");
  Log::Capture cap;
  EXPECT_FALSE(Resources::LoadText("Kept"));
  EXPECT_TRUE(cap.Contains("leads outside"));
}

// A folder found inside once spares the resolution for its other files, as long as it is the same folder and
// the file is no link: a folder swapped for a link out, or a link out put in a kept folder, is refused.
TEST_F(ResFixture, FilesOfAKeptFolderAreRefusedOnceTheFolderOrTheFileLeadsOut) {
  namespace fs = std::filesystem;
  WriteFile(dir / "res/Sub/a.json", "{}");
  WriteFile(dir / "res/Sub/b.json", R"({"b":1})");
  WriteFile(dir / "secret.json", R"({"s":1})");
  WriteFile(dir / "outside/Sub/c.json", R"({"c":1})");
  Log::Capture cap;
  EXPECT_EQ(Resources::LoadText("Sub/a"), "{}");
  EXPECT_EQ(Resources::LoadText("Sub/b"), R"({"b":1})");  // same folder
  fs::create_symlink(dir / "secret.json", dir / "res/Sub/leak.json");
  EXPECT_FALSE(Resources::LoadText("Sub/leak"));
  EXPECT_TRUE(cap.Contains("leads outside"));

  fs::remove_all(dir / "res/Sub");
  fs::create_symlink(dir / "outside/Sub", dir / "res/Sub");
  // A second capture is needed because the first already holds a "leads outside" line from the
  // leak.
  Log::Capture cap2;
  // c.json exists behind the link, so an empty result here is a refusal and not a plain miss.
  EXPECT_FALSE(Resources::LoadText("Sub/c"));
  EXPECT_TRUE(cap2.Contains("leads outside"));

  // A folder that is a link inside the root is kept like any other.
  WriteFile(dir / "res/Real/d.json", R"({"d":1})");
  WriteFile(dir / "res/Real/e.json", R"({"e":1})");
  fs::create_symlink(dir / "res/Real", dir / "res/Alias");
  EXPECT_EQ(Resources::LoadText("Alias/d"), R"({"d":1})");
  EXPECT_EQ(Resources::LoadText("Alias/e"), R"({"e":1})");
  // Deletes the link itself and leaves the folder Real it points to.
  fs::remove(dir / "res/Alias");
  fs::create_symlink(dir / "outside/Sub", dir / "res/Alias");
  Log::Capture cap3;
  EXPECT_FALSE(Resources::LoadText("Alias/c"));
  EXPECT_TRUE(cap3.Contains("leads outside"));
}

TEST_F(ResFixture, FindAssetTriesRootsThenExtensions) {
  Paths::SetAssetRoots({dir / "a", dir / "b"});
  WriteFile(dir / "a/sprites/Blocks/Red.png", "png");
  WriteFile(dir / "b/sprites/Blocks/Red.svg", "svg");
  WriteFile(dir / "b/sprites/Blocks/Blue.svg", "svg");
  WriteFile(dir / "b/sound/Pop.wav", "wav");
  // Roots come before extensions: svg is listed first and b has a Red.svg, yet the png wins
  // because a is searched with both extensions before b.
  EXPECT_EQ(Resources::FindAsset("sprites/Blocks/Red", {"svg", "png"}), dir / "a/sprites/Blocks/Red.png");
  EXPECT_EQ(Resources::FindAsset("sprites/Blocks/Blue", {"svg", "png"}), dir / "b/sprites/Blocks/Blue.svg");
  // Extensions are accepted with or without the leading dot.
  EXPECT_EQ(Resources::FindAsset("sound/Pop", {".ogg", ".wav"}), dir / "b/sound/Pop.wav");
  EXPECT_FALSE(Resources::FindAsset("sound/None", {"wav"}));
  Log::Capture cap;
  EXPECT_FALSE(Resources::FindAsset("../a/sound/Pop", {"wav"}));
  EXPECT_TRUE(cap.Contains("refused"));
}
