#pragma once
// Thread-safe log: "frame level text" lines to stderr and, once a file is set, to <data>/lumoria.log.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct Log {
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Logs `text` the first time `key` is seen in this run only.
  static void Once(std::string_view key, LogLevel level, std::string_view text);
  static void ResetOnce();

  static bool SetFile(const std::string& path);  // empty: no file; false when the file cannot be opened
  static void SetEcho(bool toStderr);            // tests silence stderr
  static void SetMinLevel(LogLevel level);       // stderr only; the file and captures get everything
  static inline std::atomic<int64_t> frame{0};   // set by the frame loop

  // Collects every line written while it lives (tests match exact lines).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<std::string> lines() const;          // "level text", without the frame
    bool Contains(std::string_view needle) const;    // any line holding needle
    int Count(std::string_view needle) const;
    void Clear();

   private:
    friend struct Log;
    struct Impl;
    Impl* impl_;
  };
};

}  // namespace engine
