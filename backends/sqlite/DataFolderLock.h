// One running game per data folder: a lock the kernel holds on the folder itself, so it ends with
// the process however the process ends, and no file is made for it.
#pragma once

#include <string>

class DataFolderLock {
public:
    // Throws engine::DataFolderInUse while another process holds the folder. A folder that cannot
    // be opened is not locked: nothing could be stored in it anyway.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock& operator=(DataFolderLock&&) = delete;

private:
    int fd_ = -1;
};
