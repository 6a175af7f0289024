/*
 * Takes an exclusive flock on the folder's descriptor and holds it for as long as the descriptor
 * stays open.
 */
#include "backends/sqlite/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Services.h"

DataFolderLock::DataFolderLock(const std::string& folder)
    : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    // errno is read before close, which may overwrite it.
    const bool held = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
    // A file system without flock leaves the folder unguarded rather than the game unplayable.
    if (held)
        throw engine::DataFolderInUse("Two Replies is already running with the data folder \"" + folder +
                                      "\". Close it before starting the game again.");
}

DataFolderLock::~DataFolderLock() {
    // Closing drops the lock; a moved-from object holds -1 and closes nothing.
    if (fd_ >= 0) close(fd_);
}
