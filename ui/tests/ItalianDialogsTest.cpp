/*
 * Checks that every text in the Qt dialogs the program opens is translated into Italian. Each
 * dialog is built and inspected twice: once with the C locale and no translators, and once with
 * the Italian locale and the program's translations installed. Both passes walk the same widget
 * tree, so each text gets the same key in both and the two maps can be compared key by key. Every
 * English text that holds words must have a counterpart that differs. Translators are removed
 * after each dialog, so the next one starts from English again.
 */
#include "ui/ItalianTranslations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

// Every word of the Qt dialogs the program opens is Italian: each dialog is built once with
// no translation and once with the program's, and every text of the first that has words
// in it must read otherwise in the second.
namespace {

using Texts = std::map<QString, QString>; // where a text stands -> the text

// Blank texts are skipped, so an empty label or tooltip is not counted as untranslated.
void add(Texts& out, const QString& where, const QString& text)
{
    if (!text.trimmed().isEmpty())
        out[where] = text;
}

// The key is the widget's index in the child list plus its class and object name. It matches
// across the two passes only because both build the same tree in the same order.
void collect(QWidget* root, const QString& prefix, Texts& out)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root goes first, at index 0, so its window title is collected as well.
    widgets.prepend(root);
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        const QString at = prefix + QString::number(i) + u'.' + QString::fromLatin1(w->metaObject()->className())
            + u'.' + w->objectName();
        if (w->isWindow())
            add(out, at + QStringLiteral(":title"), w->windowTitle());
        add(out, at + QStringLiteral(":tip"), w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(out, at, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(out, at, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(out, at, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            add(out, at + QStringLiteral(":placeholder"), e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int k = 0; k < c->count(); ++k)
                add(out, at + QStringLiteral(":item") + QString::number(k), c->itemText(k));
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int k = 0; k < t->count(); ++k)
                add(out, at + QStringLiteral(":tab") + QString::number(k), t->tabText(k));
        // Column headers come from the view's model, such as the file list in the file dialog.
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int k = 0; k < v->model()->columnCount(); ++k)
                add(out, at + QStringLiteral(":column") + QString::number(k), v->model()->headerData(k, Qt::Horizontal).toString());
        // Actions carry the texts of menus, for example the entries of a text box's context menu.
        const QList<QAction*> actions = w->actions();
        for (int k = 0; k < actions.size(); ++k) {
            add(out, at + QStringLiteral(":action") + QString::number(k), actions[k]->text());
            add(out, at + QStringLiteral(":actiontip") + QString::number(k), actions[k]->toolTip());
        }
    }
}

// Reads the texts of a dialog that is up, under a prefix of its own.
using Inspect = std::function<void(QWidget*, const QString& prefix)>;

// The texts of the dialogs |open| shows; |open| gets what to run while each is up.
Texts textsOf(const std::function<void(Inspect)>& open)
{
    Texts out;
    open([&](QWidget* dialog, const QString& prefix) { collect(dialog, prefix, out); });
    return out;
}

// Runs |inspect| on the dialog that |exec| shows modally, then closes it.
void whileShown(const std::function<void()>& exec, const std::function<void(QWidget*)>& inspect)
{
    // The zero-delay timer fires once exec has started the modal loop, when the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [inspect] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        inspect(dialog);
        // Closing the dialog ends its exec, so the call returns and the next dialog can run.
        dialog->close();
    });
    exec();
}

// Texts that read the same in both languages: paper sizes and units named by their
// standard codes, numbers, folders, the file filter, and the few words Italian takes as
// they are.
bool sameInItalian(const QString& text)
{
    // Matches texts made only of digits and punctuation, paths starting with "/", the PDF filter,
    // a short list of words Italian takes unchanged, and paper codes such as "A4", "B5" or "JIS
    // B5".
    static const QRegularExpression codes(QStringLiteral(
        R"(^[\d\s.,:%()x/&-]*$|^/|^PDF \(\*\.pdf\)$|^&?(OK|No|PDF|Password:|Standard|Quarto|Tabloid.*|Super [AB]|Fax|Folio.*|Didot \(DD\)|Cicero \(CC\)|Pica.*)$|^(JIS |ANSI |PRC |Busta )?[A-E]?\d*[A-E]?\d*K?( Extra| Plus)?$)"));
    return codes.match(text).hasMatch();
}

class ItalianDialogs : public ::testing::Test {
protected:
    struct Dialog {
        const char* name;
        std::function<void(Inspect)> open;
    };

    static std::vector<Dialog> dialogs()
    {
        return {
            {"print dialog with its printer properties",
             [](Inspect inspect) {
                 QPrinter printer;
                 QPrintDialog dialog(&printer);
                 whileShown([&] { dialog.exec(); },
                            [&](QWidget* d) {
                                inspect(d, QString());
                                // The properties of the printer, a dialog of their own.
                                if (auto* properties = d->findChild<QAbstractButton*>(QStringLiteral("properties")))
                                    whileShown([&] { properties->click(); },
                                               [&](QWidget* p) { inspect(p, QStringLiteral("properties/")); });
                            });
             }},
            {"save file dialog",
             [](Inspect inspect) {
                 QFileDialog dialog(nullptr, QString(), QDir::tempPath(), QStringLiteral("PDF (*.pdf)"));
                 // A native dialog is not made of Qt widgets, so its texts could not be collected.
                 dialog.setOption(QFileDialog::DontUseNativeDialog);
                 dialog.setAcceptMode(QFileDialog::AcceptSave);
                 whileShown([&] { dialog.exec(); }, [&](QWidget* d) { inspect(d, QString()); });
             }},
            {"folder picker",
             [](Inspect inspect) {
                 QFileDialog dialog(nullptr, QString(), QDir::tempPath());
                 dialog.setOption(QFileDialog::DontUseNativeDialog);
                 dialog.setFileMode(QFileDialog::Directory);
                 dialog.setOption(QFileDialog::ShowDirsOnly);
                 whileShown([&] { dialog.exec(); }, [&](QWidget* d) { inspect(d, QString()); });
             }},
            {"message box buttons",
             [](Inspect inspect) {
                 QMessageBox box;
                 box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No
                                        | QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
                 whileShown([&] { box.exec(); }, [&](QWidget* d) { inspect(d, QString()); });
             }},
            {"input box",
             [](Inspect inspect) {
                 QInputDialog dialog;
                 whileShown([&] { dialog.exec(); }, [&](QWidget* d) { inspect(d, QString()); });
             }},
            {"context menu of a text box",
             [](Inspect inspect) {
                 QLineEdit box;
                 // The caller owns the menu that createStandardContextMenu returns, and unique_ptr
                 // deletes it. The menu is read without being shown.
                 std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
                 inspect(menu.get(), QString());
             }},
            {"calendar",
             [](Inspect inspect) {
                 QCalendarWidget calendar;
                 inspect(&calendar, QString());
             }},
        };
    }
};

TEST_F(ItalianDialogs, EveryWordOfTheDialogsTheProgramOpensIsItalian)
{
    // Any translator already installed would make the English pass partly Italian.
    ASSERT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    for (const Dialog& d : dialogs()) {
        SCOPED_TRACE(d.name);
        // The C locale keeps numbers and dates in the English pass untranslated.
        QLocale::setDefault(QLocale::c());
        const Texts english = textsOf(d.open);
        // As the program starts: Italian numbers and dates, Italian words.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        vb::ui::installItalianTranslations(*QCoreApplication::instance());
        const Texts italian = textsOf(d.open);
        // If a dialog never came up, its map would be empty, and an empty map would pass the loop
        // below.
        ASSERT_FALSE(english.empty());
        for (const auto& [where, text] : english) {
            if (sameInItalian(text))
                continue;
            const auto it = italian.find(where);
            // A missing key means the two passes built different widget trees, so the texts cannot
            // be compared.
            ASSERT_NE(it, italian.end()) << where.toStdString();
            EXPECT_NE(it->second.toStdString(), text.toStdString()) << "still English at " << where.toStdString();
        }
        // The next dialog starts again from English.
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            // removeTranslator only unregisters a translator, so each one is also deleted here.
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
}

} // namespace
