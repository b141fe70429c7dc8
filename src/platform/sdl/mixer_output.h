#pragma once

#include <memory>

#include "platform/audio/sound_output.h"

namespace vornic {

/// The machine's sound device, or nothing when it has none.
std::unique_ptr<SoundOutput> OpenMixerOutput();

}  // namespace vornic
