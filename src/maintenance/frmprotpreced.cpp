/*
 * Lists the registrations of a period and shows the detail of the one double-clicked. The list
 * statement comes from QueryElenco, into which istruzioneElenco inserts the date limits; the first
 * activation runs it for the last 90 days and Command1_Click for a typed period.
 * LwPrecedenti_DblClick reads the chosen row again, fills the boxes, then loads the dossiers and
 * looks for linked registrations. The buttons work from the displayed boxes, including the
 * asterisks that mark a private subject. DatiElenco is one buffer shared by all these reads, so
 * its shape and content are those of the latest one.
 */
#include "maintenance/frmprotpreced.h"

#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/elencofascicoli.h"
#include "registration/fascicoli.h"
#include "registration/letture.h"
#include "registration/testisql.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velmo::maintenance {

namespace frmprotpreced_impl {

using namespace velmo::core;

// Where the ORDER BY clause of a statement begins, outside '...' texts; -1 when none.
qsizetype inizioOrdinamento(const QString& s)
{
    // The \G anchor ties the match to the offset passed to match, so the expression tests one
    // position and does not search ahead. Without it a hit further on, perhaps inside a quoted
    // text, would be credited to the current position. The \s+ accepts line breaks and repeated
    // spaces between the two words.
    static const QRegularExpression orderBy(QStringLiteral("\\GORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    bool inTesto = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'')) {
            inTesto = !inTesto; // a doubled quote closes and opens again
            continue;
        }
        // Nothing inside quotes can start the clause: in WHERE a='order by' the scan passes over
        // the whole text. The test on the letter O spares the regular expression at nearly every
        // other position.
        if (inTesto || (c != QLatin1Char('O') && c != QLatin1Char('o')))
            continue;
        // The left word boundary: a name such as TAB_ORDER followed by BY, or BORDER, must not
        // count as the clause. At position 0 there is no character before, hence the check on i.
        if (i > 0 && (s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == QLatin1Char('_')))
            continue;
        if (orderBy.match(s, i).hasMatch())
            return i;
    }
    // The first clause found outside quotes wins, even one inside a subquery, so a list statement
    // should carry ORDER BY only at its end.
    return -1;
}

// Gives an invalid QDate for text that is not a date, without a message. Callers that build a
// statement from it must have checked the text first.
QDate dataDigitata(const QString& testo)
{
    const auto d = vb::parseDate(vb::Trim(testo));
    return d ? d->date() : QDate();
}

QString asterischi(int n)
{
    return QString(n, QLatin1Char('*'));
}

} // namespace frmprotpreced_impl

QString protpreced::msgCancellato(const QString& tipo, const QString& numero)
{
    return QStringLiteral("Il Protocollo ") + tipo + numero + QStringLiteral(" risulta cancellato !");
}

// Puts the period between the conditions and the ordering, since SQL wants ORDER BY last. For
// "SELECT a FROM t WHERE b=1 ORDER BY c" the clause starts at position 26: the first 26 characters
// come first, then the two date conditions, then "ORDER BY c". The added text begins with AND, so
// the statement must already have a WHERE. Dates go between # signs with the month first, as
// Access SQL reads them, and both limits are included.
QString istruzioneElenco(const QString& queryElenco, const QDate& inizio, const QDate& fine)
{
    const qsizetype pos = frmprotpreced_impl::inizioOrdinamento(queryElenco);
    const QString testa = pos < 0 ? queryElenco : queryElenco.left(pos);
    const QString coda = pos < 0 ? QString() : queryElenco.mid(pos);
    return testa + QStringLiteral(" AND Tab_DataProtocollo>=#") + vb::dataMMGGAAAA(QDateTime(inizio, QTime(0, 0)))
        + QStringLiteral("# and Tab_DataProtocollo<=#") + vb::dataMMGGAAAA(QDateTime(fine, QTime(0, 0)))
        + QStringLiteral("# ") + coda;
}

FrmProtPreced::FrmProtPreced() : ui::Form(NomeFrmProtPreced)
{
    setCaption(QStringLiteral("Elenco Protocolli"));
    const int c = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    // Period and list.
    Label.add(2, new ui::Label(QString(), QStringLiteral("Visualizza i documenti protocollati tra il:"), this));
    // The numbers are keys used again by the layout and by the code that shows or hides Label 17
    // and Label 1; they follow no order on screen.
    Label.add(3, new ui::Label(QString(), QStringLiteral("ed il:"), this));
    Text1 = new ui::TextBox(QStringLiteral("Text1"), this);
    Text2 = new ui::TextBox(QStringLiteral("Text2"), this);
    for (ui::TextBox* t : {Text1, Text2}) {
        t->setMaxLength(10);
        t->setMaximumWidth(c * 8);
    }
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Aggiorna Elenco"), this);
    LwPrecedenti = new ui::ListView(QStringLiteral("LwPrecedenti"), this);
    LwPrecedenti->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 500);
    LwPrecedenti->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1400);
    LwPrecedenti->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1700);
    LwPrecedenti->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Data Ricezione"), 1700);
    LwPrecedenti->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Oggetto"), 6000);
    // Stays hidden until the first activation, which shows it before loading the rows.
    LwPrecedenti->setVisible(false);

    // Detail.
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    Label.add(4, new ui::Label(QString(), QStringLiteral("PROTOCOLLO"), PicCampi));
    TxtTipo = new ui::TextBox(QStringLiteral("TxtTipo"), PicCampi);
    txtNumeroProtocollo = new ui::TextBox(QStringLiteral("txtNumeroProtocollo"), PicCampi);
    StatoProto = new ui::Label(QStringLiteral("StatoProto"), QString(), PicCampi);
    QFont grassetto = StatoProto->font();
    grassetto.setBold(true);
    StatoProto->setFont(grassetto);
    Label.add(5, new ui::Label(QString(), QStringLiteral("del"), PicCampi));
    DataProtocollo = new ui::TEditBox(QStringLiteral("DataProtocollo"), PicCampi);
    Label.add(6, new ui::Label(QString(), QStringLiteral("Data Registrazione"), PicCampi));
    DataRegistrazione = new ui::TEditBox(QStringLiteral("DataRegistrazione"), PicCampi);
    Label.add(7, new ui::Label(QString(), QStringLiteral("Data Ricezione"), PicCampi));
    DataRicezione = new ui::TEditBox(QStringLiteral("DataRicezione"), PicCampi);
    Label.add(17, new ui::Label(QString(), QStringLiteral("Prot. Mittente"), PicCampi));
    ProtMittente = new ui::TextBox(QStringLiteral("ProtMittente"), PicCampi);
    Label.add(1, new ui::Label(QString(), QStringLiteral("del"), PicCampi));
    DProtMittente = new ui::TEditBox(QStringLiteral("DProtMittente"), PicCampi);
    // The date boxes share type, lock and width, so they are set up together; a new date box
    // belongs in this list.
    for (ui::TEditBox* d : {DataProtocollo, DataRegistrazione, DataRicezione, DProtMittente}) {
        d->setDataType(ui::TEditBox::Date);
        d->setLocked(true);
        d->setMaximumWidth(c * 8);
    }
    CodTipoDoc = new ui::TextBox(QStringLiteral("CodTipoDoc"), PicCampi);
    DescTipoDoc = new ui::Label(QStringLiteral("DescTipoDoc"), QString(), PicCampi);
    Label.add(8, new ui::Label(QString(), QStringLiteral("Tipo Documento"), PicCampi));
    CodiceMitDest = new ui::TextBox(QStringLiteral("CodiceMitDest"), PicCampi);
    DescMitDest = new ui::Label(QStringLiteral("DescMitDest"), QString(), PicCampi);
    Label.add(9, new ui::Label(QString(), QStringLiteral("Mitt./Destinatario"), PicCampi));
    for (ui::Label* l : {DescTipoDoc, DescMitDest})
        l->setBorderStyle(1);
    Oggetto = new ui::TextArea(QStringLiteral("Oggetto"), PicCampi);
    Label.add(10, new ui::Label(QString(), QStringLiteral("Oggetto"), PicCampi));
    Annotazioni = new ui::TextArea(QStringLiteral("Annotazioni"), PicCampi);
    Label.add(11, new ui::Label(QString(), QStringLiteral("A n n o t a z i o n i"), PicCampi));
    for (ui::TextArea* a : {Oggetto, Annotazioni}) {
        a->setLocked(true);
        a->setMaximumHeight(fontMetrics().lineSpacing() * 3 + 12);
    }
    // CodTipoDoc and CodiceMitDest are left out on purpose of behaviour, not by layout: they
    // accept typing because their KeyPress handlers look up the text when Return is pressed.
    for (ui::TextBox* t : {TxtTipo, txtNumeroProtocollo, ProtMittente})
        t->setLocked(true);
    TxtTipo->setMaximumWidth(c * 2 + 8);
    txtNumeroProtocollo->setMaximumWidth(c * 10);
    CodTipoDoc->setMaximumWidth(c * 4);
    CodiceMitDest->setMaximumWidth(c * 6);
    ProtMittente->setMaximumWidth(c * 10);
    // Numbers and dates are read whole: the boxes never shrink below their text.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtTipo, txtNumeroProtocollo, DataProtocollo, ProtMittente,
                                                      DataRegistrazione, DataRicezione, DProtMittente})
        w->setMinimumWidth(w->maximumWidth());
    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), PicCampi);
    LWClassifica->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Titolo"), 2400);
    LWClassifica->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Categoria"), 2400);
    LWClassifica->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Classe"), 2400);
    LWClassifica->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Fascicolo"), 2400);
    LWClassifica->setMaximumHeight(fontMetrics().lineSpacing() * 6 + 12);
    Label.add(12, new ui::Label(QString(), QStringLiteral("Classificazione"), PicCampi));

    CmdAllegati = new ui::CommandButton(QStringLiteral("CmdAllegati"), QStringLiteral("Visualizza allegati"), this);
    cmdDocum = new ui::CommandButton(QStringLiteral("cmdDocum"), QStringLiteral("Docum."), this);
    cmdCollega = new ui::CommandButton(QStringLiteral("cmdCollega"), QStringLiteral("Protocolli collegati"), this);
    cmdCollega->setToolTip(QStringLiteral("Protocollo Precedente"));
    cmdEsci = new ui::CommandButton(QStringLiteral("cmdEsci"), QStringLiteral("Esci"), this);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(Label(2));
    periodo->addWidget(Text1);
    periodo->addWidget(Label(3));
    periodo->addWidget(Text2);
    periodo->addWidget(Command1);
    periodo->addStretch(1);

    auto* campi = new QGridLayout(PicCampi);
    auto* intestazione = new QHBoxLayout;
    intestazione->addWidget(TxtTipo);
    intestazione->addWidget(txtNumeroProtocollo);
    intestazione->addWidget(Label(5));
    intestazione->addWidget(DataProtocollo);
    intestazione->addSpacing(c);
    intestazione->addWidget(StatoProto);
    intestazione->addStretch(1);
    campi->addWidget(Label(4), 0, 0);
    campi->addLayout(intestazione, 0, 1);
    auto* mittente = new QHBoxLayout;
    mittente->addWidget(ProtMittente);
    mittente->addWidget(Label(1));
    mittente->addWidget(DProtMittente);
    mittente->addStretch(1);
    mittente->addWidget(Label(6));
    mittente->addWidget(DataRegistrazione);
    mittente->addWidget(Label(7));
    mittente->addWidget(DataRicezione);
    campi->addWidget(Label(17), 1, 0);
    campi->addLayout(mittente, 1, 1);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(CodTipoDoc);
    tipo->addWidget(DescTipoDoc, 1);
    campi->addWidget(Label(8), 2, 0);
    campi->addLayout(tipo, 2, 1);
    auto* corrispondente = new QHBoxLayout;
    corrispondente->addWidget(CodiceMitDest);
    corrispondente->addWidget(DescMitDest, 1);
    campi->addWidget(Label(9), 3, 0);
    campi->addLayout(corrispondente, 3, 1);
    campi->addWidget(Label(10), 4, 0, Qt::AlignTop);
    campi->addWidget(Oggetto, 4, 1);
    campi->addWidget(Label(11), 5, 0, Qt::AlignTop);
    campi->addWidget(Annotazioni, 5, 1);
    campi->addWidget(Label(12), 6, 0, Qt::AlignTop);
    campi->addWidget(LWClassifica, 6, 1);
    campi->setColumnStretch(1, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(CmdAllegati);
    pulsanti->addWidget(cmdDocum);
    pulsanti->addWidget(cmdCollega);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdEsci);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodo);
    layout->addWidget(LwPrecedenti, 1);
    layout->addWidget(PicCampi);
    layout->addLayout(pulsanti);
    resize(c * 66, c * 46);

    // Enabled only by a double click on a registration that has links; until then there is nothing
    // to open.
    cmdCollega->setEnabled(false);
    // Hidden until an incoming registration is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{ProtMittente, DProtMittente, Label(17), Label(1)})
        w->setVisible(false);

    connect(Command1, &ui::CommandButton::Click, this, &FrmProtPreced::Command1_Click);
    connect(LwPrecedenti, &ui::ListView::DblClick, this, &FrmProtPreced::LwPrecedenti_DblClick);
    connect(cmdCollega, &ui::CommandButton::Click, this, &FrmProtPreced::cmdCollega_Click);
    connect(cmdDocum, &ui::CommandButton::Click, this, &FrmProtPreced::cmdDocum_Click);
    connect(CmdAllegati, &ui::CommandButton::Click, this, &FrmProtPreced::CmdAllegati_Click);
    connect(cmdEsci, &ui::CommandButton::Click, this, &FrmProtPreced::CmdEsci_Click);
    // These two handlers take the key by reference, so they can replace the typed character as
    // well as react to it.
    connect(CodTipoDoc, &ui::TextBox::KeyPress, this, &FrmProtPreced::CodTipoDoc_KeyPress);
    connect(CodiceMitDest, &ui::TextBox::KeyPress, this, &FrmProtPreced::CodiceMitDest_KeyPress);
}

// The first load happens here and not in the constructor, so QueryElenco can be set on the
// finished form before it is shown. It must hold its statement by the first activation.
void FrmProtPreced::Form_Activate()
{
    // Later activations (a modal child closing) change nothing.
    if (caricato_)
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { LwPrecedenti->setVisible(true); });
    p.passo([&] {
        const QDateTime oggi = vb::Today();
        // The default period is written into the boxes before the list is loaded, because
        // Carica_Elenco takes its limits from the boxes and has no parameters. The operator also
        // sees which period is listed.
        Text1->setText(vb::dataGGMMAAAA(vb::DateAdd(QStringLiteral("d"), -90, oggi)));
        Text2->setText(vb::dataGGMMAAAA(oggi));
    });
    p.passo([&] { Carica_Elenco(); });
    // Set after the steps, so the default dates and the first load are not repeated and a period
    // typed later is kept when a child window closes.
    caricato_ = true;
}

// Replaces the list and empties the detail boxes. It expects two valid dates in Text1 and Text2:
// the first activation writes them itself and Command1_Click checks them before calling.
void FrmProtPreced::Carica_Elenco()
{
    using namespace frmprotpreced_impl;
    core::Procedura p(objectName(), QStringLiteral("Carica_Elenco"));
    QString istruzione;
    p.passo([&] { istruzione = istruzioneElenco(QueryElenco, dataDigitata(Text1->text()), dataDigitata(Text2->text())); });
    // Overwrites the shared buffer with a two-dimensional result, field first and row second. The
    // fields must come in the order type, number, registration date, reception date, subject,
    // privacy flag, since the loop below goes by position.
    p.passo([&] { DatiElenco = registration::leggiRighe(istruzione); });
    p.passo([&] {
        // Emptied before the test for rows, so a period without registrations shows an empty list
        // instead of the previous one.
        LwPrecedenti->listItems().clear();
        if (!registration::haRighe(DatiElenco))
            return;
        // In the list a private subject is hidden from operators whose flag is exactly "N". The
        // other columns stay readable, so the row can still be recognised by type and number.
        const bool nascondi = core::gOperatore.AbilPrivacy == u"N";
        const int f = DatiElenco.lbound(1);
        int i = 0;
        for (int j = DatiElenco.lbound(2); j <= DatiElenco.ubound(2); ++j) {
            ++i;
            // Keys run K1, K2, K3 from a separate counter, independent of the array's lower bound.
            // The letter comes first because a list key in the Visual Basic manner may not be a
            // plain number.
            ui::ListItem* voce = LwPrecedenti->listItems().add(QStringLiteral("K%1").arg(i), DatiElenco.at(f, j).text());
            voce->setSubItem(1, DatiElenco.at(f + 1, j).text());
            voce->setSubItem(2, DatiElenco.at(f + 2, j).text());
            voce->setSubItem(3, DatiElenco.at(f + 3, j).text());
            // Field f+5 is only tested, never shown. The 40 asterisks are a fixed count, so they
            // do not give away the length of the subject.
            const bool riservato = nascondi && DatiElenco.at(f + 5, j).text() == u"S";
            voce->setSubItem(4, riservato ? asterischi(40) : DatiElenco.at(f + 4, j).text());
        }
    });
    p.passo([&] {
        // The old detail no longer belongs to the new list. Emptying the number makes consultabile
        // refuse documents and attachments, and emptying the type makes cmdCollega_Click ask for a
        // selection, until another row is double-clicked.
        for (ui::TextBox* t : {TxtTipo, txtNumeroProtocollo, static_cast<ui::TextBox*>(DataRegistrazione),
                               static_cast<ui::TextBox*>(DataRicezione), static_cast<ui::TextBox*>(DataProtocollo),
                               CodiceMitDest, ProtMittente, static_cast<ui::TextBox*>(DProtMittente), CodTipoDoc})
            t->setText(QString());
        StatoProto->setCaption(QString());
        // Back to the state set by the constructor: the sender's own number and date belong to
        // incoming registrations and none is shown now.
        for (QWidget* w : std::initializer_list<QWidget*>{ProtMittente, DProtMittente, Label(17), Label(1)})
            w->setVisible(false);
        DescMitDest->setCaption(QString());
        DescTipoDoc->setCaption(QString());
        Oggetto->setText(QString());
        Annotazioni->setText(QString());
    });
}

// Checks the period before any read. The tests run in order and stop at the first failure, so the
// operator gets one message at a time, with the focus on the box to correct.
void FrmProtPreced::Command1_Click()
{
    core::Procedura p(objectName(), QStringLiteral("Command1_Click"));
    p.passo([&] {
        const auto inizio = vb::parseDate(vb::Trim(Text1->text()));
        const auto fine = vb::parseDate(vb::Trim(Text2->text()));
        // Both texts are parsed before the first test, so the comparison of the two dates is
        // reached only when both hold a value. Equal dates pass: the same day in both boxes lists
        // that single day.
        if (!inizio) {
            ui::msgBox(protpreced::MsgDataInizio);
            Text1->setFocus();
        } else if (!fine) {
            ui::msgBox(protpreced::MsgDataFine);
            Text2->setFocus();
        } else if (fine->date() < inizio->date()) {
            ui::msgBox(protpreced::MsgFinePrimaInizio);
            Text2->setFocus();
        } else {
            Carica_Elenco();
        }
    });
}

// Loads the detail in dependent steps: read the row, fill the boxes, list the dossiers, look for
// links. The type and number are copied out of the list first and reused for the last query,
// because the buffer is overwritten by each read.
void FrmProtPreced::LwPrecedenti_DblClick()
{
    using namespace core;
    using namespace frmprotpreced_impl;
    // A double click on the empty list area can arrive with no rows at all; without this test the
    // fallback to the first item would have nothing to take.
    if (LwPrecedenti->listItems().count() == 0)
        return;
    Procedura p(objectName(), QStringLiteral("LwPrecedenti_DblClick"));
    QString tipo, numero;
    p.passo([&] {
        // With no selected row the first one is used; items are counted from 1.
        const ui::ListItem* voce = LwPrecedenti->selectedItem();
        if (!voce)
            voce = LwPrecedenti->listItems().item(1);
        tipo = voce->text();
        numero = voce->subItem(1);
        // Reads the registration afresh instead of trusting the list, which may be old by now.
        // Status "C" is excluded, so one cancelled since the list was loaded comes back without a
        // row and leads to the message below. The result is a one-dimensional row, unlike the list
        // that was in this buffer.
        DatiElenco = registration::leggiRiga(
            QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, ")
            + QStringLiteral("Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_StatoProtocollo, ")
            + QStringLiteral("Tab_Protocollo.Tab_DataRegistrazione, Tab_Protocollo.Tab_DataRicezione, ")
            + QStringLiteral("Tab_Protocollo.Tab_Intestatario, Tab_Rubrica.Tab_Denominazione, ")
            + QStringLiteral("Tab_Protocollo.Tab_Tipologia, Tab_TipoDocumento.Tab_Descrizione, ")
            + QStringLiteral("Tab_Protocollo.Tab_ProtDocArrivo, Tab_Protocollo.Tab_DataProtDocArrivo, ")
            + QStringLiteral("Tab_Protocollo.tab_oggetto, Tab_Protocollo.Tab_annotazioni, Tab_Protocollo.Tab_SoggPrivacy ")
            + QStringLiteral("FROM Tab_Rubrica INNER JOIN Tab_TipoDocumento INNER JOIN ")
            + QStringLiteral("Tab_Protocollo ON Tab_TipoDocumento.Tab_Codice = Tab_Protocollo.Tab_Tipologia ON ")
            + QStringLiteral("Tab_Rubrica.Tab_Identificativo = Tab_Protocollo.Tab_Intestatario AND Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente ")
            + QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and tab_protocollo.Tab_Ente='")
            + TestoLetterale(gOperatore.Ente) + QStringLiteral("' and tab_protocollo.Tab_TipoProtocollo='")
            + TestoLetterale(tipo) + QStringLiteral("' and tab_protocollo.Tab_NumeroProtocollo='")
            + TestoLetterale(numero) + QStringLiteral("'"));
    });
    // Tested outside the steps because a return inside a lambda would end just that step, and the
    // lines below would take an unread buffer for a missing registration.
    if (p.abbandonata())
        return;
    // The boxes are not touched yet, so a registration that cannot be read leaves the detail as it
    // was.
    if (!DatiElenco.isArray()) {
        ui::msgBox(protpreced::msgCancellato(tipo, numero), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    p.passo([&] {
        const Variant& r = DatiElenco;
        // Positions count from the lower bound and follow the SELECT above: 0 type, 1 number, 2
        // date, 3 status, up to 14 for the privacy flag. A column added in the middle of the
        // SELECT shifts every later index; adding it at the end shifts none.
        const int b = r.lbound();
        const auto campo = [&](int i) { return r.at(b + i).text(); };
        TxtTipo->setText(campo(0));
        StatoProto->setCaption(campo(3) == u"A" ? QStringLiteral("A T T I V O") : QStringLiteral("C A N C E L L A T O"));
        txtNumeroProtocollo->setText(campo(1));
        DataRegistrazione->setText(campo(4));
        DataRicezione->setText(campo(5));
        DataProtocollo->setText(campo(2));
        CodiceMitDest->setText(campo(6));
        // Read from the box filled a few lines above, so that box must be set first. Only type "E"
        // shows the number and date the sender gave the document; for others the controls and
        // their two labels are hidden.
        const bool entrata = TxtTipo->text() == u"E";
        for (QWidget* w : std::initializer_list<QWidget*>{ProtMittente, DProtMittente, Label(17), Label(1)})
            w->setVisible(entrata);
        if (entrata) {
            ProtMittente->setText(campo(10));
            DProtMittente->setText(campo(11));
        }
        CodTipoDoc->setText(campo(8));
        DescTipoDoc->setCaption(campo(9));
        // The detail is stricter than a plain "N" test: any flag other than "S" hides subject,
        // notes and correspondent's name. The subject's asterisks also act as a mark, since
        // consultabile recognises a private registration by the first ten of them. Fewer than ten
        // here would open its documents and attachments.
        if (campo(14) == u"S" && gOperatore.AbilPrivacy != u"S") {
            Oggetto->setText(asterischi(65));
            Annotazioni->setText(asterischi(47));
            DescMitDest->setCaption(asterischi(44));
        } else {
            Oggetto->setText(campo(12));
            Annotazioni->setText(campo(13));
            DescMitDest->setCaption(campo(7));
        }
    });
    // Comes after the boxes are filled because it takes the number from txtNumeroProtocollo, not
    // from a parameter.
    p.passo([&] { Carica_Fascicoli(); });
    p.passo([&] {
        // The type is compared as stored, a single letter.
        DatiElenco = registration::leggiRiga(
            QStringLiteral("SELECT top 1 Tab_Protocollo.Tab_NumeroProtocollo ")
            + QStringLiteral("FROM Tab_Protocollo INNER JOIN Tab_ProtocolliCollegati ON (Tab_Protocollo.Tab_NumeroProtocollo = Tab_ProtocolliCollegati.Tab_NumeroProtocollo) AND (Tab_Protocollo.Tab_TipoProtocollo = Tab_ProtocolliCollegati.Tab_TipoProtocollo) AND (Tab_Protocollo.Tab_Ente = Tab_ProtocolliCollegati.Tab_Ente) ")
            + QStringLiteral("WHERE tab_protocollo.Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' and tab_protocollo.Tab_TipoProtocollo='") + TestoLetterale(tipo)
            + QStringLiteral("' and tab_protocollo.Tab_NumeroProtocollo='") + TestoLetterale(numero) + QStringLiteral("'"));
        // One row is enough to know that links exist, so the query asks for the top 1 and only the
        // presence of a result is used. The button follows each double click, and goes off again
        // for a registration without links.
        cmdCollega->setEnabled(DatiElenco.isArray());
    });
}

// Shows the dossiers of the registration in the detail. The statement receives area and number but
// not the type, and its result replaces the shared buffer, so anything still needed from the
// previous read must be taken out first.
void FrmProtPreced::Carica_Fascicoli()
{
    core::Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    // Cleared in a step of its own before the read, so the rows of the previously shown
    // registration are gone before the new ones are fetched.
    p.passo([&] { LWClassifica->listItems().clear(); });
    p.passo([&] {
        DatiElenco = registration::leggiRighe(
            registration::istruzioneFascicoli(core::gOperatore.Ente, txtNumeroProtocollo->text()));
    });
    p.passo([&] { registration::mostraFascicoli(*LWClassifica, DatiElenco); });
}

// The common gate for documents and attachments. No registration on screen gives a silent refusal,
// a masked one a message.
bool FrmProtPreced::consultabile() const
{
    if (vb::Trim(txtNumeroProtocollo->text()).isEmpty())
        return false;
    // A subject masked by the detail's privacy rule.
    if (vb::Left(Oggetto->text(), 10) == frmprotpreced_impl::asterischi(10)) {
        ui::msgBox(protpreced::MsgRiservato);
        return false;
    }
    // The decision rests on the text on screen: 65 asterisks begin with ten and are refused, while
    // a subject shorter than ten characters can never match. A real subject starting with ten
    // asterisks would be refused as well.
    return true;
}

void FrmProtPreced::cmdCollega_Click()
{
    core::Procedura p(objectName(), QStringLiteral("cmdCollega_Click"));
    p.passo([&] {
        // A type of "E" or "U" in the box is the sign that a registration is loaded; Carica_Elenco
        // empties it. The privacy gate is not applied here, but the subject handed over is the
        // displayed one, so a masked subject arrives masked.
        const QString tipo = vb::Trim(TxtTipo->text());
        if (tipo != u"E" && tipo != u"U") {
            ui::msgBox(protpreced::MsgSelezionare);
            return;
        }
        registration::apriModale(QStringLiteral("FrmDetCollegati"), [&](ui::Form& collegati) {
            // Both values are set by property name before the window works on them. The first
            // joins type and number with a dash, for example "E-00000001234"; the receiving form
            // expects this shape.
            collegati.setMember("ProtocolloSelezionato", TxtTipo->text() + QStringLiteral("-") + txtNumeroProtocollo->text());
            collegati.setMember("OggettoSelezionato", Oggetto->text());
        });
    });
}

void FrmProtPreced::cmdDocum_Click()
{
    core::Procedura p(objectName(), QStringLiteral("cmdDocum_Click"));
    p.passo([&] {
        if (!consultabile())
            return;
        // Number and type come from the detail boxes and not from the row selected in the list,
        // which may have changed since the last double click.
        registration::apriDocumentiScannerizzati(txtNumeroProtocollo->text(), TxtTipo->text());
    });
}

void FrmProtPreced::CmdAllegati_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdAllegati_Click"));
    p.passo([&] {
        if (!consultabile())
            return;
        // The controls of the attachments form are reached by name, so a renamed control is not
        // caught by the compiler. TxtForm receives the name of this form in capitals.
        registration::apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& allegati) {
            allegati.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
            registration::scriviTesto(allegati, QStringLiteral("lblnumprot"), txtNumeroProtocollo->text());
            registration::scriviTesto(allegati, QStringLiteral("TxtForm"), QStringLiteral("FRMPROTPRECED"));
        });
    });
}

// Closing goes through a step like the other handlers, so all buttons of the form share the same
// handling.
void FrmProtPreced::CmdEsci_Click()
{
    core::Procedura p(objectName(), QStringLiteral("cmdEsci_Click"));
    p.passo([&] { Unload(); });
}

// Turns typed letters into capitals at each key and looks up the document type on Return. The text
// is tried as the start of a code, then as the start of a description; the first row found fills
// both code and description.
void FrmProtPreced::CodTipoDoc_KeyPress(int& keyAscii)
{
    using namespace core;
    keyAscii = ui::typedCapital(keyAscii);
    // All other keys stop here, after the conversion, so the database is read once per lookup and
    // not once per character.
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    p.passo([&] {
        // Passed through contenuto because it is placed between quotes in both statements below.
        const QString testo = registration::contenuto(CodTipoDoc->text());
        // The star is the Access wildcard for any run of characters. Typing "FA" finds codes that
        // begin with FA; descriptions are searched only when no code matches, so a code always
        // takes precedence. An empty box matches every code and gives the first type by
        // description.
        DatiElenco = registration::leggiRighe(
            QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice LIKE '") + testo
            + QStringLiteral("*' ORDER BY Tab_Descrizione"));
        if (!registration::haRighe(DatiElenco))
            DatiElenco = registration::leggiRighe(
                QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_descrizione LIKE '")
                + testo + QStringLiteral("*' ORDER BY Tab_Descrizione"));
        // Neither search matched: the box is emptied together with the description, so the two
        // never show a code and a name that do not belong together.
        if (!registration::haRighe(DatiElenco)) {
            CodTipoDoc->setText(QString());
            DescTipoDoc->setCaption(QString());
            return;
        }
        // With several matches the first by description is taken without asking; a longer text
        // narrows the choice.
        const int f = DatiElenco.lbound(1), r = DatiElenco.lbound(2);
        CodTipoDoc->setText(DatiElenco.at(f, r).text());
        DescTipoDoc->setCaption(DatiElenco.at(f + 1, r).text());
    });
}

// Looks up a correspondent of the operator's area on Return, by exact code first and by the start
// of the name after that.
void FrmProtPreced::CodiceMitDest_KeyPress(int& keyAscii)
{
    using namespace core;
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodiceMitDest_KeyPress"));
    p.passo([&] {
        const QString testo = CodiceMitDest->text();
        // The text stops before the closing quote of the area, which is why both continuations
        // start with a quote. Sharing it keeps the area condition in both searches.
        const QString testa = QStringLiteral("SELECT tab_identificativo,Tab_denominazione FROM Tab_Rubrica WHERE Tab_EnteRubrica='")
            + TestoLetterale(gOperatore.Ente);
        // The code is compared as a number, without quotes. Val reads the leading digits: "125"
        // searches for 125, while "ROSSI" becomes 0 and normally falls through to the search by
        // name. The conversion to an integer drops decimals and leaves nothing but digits and a
        // sign in the statement.
        DatiElenco = registration::leggiRiga(testa + QStringLiteral("' and tab_identificativo=")
                                             + QString::number(static_cast<qint64>(vb::Val(testo))));
        if (DatiElenco.isArray()) {
            const int b = DatiElenco.lbound();
            CodiceMitDest->setText(DatiElenco.at(b).text());
            DescMitDest->setCaption(DatiElenco.at(b + 1).text());
            return;
        }
        // The result changes shape here: the code search gives a single row, this one a table,
        // hence the different tests and the two indexes when reading it.
        DatiElenco = registration::leggiRighe(testa + QStringLiteral("' and tab_denominazione LIKE '")
                                              + registration::contenuto(testo)
                                              + QStringLiteral("*' ORDER BY Tab_Denominazione"));
        if (!registration::haRighe(DatiElenco)) {
            CodiceMitDest->setText(QString());
            DescMitDest->setCaption(QString());
            return;
        }
        // Of several names with the same beginning the first in alphabetical order is used, and
        // its code replaces the typed text.
        const int f = DatiElenco.lbound(1), r = DatiElenco.lbound(2);
        CodiceMitDest->setText(DatiElenco.at(f, r).text());
        DescMitDest->setCaption(DatiElenco.at(f + 1, r).text());
    });
}

} // namespace velmo::maintenance
