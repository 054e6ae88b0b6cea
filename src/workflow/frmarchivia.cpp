/*
 * The window that closes a practice from the desk, with the closing call it sends to the protocol
 * server. Form_Load proposes today as closing date; the practice's number, type, protocol date and
 * last movement are read from the window's boxes as they stand, so they must be filled before
 * Registra is pressed. cbok_Click checks the dates, looks up the closing note if one is given,
 * checks that too, then builds the movement and sends it through inviaChiusura. The window unloads
 * only after a successful call, so a refusal leaves the typed data in place.
 */
#include "workflow/frmarchivia.h"

#include "core/barra.h"
#include "core/letture.h"
#include "core/operazioneprotocollo.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "workflow/archivia_regole.h"
#include "workflow/iter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {

// Searches by object name, so the names given to the controls must stay equal to those the checks
// return. A name that matches no control leaves the focus where it is.
void fuocoSu(QWidget& forma, const QString& campo)
{
    if (auto* w = forma.findChild<QWidget*>(campo))
        w->setFocus();
}

// Unlike chiamaProtocollo, it shows one message per failure with no closing one after it. The
// false result is what tells the window to stay open.
bool inviaChiusura(Variant& richiesta)
{
    using core::EsitoOperazione;
    const EsitoOperazione e = core::OperazioneProtocollo(304, richiesta, QStringLiteral("OLE - Protocollo Documenti"));
    switch (e.esito) {
    case EsitoOperazione::Riuscita:
        return true;
    case EsitoOperazione::NonCreato:
        ui::msgBox(MsgCreazioneOleArchivia, ui::Buttons::Ok, ui::Icon::Critical);
        break;
    case EsitoOperazione::Errore:
        core::MostraMessaggio(MsgErroreArchiviazione + QString::number(e.errore.numero) + u' ' + e.errore.descrizione);
        break;
    case EsitoOperazione::Rifiuto:
        core::MostraMessaggio(MsgErroreArchiviazione + (e.stato.isArray() ? QString() : e.stato.text()));
        break;
    }
    return false;
}

FrmArchivia::FrmArchivia() : ui::Form(NomeFrmArchivia)
{
    setCaption(QStringLiteral("Evasione pratica"));
    auto* g = new QGridLayout(this);
    const auto et = [this](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), this);
    };
    txtNumProtocollo = new ui::TextBox(QStringLiteral("txtNumProtocollo"), this);
    txtNumProtocollo->setLocked(true);
    TxtTipoProtocollo = new ui::TextBox(QStringLiteral("TxtTipoProtocollo"), this);
    TxtTipoProtocollo->setLocked(true);
    // Hidden, yet still read by cbok_Click for the practice's type.
    TxtTipoProtocollo->setVisible(false);
    TxtdPro = new ui::TextBox(QStringLiteral("TxtdPro"), this);
    TxtdPro->setLocked(true);
    UltimoMov = new ui::TextBox(QStringLiteral("UltimoMov"), this);
    // Hidden carrier of the text that goes out as the second element of the request.
    UltimoMov->setVisible(false);
    TxtDataChiusura = new ui::TextBox(QStringLiteral("TxtDataChiusura"), this);
    TxtDataChiusura->setMaxLength(10);
    TxtAPChiusura = new ui::TextBox(QStringLiteral("TxtAPChiusura"), this);
    TxtAPChiusura->setMaxLength(4);
    TxtNPChiusura = new ui::TextBox(QStringLiteral("TxtNPChiusura"), this);
    // Seven matches the digits numeroDaAnnoESequenza writes for the sequence: a typed 123 becomes
    // 0000123.
    TxtNPChiusura->setMaxLength(7);
    TxtMotivo = new ui::TextArea(QStringLiteral("TxtMotivo"), this);
    TxtMotivo->setMaxLength(255);
    cbok = new ui::CommandButton(QStringLiteral("cbok"), QStringLiteral("Registra"), this);
    cbannulla = new ui::CommandButton(QStringLiteral("cbannulla"), QStringLiteral("Annulla"), this);

    g->addWidget(et("Label1", "Chiusura del procedimento relativo al documento di Protocollo Num."), 0, 0);
    auto* r0 = new QHBoxLayout;
    r0->addWidget(txtNumProtocollo);
    r0->addWidget(et("Label2", "del"));
    r0->addWidget(TxtdPro);
    r0->addWidget(TxtTipoProtocollo);
    r0->addWidget(UltimoMov);
    g->addLayout(r0, 0, 1);
    g->addWidget(et("Label3", "Data di chiusura del Procedimento:"), 1, 0);
    g->addWidget(TxtDataChiusura, 1, 1, Qt::AlignLeft);
    g->addWidget(et("Label4", "Protocollo nota di chiusura:"), 2, 0);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(TxtAPChiusura);
    r2->addWidget(TxtNPChiusura);
    r2->addStretch(1);
    g->addLayout(r2, 2, 1);
    g->addWidget(et("Label5", "Note sull' evasione della pratica:"), 3, 0, Qt::AlignTop);
    g->addWidget(TxtMotivo, 3, 1);
    auto* r4 = new QHBoxLayout;
    r4->addStretch(1);
    r4->addWidget(cbok);
    r4->addWidget(cbannulla);
    g->addLayout(r4, 4, 0, 1, 2);
    setTabOrder(TxtAPChiusura, TxtNPChiusura);
    setTabOrder(TxtNPChiusura, TxtMotivo);
    setTabOrder(TxtMotivo, cbok);
    setTabOrder(cbok, cbannulla);
    // Puts the closing date, already filled in, after Annulla, so tabbing from the note's year
    // goes through the number, the notes and the buttons first.
    setTabOrder(cbannulla, TxtDataChiusura);
    connect(cbok, &ui::CommandButton::Click, this, &FrmArchivia::cbok_Click);
    connect(cbannulla, &ui::CommandButton::Click, this, &FrmArchivia::cbannulla_Click);
    resize(720, 300);
}

FrmArchivia::~FrmArchivia() = default;

void FrmArchivia::Form_Load()
{
    TxtDataChiusura->setText(vb::dataGGMMAAAA(vb::Today()));
}

void FrmArchivia::cbannulla_Click()
{
    Unload();
}

void FrmArchivia::cbok_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("cbok_Click"));
    ChiusuraScrivania c;
    c.tipo = TxtTipoProtocollo->text();
    c.numero = txtNumProtocollo->text();
    c.dataProtocollo = TxtdPro->text();
    c.dataChiusura = TxtDataChiusura->text();
    c.annoNota = TxtAPChiusura->text();
    c.numeroNota = TxtNPChiusura->text();
    c.note = TxtMotivo->text();
    // Read once, so the date checks and the movement row use the same day even if midnight passes
    // in between.
    const QDate oggi = vb::Today().date();
    const auto rifiuta = [this](const EsitoControllo& e) {
        ui::msgBox(e.messaggio);
        fuocoSu(*this, e.campo);
    };
    if (EsitoControllo e = controllaChiusuraScrivania(c, oggi); !e.ok()) {
        rifiuta(e);
        return;
    }
    QString nota;
    if (conNota(c)) {
        Variant riga;
        // No type is passed, so a registration of any type can serve as the closing note.
        p.passo([&] { riga = leggiRiga(istruzioneDataProtocollo(gOperatore.Ente, c.annoNota, c.numeroNota)); });
        // An empty or missing row becomes an empty Variant, which controllaNotaScrivania takes as
        // a note not found.
        const Variant data = riga.isArray() && riga.ubound() >= riga.lbound() ? riga.at(riga.lbound()) : Variant();
        if (EsitoControllo e = controllaNotaScrivania(c, data); !e.ok()) {
            rifiuta(e);
            return;
        }
        // Without a closing note `nota` stays empty, and both the closing text and the movement's
        // note number then go out without one.
        nota = numeroDaAnnoESequenza(c.annoNota, c.numeroNota);
    }
    // Starts false so that the window unloads only if the step gets as far as a successful reply.
    bool fatto = false;
    p.passo([&] {
        ScriviStato(QStringLiteral("ATTENDERE ... Registrazione Archiviazione in corso ..."), 1);
        MovimentoChiusura m;
        m.tipo = c.tipo;
        m.numero = c.numero;
        m.seriale = chiaveMovimento(vb::Now());
        m.annotazioni = testoChiusura(c.dataChiusura, nota, c.note);
        m.protoEvasione = nota;
        // The parsed date is used without a test of its own, so controllaChiusuraScrivania must
        // have accepted the text beforehand.
        m.dataChiusura = dataDigitata(c.dataChiusura)->date();
        // Two elements, 0 and 1: the closing movement's rows and the text of UltimoMov.
        Variant richiesta = Variant::array1(0, 1);
        richiesta(0) = campiChiusura(gOperatore, m, oggi);
        richiesta(1) = UltimoMov->text();
        fatto = inviaChiusura(richiesta);
    });
    if (fatto)
        Unload();
}

} // namespace velmo::workflow
