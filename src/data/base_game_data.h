#pragma once

#include <string>
#include <vector>

#include "data/localization/language.h"
#include "platform/content/assets.h"

namespace vornic {

/// Anything that can be shown as an entry with an amount, be it an item or a currency.
class IGameData {
 public:
  virtual ~IGameData() = default;

  virtual std::string Id() const = 0;
  virtual Picture Icon() const = 0;
  virtual Picture Icon2() const = 0;
  virtual Picture Icon3() const = 0;
};

/// The base of every authored record that is an asset of its own.
class BaseGameData : public DataAsset, public IGameData {
 public:
  std::string id;
  std::string title;
  std::vector<LanguageData> titles;
  std::string description;
  std::vector<LanguageData> descriptions;
  std::string tag;
  std::string category;
  Picture icon;
  Picture icon2;
  Picture icon3;

  static void Describe(Schema<BaseGameData>& schema);

  /// The asset's name stands in for an empty `id`.
  std::string Id() const override { return id.empty() ? name : id; }
  Picture Icon() const override { return icon; }
  Picture Icon2() const override { return icon2; }
  Picture Icon3() const override { return icon3; }
  /// In the current language.
  std::string Title() const;
  std::string Description() const;

 protected:
  BaseGameData() = default;

  /// For authoring tools, after a designer has changed the record. The game never calls it.
  virtual void ValidateData() {}
};

}  // namespace vornic
