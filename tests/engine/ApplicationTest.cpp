/*
 * Checks how the application layer opens links, names the system language and reports the network.
 * The state behind these calls is static and outlives a single test, so the fixture resets it
 * before and after each one. Opening a link may start a helper program through the workers, which
 * is why workers are joined before that reset and before a test reads what the helper wrote.
 * Results are read from return values, the captured log and the list of opened links.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Workers.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::sdk;

namespace {
struct AppFixture : ::testing::Test {
  void SetUp() override { Application::Reset(); }
  void TearDown() override {
    Workers::JoinAll();
    Application::Reset();
  }
};
}  // namespace

TEST_F(AppFixture, OpenUrlTakesOnlyWebAndMailLinks) {
  struct Case { const char* url; bool ok; };
  const Case cases[] = {
      {"https://example.org/game?id=1", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:help@example.org?subject=Lumoria%20Cs%20Report&body=_____%0A", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"mailto:", false},
      {"https://a.org/ b", false},
      {"https://a.org/\nrm -rf", false},
      {"-https://a.org", false},
      {"", false},
  };
  // A new capture per row keeps the log counts apart, so each link must produce exactly one
  // matching line, whether opened or refused.
  for (const auto& c : cases) {
    Log::Capture cap;
    EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
    EXPECT_EQ(cap.Count(c.ok ? "OpenURL: " : "OpenURL: refused"), 1) << c.url;
  }
  // The list grows across the whole loop: the four accepted rows are in it and the nine refused
  // ones are not.
  EXPECT_EQ(Application::openedUrls().size(), 4u);
}

// The desktop opener gets the link as its one argument; nothing in it reaches a shell.
TEST_F(AppFixture, DesktopOpenerGetsTheLinkAsItsOnlyArgument) {
  testsupport::TempDir dir;
  std::string script = dir / "opener.sh";
  std::string out = dir / "args.txt";
  // The script writes its argument count and then its first argument, so the expected text "1"
  // plus the unchanged link shows that nothing was split or expanded.
  testsupport::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + "'\n");
  ::chmod(script.c_str(), 0755);
  Application::SetUrlOpener(UrlOpener::Desktop);
  Application::SetOpenerProgram(script);
  // The characters &, $, parentheses, semicolon, quotes and pipe would each mean something to a
  // shell.
  std::string url = "https://example.org/?a=1&b=$(touch%20" + dir.path() + "/pwned);x='y'|z";
  ASSERT_TRUE(Application::OpenURL(url));
  Workers::JoinAll();  // reaps the opener
  EXPECT_EQ(testsupport::ReadFile(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  Log::Capture cap;
  Application::SetOpenerProgram(dir / "missing-opener");
  // A well-formed link still gives false when the opener program does not exist, and the reason
  // goes to the log.
  EXPECT_FALSE(Application::OpenURL("https://example.org"));
  EXPECT_TRUE(cap.Contains("cannot start"));
}

TEST_F(AppFixture, SystemLanguageFromLocaleOrSetter) {
  struct Case { const char* locale; const char* want; };
  const Case cases[] = {{"de_DE.UTF-8", "German"},         {"nl_NL", "Dutch"},
                        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"},
                        {"zh_HK.UTF-8", "ChineseTraditional"}, {"pt_BR", "Portuguese"},
                        {"en_US.UTF-8@euro", "English"},     {"C", "Unknown"},
                        {"", "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.want) << c.locale;

  // The setter takes a plain language name in lower case as well as a locale string.
  Application::SetSystemLanguage("japanese");
  EXPECT_EQ(Application::systemLanguage(), "Japanese");
  Application::SetSystemLanguage("ko_KR.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), "Korean");

  // Reachable is the state after a reset; only the offline switch changes it here.
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Application::SetOffline(true);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}
