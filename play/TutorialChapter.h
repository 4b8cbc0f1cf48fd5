#pragma once
// One chapter of a stage's guided tutorial, as built from its record.
#include <string>
#include <vector>

#include "core/EDirection.h"
#include "core/ETutorialCondition.h"
#include "engine/Math.h"

struct PracticeTutorialData;

class TutorialChapter {
 public:
  ETutorialCondition condition = ETutorialCondition::NONE;
  std::string explanation;  // localisation term; "null" means no text box
  bool isDarkBackground = false;
  bool isShowCharacter = false;
  bool isShowHand = false;
  std::vector<engine::Vector2Int> highlightPosition;
  EDirection swapDirection = EDirection::NONE;
  engine::Vector2Int swapPosition{0, 0};
  bool isTextboxDown = false;

  // A record's cell x*100+y.
  static engine::Vector2Int Cell(int packed) { return {packed / 100, packed - 100 * (packed / 100)}; }
  static TutorialChapter From(const PracticeTutorialData& record);
};
