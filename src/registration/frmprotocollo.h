#pragma once
// The registration form "Registrazione dei Protocolli": a new document in or out is
// registered here, and a stored registration is consulted and changed here. One child
// window of the main window at a time (FrmProtocolloAperto brings it forward).
//
// States (toolbar keys through ELABORATBAR): empty, new registration ("NUOVO"), search
// panel ("CERCA"), registration shown ("VARIAZIONE"), back to empty ("ANNULLA").
//
// The class is spread over several files of this folder:
//   frmprotocollo_layout.cpp     controls, layout, connections
//   frmprotocollo_comandi.cpp    life cycle, toolbar keys, clearing, type switch
//   frmprotocollo_codici.cpp     code fields, their lookups and the pick list
//   frmprotocollo_consulta.cpp   a stored registration into the form, iter, link detail
//   frmprotocollo_registra.cpp   save, validation, search, classification rows
//   frmprotocollo_pulsanti.cpp   button bar and the notice e-mail
//   frmprotocollo_laterali.cpp   side buttons
//   frmprotocollo_stampa.cpp     receipt and label keys

#include "core/decodifica.h"
#include "registration/campidocumento.h"
#include "registration/pannellocollegati.h"
#include "platform/report/control.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QStringList>

#include <memory>

class QGridLayout;

namespace velmo::registration {

inline const QString NomeFrmProtocollo = QStringLiteral("FrmProtocollo");

// Messages of the form.
inline const QString MsgPrimoElenco = QStringLiteral(
    "Non è possibile scorrere ulteriormente la lista. Il protocollo visualizzato è il primo dell'elenco selezionato.");
inline const QString MsgUltimoElenco = QStringLiteral(
    "Non è possibile scorrere ulteriormente la lista. Il protocollo visualizzato è l'ultimo dell'elenco selezionato.");
inline const QString MsgOrologioServer = QStringLiteral(
    "Contattare il sistemista! Impossibile interagire con il server per l'acquisizione della data ed ora dell'operazione.");

inline const QString StatoAttivo = QStringLiteral("A T T I V O");
inline const QString StatoCancellato = QStringLiteral("C A N C E L L A T O");
inline const QString TipCancellato = QStringLiteral("Doppio click per visualizzare estremi cancellazione ");

struct FinestraRegistrazione;

class FrmProtocollo : public ui::Form, public CampiDocumento, public PannelloCollegati {
    Q_OBJECT

public:
    FrmProtocollo();
    ~FrmProtocollo() override;

    void ELABORATBAR(const QString& key) override;

    // ---------------------------------------------------------------- controls
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};

    // Registration header.
    ui::Frame* FrP1 = nullptr;
    ui::TextBox* txtNumeroProtocollo = nullptr;
    ui::ControlArray<ui::OptionButton> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::TEditBox* DataProtocollo = nullptr;

    // Registration data.
    ui::Frame* FrP2 = nullptr;
    // (the document fields of CampiDocumento)
    ui::CommandButton* Command2 = nullptr;
    ui::CheckBox* Check2 = nullptr;
    ui::CommandButton* Command3 = nullptr;
    ui::TextBox* TxtREme = nullptr;
    ui::TextBox* TxtNEme = nullptr;
    ui::TextBox* txM = nullptr;

    // Classification rows.
    ui::Frame* Frame2 = nullptr;
    ui::ListView* LWClassifica = nullptr;
    ui::CommandButton* CmdNClasse = nullptr;
    ui::CommandButton* CmdElimina = nullptr;

    // Cancellation details of a cancelled registration.
    ui::Frame* FraCancellazione = nullptr;
    ui::TextBox* TxtOpeCanc = nullptr;
    ui::TextBox* Text3 = nullptr;
    ui::TextArea* TxtNoteCanc = nullptr;
    ui::TextBox* txtCodMotivoCanc = nullptr;
    ui::Label* DescMotivoCanc = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::ControlArray<ui::CommandButton> Esci{QStringLiteral("Esci")};

    // Directly on the form.
    ui::TextArea* Annotazioni = nullptr;
    ui::CommandButton* CmdAltri = nullptr;
    ui::Label* StatoProto = nullptr;
    ui::ListBox* ListDecod = nullptr;
    ui::ListView* lswIter = nullptr;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    // Consultation search panel.
    ui::PictureBox* PicRicerca = nullptr;
    ui::Label* lblTitoloRic = nullptr;
    ui::ControlArray<ui::CheckBox> TipoProt{QStringLiteral("TipoProt")};
    ui::TextBox* TxtAProto = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::TEditBox* R_DataInizio = nullptr;
    ui::TEditBox* R_DataFine = nullptr;
    ui::TextBox* TxtOggetto = nullptr;
    ui::TextBox* R_MitDest = nullptr;
    ui::ComboBox* cmbTipoDoc = nullptr;
    ui::TextBox* TxtProtM = nullptr;
    ui::TEditBox* TxtDprotM = nullptr;
    ui::TextBox* TxtNProt = nullptr;
    ui::TextBox* txtAnno = nullptr;
    ui::TextBox* TxtTipo = nullptr;
    ui::TextBox* TXTIDReg = nullptr;
    ui::TextBox* TxtNum = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::OptionButton* OptAttivi = nullptr;
    ui::OptionButton* OptTutti = nullptr;
    ui::OptionButton* OptPrivacy = nullptr;
    ui::CommandButton* btnAvviaRic = nullptr;
    ui::ListView* LwProtocolli = nullptr;
    ui::Label* Label15 = nullptr;
    ui::CommandButton* Command4 = nullptr;

    // Links panel: the controls of PannelloCollegati.

    // ---------------------------------------------------------------- form-level state
    // The names of the two descriptions of this state are both kept: the second of each
    // pair refers to the first.
    bool InInserimento = false;
    bool Modificabile = false;
    bool& ProtocolloModificabile = Modificabile;
    bool DestinatariModificabili = false;
    bool& ProtocolloUltimo = DestinatariModificabili;
    int IndiceLista = 0;
    int& IndiceSelezionato = IndiceLista;
    QStringList ElencoTasti;
    QString UltimoProtocollo;
    QString& NumeroUltimoProtocollo = UltimoProtocollo;
    Variant UltimaClassificazione;
    Variant& ClassificaUltimo = UltimaClassificazione;
    Variant Risultato;
    Variant& RisultatoQuery = Risultato;
    QString TestoSQL;
    Variant ProtocolliSimili;
    Variant DatiProtocollo;
    int ContatoreRighe = 0;
    bool GiaAttivato = false;

    // ---------------------------------------------------------------- commands
    void AbilitaBtn(const QString& indici);
    void Abilita_Pulsanti(const QString& indici) { AbilitaBtn(indici); }
    void Registra_OggettoR();
    // After a new registration is saved: the date and the time as the register stored them.
    void mostraDataOraRegistrate(const QString& tipo);
    void SvuotaCampi();

    // Life cycle and keys.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyPress(int& keyAscii) override;
    void Oggetto_KeyDown(int& keyCode, int shift);
    void OptTipoProtocollo_Click(int index);
    void StatoProto_DblClick();
    void TxtidReg_KeyPress(int& keyAscii);
    void TxtTipo_KeyPress(int& keyAscii);

    // Code fields.
    void CodiceMitDest_KeyPress(int& keyAscii);
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodSedeRic_KeyPress(int& keyAscii);
    void CodUfficio_KeyPress(int& keyAscii);
    void CodOperatore_KeyPress(int& keyAscii);
    void txtCodMotivoCanc_KeyPress(int& keyAscii);
    void CodiceMitDest_DblClick();
    void CodTipoDoc_DblClick();
    void CodSedeRic_DblClick();
    void CodUfficio_DblClick();
    void CodOperatore_DblClick();
    void txtCodMotivoCanc_DblClick();
    void txtCodMotivoCanc_Validate(bool& cancel);
    void R_MitDest_KeyPress(int& keyAscii);
    void R_MitDest_DblClick();
    void CodiceMitDest_Change();
    void CodSedeRic_Change();
    void CodUfficio_Change();
    void CodOperatore_Change();
    void CodiceMitDest_KeyDown(int& keyCode, int shift);
    void CodTipoDoc_KeyDown(int& keyCode, int shift);
    void CodSedeRic_KeyDown(int& keyCode, int shift);
    void CodUfficio_KeyDown(int& keyCode, int shift);
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();

    // A stored registration.
    void LwProtocolli_DblClick();
    void RiempiCampiProt();
    void Carica_Iter();
    void Riempi_destinatari(const Variant& tipo, const Variant& numero, const Variant& chiave);
    void LWCollegati_DblClick();

    // Save, validation, search and classification rows.
    void Registra_Protocollo();
    bool Ctrl_Formale();
    void btnAvviaRic_Click();
    void LwProtocolli_ColumnClick(ui::ColumnHeader* header);
    void Carica_Fascicoli();
    void CmdNClasse_Click();
    void CmdElimina_Click();

    // Button bar and side buttons. Index 0 is also called by name, by the link window
    // once it has stored a link.
    Q_INVOKABLE void btnTB_Click(int index);
    void CmdMitt_Click();
    void Command2_Click();
    void CmdAltri_Click();
    void Command3_Click();
    void CmdNCollega_Click();
    void CmdCancella_Click();
    void CmdDoc_Click();
    void CmdEsci_Click();
    void Command1_Click();
    void Esci_Click(int index);
    void Command4_Click();
    void Annotazioni_KeyDown(int& keyCode, int shift);
    // The notice e-mail of the registration shown, prepared in FrmEmail.
    void Invia_Email();

    // Receipt and label ("STAMPA", "ETICHETTA") of the registration shown.
    void StampaRicevuta();
    void StampaEtichetta();
    // The report control both prints run through.
    report::ReportControl Report;

    // What the handlers shared with the recovery windows use of this form.
    FinestraRegistrazione finestra();

    // The pick list's engine, shared by every code field of the form.
    core::ListaDecodifica& decodifica() { return *decod_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void costruisci();
    QWidget* costruisciTestata();
    QWidget* costruisciDati();
    QWidget* costruisciClassificazione();
    QWidget* costruisciBarra();
    void costruisciRicerca();
    void costruisciCollegati();
    void costruisciCancellazione();
    void costruisciIter();
    void registraCampiCodice();
    void collega();
    void collegaCodici();
    // The overlays (search and links panels, iter list) over the registration area.
    void posizionaPannelli();

    void applicaTasti(const QString& tasti);
    void impostaPeriodoTag();
    void ripristinaPeriodoTag();
    QString tipoMostrato() const;
    void richiamaCodice(ui::TextBox* codice, ui::Label* descrizione);
    void serverClock();

    std::unique_ptr<core::ListaDecodifica> decod_;
    QWidget* areaRegistrazione_ = nullptr;
    QWidget* barraPulsanti_ = nullptr;
};

// The form's one instance: the open one brought forward, or a fresh one opened in the
// main window's MDI area through the form registry. nullptr when it cannot be opened.
FrmProtocollo* FrmProtocolloAperto();

} // namespace velmo::registration
