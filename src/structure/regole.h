#pragma once
// The structure's rules that need no window: the statement and the node list of the
// structure tree, the codes a node key stands for, and the reads that tell whether a
// department, an office or a component is still named elsewhere (the tree's editors and
// the older list editors share them).

#include "platform/variant/variant.h"

#include <QString>
#include <QStringList>

namespace velmo::structure {

inline const QString TitoloAlbero = QStringLiteral("Albero delle Aree Organizzative Omogenee");

// The one read of the whole structure: area, department, office and component, one row
// per path, ordered by area, department, office and component name.
QString istruzioneAlbero();

// The node rows (column 0 parent key, 1 key, 2 text; rows second, from 0) for the
// tree loader, from the structure read's rows (fields first): the title row, then per
// query row at most an area, a department, an office and a component row, in one pass
// over the ordered rows with the area, department and office last seen.
Variant nodiAlbero(const Variant& righe);

// Level of a node key: the number of its "|"-separated parts (1 area ... 4 component);
// 0 for the title node's empty key.
int livelloNodo(const QString& chiave);
// The codes a node stands for, in order area, department, office, progressive; the
// area without the "S_" the tree loader put before a numeric code.
QStringList codiciNodo(const QString& chiave);

// The reads of a first row that find a use of a department code in any area (office
// groups it owns or lists and operators enabled for it among them).
QStringList lettureUsoDipartimento(const QString& dipartimento);
// The reads that find a use of an office code within its area (the department plays no
// part), office groups and operators enabled for it among them.
QStringList lettureUsoUfficio(const QString& ente, const QString& ufficio);
// The reads that find a component, by its number as text, among the rows of its area and
// office that name it: workflow recipients and deliveries, registrations, office groups.
QStringList lettureUsoComponente(const QString& ente, const QString& ufficio, const QString& progressivo);
// The reads of the highest component number of an area and office among the components
// and every row that names one (the same tables as the in-use reads): a new component
// takes a number above all of them, so no stored row comes to name the new person.
QStringList lettureMassimoComponente(const QString& ente, const QString& ufficio);

// The read that finds an operator who may work for an office: the operator's own area,
// department and office, or one of the operator's enabled pairs of that area (AND binds
// before OR, as written).
QString istruzioneOperatoreUfficio(const QString& utente, const QString& ente, const QString& dipartimento,
                                   const QString& ufficio);

// The date comparison of the structure editors: both texts written "yyyy/mm/dd" when they
// are dates (a text that is not a date stays as it is) and compared as texts.
QString dataConfrontabile(const QString& testo);

} // namespace velmo::structure
