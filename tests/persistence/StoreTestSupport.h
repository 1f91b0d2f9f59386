#pragma once
#include "platform/core/Log.h"
// Helpers shared by the store tests: a temporary profile folder, a capture of the log, raw
// SQLite access for damaging files and holding locks, and a child process with pipes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace store_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::log::SetSink([this](std::string_view line) { text_ << line << '\n'; });
    }
    ~LogCapture() { engine::log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> Lines() const;

private:
    std::ostringstream text_;
};

// Collects the lines the stores write to standard error about failed writes while it lives.
class FailureCapture {
public:
    FailureCapture();
    ~FailureCapture();
    FailureCapture(const FailureCapture&) = delete;
    FailureCapture& operator=(const FailureCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// A connection of the test's own to a database file.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs `sql` and returns SQLite's result code.
    int Exec(const std::string& sql);
    // The first column of the first row, as text ("" when there is none).
    std::string Scalar(const std::string& sql);
    sqlite3* Handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// A forked child that runs `body` and then _exits with its result; never returns into the
// test runner. `toParent` and `fromParent` are the pipe ends the child sees.
class ChildProcess {
public:
    template <class Body>
    explicit ChildProcess(Body body) {
        Start();
        if (pid_ == 0) {
            const int code = body(childWrite_, childRead_);
            _exit(code);
        }
        AfterFork();
    }
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Reads one int the child wrote; false at end of stream or after `timeoutMs`.
    bool ReadInt(int& value, int timeoutMs = 10000);
    void WriteInt(int value);
    // Kills with SIGKILL and reaps the child; returns true when it died of that signal.
    bool Kill();
    // Waits for the child to exit by itself; returns its exit code, or -1.
    int Wait();

private:
    void Start();
    void AfterFork();

    pid_t pid_ = -1;
    int parentRead_ = -1, parentWrite_ = -1, childRead_ = -1, childWrite_ = -1;
    bool reaped_ = false;
};

// Child-side pipe helpers.
void SendInt(int fd, int value);
bool ReceiveInt(int fd, int& value);

}  // namespace store_test
