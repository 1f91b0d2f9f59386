#include "ui/settings/AdsDebugMode.h"

engine::ReactiveProperty<bool>& AdsDebugMode() {
    static engine::ReactiveProperty<bool> on{false};
    return on;
}
