#pragma once
// File output for the game and the editor. Paths given to the game-facing calls are relative to the output
// folder (--out-dir) or the data folder (--data-dir) and must stay inside it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Files {
  // Out: editor outputs (--out-dir); Data: profile and logs (--data-dir); Stages: the stage folder (MapData) of
  // the content folder (--res), where the game reads its stages.
  enum class Root { Out, Data, Stages };

  // Replaces the file as a whole (temp file, fsync, rename) and creates missing folders. On failure: false, a log
  // line naming the path, and the old file untouched.
  static bool WriteTextAtomic(std::string_view rel, std::string_view text, Root root = Root::Out);
  // Appends `line` and a newline in one write, creating the file and its folders.
  static bool AppendLine(std::string_view rel, std::string_view line, Root root = Root::Out);

  // Checks a relative path (no leading '/', no backslash, no empty, "." or ".." segment) and returns it under
  // the root with its folders created; nullopt, logged, when refused or when it would leave the root.
  static std::optional<std::string> Resolve(std::string_view rel, Root root);
  static bool IsSafeRelative(std::string_view rel);

  // Whether a file can be made in `dir` (tried with a probe file that is removed again).
  static bool CanWriteIn(const std::string& dir);
  // Removes "<path>.tmp-<pid>-<n>" files of writers that are gone (killed mid-write); a live writer's stay.
  static void RemoveStaleTemps(const std::string& path);
  // The atomic replace on a full path, for engine stores that pick their own path. Logs failures. Stale temp
  // files of the same target are removed first.
  static bool WriteAtomic(const std::string& path, std::string_view bytes);
  // Whole file; nullopt when it cannot be opened or read (`missing` tells a file that is not there).
  static std::optional<std::string> ReadAll(const std::string& path, bool* missing = nullptr);
};

}  // namespace engine
