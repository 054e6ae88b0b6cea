#pragma once
// "FrmProtEmail" ("Protocollazione Definitiva delle Email"): the desk at which the
// pending messages of the provisional e-mail register (Tab_ProtocEmailProvvis) become
// registrations of the protocol register, with a receipt to their sender, or are
// cancelled with a reason (frmProtEmailCanc). A chosen message is read through the image
// server into its own file under "temp" and shown in the desk's viewer as text: headers,
// the text part (an HTML part as plain text) and the names of the attached files.
//
// A message is claimed before it is registered: its row passes from "A" to "L" only when
// it is still pending, so two desks never register one message twice, and a registered
// message whose number could not be written back never shows as pending again.

#include "core/decodifica.h"
#include "documents/messaggioeml.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QSet>

#include <memory>

namespace velmo::documents {

inline const QString NomeFrmProtEmail = QStringLiteral("FrmProtEmail");

namespace protemail {
inline const QString MsgScegliDaCancellare = QStringLiteral("selezionare l'e-mail da cancellare");
inline const QString MsgNonCancellabile =
    QStringLiteral("E' stato assegnato un protocollo definitivo e non può essere cancellato");
inline const QString MsgScegliDaProtocollare = QStringLiteral("selezionare l'e-mail da protocollare definitivamente");
inline const QString MsgGiaProtocollata =
    QStringLiteral("Operazione non permessa: è stato già assegnato un protocollo definitivo alla e-mail.");
inline const QString MsgPresaAltrove = QStringLiteral(
    "Operazione non permessa: la e-mail è già stata protocollata o cancellata da un'altra postazione.");
inline const QString MsgMittente = QStringLiteral("IL Mittente/Destinatario deve essere valido e significativo");
inline const QString MsgMittenteNumero =
    QStringLiteral("IL Mittente/Destinatario deve essere il codice numerico di un corrispondente della rubrica");
inline const QString MsgTipoDocumento = QStringLiteral("IL Tipo Documento deve essere valido e significativo");
inline const QString MsgSede =
    QStringLiteral("IL Codice Sede Ricezione Documento deve essere valida e significativa");
inline const QString MsgErroreRegistrazione = QStringLiteral("Server Ole, Errore in Registrazione Protocollo ");
inline const QString MsgErroreProvvisorio =
    QStringLiteral("ATTENZIONE ! Errore in Aggiornamento Protocollo Email Provvisorio ...");
inline const QString MsgErroreLettura = QStringLiteral("Server Ole, Errore in Lettura Email ");
inline const QString MsgErroreLetturaStato = QStringLiteral("Server Ole, Errore in lettura protocollo ");
inline const QString OggettoRicevuta = QStringLiteral("Ricevuta di Email protocollata");
inline const QString CorpoRicevuta =
    QStringLiteral("Invio ricevuta di avvenuta protocollazione della EMAIL con numero di protocollo ");
// States of a provisional row.
inline const QString StatoInAttesa = QStringLiteral("A");
inline const QString StatoCancellato = QStringLiteral("C");
inline const QString StatoInLavorazione = QStringLiteral("L");
} // namespace protemail

class FrmProtEmail : public ui::Form {
    Q_OBJECT

public:
    FrmProtEmail();
    ~FrmProtEmail() override;

    ui::FlexGrid* flxProtEml;
    ui::CommandButton* cbcarica;
    ui::CommandButton* cbprotocolla;
    ui::CommandButton* cbcancella;
    ui::CommandButton* Command1;
    ui::CommandButton* Cb_chiudi;
    ui::Frame* Frame1;
    ui::PictureBox* PicCampi;
    ui::TextBox* txtNumeroProtocollo;
    ui::Label* TipoProto;
    ui::TEditBox* DataRegistrazione;
    ui::TEditBox* Txtdate;
    ui::TextBox* txtfrom;
    ui::TextBox* Txtsubj;
    ui::TextBox* txtMitNuovo;
    ui::Label* DescMit;
    ui::CommandButton* CmdMitt;
    ui::TextBox* CodTipoDoc;
    ui::Label* DescTipoDoc;
    ui::TextBox* ProtoGenerale;
    ui::TEditBox* txtDataProtocollo;
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::ListBox* ListDecod;
    ui::Label* labelaprieml;
    // The viewer of the chosen message: read-only text, nothing in it runs or loads.
    ui::TextArea* OLEOutlook;

    // Receiving site: the department of the operator's office.
    Variant CodiceSedeRicezione;

    Q_INVOKABLE void cbcarica_Click();
    Q_INVOKABLE void SvuotaCampi();
    bool Ctrl_Formale();

    void flxProtEml_RowColChange();
    void cbprotocolla_Click();
    void cbcancella_Click();
    void Command1_Click();
    void CmdMitt_Click();
    void Cb_chiudi_Click();

    void txtMitNuovo_KeyPress(int& keyAscii);
    void txtMitNuovo_DblClick();
    void txtMitNuovo_Validate(bool& cancel);
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodTipoDoc_DblClick();
    void CodTipoDoc_Validate(bool& cancel);
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();

    // The message shown in the viewer, and the files this desk staged under "temp".
    const MessaggioEml& messaggio() const { return messaggio_; }
    const QSet<QString>& fileScritti() const { return scritti_; }
    // The folder "temp" under the program folder.
    static QString cartellaTemp();

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    void costruisci();
    void collega();
    void leggiMessaggio(const QString& provvisorio, int riga);
    void cancellaFileScritti();
    // The provisional row's key filter ("Tab_Ente='..' and Tab_TipoProtocollo='E' and
    // Tab_NumeroProtocolloProvv=17"); nullopt when the shown number is not a number.
    std::optional<QString> filtroProvvisorio() const;
    bool scriviProvvisorio(const QString& filtro, const Variant& campi, long long* righe = nullptr);

    std::unique_ptr<core::ListaDecodifica> decodifica_;
    MessaggioEml messaggio_;
    QSet<QString> scritti_;
};

} // namespace velmo::documents
