/*
 * Sets up the state the screen tests start from and builds what they compare against. The fixture
 * loads data, resets input and settings, parks the critters and allocates the expected bitmap; a
 * test then drives keys frame by frame and draws its expectation from the same global critters and
 * cursor the game uses.
 */
#include "screen_driver.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "screen_fixture.h"
#include "settings.h"
#include "sound.h"

void load_screen_data()
{
    static bool loaded = false;
    load_game_pictures();
    // A failed assertion returns before the flag is set, so the next call tries the sound again.
    if (!loaded) {
        ASSERT_TRUE(init_sound());
        loaded = true;
    }
}

void apply_holds(const std::vector<Hold> &holds, int n)
{
    for (const Hold &h : holds) {
        bool down = false;
        // A key is down if one of its holds covers n. Setting it from h alone would let a later
        // hold of the same key release it: with 10..11 and 20..20, frame 10 must stay down.
        for (const Hold &same : holds)
            down = down || (same.key == h.key && n >= same.from && n <= same.to);
        set_key(h.key, down);
    }
}

const Row DEFAULT_ROWS[5] = {{"kov", 25000}, {"tup", 20000}, {"lem", 15000}, {"baf", 10000}, {"wun", 5000}};

std::vector<unsigned char> settings_bytes(const Settings &s)
{
    std::vector<unsigned char> b = {
        (unsigned char)s.language, (unsigned char)s.parallax, (unsigned char)s.best_normal,
        (unsigned char)s.best_easy, (unsigned char)s.effects,  (unsigned char)s.music};
    for (const Row &r : s.rows) {
        // Names fill exactly six bytes, zero-padded or cut.
        for (size_t i = 0; i < 6; i++)
            b.push_back(i < r.name.size() ? (unsigned char)r.name[i] : 0);
        // Low byte first: 25000 is 0x61A8, stored as A8 61 00 00.
        uint32_t v = uint32_t(r.score);
        for (int k = 0; k < 4; k++)
            b.push_back((unsigned char)(v >> (8 * k)));
    }
    return b;
}

std::vector<unsigned char> read_file(const char *name)
{
    std::ifstream f(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

void fresh_settings(int language_value)
{
    unlink("cfg.dat");
    load_settings();
    // Set after loading, which would otherwise overwrite it.
    language = static_cast<unsigned char>(language_value);
}

void park_critters()
{
    for (int p = 0; p < CRITTER_COUNT; p++)
        critters[p] = Critter{-1000, -1000, 0, 0, 2, 0, 0};
    critters[0] = Critter{100, 30, 0, 0, 6, 0, 1};
}

void draw_menu_ground(BITMAP *bitmap, bool with_critters)
{
    blit(object_bitmap(OBJ_MENU_BACKGROUND), bitmap, 0, 0, 0, 0, 640, 480);
    if (with_critters) {
        for (const Critter &c : critters) {
            // Each tile lasts seven counts of anim: 13 still gives the second.
            BITMAP *tile = enemy_tiles[c.first_tile + c.anim / 7];
            if (c.flipped)
                draw_sprite_h_flip(bitmap, tile, c.x, c.y);
            else
                draw_sprite(bitmap, tile, c.x, c.y);
        }
    }
    // Drawn last, so the logo covers critters behind it.
    draw_sprite(bitmap, object_bitmap(OBJ_LOGO), 64, 28);
}

void draw_menu_cursor(BITMAP *bitmap)
{
    const MenuCursor &c = menu_cursor;
    BITMAP *tile = enemy_tiles[c.anim / 5];
    if (c.flipped)
        draw_sprite_h_flip(bitmap, tile, c.x + c.jitter_x, c.y + c.jitter_y);
    else
        draw_sprite(bitmap, tile, c.x + c.jitter_x, c.y + c.jitter_y);
}

ScreenTest::ScreenTest(int settings_language) : settings_language(settings_language) {}

void ScreenTest::SetUp()
{
    load_screen_data();
    reset_input(LANGUAGE_SPANISH);
    fresh_settings(settings_language);
    park_critters();
    expected = create_bitmap(640, 480);
}

void ScreenTest::TearDown()
{
    destroy_bitmap(expected);
    expected = nullptr;
    reset_input(LANGUAGE_SPANISH);
}
