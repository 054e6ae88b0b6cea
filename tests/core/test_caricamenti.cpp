/*
 * Runs the two query loaders, one filling a list view and one a grid, and holds a local read of
 * the database and a data server's reply to the same expectations. Mode 0 takes the local path and
 * mode 2 the remote one, where a fake server answers from the same database. The fixture fills the
 * tables and points the global server settings at the fake before a test body runs. Headers and
 * widths pass through fixture members, because the loaders write the values they used back into
 * them. The parameterized suite at the end puts both loaders through the same failures.
 */
#include "dbcore_fixture.h"

#include "core/caricagriglia.h"
#include "core/caricalista.h"
#include "core/caricaquery.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

#include <QWidget>

#include <functional>

using namespace velmo;
using namespace velmo::core;
using velmo::test::DbCoreFixture;
using velmo::test::ServerFinto;
using velmo::ui::FlexGrid;
using velmo::ui::ListView;

namespace caricamenti_test {

// Ordered by Id, and the fixture's Ids run from 1 to 3, so list item n and grid row n hold the
// record with Id n.
const QString tutte = QStringLiteral("SELECT Id, Testo, Importo FROM Tab_Prova ORDER BY Id");
// No fixture record has Id 0, so the result is empty but still describes its three fields.
const QString nessuna = QStringLiteral("SELECT Id, Testo, Importo FROM Tab_Prova WHERE Id = 0");

// Builds the zero-based array that the loaders take for formats, headers or widths, one element
// per field. The tests give widths as texts, and the loaders read them as numbers.
Variant testi(std::initializer_list<Variant> v)
{
    return Variant::list(v);
}

} // namespace caricamenti_test

// A protocol database with three rows, a fake generic data server answering code 101
// from the same database, and a form for the controls.
class Caricamenti : public DbCoreFixture {
public:
    void SetUp() override
    {
        DbCoreFixture::SetUp();
        db = apri(creaProtocollo());
        // The three rows carry the edge cases the tests rely on: row 2 has blanks around its text,
        // row 3 leaves Importo Null and has the longest text, "Reggio nell'Emilia" with 18
        // characters. Changing them changes the expected widths below.
        esegui(db, QStringLiteral("INSERT INTO Tab_Prova (Id, Testo, Data, Importo) VALUES (1, 'Roma', #12/01/2026#, 3.5)"));
        esegui(db, QStringLiteral("INSERT INTO Tab_Prova (Id, Testo, Importo) VALUES (2, '  Milano  ', 12)"));
        esegui(db, QStringLiteral("INSERT INTO Tab_Prova (Id, Testo) VALUES (3, 'Reggio nell''Emilia')"));
        gDBProtocollo = db;
        gSrvGenerale.ProgID = server.progId;
        // Parameter 0 is the database name and parameter 1 the SQL text, which is run here. The
        // function is called at load time, so a test can replace it after SetUp to simulate
        // another reply.
        server.risposta = [this](int codice, Variant& parametri) {
            return codice == op::CaricaGrigliaDaQuery ? risposta101(parametri.at(1).text()) : ServerFinto::rispondi(99);
        };
    }

    // The reply of code 101 as the generic data server builds it.
    Variant risposta101(const QString& sql) const
    {
        jet::RecordsetPtr rs = db->openRecordset(sql, jet::RecordsetType::Snapshot);
        const int campi = rs->fieldCount();
        // Bounds are inclusive: three fields give rows 0 to 3, and the last one stays unused. The
        // name goes in column 0 and the type in column 2; column 1 is left empty.
        Variant colonne = Variant::array2(0, campi, 0, 3);
        for (int i = 0; i < campi; ++i) {
            colonne(i, 0) = rs->fields(i).name();
            colonne(i, 2) = static_cast<int>(rs->fields(i).type());
        }
        // The empty case has to leave before moveLast, which needs a record to move to. The "EOF"
        // text in element 1 tells it apart from a reply with rows, where that element is 0.
        if (rs->eof())
            return Variant::list({0, "EOF", colonne, Variant()});
        // A recordset of this kind may count just the rows visited so far, so it is run to its end
        // before recordCount sizes the array, then rewound for the copy.
        rs->moveLast();
        rs->moveFirst();
        const int righe = static_cast<int>(rs->recordCount());
        Variant dati = Variant::array2(0, righe, 0, campi);
        // Records start at row 1 of the array while fields start at column 0, so row 0 of dati
        // stays empty. The loaders count on this layout.
        for (int n = 1; !rs->eof(); ++n, rs->moveNext())
            for (int i = 0; i < campi; ++i)
                dati(n, i) = rs->fields(i).value().text();
        return Variant::list({0, 0, colonne, dati});
    }

    // Stores the headers and widths in the members before the call, since the loader changes those
    // arguments; a test reads them afterwards to see what was filled in. Mode 0 reads through db,
    // mode 2 goes through the server in gSrvGenerale.
    Variant caricaLista(const QString& sql, int16_t modo, Variant formati = {}, Variant intestazioni = {},
                        Variant larghezze = {})
    {
        intestazioniUsate = intestazioni;
        larghezzeUsate = larghezze;
        return CaricaLWDaQuery(lista, db, sql, formati, false, intestazioniUsate, larghezzeUsate,
                               QStringLiteral("PROTOCOLLO"), modo, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    }

    // Works as caricaLista does, for the grid. Its answer differs in element 1, which after a load
    // with rows holds the column table (name, width, type) that the tests inspect.
    Variant caricaGriglia(const QString& sql, int16_t modo, Variant formati = {}, Variant intestazioni = {},
                          Variant larghezze = {})
    {
        intestazioniUsate = intestazioni;
        larghezzeUsate = larghezze;
        return CaricaGrigliaDaQuery(griglia, db, sql, formati, false, intestazioniUsate, larghezzeUsate,
                                    QStringLiteral("PROTOCOLLO"), modo, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    }

    // The alignment can be read for the current cell alone, so this moves the grid's row and
    // column. Checks on row() and col() must therefore come before a call to it.
    int allineamento(int r, int c)
    {
        griglia.setRow(r);
        griglia.setCol(c);
        return griglia.cellAlignment();
    }

    // Column headers are numbered from 1, unlike the zero-based arrays given to the loaders.
    QStringList intestazioniLista() const
    {
        QStringList l;
        for (int c = 1; c <= lista.columnHeaders().count(); ++c)
            l << lista.columnHeaders().item(c)->text();
        return l;
    }

    jet::DatabasePtr db;
    ServerFinto server;
    // Declared before the two controls because their initializers take its address. Members are
    // destroyed in reverse order, so the controls also go before their parent.
    QWidget form;
    ListView lista{QStringLiteral("LwElenco"), &form};
    FlexGrid griglia{QStringLiteral("flxElenco"), &form};
    // What the last load left in its header and width arguments; overwritten by the next
    // caricaLista or caricaGriglia.
    Variant intestazioniUsate;
    Variant larghezzeUsate;
};

using ListViewLoader = Caricamenti;
using GridLoader = Caricamenti;

// Runs the same load in both modes against one set of expectations, so a difference between the
// local and the remote path fails in the pass whose mode the trace shows. An empty header and a
// Null one are both given, and both must be replaced by the field name.
TEST_F(ListViewLoader, LocalAndRemoteFillTheListAlike)
{
    for (int16_t modo : {0, 2}) {
        SCOPED_TRACE(modo);
        server.chiamate.clear();
        const Variant esito = caricaLista(caricamenti_test::tutte, modo, {},
                                          caricamenti_test::testi({"Codice", "", Variant::null()}),
                                          caricamenti_test::testi({"0", "10", "10"}));
        EXPECT_EQ(esito, Variant::list({0, QString(), false, Variant()}));

        EXPECT_EQ(intestazioniLista(), QStringList({"Codice", "Testo", "Importo"}));
        EXPECT_EQ(intestazioniUsate, caricamenti_test::testi({"Codice", "Testo", "Importo"}))
            << "the caller's headers hold the field names";
        // Keys count the fields from 0 while headers are fetched from 1, so the third column has
        // key "C2". Sub-items carry the key of their column.
        EXPECT_EQ(lista.columnHeaders().item(3)->key(), QStringLiteral("C2"));
        ASSERT_EQ(lista.listItems().count(), 3);
        const ui::ListItem* milano = lista.listItems().item(2);
        EXPECT_EQ(milano->text(), QStringLiteral("2"));
        EXPECT_EQ(milano->subItem(1), QStringLiteral("Milano")) << "texts are trimmed";
        EXPECT_EQ(milano->subItem(2), QStringLiteral("12"));
        EXPECT_EQ(milano->subItemKey(1), QStringLiteral("C1"));
        EXPECT_EQ(lista.listItems().item(3)->subItemKey(2), QStringLiteral("C2"));
        EXPECT_EQ(lista.listItems().item(3)->subItem(2), QString()) << "Null reads as an empty text";
        EXPECT_EQ(milano->key(), QString());
        EXPECT_FALSE(milano->selected());

        // Widths: the larger of the request and the longest text of the column.
        EXPECT_EQ(larghezzeUsate, caricamenti_test::testi({1, 18, 10}));
        // A character counts 110 units. Column 2 asks for 10 but holds an 18-character text, so 18
        // x 110 = 1980; column 3 holds at most "3,5", so the request wins with 10 x 110 = 1100.
        EXPECT_EQ(lista.columnHeaders().item(1)->width(), 110);
        EXPECT_EQ(lista.columnHeaders().item(2)->width(), 1980);
        EXPECT_EQ(lista.columnHeaders().item(3)->width(), 1100);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(lista.columnHeaders().item(c)->alignment(), ui::ColumnHeader::Left);
        EXPECT_FALSE(lista.isHidden()) << "shown again after the fill";
        EXPECT_FALSE(lista.sorted());
    }
    ASSERT_EQ(server.chiamate.size(), 1u) << "only the remote load calls the server";
    EXPECT_EQ(server.chiamate[0].codice, 101);
    // The order of these two values is what the fixture's fake reply depends on when it takes the
    // SQL from position 1.
    EXPECT_EQ(server.chiamate[0].parametri, Variant::list({"PROTOCOLLO", caricamenti_test::tutte}));
    EXPECT_FALSE(gSrvGenerale.Oggetto) << "the server is released after the load";
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

// Importo is selected twice with the same mask, once as the first column and once as the third, to
// show that the position decides: the first stays left-aligned although its texts are formatted.
// The "A" column also stays left.
TEST_F(ListViewLoader, FormatsRightAlignEveryColumnButTheFirst)
{
    caricaLista(QStringLiteral("SELECT Importo, Id, Importo AS Altro, Testo FROM Tab_Prova ORDER BY Id"), 0,
                caricamenti_test::testi({"0.00", "000", "0.00", "A"}));
    ASSERT_EQ(lista.listItems().count(), 3);
    const ui::ListItem* roma = lista.listItems().item(1);
    EXPECT_EQ(roma->text(), QStringLiteral("3,50"));
    EXPECT_EQ(roma->subItem(1), QStringLiteral("001"));
    EXPECT_EQ(roma->subItem(2), QStringLiteral("3,50"));
    EXPECT_EQ(lista.listItems().item(2)->subItem(3), QStringLiteral("Milano")) << "\"A\" is plain text";
    EXPECT_EQ(lista.listItems().item(3)->text(), QStringLiteral("    ")) << "an empty value fills the mask's width";
    EXPECT_EQ(lista.columnHeaders().item(1)->alignment(), ui::ColumnHeader::Left);
    EXPECT_EQ(lista.columnHeaders().item(2)->alignment(), ui::ColumnHeader::Right);
    EXPECT_EQ(lista.columnHeaders().item(3)->alignment(), ui::ColumnHeader::Right);
    EXPECT_EQ(lista.columnHeaders().item(4)->alignment(), ui::ColumnHeader::Left);
    EXPECT_EQ(larghezzeUsate, Variant()) << "missing widths stay missing";
    // "3,5" has 3 characters, so 3 x 110 = 330; the formatted "3,50" would have given 440.
    EXPECT_EQ(lista.columnHeaders().item(1)->width(), 330) << "widths come from the texts before formatting";
}

TEST_F(ListViewLoader, NoRowClearsTheItemsAndKeepsTheHeaders)
{
    for (int16_t modo : {0, 2}) {
        SCOPED_TRACE(modo);
        // A first load puts in the rows to be cleared and the headers to be kept. The second one
        // passes no headers, and the field names must not replace A, B and C.
        caricaLista(caricamenti_test::tutte, 0, {}, caricamenti_test::testi({"A", "B", "C"}));
        const Variant esito = caricaLista(caricamenti_test::nessuna, modo);
        EXPECT_EQ(esito, Variant::list({0, QString(), false, Variant()}));
        EXPECT_EQ(lista.listItems().count(), 0);
        EXPECT_EQ(intestazioniLista(), QStringList({"A", "B", "C"}));
    }
}

// The first field becomes the item's own text and the later ones its sub-items, so a single field
// leaves none.
TEST_F(ListViewLoader, OneFieldGivesItemsWithoutSubItems)
{
    caricaLista(QStringLiteral("SELECT Testo FROM Tab_Prova ORDER BY Id"), 2);
    ASSERT_EQ(lista.listItems().count(), 3);
    EXPECT_EQ(lista.columnHeaders().count(), 1);
    EXPECT_EQ(lista.listItems().item(3)->text(), QStringLiteral("Reggio nell'Emilia"));
    EXPECT_EQ(lista.listItems().item(3)->subItemCount(), 0);
}

TEST_F(ListViewLoader, ASortedListIsSortedOnceAndLeftUnsorted)
{
    // Key 1 is the first sub-item, here Testo. The order becomes Milano, Reggio nell'Emilia, Roma,
    // so the Ids read 2, 3, 1 in place of the query's order.
    lista.setSortKey(1);
    lista.setSorted(true);
    caricaLista(QStringLiteral("SELECT Id, Testo FROM Tab_Prova ORDER BY Id"), 0);
    ASSERT_EQ(lista.listItems().count(), 3);
    EXPECT_EQ(lista.listItems().item(1)->text(), QStringLiteral("2")) << "Milano comes first";
    EXPECT_EQ(lista.listItems().item(3)->text(), QStringLiteral("1")) << "Roma comes last";
    EXPECT_FALSE(lista.sorted());
}

TEST_F(GridLoader, LocalAndRemoteFillTheGridAlike)
{
    for (int16_t modo : {0, 2}) {
        SCOPED_TRACE(modo);
        // Leaves far more rows than the query returns; the load must drop them, and the second
        // pass must not be helped by the row count of the first.
        griglia.setRows(40);
        const Variant esito = caricaGriglia(caricamenti_test::tutte, modo, {},
                                            caricamenti_test::testi({"Codice", "Citta", "Euro"}),
                                            caricamenti_test::testi({"0", "5", "2"}));
        EXPECT_EQ(esito.at(0), Variant(0));
        EXPECT_EQ(esito.at(2), Variant(false));
        // The grid is drawn again, on the last cell written.
        EXPECT_TRUE(griglia.redraw());
        // These position checks come before allineamento, which moves the current cell.
        EXPECT_EQ(griglia.row(), 3);
        EXPECT_EQ(griglia.col(), 2);
        EXPECT_EQ(griglia.currentRow(), 2) << "the visible current cell follows (row 0 is the header)";
        EXPECT_EQ(griglia.currentColumn(), 2);
        ASSERT_EQ(griglia.rows(), 4) << "the grid is emptied, then grows with the records";
        ASSERT_EQ(griglia.cols(), 3);
        EXPECT_EQ(griglia.textMatrix(0, 1), QStringLiteral("Citta"));
        EXPECT_EQ(griglia.textMatrix(2, 1), QStringLiteral("Milano"));
        EXPECT_EQ(griglia.textMatrix(1, 2), QStringLiteral("3,5"));
        EXPECT_EQ(griglia.textMatrix(3, 2), QString());
        EXPECT_EQ(allineamento(2, 1), FlexGrid::LeftBottom);

        // Column widths are those of the last row loaded: its text or the request.
        EXPECT_EQ(griglia.colWidth(0), 110);
        // The last row decides: its 18-character text beats the request of 5, giving 1980. In
        // column 2 its value is Null, so the request of 2 gives 220, although "3,5" in the first
        // row is longer.
        EXPECT_EQ(griglia.colWidth(1), 1980);
        EXPECT_EQ(griglia.colWidth(2), 220);
        const Variant colonne = esito.at(1);
        // One entry more than the last field index, as in the server's own column table. Column 1
        // of an entry holds the width in characters, column 2 the field type.
        ASSERT_EQ(colonne.ubound(1), 3);
        EXPECT_EQ(colonne.at(1, 0), Variant("Testo"));
        EXPECT_EQ(colonne.at(1, 1).number(), 18);
        EXPECT_EQ(colonne.at(2, 1).number(), 2);
        EXPECT_EQ(colonne.at(1, 2).number(), static_cast<int>(jet::FieldType::Text));
        EXPECT_EQ(colonne.at(2, 2).number(), static_cast<int>(jet::FieldType::Double));
    }
    EXPECT_TRUE(griglia.mergeCol(0));
    EXPECT_FALSE(gSrvGenerale.Oggetto);
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

// Descending order puts Roma last, so column 1 gets 4 x 110 = 440 even though an earlier row holds
// 18 characters.
TEST_F(GridLoader, WidthFollowsTheLastRowNotTheLongest)
{
    caricaGriglia(QStringLiteral("SELECT Id, Testo FROM Tab_Prova ORDER BY Id DESC"), 0);
    EXPECT_EQ(griglia.textMatrix(3, 1), QStringLiteral("Roma"));
    EXPECT_EQ(griglia.colWidth(1), 440);
}

TEST_F(GridLoader, HeadersMissingOrBlank)
{
    caricaGriglia(caricamenti_test::tutte, 0);
    EXPECT_EQ(griglia.textMatrix(0, 1), QStringLiteral("Testo"));
    caricaGriglia(caricamenti_test::tutte, 2);
    EXPECT_EQ(griglia.textMatrix(0, 2), QStringLiteral("Importo"));

    // The blank header is needed again by the remote load below, so the first load must fill in
    // the name in intestazioniUsate and leave conVuota as it is.
    const Variant conVuota = caricamenti_test::testi({"Codice", " ", "Euro"});
    caricaGriglia(caricamenti_test::tutte, 0, {}, conVuota);
    EXPECT_EQ(griglia.textMatrix(0, 1), QStringLiteral("Testo")) << "locally a blank header takes the field name";
    EXPECT_EQ(intestazioniUsate.at(1), Variant("Testo"));
    caricaGriglia(caricamenti_test::tutte, 2, {}, conVuota);
    EXPECT_EQ(griglia.textMatrix(0, 1), QStringLiteral(" ")) << "remotely it stays blank";
}

// With nothing read there is no text to measure, so widths come from the request alone: 3 x 110 =
// 330, 4 x 110 = 440 and 0. The old text in row 5 checks that earlier contents are gone.
TEST_F(GridLoader, NoRowLeavesHeaderAndOneEmptyRow)
{
    const Variant intestazioni = caricamenti_test::testi({"Codice", "", "Euro"});
    const Variant larghezze = caricamenti_test::testi({"3", "4", "0"});
    for (int16_t modo : {0, 2}) {
        SCOPED_TRACE(modo);
        griglia.setRows(10);
        griglia.setTextMatrix(5, 1, QStringLiteral("vecchio"));
        const Variant esito = caricaGriglia(caricamenti_test::nessuna, modo, {}, intestazioni, larghezze);
        EXPECT_EQ(esito.at(0), Variant(0));
        EXPECT_EQ(griglia.rows(), 2);
        EXPECT_EQ(griglia.textMatrix(1, 1), QString());
        EXPECT_EQ(griglia.colWidth(0), 330);
        EXPECT_EQ(griglia.colWidth(1), 440);
        EXPECT_EQ(griglia.colWidth(2), 0) << "a width of 0 with no row hides the column";
        // The modes differ here. The remote load answers an empty text in place of the column
        // table and leaves the empty header as given, while the local one has the fields at hand
        // and fills in both.
        if (modo == 2) {
            EXPECT_EQ(esito.at(1), Variant(QString()));
            EXPECT_EQ(griglia.textMatrix(0, 1), QString());
        } else {
            EXPECT_EQ(griglia.textMatrix(0, 1), QStringLiteral("Testo"));
            EXPECT_TRUE(esito.at(1).isArray());
        }
    }

    // Without headers and widths the load sets no width when nothing is read.
    FlexGrid nuova(QStringLiteral("flxNuova"), &form);
    // Two separate variables, because the loader takes headers and widths by reference and may
    // write to them. Column 1 is expected to keep the new grid's own width of 960.
    Variant niente;
    Variant nienteAncora;
    CaricaGrigliaDaQuery(nuova, db, caricamenti_test::nessuna, {}, false, niente, nienteAncora, {}, 0, {},
                         gSrvGenerale.Oggetto);
    EXPECT_EQ(nuova.cols(), 3);
    EXPECT_EQ(nuova.colWidth(1), 960);
}

// One record and three columns: plain text, a short mask and a long one. The requested widths are
// 0, so the measured texts decide.
TEST_F(GridLoader, FormattedColumnsAlignRightWithTheirHeader)
{
    caricaGriglia(QStringLiteral("SELECT Testo, Importo, Importo AS Altro FROM Tab_Prova WHERE Id = 1"), 0,
                  caricamenti_test::testi({"A", "0.00", "#,##0.000"}),
                  caricamenti_test::testi({"Testo", "N", "Ammontare in euro"}),
                  caricamenti_test::testi({"0", "0", "0"}));
    EXPECT_EQ(griglia.textMatrix(1, 1), QStringLiteral("3,50"));
    EXPECT_EQ(allineamento(1, 1), FlexGrid::RightBottom);
    // The mask "0.00" is 4 characters wide, so "N" gets three blanks in front. "#,##0.000" is 9
    // wide: "3,500" gets four blanks, while the 17-character header exceeds the mask and is not
    // cut.
    EXPECT_EQ(griglia.textMatrix(0, 1), QStringLiteral("   N")) << "the header is right-aligned to the mask's width";
    EXPECT_EQ(griglia.textMatrix(1, 2), QStringLiteral("    3,500"));
    EXPECT_EQ(griglia.textMatrix(0, 2), QStringLiteral("Ammontare in euro")) << "a longer header stays whole";
    EXPECT_EQ(allineamento(1, 0), FlexGrid::LeftBottom);
    EXPECT_EQ(griglia.colWidth(1), 330) << "the width is that of the text before formatting";
}

// The cell's alignment must be reset along with its text, or a reused row would keep the right
// alignment of an earlier formatted load.
TEST_F(GridLoader, PreparaGrigliaEmptiesTheDataRows)
{
    griglia.setRows(6);
    griglia.setTextMatrix(0, 0, QStringLiteral("intestazione"));
    griglia.setTextMatrix(3, 1, QStringLiteral("dato"));
    griglia.setRow(3);
    griglia.setCol(1);
    griglia.setCellAlignment(FlexGrid::RightBottom);
    PreparaGriglia(griglia, 5);
    EXPECT_EQ(griglia.rows(), 5);
    EXPECT_EQ(griglia.textMatrix(3, 1), QString());
    EXPECT_EQ(allineamento(3, 1), FlexGrid::LeftCenter);
    EXPECT_EQ(griglia.textMatrix(0, 0), QStringLiteral("intestazione")) << "fixed rows are kept";
    // Asking for 0 rows still leaves two, the header and one empty data row, the same shape a load
    // without records ends with.
    PreparaGriglia(griglia, 0);
    EXPECT_EQ(griglia.rows(), 2);
}

// Row counters are wide: more rows than a 16-bit counter holds load whole.
TEST_F(Caricamenti, MoreThan32767RowsLoadWhole)
{
    // A constant with a literal value can be read in the lambda below without a capture. The SQL
    // texts in this test are mere labels, since that reply ignores its parameters.
    const int righe = 40000;
    server.risposta = [](int, Variant&) {
        Variant colonne = Variant::array2(0, 2, 0, 3);
        colonne(0, 0) = "Numero";
        colonne(1, 0) = "Pari";
        Variant dati = Variant::array2(0, righe, 0, 2);
        for (int n = 1; n <= righe; ++n) {
            dati(n, 0) = QString::number(n);
            dati(n, 1) = n % 2 ? QStringLiteral("no") : QStringLiteral("si");
        }
        return Variant::list({0, 0, colonne, dati});
    };
    EXPECT_EQ(caricaLista(QStringLiteral("SELECT molte righe"), 2).at(0), Variant(0));
    ASSERT_EQ(lista.listItems().count(), righe);
    EXPECT_EQ(lista.listItems().item(righe)->text(), QString::number(righe));
    EXPECT_EQ(lista.listItems().item(righe)->subItem(1), QStringLiteral("si"));

    EXPECT_EQ(caricaGriglia(QStringLiteral("SELECT molte righe"), 2).at(0), Variant(0));
    ASSERT_EQ(griglia.rows(), righe + 1);
    EXPECT_EQ(griglia.textMatrix(righe, 0), QString::number(righe));
    // 32768 is the first row number past the signed 16-bit range, and being even it must hold
    // "si".
    EXPECT_EQ(griglia.textMatrix(32768, 1), QStringLiteral("si"));
}

// A local load reads the rows a block at a time; past a block's last row the list and the
// grid hold what the server's reply of the same rows gives (Null cells, dates, blanks, a
// long text in the block's first row after the boundary).
TEST_F(Caricamenti, LocalLoadsBeyondOneBlockMatchTheServersRows)
{
    // Adds Ids 4 to 4097 to the fixture's three, making 4097 rows. Every third text and every
    // fifth amount is Null, odd Ids have no date, and the other texts have blanks to trim. The
    // modulo terms keep months within 1 to 12 and days within 1 to 28, so i = 4 gives 2026-05-05.
    // Row 4097 is not a multiple of 3, so it reaches the branch with the long text.
    velmo::test::execSql(work.file(QStringLiteral("protocollo.db")),
                         QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM k WHERE i < 4097)"
                                        " INSERT INTO Tab_Prova (Id, Testo, Data, Importo) SELECT i,"
                                        " CASE WHEN i % 3 = 0 THEN NULL WHEN i = 4097 THEN 'ultima ' || hex(zeroblob(5000))"
                                        "      ELSE ' riga ' || i || ' ' END,"
                                        " CASE WHEN i % 2 = 0 THEN printf('2026-%02d-%02d 00:00:00', i % 12 + 1, i % 28 + 1) END,"
                                        " CASE WHEN i % 5 = 0 THEN NULL ELSE i * 0.5 END FROM k;"));
    const QString sql = QStringLiteral("SELECT Id, Testo, Data, Importo FROM Tab_Prova ORDER BY Id");
    // Flattens each row to one text, so that two loads compare as string lists and a mismatch
    // points to its row.
    const auto righeLista = [this] {
        QStringList righe;
        for (int r = 1; r <= lista.listItems().count(); ++r) {
            const ui::ListItem* voce = lista.listItems().item(r);
            QStringList celle{voce->text()};
            for (int i = 1; i <= voce->subItemCount(); ++i)
                celle << voce->subItem(i);
            righe << celle.join(QLatin1Char('|'));
        }
        return righe;
    };
    // Starts at row 0, so the header row is compared too.
    const auto righeGriglia = [this] {
        QStringList righe;
        for (int r = 0; r < griglia.rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < griglia.cols(); ++c)
                celle << griglia.textMatrix(r, c);
            righe << celle.join(QLatin1Char('|'));
        }
        return righe;
    };
    const Variant formati = caricamenti_test::testi({"A", "A", "A", "#,##0.00"});
    ASSERT_EQ(caricaLista(sql, 0, formati).at(0), Variant(0));
    // Taken before the remote load, which refills the same control.
    const QStringList lista0 = righeLista();
    const Variant larghezze0 = larghezzeUsate;
    ASSERT_EQ(caricaLista(sql, 2, formati).at(0), Variant(0));
    ASSERT_EQ(lista0.size(), 4097);
    EXPECT_EQ(lista0, righeLista());
    EXPECT_EQ(larghezze0, larghezzeUsate);
    // Index 4096 is the row with Id 4097. The hexadecimal form of 5000 zero bytes is 10000 zeros,
    // and the closing bar proves that the text was neither cut nor extended.
    EXPECT_TRUE(lista0.at(4096).startsWith(QStringLiteral("4097|ultima ") + QString(10000, QLatin1Char('0')) + QLatin1Char('|')))
        << lista0.at(4096).left(40).toStdString();

    ASSERT_EQ(caricaGriglia(sql, 0, formati).at(0), Variant(0));
    const QStringList griglia0 = righeGriglia();
    ASSERT_EQ(caricaGriglia(sql, 2, formati).at(0), Variant(0));
    // The 4097 records plus the header row.
    ASSERT_EQ(griglia0.size(), 4098);
    EXPECT_EQ(griglia0, righeGriglia());
}

// The failures are the same for both loaders.
struct CasoCaricatore {
    const char* name;
    // The routine name expected in the log line of a failed open.
    const char* routine;
    bool lista; // the list view loader, which leaves the list as it was on failure
    // Takes the fixture by reference, so the case table can call its load helpers from outside the
    // class; those helpers have to be public for that.
    std::function<Variant(Caricamenti&, const QString&, int16_t)> carica;
};

// Test names show the loader's name.
void PrintTo(const CasoCaricatore& caso, std::ostream* os)
{
    *os << caso.name;
}

// Adds the parameter through the interface class because Caricamenti already brings the test base;
// TestWithParam would bring it a second time.
class LoaderFailures : public Caricamenti, public ::testing::WithParamInterface<CasoCaricatore> {
protected:
    Variant carica(const QString& sql, int16_t modo) { return GetParam().carica(*this, sql, modo); }
};

// The first load gives the list three items, so the last check can tell an untouched list from a
// cleared one. The log must name the routine and the statement exactly once.
TEST_P(LoaderFailures, LocalOpenFailureIsTracedAndAnswered)
{
    carica(caricamenti_test::tutte, 0);
    const Variant esito = carica(QStringLiteral("SELECT Nulla FROM Tab_Manca"), 0);
    EXPECT_NE(esito.at(0).number(), 0);
    EXPECT_FALSE(esito.at(1).text().isEmpty());
    const QString traccia = QString::fromLatin1(GetParam().routine) + QStringLiteral(", errore apertura SELECT Nulla FROM Tab_Manca");
    EXPECT_EQ(logLines().filter(traccia).size(), 1) << logLines().join('\n').toStdString();
    if (GetParam().lista) {
        EXPECT_EQ(lista.listItems().count(), 3) << "the list is left as it was";
    }
}

TEST_P(LoaderFailures, ServerThatCannotBeCreated)
{
    // Makes the fake fail at creation, before a request can be sent, so the answer carries the
    // loader's own code and not this number.
    server.errore = Variant::lng(5);
    const Variant esito = carica(caricamenti_test::tutte, 2);
    const QString id = server.progId;
    EXPECT_EQ(esito.at(0), Variant(ErroreCreazioneServer));
    EXPECT_EQ(esito.at(1), Variant(QStringLiteral("Errore in Creazione ") + id));
    EXPECT_EQ(esito.at(2), Variant(false));
    const QStringList testi = ui.messageTexts();
    // Must stop the test when it fails, since the next line indexes two places before the end.
    ASSERT_GE(testi.size(), 2);
    EXPECT_EQ(testi.at(testi.size() - 2), QStringLiteral("Errore In Creazione ") + id);
    EXPECT_EQ(testi.back(), QStringLiteral("Server ") + id + QStringLiteral(", Errore in Creazione"));
    EXPECT_FALSE(gSrvGenerale.Oggetto);
}

TEST_P(LoaderFailures, ServerRefusal)
{
    carica(caricamenti_test::tutte, 0);
    // Drops what the preparatory load left behind, so the message list below can be compared
    // whole.
    ui.reset();
    server.risposta = [](int, Variant&) { return ServerFinto::rispondi(7, QStringLiteral("tabella mancante")); };
    const Variant esito = carica(caricamenti_test::tutte, 2);
    const QString id = server.progId;
    EXPECT_EQ(esito.at(0), Variant(7));
    EXPECT_EQ(esito.at(1), Variant(QStringLiteral("Server ") + id + QStringLiteral(", Errore :7")));
    EXPECT_EQ(esito.at(2), Variant(false));
    const QString t = QStringLiteral("Errore Server ") + id + QStringLiteral(" : \n\rtabella mancante");
    // The refusal is shown twice with the server's own text, while the returned message carries
    // just the server's name and the number 7.
    EXPECT_EQ(ui.messageTexts(), QStringList({t, t}));
    if (GetParam().lista) {
        EXPECT_EQ(lista.listItems().count(), 3) << "the list is left as it was";
    }
    EXPECT_FALSE(gSrvGenerale.Oggetto);
}

TEST_P(LoaderFailures, ErrorOfTheCallReachesTheCallerAndReleasesTheServer)
{
    // The return type is spelled out because a lambda that only throws would be deduced as void
    // and would not fit the reply's signature.
    server.risposta = [](int, Variant&) -> Variant { throw RuntimeError(-2147023170, QStringLiteral("chiamata fallita")); };
    EXPECT_THROW(carica(caricamenti_test::tutte, 2), RuntimeError);
    EXPECT_FALSE(gSrvGenerale.Oggetto) << "a server that failed is created anew next time";
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

// The generator turns each case's name into the test suffix, "List" or "Grid". Such names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BothLoaders, LoaderFailures,
    ::testing::Values(
        CasoCaricatore{"List", "CaricaLWDaQuery", true,
                       [](Caricamenti& f, const QString& sql, int16_t modo) { return f.caricaLista(sql, modo); }},
        CasoCaricatore{"Grid", "CaricaGrigliaDaQuery", false,
                       [](Caricamenti& f, const QString& sql, int16_t modo) { return f.caricaGriglia(sql, modo); }}),
    [](const ::testing::TestParamInfo<CasoCaricatore>& info) { return std::string(info.param.name); });
