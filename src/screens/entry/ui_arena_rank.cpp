/*
 * Shows an arena rank's texts and its two pictures whenever the record is set.
 */
#include "screens/entry/ui_arena_rank.h"

#include "data/arena.h"
#include "platform/content/schema.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/display_records.h"

namespace vornic {

void UIArenaRank::Describe(Schema<UIArenaRank>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIArenaRank::textTitle);
  schema.Field("textDescription", &UIArenaRank::textDescription);
  schema.Field("imageIcon", &UIArenaRank::imageIcon);
  schema.Field("imageHighlight", &UIArenaRank::imageHighlight);
}

void UIArenaRank::SetupInfo(const ArenaRank* rank) {
  // Returning early leaves the previous rank's texts and pictures in place.
  if (!rank) return;
  ShowTexts(textTitle, textDescription, rank);
  SetPicture(imageIcon, rank->icon);
  SetPicture(imageHighlight, rank->highlight);
}

// A rank with a blank id counts as empty too, although SetupInfo would still draw it.
bool UIArenaRank::IsEmpty() const { return !data || data->Id().empty(); }

}  // namespace vornic
