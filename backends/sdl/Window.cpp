#include "backends/sdl/Window.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "backends/sdl/DataFolder.h"
#include "backends/sdl/GlOnCpu.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/RendererName.h"
#include "backends/sdl/WindowImpl.h"
#include "platform/Controls.h"
#include "platform/Engine.h"
#include "platform/Palette.h"

namespace {

constexpr engine::Color kLetterbox = palette::kLetterbox;
constexpr const char* kWindowClass = "two-replies";
constexpr int kDisplayRetries = 3, kDisplayRetryMs = 100;
// Nothing new is made for later screens past this much of a frame; the walk that makes it
// comes this many frames apart once all is made (more often than the text cache lets go).
constexpr Uint64 kPrepareUntilMs = 5;
constexpr int kPrepareEvery = 120;

// Makes what each placement needs while there is time, and keeps the rest from being let go.
class Preparer final : public sdl::PlacementVisitor {
public:
    Preparer(sdl::UiPainter& painter, Uint64 deadline) : painter_(painter), deadline_(deadline) {}
    void visit(const sdl::Placement& p) override {
        if (SDL_GetPerformanceCounter() < deadline_) {
            painter_.prepare(p);
        } else {
            painter_.keep(p);
            finished_ = false;
        }
    }
    bool finished() const { return finished_; }

private:
    sdl::UiPainter& painter_;
    Uint64 deadline_;
    bool finished_ = true;
};

// Records the role controls the walk passes, and the last (topmost) one under the point.
class ControlFinder final : public sdl::PlacementVisitor {
public:
    ControlFinder(engine::Scene& scene, const SDL_FPoint* point, Controls& out) : point_(point), out_(out) {
        for (const auto& [role, object] : scene.roles)
            if (object) roleOf_[object] = role;
    }
    void visit(const sdl::Placement& p) override {
        const bool under = point_ && contains(p.px, *point_) && contains(p.clip, *point_);
        if (const auto it = roleOf_.find(p.object); it != roleOf_.end()) {
            out_.rects[it->second] = p.px;
            if (under) out_.hitRole = it->second;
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
    std::map<const engine::GameObject*, engine::Role> roleOf_;
};

void fillBars(sdl::FrameTarget& target, const SDL_Rect& area, int w, int h) {
    const SDL_Rect bars[] = {{0, 0, w, area.y},
                             {0, area.y + area.h, w, h - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, w - area.x - area.w, area.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) target.fill(bar, kLetterbox);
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

// A frame of thickness t just inside r.
void frame(sdl::Shapes& shapes, const SDL_Rect& r, int t, engine::Color color) {
    shapes.fillRounded({r.x, r.y, r.w, t}, 0, color);
    shapes.fillRounded({r.x, r.y + r.h - t, r.w, t}, 0, color);
    shapes.fillRounded({r.x, r.y + t, t, r.h - 2 * t}, 0, color);
    shapes.fillRounded({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, 0, color);
}

// The keyboard focus: a dark ring with a white one inside it around the control, kept on the
// canvas, so it shows on light and dark alike.
void drawFocusRing(sdl::Shapes& shapes, const SDL_Rect& control, const sdl::CanvasFit& canvas) {
    const int t = std::max(2, static_cast<int>(std::lround(8 * canvas.scale)));
    const int gap = std::max(1, static_cast<int>(std::lround(6 * canvas.scale)));
    SDL_Rect outer{control.x - gap - t, control.y - gap - t, control.w + 2 * (gap + t),
                   control.h + 2 * (gap + t)};
    if (!SDL_IntersectRect(&outer, &canvas.area, &outer) || outer.w < 4 * t || outer.h < 4 * t) return;
    frame(shapes, outer, t, palette::kFocusOuter);
    frame(shapes, {outer.x + t, outer.y + t, outer.w - 2 * t, outer.h - 2 * t}, std::max(1, t / 2),
          palette::kFocusInner);
}

// The window's pixels are mapped as it opens: touched page by page they made its first frame
// take longer than a display interval at 1080 x 1920 (the bare loop's first frame too).
void mapPixels([[maybe_unused]] SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
    if (!surface || !surface->pixels) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(surface->pixels) & ~(page - 1);
    const auto to =
        reinterpret_cast<std::uintptr_t>(surface->pixels) + std::size_t(surface->pitch) * surface->h;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);  // a hint: failing costs nothing
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, engine::Log& log, std::string* whyNot) {
    // The class the desktop entry's StartupWMClass names, whatever the binary is called.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    auto impl = std::make_unique<Impl>(log);
    if (std::string problem = impl->open(options); !problem.empty()) {
        if (whyNot)
            *whyNot = std::move(problem);
        else
            log.Warning("Cannot open the game window: " + problem);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// The game's icon, for the title bar, the task switcher and a dock without the desktop entry.
void Window::Impl::setIcon(const std::string& assetsDir) {
    const std::string path = assetsDir + "/ui/app_icon.png";
    const sdl::ReadPng icon = sdl::ReadPngFile(path);
    if (!icon.pixels) {
        log.Warning("The window's icon cannot be read from " + path + ": " + icon.problem);
        return;
    }
    SDL_SetWindowIcon(window.get(), icon.pixels.get());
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
        // Shown once it carries its icon, so that no dock shows it without.
        window.reset(SDL_CreateWindow("Two Replies", at.x, at.y, at.w, at.h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
        if (!window) return SDL_GetError();
        // A window filling a phone's screen has no title bar or dock to carry an icon (the page has its own).
        if (!options.fillScreen) setIcon(options.assetsDir.empty() ? sdl::DataFolder() : options.assetsDir);
        SDL_ShowWindow(window.get());
        makeRenderer();
        if (renderer) partial = sdl::PartialPresent::Find(window.get(), renderer.get());
    }
    if (!renderer) return SDL_GetError();
    ttf.emplace();
    if (!ttf->ok()) return std::string("SDL_ttf: ") + TTF_GetError();
    fillScreen = options.fillScreen;
    filesArriving = options.filesArriving;
    keepsPixels = sdl::RendererIs(renderer.get(), "software");
    if (window && keepsPixels) mapPixels(SDL_GetWindowSurface(window.get()));
    drawing = std::make_unique<Drawing>(renderer.get(),
                                        options.assetsDir.empty() ? sdl::DataFolder() : options.assetsDir,
                                        log, window != nullptr);
    return {};
}

// SDL's choice, unless that is GL drawn on the CPU (Mesa's llvmpipe, as under Xvfb, VNC or in a
// virtual machine): there SDL's software renderer, drawing and sending only what changed, costs
// less than half the CPU and allocates nothing; where the X server says so, GL is not even
// loaded, which halves the start-up. A renderer named in SDL_RENDER_DRIVER is taken as it is.
void Window::Impl::makeRenderer() {
    const bool choose = !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!choose || !sdl::NoGpuForGl(window.get())) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
        if (!choose || !renderer || !sdl::DrawsOnCpu(window.get(), renderer.get())) return;
        renderer.reset();
    }
    // Its frames go straight to the window, not through GL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
}

sdl::CanvasFit Window::Impl::fit(engine::Engine& engine) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    sdl::CanvasFit out = sdl::FitCanvas(w, h, safeArea, fillScreen);
    out.mirrored = engine.display().rightToLeft;
    return out;
}

float Window::Impl::pixelRatio() const {
    if (!window) return 1;
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(window.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer.get(), &drawableW, &drawableH);
    return windowW > 0 ? static_cast<float>(drawableW) / windowW : 1;
}

const engine::GameObject* Window::Impl::pressedControl(engine::Engine& engine) const {
    return pointer.down && !pointer.dragging && pointer.role ? engine.role(*pointer.role) : nullptr;
}

void Window::Impl::place(engine::Engine& engine) {
    placements.clear();
    drawing->layout.walk(engine, fit(engine), pressedControl(engine), placements);
}

// The same calls record the frame and draw it.
void Window::Impl::paint(engine::Engine& engine) {
    const sdl::CanvasFit canvas = fit(engine);
    sdl::FrameTarget& target = drawing->target;
    target.clip(nullptr);
    if (!canvas.fillScreen) fillBars(target, canvas.area, canvas.screen.w, canvas.screen.h);
    sdl::UiPainter& painter = drawing->painter;
    painter.begin(canvas.scale, engine.display().textScale);
    painter.shareSizes(placements);
    const SDL_Rect& shown = canvas.fillScreen ? canvas.screen : canvas.area;
    const std::optional<std::size_t> first = firstShown(engine, placements, painter, shown);
    // Once a frame, before the stage is drawn: what the worker has made is taken in, and the next
    // piece started, also after the splash, which may end before all of it is made. Not while
    // the window's first frame goes out: starting a piece makes its texture, which at 1080 x 1920
    // costs the main thread 10 ms.
    if (!target.drawing() && (!window || (presented && !unsent)))
        drawing->stage.Warm(engine, shown, canvas.area.h);
    if (!first) drawing->stage.Draw(engine, shown, canvas.area.h);
    if (target.drawing()) SDL_RenderSetViewport(renderer.get(), nullptr);
    // The window's first present takes most of a display interval (the bare loop's too), so its
    // first frame shows only the panel over the canvas, the splash's colour; what lies on it
    // comes with the next frame.
    const bool bare = window && !presented && first && *first < placements.size();
    for (std::size_t i = first.value_or(0), end = bare ? *first + 1 : placements.size(); i < end; ++i)
        painter.visit(placements[i]);
    if (!bare) {
        // An ad's words need the fonts that may still be on their way.
        if (!filesArriving) drawing->ads.draw(engine, canvas);
        target.clip(&canvas.area);
        if (const auto focus = focusRect(engine, canvas)) drawFocusRing(drawing->shapes, *focus, canvas);
    }
    target.clip(nullptr);
}

// The focused control's rectangle, while it can be pressed.
std::optional<SDL_Rect> Window::Impl::focusRect(engine::Engine& engine, const sdl::CanvasFit& canvas) const {
    const std::optional<engine::Role> focus = engine.scene().focusedRole;
    if (!focus) return std::nullopt;
    const engine::Role role = *focus;
    const engine::AdOverlay overlay = engine.ads().overlay();
    if (role == engine::Role::Close && !overlay.placement.empty()) {
        const SDL_Rect close = sdl::AdScreens::CloseRect(overlay, canvas);
        return close.w > 0 ? std::optional(close) : std::nullopt;
    }
    const engine::GameObject* control = engine.role(role);
    if (!control || !overlay.placement.empty() || !engine::CanPress(engine, *control)) return std::nullopt;
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].object == control) return sdl::Snap(placements[i].px);
    return std::nullopt;
}

void Window::Impl::render(engine::Engine& engine) {
    place(engine);
    paint(engine);
}

// A screen that comes up (a result, the next start screen) draws from textures made while
// frames cost little, so its first frame makes nothing.
void Window::Impl::prepareAhead(engine::Engine& engine, Uint64 frameStart) {
    if (filesArriving || framesToPrepare-- > 0) return;
    const sdl::CanvasFit canvas = fit(engine);
    Preparer preparer(drawing->painter, frameStart + SDL_GetPerformanceFrequency() * kPrepareUntilMs / 1000);
    drawing->painter.begin(canvas.scale, engine.display().textScale);
    drawing->layout.walkAll(engine, canvas, preparer);
    framesToPrepare = preparer.finished() && !drawing->sprites.busy() ? kPrepareEvery : 0;
}

SDL_Texture* Window::Impl::layer(int w, int h) {
    int haveW = 0, haveH = 0;
    if (frameLayer) SDL_QueryTexture(frameLayer.get(), nullptr, nullptr, &haveW, &haveH);
    if (!frameLayer || haveW != w || haveH != h) {
        frameLayer.reset(
            SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (frameLayer) SDL_SetTextureBlendMode(frameLayer.get(), SDL_BLENDMODE_NONE);
        drawing->target.forgetShown();
    }
    return frameLayer.get();
}

// Shows the frame just drawn: only its damage, from the window's pixels or the back buffer, where
// the renderer can; else all of it, swapped (at the driver's own size, whatever it is, when a
// copy in parts failed). Sending the whole window of a software frame would cost the display
// server 8 MB a frame at 1080 x 1920 for a heroine that moved a pixel.
void Window::Impl::present(std::span<const SDL_Rect> damage, SDL_Texture* layer, const SDL_Rect& screen) {
    if (keepsPixels && window) {
        SDL_RenderFlush(renderer.get());
        sending.assign(damage.begin(), damage.end());
        if (unsent) sending.push_back(*unsent);
        unsent.reset();
        // The display server's first copy into a new window's pixels costs about 10 ms at
        // 1080 x 1920, so the first frame goes in two halves, a frame apart.
        if (!presented && sending.size() == 1 && SDL_RectEquals(&sending[0], &screen) && screen.h > 1) {
            sending[0].h = screen.h / 2;
            unsent = SDL_Rect{0, sending[0].h, screen.w, screen.h - sending[0].h};
        }
        if (SDL_UpdateWindowSurfaceRects(window.get(), sending.data(), static_cast<int>(sending.size())) != 0)
            drawing->target.forgetShown();
        return;
    }
    backBufferShown = partial && partial->show(exposed ? std::span(&screen, 1) : damage);
    if (backBufferShown) return;
    if (partial) drawing->target.forgetShown();  // a swapped back buffer is undefined
    if (layer) {
        SDL_SetRenderTarget(renderer.get(), nullptr);
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        SDL_RenderCopy(renderer.get(), layer, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer.get());
}

bool Window::Draw(engine::Engine& engine) {
    const Uint64 start = SDL_GetPerformanceCounter();
    Impl& m = *impl_;
    m.lastEngine = &engine;
    SDL_Renderer* r = m.renderer.get();
    sdl::FrameTarget& target = m.drawing->target;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (m.drawing->sprites.update()) target.forgetShown();
    m.place(engine);
    target.beginRecord();
    m.paint(engine);
    const bool keepsPixels = m.keepsPixels;
    sdl::PartialPresent* parts = m.partial.get();
    SDL_Texture* layer = keepsPixels || parts ? nullptr : m.layer(w, h);
    if (parts && parts->resized(w, h)) target.forgetShown();  // a new back buffer
    // Without its layer, a renderer that loses its pixels draws every frame whole. A back
    // buffer shown in parts still holds what an exposed window lost: it is shown whole again.
    if ((m.exposed && !parts) || (!layer && !keepsPixels && !parts)) target.forgetShown();
    const SDL_Rect screen{0, 0, w, h};
    const std::span<const SDL_Rect> damage = target.endRecord(screen);
    if (damage.empty() && !(parts && m.exposed) && !m.unsent) {
        target.finish();
        m.prepareAhead(engine, start);
        return false;
    }
    if (layer) SDL_SetRenderTarget(r, layer);
    target.drawStraightInto(!keepsPixels ? nullptr
                            : m.window   ? SDL_GetWindowSurface(m.window.get())
                                         : m.surface.get());
    for (const SDL_Rect& part : damage) {
        target.scissor(part);
        m.paint(engine);
    }
    target.scissor(std::nullopt);
    target.finish();
    target.keepShown();
    m.present(damage, layer, screen);
    m.presented = true;
    m.prepareAhead(engine, start);
    m.drawing->text.endFrame();
    m.exposed = false;
    return true;
}

std::vector<DrawnText> Window::DrawWithoutTexts(engine::Engine& engine) {
    std::vector<sdl::UiPainter::DrawnText> log;
    sdl::UiPainter& painter = impl_->drawing->painter;
    painter.textLog = &log;
    painter.drawTexts = false;
    // Drawn whole, so every text is listed; the next frame then draws the texts back whole.
    impl_->drawing->target.forgetShown();
    Draw(engine);
    impl_->drawing->target.forgetShown();
    painter.textLog = nullptr;
    painter.drawTexts = true;
    std::vector<DrawnText> out;
    for (const auto& t : log)
        out.push_back({t.text,
                       {t.px.x, t.px.y, t.px.w, t.px.h},
                       {t.box.x, t.box.y, t.box.w, t.box.h},
                       {t.color.r, t.color.g, t.color.b, t.color.a},
                       t.size,
                       t.bold});
    return out;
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
        m.drawing->sprites.finish();  // a shot shows every sprite
        // A swapped back buffer is undefined: draw the same frame again and read it.
        if (!m.backBufferShown) m.render(*m.lastEngine);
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
    const sdl::CanvasFit canvas = fit(engine);
    const engine::AdOverlay overlay = engine.ads().overlay();
    if (!overlay.placement.empty()) {
        // The ad covers the scene: only its own control is there.
        const SDL_Rect close = sdl::AdScreens::CloseRect(overlay, canvas);
        if (close.w > 0) {
            const SDL_FRect r{float(close.x), float(close.y), float(close.w), float(close.h)};
            out.rects[engine::Role::Close] = r;
            if (point && point->x >= r.x && point->x < r.x + r.w && point->y >= r.y && point->y < r.y + r.h)
                out.hitRole = engine::Role::Close;
        }
        return out;
    }
    ControlFinder finder(engine.scene(), point, out);
    drawing->layout.walk(engine, canvas, pressedControl(engine), finder);
    return out;
}

std::map<engine::Role, PixelRect> Window::RoleRects(engine::Engine& engine) {
    const float ratio = impl_->pixelRatio();
    std::map<engine::Role, PixelRect> out;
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

void Window::FilesArrived() {
    Impl& m = *impl_;
    m.filesArriving = false;
    m.framesToPrepare = 0;
    m.drawing->text.reopenFonts();
    m.drawing->sprites.retryMissing();
    m.drawing->target.forgetShown();
}

bool Window::Minimised() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}
