/*
 * Registers the components of the reward screens, the rows and lists as well as the managers, each
 * under a text name equal to its class name; RegisterRewardScreenTypes has to run before one of
 * them is looked up by that name.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/rewards/ui_achievement.h"
#include "screens/rewards/ui_daily_reward.h"
#include "screens/rewards/ui_fortune_wheel_manager.h"

namespace vornic {

void RegisterRewardScreenTypes() {
  RegisterType<UIAchievement>("UIAchievement");
  RegisterType<UIAchievementList>("UIAchievementList");
  RegisterType<UIAchievementManager>("UIAchievementManager");
  RegisterType<UIAllDailyRewardManager>("UIAllDailyRewardManager");
  RegisterType<UIDailyReward>("UIDailyReward");
  RegisterType<UIDailyRewardList>("UIDailyRewardList");
  RegisterType<UIDailyRewardManager>("UIDailyRewardManager");
  RegisterType<UIFortuneWheelManager>("UIFortuneWheelManager");
  RegisterType<UIKeepUpright>("UIKeepUpright");
}

}  // namespace vornic
