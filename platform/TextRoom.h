// Room for larger text: while the player's text size is above normal, the object stretches by
// the text scale about the edge it keeps, and so does what it holds that carries text; images
// keep their shape and only move. Boxes placed at fixed offsets (point anchors) are stretched;
// boxes that fill their parent follow it.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace engine {

class RectTransform;

class TextRoom : public Component {
public:
    enum class Keep { Top, Bottom, Middle };
    Keep keep = Keep::Middle;

    void Start() override;
    void Update() override;

private:
    struct Base {
        RectTransform* rect;
        float y0, y1;
        bool grows;
    };
    void collect(GameObject& object);
    void apply(float scale);

    std::vector<Base> base_;
    float applied_ = 1;
};

}  // namespace engine
