/*
 * Shows one whole number as floating text on its own node or one below it, and registers the
 * lifetime that `OnCreate` hands to `DestroyAfter`.
 */
#include "battle/ui_combat_text.h"

#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_follow_world.h"

namespace vornic {

void UICombatText::Describe(Schema<UICombatText>& schema) {
  schema.Base<Component>();
  schema.Field("lifeTime", &UICombatText::lifeTime);
}

// Adds the follower on first use, so callers always get one.
UIFollowWorldObject& UICombatText::TempObjectFollower() const {
  return GetNode().GetOrAddComponent<UIFollowWorldObject>();
}

Text* UICombatText::TempText() const { return GetNode().GetComponentInChildren<Text>(Search::All); }

void UICombatText::SetAmount(int value) {
  amount = value;
  SetText(TempText(), FormatN0(amount));
}

}  // namespace vornic
