/*
 * Declares the window class FrmGestIter with its form name and one message text. The controls are
 * public pointers that start null, while the two control arrays and the report object live inside
 * the form itself. The state fields keep their values from one event to the next for as long as
 * the instance lives. The protected overrides tie the window to the life cycle of ui::Form: load,
 * activate, deactivate and unload.
 */
#pragma once
// "Gestione Iter del Documento": the operator's desk of the registrations in charge of the
// operator, the office or the department, with the detail and whole iter of the selected
// one, and the buttons that open the forms acting on it. A child window of the main
// window ("Iter Documento"); its toolbar offers only "ESCI".

#include "platform/report/control.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/tabbedframe.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

inline const QString NomeFrmGestIter = QStringLiteral("FrmGestIter");
// An inline variable has one definition in the whole program, so including this header in several
// sources does not make several copies.
inline const QString MsgSelezionare = QStringLiteral("prima di richiedere la funzione selezionare un protocollo dall'elenco");

class FrmGestIter : public ui::Form {
    Q_OBJECT

public:
    FrmGestIter();
    ~FrmGestIter() override;

    // These raw pointers are set to null here, so code that runs before one is assigned finds null
    // and not a random address.
    ui::TabbedFrame* SSTab1 = nullptr;
    // Tab 0.
    ui::CommandButton* CmdInCarico = nullptr;
    ui::CommandButton* CmdSpediti = nullptr;
    ui::CommandButton* CmdArchiviati = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::TextBox* TxtI = nullptr;
    ui::TextBox* TxtF = nullptr;
    ui::TextBox* TxtOgg = nullptr;
    ui::ComboBox* cmbTipoDoc = nullptr;
    ui::TextBox* R_MitDest = nullptr;
    ui::CheckBox* OptE = nullptr;
    ui::CheckBox* OptU = nullptr;
    ui::TextBox* TxtAProto = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::CommandButton* CmdVisualizza = nullptr;
    ui::ListView* lswinCarico = nullptr;
    // Tab 1.
    ui::Frame* Frame2 = nullptr;
    ui::TextBox* TxtEU = nullptr;
    ui::TextBox* txtProt = nullptr;
    ui::TEditBox* DataProt = nullptr;
    ui::TextBox* StatoProto = nullptr;
    ui::TextBox* DescTipoDoc = nullptr;
    ui::TextBox* CodMitDest = nullptr;
    // Held by value and built before the constructor's body runs, unlike the pointers around it.
    // Inside the class the plain name Label means this array, so the control type has to be
    // written ui::Label.
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::TextBox* DescMitDest = nullptr;
    ui::TextArea* Oggetto = nullptr;
    ui::TextBox* TxtEme = nullptr;
    ui::TEditBox* TxtDEme = nullptr;
    ui::TEditBox* txtScadenza = nullptr;
    ui::Label* Label7 = nullptr;
    ui::CommandButton* CmdAltri = nullptr;
    ui::CommandButton* CmdAllegati = nullptr;
    ui::CommandButton* CmdSTeti = nullptr;
    ui::CommandButton* CmdStorico = nullptr;
    ui::ListView* lswIter = nullptr;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};
    ui::PictureBox* Picture1 = nullptr;
    ui::TextArea* TxtNote = nullptr;
    ui::CommandButton* Command1 = nullptr;
    // Tab 2.
    ui::Frame* Frame3 = nullptr;
    ui::OptionButton* OptinScad = nullptr;
    ui::ComboBox* cmbGG = nullptr;
    ui::OptionButton* OptScadute = nullptr;
    ui::CommandButton* CmdRicerca = nullptr;
    ui::CommandButton* CmdStampa = nullptr;
    ui::ListView* LwProtocolli = nullptr;
    ui::Label* Label4 = nullptr;
    report::ReportControl Report;

    // State.
    QString TestoSQL;
    Variant Risultato;
    QString SerialeUltimoMovimento;
    int TipoUltimoMovimento = 0;
    // The rows of the last due-date search, for the print.
    Variant RisultatoScadenze;

    void ELABORATBAR(const QString& key) override;
    void RiempiLswInCarico();
    // Takes the movement type as well, which the method of the same name in FrmInCarico does not;
    // there the caller tests the type before the call.
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave, int tipoMovimento);
    void lswinCarico_ItemClick();
    void lswinCarico_ColumnClick(ui::ColumnHeader* header);
    void lswIter_ItemClick();
    void Command1_Click();
    void CmdVisualizza_Click();
    void btnTB_Click(int index);
    void CmdAltri_Click();
    void CmdAllegati_Click();
    void CmdStorico_Click();
    void CmdInCarico_Click();
    void CmdSpediti_Click();
    void CmdArchiviati_Click();
    // The key code comes by reference, so a change made by the handler reaches the caller.
    void R_MitDest_KeyPress(int& keyAscii);
    void CmdRicerca_Click();
    void CmdStampa_Click();
    void CmdSTeti_Click();
    void Invia_Email();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void Abilita_Pulsanti(const QString& indici);
    void SvuotaDettaglio();
    void ricaricaESvuota();
    // Belongs to the instance, so a newly created form starts again with its first activation
    // still to come.
    bool primaAttivazione_ = true;
};

} // namespace velmo::workflow
