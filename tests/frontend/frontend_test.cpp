// The front-end machinery on the game's own pictures: the cursor creature's
// walks, stops and jitter, the critters' reset, entry, movement and respawns,
// the fade of the lines, and the frame that the screens share.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "screen_fixture.h"
#include "sound.h"
#include "text.h"

namespace {

// The cursor, the critters and the random generator are global, so tests set the state they depend
// on first. Drawing goes to target and the wanted picture is composed in expected; draws()
// predicts the random values that the code under test will consume.
class Frontend : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_game_pictures();
        reset_input(1);
        target = create_bitmap(640, 480);
        expected = create_bitmap(640, 480);
        // The cursor is shared between tests, so position, jitter and anim left by an earlier one
        // must go.
        menu_cursor = MenuCursor{};
    }
    void TearDown() override
    {
        destroy_bitmap(target);
        destroy_bitmap(expected);
    }
    // The first n values of rand() after srand(seed); the generator is seeded
    // again, so the code under test sees the same values.
    static std::vector<int> draws(unsigned seed, int n)
    {
        std::srand(seed);
        std::vector<int> r;
        for (int i = 0; i < n; i++)
            r.push_back(std::rand());
        std::srand(seed);
        return r;
    }
    BITMAP *target = nullptr;
    BITMAP *expected = nullptr;
};

// ---- The cursor creature ----

struct Walk {
    bool vertical;
    int start, move;
    int twelves, sixes; // steps of 12, then of 6, before it stands
    int end;
};

// A walk takes steps of 12 and one of 6 if that much remains: 90 is 7 * 12 + 6, and 96 is 8 * 12.
// Each walk is run from both facings to show which moves set the mirror and which leave it alone.
TEST_F(Frontend, TheCursorWalksInStepsOfTwelveEndsWithAtMostOneSixAndStopsOnTarget)
{
    const Walk walks[] = {
        {false, -48, 90, 7, 1, 42},   // the main menu's walk-in
        {true, -4, 114, 9, 1, 110},   // the main menu's wrap from the top
        {false, -50, 348, 29, 0, 298}, // the stage select
        {false, -52, 348, 29, 0, 296}, // the initials entry
        {false, -48, 96, 8, 0, 48},   // the pause menu in Spanish
        {false, 430, -270, 22, 1, 160}, // the options, right side to left
        {true, 426, -54, 4, 1, 372},  // the options, leave row up
        {true, 482, -72, 6, 0, 410},  // the main menu's wrap from the bottom
        {true, 120, 60, 5, 0, 180},   // one item down
    };
    for (const Walk &w : walks) {
        SCOPED_TRACE(::testing::Message() << (w.vertical ? "y " : "x ") << w.start << " move " << w.move);
        for (int flipped_before : {0, 1}) {
            place_menu_cursor(w.vertical ? 200 : w.start, w.vertical ? w.start : 200, w.vertical ? 0 : w.move);
            // place_menu_cursor() is given only a horizontal move, so the vertical one is set
            // directly. The flip is set after the call for the same reason: each case needs a
            // known facing.
            menu_cursor.move_y = w.vertical ? w.move : 0;
            menu_cursor.flipped = flipped_before;
            std::vector<int> steps;
            // The cap ends the loop for a walk that never settles; the comparison of steps then
            // fails instead of the test hanging.
            for (int f = 0; f < 100 && !menu_cursor_stands(); f++) {
                int before = w.vertical ? menu_cursor.y : menu_cursor.x;
                int other = w.vertical ? menu_cursor.x : menu_cursor.y;
                update_menu_cursor(target);
                steps.push_back(std::abs((w.vertical ? menu_cursor.y : menu_cursor.x) - before));
                ASSERT_EQ(w.vertical ? menu_cursor.x : menu_cursor.y, other) << "it walks on one axis";
            }
            std::vector<int> want(size_t(w.twelves), 12);
            want.insert(want.end(), size_t(w.sixes), 6);
            EXPECT_EQ(steps, want);
            EXPECT_EQ(w.vertical ? menu_cursor.y : menu_cursor.x, w.end);
            EXPECT_TRUE(menu_cursor_stands());
            int flipped = w.vertical ? flipped_before : (w.move > 0 ? 1 : 0);
            EXPECT_EQ(menu_cursor.flipped, flipped) << "right turns it right, left left, up and down neither";
        }
    }
}

TEST_F(Frontend, AMoveThatIsNoMultipleOfSixNeverSettles)
{
    // From 16 the first step leaves 4, and the step of 6 overshoots to -2. Each later update goes
    // 6 left, leaving 4, then 6 right, leaving -2 again, so position and facing look frozen while
    // the creature still counts as walking.
    place_menu_cursor(-48, 120, 16);
    update_menu_cursor(target); // 12: 4 to go
    update_menu_cursor(target); // 6: 2 too far
    EXPECT_EQ(menu_cursor.x, -30);
    EXPECT_EQ(menu_cursor.move_x, -2);
    std::srand(5);
    int next = std::rand();
    std::srand(5);
    for (int f = 0; f < 100; f++) {
        update_menu_cursor(target);
        ASSERT_FALSE(menu_cursor_stands()) << "frame " << f;
        ASSERT_EQ(menu_cursor.x, -30) << "six back and six forward again";
        ASSERT_EQ(menu_cursor.move_x, -2);
        ASSERT_EQ(menu_cursor.flipped, 1);
    }
    EXPECT_EQ(menu_cursor.jitter_x, 0);
    EXPECT_EQ(std::rand(), next) << "a walking creature draws no jitter";
}

// The anim counter advances before it is tested, so the first jitter falls in the fifth frame.
// Sixty frames hold twelve jitter frames and use 24 draws.
TEST_F(Frontend, AStandingCursorJittersOnlyOnAnimZeroAndFiveWithTwoDrawsXFirst)
{
    std::vector<int> r = draws(77, 100);
    place_menu_cursor(300, 200, 0);
    size_t used = 0;
    int jx = 0, jy = 0;
    bool wobbled = false;
    for (int f = 0; f < 60; f++) {
        update_menu_cursor(target);
        int anim = menu_cursor.anim;
        ASSERT_EQ(anim, (f + 1) % 10);
        if (anim == 0 || anim == 5) {
            auto wobble = [](int j, int draw) {
                // The remainder moves the jitter by -2, 0 or 2 from its present value, and the
                // result is held within 2 either way: 2 with a draw of remainder 2 gives 4, cut to
                // 2.
                j += draw % 3 * 2 - 2;
                return j < -2 ? -2 : j > 2 ? 2 : j;
            };
            jx = wobble(jx, r[used++]);
            jy = wobble(jy, r[used++]);
        }
        ASSERT_EQ(menu_cursor.jitter_x, jx) << "frame " << f;
        ASSERT_EQ(menu_cursor.jitter_y, jy) << "frame " << f;
        ASSERT_TRUE(jx == -2 || jx == 0 || jx == 2);
        ASSERT_TRUE(jy == -2 || jy == 0 || jy == 2);
        wobbled = wobbled || jx != 0 || jy != 0;
        ASSERT_EQ(menu_cursor.x, 300);
        ASSERT_EQ(menu_cursor.y, 200);
    }
    EXPECT_TRUE(wobbled) << "the seed makes it wobble";
    EXPECT_EQ(std::rand(), r[used]) << "no other draws";

    // Walking away keeps the jitter it had, and draws nothing.
    int kept_x = menu_cursor.jitter_x, kept_y = menu_cursor.jitter_y;
    // The distance is five steps of 12, and anim stands at 0, so the fifth update reaches anim 5.
    // A standing creature would draw there, but one that walks in that update must not.
    menu_cursor.move_y = 60;
    std::srand(9);
    int next = std::rand();
    std::srand(9);
    for (int f = 0; f < 5; f++)
        update_menu_cursor(target);
    EXPECT_TRUE(menu_cursor_stands());
    EXPECT_EQ(menu_cursor.jitter_x, kept_x);
    EXPECT_EQ(menu_cursor.jitter_y, kept_y);
    EXPECT_EQ(std::rand(), next);
}

struct CursorPicture {
    int x, y, jitter_x, jitter_y, move_x, move_y, anim, flipped;
    int tile, draw_x, draw_y, mirrored; // what must be drawn
};

// Each case sets the state before one update, which first moves the creature and advances anim.
// The first case lands at 100 + 12 with jitter 2, hence 114. Anim 0 and 4 show tile 0, while 5, 8
// and 9 show tile 1.
TEST_F(Frontend, TheCursorIsDrawnWithTheTileOfItsAnimAtItsJitteredPlace)
{
    const CursorPicture cases[] = {
        {100, 100, 2, -2, 12, 0, 4, 0, 1, 114, 98, 1},   // walking right: anim 5 shows tile 1
        {100, 100, -2, 0, -12, 0, 9, 1, 0, 86, 100, 0},  // walking left: anim 0 shows tile 0
        {200, 50, 0, 2, 0, 12, 3, 1, 0, 200, 64, 1},     // walking down keeps the mirror
        {320, 240, 2, 2, 0, 0, 7, 0, 1, 322, 242, 0},    // standing, anim 8: no jitter frame
        {-40, 400, 0, 0, 0, -6, 8, 1, 1, -40, 394, 1},   // a half step up, anim 9
    };
    for (const CursorPicture &c : cases) {
        SCOPED_TRACE(::testing::Message() << "cursor at " << c.x << ", " << c.y << " anim " << c.anim);
        // The initializer relies on the order of the fields: place, jitter, move, anim, flip.
        menu_cursor = {c.x, c.y, c.jitter_x, c.jitter_y, c.move_x, c.move_y, c.anim, c.flipped};
        clear_to_color(target, makecol(10, 20, 30));
        clear_to_color(expected, makecol(10, 20, 30));
        update_menu_cursor(target);
        if (c.mirrored)
            draw_sprite_h_flip(expected, enemy_tiles[c.tile], c.draw_x, c.draw_y);
        else
            draw_sprite(expected, enemy_tiles[c.tile], c.draw_x, c.draw_y);
        EXPECT_TRUE(same_pixels(target, expected));
    }
}

// ---- The critters ----

// Checks that critter p took its fields from the draws at r[i], in the order
// first tile, anim, side, coordinate along the edge, flip; returns the next
// unused draw.
size_t check_respawn(const std::vector<int> &r, size_t i, int p, int stagger, int *side_out)
{
    const Critter &c = critters[p];
    // The first tile is even and lies between 2 and 58, because the remainder 0 to 28 is doubled
    // and 2 added. The odd tile after it belongs to the same creature.
    EXPECT_EQ(c.first_tile, r[i] % 29 * 2 + 2) << "critter " << p;
    EXPECT_EQ(c.anim, r[i + 1] % 8) << "critter " << p;
    int side = r[i + 2] % 4;
    *side_out = side;
    // Sides 0 to 3 are left, right, top and bottom. On the left and right the direction decides
    // the flip, so four draws are used; at the top and bottom a fifth draw decides it.
    switch (side) {
    case 0:
        EXPECT_EQ(c.x, -48 - stagger);
        // The ranges 432 and 592 are the screen's 480 and 640 less 48, so a critter never hangs
        // over a corner of the edge it enters by.
        EXPECT_EQ(c.y, r[i + 3] % 432);
        EXPECT_EQ(c.dx, 2);
        EXPECT_EQ(c.dy, 0);
        EXPECT_EQ(c.flipped, 1);
        return i + 4;
    case 1:
        EXPECT_EQ(c.x, 640 + stagger);
        EXPECT_EQ(c.y, r[i + 3] % 432);
        EXPECT_EQ(c.dx, -2);
        EXPECT_EQ(c.dy, 0);
        EXPECT_EQ(c.flipped, 0);
        return i + 4;
    case 2:
        EXPECT_EQ(c.y, -48 - stagger);
        EXPECT_EQ(c.x, r[i + 3] % 592);
        EXPECT_EQ(c.dx, 0);
        EXPECT_EQ(c.dy, 2);
        EXPECT_EQ(c.flipped, r[i + 4] % 2);
        return i + 5;
    default:
        EXPECT_EQ(c.y, 480 + stagger);
        EXPECT_EQ(c.x, r[i + 3] % 592);
        EXPECT_EQ(c.dx, 0);
        EXPECT_EQ(c.dy, -2);
        EXPECT_EQ(c.flipped, r[i + 4] % 2);
        return i + 5;
    }
}

// Critter p starts another 48 * p pixels outside its edge. The reset gets a null bitmap, so it
// must not draw.
TEST_F(Frontend, AResetSendsAllSixInAfreshStaggeredOffTheScreenWithoutDrawing)
{
    bool sides_seen[4] = {};
    for (unsigned seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        for (Critter &c : critters)
            c = {300, 200, 2, 0, 1, 3, 0}; // wherever they were, on the screen
        std::vector<int> r = draws(seed, 40);
        update_critters(1, nullptr);
        size_t used = 0;
        for (int p = 0; p < CRITTER_COUNT; p++) {
            int side = 0;
            // Critters use four or five draws depending on their side, so the index has to be
            // carried from one to the next. Forty recorded values cover the most that six can
            // take, thirty, and the one checked afterwards.
            used = check_respawn(r, used, p, 48 * p, &side);
            sides_seen[side] = true;
        }
        EXPECT_EQ(std::rand(), r[used]) << "no other draws";
    }
    // Without this the seeds might leave one branch of check_respawn() untried and the test would
    // still pass.
    for (int s = 0; s < 4; s++)
        EXPECT_TRUE(sides_seen[s]) << "side " << s << " never drawn by these seeds";
}

// At two pixels a frame the stagger of 48 takes 24 frames. Critter 0 starts just outside and shows
// after one frame; critter 5 shows on frame 1 + 24 * 5 = 121, within the 130 frames run.
TEST_F(Frontend, AfterAResetCritterPComesIntoView24PFramesAfterTheFirst)
{
    for (unsigned seed : {3u, 8u, 21u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::srand(seed);
        update_critters(1, nullptr);
        int first_seen[CRITTER_COUNT] = {0, 0, 0, 0, 0, 0};
        for (int frame = 1; frame <= 130; frame++) {
            update_critters(0, target);
            for (int p = 0; p < CRITTER_COUNT; p++) {
                const Critter &c = critters[p];
                // The comparisons are strict because a critter at exactly -48, or at 640 or 480,
                // has no pixel on the screen yet.
                bool in_view = c.x > -48 && c.x < 640 && c.y > -48 && c.y < 480;
                if (in_view && first_seen[p] == 0) {
                    first_seen[p] = frame;
                    if (p == 0) {
                        // A two-pixel edge of it.
                        int edge = c.dx > 0 ? c.x + 48 : c.dx < 0 ? 640 - c.x : c.dy > 0 ? c.y + 48 : 480 - c.y;
                        EXPECT_EQ(edge, 2);
                    }
                }
            }
        }
        for (int p = 0; p < CRITTER_COUNT; p++)
            EXPECT_EQ(first_seen[p], 1 + 24 * p) << "critter " << p;
    }
}

struct Edge {
    int x, y, dx, dy;
    bool respawned;
};

// The place after the move decides: 637 goes to 639 and stays, 638 goes to 640 and is sent in
// again. Only the edge ahead counts; otherwise critters waiting outside after a reset would be
// respawned before they ever came in.
TEST_F(Frontend, ACritterIsSentInAgainOnlyOnceItHasWhollyLeftInItsDirection)
{
    const Edge cases[] = {
        {637, 100, 2, 0, false},  {638, 100, 2, 0, true},    // out on the right
        {-45, 100, -2, 0, false}, {-46, 100, -2, 0, true},   // out on the left
        {100, 477, 0, 2, false},  {100, 478, 0, 2, true},    // out at the bottom
        {100, -45, 0, -2, false}, {100, -46, 0, -2, true},   // out at the top
        {-48, 100, 2, 0, false},  {-50, 100, 2, 0, false},   // coming in from the left
        {640, 100, -2, 0, false}, {642, 100, -2, 0, false},  // from the right
        {100, -48, 0, 2, false},  {100, 480, 0, -2, false},  // from the top, from the bottom
        {700, 100, 0, 2, false},  {100, 600, 2, 0, false},   // beside the screen, moving along it
    };
    for (const Edge &e : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << e.x << ", " << e.y << " moving " << e.dx << ", " << e.dy);
        for (Critter &c : critters)
            c = {300, 200, 2, 0, 1, 0, 0}; // first tile 1: a respawn always picks an even one
        // One critter with neighbours in mid-screen, so a respawn that touches the wrong one is
        // noticed.
        critters[3] = {e.x, e.y, e.dx, e.dy, 1, 0, 0};
        std::vector<int> r = draws(4, 10);
        update_critters(0, target);
        for (int p = 0; p < CRITTER_COUNT; p++) {
            if (p == 3)
                continue;
            EXPECT_EQ(critters[p].first_tile, 1) << "critter " << p << " in the middle stays";
            EXPECT_EQ(critters[p].x, 302);
        }
        // The odd marker tile survives a plain move, so any other value means a respawn.
        EXPECT_EQ(critters[3].first_tile != 1, e.respawned);
        if (e.respawned) {
            int side = 0;
            check_respawn(r, 0, 3, 0, &side); // at the edge itself, not staggered
        } else {
            EXPECT_EQ(critters[3].x, e.x + e.dx);
            EXPECT_EQ(critters[3].y, e.y + e.dy);
        }
    }
}

// Anim counts 0 to 13 and wraps. The creature's first tile shows up to anim 6 and the next one
// from 7, so tile 20 at anim 6 is drawn as 21. Critters 0 and 1 overlap, which makes the drawing
// order visible.
TEST_F(Frontend, CrittersMoveAnimateAndAreDrawnInOrder)
{
    const Critter before[CRITTER_COUNT] = {
        {100, 100, -2, 0, 10, 13, 0}, // anim wraps to 0: tile 10
        {130, 110, 2, 0, 20, 6, 1},   // anim 7: tile 21, mirrored; over critter 0
        {300, 50, 0, 2, 58, 0, 0},    // the last creature
        {400, 300, 0, -2, 2, 12, 1},  // the first creature, anim 13
        {-30, 200, 2, 0, 30, 3, 1},   // half off the left edge
        {600, 440, 0, 2, 44, 9, 0},   // half off the bottom
    };
    std::copy(before, before + CRITTER_COUNT, critters);
    const int tiles[CRITTER_COUNT] = {10, 21, 58, 3, 30, 45};
    clear_to_color(target, makecol(0, 40, 0));
    clear_to_color(expected, makecol(0, 40, 0));
    update_critters(0, target);
    for (int p = 0; p < CRITTER_COUNT; p++) {
        const Critter &b = before[p];
        EXPECT_EQ(critters[p].x, b.x + b.dx);
        EXPECT_EQ(critters[p].y, b.y + b.dy);
        EXPECT_EQ(critters[p].anim, b.anim == 13 ? 0 : b.anim + 1);
        if (b.flipped)
            draw_sprite_h_flip(expected, enemy_tiles[tiles[p]], b.x + b.dx, b.y + b.dy);
        else
            draw_sprite(expected, enemy_tiles[tiles[p]], b.x + b.dx, b.y + b.dy);
    }
    EXPECT_TRUE(same_pixels(target, expected));
}

// ---- The fade ----

TEST_F(Frontend, TheFadeValuesOfTheLines)
{
    const struct {
        int line, fade, translucency, half;
    } cases[] = {
        {0, 1, 248, 252},  // line 0 shows from the first frame
        {0, 2, 240, 248},
        {0, 29, 24, 140},
        {0, 30, 16, 136},
        {0, 31, 0, 128},   // opaque (half: at its menu translucency)
        {1, 15, LINE_HIDDEN, LINE_HIDDEN},
        {1, 16, 248, 252},
        {1, 17, 240, 248},
        {1, 44, 24, 140},
        {1, 45, 16, 136},  // the pause menu's last fade-in frame
        {1, 46, 0, 128},
        {5, 75, LINE_HIDDEN, LINE_HIDDEN},
        {5, 76, 248, 252},
        {5, 105, 16, 136},
        {6, 90, LINE_HIDDEN, LINE_HIDDEN},
        {6, 91, 248, 252},
        {6, 120, 16, 136},
        {6, 121, 0, 128},
        {3, FADE_SHOWN, 0, 128},
        {0, FADE_SHOWN, 0, 128},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fade_translucency(c.line, c.fade), c.translucency) << "line " << c.line << " at " << c.fade;
        EXPECT_EQ(fade_translucency_half(c.line, c.fade), c.half) << "line " << c.line << " at " << c.fade;
    }
}

// The fade counters that a screen's frames were drawn with.
std::vector<int> fade_counters(FrontScreen &screen, bool in, int lines)
{
    std::vector<int> seen;
    auto record = [&](BITMAP *, int fade) { seen.push_back(fade); };
    FrameScript script;
    // Both directions get the same end, 15 * lines + 15, which is 45 for two lines. Fading in
    // counts up from 1 by twos; fading out starts at the end itself and counts down by twos.
    if (in)
        screen.fade_in(fade_end(lines), record);
    else
        screen.fade_out(fade_end(lines), record);
    EXPECT_EQ(script.frames, int(seen.size())) << "one frame per counter value";
    return seen;
}

// An odd end is reached both ways: 45 gives 1 to 45 in 23 frames. An even one is not: 120 gives 1
// to 119 coming in, but 120 to 2 going out.
TEST_F(Frontend, EachScreensFadeRunsOverItsCounterRange)
{
    const struct {
        const char *screen;
        int lines_in, lines_out;
        int in_last, in_frames, out_first, out_last, out_frames;
    } screens[] = {
        {"language menu", 4, 4, 75, 38, 75, 1, 38},
        {"main menu", 6, 6, 105, 53, 105, 1, 53},
        {"stage select and pause menu", 2, 2, 45, 23, 45, 1, 23},
        {"options and credits", 7, 7, 119, 60, 120, 2, 60},
        {"initials entry", 4, 5, 75, 38, 90, 2, 45},
    };
    FrontScreen screen(GROUND_BLACK, MUSIC_NONE);
    for (const auto &s : screens) {
        SCOPED_TRACE(s.screen);
        std::vector<int> in = fade_counters(screen, true, s.lines_in);
        // The sizes are asserted first, since front() and back() on an empty vector are undefined.
        ASSERT_EQ(int(in.size()), s.in_frames);
        EXPECT_EQ(in.front(), 1);
        EXPECT_EQ(in.back(), s.in_last);
        std::vector<int> out = fade_counters(screen, false, s.lines_out);
        ASSERT_EQ(int(out.size()), s.out_frames);
        EXPECT_EQ(out.front(), s.out_first);
        EXPECT_EQ(out.back(), s.out_last);
        for (size_t f = 1; f < out.size(); f++)
            ASSERT_EQ(out[f], out[f - 1] - 2);
    }
}

// The counter moves by 2 while lines start 15 counts apart, so neighbours begin 7 or 8 frames
// apart. Even lines are first seen at 248, odd ones at 240, and both become opaque 15 frames
// later.
TEST_F(Frontend, LinesComeInOneAfterAnotherAndGoInTheReverseOrder)
{
    const int lines = 7;
    FrontScreen screen(GROUND_BLACK, MUSIC_NONE);
    std::vector<int> in = fade_counters(screen, true, lines);
    int first_frame[lines], opaque_frame[lines];
    for (int k = 0; k < lines; k++) {
        SCOPED_TRACE(::testing::Message() << "line " << k);
        // The value -1 means the line has not yet shown, or not yet become opaque.
        first_frame[k] = opaque_frame[k] = -1;
        int last = -1;
        for (size_t f = 0; f < in.size(); f++) {
            int t = fade_translucency(k, in[f]);
            if (t == LINE_HIDDEN) {
                ASSERT_EQ(first_frame[k], -1) << "hidden again after it showed";
                continue;
            }
            if (first_frame[k] < 0) {
                first_frame[k] = int(f);
                EXPECT_TRUE(t == 248 || t == 240) << t;
            } else if (t != 0) {
                EXPECT_EQ(t, last - 16);
            } else if (opaque_frame[k] < 0) {
                opaque_frame[k] = int(f);
                // The value jumps to 0 from 24 or 16, depending on whether the line is met on odd
                // or even counts; 8 is never shown.
                EXPECT_TRUE(last == 24 || last == 16) << last;
            }
            last = t;
        }
        if (k > 0) {
            int apart = first_frame[k] - first_frame[k - 1];
            EXPECT_TRUE(apart == 7 || apart == 8) << apart;
        }
        // The last line has no opaque frame during the fade-in, so it is left out of this check.
        if (opaque_frame[k] >= 0) {
            EXPECT_EQ(opaque_frame[k] - first_frame[k], 15);
        }
    }
    EXPECT_EQ(first_frame[0], 0);
    EXPECT_EQ(opaque_frame[lines - 1], -1) << "the last line becomes opaque only in the menu";
    // With seven lines the fade-in ends at 119, so the last line is at count 29 and value 24. The
    // fade-out begins at 120, count 30, value 16.
    int last_in = fade_translucency(lines - 1, in.back());
    EXPECT_TRUE(last_in == 16 || last_in == 24) << last_in;

    std::vector<int> out = fade_counters(screen, false, lines);
    EXPECT_EQ(fade_translucency(lines - 1, out.front()), 16) << "back at 16 on the first fade-out frame";
    int gone_at[lines];
    for (int k = 0; k < lines; k++) {
        gone_at[k] = int(out.size());
        for (size_t f = 0; f < out.size(); f++)
            if (fade_translucency(k, out[f]) == LINE_HIDDEN) {
                gone_at[k] = int(f);
                break;
            }
    }
    for (int k = 1; k < lines; k++)
        EXPECT_LT(gone_at[k], gone_at[k - 1]) << "line " << k << " goes before line " << k - 1;
    EXPECT_EQ(gone_at[0], int(out.size())) << "line 0 is drawn to the last frame";
}

TEST_F(Frontend, TheLastFrameOfAnOddFadeOutDrawsLineZeroAtTwoFortyEight)
{
    FrontScreen screen(GROUND_BLACK, MUSIC_NONE);
    std::vector<int> out = fade_counters(screen, false, 2);
    EXPECT_EQ(out.back(), 1);
    EXPECT_EQ(fade_translucency(0, out.back()), 248);

    // And so it is drawn: alpha 8 over black.
    BITMAP *work = nullptr;
    FrameScript script;
    script.on_frame = [&](int, BITMAP *bitmap) { work = bitmap; };
    // An end of 1 gives a fade-out of a single frame with counter 1, so the work bitmap still
    // holds that frame after the call.
    screen.fade_out(1, [](BITMAP *b, int fade) { draw_fading_text(b, "a", 0, 0, fade_translucency(0, fade)); });
    ASSERT_EQ(work, screen.work);
    clear_bitmap(target);
    clear_bitmap(expected);
    draw_text(expected, "a", 0, 0, 248);
    EXPECT_TRUE(same_pixels(work, expected));
    // Text at alpha 8 is nearly invisible, so a plain black frame must be ruled out too; otherwise
    // two empty pictures would pass as equal.
    EXPECT_FALSE(same_pixels(work, target)) << "something of it is there";
}

// ---- The frame of the screens ----

TEST_F(Frontend, TheMenuGroundIsTheBackgroundThenTheCrittersThenTheLogoThenTheLines)
{
    // Placed where the logo is drawn, these show up if the critters are wrongly drawn after it.
    for (Critter &c : critters)
        c = {64, 28, 2, 0, 8, 0, 0}; // under the logo
    critters[1] = {300, 300, 0, -2, 40, 5, 1};
    Critter saved[CRITTER_COUNT];
    // update_critters() moves as well as draws, so composing the expected frame uses up a step.
    // The starting state is saved and put back so that the screen makes the same step itself.
    std::copy(critters, critters + CRITTER_COUNT, saved);
    auto lines = [](BITMAP *b, int fade) { draw_fading_text(b, "opciones", 100, 90, fade_translucency(0, fade)); };

    blit(object_bitmap(OBJ_MENU_BACKGROUND), expected, 0, 0, 0, 0, 640, 480);
    update_critters(0, expected);
    draw_sprite(expected, object_bitmap(OBJ_LOGO), 64, 28);
    lines(expected, 1);
    Critter moved[CRITTER_COUNT];
    std::copy(critters, critters + CRITTER_COUNT, moved);
    std::copy(saved, saved + CRITTER_COUNT, critters);

    FrontScreen screen(GROUND_MENU, MUSIC_NONE);
    int after = 0;
    screen.after_present = [&] { after++; };
    FrameScript script;
    script.on_frame = [&](int, BITMAP *frame) { EXPECT_TRUE(same_pixels(frame, expected)); };
    screen.fade_in(1, lines);
    EXPECT_EQ(script.frames, 1);
    EXPECT_EQ(after, 1) << "after_present once a frame";
    // Both runs began at the same state, so equal places mean the screen advanced the critters
    // exactly once.
    for (int p = 0; p < CRITTER_COUNT; p++)
        EXPECT_EQ(critters[p].x, moved[p].x);
}

// The menu frame draws the ground, then the lines at full strength, then the cursor. The three
// grounds differ only in the first layer, and none of them may show or move a critter.
TEST_F(Frontend, TheOtherGroundsAndTheMenuFrame)
{
    for (Critter &c : critters)
        c = {200, 200, 2, 0, 8, 0, 0};
    BITMAP *picture = create_bitmap(640, 480);
    fill_pattern(picture);
    auto lines = [](BITMAP *b, int fade) { draw_fading_text(b, "volver", 224, 406, fade_translucency(0, fade)); };
    const struct {
        int ground;
        const char *name;
    } grounds[] = {{GROUND_MENU_STILL, "still menu"}, {GROUND_PICTURE, "picture"}, {GROUND_BLACK, "black"}};
    for (const auto &g : grounds) {
        SCOPED_TRACE(g.name);
        FrontScreen screen(g.ground, MUSIC_NONE, picture);
        place_menu_cursor(176, 396, 0);
        // The next update makes it anim 2, which keeps tile 0 and takes no random draws, so the
        // expected picture is fixed.
        menu_cursor.anim = 1; // no jitter in the next frame
        if (g.ground == GROUND_MENU_STILL) {
            blit(object_bitmap(OBJ_MENU_BACKGROUND), expected, 0, 0, 0, 0, 640, 480);
            draw_sprite(expected, object_bitmap(OBJ_LOGO), 64, 28);
        } else if (g.ground == GROUND_PICTURE) {
            blit(picture, expected, 0, 0, 0, 0, 640, 480);
        } else {
            clear_bitmap(expected);
        }
        // FADE_SHOWN is the counter that a menu frame passes to its lines, and it makes them
        // opaque.
        lines(expected, FADE_SHOWN);
        draw_sprite(expected, enemy_tiles[0], 176, 396); // over the text
        FrameScript script;
        script.on_frame = [&](int, BITMAP *frame) { EXPECT_TRUE(same_pixels(frame, expected)); };
        screen.menu_frame(lines);
        EXPECT_EQ(script.frames, 1);
        EXPECT_EQ(critters[0].x, 200) << "only the menu ground moves the critters";
        EXPECT_EQ(menu_cursor.anim, 2);
    }
    destroy_bitmap(picture);
}

TEST_F(Frontend, AFadeOutWithTheCursorAdvancesItInEveryFrame)
{
    FrontScreen screen(GROUND_BLACK, MUSIC_NONE);
    // The move is longer than the fade can use up: 23 frames at 12 pixels cover 276 of the 700, so
    // the creature is still walking on the last frame and each frame adds a full step.
    place_menu_cursor(650, 120, 700);
    FrameScript script;
    screen.fade_out(45, [](BITMAP *, int) {}, true);
    EXPECT_EQ(script.frames, 23);
    EXPECT_EQ(menu_cursor.x, 650 + 23 * 12);
    // Without the last argument the cursor is neither moved nor advanced, though it still has
    // distance left to walk.
    screen.fade_out(45, [](BITMAP *, int) {});
    EXPECT_EQ(menu_cursor.x, 650 + 23 * 12) << "not without it";
}

} // namespace
