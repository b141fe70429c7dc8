/*
 * Ties each concrete interface type to the name that scene files use for it.
 */
#include "platform/ui/components.h"

#include "platform/content/schema.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/model_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace vornic {

// Changing a string here cuts off the scene files that use the old name. A new type needs its own
// line; bases such as Control and Graphic have none, since only the types derived from them are
// registered.
void RegisterUiTypes() {
  RegisterType<RectTransform>("RectTransform");
  RegisterType<Canvas>("Canvas");
  RegisterType<CanvasScaler>("CanvasScaler");
  RegisterType<CanvasGroup>("CanvasGroup");
  RegisterType<RectMask>("RectMask");
  RegisterType<RowLayout>("RowLayout");
  RegisterType<ColumnLayout>("ColumnLayout");
  RegisterType<GridLayout>("GridLayout");
  RegisterType<ScrollView>("ScrollView");
  RegisterType<Palette>("Palette");
  RegisterType<Text>("Text");
  RegisterType<Image>("Image");
  RegisterType<ModelView>("ModelView");
  RegisterType<Button>("Button");
  RegisterType<Toggle>("Toggle");
  RegisterType<ToggleGroup>("ToggleGroup");
  RegisterType<Slider>("Slider");
  RegisterType<InputField>("InputField");
}

}  // namespace vornic
