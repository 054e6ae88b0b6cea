/*
 * Builds an entry form and the picker it opens, and runs the entry form as a small state machine.
 * ELABORATBAR takes a key, sets which toolbar keys are offered and locks either the fields or the
 * list; button and list handlers feed it or the fields. The picker knows its caller only by name:
 * it finds the open form, writes into its controls directly and hands back just a flag.
 * registraFormEsempio has to run first, because the picker is created through its registered name.
 */
#include "example_forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::test {

// ---------------------------------------------------------------- FrmEsempio

FrmEsempio::FrmEsempio() : ui::Form(QStringLiteral("FrmEsempio"))
{
    setCaption(QStringLiteral("Esempio di maschera"));

    // The entry fields are children of Frame1 while the list is a child of the form. Disabling the
    // frame therefore locks all the fields at once and leaves the list usable.
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dati del corrispondente"), this);
    TxtCodice = new ui::TextBox(QStringLiteral("TxtCodice"), Frame1);
    // Six characters is also the length of the code that the picker cuts from its rows.
    TxtCodice->setMaxLength(6);
    TxtNome = new ui::TextBox(QStringLiteral("TxtNome"), Frame1);
    TxtNome->setMaxLength(30);
    TxtNome->setCapitals(true);
    LblDescr = new ui::Label(QStringLiteral("LblDescr"), {}, Frame1);
    LblDescr->setBorderStyle(1);
    CboTipo = new ui::ComboBox(QStringLiteral("CboTipo"), ui::ComboBox::DropdownList, Frame1);
    // The options are created without a name, since the array names them from its own name and
    // their index, as in OptTipo(0).
    OptTipo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), Frame1));
    OptTipo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), Frame1));
    Check1 = new ui::CheckBox(QStringLiteral("Check1"), QStringLiteral("Soggetto a privacy"), Frame1);
    DataReg = new ui::TEditBox(QStringLiteral("DataReg"), Frame1);
    DataReg->setDataType(ui::TEditBox::Date);
    // Ten characters hold a full date such as 31/12/2024.
    DataReg->setMaxLength(10);
    CmdScegli = new ui::CommandButton(QStringLiteral("CmdScegli"), QStringLiteral("Mittente..."), Frame1);
    LwNomi = new ui::ListView(QStringLiteral("LwNomi"), this);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(new ui::Label(QStringLiteral("Label1"), QStringLiteral("Codice"), Frame1), 0, 0);
    grid->addWidget(TxtCodice, 0, 1);
    grid->addWidget(CmdScegli, 0, 2);
    grid->addWidget(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Denominazione"), Frame1), 1, 0);
    grid->addWidget(TxtNome, 1, 1, 1, 2);
    grid->addWidget(LblDescr, 2, 1, 1, 2);
    grid->addWidget(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Tipologia"), Frame1), 3, 0);
    grid->addWidget(CboTipo, 3, 1, 1, 2);
    // The two options share one grid cell through a nested row, and the stretch keeps them
    // together at the left.
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(OptTipo(0));
    tipo->addWidget(OptTipo(1));
    tipo->addStretch();
    grid->addLayout(tipo, 4, 1, 1, 2);
    grid->addWidget(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Data registrazione"), Frame1), 5, 0);
    grid->addWidget(DataReg, 5, 1);
    grid->addWidget(Check1, 5, 2);
    grid->setColumnStretch(1, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    // The stretch of 1 gives the list the spare height, so the frame keeps its natural size when
    // the window grows.
    main->addWidget(LwNomi, 1);

    connect(CmdScegli, &ui::CommandButton::Click, this, &FrmEsempio::CmdScegli_Click);
    connect(TxtCodice, &ui::TextBox::KeyPress, this, &FrmEsempio::TxtCodice_KeyPress);
    connect(LwNomi, &ui::ListView::DblClick, this, &FrmEsempio::LwNomi_DblClick);
    // One handler serves both options and receives the index of the one clicked.
    OptTipo.connect(&ui::OptionButton::Click, this, &FrmEsempio::OptTipo_Click);
}

void FrmEsempio::Form_Load()
{
    // With the preview on, Form_KeyPress sees keys typed while a child control has the focus.
    // Without it, Esc in a text box would not reach the form.
    setKeyPreview(true);
    CboTipo->addItem(QStringLiteral("001 - Persona fisica"));
    // The item data is a number kept apart from the row: row 0 carries 1 and row 1 carries 2.
    CboTipo->setItemData(0, 1);
    CboTipo->addItem(QStringLiteral("002 - Ente pubblico"));
    CboTipo->setItemData(1, 2);
    LwNomi->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Codice"), 1100);
    LwNomi->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Denominazione"), 4000);
    // The form opens with its fields locked and just ESCI and NUOVO offered, the same state that
    // ANNULLA returns to.
    Frame1->setEnabled(false);
    setToolbarKeys(QStringLiteral("ESCI;NUOVO"));
}

void FrmEsempio::Form_Activate()
{
    ++Attivazioni;
}

// keyAscii is left unchanged, so the form's preview does not swallow the key.
void FrmEsempio::Form_KeyPress(int& keyAscii)
{
    // Esc anywhere in the window abandons the description picked so far.
    if (keyAscii == ui::key::Escape)
        LblDescr->setCaption(QString());
}

// Empties the entry fields but leaves the list, the locks and the toolbar alone; ELABORATBAR sets
// those after calling it.
void FrmEsempio::SvuotaCampi()
{
    TxtCodice->clear();
    TxtNome->clear();
    LblDescr->setCaption(QString());
    // Row -1 means that no row is selected.
    CboTipo->setListIndex(-1);
    // Both options are cleared by hand, because setting one to false does not select the other.
    OptTipo(0)->setValue(false);
    OptTipo(1)->setValue(false);
    Check1->setValue(ui::CheckBox::Unchecked);
    DataReg->clear();
}

// Keys are compared exactly, capitals included, and an unknown key does nothing. The branches set
// the enabled states and the toolbar together, so a new state has to set both.
void FrmEsempio::ELABORATBAR(const QString& key)
{
    if (key == QLatin1String("NUOVO")) {
        SvuotaCampi();
        Frame1->setEnabled(true);
        // The list is locked during a new entry, so a double click cannot overwrite the fields
        // being typed.
        LwNomi->setEnabled(false);
        setToolbarKeys(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    } else if (key == QLatin1String("ANNULLA")) {
        SvuotaCampi();
        Frame1->setEnabled(false);
        LwNomi->setEnabled(true);
        setToolbarKeys(QStringLiteral("ESCI;NUOVO"));
    } else if (key == QLatin1String("REGISTRA")) {
        // The row's key is its code with a K in front: code 000123 gives K000123.
        ui::ListItem* it = LwNomi->listItems().add(QStringLiteral("K") + TxtCodice->text(),
                                                   TxtCodice->text());
        // Sub-item 1 is the second column, as the item's own text fills the first. LwNomi_DblClick
        // reads it back from the same place.
        it->setSubItem(1, TxtNome->text());
        LwNomi->setEnabled(true);
        // After storing, the fields stay open and filled, and the form goes on as if the new row
        // had been opened for change.
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    } else if (key == QLatin1String("VARIAZIONE")) {
        setToolbarKeys(QStringLiteral("ESCI;NUOVO;REGISTRA;ANNULLA;CANCELLA"));
    } else if (key == QLatin1String("ESCI")) {
        Unload();
    }
}

void FrmEsempio::CmdScegli_Click()
{
    // The pointer keeps the picker alive until this function ends, so its answer can still be read
    // after it has closed.
    std::unique_ptr<ui::Form> scelta = ui::createForm(QStringLiteral("FrmSceltaEsempio"));
    // When no form is created, the previous answer stays in UltimaSceltaConfermata.
    if (!scelta)
        return;
    // Members are set by name through the picker's Q_PROPERTY declarations, so renaming one there
    // breaks this call at run time, not at compile time. It must come before showModal, since the
    // picker looks its caller up while it is open.
    scelta->setMember("FormChiamante", QStringLiteral("FrmEsempio"));
    scelta->showModal();
    UltimaSceltaConfermata = scelta->member("SceltaConfermata").toBool();
}

void FrmEsempio::TxtCodice_KeyPress(int& keyAscii)
{
    // Backspace arrives as a character too and is not a digit, so without this exit it would be
    // dropped.
    if (keyAscii == ui::key::Back)
        return;
    // Zero drops the character: '7' passes, 'a' becomes 0. Text written by the picker does not
    // come through here.
    if (keyAscii < '0' || keyAscii > '9')
        keyAscii = 0;
}

void FrmEsempio::LwNomi_DblClick()
{
    ui::ListItem* it = LwNomi->selectedItem();
    // A double click with no item selected has nothing to open.
    if (!it)
        return;
    TxtCodice->setText(it->text());
    TxtNome->setText(it->subItem(1));
    // The frame may still be locked from Form_Load or ANNULLA, and VARIAZIONE does not unlock it.
    Frame1->setEnabled(true);
    ELABORATBAR(QStringLiteral("VARIAZIONE"));
}

void FrmEsempio::OptTipo_Click(int index)
{
    CmdScegli->setCaption(index == 0 ? QStringLiteral("Mittente...")
                                     : QStringLiteral("Destinatario..."));
}

// ---------------------------------------------------------------- FrmSceltaEsempio

FrmSceltaEsempio::FrmSceltaEsempio() : ui::Form(QStringLiteral("FrmSceltaEsempio"))
{
    setCaption(QStringLiteral("Scelta del corrispondente"));
    LstScelte = new ui::ListBox(QStringLiteral("LstScelte"), this);
    CmdConferma = new ui::CommandButton(QStringLiteral("CmdConferma"), QStringLiteral("Conferma"), this);
    CmdAnnulla = new ui::CommandButton(QStringLiteral("CmdAnnulla"), QStringLiteral("Annulla"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdConferma);
    buttons->addWidget(CmdAnnulla);
    auto* main = new QVBoxLayout(this);
    main->addWidget(LstScelte);
    main->addLayout(buttons);

    connect(CmdConferma, &ui::CommandButton::Click, this, &FrmSceltaEsempio::CmdConferma_Click);
    connect(CmdAnnulla, &ui::CommandButton::Click, this, &FrmSceltaEsempio::CmdAnnulla_Click);
    // A double click on a row confirms it through the same handler as the button.
    connect(LstScelte, &ui::ListBox::DblClick, this, &FrmSceltaEsempio::CmdConferma_Click);
}

void FrmSceltaEsempio::Form_Load()
{
    // Each row is a six-character code, three characters of separator and then the name.
    // CmdConferma_Click cuts the row at these fixed positions, so the format must not change on
    // its own.
    LstScelte->addItem(QStringLiteral("000123 - ROSSI MARIO"));
    LstScelte->addItem(QStringLiteral("000456 - BIANCHI ANNA"));
}

void FrmSceltaEsempio::CmdConferma_Click()
{
    // With no row selected the index is -1, and the picker stays open without touching the caller.
    if (LstScelte->listIndex() < 0)
        return;
    // In the first row, left(6) gives 000123, positions 6 to 8 are the blank, dash and blank, and
    // mid(9) gives the name.
    const QString riga = LstScelte->text();
    // The caller is chosen by its tag, compared in capitals.
    if (ui::Form* chiamante = ui::findForm(FormChiamante)) {
        // Each control is looked up by name and type and skipped when absent, so a caller that has
        // just one of the two still receives its part.
        if (auto* codice = chiamante->control<ui::TextBox>(QStringLiteral("TxtCodice")))
            codice->setText(riga.left(6));
        if (auto* descr = chiamante->control<ui::Label>(QStringLiteral("LblDescr")))
            descr->setCaption(riga.mid(9));
    }
    // Set before the form closes, since the caller reads it as soon as showModal returns.
    SceltaConfermata = true;
    Unload();
}

// Closes with SceltaConfermata still false and nothing written to the caller, which is how the
// caller tells a cancel from a choice.
void FrmSceltaEsempio::CmdAnnulla_Click()
{
    Unload();
}

void registraFormEsempio()
{
    // The factory builds a new form at each call, so a picker opened again starts with an unset
    // flag and no selected row.
    ui::registerForm(QStringLiteral("FrmEsempio"), [] { return std::make_unique<FrmEsempio>(); });
    ui::registerForm(QStringLiteral("FrmSceltaEsempio"),
                     [] { return std::make_unique<FrmSceltaEsempio>(); });
}

} // namespace velmo::test
