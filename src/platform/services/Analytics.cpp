/*
 * Turns analytics calls into JSON lines. Start, Event and Level each build one complete object,
 * with outside text passed through JsonQuoted, and hand it to Append, which is the single place
 * that echoes, writes and stores it. The quoting and timestamp helpers also serve the notification
 * and purchase files.
 */
#include "platform/services/Analytics.h"

#include <ctime>

#include "platform/core/Log.h"
#include "platform/services/ServiceSlot.h"

namespace engine {

namespace {
using AnalyticsSlot = ServiceSlot<IAnalytics, AnalyticsLog>;

const char* ReportName(LevelReport report) {
    switch (report) {
        case LevelReport::Started: return "started";
        case LevelReport::Finished: return "finished";
        case LevelReport::Failed: return "failed";
    }
    return "?";
}
}  // namespace

std::string JsonQuoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : path_(std::move(file)) {
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) log::Writef("analytics: cannot open \"%s\" for appending; events are kept in memory only", path_.c_str());
}

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

void AnalyticsLog::Start(std::string_view appKey, std::string_view channel, bool logging) {
    logging_ = logging;
    Append("{\"time\":" + JsonQuoted(LocalTimestamp()) + ",\"started\":" + JsonQuoted(appKey) +
           ",\"channel\":" + JsonQuoted(channel) + "}");
}

void AnalyticsLog::Event(std::string_view name, std::string_view label) {
    std::string line = "{\"time\":" + JsonQuoted(LocalTimestamp()) + ",\"event\":" + JsonQuoted(name);
    // An empty label leaves the key out instead of writing an empty string.
    if (!label.empty()) line += ",\"label\":" + JsonQuoted(label);
    Append(line + "}");
}

void AnalyticsLog::Level(LevelReport report, std::string_view level) {
    Append("{\"time\":" + JsonQuoted(LocalTimestamp()) + ",\"level\":" + JsonQuoted(level) + ",\"report\":\"" +
           ReportName(report) + "\"}");
}

void AnalyticsLog::Append(std::string line) {
    if (logging_) log::Writef("analytics: %s", line.c_str());
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        // Flushing each line hands it to the system at once, so a later crash of the game does not
        // lose it.
        std::fflush(file_);
    }
    // The move comes last because the log and the file still read the line above. At 513 lines the
    // oldest is dropped, leaving 512.
    lines_.push_back(std::move(line));
    if (lines_.size() > kKeptLines) lines_.pop_front();
}

IAnalytics& Analytics() { return AnalyticsSlot::Get(); }
void SetAnalytics(std::unique_ptr<IAnalytics> analytics) { AnalyticsSlot::Set(std::move(analytics)); }

}  // namespace engine
