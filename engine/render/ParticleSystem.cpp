/*
 * Spawns particles from bursts and a steady rate, ages them, and turns the live ones into textured
 * or plain quads. Playing starts the emission clock; each simulation step then emits for the time
 * passed, logs its motion, ages the particles and drops the ended ones. Motion is applied later
 * from that log, when particles are drawn or read or the log is full, so both readers must catch
 * up first. All random picks come from the shared effects stream, so their order decides the
 * result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/GapList.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
// Equal bounds take no number from the random stream, so a constant setting leaves later picks
// unchanged.
float Pick(const MinMax& m) { return m.min == m.max ? m.min : Random::Effects().Range(m.min, m.max); }
}  // namespace

namespace {
// Kept by construction and destruction, so it is in the same order as Renderer::all().
GapList<ParticleSystem>& Systems() {
  static GapList<ParticleSystem> r;
  return r;
}
}  // namespace

ParticleSystem::ParticleSystem() {
  Systems().Add(this, &ParticleSystem::registryIndex_);
}

ParticleSystem::~ParticleSystem() {
  Systems().Remove(this, &ParticleSystem::registryIndex_);
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Systems().Live(&ParticleSystem::registryIndex_); }

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // playing_ stays set here, but with emission off the next Play() still starts afresh.
  Stop(true);
}

void ParticleSystem::Play() {
  // Does nothing while emission runs. After a Stop() whose particles are still alive it restarts
  // the clock and keeps those particles.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  stopHandled_ = false;
  time_ = 0;
  rateDebt_ = 0;
  EmitUntil(-1, 0);  // bursts at time 0 come out at once
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
  steps_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
  // Re-arms the stop action, so particles emitted by hand on a stopped system also trigger it when
  // they end.
  if (count > 0) stopHandled_ = false;
}

void ParticleSystem::Spawn() {
  if (int(particles_.size()) >= main.maxParticles) return;
  auto& rng = Random::Effects();
  Vector3 pos, dir{0, 1, 0};
  switch (shape.shape) {
    case ParticleShape::Point: {
      float a = rng.Range(0.f, 2 * Mathf::PI);
      dir = {std::cos(a), std::sin(a), 0};
      break;
    }
    case ParticleShape::Circle: {
      float a = rng.Range(0.f, shape.arc * Mathf::Deg2Rad);
      // The square root spreads particles evenly over the disc's area: a pick of 0.25 gives half
      // the radius, and that inner disc holds a quarter of the area.
      float r = shape.radius * std::sqrt(rng.Range(0.f, 1.f));
      dir = {std::cos(a), std::sin(a), 0};
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      // An angle of 25 gives directions from 65 to 115 degrees, centred on straight up.
      float a = (90 + rng.Range(-shape.angle, shape.angle)) * Mathf::Deg2Rad;
      dir = {std::cos(a), std::sin(a), 0};
      pos = Vector3{rng.Range(-shape.radius, shape.radius), 0, 0};
      break;
    }
    case ParticleShape::Box: {
      pos = {rng.Range(-0.5f, 0.5f) * shape.boxSize.x, rng.Range(-0.5f, 0.5f) * shape.boxSize.y, 0};
      break;
    }
  }
  Particle p;
  p.velocity = dir * Pick(main.startSpeed);
  p.position = pos;
  if (main.simulationSpace == ParticleSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  // The floor keeps age / lifetime in Draw from dividing by zero.
  p.lifetime = std::max(1e-3f, Pick(main.startLifetime));
  p.size = Pick(main.startSize);
  p.rotation = Pick(main.startRotation);
  p.color = main.startColor;
  // Steps logged before birth must not move it: with 3 steps in the log, it starts at index 3.
  p.movedThrough = static_cast<uint32_t>(steps_.size());
  particles_.push_back(p);
}

// Emits what falls in the emission time span (from, to].
void ParticleSystem::EmitUntil(float from, float to) {
  // A negative start lets bursts at time 0 pass the test t > from and skips the rate, since no
  // time has gone by.
  if (!emission.enabled) return;
  for (const ParticleBurst& b : emission.bursts) {
    int cycles = b.cycles > 0 ? b.cycles : 1 << 20;
    float step = b.interval > 1e-4f ? b.interval : 1e-4f;
    for (int c = 0; c < cycles; ++c) {
      float t = b.time + c * step;
      if (t > to) break;
      if (t > from) Emit(b.count);
    }
  }
  if (from >= 0 && emission.rateOverTime > 0) {
    // The fraction carries over. At 10 per second and steps of 0.0625 s the debt is 0.625, which
    // emits none, then 1.25, which emits one and keeps 0.25.
    rateDebt_ += (to - from) * emission.rateOverTime;
    int n = int(rateDebt_);
    rateDebt_ -= float(n);
    Emit(n);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (emitting_ && dt > 0) {
    float dur = main.duration > 1e-3f ? main.duration : 1e-3f;
    float remaining = dt;
    while (emitting_ && remaining > 0) {
      // Cuts the step at the cycle's end: with duration 1, time 0.75 and dt 0.5, a looping system
      // emits for (0.75, 1], restarts, then emits for (0, 0.25].
      float step = std::min(remaining, dur - time_);
      EmitUntil(time_, time_ + step);
      time_ += step;
      remaining -= step;
      if (time_ >= dur) {
        if (!main.loop) {
          emitting_ = false;
          break;
        }
        time_ = 0;
        EmitUntil(-1, 0);  // the next cycle's bursts at 0
      }
    }
  }
  float g = main.gravityModifier * 9.81f;
  // Logged after emission, so particles born in this step also move and age by the whole dt.
  steps_.push_back({dt, g * dt});
  // Ages on; the ended go, order kept (nothing moves before the first of them).
  const size_t n = particles_.size();
  size_t i = 0;
  for (; i < n; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) break;
  }
  if (i < n) {
    size_t kept = i;
    for (++i; i < n; ++i) {
      Particle& p = particles_[i];
      p.age += dt;
      if (!(p.age >= p.lifetime)) particles_[kept++] = p;
    }
    particles_.resize(kept);
  }
  // No particles are left to need the log; otherwise a full log is applied, which bounds it while
  // nothing is drawn.
  if (particles_.empty()) steps_.clear();
  else if (steps_.size() >= kMaxLoggedSteps) CatchUp();
  // The stop action waits for the last particle and runs once per Play() or Emit().
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    if (!stopHandled_) {
      stopHandled_ = true;
      if (main.stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
      else if (main.stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
    }
  }
}

void ParticleSystem::CatchUp() const {
  if (steps_.empty()) return;
  const size_t n = steps_.size();
  for (Particle& p : particles_) {
    for (size_t k = p.movedThrough; k < n; ++k) {
      // Velocity changes before position, step by step; merging steps would alter the sums. From
      // rest, a fall of 1 and dt of 0.1 give velocity -1 and a move of -0.1.
      p.velocity.y -= steps_[k].fall;
      p.position += p.velocity * steps_[k].dt;
    }
    p.movedThrough = 0;
  }
  steps_.clear();
}

void ParticleSystem::Draw(const RenderView& view, DrawList& out, const DrawItem& item) {
  if (particles_.empty()) return;
  CatchUp();
  DrawItem d = item;
  Rect uv{0, 0, 1, 1};
  if (sprite && sprite->texture()) {
    d.image = sprite->texture();
    Rect r = sprite->rect();
    float tw = float(d.image->width()), th = float(d.image->height());
    // Pixels to fractions of the texture: x 64 and width 32 in a 128 px wide image become 0.5 and
    // 0.25.
    uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
  }
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float size = p.size * (sizeOverLifetime.enabled
                               ? sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life
                               : 1);
    Color c = colorOverLifetimeEnabled ? p.color * colorOverLifetime.Evaluate(life) : p.color;
    Vector3 centre = main.simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
    Vector2 cp = view.ToWindow(centre);
    float half = size * 0.5f * view.pixelsPerUnit;
    float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    // At 90 degrees ex becomes (0, -half), which points up in the window, so positive rotation
    // turns counter-clockwise on screen.
    Vector2 ex{cs * half, -sn * half}, ey{sn * half, cs * half};  // window y points down
    Vector2 corners[4] = {cp - ex - ey, cp + ex - ey, cp + ex + ey, cp - ex + ey};
    DrawVertex v[4];
    Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], c};
    for (int i : {0, 1, 2, 0, 2, 3}) d.vertices.push_back(v[i]);
  }
  out.items.push_back(std::move(d));
}

}  // namespace engine
