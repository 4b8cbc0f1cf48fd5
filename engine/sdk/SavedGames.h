#pragma once
// Local stand-in for the game service's saved games. A saved game is the file <cloud>/<name>.bin, where
// <cloud> is the signed-in account's folder: <data>/savedgames unless set, so two data folders are two
// devices (and share an account when pointed at one cloud folder). Writes are atomic; every answer
// arrives on the main thread a frame later.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class SavedGameRequestStatus { Success, AuthenticationError, InternalError, TimeoutError, BadInputError };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal, UseUnmerged };

std::string ToString(SavedGameRequestStatus status);

using Bytes = std::vector<uint8_t>;

// A saved game as handed out by Open.
struct SavedMeta {
  std::string name;
  std::string description;
  double totalTimePlayedSeconds = 0;
  bool isOpen = false;
};

struct SavedGames {
  using OpenCb = std::function<void(SavedGameRequestStatus, const SavedMeta&)>;
  using CommitCb = std::function<void(SavedGameRequestStatus, const SavedMeta&)>;
  // nullopt: the saved game was never written (no data at all).
  using ReadCb = std::function<void(SavedGameRequestStatus, const std::optional<Bytes>&)>;

  static bool HasClient();  // true while signed in
  static void Open(std::string_view name, DataSource source, ConflictResolutionStrategy conflict, OpenCb done);
  // Replaces the game's data; an empty metadata update leaves description and play time as they were.
  static void Commit(const SavedMeta& game, Bytes data, CommitCb done);
  static void Read(const SavedMeta& game, ReadCb done);

  static void SetCloudDir(std::string dir);  // empty: <data>/savedgames
  static std::string cloudDir();
  static bool IsSafeName(std::string_view name);  // letters, digits, '_' and '-', 1..64 characters

  // Tests: the next request of that kind answers `status` without touching the files.
  enum class Request { Open, Commit, Read };
  static void FailNext(Request request, SavedGameRequestStatus status);
  static void ClearFailures();
  static int requestCount();  // requests made so far in this process
};

}  // namespace engine::sdk
