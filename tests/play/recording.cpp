/*
 * Carries a tick-by-tick game between memory, a text file and the play loop. Reading and writing
 * mirror each other: runs of equal ticks are folded into counted records on the way out and
 * unfolded on the way in, with flags and keys spelled as readable text. For playing, a tick's
 * control flags are turned into the keys bound by default, so the input takes the keyboard's path.
 * A game is begun from the recording's settings first, and then one input is held before each tick
 * is played.
 */
#include "recording.h"

#include <allegro.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "settings.h"

namespace {

// Indexed by control number: straight directions at even places, diagonals at odd ones. A control
// that is off is written as '.', so the flags stay one word of fixed length.
const char FLAG_CHARS[CONTROL_COUNT + 1] = "^9>3v1<7APBCDE";
const int FORMAT_VERSION = 1;

// The key that sets each bindable control by default.
struct DefaultKey {
    int control, scancode;
};
const DefaultKey DEFAULT_KEYS[] = {
    {CTRL_UP, KEY_UP},          {CTRL_RIGHT, KEY_RIGHT},   {CTRL_DOWN, KEY_DOWN},
    {CTRL_LEFT, KEY_LEFT},      {CTRL_ACTION1, KEY_SPACE}, {CTRL_PAUSE, KEY_ESC},
    {CTRL_ACTION2, KEY_RCONTROL}, {CTRL_ACTION3, KEY_Z},   {CTRL_ACTION4, KEY_ENTER},
    {CTRL_ACTION5, KEY_M},
};

// A diagonal is its two neighbours held together.
void add_control_keys(int control, std::vector<int> &keys)
{
    // Control 7 becomes 6 and (7 + 1) % 8 = 0, left and up; the modulo closes the circle. Both
    // neighbours are even, so the recursion goes one level deep.
    if (control < CTRL_ACTION1 && (control & 1)) {
        add_control_keys(control - 1, keys);
        add_control_keys((control + 1) % 8, keys);
        return;
    }
    for (const DefaultKey &k : DEFAULT_KEYS)
        if (k.control == control)
            keys.push_back(k.scancode);
}

std::string flags_text(const TickInput &t)
{
    std::string s;
    for (int c = 0; c < CONTROL_COUNT; c++)
        s += t.flags[c] ? FLAG_CHARS[c] : '.';
    return s;
}

// Appends to t.keys, so the caller passes a fresh TickInput. The error text has no file position;
// read_recording puts it in front.
bool parse_record(const std::string &line, int &count, TickInput &t, std::string &error)
{
    std::istringstream in(line);
    std::string flags;
    // A count below 1 must stop here, because the caller converts it to size_t, where a negative
    // one would become huge. The length check keeps flags[c] in range below.
    if (!(in >> count >> flags) || count < 1 || flags.size() != CONTROL_COUNT) {
        error = "a record is a count and 14 flags: \"" + line + "\"";
        return false;
    }
    for (int c = 0; c < CONTROL_COUNT; c++) {
        if (flags[c] != '.' && flags[c] != FLAG_CHARS[c]) {
            error = "flag " + std::to_string(c) + " is '" + flags[c] + "' in \"" + line + "\"";
            return false;
        }
        t.flags[c] = flags[c] != '.';
    }
    std::string name;
    while (in >> name) {
        int k = key_of_name(name);
        if (k < 0) {
            error = "no key is called " + name;
            return false;
        }
        t.keys.push_back(k);
    }
    return true;
}

} // namespace

bool TickInput::operator==(const TickInput &o) const
{
    for (int c = 0; c < CONTROL_COUNT; c++)
        if (flags[c] != o.flags[c])
            return false;
    // Keys compare in order, so the same keys listed differently count as another input and start
    // a new record.
    return keys == o.keys;
}

std::string key_name(int scancode)
{
    if (scancode >= KEY_A && scancode <= KEY_Z)
        return std::string(1, char('A' + scancode - KEY_A));
    if (scancode >= KEY_0 && scancode <= KEY_9)
        return std::string(1, char('0' + scancode - KEY_0));
    if (scancode >= KEY_F1 && scancode <= KEY_F12)
        return "F" + std::to_string(scancode - KEY_F1 + 1);
    return "";
}

int key_of_name(const std::string &name)
{
    // The test for an empty name keeps "" from matching the first key that has no name.
    for (int k = 1; k < KEY_MAX; k++)
        if (!key_name(k).empty() && key_name(k) == name)
            return k;
    return -1;
}

bool read_recording(const std::string &path, Recording &out, std::string &error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Settings the file leaves out keep the defaults of Recording.
    out = Recording();
    std::string line;
    bool in_ticks = false, ended = false, versioned = false;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        std::string where = path + ":" + std::to_string(number) + ": ";
        // Skipped lines are still counted, so the number in an error matches the file.
        if (line.empty() || line[0] == '#')
            continue;
        if (in_ticks) {
            if (line == "end") {
                ended = true;
                break;
            }
            int count = 0;
            TickInput t;
            if (!parse_record(line, count, t, error)) {
                error = where + error;
                return false;
            }
            // "24 ..>..........." becomes 24 equal ticks with right held.
            out.ticks.insert(out.ticks.end(), size_t(count), t);
            continue;
        }
        std::istringstream words(line);
        std::string key;
        long value = 0;
        words >> key;
        // Tested before the value is read, since this word has no number after it.
        if (key == "ticks") {
            in_ticks = true;
            continue;
        }
        if (!(words >> value)) {
            error = where + "expected a name and a number";
            return false;
        }
        if (key == "wetpaint-recording") {
            versioned = value == FORMAT_VERSION;
            if (!versioned) {
                error = where + "a recording of version " + std::to_string(value);
                return false;
            }
        } else if (key == "stage") {
            out.stage = int(value);
        } else if (key == "easy") {
            out.easy = int(value);
        } else if (key == "parallax") {
            out.parallax = int(value);
        } else if (key == "language") {
            out.language = int(value);
        } else if (key == "clock") {
            out.clock = std::time_t(value);
        } else if (key == "depth") {
            out.depth = int(value);
        } else if (key == "cleared") {
            out.cleared = int(value);
        } else {
            error = where + "unknown setting " + key;
            return false;
        }
    }
    // Without "end" the file may have been cut short, so it is refused even if each record was
    // well formed.
    if (!versioned || !ended) {
        error = path + (versioned ? ": no \"end\"" : ": not a recording");
        return false;
    }
    return true;
}

bool write_recording(const std::string &path, const Recording &r, const std::string &comment)
{
    std::ofstream out(path);
    std::istringstream lines(comment);
    std::string line;
    while (std::getline(lines, line))
        out << "# " << line << "\n";
    out << "wetpaint-recording " << FORMAT_VERSION << "\n"
        << "stage " << r.stage << "\n"
        << "easy " << r.easy << "\n"
        << "parallax " << r.parallax << "\n"
        << "language " << r.language << "\n"
        << "clock " << long(r.clock) << "\n"
        << "depth " << r.depth << "\n";
    if (r.cleared > 0)
        out << "cleared " << r.cleared << "\n";
    out << "# count, the flags " << FLAG_CHARS << ", the keys held\n"
        << "ticks\n";
    // A tick equals itself, so j moves at least one on and the loop ends. Eight ticks of the first
    // action button alone give "8 ........A.....".
    for (size_t i = 0; i < r.ticks.size();) {
        size_t j = i;
        while (j < r.ticks.size() && r.ticks[j] == r.ticks[i])
            j++;
        out << (j - i) << " " << flags_text(r.ticks[i]);
        for (int k : r.ticks[i].keys)
            out << " " << key_name(k);
        out << "\n";
        i = j;
    }
    out << "end\n";
    return bool(out);
}

void hold_input(const TickInput &input)
{
    // Works on a copy: the recorded tick keeps its flags as flags, and only the keys handed on
    // contain their translation.
    std::vector<int> keys = input.keys;
    for (int c = 0; c < CONTROL_COUNT; c++)
        if (input.flags[c])
            add_control_keys(c, keys);
    hold_keys(keys);
}

void begin_recorded_game(const Recording &r)
{
    start_play_test(r.depth);
    easy_mode = static_cast<signed char>(r.easy);
    parallax_enabled = static_cast<unsigned char>(r.parallax);
    language = static_cast<unsigned char>(r.language);
    harness_clock = r.clock;
    // Seeded before begin_play, so the same clock gives the same random sequence from the game's
    // start on.
    std::srand(unsigned(r.clock)); // as start-up seeds it
    begin_play(r.stage);
}
