/*
 * Tests what a player's stored items work out about themselves: level, prices, evolution,
 * equipment, formations, counts and sort order. Records sit in a global store and name their
 * definition, owner and wearer by id, so an answer often depends on other records and on the
 * database. The fixture builds two small tiers with easy numbers and registers the database and
 * rule globally before any record is made. The longest test changes the store step by step and
 * compares the equipment lookup with a full scan after each change.
 */
#include "data/player/player_item.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/gameplay_rule.h"
#include "data/item.h"
#include "data/player/player_item_sort.h"
#include "platform/core/object.h"

namespace vornic {
namespace {

using testing::ElementsAre;

// Makes the battle point of one item its own hp, so that anything worn equipment adds must come
// from the item code and can be read off the sum.
class HitPointRule : public BaseGameplayRule {
  int GetBattlePoint(const PlayerItem& item) const override { return static_cast<int>(item.Attributes().hp); }
};

class OwnedItems : public testing::Test {
 protected:
  // The common tier asks 10, 20, 30 and 40 experience for its four levels and the rare one a flat
  // 50. The definitions are complete before Setup runs and before the globals point to them. The
  // material list of the squire has a null entry and names the herb twice on purpose.
  OwnedItems() {
    common.maxLevel = 4;
    common.expTable = {10, 40, 1};
    common.sellPriceTable = {100, 400, 1};
    common.levelUpPriceTable = {1, 4, 1};
    common.rewardExpTable = {5, 20, 1};
    rare.maxLevel = 9;
    rare.expTable = {50, 50, 1};

    Define(squire, "squire", common);
    Define(knight, "knight", rare);
    Define(sword, "sword", common);
    Define(herb, "herb", common);
    squire.attributes.hp = {100, 400, 1};
    squire.evolveInfo.evolveItem = &knight;
    squire.evolveInfo.requiredMaterials = {{&herb, 2}, {nullptr, 5}, {&sword, 1}, {&herb, 3}};
    sword.attributes.hp = {10, 40, 1};
    sword.extraAttributes.hp = 5;
    database.characterBaseAttributes.hp = 1000;

    database.Setup();
    GameGlobals::SetGameDatabase(&database);
    GameGlobals::SetGameplayRule(&rule);
  }
  // The globals hold pointers to members of this fixture, so they are reset before those members
  // are destroyed.
  ~OwnedItems() override { ResetGlobalState(); }

  // The database keeps pointers, not copies, so a test can still change a definition after Setup.
  void Define(BaseItem& item, const char* id, const ItemTier& tier) {
    item.id = id;
    item.itemTier = &tier;
    database.items.push_back(&item);
  }

  // The store shares the returned object, so a test can set fields such as amount or the random
  // attributes afterwards and the store sees them. An id that is already stored is replaced.
  static PlayerItem::Ptr Own(const std::string& id, const std::string& dataId, int exp = 0) {
    auto item = std::make_shared<PlayerItem>();
    item->id = id;
    item->playerId = "ann";
    item->dataId = dataId;
    item->exp = exp;
    PlayerItem::SetData(item);
    return item;
  }

  /// As the game does it: the record comes back from the service and is stored again.
  static void Wear(const PlayerItem::Ptr& equipment, const std::string& wearerId, const std::string& position) {
    equipment->equipItemId = wearerId;
    equipment->equipPosition = position;
    PlayerItem::SetData(equipment);
  }

  // The slot position is left at its default, which GetList's test looks up as 0.
  static void Place(const std::string& playerId, const std::string& formationId, const std::string& itemId) {
    auto slot = std::make_shared<PlayerFormation>();
    slot->playerId = playerId;
    slot->dataId = formationId;
    slot->itemId = itemId;
    PlayerFormation::SetData(slot);
  }

  ItemTier common;
  ItemTier rare;
  CharacterItem squire;
  CharacterItem knight;
  EquipmentItem sword;
  MaterialItem herb;
  GameDatabase database;
  HitPointRule rule;
};

// The squire reaches level 3 at 10 + 20 = 30, so 29 leaves 19 of 20 at level 2, and 99 leaves 99 -
// 60 = 39 at the top level, where it can evolve but no longer level up. A material has a level but
// cannot be raised, and an unknown definition stays at level 1 with nothing required. One item is
// reused throughout, so results must follow both setters.
TEST_F(OwnedItems, LevelFollowsExperienceAndDefinition) {
  const struct {
    const char* dataId;
    int exp, level, currentExp, requiredExp;
    bool canLevelUp, canEvolve;
  } cases[] = {
      {"squire", 29, 2, 19, 20, true, false}, {"squire", 30, 3, 0, 30, true, false},
      {"squire", 99, 4, 39, 40, false, true}, {"knight", 99, 2, 49, 50, true, false},
      {"herb", 10, 2, 0, 20, false, false},   {"unknown", 10, 1, 0, 0, false, false},
      {"squire", -1, 1, -1, 10, true, false},
  };
  const auto item = Own("hero", "");
  for (const auto& expected : cases) {
    SCOPED_TRACE(testing::Message() << expected.dataId << " with " << expected.exp);
    item->SetDataId(expected.dataId);
    item->SetExp(expected.exp);
    EXPECT_EQ(item->Level(), expected.level);
    EXPECT_EQ(item->CurrentExp(), expected.currentExp);
    EXPECT_EQ(item->RequiredExp(), expected.requiredExp);
    EXPECT_EQ(item->CanLevelUp(), expected.canLevelUp);
    EXPECT_EQ(item->CanEvolve(), expected.canEvolve);
  }
}

// The item is still at level 1, which lies above the maximum of 0, so the comparison has to accept
// more than equality.
TEST_F(OwnedItems, ATierWithoutLevelsIsAlreadyAtItsMaximum) {
  common.maxLevel = 0;
  const auto hero = Own("hero", "squire");
  EXPECT_FALSE(hero->CanLevelUp());
  EXPECT_TRUE(hero->CanEvolve());
}

TEST_F(OwnedItems, PricesComeFromTheTierUnlessFixed) {
  const auto prices = [](const char* dataId) {
    // Experience 10 makes a common item level 2, which selects the second step of each price
    // table. Materials have no level-up price.
    const auto item = Own("item", dataId, 10);
    return std::vector{item->SellPrice(), item->LevelUpPrice(), item->RewardExp()};
  };
  EXPECT_THAT(prices("squire"), ElementsAre(200, 2, 10));
  EXPECT_THAT(prices("herb"), ElementsAre(200, 0, 10));
  EXPECT_THAT(prices("unknown"), ElementsAre(0, 0, 0));

  sword.itemTier = nullptr;
  EXPECT_THAT(prices("sword"), ElementsAre(0, 0, 0));
  // Fixed prices apply even though the sword has lost its tier.
  sword.useFixSellPrice = sword.useFixLevelUpPrice = sword.useFixRewardExp = true;
  sword.fixSellPrice = 7;
  sword.fixLevelUpPrice = 8;
  sword.fixRewardExp = 9;
  EXPECT_THAT(prices("sword"), ElementsAre(7, 8, 9));
}

TEST_F(OwnedItems, EvolvingMakesACopyOfTheNextForm) {
  const auto hero = Own("hero", "squire", 60);
  // The two herb entries are merged into 2 + 3 = 5 and the null one is skipped. The inner
  // parentheses keep the commas in the braces from splitting the macro argument.
  EXPECT_TRUE((hero->EvolveMaterials() == OrderedMap<std::string, int>{{"herb", 5}, {"sword", 1}}));
  EXPECT_EQ(hero->CreateEvolveItem()->Exp(), 60);

  // Experience is carried over unless this option is set; in both cases the original record keeps
  // its form.
  database.resetItemLevelAfterEvolve = true;
  const auto evolved = hero->CreateEvolveItem();
  EXPECT_EQ(evolved->DataId(), "knight");
  EXPECT_EQ(evolved->Exp(), 0);
  EXPECT_EQ(hero->DataId(), "squire");

  hero->SetDataId("knight");
  EXPECT_TRUE(hero->EvolveMaterials().empty());
}

// The hero at level 2 has 1000 + 200 + 1 = 1201 hp from the character base, its curve and its
// random bonus. The left sword gives 10 + 5 + 1 = 16, the right one at level 3 gives 30 + 5 = 35,
// and the spare is not counted. The herb has a random bonus too, but a material has no attributes.
TEST_F(OwnedItems, WornEquipmentCountsInBonusAndBattlePointButNotInAttributes) {
  const auto hero = Own("hero", "squire", 10);
  const auto left = Own("left", "sword");
  const auto right = Own("right", "sword", 30);
  const auto stack = Own("stack", "herb");
  hero->randomedAttributes.hp = left->randomedAttributes.hp = stack->randomedAttributes.hp = 1;
  Wear(left, "hero", "LEFT");
  Wear(right, "hero", "RIGHT");
  Own("spare", "sword");

  EXPECT_THAT(hero->EquippedItems().Keys(), ElementsAre("LEFT", "RIGHT"));
  EXPECT_EQ(hero->Attributes().hp, 1201);
  EXPECT_EQ(hero->EquipmentBonus().hp, 16 + 35);
  EXPECT_EQ(hero->BattlePoint(), 1201 + 16 + 35);
  EXPECT_EQ(stack->Attributes().hp, 0);

  EXPECT_FALSE(left->CanSell());
  // The sword's record still names the hero, but a wearer that is no longer in the store does not
  // hold it back.
  PlayerItem::RemoveData("hero");
  EXPECT_TRUE(left->CanSell());
}

// Both functions list position and item id for each character in store order, so a wrong order
// fails as much as a wrong item. The scan reads the wearer fields of every record and does not
// rely on EquippedItems, the lookup under test.
TEST_F(OwnedItems, WhatACharacterWearsFollowsEveryChangeOfTheStore) {
  // What a walk through the whole store finds, for every character in it.
  const auto scanned = [] {
    std::vector<std::pair<std::string, std::vector<std::string>>> worn;
    for (const auto& [key, wearer] : PlayerItem::DataMap()) {
      if (!wearer->CharacterData()) continue;
      OrderedMap<std::string, std::string> byPosition;
      for (const auto& [place, item] : PlayerItem::DataMap()) {
        // Two items can claim one position for a while, as "made" and "left" do at HEAD. Set keeps
        // one item for each position, and the lookup has to settle on the same one.
        if (item->equipItemId == wearer->id) byPosition.Set(item->equipPosition, item->id);
      }
      worn.emplace_back(wearer->id, std::vector<std::string>());
      for (const auto& [position, id] : byPosition) worn.back().second.push_back(position + "=" + id);
    }
    return worn;
  };
  const auto indexed = [] {
    std::vector<std::pair<std::string, std::vector<std::string>>> worn;
    for (const auto& [key, wearer] : PlayerItem::DataMap()) {
      if (!wearer->CharacterData()) continue;
      worn.emplace_back(wearer->id, std::vector<std::string>());
      for (const auto& [position, item] : wearer->EquippedItems())
        worn.back().second.push_back(position + "=" + item->id);
    }
    return worn;
  };
  // A changed record arrives as a new one under the same id, as from the service.
  const auto arrives = [](const std::string& id, const std::string& owner, const std::string& wearer,
                          const std::string& position) {
    auto record = std::make_shared<PlayerItem>();
    record->id = id;
    record->playerId = owner;
    record->dataId = "sword";
    record->equipItemId = wearer;
    record->equipPosition = position;
    PlayerItem::SetData(record);
  };

  // The steps build on each other and cannot be reordered: one step gives up HEAD only after
  // another has moved there, and the later ones remove wearers and items that earlier ones
  // created.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"bag filled",
       [&] {
         Own("hero", "squire");
         Own("second", "squire");
         for (int i = 0; i < 50; ++i) Own("stack" + std::to_string(i), "herb");
         Own("left", "sword");
         Own("right", "sword");
       }},
      {"created worn", [&] { arrives("made", "ann", "hero", "HEAD"); }},
      {"equipped", [&] { arrives("left", "ann", "hero", "LEFT"); }},
      {"equipped a second", [&] { arrives("right", "ann", "hero", "RIGHT"); }},
      {"moved to another wearer", [&] { arrives("right", "ann", "second", "RIGHT"); }},
      {"moved to another position", [&] { arrives("left", "ann", "hero", "HEAD"); }},
      {"unequipped", [&] { arrives("made", "ann", "", ""); }},
      {"deleted",
       [&] {
         // A list of ids removes those records, one worn and one not; the overload taking a single
         // string, used for "bob" below, removes by owner.
         PlayerItem::RemoveDataRange(std::vector<std::string>{"left", "stack3"});
       }},
      {"the freed place taken", [&] { arrives("late", "ann", "hero", "LEFT"); }},
      {"wearer deleted", [&] { PlayerItem::RemoveData("second"); }},
      {"an opponent's team",
       [&] {
         Own("rival", "squire")->playerId = "bob";
         // The owner was changed on the stored object, so the record is stored again for the store
         // to take note of it.
         PlayerItem::SetData(PlayerItem::DataMap().Get("rival"));
         arrives("rivalSword", "bob", "rival", "LEFT");
       }},
      {"the opponent's team replaced",
       [&] {
         PlayerItem::RemoveDataRange(std::string("bob"));
         // The wearer went with the rest of the team, so this sword names a character that is not
         // there and must not show up anywhere.
         arrives("rivalSword", "bob", "rival", "RIGHT");
       }},
      {"logged out", [&] { PlayerItem::ClearData(); }},
      {"logged in again",
       [&] {
         Own("hero", "squire");
         arrives("left", "ann", "hero", "LEFT");
       }},
  };
  for (const auto& [step, change] : steps) {
    change();
    EXPECT_EQ(indexed(), scanned()) << step;
  }
  // The comparison would also pass if both sides found nothing, so the last state is checked by
  // name.
  EXPECT_THAT(PlayerItem::DataMap().Get("hero")->EquippedItems().Keys(), ElementsAre("LEFT"));
}

// Unworn items and empty slots hold an empty id as well. Without a special case, a character with
// an empty id would match them all and seem to wear the spare sword.
TEST_F(OwnedItems, ACharacterWithoutAnIdWearsNothingAndIsInNoFormation) {
  Own("spare", "sword");
  Place("ann", "A", "");
  const auto opponent = Own("", "squire");
  EXPECT_TRUE(opponent->EquippedItems().empty());
  EXPECT_TRUE(opponent->InTeamFormations().empty());
  EXPECT_FALSE(opponent->IsInUse());
}

// Bob's slot names Ann's hero: it is enough to keep the hero from being used up as material, but
// the hero's own formations are those of its owner.
TEST_F(OwnedItems, AnyPlayersSlotBlocksASaleButOnlyOwnSlotsAreListed) {
  const auto hero = Own("hero", "squire");
  Place("bob", "A", "hero");
  EXPECT_FALSE(hero->CanBeMaterial());
  EXPECT_FALSE(hero->IsInTeamFormation("A"));

  Place("ann", "B", "hero");
  EXPECT_TRUE(hero->IsInTeamFormation("B"));
  EXPECT_THAT(PlayerFormation::GetList("ann", "B"), ElementsAre(PlayerFormation::TryGetData("ann", "B", 0)));
}

TEST_F(OwnedItems, AFoeIsCreatedAtExactlyItsLevel) {
  // Asked for level 5, the foe gets the 10 + 20 + 30 + 40 = 100 experience that it would cost. The
  // tier ends at level 4, reached with 60, and 40 is left over. Anything below 1 gives level 1.
  for (const auto& [asked, level, surplus] : {std::tuple(-1, 1, 0), {3, 3, 0}, {5, 4, 40}}) {
    const auto foe = PlayerItem::CreateActorItemWithLevel(&squire, asked);
    EXPECT_EQ(foe->Level(), level);
    EXPECT_EQ(foe->CurrentExp(), surplus);
    EXPECT_FALSE(foe->Id().empty());
  }
  EXPECT_THROW(PlayerItem::CreateActorItemWithLevel(nullptr, 1), MissingReference);
}

// Amounts are summed for one owner, so Bob's stack is left out. Both the sum and the added
// experience stop at INT_MAX, where a plain int addition would overflow.
TEST_F(OwnedItems, CountsAndExperienceSaturate) {
  Own("a", "herb")->amount = 3;
  Own("b", "herb")->amount = 4;
  Own("c", "herb")->playerId = "bob";
  EXPECT_EQ(PlayerItem::CountItem("ann", &herb), 7);

  Own("d", "herb")->amount = INT_MAX;
  EXPECT_EQ(PlayerItem::CountItem("ann", &herb), INT_MAX);
  EXPECT_EQ(Own("hero", "squire", 5)->CreateLevelUpItem(INT_MAX)->Exp(), INT_MAX);
}

// Being in use outranks the value: by level the worn sword (2) and the novice (1) precede the
// veteran (4). By hp the novice's 1100 beats the sword's 25, and then the veteran follows with
// 1400. Bob's slot is enough to count the novice as in use.
TEST_F(OwnedItems, SortingPutsNullsThenItemsInUseThenTheHighestValueFirst) {
  const auto novice = Own("novice", "squire");
  const auto veteran = Own("veteran", "squire", 60);
  const auto cursed = Own("cursed", "squire", 10);
  const auto worn = Own("worn", "sword", 10);
  const auto unknown = Own("unknown", "unknown");
  // Comparisons with NaN are false in both directions, which would break the strict order that
  // sorting relies on, so it needs a fixed place: last, even behind the unknown item.
  cursed->randomedAttributes.hp = NAN;
  Place("bob", "A", "novice");
  Wear(worn, "novice", "LEFT");

  PlayerItem::List list{unknown, cursed, novice, veteran, nullptr, worn};
  PlayerItemSort::SortLevel(list);
  EXPECT_THAT(list, ElementsAre(nullptr, worn, novice, veteran, cursed, unknown));
  PlayerItemSort::SortHp(list);
  EXPECT_THAT(list, ElementsAre(nullptr, novice, worn, veteran, unknown, cursed));
}

}  // namespace
}  // namespace vornic
