#pragma once

#include <atomic>
#include <exception>
#include <functional>

namespace vb {

// How far a long job on a worker thread has got, and whether it was asked to stop. The
// user-interface thread reads it while the worker writes it (pages of a report, or steps of
// another job).
struct TaskProgress {
    std::atomic<int> done{0};        // pages laid out, written or printed so far
    std::atomic<int> total{0};       // pages in all; 0 while not known
    std::atomic<bool> cancelled{false};

    // Counts one more page; throws TaskCancelled when the job was asked to stop.
    void pageDone();
};

// Thrown inside a job that was asked to stop.
struct TaskCancelled {};

// Runs |work| on a worker thread of the program's own pool, then |done| (if given) on the
// thread of the user interface (queued, from its event loop) with whatever |work| threw, or
// null when it ended normally. |work| must not touch widgets; whatever it shares with |done|
// it passes through captured state, which |done| reads after |work| has finished and let
// go of what it captured.
void runInBackground(std::function<void()> work, std::function<void(std::exception_ptr)> done = {});

// Processes events until |finished| returns true (the end of a job started with
// runInBackground); for callers that need the result before going on.
void waitFor(const std::function<bool()>& finished);

// Ends the worker threads: the jobs queued run to their end, then the work given to
// atWorkersEnd, then every thread ends and is joined, so that what a thread keeps of its
// own (the cipher library's state of each thread) is released before this returns. Runs
// when the application object is destroyed; a later job starts the workers again.
void stopWorkers();

// Adds |work| to what stopWorkers runs on a worker thread once the jobs are done and before
// the threads end: for what jobs keep between them on the workers (an archive connection),
// let go on a worker thread.
void atWorkersEnd(std::function<void()> work);

} // namespace vb
