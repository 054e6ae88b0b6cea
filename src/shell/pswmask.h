#pragma once
// The login form "PSWMask" ("Immissione Operatore e Password"): the operator is found by
// code (or by the fiscal code of a smart card), types the password, may change it, and
// OK applies his rights and opens the main window. Its emergency frame logs a fixed
// emergency operator in with the enabling code of an emergency session (FrmKeyGen).
//
// The start-up shows it modally (ModalitaAvvio "0") or drives it without showing it
// (ModalitaAvvio "1": txtOperatore_LostFocus, then cbuOk_Click after the token check).
// Every way out that does not log somebody in ends the program: ESCI, the attempts run
// out, the window closed by its frame, an unknown operator on the command line.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "shell/login.h"

#include <cstdint>

namespace velmo::shell {

// Texts of the emergency frame.
inline const QString MsgAbilitazioneErrata = QStringLiteral("Abilitazione Non Corretta !");
inline const QString MsgAnnoRegistro = QStringLiteral("Inserire l'anno di riferimento del registro");
inline const QString MsgValoreNumerico = QStringLiteral("Inserire un valore numerico");
inline const QString MsgCodiceRegistro = QStringLiteral("Inserire il codice identificativo del registro");
inline const QString MsgNumeroSessione = QStringLiteral("Inserire il numero di sessione");

class PSWMask : public ui::Form, public LoginAvvio {
    Q_OBJECT

public:
    PSWMask();

    ui::Label* LblOperatore;
    ui::TextBox* txtOperatore;
    ui::Label* lblPassword;
    ui::TextBox* txtPassword;
    ui::CommandButton* cbuOk;
    ui::CommandButton* cbuEsci;
    ui::CommandButton* cbuNewPwd;
    ui::CommandButton* cmdEmergenza;
    ui::CommandButton* cmdSC;

    // Emergency frame.
    ui::Frame* FrameAbil;
    ui::Label* Label1;
    ui::TextBox* AnnoR;
    ui::Label* Label2;
    ui::TextBox* IdR;
    ui::Label* Label3;
    ui::TextBox* IDS;
    ui::Label* Label4;
    ui::TextBox* Abilitaz;
    ui::CommandButton* cmdOkAbil;
    ui::CommandButton* cmdEsciAbil;

    // "0": shown by the start-up; "1": driven from the command line, never shown.
    QString ModalitaAvvio = QStringLiteral("0");

    // LoginAvvio.
    void impostaModalitaAvvio(const QString& modalita) override { ModalitaAvvio = modalita; }
    void impostaOperatore(const QString& codice) override { txtOperatore->setText(codice); }
    // The operator lookup.
    void txtOperatore_LostFocus() override;
    // Completes the login: rights on the main window, login and background closed, main
    // window shown.
    void cbuOk_Click() override;

    // Handlers.
    void txtOperatore_Change();
    void txtOperatore_KeyPress(int& keyAscii);
    void txtPassword_KeyPress(int& keyAscii);
    void txtPassword_LostFocus();
    void cbuNewPwd_Click();
    void cbuEsci_Click();
    void cmdSC_Click();
    void cmdEmergenza_Click();
    void cmdEsciAbil_Click();
    void cmdOkAbil_Click();
    void Abilitaz_Change();

    // Non-empty password entries so far, and enabling codes tried so far.
    int16_t tentativi() const { return tentativi_; }
    int16_t tentativiAbilitazione() const { return tentativiAbil_; }
    // True once somebody has been logged in (by password, card or enabling code).
    bool accessoCompletato() const { return completato_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode modo) override;

private:
    void collega();
    // The lookup with its messages and focus; true when an active operator was found.
    bool ricercaOperatore();
    // Step of the password check after a right password: expiry, then OK shown.
    void passwordAccettata();
    void apriNewPwd();
    void fuoco(QWidget* w);
    void invioSuEsci(int& keyAscii);
    // Ends the program without a message (the exits of the login).
    void esci();

    int16_t tentativi_ = 0;
    int16_t tentativiAbil_ = 0;
    bool completato_ = false;
    bool inRicerca_ = false;
    QWidget* pannelloLogin_ = nullptr;
};

} // namespace velmo::shell
