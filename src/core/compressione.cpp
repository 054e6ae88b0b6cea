#include "compressione.h"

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

qsizetype ultimoSeparatore(const QString& percorso)
{
    return qMax(percorso.lastIndexOf(QLatin1Char('\\')), percorso.lastIndexOf(QLatin1Char('/')));
}

} // namespace compressionedetail

Variant ComprimiFile(const QString& file, const QString& cartella, const QString& nomeArchivio)
{
    Variant esito = Variant::array1(0, 3);
    try {
        if (compressionedetail::lunghezzaFile(file) == 0) {
            esito(0) = QStringLiteral("1");
            esito(1) = QStringLiteral("Il file selezionato è vuoto");
            return esito;
        }
        const qsizetype sep = compressionedetail::ultimoSeparatore(file);
        const QString base = file.left(sep + 1);
        const QString nome = file.mid(sep + 1);
        const zip::ZipResult r = zip::compressFiles(base, cartella + QLatin1Char('\\') + nomeArchivio, { nome });
        if (!r.ok()) {
            const QString messaggio = QStringLiteral("Errore nella compressione del file ") + file
                + QStringLiteral(" - ") + r.error;
            esito(0) = QStringLiteral("1");
            esito(1) = messaggio;
            compressionedetail::traccia(messaggio, QStringLiteral("CreaZip"));
            return esito;
        }
        esito(0) = Variant::integer(0);
        esito(1) = QStringLiteral("Operazione OK");
        esito(2) = r.archive;
    } catch (const RuntimeError& e) {
        compressionedetail::erroreInatteso(esito, e, QStringLiteral("CreaZip"));
    } catch (const std::exception& e) {
        compressionedetail::erroreInatteso(esito, RuntimeError(51, QString::fromLocal8Bit(e.what())),
                                           QStringLiteral("CreaZip"));
    }
    return esito;
}

Variant EsplodiZip(const QString& cartella, const QString& nomeArchivio)
{
    Variant esito = Variant::array1(0, 2);
    try {
        const QString archivio = cartella + QLatin1Char('\\') + nomeArchivio;
        if (compressionedetail::lunghezzaFile(archivio) == 0) {
            esito(0) = QStringLiteral("-1");
            esito(1) = QStringLiteral("Il file selezionato è vuoto");
            return esito;
        }
        const zip::ZipResult r = zip::extractArchive(archivio, cartella);
        if (!r.ok()) {
            const QString messaggio = QStringLiteral("Errore nell'estrazione del file ") + cartella
                + QStringLiteral(" - ") + r.error;
            esito(0) = QStringLiteral("1");
            esito(1) = messaggio;
            compressionedetail::traccia(messaggio, QStringLiteral("EsplodiZip"));
            return esito;
        }
        esito(0) = Variant::integer(0);
        esito(1) = QStringLiteral("Operazione OK");
    } catch (const RuntimeError& e) {
        compressionedetail::erroreInatteso(esito, e, QStringLiteral("EstraiZip"));
    } catch (const std::exception& e) {
        compressionedetail::erroreInatteso(esito, RuntimeError(51, QString::fromLocal8Bit(e.what())),
                                           QStringLiteral("EstraiZip"));
    }
    return esito;
}

} // namespace velmo::core
