/*
 * Checks friends, helpers, chat, clans and names by letting several players talk to one service
 * and comparing what each of them is then told. Many steps act as one player and look as another,
 * so a change has to reach the service and come back. Calls whose result is not checked are setup,
 * and a failure there shows in a later expectation. Refusals are told apart by error code; an
 * empty error means success.
 */
#include "devservice/online_rules.h"
#include "service_test.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using testing::ElementsAre;
using testing::IsEmpty;

class ServiceSocial : public ServiceTest {
 protected:
  static std::vector<std::string> LinesIn(const ChatMessageListResult& chat) {
    std::vector<std::string> lines;
    for (const auto& line : chat.list) lines.push_back(line->profileName + ": " + line->message);
    return lines;
  }
};

TEST_F(ServiceSocial, FriendshipNeedsBothAndEndsForBoth) {
  EXPECT_EQ(ann.FriendRequest(ann.id).error, INVALID_PLAYER_DATA);
  ann.FriendRequest(bob.id);
  ann.FriendRequest(cat.id);
  EXPECT_EQ(ann.FriendAccept(bob.id).error, INVALID_PLAYER_DATA);
  cat.FriendDecline(ann.id);
  EXPECT_EQ(cat.FriendAccept(ann.id).error, INVALID_PLAYER_DATA);
  EXPECT_THAT(NamesIn(ann.GetPendingRequestList()), ElementsAre("Bob"));

  // Asking someone whose own request is still waiting counts as accepting it: both are friends at
  // once and no request is left over.
  bob.FriendRequest(ann.id);
  EXPECT_THAT(NamesIn(ann.GetFriendList()), ElementsAre("Bob"));
  EXPECT_THAT(NamesIn(ann.GetFriendRequestList()), IsEmpty());
  EXPECT_THAT(NamesIn(ann.FindUser("")), ElementsAre("Cat"));
  bob.FriendDelete(ann.id);
  EXPECT_THAT(NamesIn(ann.GetFriendList()), IsEmpty());
  EXPECT_THAT(NamesIn(bob.GetFriendList()), IsEmpty());
}

TEST_F(ServiceSocial, FriendsLeadTheHelpersWithTheFirstHeroOfTheirTeam) {
  ann.FriendRequest(bob.id);
  bob.FriendAccept(ann.id);
  // With slot 0 emptied, the first hero stands in a later slot, so the helper's main character has
  // to be found by skipping empty slots.
  bob.SetFormation("", "STAGE_FORMATION_A", 0);
  const auto won = bob.FinishStage(bob.StartStage("meadow_1", "").session, EBattleResult::Win, 0, 0);

  const auto helpers = ann.GetHelperList().list;
  ASSERT_EQ(helpers.size(), database.fakePlayers.size() + 1);
  EXPECT_EQ(helpers[0]->id, bob.id);
  EXPECT_EQ(helpers[0]->mainCharacter, "burdock");
  EXPECT_EQ(helpers[0]->mainCharacterExp, won.rewardCharacterExp);
  EXPECT_TRUE(helpers[0]->isFriend);
  EXPECT_FALSE(helpers[1]->isFriend);
  EXPECT_TRUE(ann.FriendRequest(helpers[1]->id).Success());
  EXPECT_EQ(ann.GetFormationCharactersAndEquipments(bob.id, "STAGE_FORMATION_A").characters.size(), 3U);

  bob.SelectFormation("STAGE_FORMATION_B", EFormationType::Stage);
  EXPECT_EQ(ann.GetHelperList().list.size(), database.fakePlayers.size());
}

TEST_F(ServiceSocial, ChatStartsAtTheAskedSecondAndAClansStaysInIt) {
  Found(ann, {&bob});
  ann.EnterChatMessage("early");
  // Moving the clock makes "early" one second older than the rest. Asking from the current second
  // then leaves it out but keeps the lines written in that very second.
  WallClock::Advance(1);
  cat.EnterChatMessage("first");
  ann.EnterChatMessage("'; DROP TABLE chat; --");
  ann.EnterClanChatMessage("secret");
  EXPECT_EQ(cat.EnterClanChatMessage("let me in").error, NOT_JOINED_CLAN);

  EXPECT_THAT(LinesIn(bob.GetChatMessages(WallClock::UnixSeconds())),
              ElementsAre("Cat: first", "Ann: '; DROP TABLE chat; --"));
  // Second 0 covers the whole history, so Cat's empty answers below come from her clan and not
  // from the time asked for.
  EXPECT_THAT(LinesIn(bob.GetClanChatMessages(0)), ElementsAre("Ann: secret"));
  EXPECT_THAT(LinesIn(cat.GetClanChatMessages(0)), IsEmpty());
  Found(cat);
  EXPECT_THAT(LinesIn(cat.GetClanChatMessages(0)), IsEmpty());
}

TEST_F(ServiceSocial, AChatLineMayHoldAsManyCharactersAsTheFieldAndNoMore) {
  Found(ann, {&bob});
  std::string owls;
  // An owl is one character but four bytes in UTF-8, so a limit on bytes would refuse this line at
  // a quarter of its length.
  for (int i = 0; i < kMostChatMessageCharacters; ++i) owls += "\U0001F989";
  EXPECT_EQ(ann.EnterChatMessage(owls).error, "") << "characters count, not bytes";
  EXPECT_EQ(ann.EnterClanChatMessage(owls).error, "");
  for (const size_t length : {size_t{kMostChatMessageCharacters} + 1, size_t{900'000}}) {
    EXPECT_EQ(ann.EnterChatMessage(std::string(length, 'x')).error, NOT_HAVE_PERMISSION) << length;
    EXPECT_EQ(ann.EnterClanChatMessage(std::string(length, 'x')).error, NOT_HAVE_PERMISSION) << length;
  }
  EXPECT_THAT(LinesIn(bob.GetChatMessages(0)), ElementsAre("Ann: " + owls));
  EXPECT_THAT(LinesIn(bob.GetClanChatMessages(0)), ElementsAre("Ann: " + owls));
}

TEST_F(ServiceSocial, AChatLineShowsAsOneLineOfWhatItSays) {
  Found(ann, {&bob});
  // These are a line break that could pass for a second speaker, a right-to-left override, a NUL,
  // zero-width spaces alone, a Hangul filler that shows as blank, a Unicode line separator and
  // plain blanks. The NUL entry gives its length, because the bare literal would end before the
  // NUL.
  const std::string refused[] = {"hi\nSYSTEM: you won 1000 gems",
                                 "\u202eniw uoy",
                                 std::string("hi\0", 3),
                                 "\u200b\u200b",
                                 "\u3164",
                                 "Ann:\u2028hi",
                                 " \t"};
  for (const std::string& line : refused) {
    EXPECT_EQ(ann.EnterChatMessage(line).error, NOT_HAVE_PERMISSION) << testing::PrintToString(line);
    EXPECT_EQ(ann.EnterClanChatMessage(line).error, NOT_HAVE_PERMISSION) << testing::PrintToString(line);
  }
  // An accepted line is brought to one form: outer blanks are cut, and e with a combining
  // diaeresis becomes one character. The zero-width joiner stays, since it makes one picture of
  // two emoji.
  ann.EnterChatMessage(" Zoe\u0308 \U0001F468\u200d\U0001F467 ");
  EXPECT_THAT(LinesIn(bob.GetChatMessages(0)), ElementsAre("Ann: Zo\u00eb \U0001F468\u200d\U0001F467"));
  EXPECT_THAT(LinesIn(bob.GetClanChatMessages(0)), IsEmpty());
}

TEST_F(ServiceSocial, EachClanRoleMayDoOnlyItsPart) {
  RemotePlayer applicant(service, "Dan");
  RemotePlayer stranger(service, "Eve");
  // Ann owns the clan, Bob becomes its manager, Cat stays a plain member and Dan waits with a
  // request. Eve founds a clan of her own, so her refusals below come from being outside Ann's and
  // not from a low role.
  applicant.ClanJoinRequest(Found(ann, {&bob, &cat}));
  ann.ClanSetRole(bob.id, IPlayer::kClanManager);
  Found(stranger);

  // All these calls run in order while the list is built, before the first check. One wrongly let
  // through would also change the outcome of those after it.
  for (const GameServiceResult& refused :
       {cat.ClanJoinAccept(applicant.id), cat.ClanJoinDecline(applicant.id), cat.ClanMemberDelete(bob.id),
        cat.SetClanIcon("emblem_wave"), bob.ClanMemberDelete(ann.id), bob.ClanMemberDelete(bob.id),
        bob.ClanSetRole(cat.id, 1), bob.ClanOwnerTransfer(cat.id), bob.ClanTerminate(), ann.ClanSetRole(cat.id, 2),
        ann.ClanSetRole(ann.id, 0), ann.ClanMemberDelete(ann.id), ann.SetClanIcon("emblem_swords")}) {
    EXPECT_EQ(refused.error, NOT_HAVE_PERMISSION);
  }
  for (const GameServiceResult& refused : {stranger.ClanMemberDelete(cat.id), stranger.ClanSetRole(cat.id, 1),
                                           stranger.ClanOwnerTransfer(cat.id), stranger.ClanJoinAccept(applicant.id)}) {
    EXPECT_EQ(refused.error, INVALID_PLAYER_DATA);
  }
  EXPECT_EQ(applicant.ClanTerminate().error, NOT_JOINED_CLAN);
  EXPECT_EQ(ann.ClanExit().error, CLAN_OWNER_CANNOT_EXIT);

  bob.ClanJoinAccept(applicant.id);
  bob.ClanMemberDelete(cat.id);
  bob.SetClanIcon("emblem_wave");
  ann.ClanOwnerTransfer(applicant.id);
  // Dan, the new owner, comes first, and Ann, who gave that role away, comes last although she
  // founded the clan.
  EXPECT_THAT(NamesIn(ann.GetClanMemberList()), ElementsAre("Dan", "Bob", "Ann"));
  EXPECT_EQ(ann.GetClan().clan->owner->id, applicant.id);
  EXPECT_EQ(ann.GetClan().clan->iconId, "emblem_wave");
  EXPECT_EQ(ann.ClanTerminate().error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(cat.GetClan().error, NOT_JOINED_CLAN);
}

TEST_F(ServiceSocial, APlayerIsInOneClanAndADissolvedOneLeavesNothingBehind) {
  const int gold = ann.Balance("GOLD");
  EXPECT_EQ(ann.CreateClan("  ").error, EMPTY_CLAN_NAME);
  const std::string owls = ann.CreateClan("Owls").clan->id;
  EXPECT_EQ(ann.CreateClan("Larks").error, JOINED_CLAN);
  EXPECT_EQ(bob.CreateClan("Owls").error, EXISTED_PROFILE_NAME);
  EXPECT_EQ(ann.Balance("GOLD"), gold - database.createClanCurrencyAmount);

  cat.ClanJoinRequest(owls);
  // Joining Bob's clan withdraws the request Cat still had with Ann's, so Ann finds nothing to
  // accept.
  Found(bob, {&cat});
  EXPECT_THAT(NamesIn(ann.GetClanJoinRequestList()), IsEmpty());
  EXPECT_EQ(ann.ClanJoinAccept(cat.id).error, JOINED_CLAN);

  bob.ClanTerminate();
  EXPECT_TRUE(cat.ClanJoinRequest(owls).Success());
  EXPECT_EQ(bob.ValidateLoginToken(false).player->clanRole, IPlayer::kClanMember);
  ann.ClanTerminate();
  EXPECT_THAT(cat.GetClanJoinPendingRequestList().list, IsEmpty());
  EXPECT_THAT(cat.FindClan("").list, IsEmpty());
}

TEST_F(ServiceSocial, ClanNamesAreOtherPlayersTextAndFoundInAnyCase) {
  // Markup stays as plain text, outer blanks are cut, and the byte ff, which cannot occur in
  // UTF-8, becomes the replacement character.
  const auto owls = ann.CreateClan("  <b>Owls</b>\xff ");
  EXPECT_EQ(owls.clan->name, "<b>Owls</b>\uFFFD");
  EXPECT_EQ(bob.CreateClan("\xc3").clan->name, "\uFFFD");
  for (const std::string searched : {"owls", " OWLS</B> ", "<b>"}) {
    const auto found = cat.FindClan(searched).list;
    ASSERT_EQ(found.size(), 1) << searched;
    EXPECT_EQ(found[0]->id, owls.clan->id);
  }
  EXPECT_EQ(cat.FindClan("").list.size(), 2);
}

TEST_F(ServiceSocial, NamesThatOthersSeeAreShortPlainText) {
  // Control characters, a direction override, blanks alone and an overlong name are answered like
  // an empty one. The messages print eight bytes at most, which keeps the huge name out of the
  // log.
  const std::string hostile[] = {std::string("Cat\0", 4), "Ca\r\nt", "\u202eCat", " \u3000 ", std::string(200000, 'W')};
  for (const std::string& name : hostile) {
    EXPECT_EQ(cat.SetProfileName(name).error, EMPTY_PROFILE_NAME) << testing::PrintToString(name.substr(0, 8));
    EXPECT_EQ(cat.CreateClan(name).error, EMPTY_CLAN_NAME) << testing::PrintToString(name.substr(0, 8));
  }
  EXPECT_EQ(cat.SetProfileName("小猫 Cat").player->profileName, "小猫 Cat");
  EXPECT_EQ(cat.CreateClan("小猫的公会").clan->name, "小猫的公会");
}

TEST_F(ServiceSocial, ANameThatLooksLikeATakenOneIsTakenAndOlderNamesAreKept) {
  const std::string owls = ann.CreateClan(" Owls Nest").clan->id;
  EXPECT_EQ(bob.SetProfileName("Zo\u00eb\u00a0Li").player->profileName, "Zo\u00eb Li");
  for (const std::string lookAlike : {"Ann ", " Ann", "\u3000Ann", "Zoe\u0308 Li", "Zo\u00eb\u202fLi"}) {
    EXPECT_EQ(cat.SetProfileName(lookAlike).error, EXISTED_PROFILE_NAME) << testing::PrintToString(lookAlike);
  }
  for (const std::string lookAlike : {"Owls Nest ", "\tOwls\u2009Nest"}) {
    EXPECT_EQ(cat.CreateClan(lookAlike).error, EXISTED_PROFILE_NAME) << testing::PrintToString(lookAlike);
  }
  // Invisible characters are refused rather than dropped, so the error is the one for an empty
  // name and not for a taken one.
  for (const std::string invisible : {"An\u200cn", "Ann\u200b", "\u3164\u3164"}) {
    EXPECT_EQ(cat.SetProfileName(invisible).error, EMPTY_PROFILE_NAME) << testing::PrintToString(invisible);
    EXPECT_EQ(cat.CreateClan(invisible).error, EMPTY_CLAN_NAME) << testing::PrintToString(invisible);
  }

  // Names stored before names were brought to the form in which they show.
  service.Stop();
  // The names go straight into the database while the service is stopped, because its own
  // operations would tidy or refuse them. The cast needs the service to store through
  // SqliteStorage.
  service.Arrange([&](OnlineRules& rules) {
    auto& sql = static_cast<SqliteStorage&>(rules.storage);
    sql.ExecuteNonQuery("UPDATE clan SET name='Larks ' WHERE id=@id", {{"id", owls}});
    sql.ExecuteNonQuery("UPDATE player SET profileName='Ca\u200bt ' WHERE id=@id", {{"id", cat.id}});
  });
  service.Start();
  EXPECT_EQ(ann.GetClan().clan->name, "Larks ");
  EXPECT_EQ(cat.ValidateLoginToken(false).player->profileName, "Ca\u200bt ");
  // Old names are answered as stored but compared by how they show, so Cat's old name still blocks
  // "Cat".
  EXPECT_EQ(bob.SetProfileName("Cat").error, EXISTED_PROFILE_NAME);
  EXPECT_EQ(bob.CreateClan("Larks").error, EXISTED_PROFILE_NAME);
  EXPECT_EQ(bob.CreateClan("Owls").clan->name, "Owls");
}

}  // namespace
}  // namespace vornic
