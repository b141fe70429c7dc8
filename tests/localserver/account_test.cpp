#include "local_server.h"

namespace vornic {
namespace {

TEST_P(LocalServer, AWonStageOutlastsARestart) {
  EXPECT_EQ(Inventory(), (Texts{"potion 5", "stone 4", "sword 1", "knight 1", "mage 1"}));
  EXPECT_EQ(Win("meadow").rating, 3);
  Restart();
  EXPECT_EQ(Balance("GOLD"), 1130);
}

}  // namespace
}  // namespace vornic
