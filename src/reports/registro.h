#pragma once
// The general register of a period as the protocol server gives it (code 503), staged in
// Tab_Report of the local database for RegistroGenerale.rpt: one pass shared by the
// definitive print and by the chronological and annual registers, which differ only in
// the request they send.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velmo::reports {

constexpr int OP_LEGGI_REGISTRO = 503;

// Messages and titles of the pass.
inline const QString TitoloAttesaRegistro = QStringLiteral("OLE - Stampa registro generale Protocolli");
inline const QString MsgPeriodoVuoto = QStringLiteral("Non esistono documenti protocollati nel periodo in esame.");

// The ten elements (0 to 9) of a request of code 503. `livello` travels as the text "9"
// in the definitive print and as a 16-bit integer otherwise, so it is a Variant.
struct RichiestaRegistro {
    QDate inizio;
    QDate fine;
    QString ente;
    Variant livello;
    QString chiave;        // key of the level ("" for the whole area)
    QString oggetto;       // subject filter as sent (apostrophes already doubled)
    int16_t tipoRegistro = 0;
    QString ultimoSalvato; // "" for no lower bound
    QString privacy;       // "S" sees private registrations

    Variant parametri() const;
};

// The definitive print's request: the whole area, with the privacy right, after the last
// saved number (gOperatore.Ente, gParametri.TipoRegistro).
RichiestaRegistro richiestaDefinitiva(const QDate& inizio, const QDate& fine, const QString& ultimoSalvato);
// The request of the operator's own view (level, its key, privacy right); the typed
// subject trimmed and with apostrophes doubled.
RichiestaRegistro richiestaOperatore(const QDate& inizio, const QDate& fine, const QString& oggettoDigitato);

// A registration on a staged register: its type and number.
struct ChiaveRegistro {
    QString tipo;
    QString numero;
    bool operator==(const ChiaveRegistro&) const = default;
};
using ChiaviRegistro = std::vector<ChiaveRegistro>;

// Sends `richiesta` to the protocol server and rebuilds Tab_Report from its rows in one
// local transaction. `dataInizio` and `dataFine` go into Rep_Campo13 and Rep_Campo14 as
// the window holds them, `denominazione` into Rep_Campo15. Answers true only when the
// table was rebuilt and committed, and then, with `staged`, the keys of the registrations
// it holds, in the reply's order; on every other outcome the reason was shown or logged,
// Tab_Report keeps its earlier rows, `staged` is left as it was and false is answered.
bool CaricaRegistro(const RichiestaRegistro& richiesta, const Variant& dataInizio, const Variant& dataFine,
                    const QString& denominazione, ChiaviRegistro* staged = nullptr);

} // namespace velmo::reports
