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
    ui::Label* lblNumeroProtocollo;
    ui::Label* StatoProto;
    ui::ListView* LwProtocolli;
    ui::ListBox* ListDecod;
    ui::ListView* lswIter;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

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

    const QString& testoSQL() const { return TestoSQL; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void costruisci();
    void pubblica(const QString& tasti);
    void salvaCriteri();
    void ripristinaCriteri();
    void mostraDettaglio(bool dettaglio);
    void cerca(int membro);
    void rinominaEtichette();
    Variant leggi(const QString& istruzione);
    QString tipoScelto() const;

    std::unique_ptr<core::ListaDecodifica> decod_;
    QString TestoSQL;
    Variant DatiRicerca;
    QStringList TastiForm;
    bool primaAttivazioneFatta_ = false;
    bool modificaAtti_ = false;
};

} // namespace velmo::search
