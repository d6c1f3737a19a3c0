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
// When the way to the cells left is too long to find (a block on the far side
// of its pit), it falls into a gap for a fresh start of the stage. A game lost,
// or a try out of time, is played again with the next clock (the random seed
// the creatures follow). A stage it does not clear keeps the recording of an
// earlier search when that one still clears it.
//
// The program fails when a stage is not cleared in training: the paint proof
// (tools/stages) says every floor cell can be painted, so that is a fault of
// the stage or of the player to be looked into.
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
#include <memory>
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

// A game the player loses is over at once: the game-over screen would wait for
// a key.
extern "C" void __wrap__Z14show_game_overv() {}

namespace {

const char *const ALL_MODES[] = {"training", "training_easy", "normal", "easy"};
// A stage not cleared in this many ticks of play is given up.
const int TICK_LIMIT = 60000;
// Outside training the creatures take their own course from the recording's
// clock (the random seed): a stage the player cannot get through with one
// clock is played again with the next, each try given this many seconds, the
// whole job at most the second figure.
const std::time_t FIRST_CLOCK = 1000000;
const double TRY_SECONDS = 80, JOB_SECONDS = 300;
const int CLOCK_TRIES = 16;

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

// The result of a game whose last life is gone.
const int GAME_LOST = -100;

// The game being played and its recording.
struct Game {
    Recording rec;
    int result = PLAY_GOES_ON;
    // With WETPAINT_PLAYER_DEBUG set, the play state after every tick kept,
    // to be held against a fresh replay.
    bool keep_states = std::getenv("WETPAINT_PLAYER_DEBUG") != nullptr;
    std::vector<PlaySnapshot> states;

    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    bool out_of_time() const { return std::chrono::steady_clock::now() > deadline; }
    bool over() const
    {
        return result != PLAY_GOES_ON || cells_left <= 0 || int(rec.ticks.size()) >= TICK_LIMIT || out_of_time();
    }
    void tick(const TickInput &input)
    {
        // The tick that would show the game-over screen and tear the game
        // down is not played: the player can still go back from here.
        if (restart_pending && lives < 0) {
            result = GAME_LOST;
            return;
        }
        hold_input(input);
        rec.ticks.push_back(input);
        int32_t score_out = 0;
        result = play_tick(&score_out);
        if (keep_states) {
            states.resize(rec.ticks.size() - 1);
            states.push_back(save_play());
        }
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
    int recoveries = 0, lives_given = 0; // creatures or flyers dodged; lives lost when nothing helped
    int restarts = 0;                    // falls taken for a fresh start of the stage
    long model_ticks = 0;
    long tried_ticks = 0; // real ticks played ahead and taken back
};

// Tiny pictures for the play to draw into: every drawing call clips to them,
// so a tick costs little more than its rules. What the recording gives is
// checked afterwards by playing it back with the real pictures.
struct TinyPlayPictures {
    BITMAP *real_play_area = nullptr, *real_back_buffer = nullptr;
    BITMAP *tiny_play_area = nullptr, *tiny_back_buffer = nullptr;
    void on()
    {
        real_play_area = play_area;
        real_back_buffer = back_buffer;
        tiny_play_area = create_bitmap(1, 1);
        tiny_back_buffer = create_bitmap(1, 1);
        play_area = tiny_play_area;
        back_buffer = tiny_back_buffer;
    }
    void off()
    {
        play_area = real_play_area;
        back_buffer = real_back_buffer;
        destroy_bitmap(tiny_play_area);
        destroy_bitmap(tiny_back_buffer);
    }
};

// Plays a stage to its clear, move by move.
class StagePlayer {
public:
    StagePlayer(Game &game, Planner &p, bool training_mode) : g(game), planner(p), training(training_mode) {}

    JobResult play()
    {
        while (!g.over()) {
            // The checkpoints hold moves carried out one after the other; a
            // tick between them starts afresh.
            if (!Planner::at_rest()) {
                g.tick(InputBits(0));
                recent.clear();
                continue;
            }
            std::vector<bool> wanted = wanted_cells();
            if (count_wanted(wanted) == 0) {
                g.tick(InputBits(0)); // the last paint still spreading
                recent.clear();
                continue;
            }
            if (g.rec.ticks.size() < avoid_until && count_wanted(without(wanted, avoid)) > 0)
                wanted = without(wanted, avoid);
            auto t0 = std::chrono::steady_clock::now();
            std::vector<Move> path = planner.plan(wanted, training ? 0 : PLAN_BUDGET);
            if (path.empty() && !training) {
                // The way to the cells left is long (a block may have to be
                // back where it began): a life for a fresh start.
                path = planner.plan(wanted, PLAN_BUDGET, true);
                if (!path.empty())
                    jr.restarts++;
                if (progress) {
                    std::fprintf(stderr, "tick %zu: a fresh start: %zu moves, %zu rests known\n", g.rec.ticks.size(),
                                 path.size(), planner.node_count());
                    planner.describe(stderr);
                }
            }
            if (path.empty() && !training)
                path = planner.plan(wanted); // the long way round, while the time lasts
            jr.replans++;
            if (progress)
                std::fprintf(stderr, "tick %zu: %d cells to paint, %zu moves planned in %.2f s, %zu rests known, %d dodges, %d lives given, %d restarts, %ld ticks tried\n",
                             g.rec.ticks.size(), count_wanted(wanted), path.size(), seconds_since(t0), planner.node_count(),
                             jr.recoveries, jr.lives_given, jr.restarts, jr.tried_ticks);
            if (path.empty()) {
                planner.describe(stderr);
                std::fprintf(stderr, "no way to paint %d cells (marked ?):\n", count_wanted(wanted));
                draw_house(stderr, wanted);
                jr.why = "unpaintable cells";
                break;
            }
            for (const Move &m : path) {
                recent.push_back({save_play(), g.rec.ticks.size(), m});
                if (recent.size() > RECENT_CHECKPOINTS)
                    recent.erase(recent.begin());
                if (!carry_out(m)) {
                    if (!recover()) {
                        // Nothing helped: the moves as they were, and the life goes.
                        back_to(recent.front());
                        for (const Checkpoint &c : recent)
                            carry_out(c.move);
                        jr.lives_given++;
                    }
                    recent.clear();
                    break;
                }
                if (g.over())
                    break;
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
            jr.why = g.result != PLAY_GOES_ON ? "the game ended" : g.out_of_time() ? "out of time" : "too many ticks";
        return jr;
    }

private:
    // A moment of rest on the way, and the move carried out from it.
    struct Checkpoint {
        PlaySnapshot snap;
        size_t ticks;
        Move move;
    };
    // How far back a lost life sends the player to try otherwise, in moves.
    static const size_t RECENT_CHECKPOINTS = 8;
    // A way out must paint a new cell within this many ticks, and keep the
    // painter alive for some ticks after.
    static const int PROGRESS_HORIZON = 600;
    static const int SAFE_MARGIN = 40;
    // How long the cells round a danger are left for later.
    static const size_t AVOID_TICKS = 600;
    // How many rests a plan may newly expand outside training: on its way,
    // and while trying a way out.
    static const int PLAN_BUDGET = 30000, TRY_BUDGET = 1500;

    Game &g;
    Planner &planner;
    bool training;
    JobResult jr;
    bool progress = std::getenv("WETPAINT_PLAYER_PROGRESS") != nullptr;
    std::vector<Checkpoint> recent;
    std::vector<bool> avoid;
    size_t avoid_until = 0;

    void back_to(const Checkpoint &c)
    {
        jr.tried_ticks += long(g.rec.ticks.size() - c.ticks);
        restore_play(c.snap);
        g.rec.ticks.resize(c.ticks);
        g.result = PLAY_GOES_ON;
    }

    // A life lost that no move meant: killed, caught by a flyer (which kills
    // on landing), or fallen.
    static bool hurt(bool fall_meant)
    {
        return player.state == PLAYER_DIE || caught_in_air || (player.state == PLAYER_FALL && !fall_meant);
    }

    // The move's ticks, and after a fall or a death the restart; false when
    // the painter is hurt on the way without the move meaning it.
    bool carry_out(const Move &m)
    {
        for (InputBits bits : expand_inputs(m.inputs)) {
            if (g.over())
                return true;
            g.tick(bits);
            if (hurt(m.falls) && !m.dies)
                return training;
        }
        if (m.falls || m.dies)
            while (!g.over() && !Planner::at_rest())
                g.tick(InputBits(0));
        return true;
    }

    // Ticks of given input, then none until the painter rests; false when he
    // is hurt.
    bool carry_out_inputs(const std::vector<InputBits> &inputs)
    {
        for (InputBits bits : inputs) {
            if (g.over())
                return true;
            g.tick(bits);
            if (hurt(false))
                return false;
        }
        for (int t = 0; !g.over() && !Planner::at_rest(); t++) {
            if (t > 400)
                return false;
            g.tick(InputBits(0));
            if (hurt(false))
                return false;
        }
        return true;
    }

    // The plan played on (toward the wanted cells outside `mask`): true once
    // it has painted one more of them and the painter is still safe a little
    // after; false when he is hurt first, or when nothing is painted in time.
    bool makes_progress(const std::vector<bool> &mask)
    {
        size_t until = g.rec.ticks.size() + size_t(PROGRESS_HORIZON);
        int left = count_wanted(without(wanted_cells(), mask));
        size_t painted_at = 0;
        while (!g.over() && g.rec.ticks.size() < until) {
            if (painted_at == 0 && count_wanted(without(wanted_cells(), mask)) < left)
                painted_at = g.rec.ticks.size();
            if (painted_at && g.rec.ticks.size() >= painted_at + SAFE_MARGIN)
                return true;
            if (!Planner::at_rest()) {
                g.tick(InputBits(0));
                if (hurt(false))
                    return false;
                continue;
            }
            std::vector<bool> wanted = without(wanted_cells(), mask);
            if (count_wanted(wanted) == 0) {
                g.tick(InputBits(0));
                if (hurt(false))
                    return false;
                continue;
            }
            std::vector<Move> path = planner.plan(wanted, TRY_BUDGET);
            if (path.empty())
                return false;
            for (const Move &m : path) {
                if (m.falls || m.dies)
                    return false;
                if (!carry_out(m))
                    return false;
                if (g.over() || g.rec.ticks.size() >= until || !(planner.key_now() == planner.key_of(m.to)))
                    break;
            }
        }
        return cells_left <= 0 && !hurt(false);
    }

    static std::vector<bool> without(std::vector<bool> wanted, const std::vector<bool> &mask)
    {
        for (size_t i = 0; i < wanted.size() && i < mask.size(); i++)
            if (mask[i])
                wanted[i] = false;
        return wanted;
    }

    // The cells within two cells of the painter.
    static std::vector<bool> around_painter()
    {
        std::vector<bool> mask(map_cell_count, false);
        int pc = (player.x + TILE_SIZE / 2) / TILE_SIZE, pr = (player.y + TILE_SIZE / 2) / TILE_SIZE;
        for (int c = pc - 2; c <= pc + 2; c++)
            for (int r = pr - 2; r <= pr + 2; r++)
                if (c >= 0 && r >= 0 && r < MAP_ROWS && c * MAP_ROWS + r < map_cell_count)
                    mask[size_t(c * MAP_ROWS + r)] = true;
        return mask;
    }

    // The ways out tried from a moment of rest, cheapest first: waits of
    // growing length, every move of the plan's graph from here, and jumps on
    // the spot of growing length (in the air no creature touches him).
    std::vector<std::vector<InputBits>> ways_out()
    {
        std::vector<std::vector<InputBits>> ways;
        for (int w : {6, 12, 20, 30, 45, 65, 90, 130})
            ways.push_back(std::vector<InputBits>(size_t(w), 0));
        const InputBits action = InputBits(1u << CTRL_ACTION1);
        for (int held : {16, 40, 64})
            ways.push_back(std::vector<InputBits>(size_t(held), action));
        for (const Move &m : planner.moves_from_here())
            if (!m.falls && !m.dies)
                ways.push_back(expand_inputs(m.inputs));
        for (int w : {20, 45})
            for (int held : {16, 64}) {
                std::vector<InputBits> v(size_t(w), 0);
                v.insert(v.end(), size_t(held), action);
                ways.push_back(v);
            }
        return ways;
    }

    // After a lost life: back to one of the last moments of rest, the latest
    // first, and the first way out from there that keeps the painter safe for
    // a while. True when one was found (the game is then just after it).
    //
    // A way out must lead on to a newly painted cell. First the plan's own
    // cells are tried; then the cells round the place of the loss are left for
    // later (for a while), so that the plan goes elsewhere.
    bool recover()
    {
        // Once the play has gone back to a checkpoint, the inputs after it are
        // those of the ways tried, so the search only ever goes further back.
        std::vector<bool> danger = around_painter();
        for (size_t k = recent.size(); k-- > 0 && !g.out_of_time();) {
            const Checkpoint cp = recent[k];
            back_to(cp);
            std::vector<std::vector<InputBits>> ways = ways_out();
            for (const std::vector<bool> &mask : {std::vector<bool>(), danger}) {
                for (const std::vector<InputBits> &way : ways) {
                    back_to(cp);
                    if (!carry_out_inputs(way) || !makes_progress(mask))
                        continue;
                    back_to(cp);
                    carry_out_inputs(way);
                    jr.recoveries++;
                    if (!mask.empty()) {
                        avoid = mask;
                        avoid_until = g.rec.ticks.size() + AVOID_TICKS;
                    }
                    return true;
                }
            }
        }
        return false;
    }
};

// The fields of two snapshots that differ, by name.
std::string snapshot_difference(const PlaySnapshot &a, const PlaySnapshot &b)
{
    std::string d;
    auto same = [&](const char *name, const void *x, const void *y, size_t n) {
        if (std::memcmp(x, y, n) != 0)
            d += std::string(" ") + name;
    };
#define SAME(f) same(#f, &a.f, &b.f, sizeof a.f)
    SAME(player.state);
    SAME(player.x);
    SAME(player.y);
    SAME(player.step);
    SAME(player.timer);
    SAME(player.slide);
    SAME(player.facing);
    SAME(player.frame);
    SAME(player.foot);
    SAME(player.occupied);
    SAME(power_up);
    SAME(power_up_timer);
    SAME(lives);
    SAME(score);
    SAME(caught_in_air);
    SAME(enemies);
    SAME(enemy_count);
    SAME(enemy_appear_timer);
    SAME(flyers);
    SAME(blocks);
    SAME(bomb_states);
    SAME(trap_phase);
    SAME(cells_left);
    SAME(scroll_x);
    SAME(rand);
#undef SAME
    if (a.house_map != b.house_map)
        d += " house_map";
    if (a.paint_nodes.size() != b.paint_nodes.size())
        d += " paint_nodes";
    if (a.sparkle_bursts.size() != b.sparkle_bursts.size())
        d += " sparkle_bursts";
    return d;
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
    PlannerOptions options;
    options.training = training;
    if (!training) {
        options.fall_penalty = options.death_penalty = 1000;
        options.arm_penalty = 3000;
    }
    if (const char *bent = std::getenv("WETPAINT_PLAYER_BENT"))
        options.bent_jumps = std::atoi(bent) != 0;
    // The player plays far more ticks ahead than any test does.
    std::unique_ptr<FrameScript> frames;
    Game g;
    JobResult jr;
    long model_ticks = 0, tried_ticks = 0;
    size_t rests = 0;
    int tries = 0;
    for (int t = 0; t < (training ? 1 : CLOCK_TRIES) && seconds_since(t0) < JOB_SECONDS; t++) {
        g = Game();
        g.rec.stage = stage;
        g.rec.easy = clear_mode_is_easy(mode) ? 1 : 0;
        g.rec.parallax = 0;
        g.rec.clock = FIRST_CLOCK + 7 * t;
        g.deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(
                         std::min(TRY_SECONDS, std::max(1.0, JOB_SECONDS - seconds_since(t0)))));
        begin_recorded_game(g.rec);
        if (!frames)
            frames = std::make_unique<FrameScript>();
        frames->limit = 0x7fffffff;
        frames->frames = frames->ticks = 0;
        TickInput first;
        if (training)
            first.keys = {TRAINING_SWITCH_KEY_1, TRAINING_SWITCH_KEY_2};
        g.tick(first);
        Planner planner(options);
        planner.deadline = g.deadline;
        TinyPlayPictures tiny;
        tiny.on();
        jr = StagePlayer(g, planner, training).play();
        tiny.off();
        end_play();
        tries++;
        model_ticks += jr.model_ticks;
        tried_ticks += jr.tried_ticks;
        rests += planner.node_count();
        std::fprintf(stderr, "clock %ld: %s\n", long(g.rec.clock), jr.cleared ? "cleared" : jr.why.c_str());
        if (jr.cleared)
            break;
    }
    if (!jr.cleared) {
        // The recording of an earlier search is kept when it still clears the
        // stage; the table gives its figures.
        Recording old;
        std::string error;
        if (read_recording(out_path, old, error) && old.cleared > 0) {
            ClearRun kept = replay_clear(old);
            if (kept.cleared_at == old.cleared && kept.input_mismatches == 0 && !kept.game_ended) {
                std::printf("RESULT %d %s KEPT %d %d %d %d %d %d %d %.1f %d %d (%s; %d clocks tried)\n", stage,
                            mode.c_str(), kept.cleared_at, kept.jumps, kept.lift_rides, kept.block_pushes, kept.falls,
                            kept.deaths, kept.lives_lost, seconds_since(t0), 0, 0, jr.why.c_str(), tries);
                return 0;
            }
        }
        std::printf("RESULT %d %s FAILED %s (%d clocks tried)\n", stage, mode.c_str(), jr.why.c_str(), tries);
        return 1;
    }
    g.rec.cleared = int(g.rec.ticks.size());
    ClearRun run = replay_clear(g.rec);
    if (run.cleared_at != g.rec.cleared || run.input_mismatches != 0 || run.game_ended) {
        write_recording(out_path + ".failed", g.rec, "did not replay as played");
        if (g.keep_states) {
            begin_recorded_game(g.rec);
            for (size_t i = 0; i < g.states.size(); i++) {
                hold_input(g.rec.ticks[i]);
                int32_t score_out = 0;
                play_tick(&score_out);
                std::string d = snapshot_difference(save_play(), g.states[i]);
                if (!d.empty()) {
                    std::printf("the replay differs from the play in tick %zu:%s\n", i, d.c_str());
                    for (const PlaySnapshot *p : {&g.states[i - 1], &g.states[i]})
                        std::printf("  play:   x %d y %d state %d step %d timer %d slide %d facing %d\n", p->player.x,
                                    p->player.y, p->player.state, p->player.step, p->player.timer, p->player.slide,
                                    p->player.facing);
                    std::printf("  replay: x %d y %d state %d step %d timer %d slide %d facing %d\n", player.x,
                                player.y, player.state, player.step, player.timer, player.slide, player.facing);
                    for (size_t j = i > 3 ? i - 3 : 0; j <= i + 1 && j < g.rec.ticks.size(); j++) {
                        std::printf("  input %zu:", j);
                        for (int c = 0; c < CONTROL_COUNT; c++)
                            std::printf("%d", g.rec.ticks[j].flags[c]);
                        std::printf("\n");
                    }
                    break;
                }
            }
            end_play();
        }
        std::printf("RESULT %d %s FAILED the replay cleared at %d, not %d\n", stage, mode.c_str(), run.cleared_at,
                    g.rec.cleared);
        return 1;
    }
    if (!write_recording(out_path, g.rec, comment_of(stage, mode, run))) {
        std::printf("RESULT %d %s FAILED cannot write %s\n", stage, mode.c_str(), out_path.c_str());
        return 1;
    }
    std::printf("RESULT %d %s OK %d %d %d %d %d %d %d %.1f %d %d %ld %zu %d %d %ld\n", stage, mode.c_str(),
                run.cleared_at, run.jumps, run.lift_rides, run.block_pushes, run.falls, run.deaths, run.lives_lost,
                seconds_since(t0), jr.replans, jr.mismatches, model_ticks, rests, jr.recoveries, jr.lives_given,
                tried_ticks);
    return 0;
}

struct Result {
    bool ok = false;
    std::string failure;
    int ticks = 0, jumps = 0, lifts = 0, pushes = 0, falls = 0, deaths = 0, lives_lost = 0;
    double seconds = 0;
    int replans = 0, mismatches = 0;
    bool kept = false; // not cleared this time, but the earlier recording still clears it
};

bool parse_result(const std::string &line, int &stage, std::string &mode, Result &r)
{
    std::istringstream in(line);
    std::string word, status;
    if (!(in >> word >> stage >> mode >> status) || word != "RESULT")
        return false;
    r.kept = status == "KEPT";
    if (status != "OK" && !r.kept) {
        std::getline(in, r.failure);
        return true;
    }
    r.ok = bool(in >> r.ticks >> r.jumps >> r.lifts >> r.pushes >> r.falls >> r.deaths >> r.lives_lost >> r.seconds >>
                r.replans >> r.mismatches);
    return true;
}

void print_table(FILE *out, const std::vector<int> &stages, const std::vector<std::string> &modes,
                 std::map<std::pair<int, std::string>, Result> &results)
{
    std::fprintf(out, "\nWhat each stage took (ticks of 1/50 s; jumps, lift rides, block pushes; falls and deaths on the way;\n"
                      "* the recording of an earlier search, which this one did not better):\n\n");
    std::fprintf(out, "stage");
    for (const std::string &m : modes)
        std::fprintf(out, " | %-33s", m.c_str());
    std::fprintf(out, "\n     ");
    for (size_t i = 0; i < modes.size(); i++)
        std::fprintf(out, " | %6s %4s %4s %4s %4s %4s ", "ticks", "jump", "lift", "push", "fall", "die");
    std::fprintf(out, "\n");
    for (int s : stages) {
        std::fprintf(out, "%5d", s + 1);
        for (const std::string &m : modes) {
            const Result &r = results[{s, m}];
            if (r.ok)
                std::fprintf(out, " | %6d %4d %4d %4d %4d %4d%c", r.ticks, r.jumps, r.lifts, r.pushes, r.falls, r.deaths,
                             r.kept ? '*' : ' ');
            else
                std::fprintf(out, " | %-33s", "not cleared");
        }
        std::fprintf(out, "\n");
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

int run_all(const std::string &dir, const std::string &logs, const std::string &table_path, int jobs,
            const std::vector<std::string> &modes, const std::vector<int> &stages)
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
    std::string mk = "mkdir -p '" + logs + "'";
    if (std::system(mk.c_str()) != 0)
        return 2;

    std::map<std::pair<int, std::string>, Result> results;
    std::vector<Job *> running;
    size_t next = 0;
    int failed = 0, failed_in_training = 0;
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
            if (r.ok && r.kept) {
                std::printf("stage %2d %-14s not cleared this time; its earlier recording clears it in %6d ticks\n",
                            j.stage, j.mode.c_str(), r.ticks);
            } else if (r.ok) {
                std::printf("stage %2d %-14s cleared in %6d ticks (%5.1f s, %d plans)\n", j.stage, j.mode.c_str(),
                            r.ticks, r.seconds, r.replans);
            } else {
                failed++;
                failed_in_training += clear_mode_is_training(j.mode);
                std::printf("stage %2d %-14s NOT CLEARED:%s (see %s)\n", j.stage, j.mode.c_str(), r.failure.c_str(),
                            j.log.c_str());
            }
            std::fflush(stdout);
            results[{j.stage, j.mode}] = r;
            break;
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "\n%zu clears tried, %d not cleared; the search took %.0f s with %d jobs side by side\n",
                  queue.size(), failed, seconds_since(t0), jobs);
    print_table(stdout, stages, modes, results);
    std::fputs(summary, stdout);
    if (!table_path.empty()) {
        FILE *f = std::fopen(table_path.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", table_path.c_str());
            return 2;
        }
        print_table(f, stages, modes, results);
        std::fputs(summary, f);
        std::fclose(f);
        std::printf("the table is in %s\n", table_path.c_str());
    }
    // A stage the player cannot clear in training is a fault of the stage (or
    // of the player); outside training the creatures may win.
    return failed_in_training ? 1 : 0;
}

// Plays a recording twice, with tiny pictures and with the real ones, and
// names the first tick whose play state differs.
int compare_replays(const std::string &path)
{
    Recording r;
    std::string error;
    if (!read_recording(path, r, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<PlaySnapshot> tiny_run;
    begin_recorded_game(r);
    TinyPlayPictures tiny;
    tiny.on();
    for (const TickInput &t : r.ticks) {
        hold_input(t);
        int32_t score_out = 0;
        if (play_tick(&score_out) != PLAY_GOES_ON)
            break;
        tiny_run.push_back(save_play());
    }
    tiny.off();
    end_play();
    begin_recorded_game(r);
    for (size_t i = 0; i < tiny_run.size(); i++) {
        hold_input(r.ticks[i]);
        int32_t score_out = 0;
        play_tick(&score_out);
        std::string d = snapshot_difference(save_play(), tiny_run[i]);
        if (!d.empty()) {
            std::printf("tick %zu (from 1: %zu) differs:%s\n", i, i + 1, d.c_str());
            return 1;
        }
    }
    end_play();
    std::printf("the same in all %zu ticks\n", tiny_run.size());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 3 && std::string(argv[1]) == "--compare")
        return compare_replays(argv[2]);
    if (argc == 5 && std::string(argv[1]) == "--job")
        return run_job(std::atoi(argv[2]), argv[3], argv[4]);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s <recordings directory> [--jobs N] [--modes m,m] [--logs DIR] [--table FILE] [stage ...]\n",
                     argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    std::string logs = "clear_stages_logs", table;
    int jobs = 8;
    std::vector<std::string> modes(std::begin(ALL_MODES), std::end(ALL_MODES));
    std::vector<int> stages;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--modes" && i + 1 < argc)
            modes = split(argv[++i], ',');
        else if (a == "--logs" && i + 1 < argc)
            logs = argv[++i];
        else if (a == "--table" && i + 1 < argc)
            table = argv[++i];
        else
            stages.push_back(std::atoi(a.c_str()));
    }
    if (stages.empty())
        for (int s = 0; s < STAGE_COUNT; s++)
            stages.push_back(s);
    return run_all(dir, logs, table, jobs, modes, stages);
}
