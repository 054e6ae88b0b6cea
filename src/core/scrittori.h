#pragma once
// The log, trace, message and error files of the work folder. Each writer appends one
// line ended by CR LF, opening and closing the file around it, and raises a RuntimeError
// when the file cannot be written (the caller's guard deals with it).
//
// The client's writers are the free functions below, on gConfig and gLog. The history
// server has its own files, trace switch and connection identity: it builds a Scrittore
// with the Storico rules over its own state, e.g.
//   Scrittore s(Scrittore::Regole::Storico, stato.FileLog, stato.FileTrace, stato.Trace,
//               stato.Identita);
//   s.TracciaErrore(QStringLiteral("Connessione rifiutata"), QStringLiteral("Elabora"));

#include "errore_corrente.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <concepts>
#include <exception>
#include <memory>
#include <optional>

namespace velmo::core {

// "dd/mm/yyyy hh:nn:ss": the regional short date and long time of a moment (now by default).
QString timbroOrario();
QString timbroOrario(const QDateTime& quando);

// Appends a line and CR LF in UTF-8 to a file (a stored path: "\" separates folders), creating it
// when missing. Raises RuntimeError (76 folder missing, 75 any other failure).
void aggiungiRiga(const QString& file, const QString& riga);

// Text from outside (a name a client sent, a file or archive name) as it goes into a
// log line: every line end escaped, a lone CR too, which the writers otherwise keep for
// the system's own messages.
QString TestoEsterno(const QString& testo);

// The line as written with a limit of n characters: cut to n, blanks at both ends removed.
QString rigaLimitata(const QString& riga, int n);

// Writer of a log and a trace file with one trace switch and one identity (the
// workstation name for the client, the connection identity for the history server).
// The state is read at every call, so the bound values must outlive the writer.
class Scrittore {
public:
    enum class Regole {
        Client,  // trace lines carry the module, limit 200, blank messages are not traced
        Storico, // the identity takes the module's place everywhere, no limit, every call traced
    };

    Scrittore(Regole regole, const QString& fileLog, const QString& fileTrace,
              const bool& trace, const QString& identita,
              std::unique_ptr<QFile>* traceAperto = nullptr);

    // Log line: time stamp, "  ", identity, ".", module, ".", routine, ".", message (the
    // Storico rules leave the module out); then, with tracing on, the same to the trace.
    void TracciaErrore(const QString& messaggio, const QString& routine = {},
                       const QString& modulo = {}) const;
    // The message " >> n. errore=<number>: <description>".
    void TracciaErrore(const ErroreCorrente& errore, const QString& routine = {},
                       const QString& modulo = {}) const;

    // Trace line, only with tracing on. A message beginning ">>" gives the marked form.
    void ScriviTrace(const QString& messaggio, const QString& routine = {},
                     const QString& modulo = {}) const;

    Regole regole() const { return regole_; }
    bool traceAttivo() const { return trace_; }
    const QString& fileLog() const { return fileLog_; }

private:
    Regole regole_;
    const QString& fileLog_;
    const QString& fileTrace_;
    const bool& trace_;
    const QString& identita_;
    std::unique_ptr<QFile>* traceAperto_;
};

// The client's writer: gLog.FileLog, gLog.FileTrace, gConfig.Trace, gConfig.NomeComputer
// and the open trace file gLog.NumeroFileTrace.
const Scrittore& scrittoreClient();

// Log line (">>>> ", stamp, " ", module, ".", routine, "-->", " -->", message; limit 800),
// a box with the message when mostra, the marked trace line, then the normal pointer.
// Nothing at all when message, routine and module are all blank.
void ScriviLog(const QString& messaggio = {}, const QString& routine = {},
               const QString& modulo = {}, bool mostra = true);

// Trace line of the client (see Scrittore::ScriviTrace).
void ScriviTrace(const QString& messaggio, const QString& routine = {},
                 const QString& modulo = {});

// Appends the message to messaggi.dat and shows it ("Messaggio di Errore"). The caller's
// variable holds " " afterwards; a blank message does nothing and is left as it is.
void MostraMessaggio(QString& messaggio);
void MostraMessaggio(const QString& messaggio);

// "<number>-<description>", the text of an error in errore.dat.
QString numeroEDescrizione(const ErroreCorrente& errore);

// Line of errore.dat (stamp, "  ", module, ".", routine, ".", "  -->", message; limit
// 200), in a box ("Errore di Programma") when mostra, to the trace when tracing is on.
// Without a message (nullopt) the error being handled is written as number "-"
// description. Nothing when the message is blank or "-" and no names are given.
void ErroreProgramma(const std::optional<QString>& messaggio = std::nullopt,
                     const QString& routine = {}, const QString& modulo = {},
                     bool mostra = false);
template <std::derived_from<std::exception> E>
void ErroreProgramma(const E& errore, const QString& routine = {}, const QString& modulo = {},
                     bool mostra = false)
{
    ErroreProgramma(numeroEDescrizione(erroreDa(errore)), routine, modulo, mostra);
}

// Log line of a failure (see Scrittore::TracciaErrore), written whatever the switches.
// Without a message (nullopt) the error being handled is written.
void TracciaErrore(const std::optional<QString>& messaggio = std::nullopt,
                   const QString& routine = {}, const QString& modulo = {});
template <std::derived_from<std::exception> E>
void TracciaErrore(const E& errore, const QString& routine = {}, const QString& modulo = {})
{
    scrittoreClient().TracciaErrore(erroreDa(errore), routine, modulo);
}

// True when no file answers to the path, or when it was last written on the day of
// `giorno` (time ignored); false when it exists with another date.
bool FileDiOggi(const QString& percorso, const QDateTime& giorno);

} // namespace velmo::core
