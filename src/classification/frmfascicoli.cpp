/*
 * Lists the dossiers of one class and lets the operator add, change or delete one. The form is
 * either browsing, with the list enabled and the detail frame disabled, or editing, with the two
 * swapped; InInserimento tells a new dossier from a changed one. The class header filled by the
 * opener supplies the key of each query and write, so it must be set before activation loads the
 * list. Saving goes through InviaFascicolo and deleting through Delete_SQL, and both reload the
 * list and return to browsing only on success.
 */
#include "classification/frmfascicoli.h"

#include "classification/registrafascicolo.h"
#include "classification/schema.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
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

namespace frmfascicoli_impl {

const QString Stato = QStringLiteral("Anagrafiche fascicoli");
const QString DataCorretta = QStringLiteral("inserire una data corretta");
const QString MsgUsato = QStringLiteral(
    "Cancellazione del fascicolo non effettuabile. Il fascicolo  è già stato usato in fase di registrazione di un "
    "protocollo");

// A width of 0 means no limit, which lets the description boxes stretch with their column.
ui::TextBox* bloccata(const QString& nome, QWidget* padre, int larghezza)
{
    auto* t = new ui::TextBox(nome, padre);
    t->setLocked(true);
    if (larghezza > 0)
        t->setMaximumWidth(larghezza);
    return t;
}

// A date of the list as the detail shows it, "dd/mm/yyyy"; "" for none.
QString dataDettaglio(const QString& testo)
{
    const Variant d = dataDigitata(testo);
    // The result is at most ten characters, as in "05/03/2024", which is exactly what the date
    // boxes accept (setMaxLength 10).
    return d.isNull() ? QString() : vb::Format(d, QStringLiteral("dd/mm/yyyy"));
}

} // namespace frmfascicoli_impl


// Builds only the header frame and does not place it in the form. The derived constructor runs
// afterwards, creates the form's own layout and must add FrmCat to it, at the position it wants.
FormClasse::FormClasse(const QString& nome) : ui::Form(nome)
{
    using frmfascicoli_impl::bloccata;
    FrmCat = new ui::Frame(QStringLiteral("FrmCat"), QString(), this);
    auto* g = new QGridLayout(FrmCat);
    // The two boxes are references to member pointers, so each call both creates the boxes and
    // stores them in the members. The label's name comes from the code box: "txtTit" gives
    // "LbltxtTit".
    const auto riga = [&](int r, const QString& etichetta, ui::TextBox*& codice, const QString& nomeCodice,
                          ui::TextBox*& descrizione, const QString& nomeDescrizione) {
        g->addWidget(new ui::Label(QStringLiteral("Lbl") + nomeCodice, etichetta, FrmCat), r, 0);
        codice = bloccata(nomeCodice, FrmCat, 60);
        descrizione = bloccata(nomeDescrizione, FrmCat, 0);
        g->addWidget(codice, r, 1);
        g->addWidget(descrizione, r, 2);
    };
    riga(0, QStringLiteral("Titolo di riferimento:"), txtTit, QStringLiteral("txtTit"), TxtDTit,
         QStringLiteral("TxtDTit"));
    riga(1, QStringLiteral("Categoria di riferimento:"), txtCat, QStringLiteral("txtCat"), TxtDcat,
         QStringLiteral("TxtDcat"));
    riga(2, QStringLiteral("Classe di riferimento:"), TxtCla, QStringLiteral("TxtCla"), TxtDCla,
         QStringLiteral("TxtDCla"));
    g->setColumnStretch(2, 1);
}

frmFascicoli::frmFascicoli() : FormClasse(NomeFrmFascicoli)
{
    setCaption(QStringLiteral("Fascicoli di Archiviazione  Documenti"));
    costruisci();
    connect(lwClassi, &ui::ListView::DblClick, this, &frmFascicoli::lwClassi_DblClick);
    connect(TxtCodCate, &ui::TextBox::KeyPress, this, &frmFascicoli::TxtCodCate_KeyPress);
    connect(TxtDesCate, &ui::TextArea::KeyPress, this, &frmFascicoli::TxtDesCate_KeyPress);
    Bottoni.connect(&ui::CommandButton::Click, this, &frmFascicoli::Bottoni_Click);
}

void frmFascicoli::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Classificazione documenti  -   Gestione Fascicoli"),
                           this);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    colonna->addWidget(Label1);
    colonna->addWidget(FrmCat);

    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco Fascicoli"), this);
    colonna->addWidget(Label2);
    lwClassi = new ui::ListView(QStringLiteral("lwClassi"), this);
    lwClassi->setMinimumHeight(180);
    colonna->addWidget(lwClassi, 1);

    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Dettaglio Fascicolo"), this);
    colonna->addWidget(Label5);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    auto* d = new QGridLayout(Frame1);
    TxtCodCate = frmfascicoli_impl::bloccata(QStringLiteral("TxtCodCate"), Frame1, 120);
    TxtCodCate->setMaxLength(20);
    TxtCodCate->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    TxtDesCate = new ui::TextArea(QStringLiteral("TxtDesCate"), Frame1);
    TxtDesCate->setMaxLength(100);
    TxtDesCate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtDesCate->setMaximumHeight(70);
    TxtA = new ui::TextBox(QStringLiteral("TxtA"), Frame1);
    TxtA->setMaxLength(10);
    TxtA->setMaximumWidth(100);
    TxtC = new ui::TextBox(QStringLiteral("TxtC"), Frame1);
    TxtC->setMaxLength(10);
    TxtC->setMaximumWidth(100);
    d->addWidget(new ui::Label(QStringLiteral("LblCodice"), QStringLiteral("Codice"), Frame1), 0, 0);
    d->addWidget(TxtCodCate, 0, 1, Qt::AlignLeft);
    d->addWidget(new ui::Label(QStringLiteral("LblDescrizione"), QStringLiteral("Descrizione"), Frame1), 1, 0,
                 Qt::AlignTop);
    d->addWidget(TxtDesCate, 1, 1, 1, 3);
    d->addWidget(new ui::Label(QStringLiteral("LblApertura"), QStringLiteral("Data Apertura"), Frame1), 2, 0);
    d->addWidget(TxtA, 2, 1, Qt::AlignLeft);
    d->addWidget(new ui::Label(QStringLiteral("LblChiusura"), QStringLiteral("Data Chiusura"), Frame1), 2, 2);
    d->addWidget(TxtC, 2, 3, Qt::AlignLeft);
    d->setColumnStretch(1, 1);
    colonna->addWidget(Frame1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    const QStringList captions = {QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                                  QStringLiteral("Cancella"), QStringLiteral("Annulla")};
    // Position in captions plus one is the button's index, so the order must follow the enum:
    // "Registra" at position 2 gets index 3. The captions also serve as keys for AbilitaBott;
    // changing a text here means changing the key lists as well. The next loop sets the order on
    // screen, which is independent of the indexes.
    for (int i = 0; i < captions.size(); ++i)
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
    for (int i : {Nuovo, Registra, Cancella, Annulla, Esci})
        pulsanti->addWidget(Bottoni(i));
    colonna->addLayout(pulsanti);
    resize(880, 600);
}

// The active flag is read from the tag of TxtCla at each call and not cached, so the opener has to
// set the tag along with the code.
bool frmFascicoli::classeAttiva() const
{
    return classeAttivaPerNuovi(Variant(TxtCla->tag()));
}

// Sets every button, not just the listed ones: "ESCI;NUOVO" enables 1 and 2 and disables 3, 4 and
// 5. The test is a plain substring search, so a caption contained in another key would be enabled
// with it.
void frmFascicoli::AbilitaBott(const QString& tasti)
{
    for (int i : Bottoni.indexes())
        Bottoni(i)->setEnabled(tasti.contains(Bottoni(i)->caption().toUpper()));
}

void frmFascicoli::bottoniConsultazione()
{
    AbilitaBott(classeAttiva() ? QStringLiteral("ESCI;NUOVO") : QStringLiteral("ESCI"));
}

// ---------------------------------------------------------------- life cycle

void frmFascicoli::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { ScriviStato(frmfascicoli_impl::Stato, 0); });
    p.passo([&] {
        // Same state as browsing: the list takes input, the detail does not, and no insert is
        // under way.
        lwClassi->setEnabled(true);
        Frame1->setEnabled(false);
        InInserimento = false;
    });
}

// Puts the browsing buttons in place and reloads the list. This happens here and not in the
// constructor because both depend on the class header, which the opener fills after construction.
void frmFascicoli::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { bottoniConsultazione(); });
    p.passo([&] { CaricaFlex(); });
    p.passo([&] { ScriviStato(frmfascicoli_impl::Stato, 0); });
}

// Headings and widths are parallel lists, one entry per column. The column order is also relied on
// by the double-click, which takes the code from the item text and the description, opening and
// closing dates from sub-items 1, 2 and 3; a change to the query's columns must be carried over
// there.
void frmFascicoli::CaricaFlex()
{
    intestazioni_ = vb::Split(QStringLiteral("CODICE;DESCRIZIONE;DATA APERTURA;DATA CHIUSURA"), QStringLiteral(";"));
    larghezze_ = vb::Split(QStringLiteral("8;70;12;12"), QStringLiteral(";"));
    CaricaLWDaQuery(*lwClassi, gDBProtocollo,
                    istruzioneFascicoliClasse(gOperatore.Ente, txtTit->text(), txtCat->text(), TxtCla->text()),
                    Variant(), false, intestazioni_, larghezze_, QStringLiteral("PROTOCOLLO"), 2, gSrvGenerale.ProgID,
                    gSrvGenerale.Oggetto);
}

void frmFascicoli::PulisciCampi()
{
    TxtCodCate->clear();
    TxtDesCate->clear();
    TxtA->clear();
    TxtC->clear();
}

// ---------------------------------------------------------------- list and typing

void frmFascicoli::lwClassi_DblClick()
{
    Procedura p(objectName(), QStringLiteral("lwClassi_DblClick"));
    p.passo([&] {
        // The returns here end only the step. An empty list, no selection or a blank code leaves
        // the form in browsing.
        if (!lwClassi->isEnabled() || lwClassi->listItems().count() == 0)
            return;
        const ui::ListItem* voce = lwClassi->selectedItem();
        if (!voce || vb::Trim(voce->text()).isEmpty())
            return;
        // Kept for information only: CANCELLA is enabled even for a dossier in use, and cancella()
        // asks again before it deletes.
        FascicoloUsato = fascicoloUsato(voce->text());
        TxtCodCate->setText(voce->text());
        TxtDesCate->setText(voce->subItem(1));
        TxtA->setText(frmfascicoli_impl::dataDettaglio(voce->subItem(2)));
        TxtC->setText(frmfascicoli_impl::dataDettaglio(voce->subItem(3)));
        Frame1->setEnabled(true);
        // With the list disabled the selection cannot move away from the dossier in the detail.
        // InInserimento needs no reset here, since an insert also keeps the list disabled until it
        // ends.
        lwClassi->setEnabled(false);
        AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
        ScriviStato(frmfascicoli_impl::Stato, 0);
    });
}

void frmFascicoli::TxtCodCate_KeyPress(int& keyAscii)
{
    // The key comes in by reference, so the value written back replaces the one typed.
    keyAscii = maiuscolaDigitata(keyAscii);
}

void frmFascicoli::TxtDesCate_KeyPress(int& keyAscii)
{
    keyAscii = maiuscolaDigitata(keyAscii);
}

// ---------------------------------------------------------------- buttons

void frmFascicoli::Bottoni_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] {
        switch (index) {
        case Esci:
            Unload();
            break;
        case Nuovo:
            nuovo();
            break;
        case Registra:
            RegistraFascicolo();
            break;
        case Cancella:
            cancella();
            break;
        case Annulla:
            annulla();
            break;
        default:
            break;
        }
    });
}

void frmFascicoli::nuovo()
{
    // New dossiers only in an active class, whoever presses.
    if (!classeAttiva()) {
        ui::msgBox(MsgClasseNonAttiva);
        return;
    }
    // Clearing comes first, because it would otherwise wipe the opening date proposed below. The
    // code stays empty until the server assigns one.
    PulisciCampi();
    lwClassi->setEnabled(false);
    Frame1->setEnabled(true);
    TxtA->setText(vb::dataGGMMAAAA(vb::Today()));
    InInserimento = true;
    AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    ScriviStato(frmfascicoli_impl::Stato, 0);
    // Focus comes after the frame is enabled, as a disabled widget cannot take it.
    TxtDesCate->setFocus();
}

// Leaves both new and modify mode without writing anything. The typed values are dropped and the
// list, not reloaded, shows what it showed before.
void frmFascicoli::annulla()
{
    PulisciCampi();
    InInserimento = false;
    lwClassi->setEnabled(true);
    Frame1->setEnabled(false);
    bottoniConsultazione();
    ScriviStato(frmfascicoli_impl::Stato, 0);
}

// Reports only the one error controllaFascicolo returns and moves the focus to the field
// concerned. The two date errors share a text, so the focus is what tells them apart. The return
// after the switch covers a value outside the enum and refuses it.
bool frmFascicoli::Ctrl_Formale()
{
    switch (controllaFascicolo(TxtDesCate->text(), TxtA->text(), TxtC->text())) {
    case ErroreFascicolo::Nessuno:
        return true;
    case ErroreFascicolo::Descrizione:
        ui::msgBox(QStringLiteral("inserire la descrizione del fascicolo"));
        TxtDesCate->setFocus();
        return false;
    case ErroreFascicolo::Apertura:
        ui::msgBox(frmfascicoli_impl::DataCorretta);
        TxtA->setFocus();
        return false;
    case ErroreFascicolo::Chiusura:
        ui::msgBox(frmfascicoli_impl::DataCorretta);
        TxtC->setFocus();
        return false;
    case ErroreFascicolo::ChiusuraPrima:
        ui::msgBox(QStringLiteral(
            "la data di chiusura fascicolo non può essere minore della data di apertura fascicolo"));
        TxtC->setFocus();
        return false;
    }
    return false;
}

// Saves the detail as a new or a changed dossier, depending on InInserimento. The checks run
// before anything is sent, and a refused check leaves the form in its mode with the input intact.
void frmFascicoli::RegistraFascicolo()
{
    core::TogliEsitoPrecedente();
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE CODICI FASCICOLI"), 1);
    DatiFascicolo d;
    d.ente = gOperatore.Ente;
    d.titolo = txtTit->text();
    d.categoria = txtCat->text();
    d.classe = TxtCla->text();
    d.codice = TxtCodCate->text();
    d.descrizione = TxtDesCate->text();
    d.apertura = dataDigitata(TxtA->text());
    d.chiusura = dataDigitata(TxtC->text());
    d.operatore = gOperatore.Codice;
    d.oggi = vb::Today().date();
    // The condition identifies the dossier by entity, title, category, class and code. It is built
    // for an insert too, where the code box is still empty; InInserimento tells parametriFascicolo
    // which case applies.
    gCondizione = condizioneFascicolo(d.ente, d.titolo, d.categoria, d.classe, d.codice);
    QString codice;
    const bool fatto = InviaFascicolo(parametriFascicolo(InInserimento, gCondizione, campiFascicolo(d)), &codice);
    // On failure the method stops here with fields, buttons and InInserimento unchanged, so the
    // operator can correct the input and press Registra again.
    ScriviEsito(fatto);
    if (!fatto)
        return;
    if (InInserimento)
        TxtCodCate->setText(codice);
    PulisciCampi();
    CaricaFlex();
    // Reset only now, since the flag was needed above to choose between insert and change.
    InInserimento = false;
    lwClassi->setEnabled(true);
    Frame1->setEnabled(false);
    bottoniConsultazione();
}

// Deletes the dossier in the detail after two in-use checks, one before and one after the
// confirmation, and a delete whose condition repeats the test. A refusal, a "No" or an error
// leaves the form in modify mode with the dossier still shown.
void frmFascicoli::cancella()
{
    core::TogliEsitoPrecedente();
    const QString codice = TxtCodCate->text();
    // Asked when the delete is pressed, not taken from the double-click, and once more
    // after the question, right before the delete: a registration filed into the dossier
    // meanwhile keeps it.
    const auto usato = [&] {
        // Each call refreshes the public flag and shows the message itself, so the callers only
        // have to return.
        FascicoloUsato = fascicoloUsato(codice);
        if (FascicoloUsato)
            ui::msgBox(frmfascicoli_impl::MsgUsato);
        return FascicoloUsato;
    };
    if (usato())
        return;
    if (ui::msgBox(QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"), ui::Buttons::YesNo,
                   ui::Icon::Critical)
        != ui::Answer::Yes)
        return;
    if (usato())
        return;
    gCondizione = condizioneFascicolo(gOperatore.Ente, txtTit->text(), txtCat->text(), TxtCla->text(), codice);
    // The delete carries the in-use test itself: a registration filed in between the check
    // above and the delete still keeps the dossier.
    long long cancellati = -1;
    // The row count starts at -1 so that a database that did not open is not mistaken for a delete
    // that matched no row.
    const EsitoDB aperto = GestioneDB(1, gConfig.PathProtocollo, false, false);
    if (aperto.Esito) {
        gEsitoUpdate = Delete_SQL(aperto.Db, QStringLiteral("Tab_fascicoli"),
                                  condizioneCancellaFascicolo(gOperatore.Ente, txtTit->text(), txtCat->text(),
                                                              TxtCla->text(), codice));
        // Read before the connection is closed below, while it still refers to this delete.
        cancellati = aperto.Db->recordsAffected();
        // A database handed back by another caller's open stays open for that caller.
        if (aperto.Esito == 1)
            GestioneDB(2, aperto.Db);
    } else {
        gEsitoUpdate = Variant();
    }
    // Success is an array whose first element is 0. The empty Variant set when the open fails is
    // no array and so counts as an error.
    const bool riuscito = gEsitoUpdate.isArray() && gEsitoUpdate.at(gEsitoUpdate.lbound()).number() == 0;
    // A delete that ran without error but removed 0 rows is taken as a dossier that came into use
    // after the second check; with 1 row removed the code goes on to the reload.
    if (riuscito && cancellati == 0) {
        FascicoloUsato = true;
        ui::msgBox(frmfascicoli_impl::MsgUsato);
        return;
    }
    if (riuscito) {
        PulisciCampi();
        CaricaFlex();
        InInserimento = false;
        Frame1->setEnabled(false);
        lwClassi->setEnabled(true);
        bottoniConsultazione();
        ScriviStato(frmfascicoli_impl::Stato, 0);
        return;
    }
    // Reached when the database did not open or the delete returned an error. The detail stays
    // open.
    ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice fascicolo Corrente"), ui::Buttons::Ok,
               ui::Icon::Critical);
}

bool frmFascicoli::fascicoloUsato(const QString& codice)
{
    // Only the presence of rows matters: a query counts as a hit when CaricaVettore returns an
    // array.
    const auto trovato = [&](const QString& istruzione) {
        return CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                             gSrvGenerale.ProgID, gSrvGenerale.Oggetto)
            .isArray();
    };
    // The second query, for links, runs only when the first finds no use, because || stops at the
    // first hit.
    return trovato(istruzioneFascicoloUsato(gOperatore.Ente, txtTit->text(), txtCat->text(), TxtCla->text(), codice))
        || trovato(
            istruzioneFascicoloCollegato(gOperatore.Ente, txtTit->text(), txtCat->text(), TxtCla->text(), codice));
}

} // namespace velmo::classification
