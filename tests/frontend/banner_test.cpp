// The stage banner and the game-over screen over a frame of play: every frame
// of their timelines against the picture it must show, the label left for the
// head-up display, and the buttons that end the game-over screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "banner.h"
#include "controls.h"
#include "harness.h"
#include "play_state.h"
#include "screen_fixture.h"
#include "settings.h"
#include "text.h"

namespace {

// Both screens draw over the global back_buffer, so the fixture puts a patterned picture there and
// keeps an untouched copy in original. Tests rebuild the wanted frame in expected from that copy
// and compare pixels, which also catches a screen that leaves traces of its previous frame behind.
class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_game_pictures();
        reset_input(LANGUAGE_SPANISH);
        back_buffer = create_bitmap(640, 480);
        fill_pattern(back_buffer);
        original = copy_of(back_buffer);
        expected = create_bitmap(640, 480);
    }
    void TearDown() override
    {
        destroy_bitmap(back_buffer);
        // The global outlives the test, so it must not keep pointing at the destroyed bitmap.
        back_buffer = nullptr;
        destroy_bitmap(original);
        destroy_bitmap(expected);
        reset_input(LANGUAGE_SPANISH);
    }
    BITMAP *original = nullptr;
    BITMAP *expected = nullptr;
};

// ---- The stage banner ----

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The number takes the last 64 pixels of the width: 160 + 64 = 224 in Spanish, 192 + 64 = 256 in
// English. The large rectangle is twice the natural size and centred across the screen: 96 + 448 +
// 96 = 640.
struct BannerLanguage {
    int language;
    const char *label;
    int width, number_x;
    Rect large, final;
};

const BannerLanguage SPANISH = {LANGUAGE_SPANISH, "faseE0", 224, 160, {96, 180, 448, 64}, {16, 6, 224, 32}};
const BannerLanguage ENGLISH = {LANGUAGE_ENGLISH, "stageE0", 256, 192, {64, 180, 512, 64}, {16, 6, 256, 32}};

// Where the banner stands after tick t of its shrinking: every value moves
// from its start to its end in equal parts, rounded toward the start.
Rect shrinking(const BannerLanguage &b, int t)
{
    // The product is formed before the division, since t / 50 alone would stay 0 until the last
    // tick. Integer division drops the fraction of the distance covered: the Spanish y at tick 1
    // is 180 - 174 / 50 = 177.
    auto at = [t](int start, int end) { return start - (start - end) * t / 50; };
    return {at(b.large.x, b.final.x), at(b.large.y, b.final.y), at(b.large.w, b.final.w),
            at(b.large.h, b.final.h)};
}

// The banner at natural size, made as the head-up display's label would be.
BITMAP *natural_banner(const BannerLanguage &b, const char *digits)
{
    BITMAP *banner = create_bitmap(b.width, 32);
    // Magenta is Allegro's transparent colour for true-colour sprites, so stretch_sprite later
    // copies only the glyphs. The caller destroys the returned bitmap.
    clear_to_color(banner, makecol(255, 0, 255));
    draw_text(banner, b.label, 0, 0, 0);
    draw_text(banner, digits, b.number_x, 0, 0);
    return banner;
}

struct BannerCase {
    int language;
    const BannerLanguage *layout;
    int stage;
    const char *digits;
};

class StageBanner : public Screens, public ::testing::WithParamInterface<BannerCase> {};

// A hundred frames are expected: n 0 to 49 show the large rectangle, then n 50 to 99 show ticks 1
// to 50 of the shrinking, the last one landing on the final rectangle.
TEST_P(StageBanner, HoldsLargeForASecondThenShrinksIntoTheCorner)
{
    const BannerCase &c = GetParam();
    const BannerLanguage &b = *c.layout;
    reset_input(c.language);
    BITMAP *banner = natural_banner(b, c.digits);
    banner_state = BANNER_SHOW;

    // Keys held all through: the banner reads none of them.
    set_key(KEY_ESC, true);
    set_key(KEY_SPACE, true);
    set_key(KEY_UP, true);

    int compared = 0;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *frame) {
        ASSERT_EQ(frame, back_buffer);
        // The state was set to BANNER_SHOW before the call, so it must already have changed when
        // the first frame is presented, not after the last.
        EXPECT_EQ(banner_state, BANNER_DONE);
        Rect r = n < 50 ? b.large : shrinking(b, n - 49);
        blit(original, expected, 0, 0, 0, 0, 640, 480);
        stretch_sprite(expected, banner, r.x, r.y, r.w, r.h);
        EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n + 1 << " at " << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
        // A failed ASSERT leaves only this lambda, not the test, so the frames compared to the end
        // are counted apart from script.frames.
        compared++;
    };
    show_stage_banner(c.stage);
    EXPECT_EQ(script.frames, 100);
    EXPECT_EQ(compared, 100);
    // The three keys are still held here, so a single poll would have left some control set.
    for (int i = 0; i < CONTROL_COUNT; i++)
        EXPECT_EQ(controls[i], 0) << "control " << i << ": nothing was polled";

    // What stays is the label pixel for pixel as drawn at natural size.
    blit(original, expected, 0, 0, 0, 0, 640, 480);
    // The final rectangle has the banner's natural size, so the last stretch is one to one and
    // must match text drawn straight at 16, 6.
    draw_text(expected, b.label, 16, 6, 0);
    draw_text(expected, c.digits, 16 + b.number_x, 6, 0);
    EXPECT_TRUE(same_pixels(back_buffer, expected));
    destroy_bitmap(banner);
}

// Stages count from zero and are shown from one with two digits, so 8 gives "09" and 9 gives "10".
// An unset language must use the English layout.
INSTANTIATE_TEST_SUITE_P(Stages, StageBanner,
                         ::testing::Values(BannerCase{LANGUAGE_SPANISH, &SPANISH, 0, "01"},
                                           BannerCase{LANGUAGE_SPANISH, &SPANISH, 39, "40"},
                                           BannerCase{LANGUAGE_ENGLISH, &ENGLISH, 8, "09"},
                                           BannerCase{LANGUAGE_ENGLISH, &ENGLISH, 9, "10"},
                                           BannerCase{LANGUAGE_UNSET, &ENGLISH, 20, "21"}));

// The banner test trusts shrinking() for its expected frames, so the helper itself is held to
// fixed numbers here. Spanish at tick 6: x is 96 - 480 / 50 = 87 and w is 448 - 1344 / 50 = 422.
TEST(StageBannerRectangles, TheRunsOfXYWAndHAtTicksOneSixAndFifty)
{
    const struct {
        const BannerLanguage *b;
        int tick;
        Rect r;
    } cases[] = {
        {&SPANISH, 1, {95, 177, 444, 64}}, {&SPANISH, 6, {87, 160, 422, 61}}, {&SPANISH, 50, {16, 6, 224, 32}},
        {&ENGLISH, 1, {64, 177, 507, 64}}, {&ENGLISH, 6, {59, 160, 482, 61}}, {&ENGLISH, 50, {16, 6, 256, 32}},
    };
    for (const auto &c : cases) {
        Rect r = shrinking(*c.b, c.tick);
        EXPECT_TRUE(r == c.r) << c.b->label << " tick " << c.tick << ": " << r.x << ", " << r.y << ", " << r.w << ", " << r.h;
    }
    // The Spanish x runs 95, 93, 92, 90, 88, 87.
    std::vector<int> xs;
    for (int t = 1; t <= 6; t++)
        xs.push_back(shrinking(SPANISH, t).x);
    EXPECT_EQ(xs, (std::vector<int>{95, 93, 92, 90, 88, 87}));
}

// ---- The game-over screen ----

const int AREA_X = 44, AREA_Y = 177;

struct Placement {
    int x[8], y[8];
};

Placement at_rest()
{
    Placement p;
    // Letters stand 64 apart, their own width, except for 96 between the fourth and the fifth,
    // which leaves a 32-pixel gap between the two words.
    const int xs[8] = {48, 112, 176, 240, 336, 400, 464, 528};
    for (int i = 0; i < 8; i++) {
        p.x[i] = xs[i];
        p.y[i] = 181;
    }
    return p;
}

// The shaken places from the next sixteen draws, x before y for each letter.
Placement shaken(const std::vector<int> &draws, size_t &used)
{
    // Each shake starts from the resting places, so offsets do not add up from one placement to
    // the next. The caller's used moves on by sixteen.
    Placement p = at_rest();
    for (int i = 0; i < 8; i++) {
        // The remainder 0, 1 or 2 becomes an offset of -4, 0 or 4.
        p.x[i] += draws[used++] % 3 * 4 - 4;
        p.y[i] += draws[used++] % 3 * 4 - 4;
    }
    return p;
}

// Adds the eight letters, prepared at double size, to the patterned frame of the base fixture.
// letters_into() then composes any expected frame from a placement and an alpha.
class GameOver : public Screens {
protected:
    void SetUp() override
    {
        Screens::SetUp();
        const char *word = "gameover";
        BITMAP *glyph = create_bitmap(32, 32);
        for (int i = 0; i < 8; i++) {
            char text[2] = {word[i], 0};
            // The glyph bitmap is reused, so the previous letter has to be wiped before the next
            // is drawn.
            clear_to_color(glyph, makecol(255, 0, 255));
            draw_text(glyph, text, 0, 0, 0);
            letters[i] = create_bitmap(64, 64);
            clear_to_color(letters[i], makecol(255, 0, 255));
            stretch_sprite(letters[i], glyph, 0, 0, 64, 64);
        }
        destroy_bitmap(glyph);
    }
    void TearDown() override
    {
        for (BITMAP *l : letters)
            destroy_bitmap(l);
        Screens::TearDown();
    }
    // The frame of play with the eight letters at p, at that alpha (256: opaque).
    void letters_into(BITMAP *b, const Placement &p, int alpha)
    {
        blit(original, b, 0, 0, 0, 0, 640, 480);
        // The blender is global Allegro state that draw_trans_sprite reads, so it is set before
        // the letters are drawn.
        if (alpha < 256)
            set_trans_blender(0, 0, 0, alpha);
        for (int i = 0; i < 8; i++) {
            if (alpha < 256)
                draw_trans_sprite(b, letters[i], p.x[i], p.y[i]);
            else
                draw_sprite(b, letters[i], p.x[i], p.y[i]);
        }
    }
    BITMAP *letters[8] = {};
};

TEST_F(GameOver, TheLettersFadeInOverTwentyTwoFramesThenShakeEveryNine)
{
    const unsigned seed = 12345;
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < 200; i++)
        draws.push_back(std::rand());
    // Seeding again makes the screen receive the very values just recorded in draws.
    std::srand(seed);

    const int frames = 60;
    size_t used = 0;
    Placement now = at_rest();
    std::vector<int> placed_on;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *frame) {
        int k = n + 1;
        if ((k - 1) % 9 == 0) { // a new placement: shaken once the fade is over
            placed_on.push_back(k);
            // Placements change on frames 1, 10, 19, 28 and so on. The first three fall within the
            // fade and stay at rest; frame 28 is the first to take draws.
            now = k >= 23 ? shaken(draws, used) : at_rest();
        }
        // Alpha runs from 0 on frame 1 to 12 * 21 = 252 on frame 22, and from frame 23 the letters
        // are opaque.
        int alpha = k <= 22 ? 12 * (k - 1) : 256;
        letters_into(expected, now, alpha);
        EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << k << " alpha " << alpha;
        if (k == 1) {
            EXPECT_TRUE(same_pixels(frame, original)) << "the letters are invisible at first";
        }
        for (int i = 0; i < 8; i++) {
            EXPECT_GE(now.x[i], AREA_X);
            // The area fits the widest shake exactly: the last letter at 528 + 4 ends at 532 + 63
            // = 595, which is 44 + 551.
            EXPECT_LE(now.x[i] + 63, AREA_X + 551);
            EXPECT_GE(now.y[i], AREA_Y);
            EXPECT_LE(now.y[i] + 63, AREA_Y + 71);
        }
        set_key(KEY_SPACE, k == frames);
    };
    show_game_over();
    EXPECT_EQ(script.frames, frames);
    EXPECT_EQ(placed_on, (std::vector<int>{1, 10, 19, 28, 37, 46, 55}));
    EXPECT_EQ(used, 16u * 4) << "four shaken placements, two draws per letter";
    // If the screen had called rand() even once more, the generator would be past draws[64].
    EXPECT_EQ(std::rand(), draws[used]) << "and no other draws";
}

// A key that ends the screen must do so after one frame even though it was down before the start;
// no fresh press is needed. A direction key lets it run until space is set on the thirtieth frame.
TEST_F(GameOver, ButtonsEndItAndDirectionsDoNot)
{
    const struct {
        const char *what;
        int key;
        bool ends;
    } keys[] = {
        {"space (action 1)", KEY_SPACE, true},   {"left control (action 1)", KEY_LCONTROL, true},
        {"escape (pause)", KEY_ESC, true},       {"right control (action 2)", KEY_RCONTROL, true},
        {"z (action 3)", KEY_Z, true},           {"enter (action 4)", KEY_ENTER, true},
        {"m (action 5)", KEY_M, true},           {"up", KEY_UP, false},
        {"right", KEY_RIGHT, false},             {"down", KEY_DOWN, false},
        {"left", KEY_LEFT, false},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.what);
        // The previous key's run drew into back_buffer, so the pattern is restored before the next
        // comparison with original.
        fill_pattern(back_buffer);
        // Held from before the screen starts.
        set_key(k.key, true);
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *frame) {
            if (n == 0) {
                EXPECT_TRUE(same_pixels(frame, original)) << "the first frame shows no letter";
            }
            if (n == 29)
                set_key(KEY_SPACE, true); // for the keys that do not end it
        };
        show_game_over();
        EXPECT_EQ(script.frames, k.ends ? 1 : 30);
        release_all_keys();
    }
}

TEST_F(GameOver, AButtonPressedDuringTheFadeEndsItAfterThatFrame)
{
    FrameScript script;
    // The key goes down while the seventh frame is presented, and no eighth may follow.
    script.on_frame = [&](int n, BITMAP *) { set_key(KEY_Z, n == 6); };
    show_game_over();
    EXPECT_EQ(script.frames, 7);
}

} // namespace
