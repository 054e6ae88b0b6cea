#pragma once
// The protocol management server, in process: it numbers and writes registrations,
// cancellations, correspondent identifiers, groups, further recipients, dossiers and iter
// movements on the database of the set "PROTOCOLLO" (TabellaSet), each call one
// transaction taken with the write lock at its start, so that servers of other processes
// on the same file queue behind it. Nothing of a request runs as statement text: key
// filters are parsed into terms and column names checked against the tables.
//
//   registraServerProtocollo(gSrvProtocollo.ProgID);
//   Variant r = automation::createObject(gSrvProtocollo.ProgID)->Elabora(10, params);
//
// Every reply is an array 0 to 3: (0) status: 0 done; 991 refused, with (1) the message
// for the operator; otherwise the engine's number (3022 duplicate key, 3260 locked after
// the wait, ...) with (1) its description; 438 for a code not answered, 5 for parameters
// of the wrong shape, 3024 when the set "PROTOCOLLO" is missing. (2) and (3) as below.
// A refused or failed call writes nothing.
//
// A new iter movement is keyed by the second it is made in ("yyyymmddhhnnss", the key the
// client sends or the server's clock): when the registration already has a movement with
// that key, by the first free second after it, so that movements made in one second keep
// their rows and the order they were made in; a new closing (304) comes no earlier than
// the second after the registration's latest movement. Codes 11, 21, 53 and 304 answer
// the key used in (2).
//
// Codes, parameters (elements from 0) and data of the reply:
//
//  1  OP_INCREMENTA_PROGRESSIVO  ("1", area)
//     -> (1) the new address-book identifier of the area (Long), above every identifier
//        of its Tab_Rubrica and of Tab_Enti.Ente_ProgressivoRubrica, which it records.
//
// 10  OP_REGISTRA_PROTOCOLLO  ("A" | "R", key filter "Tab_Ente='..' and
//     Tab_TipoProtocollo='E|U' and Tab_NumeroProtocollo='..'", record of Tab_Protocollo
//     (rows of name and value; empty names skipped), operator, date, dossier rows, "SI"|"NO")
//     "A" (an empty key filter: area and type from the record): number (4-digit year +
//     7-digit sequence, one sequence per area and year for E and
//     U) and protocol date and time from the server's clock; writes the record, the row "S"
//     of Tab_ProtocolloDestinatari for Tab_Intestatario and one Tab_ProFascicoli row per
//     element of (5) (a field array of name and value; empty elements skipped; (5) Empty
//     or "" for none) -> (2) the number (11 characters), (3) the protocol date (Date).
//     "R": rewrites the named columns of the stored registration; area, type, number,
//     protocol date and time and state are the register's and are not changed. Refused
//     (991) for a missing, cancelled ("C") or exported ("M") registration, an empty key.
//     A transcription of an emergency or paper-register entry (Tab_RegistroTemporaneo
//     and Tab_ProtocolloTemporaneo not blank) is refused (991) when a registration of the
//     area already has the same register key and entry number (Tab_ProtocolloTemporaneo
//     up to "|"), for "A" and for an "R" that would move onto it; the refusal carries that
//     registration's number in (2) and its protocol date in (3). The same for code 110.
//
// 110 OP_REGISTRA_PROTOCOLLO_NUMERO  ("A", key filter with area and type, record of
//     Tab_Protocollo with its own Tab_NumeroProtocollo (11 digits) and Tab_DataProtocollo
//     (mm/dd/yyyy), operator, date, dossier rows as for 10, "SI"|"NO") -> status only.
//     Refused (991) for a number used in the area (any type or state), a date of another
//     year, a number not strictly between the highest dated before the day and the lowest
//     dated after its start (none: refused). The area's counter is left as it is.
//
// 11  OP_TRASMETTI_DOCUMENTO  (area, type, number, operator, office, movement key
//     "yyyymmddhhnnss", notes, department, recipients (rows x 4: "I", office, component
//     or "0", 1 competence | 2 copy; rows not "I" skipped), "SI"|"NO")
//     -> movement 2 in Tab_Iter_Documento, one Tab_Iter_Destinatari and one
//        Tab_Iter_Trasmissioni row per recipient; (2) the movement key. Refused for a
//        missing or cancelled registration, no recipient, a malformed key.
//
// 12  OP_REGISTRA_GRUPPO_RUBRICA  (area, name, operator, department, members (array of
//     identifiers, empty elements skipped), name it was loaded under, shared 1 | 0, -)
//     -> the group of the area and department holds exactly those members under the name
//        (rows under the old name removed). Refused when another department of the area
//        uses the name, or area, department or name is empty.
// 13  OP_CANCELLA_GRUPPO_RUBRICA  (area, name, department) -> no row of the group remains.
//
// 14  OP_REGISTRA_ALTRI_DESTINATARI  (area, type, number, operator, array of identifiers
//     (Empty or no array for none), "SI"|"NO")
//     -> the rows "N" of Tab_ProtocolloDestinatari of the registration are exactly those
//        identifiers (the principal correspondent is not repeated). Refused for a missing
//        registration or an identifier that is not a whole number.
//
// 15  OP_CANCELLA_PROTOCOLLO  ("R", key filter, field array of the cancellation columns,
//     operator, date, "SI"|"NO") -> the registration's state becomes "C" with the columns
//     sent. Refused for a missing or already cancelled registration, an empty key.
//
// 16  OP_PRENDI_IN_CARICO  (area, department, year, rows x 8 (area, type, number, office,
//     operator, notes, delivery progressive, -; rows with an empty area skipped), -)
//     -> each named delivery of Tab_Iter_Trasmissioni ends and a movement 3 with
//        Tab_InCarico "S" records the office and operator that took it. Refused, for all
//        the rows, when a delivery is no longer pending (taken in charge or taken back
//        meanwhile), is addressed neither to the department sent nor to a component that
//        is the operator, or no row is filled.
//
// 21  OP_ASSEGNA_DOCUMENTO  (area, type, number, operator, office, movement key, notes,
//     department, recipients (rows x 6: "I", office, component or "0"/"", "S" not taken in
//     charge | "N" taken, 1 competence | 2 copy, assignment date (Date or "dd/mm/yyyy"); rows
//     not "I" skipped), completion date "dd/mm/yyyy" or "", "SI"|"NO")
//     -> a key that is no recorded movement 4 records a new movement 4 with the deadline;
//        the key of a recorded movement 4 rewrites its notes and deadline; (2) the key. The movement's recipients become those listed;
//        a pending delivery whose recipient is no longer listed as "S" ends; every "S"
//        recipient without one gets a delivery. Refused for a missing or cancelled
//        registration, a closed practice (movement 5 of area and number), no recipient, a
//        date that is not one.
//
// 22  OP_REGISTRA_GRUPPO_UFFICI  (area, name, operator, owning department, members (rows x 3:
//     department, office, component or "0" for the whole office; empty rows skipped),
//     previous name or "" for a new group, -)
//     -> the rows of Tab_UfficiGruppi of the area, owning department and previous name
//        become the members sent under the name. Refused when a new name, or a changed
//        one, is already held by a group of the area and owning department.
//
// 50  OP_RIPRENDI_IN_CARICO  (area, department, year, rows x 8 (area, type, number,
//     office, operator, notes, movement key, -; rows without a number skipped), -)
//     -> for each row the pending deliveries of the document from the office's movements
//        end and a movement 3 ("in carico" to the office) is recorded. Refused, for all the
//        rows, when the movement a row names has no pending delivery left (taken in charge
//        meanwhile) or was not sent by the row's office.
//
// 51  OP_REGISTRA_SCADENZA  (field array of Tab_ProScadenza: Tab_Ente, Tab_Protocollo,
//     Tab_DataScadenza, Tab_FunzionarioAutorizzante, Tab_EstremiAutorizzazione,
//     Tab_Note_Scadenza, Tab_flagRinvio 0|1, Tab_DataOperazione, Tab_Operatore; -)
//     -> one history row with a new Tab_ProgrScadenze; the latest assignment (movement 4)
//        of the number, of each type, gets the deadline. Refused for a number not
//        registered in the area, a deadline that is no date, a flag other than 0 or 1.
// 52  OP_CANCELLA_RINVIO  (area, number, Tab_ProgrScadenze, previous deadline "dd/mm/yyyy"
//     or "") -> the row deleted; the latest assignment gets back the deadline the
//     history now lists last (else the one sent). Refused unless the row is the last
//     postponement the history lists (flag 1, latest deadline).
//
// 53  OP_SALVA_IN_ITER  (area, type, number, operator, office, movement key
//     "yyyymmddhhnnss", notes, department, recipients (rows x 7: "I", office, component
//     progressive or "0", type, -, date as text, address; rows not "I" skipped), -, -)
//     -> movement 7 in Tab_Iter_Documento and one Tab_Iter_Destinatari row per recipient
//        with its address in the notes; no delivery. (2) the movement key. Refused for a missing or cancelled
//        registration, no recipient, a malformed key.
//
// 303 OP_REGISTRA_FASCICOLO  ("A" | "R", key filter "Tab_CodiceFascicolo= n AND
//     Tab_Classe= '..' AND tab_ente='..' AND Tab_Categoria='..' AND tab_Titolo='..'"
//     ("R" only), field array of Tab_Fascicoli (rows of name, value, -), "", "", -, -)
//     "A": the next code of the class -> (2) the code (the code sent is ignored);
//     "R": rewrites the stored dossier (its key columns stay); refused when it is missing.
//
// 304 OP_ARCHIVIA_PRATICA  (field array of the movement-5 row of Tab_Iter_Documento,
//     key of the document's latest movement or "", ["serial|type|year|number" of the
//     closing being corrected])
//     -> the closing movement, (2) its key; with (2) the closing it corrects is replaced,
//        keeping its key unless another movement has it. Refused for
//        a missing or cancelled registration, a practice of that area and number that
//        already has a closing, a malformed movement key.
//
// 500 OP_REGISTRA_REGISTRO_EME  ("A" | "R", key filter "Tab_Ente='..' AND
//     Tab_AnnoRegistro='..' AND Tab_tipoRegistro='C|T' AND Tab_idregistro='..' AND
//     tab_numeroRegistro=n" ("R" only), field array of Tab_AnaRegistriEme, operator, date, -, -)
//     "A": the next number within area, year, type and identifier (the first is 1)
//     -> (2) the number; refused for a second 'T' register of a workstation and year, a
//     type not C or T, an incomplete key. "R": rewrites the stored register (its key
//     columns stay) -> (2) its number; refused when it is missing.
// 501 OP_REGISTRA_SESSIONE_EME  ("A" | "R", key filter of ses_Ente, ses_AnnoRegistro,
//     ses_tipoRegistro, ses_idregistro, ses_numeroRegistro and ses_progr ("R" only), field
//     array of Tab_SessioniEmergenza, operator, date, -, -)
//     "A": the next session number within the register (the first is 1) -> (2) the number;
//     refused when the register is missing. "R": rewrites the stored session (its key
//     columns stay) -> (2) its number; refused when it is missing.
//
// 503 OP_LEGGI_REGISTRO  (-, start "mm/dd/yyyy", end "mm/dd/yyyy", area, level 6..9, key of
//     the level (7 office, 8 department, other levels but 9 the registering operator),
//     subject filter (quotes doubled; contained, case ignored), register type (not read),
//     last saved number or "" (only numbers after it), "S" | other privacy right)
//     -> (0) "1111" when nothing falls in the period; else (2) the rows, columns first
//     (0 to 11) and rows second, ordered by number, one row per recipient of an outgoing
//     registration (principal first; its rows consecutive):
//        0 type "E"|"U"   1 number (11 characters)   2 protocol date "dd/mm/yyyy"
//        3 correspondent's name: the sender, or this row's recipient
//        4 correspondent's address (address, house number - municipality)
//        5 subject   6 receipt date "dd/mm/yyyy" ("E" only, else "")
//        7 document type description   8 registering department " - " office
//        9, 10 "" (not used)   11 "ANNULLATO" for a cancelled registration, else ""
//     Without the privacy right "S", name, address and subject of a registration whose
//     Tab_SoggPrivacy is not "N" read "RISERVATO" (address empty).
//
//  9  OP_REGISTRA_SCARICO_CD  ("R", filter "Tab_Ente='..' AND (Tab_Stampato Is Null OR
//     Tab_Stampato='N' OR Tab_Stampato='S') AND Tab_NumeroProtocollo>'<11 digits>' AND
//     Tab_DataProtocollo<=#mm/dd/yyyy#", field array of Tab_Protocollo, -, -)
//     -> the columns sent are written into every registration the filter selects. Any
//     other operation or filter is refused (3075) and nothing is written.
//
// 502 OP_LEGGI_REGISTRO_MENSILE  (organisation name, start "mm/dd/yyyy", end "mm/dd/yyyy",
//     area, -) -> (2) the registrations of the area dated from start to end (both days
//     whole), by number and type: rows x 14 texts, the rows along the first dimension:
//     0 type, 1 number, 2 protocol date "dd/mm/yyyy", 3 protocol time, 4 receipt date,
//     5 correspondent, 6 subject, 7 document type, 8 department, 9 office, 10 private
//     "S"|"N", 11 classification "title.category.class", 12 state "A"|"C", 13 number of
//     documents. No registration in the period: status "1111" (text). A day that is
//     not one: 5. Nothing is written.

#include "platform/automation/object.h"
#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QString>

#include <memory>

namespace velmo::servers::protocollo {

class ServerProtocollo : public automation::Object {
public:
    ServerProtocollo();
    ~ServerProtocollo() override;

protected:
    Variant call(const Variant& code, Variant& params) override;

};

// The server keeps the protocol database open between calls (opening it and closing the
// last connection of a file cost disk syncs); this closes it. The next call opens it again.
void chiudiArchivio();

} // namespace velmo::servers::protocollo

namespace velmo::servers {

// Registers the server in process under `progId` (replacing an earlier registration).
void registraServerProtocollo(const QString& progId);

} // namespace velmo::servers
