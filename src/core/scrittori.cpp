/*
 * Writes the program's log, trace, message and error files, one line per event, and shows the
 * operator the matching boxes. The free functions compose a line, cut it where a limit applies,
 * escape its control characters and append it; Scrittore does the same for log and trace under two
 * sets of rules. The client's single Scrittore works on the session records, so these must be
 * filled before the first write. A file that cannot be written raises a RuntimeError, which also
 * stops the steps after it.
 */
#include "scrittori.h"

#include "cursore.h"
#include "records.h"

#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QDir>
#include <QFileInfo>

namespace velmo::core {

namespace scrittura {

const QString crlf = QStringLiteral("\r\n");

// Text from outside (a file name, a message of the engine or of a peer) may hold line
// ends or other control characters: written as they are they would start a line of
// their own. Each becomes a visible escape, so one call always writes one line. A lone
// carriage return stays: the system's own messages put one between their parts.
QString rigaSicura(const QString& riga, bool esterna = false)
{
    QString out;
    out.reserve(riga.size());
    for (qsizetype k = 0; k < riga.size(); ++k) {
        const char16_t u = riga.at(k).unicode();
        // A carriage return is escaped when a line feed follows, or in any position for outside
        // text. A CR LF pair thus becomes four visible characters on the same line.
        const bool fineRiga = u == u'\r' && (esterna || (k + 1 < riga.size() && riga.at(k + 1) == u'\n'));
        if (fineRiga)
            out += QStringLiteral("\\r");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if ((u < 0x20 && u != u'\t' && u != u'\r') || u == 0x7f || u == 0x85 || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += riga.at(k);
    }
    return out;
}

// UTF-8, as every text file of this platform: a log is read with the system's tools, and
// UTF-8 keeps characters outside the workstation's code page too.
QByteArray bytesDellaRiga(const QString& riga)
{
    return (riga + crlf).toUtf8();
}

// Tells a missing folder from any other write failure. It must always throw, because its callers
// would otherwise go on with a file that is not open or only partly written.
[[noreturn]] void erroreDiScrittura(const QString& file)
{
    const QString locale = percorso(file);
    if (!QFileInfo(locale).absoluteDir().exists())
        throw RuntimeError(err::PathNotFound, QStringLiteral("Impossibile trovare il percorso"));
    throw RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
}


} // namespace scrittura

QString TestoEsterno(const QString& testo)
{
    return scrittura::rigaSicura(testo, true);
}

QString timbroOrario()
{
    return timbroOrario(clock::now());
}

QString timbroOrario(const QDateTime& quando)
{
    const Variant v(quando);
    return vb::Format(v, QStringLiteral("Short Date")) + QLatin1Char(' ')
        + vb::Format(v, QStringLiteral("Long Time"));
}

// Opens and closes the file on each call, creating it when missing. The text is written as given,
// so callers escape it first.
void aggiungiRiga(const QString& file, const QString& riga)
{
    QFile f(percorso(file));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        scrittura::erroreDiScrittura(file);
    const QByteArray bytes = scrittura::bytesDellaRiga(riga);
    if (f.write(bytes) != bytes.size())
        scrittura::erroreDiScrittura(file);
}

QString rigaLimitata(const QString& riga, int n)
{
    // Cuts before trimming, so a blank left at the cut goes too and the result may be shorter than
    // n.
    return vb::Trim(vb::Left(riga, n));
}

Scrittore::Scrittore(Regole regole, const QString& fileLog, const QString& fileTrace,
                     const bool& trace, const QString& identita,
                     std::unique_ptr<QFile>* traceAperto)
    : regole_(regole)
    , fileLog_(fileLog)
    , fileTrace_(fileTrace)
    , trace_(trace)
    , identita_(identita)
    , traceAperto_(traceAperto)
{
}

void Scrittore::TracciaErrore(const QString& messaggio, const QString& routine,
                              const QString& modulo) const
{
    const QString dot = QStringLiteral(".");
    QString riga = timbroOrario() + QStringLiteral("  ") + identita_ + dot;
    // Client lines read identity.module.routine.message; under the other rules the module is left
    // out, here and in the trace call below.
    if (regole_ == Regole::Client)
        riga += modulo + dot;
    riga += routine + dot + messaggio;
    aggiungiRiga(fileLog_, scrittura::rigaSicura(vb::Trim(riga)));
    if (trace_) {
        if (regole_ == Regole::Client)
            ScriviTrace(messaggio, routine, modulo);
        else
            ScriviTrace(messaggio, routine);
    }
}

void Scrittore::TracciaErrore(const ErroreCorrente& errore, const QString& routine,
                              const QString& modulo) const
{
    // The leading blank keeps ScriviTrace from taking this text for one marked with ">>", so the
    // trace line starts with its time stamp.
    TracciaErrore(QStringLiteral(" >> n. errore=") + QString::number(errore.numero)
                      + QStringLiteral(": ") + errore.descrizione,
                  routine, modulo);
}

void Scrittore::ScriviTrace(const QString& messaggio, const QString& routine,
                            const QString& modulo) const
{
    const bool client = regole_ == Regole::Client;
    // Under the client rules a blank message leaves no trace line; under the others the line is
    // written with its heading alone.
    if (!trace_ || (client && vb::Trim(messaggio).isEmpty()))
        return;
    const QString campo = vb::Trim(client ? modulo : identita_);
    const QString testa = timbroOrario() + QStringLiteral("  ") + campo + QLatin1Char('.')
        + vb::Trim(routine);
    QString riga;
    // The mark moves to the head of the line: ">>Errore" from FrmA and Salva gives ">> ", the time
    // stamp, then "FrmA.Salva. Errore".
    if (messaggio.startsWith(QLatin1String(">>")))
        riga = QStringLiteral(">> ") + testa + QStringLiteral(". ") + vb::Trim(messaggio.mid(2));
    else
        riga = testa + QLatin1Char('.') + vb::Trim(messaggio);
    // The limit of 200 counts characters before escaping, so a line with escapes can come out
    // longer.
    riga = scrittura::rigaSicura(client ? rigaLimitata(riga, 200) : vb::Trim(riga));

    // The pointer leads to the owner of the file, not to the file, so opening or resetting it
    // between calls takes effect at the next line.
    if (traceAperto_ && *traceAperto_) {
        QFile& aperto = **traceAperto_;
        const QByteArray bytes = scrittura::bytesDellaRiga(riga);
        if (aperto.write(bytes) != bytes.size())
            scrittura::erroreDiScrittura(fileTrace_);
        // The file stays open, so without the flush the last lines could still sit in the buffer
        // if the program ended abruptly.
        aperto.flush();
        return;
    }
    aggiungiRiga(fileTrace_, riga);
}

const Scrittore& scrittoreClient()
{
    static const Scrittore s(Scrittore::Regole::Client, gLog.FileLog, gLog.FileTrace,
                             gConfig.Trace, gConfig.NomeComputer, &gLog.NumeroFileTrace);
    return s;
}

void ScriviLog(const QString& messaggio, const QString& routine, const QString& modulo,
               bool mostra)
{
    if (vb::Trim(messaggio).isEmpty() && vb::Trim(routine).isEmpty()
        && vb::Trim(modulo).isEmpty())
        return;
    // A blank message is still logged when a routine or module is named; only three blank texts
    // are ignored.
    const QString riga = QStringLiteral(">>>> ") + timbroOrario() + QLatin1Char(' ') + modulo
        + QLatin1Char('.') + routine + QStringLiteral("-->") + QStringLiteral(" -->")
        + vb::Trim(messaggio);
    aggiungiRiga(gLog.FileLog, scrittura::rigaSicura(rigaLimitata(riga, 800)));
    if (mostra)
        ui::msgBox(messaggio, ui::Buttons::Ok, ui::Icon::None,
                   QStringLiteral("Errore di Programma"));
    // With the prefix the text is never blank, so ScriviTrace does not drop it even when the
    // message is.
    ScriviTrace(QStringLiteral(">>") + vb::Trim(messaggio), routine, modulo);
    CursoreNormale();
}

void ScriviTrace(const QString& messaggio, const QString& routine, const QString& modulo)
{
    scrittoreClient().ScriviTrace(messaggio, routine, modulo);
}

void MostraMessaggio(QString& messaggio)
{
    if (vb::Trim(messaggio).isEmpty())
        return;
    // Only the file line is cut to 200 characters; the box below shows the whole message.
    aggiungiRiga(gConfig.CartellaLavoro + QStringLiteral("messaggi.dat"),
                 scrittura::rigaSicura(rigaLimitata(timbroOrario() + QStringLiteral("  ") + messaggio, 200)));
    CursoreNormale();
    ui::msgBox(messaggio, ui::Buttons::Ok, ui::Icon::None,
               QStringLiteral("Messaggio di Errore"));
    // Leaves one blank in the caller's variable, so a second call with it returns at the check
    // above and the message is not shown twice.
    messaggio = QStringLiteral(" ");
}

void MostraMessaggio(const QString& messaggio)
{
    // Works on a copy, because the other overload blanks the text it is given.
    QString copia = messaggio;
    MostraMessaggio(copia);
}

void ErroreProgramma(const std::optional<QString>& messaggio, const QString& routine,
                     const QString& modulo, bool mostra)
{
    QString testo;
    if (messaggio) {
        testo = *messaggio;
    } else {
        // Without a message the current error supplies the text: number 13 with its description
        // gives "13-" and the description.
        testo = numeroEDescrizione(erroreCorrente());
    }
    const QString pulito = vb::Trim(testo);
    if ((pulito.isEmpty() || pulito == QLatin1String("-")) && vb::Trim(routine).isEmpty()
        && vb::Trim(modulo).isEmpty())
        return;
    // The box shows this same cut line, time stamp included, and the trace receives it as its
    // message.
    const QString riga = rigaLimitata(timbroOrario() + QStringLiteral("  ") + modulo
                                          + QLatin1Char('.') + routine + QLatin1Char('.')
                                          + QStringLiteral("  -->") + pulito,
                                      200);
    aggiungiRiga(gConfig.CartellaLavoro + QStringLiteral("errore.dat"), scrittura::rigaSicura(riga));
    if (mostra)
        ui::msgBox(riga, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Errore di Programma"));
    if (gConfig.Trace)
        ScriviTrace(riga, routine, modulo);
    CursoreNormale();
}

QString numeroEDescrizione(const ErroreCorrente& errore)
{
    return QString::number(errore.numero) + QLatin1Char('-') + errore.descrizione;
}

void TracciaErrore(const std::optional<QString>& messaggio, const QString& routine,
                   const QString& modulo)
{
    if (messaggio)
        scrittoreClient().TracciaErrore(*messaggio, routine, modulo);
    else
        scrittoreClient().TracciaErrore(erroreCorrente(), routine, modulo);
}


bool FileDiOggi(const QString& file, const QDateTime& giorno)
{
    // A missing file counts as today's. Otherwise only the day of the last change is compared, not
    // the hour: names ending in a two-digit day come back each month, so the name alone cannot
    // tell a new file from an old one.
    if (!system::fileExists(file))
        return true;
    return system::lastModified(file).date() == giorno.date();
}

} // namespace velmo::core
