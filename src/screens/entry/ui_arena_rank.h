#pragma once

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {

class ArenaRank;

/// Shows one rank of the arena. Without a rank it keeps what it shows.
class UIArenaRank : public UIDataItemOf<const ArenaRank*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Image> imageHighlight;

  static void Describe(Schema<UIArenaRank>& schema);

  void SetupInfo(const ArenaRank* rank);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override {}
  bool IsEmpty() const override;
};

}  // namespace vornic
