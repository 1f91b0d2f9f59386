#pragma once
// One running game per profile. Two instances on one profile would each keep their own coins in
// memory and overwrite each other's progress, so the second one waits briefly (the first may be
// quitting) and then refuses to start with a message naming the profile and the holder.
//
// The lock is an advisory flock() on "nightchase.lock" in the profile folder. The kernel drops it
// when its holder dies, however it dies, so a crash never leaves a stale lock behind.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::persistence {

class ProfileLock {
public:
    static constexpr const char* kFileName = "nightchase.lock";

    // Takes the lock of `folder` (which must exist), retrying until `wait` has passed.
    // Returns nullptr and sets `error` to a message for the player when it is still held.
    static std::unique_ptr<ProfileLock> Acquire(const std::filesystem::path& folder,
                                                std::chrono::milliseconds wait,
                                                std::string& error);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    ProfileLock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}

    std::filesystem::path folder_;
    int fd_;
};

}  // namespace engine::persistence
