#include "play_loop.h"

#include <allegro.h>

#include "banner.h"
#include "controls.h"
#include "data.h"
#include "devices.h"
#include "enemies.h"
#include "floor_items.h"
#include "flyers.h"
#include "memory.h"
#include "painting.h"
#include "pause.h"
#include "play_state.h"
#include "player.h"
#include "sound.h"
#include "stage_builder.h"
#include "stages/stages.h"
#include "text.h"
#include "video.h"

// T and Y together: two neighbouring keys that no control uses.
const int TRAINING_SWITCH_KEY_1 = KEY_T;
const int TRAINING_SWITCH_KEY_2 = KEY_Y;

namespace {

const int STAGE_FORWARD_KEY = KEY_F1;
const int STAGE_BACK_KEY = KEY_F2;

// Where the house is seen in back_buffer.
enum { PLAY_AREA_X = 32, PLAY_AREA_Y = 44 };

// The view follows the painter 2 pixels a tick to keep his box between 144 and
// 384 pixels from its left edge.
enum { SCROLL_SPEED = 2, SCROLL_LEFT_EDGE = 143, SCROLL_RIGHT_EDGE = 384 };

// The far layer moves at a quarter of the scroll speed; 13 columns can be in view.
enum { PARALLAX_SCALE = 4, COLUMNS_IN_VIEW = PLAY_AREA_WIDTH / TILE_SIZE + 1 };

enum { STAGE_AWARD = 1000 };

// The changing numbers of the head-up display, each on a cleared box.
enum {
    SCORE_X = 432, SCORE_Y = 6, SCORE_RIGHT = 623, SCORE_BOTTOM = 38, SCORE_DIGITS = 6,
    LIVES_X = 117, LIVES_Y = 414, LIVES_RIGHT = 180, LIVES_BOTTOM = 445, LIVES_DIGITS = 2,
    CELLS_X = 512, CELLS_Y = 414, CELLS_RIGHT = 607, CELLS_BOTTOM = 445, CELLS_DIGITS = 3
};

// Where the power-up display is erased: the icon with the first segment, and
// then each segment down to the bottom of the bar.
enum { POWER_ICON_RIGHT = 257, POWER_BAR_BOTTOM = 455 };

int current_stage = 0;
// Set at the start of a game and after every step: a step needs both stage keys
// up first.
bool stepping_latch = true;

// The house as it lies at scroll 0, once, before the first tick.
void draw_first_view()
{
    if (parallax_bitmap) {
        blit(parallax_bitmap, play_area, 0, 0, parallax_origin[0], parallax_origin[1], PLAY_AREA_WIDTH,
             PLAY_AREA_HEIGHT);
        draw_sprite(play_area, house_bitmap, 0, 0);
    } else {
        blit(house_bitmap, play_area, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    }
}

void announce_banner()
{
    if (banner_state == BANNER_PENDING)
        banner_state = BANNER_SHOW;
}

void switch_on_training_mode()
{
    if (training_mode || !key[TRAINING_SWITCH_KEY_1] || !key[TRAINING_SWITCH_KEY_2])
        return;
    training_mode = 1;
    draw_training_mark();
}

// One stage per press of F1 or F2, in training only.
void step_through_stages()
{
    if (stepping_latch) {
        if (!key[STAGE_FORWARD_KEY] && !key[STAGE_BACK_KEY])
            stepping_latch = false;
        return;
    }
    if (!training_mode)
        return;
    int next = current_stage;
    if (key[STAGE_FORWARD_KEY] && current_stage < STAGE_COUNT - 1)
        next = current_stage + 1;
    if (key[STAGE_BACK_KEY] && current_stage != 0)
        next = next - 1;
    if (next == current_stage)
        return;
    stop_music();
    scroll_x = 0;
    current_stage = next;
    build_stage(current_stage);
    stepping_latch = true;
}

// The bar loses a segment from the right every 110 ticks; the icon goes with the
// first segment at the end. The count rests while no floor is left to paint.
void count_down_power_up()
{
    if (power_up_timer == 0 || cells_left <= 0)
        return;
    power_up_timer--;
    if (power_up_timer == 0) {
        power_up = POWER_NONE;
        rectfill(back_buffer, POWER_ICON_X, POWER_ICON_Y, POWER_ICON_RIGHT, POWER_BAR_BOTTOM, 0);
    } else if (power_up_timer % POWER_SEGMENT_TICKS == 0 &&
               power_up_timer < POWER_SEGMENT_TICKS * POWER_SEGMENTS) {
        int x = power_up_timer * POWER_SEGMENT_WIDTH / POWER_SEGMENT_TICKS + POWER_BAR_X;
        rectfill(back_buffer, x, POWER_BAR_Y, x + POWER_SEGMENT_WIDTH - 1, POWER_BAR_BOTTOM, 0);
    }
}

// The visible part of the house, and the far layer through its gaps. Only the
// gap cells hold the mask colour in the house bitmap, so the house is copied
// whole and the layer into each run of gap cells of a column in view: the
// picture of the layer under the house drawn masked, for one opaque copy of the
// window.
void draw_visible_house()
{
    blit(house_bitmap, play_area, scroll_x, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    if (!parallax_bitmap)
        return;
    int columns = house_bitmap->w / TILE_SIZE;
    int layer_x = parallax_origin[0] - scroll_x / PARALLAX_SCALE;
    int first_column = scroll_x / TILE_SIZE;
    bool clipped = false;
    for (int k = 0; k < COLUMNS_IN_VIEW && first_column + k < columns; k++) {
        int column = first_column + k;
        int left = column * TILE_SIZE - scroll_x;
        const unsigned char *cells = house_map + column * MAP_ROWS;
        for (int row = 0; row < MAP_ROWS; row++) {
            if (cells[row] != CELL_GAP)
                continue;
            int last = row;
            while (last + 1 < MAP_ROWS && cells[last + 1] == CELL_GAP)
                last++;
            int right = left + TILE_SIZE - 1;
            set_clip_rect(play_area, left < 0 ? 0 : left, row * TILE_SIZE,
                          right > PLAY_AREA_WIDTH - 1 ? PLAY_AREA_WIDTH - 1 : right, last * TILE_SIZE + TILE_SIZE - 1);
            blit(parallax_bitmap, play_area, 0, 0, layer_x, parallax_origin[1], parallax_bitmap->w,
                 parallax_bitmap->h);
            clipped = true;
            row = last;
        }
    }
    if (clipped)
        set_clip_rect(play_area, 0, 0, PLAY_AREA_WIDTH - 1, PLAY_AREA_HEIGHT - 1);
}

void update_armed_bombs()
{
    for (int i = 0; i < MAX_BOMBS; i++) {
        if (bomb_states[i] != 0)
            update_bomb(i);
    }
}

bool painter_in_air()
{
    return player.state == PLAYER_CROUCH || player.state == PLAYER_JUMP || player.state == PLAYER_LAND;
}

// The handler of the painter's state, again as long as it asks for it.
void run_player_state()
{
    while (player_state_handlers[player.state]() & 0xFF) {
    }
}

void scroll_view()
{
    if (player.x - scroll_x <= SCROLL_LEFT_EDGE && scroll_x != 0)
        scroll_x -= SCROLL_SPEED;
    if (player.x - scroll_x > SCROLL_RIGHT_EDGE && scroll_x < max_scroll_x)
        scroll_x += SCROLL_SPEED;
}

void feed_stage_music()
{
    if (player.state != PLAYER_FALL && player.state != PLAYER_DIE)
        play_music(current_stage & 1);
}

// A tick of play while floor is left to paint, in the order in which its parts
// are drawn over each other.
void play_stage()
{
    if (paint_nodes)
        update_paint_animations();
    draw_visible_house();
    if (conveyor_count != 0)
        update_conveyors();
    update_armed_bombs();
    if (sparkle_bursts)
        update_sparkles();
    if (trap_count != 0)
        update_trap_floor();
    blocks_pending = 1;
    update_enemies();
    if (player.state != PLAYER_FALL)
        update_blocks();
    if (painter_in_air())
        update_flyers(1);
    run_player_state();
    if (player.state == PLAYER_FALL || blocks_pending == 1)
        update_blocks();
    update_flyers(0);
    scroll_view();
    feed_stage_music();
}

// A tick of the nine-second wait after the last floor cell: nothing moves, then
// the award and the next stage (or the end after the last).
int wait_after_stage_clear(int32_t *score_out)
{
    if (cells_left == 0) {
        stop_music();
        stop_all_effects();
        play_effect(SFX_STAGE_CLEAR, 0);
    }
    cells_left--;
    if (cells_left > -STAGE_CLEAR_TICKS)
        return PLAY_GOES_ON;
    if (!training_mode)
        score += STAGE_AWARD / (easy_mode + 1);
    if (current_stage == STAGE_COUNT - 1) {
        end_play();
        stop_music();
        if (training_mode)
            return 0;
        *score_out = score;
        return STAGE_COUNT;
    }
    current_stage++;
    build_stage(current_stage);
    return PLAY_GOES_ON;
}

void draw_head_up_numbers()
{
    rectfill(back_buffer, SCORE_X, SCORE_Y, SCORE_RIGHT, SCORE_BOTTOM, 0);
    draw_number(back_buffer, score, SCORE_DIGITS, SCORE_X, SCORE_Y, 0);
    rectfill(back_buffer, LIVES_X, LIVES_Y, LIVES_RIGHT, LIVES_BOTTOM, 0);
    draw_number(back_buffer, lives, LIVES_DIGITS, LIVES_X, LIVES_Y, 0);
    rectfill(back_buffer, CELLS_X, CELLS_Y, CELLS_RIGHT, CELLS_BOTTOM, 0);
    draw_number(back_buffer, cells_left, CELLS_DIGITS, CELLS_X, CELLS_Y, 0);
}

void show_banner_when_due()
{
    if (banner_state == BANNER_SHOW)
        show_stage_banner(current_stage);
}

int end_in_game_over(int32_t *score_out)
{
    show_game_over();
    end_play();
    *score_out = score;
    return current_stage;
}

// The pause menu, without music while the painter falls or dies or the stage
// has been cleared. False when the player leaves the game.
bool pause_goes_on()
{
    bool silent = player.state == PLAYER_FALL || player.state == PLAYER_DIE || cells_left < 0;
    int music = silent ? MUSIC_NONE : current_stage & 1;
    return static_cast<signed char>(run_pause_menu(back_buffer, music, &cells_left)) != 0;
}

int leave_game()
{
    stop_music();
    end_play();
    return 0;
}

} // namespace

void begin_play(int start_stage)
{
    current_stage = start_stage;
    stepping_latch = true;
    training_mode = 0;
    back_buffer = create_bitmap_checked(SCREEN_WIDTH, SCREEN_HEIGHT);
    play_area = create_sub_bitmap_checked(back_buffer, PLAY_AREA_X, PLAY_AREA_Y, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    clear_bitmap(back_buffer);
    build_stage(current_stage);
    draw_first_view();
    score = 0;
    lives = START_LIVES;
}

int play_tick(int32_t *score_out)
{
    announce_banner();
    poll_controls();
    switch_on_training_mode();
    step_through_stages();
    count_down_power_up();
    if (restart_pending && lives < 0)
        return end_in_game_over(score_out);
    if (restart_pending)
        start_stage(current_stage);
    if (cells_left > 0) {
        play_stage();
    } else {
        int result = wait_after_stage_clear(score_out);
        if (result != PLAY_GOES_ON)
            return result;
    }
    draw_head_up_numbers();
    show_banner_when_due();
    present_frame(back_buffer);
    if (controls[CTRL_PAUSE] && !pause_goes_on())
        return leave_game();
    return PLAY_GOES_ON;
}

void end_play()
{
    if (parallax_bitmap)
        destroy_bitmap(parallax_bitmap);
    parallax_bitmap = nullptr;
    if (play_area)
        destroy_bitmap(play_area);
    play_area = nullptr;
    if (back_buffer)
        destroy_bitmap(back_buffer);
    back_buffer = nullptr;
}

int play_current_stage()
{
    return current_stage;
}

signed char run_play_loop(signed char start_stage, int32_t *score_out)
{
    begin_play(start_stage);
    int result;
    while ((result = play_tick(score_out)) == PLAY_GOES_ON) {
    }
    return static_cast<signed char>(result);
}
