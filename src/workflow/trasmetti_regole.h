#pragma once
// The rules of the transmission window and of the out-tray without windows: their
// statements, the requests of operations 11 and 50 and the lines of the out-tray.

#include "core/records.h"
#include "platform/variant/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace velmo::workflow {

// ---------------------------------------------------------------- transmission

// The components of an office that may receive a transmission: all but the operator
// (a component without an operator code is left out too) and those past their end.
QString istruzioneComponentiTrasmissione(const QString& ente, const QString& dipartimento, const QString& ufficio,
                                         const QString& operatore);

// A line of the recipients list: sub-items 1 to 8 (index 0 the row text, the ordinal):
// department code and name, office code and name, component code ("0" none) and name,
// kind ("1" competence, "2" copy) and its text.
using LineaTrasmissione = std::array<QString, 9>;

// The request of operation 11 (ten elements): area, type, number, operator, office, movement
// key, trimmed notes, department, the recipients (one row per line plus an empty one:
// "I", office, component, kind) and "SI" when a line is for competence, else "NO".
Variant richiestaTrasmissione(const core::DatiOperatore& o, const QString& tipo, const QString& numero,
                              const QString& chiave, const QString& note, const std::vector<LineaTrasmissione>& linee);

// The movement key from the data server's clock (CaricaVettore of the clock statement),
// nullopt when the server answered no date.
std::optional<QString> chiaveDalServer();

// ---------------------------------------------------------------- out-tray

// The filters of the out-tray and of the passed-on view as typed.
struct FiltriSpediti {
    QString anno;          // TxtAProto
    QString sequenza;      // TxtNumero
    bool entrata = true;   // OptE
    bool uscita = true;    // OptU
    QString dal;           // TxtI
    QString al;            // TxtF
    QString oggetto;       // TxtOgg, untrimmed
    QString tipoDocumento; // cmbTipoDoc text
    QString corrispondente; // R_MitDest
};

// A filter refused: its message and the box to put the focus on.
struct FiltroRifiutato {
    QString messaggio;
    QString campo;
};

// The filters' clause of a view (`transitati` the passed-on one), in the order of the
// window: the number alone when given, else type, period, subject, document type and
// correspondent. An empty start or end date is written back as today in *dal / *al.
// `adesso` is the workstation's clock. Refused filters answer their message.
struct ClausolaFiltri {
    QString testo;
    std::optional<FiltroRifiutato> rifiuto;
    bool conCorrispondente = false;
};
ClausolaFiltri clausolaFiltri(FiltriSpediti& f, bool transitati, const QDateTime& adesso);

// The level clause of both views.
QString clausolaLivelloSpediti(const core::DatiOperatore& o);

// The whole statements of the two views from the filters' clause.
QString istruzioneTrasmessi(const core::DatiOperatore& o, const QString& filtri);
QString istruzioneTransitati(const core::DatiOperatore& o, const QString& filtri, bool conCorrispondente);

// The seven columns of the out-tray line of row `r` (fields first): type, number, date,
// subject, "dd/mm/yyyy  hh:nn:ss", recipient office [" - sig. " component], movement key.
QStringList colonneTrasmessi(const Variant& righe, int r);
// The four columns of a passed-on line.
QStringList colonneTransitati(const Variant& righe, int r);

// A line of the out-tray as the taking back reads it.
struct LineaSpedita {
    bool spuntata = false;
    QString tipo;   // line text
    QString numero; // column 1
    QString chiave; // column 6, hidden
};

// The rows of operation 50: one per line plus one, eight columns; the first ticked line of
// each number filled (area, type, number, office, operator, "", movement key, -), every
// other row empty. *riempite counts the filled rows.
Variant righeRipresa(const std::vector<LineaSpedita>& linee, const core::DatiOperatore& o, int* riempite);

// The request of operation 50: area, department, year of `oggi`, the rows, Empty.
Variant richiestaRipresa(const core::DatiOperatore& o, const QDate& oggi, const Variant& righe);

} // namespace velmo::workflow
