#pragma once

#include <optional>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/random.h"
#include "platform/render/drawable.h"

namespace vornic {

/// Throws small pictures about in the plane of the screen. Each pair is a minimum and a maximum.
class ParticleSystem : public Drawable {
 public:
  /// In front of every part of a rig.
  static constexpr int kOrder = 100;

  Picture picture;
  bool playOnEnable = true;
  /// Seconds of one cycle.
  float duration = 1;
  /// Switching it off lets the running cycle finish.
  bool loop = false;
  /// Particles at the start of each cycle.
  int burst = 0;
  /// Particles a second.
  float rate = 0;
  Vector2 lifetime{1};
  Vector2 speed{0};
  /// Degrees; 90 is up.
  Vector2 angle{0, 360};
  /// Particles start anywhere this near the node.
  float radius = 0;
  float gravity = 0;
  /// The width in units.
  Vector2 size{0.25F};
  /// A factor.
  float endSize = 1;
  /// Degrees a second.
  Vector2 spin{0};
  Color color;
  /// The same as `color` unless given.
  std::optional<Color> endColor;
  bool additive = false;
  /// Particles stay behind when the node moves on.
  bool trail = false;

  ParticleSystem();
  static void Describe(Schema<ParticleSystem>& schema);
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;
  void Draw(Painter& painter, const Placement& placement) const override;

  /// Starts a cycle, unless one is running.
  void Play();
  /// The particles that are out live on.
  void Stop() { emitting = false; }
  bool IsEmitting() const { return emitting; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }

 private:
  /// Where it is follows from its age, so nothing is moved from frame to frame.
  struct Particle {
    double birth;
    float lifetime;
    Vector3 source;
    Vector2 start;
    Vector2 velocity;
    float size;
    float rotation;
    float spin;
  };

  void RunCycle(float seconds);
  void Emit(int count);
  float Roll(Vector2 range);

  std::vector<Particle> particles;
  /// A generator of its own: what is seen must never shift the game's rolls.
  SeededRandom random;
  double clock = 0;
  float cycleTime = 0;
  float owed = 0;
  bool emitting = false;
  bool burstDue = false;
};

}  // namespace vornic
