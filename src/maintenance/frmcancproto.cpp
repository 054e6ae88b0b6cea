/*
 * Finds registrations, shows one in detail and asks the protocol server to cancel it for a stated
 * reason. cerca fills the list from the search panel, a double click on a row loads the detail,
 * and CmdCanc_Click checks the reason, asks for confirmation and sends the request built by
 * richiestaCancellazione. From the first search that finds rows, the list and the detail frame are
 * enabled one at a time. The search and the lookups share TestoSQL and Risultato, so a later one
 * overwrites an earlier one. Two ListaDecodifica helpers serve the correspondent and reason
 * fields, each with its own pop-up list.
 */
#include "maintenance/frmcancproto.h"

#include "core/barra.h"
#include "core/cursore.h"
#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/testicercati.h"
#include "core/updatetabella.h"
#include "core/attesa.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/letture.h"
#include "registration/testisql.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::maintenance {

namespace frmcancproto_impl {

using namespace velmo::core;

// A date box's text as month-first text for a #...# literal; none when it holds no date.
std::optional<QString> dataPerIstruzione(const QString& testo)
{
    // An empty box and a text that cannot be read as a date end the same way: no value, and the
    // caller leaves that bound out of the statement.
    if (vb::Trim(testo).isEmpty())
        return std::nullopt;
    const auto d = vb::parseDate(vb::Trim(testo));
    if (!d)
        return std::nullopt;
    return vb::dataMMGGAAAA(*d);
}

// The callers pass fixed lengths, so a mask does not depend on the text it replaces.
QString asterischi(int n)
{
    return QString(n, QLatin1Char('*'));
}

} // namespace frmcancproto_impl

QString cancproto::msgConferma(const QString& tipo, const QString& numero)
{
    return QStringLiteral("Confermi la cancellazione del protocollo ") + tipo + QStringLiteral(" ") + numero
        + QStringLiteral("?\nLa cancellazione è definitiva.");
}

// Builds the request as a plain list of six elements: the mark "R", the key condition, the field
// array, the operator code, today's date and a SI/NO answer. The elements carry no names, so their
// order must not change. As a side effect the condition also stays in gCondizione.
Variant richiestaCancellazione(const QString& tipo, const QString& numero, const QString& motivo,
                               const QString& note)
{
    using namespace core;
    // Area, type and number together pick the registration, the same three values by which
    // LwProtocolli_DblClick read it.
    gCondizione = QStringLiteral("Tab_Ente='") + TestoLetterale(gOperatore.Ente)
        + QStringLiteral("' and Tab_TipoProtocollo='") + TestoLetterale(tipo)
        + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(numero) + QStringLiteral("'");
    // Today is read once and used both for the text fields and for the date element, so the parts
    // of one request cannot fall on different days.
    const QDate oggi = vb::Today().date();
    const QString data = vb::dataMMGGAAAA(QDateTime(oggi, QTime(0, 0)));
    Variant campi = Variant::array2(0, 8, 0, 1);
    // The fields describe a marking, not a removal: the state becomes "C", the value that cerca
    // filters out, so a registration stored with it no longer appears in a search. The operator
    // code and the date text each fill two fields, the cancellation's own and the general one.
    const QString righe[][2] = {
        {QStringLiteral("Tab_DataCancellazione"), data},
        {QStringLiteral("Tab_MotivoCancellazione"), motivo},
        {QStringLiteral("Tab_CodiceOpeCanc"), gOperatore.Codice},
        {QStringLiteral("Tab_UfficioCancellazione"), gOperatore.Ufficio},
        {QStringLiteral("Tab_CodOper"), gOperatore.Codice},
        {QStringLiteral("Tab_DatOper"), data},
        {QStringLiteral("Tab_StatoProtocollo"), QStringLiteral("C")},
        {QStringLiteral("Tab_NoteCancellazione"), vb::Trim(note)},
    };
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        campi(i, 0) = nome;
        campi(i, 1) = valore;
        ++i;
    }
    // The last element tells whether the operator belongs to the department named in the
    // parameters.
    return Variant::list({QStringLiteral("R"), gCondizione, campi, gOperatore.Codice, Variant(oggi),
                          gOperatore.Dipartimento == gParametri.CodiceDIP ? QStringLiteral("SI")
                                                                          : QStringLiteral("NO")});
}

FrmCancProto::FrmCancProto() : FinestraEsci(NomeFrmCancProto)
{
    // costruisci must come first, because collega connects the widgets and they do not exist
    // before it.
    costruisci();
    collega();
}

FrmCancProto::~FrmCancProto() = default;

void FrmCancProto::costruisci()
{
    setCaption(QStringLiteral("Cancellazione protocolli"));
    // With the preview on, the form sees keys before the focused control does; Form_KeyPress needs
    // this to catch Esc while a box or a list has the focus.
    setKeyPreview(true);
    // The width of one capital W is the unit for the sizes below, so the window follows the font
    // in use: it opens 70 units wide and 42 high.
    const int c = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    // A fixed-width font for the two pick lists, so that code and description line up in columns;
    // the style hint asks for a similar font where this one is not installed.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);

    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("CANCELLAZIONE PROTOCOLLI"), this);
    QFont titolo = Label1->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() * 1.4);
    Label1->setFont(titolo);
    Label1->setAlignment(Qt::AlignCenter);

    // Search panel.
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Parametri di ricerca"), this);
    TipoProt.add(0, new ui::OptionButton(QString(), QStringLiteral("Entrata"), Frame1));
    TipoProt.add(1, new ui::OptionButton(QString(), QStringLiteral("Uscita"), Frame1));
    // One of the two options is set from the start, because cerca reads only TipoProt(0) and takes
    // its being off as "Uscita".
    TipoProt(0)->setValue(true);
    R_DataInizio = new ui::TEditBox(QStringLiteral("R_DataInizio"), Frame1);
    R_DataFine = new ui::TEditBox(QStringLiteral("R_DataFine"), Frame1);
    for (ui::TEditBox* d : {R_DataInizio, R_DataFine}) {
        d->setDataType(ui::TEditBox::Date);
        d->setMaximumWidth(c * 8);
    }
    R_MitDest = new ui::TextBox(QStringLiteral("R_MitDest"), Frame1);
    R_MitDest->setMaximumWidth(c * 6);
    lblMitDest = new ui::Label(QStringLiteral("lblMitDest"), QString(), Frame1);
    lblMitDest->setBorderStyle(1);
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), Frame1);
    // Eleven characters hold a full number, a four-digit year followed by a seven-digit sequence,
    // such as 20010000045.
    TxtNumero->setMaxLength(11);
    TxtNumero->setMaximumWidth(c * 10);
    TxtOggetto = new ui::TextBox(QStringLiteral("TxtOggetto"), Frame1);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Avvia Ricerca"), Frame1);
    Label.add(0, new ui::Label(QString(), QStringLiteral("Inizio Periodo"), Frame1));
    Label.add(1, new ui::Label(QString(), QStringLiteral("Fine Periodo"), Frame1));
    Label.add(2, new ui::Label(QString(), QStringLiteral("Mitt./Destinatario"), Frame1));
    Label.add(3, new ui::Label(QString(), QStringLiteral("NUMERO"), Frame1));
    Label.add(4, new ui::Label(QString(), QStringLiteral("Oggetto"), Frame1));

    // Made with the frame as its parent, the grid installs itself there, and the row boxes added
    // to it become its children. Qt therefore deletes them with the frame and nothing here is
    // freed by hand.
    auto* ricerca = new QGridLayout(Frame1);
    auto* tipi = new QHBoxLayout;
    tipi->addWidget(TipoProt(0));
    tipi->addWidget(TipoProt(1));
    tipi->addSpacing(c * 2);
    tipi->addWidget(Label(0));
    tipi->addWidget(R_DataInizio);
    tipi->addWidget(Label(1));
    tipi->addWidget(R_DataFine);
    tipi->addSpacing(c * 2);
    tipi->addWidget(Label(3));
    tipi->addWidget(TxtNumero);
    tipi->addStretch(1);
    ricerca->addLayout(tipi, 0, 0, 1, 3);
    ricerca->addWidget(Label(2), 1, 0);
    auto* corrispondente = new QHBoxLayout;
    corrispondente->addWidget(R_MitDest);
    corrispondente->addWidget(lblMitDest, 1);
    ricerca->addLayout(corrispondente, 1, 1);
    ricerca->addWidget(Label(4), 2, 0);
    ricerca->addWidget(TxtOggetto, 2, 1);
    ricerca->addWidget(Command1, 2, 2);
    ricerca->setColumnStretch(1, 1);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    // The columns follow the first five fields of the SELECT in cerca: the item's own text is the
    // type and subitems 1 to 4 are the rest. A change in one place needs the same change in the
    // other.
    LwProtocolli->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 500);
    LwProtocolli->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1400);
    LwProtocolli->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1700);
    LwProtocolli->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Mittente/Destinatario"), 3200);
    LwProtocolli->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Oggetto"), 5000);

    // Detail panel.
    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Dettaglio del protocollo da cancellare"), this);
    TxtEU = new ui::TextBox(QStringLiteral("TxtEU"), Frame2);
    txtNumeroProtocollo = new ui::TextBox(QStringLiteral("txtNumeroProtocollo"), Frame2);
    DataProtocollo = new ui::TEditBox(QStringLiteral("DataProtocollo"), Frame2);
    DataProtocollo->setDataType(ui::TEditBox::Date);
    // These boxes are locked because CmdCanc_Click takes the type and number to cancel from two of
    // them, so an edit here would point the request at another registration. The cast gives the
    // list a single element type, which the loop needs.
    for (ui::TextBox* t : {TxtEU, txtNumeroProtocollo, static_cast<ui::TextBox*>(DataProtocollo)})
        t->setLocked(true);
    TxtEU->setMaximumWidth(c * 2 + 8);
    txtNumeroProtocollo->setMaximumWidth(c * 10);
    DataProtocollo->setMaximumWidth(c * 8);
    DescTipoDoc = new ui::Label(QStringLiteral("DescTipoDoc"), QString(), Frame2);
    DescMitDest = new ui::Label(QStringLiteral("DescMitDest"), QString(), Frame2);
    Oggetto = new ui::TextArea(QStringLiteral("Oggetto"), Frame2);
    Oggetto->setLocked(true);
    Oggetto->setMaximumHeight(fontMetrics().lineSpacing() * 3 + 12);
    txtCodMotivoCanc = new ui::TextBox(QStringLiteral("txtCodMotivoCanc"), Frame2);
    txtCodMotivoCanc->setMaximumWidth(c * 4);
    DescMotivoCanc = new ui::Label(QStringLiteral("DescMotivoCanc"), QString(), Frame2);
    for (ui::Label* l : {DescTipoDoc, DescMitDest, DescMotivoCanc})
        l->setBorderStyle(1);
    TxtNote = new ui::TextArea(QStringLiteral("TxtNote"), Frame2);
    TxtNote->setMaxLength(255);
    TxtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtNote->setMaximumHeight(fontMetrics().lineSpacing() * 3 + 12);
    CmdCanc = new ui::CommandButton(QStringLiteral("CmdCanc"), QStringLiteral("Cancella"), Frame2);
    CmdAnnulla = new ui::CommandButton(QStringLiteral("CmdAnnulla"), QStringLiteral("Annulla"), Frame2);
    Label.add(5, new ui::Label(QString(), QStringLiteral("Protocollo N. ro"), Frame2));
    // Only the starting caption: LwProtocolli_DblClick rewrites it according to the type of the
    // registration shown.
    Label.add(6, new ui::Label(QString(), QStringLiteral("Mittente"), Frame2));
    Label.add(7, new ui::Label(QString(), QStringLiteral("del"), Frame2));
    Label.add(8, new ui::Label(QString(), QStringLiteral("Tipo Documento"), Frame2));
    Label.add(9, new ui::Label(QString(), QStringLiteral("Oggetto"), Frame2));
    Label.add(10, new ui::Label(QString(), QStringLiteral("Motivo Cancellazione"), Frame2));
    Label.add(11, new ui::Label(QString(), QStringLiteral("Note ulteriori"), Frame2));

    auto* dettaglio = new QGridLayout(Frame2);
    dettaglio->addWidget(Label(5), 0, 0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(TxtEU);
    numero->addWidget(txtNumeroProtocollo);
    numero->addWidget(Label(7));
    numero->addWidget(DataProtocollo);
    numero->addSpacing(c * 2);
    numero->addWidget(Label(8));
    numero->addWidget(DescTipoDoc, 1);
    dettaglio->addLayout(numero, 0, 1);
    dettaglio->addWidget(Label(6), 1, 0);
    dettaglio->addWidget(DescMitDest, 1, 1);
    dettaglio->addWidget(Label(9), 2, 0, Qt::AlignTop);
    dettaglio->addWidget(Oggetto, 2, 1);
    dettaglio->addWidget(Label(10), 3, 0);
    auto* motivo = new QHBoxLayout;
    motivo->addWidget(txtCodMotivoCanc);
    motivo->addWidget(DescMotivoCanc, 1);
    dettaglio->addLayout(motivo, 3, 1);
    dettaglio->addWidget(Label(11), 4, 0, Qt::AlignTop);
    dettaglio->addWidget(TxtNote, 4, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    comandi->addWidget(CmdCanc);
    comandi->addWidget(CmdAnnulla);
    dettaglio->addLayout(comandi, 5, 0, 1, 2);
    dettaglio->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(LwProtocolli, 1);
    layout->addWidget(Frame2);
    resize(c * 70, c * 42);

    // The pick lists open over the form, above its layout.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    List1 = new ui::ListBox(QStringLiteral("List1"), this);
    for (ui::ListBox* l : {ListDecod, List1}) {
        l->setFont(courier);
        // Hidden is the resting state; the two LostFocus handlers test it to know whether a choice
        // was still open.
        l->setVisible(false);
    }
    using C = core::ListaDecodifica::Campo;
    corrispondenti_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    // The key "1" is the one R_MitDest_KeyPress passes to decodifica, so the two must stay equal.
    // The entry ties the code box to the label that shows the description.
    corrispondenti_->registra(C{QStringLiteral("1"), R_MitDest, lblMitDest, {5, 20, true, false}, 1.0, 4.2, false, {}});
    motivi_ = std::make_unique<core::ListaDecodifica>(List1, this);
    // Same arrangement for the reason, under the key "33" that txtCodMotivoCanc_KeyPress uses.
    motivi_->registra(C{QStringLiteral("33"), txtCodMotivoCanc, DescMotivoCanc, {3, 50, false, false}, 1.0, 7, false, {}});
}

void FrmCancProto::collega()
{
    connect(Command1, &ui::CommandButton::Click, this, &FrmCancProto::Command1_Click);
    connect(LwProtocolli, &ui::ListView::DblClick, this, &FrmCancProto::LwProtocolli_DblClick);
    connect(CmdCanc, &ui::CommandButton::Click, this, &FrmCancProto::CmdCanc_Click);
    connect(CmdAnnulla, &ui::CommandButton::Click, this, &FrmCancProto::CmdAnnulla_Click);
    connect(R_MitDest, &ui::TextBox::KeyPress, this, &FrmCancProto::R_MitDest_KeyPress);
    connect(R_MitDest, &ui::TextBox::DblClick, this, &FrmCancProto::R_MitDest_DblClick);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmCancProto::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FrmCancProto::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FrmCancProto::ListDecod_LostFocus);
    connect(txtCodMotivoCanc, &ui::TextBox::KeyPress, this, &FrmCancProto::txtCodMotivoCanc_KeyPress);
    connect(txtCodMotivoCanc, &ui::TextBox::DblClick, this, &FrmCancProto::txtCodMotivoCanc_DblClick);
    connect(List1, &ui::ListBox::DblClick, this, &FrmCancProto::List1_DblClick);
    connect(List1, &ui::ListBox::KeyPress, this, &FrmCancProto::List1_KeyPress);
    connect(List1, &ui::ListBox::LostFocus, this, &FrmCancProto::List1_LostFocus);
}

void FrmCancProto::Form_Load()
{
    // The period proposed is the last 30 days up to today: opened on 31 March, it starts on 1
    // March. The boxes hold day-first text, which dataPerIstruzione turns month first for the
    // statement.
    const QDateTime oggi = vb::Today();
    R_DataFine->setText(vb::dataGGMMAAAA(oggi));
    R_DataInizio->setText(vb::dataGGMMAAAA(vb::DateAdd(QStringLiteral("d"), -30, oggi)));
}

void FrmCancProto::Form_KeyPress(int& keyAscii)
{
    // Keys other than Esc pass through unchanged to the control that has the focus.
    if (keyAscii != ui::key::Escape)
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
    p.passo([&] {
        // Both lists are hidden without asking which one is open. This is also the way out when a
        // list has lost the focus but is still on screen.
        corrispondenti_->nascondi();
        motivi_->nascondi();
    });
}

// Empties the detail panel only. The search criteria keep their values, which lets cerca run again
// with the same parameters after a cancellation.
void FrmCancProto::Pulisci_Campi()
{
    TxtEU->setText(QString());
    txtNumeroProtocollo->setText(QString());
    Oggetto->setText(QString());
    txtCodMotivoCanc->setText(QString());
    TxtNote->setText(QString());
    DataProtocollo->setText(QString());
    DescTipoDoc->setCaption(QString());
    DescMitDest->setCaption(QString());
    DescMotivoCanc->setCaption(QString());
}

// ---------------------------------------------------------------- search and detail

void FrmCancProto::Command1_Click()
{
    cerca();
}

// The search itself, apart from the button's handler because CmdCanc_Click also calls it to
// refresh the list.
void FrmCancProto::cerca()
{
    using namespace core;
    using namespace frmcancproto_impl;
    // A refused text ends the search before anything has changed, so the rows already on screen
    // stay.
    if (rifiutaTestiCercati(*this, {{QStringLiteral("TxtNumero"), QStringLiteral("NUMERO"), TxtNumero->text()},
                                    {QStringLiteral("TxtOggetto"), QStringLiteral("Oggetto"), TxtOggetto->text()}}))
        return;
    Procedura p(objectName(), QStringLiteral("Command1_Click"));
    p.passo([&] {
        // The fields are read below by position, so their order matters. The inner join leaves out
        // a registration whose correspondent has no entry in Tab_Rubrica. Together with the
        // ordering at the end, the limit keeps the 500 most recent rows by date and, within a
        // date, by number.
        TestoSQL = QStringLiteral("SELECT top 500 Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, ")
            + QStringLiteral("Tab_Protocollo.Tab_DataProtocollo, Tab_Rubrica.Tab_Denominazione, ")
            + QStringLiteral("Tab_Protocollo.Tab_Oggetto,Tab_SoggPrivacy ")
            + QStringLiteral("FROM Tab_Protocollo INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Ente = ")
            + QStringLiteral("Tab_Rubrica.Tab_EnteRubrica) AND (Tab_Protocollo.Tab_Intestatario = ")
            + QStringLiteral("Tab_Rubrica.Tab_Identificativo) ")
            + QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and Tab_Ente='")
            + TestoLetterale(gOperatore.Ente) + QStringLiteral("'");
        // The type is tested in every search, so one search returns incoming or outgoing
        // registrations, not both.
        TestoSQL += QStringLiteral(" and Tab_TipoProtocollo='")
            + (TipoProt(0)->value() ? QStringLiteral("E") : QStringLiteral("U")) + QStringLiteral("'");
        // Both bounds include their own day, and each is optional: a box without a readable date
        // leaves that side of the period open.
        if (const auto inizio = dataPerIstruzione(R_DataInizio->text()))
            TestoSQL += QStringLiteral(" and Tab_DataProtocollo>=#") + *inizio + QStringLiteral("#");
        if (const auto fine = dataPerIstruzione(R_DataFine->text()))
            TestoSQL += QStringLiteral(" and Tab_DataProtocollo<=#") + *fine + QStringLiteral("#");
        // Val reads the digits at the start: "12A" gives 12 and "ABC" gives 0. Zero stands for no
        // correspondent and adds no condition.
        const qint64 mittDest = static_cast<qint64>(vb::Val(R_MitDest->text()));
        if (mittDest != 0)
            TestoSQL += QStringLiteral(" and Tab_Intestatario=") + QString::number(mittDest);
        // The number must match in full, unlike the subject below, which is found anywhere in the
        // text.
        if (!vb::Trim(TxtNumero->text()).isEmpty())
            TestoSQL += QStringLiteral(" and Tab_numeroProtocollo='") + TestoLetterale(TxtNumero->text())
                + QStringLiteral("'");
        if (!vb::Trim(TxtOggetto->text()).isEmpty())
            TestoSQL += QStringLiteral(" and Tab_oggetto like'*") + registration::contenuto(TxtOggetto->text())
                + QStringLiteral("*'");
        TestoSQL += QStringLiteral(" ORDER BY Tab_DataProtocollo DESC ,Tab_NumeroProtocollo DESC");
        Risultato = registration::leggiRighe(TestoSQL);
        // Cleared before the result is tested, so a search that finds nothing leaves an empty list
        // behind its message and not the rows of the previous one.
        LwProtocolli->listItems().clear();
    });
    if (p.abbandonata())
        return;
    if (!registration::haRighe(Risultato)) {
        ui::msgBox(cancproto::MsgNessunDocumento);
        return;
    }
    p.passo([&] {
        // The detail may belong to a registration that is no longer listed, so it is emptied and
        // locked until a row is opened again.
        Pulisci_Campi();
        Frame2->setEnabled(false);
        LwProtocolli->setEnabled(true);
        // The first index of the result is the field and the second the row; both start from the
        // array's own lower bounds.
        const int f = Risultato.lbound(1);
        const bool riservatiVisibili = gOperatore.AbilPrivacy == u"S";
        int i = 0;
        for (int j = Risultato.lbound(2); j <= Risultato.ubound(2); ++j) {
            ++i;
            ui::ListItem* voce = LwProtocolli->listItems().add(QStringLiteral("K%1").arg(i), Risultato.at(f, j).text());
            voce->setSubItem(1, Risultato.at(f + 1, j).text());
            voce->setSubItem(2, Risultato.at(f + 2, j).text());
            // The sixth field marks a reserved registration, masked unless the operator's
            // AbilPrivacy is "S". Only correspondent and subject are hidden: type and number must
            // stay readable, because the double click finds the registration by them.
            const bool riservato = Risultato.at(f + 5, j).text() == u"S" && !riservatiVisibili;
            voce->setSubItem(3, riservato ? asterischi(25) : Risultato.at(f + 3, j).text());
            voce->setSubItem(4, riservato ? asterischi(30) : Risultato.at(f + 4, j).text());
        }
    });
}

void FrmCancProto::LwProtocolli_DblClick()
{
    using namespace core;
    using namespace frmcancproto_impl;
    if (LwProtocolli->listItems().count() == 0)
        return;
    Procedura p(objectName(), QStringLiteral("LwProtocolli_DblClick"));
    p.passo([&] {
        const ui::ListItem* voce = LwProtocolli->selectedItem();
        // With no row selected the first one is taken; the count test above guarantees that it
        // exists.
        if (!voce)
            voce = LwProtocolli->listItems().item(1);
        // The registration is read again and not copied from the list, which may hold masks and
        // lacks the document type. Both joins are inner, so without a matching correspondent or
        // document type no record comes back.
        TestoSQL = QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, ")
            + QStringLiteral("Tab_Protocollo.Tab_DataProtocollo, Tab_TipoDocumento.Tab_Descrizione, ")
            + QStringLiteral("Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_Oggetto, Tab_soggPrivacy ")
            + QStringLiteral("FROM (Tab_Protocollo INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Ente = ")
            + QStringLiteral("Tab_Rubrica.Tab_EnteRubrica) AND (Tab_Protocollo.Tab_Intestatario = ")
            + QStringLiteral("Tab_Rubrica.Tab_Identificativo)) INNER JOIN Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = ")
            + QStringLiteral("Tab_TipoDocumento.Tab_Codice ")
            + QStringLiteral("WHERE Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' and Tab_TipoProtocollo='") + TestoLetterale(voce->text())
            + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(voce->subItem(1)) + QStringLiteral("'");
        Record = registration::leggiRiga(TestoSQL);
    });
    // When no record is found the panels stay as they are and the list can still be used.
    if (p.abbandonata() || !Record.isArray())
        return;
    p.passo([&] {
        const int b = Record.lbound();
        TxtEU->setText(Record.at(b).text());
        txtNumeroProtocollo->setText(Record.at(b + 1).text());
        DataProtocollo->setText(Record.at(b + 2).text());
        DescTipoDoc->setCaption(Record.at(b + 3).text());
        // This reads the box filled a few lines above, so the type must be set before the caption.
        Label(6)->setCaption(TxtEU->text() == u"E" ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
        // Here only an exact "N" counts as open to everyone. Any other value, an empty one
        // included, is masked for an operator whose AbilPrivacy is not "S".
        if (Record.at(b + 6).text() == u"N" || gOperatore.AbilPrivacy == u"S") {
            DescMitDest->setCaption(Record.at(b + 4).text());
            Oggetto->setText(Record.at(b + 5).text());
        } else {
            DescMitDest->setCaption(asterischi(23));
            Oggetto->setText(asterischi(36));
        }
        // The list is locked while the detail is open, so a double click cannot swap the
        // registration under the operator's hands. CmdAnnulla_Click, or a new search that finds
        // rows, unlocks it.
        Frame2->setEnabled(true);
        LwProtocolli->setEnabled(false);
    });
}

// ---------------------------------------------------------------- cancellation

void FrmCancProto::CmdCanc_Click()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    // The checks run in a fixed order: reason filled, reason known, registration shown, then the
    // confirmation. A failure at one of them returns before the server object is created.
    if (txtCodMotivoCanc->text().isEmpty()) {
        ui::msgBox(cancproto::MsgMotivoMancante);
        txtCodMotivoCanc->setFocus();
        return;
    }
    Procedura p(objectName(), QStringLiteral("CmdCanc_Click"));
    Variant motivo;
    p.passo([&] {
        // The code is looked up again because it can be typed without pressing Return, in which
        // case the description beside it may be empty or belong to an earlier code.
        TestoSQL = QStringLiteral("SELECT Tab_Descrizione FROM Tab_MOtivo_Cancella WHERE Tab_Codice='")
            + TestoLetterale(txtCodMotivoCanc->text()) + QStringLiteral("'");
        motivo = registration::leggiRiga(TestoSQL);
    });
    if (p.abbandonata())
        return;
    if (!motivo.isArray()) {
        ui::msgBox(cancproto::MsgMotivoInesistente);
        txtCodMotivoCanc->setFocus();
        return;
    }
    DescMotivoCanc->setCaption(motivo.at(motivo.lbound()).text());
    // Nothing is shown: there is no registration to send.
    if (vb::Trim(TxtEU->text()).isEmpty() || vb::Trim(txtNumeroProtocollo->text()).isEmpty()) {
        ui::msgBox(cancproto::MsgNessunProtocollo, ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }

    // A cancellation of the register cannot be undone: the operator confirms it.
    if (ui::msgBox(cancproto::msgConferma(TxtEU->text(), txtNumeroProtocollo->text()), ui::Buttons::YesNo,
                   ui::Icon::Question, {}, 2)
        != ui::Answer::Yes)
        return;

    // Only a Yes gets this far. Building the request now, and not before the question, leaves
    // gCondizione untouched when the operator declines.
    Variant richiesta = richiestaCancellazione(TxtEU->text(), txtNumeroProtocollo->text(), txtCodMotivoCanc->text(),
                                               TxtNote->text());
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Documenti"));
    // The server object serves a single call: a failed creation, an exception and a normal reply
    // all reset it, so none is left over for the next cancellation.
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(cancproto::MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    Variant risposta;
    try {
        // The pointer object lives only inside the try block, so it is already destroyed when the
        // handler below shows its message.
        PuntatoreAttesa attesa;
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_CANCELLA_PROTOCOLLO), richiesta);
    } catch (const std::exception& e) {
        // The error is put into its own variable first, so its number and text are at hand after
        // the server object has been released.
        const ErroreCorrente errore = erroreDa(e);
        gSrvProtocollo.Oggetto.reset();
        MostraMessaggio(cancproto::MsgErroreServer + QString::number(errore.numero) + QStringLiteral(" ")
                        + errore.descrizione);
        return;
    }
    gSrvProtocollo.Oggetto.reset();
    // Only a reply whose status reads 0 is a cancellation. The operator is told the status;
    // the server's own reason, when it gives one, goes to the log for the expert.
    const bool risposte = risposta.isArray() && risposta.ubound() >= risposta.lbound();
    // The order of the tests matters: the first element is read only when the reply is an array
    // that has one, and a blank element is ruled out before its status is judged, so an empty
    // reply does not pass for a success.
    const bool fatta = risposte && !risposta.at(risposta.lbound()).isBlank() && statoRiuscito(risposta.at(risposta.lbound()));
    if (!fatta) {
        // A reply that is not an array has no status element, so its own text is shown in its
        // place.
        const QString stato = risposte ? risposta.at(risposta.lbound()).text() : risposta.text();
        // The reason is the second element, which may be absent: with bounds 0 to 1 the test
        // holds, with the single element 0 to 0 it fails and nothing is logged.
        if (risposte && risposta.ubound() >= risposta.lbound() + 1
            && !vb::Trim(risposta.at(risposta.lbound() + 1).text()).isEmpty())
            ScriviLog(QStringLiteral("Cancellazione ") + txtNumeroProtocollo->text() + QStringLiteral(": ") + stato
                          + QStringLiteral(" ") + vb::Trim(risposta.at(risposta.lbound() + 1).text()),
                      QStringLiteral("CmdCanc_Click"), objectName(), false);
        MostraMessaggio(cancproto::MsgErroreServer + stato);
        return;
    }
    ui::msgBox(cancproto::MsgEffettuata);
    // The detail must be emptied before the new search: if cerca finds no rows it returns before
    // its own clearing, and the cancelled registration would stay on screen with the list locked.
    CmdAnnulla_Click();
    cerca();
}

// Leaves the detail without writing anything. The rows in the list are kept, so another
// registration can be opened at once.
void FrmCancProto::CmdAnnulla_Click()
{
    Pulisci_Campi();
    Frame2->setEnabled(false);
    LwProtocolli->setEnabled(true);
}

// ---------------------------------------------------------------- lookups

void FrmCancProto::R_MitDest_KeyPress(int& keyAscii)
{
    using namespace core;
    // The converted key goes back through the reference, so the box receives it too; only Return
    // starts the lookup.
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("R_MitDest_KeyPress"));
    p.passo([&] {
        const QString testo = R_MitDest->text();
        // This common beginning ends inside an open quote. Both statements that continue it must
        // start by closing that quote, as they do.
        const QString testa = QStringLiteral("SELECT tab_identificativo,Tab_denominazione FROM Tab_Rubrica WHERE Tab_EnteRubrica='")
            + TestoLetterale(gOperatore.Ente);
        // The text is tried as a code first. A name has no leading digits, so Val turns it into 0
        // and the statement looks for identifier 0.
        TestoSQL = testa + QStringLiteral("' and tab_identificativo=")
            + QString::number(static_cast<qint64>(vb::Val(testo)));
        const Variant perCodice = registration::leggiRiga(TestoSQL);
        // The search by name is passed as a function, which leaves it to decodifica whether that
        // second statement is run at all.
        corrispondenti_->decodifica(QStringLiteral("1"), perCodice, [&] {
            // The wildcard stands only at the end, so the text must be the beginning of the name,
            // not just a part of it.
            TestoSQL = testa + QStringLiteral("' and tab_denominazione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' ORDER BY Tab_Denominazione");
            return Risultato = registration::leggiRighe(TestoSQL);
        });
    });
}

void FrmCancProto::R_MitDest_DblClick()
{
    // A double click repeats the Return key through the same handler; the variable is needed
    // because the handler takes its key by reference.
    int invio = ui::key::Return;
    R_MitDest_KeyPress(invio);
}

void FrmCancProto::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] { corrispondenti_->scegli(); });
}

void FrmCancProto::ListDecod_KeyPress(int& keyAscii)
{
    // Return in the list counts as a double click; other keys do nothing here.
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

void FrmCancProto::ListDecod_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_LostFocus"));
    // Left without a choice: the field is emptied and the list stays until Esc or a pick.
    p.passo([&] {
        // The focus can also move after the list was hidden, for example by Esc; the field then
        // keeps what it holds.
        if (ListDecod->isHidden())
            return;
        R_MitDest->setText(QString());
        lblMitDest->setCaption(QString());
    });
}

void FrmCancProto::txtCodMotivoCanc_KeyPress(int& keyAscii)
{
    using namespace core;
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("txtCodMotivoCanc_KeyPress"));
    p.passo([&] {
        const QString testo = txtCodMotivoCanc->text();
        // Unlike the correspondent's identifier, the reason code is text, so it is compared in
        // quotes and as typed, without passing through Val.
        TestoSQL = QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_MOtivo_Cancella WHERE Tab_Codice='")
            + TestoLetterale(testo) + QStringLiteral("' order by Tab_Codice");
        // This replaces the rows of the last search in Risultato. The list does not suffer from
        // it: cerca has already put the texts in its items, and opening a row reads the
        // registration again.
        Risultato = registration::leggiRighe(TestoSQL);
        motivi_->decodifica(QStringLiteral("33"), Risultato, [&] {
            // The second attempt takes the same text as the beginning of a description and lists
            // the matches in alphabetical order.
            TestoSQL = QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_MOtivo_Cancella WHERE Tab_Descrizione LIKE '")
                + registration::contenuto(testo) + QStringLiteral("*' order by Tab_Descrizione");
            return Risultato = registration::leggiRighe(TestoSQL);
        });
    });
}

void FrmCancProto::txtCodMotivoCanc_DblClick()
{
    // As for the correspondent, the double click stands for Return and opens the same lookup.
    int invio = ui::key::Return;
    txtCodMotivoCanc_KeyPress(invio);
}

void FrmCancProto::List1_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("List1_DblClick"));
    p.passo([&] { motivi_->scegli(); });
}

void FrmCancProto::List1_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        List1_DblClick();
}

void FrmCancProto::List1_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("List1_LostFocus"));
    p.passo([&] {
        if (List1->isHidden())
            return;
        // The code goes together with its description: CmdCanc_Click stops on an empty code, so a
        // choice left open cannot reach the server as a reason.
        txtCodMotivoCanc->setText(QString());
        DescMotivoCanc->setCaption(QString());
    });
}

} // namespace velmo::maintenance
