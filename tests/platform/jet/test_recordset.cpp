// Recordsets on real files: moves, counts, row arrays, values and changes.

#include "jetfixture.h"

#include <malloc.h>

namespace velmo::jet::testing {

// GoogleTest builds a new fixture object for each test, so path and db are set anew every time.
// Tests change rows through db and look at the outcome through path, which goes to the file
// without passing through the recordset under test.
class RecordsetTest : public JetTest {
protected:
    void SetUp() override
    {
        // Many tests count on the rows this leaves in Tab_TipoDocumento: five of them, with keys
        // A01 to A05 and "Tipo 1" as the description of A01. Changing that data breaks the counts
        // and first or last values they expect.
        path = protocolFile(QStringLiteral("protocollo.db"), fiveTypes());
        db = ws->openDatabase(path);
    }

    // With no type given, openRecordset chooses one itself, and the result can be edited. ORDER BY
    // fixes the row order, so tests may expect A01 first and A05 last.
    RecordsetPtr types(std::optional<RecordsetType> type = {})
    {
        return db->openRecordset(
            QStringLiteral("SELECT Tab_Codice, Tab_Descrizione FROM Tab_TipoDocumento ORDER BY Tab_Codice"), type);
    }

    QString path;
    DatabasePtr db;
};

TEST_F(RecordsetTest, MovesThroughRowsWithBofEofAndNoCurrentRecord)
{
    auto rs = types();
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->fields(0).value(), Variant("A01"));

    // Leaving the last row with MoveNext is not an error: it reaches EOF, a position with no
    // current record. Only the next MoveNext, or reading a field there, raises NoCurrentRecord.
    rs->moveLast();
    EXPECT_EQ(rs->fields(QStringLiteral("tab_codice")).value(), Variant("A05"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), errnum::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->fields(0).value(); }), errnum::NoCurrentRecord);

    // One step back from EOF lands on the last row, A05, not on the one before it. BOF mirrors
    // this below: one step forward from it gives A01.
    rs->movePrevious();
    EXPECT_EQ(rs->fields(0).value(), Variant("A05"));
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(errorOf([&] { rs->movePrevious(); }), errnum::NoCurrentRecord);
    rs->moveNext();
    EXPECT_EQ(rs->fields(0).value(), Variant("A01"));
}

TEST_F(RecordsetTest, RecordCountCountsRowsReachedUntilMoveLast)
{
    auto rs = types();
    // Opening already stands on the first row, so the count starts at 1. Two moves make it 3,
    // MoveLast makes it 5, and going back to the first row does not lower it.
    EXPECT_EQ(rs->recordCount(), 1);
    rs->moveNext();
    rs->moveNext();
    EXPECT_EQ(rs->recordCount(), 3);
    rs->moveLast();
    EXPECT_EQ(rs->recordCount(), 5);
    rs->moveFirst();
    EXPECT_EQ(rs->recordCount(), 5);

    // A table recordset knows its count at once.
    auto table = db->openRecordset(QStringLiteral("Tab_TipoDocumento"));
    // No type was passed: the bare table name is what makes this a Table recordset, and its count
    // is full before any move.
    EXPECT_EQ(table->type(), RecordsetType::Table);
    EXPECT_EQ(table->recordCount(), 5);
}

// With no rows BOF and EOF are both true. Even MoveFirst raises an error, so a caller has to test
// for emptiness before the usual MoveLast and MoveFirst.
TEST_F(RecordsetTest, EmptyRecordsetIsAtBofAndEofAndRefusesMoves)
{
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento WHERE Tab_Codice = 'ZZZ'"),
                                RecordsetType::Snapshot);
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs->moveLast(); }), errnum::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), errnum::NoCurrentRecord);
    // GetRows raises here as well, rather than answering an array with no rows.
    EXPECT_EQ(errorOf([&] { rs->getRows(10); }), errnum::NoCurrentRecord);
}

TEST_F(RecordsetTest, GetRowsAnswersFieldsByRowsFromZeroAndMovesTheCursor)
{
    auto rs = types(RecordsetType::Snapshot);
    Variant first = rs->getRows(2);
    // The first dimension is the field and the second the row, so at(0, 1) is the code of the
    // second row, "A02", and at(1, 0) the description of the first, "Tipo 1".
    ASSERT_EQ(first.dimensions(), 2);
    EXPECT_EQ(first.lbound(1), 0);
    EXPECT_EQ(first.ubound(1), 1); // two fields
    EXPECT_EQ(first.lbound(2), 0);
    EXPECT_EQ(first.ubound(2), 1); // two rows
    EXPECT_EQ(first.at(0, 1), Variant("A02"));
    EXPECT_EQ(first.at(1, 0), Variant("Tipo 1"));
    // Two rows were taken, so the cursor now stands on the third, the first row not yet handed
    // out.
    EXPECT_EQ(rs->fields(0).value(), Variant("A03"));

    // Asking for more than is left answers what is left and ends at EOF.
    Variant rest = rs->getRows(100);
    // Three of the five rows are left, A03 to A05, so the upper row bound is 2 although 100 were
    // asked for.
    EXPECT_EQ(rest.ubound(2), 2);
    EXPECT_EQ(rest.at(0, 2), Variant("A05"));
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->getRows(1); }), errnum::NoCurrentRecord);

    // The dispatcher's whole read: MoveLast, MoveFirst, RecordCount, GetRows of that many.
    auto all = types(RecordsetType::Snapshot);
    // The order matters. MoveLast brings the count to 5, where it would otherwise be 1, and
    // MoveFirst is needed because GetRows starts at the current row.
    all->moveLast();
    all->moveFirst();
    Variant rows = all->getRows(int(all->recordCount()));
    EXPECT_EQ(rows.count(2), 5);
    // The fresh recordset does have a current record, so it is the row count of zero that is
    // refused, with an error of its own.
    EXPECT_EQ(errorOf([&] { types()->getRows(0); }), errnum::InvalidArgument);
}

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndUnknownNamesRaise3265)
{
    auto rs = types();
    EXPECT_EQ(rs->fieldCount(), 2);
    EXPECT_EQ(rs->fields(QStringLiteral("TAB_DESCRIZIONE")).name(), QStringLiteral("Tab_Descrizione"));
    // A name may be qualified with its table. An unknown name and an index past the end, here 2
    // with two fields, raise the same ItemNotFound.
    EXPECT_EQ(rs->fields(QStringLiteral("Tab_TipoDocumento.Tab_Codice")).value(), Variant("A01"));
    EXPECT_EQ(errorOf([&] { rs->fields(QStringLiteral("Tab_Nessuno")); }), errnum::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->fields(2); }), errnum::ItemNotFound);
    EXPECT_EQ(rs->fields(0).sourceTable(), QStringLiteral("Tab_TipoDocumento"));
}

TEST_F(RecordsetTest, FieldTypesComeFromTheDeclaredColumnType)
{
    auto rs = db->openRecordset(QStringLiteral("Prova"));
    // A size of 0 stands beside the texts and binaries without a length limit; Codice has the
    // limit 5, which setValue enforces in a later test.
    struct Case {
        const char* column;
        FieldType type;
        int size;
    };
    const Case cases[] = {
        {"Id", FieldType::Long, 4},         {"Codice", FieldType::Text, 5},    {"Testo", FieldType::Text, 0},
        {"Nota", FieldType::Memo, 0},       {"Data", FieldType::Date, 8},      {"Flag", FieldType::Boolean, 1},
        {"Piccolo", FieldType::Integer, 2}, {"Lungo", FieldType::Long, 4},     {"Byte1", FieldType::Byte, 1},
        {"Importo", FieldType::Currency, 8}, {"Misura", FieldType::Double, 8}, {"Dati", FieldType::LongBinary, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // No row value is read in this loop, so type and size have to come from the column's
        // declaration alone.
        const Field f = rs->fields(QString::fromUtf8(c.column));
        // The enums are compared as int so that a failure shows readable numbers.
        EXPECT_EQ(int(f.type()), int(c.type));
        EXPECT_EQ(f.size(), c.size);
    }
    // An expression has no declaration: its values type it.
    auto expr = db->openRecordset(QStringLiteral("SELECT count(*) AS n FROM Tab_TipoDocumento"));
    // count(*) answers 5 and has no declared column, so Long is taken from that value.
    EXPECT_EQ(int(expr->fields(0).type()), int(FieldType::Long));
    EXPECT_EQ(expr->fields(0).value(), Variant(5));
}

TEST_F(RecordsetTest, ValuesRoundTripWithTheirVariantTypes)
{
    // The three values differ where the column converts. Writing 42 to Testo stores and reads the
    // text "42"; writing 1 to Flag stores -1 and reads true; a Long 7 written to Piccolo comes
    // back as an Integer 7.
    struct Case {
        const char* column;
        Variant written;
        Variant read;
        const char* stored; // as SQLite holds it
    };
    // The empty text and Null must stay apart both when read and when stored; "<null>" is how
    // querySql shows a Null. A date without a time is stored with 00:00:00.
    const Case cases[] = {
        {"Testo", Variant(""), Variant(""), ""},
        {"Testo", Variant::null(), Variant::null(), "<null>"},
        {"Testo", Variant(42), Variant("42"), "42"},
        {"Data", Variant::date(2026, 1, 31, 8, 5, 9), Variant::date(2026, 1, 31, 8, 5, 9), "2026-01-31 08:05:09"},
        {"Data", Variant::date(2026, 12, 1), Variant::date(2026, 12, 1), "2026-12-01 00:00:00"},
        {"Flag", Variant(true), Variant(true), "-1"},
        {"Flag", Variant(false), Variant(false), "0"},
        {"Flag", Variant(1), Variant(true), "-1"},
        {"Piccolo", Variant(7), Variant::integer(7), "7"},
        {"Lungo", Variant::integer(7), Variant::lng(7), "7"},
        {"Lungo", Variant("123"), Variant::lng(123), "123"},
        {"Byte1", Variant(200), Variant::byte(200), "200"},
        {"Importo", Variant(12.5), Variant::currency(12.5), "12.5"},
        {"Misura", Variant(0.25), Variant(0.25), "0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QString::fromUtf8(c.column), c.written.debugString()).toStdString());
        // The queries below have no WHERE, so Prova must hold just the row of this case; a row
        // left by the case before could be read in its place.
        test::execSql(path, QStringLiteral("DELETE FROM Prova"));
        auto rs = db->openRecordset(QStringLiteral("SELECT Id, %1 FROM Prova").arg(QString::fromUtf8(c.column)));
        rs->addNew();
        rs->fields(1).setValue(c.written);
        rs->update();
        // This looks at the stored text through the file path, so a wrong conversion on writing
        // cannot be hidden by its reverse on reading.
        EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT %1 FROM Prova").arg(QString::fromUtf8(c.column))),
                  QString::fromUtf8(c.stored));
        auto again = db->openRecordset(QStringLiteral("SELECT %1 FROM Prova").arg(QString::fromUtf8(c.column)),
                                       RecordsetType::Snapshot);
        EXPECT_EQ(again->fields(0).value(), c.read);
        // The cell in a row array must have the same value and type as the field read through the
        // cursor.
        EXPECT_EQ(again->getRows(1).at(0, 0), c.read);
    }
}

TEST_F(RecordsetTest, ValuesThatDoNotFitTheColumnAreRefused)
{
    auto rs = db->openRecordset(QStringLiteral("Prova"));
    // A value can be set only while an add or edit is pending, so AddNew comes first; otherwise
    // all four assignments would raise UpdateWithoutEdit, as the one after CancelUpdate does.
    rs->addNew();
    // Each value is refused on assignment, before Update: "ABCDEF" has six characters for a size
    // of 5, and 300 is above 255, the highest value of a byte.
    EXPECT_EQ(errorOf([&] { rs->fields(QStringLiteral("Codice")).setValue("ABCDEF"); }), errnum::FieldTooSmall);
    EXPECT_EQ(errorOf([&] { rs->fields(QStringLiteral("Lungo")).setValue("abc"); }), errnum::ConversionError);
    EXPECT_EQ(errorOf([&] { rs->fields(QStringLiteral("Data")).setValue("not a date"); }), errnum::ConversionError);
    EXPECT_EQ(errorOf([&] { rs->fields(QStringLiteral("Byte1")).setValue(300); }), errnum::ConversionError);
    rs->cancelUpdate();
    EXPECT_EQ(errorOf([&] { rs->fields(QStringLiteral("Testo")).setValue("x"); }), errnum::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->update(); }), errnum::UpdateWithoutEdit);
}

TEST_F(RecordsetTest, StoredTextsAndExpressionsReadWithTheirMeaning)
{
    // These rows are written straight to the file, so they may hold forms the recordset itself
    // would not write, such as a date with no time, which must read as midnight.
    test::execSql(path, QStringLiteral("INSERT INTO Prova (Data) VALUES ('2026-03-04 10:11:12'), ('2026-03-05');"));
    auto rs = db->openRecordset(QStringLiteral("SELECT Data FROM Prova ORDER BY Data"));
    EXPECT_EQ(rs->fields(0).value(), Variant::date(2026, 3, 4, 10, 11, 12));
    rs->moveNext();
    EXPECT_EQ(rs->fields(0).value(), Variant::date(2026, 3, 5));
    // An expression has no declared type: a text in the stored form is a date.
    auto first = db->openRecordset(QStringLiteral("SELECT min(Data) AS Prima FROM Prova"));
    // min() compares the stored texts. With year, month and day in that order, text order is also
    // date order, so the answer is the earlier of the two.
    EXPECT_EQ(first->fields(0).value(), Variant::date(2026, 3, 4, 10, 11, 12));
    EXPECT_EQ(int(first->fields(0).type()), int(FieldType::Date));
    // Texts a column's type cannot take are handed over as they are stored, not lost.
    test::execSql(path, QStringLiteral("DELETE FROM Prova; INSERT INTO Prova (Data, Lungo) VALUES ('31/01/2026', 'abc');"));
    auto odd = db->openRecordset(QStringLiteral("SELECT Data, Lungo FROM Prova"), RecordsetType::Snapshot);
    // '31/01/2026' is not in the stored date form and 'abc' is no number, so both come back as
    // plain texts instead of raising an error.
    EXPECT_EQ(odd->fields(0).value(), Variant("31/01/2026"));
    EXPECT_EQ(odd->fields(1).value(), Variant("abc"));
    // ... and so is what the statement says is a date, such as the clock.
    auto now = db->openRecordset(QStringLiteral("SELECT Now() AS Adesso"));
    // The clock's value changes from run to run, so only its type can be checked.
    EXPECT_EQ(now->fields(0).value().type(), VarType::Date);
    EXPECT_EQ(int(now->fields(0).type()), int(FieldType::Date));
}

TEST_F(RecordsetTest, QuotesAndStatementTextInValuesStayValues)
{
    // The quote and parenthesis would end a text literal and a VALUES list if the value were
    // pasted into a statement, and what follows would drop the table. The last check of the test
    // finds Prova still there.
    const QString nasty = QStringLiteral("l'acqua'); DROP TABLE Prova; --");
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Prova"));
    rs->addNew();
    // Assigning a Variant to what fields() returns sets the pending value of that field, as
    // setValue does; nothing reaches the file before Update.
    rs->fields(QStringLiteral("Testo")) = Variant(nasty);
    rs->fields(QStringLiteral("Codice")) = Variant("a'b");
    rs->update();
    // Update after AddNew does not move to the new row, so MoveFirst has to put the cursor on a
    // row before Edit.
    rs->moveFirst();
    rs->edit();
    rs->fields(QStringLiteral("Nota")) = Variant(QStringLiteral("\"doppi\" e 'singoli'"));
    rs->update();

    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT Testo FROM Prova")), nasty);
    // Codice was written as a'b and is looked up as A'B, so this comparison also shows that the
    // column disregards case.
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT Nota FROM Prova WHERE Codice = 'A''B'")),
              QStringLiteral("\"doppi\" e 'singoli'"));
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Prova'")),
              QStringLiteral("1"));
}

TEST_F(RecordsetTest, AddNewEditDeleteOnATableRecordset)
{
    auto rs = db->openRecordset(QStringLiteral("Tab_TipoDocumento"));
    rs->addNew();
    EXPECT_EQ(rs->editMode(), EditMode::Add);
    rs->fields(QStringLiteral("Tab_Codice")) = Variant("B01");
    rs->fields(QStringLiteral("Tab_Descrizione")) = Variant("Nuovo");
    rs->update();
    EXPECT_EQ(rs->editMode(), EditMode::None);
    // A Table recordset counts the added row at once, 5 + 1 = 6, without a move to it.
    EXPECT_EQ(rs->recordCount(), 6);
    EXPECT_EQ(rs->fields(0).value(), Variant("A01")); // the current record stays where it was
    rs->moveLast();
    EXPECT_EQ(rs->fields(0).value(), Variant("B01"));

    rs->moveFirst();
    rs->edit();
    rs->fields(1) = Variant("Cambiato");
    // While an edit is pending the field answers the new value, though it is not written yet.
    // CancelUpdate further down brings the written value back.
    EXPECT_EQ(rs->fields(1).value(), Variant("Cambiato"));
    rs->update();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice='A01'")),
              QStringLiteral("Cambiato"));

    rs->edit();
    rs->fields(1) = Variant("Annullato");
    rs->cancelUpdate();
    EXPECT_EQ(rs->fields(1).value(), Variant("Cambiato"));

    rs->moveNext();
    // The cursor stays on the deleted row, here A02. Until the next move, reading or editing it
    // raises RecordDeleted, so a loop that deletes must still call MoveNext.
    rs->deleteRecord();
    EXPECT_EQ(errorOf([&] { rs->fields(0).value(); }), errnum::RecordDeleted);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), errnum::RecordDeleted);
    rs->moveNext();
    EXPECT_EQ(rs->fields(0).value(), Variant("A03"));
    rs->movePrevious();
    EXPECT_EQ(rs->fields(0).value(), Variant("A01")); // the deleted row is stepped over
    // Five rows at first, one added and one deleted, so the count is 5 again, both here and in the
    // file.
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")), QStringLiteral("5"));
}

TEST_F(RecordsetTest, DuplicateKeyRaises3022AndKeepsTheChangePending)
{
    // No row matches the WHERE, yet AddNew works: adding needs no current record, and the new row
    // need not satisfy the condition.
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento WHERE Tab_Codice = 'x'"));
    rs->addNew();
    rs->fields(0) = Variant("a01"); // keys compare without regard to case
    EXPECT_EQ(errorOf([&] { rs->update(); }), errnum::DuplicateKey);
    // The failed Update leaves the add open, so the caller can correct the key and call Update
    // again without a second AddNew, as the next two lines do.
    EXPECT_EQ(rs->editMode(), EditMode::Add);
    rs->fields(0) = Variant("C01");
    rs->update();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")), QStringLiteral("6"));

    // A statement run directly on the database reports a duplicate key with the same error number
    // as Update.
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('A02','Doppio')")); }),
              errnum::DuplicateKey);
}

TEST_F(RecordsetTest, ChangeByAnotherUserSinceEditRaises3197)
{
    auto rs = types();
    rs->edit();
    rs->fields(1) = Variant("Mio");
    // This write falls between Edit and Update and does not pass through the recordset. Update
    // must notice that the row is no longer the one Edit read, and refuse instead of overwriting
    // "Altrui".
    test::execSql(path, QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione='Altrui' WHERE Tab_Codice='A01'"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), errnum::ChangedByOtherUser);
    // The refused change is dropped first, so that the next Edit starts from the row as it now
    // stands.
    rs->cancelUpdate();

    // Edit reads the row afresh, so a change made before Edit is no conflict.
    rs->edit();
    EXPECT_EQ(rs->fields(1).value(), Variant("Altrui"));
    rs->fields(1) = Variant("Mio");
    rs->update();

    // Edit reads the row again and finds it gone, so the deletion is reported here already and not
    // first at Update.
    test::execSql(path, QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice='A01'"));
    EXPECT_EQ(errorOf([&] { rs->edit(); }), errnum::RecordDeleted);
}

TEST_F(RecordsetTest, RecordsetsThatCannotBeUpdatedSayWhy)
{
    // Prova needs rows that match A01 and A02 so that the join and the DISTINCT have a current
    // record; otherwise the errors below could come from an empty recordset.
    test::execSql(path, QStringLiteral("INSERT INTO Prova (Codice, Testo) VALUES ('A01','x'), ('A02','y');"));
    struct Case {
        const char* name;
        QString source;
        std::optional<RecordsetType> type;
        int error;
    };
    // The error tells the two causes apart: ReadOnly comes from asking for a snapshot,
    // NotUpdatable from the shape of the statement. AddNew, Edit and Delete must all give the same
    // one.
    const Case cases[] = {
        {"snapshot", QStringLiteral("Tab_TipoDocumento"), RecordsetType::Snapshot, errnum::ReadOnly},
        {"join",
         QStringLiteral("SELECT Tab_TipoDocumento.Tab_Codice, Prova.Testo FROM Tab_TipoDocumento "
                        "INNER JOIN Prova ON Prova.Codice = Tab_TipoDocumento.Tab_Codice"),
         {}, errnum::NotUpdatable},
        {"grouping", QStringLiteral("SELECT Codice, count(*) AS n FROM Prova GROUP BY Codice"), {}, errnum::NotUpdatable},
        {"aggregate", QStringLiteral("SELECT max(Codice) AS m FROM Prova"), {}, errnum::NotUpdatable},
        {"bare count", QStringLiteral("SELECT Count(*) AS n FROM Prova"), {}, errnum::NotUpdatable},
        {"distinct", QStringLiteral("SELECT DISTINCT Testo FROM Prova"), {}, errnum::NotUpdatable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = db->openRecordset(c.source, c.type);
        EXPECT_FALSE(rs->updatable());
        EXPECT_EQ(errorOf([&] { rs->addNew(); }), c.error);
        EXPECT_EQ(errorOf([&] { rs->edit(); }), c.error);
        EXPECT_EQ(errorOf([&] { rs->deleteRecord(); }), c.error);
    }
    // The row identity the engine reads along does not shift the columns an ORDER BY counts.
    auto ordered = db->openRecordset(
        QStringLiteral("SELECT Tab_Descrizione, Tab_Codice FROM Tab_TipoDocumento ORDER BY 2 DESC"));
    EXPECT_TRUE(ordered->updatable());
    // Column 2 is Tab_Codice, so descending order puts A05 first, and fields(1) must still be that
    // column in the caller's own numbering.
    EXPECT_EQ(ordered->fields(1).value(), Variant("A05"));
    ordered->edit();
    ordered->fields(0) = Variant("Ultimo");
    ordered->update();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice='A05'")),
              QStringLiteral("Ultimo"));

    // A statement on one table with a computed column is updatable, except that column.
    auto rs = db->openRecordset(QStringLiteral("SELECT Codice, Testo & '!' AS Gridato FROM Prova WHERE Codice = 'A01'"));
    EXPECT_TRUE(rs->updatable());
    rs->edit();
    // The refusal comes on assignment and leaves the edit open, so Codice can still be changed and
    // saved below.
    EXPECT_EQ(errorOf([&] { rs->fields(1) = Variant("z"); }), errnum::FieldNotUpdatable);
    // With the key changed to A09 the row no longer satisfies the statement's WHERE, and the
    // Update must still go through.
    rs->fields(0) = Variant("A09");
    rs->update();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Prova WHERE Codice='A09'")), QStringLiteral("1"));
}

TEST_F(RecordsetTest, ForwardOnlyAndAppendOnlyOptions)
{
    auto fwd = db->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento"), RecordsetType::Snapshot,
                                 option::ForwardOnly);
    int n = 0;
    // The loop uses MoveNext alone, the one move a forward-only read needs. MoveFirst is then
    // refused as NotSupported, not for want of a current record.
    for (; !fwd->eof(); fwd->moveNext())
        ++n;
    EXPECT_EQ(n, 5);
    EXPECT_EQ(errorOf([&] { fwd->moveFirst(); }), errnum::NotSupported);

    auto append = db->openRecordset(QStringLiteral("Tab_TipoDocumento"), RecordsetType::Dynaset, option::AppendOnly);
    // The table has five rows, but an append-only recordset shows none of them and starts at EOF.
    EXPECT_TRUE(append->eof());
    append->addNew();
    append->fields(0) = Variant("D01");
    append->update();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")), QStringLiteral("6"));
}

TEST_F(RecordsetTest, BinaryValuesGoInAndOutInChunks)
{
    // Multiplying by 7 and keeping the low byte runs through all 256 byte values before repeating,
    // zero bytes included, so a value cut at a zero or shifted by some bytes would show.
    QByteArray image(70000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    auto rs = db->openRecordset(QStringLiteral("SELECT Codice, Dati FROM Prova WHERE Codice = 'none'"));
    rs->addNew();
    rs->fields(0) = Variant("IMG");
    // The chunks are joined in call order: 1,000 bytes and then the other 69,000 make up the
    // 70,000 that fieldSize answers below.
    rs->fields(1).appendChunk(image.left(1000));
    rs->fields(1).appendChunk(image.mid(1000));
    rs->update();

    auto back = db->openRecordset(QStringLiteral("SELECT Dati FROM Prova WHERE Codice = 'IMG'"), RecordsetType::Snapshot);
    const Field f = back->fields(0);
    EXPECT_EQ(f.fieldSize(), image.size());
    EXPECT_EQ(f.getChunk(0, f.fieldSize()), image);
    // getChunk takes an offset and a length, so this is bytes 10 to 14.
    EXPECT_EQ(f.getChunk(10, 5), image.mid(10, 5));
    const Variant asArray = f.value();
    EXPECT_EQ(asArray.count(), image.size());
    // The whole value is a one-dimensional array of bytes counted from zero; the element at 3 is 3
    // * 7 = 21.
    EXPECT_EQ(asArray.at(3), Variant::byte(uint8_t(image[3])));
}

// Rows 1..n of Prova: Null cells in every column, texts and blobs of 70,000 characters and
// bytes, dates, and an expression whose first value that is not Null comes at row 4091.
void fillProva(const QString& path, int n)
{
    // Each cell depends on i alone: row 8 has Codice 00008, Testo 'testo 8', Data 2026-09-09
    // 10:08:00 and Null in Dati. The recursion starts from row 1, so n must be at least 1.
    // QString::arg replaces the lowest-numbered marker, here %1; a second arg would take the %02
    // of the printf formats.
    test::execSql(path, QStringLiteral(
        "DELETE FROM Prova;"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1)"
        " INSERT INTO Prova (Id, Codice, Testo, Nota, Data, Flag, Importo, Lungo, Dati) SELECT i,"
        " CASE WHEN i % 3 = 0 THEN NULL ELSE printf('%05d', i) END,"
        " CASE WHEN i % 1000 = 1 THEN 'lungo ' || hex(zeroblob(35000)) || i WHEN i % 6 = 0 THEN NULL"
        "      ELSE 'testo ' || i END,"
        " CASE WHEN i % 7 = 0 THEN '' END,"
        " CASE WHEN i % 5 = 0 THEN NULL ELSE printf('2026-%02d-%02d 10:%02d:00', i % 12 + 1, i % 28 + 1, i % 60) END,"
        " i % 2, CASE WHEN i % 4 = 1 THEN NULL ELSE i * 1.25 END, i * 3,"
        " CASE WHEN i % 4 = 0 THEN NULL WHEN i % 1000 = 2 THEN zeroblob(70000) ELSE CAST(printf('%08d', i) AS BLOB) END"
        " FROM k;").arg(n));
}

// A recordset that lets go of the rows GetRows hands over answers the same blocks, count
// and field types as one that keeps them, at the edges of the engine's and the caller's
// blocks.
TEST_F(RecordsetTest, ReleasingRowsHandedOverAnswersWhatKeepingThemAnswers)
{
    struct Case {
        int rows;
        int block;
    };
    // The row counts lie below, at and just above 4096, with the empty and the one-row recordset
    // besides. 4097 rows read by 4096 end in a block of one row, read by 1000 in a block of 97,
    // and 8177 read by 7 in a block of one.
    const Case cases[] = {{0, 4096}, {1, 4096}, {4080, 4096}, {4096, 4096}, {4097, 4096}, {4097, 1000}, {8177, 4096}, {8177, 7}};
    // The table is filled once with the largest row count; each case takes its share through WHERE
    // Id <= rows.
    fillProva(path, 8177);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows, blocks of %2").arg(c.rows).arg(c.block).toStdString());
        const QString sql = QStringLiteral("SELECT Id, Codice, Testo, Nota, Data, Flag, Importo, Dati,"
                                           " IIf(Id > 4090, Lungo, Null) AS Tardo FROM Prova WHERE Id <= %1 ORDER BY Id")
                                .arg(c.rows);
        auto kept = db->openRecordset(sql, RecordsetType::Snapshot);
        auto released = db->openRecordset(sql, RecordsetType::Snapshot);
        released->releaseRowsHandedOver();
        if (c.rows > 0) {
            for (auto& rs : {kept, released}) {
                rs->moveLast();
                // Once releasing is switched on MoveFirst is refused, even though GetRows has not
                // handed over a row yet. The kept recordset moves back without error, which
                // errorOf answers as 0.
                EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), rs == released ? errnum::NotSupported : 0);
            }
            // The same moves as the list loader: the last row, then back to the first.
            released = db->openRecordset(sql, RecordsetType::Snapshot);
            // Releasing must come last: MoveLast completes the count and MoveFirst goes back to
            // the start, which would be refused after releaseRowsHandedOver.
            released->moveLast();
            released->moveFirst();
            released->releaseRowsHandedOver();
            // The loop above left this one on its last row, so it has to go back for both to read
            // from row 1.
            kept->moveFirst();
        }
        ASSERT_EQ(released->recordCount(), kept->recordCount());
        int read = 0;
        while (!kept->eof()) {
            // The loop follows the kept recordset; this stops the test if the releasing one runs
            // out of rows sooner.
            ASSERT_FALSE(released->eof());
            const Variant a = kept->getRows(c.block);
            const Variant b = released->getRows(c.block);
            ASSERT_TRUE(b.identical(a)) << "rows from " << read;
            // The array may hold fewer rows than the block asked for, so the rows are counted from
            // its upper bound.
            read += a.ubound(2) + 1;
            EXPECT_EQ(released->recordCount(), kept->recordCount());
        }
        EXPECT_TRUE(released->eof());
        EXPECT_EQ(read, c.rows);
        EXPECT_EQ(errorOf([&] { released->getRows(1); }), errnum::NoCurrentRecord);
        // The types are compared after all rows are read, since an expression such as Tardo is
        // typed by its values.
        for (int f = 0; f < kept->fieldCount(); ++f)
            EXPECT_EQ(released->fields(f).type(), kept->fields(f).type()) << f;
        // In the shorter cases Tardo is Null in every row, so only the cases that reach row 4091
        // can expect Long.
        if (c.rows > 4090) {
            EXPECT_EQ(released->fields(QStringLiteral("Tardo")).type(), FieldType::Long);
        }
        if (c.rows > 0) {
            EXPECT_EQ(errorOf([&] { released->moveLast(); }), errnum::NotSupported) << "every row was handed over";
        }
    }
}

// Reads of other shapes and sizes one after another, as a server serves its clients, kept or
// handed over: the row arrays, the recordsets' blocks of values and their row marks reuse
// the buffers of those let go before, and each read answers exactly its own rows as the
// cursor reads them, with no cell or mark of an earlier read.
TEST_F(RecordsetTest, InterleavedReadsOfOtherShapesAnswerTheirOwnRows)
{
    fillProva(path, 6000);
    // The shapes differ on purpose: seven fields by 6,000 rows, two by 4,500 in descending order,
    // four by 3,000, and two by the two values of Flag. A buffer reused from one read fits the
    // next neither in width nor in length.
    const char* const statements[] = {
        "SELECT Id, Codice, Testo, Nota, Data, Flag, Importo FROM Prova ORDER BY Id",
        "SELECT Codice, Id FROM Prova WHERE Id > 1500 ORDER BY Id DESC",
        "SELECT Nota, Importo, Data, Codice FROM Prova WHERE Id % 2 = 0 ORDER BY Id",
        "SELECT Flag, Count(*) AS Quante FROM Prova GROUP BY Flag",
    };
    // One flat list per statement, row after row, read through the cursor before any GetRows; this
    // is what the row arrays are measured against.
    std::vector<std::vector<Variant>> byCursor;
    for (const char* statement : statements) {
        auto rs = db->openRecordset(QString::fromLatin1(statement), RecordsetType::Snapshot);
        std::vector<Variant> cells;
        for (; !rs->eof(); rs->moveNext())
            for (int f = 0; f < rs->fieldCount(); ++f)
                cells.push_back(rs->fields(f).value());
        byCursor.push_back(std::move(cells));
    }
    for (int round = 0; round < 2; ++round) {
        // A recordset that deleted and added rows lets its marks and blocks go as well: the
        // reads after it answer every row, none deleted and none added.
        ws->beginTrans();
        {
            auto changed = db->openRecordset(QStringLiteral("SELECT Id, Codice FROM Prova ORDER BY Id"), RecordsetType::Dynaset);
            // Going to the last row first makes the count complete at 6,000, which the count
            // checked below relies on.
            changed->moveLast();
            changed->moveFirst();
            for (int i = 0; i < 2500; ++i) {
                changed->deleteRecord();
                // A deleted row stays current, so each pass must step off it before the next
                // delete.
                changed->moveNext();
            }
            changed->addNew();
            // The Id lies outside the 1 to 6000 that fillProva uses, so it cannot clash with an
            // existing row.
            changed->fields(0) = Variant(9000 + round);
            changed->update();
            // 6,000 rows less 2,500 deleted plus one added.
            EXPECT_EQ(changed->recordCount(), 3501);
            changed->close();
        }
        // The rollback puts the rows in the file back, so the lists read beforehand remain the
        // right answer in both rounds.
        ws->rollback();
        for (size_t k = 0; k < std::size(statements); ++k) {
            for (const bool handOver : {false, true}) {
                SCOPED_TRACE(std::string(statements[k]) + (handOver ? ", handed over" : ", kept"));
                auto rs = db->openRecordset(QString::fromLatin1(statements[k]), RecordsetType::Snapshot);
                rs->moveLast();
                rs->moveFirst();
                if (handOver)
                    rs->releaseRowsHandedOver();
                const Variant rows = rs->getRows(int(rs->recordCount()));
                // Closing before the comparison shows that the array holds its cells by itself and
                // does not need the recordset any more.
                rs->close();
                const std::vector<Variant>& expected = byCursor[k];
                const int fields = rows.count(1);
                // The sizes must agree first, since the loop works out its row and field from the
                // cell number and would otherwise read outside the array.
                ASSERT_EQ(size_t(fields) * size_t(rows.count(2)), expected.size());
                // Cell c is field c % fields of row c / fields: with seven fields, cell 9 is field
                // 2 of row 1.
                for (size_t c = 0; c < expected.size(); ++c)
                    ASSERT_TRUE(rows.at(int(c % size_t(fields)), int(c / size_t(fields))).identical(expected[c])) << "cell " << c;
            }
        }
    }
}

// Once rows are released the recordset moves forwards only; the current row stays whole and
// can be changed or deleted, and a row added later is reached by MoveLast.
TEST_F(RecordsetTest, ReleasingRecordsetMovesForwardsAndChangesItsCurrentRow)
{
    fillProva(path, 20);
    const QString sql = QStringLiteral("SELECT Id, Testo FROM Prova ORDER BY Id");
    auto kept = db->openRecordset(sql, RecordsetType::Dynaset);
    auto rs = db->openRecordset(sql, RecordsetType::Dynaset);
    rs->releaseRowsHandedOver();
    EXPECT_EQ(rs->getRows(5).at(0, 4), Variant(5));
    // The kept recordset makes the same read only so that both counts are taken at the same place.
    kept->getRows(5);
    EXPECT_EQ(rs->fields(0).value(), Variant(6));
    EXPECT_EQ(rs->recordCount(), kept->recordCount());
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), errnum::NotSupported);
    EXPECT_EQ(errorOf([&] { rs->movePrevious(); }), errnum::NotSupported);
    EXPECT_EQ(rs->fields(0).value(), Variant(6)) << "a refused move leaves the current row";

    // Row 6 is current but has not been handed over, so it is still whole and can be edited.
    rs->edit();
    rs->fields(1) = Variant("cambiato");
    rs->update();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT Testo FROM Prova WHERE Id = 6")), QStringLiteral("cambiato"));
    EXPECT_EQ(rs->fields(1).value(), Variant("cambiato"));
    rs->moveNext();
    rs->deleteRecord();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Prova WHERE Id = 7")), QStringLiteral("0"));
    // Row 7 has just been deleted; this steps to row 8, where the next GetRows begins.
    rs->moveNext();
    const Variant rest = rs->getRows(100);
    EXPECT_EQ(rest.at(0, 0), Variant(8));
    // Rows 8 to 20 are thirteen, so the upper bound is 12.
    EXPECT_EQ(rest.ubound(2), 12);
    EXPECT_TRUE(rs->eof());
    // Every row has been handed over or deleted, so there is no last row to stand on. The row
    // added next gives MoveLast a target again, and the same call then works.
    EXPECT_EQ(errorOf([&] { rs->moveLast(); }), errnum::NotSupported);

    rs->addNew();
    rs->fields(1) = Variant("aggiunto");
    rs->update();
    rs->moveLast();
    EXPECT_EQ(rs->fields(1).value(), Variant("aggiunto"));
    EXPECT_EQ(rs->recordCount(), 20) << "twenty read, one deleted, one added";
    rs->close();
    EXPECT_EQ(errorOf([&] { rs->releaseRowsHandedOver(); }), errnum::ObjectClosed);
}

// A read asked again runs on the statement it left prepared and takes the fields it made
// then: names, types, sources, what can be changed and the values are those of its first
// opening, whichever reads came between and whether it may change its rows or not.
TEST_F(RecordsetTest, AReadOpenedAgainHasTheFieldsOfItsFirstOpening)
{
    // The Nulls matter: for these rows IIf(Lungo > 1, Testo, Null) gives one group for Null with a
    // count of 2 and one for 'tre' with a count of 1.
    test::execSql(path, QStringLiteral("INSERT INTO Prova (Codice, Testo, Lungo, Data) VALUES ('A', 'uno', 1, '2026-03-04 10:11:12'),"
                                       " ('B', NULL, 2, NULL), ('C', 'tre', 3, '2026-03-05 00:00:00');"));
    struct Caso {
        const char* sql;
        std::optional<RecordsetType> type;
    };
    // The first three entries open the same text as snapshot, dynaset and snapshot, so anything
    // kept from one opening that wrongly depends on the type shows in the next. Other entries
    // repeat a column name or have a column with no name of its own.
    const Caso casi[] = {
        {"SELECT * FROM Prova ORDER BY Id", RecordsetType::Snapshot},
        {"SELECT * FROM Prova ORDER BY Id", RecordsetType::Dynaset},
        {"SELECT * FROM Prova ORDER BY Id", RecordsetType::Snapshot},
        {"Prova", std::nullopt},
        {"SELECT a.Codice, b.Codice, a.Lungo + 1 AS Piu FROM Prova AS a, Prova AS b WHERE a.Id = b.Id ORDER BY a.Id", std::nullopt},
        {"SELECT IIf(Lungo > 1, Testo, Null) AS Tardo, Count(*) AS N FROM Prova GROUP BY IIf(Lungo > 1, Testo, Null)", std::nullopt},
        {"SELECT Codice, min(Data) AS Prima FROM Prova GROUP BY Codice ORDER BY Codice DESC", RecordsetType::Snapshot},
        {"SELECT Codice, Testo AS Codice, Data FROM Prova ORDER BY Id", std::nullopt},
        {"SELECT Count(*) FROM Prova", std::nullopt},
    };
    // Puts all that can be seen of a recordset into one string: whether it is updatable, then
    // name, type, size and source of each field, then text and value type of each cell. Comparing
    // two openings is then comparing two strings.
    const auto firma = [&](const Caso& c) {
        RecordsetPtr rs = db->openRecordset(QString::fromUtf8(c.sql), c.type);
        QStringList parti{rs->updatable() ? QStringLiteral("updatable") : QStringLiteral("read-only")};
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const Field f = rs->fields(i);
            parti << QStringLiteral("%1 %2 %3 %4.%5").arg(f.name()).arg(int(f.type())).arg(f.size()).arg(f.sourceTable(), f.sourceField());
        }
        for (; !rs->eof(); rs->moveNext()) {
            for (int i = 0; i < rs->fieldCount(); ++i)
                parti << rs->fields(i).value().text() + QLatin1Char('/') + QString::number(int(rs->fields(i).value().type()));
        }
        // The recordset is closed before the next call, so each opening of the same text follows
        // one already let go.
        rs->close();
        return parti.join(QLatin1Char('|'));
    };
    QStringList prime;
    for (const Caso& c : casi)
        prime << firma(c);
    // Without these two checks the comparison below would also pass if the snapshot and the
    // dynaset had been given the same wrong answer from the start.
    EXPECT_TRUE(prime[0].startsWith(QStringLiteral("read-only|"))) << prime[0].toStdString();
    EXPECT_TRUE(prime[1].startsWith(QStringLiteral("updatable|"))) << prime[1].toStdString();
    for (int giro = 0; giro < 2; ++giro) {
        for (size_t i = 0; i < std::size(casi); ++i)
            EXPECT_EQ(firma(casi[i]), prime[qsizetype(i)]) << casi[i].sql;
    }

    // The reopened recordset writes the columns its fields name.
    RecordsetPtr rs = db->openRecordset(QStringLiteral("SELECT Testo, Codice FROM Prova WHERE Codice = 'B'"));
    // Nothing is read or changed before this close; the edit has to run on the second opening.
    rs->close();
    rs = db->openRecordset(QStringLiteral("SELECT Testo, Codice FROM Prova WHERE Codice = 'B'"));
    rs->edit();
    rs->fields(QStringLiteral("Testo")) = Variant("due");
    rs->update();
    // In each field entry the numbers are type and size, so "10 5" is a Text of length 5; in each
    // cell the number after the slash is the type of the value.
    EXPECT_EQ(firma({"SELECT Codice, Testo FROM Prova WHERE Codice = 'B'", RecordsetType::Snapshot}),
              QStringLiteral("read-only|Codice 10 5 Prova.Codice|Testo 10 0 Prova.Testo|B/8|due/8"));
}

// A server opens a few recordsets for every request for as long as it runs: what the
// database keeps of them (to close them with it) does not grow with their number.
TEST_F(RecordsetTest, RecordsetsOpenedAndLetGoLeaveNoMemoryBehind)
{
    const QString sql = QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'A01'");
    // The recordset is a temporary that is let go at the end of each statement. A failed ASSERT
    // leaves only this lambda, not the test.
    const auto apri = [&](int volte) {
        for (int i = 0; i < volte; ++i)
            ASSERT_EQ(db->openRecordset(sql, RecordsetType::Snapshot)->fields(0).value().text(), QStringLiteral("Tipo 1"));
    };
    // The first 2,000 openings let whatever is set up once settle, so that it is already in the
    // figure the later one is compared with.
    apri(2000);
    // uordblks is the number of bytes malloc has handed out and not got back, so freed memory
    // waiting for reuse does not count.
    const size_t prima = mallinfo2().uordblks;
    apri(20000);
    const size_t dopo = mallinfo2().uordblks;
    // 102,400 bytes over 20,000 openings is about 5 bytes each, so even a single 8-byte pointer
    // left behind per recordset, 160,000 bytes, would fail.
    EXPECT_LT(dopo, prima + 100 * 1024) << prima << " -> " << dopo << " bytes in use";
    // one still held is still closed with its database
    RecordsetPtr tenuto = db->openRecordset(sql, RecordsetType::Snapshot);
    // More recordsets come and go while one is held, so clearing away those let go must not lose
    // track of the live one.
    apri(500);
    db->close();
    EXPECT_FALSE(tenuto->isOpen());
}

TEST_F(RecordsetTest, ClosedRecordsetsAndDatabasesRaise3420)
{
    auto rs = types();
    auto other = types();
    rs->close();
    // A second close does nothing and raises no error.
    rs->close();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), errnum::ObjectClosed);
    // other was never closed by itself; closing the database closes it too, and it then raises the
    // same error as a recordset closed directly.
    db->close();
    EXPECT_EQ(errorOf([&] { other->fields(0).value(); }), errnum::ObjectClosed);
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("Tab_TipoDocumento")); }), errnum::ObjectClosed);
}

} // namespace velmo::jet::testing
