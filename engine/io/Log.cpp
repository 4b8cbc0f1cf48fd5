/*
 * Turns each message into one line of text and hands it, under a single mutex, to stderr, an
 * optional file and the live captures. The level functions and the first use of a key in Once all
 * end in Write. Captures register themselves in the shared state, so their constructor, destructor
 * and readers take the same mutex as Write.
 */
#include "engine/io/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <unordered_set>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool echo = true;
  LogLevel minLevel = LogLevel::Info;
  std::unordered_set<std::string> once;
  std::vector<Log::Capture*> captures;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

struct Log::Capture::Impl {
  std::vector<std::string> lines;
};

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::string body = std::string(LevelName(level)) + " " + std::string(text);
  std::string line = std::to_string(frame.load()) + " " + body;
  std::lock_guard lock(s.mutex);
  // The comparison relies on the enum order Info, Warning, Error.
  if (s.echo && level >= s.minLevel) std::fprintf(stderr, "%s\n", line.c_str());
  // Flushed per line, so what was logged before a crash is already out of the stream's buffer.
  if (s.file.is_open()) s.file << line << '\n' << std::flush;
  for (auto* c : s.captures) c->impl_->lines.push_back(body);
}

void Log::Once(std::string_view key, LogLevel level, std::string_view text) {
  {
    // This scope releases the mutex before Write locks it again; it is not recursive, so holding
    // it would deadlock.
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.once.insert(std::string(key)).second) return;
  }
  Write(level, text);
}

void Log::ResetOnce() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.once.clear();
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so a failed open leaves no file at all.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::SetEcho(bool toStderr) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = toStderr;
}

void Log::SetMinLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.minLevel = level;
}

Log::Capture::Capture() : impl_(new Impl) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

Log::Capture::~Capture() {
  {
    // Unregistered under the lock before impl_ is freed, or a Write on another thread could append
    // to freed memory.
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
  }
  delete impl_;
}

std::vector<std::string> Log::Capture::lines() const {
  std::lock_guard lock(State().mutex);
  return impl_->lines;
}

bool Log::Capture::Contains(std::string_view needle) const { return Count(needle) > 0; }

// Counts lines, not occurrences: "info a a" counts once for "a".
int Log::Capture::Count(std::string_view needle) const {
  std::lock_guard lock(State().mutex);
  int n = 0;
  for (auto& l : impl_->lines)
    if (l.find(needle) != std::string::npos) ++n;
  return n;
}

void Log::Capture::Clear() {
  std::lock_guard lock(State().mutex);
  impl_->lines.clear();
}

}  // namespace engine
