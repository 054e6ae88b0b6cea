#pragma once
// The component list editor of the older chain of structure editors: the components of one
// office (Tab_UfficiComponenti) in a list beside their detail, with its own button column.
// FrmComponentiNorvi is the same window as installation "391" presents it: rows called
// offices, title, user name and dates hidden but written back, no assignment flag.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::legacy {

inline const QString NomeFrmComponenti = QStringLiteral("FrmComponenti");
inline const QString NomeFrmComponentiNorvi = QStringLiteral("FrmComponentiNorvi");
inline const QString MsgSenzaUfficio =
    QStringLiteral("Nessun ufficio indicato: il componente non può essere registrato senza il suo ufficio.");

class FrmComponenti : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString CodiceEnte MEMBER CodiceEnte)
    Q_PROPERTY(QString CodiceComponente MEMBER CodiceComponente)
    Q_PROPERTY(QString CodiceUfficio MEMBER CodiceUfficio)
    Q_PROPERTY(QString DescrizioneUfficio MEMBER DescrizioneUfficio)
    Q_PROPERTY(QString CodiceDipartimento MEMBER CodiceDipartimento)

public:
    FrmComponenti();

    QString CodiceEnte;
    QString CodiceComponente;
    QString CodiceUfficio;
    QString DescrizioneUfficio;
    QString CodiceDipartimento;

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::ListView* LwComponenti;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* TxtTitolo;
    ui::TextBox* txtNome;
    ui::TextBox* txtQualifica;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtUser;
    ui::ComboBox* CmbSN = nullptr; // not in the "391" window
    ui::TextBox* TxtDataI;
    ui::TextBox* txtDataF;
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};

    void ELABORABOTT(const QString& tasto) override;
    void Bottoni_Click(int index);
    void LwComponenti_DblClick();
    void CaricaFlex();
    bool nuovoComponente() const { return NuovoComponente; }

protected:
    // The "391" window.
    explicit FrmComponenti(bool norvi);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    void AbilitaBott(const QString& tasti);
    bool Ctrl_Formale();
    bool controlliNorvi();
    void SvuotaCampi();
    void Registra();
    void Cancella();
    void fineModifica();
    QString condizione() const;

    bool norvi_ = false;
    bool NuovoComponente = false;
    bool GiaCaricato = false;
};

class FrmComponentiNorvi : public FrmComponenti {
    Q_OBJECT
public:
    FrmComponentiNorvi() : FrmComponenti(true) {}
};

} // namespace velmo::legacy
