/*
 * Refills the local report table from a list of queries inside one transaction. The database is
 * reopened, the table optionally emptied, each row read is inserted under column names taken from
 * the table itself, and closing statements run before the commit. The helpers in report_impl give
 * every outcome the same code-and-message form. A query without data ends the reading but still
 * commits, while a failing database step leaves through the guard without a commit.
 */
#include "report.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QStringList>

namespace velmo::core {

namespace report_impl {

const QString TabReport = QStringLiteral("Tab_Report");

Variant esito(const Variant& stato, const QString& messaggio)
{
    return esitoRoutine(stato, messaggio, 1);
}

Variant daEsitoDB(const EsitoDB& e)
{
    return esito(Variant::lng(e.CodErrore), e.MsgErrore);
}

// Column names of Tab_Report by position, as the table defines them.
std::optional<QStringList> colonne(Variant& r)
{
    // The recordset is needed only for its field names, and it is handed back through operation 4
    // before they are used.
    const EsitoDB e = GestioneDB(3, gDBTabLocal, TabReport);
    if (!e.Esito) {
        r = daEsitoDB(e);
        return std::nullopt;
    }
    QStringList nomi;
    for (int i = 0; i < e.Rs->fieldCount(); ++i)
        nomi << e.Rs->fields(i).name();
    GestioneDB(4, e.Rs);
    return nomi;
}

Variant valoreDaStaging(const Variant& v)
{
    // A date of ten characters goes as a Date value: the text column keeps it in the
    // workstation's day-first form, whatever order it was read in.
    if (vb::IsDate(v) && v.text().size() == 10)
        return Variant(QDateTime(vb::CDate(v).date(), QTime(0, 0)));
    return v;
}

} // namespace report_impl

Variant CaricaTabReport(const Variant& query, const QString& nomeSet, const Variant& successive,
                        const Variant& mappe, int16_t azzera, int16_t& modo)
{
    using namespace Qt::Literals::StringLiterals;
    if (modo == 0)
        modo = 1;
    // Success is the starting answer: when `query` is no array, only the emptying and the closing
    // statements run and this value is returned.
    Variant r = report_impl::esito(Variant::integer(0), QString());

    // The outcome of this call is overwritten by the next one, so only the reopening decides
    // whether the work goes on.
    gEsitoDB = GestioneDB(2, gDBTabLocal);
    gEsitoDB = GestioneDB(1, gConfig.PathTabLocal, false, false);
    if (!gEsitoDB.Esito) {
        ScriviLog(u"Errore Apertura TABLOCAL Update_Tabella_"_s);
        ScriviTrace(gEsitoDB.MsgErrore, {}, u"Update_Tabella_"_s);
        return report_impl::daEsitoDB(gEsitoDB);
    }
    gDBTabLocal = gEsitoDB.Db;
    gEsitoDB = GestioneDB(11);
    if (gEsitoDB.Esito != 1) {
        ScriviLog(u"Errore BeginTrans TABLOCAL: CaricaTabReport"_s);
        ScriviTrace(gEsitoDB.MsgErrore, {}, u"CaricaTabReport"_s);
        return report_impl::daEsitoDB(gEsitoDB);
    }

    // Every return before chiudi() leaves the transaction to this guard, so inserts and the
    // emptying are undone together.
    GuardiaTransazione transazione;
    // Reduces a step's answer to its code and message, keeps them in r and returns them.
    const auto fallito = [&](const Variant& esitoPasso) {
        r = report_impl::esito(esitoPasso.at(0), esitoPasso.at(1).text());
        return r;
    };

    if (azzera != 0) {
        // The asterisk is the Jet wildcard for any text, so the condition covers every row that
        // has an ID.
        const Variant cancellato = Delete_SQL(gDBTabLocal, report_impl::TabReport, u"ID LIKE '*'"_s);
        if (!statoRiuscito(cancellato.at(0))) {
            ui::msgBox(u"Attenzione ! Errore In Azzeramento TAB_REPORT"_s, ui::Buttons::Ok, ui::Icon::Critical);
            return fallito(cancellato);
        }
    }

    bool letturaInterrotta = false;
    std::optional<QStringList> nomi;
    const std::vector<Variant> istruzioni = query.isArray() ? query.elements() : std::vector<Variant>{};
    for (size_t i = 0; i < istruzioni.size() && !letturaInterrotta; ++i) {
        if (istruzioni[i].isBlank())
            continue;
        const Variant righe = Caricadati(nomeSet, istruzioni[i].text(), gSrvGenerale.ProgID, gSrvGenerale.Oggetto, modo);
        if (!righe.isArray()) {
            // The text NessunaRiga means an empty result, code 1; any other answer that is not an
            // array is a read failure, code 12345. Neither goes through fallito, so the commit
            // below is still reached.
            r = righe.isString() && righe.text() == NessunaRiga
                ? report_impl::esito(Variant::integer(1), u"Nessun dato trovato"_s)
                : report_impl::esito(Variant::lng(12345), u"Errore in Lettura da "_s + nomeSet);
            letturaInterrotta = true;
            break;
        }
        // The names are read once, at the first query that returns rows, and serve all later ones.
        // On failure colonne has already put the error into r.
        if (!nomi) {
            nomi = report_impl::colonne(r);
            if (!nomi)
                return r;
        }
        QStringList mappa;
        if (mappe.isArray()) {
            // i also counts the blank queries skipped above, so each map stays aligned with its
            // query, whatever lower bound `mappe` has.
            const int indice = mappe.lbound(1) + static_cast<int>(i);
            if (indice <= mappe.ubound(1))
                mappa = mappe.at(indice).text().split(QLatin1Char('-'));
        }
        const int ultimoCampo = righe.ubound(1);
        for (int riga = righe.lbound(2); riga <= righe.ubound(2); ++riga) {
            Variant campi = Variant::array2(0, ultimoCampo - righe.lbound(1), 0, 1);
            for (int f = righe.lbound(1); f <= ultimoCampo; ++f) {
                const int k = f - righe.lbound(1);
                // Without a map, column 0 goes to position 1, which leaves position 0, the ID,
                // unset. With "3-1-2" columns 0, 1 and 2 go to positions 3, 1 and 2; a fourth
                // column has no entry, gets -1 and makes the whole call fail below.
                const int posizione = mappa.isEmpty() ? k + 1
                                                      : (k < mappa.size() ? static_cast<int>(vb::Val(mappa.at(k))) : -1);
                if (posizione < 0 || posizione >= nomi->size()) {
                    const QString msg = jet::describe(jet::errnum::ItemNotFound, QString::number(posizione));
                    return fallito(report_impl::esito(Variant::lng(jet::errnum::ItemNotFound), msg));
                }
                campi(k, 0) = nomi->at(posizione);
                campi(k, 1) = report_impl::valoreDaStaging(righe.at(f, riga));
            }
            const Variant scritto = Insert_Sql(gDBTabLocal, report_impl::TabReport, campi);
            if (!statoRiuscito(scritto.at(0)))
                return fallito(scritto);
        }
    }

    // Still inside the transaction: a failing statement here also cancels the rows staged above.
    // They are skipped when the reading was interrupted.
    if (!letturaInterrotta && successive.isArray()) {
        for (const Variant& s : successive.elements()) {
            if (s.isBlank())
                continue;
            gEsitoDB = GestioneDB(12, gDBTabLocal, s.text());
            if (gEsitoDB.Esito != 1) {
                ScriviLog(u"Errore cExecuteSQL TABLOCAL: CaricaTabReport"_s);
                ScriviTrace(gEsitoDB.MsgErrore, {}, u"CaricaTabReport"_s);
                return fallito(report_impl::daEsitoDB(gEsitoDB));
            }
        }
    }

    gEsitoDB = GestioneDB(9);
    if (!gEsitoDB.Esito) {
        ScriviLog(u"Errore cCommitWS TABLOCAL: CaricaTabReport"_s);
        ScriviTrace(gEsitoDB.MsgErrore, {}, u"CaricaTabReport"_s);
        return fallito(report_impl::daEsitoDB(gEsitoDB));
    }
    // Only after a successful commit may the guard be closed; r can still hold code 1 or 12345
    // here.
    transazione.chiudi();
    return r;
}

} // namespace velmo::core
