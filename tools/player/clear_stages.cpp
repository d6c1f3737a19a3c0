// The automated player: clears every stage of the game headless, through the
// test harness, with nothing but the controls a person has, and writes each
// clear as a recording (tests/play/README.md) that the replay test plays back.
//
//   clear_stages <recordings directory> [--jobs N] [--modes m,m,...] [stage ...]
//
// The modes: "training" and "training_easy" (the training mode switched on with
// its two keys in the first tick, in a normal and in an easy game), "normal" and
// "easy" (a game with the creatures alive and the lives counting). Every stage
// and mode is a job of its own, run as a process of this program (--job), so
// that the jobs run side by side; at the end the table of what each clear took
// is printed, and the time of the whole search.
//
// A job plays its stage from the start: the planner (planner.h) finds the
// cheapest way to the next floor cell still to paint, and the player carries
// its moves out tick by tick in the real play loop, checking after each move
// that the painter rests where the plan said. Outside training the creatures
// and the flyers can spoil a move: the player then goes back to where it was
// before the move (the whole play state is saved, snapshot.h), waits, dodges or
// goes another way, and takes a lost life only when nothing it tries helps.
#include <allegro.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "clear_replay.h"
#include "controls.h"
#include "harness.h"
#include "planner.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "recording.h"
#include "snapshot.h"
#include "stage_file.h"
#include "stages/stages.h"

extern char **environ;

namespace {

const char *const ALL_MODES[] = {"training", "training_easy", "normal", "easy"};
// A stage not cleared in this many ticks of play is given up.
const int TICK_LIMIT = 60000;

double seconds_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TickInput input_of(InputBits bits)
{
    TickInput t;
    for (int c = 0; c < CONTROL_COUNT; c++)
        t.flags[c] = (bits >> c) & 1;
    return t;
}

// The game being played and its recording.
struct Game {
    Recording rec;
    int result = PLAY_GOES_ON;

    bool over() const { return result != PLAY_GOES_ON || cells_left <= 0 || int(rec.ticks.size()) >= TICK_LIMIT; }
    void tick(const TickInput &input)
    {
        hold_input(input);
        rec.ticks.push_back(input);
        int32_t score_out = 0;
        result = play_tick(&score_out);
    }
    void tick(InputBits bits) { tick(input_of(bits)); }
};

std::vector<bool> wanted_cells()
{
    std::vector<bool> wanted(map_cell_count, false);
    for (int i = 0; i < map_cell_count; i++)
        wanted[size_t(i)] = house_map[i] >= CELL_UNPAINTED && house_map[i] < CELL_PAINTED;
    for (PaintNode *n = paint_nodes; n; n = n->next)
        wanted[n->cell] = false;
    return wanted;
}

int count_wanted(const std::vector<bool> &w)
{
    return int(std::count(w.begin(), w.end(), true));
}

void draw_house(FILE *out, const std::vector<bool> &mark)
{
    int columns = map_cell_count / MAP_ROWS;
    for (int r = 0; r < MAP_ROWS; r++) {
        for (int c = 0; c < columns; c++) {
            int cell = c * MAP_ROWS + r, v = house_map[cell];
            char ch = v >= CELL_PAINTED ? '*' : v >= CELL_UNPAINTED ? '.' : v == CELL_TAKEN ? 't' : cell_char(v);
            std::fputc(mark[size_t(cell)] ? '?' : ch, out);
        }
        std::fputc('\n', out);
    }
}

struct JobResult {
    bool cleared = false;
    std::string why;
    int replans = 0, mismatches = 0;
    long model_ticks = 0;
};

// Plays the stage to its clear, move by move.
JobResult play_stage_out(Game &g, Planner &planner)
{
    JobResult jr;
    while (!g.over()) {
        if (!Planner::at_rest()) {
            g.tick(InputBits(0));
            continue;
        }
        std::vector<bool> wanted = wanted_cells();
        if (count_wanted(wanted) == 0) {
            g.tick(InputBits(0)); // the last paint still spreading
            continue;
        }
        std::vector<Move> path = planner.plan(wanted);
        jr.replans++;
        if (path.empty()) {
            std::fprintf(stderr, "no way to paint %d cells (marked ?):\n", count_wanted(wanted));
            draw_house(stderr, wanted);
            jr.why = "unpaintable cells";
            break;
        }
        for (const Move &m : path) {
            for (InputBits bits : expand_inputs(m.inputs)) {
                if (g.over())
                    break;
                g.tick(bits);
            }
            if (g.over())
                break;
            if (m.falls || m.dies) {
                while (!g.over() && !Planner::at_rest())
                    g.tick(InputBits(0));
                if (g.over())
                    break;
            }
            if (!(planner.key_now() == planner.key_of(m.to))) {
                jr.mismatches++;
                std::fprintf(stderr, "tick %zu: the painter rests at (%d, %d) state %d, not where the plan said\n",
                             g.rec.ticks.size(), player.x, player.y, player.state);
                break;
            }
        }
    }
    jr.model_ticks = planner.simulated_ticks();
    jr.cleared = cells_left <= 0 && g.result == PLAY_GOES_ON;
    if (!jr.cleared && jr.why.empty())
        jr.why = g.result != PLAY_GOES_ON ? "the game ended" : "too many ticks";
    return jr;
}

std::string comment_of(int stage, const std::string &mode, const ClearRun &run)
{
    std::ostringstream c;
    c << "Stage " << stage << " (shown as " << stage + 1 << ") cleared "
      << (clear_mode_is_training(mode) ? "in the training mode" : "with the creatures alive and the lives counting")
      << " of " << (clear_mode_is_easy(mode) ? "an easy" : "a normal") << " game, in " << run.cleared_at
      << " ticks: " << run.jumps << " jumps, " << run.lift_rides << " lift rides, " << run.block_pushes
      << " block pushes, " << run.falls << " falls, " << run.deaths << " deaths, " << run.lives_lost
      << " lives lost.\n"
      << "Found by the automated player tools/player (cmake --build build --target clear_stages).";
    return c.str();
}

// One stage in one mode: plays it, writes the recording, checks it by playing
// it back afresh, and prints a line of results for the table.
int run_job(int stage, const std::string &mode, const std::string &out_path)
{
    auto t0 = std::chrono::steady_clock::now();
    if (!check_rand_clone()) {
        std::fprintf(stderr, "the player's random numbers are not the C library's\n");
        return 1;
    }
    bool training = clear_mode_is_training(mode);
    Game g;
    g.rec.stage = stage;
    g.rec.easy = clear_mode_is_easy(mode) ? 1 : 0;
    g.rec.parallax = 0;
    begin_recorded_game(g.rec);
    {
        TickInput first;
        if (training)
            first.keys = {TRAINING_SWITCH_KEY_1, TRAINING_SWITCH_KEY_2};
        g.tick(first);
    }
    PlannerOptions options;
    options.training = training;
    Planner planner(options);
    JobResult jr = play_stage_out(g, planner);
    end_play();
    if (!jr.cleared) {
        std::printf("RESULT %d %s FAILED %s\n", stage, mode.c_str(), jr.why.c_str());
        return 1;
    }
    g.rec.cleared = int(g.rec.ticks.size());
    ClearRun run = replay_clear(g.rec);
    if (run.cleared_at != g.rec.cleared || run.input_mismatches != 0 || run.game_ended) {
        std::printf("RESULT %d %s FAILED the replay cleared at %d, not %d\n", stage, mode.c_str(), run.cleared_at,
                    g.rec.cleared);
        return 1;
    }
    if (!write_recording(out_path, g.rec, comment_of(stage, mode, run))) {
        std::printf("RESULT %d %s FAILED cannot write %s\n", stage, mode.c_str(), out_path.c_str());
        return 1;
    }
    std::printf("RESULT %d %s OK %d %d %d %d %d %d %d %.1f %d %d %ld %zu\n", stage, mode.c_str(), run.cleared_at,
                run.jumps, run.lift_rides, run.block_pushes, run.falls, run.deaths, run.lives_lost, seconds_since(t0),
                jr.replans, jr.mismatches, jr.model_ticks, planner.node_count());
    return 0;
}

struct Result {
    bool ok = false;
    std::string failure;
    int ticks = 0, jumps = 0, lifts = 0, pushes = 0, falls = 0, deaths = 0, lives_lost = 0;
    double seconds = 0;
    int replans = 0, mismatches = 0;
};

bool parse_result(const std::string &line, int &stage, std::string &mode, Result &r)
{
    std::istringstream in(line);
    std::string word, status;
    if (!(in >> word >> stage >> mode >> status) || word != "RESULT")
        return false;
    if (status != "OK") {
        std::getline(in, r.failure);
        return true;
    }
    r.ok = bool(in >> r.ticks >> r.jumps >> r.lifts >> r.pushes >> r.falls >> r.deaths >> r.lives_lost >> r.seconds >>
                r.replans >> r.mismatches);
    return true;
}

void print_table(const std::vector<int> &stages, const std::vector<std::string> &modes,
                 std::map<std::pair<int, std::string>, Result> &results)
{
    std::printf("\nWhat each stage took (ticks of 1/50 s; jumps, lift rides, block pushes; falls and deaths on the way):\n\n");
    std::printf("stage");
    for (const std::string &m : modes)
        std::printf(" | %-32s", m.c_str());
    std::printf("\n     ");
    for (size_t i = 0; i < modes.size(); i++)
        std::printf(" | %6s %4s %4s %4s %4s %4s", "ticks", "jump", "lift", "push", "fall", "die");
    std::printf("\n");
    for (int s : stages) {
        std::printf("%5d", s + 1);
        for (const std::string &m : modes) {
            const Result &r = results[{s, m}];
            if (r.ok)
                std::printf(" | %6d %4d %4d %4d %4d %4d", r.ticks, r.jumps, r.lifts, r.pushes, r.falls, r.deaths);
            else
                std::printf(" | %-32s", "not cleared");
        }
        std::printf("\n");
    }
}

std::vector<std::string> split(const std::string &s, char sep)
{
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string p;
    while (std::getline(in, p, sep))
        if (!p.empty())
            parts.push_back(p);
    return parts;
}

int run_all(const std::string &dir, int jobs, const std::vector<std::string> &modes, const std::vector<int> &stages)
{
    auto t0 = std::chrono::steady_clock::now();
    struct Job {
        int stage;
        std::string mode, log;
        pid_t pid = 0;
    };
    std::vector<Job> queue;
    for (int s : stages)
        for (const std::string &m : modes)
            queue.push_back({s, m, "", 0});
    std::string self = "/proc/self/exe";
    char exe[4096];
    ssize_t n = readlink(self.c_str(), exe, sizeof exe - 1);
    if (n <= 0)
        return 2;
    exe[n] = 0;
    std::string logs = dir + "/.logs";
    std::string mk = "mkdir -p '" + logs + "'";
    if (std::system(mk.c_str()) != 0)
        return 2;

    std::map<std::pair<int, std::string>, Result> results;
    std::vector<Job *> running;
    size_t next = 0;
    int failed = 0;
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && int(running.size()) < jobs) {
            Job &j = queue[next++];
            j.log = logs + "/" + clear_recording_name(j.stage, j.mode) + ".log";
            std::string out = dir + "/" + clear_recording_name(j.stage, j.mode) + ".rec";
            std::string stage_arg = std::to_string(j.stage);
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_addopen(&fa, 1, j.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&fa, 1, 2);
            const char *argv[] = {exe, "--job", stage_arg.c_str(), j.mode.c_str(), out.c_str(), nullptr};
            if (posix_spawn(&j.pid, exe, &fa, nullptr, const_cast<char **>(argv), environ) != 0) {
                std::fprintf(stderr, "cannot start a job\n");
                return 2;
            }
            posix_spawn_file_actions_destroy(&fa);
            running.push_back(&j);
        }
        int status = 0;
        pid_t done = wait(&status);
        if (done < 0)
            break;
        for (size_t i = 0; i < running.size(); i++) {
            if (running[i]->pid != done)
                continue;
            Job &j = *running[i];
            running.erase(running.begin() + long(i));
            Result r;
            r.failure = "no result";
            std::ifstream in(j.log);
            std::string line;
            while (std::getline(in, line)) {
                int s;
                std::string m;
                if (line.compare(0, 7, "RESULT ") == 0)
                    parse_result(line, s, m, r);
            }
            if (r.ok) {
                std::printf("stage %2d %-14s cleared in %6d ticks (%5.1f s, %d plans)\n", j.stage, j.mode.c_str(),
                            r.ticks, r.seconds, r.replans);
            } else {
                failed++;
                std::printf("stage %2d %-14s NOT CLEARED:%s (see %s)\n", j.stage, j.mode.c_str(), r.failure.c_str(),
                            j.log.c_str());
            }
            std::fflush(stdout);
            results[{j.stage, j.mode}] = r;
            break;
        }
    }
    print_table(stages, modes, results);
    std::printf("\n%zu clears tried, %d not cleared; the search took %.0f s with %d jobs side by side\n", queue.size(),
                failed, seconds_since(t0), jobs);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 5 && std::string(argv[1]) == "--job")
        return run_job(std::atoi(argv[2]), argv[3], argv[4]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <recordings directory> [--jobs N] [--modes m,m] [stage ...]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    int jobs = 8;
    std::vector<std::string> modes(std::begin(ALL_MODES), std::end(ALL_MODES));
    std::vector<int> stages;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--modes" && i + 1 < argc)
            modes = split(argv[++i], ',');
        else
            stages.push_back(std::atoi(a.c_str()));
    }
    if (stages.empty())
        for (int s = 0; s < STAGE_COUNT; s++)
            stages.push_back(s);
    return run_all(dir, jobs, modes, stages);
}
