// Without a speech service the desktop's speech backend warns once and stays silent.
#ifdef TWO_REPLIES_SPEECHD
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/speechd/SpeechDispatcher.h"

TEST(SpeechDispatcher, NoServiceWarnsOnceAndSaysNothing) {
    // An address nothing listens at: no daemon is reached or started.
    setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/two-replies-speechd.sock", 1);
    engine::Log log;
    log.collect = true;
    {
        SpeechDispatcher speech(log);
        EXPECT_TRUE(log.takeCollected().empty()) << "nothing is opened before the first utterance";
        speech.speak("Level 0.", false);
        speech.speak("Answer 1: 32.", true);
    }
    const auto lines = log.takeCollected();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("No speech service"), std::string::npos) << lines[0].text;
    unsetenv("SPEECHD_ADDRESS");
}
#endif
