/*
 * Gives each reward record two separate faces: a Describe that binds content keys to members for
 * the schema, and a ToJson that writes the export. Nested records are written by their owner's
 * ToJson, as a calendar does with its days. The two lists of keys are kept by hand, so a member
 * added to one does not turn up in the other.
 */
#include "data/rewards.h"

#include "data/json_text.h"
#include "platform/content/schema.h"

namespace vornic {

void Achievement::Describe(Schema<Achievement>& schema) {
  schema.Base<BaseGameData>();
  // The quoted name is the key in the content, so it must stay as it is even if the member is
  // renamed.
  schema.Field("type", &Achievement::type);
  schema.Field("targetAmount", &Achievement::targetAmount);
  schema.Field("rewardSoftCurrency", &Achievement::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &Achievement::rewardHardCurrency);
  schema.Field("rewardPlayerExp", &Achievement::rewardPlayerExp);
  schema.Field("rewardItems", &Achievement::rewardItems);
}

std::string Achievement::ToJson() const {
  return JsonObject()
      .Add("type", type)
      .Add("targetAmount", targetAmount)
      .Add("rewardSoftCurrency", rewardSoftCurrency)
      .Add("rewardHardCurrency", rewardHardCurrency)
      .Add("rewardPlayerExp", rewardPlayerExp)
      .Add("rewardItems", rewardItems)
      .ToJson();
}

void RewardData::Describe(Schema<RewardData>& schema) {
  schema.Field("currencies", &RewardData::currencies);
  schema.Field("items", &RewardData::items);
}

// The literals supply the braces, keys and separator, and JsonText only the two values, so a new
// field needs its own comma here.
std::string RewardData::ToJson() const {
  // The one blank of the whole export is part of its format.
  return R"({"currencies":)" + JsonText(currencies) + R"(, "items":)" + JsonText(items) + '}';
}

void DailyReward::Describe(Schema<DailyReward>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("mode", &DailyReward::mode);
  schema.Field("consecutive", &DailyReward::consecutive);
  schema.Field("rewards", &DailyReward::rewards);
}

// A RewardData holds no day number, so the order of the list is all that tells the days apart and
// must be kept.
std::string DailyReward::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("mode", mode)
      .Bool("consecutive", consecutive)
      .Add("rewards", rewards)
      .ToJson();
}

// This struct has no BaseGameData beneath it, so it describes its own id instead of calling Base.
void ClanDonation::Describe(Schema<ClanDonation>& schema) {
  schema.Field("id", &ClanDonation::id);
  schema.Field("icon", &ClanDonation::icon);
  schema.Field("requireCurrencyId", &ClanDonation::requireCurrencyId);
  schema.Field("requireCurrencyAmount", &ClanDonation::requireCurrencyAmount);
  schema.Field("rewardCurrencies", &ClanDonation::rewardCurrencies);
  schema.Field("rewardClanExp", &ClanDonation::rewardClanExp);
}

// The icon is read from content but left out of the export.
std::string ClanDonation::ToJson() const {
  return JsonObject()
      .Add("id", id)
      .Add("requireCurrencyId", requireCurrencyId)
      .Add("requireCurrencyAmount", requireCurrencyAmount)
      .Add("rewardCurrencies", rewardCurrencies)
      .Add("rewardClanExp", rewardClanExp)
      .ToJson();
}

void GenericUnlockable::Describe(Schema<GenericUnlockable>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("locked", &GenericUnlockable::locked);
}

std::string GenericUnlockable::ToJson() const { return JsonObject().Add("id", Id()).Bool("locked", locked).ToJson(); }

}  // namespace vornic
