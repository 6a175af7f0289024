#include "app/Options.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <iterator>

#include "content/Language.h"
#include "content/LevelEntry.h"

namespace {

constexpr std::size_t kEchoLength = 60;

template <class T>
std::optional<T> number(std::string_view s, T lo, T hi) {
    T v{};
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// getopt_long's codes: -h for --help, and past every character for the options with no short form.
enum Code : int {
    kHelp = 'h',
    kHeadless = 256,
    kScript,
    kDataDir,
    kPlatform,
    kSeed,
    kFps,
    kAds,
    kWindowSize,
    kCheckContent,
    kMap,
    kLanguage,
    kStrict,
    kPlay,
    kWatch,
    kVersion
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"headless", no_argument, nullptr, kHeadless},
    {"script", required_argument, nullptr, kScript},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"platform", required_argument, nullptr, kPlatform},
    {"seed", required_argument, nullptr, kSeed},
    {"fps", required_argument, nullptr, kFps},
    {"ads", required_argument, nullptr, kAds},
    {"window-size", required_argument, nullptr, kWindowSize},
    {"check-content", no_argument, nullptr, kCheckContent},
    {"map", required_argument, nullptr, kMap},
    {"language", required_argument, nullptr, kLanguage},
    {"strict", no_argument, nullptr, kStrict},
    {"play", required_argument, nullptr, kPlay},
    {"watch", no_argument, nullptr, kWatch},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

std::string nameOf(int code) {
    for (const option& o : kLongOptions)
        if (o.name && o.val == code) return std::string("--") + o.name;
    return "-" + std::string(1, static_cast<char>(code));
}

// The value of one option, stored; or what is wrong with it.
std::optional<std::string> apply(Options& o, int code, std::string_view v) {
    const auto bad = [&] { return "bad value '" + Echo(v) + "' for " + nameOf(code); };
    const auto numberInto = [&]<class T>(T& field, T lo, T hi) -> std::optional<std::string> {
        const auto n = number<T>(v, lo, hi);
        if (!n) return bad();
        field = *n;
        return std::nullopt;
    };
    switch (code) {
        case kScript:
            o.scriptFile = std::string(v);
            break;
        case kDataDir:
            if (v.empty()) return bad();
            o.dataDir = std::string(v);
            break;
        case kPlatform:
            if (v == "android")
                o.platform = engine::RuntimePlatform::Android;
            else if (v == "ios")
                o.platform = engine::RuntimePlatform::IPhonePlayer;
            else if (v == "other")
                o.platform = engine::RuntimePlatform::Other;
            else
                return bad();
            break;
        case kSeed:
            return numberInto(o.seed, 0u, UINT32_MAX);
        case kFps:
            return numberInto(o.fps, 1, 1000);
        case kAds:
            if (v != "fill" && v != "nofill" && v != "skip" && v != "fail" && v != "noinit") return bad();
            o.ads = std::string(v);
            break;
        case kMap:
            if (v.ends_with(".chat")) {
                o.mapFile = std::string(v);
                break;
            }
            return numberInto(o.mapLevel, 0, kScriptedLevels - 1);
        case kLanguage: {
            const auto code = MatchLanguage(v);
            if (!code) return bad() + " (the game speaks en, es, pt-BR, de and fr)";
            o.language = std::string(*code);
            break;
        }
        case kPlay:
            if (v.empty()) return bad();
            o.playFile = std::string(v);
            break;
        case kStrict:
            o.strict = true;
            break;
        case kWatch:
            o.watch = true;
            break;
        case kWindowSize: {
            const auto x = v.find('x');
            const auto w =
                x == std::string_view::npos ? std::nullopt : number<int>(v.substr(0, x), 100, 8192);
            const auto h =
                x == std::string_view::npos ? std::nullopt : number<int>(v.substr(x + 1), 100, 8192);
            if (!w || !h) return bad();
            o.windowSize = Options::Size{*w, *h};
            break;
        }
        default:
            break;
    }
    return std::nullopt;
}

std::optional<Options::Mode> modeOf(int code) {
    switch (code) {
        case kHelp:
            return Options::Mode::Help;
        case kVersion:
            return Options::Mode::Version;
        case kHeadless:
            return Options::Mode::Headless;
        case kScript:
            return Options::Mode::Script;
        case kCheckContent:
            return Options::Mode::CheckContent;
        case kMap:
            return Options::Mode::Map;
        default:
            return std::nullopt;
    }
}

}  // namespace

const char* UsageText() {
    return R"(Usage: two-replies [options]
Plays Two Replies in a window, or headless for tests and tools. Values go as --name VALUE or --name=VALUE.

  --headless            no window: read driver commands on standard input, answer JSON lines
  --script FILE         the real window on the virtual clock, driven by commands from FILE (- for stdin)
  --data-dir DIR        where progress is stored (default: the player's data folder, but with
                        --headless a fresh temporary folder, removed at the end)
  --platform NAME       android, ios or other (default other; the back key quits only on android)
  --seed N              seed of the engine's random source (default 1)
  --fps N               frames per game second of the virtual clock, 1 to 1000 (default 60)
  --ads MODE            the local ad service: fill, nofill, skip, fail or noinit (default fill)
  --language CODE       this run in en, es, pt-BR, de, fr, ja or ar (default: the settings' choice, or the system's)
  --window-size WxH     the window's size in pixels, at most the screen's (default: the last one, or one
                        that fits the screen)
  --check-content       check every level's script for loose ends and faults, and print a summary
  --check-content FILE...  check .chat files before a build: faults and warnings as file:line: message
  --strict              with --check-content: every warning is a fault, as in the build
  --play FILE.chat      play that level file in place of the level of its number, without a build
  --watch               with --play: read the file again when it is saved, replaying the presses so far
  --map N               write level N's conversation map as a Graphviz graph (render with dot -Tsvg)
  --map FILE.chat       the same for a level file, its choices named
  --version             print the version
  --help                print the options and exit
In the window, F11 or Alt+Enter switches to full screen and back, Escape leaves it, Ctrl+Q quits.
)";
}

std::string Echo(std::string_view value) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Cut between characters, never inside one's UTF-8 bytes.
        if (shown >= kEchoLength && (c & 0xC0) != 0x80) return out + "...";
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : nullptr;
            if (!named) std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += named ? named : escaped;
        } else {
            out += static_cast<char>(c);
        }
        if ((c & 0xC0) != 0x80) ++shown;
    }
    return out;
}

std::variant<Options, std::string> ParseOptions(int argc, char** argv) {
    Options o;
    std::optional<int> modeCode;
    optind = 0;  // a fresh scan, however often this is called
    opterr = 0;  // the messages are ours
    for (int code; (code = getopt_long(argc, argv, ":h", kLongOptions, nullptr)) != -1;) {
        const std::string_view given = argv[optind - 1];
        if (code == ':') return "option " + nameOf(optopt) + " needs a value";
        if (code == '?') {
            if (optopt != 0 && given.starts_with("--")) return "option " + nameOf(optopt) + " takes no value";
            return "unknown option '" + Echo(given.substr(0, given.find('='))) + "'";
        }
        if (const auto mode = modeOf(code)) {
            if (modeCode && *modeCode != code)
                return nameOf(*modeCode) + " and " + nameOf(code) + " cannot be used together";
            modeCode = code;
            o.mode = *mode;
        }
        if (auto problem = apply(o, code, optarg ? optarg : "")) return *problem;
    }
    if (o.strict && o.mode != Options::Mode::CheckContent) return "--strict goes with --check-content";
    if (o.watch && o.playFile.empty()) return "--watch goes with --play FILE.chat";
    if (!o.playFile.empty() && o.mode != Options::Mode::Window && o.mode != Options::Mode::Headless &&
        o.mode != Options::Mode::Script)
        return "--play plays in the window, or with --headless or --script";
    if (o.mode == Options::Mode::CheckContent) o.contentFiles.assign(argv + optind, argv + argc);
    else if (optind < argc) return "unexpected argument '" + Echo(argv[optind]) + "'";
    return o;
}
