/*
 * Shows the program's message boxes and input boxes as Qt dialogs over the active window, mapping
 * the program's own icon, button and result kinds to and from Qt's. A folder request gets a dialog
 * built here, with a box for the path and a button that opens the system's folder picker. Both
 * kinds of input box are placed at the requested spot, converted from twips to pixels, before they
 * run modally. Cancelling either kind returns an empty string.
 */
#include "ui/QtMessageService.h"

#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {
namespace {

// 15 twips to a pixel at the usual 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

QMessageBox::Icon toIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    // Reached only for a value outside the enumerators, which falls back to no icon.
    return QMessageBox::NoIcon;
}

} // namespace

MsgResult QtMessageService::message(const MessageRequest& r)
{
    // The box starts with no buttons; the switch below adds the set that was asked for. With the
    // active window as its parent, the box is modal over that window.
    QMessageBox box(toIcon(r.icon), r.title, r.text, QMessageBox::NoButton, QApplication::activeWindow());
    switch (r.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Any answer other than Ok, Yes or No, such as a box closed from its frame, counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

namespace {

// Puts |dialog| where the request asks, moved back inside the screen when it would run
// off it; with no place asked, the dialog centres itself over its parent.
void placeAsAsked(QDialog& dialog, const InputRequest& r)
{
    // A negative coordinate means no place was asked for, so Qt's own centring is kept.
    if (r.xTwips < 0 || r.yTwips < 0)
        return;
    // The dialog is sized first so that placeAt fits its real size to the screen. Integer division
    // truncates: 1514 twips becomes 100 pixels.
    dialog.adjustSize();
    ui::placeAt(&dialog, QPoint(r.xTwips / kTwipsPerPixel, r.yTwips / kTwipsPerPixel));
}

// The input box of a folder: the prompt, the folder's box and "Sfoglia..." beside it,
// which opens the system's folder picker on the folder typed (or the mounted drives).
QString folderInput(const InputRequest& r)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(r.title);
    auto* prompt = new QLabel(r.prompt, &dialog);
    auto* folder = new QLineEdit(r.defaultText, &dialog);
    folder->setObjectName(QStringLiteral("Cartella"));
    folder->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("Sfoglia..."), &dialog);
    browse->setObjectName(QStringLiteral("Sfoglia"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The lambda captures the dialog by reference, which holds because the dialog outlives its
    // exec below.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, folder, title = r.title] {
        QString start = folder->text().trimmed();
        // A typed path that is missing or is not a folder starts the picker at /media when that
        // exists, and otherwise at the home folder.
        if (start.isEmpty() || !QFileInfo(start).isDir())
            start = QFileInfo(QStringLiteral("/media")).isDir() ? QStringLiteral("/media") : QDir::homePath();
        const QString picked = QFileDialog::getExistingDirectory(&dialog, title, start);
        // An empty result means the picker was cancelled, so the typed text is left as it was.
        if (!picked.isEmpty())
            folder->setText(QDir::toNativeSeparators(picked));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(folder, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addWidget(buttons);
    placeAsAsked(dialog, r);
    // A cancelled dialog and a box left empty both return an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return folder->text();
}

} // namespace

QString QtMessageService::input(const InputRequest& r)
{
    // Only the folder request uses the custom dialog; every other request uses Qt's plain text
    // input.
    if (r.browseFolder)
        return folderInput(r);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(r.title);
    dialog.setLabelText(r.prompt);
    dialog.setTextValue(r.defaultText);
    placeAsAsked(dialog, r);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtMessageService::beep() { QApplication::beep(); }

} // namespace vb
