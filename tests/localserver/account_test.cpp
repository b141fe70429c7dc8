/*
 * Checks accounts, login tokens, names, decorations and formations of the local server. Each test
 * runs once per parameter of LocalServer, and OnDocuments() picks the expected answer where the
 * storages differ. ASK sends one operation as the current player, and Become makes the player of
 * an answer the current one, so the order of the two decides whose data is seen. Arrange reaches
 * the stored data directly, for states that the operations themselves would not produce.
 */
#include "data/item.h"
#include "local_server.h"
#include "localserver/shown_name.h"
#include "platform/core/files.h"
#include "service/server.h"

namespace vornic {
namespace {

using testing::HasSubstr;
using testing::Not;

// Writes each slot of one formation as "position itemId", in the order answered. An emptied slot
// still counts and ends in a blank, as in "1 ".
Texts Slots(const FormationListResult& answer, const std::string& formation) {
  Texts slots;
  for (const auto& slot : answer.list) {
    if (slot->dataId == formation) slots.push_back(fmt::format("{} {}", slot->position, slot->itemId));
  }
  return slots;
}

TEST_P(LocalServer, ANewPlayerGetsTheStartData) {
  // The empty entries here and the null character below must be skipped. The 7 and 15 potions add
  // up to 22, which fill stacks of ten as 10, 10 and 2.
  database.startItems = {{&Asset<BaseItem>("potion"), 7}, {}, {&Asset<BaseItem>("potion"), 15}};
  database.startCharacters = {nullptr, &Asset<CharacterItem>("mage")};
  // The swap puts the B formations first among their kind, and a new player starts with those. The
  // mage lands in slot 1, its index in startCharacters, although slot 0 stays empty.
  std::swap(database.formations[0], database.formations[4]);
  database.Setup();
  const PlayerResult bob = ASK(Register, "Bob", "secret");
  Become(bob);

  EXPECT_EQ(bob.player->selectedFormation, "STAGE_FORMATION_B");
  EXPECT_EQ(bob.player->selectedArenaFormation, "ARENA_FORMATION_B");
  EXPECT_EQ(Amounts(ASK(GetCurrencyList).list), (Texts{"GOLD 1000", "GEM 50", "TOKEN 3"}));
  EXPECT_EQ(Inventory(), (Texts{"potion 10", "potion 10", "potion 2", "mage 1"}));
  EXPECT_EQ(ASK(GetUnlockItemList).list.size(), 2);
  EXPECT_EQ(Slots(ASK(GetFormationList), "STAGE_FORMATION_B"), Texts{"1 " + Own("mage")});
  EXPECT_EQ(Slots(ASK(GetFormationList), "ARENA_FORMATION_B"), Texts{"1 " + Own("mage")});
  EXPECT_EQ(StageStamina(), 10);
}

TEST_P(LocalServer, LoginsNeedTheRightNameAndPassword) {
  EXPECT_EQ(ASK(Register, "Bob", "").error, "ERROR_EMPTY_USERNAME_OR_PASSWORD");
  EXPECT_EQ(ASK(Login, "", "secret").error, "ERROR_EMPTY_USERNAME_OR_PASSWORD");
  EXPECT_EQ(ASK(GuestLogin, "").error, "ERROR_EMPTY_USERNAME_OR_PASSWORD");
  EXPECT_EQ(ASK(Register, "Ann", "other").error, "ERROR_EXISTED_USERNAME");
  // The name is taken, so this is a login, and passwords are compared with their case. A free
  // name, as with Bob below, registers instead.
  EXPECT_EQ(ASK(RegisterOrLogin, "Ann", "SECRET").error, "ERROR_INVALID_USERNAME_OR_PASSWORD");
  EXPECT_EQ(ASK(Login, "' OR ''='", "secret").error, "ERROR_INVALID_USERNAME_OR_PASSWORD");
  EXPECT_EQ(ASK(RegisterOrLogin, "Ann", "secret").player->id, playerId);
  EXPECT_NE(ASK(RegisterOrLogin, "Bob", "secret").player->id, playerId);

  // Guests are kept apart from named accounts: the guest "Ann" is another player than the
  // registered Ann, but the same one each time.
  const auto guest = ASK(GuestLogin, "Ann").player;
  EXPECT_NE(guest->id, playerId);
  EXPECT_EQ(ASK(GuestLogin, "Ann").player->id, guest->id);
}

TEST_P(LocalServer, ANewTokenEndsTheOldOne) {
  EXPECT_EQ(ASK(ValidateLoginToken, false).player->loginToken, Player::CurrentPlayer()->loginToken);
  for (const bool byLogin : {false, true}) {
    // Both ways hand out a new token, while validating with false keeps the old one. The client
    // still holds the old token until Become, which is why the call between them is refused.
    const PlayerResult fresh = byLogin ? ASK(Login, "Ann", "secret") : ASK(ValidateLoginToken, true);
    EXPECT_EQ(ASK(GetItemList).error, "ERROR_INVALID_LOGIN_TOKEN");
    Become(fresh);
    EXPECT_EQ(ASK(GetItemList).error, "");
  }
}

TEST_P(LocalServer, OnlyOperationsWithRulesCheckTheToken) {
  Player::CurrentPlayer()->loginToken = "stolen";
  const Texts before = Everything();
  // An empty name would be refused as well, so the token error for it shows that the token is
  // checked first.
  EXPECT_THAT((Texts{ASK(SetPlayerIcon, "plain").error, ASK(SetProfileName, "").error, ASK(GetAvailableStageList).error,
                     ASK(GetAvailableLootBoxList).error, ASK(GetAvailableFortuneWheelList).error,
                     ASK(GetArenaOpponentList).error, ASK(GetHelperList).error, ASK(GetClanUnlockTitleList).error,
                     ASK(OpenIapPackage_iOS, "gems.small", "").error}),
              testing::Each("ERROR_INVALID_LOGIN_TOKEN"));
  EXPECT_EQ(Everything(), before);

  EXPECT_EQ(ASK(GetAvailableIapPackageList).list, Texts{"gems.small"});
  EXPECT_EQ(ASK(GetAvailableInGamePackageList).list, (Texts{"supplies", "gold_bag"}));
  EXPECT_EQ(ASK(GetServerSetting).server->servercode, "100001");
  EXPECT_EQ(ASK(GetServerSetting).server->id, "");
}

TEST_P(LocalServer, ExactlyTheOperationsAmongPlayersAreNotAvailable) {
  Texts refused;
  std::string asked;
  const OnError onError = [&](const std::string& error) {
    if (error == "ERROR_NOT_AVAILABLE") refused.push_back(asked);
  };
// Builds a default value for each parameter of an operation, with the comma that parts it from the
// next argument.
#define DEFAULT_ARGUMENT(Type, name) Type(),
// Calls one operation without a success callback and notes its name first. onError reads that
// name, so the answer must arrive before the next operation is called.
#define CALL(name, Result, identity, start, ...) \
  asked = #name;                                 \
  service->name(VORNIC_EACH(DEFAULT_ARGUMENT, __VA_ARGS__) nullptr, onError);
  VORNIC_SERVICE_OPERATIONS(CALL)

  EXPECT_EQ(refused.size(), 45);
  // The count finds an operation missing from the refused ones or added to them; the pattern finds
  // a wrong one in its place.
  EXPECT_THAT(refused, testing::Each(testing::ContainsRegex("Clan|Chat|Raid|Mail|Daily|RandomStore|AndEquipments")));
}

TEST_P(LocalServer, PasswordsAreNeitherStoredNorAnswered) {
  EXPECT_EQ(ASK(GetAuthList).list.at(0)->username, "Ann");
  EXPECT_EQ(ASK(GetAuthList).list.at(0)->password, "");
  // The server is closed before its file is read, so the file is looked at in its final state.
  Close();
  EXPECT_THAT(*Files::Read(path), testing::AllOf(HasSubstr("$argon2id$"), Not(HasSubstr("secret"))));
  EXPECT_THAT(DigestPassword("secret", {}), HasSubstr("m=19456,t=2"));
}

TEST_P(LocalServer, NamesAreUniqueAndOnlyDocumentsIgnoreTheirCase) {
  EXPECT_EQ(ASK(SetProfileName, "").error, "ERROR_EMPTY_PROFILE_NAME");
  EXPECT_EQ(ASK(SetProfileName, "Éowyn").player->profileName, "Éowyn");
  EXPECT_EQ(ASK(SetProfileName, "Éowyn").error, "ERROR_EXISTED_PROFILE_NAME");
  EXPECT_EQ(ASK(SetProfileName, "éOWYN").error, OnDocuments() ? "ERROR_EXISTED_PROFILE_NAME" : "");

  const std::string longName(2000, 'x');
  // The two names differ in the case of their last letter, after 2000 equal characters and outside
  // ASCII. A comparison that stops early or folds just Latin letters would give the wrong answer.
  EXPECT_EQ(ASK(Register, longName + "Ж", "secret").error, "");
  EXPECT_EQ(ASK(Register, longName + "ж", "secret").error, OnDocuments() ? "ERROR_EXISTED_USERNAME" : "");
}

TEST_P(LocalServer, ANameIsShortPlainTextInAnyScript) {
  // Three characters and kMostNameCharacters - 3 more reach the limit exactly, though the bytes
  // exceed it. One more W is refused below.
  const std::string longest = "小雨 " + std::string(kMostNameCharacters - 3, 'W');
  const std::string refused[] = {
      std::string("Ann\0Lee", 7),
      "Ann\r\nLee",
      "Ann\x1b[2J",
      "\u202eAnn",
      "Ann\u2067",
      "Ann\u2028Lee",
      "\u200b",
      "\u200d",
      "Ann\u200c",
      "Ann\u200d\u200dLee",
      " \u3000\t",
      longest + "W",
      std::string(200000, 'W'),
      "Ann\xff",
  };
  for (const std::string& name : refused) {
    EXPECT_EQ(ASK(SetProfileName, name).error, "ERROR_EMPTY_PROFILE_NAME") << testing::PrintToString(name);
  }
  // Persian spells some words with a non-joiner; a family of emoji is joined by joiners.
  for (const std::string& name :
       Texts{longest, "Ann Lee", "安娜·李", "می\u200cخواهم", "\U0001F468\u200d\U0001F467", "💎Ann"})
    EXPECT_EQ(ASK(SetProfileName, name).error, "");
  EXPECT_EQ(ASK(ValidateLoginToken, false).player->profileName, "💎Ann");
}

TEST_P(LocalServer, ANameThatLooksLikeATakenOneIsTakenAndOlderNamesAreKept) {
  // Names stored before names were brought to the form in which they show.
  const std::pair<const char*, const char*> older[] = {
      {"bob", "Bob "}, {"zoe", "Zoe\u0308"}, {"lee", "Le\u200be"}, {"kim", "Kim\u00a0Li"}};
  Arrange([&](LocalRules& rules) {
    for (const auto& [id, name] : older) {
      DbPlayer player;
      player.id = id;
      player.profileName = name;
      rules.colPlayer.Insert(player);
    }
  });
  // Ann takes her name through the operation, so the look-alikes below meet both a tidied name and
  // the older ones stored as they were.
  EXPECT_EQ(ASK(SetProfileName, " Ann\t").player->profileName, "Ann");
  for (const std::string& lookAlike :
       Texts{"Ann", "Ann ", "\u3000Ann", "Bob", "Zo\u00eb", " Zoe\u0308", "Lee", "Kim Li"}) {
    EXPECT_EQ(ASK(SetProfileName, lookAlike).error, "ERROR_EXISTED_PROFILE_NAME") << testing::PrintToString(lookAlike);
  }
  EXPECT_EQ(ASK(SetProfileName, "An\u200cn").error, "ERROR_EMPTY_PROFILE_NAME");

  Arrange([&](LocalRules& rules) {
    for (const auto& [id, name] : older) EXPECT_EQ(rules.colPlayer.FindById(id)->profileName, name);
    // Renaming the stored Bob must free his old name, so whatever is kept for comparing names has
    // to follow an update.
    DbPlayer bob = rules.colPlayer.FindById("bob").value();
    bob.profileName = "Robert";
    rules.colPlayer.Update(bob);
  });
  EXPECT_EQ(ASK(SetProfileName, "Bob").player->profileName, "Bob");
  EXPECT_EQ(ASK(SetProfileName, "LEE").error, OnDocuments() ? "ERROR_EXISTED_PROFILE_NAME" : "");
}

TEST_P(LocalServer, LockedDecorationsNeedAnUnlockAndChoicesLast) {
  EXPECT_EQ(ASK(SetPlayerFrame, "royal").error, "ERROR_NOT_HAVE_PERMISSION");
  Arrange([&](LocalRules& rules) {
    rules.colPlayerUnlockFrame.Insert(NewEntry<PlayerUnlockFrame>(playerId, "royal"));
    DbPlayer ann = rules.colPlayer.FindById(playerId).value();
    ann.clanId = "7";
    rules.colPlayer.Update(ann);
    // Unlocks count for one kind and one owner. The frame does not unlock an icon or title, the
    // clan's title is not the player's, and clan 8's icon does not show for a member of clan 7.
    rules.colClanUnlockTitle.Insert({.clanId = "7", .dataId = "royal"});
    rules.colClanUnlockIcon.Insert({.clanId = "8", .dataId = "royal"});
  });
  EXPECT_EQ(ASK(GetUnlockFrameList).list.at(0)->dataId, "royal");
  EXPECT_EQ(ASK(GetClanUnlockTitleList).list.at(0)->Id(), "7_royal");
  EXPECT_TRUE(ASK(GetClanUnlockIconList).list.empty());
  EXPECT_EQ(ASK(SetPlayerIcon, "royal").error, "ERROR_NOT_HAVE_PERMISSION");
  EXPECT_EQ(ASK(SetPlayerTitle, "royal").error, "ERROR_NOT_HAVE_PERMISSION");

  ASK(SetPlayerIcon, "plain");
  ASK(SetPlayerFrame, "royal");
  ASK(SetPlayerTitle, "unknown");
  Restart();
  const auto ann = ASK(Login, "Ann", "secret").player;
  EXPECT_EQ((Texts{ann->iconId, ann->frameId, ann->titleId, ann->clanId}), (Texts{"plain", "royal", "unknown", "7"}));
}

TEST_P(LocalServer, ACharacterStandsInOneSlotOfAFormation) {
  const std::string team = "STAGE_FORMATION_A";
  const std::string knight = Own("knight");
  const std::string mage = Own("mage");
  const std::string slime = Grant("slime");
  const auto place = [&](const std::string& id, int position) {
    return Slots(ASK(SetFormation, id, team, position), team);
  };
  // Ann starts with the knight in slot 0 and the mage in slot 1. Moving a hero onto another swaps
  // the two, moving to a free slot leaves the old one empty, and a newcomer such as the slime
  // replaces whoever stands there.
  EXPECT_EQ(place(knight, 1), (Texts{"0 " + mage, "1 " + knight}));
  EXPECT_EQ(place(knight, 1), (Texts{"0 " + mage, "1 " + knight}));
  EXPECT_EQ(place(knight, 4), (Texts{"0 " + mage, "1 ", "4 " + knight}));
  EXPECT_EQ(place(slime, 0), (Texts{"0 " + slime, "1 ", "4 " + knight}));
  EXPECT_EQ(place("", 4), (Texts{"0 " + slime, "1 ", "4 "}));
  EXPECT_EQ(Slots(ASK(GetFormationList), "ARENA_FORMATION_A"), (Texts{"0 " + knight, "1 " + mage}));

  EXPECT_EQ(ASK(SelectFormation, "none", EFormationType::Stage).error, "ERROR_INVALID_FORMATION_DATA");
  ASK(SelectFormation, "STAGE_FORMATION_C", EFormationType::Arena);
  const auto ann = ASK(SelectFormation, "STAGE_FORMATION_B", EFormationType::Stage).player;
  EXPECT_EQ(ann->selectedFormation, "STAGE_FORMATION_B");
  EXPECT_EQ(ann->selectedArenaFormation, "STAGE_FORMATION_C");

  Become(ASK(Register, "Bob", "secret"));
  // Ann's knight, an item that is no character and an unknown id are all refused to Bob.
  for (const std::string& id : Texts{knight, Own("sword"), "nothing"}) {
    EXPECT_EQ(ASK(SetFormation, id, team, 0).error, "ERROR_INVALID_ITEM_DATA") << id;
  }
}

}  // namespace
}  // namespace vornic
