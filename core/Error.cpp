/*
 * Turns an exception held in a std::exception_ptr into Italian text by rethrowing it and catching
 * it by type. A null pointer, or an exception of no known kind, gives the generic text. A
 * vb::Error is shown by its own description; otherwise describeFailure puts the opening first, as
 * in "Il lavoro non è stato completato: memoria insufficiente." for std::bad_alloc.
 */
#include "core/Error.h"

#include "core/PrivateFile.h"

#include <new>
#include <system_error>

namespace vb {

QString failureCause(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Error& e) {
        return e.description();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("memoria insufficiente");
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        if (category == std::generic_category() || category == std::system_category())
            return files::describeSystemError(e.code().value());
    } catch (...) {
    }
    return QStringLiteral("errore imprevisto del programma");
}

QString describeFailure(const std::exception_ptr& failure, const QString& opening)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Error& e) {
        return e.description();
    } catch (...) {
    }
    return QStringLiteral("%1: %2.").arg(opening, failureCause(failure));
}

} // namespace vb
