#pragma once

#include <string>

namespace vornic {

template <class T>
class Schema;

/// Which owned items a list shows.
struct UIItemListFilterSetting {
  bool showCharacter = false;
  bool showEquipment = false;
  bool showMaterial = false;
  bool dontShowInTeamCharacter = false;
  bool dontShowEquippedEquipment = false;
  /// Empty for every category.
  std::string category;

  static void Describe(Schema<UIItemListFilterSetting>& schema);
};

}  // namespace vornic
