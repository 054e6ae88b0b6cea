#pragma once
// The enabling code of an emergency session: eight characters computed from the session
// number and the register identifier alone, shown once to the administrator by FrmKeyGen
// and typed by the operator into the emergency frame of the login. Both forms call this
// one function, so they always agree. The two alphabets of its substitution are the
// installation's settings (gConfig.AbilitazioneSorgente, AbilitazioneSostituzione).

#include <QString>

namespace velmo::shell {

// The code for session number `sessione` (text, its numeric value counts: "7" and "007"
// give the same code) and register identifier `registro` (its first and last characters
// count). Never fails and, for a session number from 1 up, is never empty; characters
// outside the code's alphabet, or a session number below 1, give a shorter code.
QString CodiceAbilitazione(const QString& sessione, const QString& registro);

// The session key kept in gOperatore.SessioneEmergenza: year as typed, "/T/", register
// identifier as typed, "/", session number with at least three digits.
QString ChiaveSessioneEmergenza(const QString& anno, const QString& registro, const QString& sessione);

} // namespace velmo::shell
