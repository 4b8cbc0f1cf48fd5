/*
 * Stores saved games as files in a cloud folder and answers each request through the main-thread
 * queue. Open() validates the name and returns a SavedMeta marked open, which Commit() and Read()
 * require; those two share Precheck(). File work happens during the call itself and only the
 * answer is deferred. Sign-in comes from GameServices, and failures planned with FailNext() are
 * used up by the next request of their kind.
 */
#include "engine/sdk/SavedGames.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/MainThread.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/sdk/GameServices.h"

namespace engine::sdk {

namespace {

std::string gCloudDir;
// Holds at most one planned failure per kind of request; a second FailNext() for the same kind
// replaces the first.
std::map<SavedGames::Request, SavedGameRequestStatus> gFailures;
int gRequests = 0;

std::optional<SavedGameRequestStatus> TakeFailure(SavedGames::Request request) {
  auto it = gFailures.find(request);
  if (it == gFailures.end()) return std::nullopt;
  auto status = it->second;
  gFailures.erase(it);
  return status;
}

std::string GamePath(const std::string& name) { return SavedGames::cloudDir() + "/" + name + ".bin"; }

// Checks shared by Commit and Read; Success when the request may touch the files.
SavedGameRequestStatus Precheck(SavedGames::Request request, const SavedMeta& game) {
  ++gRequests;
  // A planned failure comes before the sign-in and name checks, so it is reported and used up even
  // while signed out.
  if (auto failure = TakeFailure(request)) return *failure;
  if (!GameServices::IsAuthenticated()) return SavedGameRequestStatus::AuthenticationError;
  // SavedMeta is a plain struct that a caller can fill in without Open(), so the name is checked
  // again before it becomes part of a path.
  if (!game.isOpen || !SavedGames::IsSafeName(game.name)) {
    Log::Warning("SavedGames: request on a saved game that was not opened");
    return SavedGameRequestStatus::BadInputError;
  }
  return SavedGameRequestStatus::Success;
}

}  // namespace

std::string ToString(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
  }
  return "InternalError";
}

bool SavedGames::HasClient() { return GameServices::IsAuthenticated(); }

void SavedGames::SetCloudDir(std::string dir) { gCloudDir = std::move(dir); }

// Worked out on each call, so the default folder follows a change of data folder.
std::string SavedGames::cloudDir() { return gCloudDir.empty() ? Paths::dataDir() + "/savedgames" : gCloudDir; }

bool SavedGames::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    // Dots and slashes are not in the set, so a name cannot point outside the cloud folder: "../a"
    // fails at its first character.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The data source and conflict strategy are unnamed because they have no effect here. No file is
// touched, so opening a game that was never written succeeds.
void SavedGames::Open(std::string_view name, DataSource, ConflictResolutionStrategy, OpenCb done) {
  ++gRequests;
  SavedMeta game;
  game.name = std::string(name);
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  if (auto failure = TakeFailure(Request::Open)) {
    status = *failure;
  } else if (!GameServices::IsAuthenticated()) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!IsSafeName(name)) {
    Log::Warning("SavedGames: refused the saved-game name \"" + game.name + "\"");
    status = SavedGameRequestStatus::BadInputError;
  }
  // One device, one version: there is never a conflict to resolve here.
  game.isOpen = status == SavedGameRequestStatus::Success;
  MainThread::Post([done = std::move(done), status, game] {
    if (done) done(status, game);
  });
}

void SavedGames::Commit(const SavedMeta& game, Bytes data, CommitCb done) {
  SavedGameRequestStatus status = Precheck(Request::Commit, game);
  if (status == SavedGameRequestStatus::Success) {
    std::string bytes(data.begin(), data.end());
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be created, the write below fails and
    // gives InternalError.
    std::filesystem::create_directories(SavedGames::cloudDir(), ec);
    if (!Files::WriteAtomic(GamePath(game.name), bytes)) status = SavedGameRequestStatus::InternalError;
  }
  MainThread::Post([done = std::move(done), status, game] {
    if (done) done(status, game);
  });
}

void SavedGames::Read(const SavedMeta& game, ReadCb done) {
  SavedGameRequestStatus status = Precheck(Request::Read, game);
  std::optional<Bytes> data;
  if (status == SavedGameRequestStatus::Success) {
    bool missing = false;
    // A game never written gives Success with nullopt, while an existing empty file gives Success
    // with zero bytes. A read that fails for another reason gives InternalError.
    auto text = Files::ReadAll(GamePath(game.name), &missing);
    if (text)
      data = Bytes(text->begin(), text->end());
    else if (!missing)
      status = SavedGameRequestStatus::InternalError;
  }
  MainThread::Post([done = std::move(done), status, data = std::move(data)] {
    if (done) done(status, data);
  });
}

void SavedGames::FailNext(Request request, SavedGameRequestStatus status) { gFailures[request] = status; }

void SavedGames::ClearFailures() { gFailures.clear(); }

// Refused and deliberately failed requests count too, since the counter goes up before the checks.
int SavedGames::requestCount() { return gRequests; }

}  // namespace engine::sdk
