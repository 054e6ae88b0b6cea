// The client's set queries (Caricadati, CaricaVettore) against the real generic data
// server, in both statement dialects, compared with the same queries run locally.

#include "servers_fixture.h"

#include "servers/letture/letture.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::ServerGeneraleFixture;
using velmo::test::createDatabase;
using velmo::test::querySql;

namespace letture_test {

struct Caso {
    const char* nome;
    const char* istruzione;
    int righe;
    const char* primo; // text of field 0 of row 0
};

const Caso Casi[] = {
    {"jet_concatenazione_data_like",
     "SELECT Tab_Nominativo & ' (' & Tab_EnteRubrica & ')' AS N FROM Tab_Rubrica "
     "WHERE Tab_DataInserimento >= #03/01/2025# AND Tab_Nominativo Like 'R*' ORDER BY Tab_Nominativo",
     2, "Rossi Mario (001)"},
    {"jet_top_booleano", "SELECT TOP 1 Tab_Identificativo FROM Tab_Rubrica WHERE Tab_Attivo = True "
                         "ORDER BY Tab_Identificativo DESC",
     1, "3"},
    {"jet_iif", "SELECT IIf(Tab_Importo > 10, 'alto', 'basso') AS Fascia FROM Tab_Rubrica "
                "WHERE Tab_EnteRubrica='001' ORDER BY Tab_Identificativo",
     3, "alto"},
    {"jet_maiuscole_senza_distinzione", "SELECT UCase(Tab_Descrizione) FROM [Tab_TipoDocumento] "
                                        "WHERE Tab_Codice = 'let'",
     1, "LETTERA"},
    {"sqlserver_concatenazione_like",
     "SELECT Tab_Nominativo + ' (' + Tab_EnteRubrica + ')' AS N FROM Tab_Rubrica "
     "WHERE Tab_Nominativo LIKE 'R%' ORDER BY Tab_Nominativo",
     2, "Rossi Mario (001)"},
    {"sqlserver_convert_102", "SELECT TOP 1 Tab_Identificativo FROM Tab_Rubrica "
                              "WHERE Tab_DataInserimento >= CONVERT(DATETIME, '2025.03.01', 102) "
                              "ORDER BY Tab_Identificativo DESC",
     1, "3"},
    {"sqlserver_datediff_getdate", "SELECT COUNT(*) AS N FROM Tab_Rubrica WHERE Tab_EnteRubrica = '001' "
                                   "AND DATEDIFF(day, Tab_DataInserimento, GETDATE()) > 630",
     1, "2"},
};

} // namespace letture_test

using RemoteQueries = ServerGeneraleFixture;

TEST_F(RemoteQueries, BothDialectsAnswerAsTheLocalRead)
{
    for (const auto& c : letture_test::Casi) {
        SCOPED_TRACE(c.nome);
        const QString sql = QString::fromUtf8(c.istruzione);
        const Variant remoto = Caricadati(QStringLiteral("PROTOCOLLO"), sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        EXPECT_FALSE(gSrvGenerale.Oggetto) << "the object is released after the call";
        ASSERT_TRUE(remoto.isArray()) << remoto.text().toStdString();
        EXPECT_EQ(remoto.ubound(2) + 1, c.righe);
        EXPECT_EQ(remoto.at(0, 0).text(), QString::fromUtf8(c.primo));

        const Variant locale = Caricadati(QStringLiteral("PROTOCOLLO"), sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 0);
        EXPECT_EQ(remoto, locale) << "the same values with the same types";

        const Variant vettore = CaricaVettore(protocollo, sql, 0, 2, QStringLiteral("PROTOCOLLO"),
                                              gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        EXPECT_EQ(vettore, CaricaVettore(protocollo, sql, 0, 1, {}, {}, gSrvGenerale.Oggetto));
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RemoteQueries, ValuesKeepTheirTypes)
{
    const Variant r = Caricadati(QStringLiteral("protocollo"),
                                 QStringLiteral("SELECT Tab_Identificativo, Tab_DataInserimento, Tab_Importo, Tab_Attivo "
                                                "FROM Tab_Rubrica WHERE Tab_EnteRubrica = '002'"),
                                 gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    ASSERT_TRUE(r.isArray());
    EXPECT_EQ(r.at(0, 0), Variant::lng(1));
    EXPECT_EQ(r.at(1, 0), Variant(QDateTime(QDate(2024, 12, 31), QTime(0, 0))));
    EXPECT_EQ(r.at(2, 0), Variant(5.0));
    EXPECT_EQ(r.at(3, 0), Variant(true));
}

TEST_F(RemoteQueries, ClockStatementsOfBothServerKindsAnswerTheClock)
{
    const QDateTime adesso(QDate(2026, 12, 12), QTime(13, 2, 4));
    for (const QString& sql : {QStringLiteral("SELECT NOW() "), QStringLiteral("SELECT getdate() ")}) {
        SCOPED_TRACE(sql.toStdString());
        const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"), sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        ASSERT_TRUE(r.isArray()) << r.text().toStdString();
        EXPECT_EQ(r.at(0, 0), Variant(adesso));
        const Variant v = CaricaVettore(protocollo, sql, 0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID,
                                        gSrvGenerale.Oggetto);
        ASSERT_TRUE(v.isArray());
        EXPECT_EQ(v.at(0), Variant(adesso).text());
    }
}

TEST_F(RemoteQueries, NoRowIsNotAnError)
{
    const QString sql = QStringLiteral("SELECT * FROM Tab_TipoDocumento WHERE Tab_Codice = 'XXX'");
    EXPECT_EQ(Caricadati(QStringLiteral("PROTOCOLLO"), sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2),
              Variant(NessunaRiga));
    EXPECT_EQ(CaricaVettore(protocollo, sql, 0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID,
                            gSrvGenerale.Oggetto),
              Variant(false));
    const Variant r = elabora(servers::codice::CaricaDati, Variant::list({"PROTOCOLLO", sql}));
    EXPECT_EQ(r.at(0), Variant::lng(1));
    EXPECT_EQ(r.at(1), Variant(servers::MessaggioNessunaRiga));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(logLines().isEmpty()) << "the remote mode logs no empty read";
}

TEST_F(RemoteQueries, GridReplyLayout)
{
    const Variant r = elabora(servers::codice::CaricaGrigliaDaQuery,
                              Variant::list({"PROTOCOLLO", "SELECT Tab_Codice, Tab_Descrizione, Null AS Vuoto "
                                                           "FROM Tab_TipoDocumento ORDER BY Tab_Codice"}));
    ASSERT_EQ(r.ubound(), 3);
    EXPECT_EQ(r.at(0), Variant::lng(0));
    EXPECT_EQ(r.at(1), Variant::lng(0));
    const Variant& colonne = r.at(2);
    ASSERT_EQ(colonne.dimensions(), 2);
    EXPECT_EQ(colonne.ubound(1), 3) << "fields 0 to F, the last slot unused";
    EXPECT_EQ(colonne.ubound(2), 3);
    EXPECT_EQ(colonne.at(0, 0).text(), QStringLiteral("Tab_Codice"));
    EXPECT_EQ(colonne.at(1, 2), Variant::lng(static_cast<int>(jet::FieldType::Text)));
    EXPECT_TRUE(colonne.at(3, 0).isEmpty());
    const Variant& dati = r.at(3);
    EXPECT_EQ(dati.lbound(1), 0);
    EXPECT_EQ(dati.ubound(1), 3) << "rows 1 to R, row 0 unused";
    EXPECT_EQ(dati.ubound(2), 3) << "fields 0 to F, the last slot unused";
    EXPECT_TRUE(dati.at(0, 0).isEmpty());
    EXPECT_EQ(dati.at(1, 0), Variant("DEL"));
    EXPECT_EQ(dati.at(3, 1), Variant("Lettera"));
    EXPECT_EQ(dati.at(2, 2), Variant(QString())) << "Null travels as an empty text";

    const Variant vuota = elabora(servers::codice::CaricaGrigliaDaQuery,
                                  Variant::list({"PROTOCOLLO", "SELECT Tab_Codice FROM Tab_TipoDocumento WHERE 1=0"}));
    EXPECT_EQ(vuota.at(0), Variant::lng(0));
    EXPECT_EQ(vuota.at(1), Variant("EOF"));
    EXPECT_EQ(vuota.at(2).at(0, 0).text(), QStringLiteral("Tab_Codice"));
}

TEST_F(RemoteQueries, RefusalsAreRepliesNotErrors)
{
    struct Caso {
        const char* nome;
        int codice;
        Variant parametri;
        int stato; // 0: any non-zero status
    };
    const Caso casi[] = {
        {"set_sconosciuto", 110, Variant::list({"ALTRO", "SELECT * FROM Tab_TipoDocumento"}), servers::SetInesistente},
        {"set_che_e_un_percorso", 110, Variant::list({protocollo, "SELECT * FROM Tab_TipoDocumento"}),
         servers::SetInesistente},
        {"sintassi", 110, Variant::list({"PROTOCOLLO", "SELEC * FRM"}), 0},
        {"tabella_inesistente", 100, Variant::list({"PROTOCOLLO", "SELECT * FROM Tab_Nessuna"}), 0},
        {"parametri_mancanti", 101, Variant(), servers::SetInesistente},
        {"codice_ignoto", 999, Variant::list({"PROTOCOLLO", "SELECT 1"}), servers::CodiceNonGestito},
        {"codice_del_server_storico", 30000, Variant::list({"x"}), servers::CodiceNonGestito},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variant r = elabora(c.codice, c.parametri);
        ASSERT_TRUE(r.isArray());
        if (c.stato)
            EXPECT_EQ(r.at(0), Variant::lng(c.stato));
        else
            EXPECT_NE(r.at(0).number(), 0);
        EXPECT_FALSE(r.at(1).text().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("ALTRO"))) << "a set name is never opened as a path";
}

TEST_F(RemoteQueries, ReadsCannotWrite)
{
    const int prima = conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento"));
    for (const char* sql : {"DELETE FROM Tab_TipoDocumento", "UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'x'"}) {
        SCOPED_TRACE(sql);
        for (int codice : {100, 101, 110}) {
            const Variant r = elabora(codice, Variant::list({"PROTOCOLLO", sql}));
            EXPECT_NE(r.at(0).number(), 0);
        }
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), prima);
    EXPECT_EQ(querySql(protocollo, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice='LET'")),
              QStringLiteral("Lettera"));
}

TEST_F(RemoteQueries, UnknownSetThroughCaricadatiIsReportedAndLogged)
{
    const Variant r = Caricadati(QStringLiteral("ARCHIVIO"), QStringLiteral("SELECT * FROM Tab_TipoDocumento"),
                                 gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    ASSERT_FALSE(r.isArray());
    EXPECT_TRUE(r.text().contains(QStringLiteral("ARCHIVIO"))) << r.text().toStdString();
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().at(0).contains(QString::number(servers::SetInesistente) + QLatin1Char('-')));
}

// Reads keep their read-only connection across calls and server objects: what another
// connection commits is seen at the next call, a file replaced under the same name is
// opened again, and closing them at the end leaves nothing open.
TEST_F(RemoteQueries, ReadsKeepTheirConnectionUntilTheFileChanges)
{
    auto& tenute = servers::LettureTenute::di(jet::sql::Dialect::Jet);
    const auto aperteSu = [&](const QString& percorso) {
        int n = 0;
        for (const auto& db : tenute.workspace()->databases())
            n += db->isOpen() && db->name() == percorso;
        return n;
    };
    const QString conta = QStringLiteral("SELECT Count(*) FROM Tab_TipoDocumento");
    const auto leggi = [&] { return elabora(110, Variant::list({QStringLiteral("PROTOCOLLO"), conta})).at(2).at(0, 0).text(); };

    EXPECT_EQ(leggi(), QStringLiteral("3"));
    EXPECT_EQ(aperteSu(protocollo), 1);

    // Another database moved in under the same name.
    const QString altro = work.file(QStringLiteral("altro.db"));
    createDatabase(altro, {}, QString::fromUtf8(Schema) + QStringLiteral("DELETE FROM Tab_TipoDocumento;"));
    ASSERT_TRUE(QFile::remove(protocollo));
    ASSERT_TRUE(QFile::rename(altro, protocollo));
    EXPECT_EQ(leggi(), QStringLiteral("0"));
    EXPECT_EQ(aperteSu(protocollo), 1);

    test::execSql(protocollo, QStringLiteral("INSERT INTO Tab_TipoDocumento VALUES ('CIR', 'Circolare')"));
    EXPECT_EQ(leggi(), QStringLiteral("1"));
    EXPECT_EQ(aperteSu(protocollo), 1) << "one connection serves every call";

    servers::chiudiLettureTenute();
    EXPECT_EQ(aperteSu(protocollo), 0);
    EXPECT_EQ(tenute.quante(), 0);
    EXPECT_EQ(leggi(), QStringLiteral("1")) << "opened again at the next call";
    servers::chiudiLettureTenute();
}
