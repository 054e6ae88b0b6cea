#pragma once
// The office editor "Anagrafica Uffici": one row of Tab_Uffici of a department shown,
// created, changed or deleted (when nothing of its area names it). Opened by the
// structure tree, which fills the header (area and department: text and tag).

#include "structure/editorstruttura.h"
#include "structure/pannellouffici.h"

#include "platform/ui/controls/lists.h"

namespace velmo::structure {

inline const QString NomeFrmGUffici = QStringLiteral("FrmGUffici");
inline const QString MsgUfficioUsato = QStringLiteral(
    "Non è possibile cancellare l'ufficio corrente. Esso è già stato utilizzato in altre operazioni di registrazione.");

class FrmGUffici : public EditorStruttura {
    Q_OBJECT
public:
    FrmGUffici();

    ui::TextBox* TxtEnte;         // header: area (text and tag)
    ui::TextBox* txtDipartimento; // header: department (text and tag)
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* txtNome;
    ui::TextBox* txtDom;
    ui::TextBox* TxtCivico;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtResp;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtDataA;
    ui::TextBox* txtDataF;
    ui::ComboBox* CboAttivo;

    Q_INVOKABLE void Carica_Ufficio(const QString& ufficio);
    void ELABORABOTT(const QString& tasto) override;

protected:
    void Form_Load() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    bool Ctrl_Formale();
    bool VerificaSeUsato();
    void SvuotaCampi() override;
    void Registra();
    void Cancella();
    QString condizione() const;
    PannelloUfficio pannello() const;
    QString ente() const { return TxtEnte->tag(); }
    QString dipartimento() const { return txtDipartimento->tag(); }
};

} // namespace velmo::structure
