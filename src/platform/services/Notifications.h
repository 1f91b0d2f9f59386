#pragma once
// Local notifications: a text the device shows the player at a later moment.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LocalNotification {
    std::string at;  // local "YYYY-MM-DD HH:MM:SS" of the moment
    std::int64_t secondsFromNow = 0;
    std::string text;
    std::string data;  // handed back to the game when the player opens it
};

class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void Schedule(const LocalNotification& notification) = 0;
};

// The local backend: desktops have no notification tray we rely on, so each scheduled
// notification is appended as one JSON line to a file (when given) and kept in memory:
//   {"at":"2026-12-24 13:00:00","in_seconds":1800,"text":"...","data":"Free_Lotto_Ready"}
class NotificationFile final : public INotifications {
public:
    NotificationFile() = default;
    explicit NotificationFile(std::filesystem::path file) : path_(std::move(file)) {}
    void Schedule(const LocalNotification& notification) override;

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

private:
    std::filesystem::path path_;
    std::vector<LocalNotification> scheduled_;
};

INotifications& Notifications();
// Installs the notification service; nullptr restores a fresh NotificationFile without a file.
void SetNotifications(std::unique_ptr<INotifications> notifications);

}  // namespace engine
