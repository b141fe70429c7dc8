#pragma once

#include <string>

#include "presentation/ui/ui_base.h"

namespace vornic {

/// What an item card needs to know of the formation editor that lists it.
class BaseUIFormationManager : public UIBase {
 public:
  /// Empty when no formation is selected.
  virtual std::string SelectedFormationName() const = 0;
};

}  // namespace vornic
