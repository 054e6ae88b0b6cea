/*
 * Asks the protocol server for the general register of a period and stages the reply for printing.
 * The two request builders decide what the caller may see, and CaricaRegistro sends the request,
 * then checks status, shape and column count before the local table is touched. Only then does
 * staging() pass the rows one by one to RiscriviTabReport, with colonne() mapping reply columns to
 * table positions. Rows that repeat the registration above them are staged mostly blank.
 */
#include "reports/registro.h"

#include "reports/registrolocale.h"

#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::reports {

using namespace velmo::core;

namespace registro_impl {

constexpr int Taglio = 254;

// Null and Empty both become an empty text, so callers can compare and join without testing first.
QString testo(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

// A reply value cut to its first 254 characters; Null stays Null.
Variant taglia(const Variant& v)
{
    if (v.isNull())
        return v;
    return Variant(testo(v).left(Taglio));
}

Variant tagliaTesto(const QString& t)
{
    return Variant(t.left(Taglio));
}

// The values of one staging row by position (1 = Rep_Campo01) into `v`, given empty;
// positions not listed keep the table's default.
void colonne(const Variant& righe, int r, bool continuazione, const Variant& inizio, const Variant& fine,
             const QString& denominazione, RigaStaging& v)
{
    // The reply holds columns in the first dimension and rows in the second, the reverse of the
    // monthly register. Offsets are added to the lower bound, so the array may start at 0 or 1.
    const int f = righe.lbound(1);
    const auto c = [&](int k) -> const Variant& { return righe.at(f + k, r); };
    const auto t = [&](int k) { return testo(c(k)); };
    // The type decides where values come from. For "E", position 4 takes column 3 and position 9
    // takes column 8; for the others, position 4 takes column 8, while columns 3 and 4 are joined
    // for positions 9 and 10.
    const bool entrata = t(0) == QLatin1String("E");
    const QString vuoto;
    if (!continuazione) {
        v.emplace_back(1, c(0));
        v.emplace_back(2, c(1));
        v.emplace_back(3, c(2));
        v.emplace_back(4, entrata ? c(3) : c(8));
        v.emplace_back(5, taglia(c(4)));
        v.emplace_back(6, taglia(c(5)));
        v.emplace_back(7, c(6));
        v.emplace_back(8, c(7));
        if (entrata) {
            v.emplace_back(9, tagliaTesto(t(8)));
            v.emplace_back(10, tagliaTesto(t(9)));
        } else {
            // The cut comes after the join and counts the comma: 200 and 100 characters make 301,
            // of which 254 stay, so the second part keeps 53.
            const Variant unito = tagliaTesto(t(3) + QLatin1Char(',') + t(4));
            v.emplace_back(9, unito);
            v.emplace_back(10, unito);
            v.emplace_back(11, taglia(c(10)));
        }
        v.emplace_back(12, c(11));
    } else {
        // A continuation row keeps its number, the text that differs and the heading values; the
        // rest is written as empty text, so the registration's data is not printed twice.
        v.emplace_back(1, vuoto);
        v.emplace_back(2, c(1));
        for (int k = 3; k <= 8; ++k)
            v.emplace_back(k, vuoto);
        if (entrata) {
            v.emplace_back(9, vuoto);
            v.emplace_back(10, tagliaTesto(t(9)));
        } else {
            const Variant unito = tagliaTesto(t(3) + QLatin1Char(',') + t(4));
            v.emplace_back(9, unito);
            v.emplace_back(10, unito);
            v.emplace_back(11, vuoto);
        }
        v.emplace_back(12, vuoto);
    }
    v.emplace_back(13, inizio);
    v.emplace_back(14, fine);
    v.emplace_back(15, denominazione);
}

// Also demands at least one row, so an empty reply is never staged over the previous print.
bool righeValide(const Variant& righe)
{
    return righe.isArray() && righe.dimensions() == 2 && righe.ubound(2) >= righe.lbound(2);
}

// Columns of the reply that the pass reads (0 to 11).
constexpr int ColonneLette = 12;

// The rows staged and committed, with the keys of their registrations in `chiavi`; false
// after the roll-back.
bool staging(const Variant& righe, const Variant& inizio, const Variant& fine, const QString& denominazione,
             ChiaviRegistro& chiavi)
{
    // These carry the last numbered row from one call of the lambda to the next, so the rows must
    // be visited in the reply's order.
    QString anno, progressivo;
    const int r0 = righe.lbound(2);
    chiavi.clear();
    return RiscriviTabReport(
        righe.ubound(2) - r0 + 1,
        [&](int i, RigaStaging& valori) {
            const int r = r0 + i;
            const QString numero = testo(righe.at(righe.lbound(1) + 1, r));
            // Leaving `valori` empty makes RiscriviTabReport skip the row. The remembered number
            // does not change, so the next row is compared with the last numbered one.
            if (numero.isEmpty())
                return;
            // Only the first 11 characters count: 2024000012301 and 2024000012302 both give 2024
            // and 0000123, so the second continues the first. The first numbered row can't be a
            // continuation, because `anno` is still empty.
            const bool continuazione = numero.left(4) == anno && numero.mid(4, 7) == progressivo;
            if (!continuazione) {
                anno = numero.left(4);
                progressivo = numero.mid(4, 7);
            }
            colonne(righe, r, continuazione, inizio, fine, denominazione, valori);
            ChiaveRegistro chiave{testo(righe.at(righe.lbound(1), r)), numero};
            // Compares type and full number with the last key only, so adjacent repeats give one
            // key.
            if (chiavi.empty() || !(chiavi.back() == chiave))
                chiavi.push_back(std::move(chiave));
        },
        QStringLiteral("Errore Commit TABLOCAL - Stampa Registro Generale"));
}

} // namespace registro_impl

// The elements go by position, so their order must not change. Dates travel as month-first text: 5
// March 2024 is sent as 03/05/2024.
Variant RichiestaRegistro::parametri() const
{
    return Variant::list({QString(), inizio.toString(QStringLiteral("MM/dd/yyyy")), fine.toString(QStringLiteral("MM/dd/yyyy")),
                          ente, livello, chiave, oggetto, Variant::integer(tipoRegistro), ultimoSalvato, privacy});
}

// Level and privacy right are fixed here, so the request does not vary with those of the operator
// who prints.
RichiestaRegistro richiestaDefinitiva(const QDate& inizio, const QDate& fine, const QString& ultimoSalvato)
{
    return {inizio, fine, gOperatore.Ente, QStringLiteral("9"), QString(), QString(), gParametri.TipoRegistro,
            ultimoSalvato, QStringLiteral("S")};
}

RichiestaRegistro richiestaOperatore(const QDate& inizio, const QDate& fine, const QString& oggettoDigitato)
{
    QString chiave;
    // The key narrows the view with the level: none for 9, the department for 8, the office for 7.
    // Any other level falls back to the operator's own code, the narrowest choice.
    switch (gOperatore.Livello) {
    case 9:
        break;
    case 8:
        chiave = gOperatore.Dipartimento;
        break;
    case 7:
        chiave = gOperatore.Ufficio;
        break;
    default:
        chiave = gOperatore.Codice;
    }
    return {inizio, fine, gOperatore.Ente, Variant::integer(gOperatore.Livello), chiave,
            RaddoppiaApici(vb::Trim(oggettoDigitato)), gParametri.TipoRegistro, QString(), gOperatore.AbilPrivacy};
}

bool CaricaRegistro(const RichiestaRegistro& richiesta, const Variant& dataInizio, const Variant& dataFine,
                    const QString& denominazione, ChiaviRegistro* staged)
{
    Variant parametri = richiesta.parametri();
    ImpostaAvvisoAttesa(TitoloAttesaRegistro);

    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    Variant risposta;
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_LEGGI_REGISTRO), parametri);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        gSrvProtocollo.Oggetto.reset();
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Stampa Registro GENERALE") + QString::number(errore.numero)
                        + QStringLiteral(" ") + errore.descrizione);
        return false;
    }
    // The server object is released on every path, before the reply is examined, and the next
    // print creates a new one. The reply is already held in `risposta`.
    gSrvProtocollo.Oggetto.reset();

    // The status is the first element of an array reply, or the reply itself when it is a single
    // value.
    const Variant stato = risposta.isArray() ? risposta.at(risposta.lbound()) : risposta;
    if (vb::Trim(registro_impl::testo(stato)) != QLatin1String("0")) {
        if (registro_impl::testo(stato) == QLatin1String("1111"))
            ui::msgBox(MsgPeriodoVuoto);
        else
            MostraMessaggio(QStringLiteral("Server Ole, Errore in stampa registro ") + registro_impl::testo(stato));
        return false;
    }
    // The rows are the third element. A shorter reply leaves an Empty value, which righeValide
    // refuses.
    const Variant righe = risposta.isArray() && risposta.ubound() >= risposta.lbound() + 2
        ? risposta.at(risposta.lbound() + 2)
        : Variant();
    // A status 0 without rows says nothing was found: told as an empty period.
    if (!registro_impl::righeValide(righe)) {
        ui::msgBox(MsgPeriodoVuoto);
        return false;
    }

    // A reply of another layout would stage a register with holes: refused whole.
    if (righe.ubound(1) - righe.lbound(1) + 1 < registro_impl::ColonneLette) {
        // Only too few columns are refused; columns past the twelfth are accepted and not read.
        MostraRispostaNonConforme(righe.ubound(1) - righe.lbound(1) + 1, registro_impl::ColonneLette);
        return false;
    }
    // The keys are gathered in a local vector and moved to the caller only after the commit, since
    // staging() may have collected some before a roll-back.
    ChiaviRegistro chiavi;
    if (!registro_impl::staging(righe, dataInizio, dataFine, denominazione, chiavi))
        return false;
    if (staged)
        *staged = std::move(chiavi);
    return true;
}

} // namespace velmo::reports
