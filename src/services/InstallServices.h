#pragma once
// Reads the services' settings file and installs the local backends of the outside services.
// With a profile folder, analytics events ("analytics.jsonl"), scheduled notifications
// ("notifications.jsonl") and purchase receipts ("purchases.jsonl") are files in it; without
// one (headless runs without --profile) they stay in memory. Returns the settings file's
// error, or an empty string.
#include <filesystem>
#include <optional>
#include <string>

inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
inline constexpr const char* kNotificationsFileName = "notifications.jsonl";
inline constexpr const char* kPurchaseReceiptsFileName = "purchases.jsonl";

std::string InstallServices(const std::optional<std::filesystem::path>& profileFolder);
