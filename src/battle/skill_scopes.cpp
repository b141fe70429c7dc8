/*
 * Turns a scope from the skill data into a Reach, the counts by which an attack or a buff picks
 * its targets. Both functions first test the runs of scopes that differ in a count, then the
 * remaining ones. The arithmetic rests on the order of the enumerators, so a new scope put inside
 * a run shifts the counts after it.
 */
#include "battle/skill_scopes.h"

namespace vornic {
namespace {

/// Scopes that differ only in their count follow each other, so the count is the place in that run.
template <class Scope>
int PlaceAfter(Scope first, Scope scope) {
  return static_cast<int>(scope) - static_cast<int>(first);
}

template <class Scope>
bool IsWithin(Scope scope, Scope first, Scope last) {
  return scope >= first && scope <= last;
}

}  // namespace

Reach ReachOf(AttackScope scope) {
  using enum AttackScope;
  if (IsWithin(scope, SelectedTarget, SelectedAndThreeRandomTargets)) {
    return {.selected = true, .foes = PlaceAfter(SelectedTarget, scope)};
  }
  // The run starts at one target, hence the added 1: OneRandomEnemy gives 1 + 0 = 1 and
  // FourRandomEnemies 1 + 3 = 4.
  if (IsWithin(scope, OneRandomEnemy, FourRandomEnemies)) return {.foes = 1 + PlaceAfter(OneRandomEnemy, scope)};
  return {.foes = scope == AllEnemies ? Reach::kEveryone : 0};
}

Reach ReachOf(BuffScope scope, bool isSelectedAnAlly) {
  using enum BuffScope;
  if (IsWithin(scope, SelectedTarget, SelectedAndThreeRandomTargets)) {
    // The extra targets come from the side of the selected one, and the other side stays at 0.
    const int others = PlaceAfter(SelectedTarget, scope);
    return {.selected = true, .allies = isSelectedAnAlly ? others : 0, .foes = isSelectedAnAlly ? 0 : others};
  }
  if (IsWithin(scope, OneRandomAlly, FourRandomAllies)) return {.allies = 1 + PlaceAfter(OneRandomAlly, scope)};
  if (IsWithin(scope, OneRandomEnemy, FourRandomEnemies)) return {.foes = 1 + PlaceAfter(OneRandomEnemy, scope)};
  return {.self = scope == Self,
          .allies = scope == AllAllies || scope == All ? Reach::kEveryone : 0,
          .foes = scope == AllEnemies || scope == All ? Reach::kEveryone : 0};
}

}  // namespace vornic
