#pragma once
// The outside services' settings, from the data file "Settings/ServiceSettings" (assets/):
// the ad service's application and unit ids, the analytics key and channel, the gem packs
// sold for real money, the experiment switches' defaults and the developer switches of the
// local backends. Every field is checked when the file is read; a bad one is reported with
// the file and the field ("Settings/ServiceSettings.json: ads.bannerUnitId: ...").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Ads.h"
#include "platform/services/Purchases.h"

inline constexpr int kGemPackCount = 5;

struct ServiceSettings {
    struct Ads {
        std::string applicationId;  // 8-4-4-4-12 hexadecimal, like each unit id
        std::string channel;
        std::string bannerUnitId, interstitialUnitId, rewardedVideoUnitId, splashUnitId;
        bool failLoads = false;     // the local ad service fails every load (tests the retries)
        float videoSeconds = 5.0f;  // length of the local rewarded video
        // "off" (the desktop's default: no banner, interstitial or splash; rewarded offers as
        // the bonus screen) or "local" (stand-ins of every kind, for tests and showing).
        engine::AdBackend backend = engine::AdBackend::Off;
        float bonusSeconds = 15.0f, bonusSkipSeconds = 5.0f;  // the bonus screen's length and skip
    } ads;
    struct Analytics {
        std::string appKey;  // 24 hexadecimal digits
        std::string channel;
    } analytics;
    struct Purchases {
        bool failInitialize = false;
        // Gem packs gems0 to gems4 in pack order; each pack's gem value is unique.
        std::vector<engine::Product> packs;
    } purchases;
    struct Experiments {
        float Choose_Camp = 1.0f;
        float Match_Feature = 0.0f;
        float KillerEffectAB = 0.0f;
        std::string GroupStr = "not init";
    } experiments;
    bool simulateOffline = false;
};

struct ServiceSettingsRead {
    std::optional<ServiceSettings> settings;
    std::string error;  // "<file>: <field>: <what is wrong>" when settings is empty
};

inline constexpr std::string_view kServiceSettingsPath = "Settings/ServiceSettings";

// Reads and checks the text of a settings file; `fileName` names it in errors.
ServiceSettingsRead ParseServiceSettings(std::string_view fileName, std::string_view text);
// Reads the settings file of the assets.
ServiceSettingsRead LoadServiceSettings();

bool IsHexId8_4_4_4_12(std::string_view text);
bool IsHexDigits(std::string_view text, std::size_t count);
