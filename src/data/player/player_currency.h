#pragma once

#include "data/player/record.h"

namespace vornic {

class Currency;

/// What is stored of a balance.
struct IPlayerCurrency : PlayerEntry {
  VORNIC_PROPERTY(int, Amount, amount);
  /// The part of the balance that was bought.
  VORNIC_PROPERTY(int, PurchasedAmount, purchasedAmount);

  static void Describe(Schema<IPlayerCurrency>& schema);
};

/// A player's balance of one currency.
class PlayerCurrency final : public EntryRecord<PlayerCurrency, IPlayerCurrency>,
                             public std::enable_shared_from_this<PlayerCurrency> {
 public:
  // The current player's; null when there is no record.
  static Ptr SoftCurrency();
  static Ptr HardCurrency();
  static bool HaveEnoughSoftCurrency(int amount);
  static bool HaveEnoughHardCurrency(int amount);

  /// The empty currency when the game data has none of this id.
  const Currency& CurrencyData() const;

  using IPlayerCurrency::SetAmount;
  /// Returns this record if it is a shared one, as in `balance->Clone()->SetAmount(price, 0)`.
  Ptr SetAmount(int newAmount, int newPurchasedAmount);
};

using PlayerCurrencyEvent = Event<PlayerCurrency::Ptr>;

}  // namespace vornic
