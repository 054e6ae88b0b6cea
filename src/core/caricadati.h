#pragma once
// Read-only queries of a named database set, run locally through the engine or
// remotely through the generic data server; the caller chooses by the mode.

#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

// The database sets of the settings file: rows 0 to 8, (i, 0) the set name in upper case,
// (i, 1) its database path. Filled by the settings reader; empty rows stay Empty.
extern Variant TabellaSet;

// Element (1) of the last local CaricaVettore read that found rows or none.
extern Variant gRisultatoRemoto;

// A statement a form builds before it reads it with Caricadati.
extern QString gSQL;

// The text Caricadati answers when the query found no row.
inline const QString NessunaRiga = QStringLiteral("§§§");

// All rows of a query: the row array (fields first, rows second, both from 0); "§§§"
// when no row is found; the message of a failure; false when the set is unknown or the
// server cannot be reached (the operator has been told).
// Mode 0 (or absent) and 1: locally on the set's database; any other value: the generic
// data server (code 110) created from progId into `oggetto`, released before returning.
Variant Caricadati(const QString& nomeSet, const QString& istruzione, const QString& progId,
                   automation::ObjectPtr& oggetto, int16_t modo = 0);

// The first row as a one-dimensional array of texts (Null becomes ""), false when no row
// is found or the remote call fails, Empty after a local read error.
// Mode 2: the generic data server (code 100) with nomeSet; any other mode: locally on
// `database`, a path or a set name of TabellaSet. numeroCampi 0 takes every field.
Variant CaricaVettore(const QString& database, const QString& istruzione, int numeroCampi,
                      int16_t modo, const QString& nomeSet, const QString& progId,
                      automation::ObjectPtr& oggetto);

// Name of the form that has the focus, for log lines; "" without one.
QString nomeFormAttiva();

} // namespace velmo::core
