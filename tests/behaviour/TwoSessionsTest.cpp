#include <stdexcept>

#include "GameHarness.h"

// One process runs one game at a time, because the managers' Instance fields are process-wide: a
// second session while the first lives is refused at once and leaves the first as it was; once the
// first has gone, the next one plays on its own store.
TEST(TwoSessions, TheSecondIsRefusedWhileTheFirstLivesThenPlaysOnItsOwnStore) {
    auto first = std::make_unique<GameHarness>(std::map<std::string, int>{{"Level", 3}});
    first->pastSplash();
    try {
        GameHarness second({{"Level", 7}});
        FAIL() << "a second session was made while the first lives";
    } catch (const std::logic_error& refused) {
        EXPECT_NE(std::string(refused.what()).find("one game at a time"), std::string::npos) << refused.what();
    }
    EXPECT_EQ(first->state()["labels"]["start_level"], "Level 3");
    ASSERT_TRUE(first->tap("start"));
    first->wait(2.0);
    ASSERT_TRUE(first->tap("top"));
    EXPECT_EQ(first->state()["stored"]["Level"], 3);
    first.reset();

    GameHarness second({{"Level", 7}});
    second.pastSplash();
    EXPECT_EQ(second.state()["labels"]["start_level"], "Level 7");
    ASSERT_TRUE(second.tap("start"));
    second.wait(2.0);
    EXPECT_TRUE(second.tap("top"));
    EXPECT_EQ(second.state()["stored"], (nlohmann::json{{"EverPlayed", 1}, {"Level", 7}}));
}
