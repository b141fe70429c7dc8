/*
 * Emits particles in timed cycles and draws them from their age alone. `Play` arms a cycle;
 * `OnAnimate` then advances the clock, drops what has expired and lets `RunCycle` work out how
 * many to emit. `Emit` rolls all of a particle's random values at birth, and `Draw` derives
 * position, size and colour from those and the clock without changing anything.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/node.h"
#include "platform/core/numbers.h"
#include "platform/core/reset.h"
#include "platform/render/painter.h"
#include "platform/render/view.h"

namespace vornic {
namespace {

constexpr int kMostParticles = 1000;

int systemsMade = 0;
// Starting the count over gives systems made in the same order the same seeds again.
const OnReset forgetSystems([] { systemsMade = 0; });

Color Mix(Color from, Color to, float amount) {
  return {std::lerp(from.r, to.r, amount), std::lerp(from.g, to.g, amount), std::lerp(from.b, to.b, amount),
          std::lerp(from.a, to.a, amount)};
}

// The turned x axis is (cos, sin), so 90 degrees gives (0, 1).
Vector2 Towards(float degrees) { return Affine::Turn(degrees).xAxis; }

}  // namespace

ParticleSystem::ParticleSystem() : random(++systemsMade) { order = kOrder; }

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
  schema.Base<Drawable>();
  schema.Field("picture", &ParticleSystem::picture);
  schema.Field("playOnEnable", &ParticleSystem::playOnEnable);
  schema.Field("duration", &ParticleSystem::duration);
  schema.Field("loop", &ParticleSystem::loop);
  schema.Field("burst", &ParticleSystem::burst);
  schema.Field("rate", &ParticleSystem::rate);
  schema.Field("lifetime", &ParticleSystem::lifetime);
  schema.Field("speed", &ParticleSystem::speed);
  schema.Field("angle", &ParticleSystem::angle);
  schema.Field("radius", &ParticleSystem::radius);
  schema.Field("gravity", &ParticleSystem::gravity);
  schema.Field("size", &ParticleSystem::size);
  schema.Field("endSize", &ParticleSystem::endSize);
  schema.Field("spin", &ParticleSystem::spin);
  schema.Field("color", &ParticleSystem::color);
  schema.Field("endColor", &ParticleSystem::endColor);
  schema.Field("additive", &ParticleSystem::additive);
  schema.Field("trail", &ParticleSystem::trail);
  schema.Operation("Play", &ParticleSystem::Play);
  schema.Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  // `Stop` alone leaves the living particles, which would reappear when the node is enabled again.
  particles.clear();
}

void ParticleSystem::Play() {
  if (emitting) return;
  emitting = true;
  burstDue = true;
  cycleTime = 0;
  owed = 0;
}

void ParticleSystem::OnAnimate() {
  if (!emitting && particles.empty()) return;
  clock += GameTime::DeltaTime();
  // Expired particles go before new ones are emitted, which frees their places under the limit.
  std::erase_if(particles, [&](const Particle& particle) { return clock - particle.birth >= particle.lifetime; });
  if (emitting) RunCycle(GameTime::DeltaTime());
}

void ParticleSystem::RunCycle(float seconds) {
  if (std::exchange(burstDue, false)) Emit(burst);
  // Without looping, only time inside the cycle counts: 0.9 seconds into a cycle of 1, a frame of
  // 0.25 adds just 0.1 seconds of particles.
  owed += rate * (loop ? seconds : Clamp(duration - cycleTime, 0, seconds));
  // The fraction is carried over: 1.6 owed emits one and leaves 0.6. Whole particles refused by
  // the limit are not made up for later.
  Emit(FloorToInt(owed));
  owed -= std::floor(owed);

  cycleTime += seconds;
  if (cycleTime < duration) return;
  // The overshoot carries into the next cycle, so 1.3 of 1 second continues at 0.3. A looping
  // system with zero duration starts a cycle, burst included, on every frame.
  cycleTime = duration > 0 ? std::fmod(cycleTime, duration) : 0;
  emitting = loop;
  burstDue = loop;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && ParticleCount() < kMostParticles; ++i) {
    Particle& particle = particles.emplace_back();
    particle.birth = clock;
    particle.lifetime = Roll(lifetime);
    if (trail) particle.source = GetNode().Position();
    // The root spreads them evenly over the disc.
    const float distance = radius * std::sqrt(Roll({0, 1}));
    particle.start = Towards(Roll({0, 360})) * distance;
    // Two statements fix the order of the rolls; the operands of a single product could be
    // evaluated either way round, changing what a seed produces.
    particle.velocity = Towards(Roll(angle));
    particle.velocity *= Roll(speed);
    particle.size = Roll(size);
    particle.spin = Roll(spin);
    // Particles that share one spin start unturned; a range of spins also gives random starting
    // angles.
    particle.rotation = spin.x == spin.y ? 0 : Roll({0, 360});
  }
}

float ParticleSystem::Roll(Vector2 range) {
  // Equal ends return that value but still use up a random number.
  return std::lerp(range.x, range.y, static_cast<float>(random.NextDouble()));
}

void ParticleSystem::Draw(Painter& painter, const Placement& placement) const {
  const Vector2 authored = PictureSize(picture);
  const View* view = trail ? placement.view : nullptr;
  const Vector2 here = view ? Vector2(view->WorldToScreen(GetNode().Position())) : Vector2(0);
  for (const Particle& particle : particles) {
    const auto age = static_cast<float>(clock - particle.birth);
    // A lifetime of zero counts as fully spent, which avoids a division by zero.
    const float spent = particle.lifetime > 0 ? age / particle.lifetime : 1;
    Affine local = Affine::Turn(particle.rotation + particle.spin * age);
    local.origin = particle.start + particle.velocity * age - Vector2(0, gravity * age * age / 2);
    Affine toScreen = placement.toScreen * local;
    // The placement follows the node as it is now. If the node has moved 30 pixels right since the
    // birth, this shifts the particle 30 pixels back left.
    if (view) toScreen.origin += Vector2(view->WorldToScreen(particle.source)) - here;

    // `size` sets the width and the height follows the picture's proportions: 200 by 100 at size 1
    // gives 1 by 0.5.
    const Vector2 half = authored / authored.x * particle.size * std::lerp(1.0F, endSize, spent) / 2.0F;
    const Color tint = Mix(color, endColor.value_or(color), spent) * placement.tint;
    painter.DrawPicture(toScreen, Rect::Between(-half, half), picture,
                        {.tint = tint, .additive = additive, .smooth = true});
  }
}

}  // namespace vornic
