/*
 * Keeps a handle to the first network created; a later one takes over only if that handle is empty
 * when it is created.
 */
#include "platform/ads/ad_network.h"

namespace vornic {
namespace {

Handle<AdNetwork> current;

}  // namespace

Handle<AdNetwork> AdNetwork::Current() { return current; }

void AdNetwork::OnCreate() {
  if (!current) current = this;
}

}  // namespace vornic
