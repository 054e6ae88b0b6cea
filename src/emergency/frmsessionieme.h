#pragma once
// "frmSessioniEme" ("Gestione Sessioni di Emergenza"): the sessions of the electronic
// emergency registers of the operator's area. The registers in a search list; for the
// chosen one its sessions, the opening of a new session, the change or closing of one,
// the delete of an open session nothing was transcribed from. Saves go to the protocol
// server (code 501, which numbers a new session); after the save of an open session the
// enabling-code window "FrmKeyGen" shows the code of the emergency login.
// Its own button bar: Bottoni 1 "Esci", 2 "Apertura", 3 "Registra", 4 "Cancella",
// 5 "Annulla", 6 "Chiusura".

#include "emergency/formemergenza.h"
#include "emergency/regole.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"

namespace velmo::emergency {

inline const QString NomeFrmSessioniEme = QStringLiteral("frmSessioniEme");

class frmSessioniEme : public FormEmergenza {
    Q_OBJECT
public:
    frmSessioniEme();

    enum Bottone { Esci = 1, Apertura = 2, Registra = 3, Cancella = 4, Annulla = 5, Chiusura = 6 };

    ui::Label* Label1;
    ui::Frame* Frame1;
    ui::TextBox* txtanno;
    ui::TextBox* TxtCodice;
    ui::CommandButton* BtnAvvia;
    ui::ListView* LWAperture1;
    ui::Frame* Frame2;
    ui::TextBox* AnnoR;
    ui::TextBox* TipoR;
    ui::TextBox* IDReg;
    ui::TextBox* Nreg;
    ui::PictureBox* PicCampi;
    ui::TextBox* AnnoS;
    ui::TextBox* NumeroS;
    ui::TextBox* DataA;
    ui::TextBox* OraA;
    ui::TextBox* MotivoA;
    ui::Label* LMotivoA;
    ui::TextBox* NoteA;
    ui::TextBox* DataC;
    ui::TextBox* OraC;
    ui::TextBox* Allineato;
    ui::TextBox* ProtoI;
    ui::TextBox* ProtoF;
    ui::ListView* LwAperture;

    // True from "Apertura" until the session is saved, the opening is given up, a
    // session is deleted or another register is chosen.
    bool NuovaSessione = false;

    void ELABORABOTT(const QString& tasto) override;
    // True when the general register holds a registration transcribed from the session
    // shown; nullopt when that could not be read.
    std::optional<bool> VerificaSeUsato();
    void RegistraSessione();

    void BtnAvvia_Click();
    void LWAperture1_DblClick();
    void LwAperture_DblClick();
    void MotivoA_Change();
    void MotivoA_KeyPress(int& keyAscii);
    void MotivoA_DblClick();
    void MotivoA_LostFocus();

protected:
    void Form_Load() override;
    void Form_Deactivate() override;
    void primaAttivazione() override;

private:
    void costruisci();
    void CaricaRegistri();
    void CaricaFlex();
    void SvuotaCampi();
    bool Ctrl_Formale();
    void cancella();
    void cercaMotivo();
    void sessioneScelta(bool scelta);
    ChiaveSessione chiave() const;

    QString sql_;
};

} // namespace velmo::emergency
