/*
 * Holds what the operations share: the lookup from a request code to the function that serves it,
 * the current time, and the conversion and checking of movement keys and whole numbers. The
 * helpers keep no state and report unusable input through their result instead of refusing, so the
 * caller chooses the message.
 */
#include "servers/protocollo/operazioni.h"

#include "platform/variant/vb.h"

namespace velmo::servers::protocollo {

// An unknown code gives a null function, so the result must be tested before it is called.
Operazione operazione(int numero)
{
    switch (numero) {
    case codice::IncrementaProgressivo:
        return IncrementaProgressivo;
    case codice::RegistraProtocollo:
        return RegistraProtocollo;
    case codice::RegistraProtocolloNumero:
        return RegistraProtocolloNumero;
    case codice::TrasmettiDocumento:
        return TrasmettiDocumento;
    case codice::RegistraGruppoRubrica:
        return RegistraGruppoRubrica;
    case codice::CancellaGruppoRubrica:
        return CancellaGruppoRubrica;
    case codice::RegistraAltriDestinatari:
        return RegistraAltriDestinatari;
    case codice::CancellaProtocollo:
        return CancellaProtocollo;
    case codice::PrendiInCarico:
        return PrendiInCarico;
    case codice::AssegnaDocumento:
        return AssegnaDocumento;
    case codice::RegistraGruppoUffici:
        return RegistraGruppoUffici;
    case codice::RiprendiInCarico:
        return RiprendiInCarico;
    case codice::RegistraScadenza:
        return RegistraScadenza;
    case codice::CancellaRinvio:
        return CancellaRinvio;
    case codice::SalvaInIter:
        return SalvaInIter;
    case codice::RegistraFascicolo:
        return RegistraFascicolo;
    case codice::ArchiviaPratica:
        return ArchiviaPratica;
    case codice::RegistraRegistroEme:
        return RegistraRegistroEme;
    case codice::RegistraSessioneEme:
        return RegistraSessioneEme;
    case codice::LeggiRegistro:
        return LeggiRegistro;
    case codice::RegistraScaricoCD:
        return RegistraScaricoCD;
    case codice::LeggiRegistroMensile:
        return LeggiRegistroMensile;
    default:
        return nullptr;
    }
}

QDateTime adesso()
{
    return velmo::clock::now();
}

// The key has a resolution of one second: 5 March 2024 at 09:07:02 becomes 20240305090702. Two
// movements in the same second get the same text, while the fixed width makes text order follow
// time order.
QString chiaveMovimento(const QDateTime& quando)
{
    return quando.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Checks the shape only, fourteen ASCII digits; a month of 13 would pass.
bool chiaveMovimentoValida(const QString& chiave)
{
    if (chiave.size() != 14)
        return false;
    for (const QChar c : chiave) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<long long> intero(const Variant& v)
{
    if (v.isNumberType()) {
        const double d = v.toDouble();
        // Fractions and NaN fail the floor comparison, so 12.0 gives 12 and 12.5 gives nothing.
        // The 9e15 limit lies just under 2^53, up to which a double holds every whole number
        // exactly.
        if (d != std::floor(d) || std::abs(d) > 9e15)
            return std::nullopt;
        return static_cast<long long>(d);
    }
    if (v.isArray() || v.isNull() || v.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Text must be a whole number once trimmed: " 42 " gives 42, while "4.0" and an empty text
    // give nothing.
    const long long n = v.text().trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

} // namespace velmo::servers::protocollo
