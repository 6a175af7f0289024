#include "backends/sdl/Window.h"


#include <cmath>

#include "backends/sdl/DataFolder.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/WindowImpl.h"
#include "platform/Engine.h"

namespace {

constexpr SDL_Color kLetterbox{18, 17, 24, 255};
constexpr int kDisplayRetries = 3, kDisplayRetryMs = 100;

// Records the role controls the walk passes, and the last (topmost) one under the point.
class ControlFinder final : public sdl::PlacementVisitor {
public:
    ControlFinder(engine::Scene& scene, const SDL_FPoint* point, Controls& out) : point_(point), out_(out) {
        for (const auto& [name, object] : scene.roles)
            if (object) roleOf_[object] = &name;
    }
    void visit(const sdl::Placement& p) override {
        const bool under = point_ && contains(p.px, *point_) && contains(p.clip, *point_);
        if (const auto it = roleOf_.find(p.object); it != roleOf_.end()) {
            out_.rects[*it->second] = p.px;
            if (under) out_.hitRole = *it->second;
        }
        if (under && p.parts->scroll) out_.hitScroll = p.parts->scroll;
    }

private:
    static bool contains(const SDL_FRect& r, SDL_FPoint p) {
        return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
    }
    static bool contains(const SDL_Rect& r, SDL_FPoint p) {
        return contains(SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)}, p);
    }
    const SDL_FPoint* point_;
    Controls& out_;
    std::map<const engine::GameObject*, const std::string*> roleOf_;
};

void fillBars(SDL_Renderer* renderer, const SDL_Rect& area, int w, int h) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    const SDL_Rect bars[] = {{0, 0, w, area.y},
                             {0, area.y + area.h, w, h - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, w - area.x - area.w, area.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
}

// What an opaque panel over the whole canvas hides is not drawn. Drawing starts at the last
// placement that paints the canvas over, or past the end under an ad video, which hides them
// all; nullopt when none does, and the stage shows.
std::optional<std::size_t> firstShown(engine::Engine& engine, const sdl::PlacementList& placements,
                                      const sdl::UiPainter& painter, const SDL_Rect& area) {
    if (sdl::AdScreens::Covers(engine)) return placements.size();
    for (std::size_t i = placements.size(); i-- > 0;)
        if (painter.covers(placements[i], area)) return i;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, engine::Log& log) {
    auto impl = std::make_unique<Impl>(log);
    if (const std::string problem = impl->open(options); !problem.empty()) {
        log.Warning("Cannot open the game window: " + problem);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::string Window::Impl::open(const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0)
        return "the size " + std::to_string(options.width) + " x " + std::to_string(options.height) +
               " is empty";
    if (std::string problem = options.offscreen ? "" : displayProblem(false); !problem.empty())
        return problem;
    // Offscreen needs no display: events only, for Click.
    subsystem.emplace(options.offscreen ? SDL_INIT_EVENTS : SDL_INIT_VIDEO);
    if (!subsystem->ok()) return SDL_GetError();
    // An X server left with no client resets, refusing connections meanwhile; it answers again
    // within moments.
    for (int retry = 0; !options.offscreen && retry < kDisplayRetries && !displayProblem(true).empty();
         ++retry) {
        subsystem.reset();
        SDL_Delay(kDisplayRetryMs);
        subsystem.emplace(SDL_INIT_VIDEO);
        if (!subsystem->ok()) return SDL_GetError();
    }
    if (options.offscreen) {
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGB888));
        if (!surface) return SDL_GetError();
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    } else {
        if (std::string problem = displayProblem(true); !problem.empty()) return problem;
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
        const SDL_Rect at = firstPlacement(options);
        window.reset(SDL_CreateWindow("Two Replies", at.x, at.y, at.w, at.h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) return SDL_GetError();
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    }
    if (!renderer) return SDL_GetError();
    ttf.emplace();
    if (!ttf->ok()) return std::string("SDL_ttf: ") + TTF_GetError();
    fillScreen = options.fillScreen;
    drawing = std::make_unique<Drawing>(
        renderer.get(), options.assetsDir.empty() ? sdl::DataFolder() : options.assetsDir, log);
    return {};
}

sdl::CanvasFit Window::Impl::fit() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return sdl::FitCanvas(w, h, safeArea, fillScreen);
}

float Window::Impl::pixelRatio() const {
    if (!window) return 1;
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(window.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer.get(), &drawableW, &drawableH);
    return windowW > 0 ? static_cast<float>(drawableW) / windowW : 1;
}

const engine::GameObject* Window::Impl::pressedControl(engine::Engine& engine) const {
    return pointer.down && !pointer.dragging && !pointer.role.empty() ? engine.role(pointer.role) : nullptr;
}

void Window::Impl::render(engine::Engine& engine) {
    const sdl::CanvasFit canvas = fit();
    SDL_Renderer* r = renderer.get();
    SDL_RenderSetClipRect(r, nullptr);
    if (!canvas.fillScreen) fillBars(r, canvas.area, canvas.screen.w, canvas.screen.h);
    sdl::UiPainter& painter = drawing->painter;
    painter.begin(canvas.scale);
    placements.clear();
    drawing->layout.walk(engine, canvas, pressedControl(engine), placements);
    const SDL_Rect& shown = canvas.fillScreen ? canvas.screen : canvas.area;
    const std::optional<std::size_t> first = firstShown(engine, placements, painter, shown);
    if (!first) drawing->stage.Draw(engine, shown, canvas.area.h);
    SDL_RenderSetViewport(r, nullptr);
    for (std::size_t i = first.value_or(0); i < placements.size(); ++i) painter.visit(placements[i]);
    drawing->ads.draw(engine, canvas);
    SDL_RenderSetClipRect(r, nullptr);
}

void Window::Draw(engine::Engine& engine) {
    impl_->lastEngine = &engine;
    impl_->render(engine);
    SDL_RenderPresent(impl_->renderer.get());
    impl_->drawing->text.endFrame();
}

bool Window::SaveScreenshot(const std::string& pngPath, std::string& error) {
    Impl& m = *impl_;
    if (!m.lastEngine) {
        error = "no frame has been drawn yet";
        return false;
    }
    SDL_Surface* frame = m.surface.get();
    sdl::SurfacePtr read;
    if (!frame) {
        // A presented back buffer is undefined: draw the same frame again and read it.
        m.render(*m.lastEngine);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m.renderer.get(), &w, &h);
        read.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
        if (!read || SDL_RenderReadPixels(m.renderer.get(), nullptr, SDL_PIXELFORMAT_RGB888, read->pixels,
                                          read->pitch)) {
            error = std::string("cannot read the frame: ") + SDL_GetError();
            return false;
        }
        frame = read.get();
    }
    return WritePngFile(frame, pngPath, error);
}

Controls Window::Impl::controls(engine::Engine& engine, const SDL_FPoint* point) {
    Controls out;
    const sdl::CanvasFit canvas = fit();
    const engine::AdOverlay overlay = engine.ads().overlay();
    if (!overlay.placement.empty()) {
        // The ad covers the scene: only its own control is there.
        const SDL_Rect close = sdl::AdScreens::CloseRect(overlay, canvas);
        if (close.w > 0) {
            const SDL_FRect r{float(close.x), float(close.y), float(close.w), float(close.h)};
            out.rects["close"] = r;
            if (point && point->x >= r.x && point->x < r.x + r.w && point->y >= r.y && point->y < r.y + r.h)
                out.hitRole = "close";
        }
        return out;
    }
    ControlFinder finder(engine.scene(), point, out);
    drawing->layout.walk(engine, canvas, pressedControl(engine), finder);
    return out;
}

std::map<std::string, PixelRect> Window::RoleRects(engine::Engine& engine) {
    const float ratio = impl_->pixelRatio();
    std::map<std::string, PixelRect> out;
    for (const auto& [role, r] : impl_->controls(engine, nullptr).rects) {
        const SDL_Rect snapped = sdl::Snap({r.x / ratio, r.y / ratio, r.w / ratio, r.h / ratio});
        out[role] = {snapped.x, snapped.y, snapped.w, snapped.h};
    }
    return out;
}

void Window::Click(int x, int y) {
    SDL_Event event{};
    event.button.windowID = impl_->window ? SDL_GetWindowID(impl_->window.get()) : 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void Window::SetSafeArea(int top, int right, int bottom, int left) {
    impl_->safeArea = {top, right, bottom, left};
}

bool Window::Minimised() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}
