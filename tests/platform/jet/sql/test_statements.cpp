// Statements of both dialects run on SQLite after translation: the rows they answer.

#include "sqlfixture.h"

namespace velmo::jet::sql::testing {

// Runs statements of Jet's and SQL Server's dialects through the fixture and checks the rows they
// answer or leave behind. A RowCase goes through Rows with the typed translator; a JoinCase goes
// through Joining twice, with and without column kinds. The write tests call rows() for its effect
// and read the tables back with query(), which bypasses the translator and shows what is really
// stored. Each test starts from its own copy of the schema, so a write does not reach the next
// one. Expected values depend on those rows and on the pinned clock.
struct RowCase {
    // Free text with blanks is fine here: it is only printed, while googletest numbers the cases
    // by itself.
    const char* name;
    const char* statement;
    // One text per row, in order, fields joined with "|" and Null written as NULL. A case that
    // answers several rows therefore needs an ORDER BY.
    QStringList expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs the parameter interface; SetUp and TearDown still come from SqlFixture and run
// around each case.
class Rows : public SqlFixture, public ::testing::WithParamInterface<RowCase> { };

TEST_P(Rows, AnswerTheRowsOfBothEngines)
{
    const RowCase& c = GetParam();
    // The text after << is built only on failure, so a passing case translates its statement once.
    EXPECT_EQ(rows(QString::fromUtf8(c.statement)), c.expected) << translator.translate(QString::fromUtf8(c.statement)).sql.toStdString();
}

// Answers of the single-row cases. Protocol 1 is dated 10 January at midnight, 2 is 15 January at
// 10:30 and 4 is 13 February.
const QStringList n1 { QStringLiteral("20260000001") };
const QStringList n2 { QStringLiteral("20260000002") };
const QStringList n4 { QStringLiteral("20260000004") };

// A macro rather than a constant, because the compiler joins only adjacent literals. The blank
// after WHERE keeps the condition apart.
#define NUMBERS "SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE "

// Slashed dates are read month first: #01/12/2026# is 12 January, but 13 cannot be a month, so
// #13/02/2026# is 13 February. A date without a time is midnight, hence <= '01/15/2026' leaves out
// protocol 2, stamped 10:30. From the pinned clock, DATEADD of -5 days gives 15 January 09:00,
// again too early for it. DATEDIFF gives 10, 5, 0 and -24 days, so only protocol 1 fails "< 8".
// DateAdd clips 31 January plus a month to 28 February, and a bare time falls on 1899-12-30.
INSTANTIATE_TEST_SUITE_P(Dates, Rows, ::testing::Values(
    RowCase { "literal month first", NUMBERS "Tab_DataProtocollo > #01/12/2026# ORDER BY 1",
        { "20260000002", "20260000003", "20260000004" } },
    RowCase { "literal with time", NUMBERS "Tab_DataProtocollo >= #01/15/2026 10:30:00# AND Tab_DataProtocollo < #1/15/2026 10:31#", n2 },
    RowCase { "literal day first when no month fits", NUMBERS "Tab_DataProtocollo = #13/02/2026#", n4 },
    RowCase { "literal year first", NUMBERS "Tab_DataProtocollo = #2026-01-10#", n1 },
    RowCase { "quoted month first text against a date column", NUMBERS "Tab_DataProtocollo <= '01/15/2026'", n1 },
    RowCase { "quoted date on the left", NUMBERS "'01/16/2026' > Tab_DataProtocollo ORDER BY 1", { "20260000001", "20260000002" } },
    RowCase { "between quoted dates", NUMBERS "Tab_DataProtocollo BETWEEN '01/10/2026' AND '01/20/2026' ORDER BY 1",
        { "20260000001", "20260000002", "20260000003" } },
    RowCase { "quoted dates in a list", NUMBERS "Tab_DataProtocollo IN ('01/10/2026', '2026-02-13') ORDER BY 1",
        { "20260000001", "20260000004" } },
    RowCase { "CONVERT style 102", NUMBERS "(Tab_DataProtocollo < CONVERT(DATETIME, '2026-01-15 00:00:00', 102))", n1 },
    RowCase { "Year Month Day", "SELECT Year(Tab_DataProtocollo), Month(Tab_DataProtocollo), Day(Tab_DataProtocollo) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000004'", { "2026|2|13" } },
    RowCase { "Format masks", "SELECT Format(Tab_DataProtocollo, 'dd/mm/yyyy'), Format(Tab_DataProtocollo, 'yyyymmddhhnnss'), Format(Tab_NumeroDocumenti, '00000') FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000002'", { "15/01/2026|20260115103000|00001" } },
    RowCase { "Format of Null", "SELECT Format(Tab_NumeroDocumenti, '0') FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000003'", { "NULL" } },
    RowCase { "Now and GETDATE read the clock", "SELECT Now(), GETDATE(), Date()", { "2026-01-20 09:00:00|2026-01-20 09:00:00|2026-01-20 00:00:00" } },
    RowCase { "before today", NUMBERS "Tab_DataProtocollo < Date() ORDER BY 1", { "20260000001", "20260000002" } },
    RowCase { "DATEADD days on GETDATE", NUMBERS "(Tab_DataProtocollo <= DATEADD(dd, -5, GETDATE()))", n1 },
    RowCase { "DATEDIFF days", NUMBERS "(DATEDIFF(dd, Tab_DataProtocollo, GETDATE()) < 8) ORDER BY 1",
        { "20260000002", "20260000003", "20260000004" } },
    RowCase { "Jet DateAdd and DateDiff", "SELECT DateAdd('m', 1, #01/31/2026#), DateDiff('d', #01/01/2026#, #03/01/2026#)", { "2026-02-28 00:00:00|59" } },
    RowCase { "date minus days", NUMBERS "Tab_DataProtocollo > Date() - 7 ORDER BY 1", { "20260000002", "20260000003", "20260000004" } },
    RowCase { "date plus days and date minus date", "SELECT #01/31/2026# + 1, #03/01/2026# - #02/01/2026#", { "2026-02-01 00:00:00|28" } },
    RowCase { "time with dots", "SELECT #10.30#", { "1899-12-30 10:30:00" } }));

// Answers entry identifiers, 1 to 5, so an expected "4" is the entry Verdi_Anna.
#define NAMES "SELECT Tab_Identificativo FROM Tab_Rubrica WHERE "

// The wildcards in a pattern decide how its other signs are read. In 'Verdi_*' the star is Jet's,
// so "_" is a plain character and only entry 4 fits; in 'Verdi_%' it stands for any character and
// entry 5, VerdiXAnna, fits too. Likewise '*100%' must end in a real percent sign. Jet negates a
// set with "!" and SQL Server with "^"; both forms leave only protocol 1, whose last digit is
// outside 2-4. Case is ignored, accents are kept: 'è*' finds Èlite.
INSTANTIATE_TEST_SUITE_P(Like, Rows, ::testing::Values(
    RowCase { "Jet prefix without regard to case", NAMES "Tab_Denominazione LIKE 'rossi*'", { "1" } },
    RowCase { "Jet suffix", NAMES "Tab_Denominazione Like '*RIO'", { "1" } },
    RowCase { "SQL Server any run", NAMES "Tab_Denominazione LIKE '%luca%'", { "2" } },
    RowCase { "Jet one character", NAMES "Tab_Denominazione LIKE 'B?ANCHI*'", { "2" } },
    RowCase { "SQL Server one character", NAMES "Tab_Denominazione LIKE 'B_ANCHI%'", { "2" } },
    RowCase { "accented letters fold", NAMES "Tab_Denominazione LIKE 'è*'", { "3" } },
    RowCase { "Jet underscore is a letter", NAMES "Tab_Denominazione LIKE 'Verdi_*'", { "4" } },
    RowCase { "SQL Server underscore is any letter", NAMES "Tab_Denominazione LIKE 'Verdi_%' ORDER BY 1", { "4", "5" } },
    RowCase { "Jet percent is a character", NAMES "Tab_Domicilio LIKE '*100%'", { "4" } },
    RowCase { "Jet digit", "SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2026000000#' AND Tab_Oggetto LIKE 'R*' ORDER BY 1",
        { "20260000001", "20260000002", "20260000004" } },
    RowCase { "Jet set", NUMBERS "Tab_NumeroProtocollo LIKE '*[34]' ORDER BY 1", { "20260000003", "20260000004" } },
    RowCase { "Jet negated set", NUMBERS "Tab_NumeroProtocollo LIKE '*[!2-4]'", n1 },
    RowCase { "SQL Server negated set", NUMBERS "Tab_NumeroProtocollo LIKE '%[^2-4]'", n1 },
    RowCase { "Not Like", NAMES "Tab_Denominazione NOT LIKE '*a*' ORDER BY 1", { "3" } },
    RowCase { "pattern built with &", NAMES "Tab_Denominazione LIKE 'ROSSI' & '*'", { "1" } },
    RowCase { "a number against a pattern", NAMES "Tab_Identificativo LIKE '1*'", { "1" } }));

// In the nested form the ON conditions close the joins from the inside out: the first belongs to
// the last JOIN written. It must answer the same three rows as the parenthesised form; protocol 4
// drops out because its type XXX has no description. The outer joins check the opposite: entry 4,
// with unknown town C99 and no protocol, stays as "4|NULL|NULL", and body 998 stays without a
// region.
INSTANTIATE_TEST_SUITE_P(Joins, Rows, ::testing::Values(
    RowCase { "parenthesised Jet joins",
        "SELECT Tab_Protocollo.Tab_NumeroProtocollo, Tab_Rubrica.Tab_Denominazione, Tab_TipoDocumento.Tab_Descrizione "
        "FROM (Tab_Protocollo INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica) AND "
        "(Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo)) INNER JOIN Tab_TipoDocumento ON "
        "Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice ORDER BY 1",
        { "20260000001|Rossi Mario|Lettera", "20260000002|BIANCHI LUCA|Delibera", "20260000003|Rossi Mario|Lettera" } },
    RowCase { "nested SQL Server joins",
        "SELECT Tab_Protocollo.Tab_NumeroProtocollo, Tab_Rubrica.Tab_Denominazione, Tab_TipoDocumento.Tab_Descrizione "
        "FROM Tab_Rubrica INNER JOIN Tab_TipoDocumento INNER JOIN Tab_Protocollo ON Tab_TipoDocumento.Tab_Codice = "
        "Tab_Protocollo.Tab_Tipologia ON Tab_Rubrica.Tab_Identificativo = Tab_Protocollo.Tab_Intestatario AND "
        "Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente ORDER BY 1",
        { "20260000001|Rossi Mario|Lettera", "20260000002|BIANCHI LUCA|Delibera", "20260000003|Rossi Mario|Lettera" } },
    RowCase { "nested outer joins keep the unmatched",
        "SELECT Tab_Rubrica.Tab_Identificativo, Tab_Comuni.Com_Comune, Tab_Protocollo.Tab_NumeroProtocollo "
        "FROM Tab_Comuni RIGHT OUTER JOIN Tab_Rubrica LEFT OUTER JOIN Tab_Protocollo ON "
        "Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo ON Tab_Comuni.Com_Codcom = Tab_Rubrica.Tab_ComuneUbicazione "
        "WHERE Tab_Rubrica.Tab_Identificativo >= 3 ORDER BY 1",
        { "3|Arcola|20260000004", "4|NULL|NULL", "5|Bardi|NULL" } },
    RowCase { "left join", "SELECT Tab_Rubrica.Tab_Identificativo, Tab_Comuni.Com_Comune FROM Tab_Rubrica LEFT JOIN Tab_Comuni "
        "ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom WHERE Tab_Identificativo > 2 ORDER BY 1",
        { "3|Arcola", "4|NULL", "5|Bardi" } },
    RowCase { "right join then inner join",
        "SELECT Tab_Enti.Ente_Codice, Tab_Regioni.Reg_Descrizione FROM (Tab_Regioni RIGHT JOIN Tab_Enti ON "
        "Tab_Regioni.Reg_Codreg = Tab_Enti.Ente_Codice_Regione) INNER JOIN Tab_Protocollo ON Tab_Enti.Ente_Codice = Tab_Protocollo.Tab_Ente "
        "WHERE Tab_Protocollo.Tab_NumeroProtocollo = '20260000001'", { "999|Liguria" } },
    RowCase { "right join keeps the right side",
        "SELECT Tab_Enti.Ente_Codice, Tab_Regioni.Reg_Descrizione FROM Tab_Regioni RIGHT JOIN Tab_Enti ON "
        "Tab_Regioni.Reg_Codreg = Tab_Enti.Ente_Codice_Regione ORDER BY 1", { "998|NULL", "999|Liguria" } },
    RowCase { "aliases with and without AS",
        "SELECT p.Tab_NumeroProtocollo, r.Tab_Denominazione FROM Tab_Protocollo AS p INNER JOIN Tab_Rubrica r ON "
        "r.Tab_Identificativo = p.Tab_Intestatario AND r.Tab_EnteRubrica = p.Tab_Ente WHERE p.Tab_NumeroProtocollo = '20260000004'",
        { "20260000004|Èlite srl" } },
    RowCase { "comma join", "SELECT Tab_NumeroProtocollo, Tab_Descrizione FROM Tab_Protocollo, Tab_TipoDocumento "
        "WHERE Tab_Tipologia = Tab_Codice AND Tab_StatoProtocollo = 'c'", { "20260000003|Lettera" } },
    RowCase { "bracketed names and alias", "SELECT [Tab_Rubrica].[Tab_Denominazione] AS [Nome e cognome] FROM [Tab_Rubrica] WHERE [Tab_Identificativo] = 2",
        { "BIANCHI LUCA" } }));

// Nz without a second argument turns Null into an empty text, hence the empty field after "snc|".
// ISNULL is a test with one argument and a replacement with two. CInt(2.5) is 2 and CLng('3,5') is
// 4, as halves go to the even number and the comma is the decimal sign. InStr(3, 'abcabc', 'a')
// starts at the third character but counts from the first, so it gives 4. Len counts characters,
// not UTF-8 bytes: Èlite srl is 9. In the trims case the last "|" is part of the value.
INSTANTIATE_TEST_SUITE_P(Functions, Rows, ::testing::Values(
    RowCase { "IIf", "SELECT IIf(Tab_StatoProtocollo = 'C', 'Annullato', 'Attivo') FROM Tab_Protocollo ORDER BY Tab_NumeroProtocollo",
        { "Attivo", "Attivo", "Annullato", "Attivo" } },
    RowCase { "Nz", "SELECT Nz(Tab_NumeroCivico, 'snc'), Nz(Tab_NumeroCivico) FROM Tab_Rubrica WHERE Tab_Identificativo = 2", { "snc|" } },
    RowCase { "IsNull as a condition", NAMES "IsNull(Tab_NumeroCivico)", { "2" } },
    RowCase { "IsNull compared with True", NAMES "IsNull(Tab_NumeroCivico) = True", { "2" } },
    RowCase { "Not IsNull", NAMES "Not IsNull(Tab_Cessazione)", { "3" } },
    RowCase { "SQL Server ISNULL is Nz", "SELECT ISNULL(Tab_NumeroCivico, '-') FROM Tab_Rubrica WHERE Tab_Identificativo = 2", { "-" } },
    RowCase { "Mid joined with +", "SELECT Mid([Tab_NumeroProtocollo],10,2)+'/'+Mid([Tab_NumeroProtocollo],5,2)+'/'+Mid([Tab_NumeroProtocollo],1,4) AS [Data Operazione] FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000004'",
        { "04/00/2026" } },
    RowCase { "text functions", "SELECT Left(Tab_Denominazione, 5), Right(Tab_Denominazione, 5), Len(Tab_Denominazione), UCase(Tab_Denominazione), LCase(Tab_Denominazione) FROM Tab_Rubrica WHERE Tab_Identificativo = 3",
        { "Èlite|e srl|9|ÈLITE SRL|èlite srl" } },
    RowCase { "trims", "SELECT Trim('  a b  '), LTrim('  a'), RTrim('a  ') & '|'", { "a b|a|a|" } },
    RowCase { "conversions", "SELECT Val('12abc'), CStr(12.5), CInt(2.5), CLng('3,5'), CInt(Tab_NumeroCivico) + 1 FROM Tab_Rubrica WHERE Tab_Identificativo = 1",
        { "12|12,5|2|4|13" } },
    RowCase { "InStr without regard to case", "SELECT InStr(Tab_Denominazione, 'MARIO'), InStr(3, 'abcabc', 'a'), InStr('abc', 'z') FROM Tab_Rubrica WHERE Tab_Identificativo = 1",
        { "7|4|0" } },
    RowCase { "UCase compared with a text", NAMES "UCase(Tab_Denominazione) = 'rossi mario'", { "1" } },
    RowCase { "UPPER and SUBSTRING", "SELECT UPPER(SUBSTRING(Tab_Denominazione, 1, 5)) FROM Tab_Rubrica WHERE Tab_Identificativo = 1", { "ROSSI" } },
    RowCase { "Switch and Choose", "SELECT Switch(Tab_Identificativo = 1, 'uno', Tab_Identificativo = 2, 'due'), Choose(Tab_Identificativo, 'a', 'b') FROM Tab_Rubrica WHERE Tab_Identificativo <= 3 ORDER BY Tab_Identificativo",
        { "uno|a", "due|b", "NULL|NULL" } },
    RowCase { "CASE of SQL Server", "SELECT CASE Tab_TipoProtocollo WHEN 'E' THEN 'Entrata' ELSE 'Uscita' END FROM Tab_Protocollo WHERE Tab_NumeroProtocollo <= '20260000002' ORDER BY Tab_NumeroProtocollo",
        { "Entrata", "Uscita" } },
    RowCase { "arithmetic", "SELECT 7 / 2, 7 \\ 2, 7 Mod 2, 2 ^ 3, -Tab_Intestatario FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000002'",
        { "3.5|3|1|8|-2" } }));

// True is -1 as a value, yet entry 2 stores 1. A plain comparison with -1 would lose entry 2, and
// one with 1 would lose entries 1, 4 and 5, so both conditions have to find any non-zero value.
INSTANTIATE_TEST_SUITE_P(YesNo, Rows, ::testing::Values(
    RowCase { "= True finds -1 and 1", NAMES "Tab_Attivo = True ORDER BY 1", { "1", "2", "4", "5" } },
    RowCase { "= 1 finds -1 and 1", NAMES "Tab_Attivo = 1 ORDER BY 1", { "1", "2", "4", "5" } },
    RowCase { "= False", NAMES "Tab_Attivo = False", { "3" } },
    RowCase { "<> 0", NAMES "Tab_Attivo <> 0 AND Tab_Identificativo < 3 ORDER BY 1", { "1", "2" } },
    RowCase { "True and False are -1 and 0", "SELECT True, False", { "-1|0" } }));

// TOP 50 PERCENT of four protocols is two. DISTINCTROW compares records rather than the chosen
// fields, so "E" comes three times. A TOP and ORDER BY inside one branch of a UNION must act on
// that branch alone: the first such case picks protocol 4 before the towns are added, and the last
// ORDER BY sorts the whole. In the grouped case only holder 1 has two protocols, and SUM skips the
// Null count of protocol 3, giving 2.
INSTANTIATE_TEST_SUITE_P(Queries, Rows, ::testing::Values(
    RowCase { "TOP with ORDER BY", "SELECT TOP 2 Tab_NumeroProtocollo FROM Tab_Protocollo ORDER BY Tab_NumeroProtocollo DESC",
        { "20260000004", "20260000003" } },
    RowCase { "DISTINCT TOP", "SELECT DISTINCT TOP 5 Tab_Ente FROM Tab_Protocollo", { "999" } },
    RowCase { "DISTINCTROW over one table keeps every record", "SELECT DISTINCTROW Tab_TipoProtocollo FROM Tab_Protocollo ORDER BY 1", { "E", "E", "E", "U" } },
    RowCase { "TOP PERCENT", "SELECT TOP 50 PERCENT Tab_NumeroProtocollo FROM Tab_Protocollo ORDER BY 1", { "20260000001", "20260000002" } },
    RowCase { "IN sub-select", NAMES "Tab_Identificativo IN (SELECT Tab_Intestatario FROM Tab_Protocollo WHERE Tab_StatoProtocollo <> 'C') ORDER BY 1",
        { "1", "2", "3" } },
    RowCase { "NOT IN sub-select", NAMES "Tab_Identificativo NOT IN (SELECT Tab_Intestatario FROM Tab_Protocollo) ORDER BY 1", { "4", "5" } },
    RowCase { "correlated EXISTS", NAMES "EXISTS (SELECT * FROM Tab_Protocollo p WHERE p.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo AND p.Tab_StatoProtocollo = 'C')",
        { "1" } },
    RowCase { "NOT EXISTS", NAMES "NOT EXISTS (SELECT * FROM Tab_Protocollo WHERE Tab_Intestatario = Tab_Rubrica.Tab_Identificativo) ORDER BY 1", { "4", "5" } },
    RowCase { "IN list without regard to case", NUMBERS "Tab_TipoProtocollo IN ('u')", n2 },
    RowCase { "UNION ordered by a column", "SELECT Com_Codcom FROM Tab_Comuni UNION SELECT Tab_Codice FROM Tab_TipoDocumento ORDER BY Com_Codcom",
        { "001", "002", "C01", "C02" } },
    RowCase { "UNION ALL ordered by a qualified column", "SELECT Tab_Comuni.Com_Comune FROM Tab_Comuni UNION ALL SELECT Tab_Descrizione FROM Tab_TipoDocumento ORDER BY Tab_Comuni.Com_Comune DESC",
        { "Lettera", "Delibera", "Bardi", "Arcola" } },
    RowCase { "UNION after a select with its own TOP and ORDER BY",
        "(SELECT TOP 1 Tab_NumeroProtocollo FROM Tab_Protocollo ORDER BY Tab_NumeroProtocollo DESC) UNION SELECT Com_Codcom FROM Tab_Comuni ORDER BY 1",
        { "20260000004", "C01", "C02" } },
    RowCase { "UNION of a select with its own TOP and ORDER BY",
        "SELECT Com_Codcom FROM Tab_Comuni UNION (SELECT TOP 1 Tab_NumeroProtocollo FROM Tab_Protocollo ORDER BY Tab_NumeroProtocollo) ORDER BY 1",
        { "20260000001", "C01", "C02" } },
    RowCase { "GROUP BY HAVING COUNT MAX SUM", "SELECT Tab_Intestatario, COUNT(*), MAX(Tab_NumeroProtocollo), SUM(Tab_NumeroDocumenti) FROM Tab_Protocollo GROUP BY Tab_Intestatario HAVING COUNT(*) > 1",
        { "1|2|20260000003|2" } },
    RowCase { "COUNT DISTINCT", "SELECT COUNT(DISTINCT Tab_TipoProtocollo) FROM Tab_Protocollo", { "2" } },
    RowCase { "scalar sub-select", "SELECT (SELECT MAX(Tab_NumeroProtocollo) FROM Tab_Protocollo WHERE Tab_Intestatario = Tab_Rubrica.Tab_Identificativo) FROM Tab_Rubrica WHERE Tab_Identificativo = 1",
        { "20260000003" } },
    RowCase { "statement ending in a semicolon", "SELECT COUNT(*) FROM Tab_Comuni;", { "2" } }));

// & and + with Null, with and without the declared kinds of the columns.
struct JoinCase {
    const char* name;
    const char* statement;
    // A single row, so there is no list as in RowCase; "NULL" stands for a Null answer.
    const char* expected;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

// Kept apart from Rows because each case here runs through both translators.
class Joining : public SqlFixture, public ::testing::WithParamInterface<JoinCase> { };

TEST_P(Joining, TreatsNullAsEachEngineDoes)
{
    const JoinCase& c = GetParam();
    const QString statement = QString::fromUtf8(c.statement);
    const QStringList expected { QString::fromUtf8(c.expected) };
    // With the kinds known, the translator can choose between joining and adding from the declared
    // columns.
    EXPECT_EQ(rows(statement), expected) << "typed: " << translator.translate(statement).sql.toStdString();
    // Without kinds the choice falls to the values met at run time, and the answer must be the
    // same. EXPECT lets this check run even if the typed one failed.
    EXPECT_EQ(rowsUntyped(statement), expected) << "untyped: " << untyped.translate(statement).sql.toStdString();
}

// #id pastes the argument as text, so it has to be a literal number: ROW(2) ends in "= 2". The
// leading blank separates it from the select list.
#define ROW(id) " FROM Tab_Rubrica WHERE Tab_Identificativo = " #id

// Entry 2 has neither a street number nor an end date. With & a Null counts as empty beside
// another text, which leaves "BIANCHI LUCA - " with its last blank, but two Nulls give Null; with
// + one Null is enough. What + does depends on its operands: two texts are joined, a number makes
// the text '12' count as 12 and gives 13, and a date moves by days, from 20 to 21 January.
INSTANTIATE_TEST_SUITE_P(Texts, Joining, ::testing::Values(
    JoinCase { "& takes Null as empty", "SELECT Tab_Denominazione & ' - ' & Tab_NumeroCivico" ROW(2), "BIANCHI LUCA - " },
    JoinCase { "& of Nulls only is Null", "SELECT Tab_NumeroCivico & Tab_Cessazione" ROW(2), "NULL" },
    JoinCase { "& of a number", "SELECT Tab_Identificativo & '/' & Tab_NumeroCivico" ROW(1), "1/12" },
    JoinCase { "+ joins texts", "SELECT Tab_Domicilio + ', ' + Tab_NumeroCivico" ROW(1), "Via Roma, 12" },
    JoinCase { "+ with Null is Null", "SELECT Tab_Denominazione + ' - ' + Tab_NumeroCivico" ROW(2), "NULL" },
    JoinCase { "bracketed + chain", "SELECT [Tab_Denominazione]+' - '+[Tab_Domicilio]+' '+[Tab_NumeroCivico] AS Espr1" ROW(5), "VerdiXAnna - Via Roma 9" },
    JoinCase { "+ adds numbers", "SELECT Tab_Intestatario + Tab_NumeroDocumenti FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000001'", "3" },
    JoinCase { "+ adds a number to a numeric text", "SELECT Tab_NumeroCivico + 1" ROW(1), "13" },
    JoinCase { "- of numbers", "SELECT Tab_NumeroDocumenti - Tab_Intestatario FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000004'", "0" },
    JoinCase { "+ moves a date", "SELECT Tab_DataProtocollo + 1 FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000003'", "2026-01-21 00:00:00" }));

// Writes: dates reach date columns in the stored form, Jet's joined UPDATE and DELETE.
TEST_F(SqlFixture, InsertWritesDatesInTheStoredForm)
{
    // A write answers no rows, so the result of rows() is dropped; a statement SQLite refuses
    // still fails the test inside query().
    rows(QStringLiteral("INSERT INTO Tab_Protocollo ( Tab_Ente,Tab_NumeroProtocollo,Tab_DataProtocollo) VALUES ('999','20260000005',#02/01/2026 08:05:00#);"));
    // The same quoted text goes to a date column and to a text column: the first must store
    // 2026-02-03 00:00:00, the second must keep it as written.
    rows(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto) VALUES ('999', '20260000006', '02/03/2026', '02/03/2026')"));
    EXPECT_EQ(query(QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo > '20260000004' ORDER BY 1")),
        QStringList({ "20260000005|2026-02-01 08:05:00|NULL", "20260000006|2026-02-03 00:00:00|02/03/2026" }));
}

TEST_F(SqlFixture, DatesWrittenIntoTextColumnsKeepTheRegionalForm)
{
    // The literal is 1 February, read month first, but a text column receives it day first, as
    // 01/02/2026. The time is written only when it is not midnight; Rep_Data, a date column, gets
    // the stored form.
    rows(QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01, Rep_Campo09, Rep_Data) VALUES (#02/01/2026#, #02/01/2026 08:05:00#, #02/01/2026#)"));
    EXPECT_EQ(query(QStringLiteral("SELECT Rep_Campo01, Rep_Campo09, Rep_Data FROM Tab_Report WHERE Rep_Campo01 = '01/02/2026'")),
        QStringList({ "01/02/2026|01/02/2026 08:05:00|2026-02-01 00:00:00" }));
    // Numbers take the regional form too: 1.5 becomes "1,5", and 12 stays without decimals.
    rows(QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01, Rep_Campo09) VALUES (1.5, 12)"));
    EXPECT_EQ(query(QStringLiteral("SELECT Rep_Campo01, Rep_Campo09 FROM Tab_Report WHERE Rep_Campo09 = '12'")),
        QStringList({ "1,5|12" }));
}

TEST_F(SqlFixture, InsertSelectCopiesRows)
{
    // Only entry 3 has an end date, so one row is copied.
    rows(QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01, Rep_Data) SELECT Tab_Denominazione, Tab_Cessazione FROM Tab_Rubrica WHERE Tab_Cessazione Is Not Null"));
    // The two rows of the schema have no Rep_Data, which leaves just the copied one.
    EXPECT_EQ(query(QStringLiteral("SELECT Rep_Campo01, Rep_Data FROM Tab_Report WHERE Rep_Data IS NOT NULL")),
        QStringList({ "Èlite srl|2025-12-31 00:00:00" }));
}

TEST_F(SqlFixture, UpdateAcceptsQualifiedColumnsAndDateTexts)
{
    // SQLite does not accept a table name before a column in SET, so the qualifier has to go.
    // Without a WHERE both rows change.
    rows(QStringLiteral("UPDATE Tab_Report SET Tab_Report.Rep_Campo09 = 'Registro', Tab_Report.Rep_Data = '03/01/2026'"));
    // Month and day may lack their leading zero: #1/2/2026# is 2 January.
    rows(QStringLiteral("UPDATE Tab_Rubrica SET Tab_Cessazione = #1/2/2026#, Tab_Attivo = False WHERE Tab_Identificativo = 1"));
    // DISTINCT folds the two rows into one only if both were given the same values.
    EXPECT_EQ(query(QStringLiteral("SELECT DISTINCT Rep_Campo09, Rep_Data FROM Tab_Report")), QStringList({ "Registro|2026-03-01 00:00:00" }));
    EXPECT_EQ(query(QStringLiteral("SELECT Tab_Cessazione, Tab_Attivo FROM Tab_Rubrica WHERE Tab_Identificativo = 1")),
        QStringList({ "2026-01-02 00:00:00|0" }));
}

TEST_F(SqlFixture, UpdateOverJoinsChangesOnlyTheJoinedRows)
{
    // SQLite has no JOIN right after the table of an UPDATE, so the translation must reshape it
    // while still reading the new value from the joined entry. Only protocol 2 belongs to entry 2.
    rows(QStringLiteral("UPDATE Tab_Protocollo INNER JOIN Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo "
                        "SET Tab_Protocollo.Tab_Oggetto = Tab_Rubrica.Tab_Denominazione WHERE Tab_Rubrica.Tab_Identificativo = 2"));
    // Lists all four subjects, to show that the other three kept theirs.
    EXPECT_EQ(query(QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo ORDER BY Tab_NumeroProtocollo")),
        QStringList({ "Richiesta contributo", "BIANCHI LUCA", "Esposto rumori", "ricorso TAR" }));
}

TEST_F(SqlFixture, DeleteInBothForms)
{
    // 'A' has to find the row 'a', as comparisons ignore case; "b" remains.
    rows(QStringLiteral("DELETE * FROM Tab_Report WHERE Rep_Campo01 = 'A'"));
    EXPECT_EQ(query(QStringLiteral("SELECT Rep_Campo01 FROM Tab_Report")), QStringList({ "b" }));
    rows(QStringLiteral("delete from Tab_Report"));
    EXPECT_TRUE(query(QStringLiteral("SELECT * FROM Tab_Report")).isEmpty());
    // The name before ".*" tells which of the joined tables loses rows. Rossi* is entry 1, the
    // holder of protocols 1 and 3.
    rows(QStringLiteral("DELETE Tab_Protocollo.* FROM Tab_Protocollo INNER JOIN Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = "
                        "Tab_Rubrica.Tab_Identificativo WHERE Tab_Rubrica.Tab_Denominazione LIKE 'Rossi*'"));
    EXPECT_EQ(query(QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo ORDER BY 1")),
        QStringList({ "20260000002", "20260000004" }));
    // The joined table was only read, so its five entries must still be there.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), QStringList({ "5" }));
}

TEST_F(SqlFixture, SelectIntoMakesATable)
{
    // The engine creates the table from the source's declarations and fills it with the SELECT.
    const Translation& t = translator.translate(
        QStringLiteral("SELECT Tab_Codice, Tab_Descrizione INTO Tab_Copia FROM Tab_TipoDocumento WHERE Tab_Codice = '002'"));
    // The target's name is given apart and t.sql is only the SELECT. Running it answers the rows
    // meant for Tab_Copia without creating that table.
    EXPECT_EQ(t.intoTable, QStringLiteral("Tab_Copia"));
    EXPECT_EQ(query(t.sql), QStringList({ "002|Delibera" }));
}

} // namespace velmo::jet::sql::testing
