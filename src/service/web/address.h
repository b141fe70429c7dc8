#pragma once

#include <string>
#include <string_view>

#include "platform/net/web_request.h"

namespace vornic {

/// A value in a form that cannot change the address into which it is put.
inline std::string EscapeForAddress(std::string_view value) { return Web::PercentEncode(value, "-._~"); }

}  // namespace vornic
