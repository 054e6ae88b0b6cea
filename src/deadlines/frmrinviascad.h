#pragma once
// "FrmRinviaScad" ("Impostazione Scadenza di una Pratica"): the first deadline of a
// practice, or its postponement, with the reason, the authorising officer and the
// reference of the authorisation, recorded by the protocol server.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::deadlines {

inline const QString NomeFrmRinviaScad = QStringLiteral("FrmRinviaScad");

namespace rinviascad {
inline const QString MsgData = QStringLiteral("Inserire una data corretta");
inline const QString MsgOggi = QStringLiteral("La nuova data di scadenza deve essere maggiore della data corrente");
inline const QString MsgAttuale = QStringLiteral(
    "La nuova data di scadenza deve essere maggiore della data di scadenza attualmente assegnata alla pratica");
inline const QString MsgMotivo = QStringLiteral("Indicare il motivo per cui viene assegnata la nuova scadenza");
inline const QString MsgFunzionario = QStringLiteral(
    "Indicare le generalità del funzionario che ha autorizzato l'assegnazione della scadenza della pratica.");
} // namespace rinviascad

class FrmRinviaScad : public ui::Form {
    Q_OBJECT

public:
    FrmRinviaScad();

    ui::TextBox* txtNumProtocollo;
    ui::TextBox* TxtdPro;
    ui::TextBox* TxtTipoProtocollo;
    ui::TextBox* TxtScadAtt;
    ui::TextBox* TxtDataScadenza;
    ui::TextBox* TxtFunz;
    ui::TextBox* TxtEstremi;
    ui::TextArea* TxtMotivo;
    ui::CommandButton* cbok;
    ui::CommandButton* cbannulla;

    void cbok_Click();
    void cbannulla_Click();
};

// A typed text as the request stores it: each line break one blank, then trimmed.
QString testoRiga(const QString& testo);

} // namespace velmo::deadlines
