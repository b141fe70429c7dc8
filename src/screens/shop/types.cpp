#include "screens/types.h"

#include "platform/content/schema.h"

namespace vornic {

void RegisterShopScreenTypes() {}

}  // namespace vornic
