/*
 * Copies the images of one emergency number from the local database to the image server in two
 * phases. The rows are first read into memory and the recordset closed; then each image is sent as
 * a request of its own. The first failure stops the run and answers false, and images already
 * accepted by then are not taken back.
 */
#include "emergency/copiaimmagine.h"

#include "core/gestionedb.h"
#include "core/immagini.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <vector>

namespace velmo::emergency {

bool Scrivi_immagine_su_Server(const QString& numeroEmergenza, const QString& numeroGenerale, const QString& tipo)
{
    using core::EsitoPasso;
    QString stato = QStringLiteral("0");
    QString messaggio;
    // Common failure exit: it shows the code and text held in stato and messaggio, so both must be
    // set before it is called.
    const auto fine = [&] {
        if (stato != u"0")
            ui::msgBox(MsgCopiaImmagine + u'\r' + QStringLiteral("CODICE DI ERRORE: ") + stato + QStringLiteral(" - ")
                           + messaggio,
                       ui::Buttons::Ok);
        return false;
    };
    const auto daEsito = [&](const core::EsitoDB& e) {
        stato = QString::number(e.CodErrore);
        messaggio = e.MsgErrore;
    };

    core::gEsitoDB = core::GestioneDB(1, core::gConfig.PathTabLocal, false, true);
    if (core::gEsitoDB.Esito == 0) {
        daEsito(core::gEsitoDB);
        return fine();
    }
    // Held in a local because the query below overwrites the shared gEsitoDB.
    const jet::DatabasePtr db = core::gEsitoDB.Db;
    // A handle opened only for this read is not kept: gDBTabLocal stays the one that writes.
    const bool nostro = core::gEsitoDB.Esito == 1 && db != core::gDBTabLocal;
    // Closes the handle on every way out, early returns included, but only if it was opened here.
    // Being declared before the recordset pointer, it is destroyed after it.
    struct Chiusura {
        jet::DatabasePtr db;
        bool attiva;
        ~Chiusura()
        {
            if (attiva)
                core::GestioneDB(2, db);
        }
    } chiusura{db, nostro};

    std::vector<QByteArray> immagini;
    core::gEsitoDB = core::GestioneDB(
        3, db,
        QStringLiteral("select immagine from Tab_immagini where ID_ente='999' AND Tipo_protocollo='E' AND Prot_Numero='")
            + core::RaddoppiaApici(numeroEmergenza) + QStringLiteral("'"));
    if (core::gEsitoDB.Esito == 0) {
        daEsito(core::gEsitoDB);
        return fine();
    }
    const jet::RecordsetPtr rs = core::gEsitoDB.Rs;
    const EsitoPasso letto = core::passoConAvviso([&] {
        // Starting from an empty list keeps the rows from being doubled should the step run again.
        immagini.clear();
        for (; !rs->eof(); rs->moveNext())
            immagini.push_back(rs->fields(0).bytes());
    });
    // Done before the outcome is looked at, so a failed read releases the recordset too.
    core::GestioneDB(4, rs);
    if (letto != EsitoPasso::Fatto) {
        // Nothing may be said copied that was not read.
        stato = QStringLiteral("-1");
        messaggio = QStringLiteral("Lettura dell'immagine locale non riuscita");
        return fine();
    }
    if (immagini.empty())
        return true;
    stato = QStringLiteral("0");
    messaggio = QStringLiteral("Operazione OK");

    for (const QByteArray& immagine : immagini) {
        core::RigaImmagine riga;
        riga.ente = core::gOperatore.Ente;
        riga.tipo = QStringLiteral("D");
        riga.eu = vb::Left(tipo, 1);
        riga.numero = numeroGenerale;
        riga.immagine = immagine;
        riga.inserita = clock::now();
        // The flag is worked out from the bytes of each image, so one number may mix compressed
        // and plain images.
        riga.compresso = core::archivioZip(immagine) ? QStringLiteral("1") : QStringLiteral("0");
        // The request's own filter: none (a left-over shared one would be some other row's).
        const Variant richiesta = core::richiestaImmagine(core::campiImmagine(riga));

        core::ServerRemoto& srv = core::gSrvImmagini;
        core::ImpostaAvvisoAttesa(QStringLiteral("OLE - Scrivi_immagine_su_Server"));
        if (!core::CreaOggettoOle(srv.ProgID, srv.Oggetto)) {
            ui::msgBox(MsgCreazioneImmagini, ui::Buttons::Ok, ui::Icon::Critical);
            return false;
        }
        Variant risposta;
        const EsitoPasso chiamata = core::passoConAvviso([&] {
            // Creates the object again if it is gone when the step runs; the throw turns a failed
            // creation into an ordinary failure of the step.
            if (!srv.Oggetto && !core::CreaOggettoOle(srv.ProgID, srv.Oggetto))
                throw RuntimeError(429, MsgCreazioneImmagini);
            risposta = srv.Oggetto->Elabora(Variant::lng(core::OpRegistraImmagine), richiesta);
        });
        // Released after each image, whether the call worked or not; the next turn of the loop
        // creates it anew.
        srv.Oggetto.reset();
        if (chiamata != EsitoPasso::Fatto) {
            stato = QStringLiteral("-1");
            messaggio = QStringLiteral("Copia dell'immagine non eseguita");
            return fine();
        }
        const bool array = risposta.isArray() && risposta.dimensions() == 1;
        // A reply that is not a one-dimensional array leaves an empty code, which is refused below
        // just like a non-zero one.
        const Variant codice = array ? risposta.at(risposta.lbound(1)) : Variant();
        if (codice.isBlank() || codice.number() != 0) {
            core::MostraMessaggio(MsgRifiutoImmagine + codice.text());
            return false;
        }
    }
    return true;
}

} // namespace velmo::emergency
