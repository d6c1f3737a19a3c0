#include "data.h"

#include <aldumb.h>
#include <allegro.h>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>
#include <time.h>
#include <unistd.h>

#include "play_state.h"
#include "stages/stages.h"

BITMAP *enemy_tiles[ENEMY_TILE_COUNT];
DATAFILE *object_data = nullptr;

namespace {

// Allegro's loader trusts the sizes written in a datafile and crashes on a file
// that was cut short or damaged; and when any one object fails to load it frees
// a block twice. So the file is walked first, through the same chunk reader the
// loader uses (a compressed object is seen exactly as the loader will see it),
// and only objects whose reader cannot fail are let through: every object's
// bytes must be there, a bitmap's or a sample's header must agree with the size
// of its data, a tune must be a module the music library reads and plays
// safely, and kinds of object the game never uses whose readers can fail
// (fonts, MIDI, sprites, nested datafiles) are turned away.

uint32_t get16(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t get32(const unsigned char *p)
{
    return get16(p) | get16(p + 2) << 16;
}

// Impulse Tracker layout: the header, then the orders and the offsets of the
// instruments, the sample headers and the patterns.
enum {
    IT_HEADER_SIZE = 192,
    IT_INSTRUMENT_ENVELOPES = 0x130, // three envelopes of 82 bytes
    IT_ENVELOPE_SIZE = 82,
    IT_ENVELOPE_NODES_MAX = 25,
    IT_SAMPLE_HEADER_SIZE = 80,
    IT_PATTERN_HEADER_SIZE = 8,
    IT_SAMPLE_PRESENT = 1, IT_SAMPLE_16BIT = 2, IT_SAMPLE_STEREO = 4, IT_SAMPLE_PACKED = 8,
    IT_PACKED_BLOCK_8 = 0x8000, // samples per compressed block
    IT_PACKED_BLOCK_16 = 0x4000
};

// Does [offset, offset + length) lie within the module?
bool within(uint64_t offset, uint64_t length, uint64_t size)
{
    return offset <= size && length <= size - offset;
}

// The packed events of one pattern: every event must lie within the pattern's
// own data (the library reads on past it), and no channel may have two events
// in one row (the library then writes a report file into the current
// directory).
bool pattern_is_sound(const unsigned char *data, uint32_t length)
{
    unsigned char masks[64] = {0};
    bool used[64] = {false};
    static const unsigned char FIELD_BYTES[16] = {0, 1, 1, 2, 1, 2, 2, 3, 2, 3, 3, 4, 3, 4, 4, 5};
    uint32_t pos = 0;
    while (pos < length) {
        unsigned char b = data[pos++];
        if (b == 0) {
            std::fill(std::begin(used), std::end(used), false);
            continue;
        }
        int channel = (b - 1) & 63;
        if (b & 128) {
            if (pos >= length)
                return false;
            masks[channel] = data[pos++];
        }
        unsigned char mask = masks[channel];
        pos += FIELD_BYTES[mask & 15];
        if (pos > length)
            return false;
        if (mask) {
            if (used[channel])
                return false;
            used[channel] = true;
        }
    }
    return true;
}

// A sample's data as the library reads it: all of it in the file. Compressed
// data is a run of blocks, each a 16-bit length and that many bytes, and every
// sample takes at least one bit of its block: the library allocates what the
// header claims before it reads, so a header must not claim more than the
// file holds.
bool sample_is_sound(const unsigned char *m, uint32_t size, uint32_t header)
{
    const unsigned char *h = m + header;
    unsigned flags = h[0x12];
    uint32_t length = get32(h + 0x30), c5_speed = get32(h + 0x3c), data = get32(h + 0x48);
    if (!(flags & IT_SAMPLE_PRESENT) || length == 0)
        return true; // the library leaves it out
    if (c5_speed == 0)
        return false; // divides by zero when played
    bool wide = flags & IT_SAMPLE_16BIT;
    if (!(flags & IT_SAMPLE_PACKED))
        return within(data, uint64_t(length) * (wide ? 2 : 1), size);
    if (flags & IT_SAMPLE_STEREO)
        return false; // the library ends the program on these
    uint32_t per_block = wide ? IT_PACKED_BLOCK_16 : IT_PACKED_BLOCK_8;
    uint64_t pos = data;
    for (uint32_t left = length; left > 0;) {
        if (!within(pos, 2, size))
            return false;
        uint32_t block = get16(m + pos), samples = std::min(left, per_block);
        if (!within(pos + 2, block, size) || uint64_t(block) * 8 < samples)
            return false;
        pos += 2 + block;
        left -= samples;
    }
    return true;
}

// The library plays a tune through once while it loads it, to learn its
// length, and stops only where the tune starts over: one that takes longer
// than this (a damaged tempo, speed or row count can stretch it to days) would
// keep start-up waiting.
const long TUNE_SECONDS_MAX = 600;
// Nor may playing a file's tunes through take the library longer than this, in
// seconds of the processor: a tiny loop played at a huge pitch costs it a step
// for every pass round the loop, and a tune of a few hundred bytes can keep it
// busy for minutes. The game's own three take a hundredth of a second each.
const double TUNE_PLAY_THROUGH_CPU_MAX = 3.0;
// When the file being checked has used up that time (set as its check starts).
double tune_cpu_end = 0;

double thread_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

bool tune_comes_round(DUH *duh)
{
    DUH_SIGRENDERER *r = duh_start_sigrenderer(duh, 0, 1, 0);
    DUMB_IT_SIGRENDERER *it = r ? duh_get_it_sigrenderer(r) : nullptr;
    if (!it) {
        duh_end_sigrenderer(r);
        return false;
    }
    dumb_it_set_loop_callback(it, dumb_it_callback_terminate, nullptr);
    dumb_it_set_xm_speed_zero_callback(it, dumb_it_callback_terminate, nullptr);
    // Song time runs at 65536 to the second, the rate the library's own
    // play-through uses; nothing is mixed. A 64th of a second at a time, so
    // that a costly tune is caught soon.
    const long step = 65536L / 64;
    bool ended = false, too_costly = false;
    for (long played = 0; !ended && !too_costly && played < TUNE_SECONDS_MAX * 65536L; played += step) {
        ended = duh_sigrenderer_generate_samples(r, 1.0f, 1.0f, step, nullptr) < step;
        too_costly = thread_cpu_seconds() > tune_cpu_end;
    }
    duh_end_sigrenderer(r);
    return ended && !too_costly;
}

bool module_is_sound(const unsigned char *m, uint32_t size)
{
    if (size < IT_HEADER_SIZE || std::memcmp(m, "IMPM", 4) != 0)
        return false;
    uint32_t orders = get16(m + 32), instruments = get16(m + 34), samples = get16(m + 36),
             patterns = get16(m + 38), cmwt = get16(m + 42);
    unsigned tempo = m[51];
    if (orders == 0 || instruments > 256 || samples > 256 || patterns > 256 || tempo == 0)
        return false; // no song, or a tempo that divides by zero
    uint32_t table = IT_HEADER_SIZE + orders;
    if (!within(table, 4 * (instruments + samples + patterns), size))
        return false;
    for (uint32_t i = 0; i < instruments && cmwt >= 0x200; i++) {
        uint64_t at = uint64_t(get32(m + table + 4 * i)) + IT_INSTRUMENT_ENVELOPES;
        if (!within(at, 3 * IT_ENVELOPE_SIZE, size))
            return false;
        for (int e = 0; e < 3; e++) {
            if (m[at + e * IT_ENVELOPE_SIZE + 1] > IT_ENVELOPE_NODES_MAX)
                return false; // the library would write past its envelope tables
        }
    }
    table += 4 * instruments;
    for (uint32_t i = 0; i < samples; i++) {
        uint32_t at = get32(m + table + 4 * i);
        if (!within(at, IT_SAMPLE_HEADER_SIZE, size) || !sample_is_sound(m, size, at))
            return false;
    }
    table += 4 * samples;
    for (uint32_t i = 0; i < patterns; i++) {
        uint32_t at = get32(m + table + 4 * i);
        if (at == 0)
            continue; // an empty pattern
        if (!within(at, IT_PATTERN_HEADER_SIZE, size))
            return false;
        uint32_t length = get16(m + at);
        if (!within(uint64_t(at) + IT_PATTERN_HEADER_SIZE, length, size) ||
            !pattern_is_sound(m + at + IT_PATTERN_HEADER_SIZE, length))
            return false;
    }
    // Whatever else the library refuses, it refuses here, before the real load.
    DUMBFILE *f = dumbfile_open_memory(reinterpret_cast<const char *>(m), long(size));
    if (!f)
        return false;
    DUH *duh = dumb_read_it_quick(f);
    dumbfile_close(f);
    if (!duh)
        return false;
    bool comes_round = tune_comes_round(duh);
    unload_duh(duh);
    return comes_round;
}

// Are the next `bytes` bytes of the chunk there? They are read, not skipped:
// skipping through compressed data goes on past its end as long as asked.
bool chunk_holds(PACKFILE *chunk, long bytes, std::vector<unsigned char> *kept = nullptr)
{
    unsigned char block[65536];
    while (bytes > 0) {
        long want = std::min(long(sizeof block), bytes);
        long got = pack_fread(block, want, chunk);
        if (got != want)
            return false;
        if (kept)
            kept->insert(kept->end(), block, block + got);
        bytes -= got;
    }
    return true;
}

// One object's data, read through the chunk reader; `size` is what the loader
// will hand to the object's reader.
bool object_is_whole(PACKFILE *chunk, long type, long size)
{
    if (size < 0)
        return false;
    if (type == DAT_BITMAP) {
        if (size < 6)
            return false;
        int bits = static_cast<int16_t>(pack_mgetw(chunk)), w = pack_mgetw(chunk), h = pack_mgetw(chunk);
        int bytes = bits == 8 ? 1 : (bits == 15 || bits == 16) ? 2 : (bits == 24 || bits == 32) ? 3
                    : bits == -32 ? 4 : 0;
        return bytes > 0 && w >= 0 && h >= 0 && 6 + long(w) * h * bytes == size &&
               chunk_holds(chunk, size - 6);
    }
    if (type == DAT_SAMPLE) {
        if (size < 8)
            return false;
        int bits = static_cast<int16_t>(pack_mgetw(chunk));
        pack_mgetw(chunk); // frequency
        long length = pack_mgetl(chunk);
        int channels = bits < 0 ? 2 : 1;
        bits = bits < 0 ? -bits : bits;
        return (bits == 8 || bits == 16) && length >= 0 &&
               8 + length * channels * (bits == 16 ? 2 : 1) == size && chunk_holds(chunk, size - 8);
    }
    if (type == DUMB_DAT_IT) {
        std::vector<unsigned char> module;
        if (!chunk_holds(chunk, size, &module))
            return false;
        return module_is_sound(module.data(), uint32_t(size));
    }
    // Anything else is read as plain bytes: they must be there.
    return chunk_holds(chunk, size);
}

// A packed datafile ("slh!") is unpacked through a window of 4096 bytes of
// which the library sets only the first 4078 to zero before it starts: a
// stream that copies from the other 18 before it has written them unpacks
// into whatever that memory held before, so the loader could see other data
// than this check. Such a file is turned away; a stream that copies only what
// it wrote, or the zeros, unpacks the same every time.
bool unpacks_the_same_every_time(const char *name)
{
    enum { WINDOW = 4096, LONGEST_COPY = 18, SHORTEST_COPY = 2 };
    FILE *f = std::fopen(name, "rb");
    if (!f)
        return false;
    unsigned char magic[4] = {0};
    bool same = true;
    if (std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "slh!", 4) == 0) {
        std::vector<bool> written(WINDOW, false);
        std::fill(written.begin(), written.end() - LONGEST_COPY, true);
        int r = WINDOW - LONGEST_COPY;
        unsigned flags = 0;
        for (;;) {
            if (((flags >>= 1) & 256) == 0) {
                int c = std::fgetc(f);
                if (c == EOF)
                    break;
                flags = unsigned(c) | 0xFF00;
            }
            if (flags & 1) {
                if (std::fgetc(f) == EOF)
                    break;
                written[r] = true;
                r = (r + 1) & (WINDOW - 1);
                continue;
            }
            int i = std::fgetc(f), j = std::fgetc(f);
            if (i == EOF || j == EOF)
                break;
            i |= (j & 0xF0) << 4;
            j = (j & 0x0F) + SHORTEST_COPY;
            for (int k = 0; same && k <= j; k++) {
                same = written[(i + k) & (WINDOW - 1)];
                written[r] = true;
                r = (r + 1) & (WINDOW - 1);
            }
            if (!same)
                break;
        }
    }
    std::fclose(f);
    return same;
}

bool datafile_is_whole(const char *name)
{
    if (!unpacks_the_same_every_time(name))
        return false;
    tune_cpu_end = thread_cpu_seconds() + TUNE_PLAY_THROUGH_CPU_MAX;
    PACKFILE *f = pack_fopen(name, F_READ_PACKED);
    if (!f)
        return false;
    auto id = [](const char *s) { return DAT_ID(s[0], s[1], s[2], s[3]); };
    bool ok = pack_mgetl(f) == id("ALL.");
    long count = ok ? pack_mgetl(f) : 0;
    ok = ok && count > 0 && count < 100000;
    for (long i = 0; ok && i < count; i++) {
        // The loader keeps the type in an int.
        int32_t type = int32_t(pack_mgetl(f));
        while (ok && type == DAT_PROPERTY) {
            // A property whose id is DAT_END would end the object's list of
            // properties early, and the library would lose the ones after it.
            int32_t property = int32_t(pack_mgetl(f));
            long size = pack_mgetl(f);
            ok = property != DAT_END && size >= 0 && size < (1L << 20) &&
                 pack_fseek(f, int(size)) == 0;
            type = ok ? int32_t(pack_mgetl(f)) : 0;
        }
        // DAT_END is also what the empty slots of the library's table of
        // readers hold: an object of that type would be read by no reader at all.
        ok = ok && !pack_feof(f) && type != DAT_END && type != DAT_FILE && type != DAT_FONT &&
             type != DAT_MIDI && type != DAT_RLE_SPRITE && type != DAT_C_SPRITE &&
             type != DAT_XC_SPRITE;
        PACKFILE *chunk = ok ? pack_fopen_chunk(f, FALSE) : nullptr;
        if (!chunk) {
            ok = false;
            break;
        }
        // An object packed on its own is unpacked through a window of its own,
        // with the same 18 bytes left as they were: it is turned away (the
        // game's datafiles are never packed object by object). The size that
        // the loader hands to the object's reader is the unpacked size written
        // for it (its stored size is not used).
        ok = !(chunk->normal.flags & PACKFILE_FLAG_PACK) &&
             object_is_whole(chunk, type, chunk->normal.todo);
        pack_fclose_chunk(chunk);
    }
    pack_fclose(f);
    return ok;
}

void report_unreadable(const char *name)
{
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir))
        std::snprintf(dir, sizeof dir, ".");
    std::string file = std::string("\"") + name + "\"";
    std::string text = "No se ha podido leer " + file + " en " + dir + ".\nCould not read " +
                       file + " in " + dir + ".";
    std::fprintf(stderr, "%s\n", text.c_str());
    allegro_message("%s", text.c_str());
}

// Each stage's counts become the end of its slice of the tables, in 16-bit
// arithmetic. The table is written nowhere else, so this must happen once.
void convert_stage_table()
{
    static bool converted = false;
    if (converted)
        return;
    converted = true;
    for (int i = 1; i < STAGE_COUNT; i++) {
        stage_table[i].cell_bytes = uint16_t(stage_table[i].cell_bytes + stage_table[i - 1].cell_bytes);
        stage_table[i].enemy_records =
            uint16_t(stage_table[i].enemy_records + stage_table[i - 1].enemy_records);
    }
}

void destroy_enemy_tiles()
{
    for (BITMAP *&tile : enemy_tiles) {
        if (tile)
            destroy_bitmap(tile);
        tile = nullptr;
    }
}

} // namespace

DATAFILE *load_game_datafile(const char *name, int objects, int type)
{
    DATAFILE *data = datafile_is_whole(name) ? load_datafile(name) : nullptr;
    bool complete = data != nullptr;
    for (int i = 0; complete && i < objects; i++)
        complete = data[i].type == type;
    if (!complete) {
        if (data)
            unload_datafile(data);
        report_unreadable(name);
        return nullptr;
    }
    return data;
}

DATAFILE *load_full_pictures()
{
    DATAFILE *pictures = load_game_datafile("imgt.dat", IMGT_COUNT, DAT_BITMAP);
    if (!pictures)
        std::exit(1);
    return pictures;
}

BITMAP *object_bitmap(int i)
{
    return static_cast<BITMAP *>(object_data[i].dat);
}

bool load_game_data()
{
    DATAFILE *creatures = load_game_datafile("enemigos.dat", 1, DAT_BITMAP);
    if (!creatures)
        return false;
    BITMAP *sheet = static_cast<BITMAP *>(creatures[0].dat);
    for (int n = 0; n < ENEMY_TILE_COUNT; n++) {
        enemy_tiles[n] = create_bitmap(TILE_SIZE, TILE_SIZE);
        int x = ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n % ENEMY_SHEET_COLUMNS);
        int y = ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n / ENEMY_SHEET_COLUMNS);
        blit(sheet, enemy_tiles[n], x, y, 0, 0, TILE_SIZE, TILE_SIZE);
    }
    unload_datafile(creatures);

    convert_stage_table();

    object_data = load_game_datafile("obj.dat", OBJ_COUNT, DAT_BITMAP);
    if (!object_data) {
        destroy_enemy_tiles();
        return false;
    }
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
    return true;
}

void free_game_data()
{
    destroy_enemy_tiles();
    // The floor tiles that the play leaves are sub-bitmaps of "obj.dat"'s
    // sheets: they go first.
    free_play_resources();
    if (object_data)
        unload_datafile(object_data);
    object_data = nullptr;
}
