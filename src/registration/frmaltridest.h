#pragma once
// "FrmAltriDest" ("Altri destinatari del documento"): the further recipients of an
// outgoing registration. The caller fills the header (type, number, date, subject,
// principal correspondent) and the mode in Text1 ("Modificabile" or not), shows it
// modally and reads nothing back: the list is stored by the form through the protocol
// server (code 14), which replaces the stored list of the registration with it.
//
// Before storing, the list stored meanwhile is read again: when someone else changed it
// since this form loaded it, the operator is asked before it is replaced.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QStringList>

namespace velmo::registration {

// Operation code of the protocol server that stores the further recipients of a registration.
constexpr int16_t OP_REGISTRA_ALTRI_DESTINATARI = 14;

namespace altridest {
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgErroreServer = QStringLiteral("Server Ole, Errore in Aggiornamento altri destinatari ");
inline const QString MsgRifiutato = QStringLiteral("Aggiornamento degli altri destinatari non effettuato. Codice errore: ");
inline const QString MsgAggiunto = QStringLiteral("' è stato aggiunto all'elenco dei destinatari del documento.");
inline const QString MsgModificatoDaAltri = QStringLiteral(
    "L'elenco degli altri destinatari di questo protocollo è stato modificato da un altro utente "
    "dopo l'apertura della finestra.\nSostituirlo comunque con l'elenco mostrato?");
} // namespace altridest

// The parameters of code 14: (0) area, (1) type, (2) number, (3) operator, (4) the
// identifiers in list order, an array from 0 (with no element for an empty list), (5) "SI"
// when the operator works in the registry's department, otherwise "NO".
Variant parametriAltriDestinatari(const QString& tipo, const QString& numero, const QStringList& identificativi);

class FrmAltriDest : public ui::Form {
    Q_OBJECT

public:
    FrmAltriDest();

    // Header, filled by the caller.
    ui::Label* Label2;
    ui::TextBox* TxtTipoProtocollo;
    ui::TextBox* txtNumProtocollo;
    ui::Label* Label3;
    ui::TEditBox* TxtDataProtocollo;
    ui::Label* Label4;
    ui::TextBox* TxtOggetto;
    ui::Label* Label5;
    ui::TextBox* TxtCodDestP;
    ui::Label* TxtDesDestP;

    ui::Frame* Frame1;
    ui::Label* Label1;
    ui::ListView* LwAltri;
    ui::CommandButton* CmdAggiungi;
    ui::CommandButton* CmdCancella;
    ui::CommandButton* CmdRegistra;
    ui::CommandButton* CmdEsci;
    ui::TextBox* Text1;

    // Selection panel.
    ui::PictureBox* PicSel;
    ui::Label* Label6;
    ui::OptionButton* Optdestinatari;
    ui::OptionButton* OptGruppi;
    ui::Label* Label7;
    ui::ComboBox* CboFiltro;
    ui::TextBox* TxtRicerca;
    ui::CommandButton* CmdRicerca;
    ui::ListView* LwSele;
    ui::CommandButton* CmdConcatena;
    ui::CommandButton* CmdNuovo;
    ui::CommandButton* CmdEsci2;
    ui::TextBox* ID;
    ui::TextBox* Nome;
    ui::TextBox* Via;

    void CmdAggiungi_Click();
    void CmdCancella_Click();
    void CmdRegistra_Click();
    void CmdEsci_Click();
    void CmdRicerca_Click();
    void Optdestinatari_Click();
    void OptGruppi_Click();
    void LwSele_ColumnClick(ui::ColumnHeader* header);
    void CmdConcatena_Click();
    void CmdNuovo_Click();
    void CmdEsci2_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Carica_Destinatari();
    void Aggiungi_Gruppo();
    void ricerca();
    void rimuoviSpuntate(ui::ListView& lista);
    void aggiungiDestinatario(const QString& codice, const QString& nome, const QString& indirizzo);
    // Identifiers stored now for this registration, as Carica_Destinatari reads them.
    QStringList destinatariArchiviati() const;
    QStringList identificativiElenco() const;
    QString esclusione(const QString& colonnaPrincipale, const QString& colonnaElenco) const;

    bool caricato_ = false;
    // The stored list as it was loaded, sorted: compared with the stored list at the save.
    QStringList caricati_;
};

} // namespace velmo::registration
