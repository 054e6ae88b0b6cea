#include "servers/posta/invio.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace velmo::servers::posta {

namespace invio_impl {

struct Lettura {
    const QByteArray* dati = nullptr;
    qsizetype posizione = 0;
};

size_t leggi(char* buffer, size_t dimensione, size_t numero, void* utente)
{
    auto* l = static_cast<Lettura*>(utente);
    const size_t massimo = dimensione * numero;
    const size_t resto = static_cast<size_t>(l->dati->size() - l->posizione);
    const size_t n = std::min(massimo, resto);
    std::memcpy(buffer, l->dati->constData() + l->posizione, n);
    l->posizione += static_cast<qsizetype>(n);
    return n;
}

// libcurl's global set-up, once per process before the first handle.
void inizializza()
{
    static const bool fatto = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(fatto);
}

struct Handle {
    CURL* h = curl_easy_init();
    curl_slist* destinatari = nullptr;
    ~Handle()
    {
        if (destinatari)
            curl_slist_free_all(destinatari);
        if (h)
            curl_easy_cleanup(h);
    }
};

// A host as the URL carries it: an IPv6 address between brackets.
QByteArray hostUrl(const QString& server)
{
    if (server.contains(QLatin1Char(':')) && !server.startsWith(QLatin1Char('[')))
        return "[" + server.toLatin1() + "]";
    return server.toLatin1();
}

} // namespace invio_impl

EsitoInvio invia(const Consegna& c, const QString& mittente, const QStringList& destinatari,
                 const QByteArray& messaggio)
{
    using namespace invio_impl;
    inizializza();
    Handle h;
    if (!h.h)
        return {CURLE_FAILED_INIT, QStringLiteral("Invio non riuscito: libreria di posta non disponibile")};

    const bool tlsImplicito = c.porta == 465;
    const QByteArray url = (tlsImplicito ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://"))
        + hostUrl(c.server) + ":" + QByteArray::number(c.porta);
    const QByteArray da = "<" + mittente.toLatin1() + ">";
    for (const QString& d : destinatari)
        h.destinatari = curl_slist_append(h.destinatari, ("<" + d.toLatin1() + ">").constData());
    const QByteArray utente = c.utente.toUtf8();
    const QByteArray password = c.password.toUtf8();
    Lettura lettura{&messaggio, 0};
    char errore[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h.h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!tlsImplicito)
        curl_easy_setopt(h.h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!utente.isEmpty()) {
        curl_easy_setopt(h.h, CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(h.h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h.h, CURLOPT_MAIL_FROM, da.constData());
    curl_easy_setopt(h.h, CURLOPT_MAIL_RCPT, h.destinatari);
    curl_easy_setopt(h.h, CURLOPT_READFUNCTION, &leggi);
    curl_easy_setopt(h.h, CURLOPT_READDATA, &lettura);
    curl_easy_setopt(h.h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h.h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(messaggio.size()));
    curl_easy_setopt(h.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.h, CURLOPT_CONNECTTIMEOUT, c.attesaConnessione);
    curl_easy_setopt(h.h, CURLOPT_TIMEOUT, c.attesaTotale);
    curl_easy_setopt(h.h, CURLOPT_ERRORBUFFER, errore);

    const CURLcode r = curl_easy_perform(h.h);
    if (r == CURLE_OK)
        return {0, QString()};
    long risposta = 0;
    curl_easy_getinfo(h.h, CURLINFO_RESPONSE_CODE, &risposta);
    QString testo = QString::fromUtf8(errore[0] ? errore : curl_easy_strerror(r)).trimmed();
    if (r == CURLE_LOGIN_DENIED)
        testo = QStringLiteral("autenticazione rifiutata dal server di posta (") + testo + QLatin1Char(')');
    else if (r == CURLE_COULDNT_CONNECT || r == CURLE_COULDNT_RESOLVE_HOST)
        testo = QStringLiteral("server di posta non raggiungibile (") + testo + QLatin1Char(')');
    if (risposta > 0)
        testo += QStringLiteral(" [SMTP ") + QString::number(risposta) + QLatin1Char(']');
    return {static_cast<int>(r), QStringLiteral("Invio non riuscito: ") + testo};
}

} // namespace velmo::servers::posta
