#pragma once
// "Recupero Protocolli": a document registered under a past protocol number that no
// registration of the area uses yet, with the protocol date the operator types. A child
// window of the main window, one instance at a time.
//
// States (toolbar keys through ELABORATBAR): idle ("ESCI;NUOVO") and entering ("NUOVO",
// and again after each successful save: "ESCI;REGISTRA;ANNULLA"). The window's own bar and
// "Altri Destinatari " stay disabled in both: the registration never becomes browsable
// here, and its dossiers travel with the save.

#include "recovery/formrecupero.h"

namespace velmo::recovery {

inline const QString NomeFrmRecuperaProto = QStringLiteral("FrmRecuperaProto");

class FrmRecuperaProto : public FormRecupero {
    Q_OBJECT

public:
    FrmRecuperaProto();

    void ELABORATBAR(const QString& key) override;

    // Header of its own: the year of the number (txtNumeroProtocollo holds the sequence).
    ui::TextBox* TxtAnnoProtocollo = nullptr;

    bool NuovoProtocollo = false;
    QStringList ElencoTasti;

    void SvuotaCampi();
    // The checks before a save; false after the first failing one has been told.
    bool Ctrl_Formale();
    void Registra_ProtocolloNumero();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

    bool nuovaRegistrazione() const override { return NuovoProtocollo; }
    void impostaTasti(const QString& tasti) override;
    // The registration does not exist before its save: the number field is the
    // operator's sequence, not a stored number.
    QString numeroRegistrato() const override { return {}; }

private:
    bool giaAttivato_ = false;
};

} // namespace velmo::recovery
