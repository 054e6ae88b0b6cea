/*
 * Lets the clerk pick a class by its three codes and then some of its open dossiers, and hands the
 * choice back as two parallel arrays. Enter or a double click in a code box runs cerca, which
 * reads the matching rows and lets decod_ decode them; once a class is settled, Carica_Fascicoli
 * fills LstSchedario. Changing a code empties the levels below it and the dossiers, so the list
 * stays tied to the codes shown. CmdRegistra_Click checks the codes against the database from the
 * title down before filling the arrays, setting Confermato and unloading.
 */
#include "classification/frminsclass.h"

#include "classification/frmfascicolilight.h"

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::classification {

using namespace velmo::core;

namespace frminsclass_impl {

const QString Set = QStringLiteral("PROTOCOLLO");

// These tags must equal the ones registered with decod_ in the constructor, since cerca passes
// them to say which level a result belongs to. ListDecod_DblClick also tests for 7 as a number, so
// the class tag has to change in three places together.
QString tagDi(Livello l)
{
    switch (l) {
    case Livello::Titolo:
        return QStringLiteral("36");
    case Livello::Categoria:
        return QStringLiteral("6");
    case Livello::Classe:
        return QStringLiteral("7");
    }
    return {};
}

// A value that is not an array, such as the one held before any confirmation, becomes an empty
// list. The loop follows the array's own bounds, so the unused places left by CmdRegistra_Click
// come out as entries too: 5 dossiers listed and 2 chosen give a list of 5.
QStringList testi(const Variant& a)
{
    QStringList out;
    if (a.isArray())
        for (int i = a.lbound(); i <= a.ubound(); ++i)
            out << a.at(i).text();
    return out;
}

Variant array(const QStringList& v)
{
    return Variant::list(std::vector<Variant>(v.cbegin(), v.cend()));
}

} // namespace frminsclass_impl


FrmInsClass::FrmInsClass() : ui::Form(NomeFrmInsClass)
{
    setCaption(QStringLiteral("Classificazione del documento"));
    // The controls have to exist first, because the pointers passed to decod_ and to connect below
    // are set in there.
    costruisci();
    decod_ = std::make_unique<ListaDecodifica>(ListDecod, this);
    decod_->registra({QStringLiteral("36"), CodTitolo, DescTitolo, {3, 50}, 1.0, 7, true, {}});
    decod_->registra({QStringLiteral("6"), CodCategoria, DescCategoria, {3, 50}, 1.0, 7, true, {}});
    decod_->registra({QStringLiteral("7"), CodClasse, DescClasse, {3, 50}, 1.0, 7, true, {}});

    connect(CodTitolo, &ui::TextBox::KeyPress, this, &FrmInsClass::CodTitolo_KeyPress);
    connect(CodCategoria, &ui::TextBox::KeyPress, this, &FrmInsClass::CodCategoria_KeyPress);
    connect(CodClasse, &ui::TextBox::KeyPress, this, &FrmInsClass::CodClasse_KeyPress);
    connect(CodTitolo, &ui::TextBox::Change, this, &FrmInsClass::CodTitolo_Change);
    connect(CodCategoria, &ui::TextBox::Change, this, &FrmInsClass::CodCategoria_Change);
    connect(CodClasse, &ui::TextBox::Change, this, &FrmInsClass::CodClasse_Change);
    connect(CodTitolo, &ui::TextBox::DblClick, this, &FrmInsClass::CodTitolo_DblClick);
    connect(CodCategoria, &ui::TextBox::DblClick, this, &FrmInsClass::CodCategoria_DblClick);
    connect(CodClasse, &ui::TextBox::DblClick, this, &FrmInsClass::CodClasse_DblClick);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmInsClass::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FrmInsClass::ListDecod_KeyPress);
    connect(CmdRegistra, &ui::CommandButton::Click, this, &FrmInsClass::CmdRegistra_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmInsClass::CmdEsci_Click);
    connect(cmdSchedarioSu, &ui::CommandButton::Click, this, &FrmInsClass::cmdSchedarioSu_Click);
}

void FrmInsClass::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    // Builds one grid row and stores its controls in the members passed by reference. The caption
    // label takes its object name from the code box, so CodTitolo gives LblCodTitolo.
    const auto livello = [&](int r, const QString& etichetta, const QString& nome, ui::Label*& lbl, ui::TextBox*& cod,
                             ui::Label*& desc, const QString& nomeDesc) {
        lbl = new ui::Label(QStringLiteral("Lbl") + nome, etichetta, this);
        cod = new ui::TextBox(nome, this);
        cod->setMaximumWidth(70);
        desc = new ui::Label(nomeDesc, QString(), this);
        desc->setBorderStyle(1);
        desc->setMinimumWidth(420);
        griglia->addWidget(lbl, r, 0);
        griglia->addWidget(cod, r, 1);
        griglia->addWidget(desc, r, 2);
    };
    livello(0, QStringLiteral("Titolo"), QStringLiteral("CodTitolo"), LblTitolo, CodTitolo, DescTitolo,
            QStringLiteral("DescTitolo"));
    livello(1, QStringLiteral("Categoria"), QStringLiteral("CodCategoria"), LblCategoria, CodCategoria, DescCategoria,
            QStringLiteral("DescCategoria"));
    livello(2, QStringLiteral("Classe"), QStringLiteral("CodClasse"), LblClasse, CodClasse, DescClasse,
            QStringLiteral("DescClasse"));
    griglia->setColumnStretch(2, 1);
    colonna->addLayout(griglia);

    LblFascicoli = new ui::Label(QStringLiteral("LblFascicoli"), QStringLiteral("Fascicoli"), this);
    colonna->addWidget(LblFascicoli);
    LstSchedario = new ui::ListBox(QStringLiteral("LstSchedario"), this);
    // More than one dossier may be chosen, which is why CmdRegistra_Click walks the whole list
    // instead of reading a single current entry.
    LstSchedario->setMultiSelect(1);
    LstSchedario->setMinimumHeight(160);
    colonna->addWidget(LstSchedario, 1);

    auto* pulsanti = new QHBoxLayout;
    cmdSchedarioSu = new ui::CommandButton(QStringLiteral("cmdSchedarioSu"), QStringLiteral("Nuovo"), this);
    CmdRegistra = new ui::CommandButton(QStringLiteral("CmdRegistra"), QStringLiteral("Registra"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    pulsanti->addWidget(cmdSchedarioSu);
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdRegistra);
    pulsanti->addWidget(CmdEsci);
    colonna->addLayout(pulsanti);

    // Over the other controls, placed by the lookup: outside the layouts.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont fisso(QStringLiteral("Courier New"));
    // The hint lets Qt fall back on another fixed-width font where Courier New is not installed.
    fisso.setStyleHint(QFont::Monospace);
    ListDecod->setFont(fisso);
    ListDecod->setVisible(false);
    resize(640, 420);
}

// ---------------------------------------------------------------- public members

QStringList FrmInsClass::codici() const
{
    return frminsclass_impl::testi(CodiciFascicoli);
}

QStringList FrmInsClass::descrizioni() const
{
    return frminsclass_impl::testi(DescrizioniFascicoli);
}

// An empty list is stored as an Empty value rather than as an array without elements; testi turns
// that back into an empty list, so the property reads as it was written.
void FrmInsClass::setCodici(const QStringList& v)
{
    CodiciFascicoli = v.isEmpty() ? Variant() : frminsclass_impl::array(v);
}

void FrmInsClass::setDescrizioni(const QStringList& v)
{
    DescrizioniFascicoli = v.isEmpty() ? Variant() : frminsclass_impl::array(v);
}

void FrmInsClass::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { CmdRegistra->setEnabled(true); });
}

// ---------------------------------------------------------------- typing and lookups

void FrmInsClass::tasto(Livello l, int& keyAscii)
{
    Procedura p(objectName(), QStringLiteral("KeyPress"));
    p.passo([&] {
        // keyAscii is a reference, so what maiuscolaDigitata returns replaces the typed key. Enter
        // (13) starts the lookup of this level.
        keyAscii = maiuscolaDigitata(keyAscii);
        if (keyAscii == 13)
            cerca(l);
    });
}

void FrmInsClass::CodTitolo_KeyPress(int& keyAscii)
{
    tasto(Livello::Titolo, keyAscii);
}

void FrmInsClass::CodCategoria_KeyPress(int& keyAscii)
{
    tasto(Livello::Categoria, keyAscii);
}

void FrmInsClass::CodClasse_KeyPress(int& keyAscii)
{
    tasto(Livello::Classe, keyAscii);
}

// Tries the typed text as a code first and hands decod_ a callback that reads again by
// description, so the second query runs only if decod_ asks for it. TestoSQL keeps the statement
// last sent, which after the callback is the one by description.
void FrmInsClass::cerca(Livello l)
{
    Procedura p(objectName(), QStringLiteral("Cerca"));
    p.passo([&] {
        const Genitori g{CodTitolo->text(), CodCategoria->text()};
        const ui::TextBox* casella = l == Livello::Titolo ? CodTitolo : l == Livello::Categoria ? CodCategoria : CodClasse;
        const QString digitato = casella->text();
        // A text no column can hold is refused by name, the same on either register.
        if (const CarattereErrato c = carattereErrato(digitato); c != CarattereErrato::Nessuno) {
            const ui::Label* etichetta = l == Livello::Titolo ? LblTitolo : l == Livello::Categoria ? LblCategoria : LblClasse;
            ui::msgBox(messaggioCarattereErrato(etichetta->caption(), c, true), ui::Buttons::Ok);
            return;
        }
        TestoSQL = istruzioneRicerca(l, true, gOperatore.Ente, g, digitato);
        const Variant perCodice = Caricadati(frminsclass_impl::Set, TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        const EsitoDecodifica esito = decod_->decodifica(frminsclass_impl::tagDi(l), perCodice, [&] {
            TestoSQL = istruzioneRicerca(l, false, gOperatore.Ente, g, digitato);
            return Caricadati(frminsclass_impl::Set, TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        });
        // With a single match the class is settled and its dossiers can be loaded at once. After
        // any other outcome nothing is loaded here; a pick from the decode list does it in
        // ListDecod_DblClick.
        if (esito == EsitoDecodifica::Una && l == Livello::Classe)
            Carica_Fascicoli();
    });
}

void FrmInsClass::ListDecod_DblClick()
{
    Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] {
        // The tag is read before scegli runs, so the test does not depend on what scegli leaves in
        // it. The dossiers are loaded after it, because Carica_Fascicoli takes the codes from the
        // boxes.
        const bool classe = vb::Val(ListDecod->tag()) == 7;
        decod_->scegli();
        if (classe)
            Carica_Fascicoli();
    });
}

void FrmInsClass::ListDecod_KeyPress(int& keyAscii)
{
    // Esc leaves the list without a choice; a pick is a double click only.
    if (keyAscii == 27)
        decod_->nascondi();
}

// A new title invalidates whatever was chosen under it, down to the dossiers; the next two
// handlers apply the same rule from their own level. Without it a list of the former class would
// stay filled, Ctrl_Formale would not reload it, and CmdRegistra_Click would join the old dossiers
// to the new codes.
void FrmInsClass::CodTitolo_Change()
{
    DescTitolo->setCaption(QString());
    CodCategoria->clear();
    DescCategoria->setCaption(QString());
    CodClasse->clear();
    DescClasse->setCaption(QString());
    LstSchedario->clear();
}

void FrmInsClass::CodCategoria_Change()
{
    DescCategoria->setCaption(QString());
    CodClasse->clear();
    DescClasse->setCaption(QString());
    LstSchedario->clear();
}

void FrmInsClass::CodClasse_Change()
{
    DescClasse->setCaption(QString());
    LstSchedario->clear();
}

// Rebuilds the dossier list for the codes now in the boxes. The list is emptied before the read,
// so a result that is not a two-dimensional table leaves it empty rather than stale.
void FrmInsClass::Carica_Fascicoli()
{
    Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    p.passo([&] {
        LstSchedario->clear();
        TestoSQL = istruzioneFascicoliAperti(gOperatore.Ente, CodTitolo->text(), CodCategoria->text(),
                                             CodClasse->text());
        const Variant righe = Caricadati(frminsclass_impl::Set, TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        if (!righe.isArray() || righe.dimensions() != 2)
            return;
        // The table is indexed by field first and row second: the first field is the dossier code,
        // the next its description.
        const int f = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            LstSchedario->addItem(voceFascicolo(righe.at(f, r), testoCampo(righe.at(f + 1, r))));
            // The entry shows five digits; the whole code goes back to the opener.
            LstSchedario->setItemData(LstSchedario->newIndex(), static_cast<int>(vb::Val(righe.at(f, r).text())));
        }
        // Nothing starts out selected, so a dossier is returned only after the clerk picks it.
        for (int i = 0; i < LstSchedario->listCount(); ++i)
            LstSchedario->setSelected(i, false);
    });
}

// ---------------------------------------------------------------- checks and buttons

bool FrmInsClass::verifica(Livello l, const QString& messaggio, ui::TextBox* casella)
{
    // Looks the code up together with the title and category on screen. An array means it was
    // found; an Empty value or any other result refuses it and puts the focus back on its box.
    const Variant riga = CaricaVettore(frminsclass_impl::Set, istruzioneVerifica(l, gOperatore.Ente, {CodTitolo->text(), CodCategoria->text()},
                                                               casella->text()),
                                       0, 2, frminsclass_impl::Set, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (!riga.isArray()) {
        // Nothing at all: the read could not reach the database and has told the clerk why.
        if (!riga.isEmpty())
            ui::msgBox(messaggio, ui::Buttons::Ok);
        casella->setFocus();
        return false;
    }
    ui::Label* descrizione = l == Livello::Titolo ? DescTitolo : l == Livello::Categoria ? DescCategoria : DescClasse;
    // Rewritten from the row just read, so a code typed without a lookup still gets the
    // description that CmdRegistra_Click and cmdSchedarioSu_Click later copy from the label.
    descrizione->setCaption(testoCampo(riga.at(riga.lbound())));
    return true;
}

// Goes from the title down and stops at the first failure, so a category is looked up only under a
// title already found. The selection is tested last, when the class is known to exist.
bool FrmInsClass::Ctrl_Formale()
{
    const auto vuoto = [](const ui::TextBox* c) { return vb::Trim(c->text()).isEmpty(); };
    const auto manca = [](const QString& messaggio, ui::TextBox* casella) {
        ui::msgBox(messaggio, ui::Buttons::Ok);
        casella->setFocus();
        return false;
    };
    if (vuoto(CodTitolo))
        return manca(QStringLiteral("Inserire il codice del Titolo "), CodTitolo);
    if (!verifica(Livello::Titolo, QStringLiteral("Il Titolo specificato non è presente in archivio"), CodTitolo))
        return false;
    if (vuoto(CodCategoria))
        return manca(QStringLiteral("Inserire il codice della Categoria"), CodCategoria);
    if (!verifica(Livello::Categoria, QStringLiteral("La Categoria specificata non è presente in archivio"),
                  CodCategoria))
        return false;
    if (vuoto(CodClasse))
        return manca(QStringLiteral("Inserire il codice della Classe"), CodClasse);
    if (!verifica(Livello::Classe, QStringLiteral("la Classe specificata non è presente in archivio"), CodClasse))
        return false;
    // A clerk who typed the class without pressing Enter has no list yet. It is loaded here with
    // nothing selected, so this attempt ends in the message below and the clerk can choose and
    // confirm again.
    if (LstSchedario->listCount() == 0)
        Carica_Fascicoli();
    if (LstSchedario->selCount() == 0) {
        ui::msgBox(QStringLiteral("selezionare almeno un fascicolo dall'elenco"), ui::Buttons::Ok);
        return false;
    }
    return true;
}

void FrmInsClass::CmdRegistra_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdRegistra_Click"));
    bool valida = false;
    p.passo([&] { valida = Ctrl_Formale(); });
    // valida starts as false, so a check cut short before its result is assigned counts as a
    // refusal.
    if (!valida || p.abbandonata())
        return;
    p.passo([&] {
        const int n = LstSchedario->listCount();
        // n is at least 1, because Ctrl_Formale demands a selected entry. The arrays have room for
        // the whole list while k counts the chosen ones: with 5 entries and those at 1 and 3
        // selected, the bounds are 0 to 4, places 0 and 1 are filled and k ends at 2.
        CodiciFascicoli = Variant::array1(0, n - 1);
        DescrizioniFascicoli = Variant::array1(0, n - 1);
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (!LstSchedario->selected(i))
                continue;
            const QString voce = LstSchedario->list(i);
            CodiciFascicoli(k) = CodTitolo->text() + QLatin1Char('.') + CodCategoria->text() + QLatin1Char('.')
                                 + CodClasse->text() + QLatin1Char('.') + codiceDaVoce(voce, LstSchedario->itemData(i));
            // Written at the same k as the code, so the opener can pair the two arrays by index.
            DescrizioniFascicoli(k) = DescTitolo->caption() + QLatin1Char('\\') + DescCategoria->caption()
                                      + QLatin1Char('\\') + DescClasse->caption() + QLatin1Char('\\')
                                      + descrizioneDaVoce(voce);
            ++k;
        }
        // Set once both arrays are complete and before unloading, since the opener takes it as the
        // sign that they can be read.
        Confermato = true;
        Unload();
    });
}

// Leaves Confermato as it was, so an opener that shows the same instance again has to reset it
// first.
void FrmInsClass::CmdEsci_Click()
{
    Unload();
}

void FrmInsClass::cmdSchedarioSu_Click()
{
    Procedura p(objectName(), QStringLiteral("cmdSchedarioSu_Click"));
    p.passo([&] {
        if (vb::Trim(CodTitolo->text()).isEmpty() || vb::Trim(CodCategoria->text()).isEmpty()
            || vb::Trim(CodClasse->text()).isEmpty()) {
            ui::msgBox(QStringLiteral("Inserire prima i dati relativi al titolo, categoria e  classe.") + QStringLiteral("\r\n"));
            return;
        }
        // Besides refusing unknown codes, these calls refresh the description labels that are
        // copied into the new form below. The chain stops at the first failure, so the lower
        // levels are not queried after it.
        if (!verifica(Livello::Titolo, QStringLiteral("Il Titolo specificato non è presente in archivio"), CodTitolo)
            || !verifica(Livello::Categoria, QStringLiteral("La Categoria specificata non è presente in archivio"),
                         CodCategoria)
            || !verifica(Livello::Classe, QStringLiteral("la Classe specificata non è presente in archivio"), CodClasse))
            return;
        // The dossier editor's rule: new dossiers only in an active class.
        const Variant attivo = CaricaVettore(frminsclass_impl::Set,
                                             istruzioneClasseAttiva(gOperatore.Ente, CodTitolo->text(),
                                                                    CodCategoria->text(), CodClasse->text()),
                                             0, 2, frminsclass_impl::Set, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // A result without a row is refused like an inactive class. An Empty one gets no message,
        // on the same rule as in verifica.
        if (!attivo.isArray() || !classeAttivaPerNuovi(attivo.at(attivo.lbound()))) {
            if (!attivo.isEmpty())
                ui::msgBox(MsgClasseNonAttiva);
            return;
        }
        auto nuovo = ui::makeForm<frmFascicoliLighT>();
        // The class fields and FormChiamante have to be filled before showModal, which keeps
        // control until the new form closes.
        nuovo->txtTit->setText(CodTitolo->text());
        nuovo->TxtDTit->setText(DescTitolo->caption());
        nuovo->txtCat->setText(CodCategoria->text());
        nuovo->TxtDcat->setText(DescCategoria->caption());
        nuovo->TxtCla->setText(CodClasse->text());
        nuovo->TxtDCla->setText(DescClasse->caption());
        nuovo->FormChiamante = QStringLiteral("FrmInsClass");
        nuovo->showModal();
    });
}

} // namespace velmo::classification
