/*
 * Builds the window for pending provisional e-mails, lists them in a grid and shows the chosen one
 * as plain text beside its registration fields. Loading copies the query result into the grid,
 * hidden columns included; moving in the grid copies the row into the detail fields and then has
 * the stored message read through the image server, staged as a file and parsed. From then on the
 * detail fields are the working state: the row key, the cancellation checks and the classification
 * window take type and number from them, not from the grid. The server objects, the update
 * condition and its outcome are globals shared through core, so a result has to be read before
 * another call replaces it.
 */
#include "documents/frmprotemail.h"

#include "core/caricadati.h"
#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "documents/posta.h"
#include "platform/system/system.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velmo::documents {

namespace protemail_impl {

constexpr int16_t OP_LEGGI_BLOB = 30002;

// The send date as the desk shows it: the part before the first "+", as a date when it
// reads as one.
QString dataInvio(const QString& testo)
{
    // Dropping the offset leaves the sender's own clock time, unconverted: "Tue, 05 Mar 2024
    // 10:15:00 +0100" becomes "Tue, 05 Mar 2024 10:15:00". A negative offset such as "-0500" stays
    // in the text, since "-" may also separate the parts of a date.
    const QString prima = vb::Trim(testo.section(QLatin1Char('+'), 0, 0));
    // Three readings are tried in turn and the first that succeeds wins: the general parser, then
    // the mail format, then ISO.
    std::optional<QDateTime> d = vb::parseDate(prima);
    if (!d) {
        const QDateTime rfc = QDateTime::fromString(prima, Qt::RFC2822Date);
        if (rfc.isValid())
            d = rfc;
    }
    if (!d) {
        const QDateTime iso = QDateTime::fromString(prima, Qt::ISODate);
        if (iso.isValid())
            d = iso;
    }
    // Here "mmm" is the month's short name, while "mm" after "hh" means minutes. Text that no
    // reading accepts is shown as it stands, without what followed the "+".
    return d ? vb::Format(Variant(*d), QStringLiteral("ddd, dd mmm yyyy hh:mm:ss")) : prima;
}

} // namespace protemail_impl

QString FrmProtEmail::cartellaTemp()
{
    // Gives the path without creating the folder; leggiMessaggio does that just before it writes.
    return QDir(system::programFolder()).filePath(QStringLiteral("temp"));
}

FrmProtEmail::FrmProtEmail() : ui::Form(NomeFrmProtEmail)
{
    // The order matters: the control pointers have no initial value in the class, so connecting
    // them before costruisci has created the controls would use garbage addresses.
    costruisci();
    collega();
}

FrmProtEmail::~FrmProtEmail() = default;

void FrmProtEmail::costruisci()
{
    setCaption(QStringLiteral("Protocollazione Definitiva delle Email"));
    const int c = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    flxProtEml = new ui::FlexGrid(QStringLiteral("flxProtEml"), this);
    // The eight columns follow the order of the SELECT in cbcarica_Click, and
    // flxProtEml_RowColChange reads them by index. A change to one of the three places needs the
    // same change in the other two. Row 0 holds the headings, so messages start at row 1.
    flxProtEml->setCols(8);
    flxProtEml->setRows(1);
    flxProtEml->setFixedRows(1);
    flxProtEml->setFixedCols(0);
    const char* intestazioni[] = {"Num Eml", "Data", "Mittente", "Oggetto", "Tipo Pr", "Data Pr", "Tipo Doc", "Desc Doc"};
    // Width 0 hides a column but keeps its text: the provisional number, the type, the
    // registration date and the document type travel with the row this way.
    const int larghezze[] = {0, 2600, 3400, 6000, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        flxProtEml->setTextMatrix(0, i, QString::fromLatin1(intestazioni[i]));
        flxProtEml->setColWidth(i, larghezze[i]);
    }

    cbcarica = new ui::CommandButton(QStringLiteral("cbcarica"), QStringLiteral("Carica Email"), this);
    cbprotocolla = new ui::CommandButton(QStringLiteral("cbprotocolla"), QStringLiteral("Protocolla"), this);
    cbcancella = new ui::CommandButton(QStringLiteral("cbcancella"), QStringLiteral("Cancella "), this);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Classifica"), this);
    Command1->setToolTip(QStringLiteral("Effettua la classificazione del documento protocollato"));
    Cb_chiudi = new ui::CommandButton(QStringLiteral("Cb_chiudi"), QStringLiteral("Chiudi"), this);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio e-mail"), this);
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), Frame1);
    // Disabling the container disables every field inside it, so nothing can be typed until a grid
    // row has been chosen.
    PicCampi->setEnabled(false);
    // The width is counted in "W" characters of the window's font; 0 means no limit, and the
    // layout may stretch the box.
    auto testo = [&](const char* nome, int caratteri) {
        auto* t = new ui::TextBox(QString::fromLatin1(nome), PicCampi);
        if (caratteri > 0)
            t->setMaximumWidth(c * caratteri);
        return t;
    };
    auto data = [&](const char* nome) {
        auto* t = new ui::TEditBox(QString::fromLatin1(nome), PicCampi);
        t->setDataType(ui::TEditBox::Date);
        t->setMaximumWidth(c * 8);
        return t;
    };
    // The border is more than decoration: SvuotaCampi recognises a label that shows a value by its
    // border style and leaves borderless captions alone. A value label created without it would
    // keep the previous message's text.
    auto valore = [&](const char* nome) {
        auto* l = new ui::Label(QString::fromLatin1(nome), QString(), PicCampi);
        l->setBorderStyle(1);
        return l;
    };
    auto etichetta = [&](const QString& testo) { return new ui::Label(QString(), testo, PicCampi); };
    txtNumeroProtocollo = testo("txtNumeroProtocollo", 7);
    txtNumeroProtocollo->setLocked(true);
    TipoProto = valore("TipoProto");
    TipoProto->setMinimumWidth(c * 6);
    DataRegistrazione = data("DataRegistrazione");
    DataRegistrazione->setLocked(true);
    // No Date type is set here, because dataInvio yields a weekday and a time, or even the raw
    // text when the date can't be read.
    Txtdate = new ui::TEditBox(QStringLiteral("Txtdate"), PicCampi);
    Txtdate->setLocked(true);
    Txtdate->setMinimumWidth(c * 17);
    txtfrom = testo("txtfrom", 0);
    txtfrom->setLocked(true);
    Txtsubj = testo("Txtsubj", 0);
    txtMitNuovo = testo("txtMitNuovo", 6);
    DescMit = valore("DescMit");
    CmdMitt = new ui::CommandButton(QStringLiteral("CmdMitt"), QStringLiteral("Cod. Mittente"), PicCampi);
    CodTipoDoc = testo("CodTipoDoc", 4);
    DescTipoDoc = valore("DescTipoDoc");
    ProtoGenerale = testo("ProtoGenerale", 9);
    ProtoGenerale->setLocked(true);
    txtDataProtocollo = data("txtDataProtocollo");
    txtDataProtocollo->setLocked(true);
    Text1 = testo("Text1", 10);
    Text2 = new ui::TextBox(QStringLiteral("Text2"), PicCampi);
    Text2->setMaximumWidth(c * 8);
    labelaprieml = new ui::Label(QStringLiteral("labelaprieml"), QStringLiteral("Visualizza E-mail"), PicCampi);
    OLEOutlook = new ui::TextArea(QStringLiteral("OLEOutlook"), PicCampi);
    OLEOutlook->setLocked(true);
    OLEOutlook->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    // A child of the window and not of PicCampi, outside the layouts and hidden at first. The
    // typewriter hint makes Qt pick another fixed-pitch font where Courier New is absent, which
    // keeps columns aligned.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    ListDecod->setFont(fisso);
    ListDecod->hide();

    auto* campi = new QGridLayout(PicCampi);
    int r = 0;
    // Puts the given widgets side by side on the next grid row and pushes them left with a
    // stretch; r moves on by one each time.
    auto riga = [&](std::initializer_list<QWidget*> w) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            h->addWidget(x);
        h->addStretch(1);
        campi->addLayout(h, r++, 0);
    };
    riga({etichetta(QStringLiteral("Provvisorio")), txtNumeroProtocollo, etichetta(QStringLiteral("Tipo Protocollo")),
          TipoProto, etichetta(QStringLiteral("Registrato il")), DataRegistrazione,
          etichetta(QStringLiteral("Data Invio Email")), Txtdate});
    auto* mittente = new QHBoxLayout;
    mittente->addWidget(etichetta(QStringLiteral("Mittente")));
    mittente->addWidget(txtfrom, 1);
    campi->addLayout(mittente, r++, 0);
    auto* oggetto = new QHBoxLayout;
    oggetto->addWidget(etichetta(QStringLiteral("Oggetto")));
    oggetto->addWidget(Txtsubj, 1);
    campi->addLayout(oggetto, r++, 0);
    auto* corrispondente = new QHBoxLayout;
    corrispondente->addWidget(CmdMitt);
    corrispondente->addWidget(txtMitNuovo);
    corrispondente->addWidget(DescMit, 1);
    campi->addLayout(corrispondente, r++, 0);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(etichetta(QStringLiteral("Tipo Documento")));
    tipo->addWidget(CodTipoDoc);
    tipo->addWidget(DescTipoDoc, 1);
    campi->addLayout(tipo, r++, 0);
    riga({etichetta(QStringLiteral("Generale")), ProtoGenerale, etichetta(QStringLiteral("Data Protocollo")),
          txtDataProtocollo, etichetta(QStringLiteral("Riferimento documento mittente -- ")),
          etichetta(QStringLiteral("Prot. N.")), Text1, etichetta(QStringLiteral("del")), Text2});
    campi->addWidget(labelaprieml, r++, 0);
    // r is deliberately not advanced here: six rows of fields and the label have taken 0 to 6, so
    // the viewer sits on row 7 and the next line must give the stretch to that same row.
    campi->addWidget(OLEOutlook, r, 0);
    campi->setRowStretch(r, 1);
    auto* cornice = new QVBoxLayout(Frame1);
    cornice->addWidget(PicCampi);

    auto* l = new QVBoxLayout(this);
    // The factors 2 here and 5 for the detail frame share out the height that the button row
    // leaves, so the message gets the larger part.
    l->addWidget(flxProtEml, 2);
    auto* bottoni = new QHBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(cbcarica), static_cast<QWidget*>(cbprotocolla),
                       static_cast<QWidget*>(cbcancella), static_cast<QWidget*>(Command1)})
        bottoni->addWidget(b);
    bottoni->addStretch(1);
    bottoni->addWidget(Cb_chiudi);
    l->addLayout(bottoni);
    l->addWidget(Frame1, 5);
    resize(1100, 760);

    // Has to come after the fields exist, since each entry stores their pointers. Entry "1" ties
    // the correspondent's code to its description, entry "2" the document type to its own.
    decodifica_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    decodifica_->registra({QStringLiteral("1"), txtMitNuovo, DescMit, core::FormatoRiga{5, 40}, 1.0, 10});
    decodifica_->registra({QStringLiteral("2"), CodTipoDoc, DescTipoDoc, core::FormatoRiga{3, 40}, 1.0, 10});
}

void FrmProtEmail::collega()
{
    // With this as context object, Qt drops the connections when the window is destroyed, so no
    // lambda runs on a dead object. The key and cancel arguments are passed on by reference, which
    // lets a handler alter the key or refuse to leave the field.
    connect(cbcarica, &ui::CommandButton::Click, this, [this] { cbcarica_Click(); });
    connect(cbprotocolla, &ui::CommandButton::Click, this, [this] { cbprotocolla_Click(); });
    connect(cbcancella, &ui::CommandButton::Click, this, [this] { cbcancella_Click(); });
    connect(Command1, &ui::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(CmdMitt, &ui::CommandButton::Click, this, [this] { CmdMitt_Click(); });
    connect(Cb_chiudi, &ui::CommandButton::Click, this, [this] { Cb_chiudi_Click(); });
    connect(flxProtEml, &ui::FlexGrid::RowColChange, this, [this] { flxProtEml_RowColChange(); });
    connect(txtMitNuovo, &ui::TextBox::KeyPress, this, [this](int& k) { txtMitNuovo_KeyPress(k); });
    connect(txtMitNuovo, &ui::TextBox::DblClick, this, [this] { txtMitNuovo_DblClick(); });
    connect(txtMitNuovo, &ui::TextBox::Validate, this, [this](bool& c) { txtMitNuovo_Validate(c); });
    connect(CodTipoDoc, &ui::TextBox::KeyPress, this, [this](int& k) { CodTipoDoc_KeyPress(k); });
    connect(CodTipoDoc, &ui::TextBox::DblClick, this, [this] { CodTipoDoc_DblClick(); });
    connect(CodTipoDoc, &ui::TextBox::Validate, this, [this](bool& c) { CodTipoDoc_Validate(c); });
    connect(ListDecod, &ui::ListBox::DblClick, this, [this] { ListDecod_DblClick(); });
    connect(ListDecod, &ui::ListBox::KeyPress, this, [this](int& k) { ListDecod_KeyPress(k); });
    connect(ListDecod, &ui::ListBox::LostFocus, this, [this] { ListDecod_LostFocus(); });
}

void FrmProtEmail::Form_Activate()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        const Variant r = Caricadati(
            QStringLiteral("PROTOCOLLO"),
            QStringLiteral("SELECT Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_Dipartimenti.Dipa_CodDipartimento, "
                           "Tab_Dipartimenti.Dipa_Denominazione FROM Tab_Uffici INNER JOIN Tab_Dipartimenti ON "
                           "Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento WHERE tab_ente='")
                + TestoLetterale(gOperatore.Ente) + QStringLiteral("' AND tab_ufficio='") + TestoLetterale(gOperatore.Ufficio)
                + QStringLiteral("'"),
            gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        // The result is indexed by column first and record second, so 2 is the third selected
        // column, the department code, of the first record. If the office isn't found,
        // CodiceSedeRicezione keeps the value it had.
        if (r.isArray() && r.dimensions() == 2 && r.ubound(2) >= r.lbound(2))
            CodiceSedeRicezione = r.at(2, r.lbound(2));
    });
    for (int i : {0, 4, 5, 6, 7})
        flxProtEml->setColWidth(i, 0);
}

void FrmProtEmail::cbcarica_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("cbcarica_Click"));
    p.passo([&] {
        cbcancella->setEnabled(true);
        cbprotocolla->setEnabled(true);
        // Only rows of the operator's own Tab_Ente that are in state "A" and have no general
        // number are listed. The inner join also leaves out a message whose type has no entry in
        // Tab_TipoDocumento.
        const Variant r = Caricadati(
            QStringLiteral("PROTOCOLLO"),
            QStringLiteral("SELECT Tab_ProtocEmailProvvis.Tab_NumeroProtocolloProvv, Tab_ProtocEmailProvvis.Tab_DataInvioEml, "
                           "Tab_ProtocEmailProvvis.Tab_Intestatario, Tab_ProtocEmailProvvis.Tab_Oggetto, "
                           "Tab_ProtocEmailProvvis.Tab_TipoProtocollo, Tab_ProtocEmailProvvis.Tab_DataProtocollo, "
                           "Tab_ProtocEmailProvvis.Tab_Tipologia, Tab_TipoDocumento.Tab_Descrizione "
                           "FROM Tab_ProtocEmailProvvis INNER JOIN Tab_TipoDocumento ON "
                           "Tab_ProtocEmailProvvis.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice "
                           "WHERE Tab_ProtocEmailProvvis.Tab_StatoProtocollo='A' AND Tab_ProtocEmailProvvis.Tab_Ente='")
                + TestoLetterale(gOperatore.Ente) + QStringLiteral("' AND Tab_ProtocEmailProvvis.Tab_ProtocolloGenerale Is Null"),
            gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        // Cutting back to the heading row first removes the old list even when the query returns
        // nothing.
        flxProtEml->setRows(1);
        if (r.isArray() && r.dimensions() == 2) {
            for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
                // Works for any lower bound: with records 0 to 2 the first goes to row 1 and the
                // last to row 3, and the grid grows to four rows including the headings.
                const int riga = i - r.lbound(2) + 1;
                flxProtEml->setRows(riga + 1);
                for (int c = 0; c < 8; ++c)
                    flxProtEml->setTextMatrix(riga, c, testoCampo(r.at(r.lbound(1) + c, i)));
            }
        }
    });
    // Stands outside the step, so it also runs when the result was empty.
    cbcarica->setEnabled(false);
}

void FrmProtEmail::SvuotaCampi()
{
    // The search is recursive, so fields added later inside PicCampi are emptied too, the final
    // protocol number among them.
    for (QWidget* w : PicCampi->findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<ui::TextBox*>(w))
            t->clear();
        else if (auto* l = qobject_cast<ui::Label*>(w); l && l->borderStyle() != 0)
            l->setCaption(QString());
        else if (auto* o = qobject_cast<ui::OptionButton*>(w))
            o->setChecked(false);
    }
    OLEOutlook->clear();
    // Reset together with the viewer, so that messaggio() doesn't go on returning the previous
    // message when the next read fails. The staged files stay recorded in scritti_, because they
    // still have to be removed on closing.
    messaggio_ = MessaggioEml{};
}

void FrmProtEmail::flxProtEml_RowColChange()
{
    using namespace core;
    const int riga = flxProtEml->row();
    // Row 0 is the headings, and while the list is being rebuilt the current row may lie past the
    // end.
    if (riga < 1 || riga >= flxProtEml->rows())
        return;
    Procedura p(objectName(), QStringLiteral("flxProtEml_RowColChange"));
    p.passo([&] {
        // Clearing comes first because later steps can stop early: whatever isn't filled below is
        // then empty and not left over from another message.
        SvuotaCampi();
        PicCampi->setEnabled(true);
        txtNumeroProtocollo->setText(flxProtEml->textMatrix(riga, 0));
        Txtdate->setText(protemail_impl::dataInvio(flxProtEml->textMatrix(riga, 1)));
        txtfrom->setText(flxProtEml->textMatrix(riga, 2));
        Txtsubj->setText(flxProtEml->textMatrix(riga, 3));
        DataRegistrazione->setText(flxProtEml->textMatrix(riga, 5));
        // Other methods get the code back from the first letter, "ENTRATA" giving "E". For another
        // type the caption stays empty, and cbcancella_Click treats that as no message chosen.
        if (flxProtEml->textMatrix(riga, 4) == u"E")
            TipoProto->setCaption(QStringLiteral("ENTRATA"));
        // The protocol date comes from the server's clock, not the workstation's. Without it the
        // step ends here: the return leaves the lambda, and the message isn't read.
        const auto ora = orologioServer();
        if (!ora) {
            ui::msgBox(posta::MsgOrologio);
            return;
        }
        txtDataProtocollo->setText(vb::dataGGMMAAAA(*ora));
        CodTipoDoc->setText(flxProtEml->textMatrix(riga, 6));
        // The description came with the list through the join, so no further lookup is needed.
        DescTipoDoc->setCaption(flxProtEml->textMatrix(riga, 7));
        leggiMessaggio(flxProtEml->textMatrix(riga, 0), riga);
    });
}

void FrmProtEmail::leggiMessaggio(const QString& provvisorio, int riga)
{
    using namespace core;
    // The number goes into the SQL without quotes, so only 1 to 15 digits are accepted; an empty
    // cell or "12a" ends the read quietly with an empty viewer.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,15}$"));
    if (!numero.match(provvisorio).hasMatch())
        return;
    // The message of this area and type: provisional numbers are the area's own.
    Variant parametri = Variant::list(
        {QStringLiteral("PROTOCOLLO"),
         QStringLiteral("select Tab_email from Tab_ProtocEmailProvvis where Tab_NumeroProtocolloProvv = ") + provvisorio
             + QStringLiteral(" and Tab_Ente = '") + TestoLetterale(gOperatore.Ente)
             + QStringLiteral("' and Tab_TipoProtocollo = '") + TestoLetterale(flxProtEml->textMatrix(riga, 4))
             + QStringLiteral("'"),
         Variant::integer(1), Variant()});
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Email"), QStringLiteral("Attendere.lettura su remoto in corso"));
    // The object is created anew for each read and released on every way out below, so no call
    // depends on a connection left by an earlier one.
    if (!CreaOggettoOle(gSrvImmagini.ProgID, gSrvImmagini.Oggetto)) {
        gSrvImmagini.Oggetto.reset();
        ui::msgBox(posta::MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    Variant risposta;
    try {
        risposta = gSrvImmagini.Oggetto->Elabora(Variant::integer(protemail_impl::OP_LEGGI_BLOB), parametri);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        gSrvImmagini.Oggetto.reset();
        MostraMessaggio(protemail::MsgErroreLettura + QString::number(errore.numero) + QStringLiteral(" ")
                        + errore.descrizione);
        return;
    }
    gSrvImmagini.Oggetto.reset();
    // The first element is the outcome: 0 goes on, 1 shows the server's text in a critical box,
    // anything higher is reported as a refusal. A reply that isn't an array counts as 2, and since
    // it has no text the number itself is shown.
    const int stato = risposta.isArray() ? static_cast<int>(vb::Val(risposta.at(risposta.lbound()))) : 2;
    if (stato > 1) {
        // The server's own words, as every blob read tells a refusal.
        const QString motivo = risposta.isArray() && risposta.ubound() >= 1 ? risposta.at(1).text() : QString();
        MostraMessaggio(protemail::MsgErroreLetturaStato + (motivo.isEmpty() ? QString::number(stato) : motivo));
        return;
    }
    if (stato == 1) {
        ui::msgBox(risposta.ubound() >= 1 ? risposta.at(1).text() : QString(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // A reply without bytes in its third element isn't an error: it becomes an empty array, an
    // empty file is written (0 bytes written equals size 0) and an empty message is parsed.
    const QByteArray dati = risposta.ubound() >= 2 && risposta.at(2).isByteArray() ? risposta.at(2).toBytes()
                                                                                   : QByteArray();
    // The desk's own copy of the message; a failure to write it leaves the viewer empty.
    QDir().mkpath(cartellaTemp());
    // Named after the grid row, so row 3 always gives "msg3.eml". Choosing that row again, or
    // another message that lands there after a reload, overwrites the file, and the set keeps its
    // path once.
    const QString file = QDir(cartellaTemp()).filePath(QStringLiteral("msg%1.eml").arg(riga));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dati) != dati.size()) {
        ScriviTrace(QStringLiteral("Scrittura non riuscita: ") + file, QStringLiteral("leggiMessaggio"), objectName());
        return;
    }
    f.close();
    scritti_.insert(file);
    // Parsed from the bytes in memory, not read back from the file.
    messaggio_ = leggiMessaggioEml(dati);
    OLEOutlook->setText(testoMostrato(messaggio_));
}

void FrmProtEmail::cbcancella_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("cbcancella_Click"));
    p.passo([&] {
        // Column 0 is the hidden number column, so a current column of 0 is taken to mean that
        // nothing has been chosen.
        if (flxProtEml->col() == 0) {
            ui::msgBox(protemail::MsgScegliDaCancellare);
            return;
        }
        cbprotocolla->setEnabled(false);
        if (!ProtoGenerale->text().isEmpty()) {
            ui::msgBox(protemail::MsgNonCancellabile);
            // Undoes the disabling above, since the refusal leaves the message as it was. Once the
            // cancellation window is opened the button stays off.
            cbprotocolla->setEnabled(true);
            return;
        }
        if (!vb::Trim(TipoProto->caption()).isEmpty()) {
            // Inside an MDI host the window opens as one of its children; otherwise it stands
            // alone. There release() is essential, because show() returns at once and the
            // unique_ptr would destroy the window at the end of the branch.
            if (ui::MdiHost* host = ui::MdiHost::of(this))
                host->openChild(QStringLiteral("frmProtEmailCanc"));
            else if (auto canc = ui::createForm(QStringLiteral("frmProtEmailCanc")))
                canc.release()->show(); // deletes itself when it closes
            return;
        }
        ui::msgBox(protemail::MsgScegliDaCancellare);
    });
}

void FrmProtEmail::Command1_Click()
{
    using namespace core;
    // Classification applies to a final registration, so without a general number the click does
    // nothing.
    if (vb::Trim(ProtoGenerale->text()).isEmpty())
        return;
    Procedura p(objectName(), QStringLiteral("Command1_Click"));
    p.passo([&] {
        auto f = ui::createForm(QStringLiteral("FrmClassifica"));
        if (!f)
            return;
        // The names must match the text boxes of FrmClassifica: one that isn't found is skipped
        // without a message. The type is passed as one letter, "E" for "ENTRATA".
        const std::pair<const char*, QString> valori[] = {{"TxtTipoProtocollo", vb::Left(TipoProto->caption(), 1)},
                                                          {"txtNumProtocollo", ProtoGenerale->text()},
                                                          {"Text1", QStringLiteral("Modificabile")}};
        for (const auto& [nome, testo] : valori)
            if (auto* t = f->control<ui::TextBox>(QString::fromLatin1(nome)))
                t->setText(testo);
        f->showModal();
    });
}

void FrmProtEmail::CmdMitt_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdMitt_Click"));
    p.passo([&] {
        auto f = ui::createForm(QStringLiteral("frmMittLight"));
        if (!f)
            return;
        // Must be set before showModal, which doesn't return until the window is closed.
        f->setMember("FormChiamante", QStringLiteral("FrmProtEmail"));
        f->showModal();
    });
}

void FrmProtEmail::cancellaFileScritti()
{
    // Only what this desk staged: another window's files in "temp" are not its own.
    for (const QString& f : std::as_const(scritti_))
        QFile::remove(f);
    // Emptying the set makes a second call harmless.
    scritti_.clear();
}

void FrmProtEmail::Cb_chiudi_Click()
{
    // Does no cleanup of its own: that belongs to Form_Unload, so that closing the window by other
    // means gets it as well.
    Unload();
}

void FrmProtEmail::Form_Unload(bool& /*cancel*/)
{
    // The cancel argument is left alone, so this window never refuses to close.
    cancellaFileScritti();
    core::gSrvGenerale.Oggetto.reset();
    core::gSrvProtocollo.Oggetto.reset();
    core::gSrvImmagini.Oggetto.reset();
}

std::optional<QString> FrmProtEmail::filtroProvvisorio() const
{
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,15}$"));
    const QString n = txtNumeroProtocollo->text().trimmed();
    if (!numero.match(n).hasMatch())
        return std::nullopt;
    // All three parts are needed, because the same provisional number can occur in another area or
    // under another type. A number that isn't plain digits gives nullopt and not an empty filter,
    // so a caller can't mistake it for a condition that matches every row.
    return QStringLiteral("Tab_Ente='") + core::TestoLetterale(core::gOperatore.Ente)
        + QStringLiteral("' and Tab_TipoProtocollo='") + core::TestoLetterale(vb::Left(TipoProto->caption(), 1))
        + QStringLiteral("' and Tab_NumeroProtocolloProvv=") + n;
}

bool FrmProtEmail::scriviProvvisorio(const QString& filtro, const Variant& campi, long long* righe)
{
    using namespace core;
    // Condition and outcome pass through core globals, so each call overwrites those of the one
    // before.
    gCondizione = filtro;
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_ProtocEmailProvvis"),
                                  QStringLiteral("R"), gCondizione, campi, true, 2, gSrvGenerale.ProgID,
                                  gSrvGenerale.Oggetto);
    // The outcome may be an array with the status first or a bare status; a blank one counts as
    // failure.
    const Variant stato = gEsitoUpdate.isArray() ? gEsitoUpdate.at(gEsitoUpdate.lbound()) : gEsitoUpdate;
    const bool fatto = !stato.isBlank() && statoRiuscito(stato);
    // Success and row count are separate answers: an update that ran but matched no row returns
    // true with *righe at 0. A caller that adds the expected state to the filter can thus tell 1,
    // the row was still in that state, from 0, another desk got there first. On failure, or when
    // the outcome has no third element, the count is 0.
    if (righe)
        *righe = fatto && gEsitoUpdate.isArray() && gEsitoUpdate.ubound() >= 2
            ? static_cast<long long>(gEsitoUpdate.at(2).number())
            : 0;
    return fatto;
}

} // namespace velmo::documents
