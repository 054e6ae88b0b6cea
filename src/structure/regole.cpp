/*
 * Holds the structure's rules that need no window: SQL texts, the turning of rows into tree nodes,
 * the reading of node keys and a sortable form for dates. Nothing here runs a query; the caller
 * executes the text and passes the rows on. The tree depends on this path: the ordered read feeds
 * the node builder, whose keys, codes joined by "|", are later taken apart for level and codes.
 * The lists of reads let a caller learn whether a department, office or component is still
 * referred to, or which component number is the highest in use.
 */
#include "structure/regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"

#include <vector>

namespace velmo::structure {

// The outer joins keep each level that has nothing below it: an area without departments still
// comes back once, with Nulls from the third column on. The order by area, department and office
// is essential, because nodiAlbero compares a row with the last codes it kept and would repeat
// nodes if equal codes were not adjacent. Column positions matter as well: code and description
// alternate, from area to component.
QString istruzioneAlbero()
{
    return QStringLiteral(
               "SELECT Tab_Enti.Ente_Codice, Tab_Enti.Ente_Denominazione, Tab_Dipartimenti.Dipa_CodDipartimento, "
               "Tab_Dipartimenti.Dipa_Denominazione, ")
        + QStringLiteral("Tab_Uffici.Tab_Ufficio , Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Progressivo, "
                         "Tab_UfficiComponenti.Tab_Componente ")
        + QStringLiteral("FROM Tab_Enti LEFT OUTER JOIN ") + QStringLiteral("Tab_UfficiComponenti RIGHT OUTER JOIN ")
        + QStringLiteral("Tab_Uffici ON Tab_UfficiComponenti.Tab_Ente = Tab_Uffici.Tab_Ente AND "
                         "Tab_UfficiComponenti.Tab_Dipartimento = Tab_Uffici.Tab_Dipartimento AND ")
        + QStringLiteral("Tab_UfficiComponenti.Tab_Ufficio = Tab_Uffici.Tab_Ufficio RIGHT OUTER JOIN ")
        + QStringLiteral("Tab_Dipartimenti ON Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento ON Tab_Enti.Ente_Codice = "
                         "Tab_Dipartimenti.Dipa_CodiceEnte ")
        + QStringLiteral("ORDER BY Tab_Enti.Ente_Codice, Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Uffici.Tab_Ufficio, "
                         "Tab_UfficiComponenti.Tab_Componente ");
}

namespace regole_impl {

// An empty padre puts the node directly under the root, whose own key is empty.
struct Nodo {
    QString padre, chiave, testo;
};

bool presente(const Variant& v)
{
    // An outer join gives Null for a missing level; an empty code is treated the same way, so
    // neither becomes a node.
    return !v.isNull() && !v.isEmpty() && !v.text().isEmpty();
}

// A Null never equals a remembered code.
bool uguale(const Variant& v, const QString& ricordato, bool ricordatoNull)
{
    // The flag is needed because text alone cannot tell a remembered Null from an empty code.
    return !v.isNull() && !ricordatoNull && v.text() == ricordato;
}

} // namespace regole_impl

// Walks the rows once and adds a node whenever a code changes. A first row with area A1,
// department D1, office U1 and component 3 gives the keys "A1", "A1|D1", "A1|D1|U1" and
// "A1|D1|U1|3", each after the first having the one before as its parent. Parents are added before
// their children.
Variant nodiAlbero(const Variant& righe)
{
    using namespace regole_impl;
    std::vector<Nodo> nodi;
    // The root is added before the input is looked at, so a read without rows still gives a tree
    // with its title.
    nodi.push_back({QString(), QString(), TitoloAlbero});
    // The first dimension is the column and the second the row, so f is the first column, not the
    // first row.
    if (righe.isArray() && righe.dimensions() == 2) {
        const int f = righe.lbound(1);
        QString area, dip, uff;
        bool areaNull = true, dipNull = true, uffNull = true;
        bool primo = true;
        auto testo = [](const Variant& c, const Variant& n) { return c.text() + QStringLiteral(" - ") + n.text(); };
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            const Variant& a = righe.at(f, r);
            const Variant& d = righe.at(f + 2, r);
            const Variant& u = righe.at(f + 4, r);
            const Variant& p = righe.at(f + 6, r);
            // The helpers for department and office build keys from the remembered codes, which
            // they see by reference. Those codes must therefore be updated before the helpers are
            // called, or the node would hang under the previous parent.
            auto nodoArea = [&] { nodi.push_back({QString(), a.text(), testo(a, righe.at(f + 1, r))}); };
            auto nodoDip = [&] {
                nodi.push_back({area, area + u'|' + d.text(), testo(d, righe.at(f + 3, r))});
            };
            auto nodoUff = [&] {
                const QString padre = area + u'|' + dip;
                nodi.push_back({padre, padre + u'|' + u.text(), testo(u, righe.at(f + 5, r))});
            };
            // A new area replaces the remembered department and office too. Without that, A1|D1
            // followed by A2|D1 would look like the same department, and A2 would get no D1 node.
            if (primo || !uguale(a, area, areaNull)) {
                primo = false;
                area = a.text(), areaNull = a.isNull();
                dip = d.text(), dipNull = d.isNull();
                uff = u.text(), uffNull = u.isNull();
                nodoArea();
                if (presente(d))
                    nodoDip();
                if (presente(u))
                    nodoUff();
            } else if (!uguale(d, dip, dipNull)) {
                // Skipping ends the whole row, component included, since there is no department to
                // hang it under; the remembered codes stay as they were.
                if (!presente(d))
                    continue;
                dip = d.text(), dipNull = false;
                // The office is remembered anew with its department, so an office code repeated
                // under the next department still gets its own node.
                uff = u.text(), uffNull = u.isNull();
                nodoDip();
                if (presente(u))
                    nodoUff();
            } else if (!uguale(u, uff, uffNull)) {
                // A department without offices reaches this point on a further row, as a Null
                // never counts as equal; the row adds nothing.
                if (!presente(u))
                    continue;
                uff = u.text(), uffNull = false;
                nodoUff();
            }
            // This runs for rows that changed no code as well: the second component of an office
            // opens no new office but still gets a node. The key ends with the progressive number,
            // not the name, so two components with the same name stay apart.
            if (presente(p)) {
                const QString padre = area + u'|' + dip + u'|' + uff;
                nodi.push_back({padre, padre + u'|' + p.text(), testo(p, righe.at(f + 7, r))});
            }
        }
    }
    // The result has three lines per node: parent, key and text, with the node as second index.
    // The root guarantees at least one node, so the upper bound is never below zero.
    Variant out = Variant::array2(0, 2, 0, static_cast<int>(nodi.size()) - 1);
    for (int i = 0; i < static_cast<int>(nodi.size()); ++i) {
        out(0, i) = nodi[i].padre;
        out(1, i) = nodi[i].chiave;
        out(2, i) = nodi[i].testo;
    }
    return out;
}

int livelloNodo(const QString& chiave)
{
    // "A1|D1" has two parts and so level 2, a department. The empty key needs its own case because
    // splitting an empty string gives one part, which would put the root on the level of the
    // areas.
    return chiave.isEmpty() ? 0 : static_cast<int>(chiave.split(u'|').size());
}

QStringList codiciNodo(const QString& chiave)
{
    // The root has no codes; without this test the split would answer a list holding one empty
    // code.
    if (chiave.isEmpty())
        return {};
    QStringList parti = chiave.split(u'|');
    const QString prima = parti.first();
    // The prefix goes only from the first part and only before a number: "S_12|D1" gives "12" and
    // "D1", while "S_X|D1" keeps "S_X".
    if (prima.startsWith(QStringLiteral("S_")) && vb::IsNumeric(Variant(prima.mid(2))))
        parti[0] = prima.mid(2);
    return parti;
}

// Each text asks for one row at most, as one is enough to show that the department is in use. The
// filter is the department code alone, with no area. In Tab_UfficiGruppi either of two columns may
// hold the code, hence the OR.
QStringList lettureUsoDipartimento(const QString& dipartimento)
{
    const QString d = core::RaddoppiaApici(dipartimento);
    return {
        QStringLiteral("SELECT top 1 tab_dipartimento from Tab_uffici WHERE tab_Dipartimento= '") + d + u'\'',
        QStringLiteral("SELECT top 1 op_dipartimento from Tab_operatori WHERE op_Dipartimento= '") + d + u'\'',
        QStringLiteral("SELECT top 1 tab_sedericezione from Tab_protocollo WHERE tab_sedericezione= '") + d + u'\'',
        QStringLiteral("SELECT top 1 tab_dipartimento from Tab_rubrica WHERE tab_dipartimento= '") + d + u'\'',
        QStringLiteral("SELECT top 1 tab_dipartimento from Tab_schedario WHERE tab_dipartimento= '") + d + u'\'',
        QStringLiteral("SELECT top 1 tab_dipartimento from Tab_scadenzario WHERE tab_dipartimento= '") + d + u'\'',
        QStringLiteral("SELECT top 1 tab_dipartimento from Tab_proschedari WHERE tab_dipartimento= '") + d + u'\'',
        QStringLiteral("SELECT top 1 Tab_Dipartimento from Tab_UfficiGruppi WHERE Tab_Dipartimento= '") + d
            + QStringLiteral("' OR Tab_DipartimentoGruppo= '") + d + u'\'',
        QStringLiteral("SELECT top 1 Op_DIP from Tab_Operatori_DIP WHERE Op_DIP= '") + d + u'\'',
    };
}

QStringList lettureUsoUfficio(const QString& ente, const QString& ufficio)
{
    const QString a = core::RaddoppiaApici(ente);
    const QString u = core::RaddoppiaApici(ufficio);
    // Every read is bound to the area, since office codes repeat between areas, and none to the
    // department. In the Tab_protocollo read the brackets around the OR are essential: AND binds
    // tighter, so without them a cancelling office would match in any area.
    return {
        QStringLiteral("SELECT top 1 Tab_Ufficio from Tab_ufficiComponenti WHERE Tab_Ufficio= '") + u
            + QStringLiteral("' AND Tab_Ente='") + a + u'\'',
        QStringLiteral("SELECT top 1 tab_ufficio from Tab_iter_Documento WHERE Tab_Ente='") + a
            + QStringLiteral("' AND  tab_ufficio= '") + u + u'\'',
        QStringLiteral("SELECT top 1 Tab_UfficioDestinatario from Tab_iter_Destinatari WHERE Tab_Ente='") + a
            + QStringLiteral("' AND  Tab_UfficioDestinatario= '") + u + u'\'',
        QStringLiteral("SELECT top 1 Tab_UfficioDestinatario from Tab_iter_trasmissioni WHERE Tab_Ente='") + a
            + QStringLiteral("' AND  Tab_UfficioDestinatario= '") + u + u'\'',
        QStringLiteral("SELECT top 1 op_codiceUfficio from Tab_operatori WHERE op_Ente='") + a
            + QStringLiteral("' AND op_codiceUfficio= '") + u + u'\'',
        QStringLiteral("SELECT top 1 tab_ufficioregistrazione from Tab_protocollo WHERE Tab_Ente='") + a
            + QStringLiteral("' AND (tab_ufficioregistrazione= '") + u + QStringLiteral("' OR tab_ufficiocancellazione='") + u
            + QStringLiteral("')"),
        QStringLiteral("SELECT top 1 tab_ufficio from Tab_schedario WHERE Tab_Ente='") + a
            + QStringLiteral("' AND tab_ufficio= '") + u + u'\'',
        QStringLiteral("SELECT top 1 tab_ufficio from Tab_scadenzario WHERE Tab_Ente='") + a
            + QStringLiteral("' AND tab_ufficio= '") + u + u'\'',
        QStringLiteral("SELECT top 1 tab_ufficio from Tab_proschedari WHERE Tab_Ente='") + a
            + QStringLiteral("' AND tab_ufficio= '") + u + u'\'',
        QStringLiteral("SELECT top 1 tab_ufficioproprietario from Tab_DocumentiCollegati WHERE Tab_Ente='") + a
            + QStringLiteral("' AND tab_ufficioproprietario= '") + u + u'\'',
        QStringLiteral("SELECT top 1 tab_ufficiointegrazione from Tab_prointegrazioni WHERE Tab_Ente='") + a
            + QStringLiteral("' AND tab_ufficiointegrazione= '") + u + u'\'',
        QStringLiteral("SELECT top 1 Tab_Ufficio from Tab_UfficiGruppi WHERE Tab_Ente='") + a
            + QStringLiteral("' AND Tab_Ufficio= '") + u + u'\'',
        QStringLiteral("SELECT top 1 Op_Uff from Tab_Operatori_DIP WHERE Op_Ente='") + a + QStringLiteral("' AND Op_Uff= '")
            + u + u'\'',
    };
}

// A component's number has meaning only inside its office, so each read filters on area and office
// too. The office column's name differs by table: the recipient office in the iter tables, the
// registering office in Tab_protocollo.
QStringList lettureUsoComponente(const QString& ente, const QString& ufficio, const QString& progressivo)
{
    const QString a = core::RaddoppiaApici(ente);
    const QString o = core::RaddoppiaApici(ufficio);
    const QString p = core::RaddoppiaApici(progressivo);
    return {
        QStringLiteral("SELECT top 1 Tab_componente from Tab_iter_destinatari WHERE Tab_componente= '") + p
            + QStringLiteral("' AND tab_ente='") + a + QStringLiteral("' AND Tab_UfficioDestinatario='") + o + u'\'',
        QStringLiteral("SELECT top 1 Tab_componente from Tab_iter_trasmissioni WHERE Tab_componente= '") + p
            + QStringLiteral("' AND tab_ente='") + a + QStringLiteral("' AND Tab_UfficioDestinatario='") + o + u'\'',
        QStringLiteral("SELECT top 1 Tab_ComponenteUfficio from Tab_protocollo WHERE Tab_ComponenteUfficio= '") + p
            + QStringLiteral("' AND Tab_Ente='") + a + QStringLiteral("' AND Tab_UfficioRegistrazione='") + o + u'\'',
        QStringLiteral("SELECT top 1 Tab_Componente from Tab_UfficiGruppi WHERE Tab_Componente= '") + p
            + QStringLiteral("' AND Tab_Ente='") + a + QStringLiteral("' AND Tab_Ufficio='") + o + u'\'',
    };
}

// The highest number is sought in the tables that refer to components as well as in their own:
// with 5 in Tab_UfficiComponenti and 7 still in Tab_Protocollo, the highest in use is 7. Each read
// answers exactly one row, and its value is Null when nothing matches, so a caller comparing the
// five must allow for that.
QStringList lettureMassimoComponente(const QString& ente, const QString& ufficio)
{
    const QString a = core::RaddoppiaApici(ente);
    const QString o = core::RaddoppiaApici(ufficio);
    return {
        QStringLiteral("SELECT max(tab_progressivo) as UltimoProgr FROM Tab_UfficiComponenti WHERE Tab_Ente='") + a
            + QStringLiteral("' and Tab_ufficio='") + o + u'\'',
        QStringLiteral("SELECT max(Tab_ComponenteUfficio) FROM Tab_Protocollo WHERE Tab_Ente='") + a
            + QStringLiteral("' AND Tab_UfficioRegistrazione='") + o + u'\'',
        QStringLiteral("SELECT max(Tab_Componente) FROM Tab_Iter_Destinatari WHERE Tab_Ente='") + a
            + QStringLiteral("' AND Tab_UfficioDestinatario='") + o + u'\'',
        QStringLiteral("SELECT max(Tab_Componente) FROM Tab_Iter_Trasmissioni WHERE Tab_Ente='") + a
            + QStringLiteral("' AND Tab_UfficioDestinatario='") + o + u'\'',
        QStringLiteral("SELECT max(Tab_Componente) FROM Tab_UfficiGruppi WHERE Tab_Ente='") + a
            + QStringLiteral("' AND Tab_Ufficio='") + o + u'\'',
    };
}

// The operator belongs to the office either through his own record or through a row of
// Tab_Operatori_DIP. AND binds tighter than OR, so the two groups of conditions stand apart, and
// the operator's code must be repeated in both. The RIGHT OUTER JOIN keeps operators with no row
// in Tab_Operatori_DIP. One with several such rows can come back more than once, so the number of
// rows means nothing.
QString istruzioneOperatoreUfficio(const QString& utente, const QString& ente, const QString& dipartimento,
                                   const QString& ufficio)
{
    const QString u = core::RaddoppiaApici(utente);
    const QString a = core::RaddoppiaApici(ente);
    const QString d = core::RaddoppiaApici(dipartimento);
    const QString o = core::RaddoppiaApici(ufficio);
    return QStringLiteral("SELECT Op_Codice_Operatore ") + QStringLiteral("FROM Tab_Operatori_DIP RIGHT OUTER JOIN ")
        + QStringLiteral("Tab_Operatori ON Tab_Operatori_DIP.Op_Codice = Tab_Operatori.Op_Codice_Operatore ")
        + QStringLiteral("WHERE (Tab_Operatori.Op_Codice_Operatore='") + u + QStringLiteral("') AND ")
        + QStringLiteral("(Tab_Operatori.Op_Dipartimento='") + d + QStringLiteral("') AND ")
        + QStringLiteral("(Tab_Operatori.Op_CodiceUfficio='") + o + QStringLiteral("') AND ")
        + QStringLiteral("(Tab_Operatori.Op_Ente='") + a + QStringLiteral("') OR (Tab_Operatori.Op_Codice_Operatore='") + u
        + QStringLiteral("') AND (Tab_Operatori_DIP.Op_Ente='") + a + QStringLiteral("') AND ")
        + QStringLiteral("(Tab_Operatori_DIP.Op_DIP='") + d + QStringLiteral("') AND ")
        + QStringLiteral("(Tab_Operatori_DIP.Op_Uff='") + o + QStringLiteral("')");
}

// Year first, with month and day at two digits, lets plain text comparison follow the calendar. A
// text that is not a date comes back unchanged and would compare as mere text, so callers should
// check both sides first, as controllaUfficio does.
QString dataConfrontabile(const QString& testo)
{
    const Variant t(testo);
    if (!vb::IsDate(t))
        return testo;
    return vb::Format(Variant(vb::CDate(t)), QStringLiteral("yyyy/mm/dd"));
}

} // namespace velmo::structure
