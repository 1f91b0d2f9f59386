#pragma once
// The advertisements' debug mode: no interstitials, rewards granted without a video. The
// developer panel and the clipboard code switch it; the ad services read it.
#include "platform/reactive/Observable.h"

engine::ReactiveProperty<bool>& AdsDebugMode();
