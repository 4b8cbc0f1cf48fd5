/*
 * Places the decorations of a world-map page from a record of parallel lists and tells how many
 * entries of such a record can be read. DecoCount and StageCount both hand their lists to
 * CommonLength, which returns the shortest length and logs a mismatch. LayOutDecoration indexes
 * its lists without a check, so the index passed to it has to stay below DecoCount for the same
 * record.
 */
#include "core/WorldMapLayout.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
template <class... L>
size_t CommonLength(const char* what, int theme, int number, const L&... lists) {
  // With lengths 5, 5, 4, 5 the result is 4, and one empty list makes it 0. At least one list has
  // to be passed, since the array takes its size from the pack.
  size_t lengths[] = {lists.size()...};
  size_t shortest = *std::min_element(std::begin(lengths), std::end(lengths));
  size_t longest = *std::max_element(std::begin(lengths), std::end(lengths));
  if (shortest != longest) {
    // For theme 2 and number 7 the page is "2_7" and the log key "WorldMapDecoData2_7", so each
    // record type and page has its own key.
    std::string page = std::to_string(theme) + "_" + std::to_string(number);
    engine::Log::Once(std::string(what) + page, engine::LogLevel::Warning,
                      std::string(what) + " " + page + ": lists of different lengths; only the first " +
                          std::to_string(shortest) + " entries are used");
  }
  return shortest;
}
}  // namespace

size_t DecoCount(const WorldMapDecoData& d, int theme, int number) {
  return CommonLength("WorldMapDecoData", theme, number, d.SpriteName, d.SiblingIndex,
                      d.Deco_XPositions, d.Deco_YPositions, d.Deco_XSizeDeltas, d.Deco_YSizeDeltas, d.Deco_XScale);
}

size_t StageCount(const WorldMapStageData& d, int theme, int number) {
  return CommonLength("WorldMapStageData", theme, number, d.Stage_SortNumber, d.Stage_XPositions,
                      d.Stage_YPositions, d.Stage_XSizeDeltas, d.Stage_YSizeDeltas);
}

void LayOutDecoration(engine::GameObject& go, engine::Transform& page, const WorldMapDecoData& d, size_t i,
                      std::shared_ptr<const engine::Sprite> sprite) {
  go.SetActive(true);
  go.transform().SetParent(&page, false);
  // The drawing order is a place among the page's children, so it can be set only once the parent
  // is.
  go.transform().SetSiblingIndex(d.SiblingIndex[i]);
  if (auto* image = go.GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
  go.transform().SetLocalPosition({float(d.Deco_XPositions[i]), float(d.Deco_YPositions[i]), 0});
  if (auto* rt = go.GetComponent<engine::ui::RectTransform>())
    rt->SetSizeDelta({float(d.Deco_XSizeDeltas[i]), float(d.Deco_YSizeDeltas[i])});
  go.transform().SetLocalScale({float(d.Deco_XScale[i]), 1, 0});
}
