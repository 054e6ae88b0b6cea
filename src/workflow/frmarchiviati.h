#pragma once
// "Elenco documenti Archiviati": the registrations whose practice was closed, within the
// operator's reach, narrowed by number, type, dates, subject, document type and
// correspondent; a double click shows the registration with its closing and its whole iter
// over the window, from which its scanned documents and attachments are opened. Opened
// modally by the iter desk; it works with its own buttons only.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

inline const QString NomeFrmArchiviati = QStringLiteral("FrmArchiviati");

class FrmArchiviati : public ui::Form {
    Q_OBJECT

public:
    FrmArchiviati();
    ~FrmArchiviati() override;

    ui::Frame* Frame1 = nullptr;
    ui::CheckBox* OptE = nullptr;
    ui::CheckBox* OptU = nullptr;
    ui::TextBox* TxtAProto = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::TextBox* TxtI = nullptr;
    ui::TextBox* TxtF = nullptr;
    ui::TextBox* TxtOgg = nullptr;
    ui::ComboBox* cmbTipoDoc = nullptr;
    ui::TextBox* R_MitDest = nullptr;
    ui::CommandButton* CmdVisualizza = nullptr;
    ui::CommandButton* CmdEsci = nullptr;
    ui::ListView* lswUscita = nullptr;
    // The detail panel.
    ui::PictureBox* Picture1 = nullptr;
    ui::TextBox* TxtTipoProto = nullptr;
    ui::TextBox* txtNumeroProto = nullptr;
    ui::TextBox* TxtDataP = nullptr;
    ui::TextArea* OggettoX = nullptr;
    ui::TextBox* TxtMD = nullptr;
    ui::TextBox* TxtDataChiusura = nullptr;
    ui::TextBox* TxtPChiusura = nullptr;
    ui::TextArea* TxtMotivo = nullptr;
    ui::ListView* lswIter = nullptr;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    QString TestoSQL;

    void CmdVisualizza_Click();
    void CmdEsci_Click();
    void lswUscita_DblClick();
    void lswUscita_ColumnClick(ui::ColumnHeader* header);
    void btnTB_Click(int index);
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Carica_Iter();
    bool cercato_ = false;
};

} // namespace velmo::workflow
