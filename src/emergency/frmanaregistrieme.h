#pragma once
// "frmAnaRegistriEme" ("Anagrafe Registri di Emergenza"): the emergency registers of the
// operator's area. A search list, one register in a detail panel, a new register or the
// change of description, date and time of a stored one saved through the protocol server
// (code 500, which numbers a new register), the delete of a register nothing refers to.
// Its own button bar: Bottoni 1 "Nuovo", 2 "Registra", 3 "Cancella", 4 "Esci",
// 5 "Avvia Ricerca".

#include "emergency/formemergenza.h"
#include "emergency/regole.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"

namespace velmo::emergency {

inline const QString NomeFrmAnaRegistriEme = QStringLiteral("frmAnaRegistriEme");

class frmAnaRegistriEme : public FormEmergenza {
    Q_OBJECT
public:
    frmAnaRegistriEme();

    enum Bottone { Nuovo = 1, Registra = 2, Cancella = 3, Esci = 4, AvviaRicerca = 5 };

    ui::Label* Label1;
    ui::Frame* Frame1;
    ui::Label* Label2;
    ui::TextBox* txtanno;
    ui::Label* Label3;
    ui::TextBox* TxtCodice;
    ui::CheckBox* Check1;
    ui::CheckBox* Check2;
    ui::ListView* LwAperture;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtAReg;
    ui::TextBox* TxtTreg;
    ui::TextBox* TxtIdReg;
    ui::TextBox* TxtNreg;
    ui::TextArea* NoteA;
    ui::TextBox* DataA;
    ui::TextBox* Ora;

    bool NuovoRegistro = false;

    void ELABORABOTT(const QString& tasto) override;
    void RegistraRegistro();
    // True when a session or a transcribed registration refers to the register shown;
    // nullopt when that could not be read.
    std::optional<bool> VerificaSeUsato();

    void LwAperture_DblClick();
    void TxtIdReg_KeyPress(int& keyAscii);
    void TxtIdReg_DblClick();

protected:
    void Form_Load() override;
    void primaAttivazione() override;

private:
    void costruisci();
    bool Ctrl_Formale();
    void SvuotaCampi();
    void CaricaFlex();
    void cancella();
    void cercaPostazione();
    ChiaveRegistro chiave() const;

    QString sql_;
};

} // namespace velmo::emergency
