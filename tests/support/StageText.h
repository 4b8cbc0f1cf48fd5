#pragma once
// Stage records written as text, for board build tests. One character per cell, rows top to bottom:
//   .  normal   #  void (falls down, code 31)   u  void falling up (code 1)   S  start   E  end   L  ladder
// Every cell falls DOWN unless its character says otherwise. The block mix is four plain colours.
#include <string>
#include <vector>

#include "core/BasicBlockCode.h"
#include "core/MissionCode.h"
#include "core/ObjectRecord.h"
#include "core/StageMapData.h"
#include "core/TileCode.h"

inline int StageTileCode(char c) {
  auto code = [](ETileKind k) { return TileCode::Encode(k, EDirection::DOWN); };
  switch (c) {
    case '#': return code(ETileKind::VOID);
    case 'u': return TileCode::Encode(ETileKind::VOID, EDirection::UP);
    case 'S': return code(ETileKind::START);
    case 'E': return code(ETileKind::END);
    case 'L': return code(ETileKind::LADDER);
    default: return code(ETileKind::NORMAL);
  }
}

// rows: 9 * SubMap rows strings of 9 * SubMap columns characters.
inline StageMapData StageText(const std::vector<std::string>& rows, std::vector<int> multimapOrder = {0},
                              int colours = 4) {
  StageMapData m;
  m.stageNum = 9000;
  m.moveCount = 20;
  int mx = static_cast<int>(rows.empty() ? 1 : rows[0].size() / 9), my = static_cast<int>(rows.size() / 9);
  m.mapSize = mx * 10 + my;
  m.multimapOrder = std::move(multimapOrder);
  for (const std::string& r : rows)
    for (char c : r) m.tiles.push_back(StageTileCode(c));
  for (int c = 0; c < colours; ++c) m.basicBlocks.push_back(BasicBlockCode::Encode(25, EID::NORMAL, static_cast<EColor>(c)));
  m.missions.push_back(MissionCode::Encode(10, EID::NORMAL, EColor::RED));
  return m;
}

// The plain 9x9 board: START row on top, END row at the bottom.
inline std::vector<std::string> PlainRows() {
  std::vector<std::string> rows(9, ".........");
  rows[0] = "SSSSSSSSS";
  rows[8] = "EEEEEEEEE";
  return rows;
}

inline void AddObject(StageMapData& m, const ObjectRecord& r) {
  m.object_XY.push_back(r.XY());
  m.object_EtcID.push_back(r.EtcID());
  m.object_ColorHp.push_back(r.ColorHp());
}
