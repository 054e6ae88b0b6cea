/*
 * Declares the reminder form together with its window title, its prompts and the name under which
 * registrazioni.cpp registers it. The widgets and click handlers are public, while the filter, the
 * field values and the button states sit behind private helpers. Besides the widgets, a single
 * Variant is the only data member declared.
 */
#pragma once
// "FrmSollecito" ("Registrazione Sollecito"): the reminders of a late practice, each a
// contact with the office that has it in charge (day, person reached, answer), listed,
// added, changed and deleted through the generic data server.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <optional>

namespace velmo::deadlines {

// An inline variable, so every unit that includes this header shares the same string;
// registraFormScadenze uses it as the registry key.
inline const QString NomeFrmSollecito = QStringLiteral("FrmSollecito");

namespace sollecito {
inline const QString Titolo = QStringLiteral("Registrazione Sollecito");
inline const QString MsgData = QStringLiteral("inserire la data in cui si è contattato il referente dell'ufficio");
// Together with the next text this describes a closed window for the contact date: not after today
// and not before the last reminder, both ends allowed.
inline const QString MsgFutura = QStringLiteral("la data inserita non può essere maggiore della data corrente");
inline const QString MsgPrecedente =
    QStringLiteral("la data inserita non può essere minore della data dell'ultimo sollecito inserito.");
inline const QString MsgPersona = QStringLiteral("inserire il nominativo della persona contattata");
inline const QString MsgRisposta = QStringLiteral("inserire la risposta della persona contattata");
inline const QString Conferma = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL SOLLECITO CORRENTE ?");
inline const QString MsgCancellazione =
    QStringLiteral("Contattare esperto procedura. Cancellazione Sollecito non effettuata");
} // namespace sollecito

class FrmSollecito : public ui::Form {
    Q_OBJECT

public:
    FrmSollecito();

    // The widget pointers have no initialisers, so none may be used before the constructor has
    // assigned it.
    ui::TextBox* NProto;
    ui::TextArea* CodDest;
    ui::ListView* LwSolleciti;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* TxtData;
    ui::TextBox* TxtCF;
    ui::TextArea* TxtRisposta;
    ui::CommandButton* CmdNuovo;
    ui::CommandButton* CmdRegistra;
    ui::CommandButton* CmdCancella;
    ui::CommandButton* CmdAnnulla;
    ui::CommandButton* CmdEsci;

    void CaricaFlex();
    bool Ctrl_Formale();
    void CmdNuovo_Click();
    void CmdRegistra_Click();
    void CmdCancella_Click();
    void CmdAnnulla_Click();
    void CmdEsci_Click();
    void LwSolleciti_DblClick();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void svuota();
    // The first four flags must be stated in each call; annulla is optional, so a caller can also
    // pass std::nullopt, distinct from both true and false.
    void stato(bool pannello, bool nuovo, bool registra, bool cancella, std::optional<bool> annulla);
    Variant campi() const;
    QString filtro() const;

    Variant Solleciti;
};

} // namespace velmo::deadlines
