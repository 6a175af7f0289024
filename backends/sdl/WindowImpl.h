// The window's insides, shared by its drawing (Window.cpp) and its input (WindowInput.cpp).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backends/sdl/AdScreens.h"
#include "backends/sdl/CanvasLayout.h"
#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/PartialPresent.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/Shapes.h"
#include "backends/sdl/Sprites.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/UiPainter.h"
#include "backends/sdl/Window.h"
#include "backends/sdl/stage/StageRenderer.h"

namespace engine {
class ScrollView;
}

class TtfLibrary {
public:
    TtfLibrary() : ok_(TTF_Init() == 0) {}
    ~TtfLibrary() {
        if (ok_) TTF_Quit();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// Everything that draws: made once the renderer exists, gone before it.
struct Drawing {
    // spritesOnWorker: sprites are read and scaled on a worker thread (in a window on screen,
    // whose frames should not wait for them).
    Drawing(SDL_Renderer* renderer, const std::string& assetsDir, engine::Log& log, bool spritesOnWorker)
        : target(renderer),
          stage(target),
          text(renderer, log),
          shapes(target),
          sprites(renderer, assetsDir, log, spritesOnWorker),
          layout(text),
          painter(target, text, shapes, sprites),
          ads(target, painter, shapes) {}
    sdl::FrameTarget target;
    StageRenderer stage;
    sdl::TextCache text;
    sdl::Shapes shapes;
    sdl::Sprites sprites;
    sdl::CanvasLayout layout;
    sdl::UiPainter painter;
    sdl::AdScreens ads;
};

// The role controls on screen (drawable pixels) and the topmost of them under a point.
struct Controls {
    std::map<engine::Role, SDL_FRect> rects;
    std::optional<engine::Role> hitRole;
    engine::ScrollView* hitScroll = nullptr;  // the chat under the point, for dragging
};

struct Window::Impl {
    explicit Impl(engine::Log& log) : log(log) {}

    std::string open(const WindowOptions& options);
    void makeRenderer();
    sdl::CanvasFit fit(engine::Engine& engine) const;
    float pixelRatio() const;            // drawable pixels per window pixel
    void place(engine::Engine& engine);  // lays out the frame's placements
    void paint(engine::Engine& engine);  // draws (or records) them and the stage under them
    SDL_Texture* layer(int w, int h);    // else what the frame is drawn into (null: none could be made)
    void present(std::span<const SDL_Rect> damage, SDL_Texture* layer, const SDL_Rect& screen);
    void render(engine::Engine& engine);
    void prepareAhead(engine::Engine& engine, Uint64 frameStart);
    std::optional<SDL_Rect> focusRect(engine::Engine& engine, const sdl::CanvasFit& canvas) const;
    Controls controls(engine::Engine& engine, const SDL_FPoint* point);
    const engine::GameObject* pressedControl(engine::Engine& engine) const;

    // Where the window opens (SDL_CreateWindow's x, y, w, h).
    SDL_Rect firstPlacement(const WindowOptions& options) const;
    // Why no window can be shown, or empty. Before SDL's video starts, from the environment:
    // without DISPLAY or WAYLAND_DISPLAY SDL finds only its offscreen and dummy stand-ins, after
    // probing (and printing about) the others; once started, from the driver it chose. A driver
    // named by SDL_VIDEODRIVER is taken as it is.
    static std::string displayProblem(bool started);
    void toggleFullscreen();
    void setIcon(const std::string& assetsDir);

    void handle(const SDL_Event& event, engine::Engine& engine);
    void pointerDown(engine::Engine& engine, SDL_FPoint at);
    void pointerMove(engine::Engine& engine, SDL_FPoint at);
    void pointerUp(engine::Engine& engine, SDL_FPoint at);
    void wheel(engine::Engine& engine, SDL_FPoint at, float notches);
    void key(engine::Engine& engine, SDL_Keycode key, Uint16 mod);

    engine::Log& log;
    std::optional<sdl::Subsystem> subsystem;
    std::optional<TtfLibrary> ttf;
    sdl::WindowPtr window;    // null offscreen
    sdl::SurfacePtr surface;  // offscreen: the frame itself
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::PartialPresent> partial;  // null: frames are swapped whole
    bool backBufferShown = false;                  // the last frame was shown in parts from it
    // SDL's software renderer draws into the window's own pixels, which stay as they were
    // between frames; other renderers' back buffers do not once swapped, so those draw into a
    // texture that does and copy it whole to the screen, unless their back buffer can be shown
    // in parts.
    bool keepsPixels = false;
    std::vector<SDL_Rect> sending;   // reused: the parts of the frame sent to the screen
    std::optional<SDL_Rect> unsent;  // drawn in the window's pixels, sent with the next frame
    std::unique_ptr<Drawing> drawing;
    sdl::PlacementList placements;  // of the frame being drawn
    engine::Engine* lastEngine = nullptr;
    std::function<void()> afterFirstFrame;  // until it has run
    bool presented = false;                 // a frame has been shown in the window
    sdl::TexturePtr frameLayer;             // kept between frames, copied to the screen
    Uint64 frameStart = 0;                  // of the frame paced last, in performance counts
    int framesToPrepare = 0;                // until prepareAhead walks again
    bool exposed = true;                    // the system asks for the window to be drawn again
    bool closed = false;
    bool fillScreen = false;
    bool filesArriving = false;  // until FilesArrived
    sdl::Insets safeArea;
    // While full screen: the window it was, and whether it was made to cover the display by hand.
    struct Fullscreen {
        WindowPlacement windowed;  // as kept for the next run
        SDL_Point inner;           // SDL's own position, to go back to
        bool byHand;
    };
    std::optional<Fullscreen> fullscreen;

    // One pointer at a time: the mouse, or the first finger down.
    struct Pointer {
        bool down = false, dragging = false, touch = false;
        SDL_FingerID finger = 0;
        std::optional<engine::Role> role;  // pressed on release inside the same control
        SDL_FPoint start{};
        float lastY = 0;
    } pointer;
};
