#pragma once
// "Dettaglio del documento": one registration read-only, with its iter (the movements of
// the document and the recipients of each transmission and assignment), its scanned
// documents and attachments. The out-tray and the iter summaries build a fresh one for
// each double click, load it with VisualizzaDocumento and show it modally.

#include "core/errore_corrente.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::maintenance {

inline const QString NomeFrmDettaglioProtocollo = QStringLiteral("frmDettaglioProtocollo");

// The failure of VisualizzaDocumento when the registration is not found.
constexpr int ErroreDocumentoNonTrovato = 1001;
inline const QString MsgDocumentoNonTrovato = QStringLiteral("Impossibile visualizzare il documento richiesto");

class frmDettaglioProtocollo : public ui::Form {
    Q_OBJECT

public:
    frmDettaglioProtocollo();
    ~frmDettaglioProtocollo() override;

    // Loads the registration with that number in the operator's area: header, then iter.
    // Does not show the form. Answers false when no registration is found (nothing of the
    // iter is loaded, the number is not kept), with error 1001 "Impossibile visualizzare
    // il documento richiesto" in *errore when given.
    bool VisualizzaDocumento(const QString& numero, core::ErroreCorrente* errore = nullptr);

    // ---------------------------------------------------------------- controls
    ui::Frame* FrP2 = nullptr;
    ui::Label* lblTitolo = nullptr;
    ui::TextBox* txtNumeroProto = nullptr;
    ui::TextBox* TxtTipoProto = nullptr;
    ui::TEditBox* TxtDataProtocollo = nullptr;
    ui::TextBox* TxtOggetto = nullptr;
    ui::TextBox* TxtMittenteDestinatario = nullptr;
    ui::ListView* lswIter = nullptr;
    ui::CommandButton* btnDocumento = nullptr;
    ui::CommandButton* btnAllegati = nullptr;
    ui::CommandButton* btnEsci = nullptr;

    // The number passed to VisualizzaDocumento, kept once header and iter are loaded.
    QString NumeroProtocollo;

    void btnDocumento_Click();
    void btnAllegati_Click();
    void btnEsci_Click();

private:
    bool Carica_Testata(const QString& numero);
    void Carica_Iter(const QString& numero);
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave);
};

// What the callers do on a double click: a fresh detail loaded with the number and shown
// modally. A number not found is told to the operator ("Impossibile visualizzare il
// documento richiesto") and nothing is shown. Answers whether the detail was shown.
bool MostraDettaglioProtocollo(const QString& numero);

} // namespace velmo::maintenance
