#pragma once

namespace vornic {

/// Makes cameras, sprites, particles, animation and shapes known to the content.
void RegisterWorldTypes();

}  // namespace vornic
