// An input script from the command line: parsed, then every event looked up frame by frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/backend/headless/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietStart();
  auto script = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed script");
  size_t seen = 0;
  for (int64_t frame = -2; frame < 4096 && seen < script.size(); ++frame)
    if (const auto* events = script.EventsAt(frame)) seen += events->size();
  return 0;
}
