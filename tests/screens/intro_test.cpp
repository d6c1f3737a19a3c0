// The intro: its fourteen phases frame by frame, without input and with a
// button, what a key does in its holds and its scene, its pictures (the
// backdrop, the title, the centred credits in both languages, the painter,
// the special creature, the background and logo dropping in), and its sound
// effects at their frames. The sound service's effect calls are replaced at
// link time by a log that hands out slots as a sound device would (or none,
// as without one).
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "intro.h"
#include "play_state.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "screens.h"
#include "settings.h"
#include "sound.h"
#include "text.h"

namespace {

// The order matches the names in the output operator below, which indexes them by this value.
enum Call { PLAY, REWIND, STOP, STOP_ALL };
struct EffectCall {
    int frame; // the frames shown before the call
    Call call;
    int value; // the effect played, or the slot rewound or stopped
    // Lets whole logs be compared with EXPECT_EQ, so a missing, extra or misplaced call fails as
    // well as a wrong one.
    bool operator==(const EffectCall &o) const { return frame == o.frame && call == o.call && value == o.value; }
};
// GoogleTest finds this operator through the namespace of the type and uses it to print a log that
// differs, for example {400 stop 0}.
std::ostream &operator<<(std::ostream &out, const EffectCall &c)
{
    const char *names[] = {"play", "rewind", "stop", "stop all"};
    return out << "{" << c.frame << " " << names[c.call] << " " << c.value << "}";
}

std::vector<EffectCall> effect_log;
bool device = true; // false: every effect fails to start, as without a sound device
// The slot the next successful play receives. Tests that look at slots need it back at 0 together
// with an empty log.
int next_slot = 0;
const FrameScript *current_script = nullptr;

// The count of frames shown is also the number of the frame about to be shown, so a call logged at
// 840 sounds just before frame 840. Outside a run it is -1.
int frames_shown()
{
    return current_script ? current_script->frames : -1;
}

} // namespace

// Reached through the linker's wrap option under the mangled name, so a change of the real
// signature has to be repeated here. The call is logged before the device is looked at, which
// makes failed attempts visible too.
extern "C" int __wrap__Z11play_effectia(int index, signed char)
{
    effect_log.push_back({frames_shown(), PLAY, index});
    // No slot was obtained. The expected log shows the intro trying a fresh play again in place of
    // a rewind after this.
    if (!device)
        return -1;
    int slot = next_slot;
    // Slots go round in turn, and check_rewinds_name_the_last_call repeats this same count to know
    // which slot a play was given.
    next_slot = (next_slot + 1) % EFFECT_SLOT_COUNT;
    return slot;
}
extern "C" void __wrap__Z13rewind_effecti(int slot)
{
    effect_log.push_back({frames_shown(), REWIND, slot});
}
extern "C" void __wrap__Z11stop_effecti(int slot)
{
    effect_log.push_back({frames_shown(), STOP, slot});
}
extern "C" void __wrap__Z16stop_all_effectsv()
{
    effect_log.push_back({frames_shown(), STOP_ALL, 0});
}

namespace {

// Where each phase starts when nothing is pressed, in frames.
const int BACKDROP_UP = 0, TITLE_IN = 39, TITLE_HOLD = 70, TITLE_OUT = 400, BACKDROP_DOWN = 431,
          CREDITS_IN = 470, CREDITS_HOLD = 530, CREDITS_OUT = 780, WALK = 840, LAND = 972, CHASE = 1032,
          STANDS = 1248, LEAVES = 1384, DROP = 1442, INTRO_FRAMES = 1562;
// The fades in full plus one frame for each hold and one for the scene: 39 + 31 + 1 + 31 + 39 + 60
// + 1 + 60 + 1 = 263.
const int HELD_BUTTON_FRAMES = 263;

// The painter's animation counter runs 4, 5 ... 9, 9, 8 ... 2, 2, 3 ...: after
// the k-th frame's step (from 0) it reads this, and d tells its way.
struct Step {
    int f, d;
};
// Counts from the start for every call, which is quick enough for a phase of at most 216 frames.
// The value is the one after the step, while the picture of that frame is drawn from the one
// before: frame 0 draws 4 and this returns 5.
Step painter_step(int k)
{
    int f = 4, d = 1;
    for (int i = 0; i <= k; i++) {
        // A turn uses up a step without moving the counter, so 9 and 2 are each read twice, once
        // per direction. k = 4 gives 9 going up and k = 5 gives 9 going down, and the whole cycle
        // takes 16 steps.
        if (f == 9 && d == 1)
            d = -1;
        else if (f == 2 && d == -1)
            d = 1;
        else
            f += d;
    }
    return {f, d};
}

// The effects of an intro with nothing pressed, from the Part's timeline.
std::vector<EffectCall> expected_effects(bool with_device)
{
    // Calls are added in the order they sound, since the comparison with the log covers the order
    // as well.
    std::vector<EffectCall> e;
    e.push_back({0, PLAY, SFX_INTRO_TITLE});
    // The title's effect is the first play of the run and gets slot 0. Without a device the play
    // returned -1, and that is what is passed to the stop.
    e.push_back({TITLE_OUT, STOP, with_device ? 0 : -1});
    for (int k = 0; k < LAND - WALK; k++) {
        Step s = painter_step(k);
        // The direction matters, because the counter passes 4 and 7 both ways. In the walk the
        // second footstep sounds at k = 7, 23 and so on, the first at k = 15, 31 and so on.
        if (s.f == 4 && s.d == 1)
            e.push_back({WALK + k, PLAY, SFX_STEP_1});
        if (s.f == 7 && s.d == -1)
            e.push_back({WALK + k, PLAY, SFX_STEP_2});
    }
    e.push_back({LAND, PLAY, SFX_INTRO_LAND});
    // The same frames in which the painter hops, as the test of his pictures shows.
    e.push_back({LAND + 40, PLAY, SFX_CROUCH});
    e.push_back({LAND + 50, PLAY, SFX_CROUCH});
    e.push_back({CHASE, PLAY, SFX_INTRO_CHASE});
    // The chase: footsteps every 4 frames until the special creature's first
    // call in its 160th frame; it calls every 8 frames, the first time afresh.
    const int first_call = 159;
    bool called = false;
    for (int k = 0; k < STANDS - CHASE; k++) {
        // The counter starts afresh with the chase, so k is counted from CHASE and not carried on
        // from the walk.
        Step s = painter_step(k);
        // Tested before the call of the same frame is added below. At k = 159 the counter reads 4
        // going up, so a last footstep still sounds just ahead of the creature's first call.
        // Without a device the footsteps go on.
        if (!called || !with_device) {
            if ((s.f == 4 && s.d == 1) || (s.f == 7 && s.d == -1))
                e.push_back({CHASE + k, PLAY, SFX_STEP_1});
            if ((s.f == 8 && s.d == 1) || (s.f == 3 && s.d == -1))
                e.push_back({CHASE + k, PLAY, SFX_STEP_2});
        }
        // Frames 159, 167 and so on to 215 of the chase's 216: eight calls, the first a play and
        // the other seven rewinds when there is a device.
        if (k >= first_call && (k - first_call) % 8 == 0) {
            if (!called || !with_device)
                e.push_back({CHASE + k, PLAY, SFX_CROUCH});
            else
                e.push_back({CHASE + k, REWIND, 0});
            called = true;
        }
    }
    e.push_back({STANDS, PLAY, SFX_INTRO_CREATURE});
    // Leaving, it calls in its 8th frame and every 8 frames after, afresh again.
    for (int k = 7; k < DROP - LEAVES; k += 8) {
        if (k == 7 || !with_device)
            e.push_back({LEAVES + k, PLAY, SFX_CROUCH});
        else
            e.push_back({LEAVES + k, REWIND, 0});
    }
    // One when the background starts to drop and one 60 frames later, when the logo does.
    e.push_back({DROP, PLAY, SFX_EXPLOSION});
    e.push_back({DROP + 60, PLAY, SFX_EXPLOSION});
    // Logged after the last frame, so its number is the count of all the frames.
    e.push_back({INTRO_FRAMES, STOP_ALL, 0});
    return e;
}

// Every rewind names the slot of the latest fresh call of the creature (the
// stand-in device hands out the slots in turn).
void check_rewinds_name_the_last_call(const std::vector<EffectCall> &log)
{
    // Plays the slots over again from 0, which holds only for a log that began with next_slot at
    // 0. The -1 makes a rewind that comes before any crouch effect fail.
    int slot = 0, last_crouch_slot = -1;
    for (const EffectCall &c : log) {
        if (c.call == PLAY) {
            if (c.value == SFX_CROUCH)
                last_crouch_slot = slot;
            // Each play takes a slot, whichever effect it is, so the count moves on for all of
            // them and not just for the crouch.
            slot = (slot + 1) % EFFECT_SLOT_COUNT;
        } else if (c.call == REWIND) {
            EXPECT_EQ(c.value, last_crouch_slot) << "at frame " << c.frame;
        }
    }
}

class Intro : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_screen_data();
        reset_input(LANGUAGE_SPANISH);
        fresh_settings(LANGUAGE_SPANISH);
        // The log, the device and the slots are globals that outlive a test. The log and the slot
        // count have to go back together, or the slots worked out from the log would not match.
        effect_log.clear();
        device = true;
        next_slot = 0;
        expected = create_bitmap(640, 480);
        // A key left in the buffer by another test must not count as input to the intro.
        clear_keybuf();
    }
    void TearDown() override
    {
        destroy_bitmap(expected);
        reset_input(LANGUAGE_SPANISH);
        clear_keybuf();
        current_script = nullptr;
    }

    // Runs the intro from start to end and returns the frames it showed. It checks by itself that
    // the main menu comes next, and it does not clear the log, so a test that runs twice and reads
    // it must do so.
    int run(const std::vector<Hold> &holds, std::function<void(int, BITMAP *)> each = nullptr)
    {
        FrameScript script;
        script.limit = 5000;
        current_script = &script;
        script.on_frame = [&](int n, BITMAP *frame) {
            // Applied once frame n has been shown, so a hold that starts at 0 is not yet down for
            // anything before the first frame.
            apply_holds(holds, n);
            if (each)
                each(n, frame);
        };
        EXPECT_EQ(run_intro(), STATE_MAIN_MENU);
        current_script = nullptr;
        release_all_keys();
        return script.frames;
    }

    BITMAP *expected = nullptr;
};

// Compares the log with the expected calls; the rewinds' slots are checked on
// their own.
void expect_effects(std::vector<EffectCall> log, std::vector<EffectCall> want)
{
    // Has to come first: the loop below wipes the slots this check reads. Both logs are taken by
    // value, so wiping them leaves effect_log as it was.
    check_rewinds_name_the_last_call(log);
    for (auto *v : {&log, &want})
        for (EffectCall &c : *v)
            if (c.call == REWIND)
                c.value = 0;
    EXPECT_EQ(log, want);
}

// The base case the other timings are measured against: nothing is cut short, so the frame count
// and the effects are those of the complete timeline.
TEST_F(Intro, WithoutInputItRunsItsFourteenPhasesIn1562FramesWithTheirEffects)
{
    EXPECT_EQ(run({}), INTRO_FRAMES);
    expect_effects(effect_log, expected_effects(true));
}

// With no slot to rewind, each later call of the creature is a new play, and the footsteps that
// its first call would have silenced are heard through the whole chase.
TEST_F(Intro, WithoutASoundDeviceEveryCallIsTriedAgainAndTheFootstepsGoOn)
{
    device = false;
    EXPECT_EQ(run({}), INTRO_FRAMES);
    expect_effects(effect_log, expected_effects(false));
}

TEST_F(Intro, AButtonHeldFromBeforeTheIntroShowsOneFrameOfEachHoldAndOneOfTheScene)
{
    for (int key : {KEY_SPACE, KEY_ESC, KEY_ENTER, KEY_M}) {
        SCOPED_TRACE(key);
        // run() leaves the log and the slots alone, so they are put back for each key. The
        // expected stop names slot 0.
        effect_log.clear();
        next_slot = 0;
        // Pressed before the run, because the holds are first applied after frame 0.
        set_key(key, true);
        EXPECT_EQ(run({{key, 0, ALWAYS}}), HELD_BUTTON_FRAMES);
        // The title's effect is cut off after the one frame of its hold;
        // nothing of the scene sounds.
        EXPECT_EQ(effect_log, (std::vector<EffectCall>{{0, PLAY, SFX_INTRO_TITLE}, {TITLE_HOLD + 1, STOP, 0},
                                                       {HELD_BUTTON_FRAMES, STOP_ALL, 0}}));
    }
}

struct SkipCase {
    const char *what;
    std::vector<Hold> holds;
    // Empty when the case types nothing. Typed keys go through the keyboard buffer, a different
    // path from the keys held down.
    std::function<void(int)> type; // keys typed into the buffer after a frame
    int frames;
};

// A hold or the scene ends after the frame in which input is found. Input that comes and goes
// within a fade changes nothing, whether it is a button or a typed key.
TEST_F(Intro, KeysEndTheHoldsAndSkipTheSceneButNotTheFades)
{
    // A key typed after frame TITLE_HOLD + 30 comes when 31 of the hold's 330 frames have been
    // shown, so 299 drop out and 1263 remain. In the scene there is nothing after the skip: one at
    // WALK + 30 ends the intro with WALK + 31 frames.
    const SkipCase cases[] = {
        {"a key typed during a fade is emptied out before the hold", {}, [](int n) {
             if (n == 10)
                 simulate_keypress(KEY_A << 8 | 'a');
         }, INTRO_FRAMES},
        {"a key typed during the title hold ends it", {}, [](int n) {
             if (n == TITLE_HOLD + 30)
                 simulate_keypress(KEY_A << 8 | 'a');
         }, INTRO_FRAMES - (330 - 31)},
        {"a key typed during the credits hold ends it", {}, [](int n) {
             if (n == CREDITS_HOLD + 9)
                 simulate_keypress(KEY_A << 8 | 'a');
         }, INTRO_FRAMES - (250 - 10)},
        {"a bound key still held when the title hold starts ends it", {{KEY_SPACE, 10, TITLE_HOLD}}, nullptr,
         INTRO_FRAMES - 329},
        {"a button during a fade only is not seen", {{KEY_SPACE, 10, TITLE_HOLD - 2}, {KEY_SPACE, BACKDROP_DOWN, CREDITS_IN + 5}},
         nullptr, INTRO_FRAMES},
        {"a direction does nothing", {{KEY_LEFT, 0, ALWAYS}}, nullptr, INTRO_FRAMES},
        {"the walk in is skipped after its frame", {{KEY_SPACE, WALK + 30, WALK + 30}}, nullptr, WALK + 31},
        {"the landing", {{KEY_Z, LAND + 5, LAND + 5}}, nullptr, LAND + 6},
        {"the chase", {{KEY_RSHIFT, CHASE + 100, ALWAYS}}, nullptr, CHASE + 101},
        {"the special creature standing", {{KEY_N, STANDS, STANDS}}, nullptr, STANDS + 1},
        {"and leaving", {{KEY_LCONTROL, LEAVES + 57, LEAVES + 57}}, nullptr, LEAVES + 58},
        {"the background dropping in", {{KEY_ENTER, DROP + 100, DROP + 100}}, nullptr, DROP + 101},
        {"a key typed in the scene", {}, [](int n) {
             if (n == CHASE + 7)
                 simulate_keypress(KEY_A << 8 | 'a');
         }, CHASE + 8},
    };
    for (const SkipCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A key typed by the case before may still be waiting and would cut this one short.
        clear_keybuf();
        EXPECT_EQ(run(c.holds, [&](int n, BITMAP *) {
                      // Cases that type nothing hold an empty function, and calling one throws.
                      if (c.type)
                          c.type(n);
                  }),
                  c.frames);
    }
}

TEST_F(Intro, ASkippedSceneSoundsNoneOfItsLaterPhases)
{
    run({{KEY_SPACE, CHASE + 100, CHASE + 100}});
    // Guards the call of back() below, which needs at least one entry.
    ASSERT_FALSE(effect_log.empty());
    EXPECT_EQ(effect_log.back(), (EffectCall{CHASE + 101, STOP_ALL, 0}));
    for (const EffectCall &c : effect_log) {
        EXPECT_NE(c.value, SFX_INTRO_CREATURE);
        EXPECT_NE(c.value, SFX_EXPLOSION);
        EXPECT_LE(c.frame, CHASE + 101);
    }
}

// Compares frames on both sides of the phase boundaries with colours and strengths written out by
// hand, so a fade that is one frame early or late shows.
TEST_F(Intro, TheBackdropAndTheTitleFadeUpHoldAndFadeDown)
{
    DATAFILE *pictures = load_datafile("imgt.dat");
    ASSERT_NE(pictures, nullptr);
    BITMAP *title = static_cast<BITMAP *>(pictures[IMGT_TITLE].dat);
    const int backdrop = makecol(149, 149, 198);
    // Here 0 stands for the title fully shown, copied without blending. The fade frames use 8 to
    // 248 in steps of 8: frame TITLE_IN + 15 has 16 * 8 = 128.
    auto with_title = [&](int alpha) {
        clear_to_color(expected, backdrop);
        if (alpha == 0) {
            blit(title, expected, 0, 0, 68, 80, 503, 320);
        } else {
            // The blender is global state in Allegro, so it is set right before the sprite that
            // uses it.
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(expected, title, 68, 80);
        }
    };
    // While the backdrop rises, frame n has blue at 5 * (n + 1), and red and green 50 behind it
    // but not below 0: frame 9 is (0, 0, 50), frame 10 (5, 5, 55), frame 38 (145, 145, 195). The
    // way down mirrors this. The entries must stay in rising frame order, because the loop below
    // looks at one entry at a time.
    const struct {
        int frame;
        std::function<void()> draw;
    } frames[] = {
        {BACKDROP_UP, [&] { clear_to_color(expected, makecol(0, 0, 5)); }},
        {BACKDROP_UP + 9, [&] { clear_to_color(expected, makecol(0, 0, 50)); }},       // v 150
        {BACKDROP_UP + 10, [&] { clear_to_color(expected, makecol(5, 5, 55)); }},      // v 145
        {TITLE_IN - 1, [&] { clear_to_color(expected, makecol(145, 145, 195)); }},     // v 5
        {TITLE_IN, [&] { with_title(8); }},
        {TITLE_IN + 15, [&] { with_title(128); }},
        {TITLE_HOLD - 1, [&] { with_title(248); }},
        {TITLE_HOLD, [&] { with_title(0); }},
        {TITLE_OUT - 1, [&] { with_title(0); }},
        {TITLE_OUT, [&] { with_title(248); }},
        {BACKDROP_DOWN - 1, [&] { with_title(8); }},
        {BACKDROP_DOWN, [&] { clear_to_color(expected, makecol(145, 145, 195)); }},
        {CREDITS_IN - 1, [&] { clear_to_color(expected, makecol(0, 0, 5)); }},
    };
    size_t next = 0;
    run({}, [&](int n, BITMAP *frame) {
        if (next < std::size(frames) && n == frames[next].frame) {
            frames[next].draw();
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
            next++;
        }
    });
    // Shows that each entry was reached. A run that ended early would otherwise pass with frames
    // left unchecked.
    EXPECT_EQ(next, std::size(frames));
    unload_datafile(pictures);
}

// The width of a line of program text, 32 pixels a glyph and 16 a space.
int width_of(const std::string &text)
{
    int w = 0;
    for (size_t i = 0; i < text.size(); i++) {
        // A space is half a glyph wide: "un juego por" has 10 letters and 2 spaces, 352 pixels,
        // and starts at (640 - 352) / 2 = 144.
        if (text[i] == ' ') {
            w += 16;
            continue;
        }
        // An E and the character after it are drawn as one glyph, so the second one is stepped
        // over: "E3n" is 64 pixels wide, not 96.
        if (text[i] == 'E')
            i++;
        w += 32;
    }
    return w;
}

// Works out the position of each line from its width, checks it against the given x where there is
// one, and then compares three frames: in the fade in, in the hold and at the start of the fade
// out.
TEST_F(Intro, TheCreditsStandCentredLineByLineInTheLanguage)
{
    const struct {
        int language;
        std::vector<std::string> lines;
        std::vector<int> part_x; // the Part's own x for its lines (-1: the author lines, ours)
    } credits[] = {
        {LANGUAGE_SPANISH,
         {"vornquill presenta", "un juego por", "marta olivarEd", "joaquE3n bereguer y", "lucE3a santaellaEd",
          "basado en el juego", "original de trelmok"},
         {40, 144, -1, -1, -1, 56, 32}},
        {LANGUAGE_ENGLISH,
         {"vornquill presents a", "game by marta", "olivarEd joaquE3n", "bereguer and", "lucE3a santaellaEd",
          "based on the original", "game by trelmok"},
         {16, -1, -1, -1, -1, 8, 96}},
    };
    for (const auto &c : credits) {
        SCOPED_TRACE(c.lines[0]);
        fresh_settings(c.language);
        for (size_t k = 0; k < 7; k++) {
            int x = (640 - width_of(c.lines[k])) / 2;
            // A negative x would mean a line wider than the screen. The widest, "vornquill
            // presents a", takes 608 pixels and starts at 16.
            EXPECT_GE(x, 0) << c.lines[k];
            if (c.part_x[k] >= 0) {
                EXPECT_EQ(x, c.part_x[k]) << c.lines[k];
            }
        }
        // Lines stand 60 pixels apart from y 40 on a black ground, and k also sets how far a line
        // is in the fade. The counter gains 2 a frame, so frame 40 of the fade in has 81.
        auto draw_lines = [&](int fade) {
            clear_bitmap(expected);
            for (int k = 0; k < 7; k++)
                draw_fading_text(expected, c.lines[k].c_str(), (640 - width_of(c.lines[k])) / 2, 40 + 60 * k,
                                 fade_translucency(k, fade));
        };
        int checked = 0;
        // The button goes down after a frame of the hold has been shown, which makes the next one
        // the first of the fade out. The rest of the intro then runs without input.
        run({{KEY_SPACE, CREDITS_HOLD + 20, CREDITS_HOLD + 20}},
            [&](int n, BITMAP *frame) {
                if (n == CREDITS_IN + 40)
                    draw_lines(81);
                else if (n == CREDITS_HOLD + 20)
                    draw_lines(FADE_SHOWN);
                else if (n == CREDITS_HOLD + 21) // the first fade-out frame
                    draw_lines(120);
                else
                    return;
                checked++;
                EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
            });
        EXPECT_EQ(checked, 3);
    }
}

TEST_F(Intro, ThePainterWalksInLandsAndLooksAbout)
{
    auto painter = [&](int picture, int x, int y) {
        clear_bitmap(expected);
        draw_sprite(expected, object_bitmap(picture), x, y);
    };
    // Each direction has three pictures, and these indices name the middle one: the table below
    // also uses the ones just before and just after it.
    const int down = OBJ_PLAYER_WALK + 3 * DIR_DOWN, left = OBJ_PLAYER_WALK + 3 * DIR_LEFT;
    // He comes down 2 pixels a frame from y -46: after 4 frames he is at -38, and on the last of
    // the walk's 132 at -46 + 131 * 2 = 216. Each hop lifts him 10 pixels, to 206.
    const struct {
        int frame;
        int picture, x, y;
    } frames[] = {
        {WALK, down, 289, -46},          // f 4: the middle picture
        {WALK + 4, down + 1, 289, -38},  // f 8
        {WALK + 12, down - 1, 289, -22}, // f 3
        {LAND - 1, down, 289, 216},      // the last step, at y 216
        {LAND, down, 289, 216},
        {LAND + 20, left, 289, 216},     // turned to face left
        {LAND + 40, left - 1, 289, 206}, // the first hop
        {LAND + 45, left, 289, 216},
        {LAND + 50, left + 1, 289, 206}, // the second
        {LAND + 59, left, 289, 216},
    };
    size_t next = 0;
    run({}, [&](int n, BITMAP *frame) {
        if (next < std::size(frames) && n == frames[next].frame) {
            painter(frames[next].picture, frames[next].x, frames[next].y);
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
            next++;
        }
    });
    EXPECT_EQ(next, std::size(frames));
}

TEST_F(Intro, TheSpecialCreatureStandsChangingPoseEvery17FramesAndRunsOff)
{
    // The tile is drawn mirrored on a black ground, at the height where the painter landed.
    auto creature = [&](int tile, int x) {
        clear_bitmap(expected);
        draw_sprite_h_flip(expected, enemy_tiles[tile], x, 216);
    };
    // Poses change between tiles 41 and 40 every 17 frames, eight times 17 making the 136 frames
    // it stands. Leaving, it moves 6 pixels a frame and the first frame has moved already: 296 + 6
    // = 302, and 296 + 8 * 6 = 344 at LEAVES + 7.
    const struct {
        int frame, tile, x;
    } frames[] = {
        {STANDS, 41, 296}, {STANDS + 16, 41, 296}, {STANDS + 17, 40, 296}, {STANDS + 34, 41, 296},
        {LEAVES - 1, 40, 296}, // the eighth pose
        {LEAVES, 40, 302},     {LEAVES + 3, 41, 320}, {LEAVES + 7, 40, 344},
    };
    size_t next = 0;
    run({}, [&](int n, BITMAP *frame) {
        if (next < std::size(frames) && n == frames[next].frame) {
            creature(frames[next].tile, frames[next].x);
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
            next++;
        }
    });
    EXPECT_EQ(next, std::size(frames));
}

// Which of the nine shakes (-1, 0 or 1 each way) a frame shows, or none.
bool shows_shaken(BITMAP *frame, BITMAP *expected, const std::function<void(int, int)> &draw)
{
    // The shake cannot be told beforehand, so each of the nine offsets is drawn in turn and
    // compared. The search stops at the first that fits and overwrites the expected bitmap as it
    // goes.
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++) {
            draw(dx, dy);
            if (same_pixels(frame, expected))
                return true;
        }
    return false;
}

// Checks the first logo frame with its wide shake and the last frame of each drop with its narrow
// one, then the critters once the intro is over.
TEST_F(Intro, TheBackgroundAndTheLogoDropInShakingLessAndLessAndTheCrittersStartAfresh)
{
    // Keeps the last background frame as it was shown, shake included, because the logo is then
    // drawn over that very picture.
    BITMAP *last_background = create_bitmap(640, 480);
    BITMAP *logo = object_bitmap(OBJ_LOGO);
    int first_logo_frame_shaken = 0, last_frames_matched = 0;
    // Puts every critter on the screen, so one that the intro did not place again would be caught
    // at the end.
    for (Critter &c : critters)
        c = Critter{300, 200, 2, 0, 4, 3, 0};
    run({}, [&](int n, BITMAP *frame) {
        if (n == DROP + 59) { // the last background frame: shaken by at most 1
            // A match adds 1, so the two narrow shakes checked in this run have to bring the
            // counter to 2.
            last_frames_matched += shows_shaken(frame, expected, [&](int dx, int dy) {
                clear_bitmap(expected);
                blit(object_bitmap(OBJ_MENU_BACKGROUND), expected, 0, 0, dx, dy, 640, 480);
            });
            blit(frame, last_background, 0, 0, 0, 0, 640, 480);
        }
        if (n == DROP + 60) { // the logo at first shakes by up to 3
            // Steps of 3 try -3, 0 and 3 each way. All nine drawings are compared without
            // stopping, and the total of 1 demands that exactly one fits.
            for (int dx = -3; dx <= 3; dx += 3)
                for (int dy = -3; dy <= 3; dy += 3) {
                    blit(last_background, expected, 0, 0, 0, 0, 640, 480);
                    // The black box covers the logo at its largest shake: 64 - 3 = 61 and 28 - 3 =
                    // 25 are its first column and row, and the far edges leave a few pixels to
                    // spare.
                    rectfill(expected, 61, 25, logo->w + 70, logo->h + 34, 0);
                    draw_sprite(expected, logo, 64 + dx, 28 + dy);
                    first_logo_frame_shaken += same_pixels(frame, expected);
                }
        }
        if (n == INTRO_FRAMES - 1) {
            last_frames_matched += shows_shaken(frame, expected, [&](int dx, int dy) {
                blit(last_background, expected, 0, 0, 0, 0, 640, 480);
                rectfill(expected, 61, 25, logo->w + 70, logo->h + 34, 0);
                draw_sprite(expected, logo, 64 + dx, 28 + dy);
            });
        }
    });
    EXPECT_EQ(first_logo_frame_shaken, 1);
    EXPECT_EQ(last_frames_matched, 2);
    for (int p = 0; p < CRITTER_COUNT; p++) {
        const Critter &c = critters[p];
        EXPECT_TRUE(c.x <= -48 || c.x >= 640 || c.y <= -48 || c.y >= 480) << "critter " << p;
    }
    // Made by this test and so freed here. The logo belongs to the loaded objects and is left
    // alone.
    destroy_bitmap(last_background);
}

} // namespace
