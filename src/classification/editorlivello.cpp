/*
 * Edits one level of the classification scheme (title, category or class) in a single window whose
 * texts and parent boxes depend on livello_. The window is either browsing, with the list enabled
 * and Frame1 disabled, or editing, with the two reversed. A double-click or NUOVO starts editing;
 * ANNULLA, a successful save or a successful delete ends it. Toolbar keys and the double-click
 * both go through ELABORATBAR. Below the title level, queries and writes depend on the parent
 * codes read by genitori(), so the parent boxes must be filled before activation. InInserimento
 * tells a new row from a rewrite.
 */
#include "classification/editorlivello.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::classification {

using namespace velmo::core;

namespace editorlivello_impl {

const QString Set = QStringLiteral("PROTOCOLLO");
// The keys allowed while editing, separated by semicolons. variazione() appends CANCELLA when the
// chosen code is not in use.
const QString TastiModifica = QStringLiteral("ESCI;REGISTRA;ANNULLA");

// A write succeeded only if its outcome is an array whose first element is 0. Anything that is not
// an array counts as a failure, and the test comes first so that at() is not asked of it.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.at(esito.lbound()).number() == 0;
}

// The box is locked because a parent is shown here, not edited. A width of 0 means no limit, which
// lets the parent's description fill the stretching column. The box belongs to padre, as Qt
// children do.
ui::TextBox* casellaGenitore(const QString& nome, QWidget* padre, int larghezza)
{
    auto* t = new ui::TextBox(nome, padre);
    t->setLocked(true);
    if (larghezza > 0)
        t->setMaximumWidth(larghezza);
    return t;
}

} // namespace editorlivello_impl


EditorLivello::EditorLivello(const QString& nome, Livello livello, const Testi& testi)
    : ui::Form(nome), livello_(livello), testi_(testi)
{
    setCaption(testi_.caption);
    costruisci();
    // The signals can be connected only after costruisci() has created the controls they come
    // from.
    connect(Lista, &ui::ListView::DblClick, this, &EditorLivello::Lista_DblClick);
    connect(TxtCodCate, &ui::TextBox::KeyPress, this, &EditorLivello::TxtCodCate_KeyPress);
    connect(TxtDesCate, &ui::TextArea::KeyPress, this, &EditorLivello::TxtDesCate_KeyPress);
    connect(Pulsante, &ui::CommandButton::Click, this, &EditorLivello::Pulsante_Click);
}

void EditorLivello::costruisci()
{
    using editorlivello_impl::casellaGenitore;
    auto* colonna = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Label1"), testi_.intestazione, this);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.2);
    Label1->setFont(grassetto);
    colonna->addWidget(Label1);

    // A title has no parent, a category has a title, and a class has both a title and a category.
    // Boxes that a level does not need are not created, which is why genitori() and
    // genitoreAttivo() test the pointers before using them.
    if (livello_ != Livello::Titolo) {
        auto* griglia = new QGridLayout;
        griglia->addWidget(new ui::Label(QStringLiteral("LblTitolo"), QStringLiteral("Titolo di riferimento:"), this), 0, 0);
        txtTit = casellaGenitore(QStringLiteral("txtTit"), this, 60);
        TxtDTit = casellaGenitore(QStringLiteral("TxtDTit"), this, 0);
        griglia->addWidget(txtTit, 0, 1);
        griglia->addWidget(TxtDTit, 0, 2);
        if (livello_ == Livello::Classe) {
            griglia->addWidget(
                new ui::Label(QStringLiteral("LblCategoria"), QStringLiteral("Categoria di riferimento:"), this), 1, 0);
            txtCat = casellaGenitore(QStringLiteral("txtCat"), this, 60);
            TxtDcat = casellaGenitore(QStringLiteral("TxtDcat"), this, 0);
            griglia->addWidget(txtCat, 1, 1);
            griglia->addWidget(TxtDcat, 1, 2);
        }
        griglia->setColumnStretch(2, 1);
        colonna->addLayout(griglia);
    }

    Label2 = new ui::Label(QStringLiteral("Label2"), testi_.etichettaLista, this);
    colonna->addWidget(Label2);
    Lista = new ui::ListView(testi_.nomeLista, this);
    Lista->setMinimumHeight(200);
    colonna->addWidget(Lista, 1);

    Label5 = new ui::Label(QStringLiteral("Label5"), testi_.etichettaDettaglio, this);
    colonna->addWidget(Label5);
    // The detail fields are children of Frame1, so disabling the frame disables them all, whatever
    // their own state. Pulsante lies outside it and has to be switched separately.
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    auto* dettaglio = new QGridLayout(Frame1);
    LabelCodice = new ui::Label(QStringLiteral("LblCodice"), QStringLiteral("Codice"), Frame1);
    TxtCodCate = new ui::TextBox(QStringLiteral("TxtCodCate"), Frame1);
    TxtCodCate->setMaxLength(3);
    TxtCodCate->setMaximumWidth(60);
    LabelDescrizione = new ui::Label(QStringLiteral("LblDescrizione"), QStringLiteral("Descrizione"), Frame1);
    TxtDesCate = new ui::TextArea(QStringLiteral("TxtDesCate"), Frame1);
    TxtDesCate->setMaxLength(testi_.lunghezzaDescrizione);
    TxtDesCate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtDesCate->setMaximumHeight(70);
    ChkAttivo = new ui::CheckBox(QStringLiteral("ChkAttivo"), QStringLiteral(" Attivo"), Frame1);
    dettaglio->addWidget(LabelCodice, 0, 0);
    dettaglio->addWidget(TxtCodCate, 0, 1, Qt::AlignLeft);
    dettaglio->addWidget(ChkAttivo, 0, 2, Qt::AlignRight);
    dettaglio->addWidget(LabelDescrizione, 1, 0, Qt::AlignTop);
    dettaglio->addWidget(TxtDesCate, 1, 1, 1, 2);
    dettaglio->setColumnStretch(1, 1);
    colonna->addWidget(Frame1);

    auto* piede = new QHBoxLayout;
    piede->addStretch(1);
    Pulsante = new ui::CommandButton(testi_.nomePulsante, testi_.captionPulsante, this);
    piede->addWidget(Pulsante);
    colonna->addLayout(piede);
    resize(980, 560);
}

// A level without a given parent box reports an empty code for it: a title gives two empty
// strings, a category only its title.
Genitori EditorLivello::genitori() const
{
    return {txtTit ? txtTit->text() : QString(), txtCat ? txtCat->text() : QString()};
}

// Only the nearest parent counts: the title for a category, the category for a class. A title ends
// up with txtCat, which it never creates, and so is always allowed. The parent's active flag is
// read from the box's tag, where "1" is active and "0" or an empty tag is not.
bool EditorLivello::genitoreAttivo() const
{
    const ui::TextBox* genitore = livello_ == Livello::Categoria ? txtTit : txtCat;
    if (!genitore)
        return true;
    return vb::Val(genitore->tag()) == 1;
}

QString EditorLivello::tastiConsultazione() const
{
    return genitoreAttivo() ? QStringLiteral("ESCI;NUOVO") : QStringLiteral("ESCI");
}

// The allowed keys are held both in the shared gBarra and in the form itself. Changing them only
// through here keeps the two in step.
void EditorLivello::pubblica(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

// ---------------------------------------------------------------- life cycle

void EditorLivello::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    if (livello_ == Livello::Titolo)
        p.passo([&] { pubblica(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] {
        TxtCodCate->setEnabled(false);
        TxtDesCate->setEnabled(false);
        ChkAttivo->setEnabled(false);
    });
    // The lower levels know their parent only after the opener has filled it in: they
    // load their list on activation.
    if (livello_ == Livello::Titolo)
        p.passo([&] { CaricaFlex(); });
    // Form_Activate reads Frame1's state to tell browsing from editing, so the frame has to start
    // disabled.
    p.passo([&] {
        Lista->setEnabled(true);
        Frame1->setEnabled(false);
    });
}

void EditorLivello::Form_Activate()
{
    // While a modal wait is on, an activation is ignored, so it neither reloads the list nor
    // replaces the status text.
    if (inAttesaModale)
        return;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // A row being entered or changed keeps its keys, as in the title editor: coming back
    // from another window must not lose the typed change.
    if (livello_ != Livello::Titolo && !Frame1->isEnabledTo(this))
        p.passo([&] { pubblica(tastiConsultazione()); });
    // The toolbar itself (shown, all buttons, this window's keys) is set by the form
    // bridge of the core services on every activation and key change.
    p.passo([&] { ScriviStato(testi_.statoAttivazione, 0); });
    // The lower levels reload on each activation because their parent may have changed since the
    // last one. This refills the list only and leaves the detail fields alone.
    if (livello_ != Livello::Titolo)
        p.passo([&] { CaricaFlex(); });
}

void EditorLivello::Form_Deactivate()
{
    // Same guard as in Form_Activate, so the status text is not cleared during a modal wait.
    if (inAttesaModale)
        return;
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

// ---------------------------------------------------------------- list and detail

void EditorLivello::CaricaFlex()
{
    // Headings and widths are matched by position. The column order matters beyond display:
    // Lista_DblClick reads the code from the item's text, the description from subItem(1) and the
    // active flag from subItem(2).
    intestazioni_ = vb::Split(QStringLiteral("CODICE;DESCRIZIONE;ATTIVO"), QStringLiteral(";"));
    larghezze_ = vb::Split(QStringLiteral("8;100;8"), QStringLiteral(";"));
    CaricaLWDaQuery(*Lista, gDBProtocollo, istruzioneElenco(livello_, gOperatore.Ente, genitori()), Variant(), false,
                    intestazioni_, larghezze_, editorlivello_impl::Set, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
}

void EditorLivello::PulisciCampi()
{
    TxtCodCate->clear();
    TxtDesCate->clear();
    ChkAttivo->setValue(ui::CheckBox::Unchecked);
}

// Runs the queries of verificheUso in turn and stops at the first that brings back an array, so
// the remaining ones are not run once a use is found.
bool EditorLivello::VerificaSeUsato(const QString& codice)
{
    for (const QString& lettura : verificheUso(livello_, gOperatore.Ente, genitori(), codice)) {
        const Variant riga = CaricaVettore(gConfig.PathProtocollo, lettura, 0, 2, editorlivello_impl::Set, gSrvGenerale.ProgID,
                                           gSrvGenerale.Oggetto);
        if (riga.isArray())
            return true;
    }
    return false;
}

void EditorLivello::Lista_DblClick()
{
    Procedura p(objectName(), QStringLiteral("Lista_DblClick"));
    p.passo([&] {
        // The list is disabled during editing, so a double-click arriving then cannot overwrite
        // what has been typed.
        if (!Lista->isEnabled() || Lista->listItems().count() == 0)
            return;
        const ui::ListItem* voce = Lista->selectedItem();
        if (!voce)
            return;
        // Must be settled before VARIAZIONE is sent below, because variazione() reads it to decide
        // whether to offer the delete key.
        CodiceUsato = VerificaSeUsato(voce->text());
        TxtCodCate->setText(voce->text());
        TxtDesCate->setText(voce->subItem(1));
        // The list holds the flag as text, so "1" is turned into the number 1 for the check box.
        ChkAttivo->setValue(static_cast<int>(vb::Val(voce->subItem(2))));
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

void EditorLivello::TxtCodCate_KeyPress(int& keyAscii)
{
    // keyAscii is a reference, so the assignment replaces the key that was typed.
    keyAscii = maiuscolaDigitata(keyAscii);
}

void EditorLivello::TxtDesCate_KeyPress(int& keyAscii)
{
    keyAscii = maiuscolaDigitata(keyAscii);
}

bool EditorLivello::Ctrl_Formale()
{
    const QString codice = vb::Trim(TxtCodCate->text());
    // Only a new row is checked for duplicates; in a rewrite the code is bound to match its own
    // row in the list. The items count from 1, hence the inclusive upper bound, and both sides are
    // trimmed so that "A " and "A" clash.
    if (InInserimento) {
        const ui::ListItems& voci = Lista->listItems();
        for (int i = 1; i <= voci.count(); ++i) {
            if (vb::Trim(voci.item(i)->text()) == codice) {
                ui::msgBox(testi_.duplicato);
                TxtCodCate->setFocus();
                return false;
            }
        }
    }
    if (codice.isEmpty()) {
        ui::msgBox(testi_.codiceVuoto);
        TxtCodCate->setFocus();
        return false;
    }
    if (vb::Trim(TxtDesCate->text()).isEmpty()) {
        ui::msgBox(testi_.descrizioneVuota);
        TxtDesCate->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- toolbar keys

void EditorLivello::ELABORATBAR(const QString& key)
{
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        // Blanks and case in the key are ignored, and a key not listed below does nothing.
        const QString k = key.trimmed().toUpper();
        if (k == QLatin1String("ESCI"))
            Unload();
        else if (k == QLatin1String("NUOVO"))
            nuovo();
        else if (k == QLatin1String("ANNULLA"))
            annulla();
        else if (k == QLatin1String("REGISTRA"))
            registra();
        else if (k == QLatin1String("VARIAZIONE"))
            variazione();
        else if (k == QLatin1String("CANCELLA"))
            cancella();
    });
}

void EditorLivello::nuovo()
{
    // New entries only below an active parent, whoever sends the key.
    if (!genitoreAttivo())
        return;
    // Clears the check box too, so the default of active has to be set after this call.
    PulisciCampi();
    Lista->setEnabled(false);
    Frame1->setEnabled(true);
    TxtCodCate->setEnabled(true);
    TxtDesCate->setEnabled(true);
    ChkAttivo->setEnabled(true);
    ChkAttivo->setValue(ui::CheckBox::Checked);
    InInserimento = true;
    // The button stays off for a new entry, whose code has not been stored yet.
    Pulsante->setEnabled(false);
    pubblica(editorlivello_impl::TastiModifica);
    ScriviStato(testi_.statoNuovo, 0);
    // Focus comes last because a disabled box cannot take it, and both the frame and the box were
    // enabled only above.
    TxtCodCate->setFocus();
}

// Goes back to browsing without reloading the list, since nothing was written. InInserimento has
// to be reset here: variazione() does not set it, so a leftover true would make the next rewrite
// be saved as a new row.
void EditorLivello::annulla()
{
    PulisciCampi();
    InInserimento = false;
    Lista->setEnabled(true);
    Frame1->setEnabled(false);
    TxtCodCate->setEnabled(false);
    TxtDesCate->setEnabled(false);
    ChkAttivo->setValue(ui::CheckBox::Unchecked);
    ChkAttivo->setEnabled(false);
    Pulsante->setEnabled(false);
    pubblica(tastiConsultazione());
    ScriviStato(testi_.statoAnnulla, 0);
}

void EditorLivello::variazione()
{
    pubblica(CodiceUsato ? editorlivello_impl::TastiModifica : editorlivello_impl::TastiModifica + QStringLiteral(";CANCELLA"));
    Lista->setEnabled(false);
    Frame1->setEnabled(true);
    // The code stays locked because registra() builds the key filter from this box; a changed code
    // would point the rewrite at a different row.
    TxtCodCate->setEnabled(false);
    TxtDesCate->setEnabled(true);
    ChkAttivo->setEnabled(true);
    TxtDesCate->setFocus();
    Pulsante->setEnabled(true);
}

// Ends editing after a successful write or delete and reloads the list to show it. It empties the
// detail fields, so callers must have finished reading the code by then. Disabling the frame is
// enough to close the fields, as nuovo() and variazione() set each one again.
void EditorLivello::tornaInConsultazione(const QString& stato)
{
    PulisciCampi();
    CaricaFlex();
    InInserimento = false;
    Lista->setEnabled(true);
    Frame1->setEnabled(false);
    // The class editor leaves its button as it was: the dossiers of the class just
    // rewritten stay one click away.
    if (livello_ != Livello::Classe)
        Pulsante->setEnabled(false);
    pubblica(tastiConsultazione());
    ScriviStato(stato, 0);
}

void EditorLivello::registra()
{
    core::TogliEsitoPrecedente();
    if (!Ctrl_Formale())
        return;
    ScriviStato(testi_.statoRegistrazione, 1);
    const QString codice = vb::Trim(TxtCodCate->text());
    const int attivo = ChkAttivo->value() == ui::CheckBox::Checked ? 1 : 0;
    const Variant campi = campiLivello(livello_, gOperatore.Ente, genitori(), codice, vb::Trim(TxtDesCate->text()),
                                       attivo, gOperatore.Codice, vb::Today().date());
    gCondizione = condizioneLivello(livello_, gOperatore.Ente, genitori(), codice);
    // "A" adds a row and "R" rewrites the one gCondizione selects; cancella() uses "C" to delete.
    gEsitoUpdate = Update_Tabella(gDBProtocollo, editorlivello_impl::Set, tabellaLivello(livello_),
                                  InInserimento ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, campi, true,
                                  2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // A failed write leaves the window in editing with the typed values still in place.
    if (!editorlivello_impl::riuscito(gEsitoUpdate))
        return;
    // Has to run before tornaInConsultazione(), which clears the code that the cascade reads from
    // TxtCodCate. It runs whenever an inactive row is saved, even if the row was already inactive.
    if (attivo == 0)
        DisattivaLivelliInferiori();
    tornaInConsultazione(testi_.statoFine);
}

void EditorLivello::DisattivaLivelliInferiori()
{
    const QString codice = vb::Trim(TxtCodCate->text());
    // cascata() decides which tables are touched and in what order; each step carries its own
    // filter and fields and is applied as a rewrite. The outcome is kept in a local, so
    // gEsitoUpdate is not assigned here, while gCondizione is left at the last step's filter.
    for (const PassoCascata& passo :
         cascata(livello_, gOperatore.Ente, genitori(), codice, gOperatore.Codice, vb::Today().date())) {
        gCondizione = passo.condizione;
        const Variant esito = Update_Tabella(gDBProtocollo, editorlivello_impl::Set, passo.tabella, QStringLiteral("R"), gCondizione,
                                             passo.campi, true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        if (!editorlivello_impl::riuscito(esito))
            return;
    }
}

void EditorLivello::cancella()
{
    core::TogliEsitoPrecedente();
    // Asked again when the delete is pressed: a row filed under the code since the
    // double-click keeps it.
    CodiceUsato = VerificaSeUsato(vb::Trim(TxtCodCate->text()));
    if (CodiceUsato) {
        ui::msgBox(testi_.inUso, ui::Buttons::Ok);
        return;
    }
    // Any answer but Yes leaves the row stored and the window in editing.
    if (ui::msgBox(QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"), ui::Buttons::YesNo,
                   ui::Icon::Critical)
        != ui::Answer::Yes)
        return;
    // The filter includes the parent codes as well as the code itself, as in registra(). A delete
    // has no values to write, so an empty Variant takes the place of the field array.
    gCondizione = condizioneLivello(livello_, gOperatore.Ente, genitori(), vb::Trim(TxtCodCate->text()));
    gEsitoUpdate = Update_Tabella(gDBProtocollo, editorlivello_impl::Set, tabellaLivello(livello_), QStringLiteral("C"), gCondizione,
                                  Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (editorlivello_impl::riuscito(gEsitoUpdate)) {
        tornaInConsultazione(testi_.statoFine);
        return;
    }
    ui::msgBox(testi_.erroreCancellazione, ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace velmo::classification
