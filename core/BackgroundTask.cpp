#include "core/BackgroundTask.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vb {

namespace {

// The worker threads. They are the program's own and joined when they end: a thread that
// has been joined has also run the destructors of its thread-local state, where libraries
// (the cipher's among them) free what they keep for each thread. Threads are started as
// jobs need them, up to one per core, and wait for further jobs until stopped.
class WorkerPool {
public:
    void start(std::function<void()> task)
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        if (m_queue.size() > m_waiting && m_threads.size() < maxThreads())
            m_threads.emplace_back([this] { serve(); });
        else
            m_wake.notify_one();
    }

    void addEndWork(std::function<void()> work)
    {
        std::lock_guard lock(m_mutex);
        m_endWork.push_back(std::move(work));
    }

    void stop()
    {
        std::unique_lock lock(m_mutex);
        if (m_threads.empty())
            return;
        waitUntilDone(lock);
        // Jobs are done: what they keep between them is let go on a worker, one thing
        // after the other.
        const auto endWork = m_endWork;
        lock.unlock();
        for (const auto& work : endWork)
            start(work);
        lock.lock();
        waitUntilDone(lock);
        m_stopping = true;
        m_wake.notify_all();
        std::vector<std::thread> threads = std::move(m_threads);
        m_threads.clear();
        lock.unlock();
        for (std::thread& t : threads)
            t.join();
        lock.lock();
        m_stopping = false;
    }

private:
    static size_t maxThreads() { return size_t(std::max(2, QThread::idealThreadCount())); }

    void waitUntilDone(std::unique_lock<std::mutex>& lock)
    {
        m_done.wait(lock, [this] { return m_queue.empty() && m_running == 0; });
    }

    void serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_queue.empty()) {
                std::function<void()> task = std::move(m_queue.front());
                m_queue.pop_front();
                ++m_running;
                lock.unlock();
                task();
                task = nullptr; // what it captured is let go here, on the worker
                lock.lock();
                --m_running;
                if (m_queue.empty() && m_running == 0)
                    m_done.notify_all();
                continue;
            }
            if (m_stopping)
                return;
            ++m_waiting;
            m_wake.wait(lock);
            --m_waiting;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job was queued, or the pool stops
    std::condition_variable m_done; // no job queued or running
    std::deque<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_endWork;
    std::vector<std::thread> m_threads;
    size_t m_waiting = 0; // threads waiting for a job
    int m_running = 0;
    bool m_stopping = false;
};

// Never destroyed: the threads are joined by stopWorkers, not by the end of the process.
WorkerPool& pool()
{
    static WorkerPool* const s_pool = new WorkerPool;
    return *s_pool;
}

void stopWorkersAtExit()
{
    stopWorkers();
}

} // namespace

void TaskProgress::pageDone()
{
    if (cancelled.load())
        throw TaskCancelled{};
    done.fetch_add(1);
}

void runInBackground(std::function<void()> work, std::function<void(std::exception_ptr)> done)
{
    QObject* ui = QCoreApplication::instance();
    // The workers end with the application object, whose event loop shows the results.
    static QObject* s_stopsWith = nullptr;
    if (ui != s_stopsWith) {
        qAddPostRoutine(stopWorkersAtExit);
        s_stopsWith = ui;
    }
    pool().start([work = std::move(work), done = std::move(done), ui]() mutable {
        std::exception_ptr failure;
        {
            // Whatever |work| holds is let go here, before |done| runs.
            const auto job = std::move(work);
            try {
                job();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (done)
            QMetaObject::invokeMethod(
                ui, [done = std::move(done), failure] { done(failure); }, Qt::QueuedConnection);
    });
}

void waitFor(const std::function<bool()>& finished)
{
    while (!finished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void stopWorkers()
{
    pool().stop();
}

void atWorkersEnd(std::function<void()> work)
{
    pool().addEndWork(std::move(work));
}

} // namespace vb
