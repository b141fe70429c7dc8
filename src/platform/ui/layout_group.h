#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/widget.h"

namespace vornic {

/// Places the active children of its node that have no anchors, and sizes the node to hold them.
class LayoutGroup : public Widget {
 public:
  static void Describe(Schema<LayoutGroup>& schema);

  std::optional<float> Measure(int axis, float atWidth) final;
  /// Places the children in this rectangle of the node.
  void Arrange(const Rect& area);

 protected:
  using Items = std::vector<RectTransform*>;

  // These work inside the padding, and always have an item.
  virtual float ItemsWidth(const Items& items) const = 0;
  virtual float ItemsHeight(const Items& items, float width) const = 0;
  virtual void PlaceItems(const Items& items, const Rect& area) const = 0;

  float spacing = 0;
  /// Where the items gather when they leave room over; `Stretch` spreads them out.
  Align justify = Align::Start;

 private:
  Items CollectItems() const;

  Insets padding;
};

/// A row or a column. Items that grow share what the others leave; when room is short the largest give way first.
class LinearLayout : public LayoutGroup {
 public:
  static void Describe(Schema<LinearLayout>& schema);

 protected:
  explicit LinearLayout(int mainAxis) : axis(mainAxis) {}

 private:
  float ItemsWidth(const Items& items) const override;
  float ItemsHeight(const Items& items, float width) const override;
  void PlaceItems(const Items& items, const Rect& area) const override;

  /// Each item's preferred length along the line, with its margin, in a line of that width.
  std::vector<float> PreferredLengths(const Items& items, float width) const;
  float PreferredTotal(const Items& items, float width) const;
  std::vector<float> Lengths(const Items& items, Vector2 room) const;

  int axis;
  /// Across the line.
  Align align = Align::Stretch;
};

/// Places its children from left to right.
class RowLayout : public LinearLayout {
 public:
  RowLayout() : LinearLayout(0) {}
};

/// Places its children from top to bottom.
class ColumnLayout : public LinearLayout {
 public:
  ColumnLayout() : LinearLayout(1) {}
};

/// Places its children in rows of equal cells that share the width.
class GridLayout : public LayoutGroup {
 public:
  static void Describe(Schema<GridLayout>& schema);

 private:
  float ItemsWidth(const Items& items) const override;
  float ItemsHeight(const Items& items, float width) const override;
  void PlaceItems(const Items& items, const Rect& area) const override;

  float LeastCellWidth(const Items& items) const;
  size_t ColumnCount(const Items& items, float width) const;
  float CellWidth(size_t count, float width) const;
  float RowHeight(const Items& items, size_t first, size_t count, float widthOfCell) const;

  /// 0 for as many as fit.
  int columns = 0;
  /// The least width of a cell; 0 takes the widest item's.
  float cellWidth = 0;
  /// 0 makes each row as tall as its tallest item.
  float cellHeight = 0;
};

}  // namespace vornic
