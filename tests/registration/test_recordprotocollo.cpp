// What the save sends to the protocol server (key filter, record, dossier rows, request)
// and how it reads the reply; the dossier statements of the classification rows.
#include "registro_fixture.h"

#include "registration/fascicoli.h"
#include "registration/recordprotocollo.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::registration;

namespace test_record {

// Passed in as today's date, so the expected values do not depend on the clock. It comes back as
// midnight of that day in parameter 4 and as 03/10/2026, month first, in Tab_DatOper.
const QDate kOggi(2026, 3, 10);

// Baseline of a new incoming registration; each test takes its own copy and changes the fields it
// is about. Several values carry stray blanks or leading zeros, so the trimming and conversion
// show in the expected rows.
DatiRegistrazione nuova()
{
    DatiRegistrazione d;
    d.nuova = true;
    d.entrata = true;
    d.dataRegistrazione = QStringLiteral("10/03/2026");
    d.dataProtocollo = QStringLiteral("10/03/2026");
    d.dataRicezione = QStringLiteral("09/03/2026");
    d.codSedeRic = QStringLiteral("AMM");
    d.codUfficio = QStringLiteral("RAG");
    d.codTipoDoc = QStringLiteral("FAT");
    // The blank and the zeros have to go: Tab_Intestatario is expected as the Long 2, not as a
    // text.
    d.codiceMitDest = QStringLiteral(" 002");
    d.codOperatore = QStringLiteral("1");
    d.oggetto = QStringLiteral("FATTURA N. 9");
    d.annotazioni = QStringLiteral("note");
    d.descMitDest = QStringLiteral("FORNITURE");
    d.descSedeRic = QStringLiteral("Amministrativo");
    d.descUfficio = QStringLiteral("Ragioneria");
    // The record keeps a single letter of the spaced wording: this one gives "A", and "C A N C E L
    // L A T O" in the re-save test gives "C".
    d.statoProto = QStringLiteral("A T T I V O");
    // Loses the leading blank but keeps the trailing one, so the record holds "9/2026 ". The
    // reception time " 10:30 " loses both.
    d.text1 = QStringLiteral(" 9/2026 ");
    d.text2 = QStringLiteral("05/03/2026");
    d.check1 = 0;
    d.oraProtocollo = QStringLiteral("11:22:33");
    d.oraRicezione = QStringLiteral(" 10:30 ");
    d.ente = QStringLiteral("001");
    d.operatore = QStringLiteral("OPER6");
    return d;
}

// The value of a record row by its name; fails when the name is not there.
Variant valore(const Variant& campi, const QString& nome)
{
    // Rows run along the first dimension, with the name in column 0 and the value in column 1. An
    // unset row has an empty name, so it is passed over, and the first match wins.
    for (int i = 0; i <= campi.ubound(1); ++i)
        if (campi.at(i, 0).text() == nome)
            return campi.at(i, 1);
    // ADD_FAILURE marks the test as failed without leaving it, so an empty Variant is still handed
    // back and the caller's remaining checks run.
    ADD_FAILURE() << "no row " << nome.toStdString();
    return {};
}

TEST(RecordProtocollo, NewRegistration)
{
    DatiRegistrazione d = nuova();
    const Variant p = parametriRegistrazione(d, {}, kOggi);
    // Fatal on purpose of the indexes: the checks below read elements 0 to 6 and mean nothing if
    // the list is shorter.
    ASSERT_EQ(p.ubound(), 6);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("A"));
    // A new registration has no number yet, so the key filter compares it with an empty text. The
    // number arrives later, in the server's reply.
    EXPECT_EQ(p.at(1).text(), QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo=''"));
    EXPECT_EQ(p.at(3).text(), QStringLiteral("OPER6"));
    EXPECT_EQ(p.at(4).toDateTime(), QDateTime(kOggi, QTime(0, 0)));
    EXPECT_TRUE(p.at(5).isEmpty()) << "no classification line: no value at all";
    EXPECT_EQ(p.at(6).text(), QStringLiteral("NO"));

    // The record is a table of 33 rows by two columns, name and value, and its row positions are
    // part of what is checked.
    const Variant c = p.at(2);
    ASSERT_EQ(c.ubound(1), 32);
    ASSERT_EQ(c.ubound(2), 1);
    // A selection of rows, each with its fixed position. Dates turn from day first to month first,
    // so 09/03/2026 becomes 03/09/2026. Tab_NomeImpronta joins subject, correspondent, seat and
    // office descriptions with no separator between them.
    const struct {
        int riga;
        const char* nome;
        Variant valore;
    } righe[] = {
        {0, "Tab_TipoProtocollo", "E"},
        {1, "Tab_NumeroProtocollo", ""},
        {2, "Tab_DataRegistrazione", "03/10/2026"},
        {4, "Tab_DataRicezione", "03/09/2026"},
        {6, "Tab_CodiceOpeReg", "OPER6"},
        {10, "Tab_Intestatario", Variant::lng(2)},
        {12, "Tab_Categoria", ""},
        {15, "Tab_NomeImpronta", "FATTURA N. 9FORNITUREAmministrativoRagioneria"},
        {16, "Tab_RegistroTemporaneo", " "},
        {17, "Tab_ProtocolloTemporaneo", ""},
        {22, "Tab_StatoProtocollo", "A"},
        {23, "Tab_Ente", "001"},
        {25, "Tab_DatOper", "03/10/2026"},
        {26, "Tab_ProtDocArrivo", "9/2026 "},
        {27, "Tab_DataProtDocArrivo", "03/05/2026"},
        {28, "Tab_SoggPrivacy", "N"},
        {29, "Tab_ComponenteUfficio", 1.0},
        {30, "Tab_OraProtocollo", "11:22:33"},
        {31, "Tab_OraRicezione", "10:30"},
        {32, "Tab_Stampato", "N"},
    };
    for (const auto& r : righe) {
        SCOPED_TRACE(r.nome);
        EXPECT_EQ(c.at(r.riga, 0).text(), QString::fromUtf8(r.nome));
        // The type is compared apart from the text, because the text "2" and the Long 2 read the
        // same through text().
        EXPECT_EQ(c.at(r.riga, 1).varType(), r.valore.varType());
        EXPECT_EQ(c.at(r.riga, 1).text(), r.valore.text());
    }
    // These four positions exist in the array but have neither name nor value; they must stay
    // there, or the rows from 22 on would move up.
    for (int i = 18; i <= 21; ++i)
        EXPECT_TRUE(c.at(i, 0).isEmpty() && c.at(i, 1).isEmpty()) << i;

    // Empty dates are Nulls, an empty reference one blank, an empty component 0, a greyed
    // privacy box "S".
    d.dataRicezione = QStringLiteral("  ");
    d.text1.clear();
    d.text2.clear();
    d.codOperatore.clear();
    d.check1 = 2;
    // With no subject the imprint starts directly at the correspondent, without a blank or other
    // mark in its place.
    d.oggetto.clear();
    // Turns the last parameter from "NO" to "SI".
    d.registroProtocollo = true;
    const Variant q = parametriRegistrazione(d, {}, kOggi);
    // Looked up by name here, as the positions were settled above. A reception date made of blanks
    // alone counts as empty and gives a Null, not an empty text.
    EXPECT_TRUE(valore(q.at(2), QStringLiteral("Tab_DataRicezione")).isNull());
    EXPECT_TRUE(valore(q.at(2), QStringLiteral("Tab_DataProtDocArrivo")).isNull());
    EXPECT_EQ(valore(q.at(2), QStringLiteral("Tab_ProtDocArrivo")).text(), QStringLiteral(" "));
    EXPECT_EQ(valore(q.at(2), QStringLiteral("Tab_ComponenteUfficio")).toDouble(), 0.0);
    EXPECT_EQ(valore(q.at(2), QStringLiteral("Tab_SoggPrivacy")).text(), QStringLiteral("S"));
    EXPECT_EQ(valore(q.at(2), QStringLiteral("Tab_NomeImpronta")).text(), QStringLiteral("FORNITUREAmministrativoRagioneria"));
    EXPECT_EQ(q.at(6).text(), QStringLiteral("SI"));
}

TEST(RecordProtocollo, DossierRowsOfANewRegistration)
{
    DatiRegistrazione d = nuova();
    // An outgoing registration, so the dossier rows must say "U" where the baseline would give
    // "E".
    d.entrata = false;
    // Each line holds four levels, title, category, class and dossier, written as "code -
    // description". The second line has a further " - " inside its description.
    const std::vector<QStringList> righe = {
        {QStringLiteral("01 - Amministrazione"), QStringLiteral("02 - Personale"), QStringLiteral("01 - Concorsi"),
         QStringLiteral("00007 - Concorso 2025")},
        {QStringLiteral("01 - Amm - bis"), QStringLiteral("03 - Contabilita'"), QStringLiteral("01 - Fatture"),
         QStringLiteral("1 - Fornitori")},
    };
    const Variant f = parametriRegistrazione(d, righe, kOggi).at(5);
    ASSERT_TRUE(f.isArray());
    ASSERT_EQ(f.ubound(), 2) << "one element per line and an empty last one";
    EXPECT_TRUE(f.at(2).isEmpty());
    const Variant r = f.at(0);
    // Eleven rows per dossier, of which the first ten are filled and the last stays unset.
    ASSERT_EQ(r.ubound(1), 10);
    // The comparison is case-sensitive, so the mixed capitals of these names count.
    const char* nomi[] = {"Tab_Ente", "Tab_TipoProtocollo", "Tab_NumeroProtocollo", "Tab_titolo", "Tab_categoria",
                          "Tab_classe", "Tab_Codicefascicolo", "Tab_Provenienza", "Tab_CodOper", "Tab_DatOper"};
    // The first three codes keep their zeros as text, while the dossier code "00007" becomes the
    // number 7.
    const QString valori[] = {"001", "U", "", "01", "02", "01", "7", "P", "OPER6", "03/10/2026"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.at(i, 0).text(), QString::fromUtf8(nomi[i]));
        EXPECT_EQ(r.at(i, 1).text(), valori[i]) << nomi[i];
    }
    EXPECT_EQ(r.at(6, 1).type(), VarType::Decimal);
    EXPECT_TRUE(r.at(10, 0).isEmpty());
    EXPECT_EQ(f.at(1).at(3, 1).text(), QStringLiteral("01")) << "the code ends at the first \" - \"";
    EXPECT_EQ(f.at(1).at(4, 1).text(), QStringLiteral("03"));
}

TEST(RecordProtocollo, ReSave)
{
    DatiRegistrazione d = nuova();
    d.nuova = false;
    d.numero = QStringLiteral("20260000012");
    d.statoProto = QStringLiteral("C A N C E L L A T O");
    // A classification line is passed although this is a re-save, to show that it does not reach
    // parameter 5.
    const Variant p = parametriRegistrazione(d, {{"01 - a", "02 - b", "03 - c", "4 - d"}}, kOggi);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("R"));
    // Unlike a new registration, the filter carries the existing number and so points at one
    // entry.
    EXPECT_EQ(p.at(1).text(),
              QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='20260000012'"));
    // The kind of nothing matters: a re-save sends an empty String here, a new registration
    // without lines sends Empty.
    EXPECT_TRUE(p.at(5).isString() && p.at(5).text().isEmpty()) << "an empty text even with classification lines";
    const Variant c = p.at(2);
    // On a re-save the registering operator and the two temporary register rows lose their names
    // as well as their values. Both cells are empty Strings, whereas row 32 is left Empty.
    for (int i : {6, 16, 17}) {
        EXPECT_TRUE(c.at(i, 0).isString() && c.at(i, 0).text().isEmpty()) << i;
        EXPECT_TRUE(c.at(i, 1).isString() && c.at(i, 1).text().isEmpty()) << i;
    }
    EXPECT_TRUE(c.at(32, 0).isEmpty() && c.at(32, 1).isEmpty()) << "row 32 left unset";
    EXPECT_EQ(c.at(22, 1).text(), QStringLiteral("C"));
    EXPECT_EQ(c.at(1, 1).text(), QStringLiteral("20260000012"));
}

TEST(RecordProtocollo, ReplyReading)
{
    using Tipo = EsitoRegistrazione::Tipo;
    const Variant data = Variant::date(2026, 3, 10);
    // A reply lists status, message, number and date, and may be shorter. Status 0 is success and
    // 991 a refusal, each as number or text; another status is an error. A new registration also
    // needs its number to count as a success, while a re-save does not.
    struct Caso {
        const char* name;
        Variant risposta;
        bool nuova;
        Tipo tipo;
        QString messaggio;
        QString numero;
    } casi[] = {
        {"success of a new registration", Variant::list({0, "", "20260000013", data}), true, Tipo::Riuscita, {},
         QStringLiteral("20260000013")},
        {"status as text", Variant::list({"0", "", "20260000013", data}), true, Tipo::Riuscita, {},
         QStringLiteral("20260000013")},
        {"success of a re-save carries no number", Variant::list({Variant::lng(0), ""}), false, Tipo::Riuscita, {}, {}},
        {"a new registration without its number", Variant::list({0, "", "", data}), true, Tipo::NonValida, {}, {}},
        {"refusal as a number", Variant::list({991, "Protocollo annullato", ""}), false, Tipo::Rifiuto,
         QStringLiteral("Protocollo annullato"), {}},
        {"refusal as text", Variant::list({"991", "Protocollo esportato"}), false, Tipo::Rifiuto,
         QStringLiteral("Protocollo esportato"), {}},
        {"refusal of an entry already registered carries its number",
         Variant::list({991, "Già trascritto", "20260000007", data}), true, Tipo::Rifiuto, QStringLiteral("Già trascritto"),
         QStringLiteral("20260000007")},
        {"another status", Variant::list({7, "non mostrato"}), true, Tipo::Errore, {}, {}},
        {"not an array", Variant(QStringLiteral("OK")), true, Tipo::NonValida, {}, {}},
        {"nothing", Variant(), false, Tipo::NonValida, {}, {}},
        {"an empty array", Variant::array1(0, -1), false, Tipo::NonValida, {}, {}},
        {"no status", Variant::list({Variant(), "x"}), false, Tipo::NonValida, {}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        // Replies that are no array, hold no elements or have an Empty status come back as
        // NonValida instead of failing on the read.
        const EsitoRegistrazione e = leggiRisposta(c.risposta, c.nuova);
        EXPECT_EQ(e.tipo, c.tipo);
        // The server's message is passed on for a refusal; for another status it is left out, as
        // with "non mostrato".
        EXPECT_EQ(e.messaggio, c.messaggio);
        EXPECT_EQ(e.numero, c.numero);
    }
    // The unknown status is kept as text, so the caller can still report it.
    EXPECT_EQ(leggiRisposta(Variant::list({7, "x"}), true).stato, QStringLiteral("7"));
}

// Adds two classification rows under different numbers, so a statement that forgot its number
// condition would return both.
class Fascicoli : public test::RegistroFixture {
protected:
    QString righeAggiunte() const override
    {
        return QStringLiteral(
            "INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, "
            "Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) VALUES "
            "('001', 'E', '20250020879', '01', '03', '01', 1, 'P'), ('001', 'E', '20250020878', '01', '02', '01', 7, 'P');");
    }
};

TEST_F(Fascicoli, StatementsOfTheClassificationRows)
{
    // The round trip in one line: the statement is built, run through the data server, and its
    // rows are turned into the four "code - description" texts.
    const auto righe = righeFascicoli(dati(istruzioneFascicoli(QStringLiteral("001"), QStringLiteral("20250020879"))));
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0], (QStringList{QStringLiteral("01 - Amministrazione"), QStringLiteral("03 - Contabilita'"),
                                     QStringLiteral("01 - Fatture passive"), QStringLiteral("1 - Fornitori 2025")}));
    EXPECT_TRUE(righeFascicoli(dati(istruzioneFascicoli(QStringLiteral("001"), QStringLiteral("20250020875")))).empty());
    // If the quote ended the literal, the condition would read ''='' and match every row; an empty
    // result shows that the text was compared as a whole.
    EXPECT_TRUE(righeFascicoli(dati(istruzioneFascicoli(QStringLiteral("001"), QStringLiteral("x' OR ''='")))).empty());

    // Title, category and class stay quoted texts with their zeros, but the dossier code is
    // compared as a number: "00007" becomes 7 without quotes.
    EXPECT_EQ(condizioneFascicolo(QStringLiteral("001"), QStringLiteral("20250020878"),
                                  {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("00007")}),
              QStringLiteral("Tab_Ente='001' AND Tab_NumeroProtocollo='20250020878' AND Tab_Titolo='01' AND "
                             "Tab_Categoria='02' AND Tab_Classe='01' AND Tab_CodiceFascicolo=7"));

    // Four slots of which 1 and 3 stay Empty. Codes and descriptions belong together by index.
    Variant codici = Variant::array1(0, 3);
    Variant descrizioni = Variant::array1(0, 3);
    codici(0) = QStringLiteral("01.02.01.7");
    // Codes are split at dots and descriptions at backslashes, each into four levels.
    descrizioni(0) = QStringLiteral("Amministrazione\\Personale\\Concorsi\\Concorso 2025");
    codici(2) = QStringLiteral("01.03.01.1");
    descrizioni(2) = QStringLiteral("Amministrazione\\Contabilita'\\Fatture passive\\Fornitori 2025");
    const auto scelte = scelteFascicoli(codici, descrizioni);
    ASSERT_EQ(scelte.size(), 2u) << "empty entries are skipped";
    // The entry from slot 2 moves up to place 1, because the empty slot before it is skipped.
    EXPECT_EQ(scelte[1].codici, (QStringList{"01", "03", "01", "1"}));
    EXPECT_EQ(scelte[1].descrizioni.at(3), QStringLiteral("Fornitori 2025"));
    // Unset Variants in place of the arrays give an empty list.
    EXPECT_TRUE(scelteFascicoli(Variant(), Variant()).empty());
}

} // namespace test_record
