#pragma once
// Start-up and shut-down of the program. Avvio runs the start-up procedure in order:
// background window, defaults, settings file, log rotation and start line, database
// engine, local database, login, the installation's parameters, the menus of a normal
// or an emergency session. ChiudiApplicazione ends the program in order from anywhere.
//
// Ending the program goes through one termination function; the program's own ends the
// process. Tests install one that throws FineProgramma, so that "never returns" holds
// there too without ending the test executable.

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QWidget;

namespace velmo::shell {

// Texts shown by the start-up and the closing procedure.
inline const QString MsgIniMancante = QStringLiteral("File di inizializzazione errato o mancante");
inline const QString MsgInstabile = QStringLiteral(
    "L'Applicazione E' Diventata Instabile a Causa di Errori. Si Effettua Una Chiusura per "
    "Consentire La Ripartenza");
inline const QString MsgAttivazioneErrata =
    QStringLiteral("Modalità di attivazione del protocollo non corretta.");

// What tests throw from their termination function.
struct FineProgramma : std::runtime_error {
    explicit FineProgramma(int c) : std::runtime_error("fine programma"), codice(c) {}
    int codice;
};

using Terminazione = std::function<void(int codiceUscita)>;
// Installs the termination function; nullptr restores the program's own (ends the
// process at once with the code).
void impostaTerminazione(Terminazione t);
// Ends the program through the termination function.
void terminaProgramma(int codiceUscita);

// The start-up procedure. `parole`: the command line words (blank-separated), empty for
// an interactive start. `dopoImpostazioni` runs once the settings file has been read (the
// program registers its in-process servers there, under the identifiers the file names).
// Returns when the main window is shown and the program lives on in the event loop; every
// failure ends the program instead.
void Avvio(const QStringList& parole, const std::function<void()>& dopoImpostazioni = {});

// The steps of the start-up, in the order Avvio runs them.
void PreparaConfigurazione();    // computer name, log on, trace off, retry time, work folder
void CaricaImpostazioni();       // settings file (ends the program when unreadable)
void PreparaFileLog();           // log and trace names, rotation, start line
void PreparaMotore();            // workgroup system database and workspace
void ApriTabLocal();             // opens the local database or ends the program
void LeggiParametri();           // the installation's row of Tab_Parm_Gen
// With a command line: the third word, enciphered under the installation's activation key
// (setting "CHIAVE-ATTIVAZIONE", no default), must equal EnteIDServer; then the login is
// completed without the form. Otherwise, and always without that setting, the program ends.
void ControllaAttivazione(const QStringList& parole);
// Menu items of a normal or an emergency session.
void ImpostaMenuSessione(QWidget& finestraPrincipale, bool emergenza);

// Ends the program in order: with modo 1 shows the instability message and traces the
// closing state first; always closes the trace file and the local database, releases
// the protocol and generic servers and ends. Returns only when a test's termination
// function returns.
void ChiudiApplicazione(int modo = 1);

// The installation's EnteIDServer read by LeggiParametri (kept for the command-line check).
const QString& enteIDServer();

} // namespace velmo::shell
