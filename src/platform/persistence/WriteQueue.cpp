/*
 * Sends a store's writes to SQLite and keeps those that fail in an ordered list until they can be
 * stored. mode_ decides what Write does: outside a group it executes at once, while Together
 * switches it for the length of its callback to an open transaction, to keeping, or to refusing.
 * Flush replays the whole list in one transaction, so order is preserved and a failed try leaves
 * the list as it was. Failing steps leave lastReason_ and lastFailureWasLock_ behind, from which
 * the messages and the choice between keeping and refusing a group are made.
 */
#include "platform/persistence/WriteQueue.h"

#include <sqlite3.h>

#include <cstdio>
#include <type_traits>
#include <utility>

#include "platform/persistence/SqliteDatabase.h"

namespace engine::persistence {

namespace {

// Never destroyed: a store closing at exit may still report through it.
std::function<void(std::string_view)>& FailureSink() {
    static auto* sink = new std::function<void(std::string_view)>();
    return *sink;
}

bool IsLockFailure(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Binds and steps one kept write.
struct Binder {
    StatementRun& run;
    // A write without a value, such as a delete, has no ?2 to bind.
    void operator()(std::monostate) const {}
    void operator()(std::int64_t v) const { run.BindInt64(2, v); }
    void operator()(double v) const { run.BindDouble(2, v); }
    void operator()(std::string_view v) const { run.BindText(2, v); }
};

}  // namespace

// Copies the key and any text, because the views in `write` need only last for the call to Write.
PendingWrite PendingWrite::Of(const StoreWrite& write) {
    PendingWrite kept{write.statement, std::string(write.key), {}, write.clearsAll};
    std::visit([&kept](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string_view>)
            kept.value = std::string(v);
        else
            kept.value = v;
    }, write.value);
    return kept;
}

// The result points into this object's strings, so it must be used before kept_ changes; Flush
// uses it within a single Execute.
StoreWrite PendingWrite::View() const {
    StoreWrite view{statement, key, {}, clearsAll};
    std::visit([&view](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>)
            view.value = std::string_view(v);
        else
            view.value = v;
    }, value);
    return view;
}

void SetStoreFailureSink(std::function<void(std::string_view)> sink) { FailureSink() = std::move(sink); }

void ReportStoreFailure(std::string_view line) {
    const std::string text = "nightchase: " + std::string(line);
    if (FailureSink()) {
        FailureSink()(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

WriteQueue::WriteQueue(Database& db, std::chrono::milliseconds closingWait) : db_(db), closingWait_(closingWait) {}

WriteQueue::~WriteQueue() {
    // Flush(true) ignores the retry interval, and the longer closingWait_ replaces the short wait
    // used during play. On failure kept_ is untouched, so its size is the number lost.
    if (kept_.empty()) return;
    db_.SetBusyTimeout(closingWait_);
    if (!Flush(true))
        ReportStoreFailure(db_.Describe() + ": " + std::to_string(kept_.size()) +
                           " writes could not be saved before the game closed; they are lost");
}

// Turns SQLITE_DONE into SQLITE_OK so that callers test for one success value. lastReason_ changes
// only on failure.
int WriteQueue::Execute(const StoreWrite& write) {
    StatementRun run(db_.At(write.statement));
    if (!write.clearsAll) run.BindText(1, write.key);
    std::visit(Binder{run}, write.value);
    const int rc = run.Step();
    if (rc == SQLITE_DONE) return SQLITE_OK;
    // Now, before the statement is reset: the reason includes what the system said.
    lastReason_ = db_.FailureReason(rc);
    return rc;
}

// Expects lastReason_ to be set already by Execute. One outage gives one report: failureReported_
// stays set until Flush empties the queue, while the lock flag is updated on each call.
void WriteQueue::NoteFailure(int rc, const std::string& what) {
    lastFailureWasLock_ = IsLockFailure(rc);
    if (failureReported_) return;
    failureReported_ = true;
    ReportStoreFailure(db_.Describe() + ": " + what + " failed (" + lastReason_ + ")" +
                       "; kept, the game tries again");
}

void WriteQueue::Write(const StoreWrite& write) {
    switch (mode_) {
        // Dropped without a message: StartGroup has already reported the refusal, and FinishGroup
        // returns false for it.
        case Mode::Refuse: return;
        case Mode::Keep: kept_.push_back(PendingWrite::Of(write)); return;
        case Mode::Transaction:
            // The first failure marks the group, which keeps FinishGroup from committing; later
            // failures in the same group are not reported again.
            if (int rc = Execute(write); rc != SQLITE_OK && !groupFailed_) {
                groupFailed_ = true;
                ReportStoreFailure(db_.Describe() + ": writing \"" + std::string(write.key) + "\" failed (" +
                                   lastReason_ + ")");
            }
            return;
        case Mode::Direct: break;
    }
    // Executing directly here would let this write overtake older ones, and their replay could
    // then put an old value over it. With a last try 100 ms ago it is just appended; after 600 ms
    // the whole list is tried.
    if (!kept_.empty()) {
        kept_.push_back(PendingWrite::Of(write));  // behind the older ones, to keep the order
        Flush(false);
        return;
    }
    if (int rc = Execute(write); rc != SQLITE_OK) {
        // Starts the retry interval, so the next writes do not each wait for the same lock.
        lastTry_ = std::chrono::steady_clock::now();
        const std::string what = (write.clearsAll ? std::string("removing every key")
                                                  : "writing \"" + std::string(write.key) + "\"");
        kept_.push_back(PendingWrite::Of(write));
        NoteFailure(rc, what);
    }
}

// True means nothing is left waiting. Must not be called with a transaction open, since it begins
// its own.
bool WriteQueue::Flush(bool force) {
    if (kept_.empty()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastTry_ < kRetryInterval) return false;
    lastTry_ = now;
    if (int rc = db_.Execute("BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        lastFailureWasLock_ = IsLockFailure(rc);
        lastReason_ = db_.FailureReason(rc);
        return false;
    }
    for (const PendingWrite& write : kept_) {
        if (int rc = Execute(write.View()); rc != SQLITE_OK) {
            lastFailureWasLock_ = IsLockFailure(rc);
            // Undoes the writes replayed so far; all of them remain in kept_ and the next try
            // starts from the first. Execute has already saved the reason.
            db_.Execute("ROLLBACK");
            return false;
        }
    }
    if (int rc = db_.Execute("COMMIT"); rc != SQLITE_OK) {
        lastFailureWasLock_ = IsLockFailure(rc);
        lastReason_ = db_.FailureReason(rc);
        // A COMMIT that fails with SQLITE_BUSY leaves the transaction open, and the next BEGIN
        // would then fail.
        db_.Execute("ROLLBACK");
        return false;
    }
    ReportStoreFailure(db_.Describe() + ": the " + std::to_string(kept_.size()) +
                       " writes kept since the failure are saved");
    kept_.clear();
    failureReported_ = false;
    return true;
}

void WriteQueue::Retry() {
    // Inside a group a flush would either begin a second transaction or, in Keep mode, store the
    // first part of the group without the rest.
    if (mode_ == Mode::Direct) Flush(false);
}

const PendingWrite* WriteQueue::Latest(std::string_view key) const {
    // Searches from the newest back. After a kept write of "a" and then a removal of every key,
    // "a" finds the removal. The pointer is valid only until kept_ changes.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
        if (it->clearsAll || it->key == key) return &*it;
    return nullptr;
}

// Older kept writes go first; behind a lock the group is kept after them, on a store that
// cannot write it is refused.
void WriteQueue::StartGroup() {
    groupFailed_ = false;
    if (!Flush(true)) {
        mode_ = lastFailureWasLock_ ? Mode::Keep : Mode::Refuse;
        if (mode_ == Mode::Refuse)
            ReportStoreFailure(db_.Describe() + ": a purchase was refused: the store cannot save (" + lastReason_ +
                               "; " + std::to_string(kept_.size()) + " earlier writes are waiting)");
        return;
    }
    // BEGIN IMMEDIATE takes the write lock before the callback runs, so a held lock shows up while
    // the group can still be kept whole.
    if (int rc = db_.Execute("BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        mode_ = IsLockFailure(rc) ? Mode::Keep : Mode::Refuse;
        if (mode_ == Mode::Refuse)
            ReportStoreFailure(db_.Describe() + ": a purchase was refused: " + db_.FailureReason(rc));
        return;
    }
    mode_ = Mode::Transaction;
}

bool WriteQueue::FinishGroup() {
    // Resets the mode first, so each return below leaves later writes going directly.
    const Mode mode = std::exchange(mode_, Mode::Direct);
    switch (mode) {
        case Mode::Keep:
            // The group counts as a try, so the next unforced one waits a full interval. The
            // number reported includes older kept writes.
            lastTry_ = std::chrono::steady_clock::now();
            ReportStoreFailure(db_.Describe() + ": another program holds the store's lock; " +
                               std::to_string(kept_.size()) + " writes are kept until it lets go");
            failureReported_ = true;
            return true;
        case Mode::Refuse: return false;
        case Mode::Direct: return true;
        case Mode::Transaction: break;
    }
    if (!groupFailed_) {
        if (int rc = db_.Execute("COMMIT"); rc == SQLITE_OK) return true;
        else ReportStoreFailure(db_.Describe() + ": a purchase was refused: " + db_.FailureReason(rc));
    } else {
        ReportStoreFailure(db_.Describe() + ": a purchase was refused, nothing of it is saved");
    }
    db_.Execute("ROLLBACK");
    return false;
}

bool WriteQueue::Together(const std::function<void()>& writes) {
    // A nested call joins the outer group, without a BEGIN or COMMIT of its own. Its true is
    // provisional: the outer COMMIT can still fail.
    if (depth_ > 0) {
        writes();
        return mode_ != Mode::Refuse && !groupFailed_;
    }
    StartGroup();
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth depth(depth_);
        writes();
    }
    return FinishGroup();
}

}  // namespace engine::persistence
