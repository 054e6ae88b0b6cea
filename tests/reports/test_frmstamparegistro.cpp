#include "support/sessione_fixture.h"

#include "core/records.h"
#include "core/updatetabella.h"
#include "reports/frmstamparegistro.h"
#include "reports/registrazioni.h"
#include "reports/registro.h"
#include "reports/scaricocd.h"
#include "platform/ui/forms/screenshot.h"

#include <QDir>
#include <QFile>

using namespace velmo;
using namespace velmo::reports;

namespace {

// A record of the export: each field followed by "|", then CR LF.
QByteArray record(const QStringList& campi)
{
    QByteArray b;
    for (const QString& c : campi)
        b += c.toLatin1() + '|';
    return b + "\r\n";
}

QStringList vuoti(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString();
    return l;
}

} // namespace

class StampaRegistro : public test::SessioneFixture {
protected:
    StampaRegistro() { schema = {QStringLiteral("protocollo.sql")}; }

    QString righeDiProva() const override
    {
        return QStringLiteral(
            "INSERT INTO Tab_Comuni (com_Codcom, com_Comune) VALUES ('F205', 'MILANO');"
            "INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('LET', 'Lettera');"
            "INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES ('001', 'PROT', 'Protocollo');"
            "INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione) VALUES ('001', 'PROT', 'UPROT', 'Ufficio protocollo');"
            "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione) VALUES "
            "(1, '001', 'Rossi Mario', 'Via Roma', '1', 'F205'), (2, '001', 'Bianchi|Srl', 'Corso Italia', '2', 'F205'),"
            "(3, '002', 'Altro ente', NULL, NULL, NULL);"
            "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_DataRicezione, "
            "Tab_SedeRicezione, Tab_UfficioRegistrazione, Tab_CodiceOpeReg, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, "
            "Tab_StatoProtocollo, Tab_SoggPrivacy, Tab_Stampato, Tab_DatOper) VALUES "
            "('001', 'E', '20250000001', '2025-05-30 00:00:00', '2025-05-29 00:00:00', 'PROT', 'UPROT', 'OPER9', 'Salvato', 'LET', 1, 'A', 'N', 'M', NULL),"
            "('001', 'U', '20250000002', '2025-06-02 00:00:00', NULL, 'PROT', 'UPROT', 'OPER9', 'Risposta già data', 'LET', 1, 'A', 'N', 'N', '2025-06-02 10:15:00'),"
            "('001', 'E', '20250000003', '2025-06-03 00:00:00', '2025-06-03 00:00:00', 'PROT', 'UPROT', 'OPER9', 'Annullata', 'LET', 2, 'C', 'S', 'S', NULL),"
            "('001', 'E', '20250000004', '2025-06-10 00:00:00', NULL, 'PROT', 'UPROT', 'OPER9', 'Di oggi', 'LET', 2, 'A', 'N', 'N', NULL),"
            "('002', 'E', '20250000001', '2025-06-01 00:00:00', NULL, 'X', 'X', 'X', 'Altro ente', 'LET', 3, 'A', 'N', 'N', NULL);"
            "INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale) VALUES "
            "('001', 'U', '20250000002', 1, 'S'), ('001', 'U', '20250000002', 2, 'N');"
            "INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria, Tab_Classe, "
            "Tab_CodiceFascicolo, Tab_Provenienza) VALUES ('001', 'E', '20250000003', '1', '2', '3', 7, 'P');");
    }

    void SetUp() override
    {
        SessioneFixture::SetUp();
        core::gSessione.DenominazioneEnte = QStringLiteral("ASL di Prova");
        core::gConfig.PathTabLocal = test::createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        core::gConfig.Report = test::sourceDir() + QStringLiteral("/reports/");
        QDir().mkpath(dir.path() + QStringLiteral("documenti/appoggio"));
        impostaAvvioProgramma([this](const QString& riga) {
            avviati << riga;
            return true;
        });
        registraFormStampe();
    }

    void TearDown() override
    {
        impostaAvvioProgramma({});
        impostaGuastoScrittura({});
        SessioneFixture::TearDown();
    }

    FrmStampaRegistro& apri() { return apriForm<FrmStampaRegistro>(NomeFrmStampaRegistro); }

    // Search and print with the preview answered.
    void stampa(FrmStampaRegistro& f)
    {
        f.AvviaRicerca_Click();
        test::scriptedUi().queueModal([](QWidget&) {});
        f.btnStampa_Click();
    }

    QString marche() const
    {
        return leggi(QStringLiteral("SELECT group_concat(coalesce(Tab_Stampato, '-'), '') FROM (SELECT Tab_Stampato FROM "
                                    "Tab_Protocollo WHERE Tab_Ente = '001' ORDER BY Tab_NumeroProtocollo)"));
    }

    QString cartella() const { return dir.path() + QStringLiteral("documenti/appoggio/001_Proto_2025_06_10/"); }

    QStringList avviati;
};

TEST_F(StampaRegistro, OpensAfterTheLastSavedRegistrationUpToYesterday)
{
    auto& f = apri();
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000001"));
    EXPECT_EQ(f.LblDataInizio->text(), QStringLiteral("30/05/2025"));
    EXPECT_EQ(f.DataFine->date(), QDate(2025, 6, 9));
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);
    EXPECT_TRUE(f.btnStampa->isHidden() && f.btnMasterizz->isHidden());
    EXPECT_TRUE(f.AvviaRicerca->isEnabled());
    EXPECT_TRUE(messaggi().isEmpty());

    f.btnUscita_Click();
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Stampato = 'N'"));
    auto& g = apri();
    EXPECT_EQ(g.lblNumInizio->text(), QString());
    EXPECT_EQ(g.LblDataInizio->text(), QStringLiteral("01/01/2004"));
    g.AvviaRicerca_Click();
    EXPECT_EQ(g.lblNumInizio->text(), QStringLiteral("20040000000"));
    EXPECT_EQ(righe(*g.LwProtocolli).size(), 3) << "every open registration of the area up to yesterday";
}

TEST_F(StampaRegistro, ListsTheOpenRegistrationsAndChecksTheDates)
{
    auto& f = apri();
    f.AvviaRicerca_Click();
    EXPECT_EQ(righe(*f.LwProtocolli),
              (QStringList{"U|20250000002|02/06/2025||Risposta già data|N| ", "E|20250000003|03/06/2025|03/06/2025|Annullata|S|SI"}));
    EXPECT_FALSE(f.btnStampa->isHidden() || f.btnMasterizz->isHidden());

    struct Caso {
        const char* nome;
        QDate fine;
        QStringList cambio;  // messages of the change itself
        QString ricerca;     // message of the search, "" for none
    };
    const std::vector<Caso> casi{
        {"oggi", QDate(2025, 6, 10), {"ATTENZIONE ! Data Finale deve essere < data odierna !"},
         "ATTENZIONE! la data di fine periodo deve essere minore della data corrente!"},
        {"prima dell'inizio", QDate(2025, 5, 29), {"ATTENZIONE ! Data Finale Errata !"},
         "ATTENZIONE! la data di fine periodo non può essere minore della data di inizio periodo!"},
        {"uguale all'inizio", QDate(2025, 5, 30), {}, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::scriptedUi().reset();
        f.DataFine->setValue(Variant::date(c.fine.year(), c.fine.month(), c.fine.day()));
        EXPECT_EQ(messaggi(), c.cambio);
        EXPECT_TRUE(righe(*f.LwProtocolli).isEmpty());
        EXPECT_TRUE(f.btnStampa->isHidden());
        test::scriptedUi().reset();
        f.AvviaRicerca_Click();
        EXPECT_EQ(messaggi(), c.ricerca.isEmpty() ? QStringList{} : QStringList{c.ricerca});
    }
}

TEST_F(StampaRegistro, MarksPrintedOnlyAfterACleanEngineRun)
{
    auto& f = apri();
    core::gConfig.Report = dir.path() + QStringLiteral("mancante/");
    stampa(f);
    EXPECT_EQ(messaggi().size(), 1u) << "the engine's error";
    EXPECT_EQ(marche(), QStringLiteral("MNSN")) << "nothing marked";
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi(), QStringList{"Operazione di salvataggio non permessa. Effettuare prima la stampa dell'elenco dei "
                                      "protocolli da salvare"});

    core::gConfig.Report = test::sourceDir() + QStringLiteral("/reports/");
    test::scriptedUi().reset();
    stampa(f);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    ASSERT_EQ(test::scriptedUi().modals().size(), 1u);
    EXPECT_EQ(f.CrReport.pageCount(), 1);
    EXPECT_EQ(marche(), QStringLiteral("MSSN"));
    EXPECT_EQ(f.Label4->text(), ListaStampata);
    EXPECT_EQ(righe(*f.LwProtocolli).at(0).section(u'|', 5, 5), QStringLiteral("S"));
    // Three staged rows: the outgoing registration once per recipient.
    EXPECT_EQ(richieste->back().codice, OP_LEGGI_REGISTRO);

    // A new search asks for a new print before an export.
    f.AvviaRicerca_Click();
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi().size(), 1u);
    EXPECT_FALSE(QDir(cartella()).exists());
}

TEST_F(StampaRegistro, ExportsTheFourFilesThenTheServerMarksThemSaved)
{
    core::gConfig.CDWriter = QStringLiteral("masterizza --cartella \"C:\\cd\"");
    auto& f = apri();
    stampa(f);
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("I file da salvare su CD sono stati crati nella directory ")
                                      + system::programFolder() + QStringLiteral("\\documenti\\appoggio\\001_Proto_2025_06_10\r")
                                      + QStringLiteral("Effettuare il salvataggio utilizzando il programma di Masterizzazione presente sulla Macchina.")});
    EXPECT_EQ(avviati, QStringList{core::gConfig.CDWriter});

    const auto file = [&](const char* parte) { return test::readFile(cartella() + QStringLiteral("001") + QLatin1String(parte) + QStringLiteral("2025_06_10.txt")); };
    QStringList p2 = vuoti(35), p3 = vuoti(35);
    const QStringList v2{"001", "U", "20250000002", "", "02/06/2025", "", "PROT", "OPER9", "UPROT", "Risposta già data", "LET", "1"};
    const QStringList v3{"001", "E", "20250000003", "", "03/06/2025", "03/06/2025", "PROT", "OPER9", "UPROT", "Annullata", "LET", "2"};
    for (int i = 0; i < v2.size(); ++i) {
        p2[i] = v2[i];
        p3[i] = v3[i];
    }
    p2[19] = "A", p3[19] = "C";
    p2[21] = "02/06/2025 10:15:00";
    p2[24] = "N", p3[24] = "S";
    p2[28] = "S", p3[28] = "S";
    QByteArray atteso = record(p2) + record(p3);
    atteso.replace("gi\xC3\xA0", "gi\xE0"); // the 8-bit code page
    EXPECT_EQ(file("_Tab_protocollo_"), atteso);
    QStringList r1 = vuoti(19), r2 = vuoti(19);
    r1[0] = "1", r1[1] = "001", r1[2] = "Rossi Mario", r1[3] = "Via Roma", r1[4] = "1", r1[5] = "F205", r1[17] = "1";
    r2[0] = "2", r2[1] = "001", r2[2] = "Bianchi|Srl", r2[3] = "Corso Italia", r2[4] = "2", r2[5] = "F205", r2[17] = "1";
    EXPECT_EQ(file("_Tab_Rubrica_"), record(r1) + record(r2)) << "a | inside a value is written as it is";
    EXPECT_EQ(file("_Tab_ProtocolloDestinatari_"),
              record({"001", "U", "20250000002", "1", "S", "", ""}) + record({"001", "U", "20250000002", "2", "N", "", ""}));
    EXPECT_EQ(file("_Tab_ProFacicoli_"), record({"001", "E", "20250000003", "1", "2", "3", "7", "P", "", ""}));

    EXPECT_EQ(marche(), QStringLiteral("MMMN"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_CodOper || ' ' || Tab_DatOper FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20250000003'")),
              QStringLiteral("OPER9 2025-06-10 00:00:00"));
    EXPECT_EQ(righe(*f.LwProtocolli).at(1).section(u'|', 5, 5), QStringLiteral("M"));
    EXPECT_EQ(f.lblStato->text(), QStringLiteral("Operazione Conclusa"));
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000003")) << "the next period";
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);
}

TEST_F(StampaRegistro, ARefusalOrAWriteFailureLeavesThePrintedMarks)
{
    auto& f = apri();
    stampa(f);
    *sostituta = [](int codice) {
        return codice == 9 ? Variant::list({Variant::lng(5), QStringLiteral("rifiutato")}) : Variant();
    };
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi().mid(1), (QStringList{"Server Ole, Errore in Aggiornamento Protocollo rifiutato",
                                              "errore in aggiornamento stato protocolli - 2"}));
    EXPECT_EQ(marche(), QStringLiteral("MSSN"));
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000001"));

    *sostituta = nullptr;
    stampa(f);
    impostaGuastoScrittura([](const QString& p) { return p.contains(QLatin1String("_Tab_Rubrica_")); });
    test::scriptedUi().reset();
    const size_t prima = richieste->size();
    f.btnMasterizz_Click();
    ASSERT_EQ(messaggi().size(), 1u);
    EXPECT_TRUE(messaggi().at(0).startsWith(QLatin1String("Errore in scrittura del file "))) << messaggi().at(0).toStdString();
    EXPECT_EQ(richieste->size(), prima) << "the server was not asked to mark";
    EXPECT_EQ(marche(), QStringLiteral("MSSN"));
    EXPECT_TRUE(avviati.isEmpty());
}

// Pictures for a person to look at: the window listed and printed, and the register's
// preview. Set VELMO_SCREENSHOT_DIR to keep them.
TEST_F(StampaRegistro, Pictures)
{
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    const auto file = [&](const char* nome) {
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + QLatin1String(nome);
    };
    auto& f = apri();
    if (f.parentWidget())
        f.parentWidget()->resize(f.sizeHint() + QSize(16, 40));
    f.resize(f.sizeHint());
    f.AvviaRicerca_Click();
    EXPECT_TRUE(ui::saveScreenshot(f, file("frmstamparegistro_lista.png")));
    bool anteprima = false;
    test::scriptedUi().queueModal([&](QWidget& w) {
        w.resize(1100, 800);
        anteprima = ui::saveScreenshot(w, file("registrogenerale_anteprima.png"));
    });
    f.btnStampa_Click();
    EXPECT_TRUE(anteprima);
    EXPECT_TRUE(ui::saveScreenshot(f, file("frmstamparegistro_stampata.png")));
}
