/*
 * Drives the protocol search window, in which one panel of fields serves both as the criteria form
 * and as the read-only detail of the chosen protocol. The toolbar key CERCA saves the criteria,
 * builds the SQL from them, fills the result list and opens its first row; ANNULLA closes the
 * detail and puts the saved texts back. Clicking a row reads that protocol again and writes it
 * over the criteria, which is why they must be saved before a search. Each code field has a key
 * handler that, on Return, runs a lookup through a shared list box, and the detail is filled
 * through those same handlers. The last statement and its rows are shared through TestoSQL and
 * DatiRicerca, which later reads overwrite.
 */
#include "search/frmricercaprot.h"

#include "registration/elencodestinatari.h"
#include "core/barra.h"
#include "core/cursore.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/testicercati.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/iterdocumento.h"
#include "search/ricerca_regole.h"
#include "search/ricercaprot_regole.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::search {

using core::gOperatore;
using core::haRighe;

namespace ricercaprotdetail {

// The values are matched by position, so their order has to follow that of OperatoreAtti.
OperatoreAtti operatoreAtti()
{
    return {gOperatore.Ente, gOperatore.Codice, gOperatore.Dipartimento, gOperatore.Ufficio, gOperatore.Livello};
}

// Columns of Tab_Protocollo as "SELECT *" answers them (the schema's order).
enum ColonnaProtocollo {
    // These are offsets from the first element of the row, not absolute indexes: RiempiCampi adds
    // the row's lower bound to each. A column inserted in the middle of the table would shift
    // those after it, and the numbers here would have to move with it.
    ColTipoProtocollo = 1,
    ColNumeroProtocollo = 2,
    ColDataProtocollo = 4,
    ColDataRicezione = 5,
    ColSedeRicezione = 6,
    ColUfficioRegistrazione = 8,
    ColOggettoProtocollo = 9,
    ColTipologia = 10,
    ColIntestatario = 11,
    ColStatoProtocollo = 19,
    ColSoggPrivacy = 24,
    ColComponenteUfficio = 25,
    ColOraRicezioneProtocollo = 27,
};


// Items of the main window's menu, found by name among the program's windows.
void abilitaVoci(std::initializer_list<const char*> nomi, bool abilita)
{
    // The form holds no pointer to the main window, so it asks each top-level window for an action
    // with that object name. A name found nowhere is passed over in silence.
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* nome : nomi)
            if (auto* a = w->findChild<QAction*>(QString::fromLatin1(nome)))
                a->setEnabled(abilita);
}

} // namespace ricercaprotdetail

using namespace ricercaprotdetail;

FrmRicercaProt::FrmRicercaProt() : ui::Form(NomeFrmRicercaProt)
{
    setCaption(ricercaprot::Titolo);
    setKeyPreview(true);
    // The widgets and decod_ must exist before the connections below, which use the member
    // pointers that costruisci fills.
    costruisci();
    costruisciCollegati();

    OptTipoProtocollo.connect(&ui::OptionButton::Click, this, &FrmRicercaProt::OptTipoProtocollo_Click);
    connect(LwProtocolli, &ui::ListView::Click, this, &FrmRicercaProt::LwProtocolli_Click);
    connect(LwProtocolli, &ui::ListView::ItemCheck, this, &FrmRicercaProt::LwProtocolli_ItemCheck);
    connect(LwProtocolli, &ui::ListView::ColumnClick, this, &FrmRicercaProt::LwProtocolli_ColumnClick);
    btnTB.connect(&ui::CommandButton::Click, this, &FrmRicercaProt::btnTB_Click);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmRicercaProt::ListDecod_DblClick);
    // Return in the list counts as a double click, so a choice can be made without the mouse.
    connect(ListDecod, &ui::ListBox::KeyPress, this, [this](int& k) {
        if (k == ui::key::Return)
            ListDecod_DblClick();
    });
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FrmRicercaProt::ListDecod_LostFocus);
    connect(lswIter, &ui::ListView::LostFocus, this, [this] { lswIter->setVisible(false); });

    // Pairs each code field with its key handler, so that typing, double click and leaving the
    // field all end in the same lookup. A new code field needs a row here, a registration in
    // costruisci and a case in cerca.
    const std::pair<ui::TextBox*, void (FrmRicercaProt::*)(int&)> campi[] = {
        {CodiceMitDest, &FrmRicercaProt::CodiceMitDest_KeyPress}, {CodTipoDoc, &FrmRicercaProt::CodTipoDoc_KeyPress},
        {CodSedeRic, &FrmRicercaProt::CodSedeRic_KeyPress},       {CodUfficio, &FrmRicercaProt::CodUfficio_KeyPress},
        {CodOperatore, &FrmRicercaProt::CodOperatore_KeyPress}};
    for (const auto& [campo, gestore] : campi) {
        connect(campo, &ui::TextBox::KeyPress, this, gestore);
        // Simulates the Return key. The handlers take the key by reference, hence the local
        // variable, and gestore is copied by an init-capture because C++17 lambdas cannot capture
        // a structured binding by name.
        auto invio = [this, gestore = gestore] {
            int k = ui::key::Return;
            (this->*gestore)(k);
        };
        // A double click starts the lookup even when the field is empty.
        connect(campo, &ui::TextBox::DblClick, this, invio);
        // Leaving the field runs the lookup only if something other than spaces was typed, so
        // tabbing through empty fields reads nothing. The bool argument is left alone, so this
        // handler does not itself hold the focus back.
        connect(campo, &ui::TextBox::Validate, this, [campo = campo, invio](bool&) {
            if (!vb::Trim(campo->text()).isEmpty())
                invio();
        });
    }
}

// The wanted size is given in twips and compared with that of the base form; expandedTo takes the
// larger width and the larger height separately.
QSize FrmRicercaProt::sizeHint() const
{
    return QSize(ui::twipsToPixels(11500), ui::twipsToPixels(8200)).expandedTo(ui::Form::sizeHint());
}

// Creates the criteria panel, the button row and the two overlapping lists, then lays them out and
// registers the code fields for decoding. The numbers given to labels, options, combos and buttons
// are the keys by which the other methods find them.
void FrmRicercaProt::costruisci()
{
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    auto etichetta = [&](int i, const QString& testo) { return Label.add(i, new ui::Label(QString(), testo, PicCampi)); };
    // Border style 1 is more than a look: SvuotaCampi, salvaCriteri and ripristinaCriteri use it
    // to tell labels that hold data from plain captions. A value label made without it would be
    // neither cleared nor saved.
    auto valore = [&](const QString& nome) {
        auto* l = new ui::Label(nome, QString(), PicCampi);
        l->setBorderStyle(1);
        return l;
    };
    auto casella = [&](const QString& nome) { return new ui::TextBox(nome, PicCampi); };
    // The width of a capital W serves as the unit for the fixed widths below, so the fields grow
    // with the form's font.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    etichetta(0, QStringLiteral("Tipo Protocollo"));
    OptTipoProtocollo.add(0, new ui::OptionButton(QString(), QStringLiteral("Entrata"), PicCampi));
    OptTipoProtocollo.add(1, new ui::OptionButton(QString(), QStringLiteral("Uscita"), PicCampi));
    etichetta(16, QStringLiteral("Numero Protocollo"));
    lblNumeroProtocollo = valore(QStringLiteral("lblNumeroProtocollo"));
    StatoProto = valore(QStringLiteral("StatoProto"));
    StatoProto->setCaption(QStringLiteral("A T T I V O "));
    etichetta(4, QStringLiteral("Data Protocollo"));
    // Combo 1 goes with the protocol date and combo 0 with the reception date. AvviaRicerca passes
    // on the chosen text, not its index, so the two lists may order their operators differently,
    // but "=" must stay first because SvuotaCampi selects index 0.
    auto* confrontoP = cmbOperatori.add(1, new ui::ComboBox(QString(), ui::ComboBox::DropdownList, PicCampi));
    for (const char* o : {"=", ">", "<", ">=", "<="})
        confrontoP->addItem(QString::fromLatin1(o));
    DataProtocollo = new ui::TEditBox(QStringLiteral("DataProtocollo"), PicCampi);
    DataProtocollo->setDataType(ui::TEditBox::Date);
    DataProtocollo->setMaxLength(10);
    etichetta(3, QStringLiteral("Data Ricezione"));
    auto* confrontoR = cmbOperatori.add(0, new ui::ComboBox(QString(), ui::ComboBox::DropdownList, PicCampi));
    for (const char* o : {"=", ">", "<", "<=", ">="})
        confrontoR->addItem(QString::fromLatin1(o));
    DataRicezione = new ui::TEditBox(QStringLiteral("DataRicezione"), PicCampi);
    DataRicezione->setDataType(ui::TEditBox::Date);
    DataRicezione->setMaxLength(10);
    etichetta(1, QStringLiteral("Ora Ricezione"));
    OraRicezione = casella(QStringLiteral("OraRicezione"));
    etichetta(6, QStringLiteral("Mittente"));
    CodiceMitDest = casella(QStringLiteral("CodiceMitDest"));
    DescMitDest = valore(QStringLiteral("DescMitDest"));
    etichetta(5, QStringLiteral("Tipo Documento"));
    CodTipoDoc = casella(QStringLiteral("CodTipoDoc"));
    DescTipoDoc = valore(QStringLiteral("DescTipoDoc"));
    etichetta(7, QStringLiteral("Oggetto"));
    Oggetto = casella(QStringLiteral("Oggetto"));
    etichetta(8, QStringLiteral("Dipartimento"));
    CodSedeRic = casella(QStringLiteral("CodSedeRic"));
    DescSedeRic = valore(QStringLiteral("DescSedeRic"));
    etichetta(9, QStringLiteral("Ufficio"));
    CodUfficio = casella(QStringLiteral("CodUfficio"));
    DescUfficio = valore(QStringLiteral("DescUfficio"));
    etichetta(10, QStringLiteral("Componente"));
    CodOperatore = casella(QStringLiteral("CodOperatore"));
    DescOperatore = valore(QStringLiteral("DescOperatore"));
    for (ui::TextBox* t : {CodiceMitDest, CodTipoDoc, CodSedeRic, CodUfficio, CodOperatore})
        t->setFixedWidth(carattere * 6);
    for (ui::TextBox* t : {static_cast<ui::TextBox*>(DataProtocollo), static_cast<ui::TextBox*>(DataRicezione),
                           OraRicezione})
        t->setFixedWidth(carattere * 7);
    lblNumeroProtocollo->setFixedWidth(carattere * 9);
    for (int i : {0, 1})
        cmbOperatori(i)->setFixedWidth(carattere * 4);

    auto* g = new QGridLayout(PicCampi);
    auto riga = [](std::initializer_list<QWidget*> w, bool allunga = true) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            h->addWidget(x);
        if (allunga)
            h->addStretch(1);
        return h;
    };
    g->addWidget(Label(0), 0, 0);
    g->addLayout(riga({OptTipoProtocollo(0), OptTipoProtocollo(1), Label(16), lblNumeroProtocollo, StatoProto}), 0, 1);
    g->addWidget(Label(4), 1, 0);
    g->addLayout(riga({cmbOperatori(1), DataProtocollo, Label(3), cmbOperatori(0), DataRicezione, Label(1), OraRicezione}),
                 1, 1);
    // Each row gives the caption's number, the code box and the label for its description. The
    // caption numbers must match those passed to etichetta above.
    const std::tuple<int, ui::TextBox*, ui::Label*> codici[] = {{6, CodiceMitDest, DescMitDest},
                                                                {5, CodTipoDoc, DescTipoDoc},
                                                                {8, CodSedeRic, DescSedeRic},
                                                                {9, CodUfficio, DescUfficio},
                                                                {10, CodOperatore, DescOperatore}};
    // Rows 0 and 1 are already taken. The correspondent goes to row 2 and the document type to 3,
    // then the subject is slipped in at 4, which leaves 5, 6 and 7 for department, office and
    // component.
    int r = 2;
    for (const auto& [e, codice, descrizione] : codici) {
        g->addWidget(Label(e), r, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(codice);
        h->addWidget(descrizione, 1);
        g->addLayout(h, r, 1);
        ++r;
        // The subject has no code and description pair, so it stays out of the table and is placed
        // right after the document type, whose caption is number 5.
        if (e == 5) {
            g->addWidget(Label(7), r, 0);
            g->addWidget(Oggetto, r, 1);
            ++r;
        }
    }
    g->setColumnStretch(1, 1);

    const char* titoli[] = {"Protocolli Collegati", "Altri Documenti", "Iter", "Docum.", "Collega Atti"};
    const char* suggerimenti[] = {"Elenco dei Protocolli Collegati", "Altri Documenti del Mittente/Destinatario",
                                  "Iter del Documento all'interno dell'Ente",
                                  "Visualizzazione Docimenti del protocollo", "Acquisizione documenti"};
    auto* pulsanti = new QHBoxLayout;
    // The button's index ties together its title, its tooltip, its case in btnTB_Click and the
    // numbers given to AbilitaBtn, so reordering the arrays means changing those as well.
    for (int i = 0; i < 5; ++i) {
        auto* b = btnTB.add(i, new ui::CommandButton(QString(), QString::fromUtf8(titoli[i]), this));
        b->setToolTip(QString::fromUtf8(suggerimenti[i]));
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    LwProtocolli->setCheckboxes(true);
    // The first column is the item's own text and the others are its sub-items 1 to 5. RiempiCampi
    // finds the protocol from the text and sub-item 1, and LwProtocolli_Click looks at sub-item 5,
    // so the order is not just a matter of display.
    const std::pair<const char*, int> colonne[] = {{"Tipo", 600},           {"Protocollo", 1500},
                                                   {"Data Protocollo", 1500}, {"Data Ricezione", 1500},
                                                   {"Oggetto", 4500},         {"Atti Allegati?", 1300}};
    for (const auto& [t, l] : colonne)
        LwProtocolli->columnHeaders().add(QString(), QString::fromUtf8(t), l);
    LwProtocolli->setSortOrder(ui::ListView::Descending);

    lswIter = new ui::ListView(QStringLiteral("lswIter"), this);
    // The first column shows the movement's date and the next five take sub-items 1 to 5, in the
    // order in which the iter query returns them.
    const std::pair<const char*, int> colonneIter[] = {{"Data e ora", 2100}, {"Tipo movimento", 1800},
                                                       {"Dipartimento ", 2400}, {"Ufficio", 2200},
                                                       {"Operatore", 1100}, {"Note", 2500}};
    for (const auto& [t, l] : colonneIter)
        lswIter->columnHeaders().add(QString(), QString::fromUtf8(t), l);
    lswIter->setVisible(false);

    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    ListDecod->setFont(QFont(QStringLiteral("Courier New")));
    ListDecod->setVisible(false);

    // The iter list lies exactly over the result list.
    auto* elenco = new QGridLayout;
    elenco->addWidget(LwProtocolli, 0, 0);
    elenco->addWidget(lswIter, 0, 0);
    auto* finestra = new QVBoxLayout(this);
    finestra->addWidget(PicCampi);
    finestra->addLayout(pulsanti);
    finestra->addLayout(elenco, 1);

    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    using C = core::ListaDecodifica::Campo;
    const auto campo = [](const QString& tag, ui::TextBox* codice, ui::Label* descrizione, core::FormatoRiga f) {
        C c{tag, codice, descrizione, f, 1.0, 10, true, {}};
        return c;
    };
    // The tags "1" to "5" are the member numbers that cerca turns into strings and hands to
    // decodifica. A tag changed here without its case there would send a result to the wrong
    // field.
    decod_->registra(campo(QStringLiteral("1"), CodiceMitDest, DescMitDest, {5, 60, true, false}));
    decod_->registra(campo(QStringLiteral("2"), CodTipoDoc, DescTipoDoc, {3, 60, false, false}));
    // A pick writes the first 30 characters of a structure name into its label.
    decod_->registra(campo(QStringLiteral("3"), CodSedeRic, DescSedeRic, {3, 40, false, false, false, 30}));
    decod_->registra(campo(QStringLiteral("4"), CodUfficio, DescUfficio, {5, 40, false, false, false, 30}));
    decod_->registra(campo(QStringLiteral("5"), CodOperatore, DescOperatore, {5, 40, false, false, false, 30}));
}

// ---------------------------------------------------------------- life cycle

void FrmRicercaProt::pubblica(const QString& tasti)
{
    // The active keys are kept in three places, the global bar, the form's own list and its
    // toolbar, so they should be changed through this method to stay in step. The text is a list
    // separated by semicolons.
    core::gBarra.TastiAttivi = tasti;
    TastiForm = tasti.split(QLatin1Char(';'));
    setToolbarKeys(tasti);
}

// Runs a statement and keeps both it and its rows in the form's members, as well as returning the
// rows. Each call replaces the previous rows, so DatiRicerca holds the search results only until
// the next lookup; the result list keeps its own texts.
Variant FrmRicercaProt::leggi(const QString& istruzione)
{
    TestoSQL = istruzione;
    return DatiRicerca = core::leggiRighe(istruzione);
}

// Anything other than "Entrata" counts as outgoing, including the case where neither option is
// set.
QString FrmRicercaProt::tipoScelto() const
{
    return OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
}

// With this code the caption "Ufficio" moves from the CodUfficio field to CodOperatore, while
// CodUfficio becomes "Unità Operativa". Captions on screen therefore do not tell which field is
// meant; go by the label's number.
void FrmRicercaProt::rinominaEtichette()
{
    if (core::gParametri.CodiceASL != u"391")
        return;
    Label(9)->setCaption(QStringLiteral("Unità Operativa"));
    Label(10)->setCaption(QStringLiteral("Ufficio"));
    Label10->setCaption(QStringLiteral("U. Operativa"));
    lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
}

void FrmRicercaProt::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { pubblica(ricercaprot::TastiCriteri); });
    p.passo([&] { rinominaEtichette(); });
}

void FrmRicercaProt::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // The set-up runs on the first activation only. Without the flag, coming back from another
    // window would empty the criteria and the results.
    if (!primaAttivazioneFatta_) {
        p.passo([&] { core::ScriviStato(QStringLiteral("Ricerca Protocolli"), 0); });
        p.passo([&] {
            // "Collega Atti" only when the main window opened the search, whose item
            // stays disabled until the search closes.
            btnTB(4)->setVisible(!tag().isEmpty());
            if (!tag().isEmpty())
                abilitaVoci({"mnucollegprovv"}, false);
            // An empty list of indexes leaves the whole button row disabled until a protocol is
            // chosen.
            AbilitaBtn(QString());
        });
        p.passo([&] { SvuotaCampi(); });
        p.passo([&] { mostraDettaglio(false); });
        primaAttivazioneFatta_ = true;
    }
    p.passo([&] { rinominaEtichette(); });
}

void FrmRicercaProt::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

void FrmRicercaProt::Form_Unload(bool&)
{
    core::Procedura p(objectName(), QStringLiteral("Form_Unload"));
    p.passo([&] {
        // The tag is what Form_Activate reads to decide whether "Collega Atti" is shown, so it
        // must not outlive this use of the form.
        setTag(QString());
        // The main window's items and their menu come back (the main window disabled
        // "Ricerca Protocolli" when it opened the search).
        abilitaVoci({"mnuprotocollo", "mnucollegprovv", "mnuricercaprot"}, true);
    });
}

void FrmRicercaProt::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Escape) {
        // Escape closes both decoding lists without checking which of them is open.
        decod_->nascondi();
        decodAtti_->nascondi();
    }
}

// ---------------------------------------------------------------- toolbar

void FrmRicercaProt::mostraDettaglio(bool dettaglio)
{
    // Switches the shared panel between its two uses. The comparison operators make sense only for
    // criteria, while the protocol number and the reception time belong only to a protocol that
    // has been read.
    for (int i : {0, 1})
        cmbOperatori(i)->setVisible(!dettaglio);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNumeroProtocollo, Label(16), OraRicezione, Label(1)})
        w->setVisible(dettaglio);
    // Disabling the panel also disables the fields inside it, which makes the detail read-only.
    // RiempiCampi can still run the lookups because it calls the handlers directly and not through
    // key events.
    PicCampi->setEnabled(!dettaglio);
}

// Each widget keeps its own criterion in its tag, since the detail will reuse the same widgets.
// The date fields are text boxes too, so the first loop includes them.
void FrmRicercaProt::salvaCriteri()
{
    for (ui::TextBox* t : PicCampi->findChildren<ui::TextBox*>())
        t->setTag(t->text());
    for (ui::OptionButton* o : PicCampi->findChildren<ui::OptionButton*>())
        o->setTag(o->value() ? QStringLiteral("1") : QStringLiteral("0"));
    for (ui::Label* l : PicCampi->findChildren<ui::Label*>())
        if (l->borderStyle() == 1)
            l->setTag(l->caption());
}

// Reads back the tags written by salvaCriteri. It must run after SvuotaCampi, which would
// otherwise wipe the restored values; clearing a field does not clear its tag.
void FrmRicercaProt::ripristinaCriteri()
{
    for (ui::TextBox* t : PicCampi->findChildren<ui::TextBox*>())
        t->setText(t->tag());
    for (ui::OptionButton* o : PicCampi->findChildren<ui::OptionButton*>())
        if (o->tag() == u"1")
            o->setValue(true);
    for (ui::Label* l : PicCampi->findChildren<ui::Label*>())
        if (l->borderStyle() == 1)
            l->setCaption(l->tag());
    // This caption has no border, so it is not among the saved labels and is worked out again from
    // the restored option.
    Label(6)->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
}

// Handles the three toolbar keys ESCI, CERCA and ANNULLA; other keys do nothing.
void FrmRicercaProt::ELABORATBAR(const QString& key)
{
    core::Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    if (key == u"ESCI") {
        p.passo([&] { Unload(); });
    } else if (key == u"CERCA") {
        p.passo([&] {
            // Saving comes first because opening the first result, a few steps below, overwrites
            // the fields with that protocol's data.
            salvaCriteri();
            decod_->nascondi();
            mostraDettaglio(true);
            pubblica(ricercaprot::TastiRisultati);
        });
        p.passo([&] { AvviaRicerca(); });
        p.passo([&] {
            // Selecting the row in code is followed by a direct call to the click handler, so the
            // detail shows at once. With no results the panel stays in detail mode and nothing is
            // opened.
            if (LwProtocolli->listItems().count() > 0 && !LwProtocolli->listItems().item(1)->text().isEmpty()) {
                LwProtocolli->setSelectedItem(LwProtocolli->listItems().item(1));
                LwProtocolli_Click();
            }
        });
    } else if (key == u"ANNULLA") {
        p.passo([&] { chiudiCollegati(); });
        // Emptying takes in the whole form, while the later restore covers only the criteria
        // panel, so the order of these two steps cannot be swapped.
        p.passo([&] { SvuotaCampi(); });
        p.passo([&] {
            LwProtocolli->setVisible(true);
            modificaAtti_ = false;
            pubblica(ricercaprot::TastiCriteri);
        });
        p.passo([&] { ripristinaCriteri(); });
        p.passo([&] {
            mostraDettaglio(false);
            AbilitaBtn(QString());
            core::ScriviStato(QStringLiteral("Ricerca Protocollo"), 0);
        });
    }
}

// Searches from the form and not from PicCampi, so fields outside the criteria panel are emptied
// as well. Bordered labels go too, including the protocol number and its state.
void FrmRicercaProt::SvuotaCampi()
{
    core::Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        for (ui::TextBox* t : findChildren<ui::TextBox*>())
            t->clear();
        for (ui::Label* l : findChildren<ui::Label*>())
            if (l->borderStyle() == 1)
                l->setCaption(QString());
        for (ui::OptionButton* o : findChildren<ui::OptionButton*>())
            o->setValue(false);
    });
    p.passo([&] {
        for (int i : {0, 1})
            cmbOperatori(i)->setListIndex(0);
        decod_->nascondi();
        // Incoming is the default type. The click handler is called directly so that the caption
        // of the correspondent agrees with it.
        OptTipoProtocollo(0)->setValue(true);
        OptTipoProtocollo_Click(0);
        LwProtocolli->listItems().clear();
        lswIter->setVisible(false);
    });
}

// The index is ignored and the caption follows option 0 alone. That is why RiempiCampi can call
// this with 0 for an outgoing protocol too.
void FrmRicercaProt::OptTipoProtocollo_Click(int)
{
    Label(6)->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
}

// Disables the whole row first and then enables what is listed, so the argument is the complete
// new state and not an addition. For example "1;2" leaves only buttons 1 and 2 enabled; indexes
// without a button are skipped.
void FrmRicercaProt::AbilitaBtn(const QString& indici)
{
    for (int i : btnTB.indexes())
        btnTB(i)->setEnabled(false);
    for (const QString& s : indici.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int i = s.trimmed().toInt();
        if (btnTB.contains(i))
            btnTB(i)->setEnabled(true);
    }
}

// ---------------------------------------------------------------- the search

void FrmRicercaProt::AvviaRicerca()
{
    // The subject is the only free text among the criteria that is checked here. A refusal ends
    // the search before a statement is built, so the list is left as it was.
    if (core::rifiutaTestiCercati(*this, {{QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), Oggetto->text()}}))
        return;
    core::Procedura p(objectName(), QStringLiteral("AvviaRicerca"));
    p.passo([&] {
        CriteriAtti c;
        c.entrata = OptTipoProtocollo(0)->value();
        // An empty or unreadable date becomes nullopt, which is how the criteria say that no date
        // was given. If a time was typed with it, only the day is kept.
        auto data = [](const ui::TEditBox* t) -> std::optional<QDate> {
            if (const auto d = vb::parseDate(vb::Trim(t->text())))
                return d->date();
            return std::nullopt;
        };
        c.dataProtocollo = data(DataProtocollo);
        c.confrontoProtocollo = cmbOperatori(1)->text();
        c.dataRicezione = data(DataRicezione);
        c.confrontoRicezione = cmbOperatori(0)->text();
        c.corrispondente = CodiceMitDest->text();
        c.tipoDocumento = CodTipoDoc->text();
        c.componente = CodOperatore->text();
        c.oggetto = Oggetto->text();
        c.dipartimento = CodSedeRic->text();
        c.ufficio = CodUfficio->text();
        // The returned rows are not used here: leggi leaves them in DatiRicerca, where the next
        // step picks them up.
        leggi(istruzioneRicercaAtti(c, operatoreAtti()));
    });
    p.passo([&] {
        LwProtocolli->listItems().clear();
        const Variant& r = DatiRicerca;
        if (haRighe(r)) {
            // The second dimension counts the rows and the first the columns. The bounds are asked
            // of the array, as it need not start at zero.
            for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
                const VoceAtti v = voceAtti(r, j, gOperatore.AbilPrivacy);
                // Keys count from one whatever the lower bound: with a bound of 0, rows 0, 1 and 2
                // become K1, K2 and K3.
                ui::ListItem* it =
                    LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(j - r.lbound(2) + 1), v.tipo);
                it->setSubItem(1, v.numero);
                it->setSubItem(2, v.dataProtocollo);
                it->setSubItem(3, v.dataRicezione);
                it->setSubItem(4, v.oggetto);
                it->setSubItem(5, v.atti);
                // Cancelled protocols are shown in red, the others in blue.
                it->setForeColor(v.cancellato ? QColor(255, 0, 0) : QColor(0, 0, 192));
            }
        }
        LwProtocolli->setVisible(true);
    });
}

void FrmRicercaProt::LwProtocolli_Click()
{
    core::Procedura p(objectName(), QStringLiteral("LwProtocolli_Click"));
    p.passo([&] {
        ui::ListItem* scelta = LwProtocolli->selectedItem();
        // ELABORATBAR also calls this method directly, and a click may come when no row is
        // selected, so both cases are tested.
        if (LwProtocolli->listItems().count() < 1 || !scelta)
            return;
        RiempiCampi();
        // Button 0, the linked protocols, is enabled only if the last column has text. A row with
        // an empty sub-item 5 gives "1;2;3;4", any other gives "0;1;2;3;4".
        AbilitaBtn((scelta->subItem(5).isEmpty() ? QString() : QStringLiteral("0;")) + QStringLiteral("1;2;3;4"));
        scelta->setChecked(true);
    });
}

// Ticking and unticking have the same effect: the box is set again and its row becomes the
// selected one. A row therefore cannot be unticked by hand.
void FrmRicercaProt::LwProtocolli_ItemCheck(ui::ListItem* item)
{
    if (!item)
        return;
    item->setChecked(true);
    LwProtocolli->setSelectedItem(item);
}

void FrmRicercaProt::LwProtocolli_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*LwProtocolli, header);
}

// ---------------------------------------------------------------- the detail

void FrmRicercaProt::RiempiCampi()
{
    // Reads the selected protocol in full and writes it into the criteria fields. Only codes are
    // copied; their descriptions come from running each field's own Return handler, as if the user
    // had typed the code.
    core::Procedura p(objectName(), QStringLiteral("RiempiCampi"));
    // Declared outside the steps because the later ones read the same row.
    Variant r;
    p.passo([&] {
        const ui::ListItem* scelta = LwProtocolli->selectedItem();
        if (!scelta)
            return;
        TestoSQL = istruzioneProtocolloAtti(gOperatore.Ente, scelta->text(), scelta->subItem(1));
        r = core::leggiRiga(TestoSQL);
    });
    // Nothing on screen is changed if the reading step was abandoned or returned no row.
    if (p.abbandonata() || !r.isArray())
        return;
    const int b = r.lbound();
    auto c = [&](int i) { return r.at(b + i).text(); };
    // An empty code is skipped, since a Return on an empty field would start a lookup that the
    // user did not ask for.
    auto conInvio = [](ui::TextBox* campo, void (FrmRicercaProt::*gestore)(int&), FrmRicercaProt* f) {
        if (campo->text().isEmpty())
            return;
        int k = ui::key::Return;
        (f->*gestore)(k);
    };
    p.passo([&] {
        OptTipoProtocollo(0)->setValue(c(ColTipoProtocollo) == u"E");
        OptTipoProtocollo(1)->setValue(c(ColTipoProtocollo) == u"U");
        OptTipoProtocollo_Click(0);
        StatoProto->setCaption(c(ColStatoProtocollo) == u"A" ? QStringLiteral("A T T I V O")
                                                          : QStringLiteral("C A N C E L L A T O"));
        lblNumeroProtocollo->setCaption(c(ColNumeroProtocollo));
        DataRicezione->setText(c(ColDataRicezione));
        OraRicezione->setText(c(ColOraRicezioneProtocollo));
        DataProtocollo->setText(c(ColDataProtocollo));
    });
    p.passo([&] {
        // Both conditions are needed to hide the data: the protocol is marked "S" for privacy and
        // the operator lacks the matching right. The correspondent's code is then not looked up,
        // and the asterisks written in the subject are what btnTB_Click later tests before opening
        // the documents.
        if (gOperatore.AbilPrivacy != u"S" && c(ColSoggPrivacy) == u"S") {
            DescMitDest->setCaption(AsterischiAttiMittente);
            Oggetto->setText(AsterischiAttiOggetto);
        } else {
            CodiceMitDest->setText(c(ColIntestatario));
            conInvio(CodiceMitDest, &FrmRicercaProt::CodiceMitDest_KeyPress, this);
            Oggetto->setText(c(ColOggettoProtocollo));
        }
    });
    p.passo([&] {
        CodTipoDoc->setText(c(ColTipologia));
        conInvio(CodTipoDoc, &FrmRicercaProt::CodTipoDoc_KeyPress, this);
        // Department must come before office, and office before component. The office lookup also
        // uses the department's code and the component lookup uses the office's, and a department
        // lookup that ends in a list empties the office field.
        CodSedeRic->setText(c(ColSedeRicezione));
        conInvio(CodSedeRic, &FrmRicercaProt::CodSedeRic_KeyPress, this);
        CodUfficio->setText(c(ColUfficioRegistrazione));
        conInvio(CodUfficio, &FrmRicercaProt::CodUfficio_KeyPress, this);
    });
    p.passo([&] {
        CodOperatore->setText(c(ColComponenteUfficio));
        // The name is cleared first because, below level 7, CodOperatore_KeyPress returns without
        // a lookup and would leave the previous one in place.
        DescOperatore->setCaption(QString());
        // A component of "0" is shown as an empty field and is not looked up.
        if (CodOperatore->text() == u"0") {
            CodOperatore->clear();
        } else {
            int k = ui::key::Return;
            CodOperatore_KeyPress(k);
        }
    });
}

// ---------------------------------------------------------------- code fields

void FrmRicercaProt::cerca(int membro)
{
    // Each member has two statements, one by code and one by description. The first is run here;
    // the second is handed over as a callback and is read only if decodifica calls it.
    const OperatoreAtti chi = operatoreAtti();
    LettureCodice letture;
    switch (membro) {
    case 1:
        letture = lettureCorrispondente(CodiceMitDest->text(), chi);
        break;
    case 2:
        letture = lettureTipoDocumento(CodTipoDoc->text());
        break;
    case 3:
        letture = lettureDipartimento(CodSedeRic->text(), chi);
        break;
    case 4:
        // The office is looked up within the typed department, and below the component within the
        // typed office, so what is found depends on the fields above.
        letture = lettureUfficio(CodUfficio->text(), CodSedeRic->text(), chi);
        break;
    default:
        letture = lettureComponente(CodOperatore->text(), CodUfficio->text(), chi);
        break;
    }
    TestoSQL = letture.perCodice;
    // The correspondent is read with leggiRiga, which does not touch DatiRicerca; the other
    // members go through leggi and replace its rows.
    const Variant perCodice = membro == 1 ? core::leggiRiga(TestoSQL) : leggi(TestoSQL);
    const core::EsitoDecodifica esito =
        decod_->decodifica(QString::number(membro), perCodice, [&] { return leggi(letture.perDescrizione); });
    // The department's list empties the office before any choice.
    if (membro == 3 && esito == core::EsitoDecodifica::Lista) {
        // An office already entered may not belong to the department about to be picked, so its
        // code and description are dropped together.
        CodUfficio->clear();
        DescUfficio->setCaption(QString());
    }
}

// The key comes by reference, so the converted character goes back to the caller while typing goes
// on. Only Return starts the lookup, whether it was pressed or passed in by a double click, by
// leaving the field or by RiempiCampi.
void FrmRicercaProt::CodiceMitDest_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodiceMitDest_KeyPress"));
    p.passo([&] { cerca(1); });
}

void FrmRicercaProt::CodTipoDoc_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    p.passo([&] { cerca(2); });
}

void FrmRicercaProt::CodSedeRic_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodSedeRic_KeyPress"));
    p.passo([&] { cerca(3); });
}

void FrmRicercaProt::CodUfficio_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodUfficio_KeyPress"));
    p.passo([&] { cerca(4); });
}

// The level is tested before the key is converted, so for these operators the typed character also
// stays as it is.
void FrmRicercaProt::CodOperatore_KeyPress(int& keyAscii)
{
    // Below level 7 the component is not looked up.
    if (gOperatore.Livello < 7)
        return;
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodOperatore_KeyPress"));
    p.passo([&] { cerca(5); });
}

// Confirms the highlighted row; decod_ knows from the registrations in costruisci which code box
// and label go with each tag.
void FrmRicercaProt::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] { decod_->scegli(); });
}

void FrmRicercaProt::ListDecod_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_LostFocus"));
    p.passo([&] { decod_->abbandona(); });
}

// ---------------------------------------------------------------- button bar

void FrmRicercaProt::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento)
{
    registration::aggiungiDestinatari(*lswIter, gOperatore.Ente, tipo, numero, movimento, true);
}

void FrmRicercaProt::btnTB_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    p.passo([&] {
        // Number and type are taken from the detail on screen, while scelta is the row in the list
        // and may be null, which is why its uses below are guarded.
        const QString numero = lblNumeroProtocollo->caption();
        const QString tipo = tipoScelto();
        const ui::ListItem* scelta = LwProtocolli->selectedItem();
        switch (index) {
        case 0:
            registration::apriModale(QStringLiteral("FrmDetCollegati"), [&](ui::Form& f) {
                // The type and number are joined with a hyphen, so type "E" and number "25" give
                // "E-25".
                f.setMember("ProtocolloScelto", scelta ? scelta->text() + u'-' + scelta->subItem(1) : QString());
                f.setMember("OggettoScelto", scelta ? scelta->subItem(4) : QString());
            });
            return;
        case 1:
            registration::apriModale(QStringLiteral("FrmProtPreced"), [&](ui::Form& f) {
                // Lists the protocols that share this correspondent, latest protocol date first.
                // The entity code goes through TestoLetterale because it stands between quotes,
                // while the correspondent's code is converted to a number and is written without
                // them.
                f.setMember("QueryElenco",
                            QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,")
                                + QStringLiteral("Tab_DataRicezione,Tab_Oggetto,tab_SoggPrivacy FROM Tab_Protocollo ")
                                + QStringLiteral("WHERE Tab_Ente='") + core::TestoLetterale(gOperatore.Ente)
                                + QStringLiteral("' and Tab_Intestatario =")
                                + QString::number(numeroIniziale(CodiceMitDest->text()))
                                + QStringLiteral(" ORDER BY Tab_DataProtocollo DESC"));
            });
            return;
        case 2: {
            // The button works as a switch: a second press hides the iter and shows the results
            // again without reading anything. isHidden looks at the list's own state, whereas
            // isVisible would also depend on its parent windows.
            if (!lswIter->isHidden()) {
                lswIter->setVisible(false);
                return;
            }
            lswIter->listItems().clear();
            const Variant r = leggi(registration::istruzioneIter(gOperatore.Ente, numero, tipo));
            // With no movements the iter stays hidden and the results remain in view.
            if (!haRighe(r))
                return;
            const int c0 = r.lbound(1);
            for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
                // Column 0 is the movement's key: dataMovimento draws the displayed date from it,
                // and it is passed on whole to find the movement's recipients.
                const QString chiave = r.at(c0, j).text();
                ui::ListItem* it = lswIter->listItems().add(QString(), registration::dataMovimento(chiave));
                for (int i = 1; i <= 5; ++i)
                    it->setSubItem(i, r.at(c0 + i, j).text());
                // Column 6 is not displayed; it only decides whether recipients are added. The
                // call sits inside the loop, so they are added before the next movement's row.
                const double movimento = vb::Val(r.at(c0 + 6, j));
                if (movimento == 2 || movimento == 4 || movimento == 7)
                    Riempi_destinatari(tipo, numero, chiave);
            }
            lswIter->setVisible(true);
            // Both lists share one grid cell, so the iter has to be raised to cover the results.
            lswIter->raise();
            return;
        }
        case 3:
            // The test goes by the text on screen and not by the database: the subject must begin
            // with ten asterisks. The mask that RiempiCampi writes for reserved protocols must
            // therefore start with at least that many for this branch to be taken.
            if (vb::Left(Oggetto->text(), 10) == QString(10, QLatin1Char('*'))) {
                ui::msgBox(ricercaprot::MsgRiservato, ui::Buttons::Ok);
                return;
            }
            registration::apriDocumentiScannerizzati(numero, tipo);
            return;
        case 4:
            ApriCollegati();
            return;
        default:
            return;
        }
    });
}

} // namespace velmo::search
