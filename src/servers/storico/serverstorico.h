#pragma once
// The former bodies' archive server, in process, under its fixed identifier. It reads
// the archive databases of former bodies, each named by a set "PROTO" + suffix that its
// own settings file maps to a database file, and answers reads only (every database is
// opened read-only and stays open until the object is released).
//
//   registraServerStorico();
//   Variant r = automation::createObject(ProgIdServerStorico)->Elabora(4, params);
//
// 4     OP_LEGGI_STORICO  (statement, set) -> (0) 0, (1) the rows, fields first and rows
//       second, or Empty when nothing matches.
// 30002 OP_LEGGI_BLOB     (set, statement, 1) -> (0) 0, (2) the image's bytes, (3) "1"
//       when they are a zip archive; status 1 when there is no such image. The
//       statement must be "SELECT Immagine [, Compresso [, Criptato]] FROM Tab_Immagini
//       WHERE <comparisons joined by AND>" and is run as written back from its parts.
// A failure answers a status above 1 and its message in (1): 3024 for a set the
// settings do not map, 3075 for a refused image statement, 438 for another code, the
// engine's number for a failed read.
//
// Settings file: SvrVEL30Sto.ini beside the program, the client's line form, one entry
// per set ("....PROTONM=dati\archivionm.db"; a relative path is taken from the program
// folder).

#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

#include <map>

namespace velmo::servers {

inline const QString ProgIdServerStorico = QStringLiteral("SvrVEL30Sto.FunzSto");

namespace storico {

constexpr int LeggiStorico = 4;  // OP_LEGGI_STORICO
constexpr int LeggiBlob = 30002; // OP_LEGGI_BLOB

// The set names of the settings file (upper case) and their database paths.
std::map<QString, QString> leggiSet(const QString& fileImpostazioni, const QString& cartellaProgramma);

} // namespace storico

// Registers the server under its identifier. Its settings are read from `fileImpostazioni`
// (default: SvrVEL30Sto.ini in the program folder) each time an object is created.
void registraServerStorico(const QString& fileImpostazioni = {});

} // namespace velmo::servers
