#pragma once
// The stand-in ads of every kind (the "local" backend), which the tests of the ad rules, the
// banner and the overlays need: the shipped settings turn ads off on the desktop.
#include <utility>

#include "platform/services/Ads.h"
#include "services/SDKInit.h"

namespace testsupport {

// Sets the ad backend of the service settings the next services start with.
inline void UseAdBackend(engine::AdBackend backend) {
    ServiceSettings settings = SDKInit::Settings();
    settings.ads.backend = backend;
    SDKInit::SetSettings(std::move(settings));
}

inline void UseLocalAdStandIns() { UseAdBackend(engine::AdBackend::Local); }

}  // namespace testsupport
