#include "runtime/core/roomahead.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/mman.h>
#include <thread>

using namespace pelmo;

namespace {

std::atomic<int> g_runs{0};
std::atomic<bool> g_hold{false};

void countedMaker() {
    while (g_hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++g_runs;
}

void doneMaker() {}

// Waits until the room thread has run what was woken before (makers run in the order woken).
void waitForRoomThread() {
    static std::atomic<bool> done{false};
    done = false;
    ASSERT_TRUE(wakeRoomMaker([] { done = true; }));
    for (int i = 0; i < 5000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(done);
}

}  // namespace

// A maker woken many times before it runs runs once; woken again after it ran, it runs again.
TEST(RoomAhead, AMakerWokenManyTimesBeforeItRunsRunsOnce) {
    ASSERT_TRUE(wakeRoomMaker(doneMaker));
    waitForRoomThread();
    g_runs = 0;
    g_hold = true;
    ASSERT_TRUE(wakeRoomMaker(countedMaker));  // runs, and waits
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(wakeRoomMaker(countedMaker));
    g_hold = false;
    waitForRoomThread();
    EXPECT_EQ(g_runs.load(), 2);  // the run it was in, and one for the ten wakes meanwhile
}

// Room written in ahead keeps what its pages hold, written before or meanwhile, and a range forgotten
// before its room goes is no longer touched.
TEST(RoomAhead, RoomWrittenInAheadKeepsWhatItHolds) {
    constexpr size_t kBytes = size_t(4) << 20;
    void* p = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(p);
    for (size_t o = 0; o < kBytes / 2; o += 1000) bytes[o] = static_cast<unsigned char>(o / 1000 + 1);
    writeInAhead(bytes + 100, kBytes - 200);
    for (size_t o = (kBytes / 2 + 999) / 1000 * 1000; o < kBytes; o += 1000)
        bytes[o] = static_cast<unsigned char>(o / 1000 + 1);
    waitForRoomThread();
    forgetWriteIn(p, kBytes);
    for (size_t o = 0; o < kBytes; ++o)
        ASSERT_EQ(bytes[o], o % 1000 == 0 ? static_cast<unsigned char>(o / 1000 + 1) : 0) << o;
    ::munmap(p, kBytes);
    // A range forgotten at once, its room gone.
    void* q = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(q, MAP_FAILED);
    writeInAhead(q, kBytes);
    forgetWriteIn(q, kBytes);
    ::munmap(q, kBytes);
    waitForRoomThread();
}
