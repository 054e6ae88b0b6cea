#pragma once
// "Visualizza il documento Scannerizzato" of a former body's archive: the scanned document
// of one registration, read through the former bodies' archive server after the
// operator's profile on that body's system, staged in tempOle, paged, zoomed, printed
// and saved. Opened modally by the archive search, which sets PercorsoDocumenti,
// ProtocolloEmergenza, the caption and txtAnno, TxtNumero, TxtEU.

#include "core/records.h"
#include "documents/comandivisore.h"
#include "documents/letturadocumenti.h"
#include "history/archiviostorico.h"
#include "platform/imaging/pageview.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::history {

using documents::MsgCreazioneOle;
using documents::MsgDecompressione;
using documents::MsgErroreAbilitazioni;
using documents::MsgProtocolloPrivacy;
using documents::MsgScritturaStaging;

inline const QString NomeFrmVisDocSto = QStringLiteral("FrmVisDocSto");
inline const QString CaptionVisDocSto = QStringLiteral("Visualizza il documento Scannerizzato");
inline const QString MsgCreazionePeldra = QStringLiteral("Errore In Creazione PELDRA e/o linea non disponibile!");
inline const QString MsgOperatoreInesistente =
    QStringLiteral("Operatore inesistente o non abilitato alla procedura del vecchio Ente ");
inline const QString MsgOperatoreNonAttivo = QStringLiteral("Codice Operatore non attivo sulla procedura del vecchio Ente ");
inline const QString MsgChiamataImmagine = QStringLiteral("Server Ole, Errore in Lettura immagine ");
inline const QString MsgStatoImmagine = QStringLiteral("Server Ole, Errore in lettura immagine ");
inline const QString MsgErroreLetturaImmagine = QStringLiteral("Errore nella lettura dell'immagine del documento.  RC = ");
inline const QString MsgImmagineAssente = QStringLiteral("Immagine del documento non presente in Archivio.");


class FrmVisDocSto : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString PercorsoDocumenti MEMBER PercorsoDocumenti)
    Q_PROPERTY(bool ProtocolloEmergenza MEMBER ProtocolloEmergenza)

public:
    FrmVisDocSto();
    ~FrmVisDocSto() override;

    // The documents folder of the opener; kept, read nowhere.
    QString PercorsoDocumenti;
    // True for an emergency registration: its images are those of type "E".
    bool ProtocolloEmergenza = false;

    // ---------------------------------------------------------------- controls
    ui::Label* Label2 = nullptr;
    ui::TextBox* TxtEU = nullptr;
    ui::TextBox* txtAnno = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::Label* Label7 = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::Label* Label8 = nullptr;
    ui::ComboBox* Combo1 = nullptr;
    imaging::PageView* ImgEdit1 = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::Frame* Frame2 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::TextBox* TxtNpag = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Label* LblPagina = nullptr;
    ui::Label* Label3 = nullptr;
    ui::ComboBox* Combo3 = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::TextBox* TextI = nullptr;
    ui::Label* Label5 = nullptr;
    ui::TextBox* TextF = nullptr;
    ui::ControlArray<ui::CommandButton> Bottone{QStringLiteral("Bottone")};

    // Loads the document (privacy query, image read, staging, unzip, display). Answers
    // (code, text, -): 0 shown; "0" "Operazione OK" for fewer than two bytes; "1" no
    // image; any other code a failure with its text. Empty when the operator left the
    // procedure in the fatal-error dialog.
    Variant Carica_Documento();
    // Reads the operator's profile on the former body's system into OperatoreStorico, or
    // tells why it cannot and leaves it as it was.
    void Carica_ProfiloOperatore();

    void Bottone_Click(int index);
    void Combo1_Click();
    void Combo3_Click();
    void Command1_Click();
    void Form_Resize();

    const core::DatiOperatore& operatoreStorico() const { return OperatoreStorico; }
    // The staging folder of the former bodies' images (created when missing).
    static QString cartellaStaging();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    documents::ControlliVisore controlli();
    Variant leggiImmagine(const QString& set, const QString& numero);

    core::DatiOperatore OperatoreStorico;
    bool GiaCaricato = false;
};

} // namespace velmo::history
