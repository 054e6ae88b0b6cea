/*
 * Builds a read-only view of one registration and loads it from the database in the operator's own
 * area. VisualizzaDocumento drives the loading: Carica_Testata fills the header boxes, then
 * Carica_Iter lists the movements and, for some of them, asks for their recipients. The order
 * matters because the recipients are looked up with the type and number read back from the header
 * boxes. Only a complete load sets NumeroProtocollo, which the document and attachment buttons use
 * later. MostraDettaglioProtocollo wraps the whole sequence for callers: create, load, then show
 * modally or report the failure.
 */
#include "maintenance/frmdettaglioprotocollo.h"

#include "registration/elencodestinatari.h"
#include "core/decodifica.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/iterdocumento.h"
#include "registration/letture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::maintenance {

namespace dettaglio_impl {

using namespace velmo::core;

// The box gets the parent as its Qt owner, so nobody deletes it by hand. Locking is the only thing
// that makes it read-only; the loading code still writes to it through setText.
ui::TextBox* casellaSolaLettura(const QString& nome, QWidget* parent)
{
    auto* t = new ui::TextBox(nome, parent);
    t->setLocked(true);
    return t;
}

} // namespace dettaglio_impl

using namespace dettaglio_impl;
using registration::haRighe;
using registration::leggiRiga;
using registration::leggiRighe;

frmDettaglioProtocollo::frmDettaglioProtocollo() : ui::Form(NomeFrmDettaglioProtocollo)
{
    setCaption(QStringLiteral("Dettaglio del documento"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    radice->setSpacing(6);

    FrP2 = new ui::Frame(QStringLiteral("FrP2"), {}, this);
    auto* g = new QGridLayout(FrP2);
    g->setHorizontalSpacing(8);
    lblTitolo = new ui::Label(QStringLiteral("lblTitolo"), QStringLiteral("Dettaglio del Documento"), FrP2);
    QFont grassetto = lblTitolo->font();
    grassetto.setBold(true);
    lblTitolo->setFont(grassetto);
    g->addWidget(lblTitolo, 0, 0, 1, 2);
    txtNumeroProto = casellaSolaLettura(QStringLiteral("txtNumeroProto"), FrP2);
    // Wide enough for eleven digits in the current font, measured on a row of zeros, plus 16
    // pixels for the box's own margins. A different font therefore needs no change here.
    txtNumeroProto->setFixedWidth(txtNumeroProto->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    TxtTipoProto = casellaSolaLettura(QStringLiteral("TxtTipoProto"), FrP2);
    TxtTipoProto->setFixedWidth(30);
    TxtDataProtocollo = new ui::TEditBox(QStringLiteral("TxtDataProtocollo"), FrP2);
    TxtDataProtocollo->setDataType(ui::TEditBox::Date);
    TxtDataProtocollo->setLocked(true);
    TxtDataProtocollo->setFixedWidth(TxtDataProtocollo->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    auto* numero = new QHBoxLayout;
    numero->addWidget(txtNumeroProto);
    numero->addWidget(TxtTipoProto);
    numero->addSpacing(12);
    numero->addWidget(new ui::Label({}, QStringLiteral("del"), FrP2));
    numero->addWidget(TxtDataProtocollo);
    numero->addStretch(1);
    g->addWidget(new ui::Label({}, QStringLiteral("Protocollo N. ro"), FrP2), 1, 0);
    g->addLayout(numero, 1, 1);
    TxtOggetto = casellaSolaLettura(QStringLiteral("TxtOggetto"), FrP2);
    g->addWidget(new ui::Label({}, QStringLiteral("Oggetto"), FrP2), 2, 0);
    g->addWidget(TxtOggetto, 2, 1);
    TxtMittenteDestinatario = casellaSolaLettura(QStringLiteral("TxtMittenteDestinatario"), FrP2);
    g->addWidget(new ui::Label({}, QStringLiteral("Mittente/Destinatario"), FrP2), 3, 0);
    g->addWidget(TxtMittenteDestinatario, 3, 1);
    g->setColumnStretch(1, 1);
    radice->addWidget(FrP2);

    lswIter = new ui::ListView(QStringLiteral("lswIter"), this);
    lswIter->setToolTip(QStringLiteral("Iter del Protocollo selezionato"));
    // The column order is a contract with Carica_Iter: column 0 takes the formatted movement key,
    // columns 1 to 5 take the result fields with the same offsets. Moving a column here means
    // moving a field in the iter statement too.
    lswIter->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Data e ora"), 2300);
    lswIter->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Tipo movimento"), 2000);
    lswIter->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Dipartimento "), 2600);
    lswIter->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Ufficio"), 2600);
    lswIter->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Operatore"), 1800);
    lswIter->columnHeaders().add(QStringLiteral("C5"), QStringLiteral("Note"), 3000);
    radice->addWidget(lswIter, 1);

    btnDocumento = new ui::CommandButton(QStringLiteral("btnDocumento"), QStringLiteral("Docum."), this);
    btnDocumento->setToolTip(QStringLiteral("Visualizzazione Docimenti del protocollo"));
    btnAllegati = new ui::CommandButton(QStringLiteral("btnAllegati"), QStringLiteral("Allegati"), this);
    btnEsci = new ui::CommandButton(QStringLiteral("btnEsci"), QStringLiteral("Esci"), this);
    auto* pulsanti = new QHBoxLayout;
    for (ui::CommandButton* b : {btnDocumento, btnAllegati}) {
        b->setMinimumWidth(90);
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
    btnEsci->setMinimumWidth(90);
    pulsanti->addWidget(btnEsci);
    radice->addLayout(pulsanti);

    // The handlers are connected once, at construction; before a successful load they would work
    // on an empty NumeroProtocollo, so the form is meant to be shown only after
    // VisualizzaDocumento has answered true.
    connect(btnDocumento, &ui::CommandButton::Click, this, &frmDettaglioProtocollo::btnDocumento_Click);
    connect(btnAllegati, &ui::CommandButton::Click, this, &frmDettaglioProtocollo::btnAllegati_Click);
    connect(btnEsci, &ui::CommandButton::Click, this, &frmDettaglioProtocollo::btnEsci_Click);
    resize(1000, 520);
}

frmDettaglioProtocollo::~frmDettaglioProtocollo() = default;

// The header is loaded first and decides the outcome; an iter without movements is still a
// success. On failure the error carries the form's name as its source, and a caller passing no
// error pointer just gets false.
bool frmDettaglioProtocollo::VisualizzaDocumento(const QString& numero, core::ErroreCorrente* errore)
{
    if (!Carica_Testata(numero)) {
        if (errore)
            *errore = {ErroreDocumentoNonTrovato, MsgDocumentoNonTrovato, objectName()};
        return false;
    }
    Carica_Iter(numero);
    NumeroProtocollo = numero;
    return true;
}

// Reads one row joined to the correspondent's entry of the same area. Both joins and filter use
// the area, so an equal number in another area is not picked up. The join is an inner one: a
// registration whose correspondent has no entry gives no row and counts as not found. The boxes
// are untouched in that case.
bool frmDettaglioProtocollo::Carica_Testata(const QString& numero)
{
    using namespace core;
    // The privacy flag rides after the five shown columns: a private registration is
    // masked here as in the other detail views.
    const QString istruzione =
        QStringLiteral("SELECT p.Tab_NumeroProtocollo, p.Tab_TipoProtocollo, p.Tab_DataProtocollo, p.Tab_Oggetto, "
                       "r.Tab_Denominazione, p.Tab_SoggPrivacy ")
        + QStringLiteral("FROM Tab_Protocollo AS p INNER JOIN Tab_Rubrica AS r ON r.Tab_Identificativo = p.Tab_Intestatario AND ")
        + QStringLiteral("r.Tab_EnteRubrica = p.Tab_Ente ") + QStringLiteral("WHERE p.Tab_NumeroProtocollo = '")
        + TestoLetterale(numero) + QStringLiteral("' ") + QStringLiteral(" AND p.Tab_Ente = ") + QStringLiteral("'")
        + TestoLetterale(gOperatore.Ente) + QStringLiteral("'");
    const Variant riga = leggiRiga(istruzione);
    if (!riga.isArray())
        return false;
    // Fields are addressed from the array's own lower bound. An index past the end gives an empty
    // text rather than an out-of-range read, so a shorter row shows empty boxes.
    const int lb = riga.lbound();
    const auto c = [&](int i) { return lb + i <= riga.ubound() ? testoCampo(riga(lb + i)) : QString(); };
    txtNumeroProto->setText(c(0));
    TxtTipoProto->setText(c(1));
    TxtDataProtocollo->setText(c(2));
    // Masking applies unless the operator's flag is exactly "S"; an empty flag masks too. The
    // asterisks have a fixed count, 91 and 44, so their length tells nothing about the hidden
    // text.
    if (c(5) == u"S" && gOperatore.AbilPrivacy != u"S") {
        TxtOggetto->setText(QString(91, QLatin1Char('*')));
        TxtMittenteDestinatario->setText(QString(44, QLatin1Char('*')));
    } else {
        TxtOggetto->setText(c(3));
        TxtMittenteDestinatario->setText(c(4));
    }
    return true;
}

void frmDettaglioProtocollo::Carica_Iter(const QString& numero)
{
    using namespace core;
    // Cleared before the read, so a number without movements leaves an empty list and not the rows
    // of an earlier load.
    lswIter->listItems().clear();
    // Both types under the number: the header shows one of them.
    const Variant movimenti = leggiRighe(registration::istruzioneIter(gOperatore.Ente, numero));
    if (!haRighe(movimenti))
        return;
    // The first dimension of the array is the field, the second the row. Field f is the movement
    // key, f+1 to f+5 the visible columns, f+6 the movement code that decides on recipients.
    const int f = movimenti.lbound(1);
    for (int r = movimenti.lbound(2); r <= movimenti.ubound(2); ++r) {
        const QString chiave = testoCampo(movimenti(f, r));
        ui::ListItem* it = lswIter->listItems().add({}, registration::dataMovimento(chiave));
        for (int i = 1; i <= 5; ++i)
            it->setSubItem(i, testoCampo(movimenti(f + i, r)));
        // The code is compared by numeric value, so "2" and "02" are treated alike. The emptiness
        // test skips movements without a code. Recipients are requested inside the row loop,
        // before the next movement is added, which ties them to the movement whose key is passed.
        const QString codice = vb::Trim(testoCampo(movimenti(f + 6, r)));
        if (!codice.isEmpty() && (vb::Val(codice) == 2 || vb::Val(codice) == 4))
            Riempi_destinatari(TxtTipoProto->text(), txtNumeroProto->text(), chiave);
    }
}

void frmDettaglioProtocollo::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave)
{
    registration::aggiungiDestinatari(*lswIter, gOperatore.Ente, tipo, numero, chiave, false);
}

void frmDettaglioProtocollo::btnDocumento_Click()
{
    // The type comes from the header box because the form keeps only the number as a member.
    registration::apriDocumentiScannerizzati(NumeroProtocollo, TxtTipoProto->text());
}

void frmDettaglioProtocollo::btnAllegati_Click()
{
    // The lambda fills the attachments form through its controls' names, so renaming lblnumprot or
    // TxtForm there breaks this call without a compile error.
    registration::apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& allegati) {
        allegati.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
        registration::scriviTesto(allegati, QStringLiteral("lblnumprot"), NumeroProtocollo);
        registration::scriviTesto(allegati, QStringLiteral("TxtForm"), QStringLiteral("FRMINCARICO"));
    });
}

void frmDettaglioProtocollo::btnEsci_Click()
{
    Unload();
}

// A blank number is refused silently, before any form is built. The other silent failure is a form
// name that yields no frmDettaglioProtocollo; a registration not found is the one case with a
// message.
bool MostraDettaglioProtocollo(const QString& numero)
{
    if (vb::Trim(numero).isEmpty())
        return false;
    // The unique_ptr owns the form for the whole function: it is destroyed on every return,
    // including after the modal display ends. The raw pointer below is only a typed view of the
    // same object.
    std::unique_ptr<ui::Form> forma = ui::createForm(NomeFrmDettaglioProtocollo);
    auto* dettaglio = dynamic_cast<frmDettaglioProtocollo*>(forma.get());
    if (!dettaglio)
        return false;
    core::ErroreCorrente errore;
    if (!dettaglio->VisualizzaDocumento(numero, &errore)) {
        ui::msgBox(errore.descrizione, ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
    }
    dettaglio->showModal();
    return true;
}

} // namespace velmo::maintenance
