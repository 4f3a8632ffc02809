#include "ui/ArchiveJobs.h"

#include "core/BackgroundTask.h"
#include "core/Error.h"
#include "core/MessageService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <sqlite3.h>

namespace vb {

// What the jobs share with the worker thread: the archive's settings and the jobs'
// connection, used by one job at a time. The connection is opened and closed on a worker.
struct ArchiveJobs::Worker {
    std::optional<ArchiveSettings> settings;
    std::unique_ptr<db::Database> db;
};

namespace {

// Whether jobs run on worker threads: only with a library that lets a connection work on
// another thread; else they run on the window's thread.
bool onWorkers() { return sqlite3_threadsafe() != 0; }

// The workers of every window, so that the connections of windows still open when the
// program ends are closed on a worker thread before the workers end.
std::mutex s_workersMutex;
std::vector<std::weak_ptr<ArchiveJobs::Worker>> s_workers;

void closeOpenConnections()
{
    std::lock_guard lock(s_workersMutex);
    for (const auto& held : s_workers)
        if (const auto worker = held.lock())
            worker->db.reset();
}

void remember(const std::shared_ptr<ArchiveJobs::Worker>& worker)
{
    std::lock_guard lock(s_workersMutex);
    static bool closedAtEnd = false;
    if (!closedAtEnd) {
        atWorkersEnd(closeOpenConnections);
        closedAtEnd = true;
    }
    std::erase_if(s_workers, [](const auto& w) { return w.expired(); });
    s_workers.push_back(worker);
}

// Lets go of |worker| on a worker thread (after a job that still uses it, if any), so that
// its connection is closed there. Once the application object is gone, the workers have
// closed every connection already.
void release(std::shared_ptr<ArchiveJobs::Worker> worker)
{
    if (!worker || !worker->settings)
        return; // it never had a connection
    if (onWorkers() && QCoreApplication::instance())
        runInBackground([worker = std::move(worker)]() mutable { worker.reset(); });
}

} // namespace

ArchiveJobs::ArchiveJobs(QWidget* window, QProgressBar* bar)
    : QObject(window), m_bar(bar), m_worker(std::make_shared<Worker>())
{
}

ArchiveJobs::~ArchiveJobs()
{
    release(std::move(m_worker));
}

void ArchiveJobs::setArchive(const ArchiveSettings& settings)
{
    // A new connection for the jobs after the running one, if any, is done with the old.
    auto worker = std::make_shared<Worker>();
    worker->settings = settings;
    remember(worker);
    release(std::exchange(m_worker, std::move(worker)));
}

void ArchiveJobs::run(Job job)
{
    if (m_stopped)
        return;
    m_waiting.push_back(std::move(job));
    if (!m_running)
        startNext();
}

void ArchiveJobs::stop()
{
    m_stopped = true;
    m_waiting.clear();
    if (m_bar)
        m_bar->setVisible(false);
}

void ArchiveJobs::showBusy()
{
    if (!m_bar)
        return;
    m_bar->setRange(0, 0);
    m_bar->setVisible(true);
}

void ArchiveJobs::startNext()
{
    if (m_waiting.empty() || m_stopped) {
        if (m_bar) {
            m_bar->setVisible(false);
            m_bar->setRange(0, 100);
        }
        return;
    }
    m_running = true;
    showBusy();
    struct Outcome {
        Show show;
    };
    auto outcome = std::make_shared<Outcome>();
    auto work = [job = std::move(m_waiting.front()), worker = m_worker, outcome] {
        if (!worker->settings)
            throw Error(kArchiveNotOpenedMessage);
        if (!worker->db)
            worker->db = openConnection(connectionString(*worker->settings));
        outcome->show = job(*worker->db);
    };
    m_waiting.pop_front();
    auto done = [self = QPointer<ArchiveJobs>(this), outcome](const std::exception_ptr& failure) {
        if (!self)
            return; // the window is gone: nothing to show it on
        if (self->m_stopped) {
            self->m_running = false;
            return;
        }
        // A job, or the step that shows its result, that fails for any cause says so.
        std::exception_ptr failed = failure;
        if (!failed && outcome->show) {
            try {
                outcome->show();
            } catch (...) {
                failed = std::current_exception();
            }
        }
        if (failed)
            showErrorDescription(describeFailure(failed));
        if (!self)
            return;
        self->m_running = false;
        self->startNext();
    };
    if (!onWorkers()) {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done(failure);
        return;
    }
    runInBackground(std::move(work), std::move(done));
}

void ArchiveJobs::waitUntilIdle() const
{
    waitFor([self = QPointer<const ArchiveJobs>(this)] { return !self || self->idle(); });
}

} // namespace vb
