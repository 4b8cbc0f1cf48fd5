#pragma once
// The lumoria command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  bool help = false;
  int frames = -1;  // -1: until quit
  int stage = -1;   // -1: the scene's own choice
  int autoTest = 0; // stages the editor plays by itself from --stage on; 0: none
  std::optional<unsigned long long> seed;
  std::string dataDir, resDir, screenshot, scene, inputScript;
  std::optional<bool> gsSignIn;  // what a game-services sign-in answers: ok or fail
  std::optional<std::string> ads;  // rewarded-video behaviour, checked by engine::sdk::Ads::Configure
  bool offline = false;
  bool enterStage = false;  // the first scene opens behind the loading screen, as a stage entered from the lobby
  std::string store, cloudDir;  // purchase answer; shared saved-games folder
  std::string systemLanguage;
  std::optional<int64_t> now;  // fixed local start instant, seconds since 1970-01-01 00:00

  // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]" (a space may stand for the T); nullopt for anything else.
  static std::optional<int64_t> ParseNow(const std::string& text);

  // Nullopt, with `error` set, for an unknown switch or a bad value.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  static const char* Help();
};
