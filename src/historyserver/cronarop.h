#pragma once
// Cronaro, the history server: the automation object the client creates by program
// identifier to read the former register's databases and image files.
//
//   Elabora(2, [identity])                 the caller's identity for the log and trace
//   Elabora(100 | 101 | 110, [path, sql])  the reads of the generic data server, with a
//                                          database path in place of the set name
//   Elabora(102, [path, sql])              the field descriptions of a statement
//   Elabora(30000, [name])                 the bytes of an image file
//
// Every reply is an array 0 to 3: (0) status, (1) message, (2) and (3) data; the reads
// answer as servers::Lettore says. Code 120 and every other code are not answered
// (servers::CodiceNonGestito). Databases are opened read-only and stay open until the
// object is released (ArchiviAperti).

#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "historyserver/archivi.h"
#include "historyserver/impostazioni.h"
#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::historyserver {

// The identifier under which the program registers itself.
inline const QString ProgIdCronaro = QStringLiteral("Cronaro.CronaroP");

class CronaroP : public automation::Object {
public:
    // Start-up: reads the settings (the file beside the program when none is given),
    // creates the work folder, names the day's "LogStorico.Ddd" and "TrcStorico.Ddd" and
    // empties them when the log was last written on another day. When the work folder
    // cannot be made the property "Errore" holds 76 and the client refuses the object.
    explicit CronaroP(const QString& fileImpostazioni = {});

    // The same as Object::Elabora, under the names the client knows.
    Variant Elabora(const Variant& cFunzione, Variant& vParm) { return call(cFunzione, vParm); }

    const ImpostazioniCronaro& impostazioni() const { return imp_; }
    const QString& fileLog() const { return fileLog_; }
    const QString& fileTrace() const { return fileTrace_; }
    const QString& identita() const { return identita_; }
    const ArchiviAperti& archivi() const { return archivi_; }

protected:
    Variant call(const Variant& cFunzione, Variant& vParm) override;

private:
    Variant esegui(int codice, const Variant& vParm);
    // Log and trace lines that cannot be written must not cost the caller its reply.
    void traccia(const QString& messaggio, const QString& routine) const;
    void tracciaErrore(const QString& messaggio, const QString& routine) const;

    ImpostazioniCronaro imp_;
    QString fileLog_;
    QString fileTrace_;
    QString identita_;
    core::Scrittore scrittore_;
    jet::WorkspacePtr workspace_;
    core::GestoreDB gestore_;
    ArchiviAperti archivi_{gestore_};
};

} // namespace velmo::historyserver
