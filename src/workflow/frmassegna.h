#pragma once
// "Assegnazione Documenti": the assignment of one registered document to departments,
// offices and components of the area, each for competence or for information, with the
// assignment's notes and completion date. Opened modally by the registration forms'
// button "Assegna", which set TxtEUI, TxtProtI and TxtDataI and the seven public values
// first and release the window after it closes. It shows the assignment already recorded
// (which lines may still be removed), locks the save of a closed practice, and sends the
// whole assignment in one call of the protocol server (code 21).

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"
#include "workflow/assegna_regole.h"

namespace velmo::workflow {

inline const QString NomeFrmAssegna = QStringLiteral("FrmAssegna");

inline const QString MsgPraticaEvasa = QStringLiteral("Pratica Evasa");
inline const QString MsgListaVuota = QStringLiteral("inserire almeno un ufficio nella lista di assegnazione");
inline const QString MsgDataNonValida = QStringLiteral("Inserire una data corretta");
inline const QString MsgDataPrecedente = QStringLiteral(
    "La data di completamento del procedimento non può essere minore della data di protocollazioen del documento.");
inline const QString MsgOrologio = QStringLiteral(
    "Contattare il sistemista! Impossibile interagire con il server per l'acquisizione della data ed ora dell'operazione.");
inline const QString MsgErroreAssegnazione = QStringLiteral("Server Ole, Errore in Registrazione Spedizione Documenti ");
inline const QString MsgAssegnazioneFatta = QStringLiteral("Operazione effettuata con successo");
inline const QString MsgAssegnazioneFallita = QStringLiteral(
    "Contattare Supporto sistemistico. Si è verificato un errore nella trasmissione del documento.");
inline const QString MsgScegliDipartimento = QStringLiteral("Scegliere il dipartimento a cui inviare il documento");
inline const QString MsgScegliUfficio = QStringLiteral("Scegliere l'ufficio a cui inviare il documento");
inline const QString MsgScegliComponente = QStringLiteral("Scegliere il componente a cui inviare il documento");
inline const QString MsgScegliTipo =
    QStringLiteral("Indicare se il documento viene assegnato per competenza o per copia conoscenza");
inline const QString MsgGiaPresente = QStringLiteral("il destinatario prescelto è già presente nella lista");
inline const QString MsgNessunGruppo =
    QStringLiteral("Non vi sono in archivio gruppi di uffici a cui assegnare il documento.");

class FrmAssegna : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString DipProtocollo MEMBER DipProtocollo)
    Q_PROPERTY(QString DescDipProtocollo MEMBER DescDipProtocollo)
    Q_PROPERTY(QString UffProtocollo MEMBER UffProtocollo)
    Q_PROPERTY(QString DescUffProtocollo MEMBER DescUffProtocollo)
    Q_PROPERTY(QString CompProtocollo MEMBER CompProtocollo)
    Q_PROPERTY(QString DescCompProtocollo MEMBER DescCompProtocollo)
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)
    // The same values under the names the registration form gives them.
    Q_PROPERTY(QString DipartimentoProt MEMBER DipProtocollo)
    Q_PROPERTY(QString DescDipartimentoProt MEMBER DescDipProtocollo)
    Q_PROPERTY(QString UfficioProt MEMBER UffProtocollo)
    Q_PROPERTY(QString DescUfficioProt MEMBER DescUffProtocollo)
    Q_PROPERTY(QString ComponenteProt MEMBER CompProtocollo)
    Q_PROPERTY(QString DescComponenteProt MEMBER DescCompProtocollo)

public:
    FrmAssegna();
    ~FrmAssegna() override;

    QString DipProtocollo;
    QString DescDipProtocollo;
    QString UffProtocollo;
    QString DescUffProtocollo;
    QString CompProtocollo;
    QString DescCompProtocollo;
    QString FormChiamante;

    // ---------------------------------------------------------------- controls
    ui::PictureBox* PicRicerca = nullptr;
    ui::Label* Label7 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::TextBox* TxtEUI = nullptr;
    ui::TextBox* TxtProtI = nullptr;
    ui::TextBox* TxtDataI = nullptr;
    ui::TextArea* txtAnnotazioniSped = nullptr;
    ui::TextBox* TxtDataProc = nullptr;
    ui::TextBox* TxtSerialeMov = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::Label* LblDip = nullptr;
    ui::Label* LblUff = nullptr;
    ui::Label* LblComp = nullptr;
    ui::ComboBox* CboDip = nullptr;
    ui::ComboBox* cboUff = nullptr;
    ui::ComboBox* CboComp = nullptr;
    ui::OptionButton* OptCompetenza = nullptr;
    ui::OptionButton* OptCopiaConoscenza = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::CommandButton* Command2 = nullptr;
    ui::CommandButton* Command3 = nullptr;
    ui::CommandButton* CmdUltimo = nullptr;
    ui::ListView* Lwdestinatari = nullptr;
    ui::PictureBox* Picture1 = nullptr;
    ui::ListView* LWGruppi = nullptr;
    ui::CommandButton* CmdAggiungi = nullptr;
    ui::CommandButton* CmdAnnulla = nullptr;
    ui::CommandButton* cmdRegistraSped = nullptr;
    ui::CommandButton* CmdEsci = nullptr;

    // ---------------------------------------------------------------- state
    QString TestoSQL;
    Variant Risultato;

    void Carica_PrimiRecord();
    void Carica_Dipartimenti();
    void CmdEsci_Click();

    // Recipients.
    void CboDip_Click();
    void cboUff_Click();
    void Command1_Click();
    void Command2_Click();
    void Lwdestinatari_DblClick();
    void Command3_Click();
    void CmdAggiungi_Click();
    void CmdAnnulla_Click();
    void CmdUltimo_Click();

    // Saving.
    void cmdRegistraSped_Click();

    // The list's lines as sub-items 0 (text) to 10.
    std::vector<LineaDestinatario> linee() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void aggiungiLinea(const LineaDestinatario& l);
    void chiudiGruppi();
    bool caricato_ = false;
    // The practice's deadline was postponed: it changes only through the postponement.
    bool rinviata_ = false;
};

} // namespace velmo::workflow
