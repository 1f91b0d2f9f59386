#pragma once
// The analytics service: named events with an optional label, and level reports.
// Main thread only.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LevelReport { Started, Finished, Failed };

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Start(std::string_view appKey, std::string_view channel, bool logging) = 0;
    virtual void Event(std::string_view name, std::string_view label = {}) = 0;
    virtual void Level(LevelReport report, std::string_view level) = 0;
};

// The local backend: every event becomes one JSON line, appended (and flushed) to a file when
// one is given, and kept among the most recent lines for tests and the debug panel:
//   {"time":"2026-12-24 12:30:05","event":"Level_Archive","label":"004"}
//   {"time":"2026-12-24 12:30:05","level":"004","report":"started"}
// A file that cannot be opened is logged once; the lines are still kept.
class AnalyticsLog final : public IAnalytics {
public:
    static constexpr std::size_t kKeptLines = 512;

    AnalyticsLog() = default;
    explicit AnalyticsLog(std::filesystem::path file);
    ~AnalyticsLog() override;
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void Start(std::string_view appKey, std::string_view channel, bool logging) override;
    void Event(std::string_view name, std::string_view label = {}) override;
    void Level(LevelReport report, std::string_view level) override;

    const std::deque<std::string>& lines() const { return lines_; }
    const std::filesystem::path& file() const { return path_; }

private:
    void Append(std::string line);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool logging_ = false;
    std::deque<std::string> lines_;
};

// The text of `s` as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view s);
// Now as local "YYYY-MM-DD HH:MM:SS", for the lines of the local service files.
std::string LocalTimestamp();

IAnalytics& Analytics();
// Installs the analytics service; nullptr restores a fresh AnalyticsLog without a file.
void SetAnalytics(std::unique_ptr<IAnalytics> analytics);

}  // namespace engine
