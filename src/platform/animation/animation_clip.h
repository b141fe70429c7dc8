#pragma once

#include <string>
#include <vector>

#include "platform/animation/curve.h"
#include "platform/content/assets.h"

namespace vornic {

/// What a track changes. Positions and rotations are added to the rest pose; the others multiply it.
enum class TrackProperty {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  Scale,
  ScaleX,
  ScaleY,
  Alpha
};
constexpr auto EnumNames(TrackProperty) {
  return "position.x position.y position.z rotation.x rotation.y rotation.z scale scale.x scale.y alpha";
}

/// One property of one node over time.
struct AnimationTrack {
  /// Found anywhere below the animated node; empty for that node itself.
  std::string node;
  TrackProperty property = TrackProperty::PositionX;
  AnimationCurve curve;

  static void Describe(Schema<AnimationTrack>& schema);
  bool IsLinear() const { return curve.linear; }
  void SetLinear(bool linear) { curve.linear = linear; }
};

/// Keyframed movement, relative to the rest pose so that different rigs can share it.
class AnimationClip : public DataAsset {
 public:
  /// In seconds.
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  static void Describe(Schema<AnimationClip>& schema);

  double PassesIn(float seconds) const;
  /// The seconds into the clip after that many passes: wrapped when it loops, else held at its ends.
  float TimeAt(double normalizedTime) const;
};

}  // namespace vornic
