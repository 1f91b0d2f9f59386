/*
 * Holds an exclusive flock() on a file in the profile folder for as long as a ProfileLock object
 * lives. Acquire opens the file, retries the lock until the deadline, then records the process id
 * and hands the descriptor to the new object, whose destructor closes it and so frees the lock.
 * When the wait runs out, the recorded id is read back to name the holder.
 */
#include "platform/persistence/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

namespace engine::persistence {

namespace {
constexpr auto kRetryInterval = std::chrono::milliseconds(50);

bool TryLock(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }

// The holder writes its process id into the lock file; it is only ever used in messages.
void WriteHolderPid(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, so a shorter id leaves no old digits: "987\n" written over "12345\n" would
    // otherwise leave "987\n5\n".
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
}

std::string ReadHolderPid(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string_view pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
    return std::string(pid);
}
}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::Acquire(const std::filesystem::path& folder,
                                                  std::chrono::milliseconds wait,
                                                  std::string& error) {
    const auto file = folder / kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game closes it.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open the profile lock \"" + file.string() + "\": " + std::strerror(errno);
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!TryLock(fd)) {
        // EWOULDBLOCK means the lock is held elsewhere and EINTR that a signal broke in; both are
        // retried, while other errors end the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = "cannot lock the profile \"" + folder.string() + "\": " + std::strerror(errno);
            close(fd);
            return nullptr;
        }
        // Tested after a failed try, so a `wait` of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) {
            const std::string holder = ReadHolderPid(fd);
            error = "the profile \"" + folder.string() + "\" is in use by another running Night Chase" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; close that one, or start this one with --profile DIR";
            close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    WriteHolderPid(fd);
    return std::unique_ptr<ProfileLock>(new ProfileLock(folder, fd));
}

ProfileLock::~ProfileLock() { close(fd_); }

}  // namespace engine::persistence
