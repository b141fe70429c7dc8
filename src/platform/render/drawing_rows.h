#pragma once

#include <pugixml.hpp>

namespace vornic {

/// Copies an SVG drawing into `into` for a band of its rows, from `top` to `bottom` in its own units (y down), leaving
/// out the shapes that surely paint nothing there. A band that is rasterized apart then costs what its own shapes cost
/// rather than what the whole drawing does, and its pixels stay those of the whole: whatever cannot be bounded for sure
/// (a rotation, an arc of unknown size, a length in per cent, a shape another one may refer to) is kept.
void CopyForRows(const pugi::xml_node& svg, double top, double bottom, pugi::xml_document& into);

}  // namespace vornic
