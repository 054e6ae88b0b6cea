// The scanning window's store of the work file (image server or local database) and its
// reload of the image already stored.

#include "documents/frmscan.h"

#include "core/compressione.h"
#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/immagini.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "documents/frmvisdocu1.h"
#include "documents/letturadocumenti.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace velmo::documents {

namespace frmscan_archivio {

// The local write copies the columns before this index, 0 to 7, so no compression flag is written
// there. Carica_Documento makes up for it by recognising a zip from the bytes themselves.
constexpr int ColonnaCompresso = 8;
using core::EsitoPasso;
using core::passoConAvviso;

QByteArray leggi(const QString& file)
{
    // Failures are thrown as numbered runtime errors, so that the step around the call reports
    // them like any other.
    QFile f(percorso(file));
    if (!f.exists())
        throw RuntimeError(53, QStringLiteral("File not found"));
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(75, QStringLiteral("Path/File access error"));
    const QByteArray dati = f.readAll();
    // readAll() returns whatever it managed to read; comparing sizes turns a short read into an
    // error instead of storing a truncated image.
    if (dati.size() != f.size())
        throw RuntimeError(62, QStringLiteral("Input past end of file"));
    return dati;
}

// A date the row carries as month-first text ("mm/dd/yyyy hh.nn.ss") for a date column.
Variant dataDaTesto(const Variant& v)
{
    // Values that are not text, real dates and nulls included, pass through unchanged.
    if (!v.isString())
        return v;
    // Each form must match the whole text. "03/04/2024 10.15.00" matches the first and becomes 4
    // March, 10:15. "13/04/2024" matches none, as there is no month 13, and goes back as text for
    // the column to accept or refuse.
    for (const char* forma : {"MM/dd/yyyy HH.mm.ss", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(v.text().trimmed(), QString::fromLatin1(forma));
        if (d.isValid())
            return Variant(d);
    }
    return v;
}

Variant esito(const Variant& stato, const Variant& messaggio)
{
    // The answer the write callback hands to ScriviLocale, which RegistraDocumento then reads:
    // status, message and an empty third element.
    Variant r = Variant::array1(0, 2);
    r(0) = stato;
    r(1) = messaggio;
    r(2) = QString();
    return r;
}

QString testoErrore(const core::EsitoDB& e)
{
    return QString::number(e.CodErrore) + QStringLiteral(" - ") + e.MsgErrore;
}

} // namespace frmscan_archivio

// ---------------------------------------------------------------- store

void FrmSCAN::RegistraDocumento()
{
    using namespace frmscan_archivio;
    // The order is check, compress, read into memory, store, delete. An early return leaves the
    // window open with its work file, so the operator can try again; a step answered with Lasciato
    // goes through esci(), which deletes the file and closes.
    Label5->setCaption(QStringLiteral("Registrazione in corso"));
    // This shared list travels with the request built below, so conditions left by an earlier one
    // must not be carried along.
    core::gCondizione.clear();
    const auto interrotto = [&](EsitoPasso p) {
        if (p == EsitoPasso::Lasciato)
            esci();
        // A step skipped before the image is stored ends the store: nothing may say
        // "stored" for an image that was not.
        return p != EsitoPasso::Fatto;
    };

    qint64 lunghezza = 0;
    if (interrotto(passoConAvviso([&] {
            // Existence is tested first because QFileInfo gives size 0 for a missing file, which
            // would then be reported as an empty one.
            if (!system::fileExists(fileLavoro_))
                throw RuntimeError(53, QStringLiteral("File not found"));
            lunghezza = QFileInfo(percorso(fileLavoro_)).size();
        })))
        return;
    if (lunghezza == 0) {
        ui::msgBox(MsgFileVuoto, ui::Buttons::Ok);
        return;
    }

    const bool comprimi = core::gConfig.Compresso == 1;
    // Both branches fill the same three elements: status, message and path of the file to read.
    // The code below therefore does not care whether the image was compressed.
    Variant compressione = Variant::array1(0, 2);
    if (comprimi) {
        // For an ordinary registration numbered 20230000045 the name passed to nomeSicuro is
        // "IMG_D20230000045.zip".
        compressione = core::ComprimiFile(fileLavoro_, cartellaStaging(),
                                          nomeSicuro(QStringLiteral("IMG_") + registro() + numero() + QStringLiteral(".zip")));
    } else {
        compressione(0) = Variant::integer(0);
        compressione(1) = QString();
        compressione(2) = fileLavoro_;
    }
    if (compressione.at(0).number() > 0) {
        ui::msgBox(MsgCompressione + compressione.at(1).text(), ui::Buttons::Ok);
        return;
    }
    const QString daLeggere = compressione.at(2).text();
    QByteArray immagine;
    if (interrotto(passoConAvviso([&] { immagine = leggi(daLeggere); })))
        return;
    // The bytes are in memory by now, so the zip is no longer needed. Unlike the steps above, a
    // skipped deletion does not stop the store; only leaving does.
    if (comprimi && passoConAvviso([&] { QFile::remove(percorso(daLeggere)); }) == EsitoPasso::Lasciato) {
        esci();
        return;
    }

    core::RigaImmagine dati;
    dati.ente = core::gOperatore.Ente;
    dati.tipo = registro();
    dati.eu = TxtEU->text();
    dati.numero = numero();
    dati.immagine = immagine;
    dati.inserita = clock::now();
    dati.migrata = QStringLiteral("N");
    // The flag must match the bytes: on reload from the image server "1" sends them through
    // extraction, anything else writes them straight to the .tif.
    dati.compresso = comprimi ? QStringLiteral("1") : QStringLiteral("0");
    const Variant richiesta = core::richiestaImmagine(core::campiImmagine(dati), core::gCondizione);

    // Any value other than exactly "SERVER" selects the local database.
    if (core::gConfig.ServerImg == u"SERVER" && !RegistrazioneEmergenza) {
        core::ServerRemoto& srv = core::gSrvImmagini;
        core::ImpostaAvvisoAttesa(QStringLiteral("OLE - RegistraDocumento"));
        if (!core::CreaOggettoOle(srv.ProgID, srv.Oggetto)) {
            ui::msgBox(MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        Variant risposta;
        const EsitoPasso chiamata = passoConAvviso([&] {
            if (!srv.Oggetto && !core::CreaOggettoOle(srv.ProgID, srv.Oggetto))
                throw RuntimeError(429, MsgCreazioneOle);
            risposta = srv.Oggetto->Elabora(Variant::lng(core::OpRegistraImmagine), richiesta);
        });
        // Released before the outcome is looked at, so each path below leaves no server object
        // behind and the next store creates a new one.
        srv.Oggetto.reset();
        if (interrotto(chiamata))
            return;
        // The status is read at the array's own lower bound and the message right after it. Any
        // other shape counts as a failure, reported without a detail.
        const bool array = risposta.isArray() && risposta.dimensions() == 1 && risposta.ubound(1) >= 1;
        // A blank status would read as the number 0, hence the separate test: an answer that
        // states nothing is not taken as success.
        if (!array || risposta.at(risposta.lbound(1)).number() != 0 || risposta.at(risposta.lbound(1)).isBlank()) {
            core::MostraMessaggio(MsgErroreServer + (array ? risposta.at(risposta.lbound(1) + 1).text() : QString()));
            return;
        }
    } else {
        const Variant r = RegistraImmagineProto(richiesta);
        if (r.at(0).number() != 0) {
            core::MostraMessaggio(MsgErroreTabLocal + r.at(1).text());
            return;
        }
    }

    // The image is stored at this point, so a skipped deletion still leads to the success message.
    // Leaving closes the window without it.
    if (passoConAvviso([&] {
            if (system::fileExists(fileLavoro_) && !QFile::remove(percorso(fileLavoro_)))
                throw RuntimeError(75, QStringLiteral("Path/File access error"));
        }) == EsitoPasso::Lasciato) {
        esci();
        return;
    }
    ui::msgBox(MsgRegistrazioneEffettuata, ui::Buttons::Ok);
    esci();
}

Variant FrmSCAN::RegistraImmagineProto(const Variant& richiesta)
{
    using namespace frmscan_archivio;
    // Element 2 is a two-row table: row 0 holds the column names and row 1 the values, both
    // indexed by column.
    const Variant riga = richiesta.at(2);
    // The local database is written only through ScriviLocale, which opens it for writing
    // and leaves the shared handle read-only again.
    return core::ScriviLocale(
        core::gDBTabLocal, core::gConfig.PathTabLocal, QStringLiteral("Tab_Immagini"),
        [&](const jet::DatabasePtr& db) {
            // The dispatcher's failure of a step, or an engine error raised between its
            // calls (a value the column refuses): either way the transaction is rolled back.
            core::EsitoDB fallito;
            // Records the result of each dispatcher call and says whether it failed, Esito 0 being
            // failure. The record is read only after a failure, so overwriting it on success does
            // no harm.
            const auto fallisce = [&](const core::EsitoDB& r) {
                fallito = r;
                return r.Esito == 0;
            };
            jet::RecordsetPtr rs;
            // Wrapped in a lambda so that any failed step can leave at once while the recordset
            // clean-up below still runs.
            const bool riuscito = [&] {
                // The key is made of columns 0, 1 and 3 of the row, in the order of the three
                // placeholders; column 2 takes no part in it.
                Variant chiave = Variant::array1(0, 2);
                chiave(0) = riga.at(1, 0);
                chiave(1) = riga.at(1, 1);
                chiave(2) = riga.at(1, 3);
                // The old row is deleted before the new one is added, so registering again
                // replaces the image. Both happen in one transaction, so if the insert fails the
                // earlier image comes back.
                if (fallisce(core::GestioneDB(12, db,
                                              QStringLiteral("delete from Tab_immagini where ID_ente=? AND "
                                                             "Tipo_protocollo=? AND Prot_Numero=?"),
                                              Variant::integer(0), chiave)))
                    return false;
                // Opened for its columns rather than its rows: the dashes are not a number made of
                // year and digits, and the new row is added through this recordset.
                const core::EsitoDB e =
                    core::GestioneDB(3, db, QStringLiteral("select * from Tab_immagini where Prot_Numero='-----------'"));
                if (fallisce(e))
                    return false;
                rs = e.Rs;
                // The field values have to be set between this call and call 7, which ends the
                // sequence.
                if (fallisce(core::GestioneDB(5, rs)))
                    return false;
                try {
                    for (int c = 0; c < ColonnaCompresso; ++c) {
                        // Fields are found by name, so the order of columns in the table does not
                        // matter, only the order in the request.
                        jet::Field f = rs->fields(riga.at(0, c).text());
                        const Variant& v = riga.at(1, c);
                        if (v.isByteArray()) {
                            // Emptied first, so that the appended chunk is the whole content of
                            // the column.
                            f.setBytes(QByteArray());
                            f.appendChunk(v.toBytes());
                        } else if (f.type() == jet::FieldType::Date) {
                            f.setValue(dataDaTesto(v));
                        } else {
                            f.setValue(v);
                        }
                    }
                } catch (const std::exception& ex) {
                    // An exception is turned into the same result form as a dispatcher failure, so
                    // the reporting below handles a single kind. The reset clears what the last
                    // successful call had left.
                    const core::ErroreCorrente err = core::erroreDa(ex);
                    fallito = {};
                    fallito.CodErrore = err.numero;
                    fallito.MsgErrore = err.descrizione;
                    return false;
                }
                return !fallisce(core::GestioneDB(7, rs));
            }();
            if (!riuscito) {
                core::TracciaErrore(QStringLiteral("Errore di accesso al DB: ") + testoErrore(fallito));
                if (rs)
                    try {
                        // Drops a row begun but not saved. There may be none, if adding it was
                        // what failed, so an error here is swallowed and the first failure stays
                        // the one reported. The recordset is null when the delete or the select
                        // failed.
                        rs->cancelUpdate();
                    } catch (const std::exception&) {
                    }
            }
            if (rs) {
                // Closed after success and failure alike; a failure to close is traced but does
                // not change the answer.
                const core::EsitoDB chiuso = core::GestioneDB(4, rs);
                if (chiuso.Esito == 0)
                    core::TracciaErrore(QStringLiteral("Errore nella Chiusura del Recordset: ") + testoErrore(chiuso));
            }
            // A failure keeps its own code: 0 would commit what the failed steps left.
            return riuscito ? esito(Variant::lng(0), MsgOperazioneEseguita)
                            : esito(Variant::lng(fallito.CodErrore != 0 ? fallito.CodErrore : 1), fallito.MsgErrore);
        });
}

// ---------------------------------------------------------------- reload

Variant FrmSCAN::Carica_Documento(QString& percorsoLavoro)
{
    using namespace frmscan_archivio;
    // All elements start Empty, and an abandoned step returns the array like that, the same answer
    // as when nothing is stored.
    Variant r = Variant::array1(0, 3);
    core::Procedura p(NomeFrmSCAN, QStringLiteral("CaricaDocumento"));
    const QString area = core::gOperatore.Ente;
    const QString tipo = registro();
    const QString num = numero();
    // The name comes from the opener's boxes: nothing in it may leave the folder. The
    // register is part of it: an emergency and an ordinary registration share numbers,
    // never pages.
    QString base;
    p.passo([&] {
        base = cartellaStaging() + u'/' + nomeSicuro(area + tipo + num);
        percorsoLavoro = base + QStringLiteral(".tif");
    });
    if (p.abbandonata())
        return r;

    core::EsitoDB aperto;
    p.passo([&] { aperto = core::GestioneDB(1, core::gConfig.PathTabLocal, false, true); });
    if (p.abbandonata())
        return r;
    if (aperto.Esito == 0) {
        r(0) = Variant::lng(aperto.CodErrore);
        r(1) = aperto.MsgErrore;
        return r;
    }
    // The same clause serves the local query and the one sent through leggiBlob. Quotes in area
    // and number are doubled, so "A'B" becomes "A''B"; the register needs none of this, being just
    // "E" or "D".
    const QString filtro = QStringLiteral(" from Tab_immagini where ID_ente='") + core::RaddoppiaApici(area)
                           + QStringLiteral("' AND Tipo_protocollo='") + tipo + QStringLiteral("' AND Prot_Numero='")
                           + core::RaddoppiaApici(num) + QStringLiteral("'");
    QByteArray dati;
    bool trovato = false;
    bool compresso = false;
    p.passo([&] {
        // A failed select leaves trovato false just as a missing row does, and in both cases the
        // search goes on to the image server.
        const core::EsitoDB letto = core::GestioneDB(3, aperto.Db, QStringLiteral("select immagine") + filtro);
        if (letto.Esito != 0 && letto.Rs) {
            if (!letto.Rs->eof()) {
                dati = letto.Rs->fields(0).bytes();
                trovato = true;
            }
            core::GestioneDB(4, letto.Rs);
        }
    });
    // A handle opened here only for this read is not kept.
    if (aperto.Esito == 1 && aperto.Db != core::gDBTabLocal)
        core::GestioneDB(2, aperto.Db);
    // Tested only after the handle has been released, so an abandoned read does not leave the
    // database open.
    if (p.abbandonata())
        return r;

    if (trovato) {
        // The local query fetches the image alone, so compression is judged from its content.
        compresso = core::archivioZip(dati);
        r(0) = QStringLiteral("0");
        r(1) = QStringLiteral("Operazione OK");
    } else {
        TestiLettura testi{QStringLiteral("OLE - Carica_Documento"), MsgCreazioneImmagini,
                           QStringLiteral("Server Ole, Errore in Lettura immagine "),
                           QStringLiteral("Server Ole, Errore in lettura immagine ")};
        // A registration without an image is an ordinary case here: the window then simply offers
        // a new file.
        testi.avvisaAssenza = false;
        // The window shows the pages read: a read by a person, recorded as every viewer's is.
        const Variant accesso =
            datiAccesso(NomeFrmSCAN + QStringLiteral(" - Preview Immagine"), area, num, Variant::integer(0));
        const EsitoLettura letto =
            leggiBlob(QStringLiteral("select immagine, compresso,criptato") + filtro, accesso, testi);
        // Only Letto goes on to the file writing. The failures set a code and leave the message
        // element Empty.
        switch (letto.stato) {
        case EsitoLettura::Stato::NonCreato:
            r(0) = QStringLiteral("001");
            return r;
        case EsitoLettura::Stato::ErroreChiamata:
            r(0) = QStringLiteral("002");
            return r;
        case EsitoLettura::Stato::ErroreStato:
            r(0) = QStringLiteral("003");
            return r;
        case EsitoLettura::Stato::NessunaRiga:
            return r;
        case EsitoLettura::Stato::Letto:
            break;
        }
        r(0) = QStringLiteral("0");
        r(1) = QStringLiteral("Operazione OK");
        dati = letto.dati;
        // Trimmed because a fixed-width text column may pad the flag: "1 " still means compressed.
        compresso = letto.compresso.trimmed() == u"1";
    }

    // A single byte is no image.
    if (dati.size() <= 1)
        return r;
    const QString tif = base + QStringLiteral(".tif");
    const QString zip = base + QStringLiteral(".tif.zip");
    p.passo([&] {
        // Files of the same name left from an earlier opening go first; otherwise, if the write
        // failed, the window would show those old pages as the stored ones.
        QFile::remove(tif);
        QFile::remove(zip);
    });
    p.passo([&] {
        // Compressed bytes are not a TIFF yet: they go to the .zip beside it, and the .tif appears
        // only after extraction.
        if (!scriviFile(compresso ? zip : tif, dati))
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
    });
    // Skipped if the write was abandoned, since there would be no complete archive to open.
    if (compresso && !p.abbandonata()) {
        const Variant estratto = estraiImmagine(cartellaStaging(), QFileInfo(zip).fileName(), tif);
        if (estratto.at(0).number() > 0) {
            ui::msgBox(MsgDecompressione + estratto.at(1).text(), ui::Buttons::Ok);
            r(0) = QStringLiteral("D04");
            return r;
        }
        // The archive is only a step on the way and is removed once the .tif exists; after a
        // failed extraction it stays in the folder until the next load writes there.
        QFile::remove(zip);
    }
    return r;
}

} // namespace velmo::documents
