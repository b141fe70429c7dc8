/*
 * Turns keyframes into values and playing time into time within a clip. A curve's keys are read
 * from content in more than one layout into a single list in order of time, and each evaluation
 * searches that list afresh, so times may be asked for in any order. Players add up the passes
 * that a frame is worth, and the clip turns such a count back into seconds.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/content/schema.h"

namespace vornic {
namespace {

using Key = AnimationCurve::Key;

// Two keys may share a time, which makes a step; its slope counts as 0 instead of dividing by
// zero.
float SlopeBetween(const Key& from, const Key& to) {
  return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

/// The harmonic mean of the slopes on both sides, which cannot overshoot; level at the ends and at turning points.
float SlopeAt(const std::vector<Key>& keys, size_t index) {
  if (index == 0 || index + 1 == keys.size()) return 0;
  const float before = SlopeBetween(keys[index - 1], keys[index]);
  const float after = SlopeBetween(keys[index], keys[index + 1]);
  // Slopes of 1 and 3 give 2 * 1 * 3 / 4 = 1.5. The test for equal signs also keeps the divisor
  // from being zero, as it would be for 2 and -2.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

std::vector<Key> ReadKeys(const Value& value) {
  std::vector<float> numbers;
  for (const Value& element : value.AsList()) {
    if (element.GetKind() != Value::Kind::Array) {
      numbers.push_back(element.AsFloat());
      continue;
    }
    // Checked for each pair, because `[0]` followed by `[1, 2, 3]` would pass the even count below
    // and be paired wrongly.
    if (element.AsList().size() != 2) throw ContentError("a key is a time and a value");
    for (const Value& number : element.AsList()) numbers.push_back(number.AsFloat());
  }
  if (numbers.size() % 2 != 0) throw ContentError("a key is a time and a value");
  std::vector<Key> keys;
  for (size_t i = 0; i < numbers.size(); i += 2) keys.push_back({numbers[i], numbers[i + 1]});
  // Equal times pass. Evaluate's binary search depends on this order.
  if (!std::ranges::is_sorted(keys, {}, &Key::time)) throw ContentError("the keys are not in order of time");
  return keys;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // The first key later than `time`, so `from.time <= time < to.time` and the span is above zero
  // even where keys share a time. At such a time the last of them counts.
  const size_t next = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
  if (next == 0) return keys.front().value;
  if (next == keys.size()) return keys.back().value;

  const Key& from = keys[next - 1];
  const Key& to = keys[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  if (linear) return std::lerp(from.value, to.value, t);
  // With the next line this is a cubic Hermite curve through both keys with the slopes found
  // there. Between (0, 0) and (1, 1) alone both slopes are 0, and t = 0.25 gives 0.0625 * 2.5 =
  // 0.15625.
  const float bend = (1 - t) * SlopeAt(keys, next - 1) - t * SlopeAt(keys, next);
  return std::lerp(from.value, to.value, t * t * (3 - 2 * t)) + span * t * (1 - t) * bend;
}

void Codec<AnimationCurve>::Read(AnimationCurve& target, const Value& value, ReadContext&) {
  if (value.GetKind() != Value::Kind::Object) {
    // This form leaves `linear` as it was.
    target.keys = ReadKeys(value);
    return;
  }
  for (const auto& [name, member] : value.Members()) {
    if (name == "keys") {
      target.keys = ReadKeys(member);
    } else if (name == "linear") {
      target.linear = member.AsBool();
    } else {
      throw ContentError("unknown field `" + name + "`");
    }
  }
}

void AnimationTrack::Describe(Schema<AnimationTrack>& schema) {
  schema.Field("node", &AnimationTrack::node);
  schema.Field("property", &AnimationTrack::property);
  schema.Field("keys", &AnimationTrack::curve);
  schema.Property("linear", &AnimationTrack::IsLinear, &AnimationTrack::SetLinear);
}

void AnimationClip::Describe(Schema<AnimationClip>& schema) {
  schema.Field("length", &AnimationClip::length);
  schema.Field("loop", &AnimationClip::loop);
  schema.Field("tracks", &AnimationClip::tracks);
}

double AnimationClip::PassesIn(float seconds) const {
  // Keeps a clip of length 0 from dividing by zero: 0.016 seconds of it count as 16 passes.
  constexpr double kShortest = 1e-3;
  return seconds / std::max<double>(length, kShortest);
}

float AnimationClip::TimeAt(double normalizedTime) const {
  // Rounding down also wraps time that runs backwards: -0.25 becomes 0.75. A looping clip at
  // exactly 1 is at its start again.
  const double part = loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
  return static_cast<float>(part * length);
}

}  // namespace vornic
