#pragma once

#include <string>

namespace vornic {

/// Where sound goes. This base is the silent one: a sound ends at once, unless it loops.
class SoundOutput {
 public:
  /// One playing of one sound; 0 is none. A voice that has ended may still be named, to no effect.
  using Voice = int;

  /// How loud a voice is, from 0 to 1, and where, from -1 (left) to 1 (right).
  struct Level {
    float volume = 1;
    float pan = 0;

    friend bool operator==(const Level&, const Level&) = default;
  };

  virtual ~SoundOutput() = default;

  virtual Voice Play(const std::string& /*path*/, bool /*loop*/, Level /*level*/) { return 0; }
  virtual void SetLevel(Voice, Level) {}
  virtual void SetPaused(Voice, bool /*paused*/) {}

  /// Lets a looping voice end with its current cycle.
  virtual void EndLoop(Voice) {}
  virtual void Stop(Voice) {}

  /// True while paused too.
  virtual bool IsAlive(Voice) const { return false; }
};

}  // namespace vornic
