#pragma once
// "Visualizza il documento Scannerizzato": the scanned document of one registration,
// read through the image server, staged in tempOle, paged, zoomed, printed and saved.
// Opened modally by the windows that show registrations: they set RegistrazioneEmergenza,
// optionally the Tag (another area than the operator's), the caption and txtAnno,
// TxtNumero, TxtEU.

#include "documents/comandivisore.h"
#include "platform/imaging/pageview.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

class QHBoxLayout;

namespace velmo::documents {

inline const QString NomeFrmVisDocu1 = QStringLiteral("FrmVisDocu1");

inline const QString MsgCreazioneImmagini = QStringLiteral("Errore In Creazione PELDRA e/o linea non disponibile!");

class FrmVisDocu1 : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool RegistrazioneEmergenza MEMBER RegistrazioneEmergenza)

public:
    FrmVisDocu1();
    ~FrmVisDocu1() override;

    // True for the image of a registration of the emergency register.
    bool RegistrazioneEmergenza = false;

    // ---------------------------------------------------------------- controls
    ui::Label* Label2 = nullptr;
    ui::TextBox* txtAnno = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::TextBox* TxtEU = nullptr;
    ui::Label* Label7 = nullptr;
    imaging::PageView* ImgEdit1 = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::Label* Label8 = nullptr;
    ui::ComboBox* Combo1 = nullptr;
    ui::PictureBox* Frame1 = nullptr;
    ui::ControlArray<ui::CommandButton> Bottone{QStringLiteral("Bottone")};
    ui::Frame* Frame2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::ComboBox* Combo3 = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Label* LblPagina = nullptr;
    ui::Label* Label1 = nullptr;
    ui::TextBox* TxtNpag = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::TextBox* TextI = nullptr;
    ui::Label* Label5 = nullptr;
    ui::TextBox* TextF = nullptr;

    // Loads the registration's image (privacy check, code 30002, staging, unzip, first
    // display). Answers (status, message, -): "0" done (also for an empty image);
    // 2223 / 2222 refused by the privacy check; "001" no server; "002" the call failed;
    // "003" an error status; "004" no image; "D04" the archive could not be extracted.
    Variant Carica_Documento();

    void Bottone_Click(int index);
    void Combo1_Click();
    void Combo3_Click();
    void Command1_Click();

    // The staged image: tempOle\\visualizza, the operator's area and the number, ".tif".
    QString fileStaging() const;
    // The folder of the last save in this window, "" until one.
    const QString& ultimaCartella() const { return ultimaCartella_; }

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QString area() const;
    QString numero() const;
    ControlliVisore controlli();
    void salva();
    void mostraVista(bool espansa);

    bool caricato_ = false;
    QString ultimaCartella_;
};

} // namespace velmo::documents
