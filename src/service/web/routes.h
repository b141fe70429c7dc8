/*
 * Fixes, at compile time, how back-end operations reach the web service: the HTTP method, the
 * action text, what the answer must contain and, for one operation, a renamed argument. The
 * operation methods find their constant by name and hand it to an overload of Serve, which the
 * constant's type selects: a Route sends one request, a RoutePair up to two in sequence and a
 * NoRoute none. For a Route, the method then decides whether the arguments travel in the address
 * or in a JSON body.
 */
#pragma once

#include <string_view>

namespace vornic {

// Serve tests only for Post and treats anything else as a GET, so a further method would go out as
// a GET until Serve and Exchange learn of it.
enum class HttpMethod { Get, Post };

/// Where the web service serves one operation. The operation's own arguments go along in their order: as the members of
/// a POST's body, or after a GET's action, as "action/value" in the path form and "action&name=value" in the query
/// form.
struct Route {
  /// `NamesPlayer` is for answers that become the current player, which are worthless without the player's id.
  enum class Answer { Any, NamesPlayer };

  /// The name under which an argument travels.
  constexpr std::string_view WireName(std::string_view argument) const { return alias.empty() ? argument : alias; }

  // The constants below fill these members by position, so their order must stay; an alias given
  // by position needs an answer before it, as in FindUser.
  HttpMethod method;
  // Goes into the address unescaped, unlike the argument values, so it must hold only characters
  // that may stand there as they are. The view does not own its text; the string literals used
  // below live for the whole program.
  std::string_view action;
  // Serve enforces NamesPlayer only where the result type is PlayerResult and the answer reports
  // success; on another result type the mark has no effect.
  Answer answer = Answer::Any;
  /// Replaces the name of the operation's only argument.
  std::string_view alias = {};
};

/// Two requests with the same arguments, of which the second goes out only when the first has succeeded.
struct RoutePair {
  // Each route keeps its own answer check, so the first answer is judged by the first route's
  // rule. The caller gets the second answer, or the first one's failure.
  Route first;
  Route second;
};

/// For an operation that the web service does not serve: it succeeds at once with an empty answer.
struct NoRoute {};

/// The route of each operation, under the operation's name.
namespace Routes {

// The web client's macro pastes the operation's name after `Routes::`, so an operation in its list
// compiles only if a constant here has exactly that name. The action text is independent of it and
// has to match what the service expects.
inline constexpr Route GetAchievementList{HttpMethod::Get, "achievements"};
inline constexpr Route GetItemList{HttpMethod::Get, "items"};
inline constexpr Route GetCurrencyList{HttpMethod::Get, "currencies"};
inline constexpr Route GetStaminaList{HttpMethod::Get, "staminas"};
inline constexpr Route GetAdvList{HttpMethod::Get, "advs"};
inline constexpr Route GetFormationList{HttpMethod::Get, "formations"};
inline constexpr Route GetUnlockItemList{HttpMethod::Get, "unlock-items"};
inline constexpr Route GetClearStageList{HttpMethod::Get, "clear-stages"};
inline constexpr Route GetServiceTime{HttpMethod::Get, "service-time"};
inline constexpr Route GetServerSetting{HttpMethod::Get, "server"};
// An answer that reports success but lacks a player, or holds one with an empty id, reaches the
// caller as the error UNKNOW. A reported failure passes through with its own error.
inline constexpr Route Login{HttpMethod::Post, "login", Route::Answer::NamesPlayer};
inline constexpr Route GuestLogin{HttpMethod::Post, "guest-login", Route::Answer::NamesPlayer};
inline constexpr Route ValidateLoginToken{HttpMethod::Post, "validate-login-token", Route::Answer::NamesPlayer};
inline constexpr Route SetProfileName{HttpMethod::Post, "set-profile-name", Route::Answer::NamesPlayer};
// Unmarked, so a successful answer need not carry a player. In RegisterOrLogin this lets the login
// go out on success alone.
inline constexpr Route Register{HttpMethod::Post, "register"};
inline constexpr Route LevelUpItem{HttpMethod::Post, "levelup-item"};
inline constexpr Route EvolveItem{HttpMethod::Post, "evolve-item"};
inline constexpr Route SellItems{HttpMethod::Post, "sell-items"};
inline constexpr Route EquipItem{HttpMethod::Post, "equip-item"};
inline constexpr Route UnEquipItem{HttpMethod::Post, "unequip-item"};
inline constexpr Route CraftItem{HttpMethod::Post, "craft-item"};
inline constexpr Route GetAvailableLootBoxList{HttpMethod::Get, "available-lootboxes"};
inline constexpr Route GetAvailableIapPackageList{HttpMethod::Get, "available-iap-packages"};
inline constexpr Route GetAvailableInGamePackageList{HttpMethod::Get, "available-ingame-packages"};
inline constexpr Route OpenLootBox{HttpMethod::Post, "open-lootbox"};
inline constexpr Route EarnAchievementReward{HttpMethod::Post, "earn-achievement-reward"};
inline constexpr Route ConvertHardCurrency{HttpMethod::Post, "convert-hard-currency"};
inline constexpr Route PlayGemAdv{HttpMethod::Post, "play-gem-adv"};
inline constexpr Route RefillStamina{HttpMethod::Post, "refill-stamina"};
inline constexpr Route GetRefillStaminaInfo{HttpMethod::Get, "refill-stamina-info"};
inline constexpr Route GetHelperList{HttpMethod::Get, "helpers"};
inline constexpr Route GetFriendList{HttpMethod::Get, "friends"};
inline constexpr Route GetFriendRequestList{HttpMethod::Get, "friend-requests"};
inline constexpr Route GetPendingRequestList{HttpMethod::Get, "pending-requests"};
// The argument goes out as "profileName" whatever the operation calls it: a value of "abc" gives
// the body {"profileName":"abc"}. The alias replaces every argument name, so with two arguments
// both would carry the same one.
inline constexpr Route FindUser{HttpMethod::Post, "find-player", Route::Answer::Any, "profileName"};
inline constexpr Route FriendRequest{HttpMethod::Post, "friend-request"};
inline constexpr Route FriendAccept{HttpMethod::Post, "friend-accept"};
inline constexpr Route FriendDecline{HttpMethod::Post, "friend-decline"};
inline constexpr Route FriendDelete{HttpMethod::Post, "friend-delete"};
inline constexpr Route FriendRequestDelete{HttpMethod::Post, "friend-request-delete"};
inline constexpr Route StartStage{HttpMethod::Post, "start-stage"};
inline constexpr Route FinishStage{HttpMethod::Post, "finish-stage"};
inline constexpr Route ReviveCharacters{HttpMethod::Post, "revive-characters"};
inline constexpr Route SelectFormation{HttpMethod::Post, "select-formation"};
inline constexpr Route SetFormation{HttpMethod::Post, "set-formation"};
inline constexpr Route GetAvailableStageList{HttpMethod::Get, "available-stages"};
inline constexpr Route GetArenaOpponentList{HttpMethod::Get, "opponents"};
inline constexpr Route StartDuel{HttpMethod::Post, "start-duel"};
inline constexpr Route FinishDuel{HttpMethod::Post, "finish-duel"};
inline constexpr Route OpenIapPackage_iOS{HttpMethod::Post, "ios-buy-goods"};
inline constexpr Route OpenIapPackage_Android{HttpMethod::Post, "google-play-buy-goods"};
inline constexpr Route OpenInGamePackage{HttpMethod::Post, "open-ingame-package"};
inline constexpr Route CreateClan{HttpMethod::Post, "create-clan"};
inline constexpr Route FindClan{HttpMethod::Post, "find-clan"};
inline constexpr Route ClanJoinRequest{HttpMethod::Post, "clan-join-request"};
inline constexpr Route ClanJoinAccept{HttpMethod::Post, "clan-join-accept"};
inline constexpr Route ClanJoinDecline{HttpMethod::Post, "clan-join-decline"};
inline constexpr Route ClanMemberDelete{HttpMethod::Post, "clan-member-delete"};
inline constexpr Route ClanJoinRequestDelete{HttpMethod::Post, "clan-join-request-delete"};
inline constexpr Route GetClanMemberList{HttpMethod::Get, "clan-members"};
inline constexpr Route ClanOwnerTransfer{HttpMethod::Post, "clan-owner-transfer"};
inline constexpr Route ClanTerminate{HttpMethod::Post, "clan-terminate"};
inline constexpr Route GetClan{HttpMethod::Get, "clan"};
inline constexpr Route GetClanJoinRequestList{HttpMethod::Get, "clan-join-requests"};
inline constexpr Route GetClanJoinPendingRequestList{HttpMethod::Get, "clan-join-pending-requests"};
inline constexpr Route ClanExit{HttpMethod::Post, "clan-exit"};
inline constexpr Route ClanSetRole{HttpMethod::Post, "clan-set-role"};
inline constexpr Route ClanCheckin{HttpMethod::Post, "clan-checkin"};
inline constexpr Route GetClanCheckinStatus{HttpMethod::Get, "clan-checkin-status"};
inline constexpr Route ClanDonation{HttpMethod::Post, "clan-donation"};
inline constexpr Route GetClanDonationStatus{HttpMethod::Get, "clan-donation-status"};
inline constexpr Route GetChatMessages{HttpMethod::Get, "chat-messages"};
inline constexpr Route GetClanChatMessages{HttpMethod::Get, "clan-chat-messages"};
inline constexpr Route EnterChatMessage{HttpMethod::Post, "enter-chat-message"};
inline constexpr Route EnterClanChatMessage{HttpMethod::Post, "enter-clan-chat-message"};
inline constexpr Route GetRaidEventList{HttpMethod::Get, "raid-events"};
inline constexpr Route StartRaidBossBattle{HttpMethod::Post, "start-raid-boss-battle"};
inline constexpr Route FinishRaidBossBattle{HttpMethod::Post, "finish-raid-boss-battle"};
inline constexpr Route GetMailList{HttpMethod::Get, "mails"};
inline constexpr Route ReadMail{HttpMethod::Post, "read-mail"};
inline constexpr Route ClaimMailRewards{HttpMethod::Post, "claim-mail-rewards"};
inline constexpr Route DeleteMail{HttpMethod::Post, "delete-mail"};
inline constexpr Route GetMailsCount{HttpMethod::Get, "mails-count"};
inline constexpr Route GetClanEventList{HttpMethod::Get, "clan-events"};
inline constexpr Route StartClanBossBattle{HttpMethod::Post, "start-clan-boss-battle"};
inline constexpr Route FinishClanBossBattle{HttpMethod::Post, "finish-clan-boss-battle"};
inline constexpr Route GetRandomStore{HttpMethod::Get, "random-store"};
inline constexpr Route PurchaseRandomStoreItem{HttpMethod::Post, "purchase-random-store-item"};
inline constexpr Route RefreshRandomStore{HttpMethod::Post, "refresh-random-store"};
// Action texts do not follow from operation names by a fixed rule: this one ends in "rewarding"
// where the operation says RewardList, and the claim below puts its verb last.
inline constexpr Route GetAllDailyRewardList{HttpMethod::Get, "all-daily-rewarding"};
inline constexpr Route GetDailyRewardList{HttpMethod::Get, "daily-rewarding"};
inline constexpr Route ClaimDailyReward{HttpMethod::Post, "daily-rewarding-claim"};
inline constexpr Route GetAvailableFortuneWheelList{HttpMethod::Get, "available-fortune-wheels"};
inline constexpr Route SpinFortuneWheel{HttpMethod::Post, "spin-fortune-wheel"};
inline constexpr Route GetUnlockIconList{HttpMethod::Get, "unlock-icons"};
inline constexpr Route GetUnlockFrameList{HttpMethod::Get, "unlock-frames"};
inline constexpr Route GetUnlockTitleList{HttpMethod::Get, "unlock-titles"};
inline constexpr Route GetClanUnlockIconList{HttpMethod::Get, "clan-unlock-icons"};
inline constexpr Route GetClanUnlockFrameList{HttpMethod::Get, "clan-unlock-frames"};
inline constexpr Route GetClanUnlockTitleList{HttpMethod::Get, "clan-unlock-titles"};
inline constexpr Route SetPlayerIcon{HttpMethod::Post, "set-icon"};
inline constexpr Route SetPlayerFrame{HttpMethod::Post, "set-frame"};
inline constexpr Route SetPlayerTitle{HttpMethod::Post, "set-title"};
inline constexpr Route SetClanIcon{HttpMethod::Post, "set-clan-icon"};
inline constexpr Route SetClanFrame{HttpMethod::Post, "set-clan-frame"};
inline constexpr Route SetClanTitle{HttpMethod::Post, "set-clan-title"};
inline constexpr Route GetFormationCharactersAndEquipments{HttpMethod::Get, "formation-characters-and-equipments"};
inline constexpr Route GetArenaFormationCharactersAndEquipments{HttpMethod::Get,
                                                                "arena-formation-characters-and-equipments"};

// Register is posted with the arguments; if it fails, its failure is the result and no login goes
// out. If it succeeds, the same arguments and token are posted to "login", whose answer must name
// a player. Both constants must be defined above this line, since their values are copied here.
inline constexpr RoutePair RegisterOrLogin{Register, Login};
// The caller's onFinish gets a default-constructed result before the operation's method returns,
// not in a later frame as with a real request.
inline constexpr NoRoute GetAuthList;

}  // namespace Routes
}  // namespace vornic
