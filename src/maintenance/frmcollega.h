#pragma once
// The link window "Collegamento Protocolli": links the registration of its opener (the
// principal) to a registration of the same area searched here. Opened modally by the
// registration form and by the emergency and recovery transcriptions, which set
// ProtocolloPrincipale, TipoPrincipale and FormChiamante first; after a link it calls
// the opener's btnTB_Click(0), which rebuilds the opener's list of links, and closes.
//
// The field panel PicCampi holds the search criteria and, once a candidate is clicked,
// that candidate's detail; a search run afterwards searches with the detail's values.
//
// The class is spread over two files of this folder:
//   frmcollega.cpp          controls, layout, search, detail, link, documents
//   frmcollega_codici.cpp   code fields and the pick list

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QPointer>

#include <memory>

namespace velmo::maintenance {

inline const QString NomeFrmCollega = QStringLiteral("FrmCollega");

// Messages of the window.
inline const QString MsgNumeroErrato = QStringLiteral("Inserire un numero di protocollo corretto");
inline const QString MsgSelezionaCandidato =
    QStringLiteral("Per collegare un protocollo bisogna prima selezionarlo dall'elenco");
inline const QString MsgErroreCollegamento = QStringLiteral("Errore nella registrazione del protocollo collegato");
inline const QString MsgDocumentoRiservato =
    QStringLiteral("Documento Riservato. L'utente non ha le abilitazioni necessarie per prenderne visione.");

class FrmCollega : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString ProtocolloPrincipale MEMBER ProtocolloPrincipale)
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)
    Q_PROPERTY(QString TipoPrincipale MEMBER TipoPrincipale)

public:
    FrmCollega();
    ~FrmCollega() override;

    // ---------------------------------------------------------------- public values
    QString ProtocolloPrincipale; // number of the principal registration (11 characters)
    QString FormChiamante;        // caller tag: which form is called back after a link
    QString TipoPrincipale;       // "E" or "U"

    // ---------------------------------------------------------------- controls
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};
    ui::PictureBox* PicCampi = nullptr;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::TextBox* TxtA = nullptr;
    ui::TextBox* TxtN = nullptr;
    ui::ControlArray<ui::OptionButton> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::TEditBox* DataRegistrazione = nullptr;
    ui::TEditBox* DataRicezione = nullptr;
    ui::TEditBox* DataProtocollo = nullptr;
    ui::ControlArray<ui::ComboBox> cmbOperatori{QStringLiteral("cmbOperatori")};
    ui::TextBox* CodiceMitDest = nullptr;
    ui::Label* DescMitDest = nullptr;
    ui::TextBox* CodTipoDoc = nullptr;
    ui::Label* DescTipoDoc = nullptr;
    ui::TextBox* CodSedeRic = nullptr;
    ui::Label* DescSedeRic = nullptr;
    ui::TextBox* CodUfficio = nullptr;
    ui::Label* DescUfficio = nullptr;
    ui::TextBox* Oggetto = nullptr;
    ui::Label* lblNumeroProtocollo = nullptr; // the loaded candidate; its Tag: the privacy flag
    ui::Label* StatoProto = nullptr;
    ui::ListBox* ListDecod = nullptr;
    ui::ListView* LwProtocolli = nullptr;

    // ---------------------------------------------------------------- state
    QString TestoSQL;
    Variant Risultato;
    int ContatoreRighe = 0;
    bool GiaAttivato = false;
    // The type of the loaded candidate as read with it: the type its link rows carry.
    QString TipoCandidato;

    // ---------------------------------------------------------------- public methods
    void RiempiCampi();
    void AvviaRicerca();
    void SvuotaCampi();

    // ---------------------------------------------------------------- handlers
    void btnTB_Click(int index);
    void LwProtocolli_Click();
    void LwProtocolli_ItemCheck(ui::ListItem* item);
    void LwProtocolli_ColumnClick(ui::ColumnHeader* header);
    void OptTipoProtocollo_Click(int index);

    void CodiceMitDest_KeyPress(int& keyAscii);
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodSedeRic_KeyPress(int& keyAscii);
    void CodUfficio_KeyPress(int& keyAscii);
    void CodiceMitDest_DblClick();
    void CodTipoDoc_DblClick();
    void CodSedeRic_DblClick();
    void CodUfficio_DblClick();
    void CodiceMitDest_Validate(bool& cancel);
    void CodTipoDoc_Validate(bool& cancel);
    void CodSedeRic_Validate(bool& cancel);
    void CodUfficio_Validate(bool& cancel);
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();

    core::ListaDecodifica& decodifica() { return *decod_; }

    // Life cycle and the form's keys.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void costruisci();
    void registraCampiCodice();
    void collega();
    void AbilitaBtn(const QString& indici);
    void Collega();
    void Documenti();
    void richiamaChiamante();
    void etichettaUfficio();
    QString tipoScelto() const;

    // The lookups of the four code fields, run by Enter, a double click or leaving the box.
    void cercaCorrispondente();
    void cercaTipoDocumento();
    void cercaDipartimento();
    void cercaUfficio();

    std::unique_ptr<core::ListaDecodifica> decod_;
    // The form active when this one was loaded: the one that opened it.
    QPointer<ui::Form> apertoDa_;
};

} // namespace velmo::maintenance
