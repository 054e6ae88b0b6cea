/*
 * Runs one statement on a database and hands back its rows in an array headed by a status.
 * CaricaDaArchivio restores a compressed statement through Decomprimi, turns a set name into its
 * path, then opens the database and a snapshot and reads it. A step that answers with a failure
 * fills elements 0 and 1 and returns at once, and Chiusura closes what was opened by then.
 */
#include "caricadaarchivio.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "platform/system/codepage.h"
#include "platform/variant/vb.h"
#include "platform/zip/ziparchive.h"

namespace velmo::core {

QString Decomprimi(const QString& compresso, int& lunghezza)
{
    // The output may grow ten bytes past the declared length, so 120 allows 130; a negative length
    // counts as 0.
    const qsizetype capacita = std::max(lunghezza, 0) + 10;
    const auto plain = zip::unzipInMemory(system::toCodePage(compresso), capacita);
    if (!plain) {
        lunghezza = -1;
        return {};
    }
    lunghezza = static_cast<int>(plain->size());
    return system::fromCodePage(*plain);
}

Variant CaricaDaArchivio(const Variant& richiesta)
{
    Variant r = Variant::array1(0, 4);
    QString database = richiesta.at(0).text();
    QString istruzione = richiesta.at(1).text();
    const int ub = richiesta.ubound(1);
    const int16_t flag = ub > 1 ? vb::CInt(richiesta.at(2)) : int16_t(0);
    const double limite = ub > 2 ? static_cast<float>(vb::CDbl(richiesta.at(3))) : 0.0;

    if (istruzione.startsWith(QStringLiteral("%%"))) {
        // Characters 2 to 6 hold the length and the packed text starts at 9: "%%00120" declares
        // 120.
        int lunghezza = static_cast<int>(vb::Val(istruzione.mid(2, 5)));
        const QString plain = Decomprimi(istruzione.mid(9), lunghezza);
        if (plain.isEmpty()) {
            r(0) = Variant::lng(999103);
            r(1) = QStringLiteral("Errore di decompressione stringa impegni");
            return r;
        }
        istruzione = plain;
    }

    // The comparison is exact, case included. A value that matches no set stays as it is and is
    // opened as a path.
    if (TabellaSet.isArray() && flag == 1) {
        for (int i = TabellaSet.lbound(1); i <= TabellaSet.ubound(1); ++i) {
            if (TabellaSet.at(i, 0).text() == database) {
                database = TabellaSet.at(i, 1).text();
                break;
            }
        }
    }

    const EsitoDB aperto = GestioneDB(1, database, false, true);
    if (!aperto.Esito) {
        TracciaErrore(aperto.MsgErrore);
        r(0) = Variant::lng(aperto.CodErrore);
        r(1) = aperto.MsgErrore;
        return r;
    }
    // Close what this call opened even when reading the rows raises.
    struct Chiusura {
        // Refers to `aperto`, which is declared earlier and so outlives this guard. The recordset
        // has to go before the database it reads from.
        const EsitoDB& e;
        jet::RecordsetPtr rs;
        ~Chiusura()
        {
            if (rs)
                GestioneDB(4, rs);
            if (e.Esito == 1)
                GestioneDB(2, e.Db);
        }
    } chiusura{aperto, {}};

    const EsitoDB query = GestioneDB(3, aperto.Db, istruzione, static_cast<int>(jet::RecordsetType::Snapshot));
    if (!query.Esito) {
        TracciaErrore(query.MsgErrore);
        r(0) = Variant::lng(query.CodErrore);
        r(1) = query.MsgErrore;
        return r;
    }
    chiusura.rs = query.Rs;
    jet::Recordset& rs = *query.Rs;
    if (rs.eof()) {
        r(0) = Variant::lng(1);
        r(1) = QStringLiteral("Nessun Record Trovato");
        return r;
    }
    // Without a limit the snapshot is walked to its end to get the full count, then put back on
    // the first row, where getRows starts.
    long long righe = static_cast<long long>(limite);
    if (righe == 0) {
        rs.moveLast();
        rs.moveFirst();
        righe = rs.recordCount();
    }
    const Variant dati = rs.getRows(static_cast<int>(righe));
    r(0) = Variant::lng(0);
    r(1) = dati;
    r(2) = Variant::lng(dati.ubound(2) + 1);
    r(3) = Variant::lng(dati.ubound(1) + 1);
    return r;
}

} // namespace velmo::core
