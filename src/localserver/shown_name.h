#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornic {

class Storage;

/// The most characters in a name that other players see, a player's or a clan's. The fields where one is typed hold no
/// more.
inline constexpr int kMostNameCharacters = 12;

/// The text as other players see it: composed, without white space at either end, and without every character that
/// shows nothing or cannot be shown (line breaks and other controls, marks that steer the writing direction, fillers
/// and other default-ignorable characters, noncharacters, private-use and unassigned code points). A joiner stays
/// where the script on both sides needs it, or between two emoji; a variation selector stays after a character that it
/// chooses a form of. Two texts with one shown form look alike.
std::string ShownForm(std::string_view text);

/// The text to store for a player's line or name: `text` composed and without white space at either end, when all of
/// that is shown and it has from one to `mostCharacters` characters. Empty when it may not be used.
std::string FitText(std::string_view text, int mostCharacters);

/// The name to store for a player or a clan: as `FitText` with at most `kMostNameCharacters`, and each space in it a
/// plain one. The no-break, narrow and wide spaces show as one, so they would only hide that the name is another's.
/// Empty when it may not be used.
std::string FitName(std::string_view name);

/// The stored names that differ from their shown form, which only earlier versions stored. They are kept as they are,
/// and a new name may no more take the shown form of one than another stored name. No such name is stored any more,
/// so the list is made once; a holder who takes another name frees the old one's shown form.
class OlderNames {
 public:
  /// Notes a stored name of the holder with that id.
  void Note(std::string holderId, std::string_view storedName);
  /// Whether a holder still has a noted name whose shown form is `name`, as the storage compares texts.
  /// `storedNameOf(id)` reads a holder's current name, empty when there is none.
  bool Shows(std::string_view name, const Storage& storage,
             const std::function<std::string(const std::string&)>& storedNameOf) const;

 private:
  /// Holder's id and shown form, with plain spaces.
  std::vector<std::pair<std::string, std::string>> names;
};

}  // namespace vornic
