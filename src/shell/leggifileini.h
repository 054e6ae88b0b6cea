#pragma once
// The client's settings file: one entry a line, "key=value" after a four-character lead
// that is never part of the key, comment lines beginning with "'", no sections. Entries
// apply in file order, so "PATHDB" must come before the keys it prefixes (SYSMDA,
// PROTOCOLLO, TABLOCAL).

#include <QString>

namespace velmo::shell {

// The account of the workgroup system database with which the start-up opens its
// workspace. Its defaults are the program's own; the settings keys "UTENTE-SISTEMA" and
// "PASSWORD-SISTEMA" replace them.
struct AccountSistema {
    QString utente = QStringLiteral("VELMOP");     // six characters
    QString password = QStringLiteral("PR7T4C9L"); // eight characters
};
extern AccountSistema gAccountSistema;

// Reads the settings file into gConfig, the program identifiers of the remote servers,
// gSessione.DenominazioneEnte and the database sets, and the keys of the cipher
// ("CHIAVE-PASSWORD", "CHIAVE-PARAMETRI", "CHIAVE-RICEVUTA", "CHIAVE-ATTIVAZIONE", the
// last one cleared when the file does not give it) and the system account
// when the file gives them. Answers false, having set nothing,
// when the file cannot be opened; true once it has been read to its end (an entry that
// fails, such as a number that is not one, is skipped).
bool LeggiFileIni(const QString& percorsoFile);

// The settings file of the running program: program folder, "\", the program file's own
// name and ".ini".
QString percorsoFileIni();

// The running program file's name without folder and extension ("velmo").
QString nomeProgramma();

} // namespace velmo::shell
