#pragma once
// The department list editor of the older chain of structure editors: the departments of
// one area (Tab_Dipartimenti) in a list beside their detail, with its own button row, the
// municipality lookup, the department's counters and its offices.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "structure/editorstruttura.h"
#include "structure/pannellodipartimenti.h"

namespace velmo::legacy {

inline const QString NomeFrmDipartimenti = QStringLiteral("frmDipartimenti");

class frmDipartimenti : public structure::EditorStruttura {
    Q_OBJECT
    Q_PROPERTY(QString CodiceEnte MEMBER CodiceEnte)

public:
    frmDipartimenti();

    QString CodiceEnte;

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::ListView* LwDipartimenti;
    ui::Frame* Frame1;
    ui::TextBox* TxtCodiceDip;
    ui::TextBox* TxtCodice; // hidden: the area
    ui::TextBox* txtDenominaz;
    ui::TextBox* txtDom;
    ui::TextBox* TxtTelefono;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtDataAttiv;
    ui::TextBox* TxtChiuso;
    ui::TextBox* TxtDataDisattiv;
    ui::CommandButton* CmdStart;
    ui::CommandButton* CmdUff;

    void ELABORABOTT(const QString& tasto) override;
    void LwDipartimenti_DblClick();
    void CmdStart_Click();
    void CmdUff_Click();
    void CaricaFlex();
    bool nuovoDipartimento() const { return nuovo_; }

protected:
    void Form_Activate() override;

private:
    void costruisci();
    void SvuotaCampi() override;
    void Registra();
    void Cancella();
    // After a save or a delete: the detail cleared and closed, the list reloaded.
    void fineModifica();
    void LanciaFrmUffici();
    structure::PannelloDipartimento pannello() const;

    bool giaAttivata_ = false;
};

} // namespace velmo::legacy
