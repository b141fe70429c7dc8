/*
 * Writes the game database as one JSON object. `ToJson` turns each setting and table into JSON
 * text, hands the collected entries to the extensions and then joins them. Tables are read as
 * `Setup` left them, so it must have run first or their sections come out empty; the start lists,
 * unlocked stages and ranks are read straight from the fields.
 */
#include "data/game_database.h"

#include "data/boss_stage.h"
#include "data/dev_ext_utils.h"
#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/json_text.h"
#include "data/shop.h"
#include "data/stage.h"
#include "platform/content/value.h"

namespace vornic {
namespace {

template <class T>
std::string TableText(const DataTable<T>& table) {
  JsonObject json;
  // Dereferences without a test, since `Setup` enters no null record into a table.
  for (const auto& [id, record] : table) json.Add(id, *record);
  return json.ToJson();
}

// Writes references only, in list order. A list of A, null, A gives A twice: gaps close,
// duplicates stay.
template <class T>
std::string IdsText(const std::vector<const T*>& assets) {
  JsonList ids;
  for (const T* asset : assets) {
    if (asset) ids.Add(asset->Id());
  }
  return ids.ToJson();
}

// Takes the list by value so that it can strike out amounts without an item and leave the database
// as it is.
std::string StartItemsText(std::vector<ItemAmount> amounts) {
  std::erase_if(amounts, [](const ItemAmount& amount) { return !amount.item; });
  return JsonText(amounts);
}

// Unlike the lists of ids, this embeds each rank as a whole record.
std::string RanksText(const std::vector<const ArenaRank*>& ranks) {
  JsonList list;
  for (const ArenaRank* rank : ranks) {
    if (rank) list.Add(*rank);
  }
  return list.ToJson();
}

bool IsJsonNumber(const std::string& text) {
  try {
    // Parsing alone is not enough: `7` and `1.5` pass, `v7` fails to parse, and a quoted "7"
    // parses but is a string.
    return Value::ParseJson(text).GetKind() == Value::Kind::Number;
  } catch (const ContentError&) {
    return false;
  }
}

std::string VersionText(const std::string& version) {
  if (version.empty()) return "0";
  // The version goes out without quotes, so text that is not a JSON number would spoil the whole
  // document.
  if (!IsJsonNumber(version)) throw ContentError("`clientVersion` must be a number, not " + JsonText(version));
  return version;
}

}  // namespace

std::string GameDatabase::ToJson() const {
  // Each value must already be JSON text, which is why plain strings pass through `JsonText` to be
  // quoted. Formations contribute their ids alone.
  ExportMap entries{
      {"softCurrencyId", JsonText(softCurrency.id)},
      {"hardCurrencyId", JsonText(hardCurrency.id)},
      {"stageStaminaId", JsonText(stageStamina.id)},
      {"arenaStaminaId", JsonText(arenaStamina.id)},
      {"achievements", TableText(Achievements)},
      {"itemCrafts", TableText(ItemCrafts)},
      {"items", TableText(Items)},
      {"clanDonations", TableText(ClanDonations)},
      {"currencies", TableText(Currencies)},
      {"staminas", TableText(Staminas)},
      {"advs", TableText(Advs)},
      {"formations", JsonText(Formations.Keys())},
      {"stages", TableText(Stages)},
      {"raidBossStages", TableText(RaidBossStages)},
      {"clanBossStages", TableText(ClanBossStages)},
      {"lootBoxes", TableText(LootBoxes)},
      {"randomStores", TableText(RandomStores)},
      {"iapPackages", TableText(IapPackages)},
      {"inGamePackages", TableText(InGamePackages)},
      {"playerIcons", TableText(PlayerIcons)},
      {"playerFrames", TableText(PlayerFrames)},
      {"playerTitles", TableText(PlayerTitles)},
      {"clanIcons", TableText(ClanIcons)},
      {"clanFrames", TableText(ClanFrames)},
      {"clanTitles", TableText(ClanTitles)},
      {"dailyRewards", TableText(DailyRewards)},
      {"fortuneWheels", TableText(FortuneWheels)},
      {"hardToSoftCurrencyConversion", JsonText(hardToSoftCurrencyConversion)},
      {"startItems", StartItemsText(startItems)},
      {"startCharacters", IdsText(startCharacters)},
      {"unlockStages", IdsText(unlockStages)},
      {"arenaRanks", RanksText(arenaRanks)},
      {"arenaWinScoreIncrease", JsonText(arenaWinScoreIncrease)},
      {"arenaLoseScoreDecrease", JsonText(arenaLoseScoreDecrease)},
      {"clientVersion", VersionText(clientVersion)},
      {"playerMaxLevel", JsonText(playerMaxLevel)},
      {"playerExpTable", JsonText(playerExpTable)},
      {"clanExpTable", JsonText(clanExpTable)},
      {"revivePrice", JsonText(revivePrice)},
      {"resetItemLevelAfterEvolve", resetItemLevelAfterEvolve ? "1" : "0"},
      {"createClanCurrencyType", JsonText(createClanCurrencyType)},
      {"createClanCurrencyAmount", JsonText(createClanCurrencyAmount)},
      {"clanCheckinRewardClanExp", JsonText(clanCheckinRewardClanExp)},
      {"clanCheckinRewardCurrencies", JsonText(clanCheckinRewardCurrencies)},
      {"maxClanDonation", JsonText(maxClanDonation)},
  };
  // The map is passed as a non-const variable, so an extension that takes `ExportMap&` can add or
  // replace entries. This has to happen before the document is joined below.
  DevExtUtils::InvokeInstanceDevExtMethods(this, "AddExportingData", entries);

  JsonObject document;
  // The texts go in as they are; encoding them again would turn nested objects into strings.
  for (const auto& [key, text] : entries) document.Raw(key, text);
  return document.ToJson();
}

}  // namespace vornic
