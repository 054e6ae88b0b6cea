#pragma once
// The guard of the login's handlers: the body runs as one step of the fatal-error dialog
// (retry, skip, leave), while the end of the program passes through untouched, so that
// a test's termination that throws FineProgramma reaches the test.

#include <QString>

#include <functional>

namespace velmo::shell {

// True when the body ran to its end.
bool Guardia(const QString& modulo, const QString& routine, const std::function<void()>& corpo);

} // namespace velmo::shell
