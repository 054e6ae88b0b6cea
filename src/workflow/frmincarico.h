#pragma once
// "Documenti in entrata": the operator's in-tray, the deliveries that other offices sent
// to the operator, the operator's office or department and that nobody has taken in
// charge yet. Filtered by kind (assignments or transmissions) and period; the ticked
// lines are taken in charge in one call of the protocol server (code 16); a double click
// shows the delivery's detail with the registration's iter over the filter area.
// Opened modally by the iter desk, which releases it when it closes.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"
#include "workflow/chiamata.h"

namespace velmo::workflow {

inline const QString NomeFrmInCarico = QStringLiteral("FrmInCarico");

inline const QString MsgDataErrata = QStringLiteral("inserire una data corretta");
inline const QString MsgPeriodoInvertito =
    QStringLiteral("la data di fine periodo non può essere minore della data di inizio periodo");
inline const QString MsgNessunaSpunta = QStringLiteral("Selezionare almeno un protocollo presente nell'elenco");
inline const QString MsgOperazioneEffettuata = QStringLiteral("Operazione effettuata.");
inline const QString MsgErroreChiamata =
    QStringLiteral("Server Ole, Errore in Registrazione presa in carico Documenti ");
inline const QString MsgContattareSupporto = QStringLiteral(
    "Contattare Supporto sistemistico. Si è verificato un errore nella presa in carico di documenti.");
inline const QString MsgDocumentoRiservato =
    QStringLiteral("Documento Riservato. L'utente non ha le autorizzazioni necessarie per visualizzarlo");
// "Il documento di protocollo N. " + number + this.
inline const QString MsgGiaSelezionato =
    QStringLiteral(" è gia stato selezionato per la presa in carico da parte dell'ufficio");

class FrmInCarico : public ui::Form {
    Q_OBJECT

public:
    FrmInCarico();
    ~FrmInCarico() override;

    // ---------------------------------------------------------------- filter and list
    ui::PictureBox* PicCampi = nullptr;
    ui::Label* Label1 = nullptr; // "Visualizza documenti:"
    ui::OptionButton* ChkProto = nullptr;
    ui::OptionButton* ChkAltri = nullptr;
    ui::Label* Label2 = nullptr; // "dal"
    ui::TextBox* TxtDI = nullptr;
    ui::Label* Label3 = nullptr; // "al"
    ui::TextBox* TxtDF = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::Label* Label4 = nullptr; // "Elenco dei documenti trasmessi da altri uffici"
    ui::ListView* lswArrivo = nullptr;
    ui::Label* Label5 = nullptr; // "Note di presa in carico"
    ui::TextBox* txtNoteRicezione = nullptr;
    ui::CommandButton* cmdInCarico = nullptr;
    ui::CommandButton* Bottoni = nullptr;

    // ---------------------------------------------------------------- detail panel
    ui::PictureBox* Picture1 = nullptr;
    ui::Label* LblTitolo = nullptr;
    ui::TextBox* TxtTipoProto = nullptr;
    ui::TextBox* txtNumeroProto = nullptr;
    ui::TEditBox* TxtDataP = nullptr;
    ui::TextBox* TxtEmergenza = nullptr;
    ui::TextArea* OggettoX = nullptr;
    ui::TextBox* TxtMD = nullptr;
    ui::TextBox* TxtDT = nullptr;
    ui::TextBox* TxtTT = nullptr;
    ui::TextBox* TxtUff = nullptr;
    ui::TextBox* TxtDE = nullptr;
    ui::TextArea* TxtNT = nullptr;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};
    ui::ListView* lswIter = nullptr;

    // Validates the period and reloads the list.
    void RiempiLswArrivo();
    void Command1_Click();
    void Bottoni_Click();
    void lswArrivo_ColumnClick(ui::ColumnHeader* header);
    void cmdInCarico_Click();
    void CmdInCarico_Click() { cmdInCarico_Click(); }

    // The detail panel.
    void lswArrivo_DblClick();
    void btnTB_Click(int index);
    void RiempiLswIter();
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void costruisciDettaglio(QWidget* zona);
    void apriVisore();
    void apriAllegati();
    bool primaAttivazione_ = true;
};

} // namespace velmo::workflow
