/*
 * Keeps the service's operations as one table of macro rows, from which the preprocessor writes
 * the public methods, the pure virtual methods behind them and a back end's overrides. A user of
 * the table passes a macro as OP, and each row calls it once. The helpers below then walk the
 * row's pairs of type and name and turn them into parameters or call arguments, adding the
 * caller's id and login token where the identity asks for them. Since all these come from the same
 * row, a changed row changes every declaration together, and the back ends' own bodies have to
 * follow.
 */
#pragma once

// clang-format off

/// Every operation of the game service, as OP(name, result, identity, start, arguments...). The row of `StartDuel`
/// makes the public operation and the back-end operation behind it:
///
///     void StartDuel(std::string targetPlayerId, OnSuccess<StartDuelResult> onSuccess, OnError onError);
///     virtual void DoStartDuel(const std::string& playerId, const std::string& loginToken,
///                              const std::string& targetPlayerId, OnFinish<StartDuelResult> onFinish) = 0;
///
/// The identity says whose id and login token the back end gets: the current player's, before the arguments (Player) or
/// after them (PlayerLast); the remembered ones (Remembered); or none (Nobody). A Silent operation raises no start
/// event. Arguments reach the back end and go on the wire under these names; the public operations call a frame and a
/// title `iconDataId`, like an icon (VORNIC_PUBLIC_NAME, below). The service's time, which the class asks for itself,
/// stands between the two halves of the list.
#define VORNIC_SERVICE_OPERATIONS(OP) VORNIC_SERVICE_OPERATIONS_BEFORE_TIME(OP) VORNIC_SERVICE_OPERATIONS_AFTER_TIME(OP)

// After the four fixed items a row holds up to four pairs in parentheses, which is as far as
// VORNIC_EACH goes; a row such as GetAuthList has none. A type with a bare comma, such as
// OrderedMap<std::string, int>, would split its pair in three, so it needs an alias like
// AmountMap. The identity word must be both an enumerator of Identity and the ending of a
// VORNIC_EACH_AS_ macro. The headings are block comments, because a line comment would swallow all
// the continued lines after it.
#define VORNIC_SERVICE_OPERATIONS_BEFORE_TIME(OP)                                                                      \
  /* Accounts */                                                                                                       \
  OP(Register, PlayerResult, Nobody, Announced, (std::string, username), (std::string, password))                      \
  OP(GetServerSetting, ServerResult, Nobody, Announced)                                                                \
  OP(Login, PlayerResult, Nobody, Announced, (std::string, username), (std::string, password))                         \
  OP(RegisterOrLogin, PlayerResult, Nobody, Announced, (std::string, username), (std::string, password))               \
  OP(GuestLogin, PlayerResult, Nobody, Announced, (std::string, deviceId))                                             \
  OP(ValidateLoginToken, PlayerResult, Remembered, Announced, (bool, refreshToken))                                    \
  OP(SetProfileName, PlayerResult, Player, Announced, (std::string, profileName))                                      \
  /* Items, stages and formations */                                                                                   \
  OP(LevelUpItem, ItemResult, Player, Announced, (std::string, itemId), (AmountMap, materials))                        \
  OP(EvolveItem, ItemResult, Player, Announced, (std::string, itemId), (AmountMap, materials))                         \
  OP(SellItems, ItemResult, Player, Announced, (AmountMap, items))                                                     \
  OP(StartStage, StartStageResult, Player, Announced, (std::string, stageDataId), (std::string, helperPlayerId))       \
  OP(FinishStage, FinishStageResult, Player, Announced,                                                                \
     (std::string, session), (EBattleResult, battleResult), (int, totalDamage), (int, deadCharacters))                 \
  OP(ReviveCharacters, CurrencyResult, Player, Announced)                                                              \
  OP(SelectFormation, PlayerResult, Player, Announced, (std::string, formationName), (EFormationType, formationType))  \
  OP(EquipItem, ItemResult, Player, Announced,                                                                         \
     (std::string, characterId), (std::string, equipmentId), (std::string, equipPosition))                             \
  OP(UnEquipItem, ItemResult, Player, Announced, (std::string, equipmentId))                                           \
  /* Shops */                                                                                                          \
  OP(OpenLootBox, ItemResult, Player, Announced, (std::string, lootBoxDataId), (int, packIndex))                       \
  OP(SpinFortuneWheel, SpinFortuneWheelResult, Player, Announced, (std::string, fortuneWheelDataId))                   \
  OP(OpenIapPackage_iOS, ItemResult, Player, Announced, (std::string, iapPackageDataId), (std::string, receipt))       \
  OP(OpenIapPackage_Android, ItemResult, Player, Announced,                                                            \
     (std::string, iapPackageDataId), (std::string, data), (std::string, signature))                                   \
  /* The player's records */                                                                                           \
  OP(GetAchievementList, AchievementListResult, Player, Announced)                                                     \
  OP(GetAuthList, AuthListResult, Player, Announced)                                                                   \
  OP(GetItemList, ItemListResult, Player, Announced)                                                                   \
  OP(GetCurrencyList, CurrencyListResult, Player, Announced)                                                           \
  OP(GetStaminaList, StaminaListResult, Player, Announced)                                                             \
  OP(GetAdvList, AdvListResult, Player, Announced)                                                                     \
  OP(GetFormationList, FormationListResult, Player, Announced)                                                         \
  OP(SetFormation, FormationListResult, Player, Announced,                                                             \
     (std::string, characterId), (std::string, formationName), (int, position))                                        \
  OP(GetUnlockItemList, UnlockItemListResult, Player, Announced)                                                       \
  OP(GetClearStageList, ClearStageListResult, Player, Announced)                                                       \
  /* What is on offer */                                                                                               \
  OP(GetAvailableLootBoxList, AvailableLootBoxListResult, Player, Announced)                                           \
  OP(GetAvailableFortuneWheelList, AvailableFortuneWheelListResult, Player, Announced)                                 \
  OP(GetAvailableIapPackageList, AvailableIapPackageListResult, Nobody, Announced)                                     \
  OP(GetAvailableInGamePackageList, AvailableInGamePackageListResult, Nobody, Announced)                               \
  OP(GetAvailableStageList, AvailableStageListResult, Player, Announced)                                               \
  /* Friends */                                                                                                        \
  OP(GetHelperList, PlayerListResult, Player, Announced)                                                               \
  OP(GetFriendList, PlayerListResult, Player, Announced)                                                               \
  OP(GetFriendRequestList, PlayerListResult, Player, Announced)                                                        \
  OP(GetPendingRequestList, PlayerListResult, Player, Announced)                                                       \
  OP(FindUser, PlayerListResult, Player, Announced, (std::string, displayName))                                        \
  OP(FriendRequest, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                               \
  OP(FriendAccept, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                                \
  OP(FriendDecline, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                               \
  OP(FriendDelete, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                                \
  OP(FriendRequestDelete, GameServiceResult, Player, Announced, (std::string, targetPlayerId))

// The list is cut in two so that the class can declare GetServiceTime and DoGetServiceTime by hand
// between the halves. The identity and start words change what a row produces: PlayGemAdv, with
// PlayerLast and Silent, calls DoPlayGemAdv with type, isClickAd, cpm, callerId, loginToken and
// the finisher, and raises no start event, though its answer still raises the finish event. Moving
// a row between the halves changes the order of the virtual methods but not how the operation
// behaves.
#define VORNIC_SERVICE_OPERATIONS_AFTER_TIME(OP)                                                                       \
  /* Arena */                                                                                                          \
  OP(GetArenaOpponentList, PlayerListResult, Player, Announced)                                                        \
  OP(StartDuel, StartDuelResult, Player, Announced, (std::string, targetPlayerId))                                     \
  OP(FinishDuel, FinishDuelResult, Player, Announced,                                                                  \
     (std::string, session), (EBattleResult, battleResult), (int, totalDamage), (int, deadCharacters))                 \
  /* Achievements and purchases */                                                                                     \
  OP(EarnAchievementReward, EarnAchievementResult, Player, Announced, (std::string, achievementId))                    \
  OP(ConvertHardCurrency, HardCurrencyConversionResult, Player, Announced, (int, requireHardCurrency))                 \
  OP(OpenInGamePackage, ItemResult, Player, Announced, (std::string, inGamePackageDataId))                             \
  /* Clans */                                                                                                          \
  OP(CreateClan, CreateClanResult, Player, Announced, (std::string, clanName))                                         \
  OP(FindClan, ClanListResult, Player, Announced, (std::string, clanName))                                             \
  OP(ClanJoinRequest, GameServiceResult, Player, Announced, (std::string, clanId))                                     \
  OP(ClanJoinAccept, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                              \
  OP(ClanJoinDecline, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                             \
  OP(ClanMemberDelete, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                            \
  OP(ClanJoinRequestDelete, GameServiceResult, Player, Announced, (std::string, clanId))                               \
  OP(GetClanMemberList, PlayerListResult, Player, Announced)                                                           \
  OP(ClanOwnerTransfer, GameServiceResult, Player, Announced, (std::string, targetPlayerId))                           \
  OP(ClanTerminate, GameServiceResult, Player, Announced)                                                              \
  OP(GetClan, ClanResult, Player, Announced)                                                                           \
  OP(GetClanCheckinStatus, ClanCheckinStatusResult, Player, Announced)                                                 \
  OP(ClanCheckin, ClanCheckinResult, Player, Announced)                                                                \
  OP(GetClanDonationStatus, ClanDonationStatusResult, Player, Announced)                                               \
  OP(ClanDonation, ClanDonationResult, PlayerLast, Announced, (std::string, clanDonationDataId))                       \
  OP(GetClanJoinRequestList, PlayerListResult, Player, Announced)                                                      \
  OP(GetClanJoinPendingRequestList, ClanListResult, Player, Announced)                                                 \
  OP(ClanExit, GameServiceResult, Player, Announced)                                                                   \
  OP(ClanSetRole, GameServiceResult, Player, Announced, (std::string, targetPlayerId), (uint8_t, clanRole))            \
  /* Crafting */                                                                                                       \
  OP(CraftItem, ItemResult, Player, Announced, (std::string, itemCraftId), (AmountMap, materials))                     \
  /* Chat */                                                                                                           \
  OP(GetChatMessages, ChatMessageListResult, Player, Silent, (int64_t, lastTime))                                      \
  OP(GetClanChatMessages, ChatMessageListResult, Player, Silent, (int64_t, lastTime))                                  \
  OP(EnterChatMessage, GameServiceResult, Player, Silent, (std::string, message))                                      \
  OP(EnterClanChatMessage, GameServiceResult, Player, Silent, (std::string, message))                                  \
  /* Advertisements and refills */                                                                                     \
  OP(PlayGemAdv, PlayAdvResult, PlayerLast, Silent, (int, type), (int, isClickAd), (std::string, cpm))                 \
  OP(RefillStamina, RefillStaminaResult, Player, Silent, (std::string, staminaDataId))                                 \
  OP(GetRefillStaminaInfo, RefillStaminaInfoResult, Player, Silent, (std::string, staminaDataId))                      \
  /* Raid bosses */                                                                                                    \
  OP(GetRaidEventList, RaidEventListResult, Player, Announced)                                                         \
  OP(StartRaidBossBattle, StartRaidBossBattleResult, Player, Announced, (std::string, eventId))                        \
  OP(FinishRaidBossBattle, FinishRaidBossBattleResult, Player, Announced,                                              \
     (std::string, session), (EBattleResult, battleResult), (int, totalDamage), (int, deadCharacters))                 \
  /* Mail */                                                                                                           \
  OP(GetMailList, MailListResult, Player, Announced)                                                                   \
  OP(ReadMail, ReadMailResult, Player, Announced, (std::string, id))                                                   \
  OP(ClaimMailRewards, ItemResult, Player, Announced, (std::string, id))                                               \
  OP(DeleteMail, GameServiceResult, Player, Announced, (std::string, id))                                              \
  OP(GetMailsCount, MailsCountResult, Player, Announced)                                                               \
  /* Clan bosses */                                                                                                    \
  OP(GetClanEventList, ClanEventListResult, Player, Announced)                                                         \
  OP(StartClanBossBattle, StartClanBossBattleResult, Player, Announced, (std::string, eventId))                        \
  OP(FinishClanBossBattle, FinishClanBossBattleResult, Player, Announced,                                              \
     (std::string, session), (EBattleResult, battleResult), (int, totalDamage), (int, deadCharacters))                 \
  /* Random store */                                                                                                   \
  OP(GetRandomStore, RandomStoreResult, Player, Announced, (std::string, id))                                          \
  OP(PurchaseRandomStoreItem, PurchaseRandomStoreItemResult, Player, Announced, (std::string, id), (int, index))       \
  OP(RefreshRandomStore, RefreshRandomStoreResult, Player, Announced, (std::string, id))                               \
  /* Daily rewards */                                                                                                  \
  OP(GetAllDailyRewardList, AllDailyRewardListResult, Player, Announced)                                               \
  OP(GetDailyRewardList, DailyRewardListResult, Player, Announced, (std::string, id))                                  \
  OP(ClaimDailyReward, GameServiceResult, Player, Announced, (std::string, id))                                        \
  /* Icons, frames and titles */                                                                                       \
  OP(GetUnlockIconList, UnlockIconListResult, Player, Announced)                                                       \
  OP(GetUnlockFrameList, UnlockFrameListResult, Player, Announced)                                                     \
  OP(GetUnlockTitleList, UnlockTitleListResult, Player, Announced)                                                     \
  OP(SetPlayerIcon, GameServiceResult, Player, Announced, (std::string, iconDataId))                                   \
  OP(SetPlayerFrame, GameServiceResult, Player, Announced, (std::string, frameDataId))                                 \
  OP(SetPlayerTitle, GameServiceResult, Player, Announced, (std::string, titleDataId))                                 \
  OP(GetClanUnlockIconList, ClanUnlockIconListResult, Player, Announced)                                               \
  OP(GetClanUnlockFrameList, ClanUnlockFrameListResult, Player, Announced)                                             \
  OP(GetClanUnlockTitleList, ClanUnlockTitleListResult, Player, Announced)                                             \
  OP(SetClanIcon, GameServiceResult, Player, Announced, (std::string, iconDataId))                                     \
  OP(SetClanFrame, GameServiceResult, Player, Announced, (std::string, frameDataId))                                   \
  OP(SetClanTitle, GameServiceResult, Player, Announced, (std::string, titleDataId))                                   \
  /* Another player's formation */                                                                                     \
  OP(GetFormationCharactersAndEquipments, FormationCharactersAndEquipmentsResult, Nobody, Announced,                   \
     (std::string, playerId), (std::string, formationDataId))                                                          \
  OP(GetArenaFormationCharactersAndEquipments, FormationCharactersAndEquipmentsResult, Nobody, Announced,              \
     (std::string, playerId))

// clang-format on

/// Expands to `F(type, name)` for each of a row's arguments.
#define VORNIC_EACH(F, ...) __VA_OPT__(VORNIC_EACH_1(F, __VA_ARGS__))
// Takes one pair off the list. Writing F before a pair such as (int, packIndex) makes the
// preprocessor read it as the call F(int, packIndex), and __VA_OPT__ goes on only while pairs are
// left. For OpenLootBox this step handles lootBoxDataId, the next one handles packIndex, and the
// walk ends there.
#define VORNIC_EACH_1(F, first, ...) F first __VA_OPT__(VORNIC_EACH_2(F, __VA_ARGS__))
// The steps are numbered because the preprocessor does not expand a macro again inside its own
// expansion. A single macro that called itself would leave its bare name in the code after the
// first pair.
#define VORNIC_EACH_2(F, first, ...) F first __VA_OPT__(VORNIC_EACH_3(F, __VA_ARGS__))
// Reached by rows with at least three pairs. For OpenIapPackage_Android it handles the signature
// and is the last step; for FinishStage it handles totalDamage and passes deadCharacters on.
#define VORNIC_EACH_3(F, first, ...) F first __VA_OPT__(VORNIC_EACH_4(F, __VA_ARGS__))
// The end of the chain takes exactly one pair, so a row with five pairs fails to compile instead
// of losing an argument silently. To allow longer rows, give this step the form of the ones before
// it and add another last step.
#define VORNIC_EACH_4(F, last) F last

/// The same for the back-end operation, whose arguments include `callerId` and `loginToken` as the identity says.
#define VORNIC_EACH_BACK_END(F, identity, ...) VORNIC_EACH_AS_##identity(F, __VA_ARGS__)
// Defined without parameters, so it is replaced by the bare name VORNIC_EACH, which then takes the
// argument list that follows. No identity is added: DoGuestLogin gets only deviceId and onFinish.
#define VORNIC_EACH_AS_Nobody VORNIC_EACH
// The two identity pairs go to F directly and use up none of the four steps, so DoFinishStage can
// have six parameters before onFinish. Their names are tied to base_game_service.cpp, where the
// structured binding in each public operation declares callerId and loginToken; renaming them here
// means renaming them there.
#define VORNIC_EACH_AS_Player(F, ...) F(std::string, callerId) F(std::string, loginToken) VORNIC_EACH(F, __VA_ARGS__)
// The row's own pairs come first. The Player form is then used with an empty list, for which
// VORNIC_EACH gives nothing, so only the two identity pairs are added: DoClanDonation gets
// clanDonationDataId, callerId, loginToken and onFinish. The two uses of VORNIC_EACH stand side by
// side and not one inside the other, so both are expanded.
#define VORNIC_EACH_AS_PlayerLast(F, ...) VORNIC_EACH(F, __VA_ARGS__) VORNIC_EACH_AS_Player(F, )
// The parameters are the same as for Player. The difference shows at run time, where Identify
// reads the id and token from the preferences, so ValidateLoginToken can run before there is a
// current player.
#define VORNIC_EACH_AS_Remembered VORNIC_EACH_AS_Player

// Gives the row's own name with a comma after it, without the renaming that VORNIC_PUBLIC_ARGUMENT
// applies.
#define VORNIC_ARGUMENT(Type, name) name,

/// The name of an argument in the public operation: the row's, unless it is renamed here.
#define VORNIC_PUBLIC_NAME(name) VORNIC_SECOND(VORNIC_PUBLIC_NAME_OF_##name, name, )
// A rename is written as a filler and the public name; the comma between them is what moves the
// public name into second place. The back end keeps the row's name: SetPlayerFrame takes
// iconDataId and passes it on as the frameDataId of DoSetPlayerFrame. The call goes by position,
// so the two names need not agree.
#define VORNIC_PUBLIC_NAME_OF_frameDataId ~, iconDataId
// Two arguments of one row must not end up with the same public name, or the operation would
// declare a parameter twice. The rows that use a renamed argument have no other argument, so this
// holds today.
#define VORNIC_PUBLIC_NAME_OF_titleDataId ~, iconDataId
// This extra step is needed because a macro's arguments are separated before they are expanded.
// Here the rename is expanded first, and its comma then counts as a separator in the call of
// VORNIC_SECOND_OF. Called directly, that macro would take the filler and the new name together as
// its first argument.
#define VORNIC_SECOND(...) VORNIC_SECOND_OF(__VA_ARGS__)
// For frameDataId the list is ~, iconDataId, frameDataId and an empty item, so the second is
// iconDataId. For clanName the joined name is no macro and stays a single first item, so the
// second is clanName itself. Whatever comes first is thrown away, which is why the joined name
// never reaches the compiler.
#define VORNIC_SECOND_OF(first, second, ...) second

// Builds the arguments of the call to the back end, so the type is dropped. The comma at the end
// always has something after it, since the finisher closes the list. For ClanSetRole this gives
// callerId, loginToken, targetPlayerId and clanRole; the first two have no rename and pass
// unchanged.
#define VORNIC_PUBLIC_ARGUMENT(Type, name) VORNIC_PUBLIC_NAME(name),
// The type is used as it stands, by value, so the public operation owns a copy of each argument
// for as long as it runs. The comma at the end joins on to onSuccess, which follows in the
// declaration and in the definition, so a row without pairs needs no special case.
#define VORNIC_PUBLIC_PARAMETER(Type, name) Type VORNIC_PUBLIC_NAME(name),
// Here the row's own name is kept, and BackEndParameter chooses how the value travels:
// battleResult and clanRole come by value, while texts and an AmountMap come as const references.
// Those references point to the public operation's parameters and end when it returns, so a back
// end that answers later has to copy what it still needs.
#define VORNIC_BACK_END_PARAMETER(Type, name) BackEndParameter<Type> name,

/// The parameter list of a row's back-end operation.
#define VORNIC_BACK_END_PARAMETERS(Result, identity, ...) \
  VORNIC_EACH_BACK_END(VORNIC_BACK_END_PARAMETER, identity, __VA_ARGS__) OnFinish<Result> onFinish

// The parameter list comes from the same macro as that of the pure virtual method, and override
// makes the compiler reject any mismatch. The start word is not used, because BeginCall has
// already dealt with it before the back end is called. Each declaration made here still needs a
// body in the back end.
#define VORNIC_DECLARE_OVERRIDE(name, Result, identity, start, ...) \
  void Do##name(VORNIC_BACK_END_PARAMETERS(Result, identity, __VA_ARGS__)) override;

/// Declares, inside a back end's class, its overrides of all back-end operations.
#define VORNIC_DECLARE_BACK_END()                    \
  VORNIC_SERVICE_OPERATIONS(VORNIC_DECLARE_OVERRIDE) \
  void DoGetServiceTime(OnFinish<ServiceTimeResult> onFinish) override
