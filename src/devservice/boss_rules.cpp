/*
 * Runs the boss events of raids and clans on the tables `bossEvent` and `bossDamage`. Listing the
 * events opens one for each available stage that has none running. Starting a battle takes stamina
 * and opens a session that carries the event's id; finishing it settles the session, lowers the
 * boss's shared health and adds to the player's damage. Listing, starting and finishing all close
 * ended events first, and closing is what mails the rewards. Raid and clan calls share three
 * templates and differ in battle type, result type and the check for a clan.
 */
#include <fmt/core.h>

#include <algorithm>

#include "data/boss_stage.h"
#include "data/game_database.h"
#include "devservice/online_rules.h"
#include "platform/core/guid.h"
#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

constexpr int kEventDays = 7;

/// The clan whose events of that kind the player takes part in; a raid has none.
std::string HostOf(const DbPlayer& player, EBattleType type) {
  // Raid events are stored with this same value as their clan, so one query and one comparison
  // serve both kinds.
  return type == EBattleType::ClanBoss ? player.clanId : "";
}

// Both callers test the result for null: rewards of an event without its stage are not mailed, and
// a battle for it is refused.
const BaseMission* MissionOf(EBattleType type, const std::string& dataId) {
  if (type == EBattleType::RaidBoss) return Ledger::Database().RaidBossStages.Get(dataId);
  return Ledger::Database().ClanBossStages.Get(dataId);
}

/// Null when the rank in a raid, or the damage to a clan's boss, earns nothing.
const BossReward* TierOf(EBattleType type, const std::string& dataId, int rank, int damage) {
  // A raid looks only at the rank and a clan's boss only at the damage. Both bounds are inclusive
  // and the first matching tier wins. The stage must exist, since it is used here without a test;
  // `MailBossRewards` makes sure of that beforehand.
  if (type == EBattleType::RaidBoss) {
    for (const RaidBossReward& tier : Ledger::Database().RaidBossStages.Get(dataId)->rewards) {
      if (rank >= tier.rankMin && rank <= tier.rankMax) return &tier;
    }
  } else {
    for (const ClanBossReward& tier : Ledger::Database().ClanBossStages.Get(dataId)->rewards) {
      if (damage >= tier.damageDealtMin && damage <= tier.damageDealtMax) return &tier;
    }
  }
  return nullptr;
}

}  // namespace

/// An event, with what only the service knows of it.
struct OnlineRules::StoredEvent : BossEvent {
  EBattleType type = EBattleType::RaidBoss;
  std::string clanId;
  /// Whether its rewards have gone out.
  bool closed = false;

  // Compares with the clan the player is in now, so someone who changes clans during a battle no
  // longer counts for the old clan's event.
  bool IsOpenTo(const DbPlayer& player) const { return !closed && clanId == HostOf(player, type); }
};

std::optional<OnlineRules::StoredEvent> OnlineRules::LoadEvent(const std::string& eventId) {
  DbRowsReader row = sql.ExecuteReader("SELECT * FROM bossEvent WHERE id=@id", {{"id", eventId}});
  if (!row.Read()) return std::nullopt;
  StoredEvent event;
  event.id = eventId;
  event.dataId = row.GetString("dataId");
  event.remainingHp = row.GetInt32("remainingHp");
  event.startTime = row.GetInt64("startTime");
  event.endTime = row.GetInt64("endTime");
  event.type = static_cast<EBattleType>(row.GetByte("type"));
  event.clanId = row.GetString("clanId");
  event.closed = row.GetBoolean("closed");
  return event;
}

void OnlineRules::CloseEndedEvents() {
  // Marks the events and returns their ids in one statement. A later call no longer matches them,
  // so the rewards of an event go out once. An event counts as over from the very second of
  // `endTime`.
  DbRowsReader ended = sql.ExecuteReader(
      "UPDATE bossEvent SET closed=1 WHERE NOT closed AND (remainingHp=0 OR endTime<=@now) RETURNING id",
      {{"now", WallClock::UnixSeconds()}});
  while (ended.Read()) MailBossRewards(LoadEvent(ended.GetString(0)).value());
}

// Ranks players by their total damage, with ties in row order: damages of 500, 300 and 300 take
// places 1, 2 and 3, and the lower rowid gets place 2.
void OnlineRules::MailBossRewards(const StoredEvent& event) {
  const BaseMission* mission = MissionOf(event.type, event.dataId);
  if (!mission) return;
  DbRowsReader ranking = sql.ExecuteReader(
      "SELECT playerId, damage FROM bossDamage WHERE eventId=@id ORDER BY damage DESC, rowid", {{"id", event.id}});
  for (int rank = 1; ranking.Read(); ++rank) {
    const int damage = ranking.GetInt32("damage");
    const BossReward* tier = TierOf(event.type, event.dataId, rank, damage);
    // A player without a tier gets no mail but still holds a place, as the loop goes on counting.
    if (!tier) continue;
    // Copied, because the soft and hard currency are appended for the mail and the tier itself
    // belongs to the game database.
    std::vector<CurrencyAmount> currencies = tier->rewardCustomCurrencies;
    currencies.push_back({Database().softCurrency.id, tier->rewardSoftCurrency});
    currencies.push_back({Database().hardCurrency.id, tier->rewardHardCurrency});
    const std::string content = fmt::format(
        "The fight is over. You dealt {} damage and took place {}. Here is your share.", FormatN0(damage), rank);
    SendMail(ranking.GetString("playerId"), Parcel(mission->Title(), content, currencies, tier->rewardItems));
  }
}

template <class Result, class Stages>
Result OnlineRules::ListEvents(const DbPlayer& player, EBattleType type, const Stages& stages) {
  using Event = typename decltype(Result::list)::value_type::element_type;
  // Must come before the search for running events, or one past its end would be listed again
  // instead of being replaced by a new one.
  CloseEndedEvents();
  Result result;
  for (const auto& [dataId, stage] : stages) {
    if (!IsStageAvailable(player, *stage)) continue;
    const int64_t now = WallClock::UnixSeconds();
    // Health is at least 1, because an event stored with 0 would count as beaten at the next
    // closing: 0.3 rounds to 0 and is raised to 1. It is written once, when the event is opened,
    // so later listings do not refill it.
    const SqliteStorage::Parameters values{{"type", type},
                                           {"clan", HostOf(player, type)},
                                           {"stage", dataId},
                                           {"hp", std::max(RoundToInt(stage->GetCharacter()->Attributes().hp), 1)},
                                           {"id", NewGuid()},
                                           {"start", now},
                                           {"end", now + kEventDays * kSecondsPerDay}};
    // The clan is part of the search, so every clan fights its own copy of a boss while a raid's
    // boss is shared by all players.
    auto id = sql.ExecuteScalar(
        "SELECT id FROM bossEvent WHERE type=@type AND clanId=@clan AND dataId=@stage AND NOT closed", values);
    if (!id) {
      id = sql.ExecuteScalar(
          "INSERT INTO bossEvent VALUES (@id, @type, @clan, @stage, @hp, @start, @end, 0) RETURNING id", values);
    }
    result.list.push_back(Event::CloneFrom(LoadEvent(id->text).value()));
  }
  return result;
}

template <class Result>
Result OnlineRules::StartBossBattle(const DbPlayer& player, EBattleType type, const std::string& eventId) {
  CloseEndedEvents();
  const auto event = LoadEvent(eventId);
  // An event of the other kind is refused just like an unknown id.
  const BaseMission* mission = event && event->type == type ? MissionOf(type, event->dataId) : nullptr;
  if (!mission) return Refuse<Result>(INVALID_STAGE_DATA);
  if (!event->IsOpenTo(player) || !IsStageAvailable(player, *mission))
    return Refuse<Result>(INVALID_STAGE_NOT_AVAILABLE);
  const Stamina& stamina = StaminaOf(*mission);
  // Comes last among the checks because it also takes the stamina; a refusal above costs the
  // player nothing.
  if (!DecreasePlayerStamina(player, stamina, mission->requireStamina)) return Refuse<Result>(NOT_ENOUGH_STAGE_STAMINA);

  Result result;
  result.session = OpenBattle(player.id, type, eventId);
  result.stamina = GetStamina(player.id, stamina.id).ToRecord();
  result.remainingHp = event->remainingHp;
  return result;
}

// `eventAfter` names the member of the result that receives the event, as raids and clans call it
// differently.
template <class Result, class Event>
Result OnlineRules::FinishBossBattle(const DbPlayer& player, EBattleType type, const std::string& session, bool won,
                                     int damage, std::shared_ptr<Event> Result::*eventAfter) {
  auto battle = FindRunningBattle(player.id, type, session);
  if (!battle) return Refuse<Result>(INVALID_BATTLE_SESSION);
  // A report without an outcome settles too, or its damage could be sent again.
  SettleBattle(*battle, won ? EBattleResult::Win : EBattleResult::Lose, 0);

  // One who comes too late still gets a result to leave the battle by, with no damage counted.
  CloseEndedEvents();
  // Loaded after the closing above, so that an event which ran out during the battle shows up as
  // closed. The session holds the event's id, put there by `StartBossBattle`.
  StoredEvent event = LoadEvent(battle->dataId).value();
  // With 100 health left, a report of 250 counts as 100 and a negative one as 0. The stored health
  // therefore never drops below 0, and `CloseEndedEvents` can look for exactly 0.
  Result result;
  // The outcome is the client's word, but a win alone fells no boss: the damage reported is what counts.
  if (event.IsOpenTo(player)) result.totalDamage = Clamp(damage, 0, event.remainingHp);
  // Without damage no row is written, so the player gets no place in the ranking.
  if (result.totalDamage > 0) {
    // The copy in memory is lowered along with the row, since it is what the result returns.
    event.remainingHp -= result.totalDamage;
    const SqliteStorage::Parameters values{{"id", event.id}, {"player", player.id}, {"damage", result.totalDamage}};
    sql.ExecuteNonQuery("UPDATE bossEvent SET remainingHp=remainingHp-@damage WHERE id=@id", values);
    sql.ExecuteNonQuery(
        "INSERT INTO bossDamage VALUES (@id, @player, @damage) ON CONFLICT DO UPDATE SET damage=damage+@damage",
        values);
    // A blow that fells the boss ends the event at once. This has to follow both writes, so that
    // the ranking includes the final damage.
    CloseEndedEvents();
  }
  result.*eventAfter = Event::CloneFrom(event);
  return result;
}

RaidEventListResult OnlineRules::GetRaidEventList(const DbPlayer& player) {
  return ListEvents<RaidEventListResult>(player, EBattleType::RaidBoss, Database().RaidBossStages);
}

ClanEventListResult OnlineRules::GetClanEventList(const DbPlayer& player) {
  // A player without a clan gets an empty list here, not an error.
  if (player.clanId.empty()) return {};
  return ListEvents<ClanEventListResult>(player, EBattleType::ClanBoss, Database().ClanBossStages);
}

StartRaidBossBattleResult OnlineRules::StartRaidBossBattle(const DbPlayer& player, const std::string& eventId) {
  return StartBossBattle<StartRaidBossBattleResult>(player, EBattleType::RaidBoss, eventId);
}

StartClanBossBattleResult OnlineRules::StartClanBossBattle(const DbPlayer& player, const std::string& eventId) {
  if (player.clanId.empty()) return Refuse<StartClanBossBattleResult>(NOT_JOINED_CLAN);
  return StartBossBattle<StartClanBossBattleResult>(player, EBattleType::ClanBoss, eventId);
}

FinishRaidBossBattleResult OnlineRules::FinishRaidBossBattle(const DbPlayer& player, const std::string& session,
                                                             EBattleResult battleResult, int totalDamage, int) {
  return FinishBossBattle(player, EBattleType::RaidBoss, session, battleResult == EBattleResult::Win, totalDamage,
                          &FinishRaidBossBattleResult::raidEvent);
}

// No check for a clan as in the start: a player who has left since can still settle the battle,
// but `IsOpenTo` keeps the damage from counting.
FinishClanBossBattleResult OnlineRules::FinishClanBossBattle(const DbPlayer& player, const std::string& session,
                                                             EBattleResult battleResult, int totalDamage, int) {
  return FinishBossBattle(player, EBattleType::ClanBoss, session, battleResult == EBattleResult::Win, totalDamage,
                          &FinishClanBossBattleResult::clanEvent);
}

}  // namespace vornic
