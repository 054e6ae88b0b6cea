/*
 * Turns a typed operator password into its stored hash and checks a typed one against a stored
 * value. Both directions go through PasswordNormalizzata, so the text that is hashed and the text
 * that is verified agree. VerificaPassword picks the check from the shape of the stored value: the
 * hash form goes to libsodium, anything else is compared with the typed text enciphered again. The
 * cost set by impostaCostoHash is shared by the whole process and read at each HashPassword call.
 */
#include "passwordoperatore.h"

#include "core/cifra.h"
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

#include <sodium.h>

namespace velmo::shell {

using core::Cifra;
using core::chiaviCifratura;

namespace passworddetail {

CostoHash& costo()
{
    static CostoHash c = CostoHash::Interattivo;
    return c;
}

void inizializza()
{
    // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure. The static
    // keeps the first result, so after a failure later calls throw too.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto)
        throw RuntimeError(7, QStringLiteral("Memoria esaurita"));
}

} // namespace passworddetail

QString PasswordNormalizzata(const QString& digitata)
{
    return vb::UCase(vb::Trim(digitata));
}

void impostaCostoHash(CostoHash costo)
{
    passworddetail::costo() = costo;
}

CostoHash costoHash()
{
    return passworddetail::costo();
}

QString HashPassword(const QString& digitata)
{
    passworddetail::inizializza();
    const QByteArray chiaro = PasswordNormalizzata(digitata).toUtf8();
    const bool minimo = costoHash() == CostoHash::Minimo;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, chiaro.constData(), size_t(chiaro.size()),
                          minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw RuntimeError(7, QStringLiteral("Memoria esaurita"));
    return QString::fromLatin1(hash);
}

bool PasswordInFormaHash(const QString& memorizzata)
{
    return vb::Trim(memorizzata).startsWith(QLatin1String("$argon2"));
}

bool UgualiATempoCostante(const QString& a, const QString& b)
{
    passworddetail::inizializza();
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    // sodium_memcmp takes one length for both buffers, so the UTF-8 byte counts must agree first.
    if (x.size() != y.size())
        return false;
    return x.isEmpty() || sodium_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

EsitoPassword VerificaPassword(const QString& digitata, const QString& memorizzata)
{
    const QString stored = vb::Trim(memorizzata);
    if (stored.isEmpty())
        return EsitoPassword::Errata;
    const QString chiaro = PasswordNormalizzata(digitata);
    if (PasswordInFormaHash(stored)) {
        passworddetail::inizializza();
        const QByteArray h = stored.toLatin1();
        const QByteArray c = chiaro.toUtf8();
        // The hash text carries its own salt and cost, so a hash made at either cost setting
        // verifies here.
        return crypto_pwhash_str_verify(h.constData(), c.constData(), size_t(c.size())) == 0
            ? EsitoPassword::Corretta
            : EsitoPassword::Errata;
    }
    const QString cifrata = Cifra(1, chiaviCifratura().Password, chiaro, true);
    // Upper-casing the stored value makes the case of its hexadecimal digits irrelevant.
    return UgualiATempoCostante(cifrata, vb::UCase(stored)) ? EsitoPassword::CorrettaFormaVecchia : EsitoPassword::Errata;
}

} // namespace velmo::shell
