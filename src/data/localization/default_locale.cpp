/*
 * Supplies the built-in English texts as one table, built on first use and shared from then on.
 * `kBuiltInTexts` holds the raw rows, `MakeTexts` copies them in order and completes the rows that
 * borrow another row's text, and `Texts` keeps the result. `LanguageManager::GetText` turns to
 * this table when the current language lacks a key, and `AddNewLanguage` copies from it what a
 * language is missing. A text added here therefore reaches both without further code.
 */
#include "data/localization/default_locale.h"

#include "data/localization/game_text.h"

namespace vornic {
namespace {

// One row of the table below. The fields are filled by position, so their order must match the
// rows, and a row with two values leaves `endingKey` null, which marks its text as complete. The
// pointers refer to constants, so a row owns nothing and can be built at compile time.
struct BuiltInText {
  const char* key;
  const char* text;
  /// An earlier key whose text completes this one.
  const char* endingKey = nullptr;
};

// Rows are read from top to bottom, so a row that names an `endingKey` must stand below the row
// with that key: the four currency and stamina errors rely on the titles near the top. Their own
// text ends in a space, because the two parts are joined without a separator. The `FORMAT_` rows
// are patterns for the formatters in `LanguageManager`, where the number in braces is the position
// of the argument: with "{0}: {1}{2}" the arguments "Hp", "120" and "+30" give "Hp: 120+30".
// Renumbering a pattern would change which argument lands where.
constexpr BuiltInText kBuiltInTexts[] = {
    {GameText::TITLE_INFO_DIALOG, "Info"},
    {GameText::TITLE_ERROR_DIALOG, "Error"},
    {GameText::TITLE_PROFILE_NAME_DIALOG, "Name"},
    {GameText::CONTENT_PROFILE_NAME_DIALOG, "Enter your name"},
    {GameText::PLACE_HOLDER_PROFILE_NAME, "Enter your name..."},
    {GameText::TITLE_SOFT_CURRENCY, "Gold(s)"},
    {GameText::TITLE_HARD_CURRENCY, "Gem(s)"},
    {GameText::TITLE_STAGE_STAMINA, "Stamina"},
    {GameText::TITLE_ARENA_STAMINA, "Stamina"},
    {GameText::COMBAT_MISS, "Miss"},
    {GameText::TITLE_LEVEL, "Level"},
    {GameText::TITLE_COLLECT_EXP, "Collect Exp"},
    {GameText::TITLE_EVOLVE_PRICE, "Evolve Price"},
    {GameText::TITLE_NEXT_EXP, "Next Exp"},
    {GameText::TITLE_REQUIRE_EXP, "Require Exp"},
    {GameText::TITLE_PRICE, "Price"},
    {GameText::TITLE_REWARD_EXP, "Reward Exp"},
    {GameText::TITLE_BATTLE_POINT, "Battle Point"},
    {GameText::TITLE_LEVEL_UP_PRICE, "Level Up Price"},
    {GameText::TITLE_EXP_MAX, "Max"},
    {GameText::TITLE_ATTRIBUTE_HP, "Hp"},
    {GameText::TITLE_ATTRIBUTE_PATK, "P.Atk"},
    {GameText::TITLE_ATTRIBUTE_PDEF, "P.Def"},
    {GameText::TITLE_ATTRIBUTE_PDMG_REDUCTION_RATE, "P.Dmg Reduction Rate"},
    {GameText::TITLE_ATTRIBUTE_MATK, "M.Atk"},
    {GameText::TITLE_ATTRIBUTE_MDEF, "M.Def"},
    {GameText::TITLE_ATTRIBUTE_MDMG_REDUCTION_RATE, "M.Dmg Reduction Rate"},
    {GameText::TITLE_ATTRIBUTE_ALLDMG_REDUCTION_RATE, "All Dmg Reduction Rate"},
    {GameText::TITLE_ATTRIBUTE_SPD, "Speed"},
    {GameText::TITLE_ATTRIBUTE_EVA, "Evasion"},
    {GameText::TITLE_ATTRIBUTE_ACC, "Accuracy"},
    {GameText::TITLE_ATTRIBUTE_HP_RATE, "Hp Rate"},
    {GameText::TITLE_ATTRIBUTE_PATK_RATE, "P.Atk Rate"},
    {GameText::TITLE_ATTRIBUTE_PDEF_RATE, "P.Def Rate"},
    {GameText::TITLE_ATTRIBUTE_MATK_RATE, "M.Atk Rate"},
    {GameText::TITLE_ATTRIBUTE_MDEF_RATE, "M.Def Rate"},
    {GameText::TITLE_ATTRIBUTE_SPD_RATE, "Speed Rate"},
    {GameText::TITLE_ATTRIBUTE_EVA_RATE, "Evasion Rate"},
    {GameText::TITLE_ATTRIBUTE_ACC_RATE, "Accuracy Rate"},
    {GameText::TITLE_ATTRIBUTE_CRIT_CHANCE, "Critical Chance"},
    {GameText::TITLE_ATTRIBUTE_CRIT_DAMAGE_RATE, "Critical Damage Rate"},
    {GameText::TITLE_ATTRIBUTE_BLOCK_CHANCE, "Block Chance"},
    {GameText::TITLE_ATTRIBUTE_BLOCK_DAMAGE_RATE, "Block Damage Rate"},
    {GameText::TITLE_ATTRIBUTE_RESISTANCE_CHANCE, "Resistance"},
    {GameText::TITLE_ATTRIBUTE_BLOOD_STEAL_RATE_BY_PATK, "Blood Steal Rate by P.Atk"},
    {GameText::TITLE_ATTRIBUTE_BLOOD_STEAL_RATE_BY_MATK, "Blood Steal Rate by M.Atk"},
    {GameText::TITLE_ATTRIBUTE_COUNTER_CHANCE, "Counter Chance"},
    {GameText::TITLE_ATTRIBUTE_COUNTER_DAMAGE_RATE, "Counter Damage Rate"},
    {GameText::WARN_TITLE_DELETE_FRIEND, "Delete Friend"},
    {GameText::WARN_DESCRIPTION_DELETE_FRIEND, "Do you want to delete this player from your friend list?"},
    {GameText::WARN_TITLE_DELETE_REQUEST, "Delete Friend Request"},
    {GameText::WARN_DESCRIPTION_DELETE_REQUEST, "Do you want to delete this friend request?"},
    {GameText::WARN_TITLE_DELETE_CLAN_MEMBER, "Expel Member"},
    {GameText::WARN_DESCRIPTION_DELETE_CLAN_MEMBER, "Do you want to expel this clan member?"},
    {GameText::WARN_TITLE_CLAN_OWNER_TRANSFER, "Promote"},
    {GameText::WARN_DESCRIPTION_CLAN_OWNER_TRANSFER, "Do you want to promote this clan member to be clan leader?"},
    {GameText::WARN_TITLE_CLAN_SET_ROLE_TO_MEMBER, "Demote"},
    {GameText::WARN_DESCRIPTION_CLAN_SET_ROLE_TO_MEMBER, "Do you want to demote this clan member?"},
    {GameText::WARN_TITLE_CLAN_SET_ROLE_TO_MANAGER, "Promote"},
    {GameText::WARN_DESCRIPTION_CLAN_SET_ROLE_TO_MANAGER,
     "Do you want to promote this clan member to be clan manager?"},
    {GameText::WARN_TITLE_DELETE_CLAN_JOIN_REQUEST, "Delete Join Request"},
    {GameText::WARN_DESCRIPTION_DELETE_CLAN_JOIN_REQUEST, "Do you want to delete this clan join request?"},
    {GameText::WARN_TITLE_CLAN_TERMINATE, "Terminate"},
    {GameText::WARN_DESCRIPTION_CLAN_TERMINATE, "Do you want to terminate the clan?"},
    {GameText::WARN_TITLE_CLAN_EXIT, "Leave"},
    {GameText::WARN_DESCRIPTION_CLAN_EXIT, "Do you want to leave the clan?"},
    {GameText::WARN_TITLE_REFILL_STAMINA, "Refilling stamina"},
    {GameText::WARN_DESCRIPTION_REFILL_STAMINA, "Do you want to refill the stamina?"},
    {GameText::WARN_TITLE_FORCEUPDATE, "Force Update"},
    {GameText::WARN_DESCRIPTION_FORCEUPDATE, "The client version is too low and needs to be updated"},
    {GameText::FORMAT_INFO, "{0}{1}"},
    {GameText::FORMAT_ATTRIBUTE, "{0}: {1}{2}"},
    {GameText::FORMAT_BONUS, "{0}{1}"},
    {"ERROR_EMPTY_USERNAME_OR_PASSWORD", "Username or password is empty"},
    {"ERROR_EXISTED_USERNAME", "Username is already used"},
    {"ERROR_EMPTY_PROFILE_NAME", "Name is empty or cannot be used"},
    {"ERROR_EMPTY_CLAN_NAME", "Name is empty or cannot be used"},
    {"ERROR_EXISTED_PROFILE_NAME", "Name is already used"},
    {"ERROR_INVALID_USERNAME_OR_PASSWORD", "Username or password is invalid"},
    {"ERROR_INVALID_LOGIN_TOKEN", "Invalid login token"},
    {"ERROR_INVALID_PLAYER_DATA", "Invalid player data"},
    {"ERROR_INVALID_PLAYER_ITEM_DATA", "Invalid player item data"},
    {"ERROR_INVALID_ITEM_DATA", "Invalid item data"},
    {"ERROR_INVALID_FORMATION_DATA", "Invalid formation data"},
    {"ERROR_INVALID_STAGE_DATA", "Invalid stage data"},
    {"ERROR_INVALID_CLAN_DONATION_DATA", "Invalid clan donation data"},
    {"ERROR_INVALID_STAGE_NOT_AVAILABLE", "Stage not available to enter"},
    {"ERROR_INVALID_LOOT_BOX_DATA", "Invalid loot box data"},
    {"ERROR_INVALID_IAP_PACKAGE_DATA", "Invalid IAP package data"},
    {"ERROR_INVALID_IN_GAME_PACKAGE_DATA", "Invalid In-game package data"},
    {"ERROR_INVALID_ACHIEVEMENT_DATA", "Invalid achievement data"},
    {"ERROR_INVALID_ITEM_CRAFT_FORMULA_DATA", "Invalid item craft formula data"},
    {"ERROR_INVALID_CURRENCY_DATA", "Invalid currency data"},
    {"ERROR_INVALID_STAMINA_DATA", "Invalid stamina data"},
    {"ERROR_INVALID_EQUIP_POSITION", "Invalid equip position"},
    {"ERROR_INVALID_BATTLE_SESSION", "Invalid battle session"},
    {"ERROR_NOT_ENOUGH_CURRENCY", "Not enough currency"},
    {"ERROR_NOT_ENOUGH_SOFT_CURRENCY", "Not enough ", GameText::TITLE_SOFT_CURRENCY},
    {"ERROR_NOT_ENOUGH_HARD_CURRENCY", "Not enough ", GameText::TITLE_HARD_CURRENCY},
    {"ERROR_NOT_ENOUGH_STAGE_STAMINA", "Not enough ", GameText::TITLE_STAGE_STAMINA},
    {"ERROR_NOT_ENOUGH_ARENA_STAMINA", "Not enough ", GameText::TITLE_ARENA_STAMINA},
    {"ERROR_NOT_ENOUGH_ITEMS", "Not enough items"},
    {"ERROR_ACHIEVEMENT_UNDONE", "Achievement's task isn't done"},
    {"ERROR_ACHIEVEMENT_EARNED", "Achievement's rewards earned"},
    {"ERROR_CANNOT_EVOLVE", "Cannot evolve"},
    {"ERROR_CANNOT_REFILL_STAMINA", "Cannot refill stamina"},
    {"ERROR_NOT_AVAILABLE", "Services not available"},
    {"ERROR_CANNOT_RECEIVE_ALL_ITEMS", "Cannot receive all items"},
    {"ERROR_JOINED_CLAN", "Already joined clan"},
    {"ERROR_NOT_JOINED_CLAN", "Not joined clan"},
    {"ERROR_NOT_HAVE_PERMISSION", "You don't have permission to do it"},
    {"ERROR_CLAN_OWNER_CANNOT_EXIT", "Clan owner cannot exit from clan"},
    {"ERROR_UNKNOW", "Unknow Error"},
};

// Builds the whole table in a single pass. Since each finished text goes into the same table that
// `At` reads, an ending is looked up in its final form, and a row could even borrow from one that
// was itself joined.
TextTable MakeTexts() {
  TextTable texts;
  // `endingKey` is tested as a pointer, so it is null that means there is no ending. For
  // `ERROR_NOT_ENOUGH_SOFT_CURRENCY`, "Not enough " and the text already stored for
  // `TITLE_SOFT_CURRENCY`, "Gold(s)", become "Not enough Gold(s)". The `+` works because `At`
  // yields a `std::string`; two plain character pointers could not be added.
  for (const auto& [key, text, endingKey] : kBuiltInTexts)
    texts.Set(key, endingKey ? text + texts.At(endingKey) : text);
  return texts;
}

}  // namespace

// Callers get a reference to the one table, which lasts until the program shuts down, so they need
// not copy it. It is const and kept apart from the language state, so neither a change of language
// nor a reset touches it.
const TextTable& DefaultLocale::Texts() {
  // A local static is initialised once, on the first call, even when several threads arrive
  // together. Later calls skip the building.
  static const TextTable texts = MakeTexts();
  return texts;
}

}  // namespace vornic
