// The emergency frame of the login form: the enabling code of an emergency session logs
// the fixed emergency operator in, without rights applied.
#include "shell/pswmask.h"

#include "core/records.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/accesso.h"
#include "shell/avvio.h"
#include "shell/codiceabilitazione.h"
#include "shell/guardia.h"
#include "shell/mdimenu.h"
#include "shell/sfondo.h"

#include <QPalette>

namespace velmo::shell {

using namespace core;

// Swaps the login panel for the emergency frame, with the current year proposed and the session
// and register fields empty. OK stays disabled until Abilitaz_Change sees a code that is not
// blank.
void PSWMask::cmdEmergenza_Click()
{
    Guardia(objectName(), QStringLiteral("cmdEmergenza_Click"), [&] {
        pannelloLogin_->hide();
        FrameAbil->show();
        AnnoR->setText(QString::number(vb::Year(vb::Now())));
        IDS->clear();
        IdR->clear();
        QPalette p = Abilitaz->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
        Abilitaz->setPalette(p);
        cmdOkAbil->setEnabled(false);
        fuoco(AnnoR);
    });
}

// Goes back to the normal login. The count of codes tried is kept, so leaving and reopening the
// frame gives no new attempts.
void PSWMask::cmdEsciAbil_Click()
{
    Guardia(objectName(), QStringLiteral("cmdEsciAbil_Click"), [&] {
        FrameAbil->hide();
        pannelloLogin_->show();
    });
}

void PSWMask::Abilitaz_Change()
{
    cmdOkAbil->setEnabled(!vb::Trim(Abilitaz->text()).isEmpty());
}

// Checks the fields in the order they are shown, then the code, then logs in. An empty or
// non-numeric field is refused before the counter, so it costs no attempt.
void PSWMask::cmdOkAbil_Click()
{
    bool esaurito = false;
    Guardia(objectName(), QStringLiteral("cmdOkAbil_Click"), [&] {
        // Returns nothing, so "return rifiuta(...)" shows the message, moves to the field at fault
        // and leaves the guarded body in one statement.
        auto rifiuta = [&](const QString& messaggio, QWidget* campo) {
            ui::msgBox(messaggio, ui::Buttons::Ok);
            fuoco(campo);
        };
        if (vb::Trim(AnnoR->text()).isEmpty())
            return rifiuta(MsgAnnoRegistro, AnnoR);
        if (!vb::IsNumeric(Variant(AnnoR->text())))
            return rifiuta(MsgValoreNumerico, AnnoR);
        if (vb::Trim(IdR->text()).isEmpty())
            return rifiuta(MsgCodiceRegistro, IdR);
        if (vb::Trim(IDS->text()).isEmpty())
            return rifiuta(MsgNumeroSessione, IDS);
        if (!vb::IsNumeric(Variant(IDS->text())))
            return rifiuta(MsgValoreNumerico, IDS);

        // The same limit as the password: the sixth code ends the program unchecked.
        ++tentativiAbil_;
        if (tentativiAbil_ > MassimoTentativiPassword) {
            MostraMessaggio(MsgTentativiEsauriti);
            esaurito = true;
            return;
        }
        // The expected code is computed from session and register; the year goes only into the
        // session key below. The typed code is compared as it stands, without trimming.
        if (CodiceAbilitazione(IDS->text(), IdR->text()) != Abilitaz->text()) {
            ui::msgBox(MsgAbilitazioneErrata, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        // The session flag and operator data are filled in before the main window is shown, and
        // completato_ before Unload, which would otherwise count as an abandoned login if the
        // frame closed it.
        gSessione.Emergenza = true;
        gOperatore.Ente = QStringLiteral("999");
        gOperatore.Codice = QStringLiteral("EMERG");
        gOperatore.Cognome = QStringLiteral("Operatore");
        gOperatore.Nome = QStringLiteral(" In Emergenza");
        gOperatore.Ufficio = QStringLiteral("EME");
        gOperatore.SessioneEmergenza = ChiaveSessioneEmergenza(AnnoR->text(), IdR->text(), IDS->text());
        completato_ = true;
        Unload();
        chiudiSfondo();
        MDIMenu::istanza().mostra();
    });
    if (esaurito)
        esci();
}

} // namespace velmo::shell
