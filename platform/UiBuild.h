// Small helpers that keep scene builders' layout code readable.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Tr.h"
#include "platform/Ui.h"

namespace ui {

using engine::Color;
using engine::GameObject;

// A child placed at x0,y0..x1,y1 from the parent's lower-left corner (logical units, y up).
GameObject& place(GameObject& parent, const std::string& name, float x0, float y0, float x1, float y1);
// A child of a canvas-high parent, placed as by place() on a 1920-unit canvas, that keeps its
// distance from the top edge (or stays in the middle) when the canvas is taller.
GameObject& fromTop(GameObject& o);
GameObject& inMiddle(GameObject& o);
// Its lower edge where it is, its upper edge kept from the top: it grows with a taller canvas.
GameObject& upToTop(GameObject& o);
// A child that fills the parent, inset by the given margins.
GameObject& fill(GameObject& parent, const std::string& name, float left = 0, float bottom = 0, float right = 0,
                 float top = 0);

engine::Image& image(GameObject& o, Color color, float cornerRadius = 0, const std::string& sprite = {});
engine::Label& label(GameObject& o, const std::string& text, float size, Color color,
                     engine::Align align = engine::Align::Center, bool bold = false);
engine::RichLabel& richLabel(GameObject& o, const std::string& text, float size, Color color,
                             engine::Align align = engine::Align::Center, bool bold = false);
// The same with a text that follows the player's language.
engine::Label& label(GameObject& o, engine::UiText text, float size, Color color,
                     engine::Align align = engine::Align::Center, bool bold = false);
engine::RichLabel& richLabel(GameObject& o, engine::UiText text, float size, Color color,
                             engine::Align align = engine::Align::Center, bool bold = false);

}  // namespace ui
