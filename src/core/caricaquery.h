#pragma once
// What the grid and list-view loaders share: the result array, the local open of the
// statement, the call of the generic data server (code 101) with its failure reports,
// and the column rules (widths in characters, formatted cells).

#include "platform/automation/object.h"
#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmo::core {

// Status of a loader when the automation server could not be created.
constexpr int ErroreCreazioneServer = 88889;

// Twips of one character of a loaded column.
constexpr int TwipsPerCarattere = 110;

// The loaders' result preset: (0) 0, (1) "", (2) False, (3) Empty.
Variant esitoCaricamento();

// Opens `istruzione` on `database` as a snapshot through GestioneDB (code 3); null after
// a failure, which is traced as "<routine>, errore apertura <statement>" and put in
// `esito` (0) the engine's code, (1) its message. The caller owns the recordset.
jet::RecordsetPtr apriQueryLocale(const QString& routine, const jet::DatabasePtr& database,
                                  const QString& istruzione, std::optional<int> opzioni,
                                  Variant& esito);

// Sends code 101 (nomeSet, istruzione) to the generic data server `progId`, creating it
// into `oggetto` when needed and releasing it afterwards, also when the call raises (the
// error goes on to the caller). Answers the reply, or nullopt when the server cannot be
// created: the operator has been told and `esito` holds (88889, "Errore in Creazione "
// + progId, False).
std::optional<Variant> chiediGriglia(const QString& progId, automation::ObjectPtr& oggetto,
                                     const QString& nomeSet, const QString& istruzione,
                                     Variant& esito);

// False when the reply's status is a failure: the server's message has been shown and
// kept, and `esito` holds (status, "Server " + progId + ", Errore :" + status, False).
bool rispostaRiuscita(const QString& progId, const Variant& risposta, Variant& esito);

// True when element (1) of a code-101 reply says that no row was found.
bool rispostaVuota(const Variant& risposta);

// Leading number of a requested width ("10", 10, "12 car" give 10, 10, 12; "" gives 0).
double larghezzaRichiesta(const Variant& larghezza);

// Twips of a column `caratteri` characters wide, halves to even.
int twipsColonna(double caratteri);

// The width value as a loader writes it back: a whole number as Long.
Variant valoreLarghezza(double caratteri);

// A cell of a formatted column: the text through Format with `formato`, then blanks in
// front up to the length of the format (a longer text is kept whole).
QString formattaCella(const QString& testo, const QString& formato);

// The caller's optional array, or, when it is missing, `sostituto` made an array of
// campi + 1 empty slots (the caller's stays missing).
Variant& argomentoOVuoto(Variant& argomento, Variant& sostituto, int campi);

// What a load asks of one column, read once: the requested width in characters (0
// when none) and the format mask (empty when none or "A").
struct RegolaColonna {
    double richiesta = 0;
    bool formattata = false;
    QString formato;
};
// The rules of columns 0 to campi - 1; `formati` and `larghezze` may be Empty (missing).
std::vector<RegolaColonna> regoleColonne(const Variant& formati, const Variant& larghezze, int campi);

} // namespace velmo::core
