// SDL_mixer output on SDL's dummy audio driver: no sound card needed.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backends/sdl/MixerAudio.h"
#include "platform/Log.h"

namespace {

// Half a second of a quiet square wave, 16-bit mono PCM.
void writeWav(const std::filesystem::path& path) {
    // 22050 samples a second for half a second makes 11025 samples, and at two bytes each 22050
    // bytes of data.
    constexpr std::uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own 8 bytes, so it is the other 36 bytes of the 44-byte header
    // plus the data.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // The commas evaluate left to right, so the fields land in the order the format needs: chunk
    // size, PCM, one channel, rate, bytes per second, bytes per sample, bits.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    // The sign flips every 50 samples: 0 to 49 are low and 50 to 99 high, so a wave is 100
    // samples, about 220 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 3000 : static_cast<std::uint16_t>(-3000));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when its audio starts, so it has to be set before a test opens the
        // output.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        assets =
            std::filesystem::temp_directory_path() / ("two_replies_audio_tests_" + std::to_string(getpid()));
        std::filesystem::create_directories(assets / "sounds");
        writeWav(assets / "sounds" / "pop.wav");
        writeWav(assets / "sounds" / "music.wav");
        log.collect = true;
    }
    std::size_t warnings() { return log.takeCollected().size(); }

    std::filesystem::path assets;
    engine::Log log;
};

TEST_F(AudioTest, EffectsOverlapOnTheirOwnChannels) {
    auto audio = OpenMixerAudio(assets.string(), log);
    ASSERT_TRUE(audio);
    audio->playEffect("pop", 1.0f);
    audio->playEffect("pop", 0.5f);
    // Channel -1 asks for the count over all channels; 1 here would mean the second effect had
    // replaced the first.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(AudioTest, MusicLoopsOnTheMusicChannel) {
    auto audio = OpenMixerAudio(assets.string(), log);
    ASSERT_TRUE(audio);
    audio->playMusic("music", 0.45f, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 58);  // 0.45 of the mixer's 128, rounded
}

// While the window is minimised the music and the effects stand still, and go on from there.
TEST_F(AudioTest, PausedAudioStandsStillAndResumes) {
    // The music is asked for before open(), and must be playing once the output exists.
    DeferredAudio audio(assets.string(), log);
    audio.playMusic("music", 0.45f, true);
    audio.open();
    audio.playEffect("pop", 1.0f);
    audio.setPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.setPaused(true);  // said again each frame while minimised
    // One resume has to undo both pauses, so pausing is a state and not a count.
    audio.setPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // SDL_mixer calls paused music playing too, which is why the paused state is checked
    // separately above.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(AudioTest, AMissingClipWarnsOnceAndStaysSilent) {
    auto audio = OpenMixerAudio(assets.string(), log);
    ASSERT_TRUE(audio);
    audio->playEffect("nosuchclip", 1.0f);
    audio->playEffect("nosuchclip", 1.0f);
    audio->playMusic("nosuchmusic", 1.0f, true);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Three requests but two missing names: the second "nosuchclip" adds no warning.
    EXPECT_EQ(warnings(), 2u);
}

TEST_F(AudioTest, NoAudioDeviceIsOneWarningAndNoOutput) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(OpenMixerAudio(assets.string(), log), nullptr);
    EXPECT_EQ(warnings(), 1u);
}

}  // namespace
