#pragma once
// The lumoria command line.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  bool help = false;
  int frames = -1;  // -1: until quit
  int stage = -1;   // -1: the scene's own choice
  std::optional<unsigned long long> seed;
  std::string dataDir, resDir, screenshot, scene, inputScript;
  std::optional<bool> gsSignIn;  // what a game-services sign-in answers: ok or fail

  // Nullopt, with `error` set, for an unknown switch or a bad value.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  static const char* Help();
};
