/*
 * Logs an unexpected error, asks the operator how to go on and logs the answer. The two shorter
 * overloads turn what they have into an ErroreCorrente and hand it to the third, which does the
 * work. The error is written before the message box opens, so it is on record even if the program
 * ends while the question is still up.
 */
#include "errore_irreversibile.h"

#include "scrittori.h"

#include "platform/system/system.h"
#include "platform/variant/variant.h"

#include <QCoreApplication>
#include <QStringList>

namespace velmo::core {

namespace gesterror {

struct Versione {
    QString major; // "#": nothing for 0
    QString minor; // "0#": at least two digits
    QString revision; // "#0": at least one digit
};

// A part that is missing or not a number counts as 0: "2.5.13" gives "2", "05" and "13", while
// "0.7" gives "", "07" and "0".
Versione versione()
{
    const QStringList parti = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    auto parte = [&](int i) { return i < parti.size() ? parti.at(i).toInt() : 0; };
    Versione v;
    v.major = parte(0) == 0 ? QString() : QString::number(parte(0));
    v.minor = QStringLiteral("%1").arg(parte(1), 2, 10, QLatin1Char('0'));
    v.revision = QString::number(parte(2));
    return v;
}

// A number as the file writer prints it: sign or blank, digits, one trailing blank.
QString numeroStampato(int n)
{
    // 5 becomes " 5 " and -5 becomes "-5 ", since QString::number already writes the minus.
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QLatin1Char(' ');
}

QString nomeProgramma()
{
    return QCoreApplication::applicationName();
}

QString parola(ui::Answer a)
{
    switch (a) {
    case ui::Answer::Abort: return QStringLiteral("Termina");
    case ui::Answer::Retry: return QStringLiteral("Riprova");
    default: return QStringLiteral("Ignora");
    }
}

// A log that cannot be written must not stop the operator from answering.
void scriviSenzaErrori(const QString& righe)
{
    try {
        aggiungiRiga(fileGestError(), righe);
    } catch (const std::exception&) {
    }
}

} // namespace gesterror

QString fileGestError()
{
    return system::programFolder() + QStringLiteral("\\GestError.log");
}

ui::Answer ErroreIrreversibile(const QString& modulo, const QString& routine)
{
    // Has to run while the exception is still being handled; later there is no current exception,
    // and number 0 with empty texts would be logged and shown.
    return ErroreIrreversibile(modulo, routine, erroreCorrente());
}

ui::Answer ErroreIrreversibile(const QString& modulo, const QString& routine,
                               const std::exception& errore)
{
    return ErroreIrreversibile(modulo, routine, erroreDa(errore));
}

ui::Answer ErroreIrreversibile(const QString& modulo, const QString& routine,
                               const ErroreCorrente& errore)
{
    using namespace gesterror;
    const QString crlf = QStringLiteral("\r\n");
    const Versione v = versione();
    const QString programma = nomeProgramma();
    // The program's procedures carry no line numbers.
    const int linea = 0;
    // Exceptions other than RuntimeError bring no source, so the program's name stands in for it.
    const QString sorgente = errore.sorgente.isEmpty() ? programma : errore.sorgente;

    // The four lines go to the writer as one string, in a single call.
    scriviSenzaErrori(
        QStringLiteral("Applicazione: ") + programma + QStringLiteral(" .exe ") + v.major
        + QLatin1Char('.') + v.minor + QStringLiteral(" - Build ") + v.revision + crlf
        + timbroOrario() + crlf
        + QStringLiteral("Numero:   ") + numeroStampato(errore.numero)
        + QStringLiteral(" - Tipo errore: ") + errore.descrizione + crlf
        + QStringLiteral("Sorgente: ") + sorgente + QStringLiteral(" - Routine: ") + routine
        + QStringLiteral(" - Linea: ") + numeroStampato(linea));

    const QString testo =
        QStringLiteral("Si è verificato un errore irreversibile durante l'esecuzione "
                       "dell'applicazione: ")
        + programma + QStringLiteral(" .exe ") + v.major + QLatin1Char('.') + v.minor
        + QStringLiteral(" - Build  & ") + v.revision + crlf + crlf
        + QStringLiteral("Tipo errore: ") + errore.descrizione + crlf
        + QStringLiteral("Numero errore: ") + QString::number(errore.numero) + crlf
        + QStringLiteral("Sorgente errore: ") + sorgente + crlf
        + QStringLiteral("Modulo generatore: ") + modulo + crlf
        + QStringLiteral("Routine generatrice: ") + routine + crlf
        + QStringLiteral("Linea Contenente l'errore: ") + QString::number(linea) + crlf + crlf;

    const ui::Answer risposta = ui::msgBox(testo, ui::Buttons::AbortRetryIgnore,
                                           ui::Icon::Critical, QStringLiteral("Attenzione!!!"));

    // This second write ends the entry: the answer, then a rule of 120 dashes to set it apart from
    // the next one.
    scriviSenzaErrori(QStringLiteral("Tasto premuto: ") + parola(risposta) + crlf
                      + QString(120, QLatin1Char('-')));
    return risposta;
}

} // namespace velmo::core
