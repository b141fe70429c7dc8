/*
 * Keeps one pointer to the game database and one to the gameplay rule for the whole program,
 * reached through static accessors. Nothing here deletes what they point to, and the reset hook
 * sets both back to null.
 */
#include "data/game_globals.h"

#include "data/gameplay_rule.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

const GameDatabase* gameDatabase = nullptr;
const BaseGameplayRule* gameplayRule = nullptr;

const OnReset forgetGame([] {
  gameDatabase = nullptr;
  gameplayRule = nullptr;
});

}  // namespace

const GameDatabase* GameGlobals::GameDatabase() { return gameDatabase; }

void GameGlobals::SetGameDatabase(const vornic::GameDatabase* database) { gameDatabase = database; }

const BaseGameplayRule* GameGlobals::GameplayRule() { return gameplayRule; }

void GameGlobals::SetGameplayRule(const BaseGameplayRule* rule) { gameplayRule = rule; }

// The rule is built at the first call and kept, so repeated calls give the same pointer. It does
// not become the current rule until it is passed to SetGameplayRule.
const BaseGameplayRule* GameGlobals::DefaultGameplayRule() {
  static const BaseGameplayRule rule;
  return &rule;
}

}  // namespace vornic
