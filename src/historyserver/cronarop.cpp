/*
 * Answers a client's numbered requests on the old archives. The constructor loads the settings and
 * prepares the day's log and trace; after that each request enters through call, which traces it,
 * hands it to esegui and turns an exception raised there into an ordinary reply. A database read
 * first has archivi_ open the archive, then a Lettore works on it; both go through gestore_ and
 * its workspace. A request for an image file touches no database and needs just the image folder
 * of the settings.
 */
#include "historyserver/cronarop.h"

#include "historyserver/fileimmagine.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"
#include "servers/letture/letture.h"

namespace velmo::historyserver {

namespace cronaro_impl {

const QString Routine = QStringLiteral("Elabora");

// Pads with a zero, so day 7 gives "07" and the log is named "LogStorico.D07".
QString dueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace cronaro_impl

// Members are built in the order of their declaration: scrittore_ is given the two file names
// while they are still empty, so the body sets them before the first trace line. archivi_ stays
// last in the class: it is destroyed first and can still close its databases through gestore_.
CronaroP::CronaroP(const QString& fileImpostazioni)
    : imp_(LeggiImpostazioni(fileImpostazioni.isEmpty() ? percorsoImpostazioni() : fileImpostazioni,
                             system::programFolder()))
    , scrittore_(core::Scrittore::Regole::Storico, fileLog_, fileTrace_, imp_.Trace, identita_)
    , workspace_(jet::Engine::instance().createWorkspace(QStringLiteral("Cronaro"), QString(), QString()))
    , gestore_({
          .attesa = [this] { return attesaBlocco(imp_); },
          // Its lines carry the archive names clients send.
          .traccia = [this](const QString& riga) { scrittore_.TracciaErrore(core::TestoEsterno(riga)); },
          .workspace = [this] { return workspace_; },
          .adesso = {},
          .passoAttesa = {},
      })
{
    const QDateTime oggi = clock::now();
    const QString giorno = cronaro_impl::dueCifre(oggi.date().day());
    fileLog_ = imp_.CartellaLavoro + QStringLiteral("LogStorico.D") + giorno;
    fileTrace_ = imp_.CartellaLavoro + QStringLiteral("TrcStorico.D") + giorno;
    // Leaves before the first trace line, which would have no folder to go to. The object still
    // exists, marked by the property.
    if (!system::makePath(imp_.CartellaLavoro)) {
        declareProperty(QStringLiteral("Errore"), Variant::lng(err::PathNotFound));
        return;
    }
    // The names come back every month: last month's files are emptied first.
    if (!core::FileDiOggi(fileLog_, oggi)) {
        system::removeFile(fileLog_);
        system::removeFile(fileTrace_);
    }
    traccia(QStringLiteral("Avvio del server, processo n. ") + QString::number(system::processId()),
            QStringLiteral("Class_Initialize"));
}

void CronaroP::traccia(const QString& messaggio, const QString& routine) const
{
    try {
        scrittore_.ScriviTrace(messaggio, routine);
    } catch (const std::exception&) {
    }
}

void CronaroP::tracciaErrore(const QString& messaggio, const QString& routine) const
{
    try {
        scrittore_.TracciaErrore(messaggio, routine);
    } catch (const std::exception&) {
    }
}

Variant CronaroP::call(const Variant& cFunzione, Variant& vParm)
{
    int codice = 0;
    try {
        // A code that cannot be converted to a number is answered here, before any trace line is
        // written.
        codice = cFunzione.toInt32();
    } catch (const RuntimeError&) {
        return servers::rispostaNonGestita(cFunzione);
    }
    const QString nome = QString::number(codice);
    traccia(QStringLiteral("Richiesta ") + nome, cronaro_impl::Routine);

    Variant r;
    // A RuntimeError keeps its own number as the status; another std::exception becomes
    // AutomationError with its text as the message.
    try {
        r = esegui(codice, vParm);
    } catch (const RuntimeError& e) {
        r = servers::risposta(e.number(), e.description());
    } catch (const std::exception& e) {
        r = servers::risposta(automation::errors::AutomationError, QString::fromLocal8Bit(e.what()));
    }

    // For these two reads finding no row is a normal answer and stays out of the error lines; the
    // same status from another code is recorded as an error.
    const int stato = static_cast<int>(r.at(0).number());
    const bool nessunaRiga = stato == servers::NessunaRiga
        && (codice == servers::codice::CercaChiaveUnica || codice == servers::codice::CaricaDati);
    if (stato != 0 && !nessunaRiga)
        tracciaErrore(QStringLiteral("Richiesta ") + nome + QStringLiteral(" - Errore ") + QString::number(stato)
                          + QStringLiteral(" - ") + core::TestoEsterno(r.at(1).text()),
                      cronaro_impl::Routine);
    traccia(QStringLiteral("fine ") + nome + QStringLiteral(" esito ") + QString::number(stato),
            cronaro_impl::Routine);
    return r;
}

Variant CronaroP::esegui(int codice, const Variant& vParm)
{
    using namespace servers;
    switch (codice) {
    case codice::Connessione:
        // The connection is recorded through tracciaErrore although nothing failed, and the reply
        // is status 0 with an empty message.
        identita_ = parametro(vParm, 0);
        tracciaErrore(QStringLiteral("Connessione al processo n. ") + QString::number(system::processId()),
                      QStringLiteral("Connessione"));
        return risposta(0, QString());
    case codice::CercaChiaveUnica:
    case codice::CaricaGrigliaDaQuery:
    case codice::DescrizioneCampi:
    case codice::CaricaDati: {
        const QString archivio = parametro(vParm, 0);
        const QString istruzione = parametro(vParm, 1);
        traccia(core::TestoEsterno(archivio) + QStringLiteral(" : ") + core::TestoEsterno(istruzione),
                cronaro_impl::Routine);
        // The read finds the archive open and leaves it so for the next call.
        const core::EsitoDB apertura = archivi_.prepara(archivio);
        // Only 0 means failure: prepara answers -1 for an archive kept from an earlier call and 1
        // for one it has just opened, and both go on to the read.
        if (!apertura.Esito)
            return risposta(apertura.CodErrore, apertura.MsgErrore);
        Lettore lettore(gestore_);
        if (codice == codice::CercaChiaveUnica)
            return lettore.CercaChiaveUnica(archivio, istruzione);
        if (codice == codice::CaricaGrigliaDaQuery)
            return lettore.CaricaGriglia(archivio, istruzione);
        if (codice == codice::DescrizioneCampi)
            return lettore.DescrizioneCampi(archivio, istruzione);
        // Reached by the last of the four codes grouped above; a code added to that group without
        // its own test would end here too.
        return lettore.CaricaDati(archivio, istruzione);
    }
    case codice::LeggiFile:
        return LeggiFileImmagine(imp_.CartellaImmagini, parametro(vParm, 0));
    default:
        return rispostaNonGestita(codice);
    }
}

} // namespace velmo::historyserver
