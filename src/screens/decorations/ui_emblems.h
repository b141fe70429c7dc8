#pragma once

#include <optional>
#include <string>

#include "data/player/clan.h"
#include "data/player/player.h"
#include "platform/core/component.h"
#include "platform/core/ordered_map.h"
#include "platform/ui/widgets.h"

namespace vornic {

class GenericUnlockable;

/// Draws the icon, frame or title that a player or a clan has chosen.
class UIEmblem : public Component {
 public:
  Handle<Image> imageIcon;
  Handle<Image> imageIcon2;
  Handle<Image> imageIcon3;

  static void Describe(Schema<UIEmblem>& schema);

 protected:
  /// An id that the table lacks, a blank one too, draws the table's first entry.
  void Draw(const std::string& id, const OrderedMap<std::string, const GenericUnlockable*>& table);

 private:
  std::optional<std::string> drawnId;
};

/// The emblem of the player it is given, or always of the current one.
class UIPlayerEmblem : public UIEmblem {
 public:
  bool loadFromOwnedPlayer = false;

  static void Describe(Schema<UIPlayerEmblem>& schema);
  void OnFrame() override;

  const vornic::Player::Ptr& Player() const { return player; }
  void SetPlayer(vornic::Player::Ptr value) { player = std::move(value); }

 private:
  virtual void DrawFor(const vornic::Player& owner, const GameDatabase& database) = 0;

  vornic::Player::Ptr player;
};

/// A player's icon.
class UIPlayerIcon : public UIPlayerEmblem {
  void DrawFor(const vornic::Player& owner, const GameDatabase& database) override;
};

/// The frame around a player's icon.
class UIPlayerFrame : public UIPlayerEmblem {
  void DrawFor(const vornic::Player& owner, const GameDatabase& database) override;
};

/// A player's title.
class UIPlayerTitle : public UIPlayerEmblem {
  void DrawFor(const vornic::Player& owner, const GameDatabase& database) override;
};

/// The emblem of the clan it is given. Without one it keeps what it drew.
class UIClanEmblem : public UIEmblem {
 public:
  void OnFrame() override;

  const vornic::Clan::Ptr& Clan() const { return clan; }
  void SetClan(vornic::Clan::Ptr value) { clan = std::move(value); }

 private:
  virtual void DrawFor(const vornic::Clan& owner, const GameDatabase& database) = 0;

  vornic::Clan::Ptr clan;
};

/// A clan's icon.
class UIClanIcon : public UIClanEmblem {
  void DrawFor(const vornic::Clan& owner, const GameDatabase& database) override;
};

/// The frame around a clan's icon.
class UIClanFrame : public UIClanEmblem {
  void DrawFor(const vornic::Clan& owner, const GameDatabase& database) override;
};

/// A clan's title.
class UIClanTitle : public UIClanEmblem {
  void DrawFor(const vornic::Clan& owner, const GameDatabase& database) override;
};

}  // namespace vornic
