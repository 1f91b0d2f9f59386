#pragma once
// The writes of one store, with a queue for those that cannot be stored at once.
//
// A write waits at most StoreOptions::writeWait for another connection's write lock; a write
// that still cannot be stored (the lock is held longer, the disk is full) is kept here, in
// order, and retried: with every later write and on Retry(), at most once a kRetryInterval,
// so a locked or full store never holds a frame up for long. Reads see the kept writes.
// When the store closes, the kept writes get one last try with the full busy timeout.
//
// Failures go to standard error (through StoreFailureSink), whether the engine's log is on
// or off: a player must hear that their progress is not being saved.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::persistence {

class Database;

// One write as the store asks for it: views of the caller's text, so that a write that is
// stored at once copies nothing (a coin picked up mid-match writes inside a frame).
struct StoreWrite {
    std::size_t statement = 0;  // the store's statement: ?1 is the key, ?2 the value if any
    std::string_view key;
    std::variant<std::monostate, std::int64_t, double, std::string_view> value;
    bool clearsAll = false;  // the statement removes every key
};

// A write kept to retry: the same, owning its text.
struct PendingWrite {
    std::size_t statement = 0;
    std::string key;
    std::variant<std::monostate, std::int64_t, double, std::string> value;
    bool clearsAll = false;

    static PendingWrite Of(const StoreWrite& write);
    StoreWrite View() const;
};

class WriteQueue {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{500};

    WriteQueue(Database& db, std::chrono::milliseconds closingWait);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Stores `write` now, or keeps it to retry.
    void Write(const StoreWrite& write);
    // Runs `writes` (which call Write) so that they land together. True when they are stored,
    // or kept as a whole behind another connection's lock; false when the store cannot write
    // (a full disk): then none of them is stored, now or later. Calls may nest.
    bool Together(const std::function<void()>& writes);
    // Retries the kept writes when kRetryInterval has passed since the last try.
    void Retry();

    // The newest kept write of `key` or a kept removal of every key; null when there is none.
    const PendingWrite* Latest(std::string_view key) const;
    std::size_t KeptCount() const { return kept_.size(); }

private:
    enum class Mode { Direct, Transaction, Keep, Refuse };

    int Execute(const StoreWrite& write);
    bool Flush(bool force);
    void StartGroup();
    bool FinishGroup();
    void NoteFailure(int rc, const std::string& what);

    Database& db_;
    std::chrono::milliseconds closingWait_;
    std::vector<PendingWrite> kept_;
    Mode mode_ = Mode::Direct;
    int depth_ = 0;
    bool groupFailed_ = false;
    bool lastFailureWasLock_ = false;
    std::string lastReason_;  // of the last failed statement
    bool failureReported_ = false;  // since the queue last drained
    std::chrono::steady_clock::time_point lastTry_{};
};

// Where store failures are written: standard error unless a test installs another sink;
// nullptr restores standard error.
void SetStoreFailureSink(std::function<void(std::string_view)> sink);
void ReportStoreFailure(std::string_view line);

}  // namespace engine::persistence
