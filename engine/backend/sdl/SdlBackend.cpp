/*
 * Runs the engine in an SDL window: it turns SDL events into engine input events, paints draw
 * lists and supplies frame times. Open builds the window, then the renderer, the painter and the
 * frame clock, and Close takes them down with the painter going before the renderer. PollInput
 * queues scripted events ahead of the real ones, and Present shows a list and keeps a copy for
 * screenshots. The methods share one Impl, whose width and height are the logical size used both
 * for rendering and for pointer positions.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlInit.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
constexpr double kMaxFrame = 0.1;       // a stall never runs more than five fixed steps
constexpr double kTargetFrame = 1.0 / 60;

// The range cases rely on both enums listing letters, digits and function keys in the same
// unbroken order: SDLK_c is SDLK_a + 2 and so gives Key::A + 2. Unmapped keys give Key::None,
// which PollInput drops.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::None;
  }
}
}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlPainter> painter;
  // The list last presented, painted again by SaveScreenshot.
  DrawList last;
  InputScript script;  // replayed on top of the real events
  // Logical size, which stays the same when the user resizes the window.
  int width = 540, height = 960;
  bool paused = false;
  bool vsync = false;
  // Performance counter readings, where 0 means none taken yet. lastTick measures game time and
  // presentTick paces Present.
  Uint64 lastTick = 0, presentTick = 0;

  // Returns the time since the previous call, so a second call in the same frame would split that
  // frame's time. The first call has nothing to measure from and returns 1/64 s. A stall of 0.25 s
  // counts as 0.1 s and the rest is lost, because lastTick has already moved on.
  double FrameSeconds() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = lastTick == 0 ? 1.0 / 64 : double(now - lastTick) / double(SDL_GetPerformanceFrequency());
    lastTick = now;
    return dt > kMaxFrame ? kMaxFrame : dt;
  }

  // SDL counts y from the top: with a height of 960, y = 60 becomes 900.
  Vector2 Pointer(int x, int y) const { return {float(x), float(height - y)}; }  // y up

  void SetPaused(bool p) {
    // Minimising a window can bring both a minimise and a focus-loss event; only the first one
    // changes the state and queues a Pause.
    if (p == paused) return;
    paused = p;
    InputEvent e;
    e.type = p ? InputEvent::Type::Pause : InputEvent::Type::Resume;
    Input::Queue(e);
  }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const BackendConfig& config) {
  Impl& m = *impl_;
  if (!config.inputScript.empty()) m.script = InputScript::Load(config.inputScript);
  m.width = config.width;
  m.height = config.height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL video: ") + SDL_GetError());
    return false;
  }
  SdlInit::Image();
  SdlInit::Ttf();
  m.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.width, m.height,
                              SDL_WINDOW_RESIZABLE);
  if (!m.window) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  // Tries an accelerated renderer with vsync first. The software fallback leaves vsync false,
  // which turns on the delay in Present.
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (m.renderer) {
    m.vsync = true;
  } else {
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m.renderer) {
    Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m.renderer, &info);
  Log::Info(std::string("renderer ") + (info.name ? info.name : "?") + " on " + SDL_GetCurrentVideoDriver());
  // A resized window keeps the game's pixel coordinates; SDL maps the mouse back.
  SDL_RenderSetLogicalSize(m.renderer, m.width, m.height);
  m.painter = std::make_unique<SdlPainter>(m.renderer);
  App::SetFrameClock([this] { return impl_->FrameSeconds(); });
  if (auto mixer = MakeSdlMixer()) Audio::SetMixer(std::move(mixer));  // else sounds stay on the null mixer
  return true;
}

void SdlBackend::SetWindowSize(int width, int height) {
  Impl& m = *impl_;
  Backend::SetWindowSize(width, height);
  // Without an open window only the base class gets the new size; Open later takes its size from
  // the config.
  if (!m.window || (width == m.width && height == m.height)) return;
  m.width = width;
  m.height = height;
  SDL_SetWindowSize(m.window, width, height);
  // Must change together with m.height, or SDL would map the mouse to one height while Pointer
  // flips y with another.
  SDL_RenderSetLogicalSize(m.renderer, width, height);
}

void SdlBackend::Close() {
  Impl& m = *impl_;
  if (!m.window) return;
  // The clock's lambda holds `this`, so it has to be removed before this object goes away.
  App::SetFrameClock(nullptr);
  Audio::SetMixer(nullptr);
  // The painter destroys its textures, which belong to the renderer, so it must go first.
  m.painter.reset();
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  SDL_DestroyWindow(m.window);
  m.renderer = nullptr;
  m.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::PollInput() {
  Impl& m = *impl_;
  m.script.QueueFrame(Time::frameCount());
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEvent::Type::Quit;
        Input::Queue(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL by default also makes mouse presses out of touches, so a tap would otherwise press
        // and release twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touch comes as touch
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        e.position = m.Pointer(ev.button.x, ev.button.y);
        // Left is 0, right is 1, and the middle and side buttons all become 2.
        e.button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Input::Queue(e);
        break;
      case SDL_MOUSEMOTION:
        e.type = InputEvent::Type::PointerMove;
        e.position = m.Pointer(ev.motion.x, ev.motion.y);
        Input::Queue(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove;
        // Finger positions run from 0 to 1 with y down: (0.5, 0.25) at 540x960 becomes (270, 720).
        e.position = {ev.tfinger.x * m.width, (1 - ev.tfinger.y) * m.height};
        Input::Queue(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key gives a single KeyDown; its repeated characters still arrive as text events.
        if (ev.key.repeat) break;
        e.key = MapKey(ev.key.keysym.sym);
        if (e.key == Key::None) break;
        e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        Input::Queue(e);
        break;
      case SDL_TEXTINPUT:  // text input is on by default on desktops; the focused input field takes it
        e.type = InputEvent::Type::Text;
        e.text = ev.text.text;
        Input::Queue(e);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: m.SetPaused(true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: m.SetPaused(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

void SdlBackend::Present(const DrawList& list) {
  Impl& m = *impl_;
  if (!m.painter) return;
  m.last = list;
  m.painter->Paint(list);
  SDL_RenderPresent(m.renderer);
  // Without vsync (software or dummy driver) hold the pace at about 60 frames a second.
  if (!m.vsync) {
    Uint64 now = SDL_GetPerformanceCounter();
    // The first call counts as a full frame and does not wait. Later, 10 ms spent leaves 6.67 ms,
    // which is cut to a 6 ms delay.
    double spent = m.presentTick ? double(now - m.presentTick) / double(SDL_GetPerformanceFrequency()) : kTargetFrame;
    if (spent < kTargetFrame) SDL_Delay(Uint32((kTargetFrame - spent) * 1000));
    // Read after the delay, so the next measurement includes all the work between two presents.
    m.presentTick = SDL_GetPerformanceCounter();
  }
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.painter) return false;
  // Read back before presenting: after a present the back buffer is undefined.
  m.painter->Paint(m.last);
  int w = 0, h = 0;
  // This is the size in real output pixels, which can differ from the logical size once the window
  // is resized.
  SDL_GetRendererOutputSize(m.renderer, &w, &h);
  auto img = m.painter->ReadPixels(w, h);
  bool ok = img && ImageCodec::SavePng(*img, path);
  if (ok) Log::Info("screenshot " + path);
  return ok;
}

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace engine
