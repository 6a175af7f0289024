// Input: the mouse and the first finger press the topmost role control on release inside it,
// or drag the chat; keys go through engine::PressKey, as the driver's do. Every press goes through
// engine::PressRole, which ignores hidden, covered and non-interactable controls.
#include <cmath>
#include <utility>

#include "backends/sdl/Window.h"
#include "backends/sdl/WindowImpl.h"
#include "platform/Controls.h"
#include "platform/Engine.h"

namespace {

constexpr float kDragStart = 10;  // logical units of travel before a press becomes a drag
// Logical units a wheel notch scrolls at the normal text size: about one bubble of two lines and
// the gap after it, so the chat goes back a bubble a notch.
constexpr float kWheelStep = 200;

bool fromTouch(Uint32 which) {
    return which == SDL_TOUCH_MOUSEID;
}

}  // namespace

void Window::AfterFirstFrame(std::function<void()> task) {
    impl_->afterFirstFrame = std::move(task);
}

bool Window::PumpEvents(engine::Engine& engine) {
    if (impl_->afterFirstFrame && impl_->lastEngine) std::exchange(impl_->afterFirstFrame, nullptr)();
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl_->handle(event, engine);
    return !impl_->closed;
}

void Window::Impl::handle(const SDL_Event& e, engine::Engine& engine) {
    const float ratio = pixelRatio();
    int drawableW = 0, drawableH = 0;
    SDL_GetRendererOutputSize(renderer.get(), &drawableW, &drawableH);
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        return SDL_FPoint{f.x * drawableW, f.y * drawableH};
    };
    const auto mouse = [ratio](int x, int y) { return SDL_FPoint{x * ratio, y * ratio}; };
    switch (e.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
            exposed = true;  // shown, uncovered, resized: what was on screen may be gone
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !fromTouch(e.button.which) && !pointer.down) {
                engine.setLastInput(engine::InputKind::Keys);
                pointerDown(engine, mouse(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (!fromTouch(e.motion.which) && !pointer.touch)
                pointerMove(engine, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && !fromTouch(e.button.which) && !pointer.touch)
                pointerUp(engine, mouse(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            engine.setLastInput(engine::InputKind::Touch);
            if (!pointer.down) {
                pointerDown(engine, finger(e.tfinger));
                pointer.touch = true;
                pointer.finger = e.tfinger.fingerId;
            }
            break;
        case SDL_FINGERMOTION:
            if (pointer.touch && e.tfinger.fingerId == pointer.finger) pointerMove(engine, finger(e.tfinger));
            break;
        case SDL_FINGERUP:
            if (pointer.touch && e.tfinger.fingerId == pointer.finger) pointerUp(engine, finger(e.tfinger));
            break;
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel(engine, mouse(e.wheel.mouseX, e.wheel.mouseY), e.wheel.preciseY * flip);
            break;
        }
        case SDL_KEYDOWN:
            engine.setLastInput(engine::InputKind::Keys);
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                toggleFullscreen();
            else if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL))
                closed = true;
            else if (e.key.keysym.sym == SDLK_ESCAPE && fullscreen && !engine::PanelOpen(engine))
                toggleFullscreen();
            else
                key(engine, e.key.keysym.sym, e.key.keysym.mod);
            break;
        default:
            break;
    }
}

void Window::Impl::pointerDown(engine::Engine& engine, SDL_FPoint at) {
    // The ring is the keyboard's: a player who points has left it, and Tab brings it back.
    engine.scene().focusedRole.reset();
    pointer = {};
    pointer.down = true;
    pointer.role = controls(engine, &at).hitRole;
    pointer.start = at;
    pointer.lastY = at.y;
}

void Window::Impl::pointerMove(engine::Engine& engine, SDL_FPoint at) {
    if (!pointer.down) return;
    const float scale = fit(engine).scale;
    if (!pointer.dragging && std::abs(at.y - pointer.start.y) < kDragStart * scale) return;
    // Looked up again each time: the scene may have been reloaded since the press.
    engine::ScrollView* view = controls(engine, &pointer.start).hitScroll;
    if (!view) return;
    pointer.dragging = true;
    pointer.role.reset();                                // a drag is not a press
    view->scrollBack += (at.y - pointer.lastY) / scale;  // pulling down shows older bubbles
    pointer.lastY = at.y;
}

void Window::Impl::pointerUp(engine::Engine& engine, SDL_FPoint at) {
    if (!pointer.down) return;
    const std::optional<engine::Role> role = pointer.role;
    pointer = {};
    if (role && controls(engine, &at).hitRole == role) engine::PressRole(engine, *role);
}

void Window::Impl::wheel(engine::Engine& engine, SDL_FPoint at, float notches) {
    if (engine::ScrollView* view = controls(engine, &at).hitScroll)
        view->scrollBack += notches * kWheelStep * engine.display().textScale;
}

void Window::Impl::key(engine::Engine& engine, SDL_Keycode key, Uint16 mod) {
    const auto pressed = [&engine](engine::Key k) { engine::PressKey(engine, k); };
    switch (key) {
        case SDLK_1:
        case SDLK_KP_1:
            return pressed(engine::Key::Alpha1);
        case SDLK_LEFT:
            return pressed(engine::Key::Left);
        case SDLK_2:
        case SDLK_KP_2:
            return pressed(engine::Key::Alpha2);
        case SDLK_RIGHT:
            return pressed(engine::Key::Right);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return pressed(engine::Key::Return);
        case SDLK_SPACE:
            return pressed(engine::Key::Space);
        case SDLK_TAB:
            return pressed((mod & KMOD_SHIFT) ? engine::Key::ShiftTab : engine::Key::Tab);
        case SDLK_v:
            return pressed(engine::Key::V);
        case SDLK_r:
            return pressed(engine::Key::R);
        case SDLK_w:
            return pressed(engine::Key::W);
        case SDLK_h:
            return pressed(engine::Key::H);
        case SDLK_m:
            return pressed(engine::Key::M);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return pressed(engine::Key::Escape);
        default:
            return;
    }
}
