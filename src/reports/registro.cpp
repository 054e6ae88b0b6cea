#include "reports/registro.h"

#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::reports {

using namespace velmo::core;

namespace registro_impl {

const QString Oggetto = QStringLiteral("StampaRegistro Generale");
constexpr int Taglio = 254;

PassoDB& passo()
{
    static PassoDB p;
    return p;
}

EsitoDB db(int codice, const ArgDB& p1 = {}, const ArgDB& p2 = {}, const ArgDB& p3 = {})
{
    gEsitoDB = passo() ? passo()(codice, p1, p2, p3) : GestioneDB(codice, p1, p2, p3);
    return gEsitoDB;
}

// Error log with the text shown, then the trace of the last database result.
void registra(const QString& testo)
{
    ScriviLog(testo);
    ScriviTrace(gEsitoDB.MsgErrore, Oggetto);
}

QString testo(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

// A reply value cut to its first 254 characters; Null stays Null.
Variant taglia(const Variant& v)
{
    if (v.isNull())
        return v;
    return Variant(testo(v).left(Taglio));
}

Variant tagliaTesto(const QString& t)
{
    return Variant(t.left(Taglio));
}

// The values of one staging row by position (1 = Rep_Campo01); positions not listed keep
// the table's default.
std::vector<std::pair<int, Variant>> colonne(const Variant& righe, int r, bool continuazione, const Variant& inizio,
                                             const Variant& fine, const QString& denominazione)
{
    const auto c = [&](int k) { return righe.at(righe.lbound(1) + k, r); };
    const auto t = [&](int k) { return testo(c(k)); };
    const bool entrata = t(0) == QLatin1String("E");
    const QString vuoto;
    const QString unito = t(3) + QLatin1Char(',') + t(4);
    std::vector<std::pair<int, Variant>> v;
    if (!continuazione) {
        v = {{1, c(0)}, {2, c(1)}, {3, c(2)}, {4, entrata ? c(3) : c(8)}, {5, taglia(c(4))}, {6, taglia(c(5))},
             {7, c(6)}, {8, c(7)}};
        if (entrata) {
            v.insert(v.end(), {{9, tagliaTesto(t(8))}, {10, tagliaTesto(t(9))}});
        } else {
            v.insert(v.end(), {{9, tagliaTesto(unito)}, {10, tagliaTesto(unito)}, {11, taglia(c(10))}});
        }
        v.emplace_back(12, c(11));
    } else {
        v = {{1, vuoto}, {2, c(1)}, {3, vuoto}, {4, vuoto}, {5, vuoto}, {6, vuoto}, {7, vuoto}, {8, vuoto}};
        if (entrata)
            v.insert(v.end(), {{9, vuoto}, {10, tagliaTesto(t(9))}});
        else
            v.insert(v.end(), {{9, tagliaTesto(unito)}, {10, tagliaTesto(unito)}, {11, vuoto}});
        v.emplace_back(12, vuoto);
    }
    v.insert(v.end(), {{13, inizio}, {14, fine}, {15, denominazione}});
    return v;
}

bool righeValide(const Variant& righe)
{
    return righe.isArray() && righe.dimensions() == 2 && righe.ubound(2) >= righe.lbound(2);
}

// The rows staged and committed; false after the roll-back.
bool staging(const Variant& righe, const Variant& inizio, const Variant& fine, const QString& denominazione)
{
    jet::RecordsetPtr rs;
    const auto annulla = [&] {
        if (rs) {
            try {
                rs->close();
            } catch (const std::exception&) {
            }
        }
        if (db(10).Esito == 0)
            registra(QStringLiteral("Errore Rollback TABLOCAL - Stampa Registro Generale"));
        db(2, gDBTabLocal);
        return false;
    };

    const Variant cancellati = Delete_SQL(gDBTabLocal, QStringLiteral("Tab_Report"), QStringLiteral("ID LIKE '*'"));
    if (!cancellati.isArray() || cancellati.at(cancellati.lbound()).number() != 0) {
        ui::msgBox(QStringLiteral("Contattare esperto della Procedura! Errore In Azzeramento TAB_REPORT"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return annulla();
    }
    if (db(3, gDBTabLocal, QStringLiteral("select * from Tab_report")).Esito != 1) {
        registra(QStringLiteral("Errore Apertura recordset - Stampa Registro Generale"));
        return annulla();
    }
    rs = gEsitoDB.Rs;

    // A reply without rows is an empty period: nothing to stage.
    QString anno, progressivo;
    try {
        for (int r = righeValide(righe) ? righe.lbound(2) : 0; righeValide(righe) && r <= righe.ubound(2); ++r) {
            const QString numero = testo(righe.at(righe.lbound(1) + 1, r));
            if (numero.isEmpty())
                continue;
            if (db(5, rs).Esito != 1) {
                registra(QStringLiteral("Errore ADD Recordset - Stampa Registro Generale"));
                return annulla();
            }
            const bool continuazione = numero.left(4) == anno && numero.mid(4, 7) == progressivo;
            if (!continuazione) {
                anno = numero.left(4);
                progressivo = numero.mid(4, 7);
            }
            for (const auto& [posizione, valore] : colonne(righe, r, continuazione, inizio, fine, denominazione))
                rs->fields(posizione).setValue(valore);
            if (db(7, rs).Esito != 1) {
                registra(QStringLiteral("Errore UPD_1 Recordset - Stampa Registro Generale"));
                return annulla();
            }
        }
    } catch (const std::exception& e) {
        // A value the table refuses or a column the reply lacks: a register with holes
        // must not be printed, let alone marked as printed.
        gEsitoDB.MsgErrore = erroreDa(e).descrizione;
        registra(QStringLiteral("Errore Scrittura TAB_REPORT - Stampa Registro Generale: ") + gEsitoDB.MsgErrore);
        return annulla();
    }
    if (db(9).Esito == 0) {
        registra(QStringLiteral("Errore Commit TABLOCAL - Stampa Registro Generale"));
        return annulla();
    }
    db(4, rs);
    db(2, gDBTabLocal);
    return true;
}

} // namespace registro_impl

Variant RichiestaRegistro::parametri() const
{
    return Variant::list({QString(), inizio.toString(QStringLiteral("MM/dd/yyyy")), fine.toString(QStringLiteral("MM/dd/yyyy")),
                          ente, livello, chiave, oggetto, Variant::integer(tipoRegistro), ultimoSalvato, privacy});
}

RichiestaRegistro richiestaDefinitiva(const QDate& inizio, const QDate& fine, const QString& ultimoSalvato)
{
    return {inizio, fine, gOperatore.Ente, QStringLiteral("9"), QString(), QString(), gParametri.TipoRegistro,
            ultimoSalvato, QStringLiteral("S")};
}

RichiestaRegistro richiestaOperatore(const QDate& inizio, const QDate& fine, const QString& oggettoDigitato)
{
    QString chiave;
    switch (gOperatore.Livello) {
    case 9:
        break;
    case 8:
        chiave = gOperatore.Dipartimento;
        break;
    case 7:
        chiave = gOperatore.Ufficio;
        break;
    default:
        chiave = gOperatore.Codice;
    }
    return {inizio, fine, gOperatore.Ente, Variant::integer(gOperatore.Livello), chiave,
            RaddoppiaApici(vb::Trim(oggettoDigitato)), gParametri.TipoRegistro, QString(), gOperatore.AbilPrivacy};
}

bool CaricaRegistro(const RichiestaRegistro& richiesta, const Variant& dataInizio, const Variant& dataFine,
                    const QString& denominazione)
{
    using registro_impl::db;
    using registro_impl::registra;
    Variant parametri = richiesta.parametri();
    ImpostaAvvisoAttesa(TitoloAttesaRegistro);

    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    Variant risposta;
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_LEGGI_REGISTRO), parametri);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        gSrvProtocollo.Oggetto.reset();
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Stampa Registro GENERALE") + QString::number(errore.numero)
                        + QStringLiteral(" ") + errore.descrizione);
        return false;
    }
    gSrvProtocollo.Oggetto.reset();

    const Variant stato = risposta.isArray() ? risposta.at(risposta.lbound()) : risposta;
    if (vb::Trim(registro_impl::testo(stato)) != QLatin1String("0")) {
        if (registro_impl::testo(stato) == QLatin1String("1111"))
            ui::msgBox(MsgPeriodoVuoto);
        else
            MostraMessaggio(QStringLiteral("Server Ole, Errore in stampa registro ") + registro_impl::testo(stato));
        return false;
    }
    const Variant righe = risposta.isArray() && risposta.ubound() >= risposta.lbound() + 2
        ? risposta.at(risposta.lbound() + 2)
        : Variant();
    // A status 0 without rows says nothing was found: told as an empty period.
    if (!registro_impl::righeValide(righe)) {
        ui::msgBox(MsgPeriodoVuoto);
        return false;
    }

    db(2, gDBTabLocal);
    if (db(1, gConfig.PathTabLocal, false, false).Esito == 0) {
        registra(QStringLiteral("Errore Apertura TABLOCAL - Stampa Registro Generale"));
        return false;
    }
    gDBTabLocal = gEsitoDB.Db;
    if (db(11).Esito != 1) {
        registra(QStringLiteral("Errore BeginTrans TABLOCAL - Stampa Registro Generale"));
        return false;
    }
    return registro_impl::staging(righe, dataInizio, dataFine, denominazione);
}

void impostaPassoDB(PassoDB passo)
{
    registro_impl::passo() = std::move(passo);
}

} // namespace velmo::reports
