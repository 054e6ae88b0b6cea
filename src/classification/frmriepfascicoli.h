#pragma once
// "FrmRiepFascicoli" ("Ricerca protocolli Classificati"): the classification scheme of the
// operator's area as a tree, the registrations filed under the class or dossier last
// clicked (within the operator's visibility, private ones masked), the detail panel of one
// of them with its dossiers, iter and the forms that show its links, its correspondent's
// other documents, its images and attachments, and the export of the list to an .xlsx
// workbook. It reads only, through the generic data server.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/controls/treeview.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::classification {

inline const QString NomeFrmRiepFascicoli = QStringLiteral("FrmRiepFascicoli");

namespace riepfascicoli {
inline const QString MsgAlbero = QStringLiteral(
    "Contattare esperto procedura. Si sono verificati errori nella generazione dell'albero della Classificazione.");
inline const QString MsgErroreAlbero = QStringLiteral(
    "FrmRiepFascicoli: errore nel caricamento albero Classificazioni dell'ente: RC=");
inline const QString MsgData = QStringLiteral("inserire una data corretta");
inline const QString MsgPrivacy = QStringLiteral(
    "Documento soggetto a privacy. L'utente non ha le autorizzazioni necessarie per consultarlo.");
inline const QString MsgNomeFile = QStringLiteral(
    "Per completare l'operazione è necessario specificare il nome del file");
inline const QString MsgErroreIter = QStringLiteral(
    "Contattare l'esperto della Procedura. Errore nell'accesso al protocollo: ");
inline const QString MsgCompletato = QStringLiteral("Generazione del file EXCEL completata.");
inline const QString MsgNonSalvato = QStringLiteral("Il file EXCEL non è stato salvato: ");
inline const QString NomeProposto = QStringLiteral("Protocolli Classificati.xlsx");
inline const QString FiltroFile = QStringLiteral("File Excel (*.xlsx)");
inline const QString Asterischi = QString(42, QLatin1Char('*'));
} // namespace riepfascicoli

class FrmRiepFascicoli : public ui::Form {
    Q_OBJECT

public:
    FrmRiepFascicoli();

    // Browsing.
    ui::Label* Label1;
    ui::Label* Label2;
    ui::TreeView* TrwAlbero;
    ui::Label* Label7;
    ui::Label* Label3;
    ui::ListView* LwNomi;
    ui::Label* Label4;
    ui::ComboBox* cmbOperatori;
    ui::TEditBox* DataProtocollo;
    ui::CommandButton* CmdAggiorna;
    ui::CommandButton* cmdEspandi;
    ui::CommandButton* cmdComprimi;
    ui::CommandButton* CmdEsci;
    ui::CommandButton* CmdEsporta;

    // The detail panel.
    ui::PictureBox* Picture1;
    ui::CommandButton* Bottoni;
    ui::Frame* FrP1;
    ui::Frame* FrP2;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::ControlArray<ui::OptionButton> OptTipoProtoc{QStringLiteral("OptTipoProtoc")};
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* TxtDataP;
    ui::Label* StatoProto;
    ui::TEditBox* TxtDataR;
    ui::TextBox* OraRicezione;
    ui::CheckBox* SoggP;
    ui::TextBox* TxtNEme;
    ui::TextBox* TxtREme;
    ui::Label* DescMitDest;
    ui::Frame* Frame4;
    ui::TextBox* Text1;
    ui::TEditBox* Text2;
    ui::CommandButton* CmdAltri;
    ui::Label* DescTipoDoc;
    ui::TextArea* OggettoX;
    ui::Label* DescSedeRic;
    ui::Label* DescUfficio;
    ui::Label* DescOperatore;
    ui::TextArea* Annotazioni;
    ui::TextBox* TxtCodInte;
    ui::Frame* FraClassifica;
    ui::ListView* LWClassifica;
    ui::ListView* lswIter;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    void TrwAlbero_NodeClick(ui::TreeNode* node);
    void CmdAggiorna_Click();
    void cmdEspandi_Click();
    void cmdComprimi_Click();
    void CmdEsci_Click();
    void LwNomi_ColumnClick(ui::ColumnHeader* header);
    void LwNomi_DblClick();
    void Bottoni_Click();
    void CmdEsporta_Click();
    void btnTB_Click(int index);

    void RiempiCampi();
    void Carica_Fascicoli();
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento);

    // The form's last query: the tree's after loading, then each listing's.
    const Variant& risultato() const { return risultato_; }

protected:
    void Form_Load() override;

private:
    void costruisciPannello();
    void CaricaAlberoClassificazioni();
    void CaricaProtocolliClassificati();
    QString tipoMostrato() const;
    bool mascherato() const;

    Variant risultato_;
};

} // namespace velmo::classification
