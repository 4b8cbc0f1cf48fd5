#pragma once
// Content by name. Names use letters, digits, '_', '-', '.', '/' and space; a name that is empty, starts with '/',
// has an empty, "." or ".." segment, or would leave its folder through a link is refused with a log line.
// A resource that does not exist gives nothing and logs nothing, so callers can fall back quietly.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sprite;
class AudioClip;
class AnimatorController;

struct Resources {
  static std::optional<std::string> LoadText(std::string_view name);  // "MapData/0001" → <res>/MapData/0001.json
  // LoadText's text, shared, with a number that changes whenever the file may have: what is made from the text
  // can be kept and used again while the number stays. Files are checked (one stat) on every call.
  struct SharedText {
    std::shared_ptr<const std::string> text;
    uint64_t version = 0;
  };
  static std::optional<SharedText> LoadSharedText(std::string_view name);
  static bool IsSafeName(std::string_view name);                       // logs refusals
  // First existing file <root>/<rel>.<ext> over the asset roots in order, trying exts in order within each root.
  static std::optional<std::string> FindAsset(std::string_view rel, std::initializer_list<std::string_view> exts);
  static std::shared_ptr<const Sprite> LoadSprite(std::string_view name);                  // defined in engine/render
  static std::shared_ptr<const AudioClip> LoadClip(std::string_view name);                 // defined in engine/audio
  static std::shared_ptr<const AnimatorController> LoadController(std::string_view name);  // defined in engine/anim
};

}  // namespace engine
