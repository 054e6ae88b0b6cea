#pragma once
// The consultation search of the registration form as a statement: the criteria of the
// search panel and the operator's visibility become one read of Tab_Protocollo, or the
// message that refuses the criteria. No window is needed: the form copies its panel into
// CriteriRicerca and runs what comes back.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmo::registration {

// Rows the result list shows at most.
constexpr int LimiteRicerca = 1000;

// The panel's criteria as typed; dates already read as dates (or absent).
struct CriteriRicerca {
    bool entrata = false; // TipoProt(0) ticked
    bool uscita = false;  // TipoProt(1) ticked
    QString anno;         // TxtAProto
    QString numero;       // TxtNumero
    std::optional<QDate> dataInizio; // R_DataInizio
    std::optional<QDate> dataFine;   // R_DataFine
    QString oggetto;      // TxtOggetto
    QString mittDest;     // R_MitDest
    // The selected entry of cmbTipoDoc; empty with no selection or on the first entry.
    QString tipoDocumento;
    QString protMittente; // TxtProtM
    std::optional<QDate> dataProtMittente; // TxtDprotM
    QString numeroEmergenza; // TxtNProt
    QString registroAnno, registroTipo, registroId, registroNumero; // txtAnno, TxtTipo, TxtidReg, TxtNum
    enum class Stato { Tutti, Attivi, Privacy } stato = Stato::Tutti; // OptTutti, OptAttivi, OptPrivacy
};

// Who searches: the operator's record and enabled (department, office) pairs.
struct VisibilitaRicerca {
    QString codice;
    int livello = 0;
    QString ente;
    QString dipartimento;
    QString ufficio;
    QString abilPrivacy;
    Variant coppie; // rows of Tab_Operatori_DIP: (0, j) department, (1, j) office
};

// The statement, or the refusal of the criteria: message and the control to focus.
struct IstruzioneRicerca {
    QString istruzione;
    QString messaggio;
    QString fuoco;
    bool valida() const { return messaggio.isEmpty(); }
};

// The operator's enabled pairs as the visibility clauses of level 7 and 8 end: " OR (",
// one "(Tab_SedeRicezione='d' AND Tab_UfficioRegistrazione='u') " per pair (the later
// ones after " OR "), and ")) "; just ") " without pairs.
QString gruppoCoppie(const Variant& coppie);
// The same pairs as one closed alternative: " OR (", the pairs as above and ") "; empty
// without pairs.
QString bloccoCoppie(const Variant& coppie);

// Builds the search. The statement reads at most `limite` + 1 rows, newest number first,
// so that the caller can tell a result cut at `limite` from one that fits. Fields of a
// row: 0 type, 1 number, 2 protocol date, 3 subject, 4 main correspondent, 5 state.
IstruzioneRicerca costruisciRicerca(const CriteriRicerca& criteri, const VisibilitaRicerca& chi,
                                    int limite = LimiteRicerca);

} // namespace velmo::registration
