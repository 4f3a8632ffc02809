#pragma once

#include "core/ArchiveConnection.h"
#include "core/Error.h"
#include "core/MessageService.h"

#include <QWidget>

class QCloseEvent;
class QShowEvent;

namespace vb {

// A window of the program. It exists once (see WindowRegistry), runs its load once when
// first shown and is destroyed when it unloads (closes). A window that touches data opens
// its own connection in its load (openArchive) and holds it until it unloads: the
// connection is released right after the window's Form_Unload. It opens centred on the
// screen, fitted to it, with its Tab order in reading order.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Runs Form_Load the first time; the registry calls it before showing the window.
    void load();
    bool isLoaded() const { return m_loaded; }
    // True once the window has accepted to close; it is destroyed soon after.
    bool isUnloaded() const { return m_unloaded; }
    // Shown the first time, the window is fitted to its screen and centred there first.
    void setVisible(bool visible) override;

    // Runs |step|. A failure it raises (an archive failure among them) is shown with its
    // description in a box with OK and no title, a failure of any other kind by its cause in
    // Italian; what the step did before it stays. Returns whether the step completed.
    // Windows' helpers that show their own failures use it too.
    template <class F> static bool attempt(F&& step)
    {
        try {
            step();
            return true;
        } catch (...) {
            showErrorDescription(describeFailure(std::current_exception()));
            return false;
        }
    }

Q_SIGNALS:
    void unloaded();

protected:
    virtual void Form_Load() {}
    // Runs when the window closes (by code or by its close box); false keeps it open.
    virtual bool Form_Unload() { return true; }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Opens the window's connection: the settings file is checked and read anew. Throws
    // db::Error, and the window keeps what it held.
    void openArchive();
    // Releases the connection before unload does, for a window that must let it go first.
    void releaseArchive();
    bool archiveOpen() const { return m_archive.db != nullptr; }
    // The window's connection. Throws db::Error with archiveNotOpenedMessage() when the
    // load could not open it.
    db::Database& archive();
    // The settings the connection was opened from (the logo among them); empty before.
    const ArchiveSettings& archiveSettings() const { return m_archive.settings; }
    // Runs |step| on the window's connection as attempt() does. A window whose load could
    // not open its connection (and said so) does nothing here and returns false.
    template <class F> bool withArchive(F&& step)
    {
        return archiveOpen() && attempt([&] { step(*m_archive.db); });
    }
    // What archive() says without a connection: close and reopen the window.
    virtual QString archiveNotOpenedMessage() const { return kArchiveNotOpenedMessage; }

private:
    ArchiveConnection m_archive;
    bool m_loaded = false;
    bool m_placed = false;
    bool m_tabOrdered = false;
    bool m_unloaded = false;
};

} // namespace vb
