// The rules of a paper-register transcription without a window: the paper entry's key,
// the 28 checks in their order with their messages and focus, the look-ups they send,
// and the request of operation 10.
#include "recovery/trascrizione.h"

#include "platform/variant/vb.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmo;
using namespace velmo::recovery;

namespace test_trascrizione {

// A valid new incoming transcription of entry 45 of register 2023/MNOP/7.
CampiTrascrizione valida()
{
    // The dates form a chain: received on 2 May, entered on paper on 3 May, registered on 10 May
    // 2023. The date cases below each break one link of it or bring two dates to the same day, so
    // changing a date here can move a case to another step.
    CampiTrascrizione c;
    c.entrata = true;
    c.anno = QStringLiteral("2023");
    c.idReg = QStringLiteral("MNOP");
    c.numReg = QStringLiteral("7");
    c.nProtoEme = QStringLiteral("45");
    c.dProtoEme = QStringLiteral("03/05/2023");
    c.dataRicezione = QStringLiteral("02/05/2023");
    c.oraRicezione = QStringLiteral("09:30");
    c.dataProtocollo = QStringLiteral("10/05/2023");
    c.codiceMitDest = QStringLiteral("12");
    c.codTipoDoc = QStringLiteral("LET");
    c.oggetto = QStringLiteral("RICHIESTA");
    c.codSedeRic = QStringLiteral("PROT");
    c.codUfficio = QStringLiteral("UPROT");
    // A new registration is the stricter case: it can raise the same-subject question, which a
    // re-save does not.
    c.nuova = true;
    c.ente = QStringLiteral("001");
    return c;
}

// Reads that find every code and register; the entry is free and no subject repeats. A
// read whose statement contains a key of `vuote` finds nothing; `fallite`, fails.
struct Letture {
    // The keys are matched as plain substrings of the statement, so a key that is too short also
    // catches other look-ups.
    QStringList vuote;
    QStringList fallite;
    // Each statement is recorded before its answer is chosen, so look-ups that fail or find
    // nothing are listed too, in the order sent.
    QStringList inviate;
    std::vector<bool> risposte; // answers to the question, in order
    QStringList domande;

    // The returned functions keep a pointer to this object, so it must outlive them and stay in
    // place. They read the lists at each call, so a key added after this call still counts.
    LettureTrascrizione funzioni()
    {
        LettureTrascrizione l;
        // The two readers below capture this helper by value, because they are still called after
        // this function has returned.
        const auto contiene = [](const QStringList& chiavi, const QString& s) {
            for (const QString& k : chiavi)
                if (s.contains(k))
                    return true;
            return false;
        };
        // A read that finds nothing and one that fails give the same False here, so a check using
        // this function cannot tell them apart. The duplicate check needs that difference and goes
        // through dati instead.
        l.vettore = [this, contiene](const QString& s) -> Variant {
            inviate << s;
            if (contiene(vuote, s) || contiene(fallite, s))
                return Variant(false);
            // The same-subject statement needs three values, type, number and date, from which the
            // question is built. It must be recognised before the general answer, which has a
            // single element.
            if (s.contains(QStringLiteral("Tab_TipoProtocollo, Tab_NumeroProtocollo")))
                return Variant::list({QStringLiteral("E"), QStringLiteral("20230000101"), QStringLiteral("04/05/2023")});
            // The start of the statement is put into the description, so a test can see that a
            // label was filled from a look-up.
            return Variant::list({QStringLiteral("descrizione di ") + s.left(20)});
        };
        // Three outcomes are kept apart: an error text for a failed read, the text §§§ for no
        // rows, and an array for rows found. Failure is tested first, so it wins when a key is in
        // both lists.
        l.dati = [this, contiene](const QString& s) -> Variant {
            inviate << s;
            if (contiene(fallite, s))
                return QStringLiteral("Errore del server");
            if (contiene(vuote, s))
                return QStringLiteral("§§§");
            // One row with one column is enough to report that the entry is already held by a
            // registration.
            Variant r = Variant::array2(0, 0, 0, 0);
            r(0, 0) = QStringLiteral("20230000099");
            return r;
        };
        l.chiedi = [this](const QString& testo) {
            domande << testo;
            // The answer is copied before it is erased from the front. With no answers left the
            // reply is No, so a test that forgets to prepare one sees the save refused rather than
            // accepted.
            const bool si = !risposte.empty() && risposte.front();
            if (!risposte.empty())
                risposte.erase(risposte.begin());
            return si;
        };
        return l;
    }
};

// Parts of statements used as keys for the look-ups: A is the register's table, B the field sought
// by the duplicate check, H the condition of the same-subject search. B in the empty list means
// the entry is free, H that no subject repeats.
const QString A = QStringLiteral("Tab_AnaRegistriEme");
const QString B = QStringLiteral("Tab_RegistroTemporaneo");
const QString H = QStringLiteral("Tab_Oggetto='");

TEST(Trascrizione, KeysOfThePaperEntry)
{
    // The key is the year, the letter C, the four characters of the identifier and the progressive
    // padded to three digits: 2023, C, MNOP, 007.
    EXPECT_EQ(chiaveRegistroCartaceo(QStringLiteral("2023"), QStringLiteral("MNOP"), QStringLiteral("7")),
              QStringLiteral("2023CMNOP007"));
    // Blanks in the identifier are kept, since they count among its four characters; trimming "A B
    // " would shorten the key.
    EXPECT_EQ(chiaveRegistroCartaceo(QStringLiteral("2025"), QStringLiteral("A B "), QStringLiteral("12")),
              QStringLiteral("2025CA B 012"));
    // The entry number is padded to seven digits and joined by a bar to the date, whose day and
    // month get two digits: 3/5/2023 becomes 03/05/2023.
    EXPECT_EQ(protocolloTemporaneo(QStringLiteral("45"), QStringLiteral("3/5/2023")), QStringLiteral("0000045|03/05/2023"));
    // A number that already has seven digits comes back unchanged.
    EXPECT_EQ(numeroEmergenza(QStringLiteral("1234567")), QStringLiteral("1234567"));
}

TEST(Trascrizione, LookupStatementsQuoteWhatWasTyped)
{
    // The typed identifier " MN'" loses its leading blank and has its quote doubled, so it stays
    // inside the literal. The progressive is sent unquoted as a number, so "07x" is reduced to 7.
    EXPECT_EQ(istruzioneRegistroCartaceo(QStringLiteral("001"), QStringLiteral("2023"), QStringLiteral(" MN'"),
                                         QStringLiteral("07x")),
              QStringLiteral("SELECT tab_numeroregistro FROM Tab_AnaRegistriEme  WHERE Tab_Ente='001' and "
                             "Tab_AnnoRegistro='2023' AND tab_tipoRegistro='C' AND tab_IDRegistro='MN''' AND "
                             "tab_NumeroRegistro=7"));
    // The star after the padded number lets the pattern match a stored value such as
    // 0000045|03/05/2023 with whatever date follows the bar.
    EXPECT_EQ(istruzioneGiaTrascritto(QStringLiteral("001"), QStringLiteral("2023CMNOP007"), QStringLiteral("45")),
              QStringLiteral("SELECT tab_numeroprotocollo FROM Tab_Protocollo  WHERE Tab_Ente='001' and "
                             "Tab_RegistroTemporaneo='2023CMNOP007' AND Tab_ProtocolloTemporaneo like '0000045*'"));
    // With a registration number as fourth argument the search leaves that registration out, so a
    // re-save does not find itself as the duplicate.
    EXPECT_TRUE(istruzioneGiaTrascritto(QStringLiteral("001"), QStringLiteral("K"), QStringLiteral("4"),
                                        QStringLiteral("20230000101"))
                    .endsWith(QStringLiteral(" AND Tab_NumeroProtocollo<>'20230000101'")));
    // The subject is trimmed and its quote doubled before the comparison, and the search covers
    // incoming registrations only.
    EXPECT_EQ(istruzioneStessoOggetto(QStringLiteral("001"), QStringLiteral("  L'ACQUA  ")),
              QStringLiteral("SELECT top 1 Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo From "
                             "Tab_Protocollo WHERE Tab_Protocollo.Tab_Ente='001' AND Tab_TipoProtocollo='E' AND "
                             "Tab_Oggetto='L''ACQUA'"));
}

// One refusal: cambia spoils the valid fields or the reads, passo is the number of the check that
// must stop, and fuoco names the control to focus, empty when there is none.
struct Caso {
    const char* nome;
    std::function<void(CampiTrascrizione&, Letture&)> cambia;
    int passo;
    const char* messaggio;
    const char* fuoco;
};

TEST(Trascrizione, EachCheckRefusesWithItsMessageAndFocusInOrder)
{
    // The cases follow the order of the checks. With its default reads Letture reports the entry
    // as already transcribed, so the case of step 15 changes nothing, and each later one adds B to
    // the empty reads to get past that step. The key "Tab_Uffici " ends in a blank so that it does
    // not also match Tab_UfficiComponenti. Step 28 has no message, because the user has just
    // answered the question.
    const std::vector<Caso> casi = {
        {"no type", [](auto& c, auto&) { c.entrata = false; }, 1, "Indicare se il protocollo è di Entrata o di Uscita", ""},
        {"year 24", [](auto& c, auto&) { c.anno = "24"; }, 2, "Specificare l'anno del registro di emergenza.", "TxtAnno"},
        {"year with letter", [](auto& c, auto&) { c.anno = "20A3"; }, 2, "Specificare l'anno del registro di emergenza.", "TxtAnno"},
        {"blank identifier", [](auto& c, auto&) { c.idReg = "    "; }, 3,
         "Specificare il codice identificativo del registro di emergenza.", "TxtidReg"},
        {"short identifier", [](auto& c, auto&) { c.idReg = "AB"; }, 4,
         "Il codice identificativo del registro di emergenza deve essere di 4 caratteri.", "TxtidReg"},
        {"progressive", [](auto& c, auto&) { c.numReg = "X"; }, 5, "Specificare il progressivo del registro di emergenza.", "TxtNumReg"},
        {"register unknown", [](auto&, auto& l) { l.vuote << A; }, 6, "IL Registro cartaceo indicato non è stato codificato.", "TxtAnno"},
        {"emergency number", [](auto& c, auto&) { c.nProtoEme = ""; }, 7,
         "Specificare il numero di protocollo assegnato in emergenza.", "TxtNProtoEme"},
        {"emergency date", [](auto& c, auto&) { c.dProtoEme = "99/99/2023"; }, 8,
         "Specificare la data di effettuazione del protocollo in emergenza.", "TxtDProtoEme"},
        {"incoming without receipt", [](auto& c, auto&) { c.dataRicezione = " "; }, 9, "Indicare la data di ricezione", "DataRicezione"},
        {"receipt not a date", [](auto& c, auto&) { c.dataRicezione = "32/01/2023"; }, 10,
         "La DATA RICEZIONE deve essere valida e significativa.", "DataRicezione"},
        {"receipt time", [](auto& c, auto&) { c.oraRicezione = "25:10"; }, 11,
         "L'ora di ricezione del documento deve essere valida e significativa.", "OraRicezione"},
        {"receipt after emergency", [](auto& c, auto&) { c.dataRicezione = "04/05/2023"; }, 12,
         "La DATA RICEZIONE deve essere minore o uguale della data del protocollo di emergenza.", "DataRicezione"},
        {"protocol date", [](auto& c, auto&) { c.dataProtocollo = ""; }, 13,
         "La DATA protocollo deve essere valida e significativa.", "DataProtocollo"},
        {"emergency after protocol", [](auto& c, auto&) { c.dataProtocollo = "02/05/2023"; c.dataRicezione = ""; c.entrata = false; c.uscita = true; }, 14,
         "La DATA di protocollazione in emergenza deve essere minore o uguale della data corrente.", "TxtDProtoEme"},
        {"entry transcribed before", [](auto&, auto&) {}, 15, "IL protocollo specificato è già stato inserito in archivio.", "TxtNProtoEme"},
        {"sender's date", [](auto& c, auto& l) { l.vuote << B; c.text2 = "x"; }, 16,
         "La DATA del Documento in arrivo deve essere valida e significativa.", "Text2"},
        {"sender's date after receipt", [](auto& c, auto& l) { l.vuote << B; c.text2 = "03/05/2023"; }, 17,
         "La DATA del Documento in arrivo non può essere maggiore della data di ricezione del documento stesso.", "Text2"},
        {"empty correspondent", [](auto& c, auto& l) { l.vuote << B; c.codiceMitDest = ""; }, 18,
         "IL codice Mittente/Destinatario deve essere numerico.", "CodiceMitDest"},
        {"correspondent unknown", [](auto&, auto& l) { l.vuote << B << "Tab_Rubrica"; }, 19,
         "IL Mittente/Destinatario specificato non è presente in archivio", "CodiceMitDest"},
        {"document type empty", [](auto& c, auto& l) { l.vuote << B; c.codTipoDoc = " "; }, 20,
         "IL Tipo Documento deve essere valido e significativo.", "CodTipoDoc"},
        {"document type unknown", [](auto&, auto& l) { l.vuote << B << "Tab_TipoDocumento"; }, 21,
         "IL Tipo Documento specificato non è presente in archivio", "CodTipoDoc"},
        {"subject", [](auto& c, auto& l) { l.vuote << B; c.oggetto = "  "; }, 22, "L'Oggetto deve essere valido e significativo.", "Oggetto"},
        {"department empty", [](auto& c, auto& l) { l.vuote << B; c.codSedeRic = ""; }, 23,
         "la Sede di Ricezione Documento deve essere valida e significativa.", "CodSedeRic"},
        {"department unknown", [](auto&, auto& l) { l.vuote << B << "Tab_Dipartimenti"; }, 24,
         "Il Codice Dipartimento specificato non è presente in archivio", "CodSedeRic"},
        {"office empty", [](auto& c, auto& l) { l.vuote << B; c.codUfficio = ""; }, 25,
         "IL Codice Ufficio deve essere valido e significativo.", "CodUfficio"},
        {"office unknown", [](auto&, auto& l) { l.vuote << B << "Tab_Uffici "; }, 26,
         "Il Codice Ufficio specificato non è presente in archivio", "CodUfficio"},
        {"component unknown", [](auto& c, auto& l) { l.vuote << B << "Tab_UfficiComponenti"; c.codOperatore = "3"; }, 27,
         "Il Componente specificato non è presente in archivio", "CodOperatore"},
        {"same subject, No", [](auto&, auto& l) { l.vuote << B; l.risposte = {false}; }, 28, "", "Oggetto"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Fields and reads are made afresh for each case, so one change cannot leak into the next.
        CampiTrascrizione c = valida();
        Letture l;
        caso.cambia(c, l);
        const EsitoTrascrizione e = controllaTrascrizione(c, l.funzioni());
        EXPECT_FALSE(e.valido);
        // The step is checked besides the message: it shows that the earlier checks let the case
        // through and that this one stopped it.
        EXPECT_EQ(e.passo, caso.passo);
        // The expected messages contain accented letters, so they are decoded as UTF-8.
        EXPECT_EQ(e.messaggio, QString::fromUtf8(caso.messaggio));
        EXPECT_EQ(e.fuoco, QString::fromUtf8(caso.fuoco));
    }
}

TEST(Trascrizione, BoundaryValuesPass)
{
    // Each case sits just inside a limit that the refusal cases cross. Receipt and entry may both
    // fall on 3 May, for instance, while a receipt on 4 May is refused at step 12.
    const std::vector<std::pair<const char*, std::function<void(CampiTrascrizione&)>>> casi = {
        {"identifier with a blank inside", [](auto& c) { c.idReg = "A BC"; }},
        {"receipt on the emergency day", [](auto& c) { c.dataRicezione = "03/05/2023"; }},
        {"emergency on the protocol day", [](auto& c) { c.dataProtocollo = "03/05/2023"; }},
        {"sender's document of the receipt day", [](auto& c) { c.text2 = "02/05/2023"; }},
        {"outgoing without receipt", [](auto& c) { c.entrata = false; c.uscita = true; c.dataRicezione = ""; }},
        {"no receipt time", [](auto& c) { c.oraRicezione = ""; }},
    };
    for (const auto& [nome, cambia] : casi) {
        SCOPED_TRACE(nome);
        CampiTrascrizione c = valida();
        cambia(c);
        Letture l;
        // B frees the entry and H finds no equal subject. Without H the question would be asked,
        // and with no answer prepared it would be refused at step 28.
        l.vuote << B << H;
        const EsitoTrascrizione e = controllaTrascrizione(c, l.funzioni());
        // On failure the output names the step and the message that refused the values.
        EXPECT_TRUE(e.valido) << e.passo << " " << e.messaggio.toStdString();
    }
}

TEST(Trascrizione, NeitherTypeSendsNoLookup)
{
    CampiTrascrizione c = valida();
    // valida() sets only entrata, so clearing it leaves neither type chosen. The first check then
    // refuses before a statement is sent.
    c.entrata = false;
    Letture l;
    controllaTrascrizione(c, l.funzioni());
    EXPECT_TRUE(l.inviate.isEmpty());
}

TEST(Trascrizione, AFailedDuplicateReadStopsTheSave)
{
    Letture l;
    // The duplicate read now returns an error text instead of rows. It must not pass for a free
    // entry, so the check stops at step 15 with a message of its own but the same focus as a real
    // duplicate.
    l.fallite << B;
    const EsitoTrascrizione e = controllaTrascrizione(valida(), l.funzioni());
    EXPECT_FALSE(e.valido);
    EXPECT_EQ(e.passo, 15);
    EXPECT_EQ(e.messaggio, MsgVerificaNonRiuscita);
    EXPECT_EQ(e.fuoco, QStringLiteral("TxtNProtoEme"));
}

TEST(Trascrizione, TheDuplicateLookupSeeksTheEntryWhateverItsDate)
{
    Letture l;
    // B is left out, so the entry is found and the check ends at step 15; the statement under test
    // has been recorded by then.
    l.vuote << H;
    controllaTrascrizione(valida(), l.funzioni());
    const auto b = std::find_if(l.inviate.cbegin(), l.inviate.cend(), [](const QString& s) { return s.contains(B); });
    // The iterator is dereferenced next, so the test must stop here if no such statement was sent.
    ASSERT_NE(b, l.inviate.cend());
    EXPECT_TRUE(b->contains(QStringLiteral("Tab_RegistroTemporaneo='2023CMNOP007' AND Tab_ProtocolloTemporaneo like '0000045*'")));
}

TEST(Trascrizione, AfterTheSaveTheEntryIsCheckedAgainstOtherRegistrationsOnly)
{
    CampiTrascrizione c = valida();
    // A re-save is a registration that is no longer new and has its number; that number is what
    // the duplicate search leaves out.
    c.nuova = false;
    c.numero = QStringLiteral("20230000101");
    // The register was removed meanwhile: a re-save cannot keep pointing at it.
    {
        Letture l;
        l.vuote << A;
        EXPECT_EQ(controllaTrascrizione(c, l.funzioni()).passo, 6);
    }
    // Another registration holds the entry.
    {
        // The default reads find the register and also a row for the entry, which here stands for
        // a different registration.
        Letture l;
        const EsitoTrascrizione e = controllaTrascrizione(c, l.funzioni());
        EXPECT_EQ(e.passo, 15);
        // If no such statement was sent, value(0) gives an empty string and the expectation fails
        // instead of reading past the list.
        EXPECT_TRUE(l.inviate.filter(B).value(0).contains(QStringLiteral("Tab_NumeroProtocollo<>'20230000101'")));
    }
    // Only itself: the re-save passes, closed units accepted, no subject question.
    {
        Letture l;
        // H is deliberately not added: an equal subject would be found if it were searched for, so
        // the empty list of questions shows that a re-save does not ask.
        l.vuote << B;
        const EsitoTrascrizione e = controllaTrascrizione(c, l.funzioni());
        EXPECT_TRUE(e.valido);
        EXPECT_TRUE(l.domande.isEmpty());
        // None of the statements may mention the closed flag, so a unit closed since the first
        // save does not block the re-save.
        EXPECT_FALSE(l.inviate.filter(QStringLiteral("Dipa_Chiuso")).size() > 0);
    }
}

TEST(Trascrizione, TheSameSubjectQuestionNamesTheFirstRegistration)
{
    Letture l;
    l.vuote << B;
    // A single Yes is prepared, so the save is accepted only if the question is asked once and its
    // answer is followed.
    l.risposte = {true};
    const EsitoTrascrizione e = controllaTrascrizione(valida(), l.funzioni());
    EXPECT_TRUE(e.valido);
    ASSERT_EQ(l.domande.size(), 1);
    // Type, number and date come from the three-element answer of the look-up, in that order: E,
    // 20230000101 and 04/05/2023.
    EXPECT_EQ(l.domande.at(0),
              QStringLiteral("ATTENZIONE! Esiste già il seguente documento protocollato con lo stesso oggetto: "
                             "E/20230000101 del 04/05/2023\rSe vuoi effettuare comunque la registrazione premi 'SI' "
                             "altrimenti premi 'NO'."));
    // An outgoing registration is never asked about.
    CampiTrascrizione u = valida();
    u.entrata = false;
    u.uscita = true;
    // No answer is prepared here: had the question been asked, the reply would have been No and
    // the save refused.
    Letture l2;
    l2.vuote << B;
    EXPECT_TRUE(controllaTrascrizione(u, l2.funzioni()).valido);
    EXPECT_TRUE(l2.domande.isEmpty());
}

TEST(Trascrizione, TheLabelsTakeTheLookupsDescriptionsAndAnEmptyComponentEmptiesItsOwn)
{
    Letture l;
    l.vuote << B << H;
    const EsitoTrascrizione e = controllaTrascrizione(valida(), l.funzioni());
    ASSERT_TRUE(e.valido);
    // Each label must begin with the text that the fake read builds from the statement, which
    // shows that it comes from a look-up and not from the typed code.
    for (const char* nome : {"DescMitDest", "DescTipoDoc", "DescSedeRic", "DescUfficio"})
        EXPECT_TRUE(e.etichette.at(QString::fromLatin1(nome)).startsWith(QStringLiteral("descrizione di SELECT")));
    // valida() names no component, so its label is returned with an empty text.
    EXPECT_EQ(e.etichette.at(QStringLiteral("DescOperatore")), QString());
}

// Reads a cell by row and column counted from 0, whatever the lower bounds of the array are, so
// the row numbers below are offsets and not raw indexes.
Variant campo(const Variant& campi, int riga, int colonna)
{
    return campi.at(campi.lbound(1) + riga, campi.lbound(2) + colonna);
}

TEST(Trascrizione, TheRequestCarriesThePaperEntryAsANewRegistrationAndAsAReSave)
{
    registration::DatiRegistrazione d;
    d.entrata = true;
    d.dataRegistrazione = d.dataProtocollo = QStringLiteral("10/05/2023");
    d.dataRicezione = QStringLiteral("04/05/2023");
    d.codiceMitDest = QStringLiteral("12");
    d.ente = QStringLiteral("001");
    d.operatore = QStringLiteral("OPER9");
    // The values are given in the order year, identifier, progressive, entry number and entry
    // date, the same parts from which the two keys of rows 16 and 17 are built.
    const EntrataCartacea e{QStringLiteral("2023"), QStringLiteral("MNOP"), QStringLiteral("7"), QStringLiteral("45"),
                            QStringLiteral("03/05/2023")};
    const QDate oggi(2023, 5, 10);

    d.nuova = true;
    // One dossier row of four codes is passed, so that its element of the request can be compared
    // with the re-save, which passes none.
    Variant p = parametriTrascrizione(d, e, {{"01 - A", "02 - B", "03 - C", "12 - D"}}, oggi);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("A"));
    Variant campi = p.at(2);
    EXPECT_EQ(campo(campi, 16, 0).text(), QStringLiteral("Tab_RegistroTemporaneo"));
    EXPECT_EQ(campo(campi, 16, 1).text(), QStringLiteral("2023CMNOP007"));
    EXPECT_EQ(campo(campi, 17, 0).text(), QStringLiteral("Tab_ProtocolloTemporaneo"));
    // The date inside this key stays day first, as the stored text is searched by its start, while
    // the receipt date below is sent month first: 4 May 2023 becomes 05/04/2023.
    EXPECT_EQ(campo(campi, 17, 1).text(), QStringLiteral("0000045|03/05/2023"));
    EXPECT_EQ(campo(campi, 4, 1).text(), QStringLiteral("05/04/2023"));
    EXPECT_EQ(campo(campi, 22, 1).text(), QStringLiteral("A"));
    // The sender's number, date and component were left unset: they go out as one blank, Null and
    // 0.
    EXPECT_EQ(campo(campi, 26, 1).text(), QStringLiteral(" "));
    EXPECT_TRUE(campo(campi, 27, 1).isNull());
    EXPECT_EQ(campo(campi, 29, 1).number(), 0);
    EXPECT_EQ(campo(campi, 32, 0).text(), QStringLiteral("Tab_Stampato"));
    EXPECT_EQ(p.at(5).count(), 2); // one dossier row and the empty last element
    // registroProtocollo has not been set yet; the re-save below sets it and expects SI.
    EXPECT_EQ(p.at(6).text(), QStringLiteral("NO"));

    // The same data goes out again as a re-save: the operation letter becomes R and the condition
    // must end with the registration's own number.
    d.nuova = false;
    d.numero = QStringLiteral("20230000101");
    d.registroProtocollo = true;
    p = parametriTrascrizione(d, e, {}, oggi);
    // The field array must be taken again from the new request, as campi still holds that of the
    // first one.
    campi = p.at(2);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("R"));
    EXPECT_TRUE(p.at(1).text().endsWith(QStringLiteral("Tab_NumeroProtocollo='20230000101'")));
    EXPECT_EQ(campo(campi, 6, 0).text(), QString());
    // Both keys of the paper entry are sent again on a re-save, with the same values as the first
    // time.
    EXPECT_EQ(campo(campi, 16, 1).text(), QStringLiteral("2023CMNOP007"));
    EXPECT_EQ(campo(campi, 17, 1).text(), QStringLiteral("0000045|03/05/2023"));
    EXPECT_EQ(campo(campi, 22, 1).text(), QStringLiteral("A"));
    // A new registration names Tab_Stampato in this row; on a re-save the name is left empty.
    EXPECT_TRUE(campo(campi, 32, 0).isEmpty());
    // Without dossier rows the element is an empty text and not a list.
    EXPECT_EQ(p.at(5).text(), QString());
    EXPECT_EQ(p.at(6).text(), QStringLiteral("SI"));
}

} // namespace test_trascrizione
