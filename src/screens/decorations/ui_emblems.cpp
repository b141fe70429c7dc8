/*
 * Draws emblems by polling: every frame the owner's current id goes to Draw, which does nothing
 * while the id is unchanged. A new choice therefore appears without any event. The subclasses
 * differ just in the field and the table that they pass on.
 */
#include "screens/decorations/ui_emblems.h"

#include "data/game_database.h"
#include "data/game_globals.h"
#include "platform/content/schema.h"
#include "platform/ui/image.h"
#include "screens/widgets/display_records.h"

namespace vornic {

void UIEmblem::Describe(Schema<UIEmblem>& schema) {
  schema.Base<Component>();
  schema.Field("imageIcon", &UIEmblem::imageIcon);
  schema.Field("imageIcon2", &UIEmblem::imageIcon2);
  schema.Field("imageIcon3", &UIEmblem::imageIcon3);
}

void UIEmblem::Draw(const std::string& id, const DataTable<GenericUnlockable>& table) {
  // Before the first drawing drawnId holds no value, which differs from a blank id too, so even a
  // blank one gets drawn once.
  if (drawnId == id) return;
  drawnId = id;
  // An empty table has no first entry, so the fallback is then null.
  const GenericUnlockable* first = table.empty() ? nullptr : table.begin()->second;
  ShowIcons(imageIcon, imageIcon2, imageIcon3, table.Get(id, first));
}

void UIPlayerEmblem::Describe(Schema<UIPlayerEmblem>& schema) {
  schema.Base<UIEmblem>();
  schema.Field("loadFromOwnedPlayer", &UIPlayerEmblem::loadFromOwnedPlayer);
}

void UIPlayerEmblem::OnFrame() {
  // Read anew each frame, so it replaces whatever SetPlayer gave. The name is qualified because
  // the method Player() hides the class here.
  if (loadFromOwnedPlayer) player = vornic::Player::CurrentPlayer();
  if (player && GameGlobals::GameDatabase()) DrawFor(*player, *GameGlobals::GameDatabase());
}

void UIPlayerIcon::DrawFor(const vornic::Player& owner, const GameDatabase& database) {
  Draw(owner.iconId, database.PlayerIcons);
}

void UIPlayerFrame::DrawFor(const vornic::Player& owner, const GameDatabase& database) {
  Draw(owner.frameId, database.PlayerFrames);
}

void UIPlayerTitle::DrawFor(const vornic::Player& owner, const GameDatabase& database) {
  Draw(owner.titleId, database.PlayerTitles);
}

void UIClanEmblem::OnFrame() {
  if (clan && GameGlobals::GameDatabase()) DrawFor(*clan, *GameGlobals::GameDatabase());
}

void UIClanIcon::DrawFor(const vornic::Clan& owner, const GameDatabase& database) {
  Draw(owner.iconId, database.ClanIcons);
}

void UIClanFrame::DrawFor(const vornic::Clan& owner, const GameDatabase& database) {
  Draw(owner.frameId, database.ClanFrames);
}

void UIClanTitle::DrawFor(const vornic::Clan& owner, const GameDatabase& database) {
  Draw(owner.titleId, database.ClanTitles);
}

}  // namespace vornic
