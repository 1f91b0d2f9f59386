/*
 * Connects the reachability accessors to a shared service slot whose default is FixedReachability;
 * the answer itself comes from the installed object.
 */
#include "platform/services/NetworkReachability.h"

#include "platform/services/ServiceSlot.h"

namespace engine {

namespace {
using ReachabilitySlot = ServiceSlot<INetworkReachability, FixedReachability>;
}

INetworkReachability& NetworkReachability() { return ReachabilitySlot::Get(); }
void SetNetworkReachability(std::unique_ptr<INetworkReachability> r) { ReachabilitySlot::Set(std::move(r)); }

}  // namespace engine
