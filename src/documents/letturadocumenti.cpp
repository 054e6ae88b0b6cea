/*
 * Does the reading and staging work behind the viewers of scanned documents. controlloPrivacy
 * decides whether the operator may see a registration, leggiBlob makes one request to the image
 * server and sorts the reply into an EsitoLettura, and stageImmagine turns the bytes into an image
 * file on disk, unpacking them when they are zipped. The functions keep no state of their own:
 * they use the global operator and server records and leave the order of the calls to the window,
 * which must check privacy before it reads.
 */
#include "documents/letturadocumenti.h"

#include "core/caricadati.h"
#include "core/compressione.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/records.h"
#include "core/schederete.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmo::documents {

namespace letturadocumenti_impl {

constexpr int16_t LeggiBlob = 30002; // OP_LEGGI_BLOB

} // namespace letturadocumenti_impl

QString istruzionePrivacy(const QString& area, const QString& numero)
{
    // controlloPrivacy reads the result by position, the privacy flag first and the registering
    // operator's code second, so the order of the two columns matters.
    return QStringLiteral("SELECT Tab_SoggPrivacy, Tab_CodiceOpeReg FROM Tab_Protocollo ")
        + QStringLiteral("WHERE tab_protocollo.Tab_Ente='") + core::RaddoppiaApici(area)
        + QStringLiteral("' and tab_protocollo.Tab_NumeroProtocollo='") + core::RaddoppiaApici(numero)
        + QStringLiteral("'");
}

Privacy controlloPrivacy(const QString& area, const QString& numero)
{
    if (core::gOperatore.AbilPrivacy != u"N")
        return Privacy::Consentita;
    const Variant r = core::Caricadati(QStringLiteral("PROTOCOLLO"), istruzionePrivacy(area, numero),
                                       core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
    // No rows counts as a failed check, not as consent: a number that is not found in the table is
    // refused too.
    if (!core::haRighe(r)) {
        ui::msgBox(MsgErroreAbilitazioni, ui::Buttons::Ok);
        return Privacy::ErroreLettura;
    }
    // The number names an incoming and an outgoing registration alike: the strictest row decides.
    const int f = r.lbound(1);
    // The first dimension of the result is the column, the second the row. With rows ("N", "A1")
    // and ("S", "B7"), operator "A1" passes the first and is refused at the second, even though
    // the first registration is his own.
    for (int riga = r.lbound(2); riga <= r.ubound(2); ++riga)
        if (r.at(f, riga).text().trimmed() == u"S"
            && r.at(f + 1, riga).text().trimmed() != core::gOperatore.Codice.trimmed()) {
            ui::msgBox(MsgProtocolloPrivacy, ui::Buttons::Ok);
            return Privacy::Negata;
        }
    return Privacy::Consentita;
}

Variant datiAccesso(const QString& finestra, const QString& area, const QString& numero, const Variant& idAllegato)
{
    Variant d = Variant::array1(0, 6);
    d(0) = core::gOperatore.Codice;
    d(1) = core::gConfig.NomeComputer;
    d(2) = core::ElencoSchedeRete();
    d(3) = finestra;
    d(4) = area;
    d(5) = numero;
    d(6) = idAllegato;
    return d;
}

// The reply is read as an array of status, message, bytes and compression flag. A status above 1
// is an error, 1 means no row, and anything lower is a successful read.
EsitoLettura leggiBlob(const QString& istruzione, const Variant& accesso, const TestiLettura& testi)
{
    using Stato = EsitoLettura::Stato;
    EsitoLettura esito;
    Variant parametri = Variant::array1(0, 3);
    parametri(0) = QStringLiteral("PROTOCOLLO");
    parametri(1) = istruzione;
    parametri(2) = Variant::integer(1);
    parametri(3) = accesso;
    core::ImpostaAvvisoAttesa(testi.titoloAttesa, TestoLetturaRemota);

    core::ServerRemoto& srv = core::gSrvImmagini;
    if (!core::CreaOggettoOle(srv.ProgID, srv.Oggetto)) {
        ui::msgBox(testi.creazione, ui::Buttons::Ok, ui::Icon::Critical);
        esito.stato = Stato::NonCreato;
        return esito;
    }
    Variant risposta;
    try {
        risposta = srv.Oggetto->Elabora(Variant::lng(letturadocumenti_impl::LeggiBlob), parametri);
    } catch (const RuntimeError& e) {
        // The server object is dropped before the message is shown, and again right after a normal
        // return, so it is not held while the operator reads a message.
        srv.Oggetto.reset();
        core::MostraMessaggio(testi.erroreChiamata + QString::number(e.number()) + u' ' + e.description());
        esito.stato = Stato::ErroreChiamata;
        return esito;
    }
    srv.Oggetto.reset();

    const bool array = risposta.isArray() && risposta.dimensions() == 1;
    // An index past the end of the reply answers an empty Variant, so a short reply reads as blank
    // fields instead of failing. A reply that is not a one-dimensional array is given status 2
    // below and so ends as an error.
    const auto elemento = [&](int i) { return array && i <= risposta.ubound(1) ? risposta.at(i) : Variant(); };
    const double stato = array ? elemento(0).number() : 2;
    if (stato > 1) {
        // A refusal is told in the server's words: its status number tells the operator nothing.
        const QString motivo = elemento(1).text();
        core::MostraMessaggio(testi.erroreStato
                              + (!array ? QStringLiteral("?") : !motivo.isEmpty() ? motivo : elemento(0).text()));
        esito.stato = Stato::ErroreStato;
        return esito;
    }
    if (stato == 1) {
        if (testi.avvisaAssenza)
            ui::msgBox(elemento(1).text(), ui::Buttons::Ok, ui::Icon::Critical);
        esito.stato = Stato::NessunaRiga;
        return esito;
    }
    const Variant dati = elemento(2);
    // A reply without bytes is still Letto, with dati empty, so callers must look at the size
    // before they use it.
    if (dati.isByteArray())
        esito.dati = dati.toBytes();
    esito.compresso = elemento(3).text();
    return esito;
}

QString cartellaStaging()
{
    const QString cartella = percorso(system::programFolder() + QStringLiteral("\\tempOle"));
    system::makePath(cartella);
    return cartella;
}

QString nomeSicuro(const QString& nome)
{
    QString s = nome;
    // Both separators become "/" first, so that one search finds the last of them: "a\b/c:d.tif"
    // is cut to "c:d.tif" and then loses the colon, giving "cd.tif".
    s.replace(u'\\', u'/');
    s = s.mid(s.lastIndexOf(u'/') + 1);
    QString out;
    for (const QChar c : s) {
        if (c.unicode() < 32 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"'
            || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 127)
            continue;
        out += c;
    }
    // Trimming and the dot test come after the filter because dropping characters can produce
    // these names: "..?" turns into "..", which would name the parent folder.
    out = out.trimmed();
    if (out == u"." || out == u"..")
        return {};
    return out;
}

Variant estraiImmagine(const QString& cartella, const QString& nomeArchivio, const QString& immagine)
{
    const Variant r = core::EsplodiZip(cartella, nomeArchivio);
    // Slot 0 is the unpacker's status and slot 2 the name of the extracted file. Without a zero
    // status and a name there is nothing to rename, and the array goes back as it came.
    if (r.at(0).isBlank() || r.at(0).number() != 0 || r.at(2).text().isEmpty())
        return r;
    const QFileInfo estratto(percorso(cartella + u'/' + r.at(2).text()));
    const QFileInfo voluto(percorso(immagine));
    // When the image already has the wanted name it must be left alone, since the removal below
    // would delete the only copy. Otherwise the old target goes first because QFile::rename does
    // not overwrite.
    if (estratto.absoluteFilePath() != voluto.absoluteFilePath()) {
        QFile::remove(voluto.absoluteFilePath());
        QFile::rename(estratto.absoluteFilePath(), voluto.absoluteFilePath());
    }
    return r;
}

bool scriviFile(const QString& file, const QByteArray& dati)
{
    QSaveFile f(percorso(file));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no test here: QSaveFile remembers a write error and commit then
    // returns false, leaving any earlier file as it was.
    f.write(dati);
    return f.commit();
}

EsitoStaging stageImmagine(const QString& immagine, const QByteArray& dati, bool zippato)
{
    using Stato = EsitoStaging::Stato;
    const QFileInfo voluto(immagine);
    const QString archivio = immagine + QStringLiteral(".zip");
    // Both earlier files go first, so that the isFile test below speaks of the image in this
    // archive and not of one from an earlier opening.
    QFile::remove(immagine);
    QFile::remove(archivio);
    if (!scriviFile(zippato ? archivio : immagine, dati))
        return {Stato::Scrittura, QDir::toNativeSeparators(voluto.absolutePath())};
    if (!zippato)
        return {};
    Variant r;
    try {
        r = estraiImmagine(voluto.path(), QFileInfo(archivio).fileName(), immagine);
    } catch (const std::exception&) {
    }
    // If the extraction threw, r is no array, the status counts as 0 and the isFile test decides.
    // A positive status is a failure at once. A negative one is not: with the image on disk the
    // staging succeeds, without it the unpacker's text becomes the reason.
    const double stato = r.isArray() ? vb::Val(r.at(r.lbound()).text()) : 0;
    const QString testo = r.isArray() && r.ubound() > r.lbound() ? r.at(r.lbound() + 1).text() : QString();
    if (stato > 0)
        return {Stato::Decompressione, testo};
    // An empty archive, or one that holds no file, unpacks "successfully" to nothing.
    if (!QFileInfo(immagine).isFile())
        return {Stato::Decompressione, stato < 0 && !testo.isEmpty() ? testo : MsgArchivioSenzaImmagine};
    QFile::remove(archivio);
    return {};
}

} // namespace velmo::documents
