#pragma once
// "FrmProtoManuale" ("Recupero Protocolli da Registro Manuale"): one entry of a paper
// emergency register transcribed into the general register as a new registration. The
// operator types the register (year, identifier, progressive), the entry's emergency
// number and date and the registration data; the protocol server gives the general number
// and the registration keeps the paper entry's key.
//
// States (toolbar keys through ELABORATBAR): idle "ESCI;NUOVO", new entry
// "ESCI;REGISTRA;ANNULLA", registered "NUOVO;ESCI;ANNULLA;REGISTRA" (the save sends
// "VARIAZIONE"), linked registrations shown "ESCI;ANNULLA". Once registered, the paper
// entry's fields are locked: a re-save keeps the entry it was made from.

#include "recovery/formrecupero.h"

namespace velmo::recovery {

inline const QString NomeFrmProtoManuale = QStringLiteral("FrmProtoManuale");

class FrmProtoManuale : public FormRecupero {
    Q_OBJECT

public:
    FrmProtoManuale();

    void ELABORATBAR(const QString& key) override;
    void SvuotaCampi();
    bool Ctrl_Formale();

    // The paper register entry.
    ui::TextBox* TxtAnno = nullptr;
    ui::TextBox* TxtidReg = nullptr;
    ui::TextBox* TxtNumReg = nullptr;
    ui::TextBox* TxtNProtoEme = nullptr;
    ui::TEditBox* TxtDProtoEme = nullptr;

    bool NuovaRegistrazione = false;
    bool RegistrazioneModificabile = false;
    bool DestinatariModificabili = false;
    QStringList TastiForm;

    void TxtidReg_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

    bool nuovaRegistrazione() const override { return NuovaRegistrazione; }
    void impostaTasti(const QString& tasti) override;
    bool modificabile() const override { return RegistrazioneModificabile || DestinatariModificabili; }
    QString numeroRegistrato() const override { return txtNumeroProtocollo->text(); }

private:
    void Registra_Protocollo();
    void rinominaEtichette();
    void bloccaEntrata(bool bloccata);
    bool attivato_ = false;
};

} // namespace velmo::recovery
