/*
 * Maintains the operators in Tab_Operatori: it lists them, opens one or starts a new one, checks
 * the fields, stores the record and switches an operator on or off. Commands pass through
 * ELABORABOTT, including the one raised after a double click has loaded a row. The flag nuovo_
 * decides between insert and rewrite, while passwordMemorizzata_ and funzioniMemorizzate_ carry
 * stored values from loading to saving. Area, department and office are decoded by cerca, in that
 * order of dependence, with ListDecod shared among the three fields. CaricaFunzioni must have
 * succeeded before registra will save.
 */
#include "operators/frmoperatorinew.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/cifra.h"
#include "core/cursore.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "operators/comune.h"
#include "operators/diritti.h"
#include "operators/frmopdip.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/passwordoperatore.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

namespace {

const QString StatoGestione = QStringLiteral("Gestione Abilitazioni Operatori");
// Used on opening and after an operator is switched on or off. The longer set below, with the two
// scrolling buttons, follows a cancel or a save.
const QString TastiIniziali = QStringLiteral("ESCI;NUOVO");
const QString TastiSfoglia = QStringLiteral("ESCI;NUOVO;PRECEDENTE;SUCCESSIVO");

// The three code fields that have a description beside them: 6 is the area, 7 the department, 8
// the office.
bool eDecodifica(int i)
{
    return i >= 6 && i <= 8;
}

} // namespace

// The Campo handlers serve a whole array of boxes and receive the index of the one that raised the
// event. The key handlers take the key by reference, so they can change the character that is
// entered.
FrmOperatoriNew::FrmOperatoriNew() : FormBottoni(NomeFrmOperatoriNew)
{
    setCaption(QStringLiteral("Gestione Operatori Applicazione"));
    costruisci();
    connect(LwOperatori, &ui::ListView::DblClick, this, &FrmOperatoriNew::LwOperatori_DblClick);
    Campo.connectArgs(&ui::TextBox::KeyPress, this, &FrmOperatoriNew::Campo_KeyPress);
    Campo.connect(&ui::TextBox::Change, this, &FrmOperatoriNew::Campo_Change);
    Campo.connect(&ui::TextBox::LostFocus, this, &FrmOperatoriNew::Campo_LostFocus);
    Campo.connect(&ui::TEditBox::Activate, this, &FrmOperatoriNew::Campo_Activate);
    connect(CF, &ui::TextBox::KeyPress, this, &FrmOperatoriNew::CF_KeyPress);
    connect(cmdTutte, &ui::CommandButton::Click, this, &FrmOperatoriNew::cmdTutte_Click);
    connect(cmdNessuna, &ui::CommandButton::Click, this, &FrmOperatoriNew::cmdNessuna_Click);
    connect(CmdAssocia, &ui::CommandButton::Click, this, &FrmOperatoriNew::CmdAssocia_Click);
}

// Builds the controls and the layout, then registers the three code fields with the decoder. The
// constructor connects the signals only afterwards, because the controls have to exist first.
void FrmOperatoriNew::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    LblTitolo = intestazione(QStringLiteral("Gestione  Abilitazioni Operatori della Procedura"));
    LblTitolo->setObjectName(QStringLiteral("LblTitolo"));
    colonna->addWidget(LblTitolo);

    // One row of seven equal buttons under the title.
    creaBottoni({QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                 QStringLiteral("Disattiva"), QStringLiteral("Annulla"), QStringLiteral("Precedente"),
                 QStringLiteral("Successivo")});
    auto* barra = new QHBoxLayout;
    barra->setSpacing(0);
    // Takes the buttons by their enumeration from Esci to Successivo, so the captions above have
    // to be in the same order. The button called Attiva starts with the caption "Disattiva".
    for (int i = Esci; i <= Successivo; ++i)
        barra->addWidget(Bottoni(i), 1);
    colonna->addLayout(barra);

    LwOperatori = new ui::ListView(QStringLiteral("LwOperatori"), this);
    LwOperatori->setMinimumHeight(160);
    colonna->addWidget(LwOperatori, 1);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    const char* didascalie[] = {"Codice Operatore ", "Cognome Operatore ", "Nome Operatore ", "PWD Operatore ",
                                "Conferma PWD", "Data Ultima Modifica Password ", "Abilitaz. Protocollo ",
                                "Livello ", "Ente Operatore ", "Dipartimento Operatore ", "Ufficio Operatore ",
                                "E-Mail Operatore", "UserName E-Mail Operatore", "Pwd E-Mail Operatore",
                                "Codice Fiscale Operatore"};
    // Fifteen captions against twelve boxes: the two numberings agree only from 0 to 5. From there
    // on the captions also cover the two combos and the fiscal code.
    for (int i = 0; i <= 14; ++i)
        LabelCampo.add(i, new ui::Label({}, QString::fromUtf8(didascalie[i]), PicCampi));
    const int lunghezze[] = {8, 30, 30, 10, 10, 10, 8, 8, 8, 100, 100, 20};
    for (int i = 0; i <= 11; ++i) {
        auto* t = new ui::TEditBox({}, PicCampi);
        t->setMaxLength(lunghezze[i]);
        Campo.add(i, t);
    }
    // The password, its confirmation and the mail password are masked.
    for (int i : {3, 4, 11})
        Campo(i)->setPasswordChar(QStringLiteral("*"));
    Campo(5)->setDataType(ui::TEditBox::Date);
    for (int i : {0, 3, 4, 5, 6, 7, 8})
        Campo(i)->setMaximumWidth(i == 5 ? 100 : 90);
    for (int i = 6; i <= 8; ++i) {
        auto* l = new ui::Label({}, QString(), PicCampi);
        l->setBorderStyle(1);
        LabelDecod.add(i, l);
    }
    CF = new ui::TEditBox(QStringLiteral("CF"), PicCampi);
    CF->setMaxLength(16);
    CF->setMinimumWidth(190);
    CF->setMaximumWidth(190);

    ComboLivello = new ui::ComboBox(QStringLiteral("ComboLivello"), ui::ComboBox::DropdownList, PicCampi);
    const char* livelli[] = {"6 - Operatore di protocollo", "7 - Responsabile di Protocollo dell'Ufficio",
                             "8 - Responsabile di Protocollo del Dipartimento",
                             "9 - Responsabile di Protocollo dell'ENTE"};
    // The item data holds the level itself, 6 for the first entry up to 9 for the last. Saving and
    // loading use this value and not the position in the box.
    for (int i = 0; i < 4; ++i) {
        ComboLivello->addItem(QString::fromUtf8(livelli[i]));
        ComboLivello->setItemData(i, 6 + i);
    }
    ComboLivello->setMinimumWidth(340);
    ComboAbilitazione = new ui::ComboBox(QStringLiteral("ComboAbilitazione"), ui::ComboBox::DropdownList, PicCampi);
    const char* tipi[] = {"Entrata e Uscita", "Entrata", "Uscita"};
    // Here the stored value equals the position: 0 for both directions, 1 for incoming, 2 for
    // outgoing.
    for (int i = 0; i < 3; ++i) {
        ComboAbilitazione->addItem(QString::fromUtf8(tipi[i]));
        ComboAbilitazione->setItemData(i, i);
    }
    ComboAbilitazione->setMinimumWidth(170);
    CboPrivacy = new ui::ComboBox(QStringLiteral("CboPrivacy"), ui::ComboBox::DropdownList, PicCampi);
    CboPrivacy->addItem(QStringLiteral("N"));
    CboPrivacy->addItem(QStringLiteral("S"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Abilitato Lettura Privacy  "), PicCampi);
    AbilCambioPwd = new ui::CheckBox(QStringLiteral("AbilCambioPwd"), QStringLiteral("Abilitato al Cambio Password"), PicCampi);
    CkInternet = new ui::CheckBox(QStringLiteral("CkInternet"), QStringLiteral("Abilitato Accesso Internet"), PicCampi);
    LblAttivo = new ui::Label(QStringLiteral("LblAttivo"), QStringLiteral("Operatore Attivo"), PicCampi);
    QFont grassetto = LblAttivo->font();
    grassetto.setBold(true);
    LblAttivo->setFont(grassetto);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Funzioni a cui è abilitato l'operatore"), PicCampi);
    lstAbil = new ui::ListBox(QStringLiteral("lstAbil"), PicCampi);
    lstAbil->setMultiSelect(ui::ListBox::Simple);
    lstAbil->setMinimumWidth(260);
    cmdTutte = new ui::CommandButton(QStringLiteral("cmdTutte"), QStringLiteral("Tutte"), PicCampi);
    cmdNessuna = new ui::CommandButton(QStringLiteral("cmdNessuna"), QStringLiteral("Nessuna"), PicCampi);
    // Its parent is the form and not PicCampi, so disabling the panel does not disable it. The
    // methods that change mode therefore set it separately.
    CmdAssocia = new ui::CommandButton(QStringLiteral("CmdAssocia"), QStringLiteral("Abilita ad altri Dipartimenti/Uffici"), this);

    // Fields on the left (label, box, description), rights on the right.
    int r = 0;
    // Takes the caption's number apart from the box because they differ after 5: caption 8 goes
    // with Campo(6), 9 with Campo(7), 10 with Campo(8), and 11 to 13 with Campo(9) to Campo(11).
    auto riga = [&](int etichetta, QWidget* campo, QWidget* oltre = nullptr) {
        g->addWidget(LabelCampo(etichetta), r, 0);
        g->addWidget(campo, r, 1, Qt::AlignLeft);
        if (oltre)
            g->addWidget(oltre, r, 2);
        ++r;
    };
    riga(0, Campo(0), LblAttivo);
    riga(1, Campo(1));
    riga(2, Campo(2));
    riga(3, Campo(3), AbilCambioPwd);
    riga(4, Campo(4));
    riga(5, Campo(5));
    riga(8, Campo(6), LabelDecod(6));
    riga(9, Campo(7), LabelDecod(7));
    riga(10, Campo(8), LabelDecod(8));
    riga(7, ComboLivello);
    riga(6, ComboAbilitazione, CkInternet);
    g->addWidget(Label1, r, 0);
    g->addWidget(CboPrivacy, r++, 1, Qt::AlignLeft);
    riga(11, Campo(9));
    riga(12, Campo(10));
    riga(13, Campo(11));
    riga(14, CF);
    // Places the four long fields again, this time across two columns. The rows are fixed numbers:
    // 1 and 2 for surname and name, 12 and 13 for the mail address and mail user. Inserting a row
    // above them means changing these numbers as well.
    for (int i : {1, 2, 9, 10})
        g->addWidget(Campo(i), i == 1 ? 1 : i == 2 ? 2 : i == 9 ? 12 : 13, 1, 1, 2);
    g->setColumnStretch(2, 1);
    auto* diritti = new QVBoxLayout;
    diritti->addWidget(Label2);
    diritti->addWidget(lstAbil, 1);
    auto* tn = new QHBoxLayout;
    tn->addWidget(cmdTutte);
    tn->addWidget(cmdNessuna);
    diritti->addLayout(tn);
    // By now r counts the rows laid out on the left, 16 in all, so the rights column spans the
    // full height.
    g->addLayout(diritti, 0, 3, r, 1);
    colonna->addWidget(PicCampi, 2);

    auto* sotto = new QHBoxLayout;
    sotto->addStretch(1);
    sotto->addWidget(CmdAssocia);
    colonna->addLayout(sotto);

    creaListDecod();
    // The list is made a child of the panel because collocaLista computes its position in the
    // panel's coordinates.
    ListDecod->setParent(PicCampi);
    ListDecod->setVisible(false);
    using C = ListaDecodifica::Campo;
    campiDecod_ = QStringList{QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    // Ties each code box to its description label under a tag equal to the field's index, the same
    // tag cerca passes when it asks for a decoding. The width 3 for the area and 5 for department
    // and office are the lengths FrmOpDip cuts from its items.
    for (int i = 6; i <= 8; ++i) {
        C c;
        c.tag = QString::number(i);
        c.codice = Campo(i);
        c.descrizione = LabelDecod(i);
        c.formato = FormatoRiga{i == 6 ? 3 : 5, 80, false, false, true};
        c.svuotaSeNessuna = false;
        decod_->registra(c);
    }
    resize(980, 720);
}

// ---------------------------------------------------------------- life cycle

void FrmOperatoriNew::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // Nothing can be edited until nuovo or variazione enables the panel; until then the list
        // is the way in.
        PicCampi->setEnabled(false);
        LwOperatori->setEnabled(true);
        CmdAssocia->setEnabled(false);
        if (gParametri.CodiceASL == QLatin1String("391"))
            LabelCampo(10)->setCaption(QStringLiteral("Unità Operativa Operatore"));
    });
}

// Fills the list of operators and the list of functions. If the latter cannot be read the form
// still opens, but registra refuses to save.
void FrmOperatoriNew::primaAttivazione()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { campiDecod_ = QStringLiteral("6;7;8").split(QLatin1Char(';')); });
    p.passo([&] { AbilitaBott(TastiIniziali); });
    p.passo([&] { statoPronto(); });
    p.passo([&] { CaricaFlex(); });
    p.passo([&] { CaricaFunzioni(); });
}

// Empties the status text on leaving, so this form's message does not remain while another one is
// in front.
void FrmOperatoriNew::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

void FrmOperatoriNew::statoPronto()
{
    ScriviStato(StatoGestione, 0);
}

// The order of the two tests matters because "DISATTIVA" contains "ATTIVA". For
// "ESCI;REGISTRA;ANNULLA;DISATTIVA" the first test sets the caption "Attiva" and the second
// corrects it to "Disattiva"; swapped, the button would end up with the wrong word. A set with
// neither word leaves the caption as it was.
void FrmOperatoriNew::AbilitaBott(const QString& tasti)
{
    FormBottoni::AbilitaBott(tasti);
    if (tasti.contains(QLatin1String("ATTIVA"))) {
        Bottoni(Attiva)->setEnabled(true);
        Bottoni(Attiva)->setCaption(QStringLiteral("Attiva"));
    }
    if (tasti.contains(QLatin1String("DISATTIVA"))) {
        Bottoni(Attiva)->setEnabled(true);
        Bottoni(Attiva)->setCaption(QStringLiteral("Disattiva"));
    }
}

void FrmOperatoriNew::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // The operator code has to stay the first column: LwOperatori_DblClick loads the record by
        // it and Ctrl_Formale looks for duplicates in it. The six columns match the six titles and
        // six widths below.
        const QString sql = QStringLiteral(
                                "SELECT Tab_Operatori.Op_Codice_Operatore, Tab_Operatori.Op_Cognome & ' ' & "
                                "Tab_Operatori.Op_Nome AS Espr1, Tab_Operatori.Op_Data, Tab_Operatori.Op_CodiceUfficio, "
                                "Tab_Operatori.Op_Dipartimento, Tab_Operatori.Op_Ente ")
            + QStringLiteral("FROM Tab_Operatori ORDER BY op_cognome & op_nome");
        CaricaElencoProtocollo(*LwOperatori, sql,
                               QStringLiteral("Codice;Cognome/Nome;Data Password;Ufficio;Dipartimento;Ente"),
                               QStringLiteral("10;30;15;15;15;15"));
    });
}

// ---------------------------------------------------------------- rights

void FrmOperatoriNew::CaricaFunzioni()
{
    // Refills the box and codiciFunzioni_ in step, so that entry i of the box belongs to code i of
    // the list. The flag is lowered first and raised only after the last row, so a failed read
    // leaves it false.
    lstAbil->clear();
    codiciFunzioni_.clear();
    funzioniLette_ = false;
    const Variant righe = leggiRighe(SqlElencoFunzioni);
    if (!righe.isArray() || righe.dimensions() != 2) {
        ErroreProgramma(QStringLiteral("Errore In lettura PROTOCOLLO"), QStringLiteral("AbilitazioniOper"),
                        QStringLiteral("load"), true);
        return;
    }
    // Column 2 of the result is the function's code and column 1 its description. The box shows
    // the description after the prefix that Livello gives for the code.
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        const QString codice = righe.at(2, r).text();
        lstAbil->addItem(Livello(codice) + righe.at(1, r).text());
        codiciFunzioni_ << codice;
    }
    funzioniLette_ = true;
}

// Builds the rights string to be stored from three parts: the codes, the selection in the same
// order, and the string loaded with the operator. The last one is empty for a new operator,
// because SvuotaCampi clears it.
QString FrmOperatoriNew::Abilitazioni() const
{
    std::vector<bool> sel;
    for (int i = 0; i < lstAbil->listCount(); ++i)
        sel.push_back(lstAbil->selected(i));
    return stringaDiritti(codiciFunzioni_, sel, funzioniMemorizzate_);
}

// This and cmdNessuna_Click change only the selection in the box; the record is untouched until
// registra.
void FrmOperatoriNew::cmdTutte_Click()
{
    for (int i = 0; i < lstAbil->listCount(); ++i)
        lstAbil->setSelected(i, true);
}

void FrmOperatoriNew::cmdNessuna_Click()
{
    for (int i = 0; i < lstAbil->listCount(); ++i)
        lstAbil->setSelected(i, false);
}

// ---------------------------------------------------------------- one operator

void FrmOperatoriNew::SvuotaCampi()
{
    // Shared by the start of a new operator, a cancel, a save and a change of activation. The
    // state in LblAttivo is not reset here, so nuovo sets it itself.
    for (int i = 0; i <= 11; ++i)
        Campo(i)->clear();
    CF->clear();
    ComboLivello->setListIndex(0);
    ComboAbilitazione->setListIndex(0);
    AbilCambioPwd->setValue(ui::CheckBox::Unchecked);
    CkInternet->setValue(ui::CheckBox::Unchecked);
    cmdNessuna_Click();
    CboPrivacy->setText(QStringLiteral("N"));
    // Without this a new operator would start with the stored password and rights of the one shown
    // before.
    passwordMemorizzata_.clear();
    funzioniMemorizzate_.clear();
}

void FrmOperatoriNew::SvuotaLabelDecod()
{
    for (int i = 6; i <= 8; ++i)
        LabelDecod(i)->setCaption(QString());
}

// Loads the selected operator into the fields and then enters editing through the VARIAZIONE
// command. The scrolling buttons use it too, after moving the selection.
void FrmOperatoriNew::LwOperatori_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwOperatori_DblClick"));
    p.passo([&] {
        const ui::ListItem* voce = core::RigaScelta(*LwOperatori);
        if (!voce)
            return;
        const Variant r = leggiRiga(QStringLiteral("SELECT * from Tab_Operatori WHERE op_Codice_Operatore= '")
                                    + q(voce->text()) + QLatin1Char('\''));
        // The values are read by position from a "SELECT *", up to number 21, so a shorter row is
        // refused. Reordering the table's columns would put values into the wrong fields.
        if (!r.isArray() || r.ubound() < 21)
            return;
        auto v = [&](int i) { return r.at(r.lbound() + i).text(); };
        Campo(0)->setText(v(0));
        Campo(1)->setText(v(1));
        Campo(2)->setText(v(2));
        Campo(5)->setText(v(3));
        // The stored hash is kept aside; the fields show a placeholder that is no password.
        passwordMemorizzata_ = v(4);
        // Field 3 goes first because Campo_Change empties the confirmation whenever the password
        // changes. With the same placeholder in both, an untouched password passes the check in
        // Ctrl_Formale.
        Campo(3)->setText(SegnapostoPassword);
        Campo(4)->setText(SegnapostoPassword);
        AbilCambioPwd->setValue(v(5) == QLatin1String("S") ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
        // Area first: a new area empties department and office, a new department the office.
        Campo(6)->setText(v(10));
        Campo(7)->setText(v(9));
        Campo(8)->setText(v(8));
        Campo(9)->setText(v(15));
        Campo(10)->setText(v(16));
        // The mail password is stored enciphered, not hashed, so it can be turned back into text:
        // mode 0 here reverses mode 1 in registra. An empty value is not passed to Cifra at all.
        Campo(11)->setText(v(17).isEmpty() ? QString() : Cifra(0, chiaviCifratura().Password, v(17), true));
        CF->setText(v(20));
        CkInternet->setValue(v(21) == QLatin1String("S") ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
        CboPrivacy->setText(v(18));
        // Only "N" means inactive; an empty or different value is shown as active.
        if (v(19) == QLatin1String("N")) {
            LblAttivo->setCaption(QStringLiteral("Operatore non Attivo"));
            Bottoni(Attiva)->setCaption(QStringLiteral("Attiva"));
        } else {
            LblAttivo->setCaption(QStringLiteral("Operatore Attivo"));
            Bottoni(Attiva)->setCaption(QStringLiteral("Disattiva"));
        }
        // Selects the entry whose item data equals the stored number, so level 8 selects the third
        // entry. When no entry matches, the selection stays as it was.
        const auto scegli = [](ui::ComboBox* c, double valore) {
            for (int i = 0; i < c->listCount(); ++i)
                if (c->itemData(i) == valore) {
                    c->setListIndex(i);
                    return;
                }
        };
        scegli(ComboAbilitazione, vb::Val(Variant(v(12))));
        scegli(ComboLivello, vb::Val(Variant(v(11))));
        // Plays a Return in each code field to fill its description, area first because the later
        // lookups use the codes above them. The key is a local variable since the handler takes it
        // by reference.
        for (const QString& i : campiDecod_) {
            int invio = ui::key::Return;
            Campo_KeyPress(i.toInt(), invio);
        }
        // Kept as loaded, so that Abilitazioni can combine it with the selection when the operator
        // is saved.
        funzioniMemorizzate_ = v(13);
        const std::vector<bool> sel = selezioneDaDiritti(codiciFunzioni_, v(13));
        // Stops at the shorter of the two lists, so neither is read past its end.
        for (int i = 0; i < lstAbil->listCount() && i < static_cast<int>(sel.size()); ++i)
            lstAbil->setSelected(i, sel[i]);
        // Comes last because variazione reads the caption of LblAttivo, set above, to choose
        // between the activating and the deactivating button.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

// ---------------------------------------------------------------- commands

void FrmOperatoriNew::ELABORABOTT(const QString& tasto)
{
    // Sends each command word to its method; an unknown word does nothing. ATTIVA and DISATTIVA
    // share one method because they are two states of the same button.
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == QLatin1String("ESCI"))
            Unload();
        else if (tasto == QLatin1String("NUOVO"))
            nuovo();
        else if (tasto == QLatin1String("VARIAZIONE"))
            variazione();
        else if (tasto == QLatin1String("ANNULLA"))
            annulla();
        else if (tasto == QLatin1String("REGISTRA"))
            registra();
        else if (tasto == QLatin1String("ATTIVA") || tasto == QLatin1String("DISATTIVA"))
            cambiaAttivazione(tasto);
        else if (tasto == QLatin1String("PRECEDENTE"))
            scorri(-1);
        else if (tasto == QLatin1String("SUCCESSIVO"))
            scorri(1);
    });
}

// Clears the form for a new operator and leaves the code editable, as it is the key of the record
// to be inserted. The list is disabled so that a double click cannot replace the fields during
// entry.
void FrmOperatoriNew::nuovo()
{
    SvuotaCampi();
    SvuotaLabelDecod();
    LwOperatori->setEnabled(false);
    Campo(0)->setLocked(false);
    Campo(5)->setText(vb::Format(Variant(vb::Today()), QStringLiteral("dd/mm/yyyy")));
    ComboLivello->setListIndex(0);
    ComboAbilitazione->setListIndex(0);
    // A new operator always starts active, whatever the one shown before.
    LblAttivo->setCaption(QStringLiteral("Operatore Attivo"));
    PicCampi->setEnabled(true);
    Campo(0)->setFocus();
    nuovo_ = true;
    CmdAssocia->setEnabled(false);
    // Neither ATTIVA nor DISATTIVA is in the set, since there is no stored record to switch yet.
    AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA;PRECEDENTE;SUCCESSIVO"));
    statoPronto();
}

// Opens the loaded operator for changes. The code is locked because registra finds the row to
// rewrite by it: a changed code would address a different row.
void FrmOperatoriNew::variazione()
{
    nuovo_ = false;
    // The active state is held in this caption and nowhere else; registra compares it with the
    // same words. Changing the wording means changing each of these places.
    if (LblAttivo->caption().toUpper() == QLatin1String("OPERATORE ATTIVO"))
        AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA;DISATTIVA;PRECEDENTE;SUCCESSIVO"));
    else
        AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA;ATTIVA;PRECEDENTE;SUCCESSIVO"));
    LwOperatori->setEnabled(false);
    CmdAssocia->setEnabled(true);
    PicCampi->setEnabled(true);
    Campo(0)->setLocked(true);
    Campo(1)->setFocus();
}

// Drops what was typed without writing anything, closes the panel and gives the list back to the
// user.
void FrmOperatoriNew::annulla()
{
    SvuotaCampi();
    SvuotaLabelDecod();
    nuovo_ = false;
    LwOperatori->setEnabled(true);
    CmdAssocia->setEnabled(false);
    PicCampi->setEnabled(false);
    AbilitaBott(TastiSfoglia);
    statoPronto();
}

// Saves the fields as a new row or over the existing one. The checks come before any write, and
// the form is cleared only after the write has succeeded.
void FrmOperatoriNew::registra()
{
    if (!Ctrl_Formale())
        return;
    // Without the function list the selection says nothing: saving it would grant every
    // function and lose the operator's denied rights.
    if (!funzioniLette_) {
        ui::msgBox(QStringLiteral("Impossibile registrare l'operatore: l'elenco delle funzioni non è stato letto."),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    ScriviStato(QStringLiteral("REGISTRAZIONE ABILITAZIONI OPERATORI"), 1);
    // If the placeholder is still in the field, the user has not changed the password, and the
    // stored hash is written back as it was. Anything else is taken as a new password and hashed.
    const QString password = Campo(3)->text() == SegnapostoPassword ? passwordMemorizzata_
                                                                      : shell::HashPassword(Campo(3)->text());
    const QString pwdEmail = Cifra(1, chiaviCifratura().Password, vb::Trim(Campo(11)->text()), true);
    // Ctrl_Formale has already refused a text that is not a date, so the conversion has a valid
    // one to work on.
    const QDateTime data = vb::CDate(Variant(vb::Trim(Campo(5)->text())));
    // The table's columns with their values, 22 in all. Ctrl_Formale has made sure that both
    // combos have a selection, so their item data can be read. Op_Codoper and Op_Datoper record
    // gOperatore's code and today's date. A new column also needs the array bound and the loop
    // limit below raised by one.
    const std::pair<const char*, Variant> righe[] = {
        {"Op_Codice_Operatore", Campo(0)->text()},
        {"Op_Cognome", Campo(1)->text()},
        {"Op_Nome", Campo(2)->text()},
        {"Op_Data", vb::dataMMGGAAAA(data)},
        {"Op_Password", password},
        {"Op_Fl_Password", AbilCambioPwd->value() == ui::CheckBox::Checked ? QStringLiteral("S") : QStringLiteral("N")},
        {"Op_CodiceUfficio", Campo(8)->text()},
        {"Op_Dipartimento", Campo(7)->text()},
        {"Op_Ente", Campo(6)->text()},
        {"Op_Livello", Variant(ComboLivello->itemData(ComboLivello->listIndex()))},
        {"Op_Abilitazioni", Variant(ComboAbilitazione->itemData(ComboAbilitazione->listIndex()))},
        {"Op_Funzioni", Abilitazioni()},
        {"Op_Email", Campo(9)->text()},
        {"Op_UserNameEmail", Campo(10)->text()},
        {"Op_PwdEmail", pwdEmail},
        {"Op_Codoper", gOperatore.Codice},
        {"Op_Datoper", vb::dataMMGGAAAA(vb::Today())},
        {"Op_AbilPrivacy", CboPrivacy->text()},
        {"Op_Attivo", LblAttivo->caption().toUpper() == QLatin1String("OPERATORE ATTIVO") ? QStringLiteral("S")
                                                                                         : QStringLiteral("N")},
        {"OP_CF", CF->text()},
        {"Op_Cod_Mem", Variant(1)},
        {"OP_Flag_Internet", CkInternet->value() == ui::CheckBox::Checked ? QStringLiteral("S") : QStringLiteral("N")},
    };
    // One spare row at the end, as the table writer's arrays have: a rewrite writes
    // every row but the last, so all 22 columns are stored by both operations.
    Variant campi = Variant::array2(0, 22, 0, 1);
    // Fills rows 0 to 21 and leaves row 22 empty as the spare one.
    for (int i = 0; i <= 21; ++i) {
        campi(i, 0) = QString::fromLatin1(righe[i].first);
        campi(i, 1) = righe[i].second;
    }
    gCondizione = QStringLiteral("Op_Codice_Operatore='") + q(Campo(0)->text()) + QLatin1Char('\'');
    // Operation "A" inserts and "R" rewrites the row that meets the condition, so a wrong nuovo_
    // would turn a change into an insert.
    gEsitoUpdate = Update_Tabella(gDBProtocollo, SetProtocollo, QStringLiteral("Tab_Operatori"),
                                  nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, campi, true, 2,
                                  gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // On failure the fields, the mode and the buttons stay as they are, so the entry is not lost
    // and can be saved again.
    if (gEsitoUpdate.at(0).toInt32() != 0)
        return;
    SvuotaCampi();
    SvuotaLabelDecod();
    // The list is read again so that it shows the new or changed row, which the duplicate check
    // for the next new operator also depends on.
    CaricaFlex();
    nuovo_ = false;
    PicCampi->setEnabled(false);
    LwOperatori->setEnabled(true);
    AbilitaBott(TastiSfoglia);
    statoPronto();
    CmdAssocia->setEnabled(true);
}

// Writes only the active flag of the operator on screen. Other changes made in the fields are not
// stored, and they disappear when the form is cleared after success.
void FrmOperatoriNew::cambiaAttivazione(const QString& tasto)
{
    // The command word is completed in the text: "ATTIVA" gives "ATTIVAZIONE" and "DISATTIVA"
    // gives "DISATTIVAZIONE".
    if (ui::msgBox(QStringLiteral("CONFERMI LA ") + tasto + QStringLiteral("ZIONE DEL CODICE OPERATORE CORRENTE ?"),
                   ui::Buttons::YesNo, ui::Icon::Critical)
        != ui::Answer::Yes)
        return;
    // Rows 0 and 1 carry the code and the flag; row 2 stays empty because a rewrite skips the last
    // row.
    Variant campi = Variant::array2(0, 2, 0, 1); // the spare row last
    campi(0, 0) = QStringLiteral("Op_Codice_Operatore");
    campi(0, 1) = Campo(0)->text();
    campi(1, 0) = QStringLiteral("Op_Attivo");
    campi(1, 1) = tasto == QLatin1String("ATTIVA") ? QStringLiteral("S") : QStringLiteral("N");
    gCondizione = QStringLiteral("Op_Codice_Operatore='") + q(Campo(0)->text()) + QLatin1Char('\'');
    gEsitoUpdate = Update_Tabella(gDBProtocollo, SetProtocollo, QStringLiteral("Tab_Operatori"), QStringLiteral("R"),
                                  gCondizione, campi, true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (gEsitoUpdate.at(0).toInt32() != 0) {
        ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Operatore Corrente"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }
    // The same clean-up as after a save, but with the opening set of buttons: the scrolling ones
    // are left out.
    SvuotaCampi();
    SvuotaLabelDecod();
    CaricaFlex();
    nuovo_ = false;
    PicCampi->setEnabled(false);
    CmdAssocia->setEnabled(false);
    LwOperatori->setEnabled(true);
    AbilitaBott(TastiIniziali);
    statoPronto();
}

// Moves the selection by one row and loads that operator. Positions start at 1, and 0 stands for
// no selection: forward from 0 opens the first row, while backward needs at least position 2. With
// an empty list both directions stop at a message, since 0 is not below 0 rows.
void FrmOperatoriNew::scorri(int passo)
{
    const ui::ListItem* voce = LwOperatori->selectedItem();
    const int posizione = voce ? voce->index() : 0;
    const int righe = LwOperatori->listItems().count();
    if (passo < 0 && posizione < 2) {
        ui::msgBox(QStringLiteral("Non è possibile scorrere ulteriormente la lista. L'operatore visualizzato è il "
                                  "primo dell'elenco."));
        return;
    }
    if (passo > 0 && posizione >= righe) {
        ui::msgBox(QStringLiteral("Non è possibile scorrere ulteriormente la lista. L'operatore visualizzato è "
                                  "l'ultimo dell'elenco."));
        return;
    }
    LwOperatori->setSelectedItem(LwOperatori->listItems().item(posizione + passo));
    // Loading overwrites the fields and ends in variazione, so scrolling out of a new entry drops
    // it and sets nuovo_ to false.
    LwOperatori_DblClick();
}

// Gathers every error into one text and shows them together, returning true only when there are
// none. The archive lookups run here, before registra writes anything.
bool FrmOperatoriNew::Ctrl_Formale()
{
    const QString cr = QStringLiteral("\r\n");
    QString m;
    auto vuoto = [](const QString& t) { return vb::Trim(t).isEmpty(); };
    for (int i = 0; i <= 2; ++i)
        if (vuoto(Campo(i)->text()))
            m += QStringLiteral("Il Campo ") + LabelCampo(i)->caption()
                + QStringLiteral(" deve essere significativo e non vuoto !") + cr;
    // Only a new operator is compared with the codes in the list; for an existing one its own row
    // would be reported as a duplicate.
    if (nuovo_) {
        const QString codice = Campo(0)->text();
        for (int i = 1; i <= LwOperatori->listItems().count(); ++i)
            if (LwOperatori->listItems().item(i)->text() == codice) {
                m += QStringLiteral("Il Codice Operatore ") + codice + QStringLiteral(" e' GIA' esistente !") + cr;
                break;
            }
    }
    // Both passwords are compared after trimming, so spaces at either end make no difference here.
    // The confirmation is not examined when the password is empty, which gives one message instead
    // of two.
    if (vuoto(Campo(3)->text()))
        m += QStringLiteral("Il Campo ") + LabelCampo(3)->caption() + QStringLiteral(" deve essere significativo !") + cr;
    else if (vb::Trim(Campo(4)->text()) != vb::Trim(Campo(3)->text()))
        m += QStringLiteral("Errore nella convalida della Password !") + cr;
    if (!vb::IsDate(Variant(vb::Trim(Campo(5)->text()))))
        m += QStringLiteral("Il Campo ") + LabelCampo(5)->caption()
            + QStringLiteral(" deve essere significativo e non vuoto !") + cr;
    if (ComboAbilitazione->listIndex() < 0)
        m += QStringLiteral("Il Campo ABILITAZIONE PROTOCOLLO deve essere significativo !") + cr;
    if (ComboLivello->listIndex() < 0)
        m += QStringLiteral("Il Campo LIVELLO deve essere significativo !") + cr;
    // The captions used below are numbers 8, 9 and 10, because those are the ones that go with
    // fields 6, 7 and 8.
    const QString ente = vb::Trim(Campo(6)->text());
    const QString dip = vb::Trim(Campo(7)->text());
    const QString uff = vb::Trim(Campo(8)->text());
    if (ente.isEmpty())
        m += QStringLiteral("Il Campo ") + LabelCampo(8)->caption() + QStringLiteral(" deve essere significativo !") + cr;
    else if (!leggiRiga(QStringLiteral("SELECT Ente_Codice from Tab_enti WHERE Ente_Codice='") + q(ente)
                        + QLatin1Char('\''))
                  .isArray())
        m += QStringLiteral("L'ente specificato non esiste in archivio !") + cr;
    // The department is looked up within the given area, and the office below within area and
    // department. A code that exists only under another area is therefore refused.
    if (dip.isEmpty())
        m += QStringLiteral("Il Campo ") + LabelCampo(9)->caption() + QStringLiteral(" deve essere significativo !") + cr;
    else if (!leggiRiga(QStringLiteral("SELECT Dipa_CodDipartimento from Tab_dipartimenti WHERE Dipa_CodiceEnte='")
                        + q(ente) + QStringLiteral("' ") + QStringLiteral("AND Dipa_CodDipartimento='") + q(dip)
                        + QLatin1Char('\''))
                  .isArray())
        m += QStringLiteral("Il dipartimento specificato non esiste in archivio !") + cr;
    if (uff.isEmpty())
        m += QStringLiteral("Il Campo ") + LabelCampo(10)->caption() + QStringLiteral(" deve essere significativo !") + cr;
    else if (!leggiRiga(QStringLiteral("SELECT Tab_Ufficio from Tab_uffici WHERE Tab_Ente='") + q(ente)
                        + QStringLiteral("' ") + QStringLiteral("AND Tab_Dipartimento='") + q(dip)
                        + QStringLiteral("' AND Tab_Ufficio='") + q(uff) + QLatin1Char('\''))
                  .isArray())
        m += QStringLiteral("L'ufficio specificato non esiste in archivio !") + cr;
    const QString cf = vb::Trim(CF->text());
    if (cf.isEmpty())
        m += QStringLiteral("Il Campo Codice Fiscale deve essere significativo !") + cr;
    if (CboPrivacy->text() != QLatin1String("S") && CboPrivacy->text() != QLatin1String("N"))
        m += QStringLiteral("Il Campo Abil. Lettura privacy deve essere impostato a 'S' o 'N'!") + cr;
    // The operator's own code is excluded, otherwise saving an existing operator again would
    // always find its own fiscal code.
    if (!cf.isEmpty()
        && leggiRiga(QStringLiteral("SELECT Op_Codice_Operatore from Tab_operatori WHERE Op_Codice_Operatore<> '")
                     + q(vb::Trim(Campo(0)->text())) + QStringLiteral("' AND op_cf='") + q(cf) + QLatin1Char('\''))
               .isArray())
        m += QStringLiteral("Esiste già un operatore con lo stesso Codice Fiscale");
    if (m.isEmpty())
        return true;
    ui::msgBox(QStringLiteral("ATTENZIONE !!!") + cr + m, ui::Buttons::Ok, ui::Icon::Critical);
    return false;
}

// ---------------------------------------------------------------- fields and lookup

bool FrmOperatoriNew::campoDecodificato(int index) const
{
    return campiDecod_.contains(QString::number(index));
}

// Return starts the lookup of the field, as leaving it does. LwOperatori_DblClick also calls this
// directly to decode the codes it has just loaded.
void FrmOperatoriNew::Campo_KeyPress(int index, int& keyAscii)
{
    Procedura p(objectName(), QStringLiteral("Campo_KeyPress"));
    p.passo([&] {
        // Fields 9 to 11, the mail address, mail user and mail password, keep their letters as
        // typed; the others, passwords included, go through typedCapital.
        if (index < 9 || index > 11)
            keyAscii = ui::typedCapital(keyAscii);
        if (keyAscii == ui::key::Return)
            cerca(index);
    });
}

void FrmOperatoriNew::CF_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
}

// Decodes a code field when the user moves on without pressing Return.
void FrmOperatoriNew::Campo_LostFocus(int index)
{
    // Leaving for the list that this field's own lookup opened is no leaving.
    if (!campoDecodificato(index) || decod_->mostrata())
        return;
    Procedura p(objectName(), QStringLiteral("Campo_LostFocus"));
    p.passo([&] { cerca(index); });
}

void FrmOperatoriNew::Campo_Activate(int index)
{
    if (!eDecodifica(index))
        return;
    Procedura p(objectName(), QStringLiteral("Campo_Change"));
    p.passo([&] { cerca(index); });
}

// Looks up the text of a code field in two ways: first as an exact code, then as the beginning of
// a description. With "CH" in field 7 the first query wants a department with code CH in the area
// of field 6, the second those whose name matches "CH*" in that area.
void FrmOperatoriNew::cerca(int index)
{
    ListDecod->clear();
    // The list is shared by the three fields, so its tag records which one it is serving;
    // ListDecod_LostFocus finds its way back by it.
    ListDecod->setTag(QString::number(index));
    // A fixed-pitch font keeps codes and descriptions aligned, since the columns of each row are
    // made with blanks.
    QFont courier(QStringLiteral("COURIER NEW"));
    courier.setStyleHint(QFont::Monospace);
    ListDecod->setFont(courier);
    // Return in any other field gets this far, empties the list and runs no query.
    if (!eDecodifica(index))
        return;
    const QString ente = q(Campo(6)->text());
    const QString dip = q(Campo(7)->text());
    const QString uff = q(Campo(8)->text());
    QString esatta, prefisso;
    switch (index) {
    case 6:
        esatta = QStringLiteral("SELECT Ente_Codice,Ente_Denominazione FROM Tab_Enti WHERE Ente_codice='") + ente
            + QStringLiteral("' order by ente_denominazione");
        prefisso = QStringLiteral("SELECT Ente_Codice,Ente_Denominazione FROM Tab_Enti WHERE Ente_denominazione LIKE '")
            + ente + QStringLiteral("*' order by ente_denominazione");
        break;
    case 7:
        esatta = QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE "
                                "Dipa_CodiceEnte= '")
            + ente + QStringLiteral("' and  Dipa_CodDipartimento='") + dip
            + QStringLiteral("' order by Dipa_Denominazione");
        prefisso = QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE "
                                  "Dipa_CodiceEnte= '")
            + ente + QStringLiteral("' and  Dipa_Denominazione LIKE '") + dip
            + QStringLiteral("*' order by Dipa_Denominazione");
        break;
    default:
        esatta = QStringLiteral("SELECT Tab_Ufficio,Tab_Descrizione FROM Tab_Uffici WHERE Tab_Ente= '") + ente
            + QStringLiteral("' and Tab_Dipartimento= '") + dip + QStringLiteral("' and Tab_Ufficio='") + uff
            + QStringLiteral("' order by Tab_Descrizione");
        prefisso = QStringLiteral("SELECT Tab_Ufficio,Tab_Descrizione FROM Tab_Uffici WHERE Tab_Ente= '") + ente
            + QStringLiteral("' and Tab_Dipartimento= '") + dip + QStringLiteral("' and Tab_Descrizione LIKE '")
            + uff + QStringLiteral("*' order by Tab_Descrizione");
        break;
    }
    const QString tag = QString::number(index);
    // The second query is passed as a function, so it runs only if the decoder calls for it after
    // seeing the exact result. The list is placed beside the field only when the outcome is a list
    // to choose from.
    if (decod_->decodifica(tag, leggiRighe(esatta), [&] { return leggiRighe(prefisso); }) == EsitoDecodifica::Lista
        && campoDecodificato(index)) {
        ListDecod->setTag(tag);
        collocaLista(index);
    }
}

void FrmOperatoriNew::collocaLista(int index)
{
    // Beside the field, from its top to 50 twips inside the panel's right edge.
    QWidget* campo = Campo(index);
    // The field's top right corner, converted to the panel's coordinates, is the starting point of
    // the list.
    const QPoint p = campo->mapTo(PicCampi, QPoint(campo->width(), 0));
    const int sinistra = p.x() + ui::twipsToPixels(10);
    // Never narrower than 40 pixels. Where 50 twips come to 3 pixels, a panel of 900 and a left
    // edge of 700 give 197; a left edge of 880 would leave 17, which is raised to 40.
    const int larghezza = std::max(40, PicCampi->width() - sinistra - ui::twipsToPixels(50));
    ListDecod->setGeometry(sinistra, p.y(), larghezza, ui::twipsToPixels(1500));
    // Brings the list above the other controls of the panel, which it covers while open.
    ListDecod->raise();
}

void FrmOperatoriNew::ListDecod_LostFocus()
{
    // If the list is no longer shown, the lookup has already ended and the focus is left where it
    // went.
    if (!decod_->mostrata())
        return;
    Procedura p(objectName(), QStringLiteral("listdecod_LostFocus"));
    p.passo([&] {
        // The tag is read before the list is given up, because the focus has to return to the
        // field that opened it.
        const int index = static_cast<int>(vb::Val(Variant(ListDecod->tag())));
        decod_->abbandona();
        if (Campo.contains(index))
            Campo(index)->setFocus();
    });
}

// Keeps dependent fields consistent while the text changes, whether it was typed or set by the
// code.
void FrmOperatoriNew::Campo_Change(int index)
{
    Procedura p(objectName(), QStringLiteral("Campo_Change"));
    p.passo([&] {
        const QString t = Campo(index)->text();
        // Removes one trailing line-break character and returns. Setting the shorter text raises
        // the change again, and that second pass does the work below; a text ending in both
        // characters takes two passes.
        if (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n'))) {
            Campo(index)->setText(t.left(t.size() - 1));
            return;
        }
        switch (index) {
        case 3:
            // A changed password has to be confirmed anew.
            Campo(4)->clear();
            break;
        case 6:
            // A department belongs to one area and an office to one department, so a new area
            // makes both meaningless. This is why loading sets area, department and office in that
            // order.
            LabelDecod(6)->setCaption(QString());
            Campo(7)->clear();
            LabelDecod(7)->setCaption(QString());
            Campo(8)->clear();
            LabelDecod(8)->setCaption(QString());
            break;
        case 7:
            LabelDecod(7)->setCaption(QString());
            Campo(8)->clear();
            LabelDecod(8)->setCaption(QString());
            break;
        case 8:
            LabelDecod(8)->setCaption(QString());
            break;
        default:
            break;
        }
    });
}

// ---------------------------------------------------------------- departments and offices

void FrmOperatoriNew::CmdAssocia_Click()
{
    // Opens FrmOpDip for the operator on screen, with the codes now in the fields.
    Procedura p(objectName(), QStringLiteral("CmdAssocia_Click"));
    p.passo([&] {
        // After a save the button is enabled while the fields are empty; without a code the click
        // does nothing.
        if (vb::Trim(Campo(0)->text()).isEmpty())
            return;
        if (Campo(6)->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Prima di attivare la funzione bisogna specificare l'ente a cui è abilitato "
                                      "l'operatore"));
            Campo(6)->setFocus();
            return;
        }
        auto f = ui::makeForm<FrmOpDip>();
        f->Label3->setCaption(QStringLiteral("Elenco Dipartimenti abilitati per l'operatore: ") + Campo(0)->text());
        // The hidden boxes are filled before the form is shown, because its first activation
        // already reads the operator's code to build the list. The area, department and office let
        // it refuse the operator's own office as a duplicate.
        f->TxtEnte->setText(Campo(6)->text());
        f->txtDipartimento->setText(Campo(7)->text());
        f->TxtUff->setText(Campo(8)->text());
        f->TxtOper->setText(Campo(0)->text());
        f->showModal();
    });
}

} // namespace velmo::operators
