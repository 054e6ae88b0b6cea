/*
 * Answers the two mail requests by turning their positional elements into one Richiesta and
 * sending it. call picks the layout by code and elementi reads the texts; then server_impl::invia
 * checks server, port and addresses before anything touches the network. A check that fails throws
 * Rifiuto, which the same invia catches and turns into status 991. When all pass, the message is
 * composed and handed to posta::invia, whose status and text become the reply.
 */
#include "servers/posta/serverposta.h"

#include "platform/automation/registry.h"
#include "platform/variant/vb.h"
#include "servers/letture/letture.h"
#include "servers/posta/invio.h"
#include "servers/posta/messaggio.h"

#include <QRegularExpression>
#include <QUuid>

namespace velmo::servers::posta {

namespace server_impl {

// call fills this by position, and every field is a QString: changing their order here would swap
// values without any compiler error.
struct Richiesta {
    QString server;
    QString porta;
    QString mittente;
    QString destinatari;
    QString oggetto;
    QString corpo;
    QString utente;
    QString password;
};

struct Rifiuto {
    QString messaggio;
};

// The first pattern takes names and IPv4 addresses. The second is for IPv6 and asks for a colon,
// without which a text made only of dots would pass.
bool hostValido(const QString& h)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_.\\-]*[A-Za-z0-9_])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return nome.match(h).hasMatch() || (h.contains(QLatin1Char(':')) && ipv6.match(h).hasMatch());
}

Consegna consegna(const Richiesta& r)
{
    Consegna c;
    QString host = r.server.trimmed();
    QString porta = r.porta.trimmed();
    // "host:port" (one colon: not an IPv6 address) when the port is not given apart.
    if (host.count(QLatin1Char(':')) == 1) {
        // "mail:587" with no port apart gives host "mail" and port 587; if the port element says
        // 25, then 25 wins and the suffix is dropped.
        if (porta.isEmpty())
            porta = host.section(QLatin1Char(':'), 1);
        host = host.section(QLatin1Char(':'), 0, 0);
    }
    // Brackets come off here, since the check accepts none and hostUrl puts them back. "[::1]:587"
    // does not end with a bracket and is refused: an IPv6 server needs its port in the port
    // element.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty())
        throw Rifiuto{QStringLiteral("Server di posta in uscita (SMTP) non configurato")};
    if (!hostValido(host))
        throw Rifiuto{QStringLiteral("Server di posta in uscita (SMTP) non valido: ") + host};
    c.server = host;
    // An empty port leaves the default of Consegna, 25.
    if (!porta.isEmpty()) {
        bool ok = false;
        const int n = porta.toInt(&ok);
        if (!ok || n < 1 || n > 65535)
            throw Rifiuto{QStringLiteral("Porta del server di posta non valida: ") + porta};
        c.porta = n;
    }
    c.utente = r.utente.trimmed();
    // Not trimmed like the other fields, because blanks may belong to a password.
    c.password = r.password;
    return c;
}

Variant invia(const Richiesta& r)
{
    try {
        const Consegna c = consegna(r);
        Messaggio m;
        m.mittente = r.mittente.trimmed();
        if (!indirizzoValido(m.mittente))
            throw Rifiuto{QStringLiteral("Indirizzo e-mail del mittente non valido: ") + m.mittente
                          + QStringLiteral(" (Cambio Indirizzo E-mail)")};
        m.destinatari = indirizzi(r.destinatari);
        if (m.destinatari.isEmpty())
            throw Rifiuto{QStringLiteral("Nessun destinatario valido: il messaggio non è stato inviato")};
        // All recipients are checked before the first is used, so a bad one stops the message for
        // everybody.
        for (const QString& d : m.destinatari)
            if (!indirizzoValido(d))
                throw Rifiuto{QStringLiteral("Indirizzo e-mail del destinatario non valido: ") + d
                              + QStringLiteral(": il messaggio non è stato inviato")};
        m.oggetto = r.oggetto;
        m.corpo = r.corpo;
        // A fresh UUID makes the id unique; the domain after "@" is not empty, because the sender
        // has already passed indirizzoValido.
        const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@"
            + m.mittente.section(QLatin1Char('@'), 1).toLatin1();
        const EsitoInvio e = posta::invia(c, m.mittente, m.destinatari, componi(m, clock::now(), id));
        return risposta(e.stato, e.messaggio);
    } catch (const Rifiuto& x) {
        return risposta(Rifiutato, x.messaggio);
    }
}

// The request's elements as texts, or nullopt when it has fewer than `n`.
std::optional<QStringList> elementi(const Variant& params, int n)
{
    // Any lower bound is accepted, as the elements are read from lbound onwards; elements beyond
    // the first n are ignored.
    if (!params.isArray() || params.dimensions() != 1 || params.ubound() - params.lbound() + 1 < n)
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < n; ++i) {
        const Variant& v = params.at(params.lbound() + i);
        // An array or an object has no text, so the whole request is refused; null and empty
        // elements become empty texts.
        if (v.isArray() || v.type() == VarType::Object)
            return std::nullopt;
        out << (v.isNull() || v.isEmpty() ? QString() : v.text());
    }
    return out;
}

} // namespace server_impl

Variant ServerPosta::call(const Variant& code, Variant& params)
{
    int numero = 0;
    try {
        // A code that is not a number gets the same reply as an unknown one, instead of an error
        // reaching the caller.
        numero = code.toInt32();
    } catch (const RuntimeError&) {
        return rispostaNonGestita(code);
    }
    server_impl::Richiesta r;
    if (numero == codice::InviaNotifica) {
        const auto e = server_impl::elementi(params, 12);
        if (!e)
            return risposta(ParametriErrati, QStringLiteral("Parametri della notifica non validi"));
        r = {e->at(4), e->at(9), e->at(5), e->at(6), e->at(7), e->at(8), e->at(10), e->at(11)};
    } else if (numero == codice::InviaEmail) {
        const auto e = server_impl::elementi(params, 9);
        if (!e)
            return risposta(ParametriErrati, QStringLiteral("Parametri del messaggio non validi"));
        // This layout has no mailbox user or password, and the empty user makes the sending go
        // without authentication.
        r = {e->at(2), e->at(8), e->at(3), e->at(4), e->at(5), e->at(6), QString(), QString()};
    } else {
        return rispostaNonGestita(code);
    }
    return server_impl::invia(r);
}

} // namespace velmo::servers::posta

namespace velmo::servers {

void registraServerPosta(const QString& progId)
{
    // Each creation gets its own object, which adds no fields of its own, so requests have nothing
    // to share through it.
    automation::registerFactory(progId, [] { return std::make_shared<posta::ServerPosta>(); });
}

} // namespace velmo::servers
