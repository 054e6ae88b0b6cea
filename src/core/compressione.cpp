#include "compressione.h"

#include "records.h"
#include "scrittori.h"

#include "platform/system/system.h"
#include "platform/zip/ziparchive.h"

namespace velmo::core {

namespace compressionedetail {

// The log line must not turn an answered failure into a raised one.
void traccia(const QString& messaggio, const QString& routine)
{
    try {
        TracciaErrore(messaggio, routine);
    } catch (const std::exception&) {
    }
}

// FileLen of the run time: the size, or error 53 when there is no such file.
qint64 lunghezzaFile(const QString& percorso)
{
    const qint64 n = system::fileSize(percorso);
    if (n < 0)
        throw RuntimeError(err::FileNotFound, QStringLiteral("Impossibile trovare il file"));
    return n;
}

// Unexpected error: its number and description in the answer and in the log.
void erroreInatteso(Variant& esito, const RuntimeError& e, const QString& routine)
{
    const QString prefisso = QStringLiteral("Errore in ") + routine + QStringLiteral(": ");
    esito(0) = e.number();
    esito(1) = prefisso + e.description();
    traccia(prefisso + QString::number(e.number()) + QLatin1Char(':') + e.description(), routine);
}

// The component refused: "1" and the message, also to the log.
void rifiuto(Variant& esito, const QString& messaggio, const QString& routine)
{
    esito(0) = QStringLiteral("1");
    esito(1) = messaggio;
    traccia(messaggio, routine);
}

// Runs the routine's steps; an error they raise lands in the answer instead.
template <typename Passi>
void protetto(Variant& esito, const QString& routine, Passi passi)
{
    try {
        passi();
    } catch (const RuntimeError& e) {
        erroreInatteso(esito, e, routine);
    } catch (const std::exception& e) {
        erroreInatteso(esito, RuntimeError(51, QString::fromLocal8Bit(e.what())), routine);
    }
}

qsizetype ultimoSeparatore(const QString& percorso)
{
    return qMax(percorso.lastIndexOf(QLatin1Char('\\')), percorso.lastIndexOf(QLatin1Char('/')));
}

} // namespace compressionedetail

Variant ComprimiFile(const QString& file, const QString& cartella, const QString& nomeArchivio)
{
    Variant esito = Variant::array1(0, 3);
    compressionedetail::protetto(esito, QStringLiteral("CreaZip"), [&] {
        if (compressionedetail::lunghezzaFile(file) == 0) {
            esito(0) = QStringLiteral("1");
            esito(1) = QStringLiteral("Il file selezionato è vuoto");
            return;
        }
        const qsizetype sep = compressionedetail::ultimoSeparatore(file);
        const zip::ZipResult r = zip::compressFiles(file.left(sep + 1), cartella + QLatin1Char('\\') + nomeArchivio,
                                                    { file.mid(sep + 1) });
        if (!r.ok()) {
            compressionedetail::rifiuto(esito,
                                        QStringLiteral("Errore nella compressione del file ") + file
                                            + QStringLiteral(" - ") + r.error,
                                        QStringLiteral("CreaZip"));
            return;
        }
        esito(0) = Variant::integer(0);
        esito(1) = QStringLiteral("Operazione OK");
        esito(2) = r.archive;
    });
    return esito;
}

Variant EsplodiZip(const QString& cartella, const QString& nomeArchivio)
{
    Variant esito = Variant::array1(0, 2);
    compressionedetail::protetto(esito, QStringLiteral("EstraiZip"), [&] {
        const QString archivio = cartella + QLatin1Char('\\') + nomeArchivio;
        if (compressionedetail::lunghezzaFile(archivio) == 0) {
            esito(0) = QStringLiteral("-1");
            esito(1) = QStringLiteral("Il file selezionato è vuoto");
            return;
        }
        // Limits in megabytes from the settings; a value not above 0 keeps the default.
        zip::ExtractLimits limiti;
        if (gConfig.ZipMaxFile > 0)
            limiti.maxEntry = qint64(gConfig.ZipMaxFile) << 20;
        if (gConfig.ZipMaxTotale > 0)
            limiti.maxTotal = qint64(gConfig.ZipMaxTotale) << 20;
        const zip::ZipResult r = zip::extractArchive(archivio, cartella, limiti);
        if (!r.ok()) {
            // The message names the folder, as operators and the log have always seen it.
            compressionedetail::rifiuto(esito,
                                        QStringLiteral("Errore nell'estrazione del file ") + cartella
                                            + QStringLiteral(" - ") + r.error,
                                        QStringLiteral("EsplodiZip"));
            return;
        }
        esito(0) = Variant::integer(0);
        esito(1) = QStringLiteral("Operazione OK");
        for (const QString& nome : r.entries)
            if (!nome.endsWith(QLatin1Char('/'))) {
                esito(2) = nome;
                break;
            }
    });
    return esito;
}

} // namespace velmo::core
