/*
 * Provides the temporary folders, forked children and file helpers that the settings store tests
 * are built on. A child runs its body with the write end of a pipe and the parent reads the other
 * end, so a store can be killed or starved of disk space without harming the test program. The
 * file helpers damage files on purpose or describe a folder as text, which lets a test compare its
 * state before and after. The fixture ties a folder to a collecting log and opens stores on it.
 */
#include "tests/unit/SqliteTestSupport.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "backends/sqlite/SqliteHandle.h"
#include "backends/sqlite/SqliteSettingsStore.h"
#include "tests/unit/SqliteStoreReport.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the real path.
    std::string pattern = (fs::path(testing::TempDir()) / "settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

// Entries of a folder without write permission cannot be removed, so the owner's rights are
// restored before remove_all.
TempFolder::~TempFolder() {
    std::error_code error;
    // Tests leave read-only folders behind them.
    for (const auto& entry : fs::recursive_directory_iterator(path_, error))
        if (entry.is_directory(error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

ChildProcess::ChildProcess(const std::function<void(int out)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        close(fds[0]);
        int status = 0;
        try {
            body(fds[1]);
        } catch (...) {
            // An exception must not unwind into the test code that was copied by fork; it becomes
            // a nonzero status that wait() returns.
            status = 1;
        }
        _exit(status);
    }
    // The parent has to drop its copy of the write end, or readToEnd would wait forever for an end
    // of file.
    close(fds[1]);
    in_ = fds[0];
}

ChildProcess::~ChildProcess() {
    // After wait() pid_ is -1, and signalling pid -1 would reach every process the user may
    // signal.
    if (pid_ > 0) kill();
    close(in_);
}

// A pipe may deliver fewer bytes than asked for, so it reads on until the count is met. The text
// comes back shorter at end of file or on an error.
std::string ChildProcess::read(std::size_t bytes) {
    std::string text(bytes, '\0');
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(in_, text.data() + got, bytes - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
}

// A chunk is empty only when nothing more came: 5000 bytes arrive as 4096, then 904, then an empty
// chunk that ends the loop.
std::string ChildProcess::readToEnd() {
    std::string text;
    for (std::string chunk = read(4096); !chunk.empty(); chunk = read(4096)) text += chunk;
    return text;
}

// Call this before wait(), while pid_ still names the child. Waiting right away means the process
// is gone, along with its locks, when this returns.
void ChildProcess::kill() {
    ::kill(pid_, SIGKILL);
    wait();
}

// The child is reaped once; later calls return the stored status.
int ChildProcess::wait() {
    if (pid_ > 0) waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
}

// write may take just part of the text, so the rest is sent again from where it stopped.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) throw std::runtime_error("write to the parent failed");
        done += static_cast<std::size_t>(n);
    }
}

void FillTheDisk() {
    // Going over the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write fails with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit is lowered. It applies to files and not to pipes, so a child can still
    // send its report.
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Opening for both reading and writing keeps the bytes around the patch; the file has to exist
// already.
void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream << bytes;
}

std::string IntegrityOf(const fs::path& file) {
    return SqliteDatabase(file.string(), SQLITE_OPEN_READONLY).queryText("PRAGMA integrity_check");
}

std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // symlink_status looks at the link itself, so dangling and looping links can be described
        // as well.
        const fs::file_status status = entry.symlink_status();
        std::string& told = contents[entry.path().filename().string()];
        if (fs::is_symlink(status)) {
            told = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            const std::string bytes = FileBytes(entry.path());
            told = std::to_string(bytes.size()) + " bytes, digest " +
                   std::to_string(std::hash<std::string>()(bytes));
        } else if (fs::is_directory(status)) {
            told = "directory {";
            for (const auto& [name, inner] : FolderContents(entry.path())) told += name + ": " + inner + "; ";
            told += "}";
        } else {
            told = fs::is_fifo(status) ? "named pipe" : "special file";
        }
    }
    return contents;
}

testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" does not contain \"" << part << "\"";
}

std::unique_ptr<engine::SettingsStore> SqliteStoreTest::open() {
    return OpenSettingsStore(dataDir(), log_);
}

// Hands over the warnings gathered since the last call, so a test can check one phase at a time.
std::vector<std::string> SqliteStoreTest::warnings() {
    return WarningsOf(log_.takeCollected());
}
