/*
 * Prepares a test to call the protocol server as a client would, without a separate process.
 * Setting up creates the database file, then enters it in the global table of sets, where the
 * server is to find it under the set's name; requests then pass through the automation registry to
 * a server object. The static builders put together the key filter, the record and the dossier
 * rows, which are combined into one request list, and the reply comes back as status, message and
 * number. The set table, the lock wait and the engine's busy timeout are shared by the whole
 * process, so tearing down has to put them back.
 */
#pragma once
// The protocol server registered in process over a fresh protocol database of the set
// "PROTOCOLLO" with two areas, a few correspondents and a pinned clock; requests built
// as the client's senders build them.

#include "core/core_fixture.h"
#include "support/dbfixture.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "servers/protocollo/serverprotocollo.h"

namespace velmo::test {

class ProtocolloFixture : public CoreFixture {
protected:
    // Correspondent 7 is the default holder of the records built below, so its row must stay. Area
    // 002 starts with its address book counter at 40 although its one correspondent has number 3.
    static constexpr const char* Righe = R"sql(
INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione, Ente_ProgressivoRubrica) VALUES
    ('001', 'Area uno', 0), ('002', 'Area due', 40);
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Attivo) VALUES
    (7, '001', 'ROSSI MARIO', 1), (12, '001', 'BIANCHI ANNA', 1), (15, '001', 'VERDI LUCA', 1),
    (3, '002', 'NERI PAOLO', 1);
)sql";

    void SetUp() override
    {
        CoreFixture::SetUp();
        // Kept before it is overwritten on the next line, because the engine is a single shared
        // instance and TearDown must give back the value found here.
        busy_ = jet::Engine::instance().busyTimeout();
        jet::Engine::instance().setBusyTimeout(5);
        core::gAttesaBlocco = 2;
        protocollo = work.file(QStringLiteral("protocollo.db"));
        createDatabase(protocollo, {QStringLiteral("protocollo.sql")}, QString::fromUtf8(Righe));
        // Row 0 of the set table pairs the set's name with its database. Derived fixtures replace
        // column 1 to send the same requests elsewhere.
        core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        core::TabellaSet(0, 1) = protocollo;
    }

    void TearDown() override
    {
        // The archive is closed first, while the set table and the base fixture's surroundings
        // still exist; the table is then replaced by an empty one of 9 rows and 2 columns.
        servers::protocollo::chiudiArchivio();
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        core::gAttesaBlocco = 0;
        jet::Engine::instance().setBusyTimeout(busy_);
        CoreFixture::TearDown();
    }

    // A call as a client makes it: a fresh object for the call, released after it.
    Variant elabora(int codice, const Variant& parametri)
    {
        // The caller's request is const, so the call works on a local variable. The code is
        // narrowed to 16 bits, which the codes used here (10, 12, 110) fit.
        Variant p = parametri;
        return automation::createObject(progId)->Elabora(Variant::integer(static_cast<int16_t>(codice)), p);
    }

    // Both readers query the local file, not whatever the set table points to; a fixture that
    // redirects the set must query its own database instead.
    QString valore(const QString& sql) const { return querySql(protocollo, sql); }
    int conta(const QString& sql) const { return querySql(protocollo, sql).toInt(); }

    // The key filter of a registration as the registration form writes it.
    static QString chiave(const QString& tipo, const QString& numero = {}, const QString& ente = QStringLiteral("001"))
    {
        // With type "E" and the defaults this gives Tab_Ente='001' and Tab_TipoProtocollo='E' and
        // Tab_NumeroProtocollo=''. The empty number is what a new registration sends.
        return QStringLiteral("Tab_Ente='") + ente + QStringLiteral("' and Tab_TipoProtocollo='") + tipo
            + QStringLiteral("' and Tab_NumeroProtocollo='") + numero + QStringLiteral("'");
    }

    // The 33-row record of a registration: rows 18 to 21 never filled; a re-save leaves
    // rows 6, 16 and 17 nameless and row 32 unset.
    static Variant record(const QString& tipo, const QString& oggetto, const Variant& intestatario = 7,
                          bool nuova = true, const QString& numero = {})
    {
        // Column 0 holds the field name and column 1 its value; the row position matters too, so a
        // field left out keeps its row.
        Variant r = Variant::array2(0, 32, 0, 1);
        const auto riga = [&](int i, const char* nome, const Variant& v) {
            r(i, 0) = QString::fromLatin1(nome);
            r(i, 1) = v;
        };
        riga(0, "Tab_TipoProtocollo", tipo);
        riga(1, "Tab_NumeroProtocollo", numero);
        riga(2, "Tab_DataRegistrazione", QStringLiteral("12/12/2026"));
        riga(3, "Tab_DataProtocollo", QStringLiteral("12/12/2026"));
        // Type "E" alone carries a reception date, two days... before the registration date; other
        // types send null, not an empty string.
        riga(4, "Tab_DataRicezione", tipo == QLatin1String("E") ? Variant(QStringLiteral("12/10/2026")) : Variant::null());
        riga(5, "Tab_SedeRicezione", QStringLiteral("PROT"));
        if (nuova)
            riga(6, "Tab_CodiceOpeReg", QStringLiteral("OPER9"));
        else
            r(6, 0) = QString();
        riga(7, "Tab_UfficioRegistrazione", QStringLiteral("UPROT"));
        riga(8, "Tab_Oggetto", oggetto);
        riga(9, "Tab_Tipologia", QStringLiteral("LET"));
        riga(10, "Tab_Intestatario", intestatario);
        riga(11, "Tab_Annotazioni", QStringLiteral("nota d'archivio"));
        riga(12, "Tab_Categoria", QString());
        riga(13, "Tab_Classe", QString());
        riga(14, "Tab_Titolo", QString());
        // Subject and name are joined without a separator, and the name stays ROSSI MARIO even
        // when another holder is passed.
        riga(15, "Tab_NomeImpronta", oggetto + QStringLiteral("ROSSI MARIO"));
        if (nuova) {
            riga(16, "Tab_RegistroTemporaneo", QStringLiteral(" "));
            riga(17, "Tab_ProtocolloTemporaneo", QString());
        } else {
            r(16, 0) = QString();
            r(17, 0) = QString();
        }
        riga(22, "Tab_StatoProtocollo", QStringLiteral("A"));
        riga(23, "Tab_Ente", QStringLiteral("001"));
        riga(24, "Tab_CodOper", QStringLiteral("OPER9"));
        riga(25, "Tab_DatOper", QStringLiteral("12/12/2026"));
        riga(26, "Tab_ProtDocArrivo", QStringLiteral(" "));
        riga(27, "Tab_DataProtDocArrivo", Variant::null());
        riga(28, "Tab_SoggPrivacy", QStringLiteral("N"));
        riga(29, "Tab_ComponenteUfficio", 0.0);
        riga(30, "Tab_OraProtocollo", QStringLiteral("09:15:00"));
        riga(31, "Tab_OraRicezione", QString());
        if (nuova)
            riga(32, "Tab_Stampato", QStringLiteral("N"));
        return r;
    }

    // One dossier row of a new registration (11 rows, the last never filled).
    static Variant fascicolo(const QString& titolo, const QString& categoria, const QString& classe, double codice)
    {
        Variant d = Variant::array2(0, 10, 0, 1);
        // The two arrays run in parallel: a name and its value share the same index. The type is
        // fixed to "E" and the number is empty, so the row suits a new incoming registration.
        const char* nomi[] = {"Tab_Ente",  "Tab_TipoProtocollo",  "Tab_NumeroProtocollo", "Tab_titolo", "Tab_categoria",
                              "Tab_classe", "Tab_Codicefascicolo", "Tab_Provenienza",     "Tab_CodOper", "Tab_DatOper"};
        const Variant valori[] = {QStringLiteral("001"), QStringLiteral("E"), QString(), titolo, categoria, classe,
                                  Variant::decimal(codice), QStringLiteral("P"), QStringLiteral("OPER9"),
                                  QStringLiteral("12/12/2026")};
        for (int i = 0; i < 10; ++i) {
            d(i, 0) = QString::fromLatin1(nomi[i]);
            d(i, 1) = valori[i];
        }
        return d;
    }

    // The seven-element request of code 10.
    static Variant registrazione(const QString& op, const QString& filtro, const Variant& rec,
                                 const Variant& fascicoli = {})
    {
        // Dossiers travel in the sixth element only for operation "A"; with another operation the
        // argument is ignored and an empty string takes its place.
        return Variant::list({op, filtro, rec, QStringLiteral("OPER9"), Variant(QDate(2026, 12, 12)),
                              op == QLatin1String("A") ? fascicoli : Variant(QString()), QStringLiteral("SI")});
    }

    // A new registration; answers its number ("" when refused).
    QString registra(const QString& tipo, const QString& oggetto = QStringLiteral("RICHIESTA DI ACCESSO"),
                     const Variant& intestatario = 7)
    {
        // EXPECT is used because a function that returns a value cannot contain ASSERT: a refusal
        // marks the test as failed, yet the caller goes on with an empty number and has to check
        // it.
        const Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(tipo), record(tipo, oggetto, intestatario)));
        EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        return r.at(0).number() == 0 ? r.at(2).text() : QString();
    }

    // Must stay declared before registrazione_, which is initialised from it: members are built in
    // the order of their declaration.
    const QString progId = QStringLiteral("VELMO.PROTOCOLLOPROVA");
    automation::ScopedFactory registrazione_{progId,
                                             [] { return std::make_shared<servers::protocollo::ServerProtocollo>(); }};
    QString protocollo;

private:
    // The initial value is replaced in SetUp by the timeout really in force.
    int busy_ = 250;
};

} // namespace velmo::test
