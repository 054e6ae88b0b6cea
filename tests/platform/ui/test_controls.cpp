// Text boxes, edit boxes, combo and list boxes, option and check buttons, control
// arrays and frames: what the forms rely on them for.

#include "support/scripted_ui.h"
#include "ui_test_helpers.h"

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

// The letters a to z are the ones that change, 'a' (97) becoming 'A' (65). Accented letters stay
// as typed, and so do control codes such as 13 and 8, which pass through the same path as
// characters.
TEST(Capitals, TypedCharacterBecomesItsCapitalOnlyForTheListedLetters)
{
    struct Case {
        const char* name;
        char16_t typed;
        char16_t expected;
    };
    const Case cases[] = {
        {"small letter", u'a', u'A'},
        {"small z", u'z', u'Z'},
        {"capital stays", u'Q', u'Q'},
        {"digit", u'7', u'7'},
        {"accented small letter", u'\u00e0', u'\u00e0'},
        {"accented capital", u'\u00c8', u'\u00c8'},
        {"punctuation", u'\'', u'\''},
        {"blank", u' ', u' '},
        {"enter", 13, 13},
        {"backspace", 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::typedCapital(c.typed), c.expected);
    }
}

TEST(TextBox, KeyPressHandlerReplacesOrSwallowsTheTypedCharacter)
{
    ui::TextBox box(QStringLiteral("TxtTipo"));
    // The handler receives the character by reference, and what it leaves there is what gets
    // typed, with 0 meaning nothing.
    QObject::connect(&box, &ui::TextBox::KeyPress, [](int& k) {
        if (k == 'x')
            k = 0;          // dropped
        else if (k == '-')
            k = '/';        // replaced
    });
    // Traced: '1' passes, 'x' is dropped, '-' becomes '/', '2' passes, which gives 1/2.
    typeText(&box, QStringLiteral("1x-2"));
    EXPECT_EQ(box.text(), QStringLiteral("1/2"));
}

TEST(TextBox, CapitalsLimitsAndChangeEvents)
{
    ui::TextBox box(QStringLiteral("txtNome"));
    box.setCapitals(true);
    box.setMaxLength(5);
    EXPECT_EQ(box.objectName(), QStringLiteral("txtNome"));
    QStringList seen;
    QObject::connect(&box, &ui::TextBox::KeyPress, [&](int& k) { seen << QString(QChar(k)); });
    auto changes = countSignal(&box, &ui::TextBox::Change);

    // Of the eight characters typed, the first five fit: A, B, the accented letter unchanged, 1
    // and C.
    typeText(&box, QStringLiteral("ab\u00e01cdef"));
    // The handler sees the capital; the limit stops the text at five characters.
    EXPECT_EQ(seen.mid(0, 3), (QStringList{"A", "B", QStringLiteral("\u00e0")}));
    EXPECT_EQ(box.text(), QStringLiteral("AB\u00e01C"));

    // Text set by the program is neither upper-cased nor a typed key, but is a change.
    const int before = *changes;
    box.setText(QStringLiteral("xy"));
    EXPECT_EQ(box.text(), QStringLiteral("xy"));
    EXPECT_EQ(*changes, before + 1);

    // A limit of 0 means no limit, so the hundred characters below are kept whole.
    box.setMaxLength(0);
    EXPECT_EQ(box.maxLength(), 0);
    box.setText(QString(100, QLatin1Char('a')));
    EXPECT_EQ(box.text().size(), 100);
}

TEST(TextBox, KeyDownSeesFunctionKeysAndFocusEventsAreRaised)
{
    ui::TextBox box(QStringLiteral("CodSedeRic"));
    int code = 0;
    QObject::connect(&box, &ui::TextBox::KeyDown, [&](int& k, int) { code = k; });
    pressKey(&box, Qt::Key_F1);
    // The handler gets the program's own key code, not Qt's, and the forms compare against the
    // ui::key names.
    EXPECT_EQ(code, ui::key::F1);

    auto lost = countSignal(&box, &ui::TextBox::LostFocus);
    auto got = countSignal(&box, &ui::TextBox::GotFocus);
    sendFocus(&box, true);
    // Focus in and then out gives one event of each kind, the starting count for the two checks
    // that follow.
    sendFocus(&box, false);
    EXPECT_EQ(*got, 1);
    EXPECT_EQ(*lost, 1);

    // A window losing the activation is not a focus move.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // The event is built by hand because the reason it carries is what matters: the same FocusOut
    // with another reason would count as leaving the box.
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(*lost, 1);

    // A validation that refuses keeps the focus and raises no LostFocus.
    QObject::connect(&box, &ui::TextBox::Validate, [](bool& cancel) { cancel = true; });
    sendFocus(&box, false);
    EXPECT_EQ(*lost, 1);
}

TEST(TEditBox, DateTypeTakesOnlyDateCharactersAndDoubleClickActivates)
{
    ui::TEditBox box(QStringLiteral("DataRicezione"));
    box.setDataType(ui::TEditBox::Date);
    box.setMaxLength(10);
    // The a and the x are refused and leave exactly ten characters, the limit, so refused
    // characters do not use up any of it.
    typeText(&box, QStringLiteral("3a1/1x2/2024"));
    EXPECT_EQ(box.text(), QStringLiteral("31/12/2024"));

    // A box with no data type set takes letters and digits alike.
    ui::TEditBox text(QStringLiteral("Campo(1)"));
    typeText(&text, QStringLiteral("ab1"));
    EXPECT_EQ(text.text(), QStringLiteral("ab1"));
    text.setPasswordChar(QStringLiteral("*"));
    EXPECT_EQ(text.echoMode(), QLineEdit::Password);
    // The password character hides what is shown, while text() still returns what was typed.
    EXPECT_EQ(text.text(), QStringLiteral("ab1"));

    auto activated = countSignal(&text, &ui::TEditBox::Activate);
    // The double click is sent straight to the box as an event, so no window has to be shown for
    // it.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&text, &dbl);
    EXPECT_EQ(*activated, 1);
}

// A box holding a number, a date or a code asks for the width that shows it whole; one
// holding text, or a password, does not.
TEST(TextBox, AValueAsksForTheWidthThatShowsItWhole)
{
    ui::TEditBox box(QStringLiteral("TxtI"));
    const QString dataOra = QStringLiteral("18/11/2026 10:49:11");
    // Measured with the box's own font, so the check holds whatever font the machine has. The box
    // must ask for more than this, as its frame and margins need room too.
    const int larghezza = box.fontMetrics().horizontalAdvance(dataOra);
    box.setText(dataOra);
    EXPECT_GT(box.sizeHint().width(), larghezza);
    EXPECT_GT(box.minimumSizeHint().width(), larghezza);
    box.setText(QStringLiteral("RICHIESTA DI COPIA DELLA CARTELLA CLINICA DEL PAZIENTE"));
    // Long text leaves the hint equal to that of a plain QLineEdit; otherwise a long description
    // would stretch the whole form.
    EXPECT_EQ(box.sizeHint(), QLineEdit().sizeHint());
    ui::TextBox segreta(QStringLiteral("txtPassword"));
    segreta.setPasswordChar(QStringLiteral("*"));
    // These 24 digits would count as a value in an ordinary box. The password character wins, so
    // the width does not give away their number.
    segreta.setText(QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(segreta.sizeHint().width(), QLineEdit().sizeHint().width());
}

TEST(TextArea, KeepsLinesAndItsLimit)
{
    ui::TextArea area(QStringLiteral("Oggetto"));
    area.setMaxLength(8);
    // Each CR LF pair is stored as one line feed before the limit is applied: 3 + 1 + 3 + 1 makes
    // 8, so the second break is kept and the third line is cut. Counting both characters of a pair
    // would have cut after due.
    area.setText(QStringLiteral("uno\r\ndue\r\ntre"));
    EXPECT_EQ(area.text(), QStringLiteral("uno\ndue\n"));
    // The area is full at this point, so nothing typed would fit without clearing it.
    area.clear();
    area.setCapitals(true);
    typeText(&area, QStringLiteral("abc def gh"));
    // The eighth character is the blank after DEF, and it is kept.
    EXPECT_EQ(area.text(), QStringLiteral("ABC DEF "));
}

TEST(ComboBox, AddingItemsSelectsNoneAndItemDataTravelsWithTheItem)
{
    ui::ComboBox cbo(QStringLiteral("CboFiltro"));
    auto clicks = countSignal(&cbo, &ui::ComboBox::Click);
    cbo.addItem(QStringLiteral("Inizia per"));
    cbo.setItemData(0, 1);
    cbo.addItem(QStringLiteral("Contiene la stringa"));
    cbo.setItemData(1, 2);
    // Inserting at row 0 pushes the others down, so the data 2 set on row 1 is found on row 2
    // below.
    cbo.addItem(QStringLiteral("All'inizio"), 0);
    EXPECT_EQ(cbo.listIndex(), -1);
    EXPECT_EQ(cbo.text(), QString());
    // Filling a list raises no Click, so a form can load its combos without running its own
    // handlers.
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(cbo.listCount(), 3);
    EXPECT_EQ(cbo.list(0), QStringLiteral("All'inizio"));
    EXPECT_EQ(cbo.itemData(2), 2);

    // A selection made by the program does raise Click, as one by the user would. Row 1 is now the
    // item first added at row 0, with data 1.
    cbo.setListIndex(1);
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(cbo.itemData(cbo.listIndex()), 1);
    // In a list-only combo, setting the text selects the row that has it. A text not in the list
    // clears the selection instead of being shown.
    cbo.setText(QStringLiteral("Contiene la stringa"));
    EXPECT_EQ(cbo.listIndex(), 2);
    cbo.setText(QStringLiteral("assente"));
    EXPECT_EQ(cbo.listIndex(), -1);
    // A row out of range raises a RuntimeError instead of giving a data value of 0 that could pass
    // for a real one.
    EXPECT_THROW(cbo.itemData(9), RuntimeError);

    // An editable combo keeps a text that is not in its list, here 75, and still selects the row
    // when the text matches one.
    ui::ComboBox free(QStringLiteral("NRec"), ui::ComboBox::DropdownCombo);
    free.addItem(QStringLiteral("50"));
    free.addItem(QStringLiteral("200"));
    free.setText(QStringLiteral("75"));
    EXPECT_EQ(free.text(), QStringLiteral("75"));
    free.setText(QStringLiteral("200"));
    EXPECT_EQ(free.listIndex(), 1);
}

TEST(ListBox, SelectionCheckMarksAndItemData)
{
    ui::ListBox lst(QStringLiteral("ListDecod"));
    lst.addItem(QStringLiteral("001   - UNO"));
    lst.addItem(QStringLiteral("002   - DUE"));
    lst.setItemData(1, 42);
    EXPECT_EQ(lst.listIndex(), -1);
    EXPECT_EQ(lst.text(), QString());
    auto clicks = countSignal(&lst, &ui::ListBox::Click);
    // As with the combo, a selection set by the program raises Click.
    lst.setListIndex(1);
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(lst.text(), QStringLiteral("002   - DUE"));
    EXPECT_TRUE(lst.selected(1));
    EXPECT_EQ(lst.itemData(1), 42);
    // Removing row 0 moves the remaining row up into its place.
    lst.removeItem(0);
    EXPECT_EQ(lst.list(0), QStringLiteral("002   - DUE"));
    EXPECT_THROW(lst.list(5), RuntimeError);

    ui::ListBox schedario(QStringLiteral("LstSchedario"));
    // With check boxes several rows can be marked at once, so selCount counts the marks and
    // selected answers for a single row.
    schedario.setCheckboxStyle(true);
    for (const char* t : {"00001 - A", "00002 - B", "00003 - C"})
        schedario.addItem(QString::fromLatin1(t));
    schedario.setSelected(0, true);
    schedario.setSelected(2, true);
    EXPECT_EQ(schedario.selCount(), 2);
    EXPECT_FALSE(schedario.selected(1));
}

TEST(OptionAndCheck, ClickFollowsTheValueAndAnOptionCanBeCleared)
{
    QWidget frame;
    ui::ControlArray<ui::OptionButton> opt(QStringLiteral("OptTipoProtocollo"));
    // The buttons are made without a name and get one from the array and their index, which is how
    // findChild finds OptTipoProtocollo(0) below.
    opt.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), &frame));
    opt.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), &frame));
    QList<int> clicked;
    // A local receiver stands in for a form: the array calls its member function with the index of
    // the option clicked.
    struct Receiver : QObject {
        QList<int>* out;
        void OptTipoProtocollo_Click(int index) { out->append(index); }
    } receiver;
    receiver.out = &clicked;
    opt.connect(&ui::OptionButton::Click, &receiver, &Receiver::OptTipoProtocollo_Click);

    EXPECT_EQ(opt(1)->objectName(), QStringLiteral("OptTipoProtocollo(1)"));
    EXPECT_EQ(frame.findChild<ui::OptionButton*>(QStringLiteral("OptTipoProtocollo(0)")), opt(0));
    opt(0)->setValue(true);
    opt(1)->setValue(true);
    EXPECT_FALSE(opt(0)->value());
    // Selecting the second option clears the first, but the first raises no Click for it: two
    // selections give 0 and 1 and nothing more.
    EXPECT_EQ(clicked, (QList<int>{0, 1}));
    // Clearing the selected option leaves none selected (a stored type that is neither).
    opt(1)->setValue(false);
    EXPECT_FALSE(opt(0)->value());
    EXPECT_FALSE(opt(1)->value());
    // Clearing an option raises no Click either, so the count stays at two.
    EXPECT_EQ(clicked.size(), 2);
    EXPECT_THROW(opt(2), RuntimeError);
    // ubound is the highest index in use, not the number of elements.
    EXPECT_EQ(opt.ubound(), 1);

    ui::CheckBox chk(QStringLiteral("Check1"), QStringLiteral("Soggetto a privacy"));
    auto checks = countSignal(&chk, &ui::CheckBox::Click);
    chk.setValue(ui::CheckBox::Checked);
    EXPECT_EQ(chk.value(), 1);
    chk.setValue(ui::CheckBox::Grayed);
    EXPECT_EQ(chk.value(), 2);
    chk.setValue(ui::CheckBox::Unchecked);
    // A check box raises Click for each change, also when it goes back to unchecked, unlike an
    // option.
    EXPECT_EQ(*checks, 3);
}

TEST(ControlArray, HandlersReceiveTheIndexAndTheSignalsArguments)
{
    QWidget form;
    ui::ControlArray<ui::TEditBox> campo(QStringLiteral("Campo"));
    for (int i = 0; i < 3; ++i)
        campo.add(i, new ui::TEditBox({}, &form));
    struct Receiver : QObject {
        QStringList log;
        void Campo_KeyPress(int index, int& keyAscii)
        {
            // Logged before the change below, so the log holds the small letter while the box
            // shows the capital.
            log << QStringLiteral("%1:%2").arg(index).arg(QChar(keyAscii));
            if (index == 2)
                keyAscii = ui::typedCapital(keyAscii);
        }
    } receiver;
    // connectArgs puts the index in front of the signal's own arguments, whereas connect passes
    // the index alone. The character stays a reference, so the handler can still replace it.
    campo.connectArgs(&ui::TEditBox::KeyPress, &receiver, &Receiver::Campo_KeyPress);
    typeText(campo(2), QStringLiteral("a"));
    typeText(campo(0), QStringLiteral("b"));
    EXPECT_EQ(receiver.log, (QStringList{"2:a", "0:b"}));
    // Only index 2 turns its character into a capital, which shows that each box reaches the
    // handler with its own index.
    EXPECT_EQ(campo(2)->text(), QStringLiteral("A"));
    EXPECT_EQ(campo(0)->text(), QStringLiteral("b"));
}

// Return presses the focused button as Space does, in a plain window too, before a form's
// preview that would turn Return into something else; with Shift or Ctrl it does not.
TEST(CommandButton, ReturnAndEnterPressTheButtonInAnyWindow)
{
    // This form swallows Return in its preview. A click counted for Return therefore proves that
    // the button acted before the form could drop the key.
    struct Anteprima : ui::Form {
        Anteprima() : ui::Form(QStringLiteral("FrmProva")) { setKeyPreview(true); }
        void Form_KeyPress(int& k) override
        {
            if (k == ui::key::Return)
                k = 0;
        }
    } form;
    auto* ok = new ui::CommandButton(QStringLiteral("cbuOk"), QStringLiteral("OK"), &form);
    auto clic = countSignal(ok, &ui::CommandButton::Click);
    struct Caso {
        const char* nome;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        int clic;
    };
    // Enter on the keypad carries a modifier of its own, so the button cannot simply ask for no
    // modifiers at all; Shift and Ctrl are the ones that must stop it.
    const Caso casi[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, 1},
        {"Enter of the keypad", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, 1},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        *clic = 0;
        // The text sent has to match the key, a blank for Space and a carriage return for the
        // others, as a real keyboard would send it.
        pressKey(ok, c.tasto, c.tasto == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), c.modificatori);
        EXPECT_EQ(*clic, c.clic);
    }
    // A disabled button must ignore Return as well, even though the key event is sent to it
    // directly.
    ok->setEnabled(false);
    *clic = 0;
    pressKey(ok, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(*clic, 0);
}

TEST(Frame, DisablingAFrameLocksItsControlsAndGivesBackTheirOwnState)
{
    ui::Frame frame(QStringLiteral("Frame2"), QStringLiteral("Dettaglio"));
    auto* a = new ui::TextBox(QStringLiteral("txtDom"), &frame);
    auto* b = new ui::TextBox(QStringLiteral("TxtCivico"), &frame);
    // This box is disabled on its own before the frame is, so the frame has to keep each control's
    // own state apart from its lock.
    b->setEnabled(false);
    frame.setEnabled(false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    frame.setEnabled(true);
    EXPECT_TRUE(a->isEnabled());
    // Enabling the frame lifts just its own lock. A form can therefore lock and unlock a whole
    // group without setting again the fields it had disabled one by one.
    EXPECT_FALSE(b->isEnabled());
}

TEST(Label, CaptionsArePlainTextAndTheBorderIsKnown)
{
    ui::Label lbl(QStringLiteral("DescMitDest"), QStringLiteral("<b>ROSSI</b> & C."));
    // Qt labels guess the format by default and would render the tags in this caption as bold.
    // Plain text shows stored data exactly as it is.
    EXPECT_EQ(lbl.textFormat(), Qt::PlainText);
    EXPECT_EQ(lbl.caption(), QStringLiteral("<b>ROSSI</b> & C."));
    EXPECT_EQ(lbl.borderStyle(), 0);
    lbl.setBorderStyle(1);
    EXPECT_EQ(lbl.borderStyle(), 1);
    // The tag is set through a free function that takes the control and is read back from the
    // label itself.
    ui::setTag(&lbl, QStringLiteral("C|CANCELLATO"));
    EXPECT_EQ(lbl.tag(), QStringLiteral("C|CANCELLATO"));
}
