#pragma once
// "Consultazione LOG Accessi": who opened the scanned documents and the attachments of
// the area's registrations in a period, optionally of one operator and one registration;
// one access in a detail panel, the list printed, and the document or attachment of an
// access opened again from the panel.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::operators {

inline const QString NomeFrmLogAccessi = QStringLiteral("FrmLogAccessi");
inline const QString MsgDataInizio = QStringLiteral("Indicare la data di inizio periodo di ricerca");
inline const QString MsgDataFine = QStringLiteral("Indicare la data di fine periodo di ricerca");
inline const QString MsgFormatoData = QStringLiteral("Iserire una data di formato corretto (gg/mm/aaaa).");
inline const QString MsgFineMinoreInizio =
    QStringLiteral("La data di fine periodo non  può essere minore della data di inizio periodo");
inline const QString MsgNumeroNonNumerico =
    QStringLiteral("specificare valori numerici per i campi relativi all'anno ed al numero di protocollo");
inline const QString MsgNessunAccesso =
    QStringLiteral("Non vi sono registrazioni nel file di log che soddisfino i filtri specificati.\nModificarli e riprovare.");
inline const QString MsgErroreLog = QStringLiteral(
    "Contattare il gestore della Procedura. Si è verificato un errore di lettura del file di LOG degli Accessi.");
inline const QString MsgCreazioneOleAllegato = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");

// The grid's format string: each header text followed by the blanks that size its column.
QString formatoLogAccessi();

class FrmLogAccessi : public ui::Form {
    Q_OBJECT
public:
    FrmLogAccessi();

    ui::Frame* Frame2;
    ui::Label* Label1;
    ui::TextBox* TxtDIni;
    ui::Label* Label3;
    ui::TextBox* TxtDFine;
    ui::Label* Label13;
    ui::ComboBox* CboOper;
    ui::Label* Label15;
    ui::TextBox* TxtAProto;
    ui::TextBox* TxtNumero;
    ui::CommandButton* CmdCerca;
    ui::CommandButton* CmdStampa;
    ui::CommandButton* CmdEsci;
    ui::Label* Label2;
    ui::FlexGrid* FlexAccessi;
    ui::PictureBox* Picture1;
    ui::Label* Label5;
    ui::TextBox* TxtID;
    ui::TextBox* TxtData;
    ui::TextBox* TxtUser;
    ui::TextBox* TxtPC;
    ui::TextArea* TxtMAC;
    ui::TextBox* TxtFunz;
    ui::TextBox* TxtEnte;
    ui::TextBox* TxtNProt;
    ui::TextArea* TxtAllegato;
    ui::CommandButton* CmdAllegato;
    ui::CommandButton* Command2;

    void CaricaFlex();
    void CboOper_Click();
    void CmdCerca_Click();
    void FlexAccessi_DblClick();
    void Command2_Click();
    void CmdStampa_Click();
    void CmdAllegato_Click();

    // The last statement of a search.
    const QString& ultimaIstruzione() const { return istruzione_; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void costruisci();
    void abilitaRicerca(bool on);
    void ApriAllegato();

    Variant risultato_;
    QString istruzione_;
};

} // namespace velmo::operators
