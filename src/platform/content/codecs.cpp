/*
 * Turns authored values into typed fields and typed fields back into values, one codec for each
 * kind of field. Reading checks the shape of the value and throws a `ContentError` that says what
 * was expected or found. Names of pictures, sounds and records are looked up in the loaded
 * content, so the library's tables must be filled before a field that refers to them is read. The
 * shared helpers for lists, enumerations and records take plain callbacks or `void*`, which keeps
 * them free of the field's type.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/content/content.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

// A lone number, bare or in a list of one, goes to the vector's one-number constructor, so 2 and
// [2] read alike. Otherwise the count must match the vector's length exactly.
template <class Vector>
Vector ReadVector(const Value& value) {
  if (value.GetKind() == Value::Kind::Number) return Vector(value.AsFloat());
  const auto numbers = value.AsList();
  if (numbers.size() == 1) return Vector(numbers[0].AsFloat());
  if (std::ssize(numbers) != Vector::length()) throw ContentError(fmt::format("expected {} numbers", Vector::length()));
  Vector vector(0);
  for (int i = 0; i < Vector::length(); ++i) vector[i] = numbers[i].AsFloat();
  return vector;
}

template <class Vector>
Value WriteVector(const Vector& vector) {
  Value numbers(Value::Kind::Array);
  for (int i = 0; i < Vector::length(); ++i) numbers.Append(Value::Float(vector[i]));
  return numbers;
}

// Null and the empty name both give the empty reference, which is written back as an empty name; a
// name that finds nothing throws.
template <class Media>
Media ReadMedia(const Value& value, Media (*find)(std::string_view), std::string_view kind) {
  if (value.IsNull() || value.AsString().empty()) return {};
  const Media media = find(value.Text());
  if (!media) throw ContentError(fmt::format("there is no {} \"{}\"", kind, value.Text()));
  return media;
}

}  // namespace

void Codec<bool>::Read(bool& target, const Value& value, ReadContext&) { target = value.AsBool(); }
Value Codec<bool>::Write(const bool& source) { return Value::Bool(source); }

void Codec<float>::Read(float& target, const Value& value, ReadContext&) { target = value.AsFloat(); }
Value Codec<float>::Write(const float& source) { return Value::Float(source); }

void Codec<double>::Read(double& target, const Value& value, ReadContext&) { target = value.AsDouble(); }
Value Codec<double>::Write(const double& source) { return Value::Double(source); }

void Codec<std::string>::Read(std::string& target, const Value& value, ReadContext& context) {
  // Null stands for the empty string only in a lenient read; otherwise `AsString` decides what
  // becomes of it.
  target = context.lenient && value.IsNull() ? "" : value.AsString();
}
Value Codec<std::string>::Write(const std::string& source) { return Value::String(source); }

void Codec<Value>::Read(Value& target, const Value& value, ReadContext&) { target = value; }
Value Codec<Value>::Write(const Value& source) { return source; }

void Codec<Vector2>::Read(Vector2& target, const Value& value, ReadContext&) { target = ReadVector<Vector2>(value); }
Value Codec<Vector2>::Write(const Vector2& source) { return WriteVector(source); }

void Codec<Vector3>::Read(Vector3& target, const Value& value, ReadContext&) { target = ReadVector<Vector3>(value); }
Value Codec<Vector3>::Write(const Vector3& source) { return WriteVector(source); }

void Codec<Vector4>::Read(Vector4& target, const Value& value, ReadContext&) { target = ReadVector<Vector4>(value); }
Value Codec<Vector4>::Write(const Vector4& source) { return WriteVector(source); }

// A rotation is authored as three Euler angles, and only converted to a quaternion here.
void Codec<Quaternion>::Read(Quaternion& target, const Value& value, ReadContext&) {
  target = FromEuler(ReadVector<Vector3>(value));
}
Value Codec<Quaternion>::Write(const Quaternion& source) { return WriteVector(ToEuler(source)); }

void Codec<Color>::Read(Color& target, const Value& value, ReadContext&) {
  const std::string& text = value.AsString();
  const char* end = text.data() + text.size();
  uint32_t bits = 0;
  const bool shaped = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
  // Parsing stops at the first character that is no hex digit, so "#ffcc0g" fails by not reaching
  // the end. Eight digits at most still fit in the 32 bits.
  if (!shaped || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    throw ContentError(fmt::format("expected a colour such as #ffcc00, found \"{}\"", text));
  }
  // Six digits mean an opaque colour: #ffcc00 becomes 0xffcc00ff, whose channels are then 1, 0.8,
  // 0 and 1.
  if (text.size() == 7) bits = bits << 8U | 0xffU;
  const auto channel = [bits](unsigned shift) { return static_cast<float>(bits >> shift & 0xffU) / 255; };
  target = {channel(24), channel(16), channel(8), channel(0)};
}
Value Codec<Color>::Write(const Color& source) {
  // Clamping keeps each channel within two digits. Alpha is written even when opaque, so #ffcc00
  // comes back as #ffcc00ff.
  const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0F, 1.0F) * 255); };
  return Value::String(
      fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(source.r), byte(source.g), byte(source.b), byte(source.a)));
}

void Codec<Picture>::Read(Picture& target, const Value& value, ReadContext&) {
  target = ReadMedia(value, &Content::FindPicture, "picture");
}
Value Codec<Picture>::Write(const Picture& source) { return Value::String(source.Name()); }

void Codec<Sound>::Read(Sound& target, const Value& value, ReadContext&) {
  target = ReadMedia(value, &Content::FindSound, "sound");
}
Value Codec<Sound>::Write(const Sound& source) { return Value::String(source.Name()); }

bool IsEnumName(const Value& value) {
  const bool textual = value.GetKind() == Value::Kind::String || value.GetKind() == Value::Kind::Attribute;
  return textual && !value.Text().empty() && std::isalpha(static_cast<unsigned char>(value.Text()[0])) != 0;
}

// Names are parted by exactly one space, and the result is a position from 0: "Mid" in "Low Mid
// High" gives 1.
int IndexOfEnumName(std::string_view names, const Value& value) {
  std::string_view rest = names;
  for (int index = 0; !rest.empty(); ++index) {
    const std::string_view name = rest.substr(0, rest.find(' '));
    if (name == value.Text()) return index;
    // The last name has no space after it, so the step is held to what remains.
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
  }
  throw ContentError(fmt::format("\"{}\" is not one of: {}", value.Text(), names));
}

// Elements are only appended, so whatever the list held before stays, as do the entries read
// before a fault.
void ReadElements(const Value& value, ReadContext& context, void* list,
                  void (*append)(void* list, const Value& element, ReadContext& context)) {
  if (value.IsNull()) return;
  int position = 0;
  for (const Value& element : value.AsList()) {
    // Counted before a null is skipped, so that a fault names the authored place: in [null, bad]
    // it is entry 2.
    ++position;
    if (context.lenient && element.IsNull()) continue;
    try {
      append(list, element, context);
    } catch (const ContentError& error) {
      throw error.In(fmt::format("entry {}", position));
    }
  }
}

DataAsset* ReadAsset(const Value& value, bool (*matches)(DataAsset*)) {
  if (value.IsNull() || value.AsString().empty()) return nullptr;
  auto assets = Content::AssetsNamed(value.Text());
  if (assets.empty()) throw ContentError(fmt::format("there is no record \"{}\"", value.Text()));
  // Records of different types may share a name, so the wanted kind picks among them. This list is
  // a copy, and the library's own index stays whole.
  std::erase_if(assets, [matches](DataAsset* asset) { return !matches(asset); });
  if (assets.empty()) throw ContentError(fmt::format("the record \"{}\" is of another kind", value.Text()));
  if (assets.size() > 1) throw ContentError(fmt::format("several records are named \"{}\"", value.Text()));
  // The record may not be filled yet, as records refer to one another in any order; the library
  // keeps ownership.
  return assets.front();
}

}  // namespace vornic
