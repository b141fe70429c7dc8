#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornic {

/// Authored or received data that cannot be used. The message grows outwards, until it names the file and the place.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// The same error, said to be inside `place`.
  ContentError In(std::string_view place) const;
};

/// A piece of parsed data, from JSON or from a scene file, before it is read into a field.
class Value {
 public:
  /// An `Attribute` is the untyped text of an XML attribute: it reads as whatever the field needs.
  enum class Kind : uint8_t { Null, Bool, Number, String, Attribute, Array, Object };
  struct Member;

  Value();
  explicit Value(Kind valueKind, std::string valueText = "");
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  static Value Bool(bool value);
  static Value Integer(int64_t value);
  static Value Float(float value);
  static Value Double(double value);
  static Value String(std::string value);

  /// Throws `ContentError` on broken syntax or absurd nesting.
  static Value ParseJson(std::string_view json);
  /// Compact, with members in order and "/" and non-ASCII text unescaped.
  std::string ToJson() const;

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }

  // Each of these throws `ContentError` when the value is of another type or out of range.
  bool AsBool() const;
  int64_t AsInteger(int64_t min, int64_t max) const;
  double AsDouble() const;
  float AsFloat() const;
  const std::string& AsString() const;
  /// An attribute is split at blanks and commas.
  std::vector<Value> AsList() const;
  const std::vector<Member>& Members() const;

  /// The text of any single value, as it was written.
  const std::string& Text() const { return text; }
  /// Null when this is no object or has no such member.
  const Value* Find(std::string_view name) const;
  Value& Append(Value element);
  Value& Add(std::string name, Value member);

 private:
  [[noreturn]] void Expected(std::string_view what) const;

  Kind kind = Kind::Null;
  std::string text;
  std::vector<Value> elements;
  std::vector<Member> members;
};

/// A member of a record, in the order it was written.
struct Value::Member {
  std::string name;
  Value value;
};

}  // namespace vornic
