#pragma once
// The image and attachment server, in process: it stores the scanned images of the
// registrations (Tab_Immagini) and their attachments (Tab_Allegati) on the database of
// the set "PROTOCOLLO", and answers any one blob of those tables by a statement, leaving
// an access record in Log_ACCESSI_PROTO when the read carries one. Each call is one
// transaction taken with the write lock at its start (as the protocol server's).
//
//   registraServerImmagini(gSrvImmagini.ProgID);
//   Variant r = automation::createObject(gSrvImmagini.ProgID)->Elabora(30002, params);
//
// Every reply is an array 0 to 4: (0) status: 0 done; 1 no row (30002), with (1) a
// message for the operator; otherwise the engine's number with (1) its description, 438
// for a code not answered, 5 for parameters of the wrong shape, 3024 for a set that the
// settings do not declare, 3075 for a statement that is not a blob read. A refused or
// failed call writes nothing.
//
// 301   OP_REGISTRA_IMMAGINE  ("A", "", image row: two rows of nine columns, row 0 the
//       names, row 1 the values, "", "", -, -) -> the image of the registration (area,
//       Tipo_protocollo, number) is that row; an earlier image of the key is replaced.
// 17    OP_REGISTRA_ALLEGATO  ("A", "", field array of Tab_Allegati (rows of name and
//       value, empty names skipped), "", "", -, -) -> a new attachment, whose
//       Id_allegato the table gives.
// 30002 OP_LEGGI_BLOB  (set, statement, 1, access record or ""/Empty)
//       The statement must be one SELECT of the blob columns of one table:
//         SELECT Immagine [, Compresso [, Criptato]] FROM Tab_Immagini WHERE <filter>
//         SELECT allegato [, Compresso [, Criptato]] FROM Tab_Allegati WHERE <filter>
//         SELECT Tab_email FROM Tab_ProtocEmailProvvis WHERE <filter>
//       with a filter of comparisons of the table's columns with literals joined by AND;
//       it is run as written back from those parts, never as sent.
//       -> (2) the blob (Byte array; empty for Null), (3) the second column's value as
//       text ("1" = a zip archive), (4) the third's. The access record (operator,
//       computer, adapters, window, area, number, attachment id; 0 = the scanned
//       document) becomes a row of Log_ACCESSI_PROTO in the read's transaction, dated by
//       the server's clock; a read that finds no row records nothing.

#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::servers::immagini {

class ServerImmagini : public automation::Object {
protected:
    Variant call(const Variant& code, Variant& params) override;
};

} // namespace velmo::servers::immagini

namespace velmo::servers {

// Registers the server in process under `progId` (replacing an earlier registration).
void registraServerImmagini(const QString& progId);

} // namespace velmo::servers
