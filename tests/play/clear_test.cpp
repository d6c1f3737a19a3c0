// The recordings in which the automated player (tools/player, cmake --build
// build --target clear_stages) clears a stage, played back through the real
// play loop: each one clears its stage in the tick it names, in the mode its
// name gives, without the game ending on the way. And every stage has its
// clears in the training mode of a normal and of an easy game, and stage 0 and
// the stages named below have theirs with the creatures alive and the lives
// counting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "clear_replay.h"
#include "play_fixture.h"
#include "recording.h"
#include "stages/stages.h"

// A recording that loses the game fails at once instead of waiting on the
// game-over screen for a key.
extern "C" void __wrap__Z14show_game_overv() {}

namespace {

std::string clears_dir()
{
    return WETPAINT_CLEAR_RECORDINGS;
}

std::vector<std::string> clear_names()
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(clears_dir()))
        if (e.path().extension() == ".rec")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "stage07_training_easy" is stage 7 in the mode "training_easy".
bool parse_name(const std::string &name, int &stage, std::string &mode)
{
    if (name.size() < 9 || name.compare(0, 5, "stage") != 0 || name[7] != '_')
        return false;
    stage = std::stoi(name.substr(5, 2));
    mode = name.substr(8);
    return true;
}

class Clear : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { reset_play_state(); }
};

} // namespace

TEST_P(Clear, ClearsItsStage)
{
    const std::string name = GetParam();
    int stage = -1;
    std::string mode;
    ASSERT_TRUE(parse_name(name, stage, mode)) << name;
    Recording r;
    std::string error;
    ASSERT_TRUE(read_recording(clears_dir() + "/" + name + ".rec", r, error)) << error;
    EXPECT_EQ(r.stage, stage);
    EXPECT_EQ(r.easy, clear_mode_is_easy(mode) ? 1 : 0);
    ASSERT_GT(r.cleared, 0) << "the recording names no tick of its clear";

    ClearRun run = replay_clear(r);
    EXPECT_EQ(run.input_mismatches, 0) << "the recorded controls were not what the game read";
    EXPECT_FALSE(run.game_ended);
    EXPECT_EQ(run.cleared_at, r.cleared) << "the stage was not cleared in the tick the recording names";
    EXPECT_EQ(run.stage_at_clear, stage);
    EXPECT_EQ(run.ticks, int(r.ticks.size()));
    EXPECT_EQ(run.training, clear_mode_is_training(mode));
    if (!clear_mode_is_training(mode)) {
        EXPECT_GE(run.lives_left, 0);
    }
    std::printf("%s: cleared in %d ticks, %d jumps, %d lift rides, %d block pushes, %d falls, %d deaths\n",
                name.c_str(), run.cleared_at, run.jumps, run.lift_rides, run.block_pushes, run.falls, run.deaths);
}

INSTANTIATE_TEST_SUITE_P(Recordings, Clear, ::testing::ValuesIn(clear_names()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

// Stage 0 and stages from early to late, cleared with the creatures alive and
// the lives counting; the player clears more of them, and those recordings
// are played back as well.
const int STAGES_CLEARED_IN_A_NORMAL_GAME[] = {0, 3, 7, 11, 15, 19, 23, 25, 27, 32, 35, 37, 39};

TEST(ClearRecordings, EveryStageIsClearedInEachMode)
{
    std::set<std::pair<int, std::string>> have;
    for (const std::string &name : clear_names()) {
        int stage;
        std::string mode;
        if (parse_name(name, stage, mode))
            have.insert({stage, mode});
    }
    for (int s = 0; s < STAGE_COUNT; s++) {
        EXPECT_TRUE(have.count({s, "training"})) << "stage " << s << " has no clear in training";
        EXPECT_TRUE(have.count({s, "training_easy"})) << "stage " << s << " has no clear in training in an easy game";
    }
    for (int s : STAGES_CLEARED_IN_A_NORMAL_GAME)
        EXPECT_TRUE(have.count({s, "normal"})) << "stage " << s << " has no clear in a normal game";
}
