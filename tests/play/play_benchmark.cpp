// How long a tick of play takes against the copies that no tick can do without.
//
// BM_PlayTick/<stage>: one whole tick (every update and its drawing into
// back_buffer, the head-up numbers, and the copy of the frame to a 640 x 480
// screen bitmap), headless, with the far layer, without the wait for the timer,
// in a normal game (both flyers) with the enemies out. Stage 0, and the three
// stages with the most enemies (16): 29, 38 and 39, the heaviest (the widest
// pits under the far layer). The painter stands at the start, in training so
// that nothing ends his life. BM_FrameCopies: the copy of the 576 x 336 window of the house and of
// the 640 x 480 frame alone. The ratio of each tick to the copies is printed at
// the end. Not a test: run build/play_benchmark (it finds the datafiles beside
// itself).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "harness.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "settings.h"

namespace {

BITMAP *screen_bitmap = nullptr;

// The ticks before the enemies are out after a start: hidden, then appearing.
const int ENEMIES_OUT_AFTER = 91;

void set_up(int stage)
{
    start_play_test(32);
    parallax_enabled = 1;
    set_up_stage(stage);
    if (!screen_bitmap)
        screen_bitmap = create_bitmap(640, 480);
}

void BM_PlayTick(benchmark::State &state)
{
    set_up(int(state.range(0)));
    FrameScript script;
    script.limit = 2000000000;
    script.on_frame = [](int, BITMAP *frame) { blit(frame, screen_bitmap, 0, 0, 0, 0, 640, 480); };
    int32_t score_out = 0;
    // In training nothing ends the painter's life, so every tick is one of play
    // with the enemies out and the flyers flying.
    training_mode = 1;
    for (int i = 0; i < ENEMIES_OUT_AFTER; i++)
        play_tick(&score_out);
    for (auto _ : state)
        play_tick(&score_out);
    end_play();
}
BENCHMARK(BM_PlayTick)->Arg(0)->Arg(29)->Arg(38)->Arg(39);

void BM_FrameCopies(benchmark::State &state)
{
    set_up(0);
    for (auto _ : state) {
        blit(house_bitmap, play_area, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
        blit(back_buffer, screen_bitmap, 0, 0, 0, 0, 640, 480);
        benchmark::ClobberMemory();
    }
    end_play();
}
BENCHMARK(BM_FrameCopies);

// Keeps the time per iteration of every benchmark for the ratios (in the unit
// of the report, the same for all of them).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            // With repetitions, the mean of them.
            bool usable = r.run_type == Run::RT_Iteration || r.aggregate_name == "mean";
            if (usable && r.iterations > 0)
                seconds[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The datafiles are built beside the benchmark.
    const char *data = std::getenv("WETPAINT_DATA_DIR");
    if (!data || !*data)
        setenv("WETPAINT_DATA_DIR", std::filesystem::canonical("/proc/self/exe").parent_path().c_str(), 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto copies = reporter.seconds.find("BM_FrameCopies");
    if (copies != reporter.seconds.end() && copies->second > 0) {
        for (const auto &[name, s] : reporter.seconds)
            if (name.rfind("BM_PlayTick", 0) == 0)
                std::printf("%s / BM_FrameCopies = %.2f\n", name.c_str(), s / copies->second);
    }
    return 0;
}
