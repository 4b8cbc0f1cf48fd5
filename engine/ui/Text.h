#pragma once
// A label in its rect: wrapped at spaces to the rect's width, aligned by `alignment`, rasterised at the size it is
// drawn. Best fit takes the largest size from resizeTextMinSize up to resizeTextMaxSize that fits the rect.
// An Outline or Shadow on the same object draws tinted copies behind it.
#include <string>
#include <vector>

#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }  // file name without .ttf; empty: the default (DejaVu Sans)
  void SetFont(std::string f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool b) { bestFit_ = b; }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { maxSize_ = s; }
  bool wrap() const { return wrap_; }  // false: lines run past the rect
  void SetWrap(bool w) { wrap_ = w; }

  // The size the text is drawn at (best fit applied), in canvas units.
  int resolvedFontSize() const;
  // The lines as drawn at `size`.
  std::vector<std::string> Lines(int size) const;

  void Paint(UiPainter& painter) override;

 private:
  struct Measure {
    float width = 0, height = 0;
  };
  Measure Block(const std::vector<std::string>& lines, int size) const;
  // Size and lines for the current settings; kept until something they depend on changes.
  struct Layout {
    std::string text, font;
    int fontSize = -1, minSize = 0, maxSize = 0;
    bool bestFit = false, wrap = false;
    float width = -1, height = -1, scale = 0;
    int size = 0;
    std::vector<std::string> lines;
  };
  const Layout& CachedLayout() const;
  mutable Layout layout_;

  std::string text_, font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  bool wrap_ = true;
};

// A copy of the text drawn behind it, moved by effectDistance: Outline draws four (±distance), Shadow one.
class TextEffect : public Component {
 public:
  Color effectColor() const { return color_; }
  void SetEffectColor(Color c) { color_ = c; }
  Vector2 effectDistance() const { return distance_; }
  void SetEffectDistance(Vector2 d) { distance_ = d; }

 private:
  Color color_{0, 0, 0, 0.5f};
  Vector2 distance_{1, -1};
};

class Outline : public TextEffect {};
class Shadow : public TextEffect {};

}  // namespace engine::ui

namespace engine {
using ui::Outline;
using ui::Shadow;
using ui::Text;
}
