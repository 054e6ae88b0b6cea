/*
 * Runs the form that edits one department of an area. pannello() bundles the boxes, and shared
 * functions fill, empty and check them and turn them into table fields, which leaves this class
 * the command flow, the row condition and the counters button. The area code lives in the tag of
 * TxtCodice, and saving, deleting and the counters all read it from there through ente(). A record
 * is opened by Carica_Dipartimento or by NUOVO; nuovo_ then tells the check and the write which
 * case they face.
 */
#include "structure/frmgdipartimenti.h"

#include "core/barra.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace gdip_impl {

const QString TabellaDipartimenti = QStringLiteral("Tab_Dipartimenti");

} // namespace gdip_impl

using namespace gdip_impl;

frmGDipartimenti::frmGDipartimenti()
    : EditorStruttura(NomeFrmGDipartimenti,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Cancella"), QStringLiteral("Annulla")},
                              QStringLiteral("com_codcom,com_comune,COM_CAP"), false, false})
{
    setCaption(QStringLiteral("Anagrafica Dipartimenti"));
    costruisci();
    // Connected after costruisci, which creates the button; before that CmdStart points to nothing
    // usable.
    connect(CmdStart, &ui::CommandButton::Click, this, &frmGDipartimenti::CmdStart_Click);
}

void frmGDipartimenti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    TxtCodice = casella(QStringLiteral("TxtCodice"), 0, this, false);
    // The area comes from whoever opens the form and is not typed: the box shows its text, while
    // the key is in the tag.
    TxtCodice->setLocked(true);
    testa->addWidget(new ui::Label(QStringLiteral("Label1"), QStringLiteral("Area Organizzativa Omogenea "), this));
    testa->addWidget(TxtCodice, 1);
    colonna->addLayout(testa);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Dipartimento "), this);
    auto* g = new QGridLayout(Frame1);
    TxtCodiceDip = casella(QStringLiteral("TxtCodiceDip"), 5, Frame1, false);
    txtDenominaz = casella(QStringLiteral("txtDenominaz"), 80, Frame1);
    txtDom = casella(QStringLiteral("txtDom"), 60, Frame1);
    // TxtCCom and LBLDCom are inherited members, which this form has to create itself.
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, Frame1, false);
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), Frame1);
    TxtTelefono = casella(QStringLiteral("TxtTelefono"), 20, Frame1, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 20, Frame1, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, Frame1, false);
    TxtDataAttiv = casella(QStringLiteral("TxtDataAttiv"), 10, Frame1, false);
    TxtDataDisattiv = casella(QStringLiteral("TxtDataDisattiv"), 10, Frame1, false);
    TxtChiuso = casella(QStringLiteral("TxtChiuso"), 2, Frame1);
    int riga = 0;
    // rigaCampo and rigaDecodifica both return the next free grid row, so the two kinds of row can
    // be mixed as long as riga is passed on.
    riga = rigaCampo(g, riga, QStringLiteral("Codice"), TxtCodiceDip, 80);
    riga = rigaCampo(g, riga, QStringLiteral("Denominazione"), txtDenominaz);
    riga = rigaCampo(g, riga, QStringLiteral("Domicilio "), txtDom);
    riga = rigaDecodifica(g, riga, QStringLiteral("Comune"), TxtCCom, LBLDCom);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTelefono, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Data Attivazione"), TxtDataAttiv, 100);
    riga = rigaCampo(g, riga, QStringLiteral("Data Disattivazione"), TxtDataDisattiv, 100);
    rigaCampo(g, riga, QStringLiteral("Chiuso?"), TxtChiuso, 40);
    g->setColumnStretch(2, 1);
    colonna->addWidget(Frame1);

    CmdStart = new ui::CommandButton(QStringLiteral("CmdStart"), QStringLiteral("Visualizza Contatori Dipartimento"), this);
    creaBottoni();
    colonna->addLayout(barraPulsanti(CmdStart, Bottoni));
    colonna->addStretch(1);
    collegaRicerche();
    // The counters belong to a stored department, so the button stays off until one has been
    // loaded.
    CmdStart->setEnabled(false);
    TxtChiuso->setText(QStringLiteral("NO"));
    resize(760, 520);
}

// ---------------------------------------------------------------- loading

void frmGDipartimenti::Carica_Dipartimento(const QString& codiceEnte, const QString& testoEnte,
                                           const QString& dipartimento)
{
    Procedura p(objectName(), QStringLiteral("Carica_Dipartimento"));
    p.passo([&] {
        const Variant r = primaRiga(istruzioneDettaglioDipartimento(codiceEnte, dipartimento));
        // When nothing is read, the header keeps its former area and the buttons their state.
        if (!r.isArray()) {
            ui::msgBox(QStringLiteral("Errore nella visualizzazioen dell'anagrafica del Dipartimento"));
            return;
        }
        TxtCodice->setText(testoEnte);
        // ente() reads this tag, so it must be set along with the text: with the text alone, a
        // later save would go to the area loaded before.
        TxtCodice->setTag(codiceEnte);
        mostraDipartimento(pannello(), r);
        CmdStart->setEnabled(true);
        // Comes last, when the boxes are filled, since it opens the frame for editing and offers
        // REGISTRA and CANCELLA.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

PannelloDipartimento frmGDipartimenti::pannello() const
{
    // The boxes are matched by position. Nearly all have the same type, so two swapped entries
    // would still compile and send values to the wrong columns.
    return {TxtCodiceDip, txtDenominaz, txtDom, TxtCCom, LBLDCom, TxtTelefono, TxtFax, TxtPosta, TxtDataAttiv,
            TxtDataDisattiv, TxtChiuso};
}

void frmGDipartimenti::SvuotaCampi()
{
    // The area header is not part of the panel, so it survives and the next new department falls
    // under the same area.
    svuotaDipartimento(pannello());
}

// ---------------------------------------------------------------- commands

void frmGDipartimenti::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            // A new department starts with today as its activation date and a locked closing date;
            // VARIAZIONE unlocks the closing date and locks the code instead.
            TxtDataAttiv->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
            TxtDataDisattiv->setLocked(true);
            TxtCodiceDip->setLocked(false);
            Frame1->setEnabled(true);
            TxtCodiceDip->setFocus();
            nuovo_ = true;
            // The department being typed has no row yet, so there are no counters to open for it.
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche Dipartimenti"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            nuovo_ = false;
            // Closes all the boxes of the frame at once; NUOVO or a load opens them again.
            Frame1->setEnabled(false);
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;NUOVO;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafica Dipartimenti"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            CmdStart->setEnabled(true);
            Frame1->setEnabled(true);
            // The code is part of the row condition that Registra and Cancella build from this
            // box. If it could be edited on a loaded row, they would aim at another department.
            TxtCodiceDip->setLocked(true);
            TxtDataDisattiv->setLocked(false);
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

bool frmGDipartimenti::Ctrl_Formale()
{
    // nuovo_ goes along so that the shared check can tell a code being created from one already
    // stored; TxtCodiceDip is the box tied to the code.
    return controllaDipartimento(pannello(), nuovo_, ente(), TxtCodiceDip);
}

void frmGDipartimenti::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE DIPARTIMENTI"), 1);
    const Variant campi = campiDipartimento(pannello(), ente());
    // Set before scriviTabella, which receives only the table, the mode and the fields and not the
    // condition.
    gCondizione = condizioneDipartimento(ente(), TxtCodiceDip->text(), false);
    // A failed write leaves the form open with its data and with the counters button unchanged.
    if (!scriviTabella(TabellaDipartimenti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campi))
        return;
    ui::msgBox(MsgSalvataggioOk);
    CmdStart->setEnabled(false);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Dipartimenti"));
}

bool frmGDipartimenti::VerificaSeUsato()
{
    return nonUsato(lettureUsoDipartimento(TxtCodiceDip->text()), MsgDipartimentoUsato);
}

void frmGDipartimenti::Cancella()
{
    // Asked first, so that the operator is not invited to confirm the deletion of a department
    // still in use.
    if (!VerificaSeUsato())
        return;
    gCondizione = condizioneDipartimento(ente(), TxtCodiceDip->text(), true);
    if (!cancellaDopoDomanda(TabellaDipartimenti, QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Dipartimento Corrente")))
        return;
    CmdStart->setEnabled(false);
    chiudiRecord(QStringLiteral("Gestione Anagrafiche Dipartimenti"));
}


void frmGDipartimenti::CmdStart_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdStart_Click"));
    p.passo([&] {
        // Without a department code the call below would carry only the area, so it stops here
        // with a message.
        if (TxtCodiceDip->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Selezionare un Dipartimento dall'elenco"));
            return;
        }
        // The area and department codes select the counters, and the last text names them: for
        // "Chirurgia" it reads START DIPARTIMENTO Chirurgia.
        apriContatori(ente(), TxtCodiceDip->text(), QStringLiteral("TAB_STARTDIPARTIMENTI"),
                      QStringLiteral("START DIPARTIMENTO ") + txtDenominaz->text());
    });
}

} // namespace velmo::structure
