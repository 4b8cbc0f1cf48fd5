/*
 * Flattens the editor's groups into one record list, then splits each record into its three packed
 * numbers. The arrays are filled in the same loop, so index k means the same object in all three.
 */
#include "core/StageObjectList.h"

#include <algorithm>

#include "core/StageMapData.h"

void StageObjectList::Write(StageMapData& map) const {
  std::vector<ObjectRecord> records;
  records.reserve(cellObjects.size() + bigObjects.size() + horizontalBarricades.size() + verticalBarricades.size() +
                  2 * tunnels.size() + rails.size());

  // Cell by cell; the layers of one cell keep their order.
  std::vector<ObjectRecord> cells = cellObjects;
  // Sorts a copy, since Write is const. Cell (8, 0) comes before (0, 1); a stable sort is needed
  // because the layers of one cell compare equal.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const ObjectRecord& a, const ObjectRecord& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  records.insert(records.end(), cells.begin(), cells.end());
  records.insert(records.end(), bigObjects.begin(), bigObjects.end());
  for (const auto& c : horizontalBarricades) records.push_back(ObjectRecord::HorizontalBarricade(c.x, c.y));
  for (const auto& c : verticalBarricades) records.push_back(ObjectRecord::VerticalBarricade(c.x, c.y));
  for (const auto& t : tunnels) {
    // Each end also carries the other end's position, so one pair yields two records.
    records.push_back(ObjectRecord::TunnelExit(t.exitX, t.exitY, t.entranceX, t.entranceY));
    records.push_back(ObjectRecord::TunnelEntrance(t.entranceX, t.entranceY, t.exitX, t.exitY));
  }
  for (const auto& r : rails) records.push_back(ObjectRecord::Rail(r.x, r.y, r.order, r.isRemove, r.power, r.railKind));

  map.object_XY.clear();
  map.object_EtcID.clear();
  map.object_ColorHp.clear();
  for (const auto& r : records) {
    map.object_XY.push_back(r.XY());
    map.object_EtcID.push_back(r.EtcID());
    map.object_ColorHp.push_back(r.ColorHp());
  }
}
