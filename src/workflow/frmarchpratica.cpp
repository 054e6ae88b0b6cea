/*
 * Records the closing of a practice with another registration as its closing note, or corrects a
 * closing already recorded. The year and number of the note must be in their locked boxes before
 * activation, because Form_Activate uses them to look for an existing closing. The key found there
 * is kept in the tag of TxtDataChiusura, and whether that tag is empty decides in cbok_Click
 * between a new closing and a correction. The practice is typed or copied from the list that
 * Form_Load fills; confirming validates it, sends the request and closes the window on success.
 */
#include "workflow/frmarchpratica.h"

#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "workflow/archivia_regole.h"
#include "workflow/campi.h"
#include "workflow/frmarchivia.h"
#include "workflow/gestiter_regole.h"
#include "workflow/iter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {

// Builds the window. The boxes for the year and number of the note are locked, while those of the
// practice stay open to typing, so a practice missing from the list can still be entered.
FrmArchPratica::FrmArchPratica() : ui::Form(NomeFrmArchPratica)
{
    setCaption(QStringLiteral("Archiviazione Pratica"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto et = [this](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), this);
    };
    const auto casella = [this](const char* nome, int lunghezza) {
        auto* t = new ui::TextBox(QString::fromLatin1(nome), this);
        t->setMaxLength(lunghezza);
        return t;
    };
    TxtAPChiusura = casella("TxtAPChiusura", 4);
    TxtAPChiusura->setLocked(true);
    TxtNPChiusura = casella("TxtNPChiusura", 7);
    TxtNPChiusura->setLocked(true);
    TxtDChiusura = casella("TxtDChiusura", 10);
    TxtTArch = casella("TxtTArch", 4);
    TxtAArch = casella("TxtAArch", 4);
    TxtNArch = casella("TxtNArch", 7);
    TxtDataChiusura = casella("TxtDataChiusura", 10);
    TxtMotivo = new ui::TextArea(QStringLiteral("TxtMotivo"), this);
    TxtMotivo->setMaxLength(255);
    TxtMotivo->setFixedHeight(60);
    g->addWidget(et("Label1", "Protocollo nota di chiusura:"), 0, 0);
    auto* r0 = new QHBoxLayout;
    r0->addWidget(TxtAPChiusura);
    r0->addWidget(TxtNPChiusura);
    r0->addWidget(et("Label2", "del:"));
    r0->addWidget(TxtDChiusura);
    r0->addStretch(1);
    g->addLayout(r0, 0, 1);
    g->addWidget(et("Label3", "Protocollo documento da archiviare:"), 1, 0);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(TxtTArch);
    r1->addWidget(TxtAArch);
    r1->addWidget(TxtNArch);
    r1->addStretch(1);
    g->addLayout(r1, 1, 1);
    g->addWidget(et("Label4", "Data chiusura Procedimento:"), 2, 0);
    g->addWidget(TxtDataChiusura, 2, 1, Qt::AlignLeft);
    g->addWidget(et("Label5", "Annotazioni:"), 3, 0, Qt::AlignTop);
    g->addWidget(TxtMotivo, 3, 1);
    v->addLayout(g);
    v->addWidget(et("Label6", "Selezionare la pratica da archiviare tra quelle presenti nel seguente elenco"));
    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    // LwProtocolli_DblClick reads the type from column 1 and the number from column 2, so these
    // two must keep their places. The last two columns are practically hidden by their widths of 1
    // and 0.
    const std::pair<const char*, int> cs[] = {
        {"Data Scadenza", 1200},     {"Tipo", 500},      {"Protocollo", 1300},      {"Data Protocollo", 1300},
        {"Oggetto", 4000},           {"Mittente/Destinatario", 2500}, {"Ufficio Competente", 3000},
        {"Data Assegnazione", 1900}, {"Ritardo", 700},   {"Seriale", 1},            {"Ufficio", 0}};
    for (int i = 0; i < 11; ++i)
        LwProtocolli->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(cs[i].first),
                                          cs[i].second);
    v->addWidget(LwProtocolli, 1);
    auto* b = new QHBoxLayout;
    cbok = new ui::CommandButton(QStringLiteral("cbok"), QStringLiteral("Registra"), this);
    cbannulla = new ui::CommandButton(QStringLiteral("cbannulla"), QStringLiteral("Annulla"), this);
    b->addStretch(1);
    b->addWidget(cbok);
    b->addWidget(cbannulla);
    v->addLayout(b);
    // Turns the type to capitals while it is typed. The comparison stops the recursion: "e" is
    // replaced by "E", and if setText raises Change again the second pass finds nothing to
    // replace.
    connect(TxtTArch, &ui::TextBox::Change, this, [this] {
        const QString su = vb::UCase(TxtTArch->text());
        if (su != TxtTArch->text())
            TxtTArch->setText(su);
    });
    connect(LwProtocolli, &ui::ListView::DblClick, this, &FrmArchPratica::LwProtocolli_DblClick);
    connect(cbok, &ui::CommandButton::Click, this, &FrmArchPratica::cbok_Click);
    connect(cbannulla, &ui::CommandButton::Click, this, &FrmArchPratica::cbannulla_Click);
    resize(1000, 560);
}

FrmArchPratica::~FrmArchPratica() = default;

// Fills the list of open practices. With no rows the list stays empty and the window remains
// usable, since the practice can be typed.
void FrmArchPratica::Form_Load()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    Variant righe;
    p.passo([&] {
        LwProtocolli->listItems().clear();
        righe = leggiRighe(istruzionePraticheAperte(gOperatore));
    });
    if (!haRighe(righe))
        return;
    p.passo([&] { riempiPratiche(*LwProtocolli, righe, true); });
}

// Looks for a closing that already has this registration as its note. If there is one, its data
// fills the boxes for correction; if not, the window is prepared for a new closing dated today.
void FrmArchPratica::Form_Activate()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    Variant riga;
    p.passo([&] {
        riga = leggiRiga(istruzioneChiusuraConNota(gOperatore.Ente,
                                                   numeroDaAnnoESequenza(TxtAPChiusura->text(), TxtNPChiusura->text())));
    });
    if (riga.isArray()) {
        const int lb = riga.lbound();
        // Reads a field as text and gives an empty string when the row is shorter than the index
        // asked for. The fields are, from 0: type, number of the practice, key of the closing,
        // number of the note, closing date, notes.
        const auto c = [&](int i) { return lb + i <= riga.ubound() ? testoCampo(riga.at(lb + i)) : QString(); };
        p.passo([&] {
            TxtDataChiusura->setText(dataBreve(riga.at(lb + 4)));
            // This key marks the window as a correction: cbok_Click reuses it for the movement and
            // names it in the request as the closing to replace.
            TxtDataChiusura->setTag(c(2));
            TxtTArch->setText(c(0));
            // The number is one string with four characters of year and seven of sequence:
            // "20230000123" gives "2023" and "0000123".
            TxtAArch->setText(vb::Mid(c(1), 1, 4));
            TxtNArch->setText(vb::Mid(c(1), 5, 7));
            TxtAPChiusura->setText(vb::Mid(c(3), 1, 4));
            TxtNPChiusura->setText(vb::Mid(c(3), 5, 7));
            TxtMotivo->setText(c(5));
        });
    } else {
        p.passo([&] {
            TxtDataChiusura->setText(vb::dataGGMMAAAA(vb::Today()));
            // An empty tag means a new closing. A key left here would make cbok_Click send a
            // correction instead.
            TxtDataChiusura->setTag(QString());
            TxtTArch->clear();
            TxtAArch->clear();
            TxtNArch->clear();
            TxtMotivo->clear();
        });
    }
}

void FrmArchPratica::LwProtocolli_DblClick()
{
    const ui::ListItem* scelto = LwProtocolli->selectedItem();
    if (LwProtocolli->listItems().count() == 0 || !scelto)
        return;
    // The tags take what the boxes held just before the selection, so this must precede the three
    // setText calls. cbok_Click sends these values along with the request.
    TxtTArch->setTag(TxtTArch->text());
    TxtAArch->setTag(TxtAArch->text());
    TxtNArch->setTag(TxtNArch->text());
    TxtTArch->setText(scelto->subItem(1));
    TxtAArch->setText(vb::Mid(scelto->subItem(2), 1, 4));
    TxtNArch->setText(vb::Mid(scelto->subItem(2), 5, 7));
}

void FrmArchPratica::cbannulla_Click()
{
    Unload();
}

// Checks the data in two passes, builds the closing movement and sends it. A refusal or a failed
// request leaves the window open with what was typed.
void FrmArchPratica::cbok_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("cbok_Click"));
    ChiusuraConNota c;
    c.annoNota = TxtAPChiusura->text();
    c.numeroNota = TxtNPChiusura->text();
    c.dataNota = TxtDChiusura->text();
    c.tipo = TxtTArch->text();
    c.anno = TxtAArch->text();
    c.numero = TxtNArch->text();
    c.dataChiusura = TxtDataChiusura->text();
    const QDate oggi = vb::Today().date();
    // The refusal names the control at fault and the focus moves to it, so the object names given
    // in the constructor must agree with those the checks return.
    const auto rifiuta = [this](const EsitoControllo& e) {
        ui::msgBox(e.messaggio);
        fuocoSu(*this, e.campo);
    };
    if (EsitoControllo e = controllaChiusuraConNota(c, oggi); !e.ok()) {
        rifiuta(e);
        return;
    }
    Variant riga;
    p.passo([&] { riga = leggiRiga(istruzioneDataProtocollo(gOperatore.Ente, c.anno, c.numero, c.tipo)); });
    // When no registration is found `data` stays a blank Variant, and it is left to
    // controllaPraticaConNota to judge that case too.
    const Variant data = riga.isArray() && riga.ubound() >= riga.lbound() ? riga.at(riga.lbound()) : Variant();
    if (EsitoControllo e = controllaPraticaConNota(c, data); !e.ok()) {
        rifiuta(e);
        return;
    }
    // Stays false unless inviaChiusura reports success, so an interrupted step cannot lead to the
    // success message below.
    bool fatto = false;
    p.passo([&] {
        ScriviStato(QStringLiteral("ATTENDERE ... Registrazione Archiviazione in corso ..."), 1);
        const QString corretta = TxtDataChiusura->tag();
        const QString nota = numeroDaAnnoESequenza(c.annoNota, c.numeroNota);
        MovimentoChiusura m;
        m.tipo = c.tipo;
        m.numero = numeroDaAnnoESequenza(c.anno, c.numero);
        // A new closing takes a key made from the current time; a correction keeps the key it
        // replaces.
        m.seriale = corretta.isEmpty() ? chiaveMovimento(vb::Now()) : corretta;
        // In a correction the notes box was loaded from the recorded closing, so its text is sent
        // as it stands, trimmed. For a new closing testoChiusura composes the text from the date,
        // the number of the note and the notes, and receives an empty number when the year is
        // blank.
        m.annotazioni = !corretta.isEmpty() ? vb::Trim(TxtMotivo->text())
                                            : testoChiusura(c.dataChiusura,
                                                            vb::Trim(c.annoNota).isEmpty() ? QString() : nota,
                                                            TxtMotivo->text());
        m.protoEvasione = nota;
        // The result is dereferenced without a test, so controllaChiusuraConNota must let through
        // only dates that dataDigitata can read.
        m.dataChiusura = dataDigitata(c.dataChiusura)->date();
        Variant richiesta = Variant::array1(0, 2);
        richiesta(0) = campiChiusura(gOperatore, m, oggi);
        richiesta(1) = QString();
        // Four parts joined by bars: the key replaced, then the earlier type, year and number from
        // the tags. Key K with the tags E, 2023 and 0000123 gives "K|E|2023|0000123"; a new
        // closing with empty tags gives "|||".
        richiesta(2) = corretta + u'|' + TxtTArch->tag() + u'|' + TxtAArch->tag() + u'|' + TxtNArch->tag();
        fatto = inviaChiusura(richiesta);
    });
    if (!fatto)
        return;
    ui::msgBox(QStringLiteral("Archiviazione effettuata con successo"));
    Unload();
}

} // namespace velmo::workflow
