// The lobby's rewards and screens in runs of the game binary: each run starts the game from its data folder
// (start-up, intro, Play), presses buttons by name and quits; the profile it leaves is read back here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/PlayerData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "support/ImageColours.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Plays whole sessions of the game binary and judges them by exit status, log lines and the
// profile left on disk. A test may first seed a profile in a data folder; the start helper then
// merges its button presses with those every session needs, runs the binary to the end and returns
// the captured output. Passing the same folder name again continues that profile, while a new name
// begins a fresh one. The binary works on the files while it runs, so profiles are seeded before a
// run and read again after it, and expected gold must include the weekly bonus taken on the way.
struct GameRun {
  bool ok = false;
  std::string log;
  // Matches the text anywhere in the log, not whole lines, so a prefix such as "star chest: " is
  // enough to count an event whose details vary.
  int count(const std::string& line) const {
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
};

class LobbyRewardsRunTest : public testsupport::GameRunTest {
 protected:
  // Seeding or reading a profile sets up engine and preference state in the test process itself,
  // and the next test must not inherit it.
  void TearDown() override {
    engine::App::Reset();
    EncryptedPlayerPrefs::Reset();
  }
  // One start of the game on data folder `data`: the intro's Play, then `script` (frames counted from the start).
  GameRun Start(const std::string& data, const std::string& args, const std::string& script, int frames = 900,
            const std::string& screenshot = {}) {
    // The script's lines in frame order, with the intro's Play and the weekly bonus's take among them.
    std::multimap<int, std::string> lines;
    // The script is joined directly to these lines, so it has to end with a newline, or its last
    // command would run into "240 click Play".
    std::istringstream all(script + "240 click Play\n300 click Button_Take\n");
    // The leading number of each line becomes the sort key, so consent presses at 60 land before
    // Play at 240 and lobby presses at 540 after it. Lines with the same frame keep the order in
    // which they were added. A line that does not start with a number makes std::stoi throw.
    for (std::string line; std::getline(all, line);)
      if (!line.empty()) lines.emplace(std::stoi(line), line);
    std::ofstream input(dir / "input.txt");
    for (const auto& [frame, line] : lines) input << line << "\n";
    // Closing writes out the buffered lines before the game opens the file.
    input.close();
    // The dummy drivers let SDL run without a display or sound device. Both output streams go into
    // one file, so error messages also reach the log that the tests search.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) +
                      "/lumoria --headless --data-dir " + (dir / data) + " --input-script " + (dir / "input.txt") +
                      " --frames " + std::to_string(frames) + " " + args +
                      (screenshot.empty() ? "" : " --screenshot " + screenshot) + " >" + (dir / "out.txt") + " 2>&1";
    GameRun r;
    int status = std::system(cmd.c_str());
    // A run ended by a signal has no exit code, so it counts as failed just like a nonzero one.
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    r.log = text.str();
    if (const char* keep = std::getenv("LUMORIA_KEEP_SHOTS"); keep && !screenshot.empty())
      fs::copy_file(screenshot, std::string(keep) + "/" + fs::path(screenshot).filename().string(),
                    fs::copy_options::overwrite_existing);
    return r;
  }
  std::string Shot(const std::string& name) const { return dir / (name + ".png"); }
};

TEST_F(LobbyRewardsRunTest, WeeklyBonusOncePerDayAndTheCycleRestartsAfterAMissedWeek) {
  const std::string take;  // every start takes the weekly bonus at frame 300 when it opens
  GameRun first = Start("d", "--now 2026-12-01T10:00", take, 520, Shot("weekly"));
  ASSERT_TRUE(first.ok) << first.log;
  EXPECT_EQ(first.count("popup open WeeklyBonusPop"), 1) << first.log;
  EXPECT_EQ(first.count("weekly bonus day 0 credited"), 1);
  EXPECT_EQ(first.count("weekly reward: 5 coins tumble"), 1) << "the day's gold lands with its coins";
  EXPECT_EQ(Profile("d").WeeklyXDay(), 1);
  // Read after the first bonus has been paid, so the comparison at the end of the test sees only
  // what later starts add.
  const int gold = Profile("d").Gold();

  GameRun again = Start("d", "--now 2026-12-01T18:00", take, 800);
  EXPECT_EQ(again.count("popup open WeeklyBonusPop"), 0) << "a second start the same day";

  GameRun next = Start("d", "--now 2026-12-02T09:00", take, 1000);
  EXPECT_EQ(next.count("weekly bonus day 1 credited"), 1) << next.log;
  EXPECT_EQ(Profile("d").WeeklyXDay(), 2);

  GameRun later = Start("d", "--now 2026-12-10T09:00", take, 1000);
  EXPECT_EQ(later.count("weekly bonus day 0 credited"), 1) << "eight days later the cycle starts again";
  EXPECT_EQ(Profile("d").WeeklyXDay(), 1);
  EXPECT_EQ(Profile("d").Gold(), gold + 100) << "day 0's 100 gold again (day 1 gave a hammer)";
}

// Frames: the weekly bonus closes by 500, so the lobby's own buttons are pressed from 540 on.
TEST_F(LobbyRewardsRunTest, RouletteSpinCreditsExactlyOnePrize) {
  GameRun run = Start("d", "--now 2026-12-01T10:00", "540 click Button_Roulette\n560 click Button_Spin\n", 900,
                      Shot("roulette"));
  ASSERT_TRUE(run.ok) << run.log;
  EXPECT_EQ(run.count("popup open RoulettePopup"), 1) << run.log;
  EXPECT_EQ(run.count("roulette prize slot"), 1);
  EXPECT_TRUE(Profile("d").IsDailyRoulette());
}

TEST_F(LobbyRewardsRunTest, StarChestOpensAtTwentyStarsWithGoldAndTwoBoosters) {
  int gold = 0, boosters = 0;
  {
    PlayerData& seed = Profile("d");
    // Six levels with 3 stars and the seventh with 2 make 20, exactly the price of one chest.
    for (int level = 1; level <= 7; ++level) seed.SetLevelStartCount(level, level == 7 ? 2 : 3);
    ASSERT_EQ(seed.GetTotalStarCount(), 20);
    gold = seed.Gold();
    boosters = seed.ItemHammer() + seed.ItemCross() + seed.ItemBomb() + seed.ItemColor();
  }
  GameRun run = Start("d", "--now 2026-12-01T10:00", "540 click Button_StarChest\n580 click Button_Open\n", 760,
                      Shot("starchest"));
  ASSERT_TRUE(run.ok) << run.log;
  EXPECT_EQ(run.count("popup open StarChestPopup"), 1) << run.log;
  EXPECT_EQ(run.count("star chest: "), 1);
  PlayerData& p = Profile("d");
  EXPECT_EQ(p.StarBoxOpenCount(), 1);
  // An exact count works here because the weekly bonus taken on the way is day 0, which pays gold
  // and no booster.
  EXPECT_EQ(p.ItemHammer() + p.ItemCross() + p.ItemBomb() + p.ItemColor(), boosters + 2);
  EXPECT_GE(p.Gold() - gold, 100 + 100) << "the weekly 100 and the chest's gold";
}

TEST_F(LobbyRewardsRunTest, RewardVideoFinishedCreditsOnceAndClosedCreditsNothing) {
  for (const char* ads : {"now:earned", "now:closed"}) {
    // The fifth character is the first letter after "now:", giving the folders "ve" and "vc", so
    // the earned reward cannot leak into the closed run.
    const std::string data = std::string("v") + ads[4];
    // The button is pressed twice, 20 frames apart, and even the earned run may log only one
    // credit.
    GameRun run = Start(data, std::string("--now 2026-12-01T10:00 --ads ") + ads, "540 click Button_LobbyVideo\n560 click Button_LobbyVideo\n",
                        1000);
    ASSERT_TRUE(run.ok) << run.log;
    EXPECT_EQ(run.count("reward video: 100 gold"), std::string(ads) == "now:earned" ? 1 : 0) << ads << run.log;
  }
}

TEST_F(LobbyRewardsRunTest, SettingsSwitchesSurviveARestart) {
  GameRun first = Start("d", "--now 2026-12-01T10:00",
                        "540 click Button_Settings\n560 click Toggle_BGM\n570 click Toggle_Push\n", 620,
                        Shot("settings"));
  ASSERT_TRUE(first.ok) << first.log;
  EXPECT_EQ(first.count("music off"), 1) << first.log;
  // Nothing is toggled in this run, so the logged state can come only from the saved profile. The
  // effects switch is never pressed and shows that the other two did not take it along.
  GameRun again = Start("d", "--now 2026-12-01T12:00", "540 click Button_Settings\n", 600);
  EXPECT_EQ(again.count("settings: music off, effects on, push off"), 1) << again.log;
  PlayerData& p = Profile("d");
  EXPECT_FALSE(p.IsPlayBGM());
  EXPECT_TRUE(p.IsPlaySFX());
  EXPECT_FALSE(p.IsPush());
}

TEST_F(LobbyRewardsRunTest, CloudSaveOnOneDeviceLoadsOnAnother) {
  // Both runs share this cloud folder but use separate data folders, which is what makes them two
  // devices.
  const std::string cloud = "--cloud-dir " + (dir / "cloud") + " --now 2026-12-01T10:00";
  {
    PlayerData& seed = Profile("a");
    seed.SetLevelStartCount(1, 3);
    seed.SetLevelStartCount(2, 3);
  }
  GameRun save = Start("a", cloud, "540 click Button_Settings\n560 click Button_Login\n600 click Button_Save\n", 700);
  ASSERT_TRUE(save.ok) << save.log;
  EXPECT_EQ(save.count("popup open TextLogPopup"), 1) << save.log;
  // Taken after the run, because the weekly bonus at frame 300 was credited before the save at 600
  // and is part of what was saved.
  const int gold = Profile("a").Gold();
  GameRun load = Start("b", cloud,
                       "540 click Button_Settings\n560 click Button_Login\n600 click Button_Load\n620 click "
                       "Button_LoadConfirm\n",
                       720);
  ASSERT_TRUE(load.ok) << load.log;
  EXPECT_EQ(load.count("popup open LoadQuestionPopup"), 1) << load.log;
  PlayerData& b = Profile("b");
  // Folder "b" was never seeded, so its six stars can have come only from the cloud. It also took
  // its own weekly bonus before loading, so equal gold shows that the load replaces the local
  // amount and does not add to it.
  EXPECT_EQ(b.GetTotalStarCount(), 6);
  EXPECT_EQ(b.Gold(), gold);
}

TEST_F(LobbyRewardsRunTest, ShopCreditsThePackOnlyWhenBought) {
  for (const char* answer : {"bought", "cancelled"}) {
    const std::string data = std::string("s") + answer[0];
    GameRun run = Start(data, std::string("--now 2026-12-01T10:00 --store ") + answer,
                        "540 click Button_Shop\n560 click Button_Buy\n", 620, answer[0] == 'b' ? Shot("shop") : "");
    ASSERT_TRUE(run.ok) << run.log;
    EXPECT_EQ(run.count("Store: purchase lumoria.package.1 " + std::string(answer)), 1) << run.log;
    EXPECT_EQ(run.count("shop: package 1 credited"), answer[0] == 'b' ? 1 : 0);
    // A new profile starts with 3 of this booster and the pack adds 3. The cancelled purchase must
    // leave the starting 3, although the store logs its answer in both cases.
    EXPECT_EQ(Profile(data).ItemCross(), answer[0] == 'b' ? 3 + 3 : 3);
  }
}

TEST_F(LobbyRewardsRunTest, SettingsDrawInJapaneseAndKorean) {
  // A Korean device first answers the terms consent.
  const std::string consent = "60 click Consent_Terms\n70 click Consent_Privacy\n80 click Button_Agree\n";
  for (const char* language : {"Japanese", "Korean"}) {
    // The language doubles as the data folder's name, so each one begins with a new profile and
    // takes its language from the system setting, not from an earlier run's choice.
    GameRun run = Start(language, std::string("--now 2026-12-01T10:00 --system-language ") + language,
                        consent + "540 click Button_Settings\n", 600, Shot(std::string("settings_") + language));
    ASSERT_TRUE(run.ok) << run.log;
    EXPECT_EQ(run.count(std::string("Localization: language ") + language), 1) << run.log;
    EXPECT_EQ(run.count("popup open SetupPopup"), 1);
    auto shot = engine::ImageCodec::Load(Shot(std::string("settings_") + language));
    ASSERT_TRUE(shot);
    // The title's glyphs, anti-aliased over the panel, give many shades; a box or nothing gives few.
    EXPECT_GE(Colours(*shot, 200, 150, 340, 200), 6u) << language;
  }
}

}  // namespace
