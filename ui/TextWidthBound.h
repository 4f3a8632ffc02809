#pragma once

#include <QFontMetrics>
#include <QStringView>

#include <array>

namespace vb::ui {

// An upper bound of the width a line of text takes in a font, from the advances of its
// characters, so that a text that surely fits its room can be drawn without being laid out
// to be measured first. It knows the characters up to U+024F (Latin, accented letters
// included); a text with any other character gets no bound.
class TextWidthBound {
public:
    explicit TextWidthBound(const QFontMetrics& fm);

    const QFontMetrics& metrics() const { return m_fm; }
    // At least the width |text| takes in pixels, or -1 when it has a character the bound
    // does not know.
    int atMost(QStringView text);

private:
    QFontMetrics m_fm;
    int m_slack; // added to each character, for kerning and rounding
    std::array<qint16, 0x250> m_advance; // each character's advance; -1 until first asked
};

} // namespace vb::ui
