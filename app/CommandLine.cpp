/*
 * Turns the argument list into a CommandLine, or into one error sentence. Parse walks the
 * arguments once, and each branch pulls in its own value, checks it and stores it. The first bad
 * switch ends the walk, so a caller never sees a half-filled result. Number checks go through
 * ParseNumber and dates through ParseNow, while most names and folders are stored as given and
 * left to later code.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "engine/core/Clock.h"
#include "engine/sdk/GameServices.h"

namespace {
// True only when the whole string is one number that fits T. "12x" fails because the parse stops
// before the end, and an empty string, a leading space or a leading plus fails too. On failure out
// may already have changed, as "12x" leaves 12 in it, so callers must drop it.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<int64_t> CommandLine::ParseNow(const std::string& text) {
  // Reads a fixed-width number at a fixed place. The length test runs first, so substr is never
  // asked for a start beyond the end of a short text.
  auto field = [&](size_t at, size_t width, int& out) {
    return at + width <= text.size() && ParseNumber(text.substr(at, width), out);
  };
  // True when the character at this place exists and is one of those allowed.
  auto sep = [&](size_t at, std::string_view allowed) {
    return at < text.size() && allowed.find(text[at]) != std::string_view::npos;
  };
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!field(0, 4, y) || !sep(4, "-") || !field(5, 2, mo) || !sep(7, "-") || !field(8, 2, d)) return std::nullopt;
  // Ten characters are a date alone, which leaves the time at 00:00:00. With anything longer or
  // shorter, hours and minutes are required.
  if (text.size() != 10) {
    if (!sep(10, "T ") || !field(11, 2, h) || !sep(13, ":") || !field(14, 2, mi)) return std::nullopt;
    // Only 16 characters (no seconds) or 19 (with seconds) are accepted, so trailing text is
    // refused even after a good time.
    if (text.size() != 16 && (text.size() != 19 || !sep(16, ":") || !field(17, 2, s))) return std::nullopt;
  }
  // CivilDay gives no value for a date it refuses. The tests below zero are needed because a
  // two-character field such as "-1" parses as a number.
  auto day = engine::Clock::CivilDay(y, mo, d);
  if (!day || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  // 1970-01-02T01:02:03 is day 1, so 86400 + 3600 + 120 + 3 = 90123.
  return *day * 86400 + h * 3600 + mi * 60 + s;
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  // The index also moves inside value(), so one pass may use up two arguments. A switch given
  // twice keeps its last value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so a value may begin with a dash. When the
    // switch is the last argument, it sets the error itself and the branch only has to return.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Zero is a valid count and differs from the default of -1, which means no limit.
      if (!ParseNumber(v, c.frames) || c.frames < 0) {
        error = "--frames takes a count of frames, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--enter-stage") {
      c.enterStage = true;
    } else if (a == "--stage") {
      if (!value(v)) return std::nullopt;
      // Refusing numbers below 1 keeps the default of -1 free to mean that no stage was given.
      if (!ParseNumber(v, c.stage) || c.stage < 1) {
        error = "--stage takes a stage number from 1, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--auto-test") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, c.autoTest) || c.autoTest < 1) {
        error = "--auto-test takes a count of stages from 1, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // Needs no starting value: it is read only after ParseNumber has succeeded and so written
      // it. Being unsigned, it also makes the parse refuse a minus sign.
      unsigned long long s;
      if (!ParseNumber(v, s)) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      // Held as an optional, so a seed of 0 still counts as given.
      c.seed = s;
    } else if (a == "--data-dir") {
      // The text goes straight into the field. An empty argument leaves the field as it was by
      // default, and main treats both alike as not given.
      if (!value(c.dataDir)) return std::nullopt;
    } else if (a == "--res") {
      if (!value(c.resDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(c.screenshot)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(c.scene)) return std::nullopt;
    } else if (a == "--input-script") {
      if (!value(c.inputScript)) return std::nullopt;
    } else if (a == "--gs-signin") {
      if (!value(v)) return std::nullopt;
      // No value here means the text was not recognised. It is kept apart from false, which is a
      // valid answer.
      c.gsSignIn = engine::sdk::GameServices::ParseSignInSetting(v);
      if (!c.gsSignIn) {
        error = "--gs-signin takes ok or fail, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      // Stored unchecked; main passes it to Ads::Configure and stops the run if that refuses it.
      c.ads = v;
    } else if (a == "--offline") {
      c.offline = true;
    } else if (a == "--store") {
      if (!value(c.store)) return std::nullopt;
      // The field is already written at this point, but a refused answer returns nullopt and the
      // whole object is dropped.
      if (c.store != "bought" && c.store != "cancelled" && c.store != "failed") {
        error = "--store takes bought, cancelled or failed, not \"" + c.store + "\"";
        return std::nullopt;
      }
    } else if (a == "--cloud-dir") {
      if (!value(c.cloudDir)) return std::nullopt;
    } else if (a == "--system-language") {
      if (!value(c.systemLanguage)) return std::nullopt;
    } else if (a == "--now") {
      if (!value(v)) return std::nullopt;
      c.now = ParseNow(v);
      if (!c.now) {
        error = "--now takes a local date and time like 2026-03-01T09:30, not \"" + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown switch " + a;
      return std::nullopt;
    }
  }
  // Only single switches have been checked. Whether they fit together, such as --auto-test with
  // its scene, is for main to decide.
  return c;
}

// Printed with command-line errors and ahead of the long help. The text is not derived from Parse,
// so a new or renamed switch has to be entered here by hand.
const char* CommandLine::Usage() {
  return "usage: lumoria [--headless] [--frames N] [--seed N] [--data-dir DIR] [--res DIR] [--screenshot FILE] "
         "[--scene NAME] [--stage N] [--enter-stage] [--auto-test K] [--input-script FILE] [--gs-signin ok|fail] "
         "[--ads SPEC] [--offline] "
         "[--system-language NAME] [--store ANSWER] [--cloud-dir DIR] [--now TIME] [--help]";
}

// Also written by hand. Defaults quoted here are set elsewhere, as main sets the headless seed of
// 1, and have to be kept in step with that code.
const char* CommandLine::Help() {
  return "Lumoria, a match-three puzzle game. The mouse stands in for touch, Escape is the back key.\n"
         "\n"
         "  --headless           no window and no sound; frames of exactly 1/64 s\n"
         "  --frames N           quit after N frames\n"
         "  --seed N             seed of the random numbers (headless default 1)\n"
         "  --data-dir DIR       profile, preferences and log (default: the user's data folder)\n"
         "  --res DIR            JSON content folder; the stage editor saves stages into its MapData\n"
         "  --screenshot FILE    write the last frame as a PNG when the run ends\n"
         "  --scene NAME         start in this scene instead of the start-up (MainScene, GameScene;\n"
         "                       PC_EditorScene, EditorStageSelectScene: the editor;\n"
         "                       WorldMapEditorScene: the world-map layout editor, which saves a\n"
         "                       page into the working folder's WorldMapDecoData/ and\n"
         "                       WorldMapStageData/: run it in the content folder)\n"
         "  --stage N            play stage N: after the start-up, or in the stage scene of --scene\n"
         "  --enter-stage        open it as from the lobby: loading screen, mission guide, tutorial\n"
         "  --auto-test K        with --scene PC_EditorScene: the editor plays stages N..N+K-1 by itself,\n"
         "                       nine attempts each, writes \"TestStage N.json\" per stage into the working\n"
         "                       folder and quits (exit 1 when a stage could not be played)\n"
         "  --input-script FILE  headless input, one event a line: \"120 down X Y\", \"130 up\",\n"
         "                       \"135 move X Y\", \"200 key Escape\", \"210 pause\", \"220 resume\", \"300 quit\"\n"
         "                       (X, Y in window pixels from the bottom-left corner), and\n"
         "                       \"150 click NAME\": a press at the screen centre of the first active\n"
         "                       object named NAME (a button or a board piece), released the next frame;\n"
         "                       \"160 text 25\" types 25 into the input field that has the focus;\n"
         "                       \"170 drag NAME 40 -30\": a press there moved by (40, -30) px over two\n"
         "                       frames and released on the third\n"
         "  --gs-signin ok|fail  what a game-services sign-in answers (default ok)\n"
         "  --store ANSWER       what a purchase answers: bought (default), cancelled or failed\n"
         "  --cloud-dir DIR      the saved-games folder (default DATA/savedgames); share it between\n"
         "                       two data folders to play two devices on one account\n"
         "  --help               this text\n";
}
