#include "shell/codiceabilitazione.h"

#include "core/records.h"
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

#include <cmath>

namespace velmo::shell {

namespace codicedetail {

// The two alphabets are the installation's (settings); their defaults put letters and
// digits first and the two fillers last in the source, so that every letter or digit of
// a register identifier reaches two characters of the substitution, and leave out of it
// characters that read alike (O/0, I/l/1): the administrator copies the code by hand.
const QString& sorgente()
{
    return core::gConfig.AbilitazioneSorgente;
}
const QString& sostituzione()
{
    return core::gConfig.AbilitazioneSostituzione;
}
// With this bound and step every session number from 1 up reduces to 1..34.
constexpr int64_t kLimite = 35;
constexpr int64_t kPasso = 26;
constexpr int kScostamento = 1;

// `quanti` characters of the substitution alphabet from position `inizio` (from 1);
// cut at its end, nothing before its start.
QString tratto(int64_t inizio, int quanti)
{
    if (inizio < 1 || inizio > sostituzione().size())
        return {};
    return sostituzione().mid(qsizetype(inizio - 1), quanti);
}

int64_t numeroSessione(const QString& sessione)
{
    const double v = vb::Val(sessione);
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        return 0;
    int64_t n = int64_t(vb::roundHalfEven(v));
    while (n >= kLimite)
        n -= kPasso * int64_t(vb::roundHalfEven(double(n) / double(kLimite)));
    return n;
}

} // namespace codicedetail

QString CodiceAbilitazione(const QString& sessione, const QString& registro)
{
    using namespace codicedetail;
    const int64_t n = numeroSessione(sessione);
    // Position 0 stands for a character outside the source alphabet (or none).
    const int primo = registro.isEmpty() ? 0 : int(sorgente().indexOf(registro.front()) + 1);
    const int ultimo = registro.isEmpty() ? 0 : int(sorgente().indexOf(registro.back()) + 1);
    return tratto(n, 4) + tratto(primo + kScostamento, 2) + tratto(ultimo, 2);
}

QString ChiaveSessioneEmergenza(const QString& anno, const QString& registro, const QString& sessione)
{
    return anno + QStringLiteral("/T/") + registro + QLatin1Char('/')
        + vb::Format(Variant(sessione), QStringLiteral("000"));
}

} // namespace velmo::shell
