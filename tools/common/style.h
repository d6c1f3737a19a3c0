// Wet Paint's palette. Every picture generator draws from it, so that the font,
// the illustrations and the play pictures look like one game: bright colours
// with dark ink outlines, readable at 640 x 480.
//
// The painter wears a red cap and blue overalls over a white shirt and carries a
// roller loaded with yellow paint.
#ifndef WETPAINT_STYLE_H
#define WETPAINT_STYLE_H

#include <cstdint>

namespace style {

constexpr uint32_t MASK = 0xFF00FF; // Allegro's transparent colour

constexpr uint32_t INK = 0x1B1630;          // outlines and the darkest shade
constexpr uint32_t INK_SOFT = 0x3A3350;     // inner lines, shadows of outlines
constexpr uint32_t WHITE = 0xFFF8EE;        // highlights

constexpr uint32_t PAINTER_CAP = 0xE8402E;
constexpr uint32_t PAINTER_CAP_SHADE = 0xA82A22;
constexpr uint32_t PAINTER_OVERALLS = 0x2F6FD6;
constexpr uint32_t PAINTER_OVERALLS_SHADE = 0x1F4A9A;
constexpr uint32_t PAINTER_SHIRT = 0xF4F1E8;
constexpr uint32_t PAINTER_SKIN = 0xF2B98C;
constexpr uint32_t PAINTER_SKIN_SHADE = 0xC98A62;
constexpr uint32_t PAINT_YELLOW = 0xFFD23F;
constexpr uint32_t PAINT_YELLOW_SHADE = 0xD99A1C;

constexpr uint32_t TEXT_FILL = 0xFFF1C9;    // glyph faces
constexpr uint32_t TEXT_FILL_LOW = 0xF5B83D; // glyph faces, lower half
constexpr uint32_t TEXT_EDGE = INK;          // glyph outlines

constexpr uint32_t MENU_SKY_TOP = 0x2B3A7A;
constexpr uint32_t MENU_SKY_BOTTOM = 0x7A5AA8;

} // namespace style

#endif
