/*
 * Sets the built-in records, binds the authored fields to the content schema and builds the lookup
 * tables by id. The constructor gives the built-in records their ids, `Describe` names the fields,
 * and `Setup` then derives the tables, which hold pointers into those fields or to the assets they
 * list. Two rules settle repeated ids: currencies, staminas, clan donations and advs let the last
 * record win, while the other tables keep the first.
 */
#include "data/game_database.h"

#include "data/boss_stage.h"
#include "data/environment_data.h"
#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/shop.h"
#include "data/stage.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

/// The first record of an id wins, and one that is unset or has no id is left out.
template <class T>
void Register(DataTable<T>& table, const std::type_identity_t<T>* record) {
  // The null test must come first, as the id is read through the pointer. `std::type_identity_t`
  // leaves T to the table alone, so a `CharacterItem` pointer can enter a table of `BaseItem`.
  if (record && !record->Id().empty() && !table.Contains(record->Id())) table.Set(record->Id(), record);
}

// Serves the lists of asset pointers: it is the more specialised overload, so a vector of pointers
// picks it over the one below. Null entries end at `Register`.
template <class T>
DataTable<T> TableOf(const std::vector<const T*>& assets) {
  DataTable<T> table;
  for (const T* asset : assets) Register(table, asset);
  return table;
}

// Serves records held by value. The table keeps their addresses, so it is stale once the vector
// grows, shrinks or goes away.
template <class T>
DataTable<T> TableOf(const std::vector<T>& records) {
  DataTable<T> table;
  // Must bind by reference: the address of a copy would dangle after each round.
  for (const T& record : records) Register(table, &record);
  return table;
}

/// The last record of an id wins, in the place of the first, so that a custom record can replace a built-in one.
template <class T>
DataTable<T> OverridingTableOf(const std::vector<T>& custom, std::initializer_list<const T*> builtIn = {}) {
  DataTable<T> table;
  // Built-in records go in first and so lead the order. With GOLD and GEM built in and GEM and
  // RUBY custom, the table reads GOLD, GEM, RUBY, and GEM points to the custom record.
  for (const T* record : builtIn) table.Set(record->id, record);
  for (const T& record : custom) table.Set(record.id, &record);
  return table;
}

}  // namespace

// The first three formations name no type and so keep the member's default, `Stage`.
GameDatabase::GameDatabase()
    : formations{{.id = "STAGE_FORMATION_A"},
                 {.id = "STAGE_FORMATION_B"},
                 {.id = "STAGE_FORMATION_C"},
                 {.id = "ARENA_FORMATION_A", .formationType = EFormationType::Arena},
                 {.id = "ARENA_FORMATION_B", .formationType = EFormationType::Arena},
                 {.id = "ARENA_FORMATION_C", .formationType = EFormationType::Arena}} {
  // These ids become keys in `Currencies` and `Staminas`, and a custom record takes over a
  // built-in entry there by using the same id.
  softCurrency.id = "GOLD";
  hardCurrency.id = "GEM";
  stageStamina.id = "STAGE_STAMINA";
  arenaStamina.id = "ARENA_STAMINA";
}

GameDatabase::~GameDatabase() = default;

// The tables are absent here because they are derived: `Setup` fills them from the fields listed.
void GameDatabase::Describe(Schema<GameDatabase>& schema) {
  schema.Field("clientVersion", &GameDatabase::clientVersion);
  schema.Field("playerMaxLevel", &GameDatabase::playerMaxLevel);
  schema.Field("playerExpTable", &GameDatabase::playerExpTable);
  schema.Field("softCurrency", &GameDatabase::softCurrency);
  schema.Field("hardCurrency", &GameDatabase::hardCurrency);
  schema.Field("customCurrencies", &GameDatabase::customCurrencies);
  schema.Field("stageStamina", &GameDatabase::stageStamina);
  schema.Field("arenaStamina", &GameDatabase::arenaStamina);
  schema.Field("customStaminas", &GameDatabase::customStaminas);
  schema.Field("customAdvs", &GameDatabase::customAdvs);
  schema.Field("formations", &GameDatabase::formations);
  schema.Field("characterLevelUpMaterialFilter", &GameDatabase::characterLevelUpMaterialFilter);
  schema.Field("equipmentLevelUpMaterialFilter", &GameDatabase::equipmentLevelUpMaterialFilter);
  schema.Field("items", &GameDatabase::items);
  schema.Field("stages", &GameDatabase::stages);
  schema.Field("raidBossStages", &GameDatabase::raidBossStages);
  schema.Field("clanBossStages", &GameDatabase::clanBossStages);
  schema.Field("achievements", &GameDatabase::achievements);
  schema.Field("itemCrafts", &GameDatabase::itemCrafts);
  schema.Field("lootBoxes", &GameDatabase::lootBoxes);
  schema.Field("randomStores", &GameDatabase::randomStores);
  schema.Field("inGamePackages", &GameDatabase::inGamePackages);
  schema.Field("iapPackages", &GameDatabase::iapPackages);
  schema.Field("hardToSoftCurrencyConversion", &GameDatabase::hardToSoftCurrencyConversion);
  schema.Field("startItems", &GameDatabase::startItems);
  schema.Field("startCharacters", &GameDatabase::startCharacters);
  schema.Field("unlockStages", &GameDatabase::unlockStages);
  schema.Field("fakePlayers", &GameDatabase::fakePlayers);
  schema.Field("characterBaseAttributes", &GameDatabase::characterBaseAttributes);
  schema.Field("revivePrice", &GameDatabase::revivePrice);
  schema.Field("minAtkVaryRate", &GameDatabase::minAtkVaryRate);
  schema.Field("maxAtkVaryRate", &GameDatabase::maxAtkVaryRate);
  schema.Field("resetItemLevelAfterEvolve", &GameDatabase::resetItemLevelAfterEvolve);
  schema.Field("arenaRanks", &GameDatabase::arenaRanks);
  schema.Field("arenaWinScoreIncrease", &GameDatabase::arenaWinScoreIncrease);
  schema.Field("arenaLoseScoreDecrease", &GameDatabase::arenaLoseScoreDecrease);
  schema.Field("arenaEnvironment", &GameDatabase::arenaEnvironment);
  schema.Field("clanMaxLevel", &GameDatabase::clanMaxLevel);
  schema.Field("clanExpTable", &GameDatabase::clanExpTable);
  schema.Field("createClanCurrencyType", &GameDatabase::createClanCurrencyType);
  schema.Field("createClanCurrencyAmount", &GameDatabase::createClanCurrencyAmount);
  schema.Field("clanCheckinRewardClanExp", &GameDatabase::clanCheckinRewardClanExp);
  schema.Field("clanCheckinRewardCurrencies", &GameDatabase::clanCheckinRewardCurrencies);
  schema.Field("clanDonations", &GameDatabase::clanDonations);
  schema.Field("maxClanDonation", &GameDatabase::maxClanDonation);
  schema.Field("dailyRewards", &GameDatabase::dailyRewards);
  schema.Field("fortuneWheels", &GameDatabase::fortuneWheels);
  schema.Field("playerIcons", &GameDatabase::playerIcons);
  schema.Field("playerFrames", &GameDatabase::playerFrames);
  schema.Field("playerTitles", &GameDatabase::playerTitles);
  schema.Field("clanIcons", &GameDatabase::clanIcons);
  schema.Field("clanFrames", &GameDatabase::clanFrames);
  schema.Field("clanTitles", &GameDatabase::clanTitles);
}

void GameDatabase::Setup() {
  Items = TableOf(items);
  // Makes sure that what a player starts with can be found by id even when it is not in `items`.
  // Coming second, these records cannot displace an item already entered under the same id.
  for (const ItemAmount& start : startItems) Register(Items, start.item);
  for (const CharacterItem* character : startCharacters) Register(Items, character);
  Stages = TableOf(stages);
  // Stages open from the start are added in the same way, after the full list.
  for (const BaseStage* stage : unlockStages) Register(Stages, stage);

  ClanDonations = OverridingTableOf(clanDonations);
  // The table points at this object's own two fields, so in a copied database it would still point
  // into the source; the class forbids copying.
  Currencies = OverridingTableOf<Currency>(customCurrencies, {&softCurrency, &hardCurrency});
  Staminas = OverridingTableOf<Stamina>(customStaminas, {&stageStamina, &arenaStamina});
  Advs = OverridingTableOf(customAdvs);

  // From here on the first record of an id wins again. `formations` and `fakePlayers` hold their
  // records by value, the other lists hold pointers.
  Formations = TableOf(formations);
  RaidBossStages = TableOf(raidBossStages);
  ClanBossStages = TableOf(clanBossStages);
  Achievements = TableOf(achievements);
  ItemCrafts = TableOf(itemCrafts);
  LootBoxes = TableOf(lootBoxes);
  RandomStores = TableOf(randomStores);
  InGamePackages = TableOf(inGamePackages);
  IapPackages = TableOf(iapPackages);
  PlayerIcons = TableOf(playerIcons);
  PlayerFrames = TableOf(playerFrames);
  PlayerTitles = TableOf(playerTitles);
  ClanIcons = TableOf(clanIcons);
  ClanFrames = TableOf(clanFrames);
  ClanTitles = TableOf(clanTitles);
  DailyRewards = TableOf(dailyRewards);
  FortuneWheels = TableOf(fortuneWheels);
  FakePlayers = TableOf(fakePlayers);
}

const Currency& GameDatabase::CurrencyFor(RequirementType requirement) const {
  // Answers from the fields and not from `Currencies`, so it does not depend on `Setup`. Anything
  // but `RequireHardCurrency` gives the soft currency.
  return requirement == RequirementType::RequireHardCurrency ? hardCurrency : softCurrency;
}

}  // namespace vornic
