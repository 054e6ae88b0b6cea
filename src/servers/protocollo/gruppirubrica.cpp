// Codes 12 and 13: a named group of correspondents of a department, stored whole
// (one row per member) or deleted.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"
#include "platform/variant/vb.h"

namespace velmo::servers::protocollo {

namespace gruppi_impl {

// Replaces or deletes the rows of one group in Tab_RubricaGruppi, found by area, department and
// group name. RegistraGruppoRubrica checks the request, refuses a name held by another department,
// gathers the member ids, then clears the old rows through cancellaGruppo and inserts one row per
// id. CancellaGruppoRubrica goes from the key checks straight to the same delete. Both count on
// the transaction opened around the call: if an insert fails after the delete, the group's earlier
// rows come back.
void cancellaGruppo(Archivio& a, const QString& ente, const QString& dipartimento, const QString& nome)
{
    a.esegui(QStringLiteral("DELETE FROM Tab_RubricaGruppi WHERE ")
             + a.piano(QStringLiteral("Tab_RubricaGruppi"))
                   .filtro({uguale(QStringLiteral("Tab_Ente"), ente), uguale(QStringLiteral("Tab_Dipartimento"), dipartimento),
                            uguale(QStringLiteral("Tab_Raggruppamento"), nome)}));
}

} // namespace gruppi_impl

Variant RegistraGruppoRubrica(Archivio& a, const Variant& params)
{
    const QString ente = elemento(params, 0).text().trimmed();
    // Blanks only: a tab or a line break in a name is part of what was typed.
    const QString nome = vb::Trim(elemento(params, 1).text());
    const QString operatore = elemento(params, 2).text();
    const QString dipartimento = elemento(params, 3).text().trimmed();
    const QString vecchio = vb::Trim(elemento(params, 5).text());
    if (ente.isEmpty() || nome.isEmpty() || dipartimento.isEmpty())
        rifiuta(QStringLiteral("Organizzazione, dipartimento e nome del raggruppamento sono obbligatori"));

    // Group names are unique within the area, across its departments.
    const Variant altrove = a.valore(
        QStringLiteral("SELECT Count(*) FROM Tab_RubricaGruppi WHERE ")
        + a.piano(QStringLiteral("Tab_RubricaGruppi"))
              .filtro({uguale(QStringLiteral("Tab_Ente"), ente), uguale(QStringLiteral("Tab_Raggruppamento"), nome),
                       {QStringLiteral("Tab_Dipartimento"), QStringLiteral("<>"), Termine::Tipo::Testo, dipartimento}}));
    // Rows of this same department are left out of the count, so saving a group again under its
    // own name passes.
    if (altrove.number() > 0)
        rifiuta(QStringLiteral("Il nome del ragggruppamento è già stato utilizzato. Sostituirlo e riprovare."));

    std::vector<long long> membri;
    const Variant elenco = elemento(params, 4);
    // Anything but an array counts as an empty list: the old rows are still cleared and none are
    // written.
    if (elenco.isArray()) {
        if (elenco.dimensions() != 1)
            throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei componenti del gruppo non valido")};
        for (const Variant& v : elenco.elements()) {
            if (v.isBlank())
                continue;
            const auto id = intero(v);
            if (!id || *id <= 0)
                rifiuta(QStringLiteral("Codice Mittente/Destinatario non valido: ") + v.text());
            // Keeps the first occurrence and the order of the request: 7, blank, 3, 7 is stored as
            // 7 and 3.
            if (std::find(membri.begin(), membri.end(), *id) == membri.end())
                membri.push_back(*id);
        }
    }

    // Runs after the whole list has been checked and before the inserts, so members dropped from
    // the list do not survive.
    gruppi_impl::cancellaGruppo(a, ente, dipartimento, nome);
    // A rename also has to clear the rows under the former name, or the group would exist twice.
    if (!vecchio.isEmpty() && vecchio.compare(nome, Qt::CaseInsensitive) != 0)
        gruppi_impl::cancellaGruppo(a, ente, dipartimento, vecchio);
    // Any non-zero number becomes 1, so a Visual Basic True (-1) is stored as 1.
    const Variant condiviso = Variant::integer(elemento(params, 6).number() != 0 ? 1 : 0);
    const Variant oggi(adesso().date());
    for (const long long id : membri) {
        a.inserisci(QStringLiteral("Tab_RubricaGruppi"),
                    Campi()(QStringLiteral("Tab_Ente"), ente)(QStringLiteral("Tab_Dipartimento"), dipartimento)(
                        QStringLiteral("Tab_Raggruppamento"), nome)(QStringLiteral("Tab_Identificativo"), Variant(id))(
                        QStringLiteral("Tab_Condiviso"), condiviso)(QStringLiteral("Tab_CodOper"), operatore)(
                        QStringLiteral("Tab_DatOper"), oggi)
                        .matrice());
    }
    return risposta(0, QString());
}

Variant CancellaGruppoRubrica(Archivio& a, const Variant& params)
{
    const QString ente = elemento(params, 0).text().trimmed();
    const QString nome = vb::Trim(elemento(params, 1).text());
    // The department is item 2 here, but item 3 in RegistraGruppoRubrica, where the operator comes
    // before it.
    const QString dipartimento = elemento(params, 2).text().trimmed();
    if (ente.isEmpty() || nome.isEmpty() || dipartimento.isEmpty())
        rifiuta(QStringLiteral("Organizzazione, dipartimento e nome del raggruppamento sono obbligatori"));
    gruppi_impl::cancellaGruppo(a, ente, dipartimento, nome);
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
