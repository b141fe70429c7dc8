/*
 * Registers the web client's type under the name "WebServiceClient".
 */
#include "service/types.h"

#include "platform/content/schema.h"
#include "service/web/web_service_client.h"

namespace vornic {

void RegisterServiceTypes() { RegisterType<WebServiceClient>("WebServiceClient"); }

}  // namespace vornic
