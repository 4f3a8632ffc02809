/*
 * Keeps one ReportInstance per report name, case ignored, and runs each showing of it.
 * startShowing takes a read snapshot of the data connection and hands a Preparation to prepare, on
 * a worker or inline when snapshots cannot go to worker threads; prepare runs the report's command
 * on the snapshot and lays the report out. finishShowing releases the snapshot and publishes the
 * layout to the preview and the command's recordset only for the latest showing and only while the
 * archive generation is unchanged. m_showings numbers the showings so a late older one is dropped,
 * and its progress flag asks the older worker to stop.
 */
#include "reports/engine/ReportInstance.h"

#include "core/BackgroundTask.h"
#include "core/Clock.h"
#include "core/Error.h"
#include "core/MessageService.h"
#include "data/DataEnvironment.h"
#include "reports/engine/ReportPreview.h"

#include <QCoreApplication>

#include <map>
#include <memory>

namespace vb::reports {

namespace {

std::map<QString, std::unique_ptr<ReportInstance>>& instances()
{
    // Created on first use; the map owns every instance, keyed by the lowercased name.
    static std::map<QString, std::unique_ptr<ReportInstance>> map;
    return map;
}

// Preview windows still open when the application ends are closed with it.
void closePreviews()
{
    for (auto& [name, report] : instances())
        delete report->preview();
}

} // namespace

// One showing on its way: what the worker reads, and what it gives back.
struct ReportInstance::Preparation {
    quint64 showing = 0;
    std::shared_ptr<const ReportDesign> design;
    RuntimeState state;
    const data::NamedCommand* command = nullptr;
    data::ReadSnapshot snapshot;
    std::shared_ptr<TaskProgress> progress;
    // Results
    std::shared_ptr<const data::Rows> rows;
    std::shared_ptr<const ReportLayout> layout;
    QString error;
};

// The worker's part of a showing: the command's rows from the snapshot, then the layout.
void ReportInstance::prepare(Preparation& p)
{
    try {
        if (p.progress->cancelled)
            throw TaskCancelled{};
        p.rows = std::make_shared<const data::Rows>(p.command->run(*p.snapshot.db));
        // Reads end once the rows are in, before the layout; the call after the catches ends them
        // on every other path too.
        p.snapshot.endReads();
        p.layout = std::make_shared<const ReportLayout>(layoutReport(p.design, p.rows, p.state, p.progress.get()));
    } catch (const TaskCancelled&) {
        // superseded by a newer showing
    } catch (...) {
        p.error = describeFailure(std::current_exception(), QStringLiteral("Impossibile preparare la stampa"));
    }
    p.snapshot.endReads();
}

void ReportInstance::startShowing()
{
    auto& env = data::DataEnvironment1::instance();
    const QDateTime now = clock().now();
    m_state.date = now.date();
    m_state.time = now.time();

    auto p = std::make_shared<Preparation>();
    p->command = &env.command(m_design->dataMember);
    p->snapshot = env.Connection1().takeSnapshot();
    // Each showing gets the next number: the third gets 3, and it is published only if no fourth
    // has started by the time it finishes.
    p->showing = ++m_showings;
    p->design = m_design;
    p->state = m_state;
    p->progress = std::make_shared<TaskProgress>();

    // Asks the showing still running to stop through its shared progress.
    if (m_running)
        m_running->cancelled = true;
    m_running = p->progress;
    m_preparing = true;
    showPreview()->setPreparing(p->progress);

    if (!data::ReportConnection::snapshotsOnWorkerThreads()) {
        prepare(*p);
        finishShowing(*p);
        return;
    }
    // Both callbacks hold p, so the Preparation lives until the finishing callback has run.
    runInBackground([p] { prepare(*p); }, [this, p](const std::exception_ptr&) { finishShowing(*p); });
}

void ReportInstance::finishShowing(Preparation& p)
{
    auto& env = data::DataEnvironment1::instance();
    // Compared before the snapshot is moved into releaseSnapshot; superseded showings still
    // release theirs.
    const bool sameArchive = p.snapshot.generation == env.Connection1().generation();
    env.Connection1().releaseSnapshot(std::move(p.snapshot));
    if (p.showing != m_showings)
        return; // a newer showing is on its way
    m_preparing = false;
    m_running.reset();
    if (!sameArchive) {
        // The archive was closed or changed meanwhile: these rows belong to no open archive.
        if (m_preview)
            m_preview->close();
        return;
    }
    if (!p.layout) {
        if (m_preview)
            m_preview->close();
        showErrorDescription(p.error);
        return;
    }
    m_lastLayout = p.layout;
    env.Recordset(p.command->name).setRows(std::move(p.rows));
    if (m_preview)
        m_preview->setLayout(m_lastLayout);
}

void ReportInstance::waitUntilReady() const
{
    waitFor([this] { return !m_preparing; });
}

const ReportLayout& ReportInstance::lastLayout() const
{
    waitUntilReady();
    static const ReportLayout none;
    // With no layout yet, a shared empty one is returned.
    return m_lastLayout ? *m_lastLayout : none;
}

ReportPreview* ReportInstance::showPreview()
{
    if (!m_preview) {
        static bool cleanupAdded = false;
        if (!cleanupAdded) {
            // Registered once per program, when the first preview window is made; Qt runs post
            // routines when the application object is destroyed.
            qAddPostRoutine(closePreviews);
            cleanupAdded = true;
        }
        m_preview = new ReportPreview;
        m_preview->setObjectName(m_design->report);
        m_preview->setWindowTitle(m_design->caption.isEmpty() ? m_design->report : m_design->caption);
    }
    m_preview->show();
    m_preview->raise();
    return m_preview;
}

ReportInstance& reportInstance(const QString& name)
{
    auto& map = instances();
    // Lowercased so that "Elenco" and "ELENCO" share one instance; loadDesign still gets the name
    // as given.
    const QString key = name.toLower();
    auto it = map.find(key);
    if (it == map.end())
        it = map.emplace(key, std::make_unique<ReportInstance>(loadDesign(name))).first;
    return *it->second;
}

ReportInstance* existingReport(const QString& name)
{
    auto& map = instances();
    const auto it = map.find(name.toLower());
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace vb::reports
