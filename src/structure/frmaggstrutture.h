#pragma once
// "Aggiornamento anagrafica Struttura": the structure changes a process outside the client
// records in PROT_STRUTTURE_I, not yet applied; the operator marks each one confirmed or
// not, and "Registra" stores the marks, one row at a time.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::structure {

inline const QString NomeFrmAggStrutture = QStringLiteral("FrmAggStrutture");
inline const QString MsgAggiornamentoFallito = QStringLiteral(
    "Ripetere l'operazione. Si è verificato un errore nell'aggiornamento tabella Variazioni Anagrafica Strutture. ");

class FrmAggStrutture : public ui::Form {
    Q_OBJECT
public:
    FrmAggStrutture();

    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};
    ui::ListView* LwUffici;
    ui::TextBox* TxtCodice;
    ui::TextBox* TxtDIP;
    ui::TextBox* txtDDIP;
    ui::TextBox* TxtUff;
    ui::TextBox* TxtDUff;
    ui::TextBox* TxtServ;
    ui::TextBox* TxtDServ;
    ui::TextBox* txtDom;
    ui::TextBox* TxtCivico;
    ui::TextBox* TxtCom;
    ui::TextBox* TxtCAP;
    ui::TextBox* TxtOP;
    ui::TextBox* TxtLiv;
    ui::TextBox* TxtDataE;
    ui::TextBox* txtDataR;
    ui::Label* LblStato;

    void ELABORABOTT(const QString& tasto) override;
    void Bottoni_Click(int index);
    void LwUffici_DblClick();
    void CaricaAggiornamenti();

protected:
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    void AttivaBottoni(const QString& tasti);
    void Registra();

    bool attivata_ = false;
    // The state of each listed row as read (Null kept), by ID.
    QHash<QString, Variant> statiLetti_;
};

} // namespace velmo::structure
