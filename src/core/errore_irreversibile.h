#pragma once
// The last resort of every form procedure: records the unexpected error in
// GestError.log beside the program, shows it to the operator ("Attenzione!!!") and
// answers Abort (leave the procedure), Retry (run the failing step again) or Ignore (go
// on with the next step). Forms reach it through Procedura (procedura.h).

#include "errore_corrente.h"

#include "platform/ui/service.h"

#include <QString>

#include <exception>

namespace velmo::core {

// Inside a catch block: the error being handled.
ui::Answer ErroreIrreversibile(const QString& modulo, const QString& routine);
ui::Answer ErroreIrreversibile(const QString& modulo, const QString& routine,
                               const std::exception& errore);
ui::Answer ErroreIrreversibile(const QString& modulo, const QString& routine,
                               const ErroreCorrente& errore);

// Path of GestError.log: the program folder (velmo::system::programFolder()).
QString fileGestError();

} // namespace velmo::core
