#include <aldumb.h>
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "data.h"
#include "datafile_writer.h"
#include "harness.h"
#include "it_writer.h"
#include "play_state.h"
#include "stage_list.h"
#include "stages/stages.h"

namespace {

// A creature sheet whose every pixel tells where it lies: red the low byte of
// x, green the low byte of y, blue their high bits.
void write_sheet(const std::string &path)
{
    const int w = 502, h = 302;
    std::vector<uint32_t> px(size_t(w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[size_t(y * w + x)] = uint32_t((x & 255) << 16 | (y & 255) << 8 | (x >> 8) | (y >> 8) << 4);
    DatafileWriter d;
    d.add_bitmap("sheet", w, h, px);
    ASSERT_TRUE(d.write(path));
}

int sheet_x(int c)
{
    return getr32(c) | (getb32(c) & 15) << 8;
}

int sheet_y(int c)
{
    return getg32(c) | (getb32(c) >> 4) << 8;
}

void write_objects(const std::string &path, int count = OBJ_COUNT)
{
    DatafileWriter d;
    for (int i = 0; i < count; i++) {
        bool sheet = i >= OBJ_WALL_TILES && i <= OBJ_UNPAINTED_TILES;
        int w = sheet ? 480 : 48, h = sheet ? 192 : 48;
        d.add_bitmap("o" + std::to_string(i), w, h, std::vector<uint32_t>(size_t(w * h), uint32_t(i)));
    }
    ASSERT_TRUE(d.write(path));
}

class Data : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_headless_allegro(32);
        dir = fresh_test_dir("data");
        ASSERT_EQ(chdir(dir.c_str()), 0);
        write_sheet("enemigos.dat");
        write_objects("obj.dat");
    }
    std::string dir;
};

TEST_F(Data, TheSixtyTilesAreCutOnTheFiftyPixelPitch)
{
    ASSERT_TRUE(load_game_data());
    for (int n = 0; n < ENEMY_TILE_COUNT; n++) {
        BITMAP *t = enemy_tiles[n];
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->w, 48);
        ASSERT_EQ(t->h, 48);
        int x0 = 2 + 50 * (n % 10), y0 = 2 + 50 * (n / 10);
        for (int p : {0, 47}) {
            EXPECT_EQ(sheet_x(getpixel(t, p, p)), x0 + p) << "tile " << n;
            EXPECT_EQ(sheet_y(getpixel(t, p, p)), y0 + p) << "tile " << n;
        }
    }
    EXPECT_EQ(sheet_x(getpixel(enemy_tiles[13], 0, 0)), 152);
    EXPECT_EQ(sheet_y(getpixel(enemy_tiles[13], 0, 0)), 52);
    EXPECT_EQ(sheet_x(getpixel(enemy_tiles[59], 0, 0)), 452);
    EXPECT_EQ(sheet_y(getpixel(enemy_tiles[59], 0, 0)), 252);
    free_game_data();
}

// The stored counts come from the stage list: the table itself holds them only
// until the first load of the run, which an earlier test may have made.
TEST_F(Data, TheStageTableBecomesRunningTotalsOnce)
{
    uint16_t bytes0 = uint16_t(STAGE_LIST[0].cell_bytes), records0 = uint16_t(STAGE_LIST[0].enemy_records);
    unsigned bytes = 0, records = 0;
    std::vector<unsigned> ends_bytes, ends_records;
    for (int s = 0; s < STAGE_COUNT; s++) {
        bytes += unsigned(STAGE_LIST[s].cell_bytes);
        records += unsigned(STAGE_LIST[s].enemy_records);
        ends_bytes.push_back(bytes);
        ends_records.push_back(records);
    }
    ASSERT_TRUE(load_game_data());
    EXPECT_EQ(stage_table[0].cell_bytes, bytes0);
    EXPECT_EQ(stage_table[0].enemy_records, records0);
    for (int s = 0; s < STAGE_COUNT; s++) {
        EXPECT_EQ(stage_table[s].cell_bytes, ends_bytes[s]) << "stage " << s;
        EXPECT_EQ(stage_table[s].enemy_records, ends_records[s]) << "stage " << s;
    }
    EXPECT_EQ(stage_table[39].cell_bytes, 6053);
    EXPECT_EQ(stage_table[39].enemy_records, 376);
    free_game_data();

    // A second load in the same run leaves the totals as they are.
    ASSERT_TRUE(load_game_data());
    EXPECT_EQ(stage_table[39].cell_bytes, 6053);
    EXPECT_EQ(stage_table[1].cell_bytes, ends_bytes[1]);
    free_game_data();
}

TEST_F(Data, ObjectsStayLoadedAndTheStandingBlenderIsSelected)
{
    set_trans_blender(0, 0, 0, 20);
    ASSERT_TRUE(load_game_data());
    ASSERT_NE(object_data, nullptr);
    EXPECT_EQ(object_bitmap(OBJ_WALL_TILES)->w, 480);
    EXPECT_EQ(getpixel(object_bitmap(OBJ_LOGO), 0, 0), makecol32(0, 0, OBJ_LOGO));

    BITMAP *probe = create_bitmap(1, 1), *dst = create_bitmap(1, 1);
    clear_to_color(probe, makecol(200, 200, 200));
    clear_to_color(dst, 0);
    draw_trans_sprite(dst, probe, 0, 0);
    EXPECT_NEAR(getr32(getpixel(dst, 0, 0)), 200 * 180 / 255, 1);
    destroy_bitmap(probe);
    destroy_bitmap(dst);
    free_game_data();
}

TEST_F(Data, AMissingOrShortDatafileIsReportedAndNothingIsKept)
{
    const struct {
        const char *missing;
        int objects;
    } cases[] = {{"enemigos.dat", 0}, {"obj.dat", 0}, {"obj.dat", OBJ_COUNT - 1}};
    for (const auto &c : cases) {
        write_sheet("enemigos.dat");
        write_objects("obj.dat");
        if (c.objects)
            write_objects(c.missing, c.objects);
        else
            unlink(c.missing);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(load_game_data()) << c.missing;
        testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("\"") + c.missing + "\""), std::string::npos) << err;
        EXPECT_NE(err.find(dir), std::string::npos) << err;
        EXPECT_EQ(object_data, nullptr);
        for (BITMAP *t : enemy_tiles)
            EXPECT_EQ(t, nullptr);
    }
}

TEST_F(Data, ADatafileCutShortOrDamagedIsReportedNotLoaded)
{
    // The library's own loader crashes on such files; they must be turned away
    // with the message before it sees them.
    write_objects("whole.dat");
    std::ifstream in("whole.dat", std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), {});
    auto put = [](const std::string &bytes) {
        std::ofstream("obj.dat", std::ios::binary) << bytes;
    };
    std::vector<std::string> damaged;
    for (size_t cut : {size_t(3), size_t(9), size_t(40), whole.size() / 2, whole.size() - 1})
        damaged.push_back(whole.substr(0, cut));
    std::string wrong_size = whole;
    // The low byte of the first bitmap's width: after the magics, the count, its
    // NAME property ("o0") and its type and two sizes come bits, width, height.
    wrong_size[4 + 4 + 4 + (4 + 4 + 4 + 2) + 4 + 4 + 4 + 2 + 1] ^= 0x10;
    damaged.push_back(wrong_size);
    damaged.push_back(std::string(64, '\xff'));
    for (size_t i = 0; i < damaged.size(); i++) {
        put(damaged[i]);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(load_game_data()) << "damage " << i;
        testing::internal::GetCapturedStdout();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("\"obj.dat\""), std::string::npos)
            << "damage " << i;
        EXPECT_EQ(object_data, nullptr);
    }
    put(whole);
    EXPECT_TRUE(load_game_data());
    free_game_data();
}

// A good obj.dat packed as the library's packer would, item by item: bytes as
// they stand, except that the three bytes at `copied` (if any) are given as a
// copy from the window at `from`.
std::string packed_objects(size_t copied, int from)
{
    write_objects("whole.dat");
    std::ifstream in("whole.dat", std::ios::binary);
    std::string plain((std::istreambuf_iterator<char>(in)), {});
    plain.erase(0, 4); // the plain file's "slh."
    std::string out = "slh!", group;
    int flags = 0, items = 0;
    for (size_t i = 0; i < plain.size();) {
        if (i == copied) {
            group += char(from & 0xff);
            group += char((from >> 4) & 0xf0); // and a length of 3
            i += 3;
        } else {
            flags |= 1 << items;
            group += plain[i++];
        }
        if (++items == 8 || i == plain.size()) {
            out += char(flags);
            out += group;
            group.clear();
            flags = items = 0;
        }
    }
    return out;
}

TEST_F(Data, APackedDatafileThatCopiesBytesNeverUnpackedIsReportedNotLoaded)
{
    // The library unpacks through a window of 4096 bytes, writing from 0xfee
    // on and round to 0: it sets the first 0xfee to zero but leaves the last
    // 18 as the memory held them until the stream has written them. A copy
    // from there makes the loader read other bytes at each load. Here the
    // copy gives the first three bytes of the first property's id (after
    // "ALL.", the count and "prop"), written at 0xffa while 0xffd to 0xfff are
    // not yet; the same copy from the zeros is the same at every load.
    const size_t property_id = 4 + 4 + 4;
    std::ofstream("obj.dat", std::ios::binary) << packed_objects(property_id, 0x100);
    ASSERT_TRUE(load_game_data());
    EXPECT_EQ(getpixel(object_bitmap(OBJ_LOGO), 0, 0), makecol32(0, 0, OBJ_LOGO));
    free_game_data();

    std::ofstream("obj.dat", std::ios::binary) << packed_objects(property_id, 0xffd);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(load_game_data());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"obj.dat\""), std::string::npos);
    EXPECT_EQ(object_data, nullptr);
}

// A good obj.dat whose first object ("o0", a bitmap) has its data packed on
// its own, as literal bytes in the packer's groups of eight: its first size is
// then what the file holds of it, its second the unpacked size made negative,
// as the library marks an object packed by itself. The loader would read it
// well; the check turns it away all the same (see data.cpp).
std::string first_object_packed(const std::string &whole)
{
    const size_t sizes = 30, data = sizes + 8;
    auto get32_be = [&](size_t at) {
        return uint32_t(uint8_t(whole[at])) << 24 | uint32_t(uint8_t(whole[at + 1])) << 16 |
               uint32_t(uint8_t(whole[at + 2])) << 8 | uint32_t(uint8_t(whole[at + 3]));
    };
    const uint32_t length = get32_be(sizes);
    std::string packed;
    for (size_t i = 0; i < length; i += 8) {
        size_t n = std::min<size_t>(8, length - i);
        packed += char((1 << n) - 1);
        packed += whole.substr(data + i, n);
    }
    uint32_t negative = uint32_t(-int32_t(length));
    std::string out = whole.substr(0, sizes);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(uint32_t(packed.size()) >> shift);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(negative >> shift);
    return out + packed + whole.substr(data + length);
}

TEST_F(Data, ObjectsNoReaderTakesSafelyAndPropertyListsEndingEarlyAreReportedNotLoaded)
{
    write_objects("whole.dat");
    std::ifstream in("whole.dat", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    // After "slh.", "ALL." and the count: the first object's NAME property
    // ("prop", its id, its size, "o0"), then the object's type and sizes.
    const size_t property_id = 16, type = 26;
    auto with = [&](size_t at, const char four[4]) {
        std::string bytes = whole;
        bytes.replace(at, 4, four, 4);
        return bytes;
    };
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"a type that only the empty slots of the readers' table hold", with(type, "\xff\xff\xff\xff")},
        {"a sprite, whose reader can fail", with(type, "RLE ")},
        {"a property whose id ends the list of properties", with(property_id, "\xff\xff\xff\xff")},
        {"an object packed on its own", first_object_packed(whole)},
    };
    for (const auto &c : cases) {
        std::ofstream("obj.dat", std::ios::binary) << c.bytes;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(load_game_data()) << c.what;
        testing::internal::GetCapturedStdout();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("\"obj.dat\""), std::string::npos)
            << c.what;
        EXPECT_EQ(object_data, nullptr) << c.what;
        if (object_data)
            free_game_data();
    }
    std::ofstream("obj.dat", std::ios::binary) << whole;
    ASSERT_TRUE(load_game_data());
    EXPECT_EQ(getpixel(object_bitmap(OBJ_LOGO), 0, 0), makecol32(0, 0, OBJ_LOGO));
    free_game_data();
}

uint32_t get32_le(const std::vector<uint8_t> &b, size_t at)
{
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}

// A small tune as the game's sound tools write it: one looped sample, one
// pattern of 32 rows.
std::vector<uint8_t> small_tune()
{
    ItModule m;
    m.channels = 1;
    ItSample s;
    s.data.assign(64, 4000);
    s.loop = true;
    s.loop_end = 64;
    m.samples.push_back(s);
    ItPattern p(32, 1);
    p.at(0, 0).note = IT_MIDDLE_C;
    p.at(0, 0).sample = 1;
    m.patterns.push_back(p);
    m.orders.push_back(0);
    return write_it(m);
}

bool tunes_load(const std::vector<uint8_t> &tune)
{
    DatafileWriter d;
    for (int i = 0; i < 3; i++)
        d.add_object("tune" + std::to_string(i), "IT  ", tune);
    EXPECT_TRUE(d.write("msc.dat"));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    DATAFILE *tunes = load_game_datafile("msc.dat", 3, DUMB_DAT_IT);
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    if (tunes)
        unload_datafile(tunes);
    else
        EXPECT_NE(err.find("\"msc.dat\""), std::string::npos) << err;
    return tunes != nullptr;
}

TEST_F(Data, TunesThatTheMusicLibraryMishandlesAreReportedNotLoaded)
{
    dumb_register_dat_it(DUMB_DAT_IT);
    const std::vector<uint8_t> good = small_tune();
    ASSERT_TRUE(tunes_load(good));
    // After the 192-byte header, the orders (their count at 32) and then the
    // offset of the one sample header.
    const size_t sample_header = get32_le(good, 192 + (good[32] | good[33] << 8));
    const struct {
        const char *what;
        size_t offset; // a byte set to 0, or the length the tune is cut to
        bool cut;
    } cases[] = {
        {"a tempo of 0 (a division by zero when played)", 51, false},
        {"a sample played at 0 Hz (the same)", sample_header + 0x3c, false},
        {"a sample whose data the file does not hold", good.size() - 2, true},
        {"no orders", 32, false},
    };
    for (const auto &c : cases) {
        std::vector<uint8_t> tune = good;
        if (c.cut) {
            tune.resize(c.offset);
        } else {
            tune[c.offset] = 0;
            if (c.offset == sample_header + 0x3c)
                tune[c.offset + 1] = tune[c.offset + 2] = tune[c.offset + 3] = 0;
        }
        EXPECT_FALSE(tunes_load(tune)) << c.what;
    }
}

// A short tune the library would take minutes to play through at start-up: a
// one-sample loop played at a huge pitch in every channel, each pass round the
// loop a step of its own.
TEST_F(Data, ATuneTooCostlyToPlayThroughIsReportedNotLoaded)
{
    dumb_register_dat_it(DUMB_DAT_IT);
    ItModule m;
    m.channels = 16;
    m.initial_speed = 255;
    m.initial_tempo = 255; // 2.5 s a row: 80 s in all
    ItSample s;
    s.data.assign(2, 4000);
    s.c5_speed = 9999999;
    s.loop = true;
    s.loop_begin = 1;
    s.loop_end = 2;
    m.samples.push_back(s);
    ItPattern p(32, m.channels);
    for (int c = 0; c < m.channels; c++) {
        p.at(0, c).note = 119;
        p.at(0, c).sample = 1;
    }
    m.patterns.push_back(p);
    m.orders.push_back(0);
    EXPECT_FALSE(tunes_load(write_it(m)));
}

TEST_F(Data, ShutDownWithoutAGameFreesTheTilesAndObjects)
{
    ASSERT_TRUE(load_game_data());
    free_game_data();
    EXPECT_EQ(object_data, nullptr);
    for (BITMAP *t : enemy_tiles)
        EXPECT_EQ(t, nullptr);
    EXPECT_EQ(house_map, nullptr);
}

TEST_F(Data, ShutDownAfterAGameFreesWhatTheGameLeftOnce)
{
    ASSERT_TRUE(load_game_data());
    // What a game leaves behind, and the play bitmaps as a game in progress holds them.
    house_map = static_cast<unsigned char *>(std::malloc(212));
    map_capacity = 212;
    house_bitmap = create_bitmap(1440, 336);
    back_buffer = create_bitmap(640, 480);
    play_area = create_sub_bitmap(back_buffer, 32, 44, 576, 336);
    unpainted_tile = create_sub_bitmap(object_bitmap(OBJ_UNPAINTED_TILES), 48, 0, 48, 48);
    painted_tile = create_sub_bitmap(object_bitmap(OBJ_PAINTED_TILES), 48, 0, 48, 48);
    for (int i = 0; i < 3; i++) {
        auto *node = static_cast<PaintNode *>(std::malloc(sizeof(PaintNode)));
        node->next = paint_nodes;
        paint_nodes = node;
        auto *burst = static_cast<SparkleBurst *>(std::malloc(sizeof(SparkleBurst)));
        burst->next = sparkle_bursts;
        sparkle_bursts = burst;
    }
    free_game_data();
    EXPECT_EQ(house_map, nullptr);
    EXPECT_EQ(house_bitmap, nullptr);
    EXPECT_EQ(back_buffer, nullptr);
    EXPECT_EQ(play_area, nullptr);
    EXPECT_EQ(unpainted_tile, nullptr);
    EXPECT_EQ(painted_tile, nullptr);
    EXPECT_EQ(paint_nodes, nullptr);
    EXPECT_EQ(sparkle_bursts, nullptr);
    EXPECT_EQ(object_data, nullptr);
}

} // namespace
