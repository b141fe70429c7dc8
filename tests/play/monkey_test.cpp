// Lets the monkey play the shipped game on both local back ends, and online over a bad network. A failure names its
// seed and the last steps; on a local back end the same seed plays the same game again:
//   VORNIC_MONKEY_SEED=first seed   VORNIC_MONKEY_SEEDS=how many   VORNIC_MONKEY_STEPS=steps for each seed
// and VORNIC_MONKEY_TRACE=1 to print every step.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "platform/core/device.h"
#include "support/game/monkey.h"
#include "support/game/play_test.h"
#include "support/online/service_process.h"
#include "support/online/unreliable_link.h"

namespace vornic {
namespace {

/// How far the tests go, from the environment.
struct MonkeyRun {
  uint64_t firstSeed = 1;
  int seeds = 1;
  int steps = 60;

  static MonkeyRun FromEnvironment(int defaultSteps) {
    const auto number = [](const char* name, uint64_t otherwise) {
      const char* text = std::getenv(name);
      return text ? std::stoull(text) : otherwise;
    };
    return {number("VORNIC_MONKEY_SEED", 1), static_cast<int>(number("VORNIC_MONKEY_SEEDS", 1)),
            static_cast<int>(number("VORNIC_MONKEY_STEPS", defaultSteps))};
  }
};

std::string Describe(uint64_t seed, std::string_view backEnd, const std::string& fault) {
  std::string steps;
  for (const std::string& step : Monkey::lastSteps) steps += "\n  " + step;
  return fmt::format("Seed {} on {}: {}\nThe last steps:{}", seed, backEnd, fault, steps);
}

template <class Play>
void PlaySeeds(std::string_view backEnd, int defaultSteps, const Play& play) {
  const MonkeyRun reach = MonkeyRun::FromEnvironment(defaultSteps);
  std::set<std::string> complaints;
  for (uint64_t seed = reach.firstSeed; seed < reach.firstSeed + reach.seeds; ++seed) {
    Monkey::playing = fmt::format("seed {} on {}", seed, backEnd);
    std::fprintf(stderr, "The monkey plays %s.\n", Monkey::playing.c_str());
    std::string fault;
    try {
      fault = play(seed, reach.steps, complaints);
    } catch (const PlayFailure& failure) {
      fault = failure.what();
    }
    if (!fault.empty()) ADD_FAILURE() << Describe(seed, backEnd, fault);
  }
  for (const std::string& complaint : complaints) std::fprintf(stderr, "Logged: %s\n", complaint.c_str());
}

/// Logs in as a new guest and plays; returns the fault, or empty.
std::string LogInAndPlay(Game& game, Monkey& monkey, int steps, std::set<std::string>& complaints,
                         const std::function<void()>& beforePlay) {
  std::string fault;
  try {
    game.LogInAsGuest();
    beforePlay();
    fault = monkey.Play(steps);
  } catch (const PlayFailure& failure) {
    fault = failure.what();
  }
  std::fprintf(stderr, "Played %d steps.\n", monkey.played);
  if (!fault.empty()) {
    std::string name = "failed/monkey " + Monkey::playing;
    std::ranges::replace(name, ' ', '_');
    game.Screenshot(name);
  }
  for (const std::string& complaint : game.TakeComplaints()) {
    if (!fault.empty()) fault += "\nLogged: " + complaint;
  }
  complaints.merge(monkey.complaints);
  return fault;
}

class MonkeyTest : public testing::TestWithParam<LocalBackEnd> {};

TEST_P(MonkeyTest, PlaysWithoutBreakingAnything) {
  const std::string backEnd = BackEndName({GetParam(), 0});
  PlaySeeds(backEnd, 60, [&](uint64_t seed, int steps, std::set<std::string>& complaints) {
    const bool phone = seed % 4 == 3;
    Game game(GetParam(), [phone] { Device::SetPhone(phone); });
    Monkey monkey(game, seed, true);
    return LogInAndPlay(game, monkey, steps, complaints, [&monkey] { monkey.Endow(); });
  });
}

VORNIC_ON_BOTH_BACK_ENDS(MonkeyTest);

TEST(OnlineMonkey, PlaysWithoutBreakingAnythingOverABadNetwork) {
  PlaySeeds("the service", 40, [](uint64_t seed, int steps, std::set<std::string>& complaints) {
    ServiceProcess service;
    UnreliableLink link(service, seed);
    Game game(WebBackEnd{link.Url(), service.SavePath(), [&link] { link.Pump(); }});
    Monkey monkey(game, seed, false);
    std::string fault = LogInAndPlay(game, monkey, steps, complaints, [&] {
      monkey.Endow();
      link.SetFaulty(true);
    });
    if (!fault.empty()) fault += "\nThe service's log:\n" + service.LogText();
    return fault;
  });
}

}  // namespace
}  // namespace vornic
