// A game from the main menu's point of view: the stage-select strip of the
// stages reached, the play (replaced here at link time by a stand-in that
// reports what it was given and returns a scripted end), the ending after the
// last stage, the record of the mode raised and saved, the critters placed
// afresh, and the next screen chosen from the score.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "game_flow.h"
#include "harness.h"
#include "play_state.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "screens.h"
#include "settings.h"
#include "text.h"

namespace {

// What the stand-in of the play saw and does.
struct PlayCall {
    // The defaults lie outside what the tests expect, so a field left unfilled would fail its
    // comparison instead of passing by chance.
    int start_stage = -100;
    bool score_is_last_score = false;
    int32_t score_before = -1;
    // The count of frames shown when the play began, which tells how long the stage select ran. It
    // is -1 when no run is in progress.
    int frames_before = -1;
};
// Grows across runs. The tests that loop over cases clear it after each one, because they assert
// exactly one call.
std::vector<PlayCall> play_calls;
// Narrowed to a signed char on return. 40, one past the last stage index of 39, brings on the
// ending.
int play_result = 0;
// When false the score keeps whatever the caller put in it, as when a game is left from the pause
// menu.
bool play_writes_score = false;
int32_t play_score = 0;
// Points at a local of run(), so it has to be cleared before that function returns.
const FrameScript *current_script = nullptr;

} // namespace

// The linker's wrap option sends calls of the mangled symbol _Z13run_play_loopaPi here, and extern
// "C" keeps this name from being mangled again. The mangled part encodes the parameter types (a
// for signed char, Pi for a pointer to int), so a change of name or parameters in the real
// function needs the same change here and in the link options.
extern "C" signed char __wrap__Z13run_play_loopaPi(signed char start_stage, int32_t *score_out)
{
    PlayCall call;
    call.start_stage = start_stage;
    // Compares addresses, not values: the flow has to hand over the global itself, so that the
    // score is still there for the screen that follows.
    call.score_is_last_score = score_out == &last_score;
    // Read before the write below, so it shows what the caller stored and not the scripted score.
    call.score_before = *score_out;
    call.frames_before = current_script ? current_script->frames : -1;
    play_calls.push_back(call);
    if (play_writes_score)
        *score_out = play_score;
    return static_cast<signed char>(play_result);
}

namespace {

// The stage select: 23 fade frames each way; the creature walks 348 pixels in
// 29 frames. Its frames poll before they are shown, so the first poll at which
// it stands reads the keys set after frame 50. From x 298 it runs off in 29
// frames; a slide of the strip takes 8.
const int SELECT_FADE = 23;
// Frames count from 0: the fade takes 0 to 22 and the walk 23 to 51. Frame 51 polls before it is
// shown and so reads the keys set after frame 50, which is 23 + 29 - 2.
const int SELECT_FIRST_POLL = SELECT_FADE + 29 - 2;
const int STRIP_SLIDE = 8;
int select_frames(int select_poll)
{
    // Keys set after frame select_poll mean select_poll + 1 frames shown so far. Then come the
    // frame whose poll reads them, 29 of running off and the fade. For the first poll: 50 + 1 + 29
    // + 1 + 23 = 104.
    return select_poll + 1 + 29 + 1 + SELECT_FADE;
}

// The ending: the picture until a button, 53 fade frames each way, the creature
// walks 228 pixels (19 frames) in Spanish or 258 (22) in English and runs off
// in 39 or 37.
const int ENDING_FADE = 53;

class GameFlow : public ScreenTest {
protected:
    GameFlow() : ScreenTest(LANGUAGE_SPANISH) {}
    // The base set-up runs first. The variables of this file outlive a test, so the script of the
    // play goes back to a game left at once with no score written.
    void SetUp() override
    {
        ScreenTest::SetUp();
        play_calls.clear();
        play_result = 0;
        play_writes_score = false;
        play_score = 0;
        easy_mode = 0;
        // Not zero, so that a flow which forgot to clear the score would show.
        last_score = 12345;
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // Covers a run cut short before it could clear the pointer itself.
        current_script = nullptr;
    }

    struct GameRun {
        int result, frames;
    };
    // Plays one whole pass of run_game with scripted keys. After frame n the holds are applied
    // first and the observer is called second, so a key set at n is read by a later poll and
    // cannot alter frame n.
    GameRun run(const std::vector<Hold> &holds, std::function<void(int, BITMAP *)> each = nullptr)
    {
        FrameScript script;
        script.limit = 20000;
        // Set before run_game, because the replaced play reads the frame count through it.
        current_script = &script;
        script.on_frame = [&](int n, BITMAP *frame) {
            apply_holds(holds, n);
            if (each)
                each(n, frame);
        };
        int result = static_cast<signed char>(run_game());
        current_script = nullptr;
        // Holds that last to ALWAYS are still down here and would leak into the next run of the
        // same test.
        release_all_keys();
        return {result, script.frames};
    }
};

struct SelectCase {
    const char *what;
    int record;
    // A hold gives a key, the frame after which it goes down and the last frame it stays down, so
    // {KEY_LEFT, s, s} is seen by a single poll.
    std::vector<Hold> holds;
    // A number takes 96 pixels, two glyphs of 32 and two spaces of 16, and the record's stands at
    // 288. The strip thus starts at 288 - 96 * (record - 1): 192 for 2, 96 for 3, -3456 for 40.
    int strip_x;    // where the strip starts (none shown: 0)
    int start;      // the stage the play starts with
    int frames;     // of the stage select
};

// Drives the stage select with timed keys and reads the outcome from the call of the play: the
// start stage, and the frames shown by then. Starting stages count from 0, so a record of 40
// begins on 39.
TEST_F(GameFlow, TheStageSelectOffersTheStagesReachedAndStartsWhereTheCreatureStood)
{
    const int s = SELECT_FIRST_POLL;
    // A key held through slides acts once per slide, since the strip polls again when it comes to
    // rest. Left held from s to s + 39 * 8 - 1 is read at s, s + 8 and so on, 39 times, which
    // takes stage 39 to 0. The button pressed after that is read at s + 312.
    const SelectCase cases[] = {
        {"record 0: no strip", 0, {{KEY_SPACE, 0, ALWAYS}}, 0, 0, 0},
        {"record 1: no strip", 1, {{KEY_SPACE, 0, ALWAYS}}, 0, 0, 0},
        {"record 2: starts with the second stage", 2, {{KEY_SPACE, 0, ALWAYS}}, 192, 1, select_frames(s)},
        {"record 2, left: the first stage", 2, {{KEY_LEFT, s, s}, {KEY_SPACE, s + STRIP_SLIDE, ALWAYS}}, 192, 0,
         select_frames(s + STRIP_SLIDE)},
        {"record 2, right at the record does nothing", 2, {{KEY_RIGHT, s, s + 20}, {KEY_SPACE, s + 21, ALWAYS}}, 192, 1,
         select_frames(s + 21)},
        {"record 2, left at the first stage does nothing", 2,
         {{KEY_LEFT, s, s + 30}, {KEY_SPACE, s + 31, ALWAYS}}, 192, 0, select_frames(s + 31)},
        {"record 2, left then right", 2,
         {{KEY_LEFT, s, s}, {KEY_RIGHT, s + STRIP_SLIDE, s + STRIP_SLIDE}, {KEY_SPACE, s + 2 * STRIP_SLIDE, ALWAYS}},
         192, 1, select_frames(s + 2 * STRIP_SLIDE)},
        {"record 40: the fortieth", 40, {{KEY_ENTER, 0, ALWAYS}}, -3456, 39, select_frames(s)},
        {"record 40, left held 39 slides: the first", 40,
         {{KEY_LEFT, s, s + 39 * STRIP_SLIDE - 1}, {KEY_SPACE, s + 39 * STRIP_SLIDE, ALWAYS}}, -3456, 0,
         select_frames(s + 39 * STRIP_SLIDE)},
        {"record 40, left held 5 slides: the thirty-fifth", 40,
         {{KEY_LEFT, s, s + 5 * STRIP_SLIDE - 1}, {KEY_M, s + 5 * STRIP_SLIDE, ALWAYS}}, -3456, 34,
         select_frames(s + 5 * STRIP_SLIDE)},
        {"a damaged record of 200 offers the 40 stages", 200, {{KEY_SPACE, 0, ALWAYS}}, -3456, 39, select_frames(s)},
        {"a damaged record of 200, left: the thirty-ninth", 200,
         {{KEY_LEFT, s, s}, {KEY_SPACE, s + STRIP_SLIDE, ALWAYS}}, -3456, 38, select_frames(s + STRIP_SLIDE)},
        {"right does not select", 3, {{KEY_LEFT, s, s}, {KEY_RIGHT, s + STRIP_SLIDE, s + 40}, {KEY_SPACE, s + 41, ALWAYS}},
         96, 2, select_frames(s + 41)},
        {"the pause button does nothing", 3, {{KEY_ESC, 0, 100}, {KEY_SPACE, 101, ALWAYS}}, 96, 2, select_frames(101)},
        {"a button while the creature walks in is not seen", 3,
         {{KEY_SPACE, SELECT_FADE, s - 1}, {KEY_LEFT, s + 2, s + 2}, {KEY_SPACE, s + 3, ALWAYS}}, 96, 1,
         select_frames(s + 2 + STRIP_SLIDE)},
        {"a button while the strip slides is not seen", 3,
         {{KEY_LEFT, s, s}, {KEY_SPACE, s + 1, s + 7}, {KEY_LEFT, s + 8, s + 8}, {KEY_Z, s + 16, ALWAYS}}, 96, 0,
         select_frames(s + 16)},
    };
    for (const SelectCase &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_settings(LANGUAGE_SPANISH);
        // The field is an unsigned byte, so the damaged record of 200 fits and stays 200.
        best_stage_normal = static_cast<unsigned char>(c.record);
        // In the first frame with the creature the strip stands where it
        // started: numbers 01 to the record (at most 40), the record's at x 288.
        std::string strip;
        // Writes each number with two digits, joined by two spaces: 7 gives '0' + 0 and '0' + 7,
        // "07". The limit of 40 matches the number of stages offered for a damaged record.
        for (int k = 1; k <= std::min(c.record, 40); k++)
            strip += (k > 1 ? "  " : "") + std::string(1, char('0' + k / 10)) + char('0' + k % 10);
        // Tells a strip that was compared from a callback that never reached the frame. It must
        // stay false where no stage select is shown.
        bool strip_checked = false;
        GameRun r = run(c.holds, [&](int n, BITMAP *frame) {
            if (n != SELECT_FADE)
                return;
            draw_menu_ground(expected, true);
            draw_text(expected, strip.c_str(), c.strip_x, 274, 0);
            // The glyph rows below the creature's reach.
            BITMAP *shown = create_sub_bitmap(frame, 0, 276, 640, 30);
            // Sub-bitmaps share the pixels of their parent, so the comparison covers rows 276 to
            // 305 and leaves out the creature, which is still walking in above them.
            BITMAP *wanted = create_sub_bitmap(expected, 0, 276, 640, 30);
            EXPECT_TRUE(same_pixels(shown, wanted)) << "the strip at x " << c.strip_x;
            destroy_bitmap(shown);
            destroy_bitmap(wanted);
            strip_checked = true;
        });
        // An assertion that ends the test, because the lines below index the first call.
        ASSERT_EQ(play_calls.size(), 1u);
        EXPECT_EQ(play_calls[0].start_stage, c.start);
        EXPECT_EQ(play_calls[0].frames_before, c.frames) << "the play follows the stage select at once";
        EXPECT_EQ(strip_checked, c.frames != 0);
        EXPECT_EQ(r.result, STATE_MAIN_MENU);
        // The same number as before the play: with a result of 0 no ending follows, so nothing
        // more is shown.
        EXPECT_EQ(r.frames, c.frames);
        play_calls.clear();
    }
}

// Compares whole frames at four moments: two in the fade, one with the creature standing and one
// in the middle of a slide.
TEST_F(GameFlow, TheStripShowsTheNumbersReachedWithTheRecordUnderTheCreature)
{
    const struct {
        int language, record;
        const char *title;
        // The x that centres the title: "fase de inicio" has 12 letters and 2 spaces, 12 * 32 + 2
        // * 16 = 416 pixels, and (640 - 416) / 2 = 112.
        int title_x;
        std::string strip;
        int strip_x;
    } looks[] = {
        {LANGUAGE_SPANISH, 3, "fase de inicio", 112, "01  02  03", 96},
        {LANGUAGE_ENGLISH, 2, "starting level", 104, "01  02", 192},
        {LANGUAGE_ENGLISH, 12, "starting level", 104, "01  02  03  04  05  06  07  08  09  10  11  12", -768},
    };
    const int s = SELECT_FIRST_POLL;
    for (const auto &look : looks) {
        SCOPED_TRACE(look.strip);
        fresh_settings(look.language);
        best_stage_normal = static_cast<unsigned char>(look.record);
        int checked = 0;
        // Left waits until s + 5, which leaves frame s + 3 with the strip at rest. The button
        // comes one slide later, when the strip polls again.
        run({{KEY_LEFT, s + 5, s + 5}, {KEY_SPACE, s + 5 + STRIP_SLIDE, ALWAYS}}, [&](int n, BITMAP *frame) {
            draw_menu_ground(expected, true);
            // The fade counter moves by 2 a frame, so frame n shows 2 * n + 1. The first argument
            // of fade_translucency is the line, 0 for the title and 1 for the strip.
            if (n == 10 || n == SELECT_FADE - 1) { // fade frames, i 21 and 45
                draw_fading_text(expected, look.title, look.title_x, 150, fade_translucency(0, 2 * n + 1));
                draw_fading_text(expected, look.strip.c_str(), look.strip_x, 274, fade_translucency(1, 2 * n + 1));
            } else if (n == s + 3) { // standing over the record's number
                draw_text(expected, look.title, look.title_x, 150, 0);
                draw_text(expected, look.strip.c_str(), look.strip_x, 274, 0);
                // Draws from the state of menu_cursor as it is now, so the picture alone would
                // agree with a creature in the wrong place. The two checks of its position close
                // that gap.
                draw_menu_cursor(expected);
                EXPECT_EQ(menu_cursor.x, 298);
                EXPECT_EQ(menu_cursor.y, 225);
            } else if (n == s + 5 + 4) { // three frames into a slide to the left
                draw_text(expected, look.title, look.title_x, 150, 0);
                draw_text(expected, look.strip.c_str(), look.strip_x + 36, 274, 0);
                draw_menu_cursor(expected);
                EXPECT_EQ(menu_cursor.flipped, 0) << "it faces the way the strip brings the numbers from";
            } else {
                return;
            }
            checked++;
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
        });
        // Without this count a run that missed one of the frames would pass without comparing it.
        EXPECT_EQ(checked, 4);
        ASSERT_EQ(play_calls.size(), 1u);
        // The record's stage has the index record - 1, and the one slide to the left takes off
        // another: a record of 3 starts at 1.
        EXPECT_EQ(play_calls[0].start_stage, look.record - 2);
        play_calls.clear();
    }
}

// The result of the play is compared with the record of the mode being played. An equal result is
// no new record and writes no file.
TEST_F(GameFlow, TheRecordOfTheModeIsRaisedAndSavedOnlyWhenBeaten)
{
    const struct {
        const char *what;
        int easy, normal_before, easy_before, result, normal_after, easy_after;
        bool saved;
    } cases[] = {
        {"lost at stage index 6 with a record of 5", 0, 5, 0, 6, 6, 0, true},
        {"lost at stage index 6 with a record of 6", 0, 6, 0, 6, 6, 0, false},
        {"lost below the record", 0, 9, 0, 3, 9, 0, false},
        {"left from the pause menu", 0, 0, 0, 0, 0, 0, false},
        {"an easy game raises the easy record", 1, 4, 2, 3, 4, 3, true},
        {"and leaves the normal one alone", 1, 1, 7, 5, 1, 7, false},
        {"the last stage cleared", 0, 12, 0, 40, 40, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that expect no file depend on the one written by an earlier case being gone here.
        fresh_settings(LANGUAGE_ENGLISH);
        easy_mode = static_cast<signed char>(c.easy);
        best_stage_normal = static_cast<unsigned char>(c.normal_before);
        best_stage_easy = static_cast<unsigned char>(c.easy_before);
        play_result = c.result;
        // The held button gets the run past the two places that wait for one: the stage select,
        // shown for records from 2 up, and the ending after a result of 40.
        run({{KEY_SPACE, 0, ALWAYS}});
        EXPECT_EQ(best_stage_normal, c.normal_after);
        EXPECT_EQ(best_stage_easy, c.easy_after);
        if (c.saved) {
            // Fields not set here keep the defaults of Settings, so the comparison of bytes also
            // shows that saving a record changes none of the other settings.
            Settings saved;
            saved.language = LANGUAGE_ENGLISH;
            saved.best_normal = c.normal_after;
            saved.best_easy = c.easy_after;
            EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));
        } else {
            EXPECT_TRUE(read_file("cfg.dat").empty());
        }
        play_calls.clear();
    }
}

// The initials need a score strictly above the last row: 5001 passes 5000 and 5000 does not. A
// game left early counts as 0, which still beats a last row of -1.
TEST_F(GameFlow, TheScoreStartsAtZeroAndAScoreAboveTheLastRowLeadsToTheInitials)
{
    const struct {
        const char *what;
        bool writes;
        int32_t score, last_row;
        int next;
    } cases[] = {
        {"equal to the last row", true, 5000, 5000, STATE_MAIN_MENU},
        {"one point more", true, 5001, 5000, STATE_ENTER_INITIALS},
        {"below it", true, 10, 5000, STATE_MAIN_MENU},
        {"left from the pause menu: 0", false, 0, 5000, STATE_MAIN_MENU},
        {"left, with a last row of -1 from a short file", false, 0, -1, STATE_ENTER_INITIALS},
        {"left, with a last row of 0", false, 0, 0, STATE_MAIN_MENU},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_settings(LANGUAGE_SPANISH);
        high_scores[4].score = c.last_row;
        // A leftover other than 0, so that the 0 seen by the play proves the clearing.
        last_score = 777;
        play_writes_score = c.writes;
        play_score = c.score;
        // No key is needed: fresh settings bring no strip and a result of 0 brings no ending, so
        // nothing waits for a button.
        GameRun r = run({});
        ASSERT_EQ(play_calls.size(), 1u);
        EXPECT_TRUE(play_calls[0].score_is_last_score);
        EXPECT_EQ(play_calls[0].score_before, 0) << "cleared just before the play";
        EXPECT_EQ(r.result, c.next);
        EXPECT_EQ(last_score, c.writes ? c.score : 0) << "kept for the initials entry";
        play_calls.clear();
    }
}

TEST_F(GameFlow, TheCrittersArePlacedAfreshAfterEveryGame)
{
    // The order matters. A result of 7 raises the record, and a further run without keys would
    // then stand at the stage select waiting for a button.
    for (int result : {0, 7}) {
        SCOPED_TRACE(result);
        // Puts every critter well inside the screen, where one that was not placed again would be
        // caught.
        for (Critter &c : critters)
            c = Critter{300, 200, 2, 0, 4, 3, 0};
        play_result = result;
        run({});
        for (int p = 0; p < CRITTER_COUNT; p++) {
            const Critter &c = critters[p];
            // The limits are those of a 48-pixel picture: at x -48 its right edge just misses the
            // screen, and at x 640 its left edge does.
            bool outside = c.x <= -48 || c.x >= 640 || c.y <= -48 || c.y >= 480;
            EXPECT_TRUE(outside) << "critter " << p << " at " << c.x << ", " << c.y;
            EXPECT_EQ(c.first_tile % 2, 0);
        }
        play_calls.clear();
    }
}

// ---- The ending ----

struct EndingCase {
    const char *what;
    int language;
    std::vector<Hold> holds;
    // The frames before the words begin to fade in, and those from the creature's entrance until
    // it has run off. The two fades are added by the test.
    int picture_frames, loop_frames;
};

// The picture and the words end on different input: the pause button ends the first but not the
// second, and a direction the reverse. The held button in Spanish gives 1 + 53 + 58 + 53 = 165
// frames.
TEST_F(GameFlow, TheEndingShowsThePictureUntilAButtonThenItsWordsUntilTheCreatureGoesBack)
{
    const EndingCase cases[] = {
        {"a button held: the picture for one frame", LANGUAGE_SPANISH, {{KEY_SPACE, 0, ALWAYS}}, 1, 19 + 39},
        {"in English", LANGUAGE_ENGLISH, {{KEY_SPACE, 0, ALWAYS}}, 1, 22 + 37},
        {"the pause button ends the picture, not the words", LANGUAGE_SPANISH,
         // Right is first seen by the poll of frame 202, the 149th with the creature.
         {{KEY_ESC, 0, 200}, {KEY_RIGHT, 201, ALWAYS}}, 1, 149 + 39},
        {"a direction does not end the picture", LANGUAGE_SPANISH, {{KEY_DOWN, 0, 29}, {KEY_N, 30, ALWAYS}}, 31, 19 + 39},
    };
    for (const EndingCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Needed per case: the result of 40 raises the record, and the next run would otherwise
        // open with the stage select and count its frames too.
        fresh_settings(c.language);
        play_result = 40;
        GameRun r = run(c.holds);
        ASSERT_EQ(play_calls.size(), 1u);
        EXPECT_EQ(r.frames, c.picture_frames + ENDING_FADE + c.loop_frames + ENDING_FADE);
        play_calls.clear();
    }
}

TEST_F(GameFlow, AKeyWaitingInTheBufferEndsThePictureButOneTypedBeforeItDoesNot)
{
    play_result = 40;
    simulate_keypress(KEY_A << 8 | 'a'); // typed during the play: emptied before the picture
    // The button goes down after frame 10, too late to matter for the picture, which the typed key
    // ends after frame 5. It is there to send the creature back once the words stand.
    GameRun r = run({{KEY_SPACE, 10, ALWAYS}}, [](int n, BITMAP *) {
        if (n == 5)
            simulate_keypress(KEY_B << 8 | 'b');
    });
    EXPECT_EQ(r.frames, 6 + ENDING_FADE + 19 + 39 + ENDING_FADE) << "the picture ends after its sixth frame";
    // Whatever is left in the buffer must not end a wait in a later test.
    clear_keybuf();
}

// Compares the picture alone, two frames of the fade and the finished text, against drawings made
// from the test's own copy of the picture.
TEST_F(GameFlow, TheEndingWordsStandOverThePictureInTheLanguage)
{
    const struct {
        int language;
        // An E and the character after it make one glyph. "enhorabuenaEd" is thus 12 glyphs, 384
        // pixels, and starts at (640 - 384) / 2 = 128.
        const char *lines[6];
        int x[6];
        int cursor_x;
    } looks[] = {
        {LANGUAGE_SPANISH,
         {"enhorabuenaEd", "has conseguido", "pintar toda la casaE6", "por fin podrE1s", "descansarE6", "volver"},
         {128, 104, 24, 112, 160, 224},
         176},
        {LANGUAGE_ENGLISH,
         {"congratulationsEd", "you have painted", "all the houseE6", "you can rest", "at lastE6", "back"},
         {64, 80, 112, 144, 200, 256},
         206},
    };
    DATAFILE *pictures = load_datafile("imgt.dat");
    ASSERT_NE(pictures, nullptr);
    // Belongs to the datafile, so it is valid until the unload at the end and is not destroyed on
    // its own.
    BITMAP *picture = static_cast<BITMAP *>(pictures[IMGT_ENDING].dat);
    for (const auto &look : looks) {
        SCOPED_TRACE(look.lines[0]);
        fresh_settings(look.language);
        play_result = 40;
        const int walk = look.language == LANGUAGE_SPANISH ? 19 : 22;
        const int first_menu = 1 + ENDING_FADE; // the frame number of the first frame with the creature
        int checked = 0;
        // The button is down for the first frame to end the picture, then let go so that the
        // creature can stand at frame first_menu + walk. Two frames later it is pressed again to
        // leave.
        run({{KEY_SPACE, 0, 0}, {KEY_SPACE, first_menu + walk + 2, ALWAYS}}, [&](int n, BITMAP *frame) {
            // The picture lies under all the compared frames. Frame 0 has nothing drawn over it,
            // hence the empty branch below.
            blit(picture, expected, 0, 0, 0, 0, 640, 480);
            if (n == 0) {
            } else if (n == 1 + 30 || n == first_menu - 1) { // fade frames, i 61 and 105
                int fade = 2 * (n - 1) + 1;
                // The line number k goes into the fade as well as the height, so the lines are at
                // different points of the fade in the same frame.
                for (int k = 0; k < 6; k++)
                    draw_fading_text(expected, look.lines[k], look.x[k], 56 + 70 * k, fade_translucency(k, fade));
            } else if (n == first_menu + walk) { // standing beside the last word
                for (int k = 0; k < 6; k++)
                    draw_text(expected, look.lines[k], look.x[k], 56 + 70 * k, 0);
                draw_menu_cursor(expected);
                EXPECT_EQ(menu_cursor.x, look.cursor_x);
                EXPECT_EQ(menu_cursor.y, 396);
            } else {
                return;
            }
            checked++;
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
        });
        EXPECT_EQ(checked, 4);
        play_calls.clear();
    }
    unload_datafile(pictures);
}

} // namespace
