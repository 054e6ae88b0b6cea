/*
 * Edits the offices of one department: a list above, the detail below and a button column at the
 * side. The hidden TxtEnte and txtDipartimento carry the area and department, and with TxtCodice
 * they form the key for reading, saving and deleting. The first activation loads the list and may
 * open the office named in CodiceUfficio. ELABORABOTT then moves between browsing and editing,
 * with nuovo_ telling an insert from an update. Registra and Cancella both end in fineModifica,
 * which returns the window to the list. On one kind of installation the same window speaks of
 * operative units and opens another components form.
 */
#include "legacy/frmuffici.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "legacy/elenco.h"
#include "legacy/frmcomponenti.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/frmguffici.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

namespace velmo::legacy {

using namespace velmo::core;

namespace uffici_impl {

// These values are the indexes of the Bottoni array and start at 1. They must stay in the order of
// the captions in costruisci().
enum BottoneUfficio { UffEsci = 1, UffNuovo, UffRegistra, UffCancella, UffAnnulla, UffCerca };
const QString TabellaUffici = QStringLiteral("Tab_Uffici");
constexpr int LunghezzaCodiceUff = 5;

// Decides the window's wording and which components form is opened. It reads gParametri at each
// call, so nothing is remembered here.
bool unitaOperative()
{
    return gParametri.CodiceASL == InstallazioneUnitaOperative;
}

} // namespace uffici_impl

using namespace uffici_impl;

// The connections use widgets that costruisci() creates, so they have to come after it.
FrmUffici::FrmUffici()
    : structure::EditorStruttura(NomeFrmUffici, Cornice{{}, QStringLiteral("com_codcom,com_comune"), false, true,
                                                        QSize(5505, 1140), 12, true})
{
    setCaption(QStringLiteral("Uffici dell'Ente"));
    costruisci();
    connect(LwUffici, &ui::ListView::DblClick, this, &FrmUffici::LwUffici_DblClick);
    connect(CmdComponenti, &ui::CommandButton::Click, this, &FrmUffici::CmdComponenti_Click);
}

// Builds the list and detail on the left and the buttons on the right. The fields are created
// first and laid out afterwards; collegaRicerche() comes last, when they all exist.
void FrmUffici::costruisci()
{
    auto* righe = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    TxtEnte = new ui::TextBox(QStringLiteral("TxtEnte"), this);
    txtDipartimento = new ui::TextBox(QStringLiteral("txtDipartimento"), this);
    // These two boxes are not for the user. They hold the area and department codes that the
    // queries and conditions read, so they must be filled before the list is loaded.
    TxtEnte->setVisible(false);
    txtDipartimento->setVisible(false);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("GESTIONE UFFICI  DIPARTIMENTI"), this);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    sinistra->addWidget(Label1);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco Uffici"), this);
    sinistra->addWidget(Label2);
    LwUffici = new ui::ListView(QStringLiteral("LwUffici"), this);
    LwUffici->setMinimumHeight(150);
    sinistra->addWidget(LwUffici, 1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Dettaglio dell'Ufficio"), this);
    sinistra->addWidget(Label3);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casella(QStringLiteral("TxtCodice"), LunghezzaCodiceUff, PicCampi);
    QPalette grigio = TxtCodice->palette();
    grigio.setColor(QPalette::Base, QColor(224, 224, 224));
    TxtCodice->setPalette(grigio);
    txtNome = casella(QStringLiteral("txtNome"), 160, PicCampi);
    txtDom = casella(QStringLiteral("txtDom"), 60, PicCampi);
    TxtCivico = casella(QStringLiteral("TxtCivico"), 6, PicCampi);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, PicCampi, false);
    LBLDCom = structure::etichettaDecodifica(QStringLiteral("LBLDCom"), PicCampi);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, PicCampi, false);
    TxtResp = casella(QStringLiteral("TxtResp"), 50, PicCampi);
    TxtDataA = casella(QStringLiteral("TxtDataA"), 10, PicCampi, false);
    // Despite its name, this box is captioned "Chiuso" on the form: SI stands for a closed office
    // and NO for an open one.
    CboAttivo = new ui::ComboBox(QStringLiteral("CboAttivo"), ui::ComboBox::DropdownList, PicCampi);
    CboAttivo->addItem(QStringLiteral("SI"));
    CboAttivo->addItem(QStringLiteral("NO"));
    txtDataF = casella(QStringLiteral("txtDataF"), 10, PicCampi, false);
    // One caption per row on the left; the row's fields, and the captions of the
    // fields after the first, side by side on the right.
    int r = 0;
    // Adds a caption and its fields as grid row r, then moves on. A field with a width is fixed,
    // and one with 0 stretches. In the last row the boxes of 100, 70 and 100 keep their size and
    // the empty widget takes what is left.
    auto riga = [&](const QString& caption, std::initializer_list<std::tuple<QString, QWidget*, int>> campi) {
        g->addWidget(new ui::Label({}, caption, PicCampi), r, 0);
        auto* h = new QHBoxLayout;
        for (const auto& [testo, campo, larghezza] : campi) {
            if (!testo.isEmpty())
                h->addWidget(new ui::Label({}, testo, PicCampi));
            if (larghezza > 0)
                campo->setFixedWidth(larghezza);
            h->addWidget(campo, larghezza > 0 ? 0 : 1);
        }
        g->addLayout(h, r++, 1);
    };
    riga(QStringLiteral("Codice"), {{QString(), TxtCodice, 80}, {QString(), new QWidget(PicCampi), 0}});
    riga(QStringLiteral("Denominazione"), {{QString(), txtNome, 0}});
    riga(QStringLiteral("Indirizzo "), {{QString(), txtDom, 0}, {QStringLiteral("N. Civico"), TxtCivico, 70}});
    riga(QStringLiteral("Comune"), {{QString(), TxtCCom, 80}, {QString(), LBLDCom, 0}});
    riga(QStringLiteral("Telefono"), {{QString(), TxtTel, 150}, {QStringLiteral("Fax"), TxtFax, 150}, {QString(), new QWidget(PicCampi), 0}});
    riga(QStringLiteral("Indirizzo e-Mail"), {{QString(), TxtPosta, 0}});
    riga(QStringLiteral("Responsabile"), {{QString(), TxtResp, 0}});
    riga(QStringLiteral("Data attivazione"), {{QString(), TxtDataA, 100}, {QStringLiteral("Chiuso"), CboAttivo, 70},
                                              {QStringLiteral("Data Chiusura"), txtDataF, 100},
                                              {QString(), new QWidget(PicCampi), 0}});
    g->setColumnStretch(1, 1);
    // Added without stretch, while the list above has 1, so a taller window gives its extra height
    // to the list.
    sinistra->addWidget(PicCampi);
    righe->addLayout(sinistra, 1);

    const QStringList captions = {QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                                  QStringLiteral("Cancella"), QStringLiteral("Annulla"), QStringLiteral("Cerca")};
    // The index is the position plus one: "Esci" at 0 becomes button 1, UffEsci, and "Cerca" at 5
    // becomes button 6, UffCerca. A caption inserted in the middle would shift every button after
    // it away from its enum value.
    for (int i = 0; i < captions.size(); ++i)
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
    // The handler is a method of the base class, so the receiver is cast to that class to match
    // it.
    Bottoni.connect(&ui::CommandButton::Click, static_cast<structure::EditorStruttura*>(this), &structure::EditorStruttura::Bottoni_Click);
    CmdComponenti = new ui::CommandButton(QStringLiteral("CmdComponenti"), QStringLiteral("Gestione  componenti dell'Ufficio"), this);
    CmdComponenti->setEnabled(false);
    auto* colonna = new QVBoxLayout;
    colonna->addWidget(Bottoni(UffCerca));
    colonna->addWidget(Bottoni(UffEsci));
    colonna->addStretch(1);
    for (int i : {UffNuovo, UffRegistra, UffCancella, UffAnnulla})
        colonna->addWidget(Bottoni(i));
    colonna->addSpacing(12);
    colonna->addWidget(CmdComponenti);
    righe->addLayout(colonna);
    collegaRicerche();
    resize(800, 600);
}

// Filled by position, in the member order of PannelloUfficio. Here TxtResp comes before TxtPosta,
// the reverse of the order on screen; as both are text boxes, the compiler would not notice an
// exchange.
structure::PannelloUfficio FrmUffici::pannello() const
{
    return {TxtCodice, txtNome, txtDom, TxtCivico, TxtCCom, LBLDCom, TxtTel, TxtFax, TxtResp, TxtPosta, TxtDataA, txtDataF,
            CboAttivo};
}

// ---------------------------------------------------------------- life cycle

void FrmUffici::captionInstallazione()
{
    // Other installations keep the captions they have. Running this again only writes the same
    // words, so it can be called at each activation.
    if (!unitaOperative())
        return;
    setCaption(QStringLiteral("Gestione Unità Operative"));
    Label1->setCaption(QStringLiteral("GESTIONE UNITA' OPERATIVE "));
    Label2->setCaption(QStringLiteral("Elenco Unità Operative"));
    Label3->setCaption(QStringLiteral("Dettaglio Unità Operativa"));
    CmdComponenti->setCaption(QStringLiteral("Gestione Uffici "));
}

void FrmUffici::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        gBarra.TastiAttivi = QStringLiteral("ESCI;NUOVO");
        // From here on either the list or the detail is enabled, not both. A second office cannot
        // be opened over one being edited.
        PicCampi->setEnabled(false);
        LwUffici->setEnabled(true);
        captionInstallazione();
    });
}

void FrmUffici::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // The list is loaded at the first activation only. Doing it at each one, for example on return
    // from another window, would reload the rows and could open CodiceUfficio again over an edit
    // in progress.
    if (!GiaCaricato) {
        p.passo([&] { AttivaBottoni(QStringLiteral("ESCI;NUOVO")); });
        p.passo([&] { ScriviStato(QStringLiteral("Anagrafiche Dipartimenti"), 0); });
        p.passo([&] { CaricaFlex(); });
        p.passo([&] {
            if (vb::Trim(CodiceUfficio).isEmpty())
                return;
            // Needs the rows CaricaFlex() has just loaded. When the code is found, the office
            // opens as if the user had double clicked it; when it is not, the window stays on the
            // list.
            if (selezionaRiga(*LwUffici, CodiceUfficio))
                LwUffici_DblClick();
        });
        GiaCaricato = true;
    }
    // The installation's own words win over what the opener wrote.
    p.passo([&] { captionInstallazione(); });
}

void FrmUffici::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

void FrmUffici::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // Both codes go into the text of the query, so their quotes are doubled: D'1 becomes D''1
        // and does not end the literal early. Tab_Ufficio must remain the first column, because
        // the double click and the search for CodiceUfficio work on the code.
        CaricaElencoProtocollo(*LwUffici,
                               QStringLiteral("SELECT Tab_Ufficio,Tab_Descrizione FROM Tab_Uffici WHERE Tab_Ente= '")
                                   + RaddoppiaApici(TxtEnte->text()) + QStringLiteral("' and Tab_Dipartimento ='")
                                   + RaddoppiaApici(txtDipartimento->text()) + QStringLiteral("' ORDER BY Tab_Descrizione"),
                               QStringLiteral("CODICE;DESCRIZIONE"), QStringLiteral("10;85"));
    });
}

// Reads the office by area, department and the code in the chosen row, then fills the detail and
// opens it for changes. Every early return comes before the first change to the window.
void FrmUffici::LwUffici_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwUffici_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwUffici);
        if (!item)
            return;
        // An office whose municipality is unknown is not found: nothing happens.
        const Variant r = structure::primaRiga(
            structure::istruzioneDettaglioUfficio(TxtEnte->text(), txtDipartimento->text(), item->text()));
        if (!r.isArray())
            return;
        // A stored code longer than the box is shown whole, so the keys name the row loaded.
        TxtCodice->setMaxLength(0);
        structure::mostraUfficio(pannello(), r);
        // Called last, because it opens the detail on the fields just filled and turns on the
        // buttons that act on the loaded office.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void FrmUffici::SvuotaCampi()
{
    structure::svuotaUfficio(pannello());
}

// ---------------------------------------------------------------- commands

void FrmUffici::ELABORABOTT(const QString& tasto)
{
    // VARIAZIONE is not in the key lists given to AttivaBottoni; it is sent by LwUffici_DblClick.
    // Each state change sets list, detail and buttons together, so a new branch must do the same.
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            LwUffici->setEnabled(false);
            // The defaults are written after SvuotaCampi(), which works on the same panel and
            // would otherwise wipe them.
            TxtDataA->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
            TxtDataA->setLocked(true);
            // A new office starts open, with "Chiuso" at NO, so its closing date cannot be typed
            // yet. VARIAZIONE unlocks it.
            txtDataF->setLocked(true);
            CboAttivo->setText(QStringLiteral("NO"));
            PicCampi->setEnabled(true);
            // Opening a stored office lifts the limit to 0, so it is put back to 5 before a new
            // code is typed.
            TxtCodice->setMaxLength(LunghezzaCodiceUff);
            TxtCodice->setLocked(false);
            TxtCodice->setFocus();
            CmdComponenti->setEnabled(false);
            nuovo_ = true;
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche Uffici"), 0);
        } else if (tasto == u"VARIAZIONE") {
            // CANCELLA is offered here and not after NUOVO, because only a loaded office has a row
            // to delete.
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            LwUffici->setEnabled(false);
            PicCampi->setEnabled(true);
            TxtDataA->setLocked(true);
            txtDataF->setLocked(false);
            // The code is part of the condition used to save and delete. If it could be edited,
            // the condition would no longer name the office loaded.
            TxtCodice->setLocked(true);
            CmdComponenti->setEnabled(true);
            txtNome->setFocus();
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            // A cancelled insert must not leave this true, or the next office opened would be
            // saved as a new row.
            nuovo_ = false;
            LwUffici->setEnabled(true);
            PicCampi->setEnabled(false);
            // The components belong to an office: without one loaded there is nothing to open.
            CmdComponenti->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(QStringLiteral("Anagrafica Uffici"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

// nuovo_ takes part in the check and then chooses between adding ("A") and rewriting ("R"). When
// the check or the write fails, the detail stays open with what was typed and nuovo_ keeps its
// value for the next attempt.
void FrmUffici::Registra()
{
    if (!structure::controllaUfficio(pannello(), nuovo_, TxtEnte->text()))
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE UFFICI"), 1);
    const Variant campi = structure::campiUfficio(pannello(), TxtEnte->text(), txtDipartimento->text());
    // Built while the boxes still hold the key, since fineModifica() empties the detail.
    gCondizione = structure::condizioneUfficio(TxtEnte->text(), txtDipartimento->text(), TxtCodice->text());
    if (!structure::scriviTabella(TabellaUffici, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campi))
        return;
    fineModifica(QStringLiteral("Gestione Anagrafiche Uffici"));
}

// The search for uses comes first, so an office in use is refused before cancellaDopoDomanda is
// reached. If that call returns false, the office stays loaded and the list is not reloaded.
void FrmUffici::Cancella()
{
    // A read that fails refuses the delete as a use found does.
    if (!structure::nonUsato(structure::lettureUsoUfficio(TxtEnte->text(), TxtCodice->text()), structure::MsgUfficioUsato))
        return;
    gCondizione = structure::condizioneUfficio(TxtEnte->text(), txtDipartimento->text(), TxtCodice->text());
    if (!structure::cancellaDopoDomanda(TabellaUffici, QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Ufficio Corrente")))
        return;
    fineModifica(QStringLiteral("Gestione Anagrafiche Uffici"));
}

// The common end of a successful save or delete. It leaves the window as ANNULLA does, but also
// reloads the list to show the change. TxtEnte and txtDipartimento are not part of the panel, so
// SvuotaCampi() leaves them for CaricaFlex() to read.
void FrmUffici::fineModifica(const QString& stato)
{
    SvuotaCampi();
    CaricaFlex();
    nuovo_ = false;
    PicCampi->setEnabled(false);
    LwUffici->setEnabled(true);
    CmdComponenti->setEnabled(false);
    AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
    ScriviStato(stato, 0);
}

void FrmUffici::CmdComponenti_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdComponenti_Click"));
    p.passo([&] {
        // Without an office code there is nothing for the components to belong to.
        if (vb::Trim(TxtCodice->text()).isEmpty())
            return;
        const bool unita = unitaOperative();
        std::unique_ptr<ui::Form> f = ui::createForm(unita ? NomeFrmComponentiNorvi : NomeFrmComponenti);
        if (!f)
            return;
        // The two possible forms are handled through the common ui::Form, so their values are set
        // by member name. The names are plain strings: a misspelt one is not caught by the
        // compiler.
        f->setMember("CodiceEnte", TxtEnte->text());
        f->setMember("CodiceUfficio", TxtCodice->text());
        f->setMember("CodiceDipartimento", txtDipartimento->text());
        f->setMember("DescrizioneUfficio", txtNome->text());
        f->setMember("CodiceComponente", QString());
        // The window title carries the code and the heading below carries the name. For office
        // 00012 the title reads "Gestione Componenti dell'Ufficio 00012".
        f->setCaption((unita ? QStringLiteral("Gestione Uffici ") : QStringLiteral("Gestione Componenti dell'Ufficio "))
                      + TxtCodice->text());
        // The heading is looked up by name and skipped when the form has no such label.
        if (auto* l = f->control<ui::Label>(QStringLiteral("Label1")))
            l->setCaption((unita ? QStringLiteral("GESTIONE UFFICI DELL'UNITA' OP.: ")
                                 : QStringLiteral("GESTIONE COMPONENTI DELL'UFFICIO: "))
                          + txtNome->text());
        // Everything is set before the form is shown. f destroys it when this step ends, so no
        // pointer to it may be kept.
        f->showModal();
    });
}

} // namespace velmo::legacy
