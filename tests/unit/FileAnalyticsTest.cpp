#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "backends/sandbox_ads/FileAnalytics.h"

namespace {

namespace fs = std::filesystem;

class FileAnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.collect = true;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::vector<std::string> events() {
        std::ifstream in(dir / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    const fs::path dir =
        fs::path(testing::TempDir()) /
        ("analytics_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::Log log;
};

TEST_F(FileAnalyticsTest, FirstInitialiseOfEachRunAppendsOneSessionStart) {
    for (int run = 1; run <= 2; ++run) {
        FileAnalytics analytics(dir, log);
        analytics.initialize();
        analytics.initialize();
        EXPECT_EQ(events().size(), static_cast<std::size_t>(run));
    }
    const std::regex sessionStart(R"(\{"event":"session_start","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})");
    for (const std::string& line : events()) EXPECT_TRUE(std::regex_match(line, sessionStart)) << line;
    EXPECT_TRUE(log.takeCollected().empty());
}

TEST_F(FileAnalyticsTest, ConfCanSwitchItOff) {
    write(dir / "analytics.conf", "# no tracking here\nenabled=0\n");
    FileAnalytics(dir, log).initialize();
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(log.takeCollected().empty());
}

TEST_F(FileAnalyticsTest, UnknownConfLineIsReportedAndIgnored) {
    write(dir / "analytics.conf", "enabled=1\nenabled=maybe\n");
    FileAnalytics(dir, log).initialize();
    EXPECT_EQ(events().size(), 1u);
    const auto lines = log.takeCollected();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("line 2"), std::string::npos) << lines[0].text;
}

TEST_F(FileAnalyticsTest, UnwritableFolderGivesOneWarning) {
    const fs::path notAFolder = dir / "data";
    write(notAFolder, "");
    FileAnalytics analytics(notAFolder, log);
    analytics.initialize();
    analytics.initialize();
    const auto lines = log.takeCollected();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
}

}  // namespace
