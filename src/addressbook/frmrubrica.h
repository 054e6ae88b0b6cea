#pragma once
// "FrmRubrica" ("Rubrica Indirizzi"): the correspondents of the operator's area. The
// upper part searches and lists them, the lower part shows one in detail; the main
// toolbar creates ("NUOVO"), saves ("REGISTRA"), deletes ("CANCELLA") and leaves
// ("ANNULLA", "ESCI"). Reads go to the set "PROTOCOLLO" through the generic data server;
// a new identifier comes from the protocol server (code 1) and the row is written with
// Update_Tabella (code 120).
//
// A correspondent whose municipality is missing from Tab_Comuni is listed and loaded all
// the same (outer joins): its municipality must be corrected before it can be saved.

#include "core/decodifica.h"
#include "core/rubrica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <memory>

namespace velmo::addressbook {

inline const QString NomeFrmRubrica = QStringLiteral("FrmRubrica");

namespace rubrica {
inline const QString TipoDefault = QStringLiteral("001");
inline const QString DescrizioneTipoDefault = QStringLiteral("MITTENTE O DESTINATARO DIPARTIMENTALE");
inline const QString TipoPersonale = QStringLiteral("999");
inline const QString StatoGestione = QStringLiteral("Gestione Anagrafiche Mittenti/Destinatari");
inline const QString StatoAnagrafiche = QStringLiteral("Anagrafiche Mittenti/Destinatari");
inline const QString& StatoRegistrazione = core::msgrubrica::StatoRegistrazione;
inline const QString& MsgTreCaratteri = core::msgrubrica::TreCaratteri;
inline const QString& MsgDenominazione = core::msgrubrica::Denominazione;
inline const QString& MsgIndirizzo = core::msgrubrica::Indirizzo;
inline const QString& MsgComune = core::msgrubrica::Comune;
inline const QString MsgPosta = QStringLiteral("Inserire un indirizzo di posta elettronica corretto !");
inline const QString MsgData = QStringLiteral("Inserire una data corretta !");
inline const QString& MsgIstat = core::msgrubrica::Istat;
inline const QString MsgTipologia = QStringLiteral("Inserire una tipologia corretta.");
inline const QString& MsgDuplicato = core::msgrubrica::Duplicato;
inline const QString& MsgCodiceInterno = core::msgrubrica::CodiceInterno;
inline const QString& MsgSottocodice = core::msgrubrica::Sottocodice;
inline const QString& MsgProgressivo = core::msgrubrica::Progressivo;
inline const QString MsgInUso = QStringLiteral(
    "Cancellazione del Mittente/Destinatario non effettuabile. Esistono in archivio informazioni ad esso correlate.");
inline const QString MsgConfermaCancella = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?");
inline const QString MsgErroreCancella =
    QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Mittente/Destinatario Corrente");
} // namespace rubrica

// The statement of the list: the first `quanti` correspondents of the area by name,
// of the type before " - " in `tipo` (none for "000" or blank), whose name begins with
// (filtro 1) or contains (otherwise) `testo` (typed text, quoted here).
QString istruzioneNominativi(int quanti, const QString& tipo, int filtro, const QString& testo);
// The detail of one correspondent with one registration naming it as main correspondent
// and one naming it as further recipient.
QString istruzioneDettaglio(qint64 identificativo);
// The in-use rule: free when no registration names it and, for type "999", the operator
// is the one recorded in Tab_CodOper.
bool corrispondenteLibero(const QString& numeroPrincipale, const QString& numeroDestinatario, const QString& tipo,
                          const QString& codOper, const QString& operatore);

class FrmRubrica : public ui::Form {
    Q_OBJECT

public:
    FrmRubrica();
    ~FrmRubrica() override;

    // Search frame.
    ui::Frame* Frame1;
    ui::Label* Label1;
    ui::ComboBox* NRec;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::ComboBox* CboTipo;
    ui::Label* Label4;
    ui::ComboBox* CboFiltro;
    ui::TextBox* TxtRic;
    ui::CommandButton* CmdRicerca;
    ui::ListView* LwNomi;

    // Detail.
    ui::Frame* Frame3;
    ui::Frame* Frame4;
    ui::Label* Label5;
    ui::TextBox* TxtCodice;
    ui::Label* Label6;
    ui::TextBox* txtNome;
    ui::TextBox* CboVELMO;
    ui::Frame* Frame2;
    ui::Label* Label7;
    ui::TextBox* txtDom;
    ui::Label* Label8;
    ui::TextBox* TxtCivico;
    ui::Label* Label9;
    ui::TextBox* TxtCCom;
    ui::Label* LBLDCom;
    ui::Label* Label10;
    ui::TextBox* TxtTel;
    ui::Label* Label11;
    ui::TextBox* TxtFax;
    ui::Label* Label13;
    ui::TextBox* TxtPosta;
    ui::Label* Label14;
    ui::TextArea* TxtNote;
    ui::Label* Label15;
    ui::TextBox* TxtTipo;
    ui::Label* LblTipo;
    ui::Label* Label12;
    ui::TextBox* TxtCodDP;
    ui::TextBox* TxtSCodDP;
    ui::ListBox* ListDecod;
    ui::CommandButton* CmdVisualizza;
    ui::Label* Label16;
    ui::ComboBox* CmbAttivo;
    ui::Label* Label17;
    ui::TextBox* TxtData;

    void ELABORATBAR(const QString& key) override;
    // The size a new window opens at in the main window.
    QSize sizeHint() const override;

    // A new identifier from the protocol server (code 1), 0 when none was given.
    Variant AggiornaProgrRubrica();
    // True when no group of the area holds the correspondent of that code.
    Variant VerificaSeUsato(QString& codice);
    bool Ctrl_Campi();

    void CmdRicerca_Click();
    void LwNomi_DblClick();
    void LwNomi_ColumnClick(ui::ColumnHeader* header);
    void CmdVisualizza_Click();
    void TxtCCom_KeyPress(int& keyAscii);
    void TxtCCom_DblClick();
    void TxtTipo_KeyPress(int& keyAscii);
    void TxtTipo_DblClick();
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();
    void txtNome_Change();
    void Form_KeyPress(int& keyAscii) override;

    // Window state, read by tests.
    bool nuovo() const { return nuovo_; }
    bool libero() const { return libero_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void Carica_Nominativi();
    void caricaLista(const QString& larghezze);
    void SvuotaCampi();
    void regolaInstallazione();
    void pubblica(const QString& tasti);
    void cercaComune();
    void cercaTipo();
    void nuovo();
    void annulla();
    void variazione();
    void registra();
    bool controllaCampi();
    void cancella();
    // Whether the correspondent shown may be deleted, read from the stored rows now.
    bool liberoAdesso();

    std::unique_ptr<core::ListaDecodifica> decod_;
    bool nuovo_ = false;
    bool libero_ = false;
    bool duplicatiControllati_ = false;
    bool nomeCambiato_ = false;
    bool primaAttivazione_ = true;
    // Type and operator of the correspondent as loaded: a shared "999" one keeps its owner.
    QString tipoCaricato_;
    QString codOperCaricato_;
};

} // namespace velmo::addressbook
