/*
 * Backs the store tests with objects that hold a folder, a log sink, a database connection or a
 * forked child until they are destroyed. A setup step that fails is reported through ADD_FAILURE,
 * which does not stop the test. Parent and child talk in whole ints over two pipes, one each way,
 * opened before the fork; each side then closes the ends it does not use. Kill and Wait both reap
 * the child, and the destructor kills it if neither has run.
 */
#include "StoreTestSupport.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/persistence/WriteQueue.h"

namespace store_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nc-store-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs the string's own buffer.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

FailureCapture::FailureCapture() {
    engine::persistence::SetStoreFailureSink([this](std::string_view line) { lines_.emplace_back(line); });
}

// Clears the sink, which holds a pointer to this object, and restores no earlier one: captures
// must not overlap.
FailureCapture::~FailureCapture() { engine::persistence::SetStoreFailureSink(nullptr); }

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(text_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

RawDb::RawDb(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    sqlite3_busy_timeout(db_, 5000);
}

RawDb::~RawDb() { sqlite3_close(db_); }

int RawDb::Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

// A failed statement gives "" just as a missing row or a NULL does. The text belongs to the
// statement, so it is copied before the finalize.
std::string RawDb::Scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return result;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SendInt(int fd, int value) {
    [[maybe_unused]] ssize_t n = write(fd, &value, sizeof value);
}

bool ReceiveInt(int fd, int& value) { return read(fd, &value, sizeof value) == sizeof value; }

void ChildProcess::Start() {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) ADD_FAILURE() << "pipe failed";
    parentRead_ = up[0];
    childWrite_ = up[1];
    childRead_ = down[0];
    parentWrite_ = down[1];
    // Flush before forking so buffered output is not written twice.
    std::cout.flush();
    std::clog.flush();
    pid_ = fork();
    if (pid_ < 0) ADD_FAILURE() << "fork failed";
    if (pid_ == 0) {
        close(parentRead_);
        close(parentWrite_);
    }
}

// If the parent kept the child's write end open, a dead child would not end the stream and ReadInt
// would wait out its timeout.
void ChildProcess::AfterFork() {
    close(childRead_);
    close(childWrite_);
}

ChildProcess::~ChildProcess() {
    if (!reaped_ && pid_ > 0) Kill();
    close(parentRead_);
    close(parentWrite_);
}

bool ChildProcess::ReadInt(int& value, int timeoutMs) {
    pollfd p{parentRead_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    return ReceiveInt(parentRead_, value);
}

void ChildProcess::WriteInt(int value) { SendInt(parentWrite_, value); }

bool ChildProcess::Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    // False when the child had already exited by itself: the signal then changes nothing and the
    // status is that of the exit.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int ChildProcess::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace store_test
