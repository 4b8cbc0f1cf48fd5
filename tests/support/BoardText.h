#pragma once
// Boards written as text, for tests. One token per cell, rows top to bottom:
//
//   kind   .  normal    #  void    S  start    E  end    L  ladder    ~  no cell at all
//   drop   v  down (the default)   ^  up   <  left   >  right          (optional, right after the kind)
//   pieces after that, joined by '+':  r y g b p o  a plain block of that colour;
//          NAME[/c][*hp]  any kind by its EID name, e.g. HORIZONTAL/r, BOX*3, JAIL, COLOR_BOMB
//
//   BoardText board(R"(
//     S   S   S
//     .r  .   .g
//     .b  #   .BOX*2
//     E   E>  E
//   )");
//   board.Block(0, 1)->Drop(board.Tile(0, 2));
//   board.Step(10);
//   EXPECT_EQ(board.Print(), ...);
//
// The board lives in a scene made for it: the board, registry, pool, effect and data managers, with the
// board's pool templates. App::Reset() between tests clears it.
#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/BoardScene.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "engine/core/App.h"

class BoardText {
 public:
  explicit BoardText(std::string_view text, BoardScene::Options options = {}) : scene_(BoardScene::Create(options)) {
    Build(text);
  }

  TileManager& tiles() const { return *scene_.tileManager; }
  BlockManager& blocks() const { return *scene_.blockManager; }
  int width() const { return width_; }
  int height() const { return height_; }

  GameTile* Tile(int x, int y) const { return tiles().GetTileOrNull(x, y); }
  // The cell's piece at layer NORMAL.
  GameBlock* Block(int x, int y) const {
    GameTile* t = Tile(x, y);
    return t ? t->NormalBlock() : nullptr;
  }

  // A drop chain, END cell first, for boards whose gravity is driven by hand.
  void AddChain(std::initializer_list<engine::Vector2Int> cells) {
    std::vector<engine::Ref<GameTile>> chain;
    for (auto c : cells) chain.emplace_back(Tile(c.x, c.y));
    tiles().endToStartTiles.push_back(std::move(chain));
  }

  // Puts a piece on a cell the way the board build does.
  GameBlock* Place(int x, int y, std::string_view piece) {
    GameTile* t = Tile(x, y);
    return t ? MakePiece(*t, piece) : nullptr;
  }

  void Step(int frames) { engine::App::RunFrames(frames); }

  // The board in the same notation, columns padded to one width.
  std::string Print() const {
    std::vector<std::vector<std::string>> rows(height_, std::vector<std::string>(width_));
    size_t w = 1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) w = std::max(w, (rows[y][x] = Token(x, y)).size());
    std::string out;
    for (int y = 0; y < height_; ++y) {
      std::string line;
      for (int x = 0; x < width_; ++x) {
        std::string t = rows[y][x];
        if (x + 1 < width_) t.resize(w, ' ');
        line += (x ? " " : "") + t;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
    return out;
  }

  // Reformats a board text the way Print writes it, so tests can compare against a literal.
  static std::string Normalize(std::string_view text) {
    std::vector<std::vector<std::string>> rows = Split(text);
    size_t w = 1;
    for (auto& r : rows)
      for (auto& t : r) w = std::max(w, t.size());
    std::string out;
    for (auto& r : rows) {
      std::string line;
      for (size_t x = 0; x < r.size(); ++x) {
        std::string t = r[x];
        if (x + 1 < r.size()) t.resize(w, ' ');
        line += (x ? " " : "") + t;
      }
      out += line + "\n";
    }
    return out;
  }

  static std::string PieceToken(const GameBlock& b) {
    if (b.ID() == EID::NORMAL && b.HP() == 1 && b.Color() != EColor::NONE) return std::string(1, ColorLetter(b.Color()));
    std::string s(EIDName(b.ID()));
    if (s.empty()) s = std::to_string(static_cast<int>(b.ID()));
    if (b.Color() != EColor::NONE) s += std::string("/") + ColorLetter(b.Color());
    if (b.HP() != 1) s += "*" + std::to_string(b.HP());
    return s;
  }

 private:
  static std::vector<std::vector<std::string>> Split(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::vector<std::string> row;
      for (std::string w; words >> w;) row.push_back(w);
      if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
  }

  static char ColorLetter(EColor c) {
    constexpr char letters[] = "rygbpo";
    int i = static_cast<int>(c);
    return i >= 0 && i < 6 ? letters[i] : '?';
  }
  static std::optional<EColor> ColorOf(char c) {
    constexpr std::string_view letters = "rygbpo";
    size_t i = letters.find(c);
    if (i == std::string_view::npos) return std::nullopt;
    return static_cast<EColor>(i);
  }
  static char KindChar(ETileKind k) {
    switch (k) {
      case ETileKind::VOID: return '#';
      case ETileKind::START: return 'S';
      case ETileKind::END: return 'E';
      case ETileKind::LADDER: return 'L';
      default: return '.';
    }
  }
  static std::optional<EDirection> DirOf(char c) {
    switch (c) {
      case 'v': return EDirection::DOWN;
      case '^': return EDirection::UP;
      case '<': return EDirection::LEFT;
      case '>': return EDirection::RIGHT;
      default: return std::nullopt;
    }
  }
  static char DirChar(EDirection d) {
    switch (d) {
      case EDirection::UP: return '^';
      case EDirection::LEFT: return '<';
      case EDirection::RIGHT: return '>';
      default: return 'v';
    }
  }

  std::string Token(int x, int y) const {
    GameTile* t = Tile(x, y);
    if (!t) return "~";
    std::string s(1, KindChar(t->TileKind()));
    if (t->DropDirection() != EDirection::DOWN) s += DirChar(t->DropDirection());
    bool first = true;
    for (const auto& r : t->blocks) {
      if (GameBlock* b = r.get()) {
        s += (first ? "" : "+") + PieceToken(*b);
        first = false;
      }
    }
    return s;
  }

  void Build(std::string_view text) {
    std::vector<std::vector<std::string>> rows = Split(text);
    height_ = static_cast<int>(rows.size());
    for (auto& r : rows) width_ = std::max(width_, static_cast<int>(r.size()));
    std::vector<std::pair<GameTile*, std::string>> pieces;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
        const std::string& tok = rows[y][x];
        if (tok == "~") continue;
        ETileKind kind = ETileKind::NORMAL;
        switch (tok[0]) {
          case '#': kind = ETileKind::VOID; break;
          case 'S': kind = ETileKind::START; break;
          case 'E': kind = ETileKind::END; break;
          case 'L': kind = ETileKind::LADDER; break;
          default: break;
        }
        size_t at = 1;
        EDirection dir = EDirection::DOWN;
        if (tok.size() > 1)
          if (auto d = DirOf(tok[1])) dir = *d, at = 2;
        GameTile* t = scene_.AddTile({x, y}, kind, dir);
        if (at < tok.size()) pieces.emplace_back(t, tok.substr(at));
      }
    }
    scene_.ConnectAndLine();
    for (auto& [t, pieceText] : pieces) {
      size_t start = 0;
      while (start <= pieceText.size()) {
        size_t plus = pieceText.find('+', start);
        std::string one = pieceText.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (!one.empty()) MakePiece(*t, one);
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
    }
  }

  GameBlock* MakePiece(GameTile& t, std::string_view pieceText) {
    EID id = EID::NORMAL;
    EColor color = EColor::NONE;
    int hp = 1;
    if (pieceText.size() == 1 && ColorOf(pieceText[0])) {
      color = *ColorOf(pieceText[0]);
    } else {
      size_t n = 0;
      while (n < pieceText.size() && (std::isupper(static_cast<unsigned char>(pieceText[n])) || pieceText[n] == '_' ||
                                 std::isdigit(static_cast<unsigned char>(pieceText[n]))))
        ++n;
      id = EIDFromName(pieceText.substr(0, n)).value_or(EID::NONE);
      for (size_t i = n; i < pieceText.size(); ++i) {
        if (pieceText[i] == '/' && i + 1 < pieceText.size()) color = ColorOf(pieceText[i + 1]).value_or(EColor::NONE);
        if (pieceText[i] == '*') hp = std::stoi(std::string(pieceText.substr(i + 1)));
      }
    }
    return scene_.AddPiece(t, id, color, hp);
  }

  BoardScene scene_;
  int width_ = 0;
  int height_ = 0;
};
