// CPU time of each frame (events, step, draw on this thread) while the geography quiz is won
// in a real window at 540 x 960: its opening, five answers and the win screen, with the stage
// drawn behind the chat. Prints p50, p99 and the slowest frame, for all frames and for those with
// his typing dots animating; --quick plays the first answer
// only. Run it under xvfb-run, once per renderer (SDL_RENDER_DRIVER=software).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/support/WindowedGame.h"
#include "flow/UIManager.h"
#include "support/WinningPath.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kGeographyQuiz = 6;

double percentileMs(std::vector<std::int64_t> micros, double share) {
    std::sort(micros.begin(), micros.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1) + 0.5);
    return static_cast<double>(micros[at]) / 1000;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();  // the display's client libraries keep blocks of their own
#endif
    WindowedGame game(kGeographyQuiz);
    if (!game.window()) {
        std::fprintf(stderr, "frame_times: no window (%s)\n", SDL_GetError());
        return std::getenv("DISPLAY") ? 1 : 0;  // nothing to measure without a display
    }
    std::vector<std::int64_t> frames, typing;  // typing: while his dots animate
    const auto record = [&frames, &typing](std::int64_t micros) {
        frames.push_back(micros);
        if (UIManager::Instance && UIManager::Instance->_typingBubble->activeInHierarchy())
            typing.push_back(micros);
    };
    game.press("start");
    game.play(2, record);
    const std::vector<std::string> presses = WinningPath(kGeographyQuiz);
    for (std::size_t i = 0; i < (quick ? 1 : presses.size()); ++i) {
        if (!game.press(presses[i])) {
            std::fprintf(stderr, "frame_times: the press '%s' was ignored\n", presses[i].c_str());
            return 1;
        }
        game.play(6, record);
    }
    if (!quick) game.play(5, record);  // the win screen counts its coins up
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    std::printf("renderer %-9s %zu frames | cpu per frame p50 %.2f ms p99 %.2f ms max %.2f ms\n",
                driver ? driver : "default", frames.size(), percentileMs(frames, 0.5),
                percentileMs(frames, 0.99), percentileMs(frames, 1.0));
    if (!typing.empty())
        std::printf("renderer %-9s %zu frames with the typing dots | p50 %.2f ms p99 %.2f ms max %.2f ms\n",
                    driver ? driver : "default", typing.size(), percentileMs(typing, 0.5),
                    percentileMs(typing, 0.99), percentileMs(typing, 1.0));
    return 0;
}
