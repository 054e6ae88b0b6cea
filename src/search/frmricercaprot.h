/*
 * Declares a form with two working areas: the criteria and result controls, and an overlay panel
 * where linked acts are edited. The overlay has its own fields, list and decoder, but takes the
 * registration it works on from lblNumeroProtocollo, StatoProto and tipoScelto. Rows read for the
 * panel are left in DatiRicerca, which later reads and writes replace, so a caller has to use them
 * before it starts another. FlagNuovo carries the state of the act being edited from the moment it
 * is loaded or cleared until Registra or Cancella reads it.
 */
#pragma once
// "FrmRicercaProt" ("Ricerca del Protocollo"): the search from which administrative acts
// are linked to registrations. A criteria panel with five code fields finds at most 500
// registrations of the operator's area that the level lets them see, marking those with
// linked acts; a click shows the registration in the same panel, read-only, with the
// windows that show more of it. The main window's item stays disabled while it is open.

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QSize>
#include <QStringList>

#include <memory>

namespace velmo::search {

inline const QString NomeFrmRicercaProt = QStringLiteral("FrmRicercaProt");

namespace ricercaprot {
inline const QString Titolo = QStringLiteral("Ricerca del Protocollo");
inline const QString TastiCriteri = QStringLiteral("ESCI;CERCA");
// Names separated by semicolons; ApriCollegati hands this list to pubblica when the panel opens.
inline const QString TastiRisultati = QStringLiteral("ESCI;ANNULLA");
inline const QString MsgRiservato =
    QStringLiteral("Documento riservato. L'utente non ha le abilitazioni necessarie per consultarlo.");
} // namespace ricercaprot

class FrmRicercaProt : public ui::Form {
    Q_OBJECT

public:
    FrmRicercaProt();
    QSize sizeHint() const override;

    ui::PictureBox* PicCampi;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::ControlArray<ui::OptionButton> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::ControlArray<ui::ComboBox> cmbOperatori{QStringLiteral("cmbOperatori")};
    ui::TEditBox* DataProtocollo;
    ui::TEditBox* DataRicezione;
    ui::TextBox* OraRicezione;
    ui::TextBox* CodiceMitDest;
    ui::Label* DescMitDest;
    ui::TextBox* CodTipoDoc;
    ui::Label* DescTipoDoc;
    ui::TextBox* Oggetto;
    ui::TextBox* CodSedeRic;
    ui::Label* DescSedeRic;
    ui::TextBox* CodUfficio;
    ui::Label* DescUfficio;
    ui::TextBox* CodOperatore;
    ui::Label* DescOperatore;
    // Its caption is the registration number with which the panel reads, checks and writes linked
    // acts.
    ui::Label* lblNumeroProtocollo;
    // A caption that starts with a capital C means cancelled; cancellato() relies on it.
    ui::Label* StatoProto;
    ui::ListView* LwProtocolli;
    ui::ListBox* ListDecod;
    ui::ListView* lswIter;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    // The linking panel of administrative acts, laid over the window.
    ui::PictureBox* PicCollegati;
    ui::Label* Label4;
    ui::ListView* LWCollegati;
    ui::Frame* Frame3;
    ui::Label* Label10;
    ui::TextBox* C_CodTipoDoc;
    ui::Label* C_DescTipoDoc;
    ui::TextBox* NumeroDoc;
    ui::TextBox* DataDoc;
    ui::TextBox* c_Cod_Dipart;
    ui::Label* c_descdipart;
    ui::TextBox* C_CodUfficio;
    ui::Label* C_DescUfficio;
    ui::TextArea* C_Oggetto;
    ui::TextArea* Annotazioni;
    // Works as state, not just as display: NUOVO makes Registra add a row, NO makes it rewrite the
    // loaded one.
    ui::Label* FlagNuovo;
    // One list serves the three code fields of the panel; its tag tells which of them it is open
    // for.
    ui::ListBox* ListDecod1;
    // Indexed by the enum below, so Bottoni(Registra) is the button with index 0.
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};

    void ELABORATBAR(const QString& key) override;
    void AvviaRicerca();
    void SvuotaCampi();
    void RiempiCampi();
    void Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento);
    void AbilitaBtn(const QString& indici);

    void OptTipoProtocollo_Click(int index);
    void LwProtocolli_Click();
    void LwProtocolli_ItemCheck(ui::ListItem* item);
    void LwProtocolli_ColumnClick(ui::ColumnHeader* header);
    void btnTB_Click(int index);
    // The code fields: Enter (13) looks the typed text up.
    void CodiceMitDest_KeyPress(int& keyAscii);
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodSedeRic_KeyPress(int& keyAscii);
    void CodUfficio_KeyPress(int& keyAscii);
    void CodOperatore_KeyPress(int& keyAscii);
    void ListDecod_DblClick();
    void ListDecod_LostFocus();

    // The linking panel.
    enum { Registra = 0, Cancella = 1, Esci = 2, Nuovo = 3 };
    void ApriCollegati();
    void Bottoni_Click(int index);
    // Returns false after showing the collected messages when the act cannot be recorded. It also
    // refreshes the department and office names.
    bool Ctrl_Formale();
    void LWCollegati_DblClick();
    void LWCollegati_ColumnClick(ui::ColumnHeader* header);
    void C_CodTipoDoc_KeyPress(int& keyAscii);
    void C_CodUfficio_KeyPress(int& keyAscii);
    void c_Cod_Dipart_KeyPress(int& keyAscii);
    void c_Cod_Dipart_Change();
    void C_CodUfficio_Change();
    void ListDecod1_DblClick();
    void ListDecod1_LostFocus();

    const QString& testoSQL() const { return TestoSQL; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyPress(int& keyAscii) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void costruisci();
    void costruisciCollegati();
    void chiudiCollegati();
    bool cancellato() const;
    void svuotaAtto();
    // Takes 51 for the act type, 52 for the office and 53 for the department, the same numbers
    // under which the fields are registered in decodAtti_.
    void cercaAtto(int membro);
    void pubblica(const QString& tasti);
    void salvaCriteri();
    void ripristinaCriteri();
    void mostraDettaglio(bool dettaglio);
    void cerca(int membro);
    void rinominaEtichette();
    Variant leggi(const QString& istruzione);
    QString tipoScelto() const;

    std::unique_ptr<core::ListaDecodifica> decod_;
    // Created in costruisciCollegati, so it must not be used before that has run.
    std::unique_ptr<core::ListaDecodifica> decodAtti_;
    QString TestoSQL;
    // Holds the rows of a read or the reply of a write, so its shape varies: rows have two
    // dimensions, a reply is a plain list with the status first.
    Variant DatiRicerca;
    QStringList TastiForm;
    bool primaAttivazioneFatta_ = false;
    // True when the last Registra added an act, false when it rewrote one.
    bool modificaAtti_ = false;
};

} // namespace velmo::search
