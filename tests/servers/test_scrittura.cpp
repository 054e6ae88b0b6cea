// Update_Tabella in remote mode against the real generic data server (code 120): the
// writes land in one transaction, and only tables and columns that exist are accepted.

#include "servers_fixture.h"
#include "valoridigitati.h"

#include "core/updatetabella.h"
#include "servers/comune/pianotabella.h"
#include "servers/generic/scritturatabella.h"
#include "servers/letture/letture.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::ServerGeneraleFixture;
using velmo::test::createDatabase;
using velmo::test::querySql;

namespace scrittura_test {

// A CampiTabella with one spare row at the end, as callers dimension it.
Variant campi(std::initializer_list<std::pair<const char*, Variant>> righe)
{
    // Bounds are inclusive, so n pairs give rows 0 to n and the last row stays empty. With two
    // pairs the rows are 0, 1 and the spare 2.
    Variant c = Variant::array2(0, static_cast<int>(righe.size()), 0, 1);
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        c(i, 0) = QString::fromUtf8(nome);
        c(i, 1) = valore;
        ++i;
    }
    return c;
}

} // namespace scrittura_test

// Tests write through scrivi, which takes the client's whole path to the server, and check the
// outcome with direct queries on the protocol file. A fault in the server's own reading therefore
// cannot hide a fault in its writing.
class RemoteWrites : public ServerGeneraleFixture {
protected:
    // Returns the reply as Update_Tabella gives it: element 0 is the status (0 when done), element
    // 1 the message and, where a rewrite is checked, element 2 the number of rows written.
    Variant scrivi(const QString& tabella, const QString& operazione, const QString& condizione,
                   const Variant& campi)
    {
        // Left null on purpose: the remote path is asked for by the true argument, and no local
        // database is opened for it.
        jet::DatabasePtr db;
        const Variant r = Update_Tabella(db, QStringLiteral("PROTOCOLLO"), tabella, operazione, condizione, campi, true,
                                         2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // The client must let go of the server object by the end of each call, refused calls
        // included, so this is checked here for every test that uses scrivi.
        EXPECT_FALSE(gSrvGenerale.Oggetto);
        return r;
    }
    // Reads one column of one row as text. The row is found by both Tab_Identificativo and
    // Tab_EnteRubrica, so a test on another ente has to pass its code.
    QString rubrica(const QString& colonna, int id, const char* ente = "001")
    {
        return querySql(protocollo, QStringLiteral("SELECT %1 FROM Tab_Rubrica WHERE Tab_Identificativo = %2 "
                                                   "AND Tab_EnteRubrica = '%3'")
                                        .arg(colonna)
                                        .arg(id)
                                        .arg(QLatin1String(ente)));
    }
};

TEST_F(RemoteWrites, AddRewriteDeleteAsTheClientBuildsThem)
{
    using scrittura_test::campi;
    // The add carries a filter too, as the client sends one. The field name tab_enterubrica
    // differs in case from the table's spelling and must still be accepted.
    Variant r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("A"),
                       QStringLiteral("Tab_Identificativo= 9 and Tab_EnteRubrica='001'"),
                       campi({{"Tab_Identificativo", Variant::lng(9)},
                              {"tab_enterubrica", "001"},
                              {"Tab_Nominativo", "D'Amico Pia"},
                              {"Tab_DataInserimento", Variant(QDateTime(QDate(2026, 1, 31), QTime(10, 30)))},
                              {"Tab_Importo", 2.25},
                              {"Tab_Attivo", true}}));
    // On failure the server's message is printed with the status, since the number alone seldom
    // tells which field or filter was refused.
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(1).text(), QString());
    EXPECT_EQ(rubrica(QStringLiteral("Tab_Nominativo"), 9), QStringLiteral("D'Amico Pia"));
    // The date goes in as a date value and is stored as year-first text with seconds, so 31
    // January 2026 at 10:30 gains ":00".
    EXPECT_EQ(rubrica(QStringLiteral("Tab_DataInserimento"), 9), QStringLiteral("2026-01-31 10:30:00"));
    // True is stored as -1, not 1, so a query that compares the column with 1 would miss this row.
    EXPECT_EQ(rubrica(QStringLiteral("Tab_Attivo"), 9), QStringLiteral("-1"));

    // The last row of the array is the caller's spare and is never written.
    Variant c = campi({{"Tab_Nominativo", "O'Neill Ada"}, {"Tab_Importo", 4}});
    // The two pairs fill rows 0 and 1, so index 2 is the spare. Tab_Attivo still reading -1 after
    // the rewrite shows that this false was dropped.
    c(2, 0) = QStringLiteral("Tab_Attivo");
    c(2, 1) = false;
    // The filter may put the table's name before a column, in any case, as long as it is the table
    // being written. A different table there is refused in OnlyTablesColumnsAndFiltersThatExist.
    r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("R"),
               QStringLiteral("tab_rubrica.Tab_Identificativo= 9 AND Tab_EnteRubrica ='001'"), c);
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(rubrica(QStringLiteral("Tab_Nominativo"), 9), QStringLiteral("O'Neill Ada"));
    EXPECT_EQ(rubrica(QStringLiteral("Tab_Importo"), 9), QStringLiteral("4.0"));
    EXPECT_EQ(rubrica(QStringLiteral("Tab_Attivo"), 9), QStringLiteral("-1"));
    EXPECT_EQ(rubrica(QStringLiteral("Tab_Nominativo"), 1), QStringLiteral("Rossi Mario")) << "only the key's row";
    EXPECT_EQ(r.at(2).number(), 1); // the rows written
    // A rewrite whose filter matches nothing is done and says so: no row written.
    r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("R"),
               QStringLiteral("Tab_Identificativo= 9 AND Tab_EnteRubrica ='001' AND Tab_Nominativo IS NULL"), c);
    // Row 9 holds a name by now, so IS NULL excludes it. Callers have to look at element 2 to tell
    // this from a rewrite that changed something, because the status is 0 in both cases.
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(2).number(), 0);

    // A delete has no fields to send, so an empty text stands in their place and must not be taken
    // for a malformed array.
    r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("C"),
               QStringLiteral("Tab_Identificativo=9 AND tab_enteRubrica='001'"), Variant(QString()));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica WHERE Tab_Identificativo = 9")), 0);
    // Four is the number of rows the fixture starts with: the add and the delete cancel out and
    // the other rows are untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 4);
    // Writes that succeed, even with no row matched, show the operator nothing. Refusals show two
    // messages.
    EXPECT_TRUE(ui.messages().empty());
}

// Each case deletes with one filter, and the number of rows gone tells whether the server read the
// literal as meant. A wrong reading could give status 0 and still take the wrong rows.
TEST_F(RemoteWrites, FilterLiteralsOfEveryKind)
{
    struct Caso {
        const char* nome;
        const char* condizione;
        // Rows the filter should take from the four of a fresh table; 0 means the filter is valid
        // but matches nothing.
        int cancellate;
    };
    // Both wildcard styles are accepted, * and %, as are dates between # signs and texts in double
    // quotes. In the last case the bracketed choices are narrowed by the ente, which leaves one
    // row to delete.
    const Caso casi[] = {
        {"data", "Tab_DataInserimento < #01/01/2025#", 1},
        {"booleano_e_numero", "Tab_Attivo = False AND Tab_Importo >= 7", 1},
        {"like_jet", "Tab_Nominativo Like 'R*' AND Tab_EnteRubrica <> '002'", 2},
        {"like_sqlserver", "Tab_Nominativo LIKE 'Verd%'", 1},
        {"null", "Tab_Importo IS NULL", 0},
        {"testo_tra_virgolette_doppie", "Tab_Nominativo = \"Bianchi Anna\"", 1},
        {"scelte_di_un_campo", "(Tab_Importo Is Null OR Tab_Importo = 7 OR Tab_Importo=9) AND Tab_EnteRubrica = '001'", 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The table is rebuilt for each case. Otherwise the deletes would add up and the count of
        // 4 less the expected rows would hold for the first case only.
        createDatabase(protocollo, {}, QString::fromUtf8(Schema));
        const Variant r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("C"), QString::fromUtf8(c.condizione), {});
        EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 4 - c.cancellate);
    }
}

// The keys of a printed register go a few hundred at a time as the choices of one field.
TEST_F(RemoteWrites, HundredsOfChoicesOfOneFieldInOneFilter)
{
    // One list holds choices on a number, used for a rewrite, and the other choices on a text,
    // used for a delete, so both kinds of literal are tried at length.
    QStringList numeri, testi;
    // Runs from 2 to 999, which makes 998 choices. Starting at 2 leaves row 1 out, so the rewrite
    // can be seen to spare it.
    for (int i = 2; i < 1000; ++i) {
        numeri << QStringLiteral("Tab_Identificativo = %1").arg(i);
        testi << QStringLiteral("Tab_Nominativo = 'Nome %1'").arg(i);
    }
    // The one text that matches a row comes last, after 998 that match none, so a list cut short
    // anywhere would delete nothing and fail the final count.
    testi << QStringLiteral("Tab_Nominativo = 'Verdi Luca'");
    const Variant r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("R"),
                             QStringLiteral("Tab_EnteRubrica = '001' AND (") + numeri.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                             scrittura_test::campi({{"Tab_Importo", 1}}));
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // The ente condition is joined to the whole bracketed list by AND. Without the brackets it
    // would bind to the first choice alone.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica WHERE Tab_Importo = 1")), 2) << "2 and 3 of 001";
    const Variant c = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("C"), QLatin1Char('(') + testi.join(QStringLiteral(" OR ")) + QLatin1Char(')'), {});
    EXPECT_EQ(c.at(0).number(), 0) << c.at(1).text().toStdString();
    // Only Verdi Luca goes, so 4 less 1 leaves 3.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 3);
}

// Names and filters that carry SQL must be refused with the status of the part at fault, and must
// leave both tables as they were. A new kind of refusal belongs in this table of cases.
TEST_F(RemoteWrites, OnlyTablesColumnsAndFiltersThatExist)
{
    using scrittura_test::campi;
    struct Caso {
        const char* nome;
        const char* tabella;
        const char* operazione;
        const char* condizione;
        Variant campi;
        int stato;
    };
    // Fields that would be accepted by Tab_TipoDocumento, so that in the cases using them the
    // table name is the sole reason for the refusal.
    const Variant buoni = campi({{"Tab_Codice", "NEW"}, {"Tab_Descrizione", "Nuovo"}});
    // A bracketed OR on one field passes in FilterLiteralsOfEveryKind; here the same form is
    // refused when it spans two fields or has 1=1 among its choices. A filter of blanks counts as
    // no filter, and for a delete that is an error, since it would otherwise mean the whole table.
    const Caso casi[] = {
        {"tabella_inesistente", "Tab_Nessuna", "A", "", buoni, servers::TabellaInesistente},
        {"tabella_con_istruzione", "Tab_TipoDocumento; DELETE FROM Tab_Rubrica", "A", "", buoni,
         servers::TabellaInesistente},
        {"tabella_sottoquery", "(SELECT * FROM Tab_Rubrica)", "C", "Tab_Codice = 'LET'", {}, servers::TabellaInesistente},
        {"campo_inesistente", "Tab_TipoDocumento", "A", "", campi({{"Tab_Codice", "NEW"}, {"Tab_Colore", "rosso"}}),
         servers::CampoInesistente},
        {"campo_con_espressione", "Tab_TipoDocumento", "R", "Tab_Codice = 'LET'",
         campi({{"Tab_Descrizione = 'x', Tab_Codice", "y"}}), servers::CampoInesistente},
        {"campo_del_filtro_inesistente", "Tab_TipoDocumento", "C", "Tab_Colore = 'rosso'", {}, servers::CampoInesistente},
        {"filtro_di_altra_tabella", "Tab_TipoDocumento", "C", "Tab_Rubrica.Tab_Codice = 'LET'", {},
         servers::CondizioneErrata},
        {"filtro_sempre_vero", "Tab_TipoDocumento", "C", "Tab_Codice = 'LET' OR 1=1", {}, servers::CondizioneErrata},
        {"scelte_sempre_vere", "Tab_TipoDocumento", "C", "(Tab_Codice = 'LET' OR 1=1)", {}, servers::CondizioneErrata},
        {"scelte_di_due_campi", "Tab_TipoDocumento", "C", "(Tab_Codice = 'LET' OR Tab_Descrizione = 'x')", {},
         servers::CondizioneErrata},
        {"parentesi_aperta", "Tab_TipoDocumento", "C", "(Tab_Codice = 'LET'", {}, servers::CondizioneErrata},
        {"filtro_con_sottoquery", "Tab_TipoDocumento", "C",
         "Tab_Codice IN (SELECT Tab_EnteRubrica FROM Tab_Rubrica)", {}, servers::CondizioneErrata},
        {"filtro_con_seconda_istruzione", "Tab_TipoDocumento", "C", "Tab_Codice = 'LET'; DELETE FROM Tab_Rubrica", {},
         servers::CondizioneErrata},
        {"filtro_colonna_con_colonna", "Tab_TipoDocumento", "C", "Tab_Codice = Tab_Codice", {},
         servers::CondizioneErrata},
        {"filtro_vuoto_su_cancellazione", "Tab_TipoDocumento", "C", "  ", {}, servers::CondizioneErrata},
        {"filtro_con_commento", "Tab_TipoDocumento", "C", "Tab_Codice = 'X' -- '", {}, servers::CondizioneErrata},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Messages pile up in ui, so they are cleared for each case; without this the second case
        // would count four instead of two.
        ui.reset();
        const Variant r = scrivi(QString::fromUtf8(c.tabella), QString::fromUtf8(c.operazione),
                                 QString::fromUtf8(c.condizione), c.campi);
        EXPECT_EQ(r.at(0).number(), c.stato) << r.at(1).text().toStdString();
        EXPECT_FALSE(r.at(1).text().isEmpty());
        // The client shows the server's refusal twice: its message file and a box.
        EXPECT_EQ(ui.messages().size(), 2u);
    }
    // Counted once after all the cases. Tab_Rubrica is included because several of the refused
    // texts try to delete from it or read it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 4);
}

// A request's column name finds the table's own spelling whatever its case, as a
// comparison without regard to case finds it; the first of two such columns wins.
TEST(PianoTabella, ColumnNamesFoundWithoutRegardToCase)
{
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\x80bc" would be read as one escape. The last entry repeats the first in capitals, to show
    // which of two equal names wins.
    const QStringList colonne{QStringLiteral("Tab_Codice"), QStringLiteral("Tab_Descrizione"), QStringLiteral("kelvin"),
                              QString::fromUtf8("\xF0\x90\x90\x80" "bc"), QString::fromUtf8("Stra\xC3\x9F" "e"),
                              QStringLiteral("TAB_CODICE")};
    // Built straight from a list of names, with no server or database, so only the lookup is under
    // test.
    const servers::PianoTabella piano(QStringLiteral("T"), colonne);
    // Folding goes letter by letter and never changes the length, so STRASSE does not find the
    // name with the sharp s. The whole name must match: a prefix, a trailing blank and an empty
    // name find nothing.
    const struct {
        const char* nome;
        const char* trovata; // nullptr: none
    } casi[] = {
        {"Tab_Codice", "Tab_Codice"},
        {"tab_codice", "Tab_Codice"},
        {"TAB_CODICE", "Tab_Codice"},
        {"tAB_dESCRIZIONE", "Tab_Descrizione"},
        {"\xE2\x84\xAA" "elvin", "kelvin"},               // the Kelvin sign folds to k
        {"\xF0\x90\x90\xA8" "BC", "\xF0\x90\x90\x80" "bc"}, // a pair of surrogates folds as one letter
        {"STRASSE", nullptr},
        {"STRA\xC3\x9F" "E", "Stra\xC3\x9F" "e"},
        {"Tab_Cod", nullptr},
        {"Tab_Codice ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : casi) {
        const QString nome = QString::fromUtf8(c.nome);
        SCOPED_TRACE(c.nome);
        // A name not found is refused by an exception, not by an empty result. The loop then moves
        // on, because the comparison below needs a match to dereference.
        if (!c.trovata) {
            EXPECT_THROW((void)piano.colonna(nome), servers::Rifiuto);
            continue;
        }
        EXPECT_EQ(piano.colonna(nome), QString::fromUtf8(c.trovata));
        // the same as the comparison finds it
        const auto uguale = [&](const QString& col) { return col.compare(nome, Qt::CaseInsensitive) == 0; };
        // find_if stops at the first equal name, so "TAB_CODICE" gives Tab_Codice at the head of
        // the list and not its own exact spelling at the end.
        EXPECT_EQ(piano.colonna(nome), *std::find_if(colonne.begin(), colonne.end(), uguale));
    }
}

// Inside the literal each doubled quote stands for one, so the value is x' OR 'a'='a. No document
// type has that code and nothing is deleted; read as a condition it would have emptied the table.
TEST_F(RemoteWrites, QuotesInAFilterValueStayInTheValue)
{
    const Variant r = scrivi(QStringLiteral("Tab_TipoDocumento"), QStringLiteral("C"),
                             QStringLiteral("Tab_Codice = 'x'' OR ''a''=''a'"), {});
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), 3);
}

// The key "let" collides with the stored LET, so the key is compared without regard to case.
// Callers get number 3022 and the archive's own wording, not the text of the database engine.
TEST_F(RemoteWrites, DuplicateKeyIsTheEngineNumber)
{
    const Variant r = scrivi(QStringLiteral("Tab_TipoDocumento"), QStringLiteral("A"), QString(),
                             scrittura_test::campi({{"Tab_Codice", "let"}, {"Tab_Descrizione", "Doppia"}}));
    EXPECT_EQ(r.at(0).number(), 3022);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave) "));
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(RemoteWrites, DeleteAndAddLandTogetherOrNotAtAll)
{
    using scrittura_test::campi;
    // For CR the fields are a pair of lists, the keys to delete and the rows to add. The filter
    // stops at an open quote and each key completes it: with LET it becomes Tab_Codice = 'LET'.
    Variant chiavi = Variant::list({"LET", "FAT"});
    Variant righe = Variant::list({campi({{"Tab_Codice", "LET"}, {"Tab_Descrizione", "Lettera nuova"}}),
                                   campi({{"Tab_Codice", "CIR"}, {"Tab_Descrizione", "Circolare"}})});
    Variant r = scrivi(QStringLiteral("Tab_TipoDocumento"), QStringLiteral("CR"), QStringLiteral("Tab_Codice = '"),
                       Variant::list({chiavi, righe}));
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // Two rows out and two in leave three. LET can be added again under the same key only because
    // the deletes run before the inserts.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), 3);
    EXPECT_EQ(querySql(protocollo, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice='LET'")),
              QStringLiteral("Lettera nuova"));

    // The second insert meets a key that the deletes left: nothing of the write stays.
    righe = Variant::list({campi({{"Tab_Codice", "FAT"}, {"Tab_Descrizione", "Fattura"}}),
                           campi({{"Tab_Codice", "CIR"}, {"Tab_Descrizione", "Doppia"}})});
    // DEL is deleted and FAT, removed by the first call, can go in again; then CIR meets the row
    // added by the first call and the write ends with the duplicate key number.
    r = scrivi(QStringLiteral("Tab_TipoDocumento"), QStringLiteral("CR"), QStringLiteral("Tab_Codice = '"),
               Variant::list({Variant::list({"DEL"}), righe}));
    EXPECT_EQ(r.at(0).number(), 3022);
    EXPECT_EQ(querySql(protocollo, QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento WHERE Tab_Codice IN ('DEL', 'FAT')")),
              QStringLiteral("1"));
    // The description is still the one from the first call, so the failed insert did not replace
    // the row it collided with.
    EXPECT_EQ(querySql(protocollo, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice='CIR'")),
              QStringLiteral("Circolare"));
}

TEST_F(RemoteWrites, UnknownOperationWritesNothingAndAnswersDone)
{
    // The filter here is not a valid condition, yet the status is 0: an unknown operation is
    // answered before the filter could be refused.
    const Variant r = scrivi(QStringLiteral("Tab_TipoDocumento"), QStringLiteral("X"), QStringLiteral("qualsiasi cosa"),
                             scrittura_test::campi({{"Tab_Codice", "NEW"}}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), 3);
}

TEST_F(RemoteWrites, UnknownSetIsRefused)
{
    // Calls Update_Tabella directly because scrivi always names the set PROTOCOLLO. Table and
    // filter are valid ones, so the set is what gets refused.
    jet::DatabasePtr db;
    const Variant r = Update_Tabella(db, QStringLiteral("ALTRO"), QStringLiteral("Tab_TipoDocumento"), QStringLiteral("C"),
                                     QStringLiteral("Tab_Codice = 'LET'"), {}, true, 2, gSrvGenerale.ProgID,
                                     gSrvGenerale.Oggetto);
    EXPECT_EQ(r.at(0).number(), servers::SetInesistente);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), 3);
}

TEST_F(RemoteWrites, ALockedFileTimesOutWithTheLockNumber)
{
    // The server waits on the real clock, as it does in production.
    clock::unpin();
    // Has to be set before the write, which gives up with the lock number once this wait has run
    // out.
    gAttesaBlocco = 1;
    // Holds the lock on the table from here until rilascia, so it must be in place before the
    // write starts.
    Blocco blocco(protocollo, QStringLiteral("Tab_TipoDocumento"));
    const Variant r = scrivi(QStringLiteral("Tab_TipoDocumento"), QStringLiteral("C"), QStringLiteral("Tab_Codice = 'LET'"), {});
    EXPECT_EQ(r.at(0).number(), jet::errnum::UpdateLockedByUser);
    // Released before the count, so that the check reads the file with no lock in its way.
    blocco.rilascia();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_TipoDocumento")), 3);
}

TEST_F(RemoteWrites, EveryTypedTextIsStoredAsTyped)
{
    using scrittura_test::campi;
    // Raised before use, so the first row is 21, clear of the fixture's rows. Each text gets a row
    // of its own and no add meets an existing key.
    int id = 20;
    for (const auto& v : velmo::test::valoriDigitati()) {
        SCOPED_TRACE(v.nome);
        ++id;
        const QString chiave = QStringLiteral("Tab_Identificativo= %1 and Tab_EnteRubrica='001'").arg(id);
        Variant r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("A"), chiave,
                           campi({{"Tab_Identificativo", Variant::lng(id)}, {"tab_enterubrica", "001"},
                                  {"Tab_Nominativo", v.testo}, {"Tab_DataInserimento", "12/03/2024"}}));
        // Stops the test at once, since the checks and the rewrite that follow need the row to be
        // there.
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(rubrica(QStringLiteral("Tab_Nominativo"), id), v.testo);
        EXPECT_EQ(rubrica(QStringLiteral("Tab_DataInserimento"), id), QStringLiteral("2024-12-03 00:00:00"))
            << "a month-first text into a date column is that date";
        // The added "v" makes the new value differ from the stored one, so a rewrite that did
        // nothing would be noticed. It also moves a leading quote inside the text.
        Variant c = campi({{"Tab_Nominativo", QStringLiteral("v") + v.testo}});
        r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("R"), chiave, c);
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(rubrica(QStringLiteral("Tab_Nominativo"), id), QStringLiteral("v") + v.testo);
    }
    // QString(QChar(0)) is a text of one null character, not an empty text. It is the one kind of
    // text here that is refused instead of stored, and the message names the field.
    const Variant r = scrivi(QStringLiteral("Tab_Rubrica"), QStringLiteral("A"), QString(),
                             campi({{"Tab_Identificativo", Variant::lng(99)}, {"Tab_Nominativo", QString(QChar(0))}}));
    EXPECT_EQ(r.at(0).number(), 1);
    EXPECT_TRUE(r.at(1).text().contains(QStringLiteral("Il campo Tab_Nominativo contiene un carattere nullo"))) << r.at(1).text().toStdString();
}
