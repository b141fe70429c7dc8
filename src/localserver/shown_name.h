#pragma once

#include <string_view>

namespace vornic {

/// The most characters in a name that other players see, a player's or a clan's. The fields where one is typed hold no
/// more.
inline constexpr int kMostNameCharacters = 12;

/// Whether a player may take the name: text of at most `kMostNameCharacters` characters that is not white space alone
/// and holds nothing that breaks the line, steers the writing direction or is not shown at all.
bool IsFitName(std::string_view name);

}  // namespace vornic
