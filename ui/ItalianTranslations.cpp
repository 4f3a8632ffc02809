/*
 * Installs two translators owned by the application. One is Qt's own Italian qtbase translation,
 * loaded from Qt's translations folder. The other answers from a fixed table of Italian words for
 * Qt dialog texts. Qt asks translators from the last installed to the first, so the table is
 * installed first and answers only what Qt's translation leaves untranslated. If Qt's file cannot
 * be loaded, that translator is deleted and the table alone remains.
 */
#include "ui/ItalianTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vb::ui {
namespace {

// Italian for the words of Qt's dialogs that Qt's Italian translation lacks, by their
// English text in whatever class they stand: the print dialog's two-sided printing and
// page ranges, its printer properties and the warnings of both, the printing system's
// password request.
const QHash<QByteArray, QString>& missingWords()
{
    // Keys are the English source text alone, so one entry serves every class that uses the same
    // words. The table is built once, on the first call.
    static const QHash<QByteArray, QString> words = {
        // The print dialog.
        {"Double Sided Printing", QStringLiteral("Stampa fronte/retro")},
        {"Off", QStringLiteral("No")},
        {"Long side binding", QStringLiteral("Rilegatura sul lato lungo")},
        {"Short side binding", QStringLiteral("Rilegatura sul lato corto")},
        {"Pages", QStringLiteral("Pagine")},
        {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
         "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         QStringLiteral("Indicare pagine o intervalli separati da virgole. Un intervallo è dato da due numeri separati "
                        "da un trattino. Per esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9.")},
        {"Invalid Pages Definition", QStringLiteral("Pagine indicate non valide")},
        {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
         "and make sure ranges do not intersect with each other.",
         QStringLiteral("%1 non è scritto correttamente. Separare pagine e intervalli con ',', indicare un intervallo "
                        "con '-' e fare in modo che gli intervalli non si sovrappongano.")},
        {"Duplex Settings Conflicts", QStringLiteral("Impostazioni fronte/retro in conflitto")},
        {"There are conflicts in duplex settings. Do you want to fix them?",
         QStringLiteral("Alcune impostazioni fronte/retro sono in conflitto. Correggerle?")},
        // The printer properties.
        {"Advanced", QStringLiteral("Avanzate")},
        {"There are conflicts in some options. Please fix them.",
         QStringLiteral("Alcune opzioni sono in conflitto: correggerle.")},
        {"Page Setup Conflicts", QStringLiteral("Impostazioni della pagina in conflitto")},
        {"There are conflicts in page setup options. Do you want to fix them?",
         QStringLiteral("Alcune impostazioni della pagina sono in conflitto. Correggerle?")},
        {"Advanced Option Conflicts", QStringLiteral("Opzioni avanzate in conflitto")},
        {"There are conflicts in some advanced options. Do you want to fix them?",
         QStringLiteral("Alcune opzioni avanzate sono in conflitto. Correggerle?")},
        {"Banner page at start", QStringLiteral("Pagina di separazione all'inizio")},
        {"Banner page at end", QStringLiteral("Pagina di separazione alla fine")},
        // The printing system asking for a password.
        {"Authentication Needed", QStringLiteral("Autenticazione richiesta")},
        {"Authentication needed to use %1.", QStringLiteral("Per usare %1 occorre autenticarsi.")},
        {"Authentication needed to use %1 on %2.", QStringLiteral("Per usare %1 su %2 occorre autenticarsi.")},
        {"Username:", QStringLiteral("Nome utente:")},
        {"Password:", QStringLiteral("Password:")},
    };
    return words;
}

// Asked after Qt's own translation, which answers first where it has the word.
class MissingWordsTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator with no file loaded reports itself empty; this one takes its words from the
    // table, not from a file.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored. A word missing from the table, or a
    // null source, gives a null string, so Qt falls back to the English text.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return sourceText ? missingWords().value(QByteArray(sourceText)) : QString();
    }
};

} // namespace

void installItalianTranslations(QCoreApplication& app)
{
    // Installed first, so asked last.
    QCoreApplication::installTranslator(new MissingWordsTranslator(&app));
    // The file is looked up by locale, such as qtbase_it.qm. If none is found, this translator is
    // deleted and only the table is asked.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace vb::ui
