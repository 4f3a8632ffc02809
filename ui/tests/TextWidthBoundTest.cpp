#include "ui/PlainTextDelegate.h"
#include "ui/TextWidthBound.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using vb::ui::TextWidthBound;

// Grid texts of every kind, with the letter pairs fonts kern most, ligatures, accented and
// apostrophed names and the widest letters.
const QStringList kTexts{
    QStringLiteral("RSSMRA80A01E715X"),     QStringLiteral("+39 333 1234567"), QStringLiteral("0000042"),
    QStringLiteral("Niccolò D'Amico"),      QStringLiteral("DELL'ORTO"),       QStringLiteral("AVAVAVAV TôTàYàWà"),
    QStringLiteral("L'Aquila f)f]r.r,"),    QStringLiteral("ffi fl ff"),       QStringLiteral("WWWWMMMM"),
    QStringLiteral("Łukasz Żółć ŠĐŒ"),      QStringLiteral("iiiiiiii llll"),   QString(),
};

QList<QFont> fonts()
{
    QList<QFont> out;
    for (int pixels : {9, 12, 16, 24, 40}) {
        QFont f = QApplication::font();
        f.setPixelSize(pixels);
        out << f;
        f.setBold(true);
        f.setItalic(true);
        out << f;
    }
    return out;
}

// The bound is never below the width the text is measured and drawn with, in any size or
// style; a text with a character it does not know gets no bound at all.
TEST(TextWidthBound, NeverBelowTheLaidOutWidth)
{
    for (const QFont& font : fonts()) {
        const QFontMetrics fm(font);
        TextWidthBound bound(fm);
        for (const QString& text : kTexts) {
            SCOPED_TRACE(qPrintable(font.toString() + QStringLiteral(" ") + text));
            const int most = bound.atMost(text);
            ASSERT_GE(most, 0);
            EXPECT_GE(most, fm.horizontalAdvance(text));
        }
        for (const QString& text : {QStringLiteral("Ωmega"), QStringLiteral("e\u0301"), QStringLiteral("a\tb")})
            EXPECT_EQ(bound.atMost(text), -1) << qPrintable(text);
    }
}

// With the bound or without, a cell shows the same text at every room around its width.
TEST(PlainTextDelegate, TheWidthBoundChangesNoShownText)
{
    const QFontMetrics fm(QApplication::font());
    TextWidthBound bound(fm);
    for (const QString& text : kTexts) {
        const int whole = fm.horizontalAdvance(text);
        for (int room : {whole / 2, whole - 1, whole, whole + 1, whole + 8, whole * 2}) {
            SCOPED_TRACE(qPrintable(text + QStringLiteral(" in ") + QString::number(room)));
            EXPECT_EQ(vb::PlainTextDelegate::shownText(fm, text, room, &bound),
                      vb::PlainTextDelegate::shownText(fm, text, room));
        }
    }
}

} // namespace
