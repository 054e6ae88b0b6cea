/*
 * Declares the form class, its fixed texts and the toolbar key sets that go with each state of the
 * window. Its controls are public and fall into two groups, one for each panel, and its handlers
 * are public too, so they can be called without a signal. The private members hold what must
 * outlast a single call: the last statement read, the keys last published and whether the first
 * activation has taken place.
 */
#pragma once
// "FrmScadPratiche" ("Scadenzario Pratiche"): the practices assigned for competence that
// are overdue, or due within a chosen number of days, within the operator's visibility;
// the detail of one practice with its registration, assignment and iter; the button bar
// on it (links, the correspondent's other registrations, iter, documents, attachments,
// reminder e-mail, reminders); the print and the spreadsheet export of the list.

#include "platform/report/control.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmo::deadlines {

inline const QString NomeFrmScadPratiche = QStringLiteral("FrmScadPratiche");

namespace scadpratiche {
inline const QString Titolo = QStringLiteral("Scadenzario Pratiche");
// Key sets are names separated by semicolons; pubblica splits them there, and each name has to
// match one tested in ELABORATBAR or the key does nothing.
inline const QString TastiCaricata = QStringLiteral("ESCI;CERCA");
// Used as soon as a search starts and again on leaving the detail with ANNULLA.
inline const QString TastiRicerca = QStringLiteral("ESCI;CERCA;STAMPA");
// CERCA is absent, so the toolbar offers no new search that would empty the list being scrolled;
// ANNULLA leads back to it.
inline const QString TastiDettaglio = QStringLiteral("ESCI;ANNULLA;PRECEDENTE;SUCCESSIVO");
inline const QString MsgUltimo = QStringLiteral(
    "Non è possibile scorrere ulteriormente la lista. Il protocollo visualizzato è l'ultimo dell'elenco selezionato.");
inline const QString MsgPrimo = QStringLiteral(
    "Non è possibile scorrere ulteriormente la lista. Il protocollo visualizzato è il primo dell'elenco selezionato.");
inline const QString MsgRiservato = QStringLiteral(
    "Documento riservato. L'utente non ha le autorizzazioni necessarie per la sua consultazione.");
// QChar(13) is a carriage return that splits the message in two. The + operators make this a
// string built at program start, not a plain literal.
inline const QString MsgPosta = QStringLiteral("Contattare l'esperto della procedura!!! ") + QChar(13)
    + QStringLiteral("La funzione di invio della Posta non può essere utilizzata in quanto il sistema non è correttamente configurato.");
inline const QString TagAllegati = QStringLiteral("FRMFILTRORPROT");
inline const QString NomeFoglio = QStringLiteral("Protocolli in Scadenza.xls");
inline const QString MsgNomeFile = QStringLiteral("Per completare l'operazione è necessario specificare il nome del file");
inline const QString MsgFoglioCompletato = QStringLiteral("Generazione del file EXCEL completata.");
// Ends with a colon and a space so that the reason can be appended.
inline const QString MsgFoglioNonSalvato = QStringLiteral("Il file EXCEL non è stato generato: ");
} // namespace scadpratiche

class FrmScadPratiche : public ui::Form {
    Q_OBJECT

public:
    FrmScadPratiche();

    // The criteria panel with the result list.
    ui::PictureBox* PicCampi;
    // Reached by index, not by name. The indexes used by the criteria panel are 0, 1 and 6 to 9.
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::OptionButton* OptScadute;
    ui::OptionButton* OptinScad;
    // Editable, so its text has to be treated as free input.
    ui::ComboBox* cmbGG;
    ui::TextBox* CodiceMitDest;
    ui::TextBox* Oggetto;
    ui::ComboBox* Dip;
    ui::ComboBox* Uff;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::ComboBox* Combo1;
    // Each row carries twelve cells, three of them in columns of width 0, so data that is not
    // displayed can be taken from the row itself.
    ui::ListView* LwProtocolli;
    ui::Label* Label6;
    ui::CommandButton* CmdEsporta;

    // The detail panel.
    ui::PictureBox* Picture1;
    ui::Frame* FrP1;
    ui::Frame* FrP2;
    ui::ControlArray<ui::OptionButton> OptTipoProtoc{QStringLiteral("OptTipoProtoc")};
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* TxtDataP;
    ui::Label* DescMitDest;
    ui::TextBox* TxtCodInte;
    ui::TextArea* OggettoX;
    ui::TextArea* Annotazioni;
    ui::CheckBox* SoggP;
    ui::TEditBox* TxtDataR;
    ui::TextBox* OraRicezione;
    ui::Frame* Frame4;
    ui::Label* Label3;
    ui::Label* Label4;
    ui::TextBox* Text1;
    ui::TEditBox* Text2;
    ui::Label* DescTipoDoc;
    ui::Label* DescSedeRic;
    ui::Label* DescUfficio;
    ui::Label* DescOperatore;
    ui::TextBox* TxtNEme;
    ui::TextBox* TxtREme;
    ui::Frame* Frame2;
    ui::Label* UfficioComp;
    ui::TextBox* TxtUff;
    ui::Label* Label5;
    ui::Label* ScadPratica;
    ui::Label* DataAsse;
    ui::Label* NoteAsse;
    ui::CommandButton* CmdAltri;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};
    ui::ListView* lswIter;
    ui::ListBox* ListDEST;

    // Held by value, so it is created and destroyed with the window.
    report::ReportControl Report;

    QSize sizeHint() const override;

    void ELABORATBAR(const QString& key) override;
    void Riempi_Combo_Base();
    // Can be called without the toolbar: it reads the criteria from the controls and empties the
    // list itself before filling it.
    void AvviaRicerca();
    void SvuotaCampi();
    void RiempiCampi();
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento);
    void Invia_Email();
    void Registra_Sollecito();
    void StampaScaduti(const QString& titolo);

    void Dip_Click();
    void LwProtocolli_Click();
    // item may be null, in which case nothing happens.
    void LwProtocolli_ItemCheck(ui::ListItem* item);
    void LwProtocolli_ColumnClick(ui::ColumnHeader* header);
    void btnTB_Click(int index);
    void CmdAltri_Click();
    void CmdEsporta_Click();

    // The save dialog of the export; tests put an answer of their own (nullopt: cancelled).
    std::function<std::optional<QString>(const QString& proposto)> sceltaFile;

    // The last statement of any read of the window.
    const QString& testoSQL() const { return TestoSQL; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void costruisciCriteri();
    void costruisciPannello();
    // Change the keys through this method: a direct setToolbarKeys leaves mTasti behind, and the
    // next activation would bring the old set back.
    void pubblica(const QString& tasti);
    // verso is +1 or -1 and is handed on to the list scrolling; at either end of the list the
    // detail stays as it is.
    void scorri(int verso);
    // Called with false during the load and with true at each activation.
    void rinominaEtichette(bool dettaglio);
    void Carica_Iter();
    // The result is either a table of rows or a text, which is the "no rows" marker or an error.
    // Callers test haRighe first and then compare the text with NessunaRiga, as AvviaRicerca does.
    Variant leggi(const QString& istruzione);
    QString tipoMostrato() const;
    bool mascherato() const;
    QStringList colonneRiga(int i) const;
    // The answer may be empty, so the caller has to test it before using the name.
    std::optional<QString> chiediFile();

    // Overwritten by each call of leggi, including those that fill the combos, so it is not
    // necessarily the statement of the last search.
    QString TestoSQL;
    // The published keys already split; Form_Activate joins them again with semicolons.
    QStringList mTasti;
    // Belongs to the instance, so a newly created window clears its fields once more at its first
    // activation.
    bool primaAttivazioneFatta_ = false;
};

} // namespace velmo::deadlines
