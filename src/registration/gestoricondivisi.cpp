// The handlers the registration form shares with the recovery windows.

#include "registration/gestoricondivisi.h"

#include "registration/controlli.h"
#include "registration/elencofascicoli.h"
#include "registration/fascicoli.h"
#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"

#include "core/gestionedb.h"
#include "core/letture.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

using namespace velmo::core;

namespace gestoricondivisi_impl {

// Implements the handlers that several registration windows have in common: further recipients,
// linked registrations, dossiers, new correspondents and code lookup. Apart from the lookup, each
// handler receives a FinestraRegistrazione, which gives access to the calling window's controls
// and to functions such as tipo and numeroRegistrato, so no handler depends on a particular form
// class. Steps run through a Procedura labelled with the calling form and the handler's event
// name. A link is stored as two mirrored rows, and removing it must delete both.
inline const QString MsgSelezionaCollegamento =
    QStringLiteral("Per poter cancellare un collegamento bisogna prima averlo selezionato dalla lista.");
inline const QString MsgConfermaCancellazione =
    QStringLiteral("CONFERMI LA CANCELLAZIONE DEL collegamento selezionato?");
inline const QString MsgErroreCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione protocollo collegato");

// The classification picker of the classification subsystem, opened by name. Before it is
// shown its property "SceltaConfermata" is set false; after it closes the properties
// "SceltaConfermata" (bool), "CodiciFascicoli" and "DescrizioniFascicoli" (lists of texts,
// one entry per dossier offered, the chosen ones first) hold the choice.
inline const QString NomeFrmInsClass = QStringLiteral("FrmInsClass");

// Turns a list of texts into the Variant list that scelteFascicoli takes, keeping order and length
// so that codes and descriptions still pair up by position.
Variant lista(const QStringList& testi)
{
    std::vector<Variant> v(testi.cbegin(), testi.cend());
    return Variant::list(v);
}

// The filter of one direction of a link.
QString condizioneCollegamento(const QString& tipo, const QString& numero, const QString& tipoC, const QString& numeroC)
{
    // Swapping the two pairs of arguments gives the filter of the mirrored row: a link from E
    // 20240000012 to U 20240000034 also exists as U 20240000034 to E 20240000012. The values stand
    // between quotes, so each passes through RaddoppiaApici.
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' and Tab_TipoProtocollo= '")
        + RaddoppiaApici(tipo) + QStringLiteral("' and Tab_NumeroProtocollo= '") + RaddoppiaApici(numero)
        + QStringLiteral("' And Tab_TipoProtocolloC='") + RaddoppiaApici(tipoC)
        + QStringLiteral("' And Tab_NumeroProtocolloC='") + RaddoppiaApici(numeroC) + QStringLiteral("'");
}

// Both rows of a link go in one transaction of the protocol database: either the link is
// gone from both sides or it stays whole. Answers true when both were deleted.
bool cancellaCollegamento(const QString& tipo, const QString& numero, const QString& tipoC, const QString& numeroC)
{
    const EsitoDB aperto = GestioneDB(1, gConfig.PathProtocollo, false, false);
    if (!aperto.Esito)
        return false;
    // The handle is kept because it serves both deletes and the final close, which happens only
    // when Esito is 1.
    const jet::DatabasePtr db = aperto.Db;
    bool riuscito = false;
    if (GestioneDB(11).Esito) {
        // The guard exists only once GestioneDB(11) has succeeded, and its scope ends before the
        // database may be closed below.
        GuardiaTransazione transazione;
        const auto cancella = [&](const QString& condizione) {
            const Variant r = Delete_SQL(db, QStringLiteral("Tab_protocolliCollegati"), condizione);
            // A delete counts as done only when the answer is an array whose first element is 0;
            // an answer of another shape is a failure.
            return r.isArray() && r.at(0).number() == 0;
        };
        // The conditions are evaluated from left to right and stop at the first failure, so
        // GestioneDB(9) is reached only after both deletes. The guard is closed last; on any
        // failure the block is left with it still open.
        if (cancella(condizioneCollegamento(tipo, numero, tipoC, numeroC))
            && cancella(condizioneCollegamento(tipoC, numeroC, tipo, numero)) && GestioneDB(9).Esito) {
            transazione.chiudi();
            riuscito = true;
        }
    }
    // A database handed back by another caller's open stays open for that caller.
    if (aperto.Esito == 1)
        GestioneDB(2, db);
    return riuscito;
}

// Name for the Procedura label; a window description without a form gives an empty text instead of
// a null access.
QString nome(const FinestraRegistrazione& f)
{
    return f.forma ? f.forma->objectName() : QString();
}

} // namespace gestoricondivisi_impl

using namespace gestoricondivisi_impl;

// Opens the further recipients window for the registration shown and does nothing without a
// number. The type is fixed to "U" here and is not taken from the calling window.
void altriDestinatari(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdAltri_Click"));
    if (vb::Trim(f.txtNumeroProtocollo->text()).isEmpty())
        return;
    std::unique_ptr<FrmAltriDest> altri;
    p.passo([&] {
        altri = ui::makeForm<FrmAltriDest>();
        altri->TxtTipoProtocollo->setText(QStringLiteral("U"));
        altri->txtNumProtocollo->setText(f.txtNumeroProtocollo->text());
        altri->TxtDataProtocollo->setText(f.DataProtocollo->text());
        altri->TxtOggetto->setText(f.Oggetto->text());
        altri->TxtCodDestP->setText(f.CodiceMitDest->text());
        altri->TxtDesDestP->setCaption(f.DescMitDest->caption());
        // The window learns whether it may edit from this text. A caller that supplies no
        // modificabile function is treated as not modifiable.
        altri->Text1->setText(f.modificabile && f.modificabile() ? QStringLiteral("Modificabile")
                                                                 : QStringLiteral("NON Modificabile"));
        altri->showModal();
    });
    // The pointer lives outside the first step, so the window is destroyed in a step of its own
    // once the modal call is over.
    p.passo([&] { altri.reset(); });
}

// Removes the link chosen in the panel, whose type is in T0 and number in T1. It needs a selection
// and an explicit yes; the caller's list is reloaded only after both rows were deleted.
void cancellaCollegamentoScelto(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdCancella_Click"));
    if (f.T1->text().isEmpty()) {
        p.passo([&] { ui::msgBox(MsgSelezionaCollegamento); });
        return;
    }
    // Starts as no, so without an answer from the message box nothing is deleted.
    bool confermato = false;
    p.passo([&] {
        confermato = ui::msgBox(MsgConfermaCancellazione, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes;
    });
    if (!confermato)
        return;
    bool cancellato = false;
    p.passo([&] {
        cancellato = cancellaCollegamento(f.tipo(), f.txtNumeroProtocollo->text(), f.T0->text(), f.T1->text());
    });
    if (p.abbandonata())
        return;
    if (!cancellato) {
        p.passo([&] { ui::msgBox(MsgErroreCancellazione, ui::Buttons::Ok, ui::Icon::Critical); });
        return;
    }
    p.passo([&] {
        // The reload function is optional; a window that sets none keeps its list as it is.
        if (f.ricaricaCollegati)
            f.ricaricaCollegati();
    });
}

// Opens the scanned documents of the chosen link. Without a selection it ends silently, and a
// subject in T5 that begins with ten asterisks is treated as reserved: the message is shown and
// nothing is opened.
void documentoCollegato(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdDoc_Click"));
    if (f.T1->text().isEmpty())
        return;
    if (f.T5->text().left(10) == QString(10, QLatin1Char('*'))) {
        // A window may bring its own wording; the common message is used when it leaves that text
        // empty.
        p.passo([&] { ui::msgBox(f.msgRiservato.isEmpty() ? MsgRiservatoProtocollo : f.msgRiservato); });
        return;
    }
    p.passo([&] { apriDocumentiScannerizzati(f.T1->text(), f.T0->text()); });
}

// Lets the user pick dossiers and adds them to the window's list. The returns inside the step
// leave only the step, so after a cancelled choice aggiungiAdElencoFascicoli is still called, with
// an empty selection.
void aggiungiFascicoli(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdNClasse_Click"));
    std::vector<SceltaFascicolo> scelte;
    p.passo([&] {
        std::unique_ptr<ui::Form> picker = ui::createForm(NomeFrmInsClass);
        if (!picker)
            return;
        // Set before showing, so closing the picker without confirming reads back as false.
        picker->setProperty("SceltaConfermata", false);
        // Shown as a form, so it is the active one while open: the quick dossier it opens
        // returns to it, not to the calling window.
        picker->showModal();
        if (!picker->property("SceltaConfermata").toBool())
            return;
        // The choice is copied out while the picker still exists; it is destroyed at the end of
        // this step.
        scelte = scelteFascicoli(lista(picker->property("CodiciFascicoli").toStringList()),
                                 lista(picker->property("DescrizioniFascicoli").toStringList()));
    });
    if (p.abbandonata())
        return;
    aggiungiAdElencoFascicoli(*f.LWClassifica, scelte, f.tipo(), f.numeroRegistrato(), p);
}

// Takes dossiers out of the list. The Procedura is passed on, so the steps of the called function
// run under this handler's label.
void eliminaFascicoli(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdElimina_Click"));
    togliDaElencoFascicoli(*f.LWClassifica, f.numeroRegistrato(), p);
}

// Opens the window for a new correspondent. tagMittente tells it which window called, and it has
// to be set before the modal call, which returns only after closing.
void nuovoCorrispondente(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdMitt_Click"));
    std::unique_ptr<frmMittLight> nuovo;
    p.passo([&] {
        nuovo = ui::makeForm<frmMittLight>();
        nuovo->FormChiamante = f.tagMittente;
        nuovo->showModal();
    });
    p.passo([&] { nuovo.reset(); });
}

// Hands the link window the main registration, by number and type, together with the tag of the
// caller.
void nuovoCollegamento(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("CmdNCollega_Click"));
    p.passo([&] {
        apriModale(QStringLiteral("FrmCollega"), [&](ui::Form& collega) {
            collega.setMember("ProtocolloPrincipale", f.txtNumeroProtocollo->text());
            collega.setMember("TipoPrincipale", f.tipo());
            collega.setMember("FormChiamante", f.tagCollega);
        });
    });
}

// Loads the list by the number written in the control, whereas adding and removing use
// numeroRegistrato.
void caricaFascicoli(const FinestraRegistrazione& f)
{
    Procedura p(nome(f), QStringLiteral("Carica_Fascicoli"));
    caricaElencoFascicoli(*f.LWClassifica, f.txtNumeroProtocollo->text(), p);
}

// Looks a code up, with a second search by description at hand. decodifica receives the rows found
// by code and a function that runs the other statement only if it is called. testoSQL and
// risultato are the caller's own variables, so afterwards they hold the last statement run and its
// rows.
void cercaCodice(core::ListaDecodifica& decod, const QString& tag, const IstruzioniCodice& q, QString& testoSQL,
                 Variant& risultato)
{
    testoSQL = q.perCodice;
    risultato = leggiRighe(testoSQL);
    decod.decodifica(tag, risultato, [&] {
        testoSQL = q.perDescrizione;
        return risultato = leggiRighe(testoSQL);
    });
}

} // namespace velmo::registration
