/*
 * Keeps the municipality table: the user picks a province, the grid lists its municipalities, and
 * a double-click or NUOVO fills the fields that REGISTRA and CANCELLA then write to Tab_Comuni.
 * Toolbar keys arrive in ELABORATBAR, which hands them to one method each; the double-click passes
 * through it too. The flag nuovo_ decides between insert and rewrite, whether the code can be
 * typed and whether CANCELLA is offered. The grid is disabled when a row is opened or a new one
 * begun, and reading the list or cancelling enables it again. The hidden ProvFiltro carries the
 * chosen province from the combo to a new municipality.
 */
#include "addressbook/frmcomuni.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricagriglia.h"
#include "core/cursore.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "addressbook/tabellecodici.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::addressbook {

namespace frmcomuni_impl {

// An outcome counts as success only when it is an array whose first element is present and zero.
// The emptiness test comes before number(), so an unset element is not taken for a zero.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.count() > 0 && !esito.at(esito.lbound()).isEmpty()
        && esito.at(esito.lbound()).number() == 0;
}

// Callers tell "no row" from "row found" by isArray() on the answer, and read the fields by
// position from lbound().
Variant leggiRiga(const QString& istruzione)
{
    return core::CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                               core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
}

// Builds the condition that picks one row by its key: code 058091 gives com_Codcom= '058091'.
// Registra and Cancella both use it, so a save and a deletion address the row in the same way. The
// code goes through TestoLetterale because it ends up between quotes.
QString filtroCodice(const QString& codice)
{
    return QStringLiteral("com_Codcom= '") + core::TestoLetterale(codice) + QStringLiteral("'");
}

} // namespace frmcomuni_impl

FrmComuni::FrmComuni() : ui::Form(QStringLiteral("FrmComuni"))
{
    setCaption(QStringLiteral("Gestione Tabella Comuni"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Selezionare la provincia:"), this);
    CmbProv = new ui::ComboBox(QStringLiteral("CmbProv"), ui::ComboBox::DropdownList, this);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco comuni  "), this);
    flxComuni = new ui::FlexGrid(QStringLiteral("flxComuni"), this);
    flxComuni->setFlexSelectionMode(ui::FlexGrid::SelectionByRow);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dati del Comune "), this);
    // Creates a label and its text box inside Frame1; the label comes back through the reference
    // argument, the box as the result. The length limits what can be typed and also sets the box's
    // maximum width further down.
    const auto casella = [this](const QString& nome, const QString& etichetta, ui::Label*& label,
                                const QString& nomeLabel, int lunghezza) {
        label = new ui::Label(nomeLabel, etichetta, Frame1);
        auto* t = new ui::TextBox(nome, Frame1);
        t->setMaxLength(lunghezza);
        return t;
    };
    CodiceInterno = casella(QStringLiteral("CodiceInterno"), QStringLiteral("Codice ISTAT"), Label3,
                            QStringLiteral("Label3"), 8);
    Denominazione = casella(QStringLiteral("Denominazione"), QStringLiteral("Denominazione"), Label4,
                            QStringLiteral("Label4"), 35);
    txtProv = casella(QStringLiteral("txtProv"), QStringLiteral("Provincia"), Label5, QStringLiteral("Label5"), 2);
    txtCodxCF = casella(QStringLiteral("txtCodxCF"), QStringLiteral("Codice Catastale"), Label6,
                        QStringLiteral("Label6"), 4);
    txtCAP = casella(QStringLiteral("txtCAP"), QStringLiteral("C.a.p."), Label7, QStringLiteral("Label7"), 5);
    txtStato = casella(QStringLiteral("txtStato"), QStringLiteral("Stato"), Label8, QStringLiteral("Label8"), 5);
    TxtPrefTel = casella(QStringLiteral("TxtPrefTel"), QStringLiteral("Prefisso Tel."), Label9,
                         QStringLiteral("Label9"), 5);
    // The province is not typed: Nuovo copies it from ProvFiltro and flxComuni_DblClick takes it
    // from the row.
    txtProv->setEnabled(false);
    for (ui::TextBox* t : {Denominazione, txtCodxCF, txtStato})
        t->setCapitals(true);
    // A child of the form, not of Frame1, and left out of svuotaDettaglio, so the chosen province
    // survives when the detail fields are emptied.
    ProvFiltro = new ui::TextBox(QStringLiteral("ProvFiltro"), this);
    ProvFiltro->setMaxLength(2);
    ProvFiltro->setVisible(false);

    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    CmbProv->setMinimumWidth(carattere * 18);
    // The seven columns of the loader: widths 10, 40, 10 ... at 110 twips a character.
    flxComuni->setMinimumWidth(ui::twipsToPixels((10 * 6 + 40) * 110) + carattere * 3);
    flxComuni->setMinimumHeight(fontMetrics().lineSpacing() * 14);
    Denominazione->setMinimumWidth(carattere * 24);
    // Width follows the permitted length plus two characters: the C.a.p. box, limited to 5, gets
    // at most 7 times the width of a W.
    for (ui::TextBox* t : {CodiceInterno, txtProv, txtCodxCF, txtCAP, txtStato, TxtPrefTel})
        t->setMaximumWidth(carattere * (t->maxLength() + 2));

    auto* dati = new QGridLayout(Frame1);
    dati->addWidget(Label3, 0, 0);
    dati->addWidget(CodiceInterno, 0, 1, Qt::AlignLeft);
    dati->addWidget(Label4, 0, 2);
    dati->addWidget(Denominazione, 0, 3, 1, 3);
    dati->addWidget(Label5, 1, 0);
    dati->addWidget(txtProv, 1, 1, Qt::AlignLeft);
    dati->addWidget(Label6, 1, 2);
    dati->addWidget(txtCodxCF, 1, 3, Qt::AlignLeft);
    dati->addWidget(Label7, 1, 4);
    dati->addWidget(txtCAP, 1, 5, Qt::AlignLeft);
    dati->addWidget(Label8, 2, 0);
    dati->addWidget(txtStato, 2, 1, Qt::AlignLeft);
    dati->addWidget(Label9, 2, 2);
    dati->addWidget(TxtPrefTel, 2, 3, Qt::AlignLeft);
    dati->setColumnStretch(5, 1);

    auto* provincia = new QHBoxLayout;
    provincia->addWidget(Label1);
    provincia->addWidget(CmbProv);
    provincia->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(provincia);
    layout->addWidget(Label2);
    layout->addWidget(flxComuni, 1);
    layout->addWidget(Frame1);

    // The chain passes from Denominazione straight to txtCodxCF, because the disabled txtProv
    // cannot take the focus.
    setTabOrder(CodiceInterno, Denominazione);
    setTabOrder(Denominazione, txtCodxCF);
    setTabOrder(txtCodxCF, txtCAP);
    setTabOrder(txtCAP, txtStato);
    setTabOrder(txtStato, TxtPrefTel);

    connect(CmbProv, &ui::ComboBox::Click, this, &FrmComuni::CmbProv_Click);
    connect(flxComuni, &ui::FlexGrid::DblClick, this, &FrmComuni::flxComuni_DblClick);
}

void FrmComuni::Form_Load()
{
    // Each passo receives its own lambda, here and in the other methods: a return inside one
    // leaves that step, not the method. What a later step must know therefore travels in a local
    // declared outside, such as riuscita in Registra.
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { setToolbarKeys(QStringLiteral("NUOVO;ESCI")); });
    p.passo([&] { core::ScriviStato(comuni::Stato, 0); });
}

void FrmComuni::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // The provinces are read at the first activation only; filling the combo again each time the
    // form comes back to the front would lose the user's choice.
    if (primaAttivazione_) {
        primaAttivazione_ = false;
        p.passo([&] { Denominazione->setFocus(); });
        p.passo([&] { BloccaCampi(true); });
        p.passo([&] {
            CmbProv->clear();
            const Variant r = core::Caricadati(QStringLiteral("PROTOCOLLO"),
                                               QStringLiteral("SELECT Tab_Provincie.Prv_Descrizione, Tab_Provincie.Prv_Sigla_Auto ")
                                                   + QStringLiteral("From Tab_Provincie ")
                                                   + QStringLiteral("ORDER BY Tab_Provincie.Prv_Descrizione"),
                                               core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
            // Without an array the combo stays empty; the cursor is still restored by the step
            // after this block.
            if (!r.isArray())
                return;
            int scelta = -1;
            // The first dimension holds the fields (description, then abbreviation), the second
            // the rows.
            for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
                const QString sigla = r.at(r.lbound(1) + 1, j).text();
                // listCount() is read before the item is added, so it is the index the item is
                // about to get: a match on the third row gives 2. The test on scelta keeps the
                // first match if the abbreviation occurs twice.
                if (scelta < 0 && sigla == comuni::ProvinciaPredefinita)
                    scelta = CmbProv->listCount();
                // The abbreviation must stay at the end of the text: CmbProv_Click and
                // Carica_Comuni recover it as the last two characters, so "Roma - RM" yields "RM".
                CmbProv->addItem(r.at(r.lbound(1), j).text() + QStringLiteral(" - ") + sigla);
            }
            // When the default province is not among the rows, the first one is selected.
            CmbProv->setListIndex(scelta < 0 ? 0 : scelta);
        });
    }
    p.passo([&] { core::CursoreNormale(); });
}

void FrmComuni::Form_Unload(bool&)
{
    core::ScriviStato(QString());
}

// A change of province drops whatever was in the detail fields, an unfinished new municipality
// included, and returns the form to its locked state with only ESCI and NUOVO. ProvFiltro is
// updated here so that the next Nuovo starts from the province on show.
void FrmComuni::CmbProv_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmbProv_Click"));
    p.passo([&] { svuotaDettaglio(); });
    p.passo([&] { Carica_Comuni(); });
    p.passo([&] { ProvFiltro->setText(CmbProv->text().right(2)); });
    p.passo([&] {
        nuovo_ = false;
        BloccaCampi(true);
        setToolbarKeys(QStringLiteral("ESCI;NUOVO"));
    });
}

// Reads the list for the province shown in the combo, not the one in txtProv. Headings and widths
// go by position and must match the SELECT's seven columns. The code has to remain first, since
// flxComuni_DblClick takes it from column 0.
void FrmComuni::Carica_Comuni()
{
    const QString istruzione =
        QStringLiteral("SELECT com_codcom,com_comune,com_cap,com_codprov,com_codcat,com_stato,com_preftel FROM Tab_Comuni "
                       "WHERE com_codprov='")
        + core::TestoLetterale(CmbProv->text().right(2)) + QStringLiteral("' ORDER BY com_comune");
    Variant intestazioni = vb::Split(QStringLiteral("Codice;Denominazione;CAP;Prov.;Cod.x C.F.;Stato;Pref.Tel."),
                                     QStringLiteral(";"));
    Variant larghezze = vb::Split(QStringLiteral("10;40;10;10;10;10;10"), QStringLiteral(";"));
    core::CaricaGrigliaDaQuery(*flxComuni, core::gDBProtocollo, istruzione, Variant(), false, intestazioni, larghezze,
                               QStringLiteral("PROTOCOLLO"), 2, core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    // Undoes the disabling done by flxComuni_DblClick and Nuovo. After a save the list is
    // therefore usable again while the saved row is still in the fields.
    flxComuni->setEnabled(true);
}

void FrmComuni::flxComuni_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("flxComuni_DblClick"));
    p.passo([&] {
        // With no rows below the fixed ones there is nothing to open, and row() would not point at
        // a municipality.
        if (flxComuni->rows() <= flxComuni->fixedRows() || flxComuni->cols() == 0)
            return;
        const QString codice = vb::Trim(flxComuni->textMatrix(flxComuni->row(), 0));
        if (codice.isEmpty())
            return;
        // Stops a second row from being opened over the one under edit. The way out for a vanished
        // row is Carica_Comuni below, which enables the grid again.
        flxComuni->setEnabled(false);
        const Variant riga = frmcomuni_impl::leggiRiga(QStringLiteral("SELECT * FROM Tab_Comuni WHERE com_codcom='")
                                                       + core::TestoLetterale(codice) + QStringLiteral("'"));
        if (!riga.isArray()) {
            // Removed by another workstation since the list was read: the list is read again.
            ui::msgBox(comuni::MsgNonPresente, ui::Buttons::Ok, ui::Icon::Exclamation);
            Carica_Comuni();
            return;
        }
        // The boxes follow the column order of Tab_Comuni, since the row was read with SELECT *:
        // here the province and cadastral code come before the C.a.p., while the list's query puts
        // the C.a.p. third. Moving a column in the table, or a box in this list, puts values in
        // the wrong fields.
        const QList<ui::TextBox*> campi = {CodiceInterno, Denominazione, txtProv, txtCodxCF,
                                           txtCAP,        txtStato,      TxtPrefTel};
        for (int i = 0; i < campi.size(); ++i) {
            const int k = riga.lbound() + i;
            // A row with fewer than seven fields leaves the remaining boxes empty instead of
            // showing the previous municipality's values.
            campi.at(i)->setText(k <= riga.ubound() ? riga.at(k).text() : QString());
        }
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

// Keys are compared trimmed and in upper case, so " registra " reaches Registra; an unknown key
// does nothing. VARIAZIONE is not among the toolbar keys set by this form: flxComuni_DblClick
// sends it once the fields are filled.
void FrmComuni::ELABORATBAR(const QString& key)
{
    const QString k = key.trimmed().toUpper();
    if (k == u"ESCI")
        Unload();
    else if (k == u"NUOVO")
        Nuovo();
    else if (k == u"ANNULLA")
        Annulla();
    else if (k == u"CANCELLA")
        Cancella();
    else if (k == u"REGISTRA")
        Registra();
    else if (k == u"VARIAZIONE")
        Variazione();
}

void FrmComuni::Nuovo()
{
    core::Procedura p(objectName(), QStringLiteral("Nuovo"));
    p.passo([&] {
        nuovo_ = true;
        // Unlocks the code as well, which an earlier Variazione or Registra may have left locked.
        BloccaCampi(false);
    });
    p.passo([&] { setToolbarKeys(QStringLiteral("ESCI;REGISTRA;ANNULLA")); });
    p.passo([&] {
        SvuotaCampiComune();
        core::ScriviStato(comuni::Stato);
    });
    p.passo([&] {
        // Must follow SvuotaCampiComune, which enables the grid and empties txtProv: run earlier,
        // both settings would be undone.
        flxComuni->setEnabled(false);
        txtProv->setText(ProvFiltro->text());
    });
}

void FrmComuni::Variazione()
{
    core::Procedura p(objectName(), QStringLiteral("Variazione"));
    p.passo([&] { core::CursoreAttesa(); });
    p.passo([&] {
        // Deletion is offered only for a row already in the table, never while nuovo_ is set.
        setToolbarKeys(QStringLiteral("ESCI;REGISTRA;ANNULLA") + (nuovo_ ? QString() : QStringLiteral(";CANCELLA")));
    });
    p.passo([&] {
        // BloccaCampi unlocks every box, so the code's own lock has to be set after it.
        BloccaCampi(false);
        // The code is the row's key: it is typed only for a municipality not yet saved.
        CodiceInterno->setLocked(!nuovo_);
    });
    p.passo([&] { core::CursoreNormale(); });
}

// Stops at the first failing check, shows its message and returns false, so the user sees one
// message at a time. Registra calls it before anything is written.
bool FrmComuni::ControllaComune()
{
    if (vb::Trim(Denominazione->text()).isEmpty()) {
        ui::msgBox(comuni::MsgDenominazione, ui::Buttons::Ok);
        Denominazione->setFocus();
        return false;
    }
    const QString provincia = vb::Trim(txtProv->text());
    // An abbreviation shorter than two characters, such as "R", is refused. No focus is set here
    // because txtProv is disabled.
    if (provincia.isEmpty() || provincia.size() < 2) {
        ui::msgBox(comuni::MsgProvincia, ui::Buttons::Ok);
        return false;
    }
    // The code is the row's key: a municipality without one could be neither found nor
    // named by a correspondent.
    if (vb::Trim(CodiceInterno->text()).isEmpty()) {
        ui::msgBox(comuni::MsgCodice, ui::Buttons::Ok);
        CodiceInterno->setFocus();
        return false;
    }
    return true;
}

// Only the presence of an answer matters: anything but an array counts as "not there".
bool FrmComuni::esiste(const QString& codice)
{
    return frmcomuni_impl::leggiRiga(QStringLiteral("SELECT com_codcom FROM Tab_Comuni WHERE com_codcom='")
                                     + core::TestoLetterale(codice) + QStringLiteral("'"))
        .isArray();
}

void FrmComuni::Registra()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Registra"));
    bool riuscita = false;
    p.passo([&] {
        CursoreAttesa();
        ScriviStato(comuni::StatoRegistrazione, 1);
    });
    // Each early return here leaves riuscita false, so a refused check, a failed write and a
    // vanished row all end with the failure status below.
    p.passo([&] {
        if (!ControllaComune())
            return;
        if (nuovo_)
            ScriviTrace(QStringLiteral("init"), QStringLiteral("Registra Tabella Comuni"), objectName());
        // Column names paired with their values; the last two record the operator and today's date
        // at every save, whether insert or rewrite.
        const std::vector<std::pair<QString, Variant>> righe = {
            {QStringLiteral("com_Codcom"), CodiceInterno->text()},
            {QStringLiteral("com_Comune"), Denominazione->text()},
            {QStringLiteral("com_cap"), txtCAP->text()},
            {QStringLiteral("com_codprov"), txtProv->text()},
            {QStringLiteral("com_codcat"), txtCodxCF->text()},
            {QStringLiteral("com_stato"), txtStato->text()},
            {QStringLiteral("com_preftel"), TxtPrefTel->text()},
            {QStringLiteral("com_Codoper"), gOperatore.Codice},
            {QStringLiteral("com_Datoper"), Variant(vb::Today())},
        };
        // Update_Tabella is given the pairs as a two-column array, name in column 0 and value in
        // column 1: the nine pairs fill rows 0 to 8.
        Variant campi = Variant::array2(0, static_cast<int>(righe.size()), 0, 1);
        for (size_t i = 0; i < righe.size(); ++i) {
            campi(static_cast<int>(i), 0) = righe[i].first;
            campi(static_cast<int>(i), 1) = righe[i].second;
        }
        // The condition and the outcome are kept in core's shared variables, which Cancella
        // overwrites in the same way.
        gCondizione = frmcomuni_impl::filtroCodice(CodiceInterno->text());
        gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Comuni"),
                                      nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, campi, true, 2,
                                      gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        if (!frmcomuni_impl::riuscito(gEsitoUpdate)) {
            // The second element, when there is one, is appended to the message as the detail of
            // the failure.
            const Variant messaggio =
                gEsitoUpdate.isArray() && gEsitoUpdate.count() > 1 ? gEsitoUpdate.at(gEsitoUpdate.lbound() + 1) : Variant();
            ui::msgBox(comuni::MsgScrittura + QStringLiteral("\n\r") + messaggio.text(), ui::Buttons::Ok);
            return;
        }
        // A rewrite of a row that is gone writes nothing and fails nowhere: said here.
        if (!nuovo_ && !esiste(CodiceInterno->text())) {
            ui::msgBox(comuni::MsgNonPresente, ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        riuscita = true;
    });
    if (riuscita) {
        // Variazione runs while nuovo_ still has its old value, so after an insert it leaves the
        // code editable; the last step then clears the flag and locks the code. From there a
        // further REGISTRA rewrites the row ("R") instead of adding it again ("A").
        p.passo([&] { Variazione(); });
        p.passo([&] { Carica_Comuni(); });
        p.passo([&] {
            nuovo_ = false;
            CodiceInterno->setLocked(true);
        });
    }
    // Reached on success and failure alike, because the returns above leave only their own step.
    CursoreNormale();
    ScriviStato(riuscita ? comuni::StatoRiuscito : comuni::StatoFallito, 2);
}

void FrmComuni::Cancella()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    if (ui::msgBox(comuni::MsgConferma, ui::Buttons::YesNo, ui::Icon::Exclamation, QString(), 2) != ui::Answer::Yes)
        return;
    Procedura p(objectName(), QStringLiteral("Cancella"));
    // Starts as true so that a check that ends without giving an answer blocks the deletion
    // instead of allowing it.
    bool inUso = true;
    p.passo([&] { inUso = CodiceInUso(conteggiUsoComune(CodiceInterno->text()), comuni::MsgInUso); });
    if (inUso)
        return;
    bool riuscita = false;
    p.passo([&] {
        // CANCELLA is offered only with the code locked, so the field still names the row that was
        // opened or saved.
        gCondizione = frmcomuni_impl::filtroCodice(CodiceInterno->text());
        gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Comuni"),
                                      QStringLiteral("C"), gCondizione, Variant(), true, 2, gSrvGenerale.ProgID,
                                      gSrvGenerale.Oggetto);
        riuscita = frmcomuni_impl::riuscito(gEsitoUpdate);
        if (!riuscita)
            ui::msgBox(comuni::MsgCancellazione, ui::Buttons::Ok, ui::Icon::Critical);
    });
    if (!riuscita)
        return;
    // Annulla first empties and locks the fields, which still show the deleted row; then the list
    // is read without it.
    p.passo([&] { Annulla(); });
    p.passo([&] { Carica_Comuni(); });
}

// Returns to the state before any row was opened, without touching the table: typed values are
// simply dropped. Cancella uses it too, after a successful deletion.
void FrmComuni::Annulla()
{
    core::Procedura p(objectName(), QStringLiteral("Annulla"));
    p.passo([&] {
        nuovo_ = false;
        setToolbarKeys(QStringLiteral("ESCI;NUOVO"));
    });
    p.passo([&] { SvuotaCampiComune(); });
    p.passo([&] { BloccaCampi(true); });
    p.passo([&] { core::ScriviStato(comuni::Stato); });
}

// Empties the seven detail fields and nothing else. The grid's state is left to the caller:
// CmbProv_Click follows with Carica_Comuni, which enables it.
void FrmComuni::svuotaDettaglio()
{
    for (ui::TextBox* t : {CodiceInterno, Denominazione, txtProv, txtCodxCF, txtCAP, txtStato, TxtPrefTel})
        t->setText(QString());
}

// Emptying the fields means no row is under edit, so the grid is opened again; a caller that wants
// it closed, like Nuovo, disables it afterwards.
void FrmComuni::SvuotaCampiComune()
{
    svuotaDettaglio();
    flxComuni->setEnabled(true);
}

// Acts on every text box of the form, the hidden ProvFiltro included, and so overrides any lock
// set singly: a lock on the code alone must come after this call. Locking stops typing only, as
// the form still fills the boxes through setText. Unlocking also moves the focus to Denominazione.
void FrmComuni::BloccaCampi(bool bloccati)
{
    for (ui::TextBox* t : findChildren<ui::TextBox*>())
        t->setLocked(bloccati);
    if (!bloccati)
        Denominazione->setFocus();
}

} // namespace velmo::addressbook
