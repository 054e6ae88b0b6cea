// Code 22: a named group of offices of an area and owning department, stored whole (one
// row per member: department, office, component; 0 for the whole office).

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

#include <tuple>
#include <vector>

namespace velmo::servers::protocollo {

namespace gruppiuffici_impl {

// Stores a group of offices in Tab_UfficiGruppi by replacing its rows. RegistraGruppoUffici checks
// the key and, for a new or changed name, that it is free; it then turns the two-dimensional list
// into distinct members, deletes the rows under the former name and inserts the new ones. The
// count and the delete both take their condition from filtroGruppo, so they look at the same key.
// The delete and the inserts must share the caller's transaction, or a failure between them would
// lose the group.
const QString Tabella = QStringLiteral("Tab_UfficiGruppi");

// The owner is matched on Tab_DipartimentoGruppo; Tab_Dipartimento holds the department of a
// member office and plays no part in the key.
QString filtroGruppo(Archivio& a, const QString& ente, const QString& proprietario, const QString& nome)
{
    return a.piano(Tabella).filtro({uguale(QStringLiteral("Tab_Ente"), ente),
                                    uguale(QStringLiteral("Tab_DipartimentoGruppo"), proprietario),
                                    uguale(QStringLiteral("Tab_raggruppamento"), nome)});
}

} // namespace gruppiuffici_impl

Variant RegistraGruppoUffici(Archivio& a, const Variant& params)
{
    using namespace gruppiuffici_impl;
    const QString ente = elemento(params, 0).text().trimmed();
    const QString nome = elemento(params, 1).text().trimmed();
    const QString operatore = elemento(params, 2).text();
    const QString proprietario = elemento(params, 3).text().trimmed();
    const QString vecchio = elemento(params, 5).text().trimmed();
    if (ente.isEmpty() || nome.isEmpty() || proprietario.isEmpty())
        rifiuta(QStringLiteral("Organizzazione, dipartimento e nome del raggruppamento sono obbligatori"));

    // A new name, or a changed one, must be free in the area and owning department: two
    // workstations may both have passed the client's check.
    if (vecchio.isEmpty() || vecchio != nome) {
        // Skipped when the name is unchanged, because the count would find the group's own rows
        // and refuse the save.
        const Variant usato = a.valore(QStringLiteral("SELECT Count(*) FROM Tab_UfficiGruppi WHERE ")
                                       + filtroGruppo(a, ente, proprietario, nome));
        if (usato.number() > 0)
            rifiuta(QStringLiteral("Il nome del ragggruppamento è già stato utilizzato. Sostituirlo e riprovare."));
    }

    std::vector<std::tuple<QString, QString, long long>> membri;
    const Variant righe = elemento(params, 4);
    if (righe.isArray()) {
        // Requires at least three columns: bounds 0 to 2 give a difference of 2 and pass, 0 to 1
        // are refused.
        if (righe.dimensions() != 2 || righe.ubound(2) - righe.lbound(2) < 2)
            throw Rifiuto{ParametriErrati, QStringLiteral("Elenco degli uffici del gruppo non valido")};
        // Columns are reached from the lower bound, so arrays starting at 0 or at 1 both work.
        const int c = righe.lbound(2);
        for (int r = righe.lbound(1); r <= righe.ubound(1); ++r) {
            const QString dip = righe.at(r, c).text().trimmed();
            const QString uff = righe.at(r, c + 1).text().trimmed();
            const Variant comp = righe.at(r, c + 2);
            // The empty row that closes the list.
            if (dip.isEmpty() && uff.isEmpty() && comp.isBlank())
                continue;
            // A blank component means the whole office and becomes 0; text that is not a whole
            // number gives no value and is refused below.
            const auto numero = comp.isBlank() ? std::optional<long long>(0) : intero(comp);
            if (dip.isEmpty() || uff.isEmpty() || !numero || *numero < 0)
                rifiuta(QStringLiteral("Ufficio del gruppo non valido: ") + dip + u'/' + uff + u'/' + comp.text());
            // Compared after the blank has become 0, so the same office sent once with a blank and
            // once with 0 yields one row.
            const auto membro = std::make_tuple(dip, uff, *numero);
            if (std::find(membri.begin(), membri.end(), membro) == membri.end())
                membri.push_back(membro);
        }
    }

    // On a rename from "Nord" to "Sud", the rows of "Nord" go and the inserts below write "Sud",
    // already found free. With no former name, the check above has found no rows under this one.
    a.esegui(QStringLiteral("DELETE FROM Tab_UfficiGruppi WHERE ")
             + filtroGruppo(a, ente, proprietario, vecchio.isEmpty() ? nome : vecchio));
    const Variant oggi(adesso().date());
    for (const auto& [dip, uff, numero] : membri)
        a.inserisci(Tabella, Campi()(QStringLiteral("Tab_Ente"), ente)(QStringLiteral("Tab_DipartimentoGruppo"),
                                                                      proprietario)(QStringLiteral("Tab_raggruppamento"), nome)(
                                 QStringLiteral("Tab_Dipartimento"), dip)(QStringLiteral("Tab_Ufficio"), uff)(
                                 QStringLiteral("Tab_Componente"), Variant(numero))(QStringLiteral("Tab_CodOper"), operatore)(
                                 QStringLiteral("Tab_DatOper"), oggi)
                                 .matrice());
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
