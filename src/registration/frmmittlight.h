#pragma once
// "frmMittLight" ("Inserimento mittenti"): quick entry of a new correspondent while a
// document is registered. The caller sets FormChiamante and shows it modally; on a
// successful save the new identifier and its description are written into the caller's
// controls, chosen by that tag, and the form closes.
//
//   auto f = ui::createForm("frmMittLight");
//   f->setMember("FormChiamante", "FrmProtocollo");
//   f->showModal();
//
// The identifier comes from the protocol server (code 1); the row of Tab_Rubrica is
// written through the generic data server. When the insert fails the identifier obtained
// is kept for the next attempt, and the fields stay as typed.

#include "core/rubrica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QPointer>

namespace velmo::registration {

using core::OP_INCREMENTA_PROGRESSIVO;

namespace mittlight {
inline const QString& MsgTreCaratteri = core::msgrubrica::TreCaratteri;
inline const QString& MsgDenominazione = core::msgrubrica::Denominazione;
inline const QString& MsgIndirizzo = core::msgrubrica::Indirizzo;
inline const QString& MsgComune = core::msgrubrica::Comune;
inline const QString& MsgIstat = core::msgrubrica::Istat;
inline const QString& MsgDuplicato = core::msgrubrica::Duplicato;
inline const QString& MsgCodiceInterno = core::msgrubrica::CodiceInterno;
inline const QString& MsgSottocodice = core::msgrubrica::Sottocodice;
inline const QString& MsgProgressivo = core::msgrubrica::Progressivo;
inline const QString MsgNonRegistrato = QStringLiteral("Registrazione non effettuata. Contattare esperto procedura.");
inline const QString& MsgCreazioneOle = core::MsgCreazioneOleTarven;
inline const QString& StatoRegistrazione = core::msgrubrica::StatoRegistrazione;
} // namespace mittlight

// An item of the municipality choice list: the code in 6 characters, " - ", the name in 40.
QString rigaComune(const QString& codice, const QString& nome);

class frmMittLight : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)

public:
    frmMittLight();

    // Caller tag, compared in capitals after a successful save.
    QString FormChiamante;

    ui::Label* Label1;
    ui::Frame* FrmCat;
    ui::Label* Label2;
    ui::TextBox* txtNome;
    ui::Label* Label3;
    ui::ComboBox* CboTipo;
    ui::Label* Label4;
    ui::TextBox* txtDom;
    ui::Label* Label5;
    ui::TextBox* TxtCivico;
    ui::Label* Label6;
    ui::TextBox* TxtCCom;
    ui::Label* LBLDCom;
    ui::ListBox* ListDecod;
    ui::Label* Label7;
    ui::TextBox* TxtCodDP;
    ui::TextBox* TxtSCodDP;
    ui::TextBox* TxtCodice;
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};

    // A new address-book identifier from the protocol server (code 1): the number, or 0
    // (Empty when the call itself failed). The server object is released on every path.
    Variant AggiornaProgrRubrica();

    void Bottoni_Click(int index);
    void TxtCCom_KeyPress(int& keyAscii);
    void TxtCCom_DblClick();
    void TxtCCom_Change();
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    bool Ctrl_Formale();
    void cercaComune();
    void registra();
    void regolaInstallazione();
    Variant campiRubrica(int32_t identificativo) const;
    QString descrizioneCompleta() const;
    QString descrizioneIndirizzo() const;
    void scriviNelChiamante(const QString& identificativo);
    void mostraListaComuni();

    bool duplicatiControllati_ = false;
    // Identifier obtained for an insert that did not land: the next attempt uses it.
    int32_t identificativoInSospeso_ = 0;
    // The window that was active when this one opened: the caller, whatever tag it passed.
    QPointer<ui::Form> apertoDa_;
};

} // namespace velmo::registration
