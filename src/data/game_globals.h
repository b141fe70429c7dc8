#pragma once

namespace vornic {

class BaseGameplayRule;
class GameDatabase;

/// Holds the run's game database and gameplay rule; both are null until set. The application object derives from it.
class GameGlobals {
 public:
  static const vornic::GameDatabase* GameDatabase();
  static void SetGameDatabase(const vornic::GameDatabase* database);
  static const BaseGameplayRule* GameplayRule();
  static void SetGameplayRule(const BaseGameplayRule* rule);
  /// The built-in formulas, for a game that names no rule of its own.
  static const BaseGameplayRule* DefaultGameplayRule();
};

}  // namespace vornic
