/*
 * Shows the registrations linked to a principal one and, on a double click, the detail of the
 * chosen row with its classification. The caller sets ProtocolloSelezionato and OggettoSelezionato
 * before the window is activated, and may put an area in the tag; Form_Activate then fills the
 * list. The double click takes type and number from the row, loads T0 to T7 and calls
 * Carica_Fascicoli, which reads the number back from T1. CmdDoc_Click also works from the boxes,
 * so they are the record of what is loaded. TestoSQL and Risultato are shared working values that
 * a later read overwrites.
 */
#include "maintenance/frmdetcollegati.h"

#include "core/decodifica.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/elencofascicoli.h"
#include "registration/fascicoli.h"
#include "registration/letture.h"
#include "registration/pannellocollegati.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::maintenance {

namespace frmdetcollegati_impl {

using namespace velmo::core;

// Locked against typing; the code can still set the text. The parent widget owns the box.
ui::TextBox* casella(const QString& nome, QWidget* parent)
{
    auto* t = new ui::TextBox(nome, parent);
    t->setLocked(true);
    return t;
}

// A stored date as "dd/mm/yyyy"; a text that is not a date stays as it is.
QString dataBreve(const Variant& v)
{
    // Blank and non-date values leave before CDate, which is therefore given nothing it cannot
    // convert. The date 5 March 2024 comes out as "05/03/2024".
    const QString testo = testoCampo(v);
    if (testo.trimmed().isEmpty() || !vb::IsDate(v))
        return testo;
    return vb::dataGGMMAAAA(vb::CDate(v));
}

} // namespace frmdetcollegati_impl

using namespace frmdetcollegati_impl;
using registration::haRighe;
using registration::leggiRiga;
using registration::leggiRighe;

// Builds the controls and connects them, but reads no data: that waits for Form_Activate, when the
// caller's values are in place.
FrmDetCollegati::FrmDetCollegati() : ui::Form(NomeFrmDetCollegati)
{
    setCaption(QStringLiteral("Elenco protocolli collegati"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    radice->setSpacing(6);

    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Documenti protocollati collegati al prot. N. "), this);
    QFont grassetto = Label4->font();
    grassetto.setBold(true);
    Label4->setFont(grassetto);
    radice->addWidget(Label4);
    Label1 = new ui::Label(QStringLiteral("Label1"), {}, this);
    Label1->setWordWrap(true);
    radice->addWidget(Label1);

    LWCollegati = new ui::ListView(QStringLiteral("LWCollegati"), this);
    LWCollegati->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 700);
    LWCollegati->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1700);
    LWCollegati->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1700);
    LWCollegati->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Mittente/Destinatario"), 6000);
    // Zero width keeps the privacy flag out of sight while the row still carries it as subitem 4.
    LWCollegati->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("privacy"), 0);
    LWCollegati->setMinimumHeight(140);
    radice->addWidget(LWCollegati, 1);

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Dettaglio del Documento Protocollato "), this);
    auto* g = new QGridLayout(Frame3);
    g->setHorizontalSpacing(8);
    T0 = casella(QStringLiteral("T0"), Frame3);
    T0->setFixedWidth(30);
    T1 = casella(QStringLiteral("T1"), Frame3);
    // Measured in the box's own font: room for the eleven digits of a registration number plus a
    // margin.
    T1->setFixedWidth(T1->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    T2 = casella(QStringLiteral("T2"), Frame3);
    T2->setFixedWidth(T2->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    T3 = casella(QStringLiteral("T3"), Frame3);
    T4 = casella(QStringLiteral("T4"), Frame3);
    // The subject may need several lines, hence a text area. It stands apart from the other boxes
    // and is cleared on its own in Form_Activate.
    T5 = new ui::TextArea(QStringLiteral("T5"), Frame3);
    T5->setLocked(true);
    T5->setFixedHeight(52);
    T6 = casella(QStringLiteral("T6"), Frame3);
    T7 = casella(QStringLiteral("T7"), Frame3);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Protocollo"), Frame3);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("del"), Frame3);
    Label14 = new ui::Label(QStringLiteral("Label14"), QStringLiteral("Tipo documento"), Frame3);
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Mittente"), Frame3);
    Label8 = new ui::Label(QStringLiteral("Label8"), QStringLiteral("Oggetto"), Frame3);
    Label9 = new ui::Label(QStringLiteral("Label9"), QStringLiteral("Dipartimento"), Frame3);
    Label10 = new ui::Label(QStringLiteral("Label10"), QStringLiteral("Ufficio"), Frame3);
    // Type, number, date and document type share a nested row across three grid columns, so their
    // fixed widths do not shape the columns used by the rows below.
    auto* numero = new QHBoxLayout;
    numero->addWidget(T0);
    numero->addWidget(T1);
    numero->addWidget(Label6);
    numero->addWidget(T2);
    numero->addSpacing(12);
    numero->addWidget(Label14);
    numero->addWidget(T3, 1);
    g->addWidget(Label5, 0, 0);
    g->addLayout(numero, 0, 1, 1, 3);
    g->addWidget(Label7, 1, 0);
    g->addWidget(T4, 1, 1, 1, 3);
    g->addWidget(Label8, 2, 0, Qt::AlignTop);
    g->addWidget(T5, 2, 1, 1, 3);
    g->addWidget(Label9, 3, 0);
    g->addWidget(T6, 3, 1);
    g->addWidget(Label10, 3, 2);
    g->addWidget(T7, 3, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Classificazione"), Frame3);
    g->addWidget(Label2, 4, 0, 1, 4);
    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), Frame3);
    LWClassifica->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Titolo"), 2600);
    LWClassifica->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Categoria"), 2600);
    LWClassifica->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Classe"), 2600);
    LWClassifica->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Fascicolo"), 2600);
    LWClassifica->setFixedHeight(90);
    g->addWidget(LWClassifica, 5, 0, 1, 4);
    CmdDoc = new ui::CommandButton(QStringLiteral("CmdDoc"), QStringLiteral("Visualizza documento scannerizzato"), Frame3);
    auto* doc = new QHBoxLayout;
    doc->addStretch(1);
    doc->addWidget(CmdDoc);
    g->addLayout(doc, 6, 0, 1, 4);
    radice->addWidget(Frame3);

    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    CmdEsci->setMinimumWidth(90);
    auto* piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(CmdEsci);
    radice->addLayout(piede);

    // The detail is tied to the double click; merely selecting a row leaves the boxes as they are.
    connect(LWCollegati, &ui::ListView::DblClick, this, &FrmDetCollegati::LWCollegati_DblClick);
    connect(CmdDoc, &ui::CommandButton::Click, this, &FrmDetCollegati::CmdDoc_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmDetCollegati::CmdEsci_Click);
    resize(820, 620);
}

FrmDetCollegati::~FrmDetCollegati() = default;

QString FrmDetCollegati::area() const
{
    // A caller can show another area by setting the tag; without one the operator's own area
    // applies. The value is returned raw, so a statement that quotes it must convert it, as
    // Form_Activate does.
    return tag().isEmpty() ? core::gOperatore.Ente : tag();
}

// Runs at each activation and starts over: the list and the text boxes are emptied before the
// links are read, so a detail loaded earlier has to be chosen again.
void FrmDetCollegati::Form_Activate()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        // For this one code the office goes by another caption; T7 is filled in the same way. The
        // label is not set back, so the change lasts as long as the window.
        if (gParametri.CodiceASL == u"391")
            Label10->setCaption(QStringLiteral("U. Operativa"));
    });
    p.passo([&] { Label4->setCaption(QStringLiteral("Documenti protocollati collegati al prot. N. ") + ProtocolloSelezionato); });
    // Trimmed before the cut, so leading blanks do not use up the 200 characters.
    p.passo([&] { Label1->setCaption(vb::Left(vb::Trim(OggettoSelezionato), 200)); });
    p.passo([&] {
        LWCollegati->listItems().clear();
        for (ui::TextBox* t : {T0, T1, T2, T3, T4, T6, T7})
            t->clear();
        T5->clear();
    });
    p.passo([&] {
        // The WHERE matches the principal on the plain link columns, and the join follows the
        // columns ending in C to the linked registration, so links are followed in that direction
        // alone. ProtocolloSelezionato holds the type in character 1, a separator, then the
        // number: "E 00000000123" gives "E" and "00000000123". Registrations in state 'C' are left
        // out, as are those whose correspondent has no entry in the area's directory. The order of
        // the selected columns is the one the loop below relies on.
        TestoSQL =
            QStringLiteral("SELECT distinct Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                           "Tab_Protocollo.Tab_DataProtocollo, Tab_Rubrica.Tab_Denominazione,Tab_soggPrivacy ")
            + QStringLiteral("FROM (Tab_ProtocolliCollegati INNER JOIN Tab_Protocollo ON (Tab_ProtocolliCollegati.Tab_Ente = "
                             "Tab_Protocollo.Tab_Ente) AND (Tab_ProtocolliCollegati.Tab_TipoProtocolloC")
            + QStringLiteral("= Tab_Protocollo.Tab_TipoProtocollo) AND (Tab_ProtocolliCollegati.Tab_NumeroProtocolloC = "
                             "Tab_Protocollo.Tab_NumeroProtocollo)) INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Intestatario ")
            + QStringLiteral("= Tab_Rubrica.Tab_Identificativo) AND (Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica) ")
            + QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and Tab_Protocollo.Tab_Ente='")
            + TestoLetterale(area()) + QStringLiteral("' ") + QStringLiteral("AND Tab_ProtocolliCollegati.Tab_TipoProtocollo='")
            + TestoLetterale(vb::Mid(ProtocolloSelezionato, 1, 1)) + QStringLiteral("' ")
            + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_NumeroProtocollo)='")
            + TestoLetterale(vb::Mid(ProtocolloSelezionato, 3, 12)) + QStringLiteral("'")
            + QStringLiteral(" ORDER BY  Tab_Protocollo.Tab_dataProtocollo");
    });
    p.passo([&] { Risultato = leggiRighe(TestoSQL); });
    p.passo([&] {
        // Leaves this step alone; with no links the list simply stays empty.
        if (!haRighe(Risultato))
            return;
        const int f = Risultato.lbound(1);
        const bool mascherato = gOperatore.AbilPrivacy == u"N";
        ContatoreRighe = 0;
        // The first dimension of the array is the column, the second the row. Both lower bounds
        // are asked for rather than taken as zero.
        for (int r = Risultato.lbound(2); r <= Risultato.ubound(2); ++r) {
            ++ContatoreRighe;
            const auto c = [&](int i) { return testoCampo(Risultato(f + i, r)); };
            // Keys run "K1", "K2" and so on; the letter is there because a list key may not be a
            // plain number. Restarting the count causes no duplicates, since the list was emptied
            // first.
            ui::ListItem* it =
                LWCollegati->listItems().add(QStringLiteral("K") + QString::number(ContatoreRighe), c(0));
            it->setSubItem(1, c(1));
            it->setSubItem(2, c(2));
            // The mask has a fixed length, so it does not reveal how long the name is. Type,
            // number and date stay readable.
            it->setSubItem(3, mascherato && c(4) == u"S" ? QString(22, QLatin1Char('*')) : c(3));
            it->setSubItem(4, c(4));
        }
    });
}

// Type and number come from columns that are never masked, so a row with a hidden name still finds
// its detail.
void FrmDetCollegati::LWCollegati_DblClick()
{
    using namespace core;
    if (LWCollegati->listItems().count() == 0)
        return;
    ui::ListItem* scelto = LWCollegati->selectedItem();
    if (!scelto)
        return;
    Procedura p(objectName(), QStringLiteral("LWCollegati_DblClick"));
    Variant riga;
    p.passo([&] {
        TestoSQL = registration::istruzioneDettaglioCollegato(area(), scelto->text(), scelto->subItem(1));
        riga = leggiRiga(TestoSQL);
    });
    // With no row read, or the procedure abandoned, the boxes keep what they showed before.
    if (!riga.isArray() || p.abbandonata())
        return;
    const int lb = riga.lbound();
    // The positions used below follow the columns of istruzioneDettaglioCollegato: 0 to 7 go to T0
    // to T7 in order, and 9 is the privacy flag. A change to that statement's columns must be
    // matched here.
    const auto c = [&](int i) { return testoCampo(riga(lb + i)); };
    p.passo([&] { T0->setText(c(0)); });
    p.passo([&] { T1->setText(c(1)); });
    p.passo([&] { T2->setText(dataBreve(riga(lb + 2))); });
    p.passo([&] { T3->setText(c(3)); });
    // Reads T0, so it has to come after the type is set. Any type other than "E" is labelled as
    // outgoing, with a recipient.
    p.passo([&] { Label7->setCaption(T0->text() == u"E" ? QStringLiteral("Mittente") : QStringLiteral("Destinatario")); });
    p.passo([&] {
        // Any right other than "S" hides the name and subject of a flagged registration. The stars
        // in T5 also serve as a signal: CmdDoc_Click looks for ten of them at the start, so the
        // mask must not become shorter than that.
        if (gOperatore.AbilPrivacy != u"S" && c(9) == u"S") {
            T4->setText(QString(44, QLatin1Char('*')));
            T5->setText(QString(91, QLatin1Char('*')));
        } else {
            T4->setText(c(4));
            T5->setText(c(5));
        }
    });
    p.passo([&] { T6->setText(c(6)); });
    p.passo([&] { T7->setText(c(7)); });
    // Comes after the boxes because it takes the number from T1.
    p.passo([&] { Carica_Fascicoli(); });
}

void FrmDetCollegati::Carica_Fascicoli()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    // Emptied before the read, so the classification of the previous registration is not left
    // beside the new detail.
    p.passo([&] { LWClassifica->listItems().clear(); });
    p.passo([&] { TestoSQL = registration::istruzioneFascicoli(area(), T1->text()); });
    // Replaces the rows of linked registrations held in Risultato; by now they have been copied
    // into the list.
    p.passo([&] { Risultato = leggiRighe(TestoSQL); });
    p.passo([&] { registration::mostraFascicoli(*LWClassifica, Risultato); });
}

void FrmDetCollegati::CmdDoc_Click()
{
    // An empty number means that no detail has been loaded, so there is nothing to open.
    if (T1->text().isEmpty())
        return;
    core::Procedura p(objectName(), QStringLiteral("CmdDoc_Click"));
    // The flag is not kept after the detail is loaded, so the masked subject stands in for it.
    // With the right "S" the text is not examined.
    if (core::gOperatore.AbilPrivacy != u"S" && T5->text().startsWith(QString(10, QLatin1Char('*')))) {
        p.passo([&] { ui::msgBox(MsgDocumentoNonAbilitato); });
        // Placed outside the step, so that it leaves the whole method and not just the message.
        return;
    }
    // The number comes first here and the type second, the reverse of
    // istruzioneDettaglioCollegato. The tag is passed as it is, without the fallback of area().
    p.passo([&] { registration::apriDocumentiScannerizzati(T1->text(), T0->text(), tag()); });
}

void FrmDetCollegati::CmdEsci_Click()
{
    Unload();
}

void FrmDetCollegati::Form_Unload(bool&)
{
    // The caller releases the instance after its modal display returns.
}

} // namespace velmo::maintenance
