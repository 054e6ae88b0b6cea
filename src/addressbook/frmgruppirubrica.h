#pragma once
// "FrmGruppiRubrica" ("Gestione Gruppi Mittenti/Destinatari"): the named groups of
// correspondents of the operator's department. The operator opens a group, starts a
// new one, searches the address book for members and moves them in and out; the main
// toolbar saves ("REGISTRA") and deletes ("CANCELLA") through the protocol server
// (codes 12 and 13). The window reads through the generic data server and never
// writes a table itself.
//
// Every member of a group is shown, inactive ones and ones whose municipality is
// missing from Tab_Comuni included, so a save never drops a member the operator did
// not remove.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QStringList>

namespace velmo::addressbook {

inline const QString NomeFrmGruppiRubrica = QStringLiteral("FrmGruppiRubrica");

// Operation codes of the protocol server that store and delete a group.
constexpr int16_t OP_REGISTRA_GRUPPO_RUBRICA = 12;
constexpr int16_t OP_CANCELLA_GRUPPO_RUBRICA = 13;

namespace gruppi {
inline const QString StatoGestione = QStringLiteral("Gestione Gruppi Mittenti/Destinatari");
inline const QString StatoRaggruppamenti = QStringLiteral("Raggruppamenti Mittenti/Destinatari");
inline const QString StatoRegistrazione = QStringLiteral("REGISTRAZIONE GRUPPI MITTENTI/DESTINATARI");
inline const QString MsgStessoNome = QStringLiteral(
    "Esiste già un gruppo con lo stesso nome. Modificare il nome del gruppo e rieffettuare la registrazione.");
inline const QString MsgAlmenoUno = QStringLiteral("Inserire almeno un Mittente/Destinatario nel raggruppamento");
inline const QString MsgSvuotato = QStringLiteral(
    "Premi il bottone 'SI' se desideri cancellare il raggruppamento, altrimenti inserisci almeno un "
    "Mittente/Destinatario nella lista.");
inline const QString MsgDenominazione = QStringLiteral("Inserire la Denominazione del raggruppamento che si vuol creare !");
inline const QString MsgNomeUsato =
    QStringLiteral("Il nome del ragggruppamento è già stato utilizzato. Sostituirlo e riprovare.");
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgErroreRegistra = QStringLiteral("Server Ole, Errore in Aggiornamento Gruppi ");
inline const QString MsgErroreCancella = QStringLiteral("Server Ole, Errore in cancellazione Gruppo ");
inline const QString MsgRifiutato = QStringLiteral("Server Ole, Errore in Aggiornamento gruppi ");
inline const QString MsgConfermaCancella = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL GRUPPO CORRENTE ?");
} // namespace gruppi

// Two group names are the same name when they are equal once trimmed, without regard to
// case (as the database compares them).
bool stessoNomeGruppo(const QString& a, const QString& b);

// The parameter arrays of codes 12 and 13 (eight elements, 0 to 7).
Variant parametriRegistraGruppo(const QString& nome, const QStringList& membri, const QString& nomeCaricato,
                                bool condiviso);
Variant parametriCancellaGruppo(const QString& nomeCaricato);

class FrmGruppiRubrica : public ui::Form {
    Q_OBJECT

public:
    FrmGruppiRubrica();

    ui::Frame* Frame1;
    ui::Label* Label1;
    ui::ListView* LwNomi;
    ui::Label* Label2;
    ui::TextBox* TxtGruppo;
    ui::TextBox* TxtGruppoOld;
    ui::CheckBox* CondividChk;
    ui::Label* Label3;
    ui::ListView* LWMittenti;
    ui::CommandButton* CmdAggiungi;
    ui::CommandButton* CmdElmittente;

    // Search panel.
    ui::PictureBox* Picture1;
    ui::Label* Label4;
    ui::ComboBox* Combo1;
    ui::Label* Label5;
    ui::ComboBox* CboFiltro;
    ui::TextBox* txtNome;
    ui::CommandButton* CmdCerca;
    ui::ListView* LWSelMittenti;
    ui::CommandButton* CmdTrasferisci;
    ui::CommandButton* CmdEsci;

    bool NuovoGruppo = false;

    void ELABORATBAR(const QString& key) override;
    // The size a new window opens at in the main window.
    QSize sizeHint() const override;

    void CaricaFlex();
    void SvuotaGruppo();
    bool Ctrl_Formale();

    void LwNomi_DblClick();
    void CmdAggiungi_Click();
    void CmdCerca_Click();
    void CmdTrasferisci_Click();
    void CmdElmittente_Click();
    void CmdEsci_Click();
    void TxtGruppo_KeyPress(int& keyAscii);
    void LwNomi_ColumnClick(ui::ColumnHeader* header);
    void LWMittenti_ColumnClick(ui::ColumnHeader* header);
    void LWSelMittenti_ColumnClick(ui::ColumnHeader* header);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void pubblica(const QString& tasti);
    void registra();
    bool controllaNome();
    void chiediCancellazione();
    void cancellazione();
    void tornaInAttesa();
    void chiudiRicerca();
    void collocaRicerca();
    static void ordina(ui::ListView& lista, ui::ColumnHeader* header);

    bool primaAttivazione_ = true;
};

} // namespace velmo::addressbook
