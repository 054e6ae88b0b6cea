/*
 * Lists the areas of Tab_Enti, lets the user add or change one, and leads on to its counters and
 * departments. Once loaded, the window has either the list enabled and the detail closed, or the
 * reverse while a row is edited. ELABORATBAR moves between the two on the toolbar's keys, and
 * LwEnti_DblClick enters the edit state by sending it VARIAZIONE. The inherited nuovo_ tells an
 * insert from an update, and pannello() hands the detail's widgets to the structure functions. A
 * save checks, sets gCondizione, writes, and only then clears the detail and reloads the list.
 */
#include "legacy/frmenti.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "legacy/elenco.h"
#include "legacy/frmdipartimenti.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

namespace velmo::legacy {

using namespace velmo::core;

namespace enti_impl {

const QString TabellaEnti = QStringLiteral("Tab_Enti");
// The limit for a code typed after NUOVO. Stored codes may be longer, so a double click lifts it.
constexpr int LunghezzaCodiceEnte = 3;

} // namespace enti_impl

using namespace enti_impl;

// costruisci() has to run before the connections, because the widget pointers have no value until
// it creates them.
frmEnti::frmEnti()
    : structure::EditorStruttura(NomeFrmEnti, Cornice{{}, QStringLiteral("com_codcom,com_comune"), true, true,
                                                      QSize(4665, 960), 9, true})
{
    setCaption(QStringLiteral("Anagrafica Enti"));
    costruisci();
    connect(LwEnti, &ui::ListView::DblClick, this, &frmEnti::LwEnti_DblClick);
    connect(CmdDip, &ui::CommandButton::Click, this, &frmEnti::CmdDip_Click);
    connect(CmdStart, &ui::CommandButton::Click, this, &frmEnti::CmdStart_Click);
}

// Creates the fields first and places them on the grid afterwards, row by row. Their Qt parents
// own them, so nothing here is deleted by hand. TxtCCom, LBLDCom, TxtRegione and LBLRegione belong
// to the base class and are assigned here, before collegaRicerche() is called at the end.
void frmEnti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("GESTIONE  AREE ORGANIZZATIVE OMOGENEE"), this);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    colonna->addWidget(Label1);
    auto* cornice = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    auto* corpo = new QHBoxLayout(cornice);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco AREE"), cornice));
    LwEnti = new ui::ListView(QStringLiteral("LwEnti"), cornice);
    sinistra->addWidget(LwEnti, 1);
    corpo->addLayout(sinistra, 2);
    auto* destra = new QVBoxLayout;
    destra->addWidget(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Dettaglio AREA"), cornice));
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), cornice);
    destra->addWidget(PicCampi, 1);
    corpo->addLayout(destra, 3);
    colonna->addWidget(cornice, 1);

    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casella(QStringLiteral("TxtCodice"), LunghezzaCodiceEnte, PicCampi);
    QFont grande = TxtCodice->font();
    grande.setPointSizeF(grande.pointSizeF() + 1);
    TxtCodice->setFont(grande);
    txtNome = casella(QStringLiteral("txtNome"), 120, PicCampi);
    txtCF = casella(QStringLiteral("txtCF"), 16, PicCampi);
    TxtPIva = casella(QStringLiteral("TxtPIva"), 11, PicCampi, false);
    txtDom = casella(QStringLiteral("txtDom"), 0, PicCampi);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, PicCampi, false);
    LBLDCom = structure::etichettaDecodifica(QStringLiteral("LBLDCom"), PicCampi);
    TxtRegione = casella(QStringLiteral("TxtRegione"), 3, PicCampi, false);
    LBLRegione = structure::etichettaDecodifica(QStringLiteral("LBLRegione"), PicCampi);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 150, PicCampi, false);
    TxtPWD = new ui::TEditBox(QStringLiteral("TxtPWD"), PicCampi);
    TxtPWD->setMaxLength(20);
    TxtPWD->setPasswordChar(QStringLiteral("*"));
    TXTPorta = new ui::TEditBox(QStringLiteral("TXTPorta"), PicCampi);
    TXTPorta->setMaxLength(5);
    TxtPOP = casella(QStringLiteral("TxtPOP"), 100, PicCampi, false);
    TxtSMTP = casella(QStringLiteral("TxtSMTP"), 100, PicCampi, false);
    CboSP = new ui::ComboBox(QStringLiteral("CboSP"), ui::ComboBox::DropdownList, PicCampi);
    CboPD = new ui::ComboBox(QStringLiteral("CboPD"), ui::ComboBox::DropdownList, PicCampi);
    for (ui::ComboBox* c : {CboSP, CboPD}) {
        c->addItem(QStringLiteral("S"));
        c->addItem(QStringLiteral("N"));
    }
    CmdStart = new ui::CommandButton(QStringLiteral("CmdStart"), QStringLiteral("Visualizza Contatori Protocollo"), PicCampi);
    CmdDip = new ui::CommandButton(QStringLiteral("CmdDip"), QStringLiteral("Gestione Dipartimenti"), PicCampi);

    // One caption per row on the left; the row's fields, with the captions of the
    // fields after the first, side by side on the right.
    int r = 0;
    // Adds one grid row and moves r on. A width above 0 fixes the field and gives it no stretch; a
    // width of 0 lets it share the remaining space. In the first row TxtCodice is fixed at 70 and
    // the empty widget after it, with 0, takes the rest, so the box stays at the left.
    auto riga = [&](const QString& caption, std::initializer_list<std::tuple<QString, QWidget*, int>> campi) {
        if (!caption.isEmpty())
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
    // Makes a new filler on each call, since a widget can sit in one layout only. Rows with
    // nothing but fixed fields need one at the end.
    auto vuoto = [&] { return new QWidget(PicCampi); };
    riga(QStringLiteral("Codice AREA"), {{QString(), TxtCodice, 70}, {QString(), vuoto(), 0}});
    riga(QStringLiteral("Denominazione"), {{QString(), txtNome, 0}});
    riga(QStringLiteral("Codice Fiscale"), {{QString(), txtCF, 170}, {QStringLiteral("Partita IVA"), TxtPIva, 130},
                                            {QString(), vuoto(), 0}});
    riga(QStringLiteral("Indirizzo "), {{QString(), txtDom, 0}});
    riga(QStringLiteral("Comune"), {{QString(), TxtCCom, 80}, {QString(), LBLDCom, 0}});
    riga(QStringLiteral("Regione"), {{QString(), TxtRegione, 80}, {QString(), LBLRegione, 0}});
    riga(QStringLiteral("Telefono"), {{QString(), TxtTel, 150}, {QStringLiteral("Fax"), TxtFax, 150}, {QString(), vuoto(), 0}});
    riga(QStringLiteral("Indirizzo e-Mail"), {{QString(), TxtPosta, 0}});
    riga(QStringLiteral("Password"), {{QString(), TxtPWD, 170}, {QStringLiteral("Porta Server di Posta"), TXTPorta, 70},
                                      {QString(), vuoto(), 0}});
    riga(QStringLiteral("Server POP"), {{QString(), TxtPOP, 0}});
    riga(QStringLiteral("Server SMTP"), {{QString(), TxtSMTP, 0}});
    riga(QStringLiteral("Scansione a posteriori"), {{QString(), CboSP, 60},
                                                    {QStringLiteral("Gestione Protocollo dipartimentale"), CboPD, 60},
                                                    {QString(), vuoto(), 0}});
    // With an empty caption the label is left out, but the row still counts and the buttons stay
    // in the fields' column.
    riga(QString(), {{QString(), CmdStart, 0}, {QString(), CmdDip, 0}});
    // After the 13 rows above, r is 13, an empty row. It takes the spare height, so the fields
    // stay together at the top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    collegaRicerche();
    resize(1000, 560);
}

// The values go in by position, so their order must follow the members of PannelloEnte. Many are
// of the same type: two swapped boxes, or CboPD and CboSP exchanged, would still compile and put
// values in the wrong fields.
structure::PannelloEnte frmEnti::pannello() const
{
    return {TxtCodice, txtNome, txtDom, TxtCCom, LBLDCom, TxtRegione, LBLRegione, txtCF, TxtPIva, TxtTel, TxtFax,
            TxtPosta, TxtPWD, CboPD, CboSP, TxtPOP, TxtSMTP, TXTPorta};
}

// Keeps the shared bar and the form's own key list the same. ElencoTasti() reads the second one,
// so setting gBarra alone would leave the old keys to come back at the next activation.
void frmEnti::pubblica(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

// ---------------------------------------------------------------- life cycle

void frmEnti::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { pubblica(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] { TxtCodice->setLocked(true); });
    p.passo([&] { CaricaFlex(); });
    p.passo([&] {
        // The list and the detail are never enabled together. This also covers CmdStart and
        // CmdDip, which sit inside PicCampi and need an area loaded.
        PicCampi->setEnabled(false);
        LwEnti->setEnabled(true);
    });
}

void frmEnti::Form_Activate()
{
    // The toolbar itself is shown and set from ElencoTasti by the form's activation.
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { ScriviStato(QStringLiteral("Anagrafiche Enti"), 0); });
}

void frmEnti::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

void frmEnti::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // Columns, headings and widths pair up by position: Ente_Codice goes under CODICE with 8,
        // Ente_Denominazione under DESCRIZIONE with 60. The code has to stay first, because the
        // double click takes the row's text as the key.
        CaricaElencoProtocollo(*LwEnti,
                               QStringLiteral("SELECT Ente_Codice,Ente_Denominazione FROM Tab_Enti ORDER BY Ente_Denominazione"),
                               QStringLiteral("CODICE;DESCRIZIONE"), QStringLiteral("8;60"));
    });
}

// Loads the chosen area into the detail and opens it for changes. With no row chosen, or no record
// found for its code, it leaves before touching anything, so the list stays usable.
void frmEnti::LwEnti_DblClick()
{
    Procedura p(objectName(), QStringLiteral("lwenti_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwEnti);
        if (!item)
            return;
        const Variant r = structure::primaRiga(structure::istruzioneDettaglioEnte(item->text()));
        if (!r.isArray())
            return;
        // A stored code longer than the box is shown whole, so the key names the row loaded.
        TxtCodice->setMaxLength(0);
        structure::mostraEnte(pannello(), r);
        // Sent after the fields are filled, so the detail opens with the row already in it.
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

void frmEnti::SvuotaCampi()
{
    structure::svuotaEnte(pannello(), QString());
}

// ---------------------------------------------------------------- commands

void frmEnti::ELABORATBAR(const QString& tasto)
{
    // Each branch sets the whole state it leads to: list, detail, buttons and published keys.
    // VARIAZIONE is not among the keys published here; it comes from LwEnti_DblClick. A key with
    // no branch does nothing.
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            LwEnti->setEnabled(false);
            TxtCodice->clear();
            // A row opened earlier may have left the limit at 0. Without this line a new code
            // could be longer than 3 characters.
            TxtCodice->setMaxLength(LunghezzaCodiceEnte);
            TxtCodice->setLocked(false);
            PicCampi->setEnabled(true);
            // Focus comes after the panel is enabled, because Qt ignores setFocus() on a widget
            // whose parent is disabled.
            TxtCodice->setFocus();
            nuovo_ = true;
            // Enabling PicCampi would make these two buttons usable, but a new area has no stored
            // row yet for counters or departments to belong to.
            CmdStart->setEnabled(false);
            CmdDip->setEnabled(false);
            pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche Strutture"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            // Left true, the next area opened by double click would be saved as an insert.
            nuovo_ = false;
            LwEnti->setEnabled(true);
            PicCampi->setEnabled(false);
            CmdStart->setEnabled(false);
            CmdDip->setEnabled(false);
            pubblica(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(QStringLiteral("Anagrafica Strutture"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            // nuovo_ needs no reset here: NUOVO disables the list, so a double click cannot arrive
            // while a new area is being typed.
            LwEnti->setEnabled(false);
            PicCampi->setEnabled(true);
            // The code becomes the update's condition in Registra, so it must stay as it was
            // loaded.
            TxtCodice->setLocked(true);
            txtNome->setFocus();
            CmdStart->setEnabled(true);
            CmdDip->setEnabled(true);
            pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
        }
        // "PRECEDENTE", "SUCCESSIVO", "PRIMO", "ULTIMO" and "CANCELLA": an area is never deleted here.
    });
}

// Returns true only when controllaEnte accepts the panel. esito starts as false, so leaving early
// at a refused field stops the save. The search for a duplicate is limited to new areas, because
// in a change the area's own row is in the list and every save would be refused.
bool frmEnti::Ctrl_Formale()
{
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    bool esito = false;
    p.passo([&] {
        // A new code is looked for among the rows the list holds, as it will be stored: trimmed.
        if (nuovo_ && trovaRiga(*LwEnti, vb::Trim(TxtCodice->text()))) {
            structure::rifiutaCampo(QStringLiteral("il Codice Ente digitato è già presente in archivio"), TxtCodice);
            return;
        }
        if (vb::Trim(TxtCodice->text()).isEmpty()) {
            structure::rifiutaCampo(QStringLiteral("inserire il codice Ente"), TxtCodice);
            return;
        }
        esito = structure::controllaEnte(pannello());
    });
    return esito;
}

// Runs for both inserts and updates. A refused check or a failed write returns with the detail
// still open and nuovo_ unchanged, so the typed values are kept and the user can try again or
// cancel.
void frmEnti::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE ENTI"), 1);
    // The values and the condition are taken from the boxes before SvuotaCampi() empties them.
    const Variant campi = structure::campiEnte(pannello(), nuovo_);
    gCondizione = structure::condizioneEnte(TxtCodice->text());
    // The mode follows nuovo_: "A" adds a row, "R" rewrites the one loaded. nuovo_ may therefore
    // be reset only after this call.
    if (!structure::scriviTabella(TabellaEnti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campi))
        return;
    SvuotaCampi();
    CaricaFlex();
    nuovo_ = false;
    PicCampi->setEnabled(false);
    LwEnti->setEnabled(true);
    CmdStart->setEnabled(false);
    CmdDip->setEnabled(false);
    pubblica(QStringLiteral("ESCI;NUOVO"));
    ScriviStato(QStringLiteral("Gestione Anagrafiche Enti"), 0);
}

void frmEnti::CmdDip_Click()
{
    Procedura p(objectName(), QStringLiteral("cmdDipartimenti_Click"));
    p.passo([&] {
        std::unique_ptr<ui::Form> f = ui::createForm(NomeFrmDipartimenti);
        // The cast gives null both when no form was created and when it is of another class, so
        // one test covers the two cases.
        auto* dip = dynamic_cast<frmDipartimenti*>(f.get());
        if (!dip)
            return;
        // The area code and captions are set before the window is shown. f owns the window and
        // destroys it at the end of this step, so dip must not be kept.
        dip->CodiceEnte = TxtCodice->text();
        dip->setCaption(QStringLiteral("Gestione Dipartimenti Ente ") + vb::Trim(txtNome->text()));
        dip->Label1->setCaption(QStringLiteral("GESTIONE DIPARTIMENTI ENTE: ") + vb::Trim(txtNome->text()));
        dip->showModal();
    });
}

void frmEnti::CmdStart_Click()
{
    Procedura p(objectName(), QStringLiteral("cmdGestioneStart_Click"));
    p.passo([&] {
        // The area is named by the code in the box, which is locked while this button is enabled
        // and so is still the code loaded.
        structure::apriContatori(TxtCodice->text(), QString(), QStringLiteral("TAB_STARTPROTOCOLLO"),
                                 QStringLiteral("CONTATORI ENTE ") + vb::Trim(txtNome->text()));
    });
}

} // namespace velmo::legacy
