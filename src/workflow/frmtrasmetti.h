#pragma once
// "Trasmissione documenti": the transmission of one registered document from the
// operator's office to further offices and components of the area, each for competence or
// for information, with one note for all. Opened modally by the iter desk's "Trasmetti",
// which sets TxtEUI, TxtProtI and TxtDataI first and releases the window after it closes.
// The whole list goes in one call of the protocol server (code 11); the window closes only
// after the server recorded it, and keeps the list for a new attempt otherwise.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"
#include "workflow/trasmetti_regole.h"

namespace velmo::workflow {

inline const QString NomeFrmTrasmetti = QStringLiteral("FrmTrasmetti");

inline const QString MsgTrasmScegliTipo = QStringLiteral("indicare il tipo di trasmissione per l'ufficio in esame");
inline const QString MsgTrasmListaVuota = QStringLiteral("inserire almeno un ufficio nella lista di trasmissione");
inline const QString MsgTrasmConferma =
    QStringLiteral("CONFERMI l'assegnazione del documento ai destinatari selezionati?");
inline const QString MsgTrasmErroreChiamata =
    QStringLiteral("Server Ole, Errore in Registrazione Spedizione Documenti ");
inline const QString MsgTrasmFatta = QStringLiteral("Trasmissione effettuata.");
inline const QString MsgTrasmFallita = QStringLiteral(
    "Contattare Supporto sistemistico. Si è verificato un errore nella trasmissione del documento.");

class FrmTrasmetti : public ui::Form {
    Q_OBJECT

public:
    FrmTrasmetti();
    ~FrmTrasmetti() override;

    // ---------------------------------------------------------------- controls
    ui::Label* Label7 = nullptr;
    ui::PictureBox* PicRicerca = nullptr;
    ui::TextBox* TxtEUI = nullptr;
    ui::TextBox* TxtProtI = nullptr;
    ui::TextBox* TxtDataI = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::ComboBox* CboDip = nullptr;
    ui::ComboBox* cboUff = nullptr;
    ui::ComboBox* CboComp = nullptr;
    ui::OptionButton* OptCompetenza = nullptr;
    ui::OptionButton* OptCopiaConoscenza = nullptr;
    ui::TextArea* txtAnnotazioniSped = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::CommandButton* Command2 = nullptr;
    ui::ListView* Lwdestinatari = nullptr;
    ui::CommandButton* cmdRegistraSped = nullptr;
    ui::CommandButton* CmdEsci = nullptr;

    // ---------------------------------------------------------------- state
    QString TestoSQL;
    Variant Risultato;

    void Carica_Dipartimenti();
    void CboDip_Click();
    void cboUff_Click();
    void Command1_Click();
    void Command2_Click();
    void Lwdestinatari_DblClick();
    void cmdRegistraSped_Click();
    void CmdEsci_Click();

    // The list's lines as text and sub-items 1 to 8.
    std::vector<LineaTrasmissione> linee() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void etichetteInstallazione();
    bool dipartimentiCaricati_ = false;
};

} // namespace velmo::workflow
