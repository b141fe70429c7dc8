#pragma once

#include "platform/content/schema.h"
#include "platform/input/key_code.h"

namespace vornic {

/// Files give a key by its name, such as "Space".
template <>
struct Codec<KeyCode> {
  static void Read(KeyCode& target, const Value& value, ReadContext&) {
#define VORNIC_KEY_NAME(name, number) #name " "
#define VORNIC_KEY_CODE(name, number) KeyCode::name,
    constexpr KeyCode kCodes[] = {VORNIC_KEYS(VORNIC_KEY_CODE)};
    target = kCodes[IndexOfEnumName(VORNIC_KEYS(VORNIC_KEY_NAME), value)];
#undef VORNIC_KEY_NAME
#undef VORNIC_KEY_CODE
  }
};

}  // namespace vornic
