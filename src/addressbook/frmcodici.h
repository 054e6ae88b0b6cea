#pragma once
// "frmCodici" ("Codici Applicazione"): the editor of the application code tables. The
// tree lists the tables of Tab_Tabelle; a click shows the chosen table's codes in the
// grid, read by column position; a double-click on a code opens it in the detail frame,
// "NUOVO CODICE" opens an empty one. Every read and write goes to the set "PROTOCOLLO"
// through the generic data server (writes with code 120). Its own buttons do all the
// work: the form takes no part in the main toolbar.
//
// A code still named by other rows (registrations, sessions, correspondents,
// municipalities, provinces, areas) is not deleted; nor is anything when the check
// cannot be read.

#include "addressbook/tabellecodici.h"
#include "core/usocodice.h"

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/controls/treeview.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::addressbook {

namespace codici {
inline const QString MsgCodiceVuoto = QStringLiteral("Inserire il codice dell'elemento da inserire");
inline const QString MsgCodicePresente = QStringLiteral("Il codice inserito è già presente in archivio");
inline const QString MsgDescrizioneVuota = QStringLiteral("Inserire la descrizione dell'elemento da inserire");
inline const QString MsgSoN = QStringLiteral("Inserire S o N");
inline const QString MsgValore = QStringLiteral("Inserire un valore corretto");
inline const QString MsgRegione = QStringLiteral("Selezionare una regione dall'elenco");
inline const QString MsgConferma = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?");
inline const QString MsgTipoDocumentoInUso =
    QStringLiteral("Non è possibile cancellare il tipo documento poichè in uso");
inline const QString MsgTipoUtenzaInUso = QStringLiteral("Non è possibile cancellare il tipo utenza poichè in uso");
inline const QString MsgMotivoCancellaInUso =
    QStringLiteral("Non è possibile cancellare il motivo di cancellazione poichè in uso");
inline const QString MsgMotivoRegTempInUso =
    QStringLiteral("Non è possibile cancellare il motivo della sessione di emergenza poichè in uso");
inline const QString MsgProvinciaInUso = QStringLiteral("Non è possibile cancellare la provincia poichè in uso");
inline const QString MsgRegioneInUso = QStringLiteral("Non è possibile cancellare la regione poichè in uso");
inline const QString MsgErroreLettura = core::MsgErroreLetturaUso;
inline const QString MsgTabellaNonGestita =
    QStringLiteral("La tabella non è gestita da questa finestra: nessuna modifica registrata");
inline const QString TitoloIniziale = QStringLiteral("Elenco codici della tabella:");
} // namespace codici

class frmCodici : public ui::Form {
    Q_OBJECT

public:
    frmCodici();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::TreeView* TreeView1;
    ui::Label* Label3;
    ui::FlexGrid* flxCodici;
    ui::CommandButton* CmdInsCodici;
    ui::CommandButton* CmdStampaTabella;
    ui::CommandButton* CmdEsci;
    ui::Frame* Frame2;
    ui::Label* Label4;
    ui::TextBox* Text1;
    ui::Label* Label5;
    ui::TextBox* Text2;
    ui::Label* Label6;
    ui::TextBox* Text3;
    ui::Label* Label7;
    ui::ComboBox* Combo1;
    ui::CommandButton* CmdRegistra;
    ui::CommandButton* CmdCancella;
    ui::CommandButton* CmdAnnulla;

    // True while a new code is entered.
    bool NuovoCodice = false;
    // The chosen table's name as Tab_Tabelle writes it.
    QString TabellaCorrente;
    // The chosen table's rows as Caricadati answered them (fields first).
    Variant RigheTabella;

    // Lays the grid out for the named table and fills it from the rows; for a table
    // outside the six only the row count changes.
    void CaricaFlex(const Variant& righe, const Variant& tabella);
    // Prints a grid on the default printer (orientation 1 portrait, 2 landscape).
    void StampaGriglia(ui::FlexGrid& griglia, const QString& titolo = {}, const QString& sottotitolo = {},
                       const Variant& orientamento = {});

    void TreeView1_NodeClick(ui::TreeNode* node);
    void flxCodici_DblClick();
    void CmdInsCodici_Click();
    void CmdRegistra_Click();
    void CmdCancella_Click();
    void CmdAnnulla_Click();
    void CmdStampaTabella_Click();
    void CmdEsci_Click();
    void Text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;

private:
    void CaricaAlberoTabelle();
    void CaricaRegioni();
    bool Ctrl_Formale();
    void SvuotaCampi();
    // True, with the reason shown, when registrations use the document type or when
    // that cannot be read.
    bool TipoDocumentoUsato(const QString& codice);
    // The same for a code of any of the six tables and the rows that name it.
    bool CodiceUsato(TabellaCodici tabella, const QString& codice);
    void disponiDettaglio();
    void apriDettaglio(QWidget* fuoco);
    void ricaricaTabella();
    void filtraIncollato(ui::TextBox* casella, const QString& testo);
    TabellaCodici tabella() const { return tabellaCodici(TabellaCorrente); }
};

} // namespace velmo::addressbook
