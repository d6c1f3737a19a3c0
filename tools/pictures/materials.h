// The materials the rooms of the house are made of (materials.cpp): floors that
// repeat seamlessly every 48 pixels and the walls' faces.
#ifndef WETPAINT_PICTURES_MATERIALS_H
#define WETPAINT_PICTURES_MATERIALS_H

#include "relief.h"

// How one room draws a material: two tones that its parts vary between, the
// colour of its joints (grout, mortar, gaps), a size in pixels (a board's
// width, a tile's side) and a count or variant whose meaning each material
// gives.
struct Look {
    uint32_t a, b, c;
    int size;
    int n;
};

struct Material {
    Surface surface;
    Finish finish;
};

typedef Material (*MaterialFn)(Rng &rng, const Look &look);

// Floors.
Material floor_boards(Rng &, const Look &);       // rows `size` wide; n = 2 boards run down
Material floor_deck(Rng &, const Look &);         // boards with gaps and nails
Material floor_herringbone(Rng &, const Look &);  // slats 6 wide, n units of 6 long
Material floor_chevron(Rng &, const Look &);      // columns `size` wide
Material floor_basket(Rng &, const Look &);       // squares of `size`, n slats each
Material floor_square_tiles(Rng &, const Look &); // square tiles of `size` in grout
Material floor_checker(Rng &, const Look &);      // linoleum squares of `size`, a and b
Material floor_harlequin(Rng &, const Look &);    // diamonds `size` apart, a and b
Material floor_octagons(Rng &, const Look &);     // octagons of `size` (a), dots (b)
Material floor_hexagons(Rng &, const Look &);     // hexagons `size` across
Material floor_pennies(Rng &, const Look &);      // round tiles on a `size` pitch
Material floor_terrazzo(Rng &, const Look &);     // chips of b and c in a
Material floor_carpet(Rng &, const Look &);       // pile of a, a motif of b every `size`
Material floor_cork(Rng &, const Look &);         // granules; seams every `size` (0: none)
Material floor_concrete(Rng &, const Look &);     // mottled; saw cuts every `size` (0: none)
Material floor_flagstones(Rng &, const Look &);   // n stones
Material floor_cobbles(Rng &, const Look &);      // n cobbles
Material floor_gravel(Rng &, const Look &);       // n pebbles
Material floor_bond(Rng &, const Look &);         // slabs `size` high, n times as long
Material floor_diamond_plate(Rng &, const Look &);
Material floor_studs(Rng &, const Look &);        // rubber studs on a `size` pitch
Material floor_grating(Rng &, const Look &);      // bars a and b every `size` over c
Material floor_marble(Rng &, const Look &);       // veins of c; seams every `size`
Material floor_slate(Rng &, const Look &);        // n slabs of crazy paving
Material floor_weave(Rng &, const Look &);        // sisal squares of `size`
Material floor_tatami(Rng &, const Look &);       // two mats edged with c
Material floor_flecks(Rng &, const Look &);       // flecks of b and c in a
Material floor_mosaic(Rng &, const Look &);       // squares of `size`

// Walls.
Material wall_bricks(Rng &, const Look &);        // courses `size` high
Material wall_panels(Rng &, const Look &);        // frame a, field b
Material wall_glazed(Rng &, const Look &);        // tiles of `size`; n = 1 flowers of b
Material wall_ashlar(Rng &, const Look &);
Material wall_fieldstone(Rng &, const Look &);    // n stones
Material wall_logs(Rng &, const Look &);          // logs `size` thick
Material wall_hedge(Rng &, const Look &);         // n flowers
Material wall_toy_bricks(Rng &, const Look &);
Material wall_books(Rng &, const Look &);         // shelf b on a back of c
Material wall_steel(Rng &, const Look &);         // plate a, rivets b, seams c
Material wall_stripes(Rng &, const Look &);       // stripes `size` wide
Material wall_damask(Rng &, const Look &);        // motif every `size`
Material wall_beadboard(Rng &, const Look &);     // boards `size` wide
Material wall_glass_blocks(Rng &, const Look &);  // blocks of `size`
Material wall_timber(Rng &, const Look &);        // beams a, plaster b
Material wall_bamboo(Rng &, const Look &);        // canes `size` thick
Material wall_corrugated(Rng &, const Look &);    // ribs every `size`, rust b
Material wall_cupboards(Rng &, const Look &);
Material wall_curtain(Rng &, const Look &);
Material wall_quilted(Rng &, const Look &);       // diamonds `size` apart
Material wall_pipes(Rng &, const Look &);         // pipes a and b on c
Material wall_ivy(Rng &, const Look &);           // ivy a on a trellis b over c
Material wall_stucco(Rng &, const Look &);
Material wall_jars(Rng &, const Look &);          // shelves b, lids in rims of c, on a
Material wall_radiator(Rng &, const Look &);      // fins every `size`
Material wall_wine_rack(Rng &, const Look &);     // rack a, glass b, holes c

#endif
