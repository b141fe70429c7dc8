#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/rewards/ui_daily_reward.h"

namespace vornic {

void RegisterRewardScreenTypes() {
  RegisterType<UIAllDailyRewardManager>("UIAllDailyRewardManager");
  RegisterType<UIDailyReward>("UIDailyReward");
  RegisterType<UIDailyRewardList>("UIDailyRewardList");
  RegisterType<UIDailyRewardManager>("UIDailyRewardManager");
}

}  // namespace vornic
