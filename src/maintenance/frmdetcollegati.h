#pragma once
// "Elenco protocolli collegati": the registrations linked to one registration, read-only,
// with the detail and the dossiers of the one double-clicked and its scanned document.
// Opened modally by the search, iter, dossier, deadline and history windows, which set
// ProtocolloSelezionato (type, "-" and number) and OggettoSelezionato first, and the Tag
// when they read another area than the operator's.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::maintenance {

inline const QString NomeFrmDetCollegati = QStringLiteral("FrmDetCollegati");

inline const QString MsgDocumentoNonAbilitato = QStringLiteral("Operatore non abilitato a visualizzare il documento.");

class FrmDetCollegati : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString ProtocolloSelezionato MEMBER ProtocolloSelezionato)
    Q_PROPERTY(QString OggettoSelezionato MEMBER OggettoSelezionato)
    // The same two values under the names some callers give them.
    Q_PROPERTY(QString ProtocolloScelto MEMBER ProtocolloSelezionato)
    Q_PROPERTY(QString OggettoScelto MEMBER OggettoSelezionato)
    Q_PROPERTY(QString OggettoProtocollo MEMBER OggettoSelezionato)

public:
    FrmDetCollegati();
    ~FrmDetCollegati() override;

    // Type, "-" and the 11-character number of the registration whose links are listed.
    QString ProtocolloSelezionato;
    // Its subject, shown as a heading.
    QString OggettoSelezionato;

    // ---------------------------------------------------------------- controls
    ui::Label* Label4 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::ListView* LWCollegati = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::TextBox* T0 = nullptr;
    ui::TextBox* T1 = nullptr;
    ui::TextBox* T2 = nullptr;
    ui::TextBox* T3 = nullptr;
    ui::TextBox* T4 = nullptr;
    ui::TextArea* T5 = nullptr;
    ui::TextBox* T6 = nullptr;
    ui::TextBox* T7 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Label* Label7 = nullptr;
    ui::Label* Label8 = nullptr;
    ui::Label* Label9 = nullptr;
    ui::Label* Label10 = nullptr;
    ui::Label* Label14 = nullptr;
    ui::ListView* LWClassifica = nullptr;
    ui::CommandButton* CmdDoc = nullptr;
    ui::CommandButton* CmdEsci = nullptr;

    // ---------------------------------------------------------------- state
    QString TestoSQL;
    Variant Risultato;
    int ContatoreRighe = 0;

    void Carica_Fascicoli();
    void LWCollegati_DblClick();
    void CmdDoc_Click();
    void CmdEsci_Click();

    // The area every read uses: the Tag when set, else the operator's.
    QString area() const;

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace velmo::maintenance
