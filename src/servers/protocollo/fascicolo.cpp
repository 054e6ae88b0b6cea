// Code 303: a new dossier of a class ("A"), whose code the server gives, or the rewrite
// of a stored one ("R").

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace fascicolo_impl {

// The order matters: the first four columns identify the class and are read by position when a
// dossier is created, and the fifth is the code numbered within that class.
const QStringList Chiave = {QStringLiteral("Tab_Ente"), QStringLiteral("Tab_Titolo"), QStringLiteral("Tab_Categoria"),
                            QStringLiteral("Tab_Classe"), QStringLiteral("Tab_CodiceFascicolo")};

// Being noreturn, it lets callers use the parsed terms right after the check without a return of
// their own.
[[noreturn]] void chiaveErrata()
{
    rifiuta(QStringLiteral("Chiave del fascicolo mancante o incompleta"));
}

// Takes the fields by value because it completes its own copy with the code and, if blank, the
// opening date. All four class columns must be filled, since they select the dossiers among which
// the new code is counted.
Variant nuovo(Archivio& a, Campi c)
{
    std::vector<Termine> classe;
    for (int i = 0; i < 4; ++i) {
        const QString v = c.valore(Chiave.at(i)).text();
        if (v.trimmed().isEmpty())
            chiaveErrata();
        classe.push_back(uguale(Chiave.at(i), v));
    }
    const Variant massimo = a.valore(QStringLiteral("SELECT Max(Tab_CodiceFascicolo) FROM Tab_Fascicoli WHERE ")
                                     + a.piano(QStringLiteral("Tab_Fascicoli")).filtro(classe));
    // Codes run per class: if the highest stored is 7, the new one is 8. The write lock held by
    // the transaction keeps another process from taking the same code before the insert.
    const long long codice = static_cast<long long>(massimo.number()) + 1;
    c(QStringLiteral("Tab_CodiceFascicolo"), Variant(codice));
    if (c.valore(QStringLiteral("Tab_Apertura")).isBlank())
        c(QStringLiteral("Tab_Apertura"), Variant(adesso().date()));
    a.inserisci(QStringLiteral("Tab_Fascicoli"), c.matrice());
    return risposta(0, QString(), Variant(codice));
}

// The key filter of a stored dossier: equalities of its five key columns.
std::vector<Termine> chiaveDi(const QString& filtro)
{
    const auto termini = analizzaCondizione(filtro, QStringLiteral("Tab_Fascicoli"));
    if (!termini)
        chiaveErrata();
    std::vector<Termine> out;
    for (const QString& colonna : Chiave) {
        const auto t = std::find_if(termini->begin(), termini->end(), [&](const Termine& x) {
            return x.colonna.compare(colonna, Qt::CaseInsensitive) == 0;
        });
        if (t == termini->end() || t->operatore != QLatin1String("=") || t->valore.trimmed().isEmpty())
            chiaveErrata();
        out.push_back(*t);
    }
    // Each key column has been found by now, so a different count means the filter holds a further
    // condition or repeats a column; six terms for five columns are refused.
    if (out.size() != termini->size())
        chiaveErrata();
    return out;
}

// Existence is checked first, so a missing dossier is refused even when there are no fields to
// write; an existing one with no fields is answered as a success without an update.
Variant riscrittura(Archivio& a, const QString& filtro, const Campi& c)
{
    const std::vector<Termine> chiave = chiaveDi(filtro);
    const QString condizione = a.piano(QStringLiteral("Tab_Fascicoli")).filtro(chiave);
    if (a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Fascicoli WHERE ") + condizione).number() == 0)
        rifiuta(QStringLiteral("Il fascicolo da aggiornare non esiste in archivio"));
    if (!c.vuoto())
        a.aggiorna(QStringLiteral("Tab_Fascicoli"), c.matrice(), chiave);
    return risposta(0, QString());
}

} // namespace fascicolo_impl

Variant RegistraFascicolo(Archivio& a, const Variant& params)
{
    const QString op = elemento(params, 0).text().trimmed().toUpper();
    if (op == QLatin1String("A")) {
        Campi c;
        // Only the code is dropped here, because the class columns must come from the client.
        c.daRichiesta(elemento(params, 2), {QStringLiteral("Tab_CodiceFascicolo")});
        return fascicolo_impl::nuovo(a, c);
    }
    if (op == QLatin1String("R")) {
        Campi c;
        // The whole key is dropped, so a rewrite cannot move a dossier to another class or code;
        // the row is chosen by the filter in element 1 alone.
        c.daRichiesta(elemento(params, 2), fascicolo_impl::Chiave);
        return fascicolo_impl::riscrittura(a, elemento(params, 1).text(), c);
    }
    rifiuta(QStringLiteral("Operazione sul fascicolo non prevista: ") + op);
}

} // namespace velmo::servers::protocollo
