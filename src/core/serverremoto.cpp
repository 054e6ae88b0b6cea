/*
 * Creates an automation server, checks it, sends it one request and lets it go, turning exceptions
 * on the way into operator messages and a plain failed result. ChiamaServer runs the whole
 * sequence and leans on CreaOggettoOle for the first two steps. Code that calls CreaOggettoOle
 * directly keeps the object and has to reset it after use. statoRiuscito judges the status a
 * server sends back.
 */
#include "serverremoto.h"

#include "core/errore_corrente.h"
#include "core/scrittori.h"
#include "platform/automation/registry.h"
#include "platform/ui/service.h"

namespace velmo::core {

ServerRemoto gSrvGenerale;
ServerRemoto gSrvProtocollo;
ServerRemoto gSrvImmagini;
ServerRemoto gSrvPosta;
ServerRemoto gSrvStorico;

void ImpostaAvvisoAttesa(const QString& titolo, const QString& testo)
{
    automation::setPendingNotice(testo, titolo);
}

bool CreaOggettoOle(const QString& progId, automation::ObjectPtr& oggetto)
{
    if (oggetto)
        return true;
    try {
        oggetto = automation::createObject(progId);
    } catch (const std::exception& e) {
        oggetto.reset();
        MostraMessaggio(QStringLiteral("Errore Creazione Oggetto ") + progId + QLatin1Char('\r') + erroreDa(e).descrizione);
        return false;
    }
    if (!oggetto) {
        MostraMessaggio(QStringLiteral("Errore Creazione Oggetto ") + progId + QLatin1Char('\r'));
        return false;
    }
    // Stays false when reading the property raises, so a server that cannot answer is dropped like
    // one reporting an error; if kept, it would pass the reuse test above on the next call.
    bool pronto = false;
    try {
        const Variant errore = oggetto->errore();
        pronto = errore.number() == 0;
    } catch (const std::exception&) {
        pronto = false;
    }
    if (!pronto) {
        oggetto.reset();
        MostraMessaggio(QStringLiteral("Errore Nella Creazione dell'Oggetto ") + progId);
        return false;
    }
    return true;
}

std::optional<Variant> ChiamaServer(const QString& progId, automation::ObjectPtr& oggetto, int16_t codice,
                                    Variant& parametri, const TestiChiamata& testi, int* numero)
{
    if (numero)
        *numero = 0;
    if (!CreaOggettoOle(progId, oggetto)) {
        oggetto.reset();
        ui::msgBox(testi.creazione + progId);
        MostraMessaggio(testi.server + progId + QStringLiteral(", Errore in Creazione"));
        return std::nullopt;
    }
    // Released whatever way the call ends.
    struct Rilascio {
        automation::ObjectPtr& o;
        ~Rilascio() { o.reset(); }
    } rilascio{oggetto};
    try {
        return oggetto->Elabora(Variant::integer(codice), parametri);
    } catch (const std::exception& e) {
        // A raised error whose number is 0 becomes ErroreInterno, because 0 in *numero tells the
        // caller that creation failed.
        const int n = erroreDa(e).numero != 0 ? erroreDa(e).numero : ErroreInterno;
        if (numero)
            *numero = n;
        const QString testo = testi.server + progId + QStringLiteral(", Errore :") + QString::number(n);
        MostraMessaggio(testo);
        oggetto.reset();
        if (n != 1 || testi.boxPerErroreUno)
            ui::msgBox(testo);
        return std::nullopt;
    }
}

bool statoRiuscito(const Variant& stato)
{
    if (stato.isEmpty())
        return true;
    // Text is compared, not converted: " 0 " counts as success, "00" does not.
    if (stato.isString())
        return stato.text().trimmed() == QLatin1String("0");
    if (stato.isNull() || stato.isArray())
        return false;
    return stato.number() == 0;
}

} // namespace velmo::core
