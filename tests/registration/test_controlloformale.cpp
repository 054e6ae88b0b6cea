// The formal check of a registration with its look-ups run on the demo organisation
// through the generic data server: the labels the look-ups fill, closed departments and
// offices kept by a re-save, the similar-subject warning, typed codes. Every step's message
// and focus is tested through the form (test_frmprotocollo_registra.cpp).
#include "registro_fixture.h"

#include "registration/controlloformale.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::registration;

namespace test_controllo {

// The check takes this as today's date, so results do not drift with the real calendar. The dates
// in kRighe and valida() are set against it: 30 days back from 10 March 2026 is 8 February.
const QDate kOggi(2026, 3, 10);

// Each row sets one condition apart. VECU is open inside the closed VEC, while ECON is closed
// inside AMM, the department valida() uses. Of the subjects, 20260000009 is 37 days old on kOggi,
// 20260000012 has type U, and the 002 row repeats number 20260000011 in another area; the
// remaining two are the ones a similar-subject question must list.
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
    // RegistroFixture::SetUp calls this while it creates the database, so the rows are in place
    // before a test body runs.
    QString righeAggiunte() const override { return QString::fromUtf8(kRighe); }

    // A new incoming registration that passes every check.
    static CampiControllo valida()
    {
        CampiControllo c;
        c.entrata = true;
        // The three dates stand in order: 5 March in text2, 9 March for the receipt, 10 March for
        // the protocol date, which equals kOggi. Moving one means checking the other two.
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
        // Several outcomes hang on this flag: the tests turn it off to have a closed department or
        // office accepted and the similar-subject question left out.
        c.inInserimento = true;
        c.ente = QStringLiteral("001");
        return c;
    }

    // Runs the real check with its reads going to the test database and its question answered by
    // `risposta`. The answer is fixed for the whole call, and whether a question was asked is seen
    // from `domande`, not from the result.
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

    // Grows over all the calls of controlla() in one test, so a test that needs a fresh count
    // clears it first. GoogleTest builds a new fixture object for each test, which starts it
    // empty.
    QStringList domande;
};

TEST_F(Controllo, PassingChecksFillTheDescriptions)
{
    struct Caso {
        const char* name;
        std::function<void(CampiControllo&)> cambia;
    } casi[] = {
        {"new incoming registration", [](CampiControllo&) {}},
        {"outgoing without receipt date and time", [](CampiControllo& c) {
             // The type is held in two flags, so both change: clearing entrata alone would leave a
             // registration that is neither incoming nor outgoing.
             c.entrata = false; c.uscita = true; c.dataRicezione.clear(); c.oraRicezione.clear(); c.text2.clear(); }},
        {"receipt on the protocol date, sender's date on the receipt date", [](CampiControllo& c) {
             // Equal dates are the limit of the accepted order, so a comparison made strict by
             // mistake would fail here.
             c.dataRicezione = QStringLiteral("10/03/2026"); c.text2 = QStringLiteral("10/03/2026"); }},
        {"correspondent with blanks and leading zeros", [](CampiControllo& c) { c.codiceMitDest = QStringLiteral(" 002 "); }},
        {"re-save keeps a department closed meanwhile", [](CampiControllo& c) {
             // VECU is the open office of the closed department, so only the department's closure
             // is at stake. The optional component is emptied because the added rows give this
             // office no components.
             c.inInserimento = false; c.codSedeRic = QStringLiteral("VEC"); c.codUfficio = QStringLiteral("VECU");
             c.codOperatore.clear(); }},
        {"re-save keeps an office closed meanwhile", [](CampiControllo& c) {
             c.inInserimento = false; c.codUfficio = QStringLiteral("ECON"); c.codOperatore.clear(); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        // Starts again from the valid registration, so that one case's changes do not reach the
        // next.
        CampiControllo c = valida();
        caso.cambia(c);
        const EsitoControllo e = controlla(c);
        EXPECT_TRUE(e.valido) << e.messaggio.toStdString();
        // Step 0 means that no check stopped the registration; a refusal carries the number of its
        // step.
        EXPECT_EQ(e.passo, 0);
    }
    const EsitoControllo e = controlla(valida());
    // The comparison is exact: the two blanks after VALDORIA and the one after 40 belong to the
    // expected label, and trimming the parts would break it.
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescMitDest")),
              QStringLiteral("FORNITURE SANITARIE EMILIANE SRL - VALDORIA  - VIA DELL'INDUSTRIA 40 "));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescTipoDoc")), QStringLiteral("Fattura"));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescSedeRic")), QStringLiteral("Dipartimento Amministrativo"));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescUfficio")), QStringLiteral("Ragioneria"));
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescOperatore")), QStringLiteral("Conti Marco"));

    CampiControllo senzaComponente = valida();
    // Blanks alone count as no code, so the component look-up must not refuse them.
    senzaComponente.codOperatore = QStringLiteral("  ");
    EXPECT_EQ(controlla(senzaComponente).etichette.at(QStringLiteral("DescOperatore")), QString())
        << "the component is optional and its description is emptied";
    EXPECT_TRUE(domande.isEmpty()) << "no similar subject in these cases";
}

TEST_F(Controllo, SimilarSubjectsOfTheLast30DaysAskBeforeANewRegistration)
{
    CampiControllo c = valida();
    // Differs from the stored subjects in case and outer blanks. Without them it is found at the
    // start of 20260000010 and after "secondo" in 20260000011, so the match has to ignore case and
    // accept text on either side.
    c.oggetto = QStringLiteral("  sollecito dell'ordine n. 5 ");
    EXPECT_TRUE(controlla(c, true).valido) << "Yes lets the save go on";
    // Stops the test here if nothing was asked, since first() below must not be called on an empty
    // list.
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
    // The answer is No this time, so the registration cannot owe its validity to a Yes.
    EXPECT_TRUE(controlla(c, false).valido);
    EXPECT_TRUE(domande.isEmpty()) << "a re-save never asks";

    c = valida();
    // These subjects hold characters that can act as wildcards or end a literal. Were the quote in
    // the third one to close the literal, its OR would be true for stored rows and a question
    // would turn up in `domande`.
    for (const char* oggetto : {"[ordine", "ordine #5", "x' OR '1'='1", "nessun oggetto simile"}) {
        c.oggetto = QString::fromUtf8(oggetto);
        EXPECT_TRUE(controlla(c, false).valido) << oggetto;
    }
    EXPECT_TRUE(domande.isEmpty());
}

TEST_F(Controllo, TypedCodesNeverLeaveTheirLiteral)
{
    // Put between quotes unescaped, this would read 'x' OR '1'='1', a condition true for every
    // row. The look-up would then find something and the check would go past the step expected
    // below.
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
        // The step number, more than a plain refusal, shows that the look-up of the altered code
        // is the one that found nothing.
        EXPECT_EQ(controlla(c).passo, caso.passo);
    }
}

TEST_F(Controllo, ALookUpWhoseReadFailedStopsWithoutCallingTheCodeMissing)
{
    // The read of one table fails outright (nothing comes back: the database out of reach,
    // already told to the clerk by the read); every other read answers as the register does.
    const struct {
        // A piece of the statement's text, searched without regard to case. The blank that ends
        // "Tab_Uffici " matters: without it the entry would also match statements on
        // Tab_UfficiComponenti.
        const char* tabella;
        int passo;
        const char* fuoco;
    } casi[] = {{"Tab_Rubrica", 9, "CodiceMitDest"},
                {"Tab_TipoDocumento", 11, "CodTipoDoc"},
                {"Tab_Dipartimenti", 14, "CodSedeRic"},
                {"Tab_Uffici ", 16, "CodUfficio"},
                {"Tab_UfficiComponenti", 17, "CodOperatore"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tabella);
        LettureControllo l;
        const QString tabella = QString::fromUtf8(caso.tabella);
        l.vettore = [&](const QString& sql) {
            // An empty Variant plays the failed read. It must stay distinct from the answer of a
            // read that ran and found no row, because the check words only the latter as a missing
            // code.
            return sql.contains(tabella, Qt::CaseInsensitive) ? Variant() : vettore(sql);
        };
        l.dati = [this](const QString& sql) { return dati(sql); };
        l.chiedi = [](const QString&) { return true; };
        const EsitoControllo e = controllaRegistrazione(valida(), l, kOggi);
        EXPECT_FALSE(e.valido);
        EXPECT_EQ(e.passo, caso.passo);
        EXPECT_EQ(e.messaggio, QString()) << e.messaggio.toStdString();
        // Even with no message the focus goes to the code whose look-up failed, so the clerk lands
        // on the right box.
        EXPECT_EQ(e.fuoco, QString::fromUtf8(caso.fuoco));
    }
    // A read that found no row still calls the code missing.
    CampiControllo c = valida();
    c.codiceMitDest = QStringLiteral("999999");
    EXPECT_EQ(controlla(c).messaggio, QStringLiteral("IL Mittente/Destinatario specificato non è presente in archivio"));
}

} // namespace test_controllo
