#include "platform/content/value.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/json_nesting.h"

namespace vornic {
namespace {

using Json = nlohmann::ordered_json;
using Kind = Value::Kind;

template <class Number>
bool ParseWhole(const std::string& text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

/// Builds a value as the parser goes, so that absurd nesting is refused before it costs any stack.
class ValueBuilder final : public Json::json_sax_t {
 public:
  Value result;

  bool null() override { return Put(Value()); }
  bool boolean(bool value) override { return Put(Value::Bool(value)); }
  bool number_integer(int64_t value) override { return Put(Value::Integer(value)); }
  bool number_unsigned(uint64_t value) override { return Put(Value(Kind::Number, std::to_string(value))); }
  bool number_float(double, const std::string& text) override { return Put(Value(Kind::Number, text)); }
  bool string(std::string& text) override { return Put(Value::String(std::move(text))); }
  bool binary(Json::binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Kind::Object); }
  bool start_array(size_t) override { return Open(Kind::Array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(std::string& name) override {
    open.back().name = std::move(name);
    return true;
  }
  bool parse_error(size_t, const std::string&, const Json::exception& error) override {
    const std::string_view message = error.what();
    throw ContentError(std::string(message.substr(message.find("] ") + 2)));
  }

 private:
  bool Put(Value value) {
    if (open.empty()) {
      result = std::move(value);
    } else if (auto& [name, container] = open.back(); container.GetKind() == Kind::Array) {
      container.Append(std::move(value));
    } else {
      container.Add(name, std::move(value));
    }
    return true;
  }
  bool Open(Kind kind) {
    if (open.size() == kDeepestJsonNesting) throw ContentError("nested too deeply");
    open.push_back({"", Value(kind)});
    return true;
  }
  bool Close() {
    Value closed = std::move(open.back().value);
    open.pop_back();
    return Put(std::move(closed));
  }

  /// The containers being filled, each with the name of the member that comes next.
  std::vector<Value::Member> open;
};

std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

template <class Number>
Value FromReal(Number value) {
  return std::isfinite(value) ? Value(Kind::Number, fmt::format("{}", value)) : Value::Integer(0);
}

}  // namespace

ContentError ContentError::In(std::string_view place) const {
  return ContentError(fmt::format("{}: {}", place, what()));
}

Value::Value() = default;
Value::Value(Kind valueKind, std::string valueText) : kind(valueKind), text(std::move(valueText)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::Bool(bool value) { return Value(Kind::Bool, value ? "true" : "false"); }
Value Value::Integer(int64_t value) { return Value(Kind::Number, std::to_string(value)); }
Value Value::Float(float value) { return FromReal(value); }
Value Value::Double(double value) { return FromReal(value); }
Value Value::String(std::string value) { return Value(Kind::String, std::move(value)); }

Value Value::ParseJson(std::string_view json) {
  ValueBuilder builder;
  Json::sax_parse(json, &builder);
  return std::move(builder.result);
}

std::string Value::ToJson() const {
  if (kind == Kind::Null) return "null";
  if (kind == Kind::Bool || kind == Kind::Number) return text;
  if (kind == Kind::String || kind == Kind::Attribute) return Quoted(text);
  std::string inner;
  for (const Value& element : elements) inner += element.ToJson() + ',';
  for (const auto& [name, value] : members) inner += Quoted(name) + ':' + value.ToJson() + ',';
  if (!inner.empty()) inner.pop_back();
  return kind == Kind::Array ? '[' + inner + ']' : '{' + inner + '}';
}

void Value::Expected(std::string_view what) const {
  // Only authored attributes are quoted: other values may come from a peer and hold a secret.
  if (kind == Kind::Attribute) throw ContentError(fmt::format("expected {}, found \"{}\"", what, text));
  constexpr const char* kKinds[] = {"null", "true or false", "a number", "a text", "", "a list", "a record"};
  throw ContentError(fmt::format("expected {}, found {}", what, kKinds[static_cast<size_t>(kind)]));
}

bool Value::AsBool() const {
  if ((kind != Kind::Bool && kind != Kind::Attribute) || (text != "true" && text != "false")) Expected("true or false");
  return text == "true";
}

int64_t Value::AsInteger(int64_t min, int64_t max) const {
  int64_t number = 0;
  if (kind != Kind::Number && kind != Kind::Attribute) Expected("a whole number");
  if (!ParseWhole(text, number)) {
    constexpr double kExactlyHeld = 9e15;
    const double real = AsDouble();
    if (real != std::floor(real) || std::abs(real) > kExactlyHeld) Expected("a whole number");
    number = static_cast<int64_t>(real);
  }
  if (number < min || number > max) Expected(fmt::format("a whole number from {} to {}", min, max));
  return number;
}

double Value::AsDouble() const {
  double number = 0;
  const bool numeric = kind == Kind::Number || kind == Kind::Attribute;
  if (!numeric || !ParseWhole(text, number) || !std::isfinite(number)) Expected("a number");
  return number;
}

float Value::AsFloat() const {
  // Parsed as a float, since narrowing a double can round differently.
  float number = 0;
  if ((kind == Kind::Number || kind == Kind::Attribute) && ParseWhole(text, number) && std::isfinite(number)) {
    return number;
  }
  if (std::abs(AsDouble()) > 1) Expected("a number that fits 32 bits");
  return 0;
}

const std::string& Value::AsString() const {
  if (kind != Kind::String && kind != Kind::Attribute) Expected("a text");
  return text;
}

std::vector<Value> Value::AsList() const {
  if (kind == Kind::Array) return elements;
  if (kind != Kind::Attribute) Expected("a list");
  constexpr const char* kSeparators = " ,\t\r\n";
  std::vector<Value> words;
  for (size_t start = text.find_first_not_of(kSeparators); start != std::string::npos;) {
    const size_t end = text.find_first_of(kSeparators, start);
    words.emplace_back(Kind::Attribute, text.substr(start, end - start));
    start = text.find_first_not_of(kSeparators, end);
  }
  return words;
}

const std::vector<Value::Member>& Value::Members() const {
  if (kind != Kind::Object) Expected("a record");
  return members;
}

const Value* Value::Find(std::string_view name) const {
  for (const Member& member : members) {
    if (member.name == name) return &member.value;
  }
  return nullptr;
}

Value& Value::Append(Value element) { return elements.emplace_back(std::move(element)); }

Value& Value::Add(std::string name, Value member) {
  members.push_back({std::move(name), std::move(member)});
  return members.back().value;
}

}  // namespace vornic
