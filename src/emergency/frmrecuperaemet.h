#pragma once
// "FrmRecuperaEmeT" ("Recupero Protocolli Emergenza (Da Registro Telematico)"): the
// transcription of the registrations of one session of an electronic emergency register
// into the general register. The operator names the session and types its enabling code;
// the session is closed when still open, its local registrations are listed, and each is
// registered through the protocol server (code 10), its general number written back into
// the local row and its scanned images copied to the image server.
//
// A registration is transcribed once: the protocol server refuses a second one of the
// same session key and emergency number with 991 and the number it already has, which
// the form then writes back as if it had just been given. The number is written back only
// once the images are on the image server (which keeps one per registration), so a
// transcription resumed after any failure neither registers twice nor loses an image.

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"
#include "registration/gestoricondivisi.h"

#include <memory>

namespace velmo::emergency {

inline const QString NomeFrmRecuperaEmeT = QStringLiteral("FrmRecuperaEmeT");

namespace recuperaemet {
inline const QString Titolo = QStringLiteral("Recupero Protocolli Emergenza (Da Registro Telematico)");
inline const QString MsgAnno = QStringLiteral("Inserire l'anno del registro.");
inline const QString MsgNumerico = QStringLiteral("Inserire un valore numerico.");
inline const QString MsgCodice = QStringLiteral("Inserire il codice identificativo del registro (Id della Postazione).");
inline const QString MsgSessione = QStringLiteral("Inserire il numero della sessione.");
inline const QString MsgNonAbilitato =
    QStringLiteral("Operatore non abilitato alla gestione dei dati della Sessione di Emergenza");
inline const QString MsgSessioneInesistente = QStringLiteral("La Sessione di Emergenza indicata non esiste in archivio");
inline const QString MsgChiudiSessione =
    QStringLiteral("La sessione di emergenza non è stata ancora chiusa. Premi 'SI' per chiuderla ora.");
inline const QString MsgChiusuraFallita =
    QStringLiteral("La sessione di emergenza non è stata chiusa: i suoi protocolli non possono essere recuperati.");
inline const QString StatoChiusura = QStringLiteral("ATTENDERE ... Aggiornamento Sessione di Emergenza in corso ...");
inline const QString MsgSelezionaProtocollo =
    QStringLiteral("per poter effettuare la registrazione va selezionato un protocollo dall'elenco");
inline const QString MsgOrologio = QStringLiteral(
    "Contattare il sistemista! Impossibile interagire con il server per l'acquisizione della data ed ora "
    "dell'operazione.");
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgErroreRegistrazione = QStringLiteral("Server Ole, Errore in Registrazione Protocollo ");
inline const QString MsgErroreAggiornamento = QStringLiteral("ATTENZIONE! Errore in Aggiornamento Protocollo Emergenza ...");
inline const QString MsgErroreImmagine = QStringLiteral(
    "ATTENZIONE! Errore nella operazione di copia sul server del documento acquisito da scanner.");
inline const QString MsgMittente = QStringLiteral("IL Mittente/Destinatario deve essere valido e significativo");
inline const QString MsgMittenteNumero =
    QStringLiteral("IL Mittente/Destinatario deve essere il codice numerico di un corrispondente della rubrica");
inline const QString MsgMittenteAssente = QStringLiteral("IL Mittente/Destinatario non è presente in archivio");
inline const QString MsgTipoDocumento = QStringLiteral("IL Tipo Documento deve essere valido e significativo");
inline const QString MsgTipoAssente = QStringLiteral("IL Tipo documento specificato non esiste in archivio");
inline const QString MsgSoloUscita = QStringLiteral("funzione attiva solo per protocolli in uscita");
inline const QString MsgSoloEntrata = QStringLiteral("Funzione utilizzabile solo per corrispondenza in entrata");
inline const QString MsgRiservato =
    QStringLiteral("Documento riservato. L'utente non ha le autorizzazioni necessarie per consultarlo.");
} // namespace recuperaemet

class FrmRecuperaEmeT : public ui::Form {
    Q_OBJECT
public:
    FrmRecuperaEmeT();
    ~FrmRecuperaEmeT() override;

    // Session choice.
    ui::Frame* Frame1;
    ui::TextBox* txtAnno;
    ui::TextBox* TxtCodice;
    ui::TextBox* NSessione;
    ui::TextBox* Abilitaz;
    ui::CommandButton* BtnAvvia;
    ui::ListView* LwProtEmerg;

    // The loaded registration.
    ui::PictureBox* PicCampi;
    ui::Label* LblTipoProto;
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* DataProtocollo;
    ui::TEditBox* OraProtocollo;
    ui::TEditBox* DataRicezione;
    ui::TextBox* OraRicezione;
    ui::TextBox* Sessione;
    ui::TextBox* CodiceMitDest;
    ui::CommandButton* CmdMitt;
    ui::TextBox* txtMDNuovo;
    ui::Label* DescMitDest;
    ui::TextBox* CodTipoDoc;
    ui::Label* DescTipoDoc;
    ui::TextBox* Oggetto;
    ui::TextBox* DestMultipli;
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::TextBox* ProtoGenerale;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};
    ui::ListBox* ListDecod;

    // Links panel.
    ui::PictureBox* PicCollegati;
    ui::Label* Label4;
    ui::ListView* LWCollegati;
    ui::Frame* Frame3;
    ui::TextBox* T0;
    ui::TextBox* T1;
    ui::TextBox* T2;
    ui::TextBox* T3;
    ui::TextBox* T4;
    ui::TextBox* T5;
    ui::TextBox* T6;
    ui::TextBox* T7;
    ui::TextBox* T10;
    ui::Label* Label7;
    ui::CommandButton* CmdDoc;
    ui::CommandButton* CmdCancella;
    ui::CommandButton* CmdNCollega;
    ui::CommandButton* CmdEsci;

    void ELABORATBAR(const QString& key) override;
    // The links window calls this back after storing a link (index 0 reloads the panel).
    Q_INVOKABLE void btnTB_Click(int index);
    bool ChiudiSessione();
    bool Ctrl_Formale();
    void SvuotaCampi();
    void RiempiCampiEmergenza(const QString& numero, const QString& tipo);
    void AggiornaSESSIONE() {}

    void BtnAvvia_Click();
    void LwProtEmerg_Click();
    void CmdEsci_Click();
    void CmdCancella_Click();
    void CmdDoc_Click();
    void CmdMitt_Click();
    void CmdNCollega_Click();
    void LWCollegati_DblClick();
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodTipoDoc_DblClick();
    void txtMDNuovo_KeyPress(int& keyAscii);
    void txtMDNuovo_DblClick();
    void TxtCodice_KeyPress(int& keyAscii);
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();

    // The loaded local row (positions of Tab_ProtocolloEmergenza), Empty before a load.
    const Variant& rigaEmergenza() const { return mRigaEmergenza; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void costruisci();
    void collega();
    registration::FinestraRegistrazione finestra();
    bool CaricaFlex1();
    void Registra();
    void Variazione();
    void Annulla();
    void AbilitaBtn(const QString& indici);
    void applicaTasti(const QString& tasti, bool scriviBarra = true);
    QString tipo() const;
    // The session's key fields as typed values: year and session as numbers.
    struct SessioneScelta {
        QString anno, codice, progr;
    };
    SessioneScelta sessioneScelta() const;
    // Writes the general number into the local row; false when the write failed.
    bool scriviGenerale(const QString& generale);
    // Copies the local images to the image server; false after a failure (told).
    bool copiaImmagini(const QString& generale);

    Variant mRigaEmergenza;
    QString TestoSQL;
    Variant RisultatoQuery;
    Variant EsitoUpdate;
    bool primaAttivazione_ = false;
    std::unique_ptr<core::ListaDecodifica> decodifica_;
};

} // namespace velmo::emergency
