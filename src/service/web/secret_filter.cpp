#include "service/web/secret_filter.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/core/utf8.h"
#include "service/web/address.h"

namespace vornic {
namespace {

constexpr std::string_view kSecretMembers[] = {"password", "deviceId", "loginToken"};

bool IsSecret(std::string_view member) {
  return std::ranges::any_of(kSecretMembers, [&](auto secret) { return Utf8::EqualsIgnoreCase(member, secret); });
}

/// Where `part` first stands in `text`, in any letter case; the end when nowhere.
std::string_view::size_type FindIgnoringCase(std::string_view text, std::string_view part) {
  const auto same = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same) - text.begin();
}

/// Text that is not JSON can still hold a secret member, as a login's answer does when it is cut off.
std::string UpToFirstSecretMember(std::string text) {
  for (const std::string_view member : kSecretMembers)
    text.resize(FindIgnoringCase(text, '"' + std::string(member) + '"'));
  return text;
}

/// A peer that quotes an address may write its escapes in capitals, so case does not count.
std::string Without(std::string_view text, std::string_view part) {
  std::string rest;
  for (size_t at = FindIgnoringCase(text, part); at != text.size(); at = FindIgnoringCase(text, part)) {
    rest += text.substr(0, at);
    text.remove_prefix(at + part.size());
  }
  return rest += text;
}

}  // namespace

SecretFilter::SecretFilter(const std::string& loginToken, const Value& requestBody) {
  Learn(loginToken);
  if (requestBody.GetKind() != Value::Kind::Object) return;
  for (const auto& [name, value] : requestBody.Members()) {
    if (IsSecret(name)) Learn(value.Text());
  }
}

std::string SecretFilter::Text(std::string text) const {
  for (const std::string& secret : secrets) text = Without(text, secret);
  return text;
}

std::string SecretFilter::Body(const std::string& body) const {
  try {
    return Clean(Value::ParseJson(body)).ToJson();
  } catch (const ContentError&) {
    return Text(UpToFirstSecretMember(body));
  }
}

void SecretFilter::Learn(const std::string& secret) {
  if (!secret.empty()) secrets.insert(secrets.end(), {secret, EscapeForAddress(secret), Web::PercentEncode(secret)});
}

Value SecretFilter::Clean(const Value& value) const {
  Value clean(value.GetKind());
  switch (value.GetKind()) {
    case Value::Kind::String:
      return Value::String(Text(value.Text()));
    case Value::Kind::Array:
      for (const Value& element : value.AsList()) clean.Append(Clean(element));
      return clean;
    case Value::Kind::Object:
      for (const auto& [name, member] : value.Members()) {
        if (!IsSecret(name)) clean.Add(Text(name), Clean(member));
      }
      return clean;
    default:
      return value;
  }
}

}  // namespace vornic
