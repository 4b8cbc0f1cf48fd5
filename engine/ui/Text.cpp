/*
 * Breaks text into lines in canvas units and paints each line as a textured quad. Paint takes the
 * font size and lines from CachedLayout, which runs resolvedFontSize and Lines again only when a
 * recorded input differs. Those measure at the canvas's scale, while Paint rasterises at the
 * painter's pixel scale and divides the picture sizes back. The quads are placed by alignment,
 * then emitted for shadows, for outlines and last for the text itself.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/backend/sdl/TextRaster.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {
// Measured at whole pixels of the canvas scale the text is drawn at, so layout matches what is drawn.
float Scale(const Text& t) {
  const Canvas* c = t.gameObject().GetComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.f;
}
Vector2 MeasureLine(const std::string& line, const std::string& font, int size, float scale) {
  // Size 15 at scale 1.5 is 22.5, so it is measured at 23 px and the result divided by 1.5.
  int px = int(std::lround(size * scale));
  if (px < 1) return {};
  // A space stands in for an empty line to give it a height; its width is then set to 0.
  Vector2 m = TextRaster::Measure(line.empty() ? std::string(" ") : line, font, px);
  if (line.empty()) m.x = 0;
  return m / scale;
}
}  // namespace

// Splits at newlines, then fills each paragraph greedily word by word. Even empty text gives one
// line.
std::vector<std::string> Text::Lines(int size) const {
  std::vector<std::string> out;
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : 0;
  float scale = Scale(*this);
  size_t start = 0;
  while (true) {
    size_t nl = text_.find('\n', start);
    std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap_ || width <= 0) {
      out.push_back(para);
    } else {
      std::string line;
      size_t p = 0;
      // Reaching size() is intended: an empty paragraph or a trailing space yields one last empty
      // word.
      while (p <= para.size()) {
        size_t sp = para.find(' ', p);
        std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
        std::string candidate = line.empty() ? word : line + " " + word;
        // A line breaks only once it holds something, so a single word wider than the rect stays
        // whole and overflows.
        if (!line.empty() && MeasureLine(candidate, font_, size, scale).x > width) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        p = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

Text::Measure Text::Block(const std::vector<std::string>& lines, int size) const {
  Measure m;
  float scale = Scale(*this);
  for (const std::string& l : lines) {
    Vector2 s = MeasureLine(l, font_, size, scale);
    m.width = std::max(m.width, s.x);
    m.height += s.y;
  }
  return m;
}

int Text::resolvedFontSize() const {
  if (!bestFit_) return fontSize_;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize_;
  Rect r = rt->rect();
  int lo = std::max(1, minSize_), hi = std::max(lo, maxSize_);
  // Lines are broken afresh for each trial size, since the breaks depend on it; the 0.01 absorbs
  // float rounding.
  auto fits = [&](int s) {
    Measure m = Block(Lines(s), s);
    return m.width <= r.width + 0.01f && m.height <= r.height + 0.01f;
  };
  // The smallest size is used even when it overflows. Past this point lo is known to fit.
  if (!fits(lo)) return lo;
  while (lo < hi) {  // largest size that fits
    // Rounding up keeps the search moving: with lo 4 and hi 5 it tries 5, where rounding down
    // would try 4 for ever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

const Text::Layout& Text::CachedLayout() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  float scale = Scale(*this);
  Layout& l = layout_;
  // Whatever Lines or resolvedFontSize reads must be compared here and stored below, or a stale
  // layout is kept. Colour and alignment are absent because Paint applies them afterwards.
  if (l.text == text_ && l.font == font_ && l.fontSize == fontSize_ && l.minSize == minSize_ && l.maxSize == maxSize_ &&
      l.bestFit == bestFit_ && l.wrap == wrap_ && l.width == r.width && l.height == r.height && l.scale == scale)
    return l;
  l.text = text_;
  l.font = font_;
  l.fontSize = fontSize_;
  l.minSize = minSize_;
  l.maxSize = maxSize_;
  l.bestFit = bestFit_;
  l.wrap = wrap_;
  l.width = r.width;
  l.height = r.height;
  l.scale = scale;
  l.size = resolvedFontSize();
  l.lines = Lines(l.size);
  return l;
}

void Text::Paint(UiPainter& painter) {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  const Layout& layout = CachedLayout();
  int size = layout.size;
  float pxScale = painter.PixelScale(transform());
  int px = int(std::lround(size * pxScale));
  if (px < 1) return;
  if (px > 512) px = 512;
  Rect r = rt->rect();
  const std::vector<std::string>& lines = layout.lines;

  struct Piece {
    std::shared_ptr<const engine::Image> image;
    Rect local;
  };
  std::vector<Piece> pieces;
  float total = 0;
  for (const std::string& l : lines) {
    TextImages img = TextRaster::Render(l.empty() ? std::string(" ") : l, font_, px, 0);
    if (!img.fill) continue;
    float w = img.fill->width() / pxScale, h = img.fill->height() / pxScale;
    // An empty line keeps its height but gets no picture, so it takes up room and emit skips it.
    pieces.push_back({l.empty() ? nullptr : img.fill, {0, 0, w, h}});
    total += h;
  }
  // The value is row * 3 + column: 5 is the middle row, right column.
  int col = int(alignment_) % 3, row = int(alignment_) / 3;
  // Top edge of the whole block, with y up. Two lines of height 20 centred on 0 start at 20 and
  // get their bottoms at 0 and -20.
  float y = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.yMin() + total;
  for (Piece& p : pieces) {
    float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - p.local.width / 2 : r.xMax() - p.local.width;
    p.local.x = x;
    p.local.y = y - p.local.height;
    y -= p.local.height;
  }

  auto emit = [&](Vector2 offset, Color c) {
    for (const Piece& p : pieces) {
      if (!p.image) continue;
      Rect q{p.local.x + offset.x, p.local.y + offset.y, p.local.width, p.local.height};
      Vector2 v[4] = {{q.xMin(), q.yMax()}, {q.xMax(), q.yMax()}, {q.xMax(), q.yMin()}, {q.xMin(), q.yMin()}};
      Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      std::vector<DrawVertex> tris;
      for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back({v[i], uv[i], c});
      painter.Add(transform(), gameObject().name(), std::move(tris), p.image, text_);
    }
  };
  Color base = color();
  // Effects keep their own colour but fade with the text: alpha 0.5 on text of alpha 0.5 gives
  // 0.25.
  auto tint = [&](Color e) { return Color{e.r, e.g, e.b, e.a * base.a}; };
  for (Shadow* s : gameObject().GetComponents<Shadow>())
    if (s->enabled()) emit(s->effectDistance(), tint(s->effectColor()));
  for (Outline* o : gameObject().GetComponents<Outline>()) {
    if (!o->enabled()) continue;
    Vector2 d = o->effectDistance();
    for (Vector2 off : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
      emit(off, tint(o->effectColor()));
  }
  emit({0, 0}, base);
}

}  // namespace engine::ui
