/*
 * Wraps the JSON library's parser so that bad text ends in a logged warning and nullopt instead of
 * an exception, and words the warning for mistyped record members.
 */
#include "engine/io/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    Log::Warning(std::string(what) + ": not valid JSON");
    return std::nullopt;
  }
  return j;
}

namespace json_detail {
void LogMistyped(std::string_view what, std::string_view key) {
  Log::Warning(std::string(what) + ": member \"" + std::string(key) + "\" has the wrong type; default kept");
}
}  // namespace json_detail

}  // namespace engine
