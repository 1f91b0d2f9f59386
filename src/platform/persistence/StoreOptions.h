#pragma once
// How the durable stores trade write cost for safety, and how long they wait for one another.
#include <chrono>
#include <memory>

#include "platform/persistence/ProfileLock.h"

namespace engine::persistence {

// Both levels run SQLite in WAL mode and commit every write on its own, so a write that has
// returned is in the operating system's hands and survives the game being killed or crashing.
// Measured by bench/persistence on the development machines: 25 us per write with AppCrash,
// 170 us with PowerLoss. A coin picked up mid-match writes "Money" inside a frame whose game
// logic has 0.17 ms, so the game uses AppCrash.
enum class Durability {
    // synchronous=NORMAL: commits do not wait for the disk. A power loss or kernel crash may
    // lose the writes the kernel had not yet flushed (at most its ~30 s write-back delay);
    // the file itself stays consistent.
    AppCrash,
    // synchronous=FULL: each commit waits for the disk (one fdatasync of the WAL), so it also
    // survives a power loss.
    PowerLoss,
};

struct StoreOptions {
    Durability durability = Durability::AppCrash;
    // How long opening the store, and the last try of kept writes when it closes, wait for
    // another connection that holds the database's write lock. Ours hold it for well under a
    // millisecond.
    std::chrono::milliseconds busyTimeout{2000};
    // Kept alive by the store: the profile stays locked for as long as its stores exist.
    std::shared_ptr<const ProfileLock> profileLock;
    // How long a write during play waits for that lock before it is kept to retry later
    // (WriteQueue.h): with a retry's wait, a frame is never held up past 100 ms.
    std::chrono::milliseconds writeWait{40};
};

}  // namespace engine::persistence
