#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace vb {

// A failure whose description is shown to the user as it stands (in Italian).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    QString description() const { return m_description; }

private:
    QString m_description;
};

// Opens the description of work that failed for a cause that is not one of the program's own.
inline const QString kWorkNotCompleted = QStringLiteral("Il lavoro non è stato completato");

// The cause of |failure| in Italian, to follow an opening such as "Impossibile salvare il
// file …: ": "memoria insufficiente", the cause of a system error, or "errore imprevisto
// del programma" when the failure tells nothing more. For a vb::Error, its description.
QString failureCause(const std::exception_ptr& failure);

// What to show for work that ended with |failure|: a vb::Error's own description, else
// "<opening>: <cause>." with the cause above.
QString describeFailure(const std::exception_ptr& failure, const QString& opening = kWorkNotCompleted);

} // namespace vb
