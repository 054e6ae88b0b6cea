/*
 * Runs the window that keeps the departments of one body in Tab_Dipartimenti and opens the
 * counters and the offices of the one selected. A double click on the list loads a department and
 * ELABORABOTT moves the window between browsing, a new entry and a change. The boxes travel as one
 * panel to the shared functions that show, clear, check and collect them. A save or a delete sets
 * gCondizione before calling the shared table routine, then fineModifica reloads the list and
 * closes the detail.
 */
#include "legacy/frmdipartimenti.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "legacy/frmuffici.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/frmgdipartimenti.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::legacy {

using namespace velmo::core;

namespace dipartimenti_impl {

const QString TabellaDipartimenti = QStringLiteral("Tab_Dipartimenti");
// Limits the code typed for a new department. Loading a stored one lifts the limit, and "NUOVO"
// puts it back.
constexpr int LunghezzaCodiceDip = 3;

} // namespace dipartimenti_impl

using namespace dipartimenti_impl;

// The controls used by the connections are created in costruisci, so it must run first. The
// command buttons are connected there, as a group.
frmDipartimenti::frmDipartimenti()
    : structure::EditorStruttura(NomeFrmDipartimenti, Cornice{{}, QStringLiteral("com_codcom,com_comune,COM_CAP"), false,
                                                              false, QSize(5505, 1020), 9.75, true})
{
    setCaption(QStringLiteral("Anagrafica Dipartimenti"));
    costruisci();
    connect(LwDipartimenti, &ui::ListView::DblClick, this, &frmDipartimenti::LwDipartimenti_DblClick);
    connect(CmdStart, &ui::CommandButton::Click, this, &frmDipartimenti::CmdStart_Click);
    connect(CmdUff, &ui::CommandButton::Click, this, &frmDipartimenti::CmdUff_Click);
}

void frmDipartimenti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("GESTIONE  ANAGRAFICA  DIPARTIMENTI"), this);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    QPalette rosso = Label1->palette();
    rosso.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label1->setPalette(rosso);
    colonna->addWidget(Label1);
    auto* corpo = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco Dipartimenti"), this);
    sinistra->addWidget(Label2);
    LwDipartimenti = new ui::ListView(QStringLiteral("LwDipartimenti"), this);
    sinistra->addWidget(LwDipartimenti, 1);
    corpo->addLayout(sinistra, 2);

    auto* destra = new QVBoxLayout;
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Dettaglio Dipartimento"), this);
    destra->addWidget(Label3);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    auto* g = new QGridLayout(Frame1);
    TxtCodiceDip = casella(QStringLiteral("TxtCodiceDip"), LunghezzaCodiceDip, Frame1, false);
    QFont grande = TxtCodiceDip->font();
    grande.setPointSizeF(grande.pointSizeF() + 2);
    TxtCodiceDip->setFont(grande);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 3, Frame1, false);
    // Never shown, but it carries the body's code, which is filled on load and on a new entry and
    // then passed to the counters and offices windows.
    TxtCodice->setVisible(false);
    txtDenominaz = casella(QStringLiteral("txtDenominaz"), 80, Frame1);
    txtDom = casella(QStringLiteral("txtDom"), 60, Frame1);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, Frame1, false);
    LBLDCom = structure::etichettaDecodifica(QStringLiteral("LBLDCom"), Frame1);
    TxtTelefono = casella(QStringLiteral("TxtTelefono"), 20, Frame1, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 20, Frame1, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, Frame1, false);
    TxtDataAttiv = casella(QStringLiteral("TxtDataAttiv"), 10, Frame1, false);
    TxtChiuso = casella(QStringLiteral("TxtChiuso"), 2, Frame1);
    TxtDataDisattiv = casella(QStringLiteral("TxtDataDisattiv"), 10, Frame1, false);
    int r = 0;
    // Labels do not move the row counter. The last control placed on each line does, through r++,
    // so a control added at the end of a line must take over that increment.
    auto etichetta = [&](const QString& testo, int riga, int col) { g->addWidget(new ui::Label({}, testo, Frame1), riga, col); };
    etichetta(QStringLiteral("Codice Dipartimento"), r, 0);
    g->addWidget(TxtCodiceDip, r, 1);
    auto* etichettaEnte = new ui::Label({}, QStringLiteral("Codice ENTE"), Frame1);
    etichettaEnte->setVisible(false);
    g->addWidget(etichettaEnte, r, 2);
    g->addWidget(TxtCodice, r, 3);
    ++r;
    etichetta(QStringLiteral("Denominazione"), r, 0);
    g->addWidget(txtDenominaz, r++, 1, 1, 3);
    etichetta(QStringLiteral("Domicilio "), r, 0);
    g->addWidget(txtDom, r++, 1, 1, 3);
    etichetta(QStringLiteral("Comune"), r, 0);
    g->addWidget(TxtCCom, r, 1);
    g->addWidget(LBLDCom, r++, 2, 1, 2);
    etichetta(QStringLiteral("Telefono"), r, 0);
    g->addWidget(TxtTelefono, r, 1);
    etichetta(QStringLiteral("Fax"), r, 2);
    g->addWidget(TxtFax, r++, 3);
    etichetta(QStringLiteral("Indirizzo e-Mail"), r, 0);
    g->addWidget(TxtPosta, r++, 1, 1, 3);
    etichetta(QStringLiteral("Data Attivazione"), r, 0);
    g->addWidget(TxtDataAttiv, r++, 1);
    etichetta(QStringLiteral("Dipartimento chiuso"), r, 0);
    g->addWidget(TxtChiuso, r, 1);
    etichetta(QStringLiteral("Data Disattivazione"), r, 2);
    g->addWidget(TxtDataDisattiv, r++, 3);
    g->setColumnStretch(3, 1);
    destra->addWidget(Frame1);

    auto* riga = new QHBoxLayout;
    const QStringList captions = {QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                                  QStringLiteral("Cancella"), QStringLiteral("Annulla")};
    // The indexes start at 1, one more than the position in captions.
    for (int i = 0; i < captions.size(); ++i) {
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
        riga->addWidget(Bottoni(i + 1));
    }
    // The click handler belongs to the base class, so the pointer is cast to that class to match
    // the member function given.
    Bottoni.connect(&ui::CommandButton::Click, static_cast<structure::EditorStruttura*>(this), &structure::EditorStruttura::Bottoni_Click);
    destra->addLayout(riga);
    CmdStart = new ui::CommandButton(QStringLiteral("CmdStart"), QStringLiteral("Visualizza Contatori Dipartimento"), this);
    CmdUff = new ui::CommandButton(QStringLiteral("CmdUff"), QStringLiteral("Gestione Uffici"), this);
    for (ui::CommandButton* b : {CmdStart, CmdUff}) {
        QPalette giallo = b->palette();
        giallo.setColor(QPalette::Button, QColor(255, 255, 192));
        b->setPalette(giallo);
        destra->addWidget(b);
    }
    destra->addStretch(1);
    corpo->addLayout(destra, 3);
    colonna->addLayout(corpo, 1);
    collegaRicerche();
    TxtChiuso->setText(QStringLiteral("NO"));
    resize(900, 520);
}

// Gathers the boxes the shared department functions work on. They are matched by position and
// several have the same type, so two swapped entries could compile and exchange their values.
// TxtDataDisattiv comes before TxtChiuso here, unlike in the grid.
structure::PannelloDipartimento frmDipartimenti::pannello() const
{
    return {TxtCodiceDip, txtDenominaz, txtDom, TxtCCom, LBLDCom, TxtTelefono, TxtFax, TxtPosta, TxtDataAttiv,
            TxtDataDisattiv, TxtChiuso};
}

// ---------------------------------------------------------------- life cycle

void frmDipartimenti::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    // The list is read again at every activation, not just the first, so it is also refreshed when
    // the user returns from another window.
    p.passo([&] { CaricaFlex(); });
    p.passo([&] {
        TxtCodice->setLocked(true);
        LwDipartimenti->setEnabled(true);
        Frame1->setEnabled(false);
        if (gParametri.CodiceASL == InstallazioneUnitaOperative)
            CmdUff->setCaption(QStringLiteral("Gestione Unità Operative"));
        // Until a department is taken or started, only a new one can be.
        if (!giaAttivata_)
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
        // Only the first activation resets the buttons. Later ones leave them as the last command
        // set them.
        giaAttivata_ = true;
    });
}

// The code must remain the first column, because the double click uses the text of the row to read
// the department.
void frmDipartimenti::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        CaricaElencoProtocollo(*LwDipartimenti,
                               QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE "
                                              "Dipa_CodiceEnte= '")
                                   + RaddoppiaApici(CodiceEnte) + QStringLiteral("' ORDER BY Dipa_Denominazione"),
                               QStringLiteral("CODICE;DESCRIZIONE"), QStringLiteral("8;85"));
    });
}

// Reads the whole department again by its code, since the list has only code and name. Without a
// chosen row or a row found, nothing in the detail changes.
void frmDipartimenti::LwDipartimenti_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwDipartimenti_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwDipartimenti);
        if (!item)
            return;
        const Variant r = structure::primaRiga(structure::istruzioneDettaglioDipartimento(CodiceEnte, item->text()));
        if (!r.isArray())
            return;
        TxtCodice->setText(CodiceEnte);
        // A stored code longer than the box is shown whole, so the keys name the row loaded.
        TxtCodiceDip->setMaxLength(0);
        structure::mostraDipartimento(pannello(), r);
        // Counters and offices need a stored department, so these two buttons are enabled only
        // here. A new entry, a cancel and the end of a save or delete disable them again.
        CmdStart->setEnabled(true);
        CmdUff->setEnabled(true);
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void frmDipartimenti::SvuotaCampi()
{
    structure::svuotaDipartimento(pannello());
}

// ---------------------------------------------------------------- commands

void frmDipartimenti::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            // Clearing comes first, because the body's code and today's activation date are
            // written into the emptied boxes.
            SvuotaCampi();
            LwDipartimenti->setEnabled(false);
            TxtCodice->setText(CodiceEnte);
            TxtDataAttiv->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
            // A department being created cannot be given a closing date by hand; "VARIAZIONE"
            // unlocks the box.
            TxtDataDisattiv->setLocked(true);
            // A department loaded earlier may have left the box without a limit, so the three
            // characters are set again before the code is typed.
            TxtCodiceDip->setMaxLength(LunghezzaCodiceDip);
            TxtCodiceDip->setLocked(false);
            // The frame must be enabled before the code box asks for the focus, which Qt does not
            // give inside a disabled parent.
            Frame1->setEnabled(true);
            TxtCodiceDip->setFocus();
            nuovo_ = true;
            CmdStart->setEnabled(false);
            CmdUff->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche Dipartimenti"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            nuovo_ = false;
            LwDipartimenti->setEnabled(true);
            Frame1->setEnabled(false);
            CmdStart->setEnabled(false);
            CmdUff->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;NUOVO;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafica Dipartimenti"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            LwDipartimenti->setEnabled(false);
            Frame1->setEnabled(true);
            // The code is part of the condition that finds the row on a save or delete. If it
            // could be edited, the condition would no longer name the department that was loaded.
            TxtCodiceDip->setLocked(true);
            TxtDataDisattiv->setLocked(false);
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

// Checks, collects the fields, sets the condition and writes, in that order. The check is told
// whether the entry is new. If the check or the write fails, the detail stays open with what was
// typed.
void frmDipartimenti::Registra()
{
    if (!structure::controllaDipartimento(pannello(), nuovo_, CodiceEnte, nullptr))
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE DIPARTIMENTI"), 1);
    const Variant campi = structure::campiDipartimento(pannello(), CodiceEnte);
    gCondizione = structure::condizioneDipartimento(CodiceEnte, TxtCodiceDip->text(), false);
    // The same flag chooses the operation: "A" for a new department, "R" for one loaded from the
    // list.
    if (!structure::scriviTabella(TabellaDipartimenti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campi))
        return;
    // Closed as after a delete, so that a later "Registra" cannot rewrite a row that is not there.
    fineModifica();
}

// The search for uses comes before the question to the user. If it refuses, or the delete returns
// false, the department stays open and the list is not reloaded.
void frmDipartimenti::Cancella()
{
    // A read that fails refuses the delete as a use found does.
    if (!structure::nonUsato(structure::lettureUsoDipartimento(TxtCodiceDip->text()), structure::MsgDipartimentoUsato))
        return;
    gCondizione = structure::condizioneDipartimento(CodiceEnte, TxtCodiceDip->text(), true);
    if (!structure::cancellaDopoDomanda(TabellaDipartimenti,
                                        QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Dipartimento Corrente")))
        return;
    fineModifica();
}

// Brings the window back to browsing after a save or a delete. Reloading puts a renamed department
// in its place by name, and clearing nuovo_ makes the next save of a loaded department a rewrite.
void frmDipartimenti::fineModifica()
{
    SvuotaCampi();
    CaricaFlex();
    nuovo_ = false;
    Frame1->setEnabled(false);
    LwDipartimenti->setEnabled(true);
    CmdStart->setEnabled(false);
    CmdUff->setEnabled(false);
    AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
    ScriviStato(QStringLiteral("Gestione Anagrafiche Dipartimenti"), 0);
}

void frmDipartimenti::CmdStart_Click()
{
    Procedura p(objectName(), QStringLiteral("cmdGestioneStart_Click"));
    p.passo([&] {
        // The boxes are the only record of which department is open, so an empty code means none
        // is selected. The same test guards the offices button.
        if (TxtCodiceDip->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Selezionare un Dipartimento dall'elenco"));
            return;
        }
        structure::apriContatori(TxtCodice->text(), TxtCodiceDip->text(), QStringLiteral("TAB_STARTDIPARTIMENTI"),
                                 QStringLiteral("START DIPARTIMENTO ") + txtDenominaz->text());
    });
}

void frmDipartimenti::CmdUff_Click()
{
    if (TxtCodiceDip->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Selezionare un Dipartimento dall'eleco"));
        return;
    }
    LanciaFrmUffici();
}

// Opens the offices window on the department in the boxes. The form is created by name, and the
// cast gives null when nothing was created or the form is of another type; the step then ends
// without opening anything.
void frmDipartimenti::LanciaFrmUffici()
{
    Procedura p(objectName(), QStringLiteral("LanciaFrmUffici"));
    p.passo([&] {
        std::unique_ptr<ui::Form> f = ui::createForm(NomeFrmUffici);
        auto* uffici = dynamic_cast<FrmUffici*>(f.get());
        if (!uffici)
            return;
        // The department, the body and the titles are set before showModal, so they are in place
        // when the window appears. The unique_ptr owns the form until this step ends, which is why
        // it has to be shown modally: otherwise it would be destroyed while still open.
        uffici->txtDipartimento->setText(TxtCodiceDip->text());
        uffici->TxtEnte->setText(TxtCodice->text());
        uffici->CodiceUfficio.clear();
        uffici->setCaption(QStringLiteral("Gestione Uffici Dip. ") + txtDenominaz->text());
        uffici->Label1->setCaption(QStringLiteral("GESTIONE UFFICI DIP. ") + txtDenominaz->text());
        uffici->showModal();
    });
}

} // namespace velmo::legacy
