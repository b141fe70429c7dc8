#include "platform/render/drawing_rows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace vornic {
namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

/// The rows, y down, that a shape covers in its own units.
struct Rows {
  double top = kUnbounded;
  double bottom = -kUnbounded;

  void Add(double y) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

/// Where a transform that moves rows only as rows (no rotation) takes a row: `scale` y + `offset`.
struct RowMap {
  double scale = 1;
  double offset = 0;

  /// This transform applied after `inner`, as in a transform list or a group around a shape.
  RowMap Then(const RowMap& inner) const { return {scale * inner.scale, scale * inner.offset + offset}; }
};

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; }

/// Reads the numbers of an attribute one after the other, across the spaces and commas between them.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : rest(text) {}

  std::optional<double> Number() {
    SkipSeparators();
    std::string_view digits = rest;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    // Only plain decimal numbers, as the drawing's own reader takes them: no words, no hexadecimal.
    const size_t first = digits.starts_with('-') ? 1 : 0;
    if (digits.size() <= first || !(std::isdigit(static_cast<unsigned char>(digits[first])) || digits[first] == '.')) {
      return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    return value;
  }

  /// An arc's flag: a single 0 or 1, which may touch what follows.
  std::optional<double> Flag() {
    SkipSeparators();
    if (rest.empty() || (rest.front() != '0' && rest.front() != '1')) return std::nullopt;
    const double flag = rest.front() - '0';
    rest.remove_prefix(1);
    return flag;
  }

  /// The next letter, which is taken, or 0 where a number or the end comes.
  char Letter() {
    SkipSeparators();
    if (rest.empty() || !std::isalpha(static_cast<unsigned char>(rest.front()))) return 0;
    const char letter = rest.front();
    rest.remove_prefix(1);
    return letter;
  }

  bool AtEnd() {
    SkipSeparators();
    return rest.empty();
  }

  std::string_view& Rest() { return rest; }

 private:
  void SkipSeparators() {
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
  }

  std::string_view rest;
};

/// An attribute that is a plain number, or its default when it is absent.
std::optional<double> PlainNumber(const pugi::xml_node& element, const char* name, double absent = 0) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return absent;
  NumberReader reader(attribute.value());
  const std::optional<double> number = reader.Number();
  return number && reader.AtEnd() ? number : std::nullopt;
}

/// Reads `count` numbers, or none at all.
std::optional<std::vector<double>> Numbers(NumberReader& reader, int count) {
  std::vector<double> numbers;
  for (int i = 0; i < count; ++i) {
    const std::optional<double> number = reader.Number();
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<RowMap> ParseTransform(std::string_view text) {
  RowMap map;
  NumberReader reader(text);
  while (!reader.AtEnd()) {
    std::string name;
    for (char letter = reader.Letter(); letter; letter = reader.Letter()) name += letter;
    std::string_view& rest = reader.Rest();
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    if (!rest.starts_with('(')) return std::nullopt;
    rest.remove_prefix(1);
    std::vector<double> values;
    for (std::optional<double> value = reader.Number(); value; value = reader.Number()) values.push_back(*value);
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    if (!rest.starts_with(')')) return std::nullopt;
    rest.remove_prefix(1);

    const size_t count = values.size();
    RowMap step;
    if (name == "translate" && (count == 1 || count == 2)) {
      step = {1, count == 2 ? values[1] : 0};
    } else if (name == "scale" && (count == 1 || count == 2)) {
      step = {count == 2 ? values[1] : values[0], 0};
    } else if (name == "matrix" && count == 6 && values[1] == 0) {
      step = {values[3], values[5]};
    } else if (name == "skewX" && count == 1) {
      // Leaves every row where it was.
    } else {
      return std::nullopt;
    }
    map = map.Then(step);
  }
  return map;
}

/// The rows of a path, from its points and control points, which hold each curve between them.
std::optional<Rows> PathRows(std::string_view data) {
  Rows rows;
  NumberReader reader(data);
  double x = 0, y = 0, startX = 0, startY = 0, controlX = 0, controlY = 0;
  char command = 0;
  char last = 0;
  while (!reader.AtEnd()) {
    if (const char letter = reader.Letter()) command = letter;
    if (command == 0) return std::nullopt;
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    const auto point = [&](double px, double py) { return relative ? std::pair(x + px, y + py) : std::pair(px, py); };
    const auto moveTo = [&](std::pair<double, double> to) {
      std::tie(x, y) = to;
      rows.Add(y);
    };
    const bool smoothAfterCubic = last == 'C' || last == 'S';
    const bool smoothAfterQuadratic = last == 'Q' || last == 'T';
    switch (kind) {
      case 'Z':
        x = startX;
        y = startY;
        // Numbers after it need a command of their own.
        command = 0;
        last = kind;
        continue;
      case 'M': {
        const auto n = Numbers(reader, 2);
        if (!n) return std::nullopt;
        moveTo(point((*n)[0], (*n)[1]));
        startX = x;
        startY = y;
        // Further pairs draw lines.
        command = relative ? 'l' : 'L';
        break;
      }
      case 'L': {
        const auto n = Numbers(reader, 2);
        if (!n) return std::nullopt;
        moveTo(point((*n)[0], (*n)[1]));
        break;
      }
      case 'H': {
        const auto n = Numbers(reader, 1);
        if (!n) return std::nullopt;
        x = relative ? x + (*n)[0] : (*n)[0];
        break;
      }
      case 'V': {
        const auto n = Numbers(reader, 1);
        if (!n) return std::nullopt;
        moveTo({x, relative ? y + (*n)[0] : (*n)[0]});
        break;
      }
      case 'C':
      case 'S':
      case 'Q':
      case 'T': {
        const int count = kind == 'C' ? 6 : kind == 'T' ? 2 : 4;
        const auto n = Numbers(reader, count);
        if (!n) return std::nullopt;
        // The first control point of a smooth curve mirrors the last one of the curve before.
        const bool mirrors = (kind == 'S' && smoothAfterCubic) || (kind == 'T' && smoothAfterQuadratic);
        const double mirroredY = mirrors ? 2 * y - controlY : y;
        const double mirroredX = mirrors ? 2 * x - controlX : x;
        rows.Add(mirroredY);
        std::pair<double, double> control{mirroredX, mirroredY};
        for (int i = 0; i + 2 < count; i += 2) {
          control = point((*n)[i], (*n)[i + 1]);
          rows.Add(control.second);
        }
        std::tie(controlX, controlY) = control;
        moveTo(point((*n)[count - 2], (*n)[count - 1]));
        break;
      }
      case 'A': {
        const auto radii = Numbers(reader, 3);
        const std::optional<double> large = reader.Flag();
        const std::optional<double> sweep = reader.Flag();
        const auto end = Numbers(reader, 2);
        if (!radii || !large || !sweep || !end) return std::nullopt;
        const double rx = std::abs((*radii)[0]);
        const double ry = std::abs((*radii)[1]);
        const auto [toX, toY] = point((*end)[0], (*end)[1]);
        // Radii too small for the two ends grow until they reach; the arc then lies on an ellipse whose widest
        // extent, from the start, is its diameter.
        if (rx > 0 && ry > 0) {
          const double angle = (*radii)[2] * std::numbers::pi / 180;
          const double halfX = (x - toX) / 2, halfY = (y - toY) / 2;
          const double alongX = std::cos(angle) * halfX + std::sin(angle) * halfY;
          const double alongY = -std::sin(angle) * halfX + std::cos(angle) * halfY;
          const double growth = std::max(1.0, std::hypot(alongX / rx, alongY / ry));
          const double reach = 2 * growth * std::max(rx, ry);
          rows.Add(y - reach);
          rows.Add(y + reach);
        }
        moveTo({toX, toY});
        break;
      }
      default:
        return std::nullopt;
    }
    last = kind;
  }
  if (rows.top > rows.bottom) return std::nullopt;
  return rows;
}

/// The rows of a shape in its own units, or nothing where it is not a shape or they cannot be known for sure.
std::optional<Rows> ShapeRows(const pugi::xml_node& shape) {
  const std::string_view name = shape.name();
  const auto span = [](std::optional<double> from, std::optional<double> to) -> std::optional<Rows> {
    if (!from || !to) return std::nullopt;
    Rows rows;
    rows.Add(*from);
    rows.Add(*to);
    return rows;
  };
  if (name == "rect") {
    const auto top = PlainNumber(shape, "y");
    const auto height = PlainNumber(shape, "height");
    return span(top, top && height ? std::optional(*top + *height) : std::nullopt);
  }
  if (name == "circle" || name == "ellipse") {
    const auto middle = PlainNumber(shape, "cy");
    const auto radius = PlainNumber(shape, name == "circle" ? "r" : "ry");
    if (!middle || !radius) return std::nullopt;
    return span(*middle - std::abs(*radius), *middle + std::abs(*radius));
  }
  if (name == "line") return span(PlainNumber(shape, "y1"), PlainNumber(shape, "y2"));
  if (name == "polyline" || name == "polygon") {
    Rows rows;
    NumberReader reader(shape.attribute("points").value());
    while (!reader.AtEnd()) {
      const auto pair = Numbers(reader, 2);
      if (!pair) return std::nullopt;
      rows.Add((*pair)[1]);
    }
    if (rows.top > rows.bottom) return std::nullopt;
    return rows;
  }
  if (name == "path") return PathRows(shape.attribute("d").value());
  return std::nullopt;
}

/// A value from a style attribute ("stroke-width: 4; fill: red"), or "" when it is not there.
std::string_view StyleValue(const pugi::xml_node& element, std::string_view property) {
  const std::string_view style = element.attribute("style").value();
  for (size_t at = style.find(property); at != std::string_view::npos; at = style.find(property, at + 1)) {
    std::string_view rest = style.substr(at + property.size());
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    if (!rest.starts_with(':')) continue;
    rest.remove_prefix(1);
    return rest.substr(0, rest.find(';'));
  }
  return {};
}

/// How far beyond its outline any stroke in the drawing may paint, in a shape's own units: half the widest stroke, as
/// long as a miter may be.
double StrokeReach(const pugi::xml_node& svg) {
  double widest = 1;
  double miterLimit = 4;
  const auto take = [](std::string_view text, double& most) {
    if (text.empty()) return;
    NumberReader reader(text);
    const std::optional<double> number = reader.Number();
    most = number && reader.AtEnd() ? std::max(most, std::abs(*number)) : kUnbounded;
  };
  std::vector<pugi::xml_node> pending{svg};
  while (!pending.empty()) {
    const pugi::xml_node element = pending.back();
    pending.pop_back();
    take(element.attribute("stroke-width").value(), widest);
    take(StyleValue(element, "stroke-width"), widest);
    take(element.attribute("stroke-miterlimit").value(), miterLimit);
    take(StyleValue(element, "stroke-miterlimit"), miterLimit);
    for (const pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) pending.push_back(child);
    }
  }
  return widest * miterLimit / 2;
}

/// Whether another part of the drawing may refer to the element, or it moves by a style of its own.
bool MustStay(const pugi::xml_node& element) {
  return element.attribute("id") || !StyleValue(element, "transform").empty();
}

struct Band {
  double top;
  double bottom;
  double strokeReach;
};

void CopyWithin(const pugi::xml_node& from, pugi::xml_node into, const Band& band, const RowMap& map) {
  for (const pugi::xml_node child : from.children()) {
    if (child.type() != pugi::node_element || MustStay(child)) {
      into.append_copy(child);
      continue;
    }
    std::optional<RowMap> placed = map;
    if (const pugi::xml_attribute transform = child.attribute("transform")) {
      const std::optional<RowMap> own = ParseTransform(transform.value());
      placed = own ? std::optional(map.Then(*own)) : std::nullopt;
    }
    if (placed && child.name() == std::string_view("g")) {
      pugi::xml_node group = into.append_child(child.name());
      for (const pugi::xml_attribute attribute : child.attributes()) group.append_copy(attribute);
      CopyWithin(child, group, band, *placed);
      continue;
    }
    const std::optional<Rows> rows = placed ? ShapeRows(child) : std::nullopt;
    if (rows) {
      const double one = placed->scale * (rows->top - band.strokeReach) + placed->offset;
      const double other = placed->scale * (rows->bottom + band.strokeReach) + placed->offset;
      if (std::max(one, other) < band.top || std::min(one, other) > band.bottom) continue;
    }
    into.append_copy(child);
  }
}

}  // namespace

void CopyForRows(const pugi::xml_node& svg, double top, double bottom, pugi::xml_document& into) {
  into.reset();
  pugi::xml_node root = into.append_child(svg.name());
  for (const pugi::xml_attribute attribute : svg.attributes()) root.append_copy(attribute);
  // A shape that is drawn again elsewhere paints where it is used, and a style sheet may move or widen anything.
  const bool reused = svg.find_node([](const pugi::xml_node& node) {
    return node.name() == std::string_view("use") || node.name() == std::string_view("style");
  });
  const double reach = StrokeReach(svg);
  if (reused || !std::isfinite(reach)) {
    for (const pugi::xml_node child : svg.children()) root.append_copy(child);
    return;
  }
  CopyWithin(svg, root, {top, bottom, reach}, {});
}

}  // namespace vornic
