#pragma once
// Bursts and streams of square (or sprite) particles. Simulated in the particles phase on the effects
// random stream, headless too, so a seed gives the same sparks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float a, float b) : min(a), max(b) {}
};

enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleSpace { Local, World };
enum class ParticleShape { Point, Circle, Cone, Box };

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;        // 0: every interval while emitting
  float interval = 0.01f;
};

class ParticleSystem : public Renderer {
 public:
  struct Main {
    float duration = 1;
    bool loop = false;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.1f};
    MinMax startRotation{0};  // degrees
    Color startColor = Color::white();
    float gravityModifier = 0;  // × 9.81 units/s² downwards
    int maxParticles = 500;
    bool playOnAwake = true;    // plays on every activation
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;
  };
  struct Emission {
    bool enabled = true;
    float rateOverTime = 0;  // per second
    std::vector<ParticleBurst> bursts;
  };
  struct Shape {
    ParticleShape shape = ParticleShape::Circle;
    float radius = 0.1f;
    float angle = 25;    // cone half-angle, degrees, around +y
    float arc = 360;     // circle: degrees of the arc used, from +x
    Vector2 boxSize{1, 1};
  };
  struct SizeOverLifetime {
    bool enabled = false;
    float start = 1, end = 0;  // multipliers
  };
  struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1, size = 0.1f, rotation = 0;
    Color color;
    uint32_t movedThrough = 0;  // steps of the system's motion log already in position and velocity
  };

  Main main;
  Emission emission;
  Shape shape;
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  SizeOverLifetime sizeOverLifetime;
  std::shared_ptr<const Sprite> sprite;  // null: plain squares

  ParticleSystem();
  ~ParticleSystem() override;

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles run out unless cleared
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const {
    CatchUp();
    return particles_;
  }
  float time() const { return time_; }

  void Simulate(float dt);  // the particles phase calls this with the frame's scaled time
  void Draw(const RenderView& view, DrawList& out, const DrawItem& item) override;

  static const std::vector<ParticleSystem*>& all();  // live systems, in creation order

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn();
  void EmitUntil(float from, float to);
  void CatchUp() const;
  // Positions and velocities are read only to draw (or by a test): each step's motion is logged and applied when
  // they are read, with the very same sums the steps would have made. Ages move every step (they end particles).
  struct Step {
    float dt, fall;  // fall: the step's gravity times dt
  };
  static constexpr size_t kMaxLoggedSteps = 128;
  mutable std::vector<Particle> particles_;
  mutable std::vector<Step> steps_;
  bool playing_ = false, emitting_ = false, stopHandled_ = true;
  float time_ = 0, rateDebt_ = 0;
  size_t registryIndex_ = 0;  // place in all()
};

}  // namespace engine
