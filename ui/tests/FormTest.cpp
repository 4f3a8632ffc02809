#include "tests/support/TestSupport.h"
#include "ui/Form.h"

#include <QFile>
#include <QPointer>

#include <functional>
#include <new>
#include <stdexcept>

namespace vb::test {
namespace {

// A data window as the program's are: it opens its connection at load, and tells what it
// saw at unload.
class DataWindow : public Form {
public:
    using Form::archive;
    using Form::archiveOpen;
    using Form::withArchive;

    bool refuseUnload = false;
    bool openAtUnload = false;

protected:
    void Form_Load() override { attempt([this] { openArchive(); }); }
    bool Form_Unload() override
    {
        openAtUnload = archiveOpen();
        return !refuseUnload;
    }
};

// A window that gives its own advice when it has no connection.
class StartWindow : public DataWindow {
protected:
    QString archiveNotOpenedMessage() const override { return kArchiveNotOpenedAtStartMessage; }
};

class FormTest : public AppTest {};

// A step's failure, of the program or of the archive, is shown by its description in a box
// with OK, no icon and no title; a failure of any other kind by its cause in Italian. What
// the step did before it stays, nothing after it runs.
TEST_F(FormTest, AStepsFailureIsShownByItsDescriptionAndWhatItDidBeforeStays)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        QStringList shown;
    };
    const QString cause = QStringLiteral("Disco pieno: la scrittura non è riuscita.");
    const Case cases[] = {
        {"nothing fails", [] {}, {}},
        {"program failure", [&] { throw Error(cause); }, {cause}},
        {"archive failure", [&] { throw db::Error(cause, 13); }, {cause}},
        {"out of memory", [] { throw std::bad_alloc(); },
         {QStringLiteral("Il lavoro non è stato completato: memoria insufficiente.")}},
        {"a library's own failure", [] { throw std::logic_error("vector::_M_range_check"); },
         {QStringLiteral("Il lavoro non è stato completato: errore imprevisto del programma.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        int before = 0;
        int after = 0;
        const bool completed = Form::attempt([&] {
            ++before;
            c.fail();
            ++after;
        });
        EXPECT_EQ(c.shown.isEmpty(), completed);
        EXPECT_EQ(1, before);
        EXPECT_EQ(completed ? 1 : 0, after);
        EXPECT_EQ(c.shown, msgs.texts());
        for (const MessageRequest& m : msgs.shown) {
            EXPECT_EQ(MsgButtons::Ok, m.buttons);
            EXPECT_EQ(MsgIcon::None, m.icon);
            EXPECT_EQ(QString(), m.title);
        }
    }
}

// The connection opened at load is the window's until it unloads: its own unload still
// has it, a refused unload keeps it, and it is released as the window closes.
TEST_F(FormTest, TheConnectionLastsFromLoadToTheEndOfUnload)
{
    QPointer<DataWindow> w = new DataWindow;
    w->load();
    w->show();
    ASSERT_TRUE(w->archiveOpen());
    EXPECT_TRUE(msgs.shown.empty());
    int steps = 0;
    EXPECT_TRUE(w->withArchive([&](db::Database& d) {
        EXPECT_EQ(&d, &w->archive());
        ++steps;
    }));
    EXPECT_EQ(1, steps);

    w->refuseUnload = true;
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->archiveOpen());

    w->refuseUnload = false;
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(w->openAtUnload);
    EXPECT_FALSE(w->archiveOpen());
    processEvents();
    EXPECT_TRUE(w.isNull());
}

// A load that could not open the connection says why once; afterwards the window's steps
// on the archive do nothing, and what asks for the connection is told it was not opened.
TEST_F(FormTest, AWindowWithoutItsConnectionSaysSoOnlyWhereAsked)
{
    ASSERT_TRUE(QFile::remove(folder.iniPath()));
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "start window" : "other window");
        msgs.clear();
        std::unique_ptr<DataWindow> w(atStart ? new StartWindow : new DataWindow);
        w->load();
        ASSERT_EQ(1u, msgs.shown.size());
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("agg.ini")));
        EXPECT_FALSE(w->archiveOpen());

        bool ran = false;
        EXPECT_FALSE(w->withArchive([&](db::Database&) { ran = true; }));
        EXPECT_FALSE(ran);
        EXPECT_EQ(1u, msgs.shown.size());

        try {
            w->archive();
            ADD_FAILURE() << "no connection, yet archive() answered";
        } catch (const db::Error& e) {
            EXPECT_EQ(atStart ? kArchiveNotOpenedAtStartMessage : kArchiveNotOpenedMessage, e.description());
        }
    }
}

} // namespace
} // namespace vb::test
