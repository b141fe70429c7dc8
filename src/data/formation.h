#pragma once

#include <cstdint>
#include <string>

#include "platform/content/assets.h"

namespace vornic {

/// Boss fights use the stage formations.
enum class EFormationType : std::uint8_t { Stage, Arena };
constexpr auto EnumNames(EFormationType) { return "Stage Arena"; }

/// One of the teams that a player arranges.
struct Formation {
  std::string id;
  std::string title;
  Picture icon;
  EFormationType formationType = EFormationType::Stage;

  static void Describe(Schema<Formation>& schema);

  const std::string& Id() const { return id; }
  std::string ToJson() const;
};

}  // namespace vornic
