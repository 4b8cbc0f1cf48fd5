#pragma once
// One tutorial chapter, and the chapters of one tutorial ("PTutoData/TUTONNNN").
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct PracticeTutorialData {
  int condition = 0;            // ETutorialCondition that ends the chapter
  std::string explanation;      // localisation term; "null" means no text
  bool isDarkBackground = false;
  bool isShowCharacter = false;
  bool isShowHand = false;
  std::vector<int> highlightPosition;  // cells, x*100+y
  int swapDirection = 0;               // EDirection
  int swapPosition = 0;                // x*100+y
  int charPosition = 0;                // x*1000+y
  std::string charAnimTrigger;
  bool isTextboxDown = false;
};
ENGINE_RECORD(PracticeTutorialData, condition, explanation, isDarkBackground, isShowCharacter, isShowHand,
              highlightPosition, swapDirection, swapPosition, charPosition, charAnimTrigger, isTextboxDown)

struct PracticeTutorialDataList {
  std::vector<PracticeTutorialData> pracTutoDatas;
};
ENGINE_RECORD(PracticeTutorialDataList, pracTutoDatas)
