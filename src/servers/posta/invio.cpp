/*
 * Sends one finished message through libcurl and turns the outcome into a status and an Italian
 * text. invia takes the function table from curl(), which opens and sets up the library on first
 * use, then builds a Handle for this one transfer and fills it with options. During
 * curl_easy_perform libcurl calls leggi back, and leggi copies the message out piece by piece,
 * keeping its place in a Lettura. On failure the libcurl code and the last SMTP reply go through
 * testoErrore to make the text for the operator. Only the function table is shared between calls.
 */
#include "servers/posta/invio.h"

#include "platform/system/libreria.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace velmo::servers::posta {

namespace invio_impl {

// Reading position inside a message that it points to but does not own; the bytes must outlive the
// transfer. posizione stays between 0 and the size, so the rest computed in leggi is never
// negative.
struct Lettura {
    const QByteArray* dati = nullptr;
    qsizetype posizione = 0;
};

// Read callback for libcurl: each call hands over the next piece, and returning 0 tells libcurl
// that the message has ended. With a buffer of 65536 and a message of 100000 bytes the calls
// return 65536, 34464 and then 0.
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

// libcurl, opened on the first message rather than at start-up.
#define VELMO_CURL_FUNZIONI(X)                                                                   \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform)                \
    X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_slist_append)         \
    X(curl_slist_free_all)

// Calls go through this table, so a further libcurl function must be added to the list above
// before it can be used here.
VELMO_LIBRERIA(LibCurl, VELMO_CURL_FUNZIONI)

// The library with its global set-up done once per process before the first handle; null
// when it cannot be opened.
const LibCurl* curl()
{
    // The initialiser of a local static runs once even when several threads arrive together, which
    // curl_global_init needs. A null result is kept too: a library that could not be opened is not
    // tried again in this process.
    static const LibCurl* const tabella = [] {
        const LibCurl* t = system::tabellaLibreria<LibCurl>(VELMO_LIBCURL_SONAME);
        if (t)
            t->curl_global_init(CURL_GLOBAL_DEFAULT);
        return t;
    }();
    return tabella;
}

// Owns the easy handle and the recipient list for one transfer, so every return from invia frees
// both. libcurl does not copy the list, so it has to live until the transfer is over.
struct Handle {
    explicit Handle(const LibCurl& c) : curl(c), h(c.curl_easy_init()) {}
    ~Handle()
    {
        if (destinatari)
            curl.curl_slist_free_all(destinatari);
        if (h)
            curl.curl_easy_cleanup(h);
    }
    const LibCurl& curl;
    CURL* h = nullptr;
    curl_slist* destinatari = nullptr;
};

// A host as the URL carries it: an IPv6 address between brackets.
QByteArray hostUrl(const QString& server)
{
    // "::1" becomes "[::1]", since the colons would otherwise run into the one before the port. A
    // name, an IPv4 address or a host already in brackets passes unchanged.
    if (server.contains(QLatin1Char(':')) && !server.startsWith(QLatin1Char('[')))
        return "[" + server.toLatin1() + "]";
    return server.toLatin1();
}

} // namespace invio_impl

// Codes with a clear cause are decided first, then the SMTP reply, then a broken connection. A
// send error with reply 550 therefore reads as a refused message, while the same error with reply
// 0 reads as an interrupted connection.
QString testoErrore(int codice, long rispostaSmtp)
{
    // The operator reads these: the library's own texts are English, and some name
    // addresses or files of its set-up.
    switch (codice) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("server di posta non trovato (controllare il nome del server SMTP)");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("proxy non trovato");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("server di posta non raggiungibile (controllare il server SMTP e la porta)");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("il server di posta non ha risposto in tempo");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("autenticazione rifiutata dal server di posta (controllare utente e password della casella)");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("connessione protetta (TLS) con il server di posta non riuscita");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("risposta non valida dal server di posta");
    case CURLE_READ_ERROR:
    case CURLE_SEND_FAIL_REWIND:
        return QStringLiteral("il messaggio non ha potuto essere letto per l'invio");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("memoria insufficiente");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("indirizzo del server di posta non valido");
    case CURLE_FAILED_INIT:
        return QStringLiteral("libreria di posta non disponibile");
    default:
        break;
    }
    // A refusal the server answered (a sender, a recipient or the message itself).
    if (rispostaSmtp >= 400)
        return QStringLiteral("il server di posta ha rifiutato il messaggio");
    if (codice == CURLE_SEND_ERROR || codice == CURLE_RECV_ERROR || codice == CURLE_GOT_NOTHING)
        return QStringLiteral("connessione con il server di posta interrotta");
    return QStringLiteral("errore nella comunicazione con il server di posta (codice %1)").arg(codice);
}

EsitoInvio invia(const Consegna& c, const QString& mittente, const QStringList& destinatari,
                 const QByteArray& messaggio)
{
    using namespace invio_impl;
    const QString nonDisponibile = QStringLiteral("Invio non riuscito: ") + testoErrore(CURLE_FAILED_INIT, 0);
    const LibCurl* cu = curl();
    if (!cu)
        return {CURLE_FAILED_INIT, nonDisponibile};
    Handle h(*cu);
    if (!h.h)
        return {CURLE_FAILED_INIT, nonDisponibile};

    // Port 465 expects TLS from the first byte, so it takes the smtps scheme; on the other ports
    // the dialogue starts in plain SMTP and may be raised to TLS by the option set below.
    const bool tlsImplicito = c.porta == 465;
    const QByteArray url = (tlsImplicito ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://"))
        + hostUrl(c.server) + ":" + QByteArray::number(c.porta);
    // The envelope addresses go out in angle brackets, as SMTP writes them. toLatin1 would spoil
    // other characters, so callers pass addresses already checked as ASCII, as indirizzoValido
    // does.
    const QByteArray da = "<" + mittente.toLatin1() + ">";
    for (const QString& d : destinatari)
        h.destinatari = cu->curl_slist_append(h.destinatari, ("<" + d.toLatin1() + ">").constData());
    const QByteArray utente = c.utente.toUtf8();
    const QByteArray password = c.password.toUtf8();
    // libcurl keeps the address of this object and not a copy, so it must stay in scope until
    // curl_easy_perform returns.
    Lettura lettura{&messaggio, 0};

    cu->curl_easy_setopt(h.h, CURLOPT_URL, url.constData());
    cu->curl_easy_setopt(h.h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!tlsImplicito)
        cu->curl_easy_setopt(h.h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // A password without a user name is left unused.
    if (!utente.isEmpty()) {
        cu->curl_easy_setopt(h.h, CURLOPT_USERNAME, utente.constData());
        cu->curl_easy_setopt(h.h, CURLOPT_PASSWORD, password.constData());
    }
    cu->curl_easy_setopt(h.h, CURLOPT_MAIL_FROM, da.constData());
    cu->curl_easy_setopt(h.h, CURLOPT_MAIL_RCPT, h.destinatari);
    cu->curl_easy_setopt(h.h, CURLOPT_READFUNCTION, &leggi);
    cu->curl_easy_setopt(h.h, CURLOPT_READDATA, &lettura);
    // Without the upload option libcurl would not send a mail but issue an SMTP command such as
    // VRFY.
    cu->curl_easy_setopt(h.h, CURLOPT_UPLOAD, 1L);
    // curl_easy_setopt takes variable arguments, so the type must match the option exactly:
    // curl_off_t here, long for the flags and the time-outs.
    cu->curl_easy_setopt(h.h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(messaggio.size()));
    // Keeps libcurl from using signals for its time-outs, which would disturb the other threads of
    // the process.
    cu->curl_easy_setopt(h.h, CURLOPT_NOSIGNAL, 1L);
    cu->curl_easy_setopt(h.h, CURLOPT_CONNECTTIMEOUT, c.attesaConnessione);
    cu->curl_easy_setopt(h.h, CURLOPT_TIMEOUT, c.attesaTotale);

    const CURLcode r = cu->curl_easy_perform(h.h);
    if (r == CURLE_OK)
        return {0, QString()};
    // Stays 0 when the server never answered, and then no SMTP code is added to the text. After a
    // reply of 550 the text ends with "[SMTP 550]".
    long risposta = 0;
    cu->curl_easy_getinfo(h.h, CURLINFO_RESPONSE_CODE, &risposta);
    QString testo = testoErrore(r, risposta);
    if (risposta > 0)
        testo += QStringLiteral(" [SMTP ") + QString::number(risposta) + QLatin1Char(']');
    return {static_cast<int>(r), QStringLiteral("Invio non riuscito: ") + testo};
}

} // namespace velmo::servers::posta
