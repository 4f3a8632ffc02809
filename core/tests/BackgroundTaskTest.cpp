#include "core/BackgroundTask.h"
#include "core/Error.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vb;

namespace {

// What a library keeps for each thread, freed as the thread ends (after the thread's own
// work, as the cipher library frees its state): slowly, so that a stop that did not wait
// for the thread's end would come back first.
std::atomic<int> s_kept{0};
std::atomic<int> s_released{0};

struct PerThread {
    PerThread() { ++s_kept; }
    ~PerThread()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++s_released;
    }
};

void useThreadState()
{
    thread_local PerThread state;
    (void)state;
}

// The work given for the end: on which thread it ran, and how many jobs were done by then.
std::atomic<int> s_jobsDone{0};
std::atomic<int> s_jobsDoneAtEnd{-1};
std::thread::id s_endThread;

// When the workers stop, the jobs queued run first, then the work given for the end on a
// worker thread, and every thread has ended, its own state released, before the stop
// returns; a job after the stop starts the workers again.
TEST(BackgroundTask, StoppingTheWorkersEndsEveryThreadAfterItsJobs)
{
    atWorkersEnd([] {
        s_endThread = std::this_thread::get_id();
        s_jobsDoneAtEnd = s_jobsDone.load();
    });
    const int jobs = 8;
    for (int i = 0; i < jobs; ++i)
        runInBackground([] {
            useThreadState();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++s_jobsDone;
        });
    stopWorkers();
    EXPECT_EQ(s_jobsDone.load(), jobs);
    EXPECT_EQ(s_jobsDoneAtEnd.load(), jobs);
    EXPECT_NE(s_endThread, std::this_thread::get_id());
    EXPECT_GE(s_kept.load(), 1);
    EXPECT_EQ(s_released.load(), s_kept.load());

    bool finished = false;
    runInBackground([] { ++s_jobsDone; }, [&](const std::exception_ptr&) { finished = true; });
    waitFor([&] { return finished; });
    EXPECT_EQ(s_jobsDone.load(), jobs + 1);
}

// Whatever a job throws reaches the step that shows its end, which can say what failed.
TEST(BackgroundTask, WhatAJobThrowsReachesItsEndStep)
{
    std::exception_ptr failure;
    bool finished = false;
    runInBackground([] { throw std::bad_alloc(); },
                    [&](const std::exception_ptr& f) {
                        failure = f;
                        finished = true;
                    });
    waitFor([&] { return finished; });
    EXPECT_EQ(describeFailure(failure), QStringLiteral("Il lavoro non è stato completato: memoria insufficiente."));
}

} // namespace
