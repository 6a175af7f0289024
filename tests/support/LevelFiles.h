// Level files read at test time through the build's parser and check: the shipped ones, for tests of
// a property of every shipped level whatever its words, and the tests' own fixtures in
// tests/content/fixtures/levels/, played in place of the shipped levels of their numbers by tests
// that need a conversation that does not change when a writer edits the game's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/LevelTables.h"
#include "content/compiler/ChatCheck.h"

namespace level_files {

inline CheckedFile Checked(const std::filesystem::path& path) {
    CheckedFile checked = CheckChatFile(path.string(), {});
    if (checked.faults.anyFault()) throw std::runtime_error(checked.faults.Format(path.string()));
    return checked;
}

inline std::filesystem::path Numbered(const std::filesystem::path& folder, int level) {
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.path().extension() == ".chat" && LevelOfFileName(file.path().filename().string()) == level)
            return file.path();
    throw std::runtime_error("no level " + std::to_string(level) + " file in " + folder.string());
}

}  // namespace level_files

// content/levels/NN-*.chat as the file says now.
inline CompiledLevel ShippedLevelFile(int level) {
    return std::move(*level_files::Checked(level_files::Numbered(CONTENT_LEVELS_DIR, level)).level);
}
// The catalogue entries the rotation never selects, from content/levels/unplayed.chat.
inline CompiledUnplayed ShippedUnplayedFile() {
    return std::move(*level_files::Checked(std::filesystem::path(CONTENT_LEVELS_DIR) / "unplayed.chat").unplayed);
}

// The fixtures of the given numbers stand in for the shipped levels while this lives.
class FixtureLevels {
public:
    explicit FixtureLevels(std::vector<int> levels = {0, 6}) {
        for (const int level : levels) {
            CompiledLevel& compiled = compiled_[level] =
                std::move(*level_files::Checked(level_files::Numbered(FIXTURE_LEVELS_DIR, level)).level);
            tables_[level] = {compiled.rows, compiled.entry};
            PlayInPlace(level, &tables_[level]);
        }
    }
    ~FixtureLevels() {
        for (const auto& [level, tables] : tables_) PlayInPlace(level, nullptr);
    }
    FixtureLevels(const FixtureLevels&) = delete;
    FixtureLevels& operator=(const FixtureLevels&) = delete;

private:
    std::map<int, CompiledLevel> compiled_;  // the files' texts, which the tables view
    std::map<int, LevelTables> tables_;
};
