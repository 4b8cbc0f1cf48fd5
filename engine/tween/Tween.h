#pragma once
// Our own tween manager. Tweens step in frame phase 6, in creation order; a tween made in frame N first steps in
// frame N+1. A tween belongs to its target's object (or the owner given to Value/Sequence): deactivating or destroying
// that object kills it without callbacks.
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {
struct TweenNode;
struct SequenceNode;
struct TweenAccess;
}  // namespace detail

// Handle to a tween; an empty or dead handle is a no-op.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);  // the curve's key span is the tween's 0..1
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetRealTime(bool unscaled);
  Tween& OnComplete(std::function<void()> fn);

  // complete: set the end values and run the pending callbacks first.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  bool IsActive() const;   // neither completed nor killed
  bool IsPlaying() const;  // active and not paused
  float duration() const;  // one loop, without the delay

  bool operator==(const Tween& o) const { return !node_.owner_before(o.node_) && !o.node_.owner_before(node_); }

 protected:
  explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(node) {}
  std::shared_ptr<detail::TweenNode> lock() const { return node_.lock(); }
  std::weak_ptr<detail::TweenNode> node_;
  friend struct Tweens;
  friend class TweenSequence;
  friend struct detail::SequenceNode;
  friend struct detail::TweenAccess;
};

// A timeline of tweens and callbacks. Join starts with the previous item; callbacks fire in time order, ties in
// insertion order; a callback-only sequence ends at its first step. Items must be fresh tweens (never stepped).
class TweenSequence : public Tween {
 public:
  TweenSequence() = default;

  TweenSequence& Append(Tween t);
  TweenSequence& Join(Tween t);
  TweenSequence& Insert(float atSeconds, Tween t);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> fn);
  TweenSequence& InsertCallback(float atSeconds, std::function<void()> fn);

  // Same as Tween's, returning the sequence for chaining (a sequence's own ease defaults to Linear).
  TweenSequence& SetEase(Ease e) { Tween::SetEase(e); return *this; }
  TweenSequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
  TweenSequence& SetLoops(int n, LoopType t = LoopType::Restart) { Tween::SetLoops(n, t); return *this; }
  TweenSequence& SetRealTime(bool u) { Tween::SetRealTime(u); return *this; }
  TweenSequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }

 private:
  explicit TweenSequence(std::shared_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}
  std::shared_ptr<detail::SequenceNode> seq() const;
  friend struct Tweens;
};

template <class G>
concept TweenColorTarget = std::derived_from<G, Component> && requires(G& g, Color c) {
  { g.color() } -> std::convertible_to<Color>;
  g.SetColor(c);
};
template <class G>
concept TweenAlphaTarget = std::derived_from<G, Component> && !TweenColorTarget<G> && requires(G& g, float a) {
  { g.alpha() } -> std::convertible_to<float>;
  g.SetAlpha(a);
};

namespace detail {
Tween MakeFloatTween(Component* target, GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                     std::optional<float> from, float to, float duration);
Tween MakeColorTween(Component* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                     float duration);
GameObject& OwnerOf(Component& c);
}  // namespace detail

struct Tweens {
  static Tween Move(Transform& t, Vector3 to, float duration);       // world position
  static Tween LocalMove(Transform& t, Vector3 to, float duration);  // local position
  static Tween Scale(Transform& t, Vector3 to, float duration);      // local scale
  static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
  static Tween Rotate(Transform& t, Vector3 eulerTo, float duration);  // local Euler angles, no wrapping

  // Alpha or colour of a SpriteRenderer (or any component with color()/SetColor(); Fade also takes alpha()/SetAlpha()).
  template <TweenColorTarget G>
  static Tween Fade(G& g, float alpha, float duration) {
    Ref<G> r(&g);
    return detail::MakeFloatTween(
        &g, nullptr, [r] { return r ? r->color().a : 0.f; },
        [r](float a) {
          if (G* p = r.get()) {
            Color c = p->color();
            c.a = a;
            p->SetColor(c);
          }
        },
        std::nullopt, alpha, duration);
  }
  template <TweenAlphaTarget G>
  static Tween Fade(G& g, float alpha, float duration) {
    Ref<G> r(&g);
    return detail::MakeFloatTween(
        &g, nullptr, [r] { return r ? r->alpha() : 0.f; },
        [r](float a) {
          if (G* p = r.get()) p->SetAlpha(a);
        },
        std::nullopt, alpha, duration);
  }
  template <TweenColorTarget G>
  static Tween ColorTo(G& g, Color to, float duration) {
    Ref<G> r(&g);
    return detail::MakeColorTween(
        &g, [r] { return r ? Color(r->color()) : Color{}; },
        [r](Color c) {
          if (G* p = r.get()) p->SetColor(c);
        },
        to, duration);
  }

  // Calls fn with the value each step (and with `to` exactly at the end).
  static Tween Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> fn);
  static TweenSequence Sequence(GameObject& owner);

  // Top-level tweens and sequences owned by the object; each returns how many it touched.
  static int Kill(GameObject& owner, bool complete = false);
  static int Pause(GameObject& owner);
  static int Play(GameObject& owner);
  static int KillAll(bool complete = false);
  static int activeCount();  // live top-level tweens

  // Phase 6 of the frame (registered with the App on first use; tests may call it directly).
  static void Step();
};

}  // namespace engine
