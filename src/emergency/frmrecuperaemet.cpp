// FrmRecuperaEmeT: the layout, the session choice and its close, the list of the
// session's registrations, the loaded registration and the toolbar keys.

#include "emergency/frmrecuperaemet.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "emergency/regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/codiceabilitazione.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::emergency {

using namespace velmo::core;
using namespace recuperaemet;

namespace recuperaemet_impl {

// A box that holds a whole number (blanks around it allowed).
bool numerico(const QString& testo)
{
    // The conversion takes a whole, optionally signed number and nothing else: " 2024 " passes
    // after the trim, while "12a", "3.5" and an empty box leave ok false. CaricaFlex1 therefore
    // tests for an empty box first, so that a missing value gets its own message.
    bool ok = false;
    vb::Trim(testo).toLongLong(&ok);
    return ok;
}

} // namespace recuperaemet_impl

FrmRecuperaEmeT::FrmRecuperaEmeT() : ui::Form(NomeFrmRecuperaEmeT)
{
    setCaption(Titolo);
    // The controls must exist before collega() runs, because it connects signals on pointers that
    // are only set here.
    costruisci();
    collega();
}

FrmRecuperaEmeT::~FrmRecuperaEmeT() = default;

// Builds the whole window in code through four small helpers: the session choice on top, the list
// beside the fields of the loaded registration, the button bar, then the links panel and the
// lookup list, which both start hidden. The widgets are given a Qt parent, so the raw pointers
// kept in the class do not own them.
void FrmRecuperaEmeT::costruisci()
{
    const auto casella = [](const char* nome, QWidget* padre, int larghezza, bool bloccata = false) {
        auto* t = new ui::TextBox(QString::fromLatin1(nome), padre);
        // A width of 0 means no limit: such boxes (Oggetto, DestMultipli, CodiceMitDest) take the
        // free space of their row.
        if (larghezza > 0)
            t->setMaximumWidth(larghezza);
        t->setReadOnly(bloccata);
        return t;
    };
    const auto etichetta = [](const char* nome, const char* testo, QWidget* padre) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), padre);
    };
    const auto valore = [](const char* nome, QWidget* padre) {
        auto* l = new ui::Label(QString::fromLatin1(nome), QString(), padre);
        // Border style 1 does more than draw a frame: SvuotaCampi uses it to tell the labels that
        // hold a value from the fixed captions. A value label in PicCampi without it would keep
        // the text of the previous registration.
        l->setBorderStyle(1);
        return l;
    };
    const auto edit = [](const char* nome, QWidget* padre, int tipoDato) {
        auto* e = new ui::TEditBox(QString::fromLatin1(nome), padre);
        e->setDataType(tipoDato);
        e->setMaximumWidth(100);
        return e;
    };

    auto* colonna = new QVBoxLayout(this);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Selezione della sessione"), this);
    auto* s = new QHBoxLayout(Frame1);
    txtAnno = casella("txtAnno", Frame1, 60);
    TxtCodice = casella("TxtCodice", Frame1, 70);
    NSessione = casella("NSessione", Frame1, 50);
    Abilitaz = casella("Abilitaz", Frame1, 110);
    Abilitaz->setPasswordChar(QStringLiteral("*")); // as the emergency login shows it
    BtnAvvia = new ui::CommandButton(QStringLiteral("BtnAvvia"), QStringLiteral("Avvia Ricerca"), Frame1);
    s->addWidget(etichetta("Label9", "Anno Registro Emergenza:", Frame1));
    s->addWidget(txtAnno);
    s->addWidget(etichetta("Label10", "Identificativo Registro:", Frame1));
    s->addWidget(TxtCodice);
    s->addWidget(etichetta("Label11", "Numero di sessione:", Frame1));
    s->addWidget(NSessione);
    s->addWidget(etichetta("Label12", "Password di sessione:", Frame1));
    s->addWidget(Abilitaz);
    s->addStretch(1);
    s->addWidget(BtnAvvia);
    colonna->addWidget(Frame1);

    auto* corpo = new QHBoxLayout;
    auto* elenco = new QVBoxLayout;
    elenco->addWidget(etichetta("Label15", "Protocolli effettuati nella sessione", this));
    LwProtEmerg = new ui::ListView(QStringLiteral("LwProtEmerg"), this);
    LwProtEmerg->setMinimumWidth(260);
    elenco->addWidget(LwProtEmerg, 1);
    corpo->addLayout(elenco);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    // The indexes have gaps, so a loop over this array must not assume 0 to 17.
    // RiempiCampiEmergenza later changes the caption of 6 and shows or hides 16, by these same
    // indexes.
    for (int i : {0, 3, 4, 5, 6, 7, 8, 16, 17})
        Label.add(i, new ui::Label(QString(), QString(), PicCampi));
    Label(0)->setCaption(QStringLiteral("Protocollo Emergenza"));
    Label(3)->setCaption(QStringLiteral("Data Ricezione"));
    Label(4)->setCaption(QStringLiteral("Data Protocollo"));
    Label(5)->setCaption(QStringLiteral("Tipo Documento"));
    Label(6)->setCaption(QStringLiteral("Mittente"));
    Label(7)->setCaption(QStringLiteral("Oggetto"));
    Label(8)->setCaption(QStringLiteral("Destinatari "));
    Label(16)->setCaption(QStringLiteral("Riferimento documento mittente"));
    Label(17)->setCaption(QStringLiteral("Protocollo Generale"));
    LblTipoProto = valore("LblTipoProto", PicCampi);
    LblTipoProto->setMinimumWidth(24);
    // Locked because the number comes from the local row. The same holds for Sessione,
    // CodiceMitDest, DestMultipli and ProtoGenerale, which are filled by code and not typed.
    txtNumeroProtocollo = casella("txtNumeroProtocollo", PicCampi, 110, true);
    DataProtocollo = edit("DataProtocollo", PicCampi, ui::TEditBox::Date);
    OraProtocollo = edit("OraProtocollo", PicCampi, ui::TEditBox::Text);
    DataRicezione = edit("DataRicezione", PicCampi, ui::TEditBox::Date);
    OraRicezione = casella("OraRicezione", PicCampi, 60);
    Sessione = casella("Sessione", PicCampi, 110, true);
    CodiceMitDest = casella("CodiceMitDest", PicCampi, 0, true);
    CmdMitt = new ui::CommandButton(QStringLiteral("CmdMitt"), QStringLiteral("Cod. Mittente"), PicCampi);
    txtMDNuovo = casella("txtMDNuovo", PicCampi, 80);
    DescMitDest = valore("DescMitDest", PicCampi);
    CodTipoDoc = casella("CodTipoDoc", PicCampi, 60);
    DescTipoDoc = valore("DescTipoDoc", PicCampi);
    Oggetto = casella("Oggetto", PicCampi, 0);
    DestMultipli = casella("DestMultipli", PicCampi, 0, true);
    Text1 = casella("Text1", PicCampi, 160);
    Text2 = casella("Text2", PicCampi, 100);
    Label2 = etichetta("Label2", "Prot. N.", PicCampi);
    Label3 = etichetta("Label3", "del", PicCampi);
    ProtoGenerale = casella("ProtoGenerale", PicCampi, 110, true);

    int r = 0;
    // Adds one grid row: the first widget goes in column 0, the others side by side in column 1.
    // The row counter moves on only in the last call, so both cells land on the same row. The
    // fields named in the condition get stretch 1 and widen with the window, the others keep their
    // size.
    const auto riga = [&](QWidget* etichettaRiga, std::initializer_list<QWidget*> campi) {
        g->addWidget(etichettaRiga, r, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : campi)
            h->addWidget(w, w == DescMitDest || w == DescTipoDoc || w == Oggetto || w == DestMultipli || w == CodiceMitDest
                                ? 1
                                : 0);
        h->addStretch(0);
        g->addLayout(h, r++, 1);
    };
    riga(Label(0), {LblTipoProto, txtNumeroProtocollo, Label(4), DataProtocollo, OraProtocollo, Sessione});
    riga(Label(3), {DataRicezione, OraRicezione});
    riga(Label(6), {CodiceMitDest});
    // The button stands where the other rows have a label, so its caption also names the field; it
    // changes with the type of registration.
    riga(CmdMitt, {txtMDNuovo, DescMitDest});
    riga(Label(5), {CodTipoDoc, DescTipoDoc});
    riga(Label(7), {Oggetto});
    riga(Label(8), {DestMultipli});
    riga(Label(16), {Label2, Text1, Label3, Text2});
    riga(Label(17), {ProtoGenerale});
    // Nine rows have been added, so r is now 9: the stretch goes to the empty row below them and
    // keeps the fields packed at the top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    corpo->addWidget(PicCampi, 1);
    colonna->addLayout(corpo, 1);

    auto* barra = new QHBoxLayout;
    // The position in this table is the button's index, which AbilitaBtn and btnTB_Click work
    // with: 0 is the links, 3 the document, 4 the assignment. Reordering the entries would change
    // what the lists "0;1;2;3;4" and "3" in Variazione switch on. The loop bound of 5 has to
    // follow the table's length.
    const std::pair<const char*, const char*> bottoni[] = {
        {"Protocolli Collegati", "Protocollo Precedente"},
        {"Classifica Documento", "Classificazione dei documenti protocollati"},
        {"Destinatari", "Destinatari Multipli"},
        {"Docum.", ""},
        {"Assegna", "Assegna la corrispondenza in entrata ai diversi uffici interessati"}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new ui::CommandButton(QString(), QString::fromUtf8(bottoni[i].first), this);
        b->setToolTip(QString::fromUtf8(bottoni[i].second));
        btnTB.add(i, b);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    colonna->addLayout(barra);

    // The links panel, over the form when shown.
    PicCollegati = new ui::PictureBox(QStringLiteral("PicCollegati"), this);
    PicCollegati->setBorderStyle(1);
    // The panel is a child of the form but belongs to none of its layouts, so it lies on top of
    // the other controls. Without a filled background they would show through.
    PicCollegati->setAutoFillBackground(true);
    auto* c = new QVBoxLayout(PicCollegati);
    Label4 = etichetta("Label4", "", PicCollegati);
    c->addWidget(Label4);
    LWCollegati = new ui::ListView(QStringLiteral("LWCollegati"), PicCollegati);
    const std::pair<const char*, int> colonne[] = {{"Tipo", 600}, {"Protocollo", 1500}, {"Data Protocollo", 1500},
                                                   {"Oggetto", 5000}};
    // The key is made from the number of columns present before the add, which gives C0, C1, C2
    // and C3 in the order of the table.
    for (const auto& [titolo, larghezza] : colonne)
        LWCollegati->columnHeaders().add(QStringLiteral("C") + QString::number(LWCollegati->columnHeaders().count()),
                                         QString::fromUtf8(titolo), larghezza);
    c->addWidget(LWCollegati, 1);
    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Dettaglio del Documento Protocollato "), PicCollegati);
    auto* d = new QGridLayout(Frame3);
    T0 = casella("T0", Frame3, 30, true);
    T1 = casella("T1", Frame3, 110, true);
    T2 = casella("T2", Frame3, 100, true);
    T3 = casella("T3", Frame3, 0, true);
    T4 = casella("T4", Frame3, 0, true);
    T5 = casella("T5", Frame3, 0, true);
    T6 = casella("T6", Frame3, 0, true);
    T7 = casella("T7", Frame3, 0, true);
    T10 = casella("T10", Frame3, 0, true);
    Label7 = etichetta("Label7", "Mittente", Frame3);
    auto* numero = new QHBoxLayout;
    numero->addWidget(T0);
    numero->addWidget(T1);
    numero->addWidget(etichetta("Label6", "del", Frame3));
    numero->addWidget(T2);
    numero->addStretch(1);
    d->addWidget(etichetta("Label5", "Protocollo", Frame3), 0, 0);
    d->addLayout(numero, 0, 1);
    // Label7 is created beforehand because the class keeps a pointer to it, while the other
    // captions here are fixed and need none. The order of the pairs is the order of the rows in
    // the frame.
    const std::pair<QWidget*, ui::TextBox*> dettagli[] = {
        {etichetta("Label14", "Tipo documento", Frame3), T3}, {Label7, T4},
        {etichetta("Label8", "Oggetto", Frame3), T5},         {etichetta("Label9", "Dipartimento", Frame3), T6},
        {etichetta("Label10", "Ufficio", Frame3), T7},        {etichetta("Label13", "Annotazioni", Frame3), T10}};
    // Row 0 already holds the number and date line, so the details take rows 1 to 6.
    int dr = 1;
    for (const auto& [e, t] : dettagli) {
        d->addWidget(e, dr, 0);
        d->addWidget(t, dr++, 1);
    }
    c->addWidget(Frame3);
    auto* comandi = new QHBoxLayout;
    CmdDoc = new ui::CommandButton(QStringLiteral("CmdDoc"), QStringLiteral("Visualizza documento scannerizzato"),
                                   PicCollegati);
    CmdCancella = new ui::CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("Cancella Protocollo"), PicCollegati);
    CmdNCollega = new ui::CommandButton(QStringLiteral("CmdNCollega"), QStringLiteral("Collega ulteriore protocollo"),
                                        PicCollegati);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), PicCollegati);
    for (QWidget* w : std::initializer_list<QWidget*>{CmdDoc, CmdCancella, CmdNCollega, CmdEsci})
        comandi->addWidget(w);
    c->addLayout(comandi);
    PicCollegati->hide();

    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    // Text padded with blanks lines up in columns only in a fixed-width font. The style hint makes
    // Qt look for another typewriter font where Courier New is not installed.
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    ListDecod->setFont(fisso);
    ListDecod->hide();
    // One list box serves both lookups, each registered under its own key with the code box it
    // fills and the label for the description. This has to come after the creation of txtMDNuovo,
    // CodTipoDoc and their labels, whose pointers are passed on here.
    decodifica_ = std::make_unique<ListaDecodifica>(ListDecod, this);
    decodifica_->registra({QStringLiteral("1"), txtMDNuovo, DescMitDest, FormatoRiga{6, 20, true}, 1.0, 10});
    decodifica_->registra({QStringLiteral("2"), CodTipoDoc, DescTipoDoc, FormatoRiga{3, 20}, 1.0, 10});
    // Esc reaches Form_KeyPress while the lookup list has the focus.
    setKeyPreview(true);

    resize(980, 640);
}

// Ties each control's signal to the method of the same name. The key press handlers receive the
// key by reference, so a change they make to it reaches the control that sent it.
void FrmRecuperaEmeT::collega()
{
    connect(BtnAvvia, &ui::CommandButton::Click, this, [this] { BtnAvvia_Click(); });
    connect(LwProtEmerg, &ui::ListView::Click, this, [this] { LwProtEmerg_Click(); });
    for (int i : btnTB.indexes())
        connect(btnTB(i), &ui::CommandButton::Click, this, [this, i] { btnTB_Click(i); });
    connect(CmdEsci, &ui::CommandButton::Click, this, [this] { CmdEsci_Click(); });
    connect(CmdCancella, &ui::CommandButton::Click, this, [this] { CmdCancella_Click(); });
    connect(CmdDoc, &ui::CommandButton::Click, this, [this] { CmdDoc_Click(); });
    connect(CmdMitt, &ui::CommandButton::Click, this, [this] { CmdMitt_Click(); });
    connect(CmdNCollega, &ui::CommandButton::Click, this, [this] { CmdNCollega_Click(); });
    connect(LWCollegati, &ui::ListView::DblClick, this, [this] { LWCollegati_DblClick(); });
    connect(CodTipoDoc, &ui::TextBox::KeyPress, this, [this](int& k) { CodTipoDoc_KeyPress(k); });
    connect(CodTipoDoc, &ui::TextBox::DblClick, this, [this] { CodTipoDoc_DblClick(); });
    connect(txtMDNuovo, &ui::TextBox::KeyPress, this, [this](int& k) { txtMDNuovo_KeyPress(k); });
    connect(txtMDNuovo, &ui::TextBox::DblClick, this, [this] { txtMDNuovo_DblClick(); });
    connect(TxtCodice, &ui::TextBox::KeyPress, this, [this](int& k) { TxtCodice_KeyPress(k); });
    connect(ListDecod, &ui::ListBox::DblClick, this, [this] { ListDecod_DblClick(); });
    connect(ListDecod, &ui::ListBox::KeyPress, this, [this](int& k) { ListDecod_KeyPress(k); });
    connect(ListDecod, &ui::ListBox::LostFocus, this, [this] { ListDecod_LostFocus(); });
}

// ---------------------------------------------------------------- events

void FrmRecuperaEmeT::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { applicaTasti(QStringLiteral("ESCI")); });
    // The fields stay disabled until a registration is loaded; RiempiCampiEmergenza and Variazione
    // enable them, Annulla disables them again.
    p.passo([&] { PicCampi->setEnabled(false); });
}

void FrmRecuperaEmeT::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // The toolbar shows the standard buttons and this form's keys (the bridge of the
    // form base); the rest only the first time.
    if (primaAttivazione_)
        return;
    p.passo([&] { PicCollegati->move(0, 0); });
    p.passo([&] { AbilitaBtn(QString()); });
    // Despite its name, the flag is true once the first activation is over. Without it, coming
    // back to the form from another window would switch off the buttons that Variazione had
    // enabled for the loaded registration.
    primaAttivazione_ = true;
}

void FrmRecuperaEmeT::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

void FrmRecuperaEmeT::Form_KeyPress(int& keyAscii)
{
    // Escape matters here only while the lookup list is shown; every other key, and Escape with
    // the list hidden, goes on to the focused control untouched.
    if (keyAscii != ui::key::Escape || !decodifica_->mostrata())
        return;
    Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
    p.passo([&] { decodifica_->nascondi(); });
}

// Sets the toolbar keys of this form and, unless told otherwise, also the active keys in the
// shared gBarra. With scriviBarra false the shared value stays as the last call left it.
void FrmRecuperaEmeT::applicaTasti(const QString& tasti, bool scriviBarra)
{
    if (scriviBarra)
        gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

// Reads the type from the label on screen, so it is empty before a load and after SvuotaCampi.
// Whoever uses it in a filter must have set the caption first, as RiempiCampiEmergenza does.
QString FrmRecuperaEmeT::tipo() const
{
    return vb::Left(LblTipoProto->caption(), 1);
}

// Takes button indexes separated by semicolons. All buttons are switched off first, so the list
// states the full result and not a change: "3" leaves only button 3 on, and an empty string leaves
// none.
void FrmRecuperaEmeT::AbilitaBtn(const QString& indici)
{
    Procedura p(objectName(), QStringLiteral("AbilitaBtn"));
    p.passo([&] {
        for (int i : btnTB.indexes())
            btnTB(i)->setEnabled(false);
        // Needed because splitting an empty string still yields one empty entry, whose Val is 0:
        // without this return, a call meant to switch everything off would enable button 0.
        if (indici.isEmpty())
            return;
        for (const QString& voce : indici.split(QLatin1Char(';'))) {
            const int i = static_cast<int>(vb::Val(voce));
            if (btnTB.contains(i))
                btnTB(i)->setEnabled(true);
        }
    });
}

// ---------------------------------------------------------------- session

FrmRecuperaEmeT::SessioneScelta FrmRecuperaEmeT::sessioneScelta() const
{
    // The numbers as numbers: nothing of what was typed reaches a filter but their value
    // and the quoted identifier.
    return {QString::number(vb::Trim(txtAnno->text()).toLongLong()), TxtCodice->text(),
            QString::number(vb::Trim(NSessione->text()).toLongLong())};
}

// The session boxes are locked only when the list was loaded. sessioneScelta reads them afresh at
// each call, so they must keep naming the session whose registrations are listed; Annulla unlocks
// them.
void FrmRecuperaEmeT::BtnAvvia_Click()
{
    LwProtEmerg->setEnabled(true);
    SvuotaCampi();
    if (CaricaFlex1())
        Frame1->setEnabled(false);
}

// Checks what was typed, then the enabling code, then that the session exists and is closed, and
// only then fills the list. Returns true only when it gets as far as the list; after a false the
// operator can correct the boxes and start again.
bool FrmRecuperaEmeT::CaricaFlex1()
{
    using recuperaemet_impl::numerico;
    Procedura p(objectName(), QStringLiteral("CaricaFlex1"));
    // Shows the message, moves the focus to the box to correct if there is one, and returns false,
    // so a caller can report and leave in one statement.
    const auto ferma = [&](const QString& messaggio, QWidget* campo) {
        p.passo([&] {
            ui::msgBox(messaggio);
            if (campo)
                campo->setFocus();
        });
        return false;
    };
    if (vb::Trim(txtAnno->text()).isEmpty())
        return ferma(MsgAnno, txtAnno);
    if (!numerico(txtAnno->text()))
        return ferma(MsgNumerico, txtAnno);
    if (vb::Trim(TxtCodice->text()).isEmpty())
        return ferma(MsgCodice, TxtCodice);
    if (vb::Trim(NSessione->text()).isEmpty())
        return ferma(MsgSessione, NSessione);
    if (!numerico(NSessione->text()))
        return ferma(MsgNumerico, NSessione);
    // The code is worked out from the session number and the register identifier exactly as typed,
    // and compared character by character: a stray blank in one of the boxes can make it differ.
    // It comes before the first query, so a wrong code reads nothing from the database.
    if (shell::CodiceAbilitazione(NSessione->text(), TxtCodice->text()) != Abilitaz->text())
        return ferma(MsgNonAbilitato, nullptr);

    const SessioneScelta s = sessioneScelta();
    // ChiudiSessione builds its condition from the same six values, so the session examined here
    // is the one it closes. A change to one must be made in the other.
    const ChiaveSessione chiave{gOperatore.Ente, s.anno, QStringLiteral("T"), s.codice, QStringLiteral("1"), s.progr};
    Variant sessione;
    p.passo([&] {
        TestoSQL = QStringLiteral("SELECT tab_dataChiusura FROM Tab_SessioniEmergenza Where ") + condizioneSessione(chiave);
        sessione = CaricaVettore(gConfig.PathProtocollo, TestoSQL, 0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID,
                                 gSrvGenerale.Oggetto);
    });
    // An abandoned query also leaves the result empty; without this test it would be reported as a
    // session that does not exist.
    if (p.abbandonata())
        return false;
    if (!sessione.isArray())
        return ferma(MsgSessioneInesistente, nullptr);
    // The row was found, so a blank closing date means the session is still open. It must be
    // closed before its registrations are listed; if the operator answers no, the method leaves
    // without a further message.
    if (vb::Trim(sessione.at(sessione.lbound()).text()).isEmpty()) {
        bool chiudi = false;
        p.passo([&] { chiudi = ui::msgBox(MsgChiudiSessione, ui::Buttons::YesNo) == ui::Answer::Yes; });
        if (!chiudi || p.abbandonata())
            return false;
        if (!ChiudiSessione())
            return ferma(MsgChiusuraFallita, nullptr);
    }

    p.passo([&] { LwProtEmerg->listItems().clear(); });
    p.passo([&] {
        // The key joins the year, "T", the register identifier and the session number padded to
        // three digits: year 2024, identifier PC01 and session 7 give 2024TPC01007. The order of
        // the columns matters too: the emergency number becomes the item's text, the general
        // number subItem(1) and the type subItem(2), which the loop below and LwProtEmerg_Click
        // rely on.
        TestoSQL = QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_ProtocolloGenerale, Tab_tipoProtocollo From "
                                  "Tab_ProtocolloEmergenza WHERE Tab_ChiaveRegistrazione ='")
            + TestoLetterale(s.anno + QStringLiteral("T") + s.codice
                             + vb::Format(Variant(vb::Val(s.progr)), QStringLiteral("000")))
            + QStringLiteral("'");
        // Opened as the start-up opens it: only ScriviLocale writes the local database.
        if (!gDBTabLocal) {
            const EsitoDB aperto = GestioneDB(1, gConfig.PathTabLocal, false, true);
            // The connection is kept in the shared gDBTabLocal and reused by later searches.
            if (aperto.Esito)
                gDBTabLocal = aperto.Db;
        }
        Variant intestazioni = vb::Split(QStringLiteral("N°Emergenza;N°Generale;Tipo"), QStringLiteral(";"));
        Variant larghezze = vb::Split(QStringLiteral("13;13;5"), QStringLiteral(";"));
        automation::ObjectPtr nessuno;
        CaricaLWDaQuery(*LwProtEmerg, gDBTabLocal, TestoSQL, Variant(), false, intestazioni, larghezze,
                        QStringLiteral("TABLOCAL"), 0, QString(), nessuno);
    });
    p.passo([&] {
        // Items are counted from 1. The first one without a general number, that is the first
        // still to transcribe, is selected and loaded: if only the first of three rows has a
        // number, the second is opened. When all have one, nothing is loaded and the fields stay
        // empty.
        for (int i = 1; i <= LwProtEmerg->listItems().count(); ++i) {
            ui::ListItem* voce = LwProtEmerg->listItems().item(i);
            if (!voce->subItem(1).isEmpty())
                continue;
            LwProtEmerg->setSelectedItem(voce);
            RiempiCampiEmergenza(voce->text(), voce->subItem(2));
            break;
        }
    });
    p.passo([&] { applicaTasti(QStringLiteral("ESCI;ANNULLA;REGISTRA"), false); });
    return true;
}

// Writes the closing date and time and the operator into the session's row. The result starts as
// false and turns true only after the update has answered, so a step that fails midway counts as
// not closed.
bool FrmRecuperaEmeT::ChiudiSessione()
{
    Procedura p(objectName(), QStringLiteral("ChiudiSessione"));
    bool chiusa = false;
    p.passo([&] {
        ScriviStato(StatoChiusura, 1);
        const SessioneScelta s = sessioneScelta();
        gCondizione =
            condizioneSessione({gOperatore.Ente, s.anno, QStringLiteral("T"), s.codice, QStringLiteral("1"), s.progr});
        // Read once, so that the closing date, the closing time and the date of the operation
        // agree even when the update runs across midnight.
        const QDateTime adesso = vb::Now();
        // The rewrite leaves the last row of the array alone: one spare row.
        Variant scritti = Variant::array2(0, 4, 0, 1);
        rigaCampo(scritti, 0, "Tab_dataChiusura", vb::dataMMGGAAAA(adesso));
        rigaCampo(scritti, 1, "Tab_oraChiusura", adesso.toString(QStringLiteral("HH:mm")));
        rigaCampo(scritti, 2, "Tab_CodOper", gOperatore.Codice);
        rigaCampo(scritti, 3, "Tab_DatOper", vb::dataMMGGAAAA(adesso));
        EsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_SessioniEmergenza"),
                                     QStringLiteral("R"), gCondizione, scritti, true, 2, gSrvGenerale.ProgID,
                                     gSrvGenerale.Oggetto);
        // A rewrite that reached no row closed nothing.
        const Variant righe = EsitoUpdate.ubound() >= 2 ? EsitoUpdate.at(2) : Variant();
        // Element 0 must be 0, meaning no error, and the row count must not be a known zero. A
        // count that is missing or blank is accepted: 0 with one row is closed, 0 with no rows is
        // not, 0 with a blank count is.
        chiusa = EsitoUpdate.at(0).number() == 0 && !(!righe.isBlank() && righe.number() == 0);
    });
    return chiusa;
}

// ---------------------------------------------------------------- registration shown

void FrmRecuperaEmeT::SvuotaCampi()
{
    Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        // Works on whatever PicCampi contains, so a new box placed there is cleared without a
        // change here. The session choice lies outside it and keeps its values.
        for (ui::TextBox* t : PicCampi->findChildren<ui::TextBox*>())
            t->setText(QString());
        for (ui::TEditBox* t : PicCampi->findChildren<ui::TEditBox*>())
            t->setText(QString());
        for (ui::Label* l : PicCampi->findChildren<ui::Label*>())
            if (l->borderStyle() == 1)
                l->setCaption(QString());
        // The row is dropped together with the text on screen, so rigaEmergenza() does not hand
        // out a registration that is no longer shown.
        mRigaEmergenza = Variant();
    });
}

// Loads one local row by number and type, shows it, and completes it from the general register
// when it has already been transcribed. The fields are read by position from a SELECT *, so they
// depend on the order of the columns in Tab_ProtocolloEmergenza.
void FrmRecuperaEmeT::RiempiCampiEmergenza(const QString& numero, const QString& tipoRiga)
{
    Procedura p(objectName(), QStringLiteral("RiempiCampiEmergenza"));
    Variant r;
    p.passo([&] {
        TestoSQL = QStringLiteral("SELECT * FROM Tab_ProtocolloEmergenza WHERE Tab_Ente='999' and Tab_TipoProtocollo='")
            + TestoLetterale(tipoRiga) + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(numero)
            + QStringLiteral("'");
        r = CaricaVettore(QStringLiteral("TABLOCAL"), TestoSQL, 0, 0, QStringLiteral("TABLOCAL"), gSrvGenerale.ProgID,
                          gSrvGenerale.Oggetto);
    });
    // Position 28 is the highest one read below, so the row needs at least 29 columns. Otherwise
    // the method leaves before touching the screen or mRigaEmergenza.
    if (!r.isArray() || r.ubound() < 28)
        return;
    mRigaEmergenza = r;
    const auto pos = [&](int i) { return r.at(i).text(); };
    p.passo([&] { PicCampi->setEnabled(true); });
    p.passo([&] { LblTipoProto->setCaption(pos(1)); });
    p.passo([&] {
        // Type E is an incoming registration: the correspondent is the sender, and the reference
        // to the sender's own document is shown. For the other type the reference is emptied as
        // well as hidden, so nothing of a row loaded before remains in it.
        const bool entrata = pos(1) == u"E";
        Label(6)->setCaption(entrata ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
        CmdMitt->setCaption(entrata ? QStringLiteral("Cod. Mittente") : QStringLiteral("Cod. Destinat"));
        if (entrata) {
            Text1->setText(pos(24));
            const auto data = vb::parseDate(pos(25));
            Text2->setText(data ? vb::dataGGMMAAAA(*data) : QString());
        } else {
            Text1->setText(QString());
            Text2->setText(QString());
        }
        for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Label2, Label3, Label(16)})
            w->setVisible(entrata);
    });
    p.passo([&] {
        // A date that cannot be parsed is shown as it is stored, so the operator still sees it;
        // the reference date above is left blank in that case.
        const auto data = [&](int i) {
            const auto d = vb::parseDate(pos(i));
            return d ? vb::dataGGMMAAAA(*d) : pos(i);
        };
        DestMultipli->setText(pos(23));
        txtNumeroProtocollo->setText(pos(2));
        DataRicezione->setText(data(5));
        DataProtocollo->setText(data(4));
        OraProtocollo->setText(pos(27));
        OraRicezione->setText(pos(28));
        Sessione->setText(pos(26));
        CodiceMitDest->setText(pos(11));
        DescTipoDoc->setCaption(pos(10));
        Oggetto->setText(pos(9));
        ProtoGenerale->setText(pos(17));
        // The local row does not fill the correspondent's code and the document type code. They
        // start blank for the operator, and the next step fills them when the registration already
        // has a general number.
        txtMDNuovo->setText(QString());
        DescMitDest->setCaption(QString());
        CodTipoDoc->setText(QString());
    });
    p.passo([&] {
        if (vb::Trim(ProtoGenerale->text()).isEmpty())
            return;
        // The inner joins give a row only when both the correspondent and the document type are
        // found in their tables. Otherwise the codes stay blank and the description from the local
        // row remains. The type in the filter comes from tipo(), hence from the caption set at the
        // start.
        TestoSQL = QStringLiteral("SELECT Tab_Protocollo.Tab_Intestatario, Tab_Rubrica.Tab_Denominazione, ")
            + QStringLiteral("Tab_Protocollo.Tab_Tipologia, Tab_TipoDocumento.Tab_Descrizione ")
            + QStringLiteral("FROM Tab_TipoDocumento INNER JOIN (Tab_Protocollo INNER JOIN Tab_Rubrica ON "
                             "Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo) ON "
                             "Tab_TipoDocumento.Tab_Codice = Tab_Protocollo.Tab_Tipologia ")
            + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' AND Tab_Protocollo.Tab_TipoProtocollo='") + TestoLetterale(tipo())
            + QStringLiteral("' AND Tab_Protocollo.Tab_NumeroProtocollo='") + TestoLetterale(ProtoGenerale->text())
            + QStringLiteral("'");
        const Variant g = CaricaVettore(QStringLiteral("PROTOCOLLO"), TestoSQL, 0, 2, QStringLiteral("PROTOCOLLO"),
                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        if (!g.isArray() || g.ubound() < 3)
            return;
        txtMDNuovo->setText(g.at(0).text());
        DescMitDest->setCaption(g.at(1).text());
        CodTipoDoc->setText(g.at(2).text());
        DescTipoDoc->setCaption(g.at(3).text());
    });
    // Has to follow the filling of ProtoGenerale, since the choice of buttons and keys depends on
    // that box.
    p.passo([&] { Variazione(); });
}

void FrmRecuperaEmeT::LwProtEmerg_Click()
{
    Procedura p(objectName(), QStringLiteral("LwProtEmerg_Click"));
    // After Annulla the list is empty, and going on would let Variazione enable the fields with no
    // registration behind them.
    if (LwProtEmerg->listItems().count() == 0)
        return;
    p.passo([&] {
        if (const ui::ListItem* voce = LwProtEmerg->selectedItem())
            RiempiCampiEmergenza(voce->text(), voce->subItem(2));
    });
    p.passo([&] { Variazione(); });
}

// ---------------------------------------------------------------- toolbar

void FrmRecuperaEmeT::ELABORATBAR(const QString& key)
{
    if (key == u"ESCI")
        Unload();
    else if (key == u"ANNULLA")
        Annulla();
    else if (key == u"REGISTRA")
        Registra();
    else if (key == u"VARIAZIONE")
        Variazione();
}

// Sets buttons and keys by whether the general number is present. With one, all five buttons are
// on and REGISTRA is withheld, so a transcribed registration is not sent again from here; without
// one, only the document button is on and REGISTRA is offered.
void FrmRecuperaEmeT::Variazione()
{
    if (!vb::Trim(ProtoGenerale->text()).isEmpty()) {
        AbilitaBtn(QStringLiteral("0;1;2;3;4"));
        applicaTasti(QStringLiteral("ESCI;ANNULLA"));
    } else {
        AbilitaBtn(QStringLiteral("3"));
        applicaTasti(QStringLiteral("ESCI;ANNULLA;REGISTRA"));
    }
    PicCampi->setEnabled(true);
}

// Goes back to the session choice without writing to a database. The year, identifier, session
// number and code stay in their boxes, since SvuotaCampi works only inside PicCampi, so the same
// session can be searched again at once.
void FrmRecuperaEmeT::Annulla()
{
    SvuotaCampi();
    Frame1->setEnabled(true);
    gBarra.TastiAttivi = QStringLiteral("ESCI");
    PicCampi->setEnabled(false);
    PicCollegati->hide();
    AbilitaBtn(QString());
    LwProtEmerg->listItems().clear();
    applicaTasti(QStringLiteral("ESCI"));
    ScriviStato(QStringLiteral("Assegnazione Protocollo Generale"), 0);
}

} // namespace velmo::emergency
