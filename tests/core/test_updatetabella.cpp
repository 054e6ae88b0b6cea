/*
 * Drives Update_Tabella, which adds (A), rewrites (R), deletes (C) or deletes and adds (CR) rows,
 * either in a local database or through a server object. In local use it closes the caller's
 * database, writes inside a transaction and leaves the variable on a newly opened one that cannot
 * be updated. The tests therefore look at the returned triple, the rows, the state of the database
 * and what the operator saw. The remote tests replace the server with a double that records its
 * calls and can be told to fail.
 */
#include "dbcore_fixture.h"

#include "core/barra.h"
#include "core/istruzioni.h"
#include "core/updatetabella.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::campiTabella;
using velmo::test::DbCoreFixture;
using velmo::test::ServerFinto;

namespace updatetabella_test {

// Shown in this order as two separate messages when a local write has been rolled back.
const QString Rollback1 = QStringLiteral("L'Operazione non è stata conclusa correttamente si consiglia di RIPETERLA");
const QString Rollback2 = QStringLiteral("ROLLBACK EFFETTUATO PER PROBLEMI RISCONTRATI !!!");

} // namespace updatetabella_test


class TableWriter : public DbCoreFixture {
protected:
    void SetUp() override
    {
        DbCoreFixture::SetUp();
        path = creaProtocollo();
        // The two rows are in place before db is opened, and the tests count on them as the
        // starting state.
        velmo::test::execSql(path, QStringLiteral("INSERT INTO Tab_Prova (Id, Testo) VALUES (1, 'uno'), (2, 'due');"));
        db = apri(path, true);
        barra.addPanel(QStringLiteral("messaggio"));
        barra.addPanel(QStringLiteral("stato"));
        // The global holds a bare pointer to a member of the fixture.
        gBarra.Stato = &barra;
    }

    void TearDown() override
    {
        // Cleared while barra still exists; otherwise the global would point to a destroyed bar
        // after the test.
        gBarra.Stato = nullptr;
        DbCoreFixture::TearDown();
    }

    // Joins the two panels with "|", so that one comparison covers the message and the state.
    QString statoBarra() const
    {
        return barra.panel(QStringLiteral("messaggio"))->text() + QLatin1Char('|') + barra.panel(QStringLiteral("stato"))->text();
    }

    // Runs a local write with no server name. The condition goes through gCondizione because the
    // call may change it and a test reads it afterwards; it is set anew on each call for the same
    // reason.
    Variant scrivi(const QString& operazione, const QString& condizione, const Variant& valori)
    {
        automation::ObjectPtr nessuno;
        gCondizione = condizione;
        return Update_Tabella(db, path, QStringLiteral("Tab_Prova"), operazione, gCondizione, valori, true, 0, {}, nessuno);
    }

    // Reads the texts back in Id order. In the result the first index is the field and the second
    // the row, and a result that is not an array counts as no rows.
    QStringList testi() const
    {
        const Variant righe = leggi(db, "SELECT Testo FROM Tab_Prova ORDER BY Id");
        QStringList out;
        for (int i = 0; righe.isArray() && i <= righe.ubound(2); ++i)
            out << righe.at(0, i).text();
        return out;
    }

    QString path;
    jet::DatabasePtr db;
    ui::StatusBar barra{QStringLiteral("MdiStatusBar")};
};

TEST_F(TableWriter, AddRewriteAndDeleteLocally)
{
    // A second hold on the old database object, since the call puts another one in db and the old
    // one could not be examined otherwise.
    const jet::DatabasePtr prima = db;
    // The apostrophe would end a quoted SQL text early, so the value must be escaped or bound to
    // come back unchanged.
    Variant r = scrivi("A", {}, campiTabella({{"Id", Variant::lng(3)}, {"Testo", "l'acqua"}}));
    EXPECT_EQ(r, Variant::list({Variant::integer(0), QString(), Variant()}));
    EXPECT_FALSE(prima->isOpen()) << "the caller's database is closed and replaced";
    ASSERT_TRUE(db && db->isOpen());
    EXPECT_FALSE(db->updatable()) << "left read-only for the rest of the session";
    EXPECT_EQ(testi(), (QStringList{"uno", "due", "l'acqua"}));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE|Pronto"));
    // Compared as a whole right after the first write, before the later ones add their own
    // pointers to the list.
    EXPECT_EQ(ui.pointers(), (std::vector<ui::Pointer>{ui::Pointer::Hourglass, ui::Pointer::Default}));

    r = scrivi("R", "Id = 2", campiTabella({{"Testo", "DUE"}}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(testi(), (QStringList{"uno", "DUE", "l'acqua"}));

    // A delete needs just the condition, so the values stay empty.
    r = scrivi("C", "Id = 1", Variant());
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(testi(), (QStringList{"DUE", "l'acqua"}));
    EXPECT_FALSE(db->updatable());
    EXPECT_TRUE(ui.messages().empty());
    // After three writes no transaction is pending and one database is open, so the close and
    // reopen of each write leaves nothing behind.
    EXPECT_EQ(gWorkspace->transactionLevel(), 0);
    EXPECT_EQ(gWorkspace->databases().size(), 1u);
}

TEST_F(TableWriter, DeleteAndAddInOneTransaction)
{
    // For CR the values are a pair: the keys to delete and the rows to add. Id 1 is in both lists,
    // so the insert works only because the deletes come first.
    Variant chiavi = Variant::list({"1", "2"});
    Variant nuove = Variant::list({campiTabella({{"Id", Variant::lng(1)}, {"Testo", "primo"}}),
                                   campiTabella({{"Id", Variant::lng(5)}, {"Testo", "quinto"}})});
    // The condition is an unfinished one; each key and a closing quote complete it, giving "Id =
    // '1'" and then "Id = '2'". The variable keeps the last, as checked below.
    Variant r = scrivi("CR", "Id = '", Variant::list({chiavi, nuove}));
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(testi(), (QStringList{"primo", "quinto"}));
    EXPECT_EQ(gCondizione, QStringLiteral("Id = '2'"));

    // The second insert repeats a key: the deletes and the first insert are undone.
    nuove = Variant::list({campiTabella({{"Id", Variant::lng(7)}, {"Testo", "settimo"}}),
                           campiTabella({{"Id", Variant::lng(5)}, {"Testo", "doppio"}})});
    // Id 1 is deleted and Id 7 added before Id 5 collides, so finding "primo" and no "settimo"
    // afterwards proves that the whole group was undone.
    r = scrivi("CR", "Id = '", Variant::list({Variant::list({"1"}), nuove}));
    EXPECT_EQ(r.at(0).number(), 3022);
    EXPECT_EQ(testi(), (QStringList{"primo", "quinto"}));
    EXPECT_FALSE(db->updatable());
}

TEST_F(TableWriter, DuplicateKeyRollsBackAndTellsTheOperator)
{
    // Id 1 is already there. The engine's 3022 is returned as it is, while the text is the
    // program's own wording.
    const Variant r = scrivi("A", {}, campiTabella({{"Id", Variant::lng(1)}, {"Testo", "copia"}}));
    EXPECT_EQ(r.at(0).number(), 3022);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave) "));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, updatetabella_test::Rollback1);
    EXPECT_EQ(ui.messages()[1].text, updatetabella_test::Rollback2);
    EXPECT_EQ(ui.messages()[1].icon, ui::Icon::Critical);
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE|Pronto"));
    // The database is opened again after a rollback too, so the caller can go on reading with the
    // same variable.
    EXPECT_TRUE(db && db->isOpen());
    EXPECT_FALSE(db->updatable());
    EXPECT_EQ(testi(), (QStringList{"uno", "due"}));
    EXPECT_EQ(gWorkspace->transactionLevel(), 0);
}

TEST_F(TableWriter, UnwritableValueRollsBack)
{
    // An array cannot be stored in a field. The write is refused with code 1 and a text that ends
    // with the type number and the field's name, and the rollback messages follow as for an engine
    // error.
    const Variant r = scrivi("R", "Id = 1", campiTabella({{"Testo", Variant::array1(0, 1)}}));
    EXPECT_EQ(r.at(0).number(), 1);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Update_SQL:Tipo Dato errato 8204 Testo"));
    EXPECT_EQ(ui.messageTexts(), (QStringList{updatetabella_test::Rollback1, updatetabella_test::Rollback2}));
    EXPECT_EQ(testi(), (QStringList{"uno", "due"}));
}

TEST_F(TableWriter, UnknownOperationCommitsNothing)
{
    // An unknown letter is not an error: the answer is 0 with no text, the commit is still traced
    // once, and the rows stay as they were.
    const Variant r = scrivi("X", "Id = 1", Variant());
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(1).text(), QString());
    EXPECT_EQ(testi(), (QStringList{"uno", "due"}));
    EXPECT_TRUE(traceLines().filter(QStringLiteral("Update_Tab.Tab_Prova-Commit")).size() == 1);
}

TEST_F(TableWriter, ADatabaseThatCannotBeOpened)
{
    automation::ObjectPtr nessuno;
    const QString manca = work.file(QStringLiteral("manca.db"));
    // The old database is closed before the new path is tried, so a failed opening leaves the
    // caller without an open one. Two messages appear: one about the opening itself, then one
    // naming the table.
    const Variant r = Update_Tabella(db, manca, QStringLiteral("Tab_Prova"), QStringLiteral("C"), QStringLiteral("Id = 1"),
                                     Variant(), true, 1, {}, nessuno);
    EXPECT_EQ(r.at(0).number(), jet::errnum::FileNotFound);
    EXPECT_TRUE(r.at(1).text().startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi")));
    EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("Errore Apertura '") + manca + QLatin1Char('\''),
                                              QStringLiteral("Update_Tabella Tab_Prova : Errore riapertura '") + manca
                                                  + QLatin1Char('\'')}));
    EXPECT_FALSE(db->isOpen()) << "the caller's variable keeps the closed database";
}

TEST_F(TableWriter, ALockedTableTimesOutAndRollsBack)
{
    // Holds the lock during the write, which gives up with 3260 once its wait has run out. It is
    // released before the rows are read back.
    Blocco blocco(path);
    gAttesaBlocco = 2;
    orologioSimulato();
    const Variant r = scrivi("C", "Id = 1", Variant());
    EXPECT_EQ(r.at(0).number(), 3260);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Archivio o Informazione Usata da Altro Utente, Rileggere e Riprovare"));
    blocco.rilascia();
    EXPECT_EQ(testi(), (QStringList{"uno", "due"}));
}

using RemoteTableWriter = DbCoreFixture;

TEST_F(RemoteTableWriter, Code120CarriesTheRequest)
{
    ServerFinto server;
    jet::DatabasePtr db;
    automation::ObjectPtr oggetto;
    const Variant valori = campiTabella({{"Testo", "x"}});
    // With 2 and a server name the work goes to the server: db stays a null pointer, and the path
    // argument carries the archive's name instead of a file.
    const Variant r = Update_Tabella(db, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Prova"), QStringLiteral("R"),
                                     QStringLiteral("Id = 1"), valori, true, 2, server.progId, oggetto);
    EXPECT_EQ(r.at(0).number(), 0);
    // The server object is let go by the end of the call and not handed back to the caller.
    EXPECT_FALSE(oggetto);
    ASSERT_EQ(server.chiamate.size(), 1u);
    EXPECT_EQ(server.chiamate[0].codice, 120);
    // Slots 0 and 1 stay empty; the request itself fills 2 to 7. Comparing whole arrays also fixes
    // the order that the server relies on.
    Variant atteso = Variant::array1(0, 7);
    atteso(2) = QStringLiteral("Tab_Prova");
    atteso(3) = QStringLiteral("R");
    atteso(4) = QStringLiteral("Id = 1");
    atteso(5) = valori;
    atteso(6) = true;
    atteso(7) = QStringLiteral("PROTOCOLLO");
    EXPECT_EQ(server.chiamate[0].parametri, atteso);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RemoteTableWriter, FailuresOfTheServer)
{
    ServerFinto server;
    jet::DatabasePtr db;
    automation::ObjectPtr oggetto;
    // The same insert for each kind of failure; only the server name and the double's behaviour
    // change.
    const auto scrivi = [&](const QString& progId) {
        return Update_Tabella(db, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Prova"), QStringLiteral("A"), {},
                              campiTabella({{"Id", Variant::lng(1)}}), false, 2, progId, oggetto);
    };

    // First kind: the server answers with an error. Its number and text are passed on unchanged,
    // and the operator sees the same message twice.
    server.risposta = [](int, Variant&) { return ServerFinto::rispondi(Variant::lng(5), QStringLiteral("chiave doppia")); };
    Variant r = scrivi(server.progId);
    EXPECT_EQ(r.at(0).number(), 5);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("chiave doppia"));
    const QString testo = QStringLiteral("Errore Server VELMO.DATIFINTO : \n\rchiave doppia");
    EXPECT_EQ(ui.messageTexts(), (QStringList{testo, testo}));
    EXPECT_FALSE(oggetto);

    // Empties the recorded messages, so that each kind of failure is compared with its own list.
    velmo::test::resetScriptedUi();
    // Second kind: the call itself raises. The number is kept, but the text is replaced by one
    // that names the server.
    server.risposta = [](int, Variant&) -> Variant { throw RuntimeError(-2147023170, QStringLiteral("Il server si è interrotto")); };
    r = scrivi(server.progId);
    EXPECT_EQ(r.at(0).number(), -2147023170);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Server VELMO.DATIFINTO, Errore :-2147023170"));
    EXPECT_EQ(ui.messageTexts(), (QStringList{r.at(1).text(), r.at(1).text()}));
    EXPECT_FALSE(oggetto);

    velmo::test::resetScriptedUi();
    // Third kind: the object cannot be created. The answer is 88889 and three messages appear, one
    // for each level that reports it.
    server.errore = Variant::lng(3);
    r = scrivi(server.progId);
    EXPECT_EQ(r, Variant::list({Variant::lng(88889), QStringLiteral("Errore in Creazione VELMO.DATIFINTO"), Variant()}));
    EXPECT_EQ(ui.messageTexts(), (QStringList{"Errore Nella Creazione dell'Oggetto VELMO.DATIFINTO",
                                              "Errore In Creazione VELMO.DATIFINTO",
                                              "Server VELMO.DATIFINTO, Errore in Creazione"}));

    velmo::test::resetScriptedUi();
    // A name that is not registered ends in the same 88889 as a failed creation, so callers need
    // not tell the two apart.
    r = scrivi(QStringLiteral("VELMO.NONREGISTRATO"));
    EXPECT_EQ(r.at(0).number(), 88889);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Errore in Creazione VELMO.NONREGISTRATO"));
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Errore In Creazione VELMO.NONREGISTRATO"));
    EXPECT_EQ(ui.messages()[2].text, QStringLiteral("Server VELMO.NONREGISTRATO, Errore in Creazione"));
    // Just the first two kinds reached the server; the two failed creations made no call.
    EXPECT_EQ(server.chiamate.size(), 2u);
}
