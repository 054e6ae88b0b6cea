/*
 * Browses registrations through the classification tree. Loading the form reads the tree; a click
 * on a node or on the refresh button then goes through CaricaProtocolliClassificati, which builds
 * a statement from the selected node, the date filter and the operator's rights, and fills LwNomi.
 * A double click on a row goes on to the detail of that registration, whose panel shares the area
 * of the browsing view and is hidden again by Bottoni_Click. Tree and list queries both store
 * their result in risultato_, so it holds whichever ran last.
 */
#include "classification/frmriepfascicoli.h"

#include "classification/riepfascicoli_regole.h"
#include "core/ordinacolonna.h"
#include "core/caricaalbero.h"
#include "core/caricadati.h"
#include "core/errore_corrente.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::classification {

namespace riepfascicolidetail {

// The result may be something other than an array, so callers test it before using any bounds.
Variant leggiRighe(const QString& istruzione)
{
    return core::Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, core::gSrvGenerale.ProgID,
                            core::gSrvGenerale.Oggetto, 2);
}

// Drops any time part and returns nullopt for text that is not a date. Blank text is sorted out by
// the caller first, where it means no date was given.
std::optional<QDate> dataDigitata(const QString& testo)
{
    const auto d = vb::parseDate(vb::Trim(testo));
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

} // namespace riepfascicolidetail

FrmRiepFascicoli::FrmRiepFascicoli() : ui::Form(NomeFrmRiepFascicoli)
{
    setCaption(QStringLiteral("Ricerca protocolli Classificati"));

    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Ricerca protocolli classificati"), this);
    QFont titolo = Label1->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() * 1.3);
    Label1->setFont(titolo);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Albero di Classificazione dell'Ente"), this);
    TrwAlbero = new ui::TreeView(QStringLiteral("TrwAlbero"), this);
    Label7 = new ui::Label(QStringLiteral("Label7"), QString(), this);
    Label3 = new ui::Label(QStringLiteral("Label3"), QString(), this);
    QFont grassetto = Label3->font();
    grassetto.setBold(true);
    Label3->setFont(grassetto);
    LwNomi = new ui::ListView(QStringLiteral("LwNomi"), this);
    LwNomi->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 500);
    LwNomi->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1700);
    LwNomi->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data protocollo"), 1500);
    LwNomi->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Oggetto"), 4000);
    LwNomi->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Mittente/Destinatario"), 3000);
    LwNomi->columnHeaders().add(QStringLiteral("C5"), QStringLiteral("Indirizzo Mittente"), 3500);
    // The first click on a heading sorts ascending.
    LwNomi->setSortOrder(ui::ListView::Descending);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("con data di protocollo"), this);
    // A list, not a box to type in: its text goes into the statement.
    cmbOperatori = new ui::ComboBox(QStringLiteral("cmbOperatori"), ui::ComboBox::DropdownList, this);
    // CmdAggiorna_Click sets the text to ">=", so that entry has to stay among these.
    for (const char* o : {"=", ">", "<", ">=", "<="})
        cmbOperatori->addItem(QString::fromLatin1(o));
    DataProtocollo = new ui::TEditBox(QStringLiteral("DataProtocollo"), this);
    DataProtocollo->setDataType(ui::TEditBox::Date);
    // Ten characters hold a date with a four-digit year: 2 + 1 + 2 + 1 + 4.
    DataProtocollo->setMaxLength(10);
    CmdAggiorna = new ui::CommandButton(QStringLiteral("CmdAggiorna"), QStringLiteral("Aggiorna Elenco"), this);
    cmdEspandi = new ui::CommandButton(QStringLiteral("cmdEspandi"), QStringLiteral("Espandi"), this);
    cmdComprimi = new ui::CommandButton(QStringLiteral("cmdComprimi"), QStringLiteral("Comprimi"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    CmdEsporta = new ui::CommandButton(QStringLiteral("CmdEsporta"), QStringLiteral("Esporta in Excel"), this);

    // The limits follow the form's font instead of fixed pixels: if a W is 11 pixels wide, the
    // date box stops at 88 and the operator list at 44.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    DataProtocollo->setMaximumWidth(carattere * 8);
    cmbOperatori->setMaximumWidth(carattere * 4);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Label2);
    sinistra->addWidget(TrwAlbero, 1);
    auto* espandi = new QHBoxLayout;
    espandi->addWidget(cmdEspandi);
    espandi->addWidget(cmdComprimi);
    espandi->addStretch(1);
    sinistra->addLayout(espandi);

    auto* destra = new QVBoxLayout;
    destra->addWidget(Label7);
    destra->addWidget(Label3);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(Label4);
    filtro->addWidget(cmbOperatori);
    filtro->addWidget(DataProtocollo);
    filtro->addWidget(CmdAggiorna);
    filtro->addStretch(1);
    destra->addLayout(filtro);
    destra->addWidget(LwNomi, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(CmdEsporta);
    comandi->addStretch(1);
    comandi->addWidget(CmdEsci);
    destra->addLayout(comandi);

    auto* corpo = new QHBoxLayout;
    // Spare width is shared 2 to 5, so of 700 spare pixels the tree side takes 200 and the list
    // side 500.
    corpo->addLayout(sinistra, 2);
    corpo->addLayout(destra, 5);
    auto* navigazione = new QVBoxLayout;
    navigazione->addWidget(Label1);
    navigazione->addLayout(corpo, 1);

    // Has to come before the lines that use Picture1, Bottoni and btnTB: the two pointers have no
    // initial value in the class and are not set in this constructor.
    costruisciPannello();

    // The detail panel lies over the whole browsing view while it is shown.
    auto* area = new QGridLayout(this);
    area->addLayout(navigazione, 0, 0);
    area->addWidget(Picture1, 0, 0);
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(7450));

    connect(TrwAlbero, &ui::TreeView::NodeClick, this, &FrmRiepFascicoli::TrwAlbero_NodeClick);
    connect(CmdAggiorna, &ui::CommandButton::Click, this, &FrmRiepFascicoli::CmdAggiorna_Click);
    connect(cmdEspandi, &ui::CommandButton::Click, this, &FrmRiepFascicoli::cmdEspandi_Click);
    connect(cmdComprimi, &ui::CommandButton::Click, this, &FrmRiepFascicoli::cmdComprimi_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmRiepFascicoli::CmdEsci_Click);
    connect(CmdEsporta, &ui::CommandButton::Click, this, &FrmRiepFascicoli::CmdEsporta_Click);
    connect(LwNomi, &ui::ListView::ColumnClick, this, &FrmRiepFascicoli::LwNomi_ColumnClick);
    connect(LwNomi, &ui::ListView::DblClick, this, &FrmRiepFascicoli::LwNomi_DblClick);
    connect(Bottoni, &ui::CommandButton::Click, this, &FrmRiepFascicoli::Bottoni_Click);
    btnTB.connect(&ui::CommandButton::Click, this, &FrmRiepFascicoli::btnTB_Click);
}

void FrmRiepFascicoli::Form_Load()
{
    CaricaAlberoClassificazioni();
}

// Reads the scheme for the operator's Ente, turns the rows into nodes and the nodes into the table
// that the shared tree loader takes. A failure is reported in a message and does not leave this
// method as a standard exception, so the form still opens.
void FrmRiepFascicoli::CaricaAlberoClassificazioni()
{
    try {
        const Variant righe = riepfascicolidetail::leggiRighe(istruzioneAlbero(core::gOperatore.Ente));
        // Stored before the test, so risultato() also shows a result that was not an array.
        risultato_ = righe;
        if (!righe.isArray()) {
            ui::msgBox(riepfascicoli::MsgAlbero, ui::Buttons::Ok);
            return;
        }
        Variant nodi = righeCaricaAlbero(nodiAlbero(righe));
        core::CaricaAlbero(*TrwAlbero, nodi, 1, Variant(), QStringLiteral(";"));
    } catch (const std::exception& e) {
        const core::ErroreCorrente errore = core::erroreDa(e);
        ui::msgBox(riepfascicoli::MsgErroreAlbero + QString::number(errore.numero) + QStringLiteral(" - ")
                       + errore.descrizione,
                   ui::Buttons::Ok);
    }
}

void FrmRiepFascicoli::TrwAlbero_NodeClick(ui::TreeNode* node)
{
    // The clicked node is not passed on: the listing reads the tree's selection, which lets
    // CmdAggiorna_Click repeat it without a node at hand.
    CaricaProtocolliClassificati();
}

void FrmRiepFascicoli::CaricaProtocolliClassificati()
{
    using core::gOperatore;
    ui::TreeNode* nodo = TrwAlbero->selectedItem();
    if (!nodo)
        return;
    // A key that names neither a class nor a dossier gives no value. Such a node just opens or
    // closes, and the current list and captions stay.
    const std::optional<NodoElenco> elenco = nodoDaChiave(nodo->key());
    if (!elenco) {
        nodo->setExpanded(!nodo->isExpanded());
        return;
    }
    Label7->setCaption(elenco->fascicolo ? QStringLiteral("Documenti inseriti nel fascicolo:")
                                         : QStringLiteral("Documenti appartenenti alla classe:"));
    // replace works in place, hence the copy of the key. A key 1|2|3 with the text Bilancio is
    // shown as "1.2.3 - BILANCIO".
    Label3->setCaption(QString(nodo->key()).replace(u'|', u'.') + QStringLiteral(" - ") + nodo->text().toUpper());

    // Stays without a value when the box is blank; text that cannot be read as a date ends the
    // method before any query is sent.
    std::optional<QDate> data;
    if (!vb::Trim(DataProtocollo->text()).isEmpty()) {
        data = riepfascicolidetail::dataDigitata(DataProtocollo->text());
        if (!data) {
            ui::msgBox(riepfascicoli::MsgData, ui::Buttons::Ok);
            DataProtocollo->setFocus();
            return;
        }
    }
    // Collected again for each listing, so the statement follows the operator and session data in
    // force at that moment.
    VisibilitaElenco chi;
    chi.ente = gOperatore.Ente;
    chi.codice = gOperatore.Codice;
    chi.dipartimento = gOperatore.Dipartimento;
    chi.ufficio = gOperatore.Ufficio;
    chi.livello = gOperatore.Livello;
    chi.coppie = core::gSessione.DipUffAbilitati;
    const QString sql = istruzioneElenco(*elenco, cmbOperatori->text(), data, chi);

    // Emptied before the read, so a query that returns no table leaves an empty list and not the
    // rows of the previous node.
    LwNomi->listItems().clear();
    risultato_ = riepfascicolidetail::leggiRighe(sql);
    if (!risultato_.isArray() || risultato_.dimensions() != 2)
        return;
    const Variant& r = risultato_;
    const QString abilPrivacy = gOperatore.AbilPrivacy;
    // The callback gets a position counted from 0, to which the lower bound is added: bounds 1 to
    // 25 give 25 items, and item 0 reads row 1. The item text is column C0 and sub-items 1 to 5
    // are C1 to C5, so the order must match the headers added in the constructor.
    LwNomi->listItems().addBlock(r.ubound(2) - r.lbound(2) + 1, [&](ui::ListItem& it, int i) {
        const VoceElenco v = voceDaRiga(r, r.lbound(2) + i, abilPrivacy);
        it.setText(v.tipo);
        it.setSubItem(1, v.numero);
        it.setSubItem(2, v.data);
        it.setSubItem(3, v.oggetto);
        it.setSubItem(4, v.corrispondente);
        it.setSubItem(5, v.indirizzo);
    });
}

void FrmRiepFascicoli::CmdAggiorna_Click()
{
    // A refresh with no operator chosen falls back on "from this date onwards".
    if (cmbOperatori->text().isEmpty())
        cmbOperatori->setText(QStringLiteral(">="));
    CaricaProtocolliClassificati();
}

void FrmRiepFascicoli::cmdEspandi_Click()
{
    // The node collection counts from 1, so the last index is count() itself.
    for (int i = 1; i <= TrwAlbero->nodes().count(); ++i)
        TrwAlbero->nodes().item(i)->setExpanded(true);
}

void FrmRiepFascicoli::cmdComprimi_Click()
{
    for (int i = 1; i <= TrwAlbero->nodes().count(); ++i)
        TrwAlbero->nodes().item(i)->setExpanded(false);
}

void FrmRiepFascicoli::CmdEsci_Click()
{
    Unload();
}

void FrmRiepFascicoli::LwNomi_ColumnClick(ui::ColumnHeader* header)
{
    // After a sort a position in the list no longer matches the row order of risultato_, so one
    // must not be used as an index into the other.
    core::OrdinaPerColonna(*LwNomi, header);
}

void FrmRiepFascicoli::LwNomi_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("LwNomi_DblClick"));
    p.passo([&] {
        // A double click can arrive with the list empty or nothing selected; there is then no
        // registration to show.
        if (LwNomi->listItems().count() < 1 || !LwNomi->selectedItem())
            return;
        RiempiCampi();
    });
}

void FrmRiepFascicoli::Bottoni_Click()
{
    // Hidden separately from the panel, so the iter of this registration is not left switched on
    // when the panel is next shown. The tree selection and the list are untouched, and browsing
    // resumes where it was.
    lswIter->setVisible(false);
    Picture1->setVisible(false);
}

} // namespace velmo::classification
