/*
 * Runs a window that lists the application's code tables and lets the operator add, change, delete
 * and print the codes of one of them. A click on a tree node reads the table's name into
 * TabellaCorrente and its rows into the grid; a double click on a row, or the new-code button,
 * then opens the detail frame over that table. While the detail is open the tree and the grid are
 * disabled, so TabellaCorrente stays the table being edited. NuovoCodice tells the save whether it
 * adds a row or replaces one. Saving and deleting go through core::Update_Tabella, and when that
 * succeeds the table is read again from the database rather than patched in the grid.
 */
#include "addressbook/frmcodici.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/stampagriglia.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::addressbook {

namespace frmcodici_impl {

// The array that comes back is indexed field first, row second: callers walk dimension 2 for the
// rows and add to lbound(1) for the fields. They take a result that is not an array as nothing to
// show.
Variant leggiRighe(const QString& istruzione)
{
    return core::Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, core::gSrvGenerale.ProgID,
                            core::gSrvGenerale.Oggetto, 2);
}

// Update_Tabella's result counts as good only when it is an array whose first element is present
// and equal to 0. The isEmpty test keeps an empty element from passing as a zero, and a Variant
// never assigned because its step did not finish fails as well.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.count() > 0 && !esito.at(esito.lbound()).isEmpty()
        && esito.at(esito.lbound()).number() == 0;
}

// The key of a table's node: "R" and the last three digits of its code.
QString chiaveNodo(const Variant& codice)
{
    // The zeros in front guarantee three digits: "7" becomes "0007" and then "R007", while "1234"
    // gives "R234". TreeView1_NodeClick takes the number back from the last three characters, so
    // the two must change together.
    return QStringLiteral("R") + (QStringLiteral("000") + vb::Trim(codice.text())).right(3);
}

} // namespace frmcodici_impl

// Builds the controls, then the layouts, then the connections. The fields and buttons of the
// detail have Frame2 as parent, so showing, hiding or disabling the frame acts on all of them at
// once.
frmCodici::frmCodici() : ui::Form(QStringLiteral("frmCodici"))
{
    setCaption(QStringLiteral("Codici Applicazione"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("GESTIONE  CODICI  APPLICAZIONE"), this);
    QFont titolo = Label1->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() * 1.3);
    Label1->setFont(titolo);
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco tabelle della procedura"), this);
    TreeView1 = new ui::TreeView(QStringLiteral("TreeView1"), this);
    TreeView1->setHeaderHidden(true);
    Label3 = new ui::Label(QStringLiteral("Label3"), codici::TitoloIniziale, this);
    flxCodici = new ui::FlexGrid(QStringLiteral("flxCodici"), this);
    flxCodici->setFlexSelectionMode(ui::FlexGrid::SelectionByRow);

    CmdInsCodici = new ui::CommandButton(QStringLiteral("CmdInsCodici"), QStringLiteral("NUOVO CODICE"), this);
    CmdStampaTabella =
        new ui::CommandButton(QStringLiteral("CmdStampaTabella"), QStringLiteral("STAMPA CONTENUTO TABELLA"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("ESCI"), this);

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral(" Dettaglio codice "), this);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Codice"), Frame2);
    Text1 = new ui::TextBox(QStringLiteral("Text1"), Frame2);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Descrizione"), Frame2);
    Text2 = new ui::TextBox(QStringLiteral("Text2"), Frame2);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Sigla automobilistica"), Frame2);
    Text3 = new ui::TextBox(QStringLiteral("Text3"), Frame2);
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Codice Regione"), Frame2);
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, Frame2);
    CmdRegistra = new ui::CommandButton(QStringLiteral("CmdRegistra"), QStringLiteral("REGISTRA"), Frame2);
    CmdCancella = new ui::CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("CANCELLA"), Frame2);
    CmdAnnulla = new ui::CommandButton(QStringLiteral("CmdAnnulla"), QStringLiteral("ANNULLA"), Frame2);

    // Widths are multiples of the widest usual letter in the current font, so the fields grow with
    // the font instead of being fixed in pixels.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    Text1->setMaximumWidth(carattere * 6);
    Text3->setMaximumWidth(carattere * 4);
    Text2->setMinimumWidth(carattere * 30);
    Combo1->setMinimumWidth(carattere * 14);
    TreeView1->setMinimumWidth(carattere * 16);
    // Wide enough for the widest layout (the provinces' four columns), tall enough to keep
    // the lists readable while the detail is open.
    flxCodici->setMinimumWidth(ui::twipsToPixels(600 + 3500 + 600 + 1500) + carattere * 3);
    flxCodici->setMinimumHeight(fontMetrics().lineSpacing() * 12);
    TreeView1->setMinimumHeight(fontMetrics().lineSpacing() * 12);

    auto* dettaglio = new QGridLayout(Frame2);
    dettaglio->addWidget(Label4, 0, 0);
    dettaglio->addWidget(Text1, 0, 1, Qt::AlignLeft);
    dettaglio->addWidget(Label5, 1, 0);
    dettaglio->addWidget(Text2, 1, 1, 1, 3);
    dettaglio->addWidget(Label6, 2, 0);
    dettaglio->addWidget(Text3, 2, 1, Qt::AlignLeft);
    dettaglio->addWidget(Label7, 2, 2, Qt::AlignRight);
    dettaglio->addWidget(Combo1, 2, 3);
    auto* pulsantiDettaglio = new QHBoxLayout;
    pulsantiDettaglio->addStretch(1);
    pulsantiDettaglio->addWidget(CmdRegistra);
    pulsantiDettaglio->addWidget(CmdCancella);
    pulsantiDettaglio->addWidget(CmdAnnulla);
    dettaglio->addLayout(pulsantiDettaglio, 3, 0, 1, 4);
    dettaglio->setColumnStretch(3, 1);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Label2);
    sinistra->addWidget(TreeView1, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(Label3);
    destra->addWidget(flxCodici, 1);
    // The stretch factors share the width 2 to 3 between the tree and the grid.
    auto* elenchi = new QHBoxLayout;
    elenchi->addLayout(sinistra, 2);
    elenchi->addLayout(destra, 3);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(CmdInsCodici);
    pulsanti->addWidget(CmdStampaTabella);
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdEsci);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(elenchi, 1);
    layout->addWidget(Frame2);
    layout->addLayout(pulsanti);
    // Room for the detail from the start: the window does not grow when it opens.
    setMinimumSize(layout->sizeHint());
    // Hidden only after the size hint is taken: a Qt layout gives no room to a hidden widget, so
    // hiding the frame earlier would leave its height out of the minimum size.
    Frame2->setVisible(false);

    connect(TreeView1, &ui::TreeView::NodeClick, this, &frmCodici::TreeView1_NodeClick);
    connect(flxCodici, &ui::FlexGrid::DblClick, this, &frmCodici::flxCodici_DblClick);
    connect(CmdInsCodici, &ui::CommandButton::Click, this, &frmCodici::CmdInsCodici_Click);
    connect(CmdRegistra, &ui::CommandButton::Click, this, &frmCodici::CmdRegistra_Click);
    connect(CmdCancella, &ui::CommandButton::Click, this, &frmCodici::CmdCancella_Click);
    connect(CmdAnnulla, &ui::CommandButton::Click, this, &frmCodici::CmdAnnulla_Click);
    connect(CmdStampaTabella, &ui::CommandButton::Click, this, &frmCodici::CmdStampaTabella_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &frmCodici::CmdEsci_Click);
    connect(Text1, &ui::TextBox::KeyPress, this, &frmCodici::Text1_KeyPress);
    connect(Text2, &ui::TextBox::KeyPress, this, &frmCodici::Text2_KeyPress);
    connect(Text3, &ui::TextBox::KeyPress, this, &frmCodici::Text3_KeyPress);
    // Pasted or dropped text never passes through KeyPress: the same rule is applied to it.
    for (ui::TextBox* t : {Text1, Text2, Text3})
        connect(t, &QLineEdit::textEdited, this, [this, t](const QString& testo) { filtraIncollato(t, testo); });
}

// The region list has to be filled here, before any detail opens, because flxCodici_DblClick looks
// up a province's region among the items of Combo1.
void frmCodici::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { CaricaAlberoTabelle(); });
    p.passo([&] { CaricaRegioni(); });
}

// Fills the tree with one node per table. The three buttons stay hidden until TreeView1_NodeClick
// shows them, since adding and printing need a chosen table.
void frmCodici::CaricaAlberoTabelle()
{
    TreeView1->nodes().clear();
    CmdInsCodici->setVisible(false);
    CmdEsci->setVisible(false);
    CmdStampaTabella->setVisible(false);
    // Columns are read by position: the first is the table's code, the third the text of its node.
    // The column order of Tab_Tabelle is therefore part of what this code relies on.
    const Variant r = frmcodici_impl::leggiRighe(QStringLiteral("SELECT * FROM Tab_Tabelle"));
    if (!r.isArray())
        return;
    for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
        const QString chiave = frmcodici_impl::chiaveNodo(r.at(r.lbound(1), j));
        // Codes beyond 999 share their last three digits with another: the first one keeps
        // the node.
        if (TreeView1->nodes().item(chiave))
            continue;
        TreeView1->nodes().add(chiave, r.at(r.lbound(1) + 2, j).text());
    }
}

void frmCodici::CaricaRegioni()
{
    Combo1->clear();
    const Variant r =
        frmcodici_impl::leggiRighe(QStringLiteral("SELECT * FROM Tab_Regioni order by reg_descrizione"));
    if (!r.isArray())
        return;
    for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
        Combo1->addItem(r.at(r.lbound(1) + 1, j).text());
        // The region's code is kept as a number beside its description, so "08" is stored as 8 and
        // leading zeros do not matter when a province's region is looked up. The item must be
        // added first: listCount() - 1 is then its index.
        Combo1->setItemData(Combo1->listCount() - 1, static_cast<int>(vb::Val(r.at(r.lbound(1), j).text())));
    }
}

// Turns the clicked node into a table: its key gives the code, the code gives the row of
// Tab_Tabelle, and the second value of that row is the name of the table to read.
void frmCodici::TreeView1_NodeClick(ui::TreeNode* node)
{
    if (!node)
        return;
    core::Procedura p(objectName(), QStringLiteral("TreeView1_NodeClick"));
    p.passo([&] {
        CmdInsCodici->setVisible(true);
        CmdEsci->setVisible(true);
        CmdStampaTabella->setVisible(true);
        Label3->setCaption(QStringLiteral("Elenco codici della tabella '") + node->text() + QStringLiteral("'"));
    });
    Variant riga;
    p.passo([&] {
        // Undoes chiaveNodo: "R007" gives "007", which Val turns into 7, so the condition compares
        // Tab_Codice with a plain number.
        const QString numero = QString::number(vb::Val(vb::Trim(node->key().right(3))));
        riga = core::CaricaVettore(core::gConfig.PathProtocollo,
                                   QStringLiteral("SELECT * FROM Tab_Tabelle WHERE  Tab_Codice = ") + numero, 5, 2,
                                   QStringLiteral("PROTOCOLLO"), core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    });
    // The table's name is the second element, so a shorter or missing row ends here and
    // TabellaCorrente, the grid and the detail stay as they were.
    if (p.abbandonata() || !riga.isArray() || riga.count() < 2)
        return;
    // Must come before the read below, which puts the name straight into the statement; the later
    // save, delete and reload use the same name.
    p.passo([&] { TabellaCorrente = riga.at(riga.lbound() + 1).text(); });
    p.passo([&] { flxCodici->clear(); });
    p.passo([&] {
        RigheTabella = frmcodici_impl::leggiRighe(QStringLiteral("SELECT * FROM ") + TabellaCorrente);
        if (RigheTabella.isArray()) {
            CaricaFlex(RigheTabella, TabellaCorrente);
            Frame2->setVisible(false);
        }
    });
}

// Writes the rows into the grid under one heading row. The columns, their headings and widths come
// from the table's kind, not from the fields read.
void frmCodici::CaricaFlex(const Variant& righe, const Variant& tabella)
{
    const bool haRighe = righe.isArray() && righe.dimensions() == 2;
    const int numero = haRighe ? righe.count(2) : 0;
    // One row more than the data, for the headings: 4 codes make 5 grid rows, and a table without
    // rows still keeps its heading row.
    flxCodici->setRows(numero + 1);
    const QList<ColonnaCodici> colonne = colonneGriglia(tabellaCodici(tabella.text()));
    if (!colonne.isEmpty()) {
        flxCodici->setCols(static_cast<int>(colonne.size()));
        flxCodici->setFixedRows(1);
        for (int c = 0; c < colonne.size(); ++c) {
            flxCodici->setTextMatrix(0, c, colonne.at(c).intestazione);
            flxCodici->setColWidth(c, colonne.at(c).larghezza);
        }
        if (haRighe) {
            // The smaller of the two counts: with 4 columns and 6 fields the last 2 fields are not
            // shown, and with fewer fields than columns no field beyond the array is read.
            const int campi = std::min(static_cast<int>(colonne.size()), righe.count(1));
            for (int r = 0; r < numero; ++r)
                for (int c = 0; c < campi; ++c)
                    flxCodici->setTextMatrix(r + 1, c, righe.at(righe.lbound(1) + c, righe.lbound(2) + r).text());
        }
    }
    // apriDettaglio disables the grid, so it is enabled again whenever it is filled.
    flxCodici->setEnabled(true);
    flxCodici->setVisible(true);
}

// Fits the detail to the current table: maximum lengths, and whether the third field and the
// region list appear. With no layout for the table, the controls keep their previous state.
// Callers run it before setting the texts, because the lengths and the visibility of Text3 decide
// what the fields take.
void frmCodici::disponiDettaglio()
{
    const std::optional<LayoutDettaglio> l = layoutDettaglio(tabella());
    if (!l)
        return;
    Text1->setMaxLength(l->lunghezzaCodice);
    Text2->setMaxLength(l->lunghezzaDescrizione);
    const bool terzo = !l->etichettaTerzo.isEmpty();
    Label6->setVisible(terzo);
    Text3->setVisible(terzo);
    if (terzo) {
        Label6->setCaption(l->etichettaTerzo);
        Text3->setMaxLength(l->lunghezzaTerzo);
    }
    Label7->setVisible(l->regione);
    Combo1->setVisible(l->regione);
}

// Opens the detail and locks the tree and the grid, so no other table or row can be chosen until
// SvuotaCampi unlocks them. The frame is enabled before the focus is set, since Qt gives no focus
// to a disabled widget, and the grid is disabled last, once the focus has left it.
void frmCodici::apriDettaglio(QWidget* fuoco)
{
    TreeView1->setEnabled(false);
    Frame2->setEnabled(true);
    Frame2->setVisible(true);
    fuoco->setFocus();
    flxCodici->setEnabled(false);
}

// Opens the detail on an existing code. It does not touch NuovoCodice: it counts on
// CmdAnnulla_Click or ricaricaTabella having set it back to false after an insertion.
void frmCodici::flxCodici_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("flxCodici_DblClick"));
    p.passo([&] {
        if (flxCodici->rows() == 0 || flxCodici->cols() == 0 || vb::Trim(flxCodici->text()).isEmpty())
            return;
        const int r = flxCodici->row();
        disponiDettaglio();
        Text1->setText(flxCodici->textMatrix(r, 0));
        // The code is the key that the save builds its condition from, so it cannot be edited
        // here: a changed one would point at another row.
        Text1->setLocked(true);
        Text2->setText(flxCodici->cols() > 1 ? flxCodici->textMatrix(r, 1) : QString());
        // isVisibleTo asks whether the field would show if Frame2 did. isVisible would be false at
        // this point, because the frame opens only in apriDettaglio below.
        Text3->setText(Text3->isVisibleTo(Frame2) && flxCodici->cols() > 2 ? flxCodici->textMatrix(r, 2)
                                                                            : QString());
        Combo1->setListIndex(-1);
        if (tabella() == TabellaCodici::Provincie && flxCodici->cols() > 3) {
            // Column 3 of the provinces' grid holds the region's code. A cell "08" gives 8 and
            // selects the item whose data is 8; when none matches, the list stays without a
            // selection.
            const int regione = static_cast<int>(vb::Val(flxCodici->textMatrix(r, 3)));
            // 0 is what a region code that is not a number, or a province without a
            // region, turns into: it names no region.
            for (int i = 0; regione != 0 && i < Combo1->listCount(); ++i) {
                if (Combo1->itemData(i) == regione) {
                    Combo1->setListIndex(i);
                    break;
                }
            }
        }
        apriDettaglio(Text2);
        CmdCancella->setEnabled(true);
    });
}

// Opens an empty detail with the code field unlocked. Deleting is disabled because there is no
// stored row yet.
void frmCodici::CmdInsCodici_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdInsCodici_Click"));
    p.passo([&] {
        // From here on Ctrl_Formale looks for duplicates and CmdRegistra_Click adds instead of
        // replacing, until a cancel or a successful save resets the flag.
        NuovoCodice = true;
        if (layoutDettaglio(tabella())) {
            disponiDettaglio();
            Text1->setText(QString());
            Text2->setText(QString());
            Text3->setText(QString());
            Text1->setLocked(false);
            Combo1->setListIndex(-1);
        }
        apriDettaglio(Text1);
        CmdCancella->setEnabled(false);
    });
}

// Checks the detail before a save, in a fixed order: code, duplicate, description, then what the
// single table requires. The first rule that fails shows its message, moves the focus to its field
// where one is given, and returns false, so the operator sees one message at a time.
bool frmCodici::Ctrl_Formale()
{
    const auto rifiuta = [](const QString& messaggio, QWidget* fuoco) {
        ui::msgBox(messaggio, ui::Buttons::Ok);
        if (fuoco)
            fuoco->setFocus();
        return false;
    };
    const QString codice = vb::Trim(Text1->text());
    if (codice.isEmpty())
        return rifiuta(codici::MsgCodiceVuoto, Text1);
    // Only for a new code: when replacing, the code is already in the grid and would always be
    // refused. The comparison is exact and covers the rows loaded in the grid, not a fresh read of
    // the table.
    if (NuovoCodice) {
        for (int r = 0; r < flxCodici->rows(); ++r)
            if (flxCodici->cols() > 0 && flxCodici->textMatrix(r, 0) == codice)
                return rifiuta(codici::MsgCodicePresente, Text1);
    }
    if (vb::Trim(Text2->text()).isEmpty())
        return rifiuta(codici::MsgDescrizioneVuota, Text2);
    const TabellaCodici t = tabella();
    const QString terzo = vb::Trim(Text3->text());
    // The comparison is case-sensitive: after trimming, only a capital S or N passes.
    if (t == TabellaCodici::TipoUtenza && terzo != u"S" && terzo != u"N")
        return rifiuta(codici::MsgSoN, Text3);
    if ((t == TabellaCodici::Regioni || t == TabellaCodici::Provincie) && terzo.isEmpty())
        return rifiuta(codici::MsgValore, Text3);
    if (t == TabellaCodici::Provincie && vb::Trim(Combo1->text()).isEmpty())
        return rifiuta(codici::MsgRegione, nullptr);
    return true;
}

// Saves the detail: checks it, builds the field values and the condition, updates, and reloads.
// When the update does not succeed nothing is cleared, so the detail stays open with what was
// typed.
void frmCodici::CmdRegistra_Click()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdRegistra_Click"));
    bool controllato = false;
    p.passo([&] { controllato = Ctrl_Formale(); });
    if (!controllato || p.abbandonata())
        return;
    const TabellaCodici t = tabella();
    if (t == TabellaCodici::Sconosciuta) {
        ui::msgBox(codici::MsgTabellaNonGestita, ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    Variant esito;
    p.passo([&] {
        ValoriCodice v;
        v.codice = Text1->text();
        v.descrizione = Text2->text();
        // A table without a third field sends an empty one, so text left in the hidden box from
        // another table is not passed on.
        v.terzo = Text3->isVisibleTo(Frame2) ? Text3->text() : QString();
        // 0 stands for no region, the same meaning it has when a province is opened.
        v.regione = Combo1->listIndex() >= 0 ? Combo1->itemData(Combo1->listIndex()) : 0;
        v.operatore = gOperatore.Codice;
        v.oggi = vb::Today();
        const Variant campi = campiCodice(t, v);
        gCondizione = condizioneCodice(t, Text1->text());
        // The operation letter is "A" for a new code and "R" for an existing one;
        // CmdCancella_Click passes "C". The condition goes through the shared gCondizione, so it
        // must be set just before the call.
        esito = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), TabellaCorrente,
                               NuovoCodice ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, campi, true, 2,
                               gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        gEsitoUpdate = esito;
    });
    if (frmcodici_impl::riuscito(esito))
        p.passo([&] { ricaricaTabella(); });
}

// Brings the window back to browsing after a successful save or delete, with the rows as the
// database now holds them. The grid is cleared before the read, so without an array of rows it
// stays empty instead of showing old ones.
void frmCodici::ricaricaTabella()
{
    SvuotaCampi();
    flxCodici->clear();
    core::gSQL = QStringLiteral("SELECT * FROM ") + TabellaCorrente;
    RigheTabella = frmcodici_impl::leggiRighe(core::gSQL);
    if (RigheTabella.isArray())
        CaricaFlex(RigheTabella, TabellaCorrente);
    NuovoCodice = false;
    Frame2->setVisible(false);
    flxCodici->setVisible(true);
    flxCodici->setEnabled(true);
    for (ui::CommandButton* b : {CmdInsCodici, CmdEsci, CmdStampaTabella}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
}

bool frmCodici::TipoDocumentoUsato(const QString& codice)
{
    return CodiceUsato(TabellaCodici::TipoDocumento, codice);
}

// Picks the message for the table and hands it, with the usage counts, to core::CodiceInUso. The
// parameter hides the member function tabella(), so the answer is about the table the caller
// names. A new kind of table needs its own case here.
bool frmCodici::CodiceUsato(TabellaCodici tabella, const QString& codice)
{
    QString messaggio;
    switch (tabella) {
    case TabellaCodici::TipoDocumento:
        messaggio = codici::MsgTipoDocumentoInUso;
        break;
    case TabellaCodici::MotivoCancella:
        messaggio = codici::MsgMotivoCancellaInUso;
        break;
    case TabellaCodici::MotivoRegTemp:
        messaggio = codici::MsgMotivoRegTempInUso;
        break;
    case TabellaCodici::TipoUtenza:
        messaggio = codici::MsgTipoUtenzaInUso;
        break;
    case TabellaCodici::Provincie:
        messaggio = codici::MsgProvinciaInUso;
        break;
    case TabellaCodici::Regioni:
        messaggio = codici::MsgRegioneInUso;
        break;
    case TabellaCodici::Sconosciuta:
        // Answering "in use" for an unknown table makes the caller give up the deletion.
        return true;
    }
    return core::CodiceInUso(conteggiUso(tabella, codice), messaggio);
}

// Deletes the open code after a confirmation, but only when CodiceUsato finds it unused; then it
// reloads the table as a save does.
void frmCodici::CmdCancella_Click()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdCancella_Click"));
    if (ui::msgBox(codici::MsgConferma, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    const TabellaCodici t = tabella();
    if (t == TabellaCodici::Sconosciuta) {
        ui::msgBox(codici::MsgTabellaNonGestita, ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    const QString codice = vb::Trim(Text1->text());
    // Starts as true so that a check that does not finish blocks the deletion instead of allowing
    // it.
    bool inUso = true;
    p.passo([&] { inUso = CodiceUsato(t, codice); });
    if (inUso || p.abbandonata())
        return;
    Variant esito;
    p.passo([&] {
        gCondizione = condizioneCodice(t, codice);
        // A deletion has no field values to write, hence the empty Variant: the condition alone
        // picks the row.
        esito = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), TabellaCorrente, QStringLiteral("C"),
                               gCondizione, Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        gEsitoUpdate = esito;
    });
    if (frmcodici_impl::riuscito(esito))
        p.passo([&] { ricaricaTabella(); });
}

// Empties and closes the detail and undoes the locks of apriDettaglio. It leaves NuovoCodice
// alone, so each caller resets the flag itself.
void frmCodici::SvuotaCampi()
{
    Text1->setText(QString());
    Text2->setText(QString());
    Text3->setText(QString());
    Combo1->setListIndex(-1);
    Frame2->setVisible(false);
    TreeView1->setEnabled(true);
    flxCodici->setEnabled(true);
    CmdStampaTabella->setEnabled(true);
    CmdInsCodici->setEnabled(true);
}

void frmCodici::CmdAnnulla_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdAnnulla_Click"));
    p.passo([&] { SvuotaCampi(); });
    p.passo([&] { NuovoCodice = false; });
}

void frmCodici::StampaGriglia(ui::FlexGrid& griglia, const QString& titolo, const QString& sottotitolo,
                              const Variant& orientamento)
{
    core::StampaGriglia(griglia, titolo, sottotitolo, orientamento);
}

void frmCodici::CmdStampaTabella_Click()
{
    core::TogliEsitoPrecedente();
    // The heading row alone is enough to print, so a table without codes gives a page with
    // headings only. The caption set by the last node click serves as title.
    if (flxCodici->rows() >= 1)
        StampaGriglia(*flxCodici, Label3->caption(), QString(), Variant::integer(1));
}

void frmCodici::CmdEsci_Click()
{
    Unload();
}

// Applies testoCodice to the whole text after an edit and puts the cursor back. Text that is
// already acceptable is left untouched, so normal typing does not disturb the cursor or the
// selection.
void frmCodici::filtraIncollato(ui::TextBox* casella, const QString& testo)
{
    const QString filtrato = testoCodice(testo);
    if (filtrato == testo)
        return;
    const int tolti = static_cast<int>(testo.size() - filtrato.size());
    // The cursor moves back by as many characters as were dropped: with 2 dropped from 10,
    // position 7 becomes 5, and position 1 is held at 0 rather than going to -1. It is worked out
    // before setText, which moves the cursor to the end.
    const int posizione = std::clamp(casella->cursorPosition() - tolti, 0, static_cast<int>(filtrato.size()));
    // setText does not emit textEdited, so this handler does not call itself again.
    casella->setText(filtrato);
    casella->setCursorPosition(posizione);
}

// The key arrives by reference, so what tastoCodice returns replaces the typed one. The three
// boxes share this rule, and filtraIncollato covers text that does not come from single keys.
void frmCodici::Text1_KeyPress(int& keyAscii)
{
    keyAscii = tastoCodice(keyAscii);
}

void frmCodici::Text2_KeyPress(int& keyAscii)
{
    keyAscii = tastoCodice(keyAscii);
}

void frmCodici::Text3_KeyPress(int& keyAscii)
{
    keyAscii = tastoCodice(keyAscii);
}

} // namespace velmo::addressbook
