#pragma once
// What the two recovery windows have in common: the past-number window FrmRecuperaProto
// and the paper-register window FrmProtoManuale. Both are variants of the registration
// window: the same document fields with their code lookups and pick list, the
// classification rows, the registration window's handlers (shared with it through
// registration/gestoricondivisi), the four-button bar btnTB and the links panel.
//
// A window derives from FormRecupero, builds its header in FrP1 (and, if it has them,
// rows of its own at the top of FrP2) by calling costruisci() from its constructor, and
// answers the four questions below (new entry, key list, modification flags, stored
// number). Everything else here works the same on both windows.
//
//   class FrmProtoManuale : public FormRecupero {
//   public:
//       FrmProtoManuale() : FormRecupero("FrmProtoManuale") {
//           costruisci([this](QHBoxLayout* r) { ... r->addWidget(OptTipoProtocollo(0)); ... },
//                      [this](QGridLayout* g, int& riga) { ... paper register rows ... });
//       }
//   protected:
//       bool nuovaRegistrazione() const override { return NuovaRegistrazione; }
//       void impostaTasti(const QString& t) override { ... gBarra.TastiAttivi, TastiForm ... }
//       bool modificabile() const override { return RegistrazioneModificabile || DestinatariModificabili; }
//       QString numeroRegistrato() const override { return txtNumeroProtocollo->text(); }
//   };

#include "core/decodifica.h"
#include "registration/campidocumento.h"
#include "registration/pannellocollegati.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QStringList>

#include <functional>
#include <memory>

class QGridLayout;
class QHBoxLayout;

namespace velmo::registration {
struct FinestraRegistrazione;
}

namespace velmo::recovery {

// The caller tag both recovery windows hand to the quick correspondent window and to the
// link window.
inline const QString TagRecupero = QStringLiteral("FRMPROTOMANUALE");
// Refusal of the scanned document of a private linked registration.
inline const QString MsgRiservatoRecupero =
    QStringLiteral("Documento riservato. L'utente non ha le autorizzazioni necessarie per la sua consultazione.");

class FormRecupero : public ui::Form,
                     public registration::CampiDocumento,
                     public registration::PannelloCollegati {
    Q_OBJECT

public:
    ~FormRecupero() override;

    // ---------------------------------------------------------------- controls
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};

    // Header (each window places these in FrP1 with its own controls).
    ui::Frame* FrP1 = nullptr;
    ui::TextBox* txtNumeroProtocollo = nullptr;
    ui::ControlArray<ui::OptionButton> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::TEditBox* DataProtocollo = nullptr;

    // Document data.
    ui::Frame* FrP2 = nullptr;
    // (the document fields of CampiDocumento)

    // Classification rows.
    ui::Frame* Frame2 = nullptr;
    ui::ListView* LWClassifica = nullptr;
    ui::CommandButton* CmdNClasse = nullptr;
    ui::CommandButton* CmdElimina = nullptr;

    // On the window itself.
    ui::TextArea* Annotazioni = nullptr;
    ui::CommandButton* CmdAltri = nullptr;
    ui::ListBox* ListDecod = nullptr;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    // Links panel: the controls of PannelloCollegati.

    // ---------------------------------------------------------------- form-level values
    // The last statement and its result (the classification reload and the window's
    // own reads keep them here).
    QString TestoSQL;
    Variant Risultato;

    // ---------------------------------------------------------------- shared behaviour
    // "E" when "Entrata" is selected, else "U".
    QString tipo() const;

    // Disables the four buttons of btnTB, then enables those whose indexes are listed
    // (";"-separated; an empty text enables none).
    void AbilitaBtn(const QString& indici);
    // The type option: captions of the correspondent button, the department label and
    // the assignment button; the sender's reference for incoming, further recipients for
    // outgoing.
    virtual void OptTipoProtocollo_Click(int index);

    // Code fields and pick list.
    void CodiceMitDest_KeyPress(int& keyAscii);
    void CodTipoDoc_KeyPress(int& keyAscii);
    void CodSedeRic_KeyPress(int& keyAscii);
    void CodUfficio_KeyPress(int& keyAscii);
    void CodOperatore_KeyPress(int& keyAscii);
    void CodiceMitDest_DblClick();
    void CodTipoDoc_DblClick();
    void CodSedeRic_DblClick();
    void CodUfficio_DblClick();
    void CodOperatore_DblClick();
    void CodiceMitDest_Change();
    void CodSedeRic_Change();
    void CodUfficio_Change();
    void CodOperatore_Change();
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();
    // Runs a field's lookup as if Enter had been pressed in it.
    void cercaCodice(ui::TextBox* campo);

    // The registration window's handlers.
    void CmdAltri_Click();
    void CmdCancella_Click();
    void CmdDoc_Click();
    void CmdNClasse_Click();
    void CmdElimina_Click();
    void CmdMitt_Click();
    void CmdNCollega_Click();
    void Carica_Fascicoli();

    // The button bar (0 links panel, 1 attachments, 2 assignment, 3 scanning); index 0
    // is also called by name by the link window once it has stored a link.
    Q_INVOKABLE void btnTB_Click(int index);
    void LWCollegati_DblClick();
    void CmdEsci_Click();

    core::ListaDecodifica& decodifica() { return *decod_; }

    // Esc, whichever control has the focus, hides the pick list.
    void Form_KeyPress(int& keyAscii) override;

protected:
    explicit FormRecupero(const QString& nome);

    // Builds the window: `testata` fills the header frame FrP1 (the controls above are
    // already made, children of FrP1); `righeIniziali`, when given, adds rows of the
    // window's own at the top of FrP2's grid (columns 0 caption, 1 to 3 fields) and moves
    // `riga` past them. Call once, from the derived constructor.
    void costruisci(const std::function<void(QHBoxLayout*)>& testata,
                    const std::function<void(QGridLayout*, int&)>& righeIniziali = {});

    // True while a new registration is being entered: closed departments and offices are
    // then neither offered nor found.
    virtual bool nuovaRegistrazione() const = 0;
    // Sets gBarra.TastiAttivi and the window's own key list to `tasti`, and enables them.
    virtual void impostaTasti(const QString& tasti) = 0;
    // Either modification flag (the further recipients open editable).
    virtual bool modificabile() const { return false; }
    // The number of the registration stored from this window, empty while it does not
    // exist yet: dossier rows are written at once only under a stored number.
    virtual QString numeroRegistrato() const = 0;

    // Places the links panel over the registration frames.
    void posizionaCollegati();

    void resizeEvent(QResizeEvent* e) override;

private:
    registration::FinestraRegistrazione finestra();
    QWidget* costruisciDati(const std::function<void(QGridLayout*, int&)>& righeIniziali);
    QWidget* costruisciClassificazione();
    QWidget* costruisciBarra();
    void costruisciCollegati();
    void registraCampiCodice();
    void collega();

    std::unique_ptr<core::ListaDecodifica> decod_;
    QWidget* areaRegistrazione_ = nullptr;
    QWidget* barraPulsanti_ = nullptr;
};

} // namespace velmo::recovery
