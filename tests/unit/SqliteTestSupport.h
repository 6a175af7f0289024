// Folders, files and child processes for the settings store tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <ios>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Services.h"

// A fresh folder under the test temp dir, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A forked copy of the test process that runs body and leaves with _exit, so it never returns
// into the test program. What body writes to its end of the pipe, the parent reads.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void(int out)>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Blocks until the child has written that many bytes or has closed its end.
    std::string read(std::size_t bytes);
    std::string readToEnd();
    void kill();
    // The wait status, as waitpid gives it.
    int wait();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int status_ = 0;
};

void WriteAll(int fd, const std::string& text);
// From now on no file this process writes may grow past its first byte, as on a full disk.
void FillTheDisk();
std::string FileBytes(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
void Overwrite(const std::filesystem::path& file, std::streamoff offset, const std::string& bytes);
std::string IntegrityOf(const std::filesystem::path& file);

// Every entry of a folder by name, told by what it is and holds (a digest of a file's bytes, a
// link's target, a directory's own contents), read without opening anything but regular files.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);

testing::AssertionResult Contains(const std::string& text, const std::string& part);

// A data folder in a temp folder of its own, and a log that keeps what the store warns.
class SqliteStoreTest : public testing::Test {
protected:
    SqliteStoreTest() { log_.collect = true; }
    // Two levels down, so opening also makes the missing folders.
    std::string dataDir() const { return (folder_.path() / "game" / "data").string(); }
    std::filesystem::path file() const { return std::filesystem::path(dataDir()) / "settings.db"; }
    std::unique_ptr<engine::SettingsStore> open();
    std::vector<std::string> warnings();

    TempFolder folder_;
    engine::Log log_;
};
