#pragma once

#include <cstddef>

namespace vornic {

/// How deep JSON read from a file or a peer may nest. Deeper data is refused as damaged before reading it costs any
/// stack, and what is read can be written back and compared without a deep recursion.
inline constexpr size_t kDeepestJsonNesting = 64;

}  // namespace vornic
