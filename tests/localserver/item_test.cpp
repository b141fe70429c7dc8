/*
 * Drives the item, currency and shop operations of the local game service and checks the answers,
 * the error codes and the stored inventory. Every test runs once per back end and starts with a
 * freshly registered player, whose five entries (potion 5, stone 4, sword, knight, mage) the
 * expected lists build on. Requests go through ASK, while Own, Grant, SetBalance and Arrange read
 * or change the storage directly. Prices and rewards come from shared assets, which some tests
 * alter before asking.
 */
#include <algorithm>
#include <climits>

#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/shop.h"
#include "local_server.h"

namespace vornic {
namespace {

// Yields an id that differs from the stored one in case alone. The document back end must take it
// for the same record, so the tests send it as a target there.
std::string Capitals(std::string text) {
  for (char& letter : text) letter = static_cast<char>(std::toupper(letter));
  return text;
}

TEST_P(LocalServer, LevellingUpFeedsOnlyWhatIsOwnedOfferedAndFree) {
  const std::string knight = Own("knight");
  const std::string potion = Own("potion");
  PlayerFormation::SetData(ASK(GetFormationList).list.back());
  // The knight is the target itself, "nothing" does not exist, the stones have a negative count,
  // and the potion is offered beyond its stock and again under a differently cased id. None of
  // these may add to what is fed.
  const AmountMap offer{{knight, 1},        {Own("mage"), 1}, {"nothing", 1},
                        {Own("stone"), -9}, {potion, 9},      {Capitals(potion), 9}};

  // The 5 owned potions cost 5 gold each, so 25 is the exact price whatever the offer claims, and
  // 24 is one short.
  SetBalance("GOLD", 24);
  EXPECT_EQ(ASK(LevelUpItem, knight, offer).error, "ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  EXPECT_EQ(ASK(LevelUpItem, "nothing", offer).error, "ERROR_INVALID_PLAYER_ITEM_DATA");
  SetBalance("GOLD", 25);
  const ItemResult raised = ASK(LevelUpItem, OnDocuments() ? Capitals(knight) : knight, offer);
  EXPECT_EQ(Amounts(raised.updateCurrencies), Texts{"GOLD 0"});
  // The stones come back unchanged at 4: a negative count neither feeds nor adds any. The potion
  // stack is used up, so it appears among the deleted ids instead.
  EXPECT_EQ(Amounts(raised.updateItems), (Texts{"stone 4", "knight 1"}));
  // 5 potions at 100 exp each, not the 9 or 18 that were offered.
  EXPECT_EQ(raised.updateItems.back()->exp, 500);
  EXPECT_EQ(raised.deleteItemIds, Texts{potion});
  EXPECT_EQ(Inventory(), (Texts{"stone 4", "sword 1", "knight 1", "mage 1"}));

  // A request with no materials follows the knight's, and the two together move the achievement by
  // one.
  ASK(LevelUpItem, Own("sword"), {});
  EXPECT_EQ(Progress("trainer"), 1);
}

TEST_P(LocalServer, EvolvingKeepsTheRecordAndTakesOnlyWhatIsRequired) {
  Asset<Achievement>("duelist").type = AchievementType::CountEvolveCharacter;
  auto& recipe = Asset<CharacterItem>("knight").evolveInfo.requiredMaterials;
  // The recipe now also asks for a knight, the same kind as the one being evolved, so the target
  // could be mistaken for its own material.
  recipe.emplace_back(&Asset<BaseItem>("knight"), 1);
  const std::string knight = Own("knight");
  AmountMap offer{{knight, 1}, {Own("stone"), 4}};
  // A fresh knight has too little exp to evolve. The three potions fed next lift it far enough,
  // and the same offer then fails on gold instead.
  EXPECT_EQ(ASK(EvolveItem, knight, offer).error, "ERROR_CANNOT_EVOLVE");
  ASK(LevelUpItem, knight, {{Own("potion"), 3}});

  SetBalance("GOLD", 199);
  EXPECT_EQ(ASK(EvolveItem, knight, offer).error, "ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  // The document back end alone ends its log with this line, so the comparison must be false on
  // SQLite.
  EXPECT_EQ(log.back() == "knight 1 vs 1", OnDocuments());
  SetBalance("GOLD", 200);
  EXPECT_EQ(ASK(EvolveItem, knight, offer).error, "ERROR_NOT_ENOUGH_ITEMS") << "It is no material of its own";

  // A second knight completes the recipe. Four stones are offered but two taken, which leaves
  // "stone 2" below.
  offer.Set(Grant("knight"), 1);
  EXPECT_EQ(Amounts(ASK(EvolveItem, knight, offer).updateCurrencies), Texts{"GOLD 0"});
  EXPECT_EQ(Inventory(), (Texts{"potion 2", "stone 2", "sword 1", "paladin 1", "mage 1"}));
  // Evolving changes the dataId of the existing record, so its id stays valid for whatever refers
  // to it.
  EXPECT_EQ(Own("paladin"), knight);
  EXPECT_EQ(Progress("duelist"), 1);
  const auto unlocks = ASK(GetUnlockItemList).list;
  EXPECT_EQ(std::ranges::count_if(unlocks, [](const auto& unlock) { return unlock->dataId == "paladin"; }), 1)
      << "The new form counts as found";
}

TEST_P(LocalServer, SellingSkipsWhatIsInUseOrAnothers) {
  // Read before Become, because Own looks up the items of whoever is logged in at that moment.
  const std::string annsStones = Own("stone");
  Become(ASK(Register, "Bob", "secret"));
  ASK(EquipItem, Own("knight"), Own("sword"), "WEAPON");
  PlayerItem::SetDataRange(ASK(GetItemList).list);

  const ItemResult sold =
      ASK(SellItems, {{annsStones, 1}, {Own("sword"), 1}, {Own("potion"), 2}, {Own("stone"), -1}, {Own("mage"), 3}});
  EXPECT_EQ(Amounts(sold.updateCurrencies), Texts{"GOLD 1024"});
  EXPECT_EQ(Inventory(), (Texts{"potion 3", "stone 4", "sword 1", "knight 1"}));
}

TEST_P(LocalServer, AnItemWhoseDefinitionIsGoneStaysAndIsNeitherFedNorSoldNorWorn) {
  // Inserted straight through the rules' collection, since no request could hand out an item that
  // has no definition. The fixed id lets the offers below name it.
  Arrange([&](LocalRules& rules) {
    DbPlayerItem relic = NewEntry<PlayerItem>(playerId, "withdrawn");
    relic.id = "relic";
    relic.amount = 3;
    rules.colPlayerItem.Insert(relic);
  });
  const std::string knight = Own("knight");
  const int gold = Balance("GOLD");
  // It is passed over like one in use: the rest of the request goes through.
  const ItemResult fed = ASK(LevelUpItem, knight, {{"relic", 3}, {Own("potion"), 1}});
  EXPECT_EQ(fed.error, "");
  EXPECT_EQ(Amounts(fed.updateItems), (Texts{"potion 4", "knight 1"}));
  EXPECT_EQ(fed.deleteItemIds, Texts{});
  // The one potion costs 5 gold; the three relics add nothing to the price.
  EXPECT_EQ(Balance("GOLD"), gold - 5);
  const ItemResult sold = ASK(SellItems, {{"relic", 3}});
  EXPECT_EQ(sold.error, "");
  EXPECT_EQ(Amounts(sold.updateItems), Texts{});
  EXPECT_EQ(sold.deleteItemIds, Texts{});
  EXPECT_EQ(ASK(EquipItem, knight, "relic", "WEAPON").error, "ERROR_INVALID_ITEM_DATA");
  EXPECT_EQ(Balance("GOLD"), gold - 5);
  EXPECT_EQ(Inventory(), (Texts{"potion 4", "stone 4", "sword 1", "knight 1", "mage 1", "withdrawn 3"}));
}

TEST_P(LocalServer, HugeSumsNeitherWrapNorMint) {
  Asset<CharacterItem>("knight").useFixLevelUpPrice = true;
  // One potion at 2^30 gold would be affordable with INT_MAX, but four cost 2^32, which wraps to 0
  // in 32 bits and would make the level-up free.
  Asset<CharacterItem>("knight").fixLevelUpPrice = 1 << 30;
  SetBalance("GOLD", INT_MAX);
  EXPECT_EQ(ASK(LevelUpItem, Own("knight"), {{Own("potion"), 4}}).error, "ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  // The sale goes through at a full balance, which stays at its maximum instead of turning
  // negative.
  EXPECT_EQ(Amounts(ASK(SellItems, {{Own("potion"), 1}}).updateCurrencies), Texts{"GOLD 2147483647"});
  // With gold already at its maximum even one gem has no room for its 20 gold, so the conversion
  // is refused rather than cut short.
  for (const int gems : {-1, 1, INT_MAX})
    EXPECT_EQ(ASK(ConvertHardCurrency, gems).error, "ERROR_INVALID_CURRENCY_DATA") << gems;

  SetBalance("GOLD", 0);
  // The player starts with 50 gems: 51 is one too many, and 50 bring 50 * 20 = 1000 gold.
  EXPECT_EQ(ASK(ConvertHardCurrency, 51).error, "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  EXPECT_EQ(Amounts(ASK(ConvertHardCurrency, 50).updateCurrencies), (Texts{"GEM 0", "GOLD 1000"}));
}

TEST_P(LocalServer, EquippingReplacesWhatIsWornThere) {
  const std::string knight = Own("knight");
  const std::string first = Grant("ring");
  const std::string second = Grant("ring");
  // An item that is not worn shows as its bare id, so one text tells both which record changed and
  // whether it is worn, by whom and where.
  const auto wearers = [](const ItemResult& result) {
    Texts texts;
    for (const auto& item : result.updateItems) texts.push_back(item->id + item->equipItemId + item->equipPosition);
    return texts;
  };
  EXPECT_EQ(ASK(EquipItem, knight, "nothing", "WEAPON").error, "ERROR_INVALID_PLAYER_ITEM_DATA");
  EXPECT_EQ(ASK(EquipItem, first, second, "RING_LEFT").error, "ERROR_INVALID_ITEM_DATA");
  // Position names are matched by exact case on both back ends, unlike ids on the document one.
  EXPECT_EQ(ASK(EquipItem, knight, first, "ring_left").error, "ERROR_INVALID_EQUIP_POSITION");
  EXPECT_EQ(ASK(UnEquipItem, "nothing").error, "ERROR_INVALID_PLAYER_ITEM_DATA");

  ASK(EquipItem, OnDocuments() ? Capitals(knight) : knight, first, "RING_LEFT");
  // The stored wearer is the knight's real id even when the request spelled it in capitals. Index
  // 5 is the first ring, right after the five starting entries.
  EXPECT_EQ(ASK(GetItemList).list.at(5)->equipItemId, knight);
  // Two records change: the first ring is freed and the second takes its place. Putting the first
  // on the other hand then touches that ring alone.
  EXPECT_EQ(wearers(ASK(EquipItem, knight, second, "RING_LEFT")), (Texts{first, second + knight + "RING_LEFT"}));
  EXPECT_EQ(wearers(ASK(EquipItem, knight, first, "RING_RIGHT")), Texts{first + knight + "RING_RIGHT"});
  EXPECT_EQ(wearers(ASK(UnEquipItem, second)), Texts{second});
  EXPECT_EQ(ASK(GetItemList).list.back()->randomedAttributes.hp, 25);
}

TEST_P(LocalServer, GrantsFillOpenStacksFirstAndUseEmptiesThemInOrder) {
  // Stacks hold 10, so 5 + 13 gives 10 and 8. Selling one from the first leaves 9 and 8, and the
  // next 24 fill these with 1 and 2 before the remaining 21 open stacks of 10, 10 and 1.
  Grant("potion", 13);
  ASK(SellItems, {{Own("potion"), 1}});
  Grant("potion", 24);
  Grant("stone", -3);
  // A maxStack of 0 acts as 1: two stones become two entries. The negative grant before it left
  // the 4 stones as they were.
  Asset<BaseItem>("stone").maxStack = 0;
  Grant("stone", 2);
  EXPECT_EQ(Inventory(), (Texts{"potion 10", "stone 4", "sword 1", "knight 1", "mage 1", "potion 10", "potion 10",
                                "potion 10", "potion 1", "stone 1", "stone 1"}));

  Arrange([&](LocalRules& rules) {
    // There are 41 potions, so 42 is refused as a whole, and the use of 23 below still finds full
    // stacks.
    EXPECT_FALSE(rules.UseItems(playerId, "potion", 42));
    EXPECT_FALSE(rules.UseItems(playerId, "potion", 1, {.canBeEquipped = true}));
    // 23 empties the first two stacks of 10 and takes 3 from the third, leaving 7.
    const ItemChanges used = rules.UseItems(playerId, "potion", 23).value();
    EXPECT_EQ(used.deleteItemIds.size(), 2);
    EXPECT_EQ(Amounts(DbPlayerItem::CloneList(used.updateItems)), Texts{"potion 7"});
  });
}

TEST_P(LocalServer, ALootBoxAnswersEachDrawAsItWas) {
  // With no stones left, the first draw must create the stack and the later two add to it.
  ASK(SellItems, {{Own("stone"), 4}});
  const ItemResult opened = ASK(OpenLootBox, "chest", 1);
  EXPECT_EQ(Amounts(opened.updateCurrencies), Texts{"GOLD 790"});
  EXPECT_EQ(Rewards(opened.rewardItems), (Texts{"0: stone 2", "1: stone 2", "2: stone 2"}));
  // The created entry still reads 2 although the stack has since grown to 6: each answer is a
  // snapshot, not a view of the final record.
  EXPECT_EQ(Amounts(opened.createItems), Texts{"stone 2"});
  EXPECT_EQ(Amounts(opened.updateItems), (Texts{"stone 4", "stone 6"}));
  EXPECT_EQ(Amounts(ASK(OpenLootBox, "chest", 2).updateCurrencies), Texts{"GOLD 690"});

  const Texts all{"chest", "hero_chest"};
  EXPECT_EQ(ASK(GetAvailableLootBoxList).list, OnDocuments() ? Texts{"chest"} : all);
  // This changes the client's copy of the player, not the storage. On the document back end that
  // is enough to bring hero_chest into the list; SQLite lists it regardless.
  Player::CurrentPlayer()->exp = 250;
  EXPECT_EQ(ASK(GetAvailableLootBoxList).list, all);
}

TEST_P(LocalServer, ShopsTakeTheirPriceAndGiveTheirGoods) {
  EXPECT_EQ(Amounts(ASK(OpenInGamePackage, "gold_bag").updateCurrencies), (Texts{"GOLD 1500", "GEM 40"}));
  EXPECT_EQ(Rewards(ASK(OpenIapPackage_Android, "gems.small", "", "").rewardItems), Texts{"0: ring 1"});

  const SpinFortuneWheelResult spin = ASK(SpinFortuneWheel, ASK(GetAvailableFortuneWheelList).list.at(0));
  EXPECT_EQ(spin.rewardIndex, 1);
  EXPECT_EQ(Amounts(spin.updateCurrencies), (Texts{"GOLD 1500", "GEM 101"}));
  // A negative reward must not take gems away: the spin costs its 100 gold, and the craft below
  // still starts from 101 gems, 101 - 5 = 96.
  Asset<FortuneWheel>("wheel").rewards[1].rewardHardCurrency = -1;
  EXPECT_EQ(Amounts(ASK(SpinFortuneWheel, "wheel").updateCurrencies), Texts{"GOLD 1400"});

  const ItemResult crafted = ASK(CraftItem, "forge_ring", {{Own("stone"), 9}, {Own("potion"), 2}, {Own("sword"), 1}});
  EXPECT_EQ(Amounts(crafted.updateCurrencies), (Texts{"GOLD 1400", "GEM 96"}));
  EXPECT_EQ(Rewards(crafted.rewardItems), Texts{"Result: ring 1"});
  // The offered sword is not part of the recipe and stays. The two rings, one bought and one
  // crafted, remain separate entries.
  EXPECT_EQ(Inventory(), (Texts{"potion 3", "stone 5", "sword 1", "knight 1", "mage 1", "ring 1", "ring 1"}));
}

TEST_P(LocalServer, RefusedPurchasesCostNothing) {
  SetBalance("GOLD", 99);
  SetBalance("GEM", 4);
  // A dump of every stored row, taken after the balances are set, so that any write by a refused
  // request shows up at the end.
  const Texts before = Everything();
  EXPECT_EQ(ASK(OpenLootBox, "chest", 0).error, "ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  EXPECT_EQ(ASK(SpinFortuneWheel, "wheel").error, "ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  EXPECT_EQ(ASK(OpenInGamePackage, "gold_bag").error, "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  // No materials are offered either, so the answer shows that the currency is checked before the
  // items.
  EXPECT_EQ(ASK(CraftItem, "forge_ring", {}).error, "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  EXPECT_EQ(ASK(CraftItem, "forge_sword", {{Own("stone"), 2}}).error, "ERROR_NOT_ENOUGH_ITEMS");
  EXPECT_EQ(ASK(OpenInGamePackage, "unknown").error, "ERROR_INVALID_IN_GAME_PACKAGE_DATA");
  EXPECT_EQ(ASK(OpenIapPackage_iOS, "unknown", "").error, "ERROR_INVALID_IAP_PACKAGE_DATA");

  const std::string invalidBox = "ERROR_INVALID_LOOT_BOX_DATA";
  EXPECT_EQ(ASK(OpenLootBox, "chest", -1).error, invalidBox);
  // These edits touch assets, not stored rows, so they do not disturb the final comparison. They
  // leave definitions that exist but have nothing to give, which must be refused before any
  // payment.
  Asset<LootBox>("chest").lootboxRewards.clear();
  Asset<LootBox>("hero_chest").lootboxPacks.clear();
  Asset<FortuneWheel>("wheel").rewards.clear();
  Asset<ItemCraftFormula>("forge_sword").resultItem = {};
  for (const char* box : {"chest", "hero_chest", "unknown"})
    EXPECT_EQ(ASK(OpenLootBox, box, 0).error, invalidBox) << box;
  EXPECT_EQ(ASK(SpinFortuneWheel, "wheel").error, invalidBox);
  EXPECT_EQ(ASK(CraftItem, "forge_sword", {{Own("stone"), 3}}).error, "ERROR_INVALID_ITEM_CRAFT_FORMULA_DATA");
  EXPECT_EQ(Everything(), before);
}

}  // namespace
}  // namespace vornic
