/*
 * Checks the preferences store against real files in a temporary folder, with child processes
 * standing for restarts and crashes. Prefs keeps its values in static state, so the fixture points
 * the data folder at the temporary one, reloads, and puts the old folder back afterwards. Most
 * tests set values, call Save and then Reload, so that what they read comes from what was saved.
 * They cover types and defaults, damaged files, batching, write-behind and kills in the middle of
 * saving.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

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
struct PrefsFixture : ::testing::Test {
  TempDir dir;
  // Taken when the fixture is constructed, before SetUp changes the folder, so that TearDown can
  // restore it.
  std::string oldData = Paths::dataDir();
  std::string file() const { return dir / "prefs.json"; }
  void SetUp() override {
    Paths::SetDataDir(dir.path());
    Prefs::Reload();
  }
  void TearDown() override {
    // The setting is static and would otherwise carry over into later tests.
    Prefs::SetWriteBehind(false);
    Paths::SetDataDir(oldData);
    Prefs::Reload();
  }
  // Searching back from position 0 tests for a prefix, so this finds files put aside and not
  // prefs.json itself.
  std::vector<std::string> BadFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) out.push_back(e.path().string());
    return out;
  }
};

// These stress the text form: 0.1 and 1/3 have no exact binary value, 1e-38 is subnormal,
// 3.4028235e38 is the largest float, and 16777217 becomes 16777216 when stored as a float. The
// test compares them exactly, without a tolerance.
const float kFloats[] = {0.1f, -2.5f, 1e-38f, 3.4028235e38f, 123456.789f, 1.0f / 3.0f, 16777217.0f};
// Mixes multi-byte UTF-8 with characters that JSON must escape: quotes, a backslash, a newline, a
// tab and a control character.
const char* const kText = "h\xc3\xa9llo \"quoted\" back\\slash\nline\ttab\x01 \xe4\xb8\xad";
}  // namespace

TEST_F(PrefsFixture, ValuesSurviveARestartInAnotherProcess) {
  int rc = testsupport::RunChild([&] {
    Prefs::Reload();
    Prefs::SetInt("int", -42);
    Prefs::SetInt("max", 2147483647);
    for (size_t i = 0; i < std::size(kFloats); ++i) Prefs::SetFloat("f" + std::to_string(i), kFloats[i]);
    Prefs::SetString("text", kText);
    Prefs::SetString("empty", "");
    Prefs::SetString("key \"with\" quotes", "v");
    return Prefs::Save() ? 0 : 1;
  });
  ASSERT_EQ(rc, 0);
  // The child's changes reach this process only through the file, so it has to reload to see them.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("int"), -42);
  EXPECT_EQ(Prefs::GetInt("max"), 2147483647);
  for (size_t i = 0; i < std::size(kFloats); ++i) EXPECT_EQ(Prefs::GetFloat("f" + std::to_string(i), -1), kFloats[i]);
  EXPECT_EQ(Prefs::GetString("text"), kText);
  EXPECT_TRUE(Prefs::HasKey("empty"));
  // A stored empty string counts as present, so the default is not returned.
  EXPECT_EQ(Prefs::GetString("empty", "def"), "");
  EXPECT_EQ(Prefs::GetString("key \"with\" quotes"), "v");

  // And back: this process writes, a second child reads.
  Prefs::SetInt("int", 7);
  Prefs::DeleteKey("empty");
  ASSERT_TRUE(Prefs::Save());
  rc = testsupport::RunChild([] {
    Prefs::Reload();
    return Prefs::GetInt("int") == 7 && !Prefs::HasKey("empty") && Prefs::GetInt("max") == 2147483647 ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
}

TEST_F(PrefsFixture, MissingKeyOrOtherTypeGivesTheDefault) {
  Prefs::SetInt("i", 5);
  Prefs::SetFloat("f", 0.5f);
  Prefs::SetString("s", "x");
  EXPECT_EQ(Prefs::GetInt("none", 9), 9);
  EXPECT_EQ(Prefs::GetInt("f", 9), 9);
  EXPECT_EQ(Prefs::GetInt("s", 9), 9);
  // Numbers are not converted between types: the stored int 5 does not come back as 5.0.
  EXPECT_EQ(Prefs::GetFloat("i", 9.5f), 9.5f);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_TRUE(Prefs::HasKey("f"));
  // Writing another type replaces the value.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i"), "now text");
  Prefs::DeleteKey("i");
  EXPECT_FALSE(Prefs::HasKey("i"));
}

TEST_F(PrefsFixture, ValuesThatWouldBreakTheFileAreRefused) {
  Log::Capture cap;
  // JSON has no NaN or infinity, the bytes ff fe are not valid UTF-8, and c0 80 is an overlong
  // form that UTF-8 forbids. One log line for each makes the count of 4.
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  Prefs::SetString("bytes", "\xff\xfe");
  Prefs::SetString("\xc0\x80", "overlong key");
  EXPECT_EQ(cap.Count("Prefs: refused"), 4);
  EXPECT_FALSE(Prefs::HasKey("nan") || Prefs::HasKey("inf") || Prefs::HasKey("bytes"));
  Prefs::SetInt("ok", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("ok"), 1);
  EXPECT_TRUE(BadFiles().empty());
}

TEST_F(PrefsFixture, UnreadableFileIsMovedAsideAndDefaultsUsed) {
  // The texts fail in different ways, among them broken syntax, a root that is not an object,
  // another or absent format number, and raw bytes. The raw bytes need an explicit length because
  // they start with a NUL, where a plain literal would end.
  const std::string bad[] = {"{not json", "", "[1,2]", R"({"format":2,"entries":{"a":{"i":1}}})",
                             R"({"entries":{"a":{"i":1}}})", std::string("\x00\x01\x02", 3)};
  for (const auto& text : bad) {
    // Clears the previous round's files, so that exactly one must be there after the reload.
    for (const auto& f : BadFiles()) fs::remove(f);
    WriteFile(file(), text);
    Log::Capture cap;
    Prefs::Reload();
    EXPECT_TRUE(cap.Contains("moved aside")) << text;
    auto moved = BadFiles();
    ASSERT_EQ(moved.size(), 1u) << text;
    EXPECT_EQ(ReadFile(moved[0]), text);
    EXPECT_FALSE(fs::exists(file()));
    // The default comes back even for the texts that hold a readable "a" with value 1; nothing is
    // salvaged from a file whose format is not accepted.
    EXPECT_EQ(Prefs::GetInt("a", 3), 3);
    Prefs::SetInt("a", 4);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadFile(moved[0]), text);  // the new file never overwrites the old one
  }
}

TEST_F(PrefsFixture, MalformedEntriesAreSkippedNotTheWholeFile) {
  // b has an unknown type tag, c a string tagged as int, d two tags, e a number above the int
  // limit of 2147483647, and f one beyond float range, which makes five. g is good, as a whole
  // number is accepted for a float.
  WriteFile(file(), R"({"format":1,"entries":{"a":{"i":1},"b":{"x":2},"c":{"i":"str"},"d":{"i":1,"f":2},)"
                    R"("e":{"i":3000000000},"f":{"f":1e300},"g":{"f":2},"h":{"s":"t"}}})");
  Log::Capture cap;
  Prefs::Reload();
  EXPECT_TRUE(cap.Contains("5 malformed entries"));
  ASSERT_EQ(BadFiles().size(), 1u);  // a copy as found; the good entries are used
  EXPECT_EQ(ReadFile(BadFiles()[0]), ReadFile(file()));
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_EQ(Prefs::GetFloat("g"), 2.0f);
  EXPECT_EQ(Prefs::GetString("h"), "t");
  for (const char* k : {"b", "c", "d", "e", "f"}) EXPECT_FALSE(Prefs::HasKey(k)) << k;

  // Loading the same bad file again (no save in between, as a read-only run would) keeps the one copy;
  // a different bad file gets its own.
  for (int i = 0; i < 3; ++i) Prefs::Reload();
  EXPECT_EQ(BadFiles().size(), 1u);
  WriteFile(file(), R"({"format":1,"entries":{"a":{"i":2},"b":{"x":9}}})");
  Prefs::Reload();
  Prefs::Reload();
  EXPECT_EQ(BadFiles().size(), 2u);
}

TEST_F(PrefsFixture, FileHasTheDocumentedFormat) {
  Prefs::SetInt("b", 5);
  Prefs::SetFloat("a", 0.25f);
  Prefs::SetString("c", "x\"y");
  ASSERT_TRUE(Prefs::Save());
  // Keys come out sorted by name, not in the order they were set, and without spaces.
  EXPECT_EQ(ReadFile(file()), R"({"format":1,"entries":{"a":{"f":0.25},"b":{"i":5},"c":{"s":"x\"y"}}})");
}

// A writer killed at any point, the rename included, leaves a whole file: the old one or the new one.
TEST_F(PrefsFixture, KilledWriterLeavesAWholeFile) {
  Prefs::SetInt("n", -1);
  Prefs::SetString("pad", "start");
  ASSERT_TRUE(Prefs::Save());
  for (int trial = 0; trial < 6; ++trial) {
    pid_t pid = testsupport::Spawn([] {
      Prefs::Reload();
      for (int i = 0;; ++i) {
        Prefs::SetInt("n", i);
        // Length and letter both follow from i, so a cut or mixed file shows up: i = 30 gives
        // 50002 times 'e'.
        Prefs::SetString("pad", std::string(50000 + i % 7, static_cast<char>('a' + i % 26)));
        for (int k = 0; k < 200; ++k) Prefs::SetInt("k" + std::to_string(k), i);
        Prefs::Save();
      }
      // Never reached; it gives the lambda its int return type.
      return 0;
    });
    // Waits of 5, 12, 19, 26, 33 and 40 ms spread the kills over different points of the write
    // loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * trial));
    ::kill(pid, SIGKILL);
    ASSERT_EQ(testsupport::Wait(pid), -SIGKILL);

    Log::Capture cap;
    Prefs::Reload();
    // The message is built only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(cap.lines().empty()) << cap.lines().front();
    // -2 means the key is missing and -1 that no child has completed a save yet. 0 or more is the
    // counter of the last completed save, possibly from an earlier trial.
    int n = Prefs::GetInt("n", -2);
    ASSERT_GE(n, -1);
    std::string pad = Prefs::GetString("pad");
    if (n >= 0) {
      EXPECT_EQ(pad, std::string(50000 + n % 7, static_cast<char>('a' + n % 26)));
      EXPECT_EQ(Prefs::GetInt("k199", -5), n);
    } else {
      EXPECT_EQ(pad, "start");
    }
    // The dead writer's temp file is cleared away on load.
    for (auto& e : fs::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find("tmp-" + std::to_string(pid)), std::string::npos);
  }
}

TEST_F(PrefsFixture, SavesInABatchMakeOneWrite) {
  int64_t before = Prefs::writeCount();
  {
    Prefs::Batch outer;
    for (int i = 1; i <= 1100; ++i) {
      // Ending an inner batch writes nothing; the single write happens when the outer one ends.
      Prefs::Batch inner;  // nested batches, as a caller inside a batched caller makes them
      Prefs::SetInt("stage_" + std::to_string(i), i % 4);
      Prefs::Save();
    }
    EXPECT_EQ(Prefs::writeCount(), before);
    EXPECT_FALSE(fs::exists(file()));
  }
  EXPECT_EQ(Prefs::writeCount(), before + 1);
  Prefs::Reload();
  // 1100 % 4 is 0 and 7 % 4 is 3. The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("stage_1100", -1), 0);
  EXPECT_EQ(Prefs::GetInt("stage_7", -1), 3);

  // Outside a batch every changing save writes; a save with nothing new does not.
  before = Prefs::writeCount();
  Prefs::SetInt("x", 1);
  Prefs::Save();
  Prefs::SetInt("x", 2);
  Prefs::Save();
  Prefs::Save();
  Prefs::SetInt("x", 2);
  Prefs::Save();
  // x = 1 and x = 2 are written. The repeated save and setting 2 again change nothing, so the
  // count rises by two.
  EXPECT_EQ(Prefs::writeCount(), before + 2);
  { Prefs::Batch empty; }
  EXPECT_EQ(Prefs::writeCount(), before + 2);
}

// Write-behind: a save returns before the disk; once flushed the file is whole and current; a failed write is
// owed to the next save; a reload reads what was saved last.
TEST_F(PrefsFixture, WriteBehindLandsOnFlushAndRetriesAFailedWrite) {
  Prefs::SetWriteBehind(true);
  for (int i = 1; i <= 200; ++i) {
    Prefs::SetInt("n", i);
    ASSERT_TRUE(Prefs::Save());
  }
  EXPECT_TRUE(Prefs::Flush());
  EXPECT_EQ(ReadFile(file()), R"({"format":1,"entries":{"n":{"i":200}}})");

  // A folder where the file belongs makes the replace fail.
  fs::remove(file());
  // The inner folder keeps prefs.json non-empty, so neither a rename onto it nor a plain remove
  // can clear it.
  fs::create_directories(dir / "prefs.json/in-the-way");
  Prefs::SetInt("n", 201);
  {
    Log::Capture cap;
    // With write-behind on, Save succeeds before the disk is touched; the failure comes out of
    // Flush.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_TRUE(cap.Contains("cannot write " + file()));
  }
  fs::remove_all(dir / "prefs.json");
  EXPECT_TRUE(Prefs::Save());  // nothing set since, but the failed write is still owed
  EXPECT_TRUE(Prefs::Flush());
  EXPECT_EQ(ReadFile(file()), R"({"format":1,"entries":{"n":{"i":201}}})");

  Prefs::SetInt("m", 7);
  Prefs::Save();
  // There was no flush after the last save, so reading just the older file on disk would miss m.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("m"), 7);
  EXPECT_EQ(Prefs::GetInt("n"), 201);
}

TEST_F(PrefsFixture, ReloadFollowsTheDataFolder) {
  Prefs::SetInt("where", 1);
  ASSERT_TRUE(Prefs::Save());
  TempDir other;
  Paths::SetDataDir(other / "nested/data");
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("where"));
  Prefs::SetInt("where", 2);
  ASSERT_TRUE(Prefs::Save());  // creates the folder
  EXPECT_EQ(Prefs::filePath(), other / "nested/data/prefs.json");
  Paths::SetDataDir(dir.path());
  Prefs::Reload();
  // Going back finds the first file untouched by the save in the other folder.
  EXPECT_EQ(Prefs::GetInt("where"), 1);
}
