/*
 * Answers which picture belongs to a kind, colour and hit-point count, and fills the piece list it
 * searches from JSON. LoadPieceTable turns each named kind into colour rows where a picture's
 * index is the hit-point count less one, and PickFromRows reads them by the same rule, with
 * fallbacks for gaps. The mission, world map and floor lookups use lists of their own, though a
 * missing mission image falls back to the piece list.
 */
#include "blocks/SpriteContainer.h"

#include <map>
#include <optional>
#include <string>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

using SpritePtr = SpriteContainer::SpritePtr;

namespace {
SpritePtr PickFromRows(const std::vector<HpColorMatrix>& colors, EColor color, int hp, std::string_view what) {
  // Hit points count from 1 and pictures from 0: with three pictures, 2 points give hp[1]. Five
  // points fail here and take hp[2] from the next loop; an unknown colour or 0 points fall through
  // to the first row's first picture.
  for (const auto& row : colors)
    if (row.color == color && hp > 0 && static_cast<int>(row.hp.size()) >= hp) return row.hp[hp - 1];
  // More hit points than pictures: the most layered picture, not the nearly broken first one.
  for (const auto& row : colors)
    if (row.color == color && hp > 0 && !row.hp.empty()) return row.hp.back();
  if (colors.empty() || colors[0].hp.empty()) {
    // Scene data without a first picture; show nothing rather than read past the table.
    engine::Log::Once("sprites-empty-" + std::string(what), engine::LogLevel::Warning,
                      "SpriteContainer: entry " + std::string(what) + " has no first picture");
    return nullptr;
  }
  return colors[0].hp[0];
}

// Gathers the rows of every matching entry in list order, where the sprite lookups stop at the
// first entry; no match gives an empty list.
template <class Entries, class Key, class Match>
std::vector<HpColorMatrix> AllRows(const Entries& entries, Key key, Match match) {
  std::vector<HpColorMatrix> rows;
  for (const auto& e : entries)
    if (match(e, key)) rows.insert(rows.end(), e.colors.begin(), e.colors.end());
  return rows;
}
}  // namespace

SpritePtr SpriteContainer::GetSpriteOrNull(EID _id, EColor _color, int _hp) const {
  for (const auto& e : list)
    if (e.id == _id) return PickFromRows(e.colors, _color, _hp, EIDName(_id));
  return nullptr;
}

SpritePtr SpriteContainer::GetSpriteOrNull(ExceptionList exception, EColor _color, int _hp) const {
  for (const auto& e : exceptions)
    if (e.Examples == exception) return PickFromRows(e.colors, _color, _hp, std::to_string(static_cast<int>(exception)));
  return nullptr;
}

std::vector<HpColorMatrix> SpriteContainer::GetCountOfContainer(EID _id) const {
  return AllRows(list, _id, [](const BlockSpriteInfo& e, EID k) { return e.id == k; });
}

std::vector<HpColorMatrix> SpriteContainer::GetCountOfContainer(ExceptionList exception) const {
  return AllRows(exceptions, exception, [](const ExceptionSpriteInfo& e, ExceptionList k) { return e.Examples == k; });
}

SpritePtr SpriteContainer::GetMissionImage(EID iD) const {
  const MissionImage* last = nullptr;
  for (const auto& m : MissionImages)
    if (m.eID == iD) last = &m;
  // With several entries for a kind the last one counts, and if that one has no sprite the red
  // one-point picture is used, even if an earlier entry had one.
  if (last && last->MissionSprite) return last->MissionSprite;
  return GetSpriteOrNull(iD, EColor::RED, 1);
}

SpritePtr SpriteContainer::GetWorldMapObjectImageOrNull(std::string_view name) const {
  SpritePtr found;
  for (const auto& s : worldMapObjectSprite)
    if (s && s->name() == name) found = s;
  return found;
}

SpritePtr SpriteContainer::GetTileSprite(int num) const {
  if (tileSprites.size() < 2) {
    engine::Log::Once("sprites-tiles", engine::LogLevel::Warning, "SpriteContainer: fewer than two floor images");
    return tileSprites.empty() ? nullptr : tileSprites[0];
  }
  // The lowest bit picks the image, so even numbers give 0, odd ones 1, and images past the second
  // are not used.
  return tileSprites[num & 1];
}

// The piece table of the art (assets/sprites/pieces.json): kind name -> colour rows of sprite names.
namespace {
struct RowRecord {
  std::string color;
  std::vector<std::string> hp;
};
ENGINE_RECORD(RowRecord, color, hp)
struct PieceTableFile {
  std::map<std::string, std::vector<RowRecord>> pieces;
};
ENGINE_RECORD(PieceTableFile, pieces)

SpritePtr Load(const std::string& name) {
  SpritePtr s = name.empty() ? nullptr : engine::Resources::LoadSprite(name);
  if (!s) engine::Log::Warning("SpriteContainer: no sprite \"" + name + "\"");
  return s;
}
}  // namespace

bool SpriteContainer::LoadPieceTable(std::string_view json) {
  // Every board scene reads the same table: the last one read and built without a word is kept with its text,
  // while the sprites it holds are still the cache's.
  struct Kept {
    std::string json;
    uint64_t sprites;
    std::vector<BlockSpriteInfo> list;
  };
  static std::optional<Kept> kept;
  if (kept && kept->sprites == engine::Sprite::CacheGeneration() && json == kept->json) {
    list = kept->list;
    return true;
  }
  engine::Log::Capture capture;
  // The text is a bare object of kind names, so it is wrapped under one key to fit the record's
  // single field.
  std::string wrapped = "{\"pieces\":" + std::string(json) + "}";
  std::optional<PieceTableFile> table = engine::ParseRecord<PieceTableFile>(wrapped, "piece sprite table");
  // Leaves before list is cleared, so unreadable text keeps the table already there.
  if (!table) return false;
  list.clear();
  for (const auto& [kindName, rows] : table->pieces) {
    std::optional<EID> id = EIDFromName(kindName);
    if (!id) {
      engine::Log::Warning("SpriteContainer: unknown kind \"" + kindName + "\" skipped");
      continue;
    }
    BlockSpriteInfo info{*id, {}};
    for (const auto& r : rows) {
      std::optional<EColor> c = EColorFromName(r.color);
      if (!c) {
        engine::Log::Warning("SpriteContainer: unknown colour \"" + r.color + "\" skipped");
        continue;
      }
      HpColorMatrix m{*c, {}};
      // A missing sprite is pushed as null rather than skipped, which keeps every later picture at
      // its hit-point index.
      for (const auto& n : r.hp) m.hp.push_back(Load(n));
      info.colors.push_back(std::move(m));
    }
    list.push_back(std::move(info));
  }
  // One captured line is enough to keep the result out of the store, so a table with unknown names
  // or missing sprites is read, and warned about, again next time.
  if (capture.lines().empty()) kept = Kept{std::string(json), engine::Sprite::CacheGeneration(), list};
  return true;
}
