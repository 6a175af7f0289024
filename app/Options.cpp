#include "app/Options.h"

#include <charconv>
#include <string_view>

#include "content/LevelEntry.h"

namespace {

template <class T>
std::optional<T> number(std::string_view s, T lo, T hi) {
    T v{};
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

const char* UsageText() {
    return R"(Usage: two-replies [options]
Plays Two Replies in a window, or headless for tests and tools.

  --headless            no window: read driver commands on standard input, answer JSON lines
  --script FILE         the real window on the virtual clock, driven by commands from FILE (- for stdin)
  --data-dir DIR        where progress is stored (default: the player's data folder)
  --platform NAME       android, ios or other (default other; the back key quits only on android)
  --seed N              seed of the engine's random source (default 1)
  --fps N               frames per game second of the virtual clock, 1 to 1000 (default 60)
  --ads MODE            the local ad service: fill, nofill, skip, fail or noinit (default fill)
  --window-size WxH     the window's size in pixels (default 540x960)
  --check-content       check every level's script for loose ends and faults, and print a summary
  --check-content FILE...  check .chat files before a build: faults and warnings as file:line: message
  --map N               write level N's conversation map as a Graphviz graph (render with dot -Tsvg)
  --version             print the version
  --help                print this text
)";
}

std::variant<Options, std::string> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        const auto missing = [&] { return "option " + std::string(arg) + " needs a value"; };
        const auto bad = [&](std::string_view v) {
            return "bad value '" + std::string(v) + "' for " + std::string(arg);
        };
        if (arg == "--help" || arg == "-h") {
            o.mode = Options::Mode::Help;
        } else if (arg == "--version") {
            o.mode = Options::Mode::Version;
        } else if (arg == "--headless") {
            o.mode = Options::Mode::Headless;
        } else if (arg == "--check-content") {
            o.mode = Options::Mode::CheckContent;
            while (i + 1 < argc && argv[i + 1][0] != '-') o.contentFiles.emplace_back(argv[++i]);
        } else if (arg == "--script") {
            const auto v = value();
            if (!v) return missing();
            o.mode = Options::Mode::Script;
            o.scriptFile = std::string(*v);
        } else if (arg == "--data-dir") {
            const auto v = value();
            if (!v) return missing();
            if (v->empty()) return bad(*v);
            o.dataDir = std::string(*v);
        } else if (arg == "--platform") {
            const auto v = value();
            if (!v) return missing();
            if (*v == "android") o.platform = engine::RuntimePlatform::Android;
            else if (*v == "ios") o.platform = engine::RuntimePlatform::IPhonePlayer;
            else if (*v == "other") o.platform = engine::RuntimePlatform::Other;
            else return bad(*v);
        } else if (arg == "--seed") {
            const auto v = value();
            if (!v) return missing();
            const auto n = number<std::uint32_t>(*v, 0, UINT32_MAX);
            if (!n) return bad(*v);
            o.seed = *n;
        } else if (arg == "--fps") {
            const auto v = value();
            if (!v) return missing();
            const auto n = number<int>(*v, 1, 1000);
            if (!n) return bad(*v);
            o.fps = *n;
        } else if (arg == "--ads") {
            const auto v = value();
            if (!v) return missing();
            if (*v != "fill" && *v != "nofill" && *v != "skip" && *v != "fail" && *v != "noinit") return bad(*v);
            o.ads = std::string(*v);
        } else if (arg == "--map") {
            const auto v = value();
            if (!v) return missing();
            const auto n = number<int>(*v, 0, kScriptedLevels - 1);
            if (!n) return bad(*v);
            o.mode = Options::Mode::Map;
            o.mapLevel = *n;
        } else if (arg == "--window-size") {
            const auto v = value();
            if (!v) return missing();
            const auto x = v->find('x');
            const auto w = x == std::string_view::npos ? std::nullopt : number<int>(v->substr(0, x), 100, 8192);
            const auto h = x == std::string_view::npos ? std::nullopt : number<int>(v->substr(x + 1), 100, 8192);
            if (!w || !h) return bad(*v);
            o.windowWidth = *w;
            o.windowHeight = *h;
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    return o;
}
