// Recorded games played back through the real play loop, the state hashed after
// every tick and checked against the golden hashes beside each recording
// (tests/play/recordings/NAME.rec and NAME.hashes). A deliberate change of the
// play makes new golden hashes: cmake --build build --target update_play_golden
// (or WETPAINT_UPDATE_GOLDEN=1 with this program).
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "play_fixture.h"
#include "play_hash.h"
#include "play_loop.h"
#include "play_state.h"
#include "recording.h"
#include "stages/stages.h"

namespace {

std::string recordings_dir()
{
    return WETPAINT_PLAY_RECORDINGS;
}

std::vector<std::string> recording_names()
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(recordings_dir()))
        if (e.path().extension() == ".rec")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ReplayRun {
    std::vector<uint64_t> hashes; // after each tick
    int result = PLAY_GOES_ON;    // of the last tick
    int input_mismatches = 0;     // ticks whose controls were not the recorded ones
    int cleared_at = -1;          // the first tick after which no floor was left to paint
};

// Plays the recording; `meddle` may change the state after a tick, before it is hashed.
ReplayRun replay(const Recording &r, const std::function<void(int)> &meddle = nullptr)
{
    ReplayRun run;
    reset_rand_digest();
    begin_recorded_game(r);
    for (size_t i = 0; i < r.ticks.size() && run.result == PLAY_GOES_ON; i++) {
        hold_input(r.ticks[i]);
        int32_t score_out = 0;
        run.result = play_tick(&score_out);
        for (int c = 0; c < CONTROL_COUNT; c++)
            if (controls[c] != r.ticks[i].flags[c]) {
                run.input_mismatches++;
                break;
            }
        if (meddle)
            meddle(int(i));
        if (run.result == PLAY_GOES_ON)
            run.hashes.push_back(hash_play_state());
        if (run.cleared_at < 0 && cells_left <= 0)
            run.cleared_at = int(i);
    }
    return run;
}

Recording load(const std::string &name)
{
    Recording r;
    std::string error;
    EXPECT_TRUE(read_recording(recordings_dir() + "/" + name + ".rec", r, error)) << error;
    return r;
}

std::string hex(uint64_t v)
{
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

bool read_golden(const std::string &path, std::vector<uint64_t> &hashes)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        size_t tick = 0;
        std::string h;
        if (!(words >> tick >> h) || tick != hashes.size())
            return false;
        hashes.push_back(std::stoull(h, nullptr, 16));
    }
    return !hashes.empty();
}

void write_golden(const std::string &path, const std::string &name, const std::vector<uint64_t> &hashes)
{
    std::ofstream out(path);
    out << "# The play state after every tick of " << name << ".rec, by tick.\n"
        << "# Written by the target update_play_golden when the play changes on purpose.\n";
    for (size_t i = 0; i < hashes.size(); i++)
        out << i << " " << hex(hashes[i]) << "\n";
    ASSERT_TRUE(bool(out)) << "cannot write " << path;
}

// The first tick whose hash differs, or -1.
int first_difference(const std::vector<uint64_t> &a, const std::vector<uint64_t> &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i])
            return int(i);
    return a.size() == b.size() ? -1 : int(std::min(a.size(), b.size()));
}

class Replay : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { reset_play_state(); }
};

} // namespace

TEST_P(Replay, MatchesItsGoldenHashes)
{
    const std::string name = GetParam();
    Recording r = load(name);
    ASSERT_FALSE(r.ticks.empty());
    ReplayRun run = replay(r);
    EXPECT_EQ(run.input_mismatches, 0) << "the recorded controls were not what the game read";
    EXPECT_EQ(run.hashes.size(), r.ticks.size()) << "the game ended before the recording did";
    std::string golden = recordings_dir() + "/" + name + ".hashes";
    const char *update = std::getenv("WETPAINT_UPDATE_GOLDEN");
    if (update && *update) {
        write_golden(golden, name, run.hashes);
        std::printf("wrote %zu hashes to %s\n", run.hashes.size(), golden.c_str());
        return;
    }
    std::vector<uint64_t> want;
    ASSERT_TRUE(read_golden(golden, want)) << "no golden hashes in " << golden
                                           << " (the target update_play_golden writes them)";
    int diff = first_difference(run.hashes, want);
    EXPECT_EQ(diff, -1) << "the play state differs from the golden one from tick " << diff
                        << "; if the play was changed on purpose, run the target update_play_golden";
}

INSTANTIATE_TEST_SUITE_P(Recordings, Replay, ::testing::ValuesIn(recording_names()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

// The recording of stage 0 paints every floor cell in training and lasts until
// stage 1 has been built: the nine-second wait after the last cell, no award.
TEST(StageZeroRecording, PaintsTheWholeStageAndReachesStageOne)
{
    Recording r = load("stage00_paint");
    ReplayRun run = replay(r);
    ASSERT_EQ(run.result, PLAY_GOES_ON);
    ASSERT_GE(run.cleared_at, 0) << "stage 0 was never cleared";
    EXPECT_EQ(int(r.ticks.size()) - 1 - run.cleared_at, 450);
    EXPECT_EQ(play_current_stage(), 1);
    EXPECT_EQ(training_mode, 1);
    EXPECT_EQ(cells_left, 113) << "stage 1 just built";
    EXPECT_EQ(restart_pending, 1);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(score, 0);
    end_play();
    reset_play_state();
}

// The recording of the painter's other states, in a normal game from stage 21:
// a crouch alone, a jump over the gap at (10, 3), a fall into it and a death on
// the trap floor, each costing a life and restarting the stage; then in
// training, stage 19's lift ridden east (the view at the far end of the house)
// and back west (the view at its start).
TEST(StatesRecording, CrouchesJumpsAGapFallsDiesAndRidesTheLiftBothWays)
{
    struct Moment {
        int state, stage, cell, lives, training, view;
        int under; // the value of the cell
    };
    auto now = [] {
        int cell = (player.x / 48) * 7 + player.y / 48;
        return Moment{player.state, play_current_stage(), cell, lives, training_mode, scroll_x, house_map[cell]};
    };
    auto cell = [](int column, int row) { return column * 7 + row; };
    std::vector<std::pair<Moment, Moment>> changes; // of state: before, after
    Moment last{};
    Moment jump_from{};
    int crouches_alone = 0, gap_jumps = 0;
    std::vector<Moment> rides_from, rides_to, restarts, losses;
    Recording r = load("states_jump_fall_die_lift");
    ReplayRun run = replay(r, [&](int i) {
        Moment m = now();
        if (i > 0 && m.state != last.state) {
            if (last.state == PLAYER_WALK && m.state == PLAYER_CROUCH)
                jump_from = last;
            if (last.state == PLAYER_CROUCH && m.state == PLAYER_WALK)
                crouches_alone++;
            if (last.state == PLAYER_LAND && m.state == PLAYER_WALK && jump_from.cell == cell(9, 3) &&
                m.cell == cell(11, 3) && m.stage == 21 && house_map[cell(10, 3)] == CELL_GAP)
                gap_jumps++;
            if (m.state == PLAYER_LIFT)
                rides_from.push_back(m);
            if (last.state == PLAYER_LIFT)
                rides_to.push_back(m);
            if (last.state == PLAYER_FALL || last.state == PLAYER_DIE)
                restarts.push_back(m);
            if (m.state == PLAYER_FALL || m.state == PLAYER_DIE)
                losses.push_back(m);
        }
        last = m;
    });
    ASSERT_EQ(run.result, PLAY_GOES_ON);
    EXPECT_EQ(crouches_alone, 1);
    EXPECT_EQ(gap_jumps, 1);
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_EQ(losses[0].state, PLAYER_FALL);
    EXPECT_EQ(losses[0].cell, cell(10, 3));
    EXPECT_EQ(losses[1].state, PLAYER_DIE);
    EXPECT_EQ(losses[1].under, CELL_TRAP);
    ASSERT_EQ(restarts.size(), 2u);
    for (size_t k = 0; k < 2; k++) {
        EXPECT_EQ(losses[k].training, 0);
        EXPECT_EQ(losses[k].stage, 21);
        EXPECT_EQ(restarts[k].state, PLAYER_WALK);
        EXPECT_EQ(restarts[k].cell, START_CELL);
        EXPECT_EQ(restarts[k].lives, START_LIVES - 1 - int(k));
    }
    ASSERT_EQ(rides_from.size(), 2u);
    ASSERT_EQ(rides_to.size(), 2u);
    EXPECT_EQ(rides_from[0].stage, 19);
    EXPECT_EQ(rides_from[0].cell, cell(1, 6));
    EXPECT_EQ(rides_to[0].cell, cell(40, 6));
    EXPECT_EQ(rides_to[0].view, max_scroll_x);
    EXPECT_EQ(rides_from[1].cell, cell(40, 6));
    EXPECT_EQ(rides_to[1].cell, cell(1, 6));
    EXPECT_EQ(rides_to[1].view, 0);
    EXPECT_EQ(lives, START_LIVES - 2);
    EXPECT_EQ(training_mode, 1);
    end_play();
    reset_play_state();
}

// The normal game on stage 38 meets every device and the chasers: the belts
// carry the painter over the first pit, he turns the trap floor off at the
// switch, arms the bomb and is out of its square when it goes off, rides the
// block over the second pit, and a chaser catches him beyond it; the stage
// starts again with a life less. Nothing of training is on.
TEST(StageThirtyEightRecording, ANormalGameMeetsTheDevicesAndTheChasers)
{
    Recording r = load("stage38_devices");
    ASSERT_EQ(r.stage, 38);
    ASSERT_EQ(r.easy, 0);
    int belt_pushes = 0, switched_off = 0, blast_ticks = 0, ridden = 0, caught_by = -1, training = 0;
    int last_state = PLAYER_WALK;
    ReplayRun run = replay(r, [&](int) {
        training += training_mode;
        // A push to the right begun in this tick (its first 2 pixels done) on
        // or by the belts of row 1 (columns 11 to 14).
        if (player.slide == DIR_RIGHT * 16 + 7 && player.y == 48 && player.x >= 10 * 48 && player.x <= 15 * 48)
            belt_pushes++;
        switched_off += trap_phase < 0;
        if (bomb_states[0] > 111 && player.state == PLAYER_WALK) // after a tick of the blast
            blast_ticks++;
        if (blocks.dir[0] == DIR_RIGHT && std::abs(player.x - blocks.x[0]) < 32 && player.y == blocks.y[0])
            ridden++;
        if (player.state == PLAYER_DIE && last_state != PLAYER_DIE) {
            for (int i = 0; i < enemy_count; i++)
                if (enemies.status[i] == ENEMY_ALIVE && std::abs(enemies.x[i] - player.x) < 48 &&
                    std::abs(enemies.y[i] - player.y) < 48)
                    caught_by = enemies.kind[i];
        }
        last_state = player.state;
    });
    EXPECT_EQ(run.result, PLAY_GOES_ON);
    EXPECT_EQ(run.input_mismatches, 0);
    EXPECT_EQ(training, 0);
    EXPECT_GE(belt_pushes, 10) << "carried from column 10 to 15 in pushes of 16 pixels";
    EXPECT_GT(switched_off, 200);
    EXPECT_EQ(blast_ticks, 20) << "he lives through the blast's 20 ticks, out of its square";
    EXPECT_EQ(house_map[bomb_cells[0]], CELL_PAINTED) << "the bomb went off and was painted over";
    EXPECT_GT(ridden, 100) << "the block carried him over the second pit";
    EXPECT_TRUE(caught_by == ENEMY_CHASE || caught_by == ENEMY_CHASE_LUNGE) << "caught by kind " << caught_by;
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(player.x, START_X) << "back at the start";
    end_play();
    reset_play_state();
}

// One byte of the state changed in the middle of the game is caught in that
// very tick, whatever the byte.
TEST(ReplayCheck, FailsWhenOneByteOfTheStateIsChanged)
{
    const int tick = 2000;
    Recording r = load("stage00_paint");
    r.ticks.resize(tick + 10);
    ReplayRun clean = replay(r);
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a cell of the map", [] { house_map[100] ^= 1; }},
        {"the low byte of the score", [] { score ^= 1; }},
        {"the view", [] { scroll_x ^= 2; }},
        {"a flyer", [] { flyers.target_y[1] ^= 2; }},
    };
    for (const Case &c : cases) {
        ReplayRun changed = replay(r, [&](int i) {
            if (i == tick)
                c.change();
        });
        EXPECT_EQ(first_difference(changed.hashes, clean.hashes), tick) << c.what;
    }
    reset_play_state();
}

TEST(RecordingFile, WhatIsWrittenReadsBackTheSame)
{
    Recording r;
    r.stage = 7;
    r.easy = 1;
    r.parallax = 0;
    r.language = 0;
    r.clock = 1234567;
    r.depth = 16;
    TickInput a, b, c;
    a.flags[CTRL_RIGHT] = 1;
    b.flags[CTRL_UP_LEFT] = 1;
    b.flags[CTRL_ACTION5] = 1;
    b.flags[CTRL_PAUSE] = 1;
    c.keys = {KEY_F1, KEY_T};
    r.ticks = {a, a, a, b, c, c, a};
    std::string path = fresh_test_dir("recording") + "/r.rec";
    ASSERT_TRUE(write_recording(path, r, "a test\nof two lines"));
    Recording back;
    std::string error;
    ASSERT_TRUE(read_recording(path, back, error)) << error;
    EXPECT_EQ(back.stage, 7);
    EXPECT_EQ(back.easy, 1);
    EXPECT_EQ(back.parallax, 0);
    EXPECT_EQ(back.language, 0);
    EXPECT_EQ(back.clock, 1234567);
    EXPECT_EQ(back.depth, 16);
    EXPECT_TRUE(back.ticks == r.ticks);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\n3 ..>...........\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1 .......7.P...E\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2 .............. F1 T\n"), std::string::npos) << text;
}

TEST(RecordingFile, AMalformedRecordingIsTurnedAwayWithItsLine)
{
    const std::string good_head = "wetpaint-recording 1\nstage 0\nticks\n";
    struct Case {
        std::string text, says;
    };
    const Case cases[] = {
        {"wetpaint-recording 2\nticks\nend\n", "version 2"},
        {good_head + "3 ..>......\nend\n", ":4:"},
        {good_head + "0 ..............\nend\n", ":4:"},
        {good_head + "1 ..x...........\nend\n", "flag 2"},
        {good_head + "1 .............. QQ\nend\n", "QQ"},
        {good_head + "1 ..............\n", "no \"end\""},
        {"stage 0\nticks\nend\n", "not a recording"},
        {"wetpaint-recording 1\nspeed 3\nticks\nend\n", "unknown setting speed"},
    };
    std::string dir = fresh_test_dir("bad-recording");
    for (const Case &c : cases) {
        std::string path = dir + "/bad.rec";
        std::ofstream(path) << c.text;
        Recording r;
        std::string error;
        EXPECT_FALSE(read_recording(path, r, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
