#pragma once
// "Scannerizzazione Documenti": the paper document of one registration scanned into a
// multi-page TIFF work file in tempOle (a new file, or pages appended to the image already
// stored), shown page by page, and stored as the registration's image on the image server
// (code 301) or in the local database. Opened modally by the windows that show a
// registration: they set RegistrazioneEmergenza, TxtEU, txtAnno and TxtNumero.

#include "documents/letturadocumenti.h"
#include "platform/imaging/pageview.h"
#include "platform/imaging/scanner.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <memory>

namespace velmo::documents {

inline const QString NomeFrmSCAN = QStringLiteral("FrmSCAN");

inline const QString MsgFileVuoto = QStringLiteral("il file contenente l'immagine è vuoto");
inline const QString MsgErroreServer = QStringLiteral("Server Ole, Errore in Registrazione Immagine Protocollo ");
inline const QString MsgErroreTabLocal = QStringLiteral("TabLocal, Errore in Registrazione immagine Protocollo ");
inline const QString MsgOperazioneEseguita = QStringLiteral("Operazione Correttamente Eseguita");

// For tests: at most this many pages per scan (0: until the feeder is empty). SANE's test
// scanner feeds ten sheets each time.
void limitePagineScansione(int pagine);
// The scanner chosen with "Seleziona Scanner", kept for the session ("" = the first found).
QString scannerScelto();
void impostaScannerScelto(const QString& nome);
// The choice among the workstation's scanners ("Seleziona Scanner"): the one chosen is
// kept for the session; a scanner open on another device is closed.
void SceltaScanner(QWidget* parent, imaging::Scanner& scanner);

class FrmSCAN : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool RegistrazioneEmergenza MEMBER RegistrazioneEmergenza)

public:
    FrmSCAN();
    ~FrmSCAN() override;

    // True for a registration of the local emergency register: its image is read and
    // stored only in the local database, with type "E".
    bool RegistrazioneEmergenza = false;

    // ---------------------------------------------------------------- controls
    ui::Label* Label2 = nullptr;
    ui::TextBox* TxtEU = nullptr;
    ui::TextBox* txtAnno = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::OptionButton* Option1 = nullptr;
    ui::OptionButton* Option2 = nullptr;
    ui::ControlArray<ui::CommandButton> cmdBottoni{QStringLiteral("cmdBottoni")};
    ui::Label* Label1 = nullptr;
    ui::ComboBox* Combo2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::ComboBox* Combo3 = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* lblAssistito = nullptr;
    ui::Label* lblStato = nullptr;
    imaging::PageView* ImgEdit1 = nullptr;

    // Writes the image stored for the registration (local database first, then the image
    // server) into the work file, whose path it puts in `percorso` first of all. Answers
    // (status, message, -, -): "0" read; the dispatcher's code when the local database
    // cannot be opened; "001" no server; "002" the call failed; "003" an error status;
    // "D04" not extracted; Empty when nothing is stored.
    Variant Carica_Documento(QString& percorso);
    // The local write of an image row (element 2 of the request: names and values) in one
    // transaction. Answers (status, message, ""), 0 and MsgOperazioneEseguita when stored.
    Variant RegistraImmagineProto(const Variant& richiesta);

    void cmdBottoni_Click(int index);
    void Combo2_Click();
    void Combo3_Click();

    // The work file, program folder\tempOle\ + area + register + year + number + ".tif" ("" before
    // the first activation).
    const QString& fileLavoro() const { return fileLavoro_; }

protected:
    void Form_Activate() override;

private:
    void Scansiona();
    void RegistraDocumento();
    void esci();
    bool impostazioni(imaging::Scanner& scanner);
    void sceltaScanner();
    void elencoPagine();
    // The image key's register: "E" emergency, "D" ordinary.
    QString registro() const;
    QString numero() const;

    std::unique_ptr<imaging::Scanner> ImgScan1;
    QString fileLavoro_;
    bool caricato_ = false;
};

} // namespace velmo::documents
