#pragma once
// Reads JSON text resources into records and writes the editors' files into the output folder.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/TextUtil.h"

namespace resource_loader_detail {
// Replaces <out>/rel atomically; false (logged) when it cannot be written, the old file then stays whole.
bool SaveText(std::string_view rel, std::string_view contents);
bool SaveStageText(std::string_view rel, std::string_view contents);  // the same under res/MapData
std::string PageName(int iTheme, int iNumber);  // "01_03"
}  // namespace resource_loader_detail

template <class T>
class ResourceLoader {
 public:
  // Null when the resource is missing, when its text is not a JSON object (logged with the name), or when the name
  // is refused. A member of the wrong type keeps its default, logged with the name.
  static std::shared_ptr<T> LoadResource(std::string_view filename) {
    auto record = LoadShared(filename);
    return record ? std::make_shared<T>(*record) : nullptr;
  }

  // The same record, read once per process while the file stays as it was (every stage load asks again). Only
  // a read that logged nothing is kept, so a faulty file is read, and reported, on every call.
  static std::shared_ptr<const T> LoadShared(std::string_view filename) {
    auto text = engine::Resources::LoadSharedText(filename);
    if (!text) return nullptr;
    struct Kept {
      uint64_t version;
      std::shared_ptr<const T> record;
    };
    static std::map<std::string, Kept, std::less<>> kept;
    if (auto it = kept.find(filename); it != kept.end() && it->second.version == text->version) return it->second.record;
    engine::Log::Capture capture;
    auto record = engine::ParseRecord<T>(*text->text, filename);
    if (!record) return nullptr;
    auto shared = std::make_shared<const T>(std::move(*record));
    if (capture.lines().empty()) kept.insert_or_assign(std::string(filename), Kept{text->version, shared});
    return shared;
  }

  // "0012.json" for stage 12, in the stage folder of the content folder, where the game reads it.
  static bool SaveMapInfo(std::string_view contents, int stageNum);
  // "WorldMapDecoData/01_03.json" for theme 1, page 3.
  static bool SaveWorldMapDecoData(std::string_view contents, int iTheme, int iNumber) {
    return resource_loader_detail::SaveText("WorldMapDecoData/" + resource_loader_detail::PageName(iTheme, iNumber) + ".json",
                                            contents);
  }
  static bool SaveWorldMapStageData(std::string_view contents, int iTheme, int iNumber) {
    return resource_loader_detail::SaveText(
        "WorldMapStageData/" + resource_loader_detail::PageName(iTheme, iNumber) + ".json", contents);
  }
};

template <class T>
bool ResourceLoader<T>::SaveMapInfo(std::string_view contents, int stageNum) {
  return resource_loader_detail::SaveStageText(engine::ZeroPad(stageNum, 4) + ".json", contents);
}
