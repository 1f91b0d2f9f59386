/*
 * Loads the settings first and installs nothing when that fails, handing the error back to the
 * caller. On success the settings go to SDKInit and the backends are replaced one by one, with
 * file-backed ones only when there is a profile folder.
 */
#include "services/InstallServices.h"

#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Notifications.h"
#include "platform/services/Purchases.h"
#include "services/SDKInit.h"
#include "services/ServiceSettings.h"

std::string InstallServices(const std::optional<std::filesystem::path>& profileFolder) {
    ServiceSettingsRead read = LoadServiceSettings();
    if (!read.settings) return read.error;
    // Copied out now, because the settings are moved away on the next line.
    const bool offline = read.settings->simulateOffline;
    SDKInit::SetSettings(std::move(*read.settings));
    // Advertisements get no file backend, with or without a profile folder.
    engine::SetAds(nullptr);
    engine::SetNetworkReachability(std::make_unique<engine::FixedReachability>(!offline));
    if (!profileFolder) {
        engine::SetAnalytics(nullptr);
        engine::SetNotifications(nullptr);
        engine::SetPurchases(nullptr);
        return {};
    }
    engine::SetAnalytics(std::make_unique<engine::AnalyticsLog>(*profileFolder / kAnalyticsFileName));
    engine::SetNotifications(std::make_unique<engine::NotificationFile>(*profileFolder / kNotificationsFileName));
    engine::SetPurchases(std::make_unique<engine::LocalPurchaseService>(*profileFolder / kPurchaseReceiptsFileName));
    return {};
}
