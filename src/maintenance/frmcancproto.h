#pragma once
// "FrmCancProto" ("Cancellazione protocolli"): searches the active registrations of the
// operator's area, shows one, and cancels it with a reason through the protocol server
// (code 15). The cancellation is logical: the registration stays with the state "C".

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "maintenance/finestraesci.h"
#include "platform/variant/variant.h"

#include <memory>

namespace velmo::maintenance {

inline const QString NomeFrmCancProto = QStringLiteral("FrmCancProto");

// Operation code of the protocol server that cancels a registration.
constexpr int16_t OP_CANCELLA_PROTOCOLLO = 15;

namespace cancproto {
inline const QString MsgNessunDocumento =
    QStringLiteral("non esistono documenti protocollati che soddisfano i criteri di ricerca impostati");
inline const QString MsgMotivoMancante = QStringLiteral("Attenzione! inserire il motivo di cancellazione !");
inline const QString MsgMotivoInesistente = QStringLiteral("Attenzione! Il codice inserito non esiste in archivio.");
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgErroreServer = QStringLiteral("Server Ole, Errore in Registrazione Protocollo ");
inline const QString MsgEffettuata = QStringLiteral("cancellazione effettuata");
inline const QString MsgNessunProtocollo = QStringLiteral(
    "Selezionare dall'elenco il protocollo da cancellare: nessuna cancellazione effettuata.");
// "Confermi la cancellazione del protocollo " + type + " " + number + ...
QString msgConferma(const QString& tipo, const QString& numero);
} // namespace cancproto

// The request of code 15 for the registration (type, number) with a reason and notes:
// (0) "R", (1) the key filter, (2) the field array (rows 0 to 8, row 8 empty), (3) the
// operator, (4) today as a date, (5) "SI" when the operator works in the registry's
// department, else "NO". The key filter is also left in gCondizione.
Variant richiestaCancellazione(const QString& tipo, const QString& numero, const QString& motivo,
                               const QString& note);

class FrmCancProto : public FinestraEsci {
    Q_OBJECT

public:
    FrmCancProto();
    ~FrmCancProto() override;

    ui::Label* Label1;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};

    ui::Frame* Frame1;
    ui::ControlArray<ui::OptionButton> TipoProt{QStringLiteral("TipoProt")};
    ui::TEditBox* R_DataInizio;
    ui::TEditBox* R_DataFine;
    ui::TextBox* R_MitDest;
    ui::Label* lblMitDest;
    ui::TextBox* TxtNumero;
    ui::TextBox* TxtOggetto;
    ui::CommandButton* Command1;
    ui::ListBox* ListDecod;
    ui::ListView* LwProtocolli;

    ui::Frame* Frame2;
    ui::TextBox* TxtEU;
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* DataProtocollo;
    ui::Label* DescTipoDoc;
    ui::Label* DescMitDest;
    ui::TextArea* Oggetto;
    ui::TextBox* txtCodMotivoCanc;
    ui::Label* DescMotivoCanc;
    ui::ListBox* List1;
    ui::TextArea* TxtNote;
    ui::CommandButton* CmdCanc;
    ui::CommandButton* CmdAnnulla;

    void Pulisci_Campi();

    void Command1_Click();
    void LwProtocolli_DblClick();
    void CmdCanc_Click();
    void CmdAnnulla_Click();
    void R_MitDest_KeyPress(int& keyAscii);
    void R_MitDest_DblClick();
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();
    void txtCodMotivoCanc_KeyPress(int& keyAscii);
    void txtCodMotivoCanc_DblClick();
    void List1_DblClick();
    void List1_KeyPress(int& keyAscii);
    void List1_LostFocus();

    // The last statement, the last query result, the shown registration's record.
    QString TestoSQL;
    Variant Risultato;
    Variant Record;

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void costruisci();
    void collega();
    void cerca();

    std::unique_ptr<core::ListaDecodifica> corrispondenti_;
    std::unique_ptr<core::ListaDecodifica> motivi_;
};

} // namespace velmo::maintenance
