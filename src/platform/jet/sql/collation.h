#pragma once
// The text order of the database layer: Italian text without regard to case for every
// letter. Letters order by their base letter, so "ÉQUIPE" sorts among the E's (after
// "EPOCA", before "ERBA"), not after Z; two texts are equal when they differ only in
// case ("FORLÌ" = "Forlì"), and an accent still tells two texts apart ("Forli" <>
// "Forlì", the plain one first).
//
// The order is fixed by a table of our own, not by locale data that changes between
// library versions: an index built under one order and read under another answers
// wrong rows without any error, so the order must never move under a database.

#include <QString>

struct sqlite3;

namespace velmo::jet::sql {

// The collation's name as text columns declare it (TEXT COLLATE ITALIANO).
inline constexpr const char* kTextCollation = "ITALIANO";
// The same order with trailing blanks ignored: the server dialect's text equality.
inline constexpr const char* kTextCollationTrimmed = "ITALIANO_RT";

// <0, 0, >0 as SQLite's collations answer, on UTF-8 texts.
int compareText(const char* a, int lengthA, const char* b, int lengthB);
int compareText(const QString& a, const QString& b);

// Registers both collations on a connection.
void registerCollations(sqlite3* db);

} // namespace velmo::jet::sql
