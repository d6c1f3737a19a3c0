// The enemies of a stage: hidden after a start, appearing behind the explosion
// frames, then touching the walking painter with what that does under each
// power-up and in training, their dying frames, the freeze, and enemy records
// that name a kind or a look the game does not have.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision.h"
#include "data.h"
#include "enemies.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "sound.h"
#include "stage_builder.h"

namespace {

const int BACKGROUND_R = 30, BACKGROUND_G = 90, BACKGROUND_B = 160;

// What the enemy's place shows after a call: nothing, an explosion frame alone,
// or the enemy (with its shadow) under an explosion frame or under none.
struct Shown {
    bool enemy;
    int explosion; // 0 to 4, or -1 for none
};

class EnemyTicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
        // A corridor of floor along row 3 from column 3 to 12.
        draw_cells(2, {"", "", "############", "#..........#", "############"});
        enemy_count = 0;
        enemy_appear_timer = 0;
        place_painter(5 * 48, 3 * 48);
        player.state = PLAYER_WALK;
    }
    void TearDown() override { reset_play_state(); }

    // An enemy in the next slot, bouncing along row 3 from (x, 3 * 48).
    static int add_enemy(int x, int facing_right = 0)
    {
        int i = enemy_count++;
        enemies.status[i] = ENEMY_ALIVE;
        enemies.kind[i] = ENEMY_BOUNCE;
        enemies.x[i] = x;
        enemies.y[i] = 3 * 48;
        enemies.dir[i] = facing_right ? DIR_RIGHT : DIR_LEFT;
        enemies.facing_right[i] = facing_right;
        enemies.sprite[i] = 2 * 27;
        enemies.anim[i] = 0;
        return i;
    }

    // One call of update_enemies over a plain play area.
    static void update_over_plain_area()
    {
        clear_to_color(play_area, makecol(BACKGROUND_R, BACKGROUND_G, BACKGROUND_B));
        update_enemies();
    }

    // True when the box and shadow of slot i show exactly `want`.
    static bool shows(int i, Shown want)
    {
        int x = enemies.x[i] - scroll_x, y = enemies.y[i];
        BITMAP *expected = create_bitmap(play_area->w, play_area->h);
        clear_to_color(expected, makecol(BACKGROUND_R, BACKGROUND_G, BACKGROUND_B));
        if (want.enemy) {
            draw_trans_sprite(expected, object_bitmap(OBJ_SHADOW), x + 3, y + 37);
            if (enemies.facing_right[i])
                draw_sprite_h_flip(expected, enemy_tiles[enemies.sprite[i]], x, y);
            else
                draw_sprite(expected, enemy_tiles[enemies.sprite[i]], x, y);
        }
        if (want.explosion >= 0)
            draw_sprite(expected, object_bitmap(OBJ_EXPLOSION + want.explosion), x, y);
        bool same = true;
        for (int py = y; py < y + 96 && py < play_area->h && same; py++)
            for (int px = x; px < x + 64 && same; px++)
                same = getpixel(play_area, px, py) == getpixel(expected, px, py);
        destroy_bitmap(expected);
        return same;
    }

    static bool nothing_drawn()
    {
        int background = makecol(BACKGROUND_R, BACKGROUND_G, BACKGROUND_B);
        for (int y = 0; y < play_area->h; y += 2)
            for (int x = 0; x < play_area->w; x += 2)
                if (getpixel(play_area, x, y) != background)
                    return false;
        return true;
    }
};

} // namespace

// After a start: 70 ticks hidden, 16 of explosion frames alone, 4 of the enemy
// under the last frame, all harmless and still; from the 91st tick on they move
// and hurt. A dead slot shows nothing.
TEST_F(EnemyTicks, TheyAppearAfterSeventyTicksBehindTheExplosion)
{
    int e = add_enemy(5 * 48, 1);
    int dead = add_enemy(9 * 48);
    enemies.status[dead] = ENEMY_DEAD;
    enemy_appear_timer = 70; // as start_stage leaves it
    for (int n = 1; n <= 90; n++) {
        update_over_plain_area();
        Shown want = n <= 70 ? Shown{false, -1} : n <= 86 ? Shown{false, (n - 71) / 4} : Shown{true, 4};
        if (n <= 70) {
            EXPECT_TRUE(nothing_drawn()) << "call " << n;
        } else {
            EXPECT_TRUE(shows(e, want)) << "call " << n;
            EXPECT_TRUE(shows(dead, {false, -1})) << "call " << n;
        }
        EXPECT_EQ(enemy_appear_timer, n < 70 ? 70 - n : n == 70 ? -20 : n - 90) << "call " << n;
        EXPECT_EQ(enemies.x[e], 5 * 48) << "call " << n;
        EXPECT_EQ(enemies.anim[e], 0) << "call " << n;
        EXPECT_EQ(enemies.sprite[e], 2 * 27) << "call " << n;
        ASSERT_EQ(player.state, PLAYER_WALK) << "touched in call " << n;
    }
    update_over_plain_area();
    EXPECT_EQ(player.state, PLAYER_DIE) << "the 91st tick";
    EXPECT_EQ(enemies.x[e], 5 * 48 + 2);
    EXPECT_EQ(enemy_appear_timer, 0);
}

// With no enemy at all nothing shows, and the count runs all the same.
TEST_F(EnemyTicks, WithoutEnemiesTheCountRunsAndNothingShows)
{
    enemy_appear_timer = 70;
    for (int n = 0; n < 95; n++) {
        update_over_plain_area();
        EXPECT_TRUE(nothing_drawn());
    }
    EXPECT_EQ(enemy_appear_timer, 0);
}

// A dying enemy stands under four explosion frames, then the last frame shows
// alone, then it is gone for good.
TEST_F(EnemyTicks, TheDyingFrames)
{
    int e = add_enemy(7 * 48);
    enemies.status[e] = ENEMY_DYING;
    for (int anim = 0; anim <= 24; anim++) {
        update_over_plain_area();
        Shown want = anim <= 15 ? Shown{true, anim / 4} : anim <= 19 ? Shown{false, 4} : Shown{false, -1};
        EXPECT_TRUE(shows(e, want)) << "anim " << anim;
        EXPECT_EQ(enemies.status[e], anim < 20 ? ENEMY_DYING : ENEMY_DEAD) << "anim " << anim;
        EXPECT_EQ(enemies.x[e], 7 * 48) << "it moved";
    }
    EXPECT_TRUE(nothing_drawn());
}

// Touching the walking painter, by power-up, mode and his state.
TEST_F(EnemyTicks, WhatATouchDoes)
{
    enum { NOTHING, KILLS, DESTROYS };
    struct Case {
        const char *what;
        int power, training, easy, state;
        int outcome, points;
    };
    const Case cases[] = {
        {"no power-up", POWER_NONE, 0, 0, PLAYER_WALK, KILLS, 0},
        {"the freeze", POWER_FREEZE, 0, 0, PLAYER_WALK, KILLS, 0},
        {"the hunter", POWER_HUNTER, 0, 0, PLAYER_WALK, DESTROYS, 500},
        {"the hunter, easy", POWER_HUNTER, 0, 1, PLAYER_WALK, DESTROYS, 250},
        {"the hunter, training", POWER_HUNTER, 1, 0, PLAYER_WALK, DESTROYS, 0},
        {"the shield", POWER_SHIELD, 0, 0, PLAYER_WALK, NOTHING, 0},
        {"training", POWER_NONE, 1, 0, PLAYER_WALK, NOTHING, 0},
        {"training, the freeze", POWER_FREEZE, 1, 0, PLAYER_WALK, NOTHING, 0},
        {"crouching", POWER_NONE, 0, 0, PLAYER_CROUCH, NOTHING, 0},
        {"jumping", POWER_NONE, 0, 0, PLAYER_JUMP, NOTHING, 0},
        {"landing", POWER_NONE, 0, 0, PLAYER_LAND, NOTHING, 0},
        {"falling", POWER_NONE, 0, 0, PLAYER_FALL, NOTHING, 0},
        {"dying", POWER_HUNTER, 0, 0, PLAYER_DIE, NOTHING, 0},
        {"on the lift", POWER_NONE, 0, 0, PLAYER_LIFT, NOTHING, 0},
    };
    for (const Case &c : cases) {
        enemy_count = 0;
        int e = add_enemy(5 * 48 + 8);
        power_up = c.power;
        training_mode = static_cast<uint8_t>(c.training);
        easy_mode = static_cast<signed char>(c.easy);
        player.state = c.state;
        player.timer = 9;
        score = 0;
        sound_log = SoundLog();
        update_enemies();
        bool killed = c.outcome == KILLS;
        EXPECT_EQ(player.state, killed ? PLAYER_DIE : c.state) << c.what;
        EXPECT_EQ(player.timer, killed ? 0 : 9) << c.what;
        EXPECT_EQ(sound_log.count(SFX_KILLED), killed) << c.what;
        EXPECT_EQ(sound_log.music_stops, killed) << c.what;
        EXPECT_EQ(enemies.status[e], c.outcome == DESTROYS ? ENEMY_DYING : ENEMY_ALIVE) << c.what;
        EXPECT_EQ(sound_log.count(SFX_ENEMY_DESTROYED), c.outcome == DESTROYS) << c.what;
        EXPECT_EQ(score, c.points) << c.what;
        // The enemy walks on, unless frozen, destroyed or not.
        bool frozen = c.power == POWER_FREEZE;
        EXPECT_EQ(enemies.x[e], 5 * 48 + 8 - (frozen ? 0 : 2)) << c.what;
        EXPECT_EQ(enemies.anim[e], frozen ? 0 : 1) << c.what;
    }
}

// An enemy the hunter destroys moves and is drawn as living in that tick; its
// dying frames start with the count at 1 in the next, where it stands.
TEST_F(EnemyTicks, TheHuntersPreyDiesFromTheNextTick)
{
    int e = add_enemy(5 * 48 + 8);
    power_up = POWER_HUNTER;
    update_over_plain_area();
    EXPECT_EQ(enemies.status[e], ENEMY_DYING);
    EXPECT_TRUE(shows(e, {true, -1}));
    int x = enemies.x[e];
    update_over_plain_area();
    EXPECT_TRUE(shows(e, {true, 0}));
    EXPECT_EQ(enemies.anim[e], 2);
    EXPECT_EQ(enemies.x[e], x);
    for (int n = 0; n < 30; n++)
        update_over_plain_area();
    EXPECT_EQ(enemies.status[e], ENEMY_DEAD);
    EXPECT_EQ(sound_log.count(SFX_ENEMY_DESTROYED), 1);
}

// Several enemies on the painter: without a power-up only the first in slot
// order kills, once; under the hunter every one of them is destroyed, each with
// its points and its sound.
TEST_F(EnemyTicks, TheFirstKillsAndTheHunterTakesThemAll)
{
    for (int x : {5 * 48 + 20, 5 * 48 - 20, 5 * 48})
        add_enemy(x);
    update_enemies();
    EXPECT_EQ(player.state, PLAYER_DIE);
    EXPECT_EQ(sound_log.count(SFX_KILLED), 1);
    EXPECT_EQ(sound_log.music_stops, 1);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(enemies.status[i], ENEMY_ALIVE);

    player.state = PLAYER_WALK;
    for (int i = 0; i < 3; i++)
        enemies.x[i] = 5 * 48 + 10 * (i - 1);
    power_up = POWER_HUNTER;
    score = 0;
    sound_log = SoundLog();
    update_enemies();
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(enemies.status[i], ENEMY_DYING) << "slot " << i;
    EXPECT_EQ(score, 1500);
    EXPECT_EQ(sound_log.count(SFX_ENEMY_DESTROYED), 3);
    EXPECT_EQ(player.state, PLAYER_WALK);
}

// Pictures that only come near each other do not touch: an enemy walking into
// the painter kills him only once their pictures meet.
TEST_F(EnemyTicks, AnEnemyKillsOnlyWhenThePicturesMeet)
{
    int e = add_enemy(10 * 48);
    int ticks = 0;
    while (player.state == PLAYER_WALK && ticks < 200) {
        update_enemies();
        ticks++;
    }
    ASSERT_EQ(player.state, PLAYER_DIE);
    // It was tested where the last tick had left it: 2 pixels back.
    int gap = enemies.x[e] + 2 - player.x;
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, 48);
    EXPECT_GT(ticks, 1);
}

// Under the freeze the enemies stand with their pictures unchanged, and are
// still drawn.
TEST_F(EnemyTicks, TheFreezeHoldsThemStill)
{
    int e = add_enemy(9 * 48 + 6);
    enemies.anim[e] = 7;
    power_up = POWER_FREEZE;
    for (int n = 0; n < 20; n++) {
        update_over_plain_area();
        EXPECT_TRUE(shows(e, {true, -1}));
    }
    EXPECT_EQ(enemies.x[e], 9 * 48 + 6);
    EXPECT_EQ(enemies.anim[e], 7);
    EXPECT_EQ(enemies.sprite[e], 2 * 27);
    power_up = POWER_NONE;
    update_enemies();
    EXPECT_EQ(enemies.x[e], 9 * 48 + 4);
    EXPECT_EQ(enemies.anim[e], 0);
    EXPECT_EQ(enemies.sprite[e], 2 * 27 + 1);
}

// Records of a changed stage file may name a kind or a look the game does not
// have: such an enemy neither moves (no kind) nor shows nor touches (no look),
// and nothing is read beyond the tables (the sanitized run checks).
TEST_F(EnemyTicks, AKindOrALookOutOfRangeStaysInsideTheTables)
{
    int no_look = add_enemy(5 * 48);
    enemies.sprite[no_look] = 2 * 100;
    int no_kind = add_enemy(9 * 48);
    enemies.kind[no_kind] = 9;
    int no_kind_below = add_enemy(11 * 48);
    enemies.kind[no_kind_below] = -1;
    int fine = add_enemy(7 * 48);
    EXPECT_EQ(enemy_picture(no_look), nullptr);
    for (int n = 0; n < 10; n++)
        update_over_plain_area();
    EXPECT_EQ(player.state, PLAYER_WALK) << "an enemy without a picture touched him";
    EXPECT_TRUE(shows(no_look, {false, -1}));
    EXPECT_EQ(enemies.x[no_kind], 9 * 48);
    EXPECT_EQ(enemies.x[no_kind_below], 11 * 48);
    EXPECT_TRUE(shows(no_kind, {true, -1}));
    EXPECT_NE(enemies.x[fine], 7 * 48);
    // Dying and appearing, it shows only its explosion frames.
    enemies.status[no_look] = ENEMY_DYING;
    enemy_appear_timer = -4;
    for (int n = 0; n < 25; n++)
        update_over_plain_area();
}

// In a game: the enemies of stage 0 appear and walk, and one that meets the
// walking painter kills him; he dies, and the stage starts again.
TEST_F(EnemyTicks, InAGameTheyKillTheWalkingPainter)
{
    set_up_stage(0);
    ASSERT_EQ(enemy_count, 6);
    int x0 = enemies.x[0];
    run_ticks(90);
    EXPECT_EQ(enemies.x[0], x0);
    run_ticks(10);
    EXPECT_NE(enemies.x[0], x0);
    // Slot 0 is brought onto the painter.
    enemies.x[0] = player.x;
    enemies.y[0] = player.y;
    run_ticks(1);
    EXPECT_EQ(player.state, PLAYER_DIE);
    EXPECT_EQ(sound_log.count(SFX_KILLED), 1);
    run_ticks(150);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(restart_pending, 1);
    run_ticks(1);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(enemy_appear_timer, 69) << "set to 70 by the start, then counted in the same tick";
}

// The touch is the pixel test of the painter's walking picture (his facing and
// frame) against the enemy's picture as it is drawn, mirrored while it faces
// right.
TEST_F(EnemyTicks, ATouchIsThePixelTestOfThePicturesAsDrawn)
{
    int e = add_enemy(0);
    power_up = POWER_FREEZE; // they stand still, and still kill
    int wrong = 0, kills = 0, mirror_matters = 0;
    for (int facing = DIR_UP; facing <= DIR_LEFT; facing++)
        for (int frame = -1; frame <= 1; frame++)
            for (int dx = -48; dx <= 48; dx += 2) {
                bool killed_by[2];
                for (int right = 0; right < 2; right++) {
                    player.state = PLAYER_WALK;
                    player.facing = facing;
                    player.frame = frame;
                    enemies.x[e] = player.x + dx;
                    enemies.facing_right[e] = right;
                    update_enemies();
                    killed_by[right] = player.state == PLAYER_DIE;
                    BITMAP *painter = object_bitmap(OBJ_PLAYER_WALK + facing * 3 + frame);
                    bool want = sprites_collide_32(painter, player.x, player.y, enemy_tiles[enemies.sprite[e]],
                                                   enemies.x[e], enemies.y[e], static_cast<signed char>(right));
                    wrong += killed_by[right] != want;
                    kills += killed_by[right];
                }
                mirror_matters += killed_by[0] != killed_by[1];
            }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(kills, 0);
    EXPECT_GT(mirror_matters, 0);
}
