// The formal check of a registration with its look-ups run on the demo organisation
// through the generic data server: every step's message and focus, the labels the
// look-ups fill, closed departments and offices, the similar-subject warning.
#include "registro_fixture.h"

#include "registration/controlloformale.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::registration;

namespace test_controllo {

const QDate kOggi(2026, 3, 10);

const char* kRighe = R"sql(
INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione, Dipa_Chiuso)
VALUES ('001', 'VEC', 'Dipartimento soppresso', 'SI');
INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Chiuso)
VALUES ('001', 'VEC', 'VECU', 'Ufficio del dipartimento soppresso', 'NO'),
       ('001', 'AMM', 'ECON', 'Economato chiuso', 'SI');
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto)
VALUES ('001', 'E', '20260000010', '2026-03-02 00:00:00', 'SOLLECITO DELL''ORDINE N. 5 DEL FORNITORE'),
       ('001', 'E', '20260000011', '2026-03-09 00:00:00', 'secondo sollecito dell''ordine n. 5'),
       ('001', 'E', '20260000009', '2026-02-01 00:00:00', 'PRIMO SOLLECITO DELL''ORDINE N. 5'),
       ('001', 'U', '20260000012', '2026-03-09 00:00:00', 'RISPOSTA AL SOLLECITO DELL''ORDINE N. 5'),
       ('002', 'E', '20260000011', '2026-03-09 00:00:00', 'SOLLECITO DELL''ORDINE N. 5');
)sql";

class Controllo : public test::RegistroFixture {
protected:
    QString righeAggiunte() const override { return QString::fromUtf8(kRighe); }

    // A new incoming registration that passes every check.
    static CampiControllo valida()
    {
        CampiControllo c;
        c.entrata = true;
        c.dataRicezione = QStringLiteral("09/03/2026");
        c.oraRicezione = QStringLiteral("10:30");
        c.dataProtocollo = QStringLiteral("10/03/2026");
        c.text2 = QStringLiteral("05/03/2026");
        c.codiceMitDest = QStringLiteral("2");
        c.codTipoDoc = QStringLiteral("FAT");
        c.oggetto = QStringLiteral("FATTURA N. 9 DI MARZO");
        c.codSedeRic = QStringLiteral("AMM");
        c.codUfficio = QStringLiteral("RAG");
        c.codOperatore = QStringLiteral("1");
        c.inInserimento = true;
        c.ente = QStringLiteral("001");
        return c;
    }

    EsitoControllo controlla(const CampiControllo& c, bool risposta = true)
    {
        LettureControllo l;
        l.vettore = [this](const QString& sql) { return vettore(sql); };
        l.dati = [this](const QString& sql) { return dati(sql); };
        l.chiedi = [this, risposta](const QString& testo) {
            domande << testo;
            return risposta;
        };
        return controllaRegistrazione(c, l, kOggi);
    }

    QStringList domande;
};

TEST_F(Controllo, EveryStepStopsWithItsMessageAndFocus)
{
    struct Caso {
        const char* name;
        std::function<void(CampiControllo&)> guasta;
        int passo;
        QString messaggio;
        QString fuoco;
    } casi[] = {
        {"no type", [](CampiControllo& c) { c.entrata = false; }, 1,
         QStringLiteral("Indicare se il protocollo è di Entrata o di Uscita"), {}},
        {"incoming without receipt date", [](CampiControllo& c) { c.dataRicezione = QStringLiteral("  "); }, 2,
         QStringLiteral("La DATA RICEZIONE deve essere valida e significativa."), QStringLiteral("DataRicezione")},
        {"receipt date that is no date", [](CampiControllo& c) { c.dataRicezione = QStringLiteral("31/02/2026"); }, 2,
         QStringLiteral("La DATA RICEZIONE deve essere valida e significativa."), QStringLiteral("DataRicezione")},
        {"receipt time that is no time", [](CampiControllo& c) { c.oraRicezione = QStringLiteral("25:10"); }, 3,
         QStringLiteral("L'ora di ricezione del documento deve essere valida e significativa."),
         QStringLiteral("OraRicezione")},
        {"no protocol date", [](CampiControllo& c) { c.dataProtocollo.clear(); }, 4,
         QStringLiteral("La DATA protocollo deve essere valida e significativa."), QStringLiteral("DataProtocollo")},
        {"received one day after the protocol date", [](CampiControllo& c) { c.dataRicezione = QStringLiteral("11/03/2026"); },
         5, QStringLiteral("La DATA RICEZIONE deve essere minore o uguale della data di protocollo."),
         QStringLiteral("DataRicezione")},
        {"sender's date that is no date", [](CampiControllo& c) { c.text2 = QStringLiteral("5 marzo"); }, 6,
         QStringLiteral("La DATA del Documento in arrivo deve essere valida e significativa."), QStringLiteral("Text2")},
        {"sender's date one day after the receipt", [](CampiControllo& c) { c.text2 = QStringLiteral("10/03/2026"); }, 7,
         QStringLiteral("La DATA del Documento in arrivo non può essere maggiore della data di ricezione del documento stesso."),
         QStringLiteral("Text2")},
        {"empty correspondent", [](CampiControllo& c) { c.codiceMitDest.clear(); }, 8,
         QStringLiteral("IL codice Mittente/Destinatario deve essere numerico."), QStringLiteral("CodiceMitDest")},
        {"correspondent code with letters", [](CampiControllo& c) { c.codiceMitDest = QStringLiteral("2a"); }, 8,
         QStringLiteral("IL codice Mittente/Destinatario deve essere numerico."), QStringLiteral("CodiceMitDest")},
        {"correspondent not in the address book", [](CampiControllo& c) { c.codiceMitDest = QStringLiteral("99"); }, 9,
         QStringLiteral("IL Mittente/Destinatario specificato non è presente in archivio"), QStringLiteral("CodiceMitDest")},
        {"no document type", [](CampiControllo& c) { c.codTipoDoc = QStringLiteral(" "); }, 10,
         QStringLiteral("IL Tipo Documento deve essere valido e significativo."), QStringLiteral("CodTipoDoc")},
        {"document type typed with a leading blank", [](CampiControllo& c) { c.codTipoDoc = QStringLiteral(" FAT"); }, 11,
         QStringLiteral("IL Tipo Documento specificato non è presente in archivio"), QStringLiteral("CodTipoDoc")},
        {"no subject", [](CampiControllo& c) { c.oggetto = QStringLiteral("   "); }, 12,
         QStringLiteral("L'Oggetto deve essere valido e significativo."), QStringLiteral("Oggetto")},
        {"no department", [](CampiControllo& c) { c.codSedeRic.clear(); }, 13,
         QStringLiteral("la Sede di Ricezione Documento deve essere valida e significativa."), QStringLiteral("CodSedeRic")},
        {"closed department for a new registration", [](CampiControllo& c) {
             c.codSedeRic = QStringLiteral("VEC"); c.codUfficio = QStringLiteral("VECU"); }, 14,
         QStringLiteral("Il Codice Dipartimento specificato non è presente in archivio"), QStringLiteral("CodSedeRic")},
        {"no office", [](CampiControllo& c) { c.codUfficio.clear(); }, 15,
         QStringLiteral("IL Codice Ufficio deve essere valido e significativo."), QStringLiteral("CodUfficio")},
        {"office of another department", [](CampiControllo& c) { c.codUfficio = QStringLiteral("UPROT"); }, 16,
         QStringLiteral("Il Codice Ufficio specificato non è presente in archivio"), QStringLiteral("CodUfficio")},
        {"closed office for a new registration", [](CampiControllo& c) { c.codUfficio = QStringLiteral("ECON"); }, 16,
         QStringLiteral("Il Codice Ufficio specificato non è presente in archivio"), QStringLiteral("CodUfficio")},
        {"component of another office", [](CampiControllo& c) { c.codOperatore = QStringLiteral("2"); }, 17,
         QStringLiteral("Il Componente specificato non è presente in archivio"), QStringLiteral("CodOperatore")},
        {"similar subject answered No", [](CampiControllo& c) { c.oggetto = QStringLiteral("sollecito dell'ordine"); },
         18, {}, QStringLiteral("Oggetto")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        CampiControllo c = valida();
        caso.guasta(c);
        const EsitoControllo e = controlla(c, false);
        EXPECT_FALSE(e.valido);
        EXPECT_EQ(e.passo, caso.passo);
        EXPECT_EQ(e.messaggio, caso.messaggio);
        EXPECT_EQ(e.fuoco, caso.fuoco);
    }
}

TEST_F(Controllo, PassingChecksFillTheDescriptions)
{
    struct Caso {
        const char* name;
        std::function<void(CampiControllo&)> cambia;
    } casi[] = {
        {"new incoming registration", [](CampiControllo&) {}},
        {"outgoing without receipt date and time", [](CampiControllo& c) {
             c.entrata = false; c.uscita = true; c.dataRicezione.clear(); c.oraRicezione.clear(); c.text2.clear(); }},
        {"receipt on the protocol date, sender's date on the receipt date", [](CampiControllo& c) {
             c.dataRicezione = QStringLiteral("10/03/2026"); c.text2 = QStringLiteral("10/03/2026"); }},
        {"correspondent with blanks and leading zeros", [](CampiControllo& c) { c.codiceMitDest = QStringLiteral(" 002 "); }},
        {"re-save keeps a department closed meanwhile", [](CampiControllo& c) {
             c.inInserimento = false; c.codSedeRic = QStringLiteral("VEC"); c.codUfficio = QStringLiteral("VECU");
             c.codOperatore.clear(); }},
        {"re-save keeps an office closed meanwhile", [](CampiControllo& c) {
             c.inInserimento = false; c.codUfficio = QStringLiteral("ECON"); c.codOperatore.clear(); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        CampiControllo c = valida();
        caso.cambia(c);
        const EsitoControllo e = controlla(c);
        EXPECT_TRUE(e.valido) << e.messaggio.toStdString();
        EXPECT_EQ(e.passo, 0);
    }
    const EsitoControllo e = controlla(valida());
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescMitDest")),
              QStringLiteral("FORNITURE SANITARIE EMILIANE SRL - VALDORIA  - VIA DELL'INDUSTRIA 40 "));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescTipoDoc")), QStringLiteral("Fattura"));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescSedeRic")), QStringLiteral("Dipartimento Amministrativo"));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescUfficio")), QStringLiteral("Ragioneria"));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescOperatore")), QStringLiteral("Conti Marco"));

    CampiControllo senzaComponente = valida();
    senzaComponente.codOperatore = QStringLiteral("  ");
    EXPECT_EQ(controlla(senzaComponente).etichette.at(QStringLiteral("DescOperatore")), QString())
        << "the component is optional and its description is emptied";
    EXPECT_TRUE(domande.isEmpty()) << "no similar subject in these cases";
}

TEST_F(Controllo, SimilarSubjectsOfTheLast30DaysAskBeforeANewRegistration)
{
    CampiControllo c = valida();
    c.oggetto = QStringLiteral("  sollecito dell'ordine n. 5 ");
    EXPECT_TRUE(controlla(c, true).valido) << "Yes lets the save go on";
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande.first(),
              QStringLiteral("ATTENZIONE! Sono stati già protocollati i seguenti documenti aventi un Oggetto simile a "
                             "quello inserito:\n"
                             "\n20260000011 del 09/03/2026  -  secondo sollecito dell'ordine n. 5"
                             "\n20260000010 del 02/03/2026  -  SOLLECITO DELL'ORDINE N. 5 DEL FORNITORE"
                             "\n\nSe vuoi effettuare comunque la registrazione premi 'SI' altrimenti premi 'NO'."))
        << "same area and type, within 30 days, newest first";

    domande.clear();
    c.inInserimento = false;
    EXPECT_TRUE(controlla(c, false).valido);
    EXPECT_TRUE(domande.isEmpty()) << "a re-save never asks";

    c = valida();
    for (const char* oggetto : {"[ordine", "ordine #5", "x' OR '1'='1", "nessun oggetto simile"}) {
        c.oggetto = QString::fromUtf8(oggetto);
        EXPECT_TRUE(controlla(c, false).valido) << oggetto;
    }
    EXPECT_TRUE(domande.isEmpty());
}

TEST_F(Controllo, TypedCodesNeverLeaveTheirLiteral)
{
    const QString frammento = QStringLiteral("x' OR '1'='1");
    struct Caso {
        const char* name;
        std::function<void(CampiControllo&)> imposta;
        int passo;
    } casi[] = {
        {"document type", [&](CampiControllo& c) { c.codTipoDoc = frammento; }, 11},
        {"department", [&](CampiControllo& c) { c.codSedeRic = frammento; }, 14},
        {"office", [&](CampiControllo& c) { c.codUfficio = frammento; }, 16},
        {"component office", [&](CampiControllo& c) { c.codUfficio = QStringLiteral("RAG' OR ''='"); }, 16},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        CampiControllo c = valida();
        caso.imposta(c);
        EXPECT_EQ(controlla(c).passo, caso.passo);
    }
}

} // namespace test_controllo
