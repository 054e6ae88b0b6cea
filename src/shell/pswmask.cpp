/*
 * Runs the login as a chain of focus changes. Leaving the operator box looks the operator up and,
 * when he is found, opens the password box; leaving that one checks the password and, if it is
 * accepted, reveals OK, which applies the rights and shows the main window. A smart card enters
 * the same chain at the lookup and goes straight to the OK step. The handlers share the session
 * and operator globals, the attempt counter and completato_, which tells a finished login from an
 * abandoned one.
 */
#include "shell/pswmask.h"

#include "core/abilitamenu.h"
#include "core/cursore.h"
#include "core/errore_corrente.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "platform/smartcard/smartcard.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/accesso.h"
#include "shell/avvio.h"
#include "shell/guardia.h"
#include "shell/mdimenu.h"
#include "shell/newpwd.h"
#include "shell/sfondo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::shell {

using namespace core;

namespace pswmaskdetail {

const QString kModulo = QStringLiteral("PswMask");

void traccia(const QString& messaggio, const QString& routine)
{
    ScriviTrace(messaggio, routine, kModulo);
}

} // namespace pswmaskdetail

// Builds two containers in one window, the login panel and the emergency frame, of which one is
// visible at a time. Signals are connected last, since collega needs all the controls to exist.
PSWMask::PSWMask() : ui::Form(NomeFormLogin)
{
    setCaption(QStringLiteral("Immissione Operatore e Password"));

    pannelloLogin_ = new QWidget(this);
    LblOperatore = new ui::Label(QStringLiteral("LblOperatore"), QStringLiteral("Operatore"), pannelloLogin_);
    txtOperatore = new ui::TextBox(QStringLiteral("txtOperatore"), pannelloLogin_);
    lblPassword = new ui::Label(QStringLiteral("lblPassword"), QStringLiteral("Password"), pannelloLogin_);
    txtPassword = new ui::TextBox(QStringLiteral("txtPassword"), pannelloLogin_);
    txtPassword->setPasswordChar(QStringLiteral("*"));
    txtPassword->setMaxLength(10);
    cbuOk = new ui::CommandButton(QStringLiteral("cbuOk"), QStringLiteral("OK"), pannelloLogin_);
    cbuEsci = new ui::CommandButton(QStringLiteral("cbuEsci"), QStringLiteral("ESCI"), pannelloLogin_);
    cbuNewPwd = new ui::CommandButton(QStringLiteral("cbuNewPwd"), QStringLiteral("Nuova Password"), pannelloLogin_);
    cmdEmergenza = new ui::CommandButton(QStringLiteral("cmdEmergenza"), QStringLiteral("Emergenza"), pannelloLogin_);
    cmdSC = new ui::CommandButton(QStringLiteral("cmdSC"), QStringLiteral("Autenticazione tramite Smart Card "),
                                  pannelloLogin_);

    auto* campi = new QGridLayout;
    campi->addWidget(LblOperatore, 0, 0);
    campi->addWidget(txtOperatore, 0, 1);
    campi->addWidget(lblPassword, 1, 0);
    campi->addWidget(txtPassword, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cbuNewPwd);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cbuOk);
    pulsanti->addWidget(cbuEsci);
    auto* altri = new QHBoxLayout;
    altri->addWidget(cmdEmergenza);
    altri->addStretch(1);
    altri->addWidget(cmdSC);
    auto* login = new QVBoxLayout(pannelloLogin_);
    login->setContentsMargins(0, 0, 0, 0);
    login->addLayout(campi);
    login->addLayout(pulsanti);
    login->addLayout(altri);

    FrameAbil = new ui::Frame(QStringLiteral("FrameAbil"), QStringLiteral("Richiesta Abilitazione Registro Emergenza"), this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Anno del Registro"), FrameAbil);
    AnnoR = new ui::TextBox(QStringLiteral("AnnoR"), FrameAbil);
    AnnoR->setMaxLength(4);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Identificativo Registro"), FrameAbil);
    IdR = new ui::TextBox(QStringLiteral("IdR"), FrameAbil);
    IdR->setMaxLength(4);
    IdR->setCapitals(true);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Identificativo Sessione"), FrameAbil);
    IDS = new ui::TextBox(QStringLiteral("IDS"), FrameAbil);
    IDS->setMaxLength(3);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Codice di Abilitazione"), FrameAbil);
    Abilitaz = new ui::TextBox(QStringLiteral("Abilitaz"), FrameAbil);
    Abilitaz->setPasswordChar(QStringLiteral("*"));
    cmdOkAbil = new ui::CommandButton(QStringLiteral("cmdOkAbil"), QStringLiteral("OK"), FrameAbil);
    cmdEsciAbil = new ui::CommandButton(QStringLiteral("cmdEsciAbil"), QStringLiteral("Esci"), FrameAbil);

    auto* abil = new QGridLayout(FrameAbil);
    abil->addWidget(Label1, 0, 0);
    abil->addWidget(AnnoR, 0, 1);
    abil->addWidget(Label2, 1, 0);
    abil->addWidget(IdR, 1, 1);
    abil->addWidget(Label3, 2, 0);
    abil->addWidget(IDS, 2, 1);
    abil->addWidget(Label4, 3, 0);
    abil->addWidget(Abilitaz, 3, 1);
    auto* pulsantiAbil = new QHBoxLayout;
    pulsantiAbil->addStretch(1);
    pulsantiAbil->addWidget(cmdOkAbil);
    pulsantiAbil->addWidget(cmdEsciAbil);
    abil->addLayout(pulsantiAbil, 4, 0, 1, 2);
    FrameAbil->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannelloLogin_);
    layout->addWidget(FrameAbil);
    // With a fixed size the window follows its layout's size hint, so it adapts when the login
    // panel and the emergency frame replace each other, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    txtOperatore->setMinimumWidth(160);

    collega();
}

// The checks hang on LostFocus, not on a button: whatever takes the focus out of a box, be it Tab,
// Enter or a click elsewhere, starts the check of that box.
void PSWMask::collega()
{
    connect(txtOperatore, &ui::TextBox::Change, this, &PSWMask::txtOperatore_Change);
    connect(txtOperatore, &ui::TextBox::KeyPress, this, &PSWMask::txtOperatore_KeyPress);
    connect(txtOperatore, &ui::TextBox::LostFocus, this, &PSWMask::txtOperatore_LostFocus);
    connect(txtPassword, &ui::TextBox::KeyPress, this, &PSWMask::txtPassword_KeyPress);
    connect(txtPassword, &ui::TextBox::LostFocus, this, &PSWMask::txtPassword_LostFocus);
    connect(cbuOk, &ui::CommandButton::Click, this, &PSWMask::cbuOk_Click);
    connect(cbuEsci, &ui::CommandButton::Click, this, &PSWMask::cbuEsci_Click);
    connect(cbuNewPwd, &ui::CommandButton::Click, this, &PSWMask::cbuNewPwd_Click);
    connect(cmdSC, &ui::CommandButton::Click, this, &PSWMask::cmdSC_Click);
    connect(cmdEmergenza, &ui::CommandButton::Click, this, &PSWMask::cmdEmergenza_Click);
    connect(cmdEsciAbil, &ui::CommandButton::Click, this, &PSWMask::cmdEsciAbil_Click);
    connect(cmdOkAbil, &ui::CommandButton::Click, this, &PSWMask::cmdOkAbil_Click);
    connect(Abilitaz, &ui::TextBox::Change, this, &PSWMask::Abilitaz_Change);
}

// Handlers call this without looking at the start mode; with ModalitaAvvio "1" it does nothing.
void PSWMask::fuoco(QWidget* w)
{
    // Driven from the command line the form is never shown: nothing to focus.
    if (ModalitaAvvio != QLatin1String("1"))
        w->setFocus();
}

void PSWMask::esci()
{
    ChiudiApplicazione(0);
}

// Puts the form in its first state: password box closed until an operator is found, OK and Nuova
// Password hidden until a password is accepted.
void PSWMask::Form_Load()
{
    using pswmaskdetail::traccia;
    Guardia(objectName(), QStringLiteral("Form_Load"), [&] {
        traccia(QStringLiteral("init"), QStringLiteral("Form_Load"));
        // Loading empties the box, so a code given through impostaOperatore has to be set after
        // the form is loaded.
        txtOperatore->clear();
        txtPassword->clear();
        cbuOk->hide();
        cbuNewPwd->hide();
        txtOperatore->setEnabled(true);
        txtPassword->setEnabled(false);
        traccia(QStringLiteral("fine"), QStringLiteral("Form_Load"));
    });
}

// An unload started by the code itself passes through, and so does one that follows a completed
// login. cancel is left alone: the closing is not refused, it ends the program.
void PSWMask::Form_QueryUnload(bool& cancel, ui::UnloadMode modo)
{
    // Closed by its frame before anybody logged in: the start-up must not go on.
    if (!completato_ && modo != ui::UnloadMode::Code)
        esci();
}

// A password typed for one operator code must not be checked against another.
void PSWMask::txtOperatore_Change()
{
    txtPassword->clear();
}

void PSWMask::invioSuEsci(int& keyAscii)
{
    // Enter moves to ESCI, so the box loses the focus and its check runs.
    if (keyAscii == ui::key::Return) {
        // A zero key code swallows Enter, so the text box does not process it as well.
        keyAscii = 0;
        fuoco(cbuEsci);
    }
}

void PSWMask::txtOperatore_KeyPress(int& keyAscii)
{
    invioSuEsci(keyAscii);
}

void PSWMask::txtPassword_KeyPress(int& keyAscii)
{
    invioSuEsci(keyAscii);
}

// Shared by the operator box and the smart card. The password box is closed first and opened again
// only for an active operator, so a failed lookup leaves no way to type a password.
bool PSWMask::ricercaOperatore()
{
    txtPassword->setEnabled(false);
    // With neither a card nor a typed code there is nothing to look up: the answer is false
    // without a message, so leaving the empty box stays silent.
    if (gSessione.CodiceFiscaleSC.isEmpty() && txtOperatore->text().isEmpty())
        return false;
    switch (CercaOperatore(txtOperatore->text())) {
    case EsitoRicerca::Inesistente:
        MostraMessaggio(MsgOperatoreInesistente);
        fuoco(cbuEsci);
        return false;
    case EsitoRicerca::NonAttivo:
        MostraMessaggio(MsgOperatoreNonAttivo);
        fuoco(cbuEsci);
        return false;
    case EsitoRicerca::Trovato:
        break;
    }
    txtPassword->setEnabled(true);
    fuoco(txtPassword);
    // Once an operator has been found, the emergency way in is closed for this form.
    cmdEmergenza->setEnabled(false);
    return true;
}

void PSWMask::txtOperatore_LostFocus()
{
    using pswmaskdetail::traccia;
    // Disabling the password box, or a message box, may move the focus again meanwhile.
    if (inRicerca_)
        return;
    inRicerca_ = true;
    // Stays false if the guarded body ends before the lookup has answered, which on the command
    // line counts as a failed login.
    bool trovato = false;
    Guardia(objectName(), QStringLiteral("txtOperatore_LostFocus"), [&] {
        traccia(QStringLiteral("init"), QStringLiteral("tx_LostFocus"));
        trovato = ricercaOperatore();
        traccia(QStringLiteral("fine"), QStringLiteral("tx_LostFocus"));
    });
    inRicerca_ = false;
    // From the command line an operator that cannot log in ends the start there.
    if (!trovato && ModalitaAvvio == QLatin1String("1"))
        esci();
}

// Counts and checks one password entry. A blank box returns before the counter, so passing through
// it costs no attempt. With a limit of 5, entries one to five are checked and the sixth ends the
// program unchecked.
void PSWMask::txtPassword_LostFocus()
{
    using pswmaskdetail::traccia;
    if (vb::Trim(txtPassword->text()).isEmpty())
        return;
    bool esaurito = false;
    Guardia(objectName(), QStringLiteral("txtPassword_LostFocus"), [&] {
        traccia(QStringLiteral("init"), QStringLiteral("txtPassword_LostFocus"));
        // Counted before the check, so a right password uses up an attempt as well.
        ++tentativi_;
        if (tentativi_ > MassimoTentativiPassword) {
            MostraMessaggio(MsgTentativiEsauriti);
            esaurito = true;
            return;
        }
        if (ControllaPassword(txtPassword->text()) == EsitoLogin::Errata) {
            MostraMessaggio(MsgPasswordErrata);
            // Emptied before the focus returns, so leaving the box again without typing is not
            // counted as another wrong password.
            txtPassword->clear();
            fuoco(txtPassword);
            return;
        }
        passwordAccettata();
        traccia(QStringLiteral("fine"), QStringLiteral("txtPassword_LostFocus"));
    });
    // The flag carries the decision out of the lambda, whose return leaves only the guarded body;
    // the program is ended after Guardia has come back.
    if (esaurito)
        esci();
}

// Decides what a right password leads to. If it has not expired, OK appears. If it has expired and
// the operator may not change it, he gets a message and OK stays hidden. If he may change it, he
// is asked first, and either answer goes on to OK.
void PSWMask::passwordAccettata()
{
    const int validita = gConfig.ScadenzaPassword;
    const bool puoCambiarla = gOperatore.FlagPassword == QLatin1String("S");
    if (PasswordScaduta(gOperatore.DataPassword, validita, vb::Now())) {
        if (!puoCambiarla) {
            ui::msgBox(MsgPasswordScaduta(validita), ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        if (ui::msgBox(MsgCambiaPasswordScaduta(validita), ui::Buttons::YesNo, ui::Icon::Question)
            == ui::Answer::Yes)
            apriNewPwd();
    }
    if (puoCambiarla)
        cbuNewPwd->show();
    cbuOk->show();
    // The focus moves to OK before the boxes are disabled, because Qt takes the focus away from a
    // widget that is disabled while holding it.
    fuoco(cbuOk);
    txtOperatore->setEnabled(false);
    txtPassword->setEnabled(false);
}

// The form receives the password from the box after it has been made, so NewPwd cannot count on
// PasswordInUso in its constructor. The local pointer owns the form and destroys it on return.
void PSWMask::apriNewPwd()
{
    std::unique_ptr<NewPwd> f = ui::makeForm<NewPwd>();
    f->PasswordInUso = txtPassword->text();
    // A form can already be unloaded by the time makeForm returns; such a form is not shown.
    if (!f->isUnloaded())
        f->showModal();
}

void PSWMask::cbuNewPwd_Click()
{
    Guardia(objectName(), QStringLiteral("cbuNewPwd_Click"), [&] {
        if (gOperatore.FlagPassword == QLatin1String("S"))
            apriNewPwd();
    });
}

// Checks no credentials itself: the callers must have settled who the operator is, by password, by
// card or in the command-line start. Rights are applied before the main window is shown, so it
// appears with its menu already set.
void PSWMask::cbuOk_Click()
{
    Guardia(objectName(), QStringLiteral("cbuOk_Click"), [&] {
        CursoreAttesa();
        MDIMenu& finestra = MDIMenu::istanza();
        AbilitaMenu(finestra, gOperatore.Funzioni);
        gSessione.Emergenza = false;
        // Set before Unload, so that Form_QueryUnload does not take this closing for an abandoned
        // login and end the program.
        completato_ = true;
        Unload();
        chiudiSfondo();
        CursoreNormale();
        finestra.mostra();
        pswmaskdetail::traccia(QStringLiteral("fine"), QStringLiteral("cbuOk_Click"));
    });
}

void PSWMask::cbuEsci_Click()
{
    Guardia(objectName(), QStringLiteral("cbuEsci_Click"),
            [&] { pswmaskdetail::traccia(QStringLiteral("init"), QStringLiteral("cbuEsci_Click")); });
    esci();
}

// Logs in by card alone: when the lookup finds an active operator, the OK step follows without a
// password. Cancelling the first message leaves everything as it was.
void PSWMask::cmdSC_Click()
{
    bool trovato = false;
    Guardia(objectName(), QStringLiteral("cmdSC_Click"), [&] {
        if (ui::msgBox(MsgInserisciSmartCard, ui::Buttons::OkCancel, ui::Icon::Critical) == ui::Answer::Cancel)
            return;
        CursoreAttesa();
        smartcard::ReadResult letto;
        // Tells the two kinds of failure apart: false means the reader threw and its message has
        // been shown, true means a result came back whose status still has to be examined.
        bool letta = false;
        try {
            std::unique_ptr<smartcard::Reader> lettore = smartcard::createReader();
            letto = lettore->read();
            letta = true;
        } catch (const std::exception& e) {
            const ErroreCorrente errore = erroreDa(e);
            ui::msgBox(MsgSmartCard + QLatin1Char('\n') + QString::number(errore.numero) + QStringLiteral(" - ")
                       + errore.descrizione);
        }
        if (letta && letto.status != 0) {
            ui::msgBox(MsgSmartCard + QLatin1Char('\n') + QString::number(letto.status) + QStringLiteral(" - ")
                       + letto.data);
        } else if (letta) {
            // Stored before the lookup because ricercaOperatore accepts an empty operator box only
            // when this field is filled.
            gSessione.CodiceFiscaleSC = smartcard::fiscalCodeOf(letto.data);
            if (!gSessione.CodiceFiscaleSC.isEmpty())
                trovato = ricercaOperatore();
            // A card that logs nobody in must not keep deciding later lookups of a typed code.
            if (!trovato)
                gSessione.CodiceFiscaleSC.clear();
        }
        CursoreNormale();
    });
    // Called after the guarded body has ended, since cbuOk_Click brings its own Guardia.
    if (trovato)
        cbuOk_Click();
}

} // namespace velmo::shell
