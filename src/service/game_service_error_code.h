/*
 * Gives the refusal keys one shared spelling, so that the code that refuses and the code that
 * reacts cannot drift apart. A key travels as the error text of a failed result: HandleResult
 * passes it to the error callback, which can look up the words for the player. Nothing here has
 * behaviour; adding a refusal means adding a constant and a text under the same key.
 */
#pragma once

/// The keys with which a back end refuses an operation. Each is also the key of its text in the language tables.
namespace vornic::GameServiceErrorCode {

// The value is what the language tables are searched with, so its spelling has to stay the same in
// both places. Each value here is the constant's own name after ERROR_.
inline constexpr char UNKNOW[] = "ERROR_UNKNOW";
// These are character arrays: comparing one with a std::string compares the text, while comparing
// two arrays with == compares addresses.
inline constexpr char NETWORK[] = "ERROR_NETWORK";
inline constexpr char EMPTY_USERNAME_OR_PASSWORD[] = "ERROR_EMPTY_USERNAME_OR_PASSWORD";
inline constexpr char EXISTED_USERNAME[] = "ERROR_EXISTED_USERNAME";
inline constexpr char EMPTY_PROFILE_NAME[] = "ERROR_EMPTY_PROFILE_NAME";
inline constexpr char EMPTY_CLAN_NAME[] = "ERROR_EMPTY_CLAN_NAME";
inline constexpr char EXISTED_PROFILE_NAME[] = "ERROR_EXISTED_PROFILE_NAME";
// One key covers both the name and the password, so the answer does not tell which of them was
// wrong.
inline constexpr char INVALID_USERNAME_OR_PASSWORD[] = "ERROR_INVALID_USERNAME_OR_PASSWORD";
inline constexpr char INVALID_LOGIN_TOKEN[] = "ERROR_INVALID_LOGIN_TOKEN";
inline constexpr char INVALID_PLAYER_DATA[] = "ERROR_INVALID_PLAYER_DATA";
inline constexpr char INVALID_PLAYER_ITEM_DATA[] = "ERROR_INVALID_PLAYER_ITEM_DATA";
inline constexpr char INVALID_ITEM_DATA[] = "ERROR_INVALID_ITEM_DATA";
inline constexpr char INVALID_FORMATION_DATA[] = "ERROR_INVALID_FORMATION_DATA";
inline constexpr char INVALID_STAGE_DATA[] = "ERROR_INVALID_STAGE_DATA";
inline constexpr char INVALID_CLAN_DONATION_DATA[] = "ERROR_INVALID_CLAN_DONATION_DATA";
inline constexpr char INVALID_STAGE_NOT_AVAILABLE[] = "ERROR_INVALID_STAGE_NOT_AVAILABLE";
inline constexpr char INVALID_LOOT_BOX_DATA[] = "ERROR_INVALID_LOOT_BOX_DATA";
inline constexpr char INVALID_IAP_PACKAGE_DATA[] = "ERROR_INVALID_IAP_PACKAGE_DATA";
inline constexpr char INVALID_IN_GAME_PACKAGE_DATA[] = "ERROR_INVALID_IN_GAME_PACKAGE_DATA";
inline constexpr char INVALID_ACHIEVEMENT_DATA[] = "ERROR_INVALID_ACHIEVEMENT_DATA";
inline constexpr char INVALID_ITEM_CRAFT_FORMULA_DATA[] = "ERROR_INVALID_ITEM_CRAFT_FORMULA_DATA";
inline constexpr char INVALID_CURRENCY_DATA[] = "ERROR_INVALID_CURRENCY_DATA";
inline constexpr char INVALID_STAMINA_DATA[] = "ERROR_INVALID_STAMINA_DATA";
inline constexpr char INVALID_EQUIP_POSITION[] = "ERROR_INVALID_EQUIP_POSITION";
inline constexpr char INVALID_BATTLE_SESSION[] = "ERROR_INVALID_BATTLE_SESSION";
// The general key stands beside one for soft and one for hard currency, so each case can have its
// own text.
inline constexpr char NOT_ENOUGH_CURRENCY[] = "ERROR_NOT_ENOUGH_CURRENCY";
inline constexpr char NOT_ENOUGH_SOFT_CURRENCY[] = "ERROR_NOT_ENOUGH_SOFT_CURRENCY";
inline constexpr char NOT_ENOUGH_HARD_CURRENCY[] = "ERROR_NOT_ENOUGH_HARD_CURRENCY";
// Only stage and arena stamina have a key of their own for a shortage; none here names another
// stamina.
inline constexpr char NOT_ENOUGH_STAGE_STAMINA[] = "ERROR_NOT_ENOUGH_STAGE_STAMINA";
inline constexpr char NOT_ENOUGH_ARENA_STAMINA[] = "ERROR_NOT_ENOUGH_ARENA_STAMINA";
inline constexpr char NOT_ENOUGH_ITEMS[] = "ERROR_NOT_ENOUGH_ITEMS";
inline constexpr char ACHIEVEMENT_UNDONE[] = "ERROR_ACHIEVEMENT_UNDONE";
inline constexpr char ACHIEVEMENT_EARNED[] = "ERROR_ACHIEVEMENT_EARNED";
inline constexpr char CANNOT_EVOLVE[] = "ERROR_CANNOT_EVOLVE";
inline constexpr char CANNOT_REFILL_STAMINA[] = "ERROR_CANNOT_REFILL_STAMINA";
inline constexpr char JOINED_CLAN[] = "ERROR_JOINED_CLAN";
inline constexpr char NOT_JOINED_CLAN[] = "ERROR_NOT_JOINED_CLAN";
inline constexpr char NOT_HAVE_PERMISSION[] = "ERROR_NOT_HAVE_PERMISSION";
inline constexpr char CLAN_OWNER_CANNOT_EXIT[] = "ERROR_CLAN_OWNER_CANNOT_EXIT";
inline constexpr char NOT_AVAILABLE[] = "ERROR_NOT_AVAILABLE";
inline constexpr char CANNOT_RECEIVE_ALL_ITEMS[] = "ERROR_CANNOT_RECEIVE_ALL_ITEMS";
/// Only a back end on the device answers it: the device has no room left for the save.
inline constexpr char DISK_FULL[] = "ERROR_DISK_FULL";
/// Only a back end on the device answers it: the save was removed while the game ran, and nothing more is kept.
inline constexpr char SAVE_GONE[] = "ERROR_SAVE_GONE";

}  // namespace vornic::GameServiceErrorCode
