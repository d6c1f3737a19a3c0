// The forty rooms of the house, one a stage: what each room's floor and walls
// are made of and the colour the painter rolls over its floor.
//
// The rules every room keeps, so that a cell reads at a glance in every stage:
// bare floor is old and drab, of middling lightness and calm (no busy pattern
// at full contrast, so that creatures stand out on it); fresh paint is light
// and clear, far lighter than the floor under it, and lets the floor's material
// show through; walls stand apart from both, darker or of another colour, as
// raised blocks. Neighbouring stages differ in material and colour.
#include <cstdio>

#include "materials.h"
#include "pictures.h"
#include "stages/stages.h"

namespace {

struct Room {
    const char *name;
    MaterialFn floor;
    Look floor_look;
    MaterialFn wall;
    Look wall_look;
    uint32_t paint;
};

// Paints: light and clear, so that they stand well above every floor, also
// for viewers who tell red from green poorly (the pinks and corals are kept
// light for them).
const uint32_t YELLOW = 0xFFD84A, LEMON = 0xF2EC5C, SKY = 0x72C8FA, TURQUOISE = 0x5CDCD4,
               MINT = 0x7CE4AE, LIME = 0xBAEE5C, PINK = 0xFFAAD4, CORAL = 0xFFB090,
               ORANGE = 0xFFB45C, PEACH = 0xFFCC90, LILAC = 0xCAB2FF, AQUA = 0x8CEEE6;

const Room ROOMS[STAGE_COUNT] = {
    {"porch", floor_deck, {0x857A6A, 0x74695A, 0x58524A, 12, 0},
     wall_bricks, {0xA04A36, 0x8A3C2C, 0x6A6058, 12, 0}, YELLOW},
    {"entrance hall", floor_harlequin, {0x80746A, 0x5E666E, 0x4A4844, 24, 0},
     wall_panels, {0x5A3822, 0x6A4428, 0x2A1A10, 0, 0}, SKY},
    {"cloakroom", floor_weave, {0x8A7654, 0x766246, 0x000000, 6, 0},
     wall_stripes, {0x2E5A40, 0x3A6A4C, 0x9AB88A, 8, 0}, PINK},
    {"living room", floor_herringbone, {0x8E6C48, 0x7A5A3A, 0x3E2C1C, 0, 4},
     wall_stucco, {0xE4D8C0, 0xD4C6AA, 0x9A8A70, 0, 0}, MINT},
    {"dining room", floor_basket, {0x6C503A, 0x5C4432, 0x2A1E14, 12, 3},
     wall_damask, {0x6A2232, 0x84384A, 0xC89A5A, 16, 0}, YELLOW},
    {"kitchen", floor_square_tiles, {0x9E6048, 0x8A5240, 0x6A6258, 24, 0},
     wall_glazed, {0xF2EEE6, 0x3A6AC8, 0x8A909A, 24, 1}, SKY},
    {"pantry", floor_checker, {0x82907C, 0x72806C, 0x525C4E, 12, 0},
     wall_jars, {0x3A2618, 0x6A4628, 0xA8A8A0, 0, 0}, LEMON},
    {"laundry", floor_pennies, {0x6C7A8C, 0x606E80, 0x44484E, 8, 0},
     wall_glazed, {0x52C4CC, 0x5ACCD2, 0x2E7A82, 12, 0}, YELLOW},
    {"bathroom", floor_hexagons, {0x62705E, 0x586654, 0x40443C, 12, 0},
     wall_glass_blocks, {0x7AA8C8, 0xC8E4F0, 0x4A6478, 16, 0}, PINK},
    {"study", floor_carpet, {0x3C4868, 0x4A5878, 0x000000, 12, 1},
     wall_books, {0x3A2414, 0x8A5A32, 0x2A1A10, 0, 0}, PEACH},
    {"games room", floor_cork, {0x9A7650, 0x7A5A3A, 0x4A3422, 24, 0},
     wall_toy_bricks, {0xD8402E, 0, 0, 0, 0}, TURQUOISE},
    {"playroom", floor_studs, {0x5E5068, 0x6A5C74, 0x000000, 12, 0},
     wall_quilted, {0x7E9ED4, 0x8AAADA, 0x4A5A88, 16, 0}, LIME},
    {"music room", floor_chevron, {0x9C7C50, 0x8A6A42, 0x5E4A34, 12, 0},
     wall_curtain, {0x9A2434, 0x5A1220, 0, 0, 0}, SKY},
    {"bedroom", floor_carpet, {0x6A3E4E, 0x784A5A, 0x000000, 16, 0},
     wall_beadboard, {0x3E5478, 0x4A6288, 0x22304A, 8, 0}, YELLOW},
    {"dressing room", floor_boards, {0x6E4A3E, 0x624036, 0x3A241C, 12, 2},
     wall_cupboards, {0xE8E0D2, 0xD8CEBE, 0x6A6258, 0, 0}, CORAL},
    {"sewing room", floor_flecks, {0x6E6A84, 0x9A96B0, 0x4A465E, 0, 0},
     wall_damask, {0x2E6A6A, 0x3E8080, 0xD8C890, 12, 0}, LEMON},
    {"conservatory", floor_terrazzo, {0x7A5A52, 0x4E6A5A, 0x9A8E80, 0, 0},
     wall_ivy, {0x3A9434, 0x8A6A3E, 0x1E2A20, 0, 0}, PINK},
    {"tea room", floor_tatami, {0x747040, 0x686434, 0x2E4A3A, 0, 0},
     wall_bamboo, {0xDCE088, 0xC4CC70, 0x7A8040, 8, 0}, SKY},
    {"garden path", floor_gravel, {0x807A6E, 0x746E64, 0x66625A, 0, 40},
     wall_hedge, {0x3A8A3A, 0x5AAA44, 0x1E4A22, 0, 4}, ORANGE},
    {"courtyard", floor_flagstones, {0x7A746A, 0x8A8272, 0x56524A, 0, 7},
     wall_bricks, {0x7E3A2C, 0x6E3226, 0x504840, 8, 0}, SKY},
    {"workshop", floor_boards, {0x6E5A46, 0x5E4C3A, 0x2A2018, 16, 0},
     wall_corrugated, {0xA8AEB6, 0xB06A40, 0, 8, 0}, YELLOW},
    {"garage", floor_concrete, {0x6E6C68, 0x5E5C58, 0x3E3C3A, 24, 0},
     wall_steel, {0x44588E, 0xB8C4D4, 0x2A3652, 0, 0}, MINT},
    {"cellar", floor_basket, {0x844236, 0x743A2E, 0x4E4640, 24, 2},
     wall_ashlar, {0x6A7078, 0x7A8088, 0x3A3E44, 0, 0}, SKY},
    {"wine cellar", floor_cobbles, {0x5E6470, 0x6C707A, 0x44464C, 0, 14},
     wall_wine_rack, {0x74402A, 0x2E5A34, 0x24160E, 0, 0}, YELLOW},
    {"boiler room", floor_diamond_plate, {0x747A84, 0x8A929C, 0x000000, 12, 0},
     wall_pipes, {0x3A8A5A, 0xA8AEB6, 0x1E2026, 0, 0}, PEACH},
    {"storeroom", floor_slate, {0x586070, 0x4C5464, 0x2E323A, 0, 7},
     wall_timber, {0x3A2A1E, 0xF0E8D6, 0x1E1610, 0, 0}, LIME},
    {"utility room", floor_studs, {0x664A46, 0x72564E, 0x000000, 8, 0},
     wall_radiator, {0xE0DCD4, 0xC8C4BC, 0x000000, 6, 0}, ORANGE},
    {"landing", floor_marble, {0x8A7670, 0x927E76, 0x6A5650, 24, 0},
     wall_glazed, {0x2E5E4A, 0x000000, 0x1E3A2E, 16, 0}, PEACH},
    {"attic", floor_boards, {0x6E767C, 0x626A70, 0x3E444A, 8, 2},
     wall_logs, {0x7A5030, 0x664228, 0x2E1E10, 16, 0}, LILAC},
    {"great hall", floor_octagons, {0x8A8070, 0x3E4658, 0x000000, 16, 0},
     wall_curtain, {0x2E6A3E, 0x1A3A22, 0, 0, 0}, YELLOW},
    {"bathhouse", floor_mosaic, {0x4E7A8A, 0x5E8A7A, 0x3A4A50, 6, 0},
     wall_glazed, {0xDCE8EE, 0x000000, 0x7A8A96, 12, 0}, CORAL},
    {"loft", floor_grating, {0x6E747C, 0x646A72, 0x606268, 8, 0},
     wall_corrugated, {0x8A9C6C, 0xA0603A, 0, 8, 0}, LEMON},
    {"gallery", floor_marble, {0x4E5E54, 0x56665A, 0x8A9A8A, 24, 0},
     wall_stripes, {0x5A2A4A, 0x6A3A5A, 0xC8A0B8, 6, 0}, TURQUOISE},
    {"arena", floor_flecks, {0x8A4A3E, 0xA8705E, 0x5A2E26, 0, 0},
     wall_panels, {0x2E4A3A, 0x3A5A46, 0x16261C, 0, 0}, MINT},
    {"winter garden", floor_terrazzo, {0x46524A, 0xA89A86, 0x8A4A3A, 0, 0},
     wall_glass_blocks, {0x9ACCA8, 0xD8F0DC, 0x5A7A62, 16, 0}, LILAC},
    {"clock room", floor_basket, {0x8A7048, 0x7A6240, 0x4E3E2A, 12, 4},
     wall_steel, {0x4A7A6A, 0xC8D8D0, 0x2A4A40, 0, 0}, SKY},
    {"car port", floor_gravel, {0x50545C, 0x42464E, 0x5A5A5C, 0, 24},
     wall_bricks, {0xECE8E0, 0xE0DCD4, 0xA8A298, 12, 0}, PINK},
    {"ballroom", floor_harlequin, {0x6E5A4A, 0x4A4040, 0x3A3230, 16, 0},
     wall_damask, {0x2A3E7A, 0xC8A85A, 0x1A2450, 12, 0}, MINT},
    {"grand tour", floor_square_tiles, {0x8C7A5C, 0x806E52, 0x5E5444, 16, 0},
     wall_hedge, {0x2E7A3A, 0x4A9A44, 0x163A1C, 0, 0}, YELLOW},
    {"last house", floor_carpet, {0x7E3238, 0x923E46, 0x000000, 12, 0},
     wall_panels, {0x2E2018, 0x3A2A1E, 0x140C08, 0, 0}, AQUA},
};

} // namespace

const char *room_name(int s) { return ROOMS[s].name; }

Image wall_tile(int s)
{
    Rng rng(1000 + uint64_t(s));
    Material m = ROOMS[s].wall(rng, ROOMS[s].wall_look);
    return wall_top(m.surface, m.finish);
}

Image floor_tile(int s, bool painted)
{
    Rng rng(3000 + uint64_t(s));
    Material m = ROOMS[s].floor(rng, ROOMS[s].floor_look);
    if (painted)
        return wet_paint(m.surface, m.finish, ROOMS[s].paint, 5000 + uint64_t(s));
    return bare_floor(m.surface, m.finish);
}

Image wall_tiles()
{
    Image sheet(480, 192, 0);
    for (int s = 0; s < STAGE_COUNT; s++)
        paste(sheet, wall_tile(s), (s % 10) * 48, (s / 10) * 48, false);
    return sheet;
}

Image floor_tiles(bool painted)
{
    Image sheet(480, 192, 0);
    for (int s = 0; s < STAGE_COUNT; s++)
        paste(sheet, floor_tile(s, painted), (s % 10) * 48, (s / 10) * 48, false);
    return sheet;
}
