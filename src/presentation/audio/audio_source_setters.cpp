/*
 * Ties audio sources to the player's volume categories. One component plays clips on its node's
 * source or at a point, a second only keeps a source's volume in step, a third hands that second
 * one out to the scene's sources by node tag, and a state behaviour makes a new source for each
 * sound. They read the current level through AudioCategory::VolumeLevel() and, for a source that
 * is already playing, pass it on each update to a VolumeFollower, which leaves out needless
 * writes. Sounds that start get their level directly.
 */
#include "presentation/audio/audio_source_setters.h"

#include <cmath>

#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"
#include "platform/core/random.h"
#include "platform/core/scene_tree.h"

namespace vornic {
namespace {

// Only a source that is added here gets a spatialBlend of 1; one that is already on the node keeps
// its authored settings.
AudioSource& SourceOn(Node& node) {
  if (auto* source = node.GetComponent<AudioSource>()) return *source;
  auto& added = node.AddComponent<AudioSource>();
  added.spatialBlend = 1;
  return added;
}

// An empty list gives an empty Sound, which Play() takes as the cue to fall back on the source's
// own clip.
Sound PickClip(const std::vector<Sound>& clips) {
  return clips.empty() ? Sound() : clips[Random::Range(0, static_cast<int>(clips.size()))];
}

}  // namespace

// Levels of 0.502 and 0.508 both truncate to 50, so going from one to the other writes nothing.
// The first call with a source writes, since dirtyVolume starts at -1. With no source the exchange
// is not reached, so the level still counts as unwritten when a source turns up.
void VolumeFollower::Follow(AudioSource* source, float level) {
  const int percent = TruncateToInt(level * 100);
  if (source && std::exchange(dirtyVolume, percent) != percent) source->SetVolume(level);
}

void AudioSourceSetter::Describe(Schema<AudioSourceSetter>& schema) {
  schema.Base<AudioComponent>();
  schema.Field("playMode", &AudioSourceSetter::playMode);
  schema.Field("playOnCreate", &AudioSourceSetter::playOnCreate);
  schema.Field("playWhenEnabled", &AudioSourceSetter::playWhenEnabled);
  schema.Field("randomClips", &AudioSourceSetter::randomClips);
  schema.Operation("Play", &AudioSourceSetter::Play);
  schema.Operation("Pause", &AudioSourceSetter::Pause);
  schema.Operation("UnPause", &AudioSourceSetter::UnPause);
  schema.Operation("Stop", &AudioSourceSetter::Stop);
}

// The source has to be cached first, because Stop() and Play() reach it through OwnSource(). In
// point mode no source is added to the node.
void AudioSourceSetter::OnCreate() {
  if (playMode == PlayMode::PlayClipAtAudioSource) cacheAudioSource = &SourceOn(GetNode());
  Stop();
  if (playOnCreate) Play();
}

void AudioSourceSetter::OnEnable() {
  if (playWhenEnabled) Play();
}

void AudioSourceSetter::OnFrame() { volume.Follow(OwnSource(), VolumeLevel()); }

AudioSource* AudioSourceSetter::OwnSource() const {
  return playMode == PlayMode::PlayClipAtAudioSource ? cacheAudioSource.Get() : nullptr;
}

// A call while the listener is paused is dropped, not kept for later. At a point there is no own
// source to borrow a clip from, so an empty randomClips plays nothing.
void AudioSourceSetter::Play() {
  if (AudioListener::IsPaused()) return;
  AudioSource* source = OwnSource();
  Sound clip = PickClip(randomClips);
  if (!clip && source) clip = source->clip;
  if (!clip) return;

  if (playMode == PlayMode::PlayClipAtPoint) {
    // The level is fixed when the sound starts: OwnSource() is null in this mode, so OnFrame() has
    // nothing to adjust.
    AudioSource::PlayClipAtPoint(clip, GetNode().Position(), VolumeLevel());
  } else if (source) {
    source->clip = clip;
    // Set directly, since the follower writes only in OnFrame() and the sound may start before
    // that.
    source->SetVolume(VolumeLevel());
    source->Play();
  }
}

void AudioSourceSetter::Pause() {
  if (AudioSource* source = OwnSource()) source->Pause();
}

void AudioSourceSetter::UnPause() {
  if (AudioSource* source = OwnSource()) source->UnPause();
}

void AudioSourceSetter::Stop() {
  if (AudioSource* source = OwnSource()) source->Stop();
}

void AudioSourceSetterWithoutControls::OnCreate() { cacheAudioSource = &SourceOn(GetNode()); }

void AudioSourceSetterWithoutControls::OnFrame() { volume.Follow(cacheAudioSource, VolumeLevel()); }

void AudioSourcesSetterByTags::CustomIdTag::Describe(Schema<CustomIdTag>& schema) {
  schema.Field("tag", &CustomIdTag::tag);
  schema.Field("id", &CustomIdTag::id);
}

void AudioSourcesSetterByTags::Describe(Schema<AudioSourcesSetterByTags>& schema) {
  schema.Base<Component>();
  schema.Field("noTagSetting", &AudioSourcesSetterByTags::noTagSetting);
  schema.Field("bgmTag", &AudioSourcesSetterByTags::bgmTag);
  schema.Field("sfxTag", &AudioSourcesSetterByTags::sfxTag);
  schema.Field("ambientTag", &AudioSourcesSetterByTags::ambientTag);
  schema.Field("customIdTags", &AudioSourcesSetterByTags::customIdTags);
  schema.Field("setWhenStarted", &AudioSourcesSetterByTags::setWhenStarted);
  schema.Operation("Set", &AudioSourcesSetterByTags::Set);
}

void AudioSourcesSetterByTags::OnStart() {
  if (setWhenStarted) Set();
}

// May be called again for sources that were added later: a node that has the component keeps the
// category it was given, authored ones included.
void AudioSourcesSetterByTags::Set() {
  for (const AudioSource* source : SceneTree::FindComponents<AudioSource>(Search::All)) {
    Node& node = source->GetNode();
    if (node.GetComponent<AudioSourceSetterWithoutControls>()) continue;
    // Held as an AudioCategory, so the assignment below replaces only the category part of the new
    // component and leaves its cached source and follower alone.
    AudioCategory& category = node.AddComponent<AudioSourceSetterWithoutControls>();
    category = CategoryOf(node.Tag());
  }
}

// The three fixed tags are tried before the custom ones, so a custom entry that repeats one of
// them has no effect. A tag that matches nothing is treated like no tag.
AudioCategory AudioSourcesSetterByTags::CategoryOf(const std::string& tag) const {
  using Type = AudioComponentSettingType;
  if (tag == bgmTag) return {Type::Bgm};
  if (tag == sfxTag) return {Type::Sfx};
  if (tag == ambientTag) return {Type::Ambient};
  // Of two entries for one tag the later holds.
  for (auto custom = customIdTags.rbegin(); custom != customIdTags.rend(); ++custom) {
    if (custom->tag == tag) return {Type::Other, custom->id};
  }
  if (noTagSetting == NoTagSetting::Bgm) return {Type::Bgm};
  return {noTagSetting == NoTagSetting::Ambient ? Type::Ambient : Type::Sfx};
}

void StateMachineAudioSourcePlayer::Describe(Schema<StateMachineAudioSourcePlayer>& schema) {
  schema.Base<AudioCategory>();
  schema.Field("audioSourceTemplate", &StateMachineAudioSourcePlayer::audioSourceTemplate);
  schema.Field("triggerTime", &StateMachineAudioSourcePlayer::triggerTime);
  schema.Field("randomClips", &StateMachineAudioSourcePlayer::randomClips);
}

// Copies the whole object, its trigger state and current source included; OnStateEnter() resets
// only the trigger.
std::unique_ptr<StateBehaviour> StateMachineAudioSourcePlayer::Clone() const {
  return std::make_unique<StateMachineAudioSourcePlayer>(*this);
}

void StateMachineAudioSourcePlayer::OnStateEnter(Animator&) { isTriggered = false; }

// With a triggerTime of 0.3, times of 0.2, 0.4 and 0.9 play once, at 0.4. At 1.1 the fraction is
// 0.1, which arms it again, and 1.35 plays the next sound. With 0 the fraction is never below the
// trigger, so only OnStateEnter() arms it.
void StateMachineAudioSourcePlayer::OnStateUpdate(Animator& animator, float normalizedTime) {
  const float level = VolumeLevel();
  // Follows the latest source only; an earlier one that is still sounding keeps the level it had
  // when it was replaced.
  volume.Follow(source, level);

  const bool due = triggerTime <= std::fmod(normalizedTime, 1.0F);
  if (std::exchange(isTriggered, due) || !due) return;

  source = &MakeSource();
  source->GetNode().SetPosition(animator.GetNode().Position());
  // Needed for each new source, as the follower remembers the percent written to the one before
  // and would skip an equal one.
  source->SetVolume(level);
  if (!AudioListener::IsPaused()) source->PlayOneShot(PickClip(randomClips));
  source->DestroyWhenSilent();
}

// The copy's authored rotation is dropped here, and the caller sets the position in both cases.
AudioSource& StateMachineAudioSourcePlayer::MakeSource() const {
  if (!audioSourceTemplate) return SourceOn(Node::Create("audioSource"));
  AudioSource& copy = audioSourceTemplate.Instantiate();
  copy.GetNode().SetRotation(kNoRotation);
  return copy;
}

}  // namespace vornic
