/*
 * Walks through won items one at a time and then hands them all to the reward dialog.
 * `PresentRewards` starts the sequence; `Next`, called by `Play`, by the timer in `OnFrame` or as
 * an operation, shows the following item that has a view. At the end `Next` goes back through
 * `PresentRewards`, this time without a sequence, which opens the dialog.
 */
#include "screens/items/anim_items_rewarding.h"

#include "app/game_instance.h"
#include "data/item.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "screens/items/ui_item.h"
#include "screens/items/ui_item_list_filter.h"

namespace vornic {

void ItemTierAndObjectsTuple::Describe(Schema<ItemTierAndObjectsTuple>& schema) {
  schema.Field("itemTier", &ItemTierAndObjectsTuple::itemTier);
  schema.Field("objects", &ItemTierAndObjectsTuple::objects);
}

void ObjectsActivatingByItemTiers::Describe(Schema<ObjectsActivatingByItemTiers>& schema) {
  schema.Field("list", &ObjectsActivatingByItemTiers::list);
}

// Tiers are matched by address, so a null tier switches on just the entries that name none.
void ObjectsActivatingByItemTiers::Activate(const ItemTier* itemTier) const {
  for (const ItemTierAndObjectsTuple& entry : list) {
    entry.itemTier == itemTier ? entry.ActivateObjects() : entry.DeactivateObjects();
  }
}

void AnimItemRewarding::Describe(Schema<AnimItemRewarding>& schema) {
  schema.Base<Component>();
  schema.Field("uiRewardItem", &AnimItemRewarding::uiRewardItem);
  schema.Field("objectsActivatingByItemTiers", &AnimItemRewarding::objectsActivatingByItemTiers);
}

void AnimItemRewarding::Play(const PlayerItem::Ptr& item) {
  if (!item) return;
  objectsActivatingByItemTiers.Activate(item->Tier());
  if (uiRewardItem) uiRewardItem->SetData(item);
}

void AnimItemsRewarding::Describe(Schema<AnimItemsRewarding>& schema) {
  schema.Base<Component>();
  schema.Field("animCharacterRewarding", &AnimItemsRewarding::animCharacterRewarding);
  schema.Field("animEquipmentRewarding", &AnimItemsRewarding::animEquipmentRewarding);
  schema.Field("autoPlay", &AnimItemsRewarding::autoPlay);
  schema.Field("delayEachItem", &AnimItemsRewarding::delayEachItem);
  schema.Operation("Next", &AnimItemsRewarding::Next);
}

void AnimItemsRewarding::OnFrame() {
  // `Next` resets the clock for each item, so a step taken by hand restarts the wait.
  if (autoPlay && GameTime::Time() - lastShowTime >= delayEachItem) Next();
}

void AnimItemsRewarding::Play(PlayerItem::List wonItems) {
  currentIndex = -1;
  rewards = std::move(wonItems);
  GetNode().SetActive(true);
  Next();
}

void AnimItemsRewarding::Next() {
  // Of material, character, material and equipment, the first call stops at index 1 and the second
  // at 3; the third finds nothing more and goes on to the dialog with all four.
  while (currentIndex + 1 < std::ssize(rewards)) {
    lastShowTime = GameTime::Time();
    const PlayerItem::Ptr reward = rewards[static_cast<size_t>(++currentIndex)];
    if (AnimItemRewarding* view = ViewFor(reward)) return view->Play(reward);
  }
  GetNode().SetActive(false);
  // Passing this sequence instead of null would start it over. Emptying `rewards` makes a further
  // `Next` open nothing.
  PresentRewards(nullptr, std::exchange(rewards, {}));
}

AnimItemRewarding* AnimItemsRewarding::ViewFor(const PlayerItem::Ptr& reward) const {
  if (UIItemListFilter::IsCharacter(reward)) return animCharacterRewarding;
  if (UIItemListFilter::IsEquipment(reward)) return animEquipmentRewarding;
  return nullptr;
}

void PresentRewards(AnimItemsRewarding* sequence, const PlayerItem::List& rewards) {
  if (rewards.empty()) return;
  if (sequence) return sequence->Play(rewards);
  GameInstance::Singleton()->ShowRewardItemsDialog(rewards);
}

}  // namespace vornic
