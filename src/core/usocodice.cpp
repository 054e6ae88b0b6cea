/*
 * Turns reads on the "PROTOCOLLO" set into one of three answers: in use, free or unreadable.
 * ContaUso judges counts and CercaUso first rows, both running their statements in order through
 * the shared gSrvGenerale object. CodiceInUso adds the message boxes and gives a yes or no, with
 * an unreadable count weighing as much as a code in use.
 */
#include "core/usocodice.h"

#include "core/caricadati.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"

namespace velmo::core {

UsoCodice UsoDaRighe(const Variant& righe)
{
    if (righe.isArray())
        return UsoCodice::InUso;
    if (righe.type() == VarType::String && righe.text() == NessunaRiga)
        return UsoCodice::Libero;
    return UsoCodice::Illeggibile;
}

std::optional<bool> InUso(const Variant& righe)
{
    switch (UsoDaRighe(righe)) {
    case UsoCodice::InUso:
        return true;
    case UsoCodice::Libero:
        return false;
    case UsoCodice::Illeggibile:
        break;
    }
    return std::nullopt;
}

UsoCodice ContaUso(const QStringList& conteggi)
{
    for (const QString& istruzione : conteggi) {
        const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID,
                                     gSrvGenerale.Oggetto, 2);
        // Rows lie in dimension 2; a reply of another shape, such as an error text, is no count.
        if (!r.isArray() || r.dimensions() != 2 || r.count(2) < 1)
            return UsoCodice::Illeggibile;
        const Variant n = r.at(r.lbound(1), r.lbound(2));
        // A blank must not pass for 0, which would free the code.
        if (n.isBlank())
            return UsoCodice::Illeggibile;
        if (n.number() > 0)
            return UsoCodice::InUso;
    }
    // An empty list of statements also ends here.
    return UsoCodice::Libero;
}

UsoCodice CercaUso(const QStringList& letture)
{
    for (const QString& istruzione : letture) {
        const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID,
                                     gSrvGenerale.Oggetto, 2);
        if (r.isArray() && r.dimensions() == 2 && r.count(2) > 0)
            return UsoCodice::InUso;
        // An array without rows ends here too: only the NessunaRiga text lets the loop go on.
        if (!(r.isString() && r.text() == NessunaRiga))
            return UsoCodice::Illeggibile;
    }
    return UsoCodice::Libero;
}

bool CodiceInUso(const QStringList& conteggi, const QString& messaggioInUso)
{
    switch (ContaUso(conteggi)) {
    case UsoCodice::Libero:
        return false;
    case UsoCodice::InUso:
        ui::msgBox(messaggioInUso, ui::Buttons::Ok, ui::Icon::Information);
        return true;
    case UsoCodice::Illeggibile:
        break;
    }
    ui::msgBox(MsgErroreLetturaUso, ui::Buttons::Ok, ui::Icon::Critical);
    return true;
}

} // namespace velmo::core
