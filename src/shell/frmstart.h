#pragma once
// The protocol counters window "Gestione Start": the last protocol numbers per year of an
// organisational area (TAB_STARTPROTOCOLLO) or of a department (TAB_STARTDIPARTIMENTI),
// newest year first, read-only. The caller sets the three public values (directly or by
// name through setMember) and the caption of Label1, then shows it modally.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forms/form.h"

namespace velmo::shell {

inline const QString MsgParametriFrmStart =
    QStringLiteral("ATTENZIONE ! Errore nei parametri passati al form FRMSTART");

class FrmStart : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString CodiceEnte MEMBER CodiceEnte)
    Q_PROPERTY(QString CodiceDipartimento MEMBER CodiceDipartimento)
    Q_PROPERTY(QString NomeTabella MEMBER NomeTabella)

public:
    FrmStart();

    QString CodiceEnte;         // area code (Tab_CodiceEnte)
    QString CodiceDipartimento; // department code; only for the department table
    QString NomeTabella;        // "TAB_STARTPROTOCOLLO" or "TAB_STARTDIPARTIMENTI"

    QGroupBox* Frame1;
    ui::Label* Label1;
    ui::ListView* LwStart;
    ui::CommandButton* Bottoni;

    void Bottoni_Click();
    // Fills the list from the table named by NomeTabella.
    void CaricaContatori();

protected:
    void Form_Activate() override;

private:
    bool caricato_ = false;
};

} // namespace velmo::shell
