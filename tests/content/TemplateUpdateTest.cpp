// The documented update of the translations (scripts/update-translations, the build's `translations`
// target): a new English line of a level comes into the template and into every .po untranslated, and
// what was translated stays so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/Translation.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The entries a translator still has to write (missing, empty or fuzzy), and how many are done.
struct Counts {
    int translated = 0;
    std::set<std::pair<std::string, std::string>> open;
};
Counts CountOf(const std::string& poText, std::vector<PoProblem>& problems) {
    Counts counts;
    for (const PoEntry& e : ParsePo(poText, problems)) {
        const bool done = !e.fuzzy && !e.strs.empty() && !e.strs[0].empty();
        if (done)
            ++counts.translated;
        else
            counts.open.emplace(e.context, e.id);
    }
    return counts;
}

constexpr const char* kLanguages[] = {"es.po", "pt_BR.po", "de.po", "fr.po"};

TEST(TemplateUpdate, ANewEnglishLineComesInUntranslatedEverywhere) {
    const fs::path root = fs::temp_directory_path() / ("two-replies-template-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content");
    fs::copy(SOURCE_ROOT "/content/levels", root / "content/levels");
    fs::copy(SOURCE_ROOT "/content/translations", root / "content/translations");
    for (const char* dir : {"app", "backends", "conversation", "flow", "packaging", "platform", "results", "scenes", "services",
                            "stage", "web"})
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / dir, root / dir);
    const std::string command = SOURCE_ROOT "/scripts/update-translations " CHATC " " + root.string() + " 2>&1";
    // The files as they are, brought up to date first: a writer's edit not yet translated is no concern here.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<PoProblem> problems;
    std::map<std::string, Counts> before;
    for (const char* po : kLanguages) before[po] = CountOf(Read(root / "content/translations" / po), problems);

    // Level 6's title, whatever it is now, becomes a line no translator has seen.
    fs::path level;
    for (const auto& file : fs::directory_iterator(root / "content/levels"))
        if (file.path().filename().string().starts_with("06-")) level = file.path();
    ASSERT_FALSE(level.empty());
    std::string text = Read(level);
    const std::size_t title = text.find("\ntitle \"");
    ASSERT_NE(title, std::string::npos) << level;
    const std::size_t end = text.find('\n', title + 1);
    const std::size_t quote = text.find('"', title) + 1;
    const std::string oldTitle = text.substr(quote, text.rfind('"', end) - quote);
    text.replace(title + 1, end - title - 1, "title \"A title no translator has seen\"");
    std::ofstream(level) << text;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string context = level.filename().string() + ": title";
    bool inTemplate = false;
    for (const PoEntry& e : ParsePo(Read(root / "content/translations/two-replies.pot"), problems))
        inTemplate = inTemplate || (e.context == context && e.id == "A title no translator has seen");
    EXPECT_TRUE(inTemplate);
    for (const char* po : kLanguages) {
        const std::string poText = Read(root / "content/translations" / po);
        const Translation translation(po, poText);
        EXPECT_EQ(translation.text(context, "A title no translator has seen"), "A title no translator has seen")
            << po << ": the game shows the new line in English";
        const Counts after = CountOf(poText, problems);
        std::set<std::pair<std::string, std::string>> expected = before[po].open;
        expected.erase({context, oldTitle});
        expected.emplace(context, "A title no translator has seen");
        EXPECT_EQ(after.open, expected) << po << ": only the new line waits for its translator";
        EXPECT_GE(after.translated, before[po].translated - 1) << po << ": the rest stays translated";
        EXPECT_GT(after.translated, 0) << po;
    }
    EXPECT_TRUE(problems.empty());
    fs::remove_all(root);
}

}  // namespace
