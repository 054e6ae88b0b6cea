#pragma once
// Closing a practice without windows: the checks of the two closing windows (from the
// iter desk, the practice known and the closing note typed; from the registration form,
// the closing note known and the practice chosen), the closing movement they send with
// code 304, and the reads of the closed practices.

#include "core/records.h"
#include "platform/variant/variant.h"
#include "workflow/gestiter_regole.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velmo::workflow {

// A failed check: its message and the control that takes the focus; ok() when none.
struct EsitoControllo {
    QString messaggio;
    QString campo;
    bool ok() const { return messaggio.isEmpty(); }
};

inline const QString MsgDataChiusura = QStringLiteral(
    "La data di chiusura non può essere minore della data di protocollazione del documento o maggiore della data "
    "corrente");

// The practice closed from the desk, as the window holds it.
struct ChiusuraScrivania {
    QString tipo;          // TxtTipoProtocollo
    QString numero;        // txtNumProtocollo
    QString dataProtocollo; // TxtdPro, "dd/mm/yyyy"
    QString dataChiusura;  // TxtDataChiusura, as typed
    QString annoNota;      // TxtAPChiusura, as typed
    QString numeroNota;    // TxtNPChiusura, as typed
    QString note;          // TxtMotivo
};

// The registration number of a year as typed and a sequence: the sequence trimmed and
// written with seven digits.
QString numeroDaAnnoESequenza(const QString& anno, const QString& sequenza);

// The checks before the closing note is looked up (dates, then the note's year and number).
EsitoControllo controllaChiusuraScrivania(const ChiusuraScrivania& c, const QDate& oggi);
// True when a closing note is given (its year or number not blank).
bool conNota(const ChiusuraScrivania& c);
// The protocol date of a registration of the area with that number that is not cancelled,
// whatever its type; with `tipo` only of that type.
QString istruzioneDataProtocollo(const QString& ente, const QString& anno, const QString& sequenza,
                                 const QString& tipo = {});
// The checks after the lookup: `dataNota` the note's protocol date, or no date when the
// lookup found nothing.
EsitoControllo controllaNotaScrivania(const ChiusuraScrivania& c, const Variant& dataNota);

// "Pratica evasa in data " and the closing date as typed, " con nota Prot. N. " and the
// note's number when one is given, CR LF and the notes trimmed.
QString testoChiusura(const QString& dataChiusura, const QString& numeroNota, const QString& note);

// The movement-5 row of Tab_Iter_Documento (16 rows of name and value).
struct MovimentoChiusura {
    QString tipo, numero, seriale, annotazioni, protoEvasione;
    QDate dataChiusura;
};
Variant campiChiusura(const core::DatiOperatore& o, const MovimentoChiusura& m, const QDate& oggi);

// The practice closed with a registration as closing note, as the window holds it.
struct ChiusuraConNota {
    QString annoNota, numeroNota; // TxtAPChiusura, TxtNPChiusura
    QString dataNota;             // TxtDChiusura
    QString tipo, anno, numero;   // TxtTArch, TxtAArch, TxtNArch
    QString dataChiusura;         // TxtDataChiusura
};
// The checks up to the practice's lookup, then those after it (`dataPratica` its
// protocol date, or no date when not found).
EsitoControllo controllaChiusuraConNota(const ChiusuraConNota& c, const QDate& oggi);
EsitoControllo controllaPraticaConNota(const ChiusuraConNota& c, const Variant& dataPratica);

// The practices assigned for competence within the operator's reach that have no closing,
// by deadline; fields as the due-date search's.
QString istruzionePraticheAperte(const core::DatiOperatore& o);
// The closing made with the note of that number (fields 0 type, 1 number, 2 serial,
// 3 note, 4 closing date, 5 notes).
QString istruzioneChiusuraConNota(const QString& ente, const QString& numeroNota);

// The closed practices. Fields: 0 type, 1 number, 2 protocol date, 3 subject,
// 4 correspondent, 5 closing date, 6 closing note, 7 closing notes. A number given searches
// that number alone; the dates bound the protocol date (both inclusive).
IstruzioneScrivania istruzioneArchiviati(const core::DatiOperatore& o, const FiltroScrivania& f);
// The iter of a closed practice; the recipients of one of its movements (fields 0 date,
// 1 department, 2 office, 3 component, 4 notes).
QString istruzioneIterArchiviata(const QString& ente, const QString& tipo, const QString& numero);
QString istruzioneDestinatariArchiviata(const QString& ente, const QString& tipo, const QString& numero,
                                        const QString& chiave);

} // namespace velmo::workflow
