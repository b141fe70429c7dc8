#pragma once

#include <cstdint>

#include "data/player/record.h"

namespace vornic {

/// What is stored of a link between two players.
struct IPlayerPair : PlayerOwned, DerivedId {
  VORNIC_PROPERTY(std::string, PairPlayerId, pairPlayerId);

  static void Describe(Schema<IPlayerPair>& schema);
  std::string Id() const { return GetId(playerId, pairPlayerId); }
};

/// A link from one player to another.
class PlayerPair final : public Record<PlayerPair, IPlayerPair> {};

/// What the service reports of a chat line.
struct IChatMessage {
  VORNIC_PROPERTY(std::string, Id, id);
  VORNIC_PROPERTY(std::string, PlayerId, playerId);
  VORNIC_PROPERTY(std::string, ClanId, clanId);
  VORNIC_PROPERTY(std::string, ProfileName, profileName);
  VORNIC_PROPERTY(std::string, ClanName, clanName);
  VORNIC_PROPERTY(std::string, Message, message);
  /// Unix seconds.
  VORNIC_PROPERTY(int64_t, ChatTime, chatTime);

  static void Describe(Schema<IChatMessage>& schema);
};

/// The most characters (code points) that a chat line may hold: what the chat's field lets a player type, and what the
/// service takes, so that an answer of many lines stays small.
inline constexpr int kMostChatMessageCharacters = 200;

/// One chat line.
class ChatMessage final : public Record<ChatMessage, IChatMessage> {
 public:
  /// -1, 0 or 1; older lines come first.
  int CompareTo(const ChatMessage& other) const { return (chatTime > other.chatTime) - (chatTime < other.chatTime); }
};

/// One attachment of a mail: so much of the currency or item with that id.
struct IdAmountPair {
  std::string id;
  int amount = 0;

  static void Describe(Schema<IdAmountPair>& schema);
};

/// What the service reports of a mail.
struct IMail {
  VORNIC_PROPERTY(std::string, Id, id);
  VORNIC_PROPERTY(std::string, Title, title);
  VORNIC_PROPERTY(std::string, Content, content);
  /// Each of these two is empty, or the JSON text of a list of `IdAmountPair`.
  VORNIC_PROPERTY(std::string, Currencies, currencies);
  VORNIC_PROPERTY(std::string, Items, items);
  VORNIC_PROPERTY(bool, HasReward, hasReward);
  VORNIC_PROPERTY(bool, IsRead, isRead);
  VORNIC_PROPERTY(bool, IsClaim, isClaim);
  VORNIC_PROPERTY(bool, IsDelete, isDelete);
  /// Unix seconds.
  VORNIC_PROPERTY(int64_t, SentTimestamp, sentTimestamp);

  static void Describe(Schema<IMail>& schema);
};

/// One in-game mail.
class Mail final : public Record<Mail, IMail> {};

}  // namespace vornic
