#pragma once
// "FrmFiltroRProt" ("Ricerca Protocolli"): the main search of the register. A criteria
// panel (number, emergency number, date, correspondent, document type, subject, type,
// department, office, rows to show) lists the registrations of the operator's area that
// the operator's level lets them see, newest number first, private ones masked; a double
// click opens the read-only detail of one of them with its dossiers, iter, further
// recipients, cancellation details and the windows that show more of it. Every menu
// choice opens a further instance. It reads only, through the generic data server.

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

namespace velmo::search {

inline const QString NomeFrmFiltroRProt = QStringLiteral("FrmFiltroRProt");

namespace filtrorprot {
inline const QString Titolo = QStringLiteral("Ricerca Protocolli");
inline const QString TastiCaricata = QStringLiteral("ESCI;CERCA");
inline const QString TastiRicerca = QStringLiteral("ESCI;CERCA;STAMPA");
inline const QString TastiDettaglio = QStringLiteral("ESCI;ANNULLA;PRECEDENTE;SUCCESSIVO");
inline const QString MsgUltimo = QStringLiteral(
    "Non è possibile scorrere ulteriormente la lista. Il protocollo visualizzato è l'ultimo dell'elenco selezionato.");
inline const QString MsgPrimo = QStringLiteral(
    "Non è possibile scorrere ulteriormente la lista. Il protocollo visualizzato è il primo dell'elenco selezionato.");
inline const QString MsgRiservati =
    QStringLiteral("Documenti riservati. L'utente non ha le autorizzazioni necessarie per consultarli.");
inline const QString TitoloStampa = QStringLiteral("Stampa Elenco Documenti Protocollati");
inline const QString Attivo = QStringLiteral("A T T I V O");
inline const QString Cancellato = QStringLiteral("C A N C E L L A T O");
inline const QString TagAllegati = QStringLiteral("FRMFILTRORPROT");
} // namespace filtrorprot

class FrmFiltroRProt : public ui::Form {
    Q_OBJECT

public:
    FrmFiltroRProt();

    // The criteria panel with the result list.
    ui::PictureBox* PicCampi;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::TextBox* txtAnno;
    ui::TextBox* TxtNumero;
    ui::TextBox* TxtNumEme;
    ui::ControlArray<ui::ComboBox> cmbOperatori{QStringLiteral("cmbOperatori")};
    ui::TEditBox* DataProtocollo;
    ui::TextBox* CodiceMitDest;
    ui::ComboBox* CodTipoDoc;
    ui::TextBox* Oggetto;
    ui::ControlArray<ui::CheckBox> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::ComboBox* Dip;
    ui::ComboBox* Uff;
    ui::ComboBox* Combo1;
    ui::Label* Label6;
    ui::ListView* LwProtocolli;

    // The detail panel.
    ui::PictureBox* Picture1;
    ui::Frame* FrP1;
    ui::Frame* FrP2;
    ui::ControlArray<ui::OptionButton> OptTipoProtoc{QStringLiteral("OptTipoProtoc")};
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* TxtDataP;
    ui::Label* StatoProto;
    ui::Label* DescMitDest;
    ui::TextBox* TxtCodInte;
    ui::Label* DescTipoDoc;
    ui::TextArea* OggettoX;
    ui::CheckBox* SoggP;
    ui::TEditBox* TxtDataR;
    ui::TextBox* OraRicezione;
    ui::Label* DescSedeRic;
    ui::Label* DescUfficio;
    ui::Label* DescOperatore;
    ui::TextArea* Annotazioni;
    ui::Frame* Frame4;
    ui::Label* Label3;
    ui::TextBox* Text1;
    ui::TEditBox* Text2;
    ui::TextBox* TxtNEme;
    ui::TextBox* TxtREme;
    ui::CommandButton* CmdAltri;
    ui::Frame* Frame2;
    ui::ListView* LWClassifica;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};
    ui::ListView* lswIter;
    ui::ListBox* ListDEST;
    // The cancellation details.
    ui::Frame* FraCancellazione;
    ui::TextBox* Text3;
    ui::TextBox* TxtOpeCanc;
    ui::Label* DescMotivoCanc;
    ui::TextBox* TxtNoteCanc;
    ui::CommandButton* Command1;

    QSize sizeHint() const override;

    void ELABORATBAR(const QString& key) override;
    void AvviaRicerca();
    void Riempi_Combo_Base();
    void SvuotaCampi();
    void RiempiCampi();
    void Carica_Fascicoli();
    void Carica_Iter();
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento);

    void Dip_Click();
    void StatoProto_Click();
    void Command1_Click();
    void LwProtocolli_DblClick();
    void LwProtocolli_ItemCheck(ui::ListItem* item);
    void LwProtocolli_ColumnClick(ui::ColumnHeader* header);
    void btnTB_Click(int index);
    void CmdAltri_Click();

    // The last statement of any read of the window, and its answer.
    const QString& testoSQL() const { return TestoSQL; }
    const Variant& datiRicerca() const { return DatiRicerca; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void costruisciCriteri();
    void costruisciPannello();
    void pubblica(const QString& tasti);
    void mostraCriteri();
    void scorri(int verso);
    void rinominaEtichette(bool dettaglio);
    Variant leggi(const QString& istruzione);
    QString tipoMostrato() const;
    bool mascherato() const;
    bool apriDalPannello(const QString& nome, const std::function<void(ui::Form&)>& prepara);

    QString TestoSQL;
    Variant DatiRicerca;
    QStringList TastiForm;
    QString ultimoTasto_;
    bool primaAttivazioneFatta_ = false;
    bool modaleAperta_ = false;
};

} // namespace velmo::search
