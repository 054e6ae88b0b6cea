#pragma once
// "FrmEmailGen" ("Invio E-Mail"): a free message to one address, by default the address
// of an office the opener names (CodDest), sent through the e-mail server (9902) without
// the mailbox credentials and recorded nowhere.

#include "documents/finestrainvio.h"

namespace velmo::documents {

inline const QString NomeFrmEmailGen = QStringLiteral("FrmEmailGen");

namespace emailgen {
inline const QString MsgIndirizzoVuoto = QStringLiteral("Inserire l'indirizzo e-mail del destinatario del messaggio");
inline const QString MsgIndirizzoErrato = QStringLiteral("L'indirizzo e-mail inserito non è corretto");
inline const QString MsgOggettoVuoto = QStringLiteral("inserire l'oggetto del messaggio e-mail");
inline const QString MsgCorpoVuoto = QStringLiteral("inserire il corpo del messaggio e-mail");
} // namespace emailgen

class FrmEmailGen : public FinestraInvio {
    Q_OBJECT

public:
    FrmEmailGen();

    ui::TextBox* TxtDirigente;
    ui::TextArea* TxtOgg;

    void Inoltra_Click() override;

protected:
    void Form_Activate() override;
};

} // namespace velmo::documents
