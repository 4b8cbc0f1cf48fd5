#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/StepSums.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
struct AnimatorWorld {
  std::vector<Animator*> all;     // creation order
  std::vector<Animator*> awake;   // updated each frame, creation order; the ones gone to rest leave at the frame's end
  std::vector<Animator*> asleep;  // any order
  std::vector<Animator*> timed;   // the asleep that wake on a frame of their own, any order
  uint64_t nextSeq = 1;
  uint64_t frame = 0;     // outermost updates begun
  bool inFrame = false;   // inside the outermost update
  int depth = 0;
  uint64_t cursor = 0;    // creation number of the one being updated
  uint64_t limit = 0;     // first creation number made during this frame (not updated in it)
  uint64_t version = 0;   // bumped when `awake` gains or loses entries
  float dt[2] = {-1, -1};  // scaled, unscaled frame time of every frame since the asleep were last brought up to date
  uint64_t edits = 0;     // AnimatorController::edits() seen last frame
  Animator* current = nullptr;  // the one being updated, null once it is destroyed
  bool hooked = false;
  std::vector<Animator::AlphaSetter> alpha;
  std::vector<Animator::SpriteSetter> sprite;
};
AnimatorWorld& World() {
  static AnimatorWorld* w = new AnimatorWorld;  // never freed: components may outlive static teardown at exit
  return *w;
}

const char* TypeWord(AnimatorParamType t) {
  switch (t) {
    case AnimatorParamType::Trigger: return "trigger";
    case AnimatorParamType::Bool: return "bool";
    case AnimatorParamType::Int: return "int";
    case AnimatorParamType::Float: return "float";
  }
  return "?";
}
constexpr int kMaxWrapsPerUpdate = 64;  // a huge step over a tiny looping clip must not spin
}  // namespace

Animator::Animator() {
  auto& w = World();
  if (!w.hooked) {
    w.hooked = true;
    App::AddPhaseHook(Phase::Animators, [] { Animator::UpdateAll(); });
    AddObjectStopListener([](GameObject& go) { Animator::StopListener(go); });
  }
  seq_ = w.nextSeq++;
  w.all.push_back(this);
  w.awake.push_back(this);  // the newest: last in creation order
  listed_ = true;
  ++w.version;
}

Animator::~Animator() {
  auto& w = World();
  // Both lists are in creation order: found by a binary search, not a walk (a scene has hundreds).
  const auto erase = [this](std::vector<Animator*>& list) {
    auto it = std::lower_bound(list.begin(), list.end(), seq_,
                               [](const Animator* a, uint64_t s) { return a->seq_ < s; });
    if (it != list.end() && *it == this) list.erase(it);
    else std::erase(list, this);
  };
  erase(w.all);
  if (listed_) {
    erase(w.awake);
    ++w.version;
  }
  if (rest_ == Rest::Asleep) Unsleep();
  if (w.current == this) w.current = nullptr;
}

void Animator::AddAlphaSetter(AlphaSetter fn) { World().alpha.push_back(std::move(fn)); }
void Animator::AddSpriteSetter(SpriteSetter fn) { World().sprite.push_back(std::move(fn)); }

// Each frame updates, in creation order, the animators on the awake list. One that ends an update resting in a
// still state with all its transitions failed would do nothing in the next updates but count its time on, until a
// parameter changes or someone plays a state: it goes to sleep instead, and its time is worked out when it is read
// or woken (Sync), frame by frame as the updates would have added it. A wake during this frame puts it back in
// its place: one already passed is updated from the next frame on, one still ahead in this one, as before.
void Animator::UpdateAll() {
  auto& w = World();
  if (w.depth > 0) return Nested();
  const float dt[2] = {Time::deltaTime(), Time::unscaledDeltaTime()};
  if (dt[0] != w.dt[0] || dt[1] != w.dt[1]) {
    for (Animator* a : w.asleep) a->Sync();  // their frames so far had the old time
    w.dt[0] = dt[0];
    w.dt[1] = dt[1];
    while (!w.timed.empty()) w.timed.back()->Wake();  // their next event was foreseen at the old time
  }
  for (size_t k = w.timed.size(); k-- > 0;)  // backwards: a wake moves the last entry into its place
    if (w.timed[k]->wakeAt_ <= w.frame + 1) w.timed[k]->Wake();
  // A controller grown meanwhile may have new transitions for the asleep. Inside a scene build OnEnable waits
  // for the build's end, so the parked may be on again already: everyone gets the plain update then.
  const bool building = detail::World::Get().buildDepth > 0;
  if (AnimatorController::edits() != w.edits) {
    w.edits = AnimatorController::edits();
    for (size_t k = w.asleep.size(); k-- > 0;)
      if (Animator* a = w.asleep[k]; a->controller_->revision() != a->sleptRevision_) a->Wake();
  }
  if (building)
    for (Animator* a : w.all) a->Wake();
  ++w.frame;
  w.inFrame = true;
  w.depth = 1;
  w.cursor = 0;
  w.limit = w.nextSeq;
  struct End {
    AnimatorWorld& w;
    ~End() {
      w.inFrame = false;
      w.depth = 0;
      w.cursor = 0;
      w.current = nullptr;
      std::erase_if(w.awake, [](Animator* a) {
        if (a->rest_ == Rest::Awake) return false;
        a->listed_ = false;
        return true;
      });
      ++w.version;
    }
  } end{w};
  size_t i = 0;
  uint64_t seen = w.version;
  for (;;) {
    if (seen != w.version) {  // woken, made or destroyed meanwhile: go on after the last one updated
      seen = w.version;
      i = static_cast<size_t>(std::upper_bound(w.awake.begin(), w.awake.end(), w.cursor,
                                               [](uint64_t s, const Animator* a) { return s < a->seq_; }) -
                              w.awake.begin());
    }
    if (i >= w.awake.size()) break;
    Animator* a = w.awake[i++];
    if (a->seq_ >= w.limit) break;  // made during this frame
    w.cursor = a->seq_;
    if (a->rest_ != Rest::Awake) continue;
    if (!a->isActiveAndEnabled() || !a->controller_) {
      a->rest_ = Rest::Parked;  // OnEnable or SetController brings it back
      continue;
    }
    w.current = a;
    a->Tick(a->unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
    if (w.current != a) continue;  // destroyed by its own update
    w.current = nullptr;
    if (!building && a->CanSleep()) a->Sleep();
  }
}

// An update from inside an update (never in the game): everyone awake, the plain pass over all of them.
void Animator::Nested() {
  auto& w = World();
  for (Animator* a : w.all) a->Wake();
  std::vector<Ref<Animator>> refs(w.all.begin(), w.all.end());
  ++w.depth;
  struct Depth {
    AnimatorWorld& w;
    ~Depth() { --w.depth; }
  } depth{w};
  for (auto& r : refs) {
    Animator* a = r.get();
    if (!a || !a->isActiveAndEnabled() || !a->controller_) continue;
    a->Tick(a->unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

// ---------------------------------------------------------------- rest

bool Animator::CanSleep() {
  if (!controller_ || state_ < 0 || pendingPlay_ >= 0 || !retired_.empty() || !StillRunning()) return false;
  const AnimatorController::Index& index = controller_->index();
  if (state_ >= static_cast<int>(index.untracked.size()) || !index.untracked[state_] || updates_[state_]) return false;
  if (includeStart_ && !index.still[state_]) return false;  // an event at the very start is still due
  if (!Quiet()) {
    // Just entered (by a transition or Play): the next update would only try the transitions, with these very
    // parameters, so their answer now is the answer then.
    if (Choose(t_, t_) >= 0) return false;
    MarkQuiet();
  }
  wakeAt_ = index.still[state_] ? kNever : NextStir();
  return wakeAt_ > World().frame + 1;
}

// The first frame whose update fires an event or takes an exit time, at this frame time and these parameters:
// the same sums, event walk and exit test as the updates themselves.
uint64_t Animator::NextStir() {
  const auto& w = World();
  const double step = static_cast<double>(w.dt[unscaled_ ? 1 : 0]) * controller_->states[state_].speed * speed_;
  // Quiet (CanSleep saw to it), Choose looks only at the transitions with an exit time: with none, it says no.
  const AnimatorController::Index& index = controller_->index();
  const bool timed = !Quiet() || !index.anyTimed.empty() || !index.fromTimed[state_].empty();
  double now = t_;
  for (uint64_t k = 1; k <= kLookAhead; ++k) {
    const double prev = now;
    now = now + step;
    bool due = false;
    FireEvents(prev, now, false, &due);
    if (due || (timed && Choose(prev, now) >= 0)) return w.frame + k;
  }
  return w.frame + kLookAhead;  // nothing in sight: look again then
}

void Animator::Sleep() {
  auto& w = World();
  rest_ = Rest::Asleep;
  through_ = w.frame;
  sleptRevision_ = controller_->revision();
  sleepSlot_ = w.asleep.size();
  w.asleep.push_back(this);
  if (wakeAt_ != kNever) {
    timedSlot_ = w.timed.size();
    w.timed.push_back(this);
  }
}

void Animator::Unsleep() {
  auto& w = World();
  Animator* last = w.asleep.back();
  w.asleep[sleepSlot_] = last;
  last->sleepSlot_ = sleepSlot_;
  w.asleep.pop_back();
  if (wakeAt_ != kNever) {
    Animator* lastTimed = w.timed.back();
    w.timed[timedSlot_] = lastTimed;
    lastTimed->timedSlot_ = timedSlot_;
    w.timed.pop_back();
    wakeAt_ = kNever;
  }
}

void Animator::Wake() {
  if (rest_ == Rest::Awake) return;
  if (rest_ == Rest::Asleep) {  // (Sync before Unsleep: Unsleep forgets the wake frame)
    Sync();
    Unsleep();
  }
  rest_ = Rest::Awake;
  if (listed_) return;  // went to rest this frame, still in the list
  auto& w = World();
  w.awake.insert(std::upper_bound(w.awake.begin(), w.awake.end(), seq_,
                                  [](uint64_t s, const Animator* a) { return s < a->seq_; }),
                 this);
  listed_ = true;
  ++w.version;
}

uint64_t Animator::Due() const {
  const auto& w = World();
  return w.inFrame && seq_ > w.cursor ? w.frame - 1 : w.frame;
}

void Animator::Sync() const {
  if (rest_ != Rest::Asleep) return;
  const uint64_t due = Due();
  if (due <= through_) return;
  const auto& w = World();
  // The very sums the skipped updates would have made (AdvanceTo with this state's step).
  const double step = static_cast<double>(w.dt[unscaled_ ? 1 : 0]) * controller_->states[state_].speed * speed_;
  const uint64_t k = due - through_;
  if (!ExactSteps(t_, step, k, prevT_, t_)) detail::StepSums(t_, step, k, prevT_, t_);
  through_ = due;
  includeStart_ = false;
}

// When the time and the step are whole multiples of one power of two, and stay under 2^53 of them, every sum
// on the way is exact: k additions give t + k * step, worked out at once (headless frames are 1/64 s).
bool Animator::ExactSteps(double t, double step, uint64_t k, double& prev, double& now) {
  if (step == 0 || k == 0 || !std::isfinite(t) || !std::isfinite(step) || k >= (uint64_t{1} << 32)) return false;
  int e = 0;
  std::frexp(step, &e);
  const int q = e - 53;  // step is a whole number of 2^q
  const double n = std::ldexp(t, -q), m = std::ldexp(step, -q);
  constexpr double kLimit = 9007199254740992.0;  // 2^53
  if (n != std::floor(n) || std::fabs(n) >= kLimit || std::fabs(n) + static_cast<double>(k) * std::fabs(m) >= kLimit)
    return false;
  now = t + static_cast<double>(k) * step;
  prev = now - step;
  return true;
}

// An object going off or away stops being updated at that moment: the asleep on it take their time so far.
void Animator::StopListener(GameObject& go) {
  if (World().asleep.empty()) return;
  // Every object stopping passes here: read its components in place (nothing below adds or removes one).
  const auto& comps = go.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Animator* a = detail::As<Animator>(comps[i].get()); a && a->rest_ == Rest::Asleep) {
      a->Sync();
      a->Unsleep();
      a->rest_ = Rest::Parked;
    }
}

void Animator::SetSpeed(float s) {
  Wake();
  speed_ = s;
}

void Animator::SetUnscaledTime(bool u) {
  Wake();
  unscaled_ = u;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  for (auto& v : behaviours_) retired_.push_back(std::move(v));  // a behaviour may be running this call
  behaviours_.clear();
  controller_ = std::move(c);
  const size_t n = controller_ ? controller_->states.size() : 0;
  behaviours_.resize(n);
  behavioursMade_.assign(n, false);
  updates_.assign(n, false);
  ResetRuntime();
}

void Animator::ResetRuntime() {
  Wake();
  ++paramChanges_;
  params_.clear();
  if (controller_)
    for (const auto& p : controller_->parameters) params_.push_back({p.type, p.type == AnimatorParamType::Trigger ? 0.f : p.defaultValue});
  state_ = -1;
  t_ = prevT_ = 0;
  includeStart_ = false;
  pendingPlay_ = -1;
  pendingPlayAt_ = 0;
  ++epoch_;
}

void Animator::OnEnable() { Wake(); }
void Animator::OnDisable() { ResetRuntime(); }

// ---------------------------------------------------------------- parameters

int Animator::FindParam(std::string_view name, AnimatorParamType type) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || i >= static_cast<int>(params_.size())) {
    Log::Once("animator-param:" + std::string(name), LogLevel::Warning,
              "Animator on " + gameObject().name() + ": no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  if (params_[i].type != type) {
    Log::Once("animator-param-type:" + std::string(name), LogLevel::Warning,
              "Animator on " + gameObject().name() + ": parameter \"" + std::string(name) + "\" is not a " +
                  TypeWord(type));
    return -1;
  }
  return i;
}

void Animator::Write(int i, float v) {
  if (i < 0 || params_[i].value == v) return;
  Wake();
  params_[i].value = v;
  ++paramChanges_;
}

void Animator::SetTrigger(std::string_view n) { Write(FindParam(n, AnimatorParamType::Trigger), 1); }
void Animator::ResetTrigger(std::string_view n) { Write(FindParam(n, AnimatorParamType::Trigger), 0); }
bool Animator::GetTrigger(std::string_view n) const {
  int i = FindParam(n, AnimatorParamType::Trigger);
  return i >= 0 && params_[i].value != 0;
}
void Animator::SetBool(std::string_view n, bool v) { Write(FindParam(n, AnimatorParamType::Bool), v ? 1.f : 0.f); }
bool Animator::GetBool(std::string_view n) const {
  int i = FindParam(n, AnimatorParamType::Bool);
  return i >= 0 && params_[i].value != 0;
}
void Animator::SetInteger(std::string_view n, int v) {
  Write(FindParam(n, AnimatorParamType::Int), static_cast<float>(v));
}
int Animator::GetInteger(std::string_view n) const {
  int i = FindParam(n, AnimatorParamType::Int);
  return i >= 0 ? static_cast<int>(params_[i].value) : 0;
}
void Animator::SetFloat(std::string_view n, float v) { Write(FindParam(n, AnimatorParamType::Float), v); }
float Animator::GetFloat(std::string_view n) const {
  int i = FindParam(n, AnimatorParamType::Float);
  return i >= 0 ? params_[i].value : 0.f;
}

// ---------------------------------------------------------------- state info

StateInfo Animator::InfoFor(int s) const {
  StateInfo info;
  if (!controller_ || s < 0 || s >= static_cast<int>(controller_->states.size())) return info;
  const AnimatorState& st = controller_->states[s];
  info.name = st.name;
  info.length = st.length;
  info.loop = st.loop;
  info.speed = st.speed;
  if (s == state_) Sync();
  if (s == state_) info.normalizedTime = st.length > 0 ? static_cast<float>(t_ / st.length) : 1.f;
  return info;
}

StateInfo Animator::GetCurrentStateInfo() const {
  if (!controller_) return {};
  if (state_ >= 0) return InfoFor(state_);
  StateInfo info = InfoFor(pendingPlay_ >= 0 ? pendingPlay_ : controller_->entryState);
  if (pendingPlay_ >= 0 && info.length > 0) info.normalizedTime = static_cast<float>(pendingPlayAt_ / info.length);
  return info;
}

// ---------------------------------------------------------------- update

bool Animator::StillRunning() const {
  return isActiveAndEnabled() && !gameObject().isPendingDestroy();
}

void Animator::Enter(int s, double at) {
  state_ = s;
  t_ = prevT_ = std::max(0.0, at);
  includeStart_ = true;
  ++epoch_;
  if (!behavioursMade_[s]) {
    behavioursMade_[s] = true;
    for (const auto& name : controller_->states[s].behaviours) {
      bool updates = true;
      if (auto b = StateBehaviours::Create(name, &updates)) {
        behaviours_[s].push_back(std::move(b));
        if (updates) updates_[s] = true;
      }
    }
  }
  CallBehaviours(0);
}

void Animator::CallBehaviours(int which) {
  if (state_ < 0) return;
  const int s = state_;
  // Nothing to call (none here, or none doing per-frame work): the info need not be made either.
  if (behaviours_[s].empty() || (which == 1 && !updates_[s])) return;
  const uint64_t epoch = epoch_;
  const StateInfo info = InfoFor(s);
  for (size_t i = 0; i < behaviours_[s].size(); ++i) {
    StateBehaviour* b = behaviours_[s][i].get();
    Guard(which == 0 ? "StateBehaviour.OnStateEnter" : which == 1 ? "StateBehaviour.OnStateUpdate" : "StateBehaviour.OnStateExit",
          [&] {
            if (which == 0) b->OnStateEnter(*this, info);
            else if (which == 1) b->OnStateUpdate(*this, info);
            else b->OnStateExit(*this, info);
          });
    // A behaviour that switched the object off or changed the state ends the round.
    if (!StillRunning() || epoch != epoch_ || s >= static_cast<int>(behaviours_.size())) return;
  }
}

bool Animator::FireOne(const ClipEvent& e) {
  EventArg arg;
  arg.s = e.stringParameter;
  arg.i = e.intParameter;
  arg.f = e.floatParameter;
  const uint64_t epoch = epoch_;
  bool handled = false;
  Guard("Animation event " + e.function, [&] { handled = gameObject().SendEvent(e.function, arg); });
  if (!handled)
    Log::Once("anim-event:" + e.function, LogLevel::Warning,
              "Animator on " + gameObject().name() + ": no method bound to event \"" + e.function + "\"");
  return StillRunning() && epoch == epoch_;
}

bool Animator::FireEvents(double from, double to, bool includeFrom, bool* due) {
  const AnimatorState& st = controller_->states[state_];
  if (!st.clip || st.clip->events.empty() || to < from) return true;
  const auto& events = st.clip->events;
  const double len = st.length;
  auto fireRange = [&](double a, double b, bool incA) {
    for (const auto& e : events) {
      if (e.time > b) break;  // sorted by time
      if (e.time < a || (!incA && e.time == a)) continue;
      if (due) {  // only asked whether one comes
        *due = true;
        return false;
      }
      if (!FireOne(e)) return false;
    }
    return true;
  };
  if (!st.loop || len <= 0) {
    if (from > len) return true;
    return fireRange(from, std::min(to, len), includeFrom);
  }
  double ca = std::floor(from / len), cb = std::floor(to / len);
  double pa = from - ca * len, pb = to - cb * len;
  if (ca == cb) return fireRange(pa, pb, includeFrom);
  if (!fireRange(pa, len, includeFrom)) return false;
  int wraps = 0;
  for (double c = ca + 1; c < cb && wraps < kMaxWrapsPerUpdate; c += 1, ++wraps)
    if (!fireRange(0, len, true)) return false;
  return fireRange(0, pb, true);
}

bool Animator::AdvanceTo(double t) {
  prevT_ = t_;
  t_ = t;
  bool inc = includeStart_;
  includeStart_ = false;
  return FireEvents(prevT_, t_, inc);
}

Transform* Animator::FindPath(const std::string& path) const {
  Transform* cur = &transform();
  size_t pos = 0;
  while (cur && pos < path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view part(path.data() + pos, (slash == std::string::npos ? path.size() : slash) - pos);
    pos = slash == std::string::npos ? path.size() : slash + 1;
    if (part.empty()) continue;
    Transform* next = nullptr;
    for (int i = 0; i < cur->childCount() && !next; ++i)
      if (Transform* ch = cur->GetChild(i); ch->gameObject().name() == part) next = ch;
    cur = next;
  }
  return cur;
}

void Animator::Sample() {
  const AnimatorState& st = controller_->states[state_];
  if (!st.clip) return;
  const double len = st.length;
  double local = st.loop && len > 0 ? std::fmod(t_, len) : std::min(t_, len);
  const float lt = static_cast<float>(local);
  const uint64_t epoch = epoch_;
  for (const ClipTrack& track : st.clip->tracks) {
    Transform* tr = FindPath(track.path);
    if (!tr) {
      Log::Once("anim-path:" + controller_->name + ":" + track.path, LogLevel::Warning,
                "Animator on " + gameObject().name() + ": no child at path \"" + track.path + "\"");
      continue;
    }
    GameObject& go = tr->gameObject();
    switch (track.property) {
      case TrackProperty::PositionX: case TrackProperty::PositionY: case TrackProperty::PositionZ: {
        Vector3 p = tr->localPosition();
        float v = track.curve.Evaluate(lt);
        (track.property == TrackProperty::PositionX ? p.x : track.property == TrackProperty::PositionY ? p.y : p.z) = v;
        tr->SetLocalPosition(p);
        break;
      }
      case TrackProperty::ScaleX: case TrackProperty::ScaleY: case TrackProperty::ScaleZ: case TrackProperty::Scale: {
        Vector3 s = tr->localScale();
        float v = track.curve.Evaluate(lt);
        if (track.property == TrackProperty::ScaleX) s.x = v;
        else if (track.property == TrackProperty::ScaleY) s.y = v;
        else if (track.property == TrackProperty::ScaleZ) s.z = v;
        else s.x = s.y = v;
        tr->SetLocalScale(s);
        break;
      }
      case TrackProperty::RotationZ: {
        Vector3 e = tr->localEulerAngles();
        e.z = track.curve.Evaluate(lt);
        tr->SetLocalEulerAngles(e);
        break;
      }
      case TrackProperty::Alpha: {
        float a = track.curve.Evaluate(lt);
        bool any = false;
        if (auto* sr = go.GetComponent<SpriteRenderer>()) {
          Color c = sr->color();
          c.a = a;
          sr->SetColor(c);
          any = true;
        }
        for (auto& fn : World().alpha) any = fn(go, a) || any;
        if (!any)
          Log::Once("anim-alpha:" + go.name(), LogLevel::Warning, "Animator: nothing to fade on " + go.name());
        break;
      }
      case TrackProperty::Sprite: {
        if (track.sprites.empty()) break;
        if (!track.spritesResolved) {
          track.spritesResolved = true;
          for (const auto& k : track.sprites)
            track.resolved.push_back(k.sprite.empty() ? nullptr : Resources::LoadSprite(k.sprite));
        }
        size_t idx = 0;
        for (size_t i = 0; i < track.sprites.size(); ++i)
          if (track.sprites[i].time <= lt) idx = i;
        const auto& sprite = track.resolved[idx];
        bool any = false;
        if (auto* sr = go.GetComponent<SpriteRenderer>()) {
          if (sr->sprite() != sprite) sr->SetSprite(sprite);
          any = true;
        }
        for (auto& fn : World().sprite) any = fn(go, sprite) || any;
        break;
      }
      case TrackProperty::Active: {
        bool on = track.curve.Evaluate(lt) != 0;
        if (go.activeSelf() != on) go.SetActive(on);
        if (!StillRunning() || epoch != epoch_) return;  // switched ourselves (or the state) off
        break;
      }
    }
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const std::vector<int>& params) const {
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    const int i = params[k];
    if (i < 0) return false;
    const float v = params_[i].value;
    switch (c.mode) {
      case ConditionMode::If: if (v == 0) return false; break;
      case ConditionMode::IfNot: if (v != 0) return false; break;
      case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
      case ConditionMode::Equals: if (v != c.threshold) return false; break;
      case ConditionMode::NotEqual: if (v == c.threshold) return false; break;
    }
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double prev, double now) const {
  const AnimatorState& st = controller_->states[state_];
  if (st.length <= 0) return true;
  const double n = now / st.length, pn = prev / st.length, e = t.exitTime;
  if (!st.loop) return n >= e;
  // Looping: the exit point recurs each pass (e < 1) or comes once (e >= 1); it must be crossed in this update.
  if (e >= 1) return pn < e && n >= e;
  return std::floor(n - e) > std::floor(pn - e) || (pn == 0 && n >= e && e == 0);
}

bool Animator::Quiet() const {
  return quiet_ && quietEpoch_ == epoch_ && quietChanges_ == paramChanges_ &&
         quietTransitions_ == controller_->transitions.size();
}

void Animator::MarkQuiet() {
  quiet_ = true;
  quietEpoch_ = epoch_;
  quietChanges_ = paramChanges_;
  quietTransitions_ = controller_->transitions.size();
}

int Animator::Choose(double prev, double now) const {
  const auto& all = controller_->transitions;
  const AnimatorController::Index& index = controller_->index();
  const bool quiet = Quiet();
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
    const std::vector<int>& candidates = quiet ? (pass == 0 ? index.anyTimed : index.fromTimed[state_])
                                               : (pass == 0 ? index.any : index.from[state_]);
    for (int ti : candidates) {
      const AnimatorTransition& t = all[ti];
      if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
      if (t.hasExitTime() && !ExitTimeReached(t, prev, now)) continue;
      if (!ConditionsHold(t, index.condition[ti])) continue;
      return ti;
    }
  }
  return -1;
}

bool Animator::TryTransition() {
  const int ti = Choose(prevT_, t_);
  if (ti < 0) {
    MarkQuiet();
    return true;
  }
  const AnimatorTransition* chosen = &controller_->transitions[ti];
  const std::vector<int>* chosenParams = &controller_->index().condition[ti];
  for (int i : *chosenParams)
    if (i >= 0 && params_[i].type == AnimatorParamType::Trigger) Write(i, 0);
  const int to = chosen->to;
  const uint64_t epoch = epoch_;
  CallBehaviours(2);
  if (!StillRunning() || epoch != epoch_) return false;
  Enter(to, 0);
  if (!StillRunning()) return false;
  Sample();
  return StillRunning();
}

void Animator::Tick(float dt) {
  retired_.clear();
  if (!controller_ || controller_->states.empty()) return;
  const uint64_t epoch = epoch_;
  if (state_ < 0) {
    // First update since activation: the entry (or a state asked for by Play) at its start time.
    int s = pendingPlay_ >= 0 ? pendingPlay_ : std::clamp(controller_->entryState, 0, static_cast<int>(controller_->states.size()) - 1);
    double at = pendingPlay_ >= 0 ? pendingPlayAt_ : 0;
    pendingPlay_ = -1;
    Enter(s, at);
    if (!StillRunning() || epoch_ != epoch + 1) return;
    if (!AdvanceTo(at)) return;
  } else {
    const AnimatorState& st = controller_->states[state_];
    if (!AdvanceTo(t_ + static_cast<double>(dt) * st.speed * speed_)) return;
  }
  const uint64_t mid = epoch_;
  Sample();
  if (!StillRunning() || mid != epoch_) return;
  CallBehaviours(1);
  if (!StillRunning() || mid != epoch_) return;
  TryTransition();
}

// ---------------------------------------------------------------- play and tests

void Animator::Play(std::string_view name, float atSeconds) {
  if (!controller_) return;
  Wake();
  int s = controller_->FindState(name);
  if (s < 0) {
    Log::Once("animator-state:" + std::string(name), LogLevel::Warning,
              "Animator on " + gameObject().name() + ": no state \"" + std::string(name) + "\"");
    return;
  }
  if (state_ < 0 || !StillRunning()) {
    pendingPlay_ = s;
    pendingPlayAt_ = std::max(0.f, atSeconds);
    return;
  }
  const uint64_t epoch = epoch_;
  CallBehaviours(2);
  if (!StillRunning() || epoch != epoch_) return;
  Enter(s, std::max(0.f, atSeconds));
  if (StillRunning()) Sample();
}

void Animator::TestFireEvent(std::string_view function) {
  Wake();
  const ClipEvent* found = nullptr;
  if (controller_) {
    int s = state_ >= 0 ? state_ : controller_->entryState;
    if (s >= 0 && s < static_cast<int>(controller_->states.size()) && controller_->states[s].clip)
      found = controller_->states[s].clip->FindEvent(function);
    for (size_t i = 0; !found && i < controller_->states.size(); ++i)
      if (controller_->states[i].clip) found = controller_->states[i].clip->FindEvent(function);
  }
  ClipEvent e;
  if (found) e = *found;
  e.function = std::string(function);
  FireOne(e);
}

void Animator::TestFinishState() {
  Wake();
  if (!controller_ || controller_->states.empty() || !StillRunning()) return;
  if (state_ < 0) {
    Tick(0);
    if (state_ < 0 || !StillRunning()) return;
  }
  const AnimatorState& st = controller_->states[state_];
  double end = st.length;
  if (st.loop && st.length > 0) end = (std::floor(t_ / st.length) + 1) * st.length;
  if (end < t_) end = t_;
  const uint64_t epoch = epoch_;
  if (!AdvanceTo(end)) return;
  Sample();
  if (!StillRunning() || epoch != epoch_) return;
  TryTransition();
}

}  // namespace engine
