#pragma once
// "FrmComuni" ("Gestione Tabella Comuni"): the municipalities of one province at a time.
// The province combo starts on the installation's home province ("XK", else the first);
// a double-click on a municipality opens it for a change, "NUOVO" starts one in the
// chosen province. Keys arrive from the main toolbar through ELABORATBAR; every read and
// write goes to the set "PROTOCOLLO" through the generic data server.
//
// The code of a municipality that exists is read-only, so a change never lands on
// another row; a change whose row another workstation removed meanwhile is reported.
// A new municipality needs its code; one still named by correspondents, areas,
// departments or offices is not deleted.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::addressbook {

namespace comuni {
inline const QString Stato = QStringLiteral("GESTIONE TABELLA COMUNI");
inline const QString StatoRegistrazione = QStringLiteral("OPERAZIONI DI REGISTRAZIONE IN CORSO ... ATTENDERE ...");
inline const QString StatoRiuscito = QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE");
inline const QString StatoFallito = QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE");
inline const QString MsgDenominazione = QStringLiteral("ATTENZIONE ! Denominazione Comune VUOTA !");
inline const QString MsgProvincia = QStringLiteral("ATTENZIONE ! Provincia di Apartenenza Vuota o Errata!");
inline const QString MsgCodice = QStringLiteral("ATTENZIONE ! Codice Comune VUOTO !");
inline const QString MsgInUso = QStringLiteral("Non è possibile cancellare il comune poichè in uso");
inline const QString MsgScrittura = QStringLiteral("Errore In Scrittura Dati Comuni : ");
inline const QString MsgConferma = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL COMUNE CORRENTE ?");
inline const QString MsgCancellazione = QStringLiteral("ATTENZIONE ! Cancellazione Comuni NON ANDATA A BUON FINE! ");
inline const QString MsgNonPresente =
    QStringLiteral("ATTENZIONE ! Il comune non è più presente in archivio: è stato cancellato da un'altra postazione.");
inline const QString ProvinciaPredefinita = QStringLiteral("XK");
} // namespace comuni

class FrmComuni : public ui::Form {
    Q_OBJECT

public:
    FrmComuni();

    ui::Label* Label1;
    ui::ComboBox* CmbProv;
    ui::Label* Label2;
    ui::FlexGrid* flxComuni;
    ui::Frame* Frame1;
    ui::Label* Label3;
    ui::TextBox* CodiceInterno;
    ui::Label* Label4;
    ui::TextBox* Denominazione;
    ui::Label* Label5;
    ui::TextBox* txtProv;
    ui::Label* Label6;
    ui::TextBox* txtCodxCF;
    ui::Label* Label7;
    ui::TextBox* txtCAP;
    ui::Label* Label8;
    ui::TextBox* txtStato;
    ui::Label* Label9;
    ui::TextBox* TxtPrefTel;
    ui::TextBox* ProvFiltro;

    // "ESCI", "NUOVO", "ANNULLA", "CANCELLA", "REGISTRA", "VARIAZIONE"; others do nothing.
    void ELABORATBAR(const QString& key) override;

    void CmbProv_Click();
    void flxComuni_DblClick();

    bool nuovoComune() const { return nuovo_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    void Carica_Comuni();
    bool ControllaComune();
    void SvuotaCampiComune();
    void BloccaCampi(bool bloccati);
    void Nuovo();
    void Variazione();
    void Registra();
    void Cancella();
    void Annulla();
    void svuotaDettaglio();
    bool esiste(const QString& codice);

    bool nuovo_ = false;
    bool primaAttivazione_ = true;
};

} // namespace velmo::addressbook
