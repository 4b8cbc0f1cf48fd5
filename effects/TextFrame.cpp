#include "effects/TextFrame.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void TextFrame::Start() { StartSequence(Show()); }

engine::Sequence TextFrame::Show() {
  for (;;) {
    float dt = engine::Time::deltaTime();
    if (dt > 0) {   // a paused frame has no rate to show
      _timedelta = 1 / (dt * 60);
      // A hair over the product, so that exact rates like 1/45 s are not shown one low.
      _nowFrame = static_cast<int>(1.0 / dt + 1e-3);
      if (engine::ui::Text* text = _frameText.get()) {
        text->SetText(std::to_string(_nowFrame));
        engine::Color c = _nowFrame < 30   ? engine::Color(1, 0, 0, 1)
                          : _nowFrame < 40 ? engine::Color(1, 0.92f, 0.016f, 1)
                          : _nowFrame < 50 ? engine::Color(0, 0, 1, 1)
                                           : engine::Color(0, 1, 0, 1);
        text->SetColor(c);
      }
    }
    co_await engine::WaitSeconds{0.1f};
  }
}
