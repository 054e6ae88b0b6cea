#pragma once
// The component editor "Gestione Componenti Ufficio": one row of Tab_UfficiComponenti of
// an office shown, created (numbered within its area and office), changed or deleted
// (when no workflow row names it). Opened by the structure tree, which fills the header
// (area, department and office: text and tag).

#include "structure/editorstruttura.h"

#include "platform/ui/controls/lists.h"

namespace velmo::structure {

inline const QString NomeFrmGComponenti = QStringLiteral("FrmGComponenti");
inline const QString MsgComponenteUsato = QStringLiteral(
    "Non è possibile cancellare il componente corrente. Esso è già stato utilizzato in altre operazioni di registrazione.");

class FrmGComponenti : public EditorStruttura {
    Q_OBJECT
public:
    FrmGComponenti();

    ui::TextBox* TxtEnte;
    ui::TextBox* txtDipartimento;
    ui::TextBox* TxtUfficio;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* TxtTitolo;
    ui::TextBox* txtNome;
    ui::TextBox* txtQualifica;
    ui::TextBox* TxtDataI;
    ui::TextBox* txtDataF;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtUser;
    ui::ComboBox* CmbSN;

    Q_INVOKABLE void Carica_Componente(const QString& progressivo);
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
    QString ente() const { return TxtEnte->tag(); }
    QString dipartimento() const { return txtDipartimento->tag(); }
    QString ufficio() const { return TxtUfficio->tag(); }
};

} // namespace velmo::structure
