#pragma once
// Code 30000 of the history server: the bytes of one file of the former register's image
// folders, named relative to the image folder of the settings. A name is only ever
// resolved inside that folder: absolute names, drives, ".." and symbolic links that lead
// outside it are refused.

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::historyserver {

// Refusals of a file request (the run time's file numbers).
constexpr int FileNonTrovato = 53;
constexpr int NomeNonAmmesso = 75;        // path/file access error
constexpr int CartellaNonDisponibile = 76; // path not found
constexpr int FileTroppoGrande = 7;        // out of memory
// Largest file served: the whole file travels in one reply frame.
constexpr qint64 DimensioneMassima = 128 * 1024 * 1024;

// The local path of `nome` inside `cartella`, or "" with the status and message of the
// refusal in *stato and *messaggio. "\" and "/" both separate folders in `nome`.
QString percorsoImmagine(const QString& cartella, const QString& nome, int* stato, QString* messaggio);

// Reply array (0 to 3): (0) 0, or a refusal above, or FileTroppoGrande; (1) "" or the
// message; (2) the bytes as a one-dimensional array of Byte values from 0 (empty for an
// empty file).
Variant LeggiFileImmagine(const QString& cartella, const QString& nome);

} // namespace velmo::historyserver
