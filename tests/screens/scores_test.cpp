// The high-score table and the initials entry: the table's picture and how it
// is left; the entry's strip of symbols, its selection rules, the buttons that
// act once per press, the row inserted and "cfg.dat" written only when a
// symbol was entered.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls.h"
#include "frontend.h"
#include "game_flow.h"
#include "harness.h"
#include "scores.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "screens.h"
#include "settings.h"
#include "text.h"

namespace {

// The table: 53 fade frames each way; the creature walks 240 pixels (20
// frames) in Spanish and 258 (22 frames) in English, and runs off in 38 or 36.
const int TABLE_FADE = 53;

// The entry: 38 fade frames in, 45 out; the creature walks 348 pixels in 29
// frames and first stands for the poll after frame 66; from x 296 it runs off
// in 29 frames. A slide of the strip takes 4 frames.
const int ENTRY_FADE_IN = 38, ENTRY_FADE_OUT = 45;
// Frames 0 to 37 fade and 38 to 66 walk, so the creature stands from frame 66 on.
const int ENTRY_FIRST_POLL = ENTRY_FADE_IN + 29 - 1;
// One symbol of the strip takes 48 pixels, 32 for itself and 16 for the gap, at 12 pixels a frame.
const int SLIDE = 4;
// The end symbol must be chosen at end_poll. For poll 71 the run lasts 71 + 29 + 1 + 45 = 146
// frames; the fade-out is longer than the fade-in.
int entry_frames(int end_poll)
{
    return end_poll + 29 + 1 + ENTRY_FADE_OUT;
}

// Starts in Spanish; tests that need the default rows or no file call fresh_settings themselves.
class Scores : public ScreenTest {
protected:
    Scores() : ScreenTest(LANGUAGE_SPANISH) {}
};

// ---- The table ----

struct TableLeave {
    // One way of leaving the table and the length of that run. The language matters because it
    // moves the last line, beside which the creature stops.
    const char *what;
    int language;
    std::vector<Hold> holds;
    int frames;
};

TEST_F(Scores, TheTableIsLeftWithAButtonOrRightOnceTheCreatureStands)
{
    // Polls 72 and 74. The longer walk in English is made up for by a shorter run off, so a button
    // at once gives 72 + 38 + 1 + 53 = 164 frames in Spanish and 74 + 36 + 1 + 53 = 164 in
    // English.
    const int es = TABLE_FADE + 20 - 1, en = TABLE_FADE + 22 - 1; // the first standing polls
    const TableLeave cases[] = {
        {"a button at once, Spanish", LANGUAGE_SPANISH, {{KEY_SPACE, 0, ALWAYS}}, es + 38 + 1 + TABLE_FADE},
        {"a button at once, English", LANGUAGE_ENGLISH, {{KEY_SPACE, 0, ALWAYS}}, en + 36 + 1 + TABLE_FADE},
        {"right", LANGUAGE_SPANISH, {{KEY_RIGHT, 0, ALWAYS}}, es + 38 + 1 + TABLE_FADE},
        {"left, up, down and pause do nothing", LANGUAGE_SPANISH,
         {{KEY_LEFT, 0, 100}, {KEY_UP, 101, 120}, {KEY_DOWN, 121, 140}, {KEY_ESC, 141, 160}, {KEY_RSHIFT, 161, ALWAYS}},
         161 + 38 + 1 + TABLE_FADE},
        {"a button let go while it walks in is not seen", LANGUAGE_ENGLISH,
         {{KEY_SPACE, TABLE_FADE, en - 1}, {KEY_SPACE, en + 7, ALWAYS}}, en + 7 + 36 + 1 + TABLE_FADE},
    };
    for (const TableLeave &c : cases) {
        SCOPED_TRACE(c.what);
        language = static_cast<unsigned char>(c.language);
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *) { apply_holds(c.holds, n); };
        EXPECT_EQ(show_high_scores(), STATE_MAIN_MENU);
        EXPECT_EQ(script.frames, c.frames);
        // Keys held until ALWAYS must not reach the next case.
        release_all_keys();
    }
    EXPECT_TRUE(read_file("cfg.dat").empty()) << "the table writes nothing";
}

TEST_F(Scores, TheTableShowsEachRowsInitialsFullStopsAndSixDigits)
{
    // The rows cover the limits of the display: a name of six characters that shows three symbols,
    // an empty name, a score that needs zeros in front, one above six digits, shown as 999999, and
    // one below zero, shown as 000000.
    const HighScore rows[5] = {{"kov", 25000}, {"E1E2E3", 999999}, {"", 7}, {"z9", 1234567}, {"wun", -1}};
    // What each row shows: the name as it stands, the score always in six digits.
    const char *const digits[5] = {"025000", "999999", "000007", "999999", "000000"};
    for (int lang : {LANGUAGE_SPANISH, LANGUAGE_ENGLISH}) {
        SCOPED_TRACE(lang);
        language = static_cast<unsigned char>(lang);
        // Writes the rows straight into the table that the screen reads, all five at once. It is
        // repeated for each language, so both start from the same rows.
        std::memcpy(high_scores, rows, sizeof rows);
        const char *back = lang == LANGUAGE_SPANISH ? "volver" : "back";
        int back_x = lang == LANGUAGE_SPANISH ? 240 : 258;
        // Poll 72 in Spanish and 74 in English, the first frame with the creature at rest.
        int standing = TABLE_FADE + (lang == LANGUAGE_SPANISH ? 20 : 22) - 1;
        auto draw_lines = [&](int fade) {
            // A row fades as one, its three columns sharing index r. At 32 pixels a symbol, three
            // initials from x 96 end at 192 where the stops begin, and five stops end at 352 where
            // the digits begin.
            for (int r = 0; r < 5; r++) {
                int t = fade_translucency(r, fade);
                draw_fading_text(expected, rows[r].name, 96, 120 + 60 * r, t);
                draw_fading_text(expected, "E6E6E6E6E6", 192, 120 + 60 * r, t);
                draw_fading_text(expected, digits[r], 352, 120 + 60 * r, t);
            }
            draw_fading_text(expected, back, back_x, 420, fade_translucency(5, fade));
        };
        int checked = 0;
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *frame) {
            // Pressed three frames after the standing frame, so that frame is drawn before the
            // screen is left; also released again on the early frames.
            set_key(KEY_SPACE, n >= standing + 3);
            draw_menu_ground(expected, true);
            if (n == 30 || n == TABLE_FADE - 1) {
                draw_lines(2 * n + 1);
            } else if (n == standing) {
                draw_lines(FADE_SHOWN);
                draw_menu_cursor(expected);
                // The line starts at 240 or 258, so the creature rests at 192 or 210.
                EXPECT_EQ(menu_cursor.x, back_x - 48) << "just left of the last line";
                EXPECT_EQ(menu_cursor.y, 410);
            } else {
                return;
            }
            checked++;
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
        };
        show_high_scores();
        EXPECT_EQ(checked, 3);
        release_all_keys();
    }
}

// ---- The initials entry ----

// What the player does, one step after another from the first poll at which
// the creature stands: "L" and "R" press a direction for one poll and wait for
// the slide, "B" presses a button for one poll and lets it go for one, "RB"
// presses both at once, "-" waits a poll with nothing pressed.
struct Spelling {
    // The key holds of a spelled entry, ready for apply_holds.
    std::vector<Hold> holds;
    int end_poll; // the poll of the last step
};

// Turns steps into holds by moving a poll counter t along. With the default start of 67, "L", "B"
// presses left at 67 and the button at 71, and end_poll is 71. The list needs at least one step,
// because end_poll is set only inside the loop.
Spelling spell(const std::vector<std::string> &steps, int start = ENTRY_FIRST_POLL + 1)
{
    Spelling s;
    int t = start;
    for (const std::string &step : steps) {
        // Noted before t moves on, so it ends as the poll of the last step and not as the first
        // free poll after it.
        s.end_poll = t;
        if (step == "L" || step == "R") {
            s.holds.push_back({step == "L" ? KEY_LEFT : KEY_RIGHT, t, t});
            // The strip reads no key while it slides. The same time is allowed when the selection
            // cannot move, which costs only idle polls.
            t += SLIDE;
        } else if (step == "B") {
            s.holds.push_back({KEY_SPACE, t, t});
            // The free poll matters: a button acts once per press, so two presses without a gap
            // would count as one.
            t += 2;
        } else if (step == "RB") {
            s.holds.push_back({KEY_RIGHT, t, t});
            s.holds.push_back({KEY_SPACE, t, t});
            // No time for a slide is allowed here. Where both keys are used, the third symbol
            // moves the selection to the end symbol at once.
            t += 2;
        } else {
            t += 1;
        }
    }
    return s;
}

struct EntryRun {
    int result, frames;
};

// Plays the holds against the entry screen, which takes the score to enter from last_score, so
// that has to be set before.
EntryRun run_entry(const std::vector<Hold> &holds)
{
    FrameScript script;
    script.limit = 20000;
    script.on_frame = [&](int n, BITMAP *) { apply_holds(holds, n); };
    int result = enter_initials();
    release_all_keys();
    return {result, script.frames};
}

// The steps to spell, the name they must leave, and further holds to lay over them.
struct EntryCase {
    const char *what;
    std::vector<std::string> steps;
    const char *name; // nullptr: nothing entered
    std::vector<Hold> also;
};

// Around "a" the strip runs E8, E9, delete, end symbol, a, E1, b. In "aaE9" three symbols move the
// selection to the end symbol, one left reaches delete and a second does not move. The button
// removes the third symbol, one more left reaches E9, and entering that fills the name again and
// puts the selection back on the end symbol for the last press.
TEST_F(Scores, TheInitialsEntryFollowsItsSelectionRules)
{
    const EntryCase cases[] = {
        {"left from a is the end symbol: nothing entered", {"L", "B"}, nullptr, {}},
        {"right from the end symbol is a again", {"L", "R", "B", "L", "B"}, "a", {}},
        {"right from a is the a with its accent", {"R", "B", "L", "L", "B"}, "E1", {}},
        {"three accented letters fill all six characters", {"R", "B", "B", "B", "B"}, "E1E1E1", {}},
        {"the third symbol puts the selection on the end symbol", {"B", "B", "B", "B"}, "aaa", {}},
        {"a button with right on the third symbol still rests on the end symbol", {"B", "B", "RB", "B"}, "aaa", {}},
        {"full: right from the end symbol does not move", {"B", "B", "B", "R", "B"}, "aaa", {}},
        {"full: left reaches delete, and no further", {"B", "B", "B", "L", "L", "B", "L", "B", "B"}, "aaE9", {}},
        {"deleting the third frees the selection", {"B", "B", "B", "L", "B", "R", "R", "R", "B", "B"}, "aaE1", {}},
        {"delete with nothing entered changes nothing", {"L", "L", "B", "R", "R", "B", "L", "B"}, "a", {}},
        {"delete takes the last symbol entered", {"B", "R", "R", "B", "L", "L", "L", "L", "B", "R", "B"}, "a", {}},
        {"digits and marks lie left of a", {"L", "L", "L", "L", "L", "B", "L", "B", "L", "B", "B"}, "E6E09", {}},
        {"the pause button does nothing", {"-", "L", "B"}, nullptr, {{KEY_ESC, 0, ALWAYS}}},
        {"up and down do nothing", {"-", "B", "L", "B"}, "a", {{KEY_DOWN, 0, ENTRY_FIRST_POLL + 1}, {KEY_UP, ENTRY_FIRST_POLL + 2, ENTRY_FIRST_POLL + 3}}},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_settings(LANGUAGE_SPANISH);
        // Above the best default score of 25000, so a new row is always row 0 in these cases.
        last_score = 30000;
        Spelling s = spell(c.steps);
        s.holds.insert(s.holds.end(), c.also.begin(), c.also.end());
        EntryRun r = run_entry(s.holds);
        EXPECT_EQ(r.result, STATE_HIGH_SCORES);
        // Steps that slipped by a poll would end the screen at another time, so this also checks
        // the timing assumed by spell.
        EXPECT_EQ(r.frames, entry_frames(s.end_poll));
        // With nothing entered the table must be untouched both in the file and in memory.
        if (!c.name) {
            EXPECT_TRUE(read_file("cfg.dat").empty()) << "nothing entered, nothing saved";
            EXPECT_EQ(std::string(high_scores[0].name), "kov");
            continue;
        }
        EXPECT_EQ(std::string(high_scores[0].name), c.name);
        EXPECT_EQ(high_scores[0].score, 30000);
        Settings saved;
        saved.language = LANGUAGE_SPANISH;
        // The four best default rows move down one place and the fifth is dropped.
        saved.rows = {{c.name, 30000}, DEFAULT_ROWS[0], DEFAULT_ROWS[1], DEFAULT_ROWS[2], DEFAULT_ROWS[3]};
        EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));
    }
}

// A direction held down must start the next slide on the very poll at which the last one ends. For
// k = 3 the polls 67 to 78 start slides at 67, 71 and 75, which lead over E1 and b to c.
TEST_F(Scores, AHeldDirectionMovesOneSymbolEveryFourFrames)
{
    // Right held for 4 k polls walks k symbols: "c" is 3 right of "a", "1" 33.
    for (int k : {3, 33}) {
        SCOPED_TRACE(k);
        fresh_settings(LANGUAGE_ENGLISH);
        last_score = 5001;
        int t = ENTRY_FIRST_POLL + 1;
        std::vector<Hold> holds = {{KEY_RIGHT, t, t + 4 * k - 1}};
        // Begins at the first poll after the hold. Three presses fill the name, which selects the
        // end symbol, and the fourth confirms it.
        Spelling name = spell({"B", "B", "B", "B"}, t + 4 * k);
        holds.insert(holds.end(), name.holds.begin(), name.holds.end());
        run_entry(holds);
        EXPECT_STREQ(high_scores[4].name, k == 3 ? "ccc" : "111");
        EXPECT_EQ(high_scores[4].score, 5001) << "just above the last row: it takes the last row's place";
    }
}

// The holds are written out here because spell leaves a free poll after each button, and these
// cases are about presses that are held, overlap or come too early.
TEST_F(Scores, ButtonsActOncePerPressAndOnlyOnceTheStripAndTheCreatureStand)
{
    const int s = ENTRY_FIRST_POLL;
    const struct {
        const char *what;
        std::vector<Hold> holds;
        // The poll at which the end symbol is chosen. It proves which presses counted, even where
        // the name alone would not.
        int end_poll;
        const char *name;
    } cases[] = {
        {"a button held from the screen before enters nothing until it is let go",
         {{KEY_SPACE, 0, s + 20}, {KEY_LEFT, s + 21, s + 21}, {KEY_SPACE, s + 25, s + 25}}, s + 25, nullptr},
        {"a held button acts once",
         {{KEY_SPACE, s + 1, s + 40}, {KEY_LEFT, s + 41, s + 41}, {KEY_SPACE, s + 45, s + 45}}, s + 45, "a"},
        {"a button pressed while the creature walks in does not act: the first stands for the one before",
         {{KEY_SPACE, ENTRY_FADE_IN, s - 5}, {KEY_ENTER, s - 3, s}, {KEY_LEFT, s + 1, s + 1}, {KEY_SPACE, s + 5, s + 5}},
         s + 5, nullptr},
        {"a button pressed while the strip slides and held on acts once it rests",
         {{KEY_RIGHT, s + 1, s + 1}, {KEY_SPACE, s + 2, s + 5}, {KEY_LEFT, s + 7, s + 7}, {KEY_LEFT, s + 11, s + 11},
          {KEY_SPACE, s + 15, s + 15}},
         s + 15, "E1"},
        {"a button pressed and let go while the strip slides is not seen",
         {{KEY_RIGHT, s + 1, s + 1}, {KEY_SPACE, s + 2, s + 4}, {KEY_LEFT, s + 5, s + 5}, {KEY_LEFT, s + 9, s + 9},
          {KEY_SPACE, s + 13, s + 13}},
         s + 13, nullptr},
        {"another button while one is held does not act either",
         {{KEY_SPACE, s + 1, s + 10}, {KEY_M, s + 5, s + 10}, {KEY_LEFT, s + 11, s + 11}, {KEY_Z, s + 15, s + 15}},
         s + 15, "a"},
    };
    // The fourth and fifth cases differ by one poll. The slide begun at 67 ends at 71: a button
    // held from 68 to 71 is still down then and enters E1, while one held to 70 is gone and does
    // nothing. Two steps left from E1 lead to the end symbol in both.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_settings(LANGUAGE_SPANISH);
        last_score = 30000;
        EntryRun r = run_entry(c.holds);
        EXPECT_EQ(r.frames, entry_frames(c.end_poll));
        if (c.name)
            EXPECT_STREQ(high_scores[0].name, c.name);
        else
            EXPECT_TRUE(read_file("cfg.dat").empty());
    }
}

// An equal score goes below the one already there: 25000 comes second, after "kov". With 10000 the
// new row is the last, and the old last row is the one that drops out.
TEST_F(Scores, TheNewRowGoesBelowEveryRowWithAsMuchOrMoreAndTheLastRowDropsOut)
{
    const struct {
        int32_t score;
        std::vector<Row> rows;
    } cases[] = {
        {25001, {{"a", 25001}, {"kov", 25000}, {"tup", 20000}, {"lem", 15000}, {"baf", 10000}}},
        {25000, {{"kov", 25000}, {"a", 25000}, {"tup", 20000}, {"lem", 15000}, {"baf", 10000}}},
        {15000, {{"kov", 25000}, {"tup", 20000}, {"lem", 15000}, {"a", 15000}, {"baf", 10000}}},
        {10000, {{"kov", 25000}, {"tup", 20000}, {"lem", 15000}, {"baf", 10000}, {"a", 10000}}},
        {5001, {{"kov", 25000}, {"tup", 20000}, {"lem", 15000}, {"baf", 10000}, {"a", 5001}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.score);
        fresh_settings(LANGUAGE_ENGLISH);
        last_score = c.score;
        // Enters "a", goes one step left to the end symbol and confirms; the name is the same in
        // all cases, so only the score decides the place.
        run_entry(spell({"B", "L", "B"}).holds);
        Settings saved;
        saved.language = LANGUAGE_ENGLISH;
        saved.rows = c.rows;
        EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));
        // The file was compared above; this compares the table in memory, which the high-score
        // screen shows.
        for (int r = 0; r < 5; r++) {
            EXPECT_EQ(std::string(high_scores[r].name), c.rows[r].name) << "row " << r;
            EXPECT_EQ(high_scores[r].score, c.rows[r].score) << "row " << r;
        }
    }
}

// The headings with their x positions, and the end symbol, which is a different one in each
// language.
struct EntryLook {
    int language;
    const char *lines[3];
    int x[3];
    const char *end_symbol;
};

// Six frames are compared, from the fade-in to the first frame of the fade-out. The callback both
// plays the keys and checks the picture, so the frames are chosen to match the polls that spell
// gives.
TEST_F(Scores, TheEntryShowsItsLinesTheStripAndTheSymbolsEntered)
{
    const EntryLook looks[] = {
        {LANGUAGE_SPANISH, {"enhorabuena", "introduce tus", "iniciales"}, {144, 120, 176}, "Eb"},
        {LANGUAGE_ENGLISH, {"congratulations", "enter your", "initials"}, {80, 168, 192}, "Ec"},
    };
    const int s = ENTRY_FIRST_POLL;
    for (const EntryLook &look : looks) {
        SCOPED_TRACE(look.lines[0]);
        fresh_settings(look.language);
        last_score = 30000;
        // The strip around "a" at rest, and around "E1" after one step right.
        const std::string around_a = std::string("9 E0 E6 E8 E9 Ea ") + look.end_symbol + " a E1 b c d e E2 f";
        // The selected symbol is the eighth in its string. From x -32, seven symbols of 48 pixels
        // put it at 304, so its middle is at 320, below the middle of the creature at 296. One
        // step right drops a symbol on the left and adds one on the right.
        const std::string around_e1 = std::string("E0 E6 E8 E9 Ea ") + look.end_symbol + " a E1 b c d e E2 f g";
        // The three headings have the fade indices 0 to 2; the strip follows with 3 and the
        // symbols entered with 4.
        auto draw_lines = [&](int fade) {
            for (int k = 0; k < 3; k++)
                draw_fading_text(expected, look.lines[k], look.x[k], 120 + 60 * k, fade_translucency(k, fade));
        };
        const std::string around_end = std::string("8 9 E0 E6 E8 E9 Ea ") + look.end_symbol + " a E1 b c d e E2";
        // The polls are 67 for "a", 69 for right, 73 for E1, 75 idle, 76 and 80 for left, and 84
        // for the end symbol. The frames checked below depend on these numbers.
        Spelling steps = spell({"B", "R", "B", "-", "L", "L", "B"}, s + 1);
        // Copies of the band of the strip, 32 pixels high, from two frames in a row. They are made
        // for each language and freed at the end of the loop.
        BITMAP *band_before = create_bitmap(640, 32), *band_after = create_bitmap(640, 32);
        int checked = 0;
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *frame) {
            apply_holds(steps.holds, n);
            draw_menu_ground(expected, true);
            if (n == 20) { // fade-in, i 41: the strip is not shown yet
                draw_lines(41);
            } else if (n == ENTRY_FADE_IN - 1) { // the strip fades in last
                draw_lines(75);
                draw_text(expected, around_a.c_str(), -32, 334, fade_translucency(3, 75));
            } else if (n == s + 1) { // standing; "a" entered at this poll
                draw_lines(FADE_SHOWN);
                draw_text(expected, around_a.c_str(), -32, 334, 0);
                draw_menu_cursor(expected);
                EXPECT_EQ(menu_cursor.x, 296);
                EXPECT_EQ(menu_cursor.y, 284);
            } else if (n == s + 3 + 2) { // two frames into the slide right, "a" shown below
                draw_lines(FADE_SHOWN);
                draw_text(expected, around_a.c_str(), -32 - 24, 334, 0);
                draw_text(expected, "a", 272, 394, 0);
                draw_menu_cursor(expected);
            } else if (n == s + 9) { // "E1" entered two polls before
                draw_lines(FADE_SHOWN);
                draw_text(expected, around_e1.c_str(), -32, 334, 0);
                draw_text(expected, "a", 272, 394, 0);
                draw_text(expected, "E1", 304, 394, 0);
                draw_menu_cursor(expected);
            } else {
                // Neither of these two frames is compared with a drawn picture. The slide started
                // at 69 is complete on frame 73, and frame 74 shows the new strip at rest.
                if (n == s + 3 + SLIDE) // the strip has slid a whole symbol...
                    blit(frame, band_before, 0, 334, 0, 0, 640, 32);
                if (n == s + 3 + SLIDE + 1) // ...and is rebuilt around the next: nothing jumps
                    blit(frame, band_after, 0, 334, 0, 0, 640, 32);
                // entry_frames(84) is 159, and without the 45 frames of the fade-out that leaves
                // 114. This frame is compared and counted here because the branch returns before
                // the common check.
                if (n == entry_frames(steps.end_poll) - ENTRY_FADE_OUT) { // the first fade-out frame
                    draw_lines(90);
                    draw_text(expected, around_end.c_str(), -32, 334, fade_translucency(3, 90));
                    draw_text(expected, "a", 272, 394, fade_translucency(4, 90));
                    draw_text(expected, "E1", 304, 394, fade_translucency(4, 90));
                    checked++;
                    EXPECT_TRUE(same_pixels(frame, expected)) << "the first fade-out frame";
                }
                return;
            }
            checked++;
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
        };
        enter_initials();
        EXPECT_EQ(checked, 6);
        // Only possible after the run, when both bands have been filled.
        EXPECT_TRUE(same_pixels(band_before, band_after));
        EXPECT_STREQ(high_scores[0].name, "aE1");
        // The bitmaps belong to this loop; the script that writes to them is not run again before
        // the next pair is made.
        destroy_bitmap(band_before);
        destroy_bitmap(band_after);
        release_all_keys();
    }
}

} // namespace
