// The play loop: a game's first tick, its numbers, the view that follows the
// painter, the far layer, the power-up's countdown, the wait after a cleared
// stage and its award, the ends of a game, the pause, and the training mode.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "data.h"
#include "floor_items.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "settings.h"
#include "sound.h"
#include "stage_builder.h"
#include "stages/stages.h"
#include "text.h"

namespace {

// The pause menu and the game-over screen, replaced at link time.
int pause_answer = 1;
std::vector<int> pause_music;
int game_overs = 0;

} // namespace

extern "C" int __wrap__Z14run_pause_menuP6BITMAPiPi(BITMAP *, int music, int32_t *)
{
    pause_music.push_back(music);
    return pause_answer;
}

extern "C" void __wrap__Z14show_game_overv()
{
    game_overs++;
}

namespace {

class PlayLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        pause_answer = 1;
        pause_music.clear();
        game_overs = 0;
    }
    void TearDown() override { reset_play_state(); }
};

// True when back_buffer shows `value` with `digits` digits at (x, y).
bool shows_number(int value, int digits, int x, int y)
{
    BITMAP *want = create_bitmap(digits * 32, 32);
    clear_bitmap(want);
    draw_number(want, value, digits, 0, 0, 0);
    bool same = true;
    for (int py = 0; py < 32 && same; py++)
        for (int px = 0; px < digits * 32 && same; px++)
            same = getpixel(want, px, py) == getpixel(back_buffer, x + px, y + py);
    destroy_bitmap(want);
    return same;
}

bool is_black(int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (getpixel(back_buffer, x, y) != 0)
                return false;
    return true;
}

// Every floor cell painted but the start cell.
void leave_only_the_start_cell()
{
    for (int i = 0; i < map_cell_count; i++)
        if (house_map[i] >= CELL_UNPAINTED && house_map[i] < CELL_PAINTED && i != START_CELL)
            house_map[i] = CELL_PAINTED;
    cells_left = 1;
}

} // namespace

TEST_F(PlayLoop, ANewGameStartsItsStageInTheFirstTickWithItsBanner)
{
    begin_play(0);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(training_mode, 0);
    EXPECT_EQ(restart_pending, 1);
    EXPECT_EQ(banner_state, BANNER_PENDING);
    player.x = 999; // wherever the last game left him
    EXPECT_EQ(run_ticks(1), PLAY_GOES_ON);
    EXPECT_EQ(restart_pending, 0);
    EXPECT_EQ(player.x, 144);
    EXPECT_EQ(player.y, 192);
    EXPECT_EQ(banner_state, BANNER_DONE);
    EXPECT_TRUE(shows_number(0, 6, 432, 6));
    EXPECT_TRUE(shows_number(5, 2, 117, 414));
    EXPECT_TRUE(shows_number(98, 3, 512, 414));
    EXPECT_EQ(sound_log.music_fed, 1);
    EXPECT_EQ(sound_log.last_music, MUSIC_STAGE_EVEN);
}

// A fall with no life left: the life is lost in the fall's last tick and the
// game ends in the next, with the stage number as its result and the score
// written; the game-over screen is shown first.
TEST_F(PlayLoop, LosingTheLastLifeEndsTheGameAtTheNextTick)
{
    begin_play(0);
    run_ticks(1);
    lives = 0;
    score = 345;
    house_map[START_CELL] = CELL_GAP;
    int32_t out = -1;
    EXPECT_EQ(run_ticks(142, &out), PLAY_GOES_ON);
    EXPECT_EQ(player.state, PLAYER_FALL);
    EXPECT_EQ(lives, -1);
    EXPECT_TRUE(shows_number(0, 2, 117, 414)) << "the lives show 00";
    EXPECT_EQ(out, -1);
    EXPECT_EQ(game_overs, 0);
    EXPECT_EQ(run_ticks(1, &out), 0);
    EXPECT_EQ(game_overs, 1);
    EXPECT_EQ(out, 345);
    EXPECT_EQ(back_buffer, nullptr);
    EXPECT_EQ(play_area, nullptr);
    EXPECT_EQ(parallax_bitmap, nullptr);
}

// In training a fall costs no life: the stage restarts.
TEST_F(PlayLoop, InTrainingAFallRestartsTheStage)
{
    begin_play(0);
    run_ticks(1);
    training_mode = 1;
    house_map[cell_of(4, 4)] = CELL_GAP;
    hold_keys({KEY_RIGHT});
    run_ticks(16);
    hold_keys({});
    EXPECT_EQ(player.state, PLAYER_FALL);
    run_ticks(142);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(player.x, 144);
    EXPECT_EQ(lives, 5);
}

// The last cell's painting ends, the music stops at the next tick, the count
// shows 000 through the nine-second wait, then the award and the next stage,
// which starts (with its banner) at the tick after.
TEST_F(PlayLoop, AClearedStageWaitsNineSecondsThenAwardsAndBuildsTheNext)
{
    struct Case {
        int easy, training, award;
    };
    const Case cases[] = {{0, 0, 1000}, {1, 0, 500}, {0, 1, 0}};
    for (const Case &c : cases) {
        reset_play_state();
        easy_mode = static_cast<signed char>(c.easy);
        set_up_stage(0);
        training_mode = static_cast<uint8_t>(c.training);
        leave_only_the_start_cell();
        hold_keys({KEY_RIGHT});
        run_ticks(24);
        hold_keys({});
        int points = score;
        run_ticks(6);
        EXPECT_EQ(cells_left, 0);
        EXPECT_TRUE(shows_number(0, 3, 512, 414));
        sound_log = SoundLog();
        power_up_timer = 500;
        run_ticks(1);
        EXPECT_EQ(sound_log.music_stops, 1);
        EXPECT_EQ(sound_log.effect_stops, 1);
        EXPECT_EQ(sound_log.count(SFX_STAGE_CLEAR), 1);
        EXPECT_EQ(cells_left, -1);
        run_ticks(448);
        EXPECT_EQ(cells_left, -449);
        EXPECT_EQ(play_current_stage(), 0);
        EXPECT_EQ(score, points);
        EXPECT_EQ(power_up_timer, 500) << "the power-up rests during the wait";
        EXPECT_EQ(sound_log.count(SFX_STAGE_CLEAR), 1);
        EXPECT_EQ(sound_log.music_fed, 0);
        EXPECT_TRUE(shows_number(0, 3, 512, 414));
        run_ticks(1);
        EXPECT_EQ(play_current_stage(), 1);
        EXPECT_EQ(score, points + c.award);
        EXPECT_EQ(cells_left, 113);
        EXPECT_EQ(power_up_timer, 0);
        EXPECT_EQ(restart_pending, 1);
        EXPECT_EQ(banner_state, c.training ? BANNER_DONE : BANNER_PENDING);
        run_ticks(1);
        EXPECT_EQ(restart_pending, 0);
        EXPECT_EQ(banner_state, BANNER_DONE);
        EXPECT_EQ(player.x, 144);
        end_play();
    }
}

TEST_F(PlayLoop, ClearingTheLastStageEndsTheGame)
{
    for (int training = 0; training <= 1; training++) {
        reset_play_state();
        set_up_stage(39);
        training_mode = static_cast<uint8_t>(training);
        cells_left = 0;
        score = 1234;
        int32_t out = -7;
        EXPECT_EQ(run_ticks(449, &out), PLAY_GOES_ON);
        sound_log.music_stops = 0;
        int result = run_ticks(1, &out);
        EXPECT_EQ(result, training ? 0 : 40);
        EXPECT_EQ(out, training ? -7 : 2234);
        EXPECT_EQ(back_buffer, nullptr);
        EXPECT_EQ(sound_log.music_stops, 1);
    }
}

// Leaving from the pause menu ends the game with 0 and no score.
TEST_F(PlayLoop, LeavingFromThePauseMenuEndsWithoutAScore)
{
    set_up_stage(3);
    score = 700;
    pause_answer = 0;
    hold_keys({KEY_ESC});
    int32_t out = -7;
    EXPECT_EQ(run_ticks(1, &out), 0);
    EXPECT_EQ(out, -7);
    EXPECT_EQ(back_buffer, nullptr);
    EXPECT_EQ(play_area, nullptr);
    EXPECT_EQ(sound_log.music_stops, 1);
}

// The pause menu feeds the stage's tune, or none while the painter falls or
// dies and during the wait after a cleared stage. The wait goes on meanwhile.
TEST_F(PlayLoop, ThePauseMenuGetsTheTuneOfTheMoment)
{
    set_up_stage(3);
    hold_keys({KEY_ESC});
    run_ticks(1);
    player.state = PLAYER_DIE;
    player.timer = 10;
    run_ticks(1);
    start_stage(3);
    player.state = PLAYER_FALL;
    player.timer = 10;
    run_ticks(1);
    start_stage(3);
    cells_left = -20;
    run_ticks(1);
    EXPECT_EQ(pause_music, (std::vector<int>{MUSIC_STAGE_ODD, MUSIC_NONE, MUSIC_NONE, MUSIC_NONE}));
    EXPECT_EQ(cells_left, -21);
}

// The view moves at most 2 pixels a tick until the painter's box is 144 to 384
// pixels from its left edge, and never past the ends of the house.
TEST_F(PlayLoop, TheViewFollowsThePainter)
{
    struct Case {
        int x, scroll, after_one, after_all;
    };
    const Case cases[] = {
        {600, 0, 2, 216}, {1344, 0, 2, 864}, {144, 864, 862, 0}, {400, 300, 298, 256}, {300, 100, 100, 100},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        enemy_count = 0; // he stands still for long: no enemy may end his life
        place_painter(c.x, 192);
        house_map[c.x / 48 * 7 + 4] = CELL_UNPAINTED;
        scroll_x = c.scroll;
        run_ticks(1);
        EXPECT_EQ(scroll_x, c.after_one) << "from x " << c.x << ", view " << c.scroll;
        run_ticks(600);
        EXPECT_EQ(scroll_x, c.after_all) << "from x " << c.x << ", view " << c.scroll;
        end_play();
    }
}

namespace {

// The flyers fly the bottom row, where they cast no shadow: the rows above
// show only the house.
enum { FLYERS_Y = 288 };
void flyers_to_the_bottom_row()
{
    for (int i = 0; i < FLYER_COUNT; i++)
        flyers.y[i] = flyers.target_y[i] = FLYERS_Y;
}

} // namespace

// With the far layer the gaps in view show it, at a quarter of the scroll;
// everything else shows the house.
TEST_F(PlayLoop, TheFarLayerShowsThroughTheGapsAtAQuarterOfTheScroll)
{
    for (int scroll : {0, 100, 864}) {
        set_up_stage(0);
        ASSERT_NE(parallax_bitmap, nullptr);
        flyers_to_the_bottom_row();
        place_painter(scroll + 200, 0); // out of the way, in view
        house_map[(scroll + 200) / 48 * 7] = CELL_UNPAINTED;
        scroll_x = scroll;
        run_ticks(1);
        int layer_x = parallax_origin[0] - scroll / 4, layer_y = parallax_origin[1];
        int gaps = 0, wrong = 0;
        for (int hx = scroll; hx < scroll + 576; hx += 5)
            for (int y = 60; y < FLYERS_Y; y += 7) {
                if (hx >= player.x - 8 && hx < player.x + 56 && y < 60)
                    continue;
                unsigned char v = house_map[hx / 48 * 7 + y / 48];
                if (v == CELL_TRAP || v == CELL_CONVEYOR)
                    continue;
                int px = hx - scroll;
                int want = v == CELL_GAP ? getpixel(parallax_bitmap, px - layer_x, y - layer_y)
                                         : getpixel(house_bitmap, hx, y);
                gaps += v == CELL_GAP;
                wrong += getpixel(play_area, px, y) != want;
            }
        EXPECT_GT(gaps, 0) << "view " << scroll;
        EXPECT_EQ(wrong, 0) << "view " << scroll;
        end_play();
    }
    // Without the layer the view is the house as it is drawn (the belts run on
    // in the house after the copy, and the trap floor glows over it).
    parallax_enabled = 0;
    set_up_stage(0);
    flyers_to_the_bottom_row();
    place_painter(600, 0);
    house_map[600 / 48 * 7] = CELL_UNPAINTED;
    scroll_x = 400;
    run_ticks(1);
    int wrong = 0;
    for (int x = 0; x < 576; x += 3)
        for (int y = 60; y < FLYERS_Y; y += 3) {
            unsigned char v = house_map[(x + 400) / 48 * 7 + y / 48];
            if (v != CELL_TRAP && v != CELL_CONVEYOR)
                wrong += getpixel(play_area, x, y) != getpixel(house_bitmap, x + 400, y);
        }
    EXPECT_EQ(wrong, 0);
}

// A running power-up loses one segment of its bar from the right every 110
// ticks, and its icon with the first segment at the end. It rests while no
// floor is left to paint.
TEST_F(PlayLoop, ThePowerUpCountsDownSegmentBySegment)
{
    set_up_stage(0);
    power_up = POWER_FREEZE;
    draw_power_display(OBJ_POWER_ICONS + 2);
    power_up_timer = 1211;
    run_ticks(1);
    EXPECT_EQ(power_up_timer, 1210);
    EXPECT_TRUE(is_black(408, 408, 422, 455));
    EXPECT_FALSE(is_black(393, 408, 407, 455));
    power_up_timer = 1209;
    run_ticks(1);
    EXPECT_FALSE(is_black(393, 408, 407, 455)) << "not a multiple of 110";
    power_up_timer = 111;
    run_ticks(1);
    EXPECT_TRUE(is_black(258, 408, 272, 455));
    EXPECT_FALSE(is_black(243, 408, 257, 455));
    EXPECT_EQ(power_up, POWER_FREEZE);
    cells_left = 0;
    power_up_timer = 1;
    run_ticks(1);
    EXPECT_EQ(power_up_timer, 1) << "resting after the stage is cleared";
    cells_left = 5;
    run_ticks(1);
    EXPECT_EQ(power_up_timer, 0);
    EXPECT_EQ(power_up, POWER_NONE);
    EXPECT_TRUE(is_black(193, 406, 257, 455));
}

// Training: T and Y together switch it on for the rest of the game; then F1
// and F2 step one stage per press, starting it at once without a banner.
TEST_F(PlayLoop, TrainingStepsThroughTheStagesOnePerPress)
{
    struct Step {
        std::vector<int> keys;
        int stage;
    };
    const Step steps[] = {
        {{KEY_F1}, 0},          // held since the game began: waits for both keys up
        {{}, 0},
        {{KEY_F1}, 0},          // not in training
        {{TRAINING_SWITCH_KEY_1, TRAINING_SWITCH_KEY_2}, 0},
        {{KEY_F1}, 1},
        {{KEY_F1}, 1},          // held: one step per press
        {{}, 1},
        {{KEY_F2}, 0},
        {{}, 0},
        {{KEY_F2}, 0},          // nothing before the first stage
        {{KEY_F1, KEY_F2}, 1},  // both: only F1 counts at the first stage
        {{}, 1},
        {{KEY_F1, KEY_F2}, 1},  // and elsewhere they cancel
    };
    set_up_stage(0);
    int n = 0;
    for (const Step &s : steps) {
        hold_keys(s.keys);
        run_ticks(1);
        EXPECT_EQ(play_current_stage(), s.stage) << "step " << n;
        n++;
    }
    EXPECT_EQ(training_mode, 1);
    EXPECT_EQ(banner_state, BANNER_DONE);
    EXPECT_EQ(restart_pending, 0);
    EXPECT_EQ(cells_left, 113);
    EXPECT_FALSE(is_black(5, 5, 12, 12)) << "the mark T";
    EXPECT_EQ(sound_log.music_stops, 3);
    end_play();

    // At the last stage F1 does nothing.
    set_up_stage(39);
    training_mode = 1;
    hold_keys({});
    run_ticks(1);
    hold_keys({KEY_F1});
    run_ticks(1);
    EXPECT_EQ(play_current_stage(), 39);
    hold_keys({KEY_F2});
    run_ticks(1);
    EXPECT_EQ(play_current_stage(), 38);
}

// The stage's tune is fed every tick, by the parity of the stage, except while
// the painter falls or dies.
TEST_F(PlayLoop, TheStageTuneIsFedWhileThePainterLives)
{
    set_up_stage(1);
    run_ticks(5);
    EXPECT_EQ(sound_log.music_fed, 5);
    EXPECT_EQ(sound_log.last_music, MUSIC_STAGE_ODD);
    player.state = PLAYER_DIE;
    run_ticks(5);
    EXPECT_EQ(sound_log.music_fed, 5);
}
