#include "ui/TextWidthBound.h"

namespace vb::ui {

// Laid out, a text is its characters' advances moved by the kerning of each pair, a few
// hundredths of the font's height at most, and the total is rounded once where each
// advance here is rounded on its own: the slack covers both.
TextWidthBound::TextWidthBound(const QFontMetrics& fm) : m_fm(fm), m_slack(1 + (fm.height() + 15) / 16)
{
    m_advance.fill(-1);
}

int TextWidthBound::atMost(QStringView text)
{
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Control characters are left to the layout.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= m_advance.size())
            return -1;
        qint16& advance = m_advance[u];
        if (advance < 0)
            advance = qint16(m_fm.horizontalAdvance(c));
        width += advance + m_slack;
    }
    return width;
}

} // namespace vb::ui
