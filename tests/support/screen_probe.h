#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace vornic {

class Node;

/// Looks at the screen as a player would, through the real hit test.
namespace ScreenProbe {

/// Where a tap lands on a node, or else why none does.
struct Aim {
  std::optional<Vector2> point;
  std::string obstacle;
};

/// The names from the top down to the node.
std::string PathOf(const Node& node);
/// Scrolls the node into view first.
Aim AimAt(Node& node);
/// A control or world shape that a tap would reach now, and where.
struct Target {
  std::string path;
  Vector2 point;
};

/// Controls first, then shapes before the main camera.
std::vector<Target> Reachable();
/// The paths of what a tap would reach now, one a line.
std::string ListReachable();
/// What a player could not read or reach, as in `GameDriver::LayoutProblems`. Lists end as they were scrolled.
std::vector<std::string> LayoutProblems();

}  // namespace ScreenProbe
}  // namespace vornic
