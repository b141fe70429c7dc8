#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/decorations/ui_emblems.h"

namespace vornic {

void RegisterDecorationScreenTypes() {
  RegisterType<UIPlayerFrame>("UIPlayerFrame");
  RegisterType<UIPlayerIcon>("UIPlayerIcon");
  RegisterType<UIPlayerTitle>("UIPlayerTitle");
}

}  // namespace vornic
