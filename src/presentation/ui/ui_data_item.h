#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "presentation/ui/ui_base.h"

namespace vornic {

class ScrollView;
class UIDataItem;
class UIList;
template <class T>
class UIDataItemOf;

/// What a click on a row does. `Default` reports a selection but leaves the row unselected.
enum class UIDataItemSelectionMode : int32_t { Disable, Default, Toggle, MultipleToggle };
constexpr auto EnumNames(UIDataItemSelectionMode) { return "Disable Default Toggle MultipleToggle"; }

using UIDataItemEvent = Event<UIDataItem*>;

/// A panel that shows one record and turns clicks into selections. Rows derive from `UIDataItemOf`.
class UIDataItem : public UIBase {
 public:
  Handle<Node> selectedObject;
  Handle<Node> emptyInfoObject;
  UIDataItemSelectionMode selectionMode = UIDataItemSelectionMode::Default;
  UIDataItemEvent eventSelect;
  UIDataItemEvent eventDeselect;
  /// Raised after every redraw.
  UIDataItemEvent eventUpdate;
  Handle<UIList> list;

  static void Describe(Schema<UIDataItem>& schema);
  void OnCreate() override;
  /// A row that lies outside the visible area of the scroll view around it puts what its kind adds to its checks
  /// off until it comes into view, in the same frame at the latest: a list of thousands of rows pays for those
  /// additions only for the rows on the screen.
  void OnFrame() override;
  void OnLateFrame() override;

  /// The record of a row that is bound to a T. Throws `std::bad_cast` for any other row.
  template <class T>
  const T& GetData() const {
    return dynamic_cast<const UIDataItemOf<T>&>(*this).data;
  }
  /// Shows the other row's record, which must be of the same type.
  virtual void CopyDataFromUI(UIDataItem* ui) = 0;
  /// Redraws now. A record that was changed in place needs this.
  void ForceUpdate();
  /// Whether `data` is another record than the one last drawn.
  virtual bool IsDirty() const = 0;

  virtual bool Selected() const { return selected; }
  virtual void SetSelected(bool value) { selected = value; }
  /// For a tile of a list that shows its rows on a few tiles (`UIList`): takes what a caller may have set on the row
  /// besides its record. A row kind that the list may show so (`kShownOnSharedTiles`) adds its own settings.
  virtual void TakeStateOf(const UIDataItem& row);
  /// On a tile, it is the click of the row that the tile shows.
  virtual void OnClick();
  virtual void Select(bool invokeEvent = true);
  virtual void Deselect(bool invokeEvent = true);
  virtual void Click(bool invokeEvent = true);

  /// Draws the record into the widgets.
  virtual void UpdateData() = 0;
  /// Blanks the widgets; it runs before every `UpdateData`.
  virtual void Clear() = 0;
  virtual bool IsEmpty() const = 0;

 protected:
  /// What a row checks in each frame: a redraw for a record other than the one last drawn, its selection and its
  /// emptiness. A row extends it with what it draws from changing state, which runs only while the row is in view.
  virtual void OnFrameInView();
  /// Whether it is a row without widgets, which a tile of its list draws when it comes near the view.
  bool DrawnOnATile() const { return drawnOnATile; }

 private:
  friend class UIList;

  virtual void RememberData() = 0;
  /// On a tile: draws the row's record and state at once.
  void ShowRow();
  void ToggleSelection();
  /// Whether the row lies more than a view's length beyond what its scroll view shows.
  bool OutOfView(bool bringUpToDate);

  bool selected = false;
  bool dirtySelected = false;
  bool drawnOnATile = false;
  bool checksPutOff = false;
  std::optional<float> offsetDrawn;
  Handle<Node> scrollViewLookedUnder;
  Handle<ScrollView> scrollView;
  /// On a tile: the row it shows. On a row: the tile it is shown on, while it is near the view.
  Handle<UIDataItem> shownRow;
  Handle<UIDataItem> tile;
};

/// A row bound to a T, which `==` compares: a shared record or an asset by identity, a text or a value by content.
template <class T>
class UIDataItemOf : public UIDataItem {
 public:
  /// A record assigned here is drawn in the next frame.
  T data{};

  const T& GetData() const { return data; }
  /// Redraws at once, also when it is the same record.
  virtual void SetData(T newData) {
    data = std::move(newData);
    ForceUpdate();
  }
  void CopyDataFromUI(UIDataItem* ui) final {
    if (Require(ui, "ui")) SetData(ui->GetData<T>());
  }
  bool IsDirty() const final {
    // A block of numbers that holds a NaN never equals its own copy.
    if constexpr (std::is_trivially_copyable_v<T>) {
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison,bugprone-sizeof-expression): equal bytes, equal record.
      if (std::memcmp(&data, &dirtyData, sizeof data) == 0) return false;
    }
    return !(data == dirtyData);
  }

 protected:
  T dirtyData{};

 private:
  void RememberData() final { dirtyData = data; }
};

}  // namespace vornic
