#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/arena.h"
#include "data/attributes.h"
#include "data/currency.h"
#include "data/extensible.h"
#include "data/formation.h"
#include "data/item_amount.h"
#include "data/item_list_filter_setting.h"
#include "data/rewards.h"
#include "data/stamina.h"
#include "platform/core/ordered_map.h"

namespace vornic {

class BaseClanBossStage;
class BaseEnvironmentData;
class BaseRaidBossStage;
class BaseStage;
class FortuneWheel;
class IapPackage;
class InGamePackage;
class ItemCraftFormula;
class LootBox;
class RandomStore;

/// Records by id, in the order in which they were authored. `Get` answers null for an unknown id.
template <class T>
using DataTable = OrderedMap<std::string, const T*>;

/// The top-level keys of the export with their JSON texts, as extensions tagged "AddExportingData" receive them.
using ExportMap = OrderedMap<std::string, std::string>;

/// All authored game data and the game's global settings.
class GameDatabase : public DataAsset, public Extensible {
 public:
  /// A whole number as text. A server that names a higher one forces an update.
  std::string clientVersion;
  int playerMaxLevel = 0;
  Int32Attribute playerExpTable;

  Currency softCurrency;
  Currency hardCurrency;
  std::vector<Currency> customCurrencies;
  Stamina stageStamina;
  Stamina arenaStamina;
  std::vector<Stamina> customStaminas;
  std::vector<Adv> customAdvs;

  std::vector<Formation> formations;
  UIItemListFilterSetting characterLevelUpMaterialFilter{.showCharacter = true};
  UIItemListFilterSetting equipmentLevelUpMaterialFilter{.showEquipment = true};

  // A list of assets may hold null entries.
  std::vector<const BaseItem*> items;
  std::vector<const BaseStage*> stages;
  std::vector<const BaseRaidBossStage*> raidBossStages;
  std::vector<const BaseClanBossStage*> clanBossStages;
  std::vector<const Achievement*> achievements;
  std::vector<const ItemCraftFormula*> itemCrafts;
  std::vector<const LootBox*> lootBoxes;
  std::vector<const RandomStore*> randomStores;
  std::vector<const InGamePackage*> inGamePackages;
  std::vector<const IapPackage*> iapPackages;
  /// The soft currency that one unit of hard currency buys.
  int hardToSoftCurrencyConversion = 0;

  std::vector<ItemAmount> startItems;
  std::vector<const CharacterItem*> startCharacters;
  /// The stages that are open from the start.
  std::vector<const BaseStage*> unlockStages;
  std::vector<FakePlayer> fakePlayers;

  CalculatedAttributes characterBaseAttributes;
  /// In hard currency.
  int revivePrice = 5;
  float minAtkVaryRate = 0;
  float maxAtkVaryRate = 0;
  bool resetItemLevelAfterEvolve = false;

  std::vector<const ArenaRank*> arenaRanks;
  int arenaWinScoreIncrease = 0;
  int arenaLoseScoreDecrease = 0;
  const BaseEnvironmentData* arenaEnvironment = nullptr;

  int clanMaxLevel = 0;
  Int32Attribute clanExpTable;
  CreateClanRequirementType createClanCurrencyType = CreateClanRequirementType::RequireSoftCurrency;
  int createClanCurrencyAmount = 0;
  int clanCheckinRewardClanExp = 0;
  std::vector<CurrencyAmount> clanCheckinRewardCurrencies;
  std::vector<ClanDonation> clanDonations;
  std::uint8_t maxClanDonation = 5;

  std::vector<const DailyReward*> dailyRewards;
  std::vector<const FortuneWheel*> fortuneWheels;
  std::vector<const GenericUnlockable*> playerIcons;
  std::vector<const GenericUnlockable*> playerFrames;
  std::vector<const GenericUnlockable*> playerTitles;
  std::vector<const GenericUnlockable*> clanIcons;
  std::vector<const GenericUnlockable*> clanFrames;
  std::vector<const GenericUnlockable*> clanTitles;

  // The tables point into the fields above, so `Setup` must run again after a change to those.
  DataTable<BaseItem> Items;
  DataTable<ClanDonation> ClanDonations;
  DataTable<Currency> Currencies;
  DataTable<Stamina> Staminas;
  DataTable<Adv> Advs;
  DataTable<Formation> Formations;
  DataTable<BaseStage> Stages;
  DataTable<BaseRaidBossStage> RaidBossStages;
  DataTable<BaseClanBossStage> ClanBossStages;
  DataTable<Achievement> Achievements;
  DataTable<ItemCraftFormula> ItemCrafts;
  DataTable<LootBox> LootBoxes;
  DataTable<RandomStore> RandomStores;
  DataTable<InGamePackage> InGamePackages;
  DataTable<IapPackage> IapPackages;
  DataTable<GenericUnlockable> PlayerIcons;
  DataTable<GenericUnlockable> PlayerFrames;
  DataTable<GenericUnlockable> PlayerTitles;
  DataTable<GenericUnlockable> ClanIcons;
  DataTable<GenericUnlockable> ClanFrames;
  DataTable<GenericUnlockable> ClanTitles;
  DataTable<DailyReward> DailyRewards;
  DataTable<FortuneWheel> FortuneWheels;
  DataTable<FakePlayer> FakePlayers;

  GameDatabase();
  GameDatabase(const GameDatabase&) = delete;
  GameDatabase& operator=(const GameDatabase&) = delete;
  ~GameDatabase() override;
  static void Describe(Schema<GameDatabase>& schema);

  /// Builds all tables anew.
  void Setup();
  /// The currency that pays a price.
  const Currency& CurrencyFor(RequirementType requirement) const;
  /// Everything as one document, for use outside the game. Throws `MissingReference` when a record lacks another that
  /// it embeds, and `ContentError` when the client version is no number.
  std::string ToJson() const;
};

}  // namespace vornic
