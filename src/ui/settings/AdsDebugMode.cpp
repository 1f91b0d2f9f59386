#include "ui/settings/AdsDebugMode.h"

#include "services/SDKInit.h"

engine::ReactiveProperty<bool>& AdsDebugMode() {
    static engine::ReactiveProperty<bool> on{false};
    // The services' own flag follows the switch.
    static const engine::Subscription toServices = on.Subscribe([](const bool& value) { SDKInit::IsDebug = value; });
    return on;
}
