/*
 * Checks when present_frame returns and what it copies. The tests call frame_tick themselves, so
 * they decide when frame_ready is set, and a memory bitmap stands in as the screen so that its
 * pixels can be read back. The last test uses frame_observer, which takes over both the wait and
 * the copy.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "harness.h"
#include "video.h"

namespace {

class FramePacing : public ::testing::Test {
protected:
    BITMAP *frame = nullptr;
    BITMAP *screen_bitmap = nullptr;

    void SetUp() override
    {
        start_headless_allegro(32);
        frame = create_bitmap(640, 480);
        screen_bitmap = create_bitmap(640, 480);
        clear_to_color(screen_bitmap, 0);
        screen = screen_bitmap;
        video_state = VIDEO_WINDOWED;
        frame_ready = 0;
    }
    void TearDown() override
    {
        // Cleared first, so that the global never points at a destroyed bitmap.
        screen = nullptr;
        destroy_bitmap(frame);
        destroy_bitmap(screen_bitmap);
    }
};

TEST_F(FramePacing, AFrameReadyAtOnceIsCopiedWholeAndTheFlagCleared)
{
    clear_to_color(frame, makecol(10, 200, 30));
    // The last pixel gets its own colour, so a copy that stops short of the far corner is noticed.
    putpixel(frame, 639, 479, makecol(255, 255, 255));
    frame_tick();
    present_frame(frame);
    EXPECT_EQ(frame_ready, 0);
    EXPECT_EQ(getpixel(screen, 0, 0), makecol(10, 200, 30));
    EXPECT_EQ(getpixel(screen, 639, 479), makecol(255, 255, 255));
}

TEST_F(FramePacing, TicksMissedDuringALongFrameAreLostNotCounted)
{
    // Three ticks came while the frame was being drawn: it is shown at once...
    frame_tick();
    frame_tick();
    frame_tick();
    present_frame(frame);
    EXPECT_EQ(frame_ready, 0);

    // ...and the next frame still waits for a tick of its own.
    std::atomic<bool> ticked{false};
    std::thread timer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // Set before the tick, so it is already true when the tick lets present_frame return.
        ticked = true;
        frame_tick();
    });
    present_frame(frame);
    // Must come before the join: after it the flag would be true whether or not the present had
    // waited.
    EXPECT_TRUE(ticked) << "the present returned before any tick came";
    timer.join();
}

TEST_F(FramePacing, TheObserverReplacesTheWaitAndTheCopy)
{
    // Static, so the lambda can use them without a capture. They are reset below because statics
    // keep their values.
    static int frames_seen;
    static int ticks_seen;
    static BITMAP *last;
    frames_seen = ticks_seen = 0;
    frame_observer = [](BITMAP *b) {
        // A bitmap means a presented frame, null a bare wait for a tick.
        if (b) {
            frames_seen++;
            last = b;
        } else {
            ticks_seen++;
        }
    };
    clear_to_color(frame, makecol(200, 0, 0));
    present_frame(frame); // no tick pending: would spin for ever without the observer
    wait_frame_tick();
    // The observer is global, and the other tests need the real wait and copy.
    frame_observer = nullptr;
    EXPECT_EQ(frames_seen, 1);
    EXPECT_EQ(ticks_seen, 1);
    EXPECT_EQ(last, frame);
    EXPECT_EQ(getpixel(screen, 0, 0), 0) << "nothing was copied to the screen";
}

} // namespace
