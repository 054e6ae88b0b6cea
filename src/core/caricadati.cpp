/*
 * Answers queries on a named database set by one of two routes: CaricaDaArchivio for a local read,
 * ChiamaServer for the remote data server. Caricadati returns the whole row array, CaricaVettore
 * just the first row as texts. Both turn the status of the reply into a plain value, so callers
 * tell rows, no row and failure apart by what kind of value comes back. The local route depends on
 * TabellaSet being filled beforehand.
 */
#include "caricadati.h"

#include "core/caricadaarchivio.h"
#include "core/errore_corrente.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/jet/errors.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::core {

Variant TabellaSet = Variant::array2(0, 8, 0, 1);
Variant gRisultatoRemoto;
QString gSQL;

namespace caricadati_impl {

// Looks the set up by its upper-cased name, so "protocollo" finds "PROTOCOLLO". The first match
// wins; an unknown set or a missing table gives "".
QString percorsoSet(const QString& nomeSet)
{
    if (!TabellaSet.isArray())
        return {};
    const QString nome = vb::UCase(nomeSet);
    for (int i = TabellaSet.lbound(1); i <= TabellaSet.ubound(1); ++i) {
        if (TabellaSet.at(i, 0).text() == nome)
            return TabellaSet.at(i, 1).text();
    }
    return {};
}

QString rigaLog(const Variant& stato, const Variant& messaggio)
{
    // The message comes from a server and may carry a name it was sent.
    return stato.text() + QLatin1Char('-') + TestoEsterno(messaggio.text());
}

} // namespace caricadati_impl

QString nomeFormAttiva()
{
    return ui::service().activeWindowName();
}

Variant Caricadati(const QString& nomeSet, const QString& istruzione, const QString& progId,
                   automation::ObjectPtr& oggetto, int16_t modo)
{
    if (modo == 0 || modo == 1) {
        const QString percorso = caricadati_impl::percorsoSet(nomeSet);
        // A set that is listed with a blank path ends here too, with the same message as an
        // unknown one.
        if (percorso.trimmed().isEmpty()) {
            ui::msgBox(QStringLiteral("ATTENZIONE ! ") + nomeSet
                       + QStringLiteral(" Inesistente tra i SET di dichiarazione Database in file ini"));
            return false;
        }
        // The path is already resolved, so flag 0 keeps CaricaDaArchivio from searching TabellaSet
        // again.
        const Variant r = CaricaDaArchivio(Variant::list({percorso, istruzione, Variant::integer(0)}));
        const double stato = r.at(0).number();
        if (stato == 0)
            return r.at(1);
        // Reached for a query without rows as well (status 1), which leaves a log line here but
        // not on the remote route.
        ScriviLog(caricadati_impl::rigaLog(r.at(0), r.at(1)), nomeFormAttiva(), QStringLiteral("Caricadati da"), false);
        return stato == 1 ? Variant(NessunaRiga) : Variant(r.at(1).text());
    }

    Variant parametri = Variant::list({nomeSet, istruzione});
    const TestiChiamata testi{QStringLiteral("Errore In Creazione OLE "), QStringLiteral("Server Ole "), false};
    const auto r = ChiamaServer(progId, oggetto, op::CaricaDati, parametri, testi);
    if (!r)
        return false;
    const Variant& risposta = *r;
    const Variant& stato = risposta.at(0);
    // A successful reply carries its rows in element 2, while the local array has them in element
    // 1.
    if (statoRiuscito(stato))
        return risposta.at(2);
    const bool nessunaRiga = stato.number() == 1;
    if (!nessunaRiga)
        ScriviLog(caricadati_impl::rigaLog(risposta.at(0), risposta.at(1)), nomeFormAttiva(),
                  QStringLiteral("Caricadati da "), false);
    return nessunaRiga ? Variant(NessunaRiga) : Variant(risposta.at(1).text());
}

Variant CaricaVettore(const QString& database, const QString& istruzione, int numeroCampi,
                      int16_t modo, const QString& nomeSet, const QString& progId,
                      automation::ObjectPtr& oggetto)
{
    if (modo != 2) {
        // Flag 1 lets `database` be a set name. CaricaDaArchivio compares it without changing its
        // case, so it must be written as TabellaSet holds it.
        const Variant r = CaricaDaArchivio(Variant::list({database, istruzione, Variant::integer(1)}));
        if (r.at(0).number() > 1) {
            ScriviLog(caricadati_impl::rigaLog(r.at(0), r.at(1)), nomeFormAttiva(),
                      QStringLiteral("Caricadati da") + database, false);
            return {};
        }
        // Set before the row count is tested, so after a query without rows it holds the message
        // text instead of a row array.
        gRisultatoRemoto = r.at(1);
        if (!(r.at(2).number() > 0))
            return false;
        const Variant& righe = r.at(1);
        // The last index, not the count: 3 fields give 0 to 2. Zero or less takes the fields the
        // query returned.
        const int ultimo = numeroCampi > 0 ? numeroCampi - 1 : righe.ubound(1);
        Variant vettore = Variant::array1(0, ultimo);
        for (int i = 0; i <= ultimo; ++i)
            vettore(i) = righe.at(i, 0).text();
        return vettore;
    }

    Variant parametri = Variant::list({nomeSet, istruzione});
    const auto risposta = ChiamaServer(progId, oggetto, op::CercaChiaveUnica, parametri);
    if (!risposta)
        return false;
    if (statoRiuscito(risposta->at(0)))
        return risposta->at(2);
    // A database out of reach is no missing row: the caller would report the code it looked up
    // as missing. The clerk reads the server's reason instead, and the caller gets nothing, as
    // after a local read that failed.
    if (jet::isUnreachable(static_cast<int>(risposta->at(0).number()))) {
        MostraMessaggio(risposta->at(1).text());
        return {};
    }
    return false;
}

} // namespace velmo::core
