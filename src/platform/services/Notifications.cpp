/*
 * Records scheduled notifications in the log, in memory and, when a path is set, in a file;
 * nothing here waits for the moment or displays the text.
 */
#include "platform/services/Notifications.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceSlot.h"

namespace engine {

namespace {
using NotificationsSlot = ServiceSlot<INotifications, NotificationFile>;
}

void NotificationFile::Schedule(const LocalNotification& n) {
    log::Writef("notifications: \"%s\" at %s", n.text.c_str(), n.at.c_str());
    scheduled_.push_back(n);
    if (path_.empty()) return;
    std::ofstream out(path_, std::ios::app);
    out << "{\"at\":" << JsonQuoted(n.at) << ",\"in_seconds\":" << n.secondsFromNow << ",\"text\":" << JsonQuoted(n.text)
        << ",\"data\":" << JsonQuoted(n.data) << "}\n";
    // A failed open leaves the stream in a failed state, so the writes above do nothing and this
    // one check reports it.
    if (!out) log::Writef("notifications: cannot append to \"%s\"", path_.c_str());
}

INotifications& Notifications() { return NotificationsSlot::Get(); }
void SetNotifications(std::unique_ptr<INotifications> n) { NotificationsSlot::Set(std::move(n)); }

}  // namespace engine
