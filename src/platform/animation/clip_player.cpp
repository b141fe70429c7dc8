/*
 * Advances one clip's normalized time each frame and has the nodes posed at it. Playback starts in
 * Begin, when the component is enabled or a clip is named, and goes on until it is stopped or a
 * clip without loop ends. `playing` is set only along with a clip, so OnAnimate can use `current`
 * unchecked.
 */
#include "platform/animation/clip_player.h"

#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"

namespace vornic {

void ClipPlayer::Describe(Schema<ClipPlayer>& schema) {
  schema.Base<Animated>();
  schema.Field("clip", &ClipPlayer::clip);
  schema.Field("clips", &ClipPlayer::clips);
  schema.Field("speed", &ClipPlayer::speed);
  schema.Operation("Play", &ClipPlayer::Play);
  schema.Operation("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::OnEnable() {
  Animated::OnEnable();
  // Backwards playback has to start at the end, or it would be over in its first frame.
  if (clip) Begin(clip, speed < 0 ? 1 : 0);
}

void ClipPlayer::OnAnimate() {
  if (!playing) return;
  normalizedTime += current->PassesIn(DeltaTime() * speed);
  if (!current->loop) {
    normalizedTime = std::clamp(normalizedTime, 0.0, 1.0);
    // The pose is still marked stale in the frame that stops, so the end itself is shown.
    playing = speed < 0 ? normalizedTime > 0 : normalizedTime < 1;
  }
  MarkPoseStale();
}

void ClipPlayer::PlayFrom(const std::string& name, float startNormalizedTime, float playSpeed) {
  const AnimationClip* named = clips.Get(name);
  if (!named) return Log::Warning("{} has no clip named {}", Name(), name);
  speed = playSpeed;
  Begin(named, startNormalizedTime);
}

void ClipPlayer::Begin(const AnimationClip* next, float startNormalizedTime) {
  current = next;
  normalizedTime = startNormalizedTime;
  playing = true;
}

void ClipPlayer::WritePose() { Blend({{current, normalizedTime}}); }

}  // namespace vornic
