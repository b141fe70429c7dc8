#pragma once

#include <vector>

#include "data/player/player_item.h"
#include "platform/core/node.h"

namespace vornic {

class UIItem;

/// The nodes that belong to one item tier.
struct ItemTierAndObjectsTuple {
  const ItemTier* itemTier = nullptr;
  std::vector<Handle<Node>> objects;

  static void Describe(Schema<ItemTierAndObjectsTuple>& schema);
  void ActivateObjects() const { SetActive(objects, true); }
  void DeactivateObjects() const { SetActive(objects, false); }
};

/// Switches on the nodes of one tier and switches off those of the others.
struct ObjectsActivatingByItemTiers {
  /// For a node that is listed twice, the later entry decides.
  std::vector<ItemTierAndObjectsTuple> list;

  static void Describe(Schema<ObjectsActivatingByItemTiers>& schema);
  void Activate(const ItemTier* itemTier) const;
};

/// Presents one won item in the setting of its tier.
class AnimItemRewarding : public Component {
 public:
  Handle<UIItem> uiRewardItem;
  ObjectsActivatingByItemTiers objectsActivatingByItemTiers;

  static void Describe(Schema<AnimItemRewarding>& schema);
  /// Neither shows nor hides its own node.
  virtual void Play(const PlayerItem::Ptr& item);
};

/// Presents the won characters and equipment one after the other, and then all rewards in the reward dialog.
class AnimItemsRewarding : public Component {
 public:
  // Rewards of a kind without a view are passed over.
  Handle<AnimItemRewarding> animCharacterRewarding;
  Handle<AnimItemRewarding> animEquipmentRewarding;
  bool autoPlay = false;
  float delayEachItem = 0.5F;

  static void Describe(Schema<AnimItemsRewarding>& schema);
  void OnFrame() override;

  void Play(PlayerItem::List wonItems);
  void Next();

 private:
  AnimItemRewarding* ViewFor(const PlayerItem::Ptr& reward) const;

  PlayerItem::List rewards;
  int currentIndex = -1;
  double lastShowTime = 0;
};

/// Plays the sequence, or without one opens the reward dialog. No rewards show nothing.
void PresentRewards(AnimItemsRewarding* sequence, const PlayerItem::List& rewards);

}  // namespace vornic
