#pragma once
// The key of an emergency register or session as the client's key filter names it: a
// conjunction of equalities of exactly the key columns, any order and case; the last
// column is a number (sent quoted or not).

#include "servers/protocollo/archivio.h"

#include <QStringList>

#include <vector>

namespace velmo::servers::protocollo {

// The terms of `filtro` on `tabella`, one per column of `colonne` in that order, the last
// as a number; refuses (Rifiutata) with `messaggio` anything else or an empty value.
std::vector<Termine> chiaveEmergenza(const QString& filtro, const QString& tabella, const QStringList& colonne,
                                     const QString& messaggio);

// The value of a key term, as written in the filter.
QString valoreChiave(const std::vector<Termine>& chiave, int i);

// The key columns of `campi` (all but the last, the number) as equalities; refuses with
// `messaggio` an empty value.
std::vector<Termine> chiaveDaCampi(const Campi& campi, const QStringList& colonne, const QString& messaggio);

// The next number of the rows of `tabella` matching `gruppo` in `colonnaNumero`: the
// highest plus one, 1 for the first.
long long prossimoNumero(Archivio& a, const QString& tabella, const QString& colonnaNumero,
                         const std::vector<Termine>& gruppo);

// The rewrite of the stored row of `chiave`: the named columns of `campi`; refuses with
// `mancante` when there is no such row. Answers the reply with the key's last value
// (the row's number) in (2).
Variant riscriviEmergenza(Archivio& a, const QString& tabella, const std::vector<Termine>& chiave, const Campi& campi,
                          const QString& mancante);

} // namespace velmo::servers::protocollo
