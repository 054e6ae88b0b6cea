/*
 * Searches the log of accesses to registrations within the session's area, shows the result in a
 * grid and prints it. Loading, the search button and a change of operator all end in CaricaFlex,
 * which checks the boxes, builds the statement and refills the grid. A double click copies a grid
 * row into the boxes of a floating panel, and the attachment button then works from those boxes,
 * not from the grid. The search controls stay disabled while the panel is open. Showing an
 * attachment goes through a privacy check, a read that leaves an access row, a file in the work
 * folder and a modal viewer.
 */
#include "operators/frmlogaccessi.h"

#include "core/caricadati.h"
#include "core/caricagrigliamatrice.h"
#include "core/compressione.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/stampagriglia.h"
#include "documents/frmprotvisallegati.h"
#include "documents/letturadocumenti.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

// Builds the grid's heading text, with titles separated by "|" and padded with blanks: "Utente"
// plus 15 blanks makes 21 characters. The eleven titles must follow the order of the SELECT in
// CaricaFlex, and FlexAccessi_DblClick reads the cells by the same positions.
QString formatoLogAccessi()
{
    const QList<QPair<QString, int>> colonne = {
        {QStringLiteral("ID Accesso"), 0},         {QStringLiteral("Data e Ora"), 20},
        {QStringLiteral("Utente"), 15},            {QStringLiteral("Nome Computer "), 20},
        {QStringLiteral("Mac Address "), 60},      {QStringLiteral("Funzione "), 30},
        {QStringLiteral("Ente  "), 0},             {QStringLiteral("Num. Protocollo "), 0},
        {QStringLiteral("ID allegato "), 0},       {QStringLiteral("descrizione Allegato"), 30},
        {QStringLiteral("Nome File"), 30}};
    QStringList parti;
    for (const auto& [testo, spazi] : colonne)
        parti << testo + QString(spazi, u' ');
    return parti.join(u'|');
}

FrmLogAccessi::FrmLogAccessi()
    : ui::Form(NomeFrmLogAccessi)
{
    setCaption(QStringLiteral("Consultazione LOG Accessi"));
    // The controls have to exist before the connections below can name them.
    costruisci();
    connect(CmdCerca, &ui::CommandButton::Click, this, &FrmLogAccessi::CmdCerca_Click);
    connect(CboOper, &ui::ComboBox::Click, this, &FrmLogAccessi::CboOper_Click);
    connect(CmdStampa, &ui::CommandButton::Click, this, &FrmLogAccessi::CmdStampa_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, [this] { Unload(); });
    connect(FlexAccessi, &ui::FlexGrid::DblClick, this, &FrmLogAccessi::FlexAccessi_DblClick);
    connect(Command2, &ui::CommandButton::Click, this, &FrmLogAccessi::Command2_Click);
    connect(CmdAllegato, &ui::CommandButton::Click, this, &FrmLogAccessi::CmdAllegato_Click);
}

void FrmLogAccessi::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QString(), this);
    auto* g = new QGridLayout(Frame2);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Ricerca accessi effettuati nel periodo:"), Frame2);
    TxtDIni = new ui::TextBox(QStringLiteral("TxtDIni"), Frame2);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("-"), Frame2);
    TxtDFine = new ui::TextBox(QStringLiteral("TxtDFine"), Frame2);
    Label13 = new ui::Label(QStringLiteral("Label13"), QStringLiteral("dall'operatore:"), Frame2);
    CboOper = new ui::ComboBox(QStringLiteral("CboOper"), ui::ComboBox::DropdownList, Frame2);
    Label15 = new ui::Label(QStringLiteral("Label15"), QStringLiteral("relativi al protocollo Num.:"), Frame2);
    TxtAProto = new ui::TextBox(QStringLiteral("TxtAProto"), Frame2);
    // Four characters here and seven in the next box match the two zero-padded parts that
    // CaricaFlex joins into a registration number.
    TxtAProto->setMaxLength(4);
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), Frame2);
    TxtNumero->setMaxLength(7);
    for (ui::TextBox* t : {TxtDIni, TxtDFine})
        t->setFixedWidth(ui::twipsToPixels(1300));
    TxtAProto->setFixedWidth(ui::twipsToPixels(700));
    TxtNumero->setFixedWidth(ui::twipsToPixels(1100));
    CboOper->setMinimumWidth(ui::twipsToPixels(1800));
    g->addWidget(Label1, 0, 0);
    g->addWidget(TxtDIni, 0, 1);
    g->addWidget(Label3, 0, 2);
    g->addWidget(TxtDFine, 0, 3);
    g->addWidget(Label13, 1, 0);
    g->addWidget(CboOper, 1, 1, 1, 3);
    g->addWidget(Label15, 2, 0);
    g->addWidget(TxtAProto, 2, 1);
    g->addWidget(TxtNumero, 2, 3);
    g->setColumnStretch(4, 1);
    alto->addWidget(Frame2, 1);
    auto* bottoni = new QVBoxLayout;
    CmdCerca = new ui::CommandButton(QStringLiteral("CmdCerca"), QStringLiteral("Avvia Ricerca"), this);
    CmdStampa = new ui::CommandButton(QStringLiteral("CmdStampa"), QStringLiteral("Stampa"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    for (ui::CommandButton* b : {CmdCerca, CmdStampa, CmdEsci}) {
        b->setMinimumWidth(ui::twipsToPixels(1600));
        bottoni->addWidget(b);
    }
    bottoni->addStretch(1);
    alto->addLayout(bottoni);
    colonna->addLayout(alto);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco Accessi"), this);
    colonna->addWidget(Label2);
    FlexAccessi = new ui::FlexGrid(QStringLiteral("FlexAccessi"), this);
    colonna->addWidget(FlexAccessi, 1);

    // The detail panel floats over the grid.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    // The panel is in no layout, so its size and position are set by hand here, in resizeEvent and
    // on the double click.
    Picture1->setBorderStyle(1);
    // A child widget does not paint its own background by default in Qt, and the grid would show
    // through.
    Picture1->setAutoFillBackground(true);
    auto* d = new QGridLayout(Picture1);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Dettaglio Accesso "), Picture1);
    QFont f = Label5->font();
    f.setBold(true);
    Label5->setFont(f);
    d->addWidget(Label5, 0, 0, 1, 2);
    auto casella = [&](const QString& nome) {
        auto* t = new ui::TextBox(nome, Picture1);
        t->setLocked(true);
        return t;
    };
    auto area = [&](const QString& nome) {
        auto* t = new ui::TextArea(nome, Picture1);
        t->setLocked(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setFixedHeight(ui::twipsToPixels(560));
        return t;
    };
    TxtID = casella(QStringLiteral("TxtID"));
    TxtData = casella(QStringLiteral("TxtData"));
    TxtUser = casella(QStringLiteral("TxtUser"));
    TxtPC = casella(QStringLiteral("TxtPC"));
    TxtMAC = area(QStringLiteral("TxtMAC"));
    TxtFunz = casella(QStringLiteral("TxtFunz"));
    TxtEnte = casella(QStringLiteral("TxtEnte"));
    TxtNProt = casella(QStringLiteral("TxtNProt"));
    TxtAllegato = area(QStringLiteral("TxtAllegato"));
    const QList<QPair<QString, QWidget*>> righe = {
        {QStringLiteral("Progressivo:"), TxtID},      {QStringLiteral("Data e Ora:"), TxtData},
        {QStringLiteral("Utente:"), TxtUser},         {QStringLiteral("Computer:"), TxtPC},
        {QStringLiteral("Mac Address:"), TxtMAC},     {QStringLiteral("Funzione:"), TxtFunz},
        {QStringLiteral("Ente:"), TxtEnte},           {QStringLiteral("Numero Protocollo:"), TxtNProt},
        {QStringLiteral("Allegato:"), TxtAllegato}};
    // Row 0 holds the title. After the nine fields r is 10, the first free row, where the buttons
    // go.
    int r = 1;
    for (const auto& [testo, w] : righe) {
        d->addWidget(new ui::Label(QString(), testo, Picture1), r, 0);
        d->addWidget(w, r, 1);
        ++r;
    }
    auto* piede = new QHBoxLayout;
    CmdAllegato = new ui::CommandButton(QStringLiteral("CmdAllegato"), QStringLiteral("Visualizza Documento"), Picture1);
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Chiudi"), Picture1);
    piede->addStretch(1);
    piede->addWidget(CmdAllegato);
    piede->addWidget(Command2);
    d->addLayout(piede, r, 0, 1, 2);
    d->setColumnStretch(1, 1);
    Picture1->resize(ui::twipsToPixels(7215), ui::twipsToPixels(5055));
    // Hidden until a row is double-clicked.
    Picture1->setVisible(false);
    resize(ui::twipsToPixels(12840), ui::twipsToPixels(8700));
}

void FrmLogAccessi::resizeEvent(QResizeEvent* e)
{
    // The panel keeps its fixed size however the window is resized.
    ui::Form::resizeEvent(e);
    Picture1->resize(ui::twipsToPixels(7215), ui::twipsToPixels(5055));
}

void FrmLogAccessi::Form_Load()
{
    // The proposed period runs from seven days ago to today. Both ends count, so it covers eight
    // calendar days: on the 15th it starts from the 8th.
    const QDateTime oggi = vb::Today();
    TxtDFine->setText(vb::Format(Variant(oggi), QStringLiteral("dd/mm/yyyy")));
    TxtDIni->setText(vb::Format(Variant(vb::DateAdd(QStringLiteral("d"), -7, oggi)), QStringLiteral("dd/mm/yyyy")));
    risultato_ = leggiRighe(QStringLiteral("SELECT Op_Codice_Operatore From Tab_Operatori ORDER BY Op_Codice_Operatore"));
    {
        // While the list is filled and its first entry selected, its signals are blocked. A Click
        // from either step would start a search before the form is ready, besides the one at the
        // end of this method.
        const QSignalBlocker blocco(CboOper);
        CboOper->clear();
        // The empty entry at index 0 means no operator filter; CaricaFlex adds the filter only for
        // an index above 0.
        CboOper->addItem(QString());
        if (risultato_.isArray() && risultato_.dimensions() == 2) {
            // The first dimension is the column and the second the row, so f stays fixed while i
            // runs.
            const int f = risultato_.lbound(1);
            for (int i = risultato_.lbound(2); i <= risultato_.ubound(2); ++i)
                CboOper->addItem(risultato_.at(f, i).text());
        }
        CboOper->setListIndex(0);
    }
    CaricaFlex();
}

void FrmLogAccessi::CboOper_Click()
{
    // Choosing an operator searches at once, whereas new dates or a new number wait for the search
    // button.
    CaricaFlex();
}

void FrmLogAccessi::CmdCerca_Click()
{
    CaricaFlex();
}

namespace {

// A typed date, or nothing when the text is not one.
std::optional<QDateTime> dataDigitata(const QString& testo)
{
    // The test comes before the conversion, so the caller gets an empty value for bad text and can
    // tell it from a real date.
    if (!vb::IsDate(Variant(testo)))
        return std::nullopt;
    return vb::parseDate(testo);
}

} // namespace

// Checks the boxes from start date to number and stops at the first bad one with a message and the
// focus on a box to correct; the grid then still shows the previous search. Only when all checks
// pass is the statement built and the grid emptied.
void FrmLogAccessi::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    auto ferma = [&](const QString& messaggio, QWidget* campo) {
        ui::msgBox(messaggio, ui::Buttons::Ok);
        campo->setFocus();
    };
    if (vb::Trim(TxtDIni->text()).isEmpty())
        return ferma(MsgDataInizio, TxtDIni);
    const std::optional<QDateTime> inizio = dataDigitata(TxtDIni->text());
    if (!inizio)
        return ferma(MsgFormatoData, TxtDIni);
    if (vb::Trim(TxtDFine->text()).isEmpty())
        return ferma(MsgDataFine, TxtDFine);
    const std::optional<QDateTime> fine = dataDigitata(TxtDFine->text());
    if (!fine)
        return ferma(MsgFormatoData, TxtDFine);
    // With the year first and a fixed width, text order equals date order, and any typed time
    // drops out. The same day in both boxes is accepted.
    if (vb::Format(Variant(*fine), QStringLiteral("yyyymmdd")) < vb::Format(Variant(*inizio), QStringLiteral("yyyymmdd")))
        return ferma(MsgFineMinoreInizio, TxtDFine);
    QString numero;
    // A year without a number is ignored; once a number is typed, the year must be numeric as
    // well.
    if (!vb::Trim(TxtNumero->text()).isEmpty()) {
        if (!vb::IsNumeric(Variant(TxtAProto->text())) || !vb::IsNumeric(Variant(TxtNumero->text())))
            return ferma(MsgNumeroNonNumerico, TxtAProto);
        // The stored form is eleven characters, four for the year and seven for the number: 2024
        // and 123 give "20240000123".
        numero = vb::Format(Variant(vb::Val(TxtAProto->text())), QStringLiteral("0000"))
            + vb::Format(Variant(vb::Val(TxtNumero->text())), QStringLiteral("0000000"));
    }

    // The outer join keeps accesses that have no attachment, with NULL as description and file
    // name; an inner join would drop them from the list. The filter on the session's area applies
    // to every search.
    gSQL = QStringLiteral("SELECT Log_ACCESSI_PROTO.ID,Log_ACCESSI_PROTO.DataAccesso,Log_ACCESSI_PROTO.Utente,Log_ACCESSI_PROTO.NomeComputer,")
        + QStringLiteral("       Log_ACCESSI_PROTO.MacAddress,Log_ACCESSI_PROTO.Funzione,Log_ACCESSI_PROTO.Ente,Log_ACCESSI_PROTO.NumProtocollo,")
        + QStringLiteral("       Log_ACCESSI_PROTO.IDAllegato,Tab_allegati.Descrizione_allegato,Tab_allegati.Nome_allegato ")
        + QStringLiteral("FROM   Log_ACCESSI_PROTO LEFT OUTER JOIN ")
        + QStringLiteral("       Tab_allegati ON Log_ACCESSI_PROTO.IDAllegato = Tab_allegati.Id_allegato ")
        + QStringLiteral("WHERE  (Log_ACCESSI_PROTO.Ente = '") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("') ");
    // The operator's code is text from the database, so its apostrophes are doubled like those of
    // the area.
    if (CboOper->listIndex() > 0)
        gSQL += QStringLiteral(" AND (Log_ACCESSI_PROTO.Utente = '") + RaddoppiaApici(CboOper->text()) + QStringLiteral("') ");
    // Both limits are inclusive, from midnight of the first day to 23:59:59 of the last, so one
    // date typed in both boxes searches that whole day. In SQL Server, style 102 reads year, month
    // and day in that order whatever the server's language.
    gSQL += QStringLiteral(" AND (Log_ACCESSI_PROTO.DataAccesso >= CONVERT(DATETIME,'")
        + vb::Format(Variant(*inizio), QStringLiteral("yyyy-mm-dd"))
        + QStringLiteral(" 00:00:00', 102)) AND (Log_ACCESSI_PROTO.DataAccesso <= CONVERT(DATETIME, '")
        + vb::Format(Variant(*fine), QStringLiteral("yyyy-mm-dd")) + QStringLiteral(" 23:59:59', 102)) ");
    if (!numero.isEmpty())
        gSQL += QStringLiteral(" AND (Log_ACCESSI_PROTO.NumProtocollo='") + numero + QStringLiteral("') ");
    gSQL += QStringLiteral(" ORDER BY Log_ACCESSI_PROTO.DataAccesso ");
    istruzione_ = gSQL;

    p.passo([&] {
        risultato_ = leggiRighe(gSQL);
        // The grid is reset before the answer is examined, so an empty or failed search does not
        // leave the rows of the previous one on screen.
        FlexAccessi->clear();
        FlexAccessi->setCols(10);
        FlexAccessi->setRows(2);
        FlexAccessi->setFixedCols(1);
        FlexAccessi->setFixedRows(1);
        const QString formato = formatoLogAccessi();
        if (!risultato_.isArray()) {
            // An answer that is not an array carries a text: "§§§" means no row was found,
            // anything else is reported as an error reading the log.
            ui::msgBox(risultato_.text() == u"§§§" ? MsgNessunAccesso : MsgErroreLog, ui::Buttons::Ok);
            return;
        }
        CaricaGrigliaDaMatrice(*FlexAccessi, risultato_, Variant(), formato);
    });
}

void FrmLogAccessi::abilitaRicerca(bool on)
{
    // Disabling Frame2 also disables its children in Qt, which covers the date, operator and
    // number boxes. CaricaFlex therefore cannot be started from this window's controls while the
    // panel is open.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdCerca, CmdEsci, CmdStampa, Frame2, FlexAccessi})
        w->setEnabled(on);
}

void FrmLogAccessi::FlexAccessi_DblClick()
{
    const int r = FlexAccessi->row();
    // The first cell must hold the numeric access ID. This passes over the heading row and the
    // blank row that an empty search leaves.
    if (r < 0 || r >= FlexAccessi->rows() || !vb::IsNumeric(Variant(FlexAccessi->textMatrix(r, 0))))
        return;
    abilitaRicerca(false);
    // A column beyond the grid reads as empty text. After a reset the grid has ten columns, 0 to
    // 9, while the code below also asks for column 10.
    auto c = [&](int col) { return col < FlexAccessi->cols() ? FlexAccessi->textMatrix(r, col) : QString(); };
    TxtID->setText(c(0));
    TxtData->setText(c(1));
    TxtUser->setText(c(2));
    TxtPC->setText(c(3));
    TxtMAC->setText(c(4));
    TxtFunz->setText(c(5));
    TxtEnte->setText(c(6));
    TxtNProt->setText(c(7));
    TxtAllegato->setText(c(9));
    // The tag carries attachment ID and file name for the button, for example "57|lettera.pdf". An
    // access without an attachment leaves just "|", which CmdAllegato_Click tests for.
    TxtAllegato->setTag(c(8) + u'|' + c(10));
    Picture1->move(ui::twipsToPixels(3080), ui::twipsToPixels(1600));
    // The panel and the grid are siblings, so the panel must be raised to lie on top.
    Picture1->raise();
    Picture1->setVisible(true);
}

void FrmLogAccessi::Command2_Click()
{
    Picture1->setVisible(false);
    // Undoes the disabling done by the double click; any other way of closing the panel would have
    // to do the same, or the window could not be searched or left with its own button.
    abilitaRicerca(true);
}

void FrmLogAccessi::CmdStampa_Click()
{
    // With fewer than two rows there is only the heading, so there is nothing to print.
    if (FlexAccessi->rows() < 2)
        return;
    StampaFlexGrid(*FlexAccessi,
                   QStringLiteral("Elenco Accessi nel periodo:  ") + TxtDIni->text() + QStringLiteral(" - ") + TxtDFine->text(),
                   Variant::integer(2));
}

void FrmLogAccessi::CmdAllegato_Click()
{
    // With neither ID nor name there is no single attachment to show, and the registration's
    // scanned documents are opened instead.
    if (TxtAllegato->tag() == u"|") {
        const QString numero = TxtNProt->text();
        registration::apriDocumentiScannerizzati(numero, QString(), TxtEnte->text());
        return;
    }
    ApriAllegato();
}

void FrmLogAccessi::ApriAllegato()
{
    using namespace velmo::documents;
    const QString tag = TxtAllegato->tag();
    // Only the first "|" separates, so one inside the file name stays part of the name.
    const qsizetype sep = tag.indexOf(u'|');
    // The ID enters the statement below without quotes, so it is first reduced to a number: "57"
    // stays "57", and empty text becomes "0".
    const QString id = vb::CStr(Variant(vb::Val(sep < 0 ? tag : tag.left(sep))));
    const QString nome = sep < 0 ? QString() : tag.mid(sep + 1);
    // A private registration's attachment is shown only to whom the viewers show it.
    if (controlloPrivacy(TxtEnte->text(), TxtNProt->text()) != Privacy::Consentita)
        return;
    // Opening it again is a read like any other: it leaves its own access row.
    const Variant accesso = datiAccesso(objectName() + QStringLiteral(" - Preview Allegati"), TxtEnte->text(),
                                        TxtNProt->text(), Variant::lng(id.toInt()));
    // The access data travels with the read, which is why the privacy check has to come before
    // this call. The three selected columns are the content and its two flags, compressed and
    // encrypted.
    const EsitoLettura letto =
        leggiBlob(QStringLiteral("SELECT allegato, Compresso,Criptato From Tab_allegati WHERE Id_allegato= ") + id,
                  accesso,
                  {QStringLiteral("OLE - Protocollo Email"), MsgCreazioneOleAllegato,
                   QStringLiteral("Server Ole, Errore in Lettura Email "), QStringLiteral("Server Ole, Errore in lettura protocollo ")});
    // In any state but Letto nothing is written to disk and no viewer opens.
    if (letto.stato != EsitoLettura::Stato::Letto)
        return;
    try {
        // Only the last element of the stored name: the file stays inside the work folder.
        QString sicuro = nomeSicuro(nome);
        // A stored name that is empty, or of which nothing usable remains, still needs a file name
        // to write and open.
        if (sicuro.isEmpty())
            sicuro = QStringLiteral("allegato");
        const QString cartella = cartellaStaging();
        const QString file = cartella + u'/' + sicuro;
        // The extension is added to the full name, as in "lettera.pdf.zip", so archive and
        // document never share a path.
        const QString archivio = sicuro + QStringLiteral(".zip");
        // Removes an archive left by an earlier attempt, for instance one whose expansion failed,
        // so that old content is not expanded again.
        QFile::remove(cartella + u'/' + archivio);
        if (letto.compresso == u"1") {
            // Compressed content is written as an archive and expanded in the same folder. The
            // viewer opens `file` in either case, so the archive has to yield an entry with
            // exactly that name.
            if (!scriviFile(cartella + u'/' + archivio, letto.dati))
                throw RuntimeError(75, QStringLiteral("Path/File access error"));
            const Variant esito = EsplodiZip(cartella, archivio);
            // The first element is a result number, where anything above 0 is a failure, and the
            // second is its text.
            if (esito.at(esito.lbound()).number() > 0) {
                ui::msgBox(MsgDecompressione + esito.at(esito.lbound() + 1).text(), ui::Buttons::Ok);
                return;
            }
            QFile::remove(cartella + u'/' + archivio);
        } else if (!scriviFile(file, letto.dati)) {
            // Thrown to the handler at the end of this method, so a failed write shows a message
            // and the viewer never opens.
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
        }
        // The pointer owns the viewer, and showModal blocks until it is closed, so the window
        // lives exactly as long as it is shown.
        auto anteprima = std::make_unique<FrmProtVisAllegati>();
        anteprima->load();
        anteprima->Label2->setCaption(QStringLiteral("Dettaglio Allegato: ") + TxtAllegato->text());
        anteprima->WB1->Navigate(file);
        anteprima->showModal();
    } catch (const RuntimeError& e) {
        // A failed write reads "75 - Path/File access error". The handler catches RuntimeError
        // only; other exceptions pass through.
        MostraMessaggio(QString::number(e.number()) + QStringLiteral(" - ") + e.description());
    }
}

} // namespace velmo::operators
