/*
 * Turns a value of any type that can be streamed into text and passes it to the engine log at info
 * or error level.
 */
#pragma once
// Diagnostic lines forwarded to the engine log.
#include <sstream>
#include <string>

#include "engine/io/Log.h"

class DebugX {
 public:
  template <class T>
  static void Log(const T& msg) {
    engine::Log::Info(Text(msg));
  }
  template <class T>
  static void LogError(const T& msg) {
    engine::Log::Error(Text(msg));
  }

 private:
  template <class T>
  static std::string Text(const T& msg) {
    std::ostringstream out;
    out << msg;
    return out.str();
  }
};
