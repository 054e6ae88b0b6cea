#pragma once
// "FrmEmail" ("Invio E-Mail"): the notice of a registration to the addresses of one
// office (its own and those of its current components), sent through the e-mail server
// with the operator's mailbox settings and then recorded in the registration's iter
// (code 53 of the protocol server). The opener fills CodDest, TxtOgg, TxtCorpo, NProto
// and TipoProtocollo, shows it modally and discards it.

#include "documents/finestrainvio.h"
#include "platform/ui/controls/lists.h"

#include <QStringList>

#include <vector>

namespace velmo::documents {

inline const QString NomeFrmEmail = QStringLiteral("FrmEmail");

namespace email {
inline const QString MsgNessunIndirizzo = QStringLiteral(
    "Contattare Amministratore Procedura. Problemi nel reperimento indirizzo e-mail componenti dell'ufficio");
inline const QString MsgNessunDestinatario = QStringLiteral(
    "selezionare l'indirizzo e-mail di almeno un destinatario a cui notificare l'avvenuta protocollazione");
inline const QString MsgCorpoVuoto = QStringLiteral("il corpo della mail non può essere vuoto.");
inline const QString MsgCreazioneProtocollo = QStringLiteral("Errore In Creazione OLE");
inline const QString MsgErroreIter = QStringLiteral("Server Ole, Errore in Registrazione Spedizione Documenti ");
} // namespace email

class FrmEmail : public FinestraInvio {
    Q_OBJECT
    Q_PROPERTY(QString TipoProtocollo MEMBER TipoProtocollo)

public:
    FrmEmail();

    ui::ListBox* LstDestinatari;
    ui::TextBox* TxtOgg;

    QString TipoProtocollo; // "E" or "U"

    // Records the notice sent to `indirizzi` as an iter movement of the registration.
    void SalvaInIter(const QStringList& indirizzi);

    void Inoltra_Click() override;

    // One row per address source: row 0 the office, row i + 1 the i-th component read.
    struct Destinatario {
        QString ufficio;
        QString indirizzo;
        QString progressivo;
    };
    const std::vector<Destinatario>& destinatari() const { return destinatari_; }

protected:
    void Form_Activate() override;

private:
    void carica();

    std::vector<Destinatario> destinatari_;
};

// An address offered: trimmed not empty and not exactly "@".
bool indirizzoAccettato(const QString& indirizzo);

} // namespace velmo::documents
