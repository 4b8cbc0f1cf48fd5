#pragma once
// Every picture of a piece, the mission icons, the two floor images and the world-map decorations.
// The tables are scene data (see LoadTable).
#include <memory>
#include <string_view>
#include <vector>

#include "blocks/BlockSpriteInfo.h"
#include "blocks/ExceptionSpriteInfo.h"
#include "blocks/MissionImage.h"
#include "engine/core/Component.h"

class SpriteContainer : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  std::vector<BlockSpriteInfo> list;
  std::vector<ExceptionSpriteInfo> exceptions;
  std::vector<MissionImage> MissionImages;
  std::vector<SpritePtr> worldMapObjectSprite;
  std::vector<SpritePtr> tileSprites;

  // First entry of the kind; the first row of that colour holding hp pictures gives hp[hp - 1]; hit points
  // beyond that row give its last picture; otherwise (no row of that colour, hp 0 or below) the kind's first
  // picture; null for a kind without an entry (or an entry without pictures).
  SpritePtr GetSpriteOrNull(EID _id, EColor _color, int _hp) const;
  SpritePtr GetSpriteOrNull(ExceptionList exception, EColor _color, int _hp) const;
  std::vector<HpColorMatrix> GetCountOfContainer(EID _id) const;
  std::vector<HpColorMatrix> GetCountOfContainer(ExceptionList exception) const;
  SpritePtr GetMissionImage(EID iD) const;   // the last entry of the kind wins
  SpritePtr GetMissionImage(int iD) const { return GetMissionImage(static_cast<EID>(iD)); }
  SpritePtr GetWorldMapObjectImageOrNull(std::string_view name) const;
  SpritePtr GetTileSprite(int num) const;    // tileSprites[num & 1]

  // Fills `list` from the art's piece table (kind name -> rows of colour and sprite names per hp).
  // Unknown kinds or colours are skipped and a sprite that cannot be loaded stays empty, each logged.
  bool LoadPieceTable(std::string_view json);
};
