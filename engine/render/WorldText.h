#pragma once
// Text placed in the world and sorted with the sprites. One em is characterSize × fontSize × 0.1 units.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class WorldText : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }  // file name without .ttf; empty: the default
  void SetFont(std::string f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s; }
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s) { characterSize_ = s; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  // Outline thickness as a fraction of the em; 0 draws none.
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float w) { outlineWidth_ = w; }
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color c) { outlineColor_ = c; }

  float emUnits() const { return characterSize_ * fontSize_ * 0.1f; }

  void Draw(const RenderView& view, DrawList& out, const DrawItem& item) override;

 private:
  std::string text_, font_;
  int fontSize_ = 10;
  float characterSize_ = 1;
  Color color_ = Color::white();
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  float outlineWidth_ = 0;
  Color outlineColor_ = Color::black();
};

}  // namespace engine
