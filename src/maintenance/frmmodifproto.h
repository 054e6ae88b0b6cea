#pragma once
// "FrmModifProto" ("Modifica Tipo Protocollo"): finds a registration by its number and
// turns it from incoming into outgoing or back (invertiTipo, one transaction).

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/textbox.h"
#include "maintenance/finestraesci.h"
#include "platform/variant/variant.h"

namespace velmo::maintenance {

inline const QString NomeFrmModifProto = QStringLiteral("FrmModifProto");

namespace modifproto {
inline const QString MsgNumeroErrato = QStringLiteral("inserire un numero di protocollo corretto");
inline const QString MsgNonTrovato = QStringLiteral("Protocollo non presente in archivio o non modificabile");
inline const QString MsgSeleziona = QStringLiteral("Attenzione! Selezionare il protocollo da modificare.");
inline const QString MsgFatto = QStringLiteral("Aggiornamento effettuato");
// "Contattare esperto procedura! Operazione su " + table + " non andata a buon fine."
QString msgFallito(const QString& tabella);
} // namespace modifproto

class FrmModifProto : public FinestraEsci {
    Q_OBJECT

public:
    FrmModifProto();

    ui::Label* Label1;
    ui::Frame* Frame1;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::TextBox* TxtNumero;
    ui::CommandButton* Command1;
    ui::Frame* Frame2;
    ui::TextBox* TxtEU;
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* DataProtocollo;
    ui::Label* DescTipoDoc;
    ui::Label* DescMitDest;
    ui::TextBox* CodMittDest;
    ui::TextArea* Oggetto;
    ui::CommandButton* CmdCanc;
    ui::CommandButton* CmdAnnulla;

    void Pulisci_Campi();
    void Command1_Click();
    void CmdCanc_Click();
    void CmdAnnulla_Click();

    // The last search statement and its result.
    QString TestoSQL;
    Variant Risultato;

private:
    void Inverti_UE();
    void Inverti_EU();
    void inverti();
};

} // namespace velmo::maintenance
