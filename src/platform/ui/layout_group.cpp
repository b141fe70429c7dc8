/*
 * Measures and places the children of a node as a row, a column or a grid. `Measure` and `Arrange`
 * gather the items afresh, take off the padding and hand over to `ItemsWidth`, `ItemsHeight` or
 * `PlaceItems`. Widths are settled before heights, because an item's height may depend on its
 * width. Measuring and placing share the same helpers, so that for the same width they reach the
 * same division. Lengths along a line include the item's margin, which `PlaceIn` takes off again,
 * and y runs up, so rows and columns are laid from the top edge down.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/content/schema.h"

namespace vornic {
namespace {

float Sum(const std::vector<float>& lengths) { return std::accumulate(lengths.begin(), lengths.end(), 0.0F); }

// The count must be at least 1, since 0 - 1 wraps around. Groups without items return before they
// get here.
float Gaps(size_t count, float spacing) { return spacing * static_cast<float>(count - 1); }

/// How much of the spare room lies before something aligned that way.
float SpareBefore(Align align) { return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5F; }

/// The item's length in a slot, where it would like to be `preferred` long.
float LengthIn(float slot, const RectTransform& item, int axis, Align align, float preferred) {
  // A fixed size ignores both the slot and the limits, so it may stick out of the slot.
  if (item.HasFixedSize(axis)) return preferred;
  const float room = slot - item.Margin().Total()[axis];
  return item.Limit(axis, align == Align::Stretch ? room : std::min(preferred, room));
}

float WidthIn(float slot, RectTransform& item, Align align) {
  // A stretched item takes its width from the slot, so its preferred width need not be measured.
  const bool stretches = align == Align::Stretch && !item.HasFixedSize(0);
  return LengthIn(slot, item, 0, align, stretches ? 0 : item.PreferredWidth());
}

float OuterHeightIn(float slotWidth, RectTransform& item, Align align) {
  return item.PreferredHeight(WidthIn(slotWidth, item, align)) + item.Margin().Total().y;
}

void PlaceIn(const Rect& slot, RectTransform& item, Align horizontal, Align vertical) {
  // The width comes first because the preferred height is asked for at that width.
  const float width = WidthIn(slot.width, item, horizontal);
  const float height = LengthIn(slot.height, item, 1, vertical, item.PreferredHeight(width));
  const Rect room = item.Margin().Shrink(slot);
  // The vertical share is turned round because y runs up: 40 high in a room of 100, `Start` lies
  // 60 above the bottom and `End` at 0. A stretched item that its limits keep smaller than the
  // room is centred.
  item.Place({room.x + (room.width - width) * SpareBefore(horizontal),
              room.y + (room.height - height) * (1 - SpareBefore(vertical)), width, height});
}

/// The item's length with its margin, kept within its limits.
float OuterLimit(const RectTransform& item, int axis, float length) {
  // The limits hold for the item alone, so the margin is taken off before and added back after.
  const float margins = item.Margin().Total()[axis];
  return item.Limit(axis, length - margins) + margins;
}

bool Grows(const RectTransform& item, int axis) { return item.Grow() > 0 && !item.HasFixedSize(axis); }

/// The highest level at which the lengths that `lengthAt` gives still fit the room.
template <class LengthAt>
float HighestLevel(size_t count, float room, float ceiling, const LengthAt& lengthAt) {
  // Halves the range 22 times, which narrows a ceiling of 1000 to about 0.0002. The total must not
  // fall as the level rises. The result is a level that was found to fit, or 0 if none did, and
  // then even 0 may be too much.
  constexpr int kHalvings = 22;
  float low = 0;
  for (int step = 0; step < kHalvings; ++step) {
    const float level = (low + ceiling) / 2;
    float total = 0;
    for (size_t i = 0; i < count; ++i) total += lengthAt(i, level);
    (total > room ? ceiling : low) = level;
  }
  return low;
}

}  // namespace

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
  schema.Field("padding", &LayoutGroup::padding);
  schema.Field("spacing", &LayoutGroup::spacing);
  schema.Field("justify", &LayoutGroup::justify);
}

LayoutGroup::Items LayoutGroup::CollectItems() const {
  Items items;
  items.reserve(GetNode().Children().size());
  for (const Node* child : GetNode().Children()) {
    RectTransform* rect = RectTransform::OfActive(*child);
    if (rect && !rect->IsAnchored()) items.push_back(rect);
  }
  return items;
}

std::optional<float> LayoutGroup::Measure(int axis, float atWidth) {
  const Items items = CollectItems();
  const Vector2 frame = padding.Total();
  // Only the padding is left; the methods below rely on having at least one item.
  if (items.empty()) return frame[axis];
  return frame[axis] + (axis == 0 ? ItemsWidth(items) : ItemsHeight(items, atWidth - frame.x));
}

void LayoutGroup::Arrange(const Rect& area) {
  if (const Items items = CollectItems(); !items.empty()) PlaceItems(items, padding.Shrink(area));
}

void LinearLayout::Describe(Schema<LinearLayout>& schema) {
  schema.Base<LayoutGroup>();
  schema.Field("align", &LinearLayout::align);
}

std::vector<float> LinearLayout::PreferredLengths(const Items& items, float width) const {
  std::vector<float> lengths;
  lengths.reserve(items.size());
  for (RectTransform* item : items) {
    // The width matters only to a column, where it decides how high each item becomes.
    lengths.push_back(axis == 0 ? item->PreferredWidth() + item->Margin().Total().x
                                : OuterHeightIn(width, *item, item->AlignSelf().value_or(align)));
  }
  return lengths;
}

float LinearLayout::PreferredTotal(const Items& items, float width) const {
  const std::vector<float> lengths = PreferredLengths(items, width);
  // Growing items keep their proportions, so the neediest of them sets the length of all.
  float share = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (Grows(*items[i], axis)) share = std::max(share, lengths[i] / items[i]->Grow());
  }
  float total = Gaps(items.size(), spacing);
  for (size_t i = 0; i < items.size(); ++i) {
    // With preferred lengths of 50 and 60 and grow factors 1 and 2, the share is 50, so the items
    // ask for 50 and 100.
    total += Grows(*items[i], axis) ? OuterLimit(*items[i], axis, share * items[i]->Grow()) : lengths[i];
  }
  return total;
}

std::vector<float> LinearLayout::Lengths(const Items& items, Vector2 room) const {
  constexpr float kSlack = 0.1F;
  std::vector<float> lengths = PreferredLengths(items, room.x);
  // The slack keeps items that fit exactly from counting as too long through rounding.
  const float available = room[axis] - Gaps(items.size(), spacing) + kSlack;
  const auto assign = [&](float ceiling, const auto& lengthAt) {
    const float level = HighestLevel(items.size(), available, ceiling, lengthAt);
    // `lengthAt` may read `lengths[i]`, as each entry is replaced only after its own last use.
    for (size_t i = 0; i < items.size(); ++i) lengths[i] = lengthAt(i, level);
  };

  // Stays unlimited if nothing grows, which the second case below tests.
  float leastGrow = RectTransform::kUnlimited;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!Grows(*items[i], axis)) continue;
    leastGrow = std::min(leastGrow, items[i]->Grow());
    // Growing items start from their least length, so the next test asks whether the line fits at
    // all before anything grows.
    lengths[i] = OuterLimit(*items[i], axis, 0);
  }
  if (Sum(lengths) > available) {
    // Lowers a common cap until the line fits: 100, 60 and 30 in a room of 150 become 60, 60 and
    // 30. Fixed sizes and lower limits still hold, so the line can remain too long.
    assign(std::ranges::max(lengths), [&](size_t i, float cap) {
      return items[i]->HasFixedSize(axis) ? lengths[i] : OuterLimit(*items[i], axis, std::min(lengths[i], cap));
    });
  } else if (leastGrow < RectTransform::kUnlimited) {
    // At this ceiling each growing item would ask for at least the whole room, so no higher share
    // is needed. With 300 available, one item of 60 and grow factors 1 and 2, the share is 80 and
    // they get 80 and 160.
    assign(available / leastGrow, [&](size_t i, float share) {
      return Grows(*items[i], axis) ? OuterLimit(*items[i], axis, share * items[i]->Grow()) : lengths[i];
    });
  }
  return lengths;
}

float LinearLayout::ItemsWidth(const Items& items) const {
  // The width of 0 is not used in a row.
  if (axis == 0) return PreferredTotal(items, 0);
  float widest = 0;
  for (RectTransform* item : items) widest = std::max(widest, item->PreferredWidth() + item->Margin().Total().x);
  return widest;
}

float LinearLayout::ItemsHeight(const Items& items, float width) const {
  if (axis == 1) return PreferredTotal(items, width);
  // The row is divided first, since an item in a narrower slot may need more height. The height of
  // 0 is not read.
  const std::vector<float> widths = Lengths(items, {width, 0});
  float tallest = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    tallest = std::max(tallest, OuterHeightIn(widths[i], *items[i], Align::Stretch));
  }
  return tallest;
}

void LinearLayout::PlaceItems(const Items& items, const Rect& area) const {
  const std::vector<float> lengths = Lengths(items, area.Size());
  // Kept from going negative when the items overflow; they then start at the line's beginning.
  const float spare = std::max(0.0F, area.Size()[axis] - Gaps(items.size(), spacing) - Sum(lengths));
  const bool spreads = justify == Align::Stretch && items.size() > 1;
  // A spare 40 among three items adds 20 to each gap. A single item has no gap to widen, so
  // `Stretch` centres it instead.
  const float gap = spacing + (spreads ? spare / static_cast<float>(items.size() - 1) : 0);
  float along = spreads ? 0 : spare * SpareBefore(justify);
  for (size_t i = 0; i < items.size(); ++i) {
    const Align across = items[i]->AlignSelf().value_or(align);
    if (axis == 0) {
      PlaceIn({area.x + along, area.y, lengths[i], area.height}, *items[i], Align::Stretch, across);
    } else {
      // Along the line the slot is already the item's own length, so the item stretches to fill
      // it; the alignment applies only across.
      PlaceIn({area.x, area.Max().y - along - lengths[i], area.width, lengths[i]}, *items[i], across, Align::Stretch);
    }
    along += lengths[i] + gap;
  }
}

void GridLayout::Describe(Schema<GridLayout>& schema) {
  schema.Base<LayoutGroup>();
  schema.Field("columns", &GridLayout::columns);
  schema.Field("cellWidth", &GridLayout::cellWidth);
  schema.Field("cellHeight", &GridLayout::cellHeight);
}

float GridLayout::LeastCellWidth(const Items& items) const {
  if (cellWidth > 0) return cellWidth;
  float widest = 1;
  for (RectTransform* item : items) widest = std::max(widest, item->PreferredWidth() + item->Margin().Total().x);
  return widest;
}

size_t GridLayout::ColumnCount(const Items& items, float width) const {
  if (columns > 0) return columns;
  // Each cell but the last needs a gap, hence the extra spacing: 320 wide with cells of 100 and
  // spacing 10 gives 330.5 / 110, so 3 columns. The half absorbs rounding. At least 1 is needed,
  // or the row loops would never advance.
  return static_cast<size_t>(
      std::max(1.0F, (width + spacing + 0.5F) / std::max(LeastCellWidth(items) + spacing, 1.0F)));
}

float GridLayout::CellWidth(size_t count, float width) const {
  // Shares out the whole width, so cells can be wider than the least: 350 in 3 columns with
  // spacing 10 gives 110 each.
  return (width - Gaps(count, spacing)) / static_cast<float>(count);
}

float GridLayout::RowHeight(const Items& items, size_t first, size_t count, float widthOfCell) const {
  if (cellHeight > 0) return cellHeight;
  float tallest = 0;
  // The last row may have fewer items than columns.
  for (size_t i = first; i < std::min(first + count, items.size()); ++i) {
    tallest = std::max(tallest, OuterHeightIn(widthOfCell, *items[i], Align::Stretch));
  }
  return tallest;
}

float GridLayout::ItemsWidth(const Items& items) const {
  // Without a set number of columns it asks for room for all items in one row; if it gets less,
  // `ColumnCount` wraps them.
  const size_t count = columns > 0 ? columns : items.size();
  return LeastCellWidth(items) * static_cast<float>(count) + Gaps(count, spacing);
}

float GridLayout::ItemsHeight(const Items& items, float width) const {
  const size_t count = ColumnCount(items, width);
  // Starts one gap below zero because each row adds one: rows of 40 and 60 with spacing 10 make
  // 110.
  float height = -spacing;
  for (size_t first = 0; first < items.size(); first += count) {
    height += RowHeight(items, first, count, CellWidth(count, width)) + spacing;
  }
  return height;
}

void GridLayout::PlaceItems(const Items& items, const Rect& area) const {
  const size_t count = ColumnCount(items, area.width);
  const float width = CellWidth(count, area.width);
  float top = area.Max().y;
  for (size_t first = 0; first < items.size(); first += count) {
    const size_t inRow = std::min(count, items.size() - first);
    const float height = RowHeight(items, first, count, width);
    // Shifts a row that is not full. One item in 3 columns of 100 with spacing 10, when centred,
    // moves by 2 * 110 / 2 = 110, into the middle column.
    float left = area.x + static_cast<float>(count - inRow) * (width + spacing) * SpareBefore(justify);
    for (size_t i = first; i < first + inRow; ++i) {
      PlaceIn({left, top - height, width, height}, *items[i], Align::Stretch, Align::Stretch);
      left += width + spacing;
    }
    top -= height + spacing;
  }
}

}  // namespace vornic
