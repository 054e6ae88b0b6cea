#pragma once
// "FrmStoricoScadenze" ("Storico scadenze di un documento Protocollato"): the deadline
// history of a registration, the first deadline and each postponement, and the removal
// of the last postponement through the protocol server.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::deadlines {

inline const QString NomeFrmStoricoScadenze = QStringLiteral("FrmStoricoScadenze");

namespace storico {
inline const QString ScadenzaIniziale = QStringLiteral("Scadenza iniziale");
inline const QString MsgNessuna = QStringLiteral("Non vi sono scadenze registrate per il protocollo in esame");
inline const QString MsgErrore = QStringLiteral(
    "Contattare GESTORE PROCEDURA. Si sono verificati problemi nella visualizzazioen dello storioc rinvii.");
inline const QString MsgNessunRinvio = QStringLiteral("Non vi sono rinvii da cancellare");
inline const QString MsgNonAutorizzato = QStringLiteral(
    "Il rinvio può essere cancellato solo dall'operatore che lo ha inserito o dal Responsabile del Protocollo");
} // namespace storico

class FrmStoricoScadenze : public ui::Form {
    Q_OBJECT

public:
    FrmStoricoScadenze();

    ui::TextBox* lblnumprot;
    ui::FlexGrid* FlexRinvii;
    ui::CommandButton* CmdCancella;
    ui::CommandButton* cbAnnulla;

    void CmdCancella_Click();
    void cbannulla_Click();

protected:
    void Form_Activate() override;

private:
    void carica();
};

} // namespace velmo::deadlines
