#pragma once
// "FrmProtPreced" ("Elenco Protocolli"): the registrations of one correspondent in a
// period, and a read-only detail of the one double-clicked, with its dossiers, its
// scanned documents, attachments and links. Opened modally by several forms, each of
// which hands over its own statement in QueryElenco.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QDate>

namespace velmo::maintenance {

inline const QString NomeFrmProtPreced = QStringLiteral("FrmProtPreced");

namespace protpreced {
inline const QString MsgDataInizio = QStringLiteral("inserire correttamente la data di inizio ricerca");
inline const QString MsgDataFine = QStringLiteral("inserire correttamente la data di fine ricerca");
inline const QString MsgFinePrimaInizio =
    QStringLiteral("la data di fine ricerca non può essere minore della data iniziale");
inline const QString MsgSelezionare =
    QStringLiteral("prima di richiedere la funzione selezionare un protocollo dall'elenco");
inline const QString MsgRiservato =
    QStringLiteral("Documento riservato. L'utente non ha le autorizzazioni necessarie per consultarlo.");
// "Il Protocollo " + type + number + " risulta cancellato !"
QString msgCancellato(const QString& tipo, const QString& numero);
} // namespace protpreced

// The caller's statement with the period's condition put in front of its ORDER BY (or
// at its end when it has none). ORDER BY is found as a keyword, in any case, outside
// quoted texts. The dates are written month first between "#".
QString istruzioneElenco(const QString& queryElenco, const QDate& inizio, const QDate& fine);

class FrmProtPreced : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString QueryElenco MEMBER QueryElenco)
    // Names some openers give the same statement.
    Q_PROPERTY(QString SqlProtocolli MEMBER QueryElenco)
    Q_PROPERTY(QString SQLPrecedenti MEMBER QueryElenco)
    Q_PROPERTY(QString QueryPrecedenti MEMBER QueryElenco)
    Q_PROPERTY(QString TestoAggiuntivo MEMBER TestoAggiuntivo)

public:
    FrmProtPreced();

    // Set by the caller before the form is shown: the correspondent's registrations,
    // columns type, number, protocol date, receipt date, subject, privacy flag.
    QString QueryElenco;
    QString TestoAggiuntivo;
    Variant DatiElenco;

    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::CommandButton* Command1;
    ui::ListView* LwPrecedenti;

    ui::PictureBox* PicCampi;
    ui::TextBox* TxtTipo;
    ui::TextBox* txtNumeroProtocollo;
    ui::Label* StatoProto;
    ui::TEditBox* DataProtocollo;
    ui::TEditBox* DataRegistrazione;
    ui::TEditBox* DataRicezione;
    ui::TextBox* ProtMittente;
    ui::TEditBox* DProtMittente;
    ui::TextBox* CodTipoDoc;
    ui::Label* DescTipoDoc;
    ui::TextBox* CodiceMitDest;
    ui::Label* DescMitDest;
    ui::TextArea* Oggetto;
    ui::TextArea* Annotazioni;
    ui::ListView* LWClassifica;

    ui::CommandButton* CmdAllegati;
    ui::CommandButton* cmdDocum;
    ui::CommandButton* cmdCollega;
    ui::CommandButton* cmdEsci;

    void Carica_Elenco();
    void Carica_Fascicoli();
    void Command1_Click();
    void LwPrecedenti_DblClick();
    void cmdCollega_Click();
    void cmdDocum_Click();
    void CmdAllegati_Click();
    void CmdEsci_Click();
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodiceMitDest_KeyPress(int& keyAscii);

protected:
    void Form_Activate() override;

private:
    // A registration is shown and its documents may be opened; a private one is refused
    // with its message.
    bool consultabile() const;

    bool caricato_ = false;
};

} // namespace velmo::maintenance
