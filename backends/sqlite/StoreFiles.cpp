#include "backends/sqlite/StoreFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "backends/sqlite/SettingsFile.h"

namespace {

namespace fs = std::filesystem;

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::optional<std::string> NotAFile(const std::string& path, bool followLinks) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        const std::string target = fs::read_symlink(path, error).string();
        const std::string link = "it is a symbolic link to \"" + target + "\"";
        if (stat(path.c_str(), &info) != 0)
            return errno == ELOOP ? "it is a symbolic link loop" : link + ", which does not exist";
        if (!followLinks) return link;
    }
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return "it is " + KindOf(info.st_mode);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> MoveAside(const std::string& path, const std::string& label,
                                   const std::vector<std::string>& suffixes) {
    const std::string first = path + "." + label + "-" + UtcStamp();
    std::string stem = first;
    const auto taken = [&] {
        for (const std::string& suffix : suffixes)
            if (Exists(stem + suffix)) return true;
        return false;
    };
    for (int copy = 2; taken(); ++copy) stem = first + "-" + std::to_string(copy);
    std::vector<std::string> moved;
    for (const std::string& suffix : suffixes) {
        if (!Exists(path + suffix)) continue;
        if (renameat2(AT_FDCWD, (path + suffix).c_str(), AT_FDCWD, (stem + suffix).c_str(),
                      RENAME_NOREPLACE) != 0)
            ThrowErrno("cannot rename \"" + path + suffix + "\" to \"" + stem + suffix + "\"");
        moved.push_back(stem + suffix);
    }
    return moved;
}

std::string QuotedList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += "\"" + names[i] + "\"";
    }
    return list;
}
