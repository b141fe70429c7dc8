/*
 * Tells a storage failure in two ways, as words for the log and as a text key for the player, both
 * from one table indexed by the cause. The exception composes its `what()` from that table when it
 * is made and looks the key up on request. A lookup of a row's field by name stands beside it.
 */
#include "localserver/storage.h"

#include <iterator>

#include "data/localization/game_text.h"

namespace vornic {
namespace {

struct Told {
  /// For the log; a detail follows it after a colon.
  const char* words;
  const char* textKey;
};

/// By `StorageError::Cause`.
constexpr Told kCauses[] = {
    {"", ""},
    {"the file is damaged or cut short", GameText::SAVE_DAMAGED},
    {"the file is not a saved game", GameText::SAVE_FOREIGN},
    {"the file is in use", GameText::SAVE_IN_USE},
    {"the game cannot write to it", GameText::SAVE_UNWRITABLE},
    {"the game cannot write in its folder", GameText::SAVE_FOLDER_UNWRITABLE},
    {"the disk is full", GameText::SAVE_DISK_FULL},
    {"checking the file took too long", GameText::SAVE_TOO_SLOW},
    {"the file was removed while the game ran", GameText::SAVE_GONE},
};
// Notices a missing row but not a swapped one: the rows must keep the order of the enumeration,
// since the cause is the index.
static_assert(std::size(kCauses) == static_cast<size_t>(StorageError::Cause::Count), "a text for each cause");

// `Cause::Count` is no cause and would index past the end.
const Told& Telling(StorageError::Cause cause) { return kCauses[static_cast<size_t>(cause)]; }

// `DiskFull` with the detail "x" gives "the disk is full: x"; `Other` gives "x" alone, without a
// colon.
std::string Words(StorageError::Cause cause, const std::string& detail) {
  const std::string words = Telling(cause).words;
  return detail.empty() ? words : words.empty() ? detail : words + ": " + detail;
}

}  // namespace

StorageError::StorageError(Cause why, const std::string& detail)
    : std::runtime_error(Words(why, detail)), cause(why), detail(detail) {}

const char* StorageError::TextKey() const { return Telling(cause).textKey; }

// The first field of that name wins. The result refers into `row` unless the field is missing, so
// it must not outlive the row.
const Cell& FieldOf(const Row& row, std::string_view name) {
  static const Cell missing;
  for (const Field& field : row) {
    if (field.name == name) return field.value;
  }
  return missing;
}

}  // namespace vornic
