#include "runtime/core/roomahead.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <vector>

namespace pelmo {

namespace {

class RoomThread {
public:
    // Never destroyed: its thread runs until the process ends.
    static RoomThread& instance() {
        static auto* room = new RoomThread;
        return *room;
    }

    bool wake(RoomMaker maker) {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (!start()) return false;
            if (std::find(m_woken.begin(), m_woken.end(), maker) != m_woken.end()) return true;
            m_woken.push_back(maker);
        }
        m_wake.notify_one();
        return true;
    }

    void writeIn(void* p, size_t bytes) {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (!start()) return;
            m_from = static_cast<char*>(p);
            m_to = m_from + bytes;
        }
        m_wake.notify_one();
    }

    void forget(void* p, size_t bytes) noexcept {
        const auto* from = static_cast<const char*>(p);
        const char* to = from + bytes;
        // The step being written in ends before the room goes.
        const std::lock_guard<std::mutex> writing(m_writing);
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_from < to && from < m_to) m_from = m_to = nullptr;
    }

private:
    static constexpr size_t kStep = size_t(256) << 10;  // pages written in at a time: 64 of 4 KB

    // With m_lock held.
    bool start() {
        if (m_started) return true;
        try {
            std::thread(&RoomThread::run, this).detach();
        } catch (const std::system_error&) {
            return false;
        }
        m_started = true;
        return true;
    }

    void run() {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_woken.empty() || m_from < m_to; });
            // Makers first: the blocks a list takes next, then the room of the list itself.
            if (!m_woken.empty()) {
                const RoomMaker maker = m_woken.front();
                m_woken.erase(m_woken.begin());
                lock.unlock();
                maker();
                lock.lock();
                continue;
            }
            lock.unlock();
            {
                const std::lock_guard<std::mutex> writing(m_writing);
                char* from = nullptr;
                size_t bytes = 0;
                {
                    const std::lock_guard<std::mutex> again(m_lock);
                    if (m_from < m_to) {
                        from = m_from;
                        bytes = std::min(kStep, size_t(m_to - m_from));
                        m_from += bytes;
                    }
                }
                if (bytes > 0) writeInPages(from, bytes);
            }
            lock.lock();
        }
    }

    // The pages faulted in writable, what they hold kept; nothing where the system cannot.
    static void writeInPages(char* from, size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
        const auto page = std::uintptr_t(4096);
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(from) & ~(page - 1);
        ::madvise(reinterpret_cast<void*>(start), reinterpret_cast<std::uintptr_t>(from) + bytes - start,
                  MADV_POPULATE_WRITE);
#else
        (void)from;
        (void)bytes;
#endif
    }

    std::mutex m_lock;
    std::mutex m_writing;  // held while a step is written in
    std::condition_variable m_wake;
    std::vector<RoomMaker> m_woken;
    char* m_from = nullptr;  // the range still to write in
    char* m_to = nullptr;
    bool m_started = false;
};

}  // namespace

bool wakeRoomMaker(RoomMaker maker) { return RoomThread::instance().wake(maker); }

void writeInAhead(void* p, size_t bytes) { RoomThread::instance().writeIn(p, bytes); }

void forgetWriteIn(void* p, size_t bytes) noexcept { RoomThread::instance().forget(p, bytes); }

}  // namespace pelmo
