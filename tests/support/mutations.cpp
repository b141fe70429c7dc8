/*
 * Damages text in a repeatable way, and names the case at hand when the process hangs or dies.
 * `Json` and `Xml` parse the text, change one place and write it out again; what does not parse
 * goes to `Bytes`. All choices come from one seeded generator, so adding or reordering a draw
 * changes the results of the draws after it. `CaseDeadline` keeps its case in a static buffer that
 * the signal handler and the sanitizer callback read, so one should live at a time.
 */
#include "support/mutations.h"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

namespace vornic {
namespace {

using JsonValue = nlohmann::ordered_json;

/// A value in its place: the member or element that it is.
struct Place {
  // Points into the tree, so it holds only until the tree changes shape; `Json` therefore makes a
  // single change after collecting.
  JsonValue* value;
  // Null for the root, which can be replaced but neither deleted nor repeated.
  JsonValue* parent;
  std::string key;
  size_t index;
};

// Lists a value before what it contains: {"a":[1,2]} gives four places, the object, the array, 1
// and 2.
void CollectPlaces(JsonValue& value, JsonValue* parent, const std::string& key, size_t index,
                   std::vector<Place>& places) {
  places.push_back({&value, parent, key, index});
  if (value.is_object()) {
    for (auto& [name, member] : value.items()) CollectPlaces(member, &value, name, 0, places);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) CollectPlaces(value[i], &value, "", i, places);
  }
}

/// Compact JSON, with `repeated` written twice where it stands: in an object that repeats a name.
void WriteJson(const JsonValue& value, const JsonValue* repeated, std::string& out) {
  if (!value.is_object() && !value.is_array()) {
    // With the default handler, `dump` would throw on a string that is not valid UTF-8.
    out += value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    return;
  }
  out += value.is_object() ? '{' : '[';
  bool first = true;
  for (const auto& [name, member] : value.items()) {
    // Compares addresses, not values, so an equal member elsewhere is not doubled. The tree cannot
    // hold a name twice, which is why the copy is made only in the text: {"a":1,"b":1} with the
    // second repeated becomes {"a":1,"b":1,"b":1}.
    for (int copy = 0; copy < (&member == repeated ? 2 : 1); ++copy) {
      if (!std::exchange(first, false)) out += ',';
      if (value.is_object()) out += JsonValue(name).dump() + ':';
      WriteJson(member, repeated, out);
    }
  }
  out += value.is_object() ? '}' : ']';
}

// Choices run from 0 to 15. The last two keep the original, wrapped in an array or copied 2,000
// times; a new case needs the range in `Json` widened.
JsonValue AbsurdJson(int choice, const JsonValue& original) {
  switch (choice) {
    case 0:
      return nullptr;
    case 1:
      return false;
    case 2:
      return -1;
    case 3:
      return 0;
    case 4:
      return 2147483648LL;
    case 5:
      return INT64_MIN;
    case 6:
      return UINT64_MAX;
    case 7:
      return 1e308;
    case 8:
      return -1e-308;
    case 9:
      return "";
    case 10:
      return "#nothing";
    case 11:
      return std::string(100'000, 'x');
    case 12:
      return JsonValue::array();
    case 13:
      return JsonValue::object();
    case 14:
      return JsonValue::array({original});
    default:
      return JsonValue(2'000, original);
  }
}

const char* const kAbsurdAttributes[] = {"",
                                         "-1",
                                         "0",
                                         "2147483648",
                                         "-99999999999999999999",
                                         "1e39",
                                         "nan",
                                         "inf",
                                         "#",
                                         "#nothing",
                                         "$nothing",
                                         "true",
                                         "0 0 0 0 0 0 0 0",
                                         "\xff\xfe",
                                         "#a.B; #c.D(",
                                         "100000000 100000000",
                                         "stretch center"};

}  // namespace

int MutationCount(int usual) {
  const char* wanted = std::getenv("VORNIC_MUTATIONS");
  // Unset or empty means `usual`; text that does not start with a number counts as 0.
  return wanted && *wanted ? std::atoi(wanted) : usual;
}

std::string Mutator::Bytes(std::string bytes) {
  for (int changes = Next(1, 4); changes > 0; --changes) {
    // Taken anew for each change, since the one before may have altered the length.
    const int size = static_cast<int>(bytes.size());
    // May equal the size, the place after the last byte: insertions then append, and there is no
    // byte to flip or repeat.
    const int at = Next(0, size + 1);
    const int length = Next(1, std::min(size - at, 64) + 1);
    switch (Next(0, 4)) {
      case 0:
        if (at < size) bytes[at] = static_cast<char>(bytes[at] ^ (1 << Next(0, 8)));
        break;
      case 1:
        // Half of the cuts drop everything from here on, the others at most 64 bytes.
        bytes.erase(at, Next(0, 2) == 0 ? std::string::npos : length);
        break;
      case 2:
        for (int i = Next(1, 16); i > 0; --i) bytes.insert(bytes.begin() + at, static_cast<char>(Next(0, 256)));
        break;
      default:
        if (at < size) {
          // A copy, because the insertions shift the bytes it was taken from.
          const std::string span = bytes.substr(at, length);
          for (int i = Next(1, 100); i > 0; --i) bytes.insert(at, span);
        }
    }
  }
  return bytes;
}

std::string Mutator::Json(const std::string& text) {
  JsonValue root = JsonValue::parse(text, nullptr, false);
  if (root.is_discarded()) return Bytes(text);
  std::vector<Place> places;
  CollectPlaces(root, nullptr, "", 0, places);
  const Place& place = places[Next(0, static_cast<int>(places.size()))];
  const JsonValue* repeated = nullptr;
  // Of four equal chances two replace the value, one deletes it and one repeats it. The root has
  // no parent, so it is always replaced.
  switch (place.parent ? Next(0, 4) : 0) {
    case 0:
    case 1:
      *place.value = AbsurdJson(Next(0, 16), *place.value);
      break;
    case 2:
      if (place.parent->is_object()) {
        place.parent->erase(place.key);
      } else {
        place.parent->erase(place.index);
      }
      break;
    default:
      repeated = place.value;
  }
  std::string out;
  WriteJson(root, repeated, out);
  return out;
}

std::string Mutator::Xml(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_string(text.c_str())) return Bytes(text);
  std::vector<pugi::xml_node> elements;
  for (const pugi::xpath_node& found : document.select_nodes("//*")) elements.push_back(found.node());
  if (elements.empty()) return Bytes(text);
  pugi::xml_node element = elements[Next(0, static_cast<int>(elements.size()))];
  std::vector<pugi::xml_attribute> attributes(element.attributes_begin(), element.attributes_end());
  // 0 deletes an attribute, 1 and 2 overwrite one, 3 deletes the element and 4 repeats it. An
  // element without attributes is repeated for 0 to 2 as well. The root element is never deleted
  // or repeated, so the document keeps exactly one.
  const int choice = Next(0, 5);
  if (choice < 3 && !attributes.empty()) {
    pugi::xml_attribute attribute = attributes[Next(0, static_cast<int>(attributes.size()))];
    if (choice == 0) {
      element.remove_attribute(attribute);
    } else {
      attribute.set_value(kAbsurdAttributes[Next(0, std::size(kAbsurdAttributes))]);
    }
  } else if (choice == 3 && element.parent() != document) {
    element.parent().remove_child(element);
  } else if (element.parent() != document) {
    element.parent().insert_copy_after(element, element);
  }
  std::ostringstream out;
  document.save(out, "", pugi::format_raw);
  return out.str();
}

std::string Mutator::Any(const std::string& text, std::string_view fileName) {
  // A third of the variants are damaged as bytes whatever the kind, which also tries the parsers
  // on broken syntax.
  if (Next(0, 3) == 0) return Bytes(text);
  if (fileName.ends_with(".json")) return Json(text);
  if (fileName.ends_with(".xml") || fileName.ends_with(".svg")) return Xml(text);
  return Bytes(text);
}

namespace {

char caseName[512];

void Say(const char* what) {
  for (const char* text : std::initializer_list<const char*>{"\n", what, caseName, "\n"}) {
    // `write` may be called from a signal handler, where streams and allocation may not.
    [[maybe_unused]] const auto written = write(STDERR_FILENO, text, std::strlen(text));
  }
}

void OnDeadline(int) {
  Say("This case still ran after its time: ");
  _exit(124);
}

void OnDeath() {
  if (*caseName) Say("The process ended in this case: ");
}

}  // namespace

CaseDeadline::CaseDeadline(std::string_view name, unsigned seconds) {
  // Cuts a name to 511 bytes; the last byte of the static buffer is never written and stays zero,
  // so the text always ends.
  std::strncpy(caseName, std::string(name.substr(0, sizeof caseName - 1)).c_str(), sizeof caseName - 1);
  __sanitizer_set_death_callback(OnDeath);
  std::signal(SIGALRM, OnDeadline);
  // A process has a single alarm: a second deadline would replace the time and the name of the
  // first.
  alarm(seconds);
}

CaseDeadline::~CaseDeadline() {
  // The alarm goes first, so it cannot fire with the name already cleared.
  alarm(0);
  caseName[0] = '\0';
}

}  // namespace vornic
