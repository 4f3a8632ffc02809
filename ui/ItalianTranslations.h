#pragma once

class QCoreApplication;

namespace vb::ui {

// Puts Qt's own dialogs and buttons into Italian (the print dialog, the file and folder
// pickers, message and input boxes): Qt's Italian translation, and the program's own for
// the words that it lacks. The translators live as long as |app|.
void installItalianTranslations(QCoreApplication& app);

} // namespace vb::ui
