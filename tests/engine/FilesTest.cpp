/*
 * Exercises file writing against real folders in a temporary directory: atomic writes, line
 * appends, refusal of paths that leave their root, read-only folders and the clean-up of abandoned
 * temp files. The fixture points the output and data roots into that directory for each test and
 * puts the old ones back afterwards. Results are checked on disk, and the log is captured where a
 * refusal must be reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "support/Child.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {
struct FilesFixture : ::testing::Test {
  TempDir dir;
  // Member initialisers run before SetUp, so these hold the roots as they were before the test
  // redirects them.
  std::string oldOut = Paths::outDir(), oldData = Paths::dataDir();
  void SetUp() override {
    Paths::SetOutDir(dir / "out");
    Paths::SetDataDir(dir / "data");
  }
  void TearDown() override {
    Paths::SetOutDir(oldOut);
    Paths::SetDataDir(oldData);
    // Must follow the restored data folder, so that preferences are read from there and later
    // tests do not see values from the temporary one.
    Prefs::Reload();
  }
};
}  // namespace

TEST_F(FilesFixture, WritesInsideTheirRootAndRefusesTheRest) {
  EXPECT_TRUE(Files::WriteTextAtomic("0012.json", "{}"));
  EXPECT_TRUE(Files::WriteTextAtomic("WorldMapDecoData/01_03.json", "deco"));
  EXPECT_TRUE(Files::WriteTextAtomic("savedgames/SaveData.bin", "bytes", Files::Root::Data));
  EXPECT_EQ(ReadFile(dir / "out/0012.json"), "{}");
  EXPECT_EQ(ReadFile(dir / "out/WorldMapDecoData/01_03.json"), "deco");
  EXPECT_EQ(ReadFile(dir / "data/savedgames/SaveData.bin"), "bytes");
  EXPECT_TRUE(Files::WriteTextAtomic("0012.json", "{\"v\":2}"));
  EXPECT_EQ(ReadFile(dir / "out/0012.json"), "{\"v\":2}");

  fs::create_directories(dir / "elsewhere");
  // "link/x.json" has nothing odd in its text, but the link leads out of the root. Only a check of
  // where the path really ends up can refuse it.
  fs::create_symlink(dir / "elsewhere", dir / "out/link");
  for (const char* bad : {"../x", "/etc/passwd", "a\\b", "", "a//b", "a/../../x", "dir/", "link/x.json"}) {
    Log::Capture cap;
    EXPECT_FALSE(Files::WriteTextAtomic(bad, "x")) << bad;
    EXPECT_FALSE(Files::AppendLine(bad, "x")) << bad;
    // One message from the write and one from the append.
    EXPECT_GE(cap.Count("Files:"), 2) << bad;
  }
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(FilesFixture, AppendLineAddsWholeLines) {
  EXPECT_TRUE(Files::AppendLine("logs/run.jsonl", "{\"a\":1}", Files::Root::Data));
  EXPECT_TRUE(Files::AppendLine("logs/run.jsonl", "{\"b\":2}", Files::Root::Data));
  EXPECT_EQ(ReadFile(dir / "data/logs/run.jsonl"), "{\"a\":1}\n{\"b\":2}\n");
}

// Root ignores permissions, so the child drops to an unprivileged user first.
TEST_F(FilesFixture, ReadOnlyFolderReturnsFalseAndKeepsTheOldFile) {
  std::string ro = dir / "ro", ro2 = dir / "ro2";
  WriteFile(ro + "/keep.txt", "old");
  WriteFile(ro2 + "/prefs.json", "{broken");
  WriteFile(ro + "/prefs.json", R"({"format":1,"entries":{"a":{"i":1}}})");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(ro.c_str(), 0555);
  ::chmod(ro2.c_str(), 0555);
  // Runs in a child process because dropped privileges cannot be regained, and so that the changed
  // roots and preferences do not reach the other tests. Each failed check sets its own bit: a
  // result of 18 means checks 2 and 16 failed.
  int rc = testsupport::RunChild([&] {
    // The group goes first, since after setuid the process no longer has the right to change it.
    // 77 tells the parent to skip.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 77;
    Paths::SetOutDir(ro);
    Paths::SetDataDir(ro);
    Log::Capture cap;
    int fails = 0;
    if (Files::WriteTextAtomic("keep.txt", "new")) fails |= 1;
    if (Files::WriteTextAtomic("sub/new.txt", "new")) fails |= 2;
    if (!cap.Contains(ro + "/keep.txt")) fails |= 4;
    Prefs::Reload();
    if (Prefs::GetInt("a") != 1) fails |= 8;
    Prefs::SetInt("a", 2);
    if (Prefs::Save()) fails |= 16;
    // An unreadable file that cannot be moved aside is never overwritten.
    Paths::SetDataDir(ro2);
    Prefs::Reload();
    if (!cap.Contains("cannot be moved aside")) fails |= 32;
    Prefs::SetInt("a", 3);
    if (Prefs::Save()) fails |= 64;
    return fails;
  });
  ::chmod(ro.c_str(), 0755);
  ::chmod(ro2.c_str(), 0755);
  if (rc == 77) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadFile(ro + "/keep.txt"), "old");
  EXPECT_EQ(ReadFile(ro + "/prefs.json"), R"({"format":1,"entries":{"a":{"i":1}}})");
  EXPECT_FALSE(fs::exists(ro + "/sub"));
  EXPECT_EQ(ReadFile(ro2 + "/prefs.json"), "{broken");
  // A write that fails must not leave its temp file behind either.
  for (auto& e : fs::directory_iterator(ro)) EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
}

// Temp files a killed writer left beside a target go at the next write of that target; others stay.
TEST_F(FilesFixture, NextWriteRemovesTempFilesOfStoppedWriters) {
  // The child exits at once and is waited for, which gives a process id that belongs to no running
  // process.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stage = dir / "out/MapData/0005.json", other = dir / "out/MapData/0006.json";
  const std::string dead = ".tmp-" + std::to_string(gone) + "-";
  // The parent of this test is still running, so a temp file with its id counts as in use and must
  // stay.
  const std::string live = ".tmp-" + std::to_string(::getppid()) + "-0";
  for (const std::string& f : {stage + dead + "0", stage + dead + "12", other + dead + "0", stage + live, stage + ".tmp-x-1"})
    WriteFile(f, "half");
  ASSERT_TRUE(Files::WriteTextAtomic("MapData/0005.json", "{}"));
  EXPECT_FALSE(fs::exists(stage + dead + "0"));
  EXPECT_FALSE(fs::exists(stage + dead + "12"));
  EXPECT_TRUE(fs::exists(other + dead + "0"));   // another target's
  EXPECT_TRUE(fs::exists(stage + live));         // a writer still running
  EXPECT_TRUE(fs::exists(stage + ".tmp-x-1"));   // not a name the writer makes
  EXPECT_EQ(ReadFile(stage), "{}");
}
