#pragma once
// The office list editor of the older chain of structure editors: the offices of one
// department (Tab_Uffici) in a list above their detail, with its own button column, the
// municipality lookup and the components of the office on screen.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "structure/editorstruttura.h"
#include "structure/pannellouffici.h"

namespace velmo::legacy {

inline const QString NomeFrmUffici = QStringLiteral("FrmUffici");
inline const QString InstallazioneUnitaOperative = QStringLiteral("391");

class FrmUffici : public structure::EditorStruttura {
    Q_OBJECT
    Q_PROPERTY(QString CodiceUfficio MEMBER CodiceUfficio)

public:
    FrmUffici();

    QString CodiceUfficio;

    ui::TextBox* TxtEnte;         // hidden: the area, set by the opener
    ui::TextBox* txtDipartimento; // hidden: the department, set by the opener
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::ListView* LwUffici;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* txtNome;
    ui::TextBox* txtDom;
    ui::TextBox* TxtCivico;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtResp;
    ui::TextBox* TxtDataA;
    ui::ComboBox* CboAttivo;
    ui::TextBox* txtDataF;
    ui::CommandButton* CmdComponenti;

    void ELABORABOTT(const QString& tasto) override;
    void LwUffici_DblClick();
    void CmdComponenti_Click();
    void CaricaFlex();
    bool nuovoUfficio() const { return nuovo_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    void captionInstallazione();
    void SvuotaCampi() override;
    void Registra();
    void Cancella();
    void fineModifica(const QString& stato);
    structure::PannelloUfficio pannello() const;

    bool GiaCaricato = false;
};

} // namespace velmo::legacy
