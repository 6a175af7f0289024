// Places the scene's UI on screen: the 1080 x 1920 canvas fitted into the window, each object
// in its parent's box by anchors and offsets, chat bubbles stacked by their text.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/sdl/TextCache.h"
#include "platform/Animator.h"
#include "platform/Ui.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace sdl {

// Window pixels the canvas keeps clear of at each edge (a phone's notch and home bar).
struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
};

// The canvas scaled to fit inside the window's safe area and centred there. Bars fill the rest,
// or, when the screen is filled, the stage and the plain backdrops that span the whole canvas
// reach out to the window's edges while every control stays inside the canvas.
struct CanvasFit {
    float scale = 1;  // pixels per logical unit
    SDL_Rect area{};
    SDL_Rect screen{};  // the whole window
    bool fillScreen = false;
    // For a right-to-left language: every box drawn mirrored about the canvas's centre.
    bool mirrored = false;
};
CanvasFit FitCanvas(int width, int height, const Insets& safe = {}, bool fillScreen = false);

// A rectangle in logical units, y up.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};
Box Resolve(const engine::RectTransform& rect, const Box& parent);

// The UI components of one object.
struct UiParts {
    const engine::RectTransform* rect = nullptr;
    const engine::Image* image = nullptr;
    const engine::Label* label = nullptr;
    const engine::RichLabel* richLabel = nullptr;
    const engine::Toggle* toggle = nullptr;
    const engine::Button* button = nullptr;
    const engine::VerticalLayout* stack = nullptr;
    const engine::BubbleLayout* bubble = nullptr;
    const engine::Animator* animator = nullptr;
    engine::ScrollView* scroll = nullptr;
    bool blocker = false, character = false;
    static UiParts Of(const engine::GameObject& object);
};

// Left for right and right for left where the layout is mirrored.
engine::Align Mirrored(engine::Align align, bool mirrored);

// A label's text as drawn at textScale pixels per canvas unit (the canvas scale times the
// player's text size); mirrored, it is aligned to the other side.
TextRequest TextFor(const UiParts& parts, float textScale, int wrapPx, bool mirrored = false);

// One shown object as drawn this frame.
struct Placement {
    engine::GameObject* object = nullptr;
    const UiParts* parts = nullptr;
    SDL_FRect px{};   // in window pixels
    float zoom = 1;   // drawn size over laid-out size (a pulse, a press)
    float alpha = 1;  // of the whole subtree
    float shade = 1;  // colour multiplier
    SDL_Rect clip{};  // drawing stays inside; the screen for a backdrop that fills it
    int wrapPx = 0;   // where its text wraps
    // Laid out right to left: what the parts say of a side (a text's alignment, a fill's origin,
    // a bubble's tail) is drawn on the other.
    bool mirrored = false;
};

class PlacementVisitor {
public:
    virtual void visit(const Placement& placement) = 0;

protected:
    ~PlacementVisitor() = default;
};

// The placements of one walk, kept to be drawn afterwards. Its storage is reused from frame to
// frame, so keeping a frame allocates nothing once the list has grown to the scene.
class PlacementList final : public PlacementVisitor {
public:
    void clear() { size_ = 0; }
    void visit(const Placement& placement) override;
    std::size_t size() const { return size_; }
    // Its parts point into the list until the next visit or clear().
    Placement operator[](std::size_t i) const;

private:
    struct Entry {
        Placement placement;
        UiParts parts;
    };
    std::vector<Entry> entries_;
    std::size_t size_ = 0;
};

class CanvasLayout {
public:
    explicit CanvasLayout(TextCache& text) : text_(text) {}

    // Visits the shown objects of the scene in drawing order: depth first, parents first. The
    // pressed control is drawn pushed in. A mirrored fit mirrors every box about the canvas's centre. Bubbles are measured again only when the canvas
    // version, the scale or the chat's children change.
    void walk(engine::Engine& engine, const CanvasFit& fit, const engine::GameObject* pressed,
              PlacementVisitor& visitor);

    // Visits every object as if it were shown, hidden screens too, but not what chats hold: what
    // a screen needs can be made before it shows. Leaves the chats' measurements as they are.
    void walkAll(engine::Engine& engine, const CanvasFit& fit, PlacementVisitor& visitor);

private:
    struct ToPixels {
        // pixel x = x0 + scale * x (mirrored: x0 - scale * x), pixel y = y0 - scale * y
        float scale, x0, y0;
        bool mirrored = false;
        SDL_FRect map(const Box& box) const;
        ToPixels zoomedAbout(float cx, float cy, float zoom) const;
    };
    struct Frame {
        ToPixels toPx;
        SDL_Rect clip;
        float alpha, shade;
    };
    // A box given by a parent's layout rather than by the object's own RectTransform.
    struct Placed {
        Box box;
        int textWrapPx = 0;  // for a bubble: where its text wraps
    };
    struct Slot {
        std::size_t index;  // of the child
        Box box;            // from the stack's top-left corner, y down
        int textWrapPx;
    };
    struct Stack {
        const engine::GameObject* owner = nullptr;
        std::uint64_t version = 0;
        float scale = 0, width = 0;  // scale: text pixels per canvas unit
        std::size_t children = 0, shown = 0;
        float height = 0;
        bool grew = false, used = false;
        std::vector<Slot> slots;
    };

    void begin(engine::Engine& engine, const CanvasFit& fit, const engine::GameObject* pressed,
               PlacementVisitor& visitor);
    void visitScene(engine::Engine& engine);
    void visit(engine::GameObject& object, const Box& parent, const Frame& frame, const Placed* placed);
    void visitChildren(engine::GameObject& object, const UiParts& parts, const Box& box, const Frame& frame,
                       const Placed* placed);
    void visitContent(engine::GameObject& content, engine::ScrollView& view, const Box& viewport,
                      const Frame& frame);
    void visitStack(engine::GameObject& owner, const engine::VerticalLayout& layout, const Box& box,
                    const Frame& frame);
    Stack& stack(const engine::GameObject& owner, const engine::VerticalLayout& layout, float width);
    // A scrolled stack's height (across's without a stack), and the part of it that new bubbles
    // have yet to take; its growth scrolls the view back to the newest.
    struct Extent {
        float full, comingIn;
    };
    Extent stackHeight(const engine::GameObject& owner, const Box& across, engine::ScrollView& view);
    static float comingIn(const engine::GameObject& owner, const Stack& s,
                          const engine::VerticalLayout& layout);
    UiParts partsOf(const engine::GameObject& object);
    Slot measureBubble(const engine::GameObject& bubble, const engine::BubbleLayout& layout,
                       std::size_t index, float width, float top);

    TextCache& text_;
    std::vector<Stack> stacks_;
    // Each object visited by the last walk, in order, with its parts as of engine::TreeChanges().
    struct Known {
        const engine::GameObject* object;
        std::uint64_t at;
        UiParts parts;
    };
    std::vector<Known> known_;
    std::size_t visited_ = 0;  // in this walk
    // Set for the length of a walk.
    std::uint64_t version_ = 0;
    float scale_ = 1;
    bool reducedMotion_ = false;
    bool mirrored_ = false;
    bool everything_ = false;  // hidden objects too
    float textScale_ = 1;
    const CanvasFit* fit_ = nullptr;
    const engine::GameObject* pressed_ = nullptr;
    PlacementVisitor* visitor_ = nullptr;
};

}  // namespace sdl
