#pragma once

#include "data/player/player.h"

namespace vornic {

/// What the service reports of a clan.
struct IClan {
  VORNIC_PROPERTY(std::string, Id, id);
  VORNIC_PROPERTY(int, Exp, exp);
  VORNIC_PROPERTY(std::string, Name, name);
  VORNIC_PROPERTY(std::string, Description, description);
  /// A clone shares this record.
  VORNIC_PROPERTY(Player::Ptr, Owner, owner);
  VORNIC_PROPERTY(std::string, IconId, iconId);
  VORNIC_PROPERTY(std::string, FrameId, frameId);
  VORNIC_PROPERTY(std::string, TitleId, titleId);

  static void Describe(Schema<IClan>& schema);
};

/// A clan, with the level that follows from its experience.
class Clan final : public Record<Clan, IClan>, public WalkedLevel<Clan> {
 public:
  int MaxLevel() const override;

 private:
  friend WalkedLevel<Clan>;
  const LevelProgress& CalculateLevelAndRemainExp() const;
};

}  // namespace vornic
