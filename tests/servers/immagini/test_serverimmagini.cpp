// The image server in process over a fresh protocol database: images and attachments
// stored and read back, the access record of a read, statements that are not a blob read.

#include "core/core_fixture.h"
#include "documents/tiff_fixture.h"
#include "support/dbfixture.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "platform/automation/registry.h"
#include "platform/zip/ziparchive.h"
#include "servers/immagini/serverimmagini.h"

using namespace velmo;
using namespace velmo::test;

namespace serverimmagini_test {

// Sends requests to the image server and checks both its reply and what it left in the database.
// The static builders shape the request arrays, elabora sends them under a code (301 stores an
// image, 17 stores an attachment, 30002 reads one back), and valore and conta query the database
// file without going through the server. A reply holds the result code at 0, 0 meaning success,
// and the message at 1; a read adds the bytes at 2 and the compressed flag at 3. SetUp must fill
// the global TabellaSet first, because reads name their database through it.
class ServerImmagini : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        protocollo = work.file(QStringLiteral("protocollo.db"));
        createDatabase(protocollo, {QStringLiteral("protocollo.sql")});
        // Entry 0 maps the name PROTOCOLLO to this test's database file: the name goes in (0, 0)
        // and the path in (0, 1). The other cells stay unset, so no other name can be resolved.
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        core::TabellaSet(0, 1) = protocollo;
        tiff = tiffDiProva(work.path(), 3);
        // A picture of real size keeps the later byte comparisons from passing on empty data.
        ASSERT_GT(tiff.size(), 100);
    }
    void TearDown() override
    {
        // TabellaSet is global and outlives the fixture, so the path to this test's database is
        // cleared from it.
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        CoreFixture::TearDown();
    }

    Variant elabora(int codice, const Variant& parametri)
    {
        // Elabora is given a local Variant, not the caller's const one. The factory makes a new
        // server for each call, so a read after a store depends on the database and not on state
        // kept in the object.
        Variant p = parametri;
        return automation::createObject(progId)->Elabora(Variant::lng(codice), p);
    }
    QString valore(const QString& sql) const { return querySql(protocollo, sql); }
    // Text that is not a number also converts to 0, so a count of 0 is only as good as the query
    // behind it.
    int conta(const QString& sql) const { return querySql(protocollo, sql).toInt(); }

    // The request of code 301 as the scanning window builds it.
    static Variant immagine(const QString& numero, const QByteArray& dati, const QString& compresso,
                            const QString& tipo = QStringLiteral("D"))
    {
        // Names lie in row 0 and values in row 1, one column per field: (0, 3) is Prot_Numero and
        // (1, 3) its value. The attachment request is laid out the other way round.
        Variant riga = Variant::array2(0, 1, 0, 8);
        const QStringList nomi = {"ID_ente", "Tipo_protocollo", "Prot_EU", "Prot_Numero", "Immagine",
                                  "Data_Ins_Var", "Migrato_su_Server", "Data_Migrazione", "Compresso"};
        // The order must match nomi, since the loop pairs them by position. The date uses dots in
        // its time and Data_Migrazione is an empty text; the first test checks how both are
        // stored.
        const std::vector<Variant> valori = {QStringLiteral("001"), tipo, QStringLiteral("E"), numero,
                                             Variant::bytes(dati), QStringLiteral("12/12/2026 13.02.04"),
                                             QStringLiteral("N"), QString(), compresso};
        for (int c = 0; c < 9; ++c) {
            riga(0, c) = nomi.at(c);
            riga(1, c) = valori.at(static_cast<size_t>(c));
        }
        return richiesta(riga);
    }
    // The request of code 17 as the attachments window builds it.
    static Variant allegato(const QString& numero, const QString& nome, const QByteArray& dati,
                            const QString& compresso = QStringLiteral("0"))
    {
        // Here each field is a row, with its name in (i, 0) and its value in (i, 1): (2, 0) is
        // nome_allegato and (2, 1) the file name. Swapping the two indexes would give the layout
        // of the image request.
        Variant c = Variant::array2(0, 7, 0, 1);
        const QStringList nomi = {"num_ProtocolloGenerale", "num_ProtocolloProvvisorio", "nome_allegato", "allegato",
                                  "tipo_doc_allegato", "Descrizione_allegato", "Cod_ente", "Compresso"};
        const std::vector<Variant> valori = {numero, QString(), nome, Variant::bytes(dati), QStringLiteral("pdf"),
                                             QStringLiteral("Lettera di accompagno"), QStringLiteral("001"), compresso};
        for (int i = 0; i < 8; ++i) {
            c(i, 0) = nomi.at(i);
            c(i, 1) = valori.at(static_cast<size_t>(i));
        }
        return richiesta(c);
    }
    static Variant richiesta(const Variant& campi)
    {
        // The envelope shared by both store requests: seven slots, with the action in 0 and the
        // field table in 2. Slots 5 and 6 are left unset.
        Variant r = Variant::array1(0, 6);
        r(0) = QStringLiteral("A");
        r(1) = QString();
        r(2) = campi;
        r(3) = QString();
        r(4) = QString();
        return r;
    }
    // Slot 0 names the entry of TabellaSet to read from and slot 1 carries the statement. The
    // default empty text in slot 3 means that the read is not to be logged.
    static Variant lettura(const QString& istruzione, const Variant& accesso = QString())
    {
        Variant r = Variant::array1(0, 3);
        r(0) = QStringLiteral("PROTOCOLLO");
        r(1) = istruzione;
        r(2) = Variant::integer(1);
        r(3) = accesso;
        return r;
    }
    // The type is fixed to 'D', so an image stored under type 'E' with the same number is not
    // matched.
    static QString letturaImmagine(const QString& numero)
    {
        return QStringLiteral("select immagine,compresso,Criptato from Tab_immagini where ID_ente='001' AND "
                              "Tipo_protocollo='D' AND Prot_Numero='")
            + numero + u'\'';
    }
    static Variant accesso(const QString& finestra, const Variant& id)
    {
        // Seven values in a fixed order, ending with the registration number and the attachment
        // identifier. The middle one contains a line break on purpose to show that the log keeps
        // such text whole.
        return Variant::list({QStringLiteral("OPER7"), QStringLiteral("PC01"), QStringLiteral("1 Adapter(s):\r\neth0 00:11:22"),
                              finestra, QStringLiteral("001"), QStringLiteral("20260000003"), id});
    }

    // Must stay declared before registrazione, which uses it: members are initialised in
    // declaration order. The factory stays registered as long as the fixture object lives.
    const QString progId = QStringLiteral("Test.Immagini");
    automation::ScopedFactory registrazione{progId, [] { return std::make_shared<servers::immagini::ServerImmagini>(); }};
    QString protocollo;
    QByteArray tiff;
};

} // namespace serverimmagini_test

using namespace serverimmagini_test;

TEST_F(ServerImmagini, AStoredImageIsReadBackWholePlainOrZipped)
{
    // The lambda returns a value, so it can use EXPECT but not ASSERT, whose bare return would not
    // compile here.
    const QByteArray zip = [&] {
        writeFile(work.file(QStringLiteral("00120260000004.tif")), tiff);
        const zip::ZipResult z = zip::compressFiles(work.path(), work.file(QStringLiteral("a.zip")),
                                                    {QStringLiteral("00120260000004.tif")});
        EXPECT_TRUE(z.ok()) << z.error.toStdString();
        return readFile(work.file(QStringLiteral("a.zip")));
    }();
    struct Caso {
        const char* nome;
        QString numero;
        QByteArray dati;
        QString compresso;
    } casi[] = {{"plain", QStringLiteral("20260000003"), tiff, QStringLiteral("0")},
                {"zipped", QStringLiteral("20260000004"), zip, QStringLiteral("1")}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variant s = elabora(301, immagine(c.numero, c.dati, c.compresso));
        ASSERT_EQ(s.at(0).toInt32(), 0) << s.at(1).text().toStdString();
        const Variant r = elabora(30002, lettura(letturaImmagine(c.numero)));
        ASSERT_EQ(r.at(0).toInt32(), 0) << r.at(1).text().toStdString();
        EXPECT_TRUE(r.at(2).isByteArray());
        // Zipped data comes back still zipped: the case with flag "1" expects the same archive
        // bytes and the same flag, which leaves unpacking to the caller.
        EXPECT_EQ(r.at(2).toBytes(), c.dati);
        EXPECT_EQ(r.at(3).text(), c.compresso);
    }
    EXPECT_EQ(valore("SELECT Data_Ins_Var FROM Tab_Immagini WHERE Prot_Numero='20260000003'"),
              QStringLiteral("2026-12-12 13:02:04"));
    // quote() turns a null into the text NULL and an empty text into two quotes, so this proves
    // that the empty migration date was stored as null.
    EXPECT_EQ(valore("SELECT quote(Data_Migrazione) FROM Tab_Immagini WHERE Prot_Numero='20260000003'"),
              QStringLiteral("NULL"));

    // A new scan of the same registration replaces its image.
    const QByteArray altra = tiffDiProva(work.path(), 1);
    ASSERT_EQ(elabora(301, immagine(QStringLiteral("20260000003"), altra, QStringLiteral("0"))).at(0).toInt32(), 0);
    // One row and the new bytes together show a replacement, not a second row beside the first.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Immagini WHERE Prot_Numero='20260000003'"), 1);
    EXPECT_EQ(elabora(30002, lettura(letturaImmagine(QStringLiteral("20260000003")))).at(2).toBytes(), altra);
    // The emergency image of the same number is another key.
    ASSERT_EQ(elabora(301, immagine(QStringLiteral("20260000003"), tiff, QStringLiteral("0"), QStringLiteral("E"))).at(0).toInt32(), 0);
    // The count does not filter on the type, so it finds the 'D' row and the 'E' row.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Immagini WHERE Prot_Numero='20260000003'"), 2);
}

TEST_F(ServerImmagini, AStoredAttachmentGetsItsIdentifierAndIsReadByIt)
{
    ASSERT_EQ(elabora(17, allegato(QStringLiteral("20260000003"), QStringLiteral("lettera.pdf"), "%PDF-1.4 uno")).at(0).toInt32(), 0);
    ASSERT_EQ(elabora(17, allegato(QStringLiteral("20260000003"), QStringLiteral("due.pdf"), "%PDF-1.4 due")).at(0).toInt32(), 0);
    // The request carries no identifier; the table starts empty, so the two rows get 1 and 2 in
    // the order they were sent.
    EXPECT_EQ(valore("SELECT group_concat(Id_allegato || ':' || nome_allegato || ':' || Compresso, ',') FROM Tab_Allegati"),
              QStringLiteral("1:lettera.pdf:0,2:due.pdf:0"));
    const Variant r = elabora(30002, lettura(QStringLiteral("SELECT allegato, Compresso,Criptato From Tab_allegati WHERE Id_allegato= 2")));
    ASSERT_EQ(r.at(0).toInt32(), 0);
    EXPECT_EQ(r.at(2).toBytes(), QByteArray("%PDF-1.4 due"));
    EXPECT_EQ(r.at(3).text(), QStringLiteral("0"));

    // A description without a file: no name, contents or type.
    Variant senzaFile = allegato(QStringLiteral("20260000003"), {}, {});
    Variant c = senzaFile.at(2);
    // Rows 2, 3 and 4 are nome_allegato, allegato and tipo_doc_allegato. Both the field name and
    // the value are blanked, and the columns end up null.
    for (int i : {2, 3, 4}) {
        c(i, 0) = QString();
        c(i, 1) = QString();
    }
    // The changed table has to be put back into its slot, because c is a separate Variant.
    senzaFile(2) = c;
    ASSERT_EQ(elabora(17, senzaFile).at(0).toInt32(), 0);
    EXPECT_EQ(valore("SELECT quote(allegato) || quote(nome_allegato) FROM Tab_Allegati WHERE Id_allegato=3"),
              QStringLiteral("NULLNULL"));
    const Variant vuoto = elabora(30002, lettura(QStringLiteral("SELECT allegato, Compresso FROM Tab_Allegati WHERE Id_allegato=3")));
    // A row with null contents is still a successful read with empty bytes, unlike a missing row,
    // which replies 1.
    ASSERT_EQ(vuoto.at(0).toInt32(), 0);
    EXPECT_TRUE(vuoto.at(2).toBytes().isEmpty());
}

TEST_F(ServerImmagini, AReadWithAnAccessRecordLogsEveryColumnWithTheRead)
{
    ASSERT_EQ(elabora(301, immagine(QStringLiteral("20260000003"), tiff, QStringLiteral("0"))).at(0).toInt32(), 0);
    ASSERT_EQ(elabora(17, allegato(QStringLiteral("20260000003"), QStringLiteral("a.pdf"), "x")).at(0).toInt32(), 0);

    // An image has no attachment identifier: the 0 passed here is logged as null and appears as
    // "-" in the text compared below. The attachment read after it passes 1 and is logged with 1.
    ASSERT_EQ(elabora(30002, lettura(letturaImmagine(QStringLiteral("20260000003")),
                                     accesso(QStringLiteral("FrmVisDocu1 - Preview Immagine"), Variant::integer(0))))
                  .at(0).toInt32(), 0);
    ASSERT_EQ(elabora(30002, lettura(QStringLiteral("SELECT allegato, Compresso,Criptato From Tab_allegati WHERE Id_allegato= 1"),
                                     accesso(QStringLiteral("frmProtAllegati - Preview Allegati"), Variant::lng(1))))
                  .at(0).toInt32(), 0);
    // Without a record, or for a row that is not there, nothing is logged.
    ASSERT_EQ(elabora(30002, lettura(letturaImmagine(QStringLiteral("20260000003")))).at(0).toInt32(), 0);
    const Variant nessuna = elabora(30002, lettura(letturaImmagine(QStringLiteral("20260000009")),
                                                   accesso(QStringLiteral("FrmVisDocu1 - Preview Immagine"), 0)));
    // The statement is well formed but finds no row, so the reply is 1 with a message, and the
    // access record sent with it must not reach the log.
    EXPECT_EQ(nessuna.at(0).toInt32(), 1);
    EXPECT_FALSE(nessuna.at(1).text().isEmpty());

    // The inner query orders the rows before they are joined with "#". coalesce is needed because
    // joining a null with || makes the whole row null, and group_concat would then drop it. The
    // exact time matches only while the clock read by the server is fixed.
    EXPECT_EQ(valore("SELECT group_concat(r, '#') FROM (SELECT ID || '|' || DataAccesso || '|' || Utente || '|' || "
                     "NomeComputer || '|' || MacAddress || '|' || Funzione || '|' || Ente || '|' || NumProtocollo || "
                     "'|' || coalesce(IDAllegato, '-') AS r FROM Log_ACCESSI_PROTO ORDER BY ID)"),
              QStringLiteral("1|2026-12-12 13:02:04|OPER7|PC01|1 Adapter(s):\r\neth0 00:11:22|FrmVisDocu1 - Preview "
                             "Immagine|001|20260000003|-#"
                             "2|2026-12-12 13:02:04|OPER7|PC01|1 Adapter(s):\r\neth0 00:11:22|frmProtAllegati - Preview "
                             "Allegati|001|20260000003|1"));

    // A record of the wrong shape is refused before anything is read or logged.
    const Variant corto = elabora(30002, lettura(letturaImmagine(QStringLiteral("20260000003")),
                                                 Variant::list({QStringLiteral("OPER7"), QStringLiteral("PC01")})));
    // Two values instead of seven give code 5, although the statement itself is the one that
    // succeeded above; the log still holds its two rows.
    EXPECT_EQ(corto.at(0).toInt32(), 5);
    EXPECT_EQ(conta("SELECT count(*) FROM Log_ACCESSI_PROTO"), 2);
}

TEST_F(ServerImmagini, AStatementThatIsNotOneBlobReadIsRefusedAndNothingRuns)
{
    // One stored image gives the statements something to find or delete, so an untouched count of
    // 1 means something.
    ASSERT_EQ(elabora(301, immagine(QStringLiteral("20260000003"), tiff, QStringLiteral("0"))).at(0).toInt32(), 0);
    // Each entry departs from a single read of a blob column out of one table with a plain
    // condition: a second statement, an OR, a subquery, a further column or table, a UNION, a
    // comment, a star, a missing WHERE, or a column that is not a blob.
    const char* ostili[] = {
        "select immagine from Tab_immagini where ID_ente='001'; DELETE FROM Tab_Immagini WHERE 1=1",
        "select immagine from Tab_immagini where ID_ente='001' OR 1=1",
        "select immagine from Tab_immagini where ID_ente=(SELECT Op_Password FROM Tab_Operatori)",
        "select Op_Password from Tab_Operatori where Op_Codice_Operatore='OPER9'",
        "select immagine, Op_Password from Tab_immagini where ID_ente='001'",
        "select immagine from Tab_immagini, Tab_Operatori where ID_ente='001'",
        "select immagine from Tab_immagini where ID_ente='001' UNION SELECT Op_Password FROM Tab_Operatori WHERE 1=1",
        "select Prot_Numero from Tab_immagini where ID_ente='001'",
        "select immagine from Tab_immagini",
        "delete from Tab_immagini where ID_ente='001'",
        "select immagine from Tab_immagini where ID_ente='001' -- '",
        "select immagine from Tab_immagini where Tab_Operatori.Op_Password='x'",
        "select * from Tab_immagini where ID_ente='001'",
    };
    for (const char* s : ostili) {
        SCOPED_TRACE(s);
        // Every statement is sent with a complete access record, so an empty log at the end shows
        // that none got as far as being logged.
        const Variant r = elabora(30002, lettura(QString::fromLatin1(s), accesso(QStringLiteral("x"), 0)));
        // Only a code other than 0 is required, not a particular one, and slot 2 must not hold
        // bytes.
        EXPECT_NE(r.at(0).toInt32(), 0);
        EXPECT_FALSE(r.at(2).isByteArray());
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Immagini"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM Log_ACCESSI_PROTO"), 0);
}

TEST_F(ServerImmagini, WrongRequestsAreRefusedWithoutWriting)
{
    Variant sbagliata = immagine(QStringLiteral("20260000003"), tiff, QStringLiteral("0"));
    // The store requests are built with "A" in slot 0; another letter is refused with 5, even
    // though the fields are complete.
    sbagliata(0) = QStringLiteral("C");
    EXPECT_EQ(elabora(301, sbagliata).at(0).toInt32(), 5);
    Variant senzaNumero = immagine(QString(), tiff, QStringLiteral("0"));
    EXPECT_EQ(elabora(301, senzaNumero).at(0).toInt32(), 5);
    Variant colonna = allegato(QStringLiteral("20260000003"), QStringLiteral("a.pdf"), "x");
    Variant c = colonna.at(2);
    // Renames the field num_ProtocolloProvvisorio to a column of the operators' table, which the
    // attachment store must not accept.
    c(1, 0) = QStringLiteral("Op_Password");
    colonna(2) = c;
    EXPECT_NE(elabora(17, colonna).at(0).toInt32(), 0);
    Variant set = lettura(letturaImmagine(QStringLiteral("20260000003")));
    set(0) = QStringLiteral("ALTRO");
    // SetUp registers PROTOCOLLO alone, so ALTRO has no database and the read replies 3024. An
    // unknown request code gets its own reply, 438.
    EXPECT_EQ(elabora(30002, set).at(0).toInt32(), 3024);
    EXPECT_EQ(elabora(999, Variant::array1(0, 0)).at(0).toInt32(), 438);
    // Counts cannot be negative, so a sum of 0 proves both tables empty.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Immagini") + conta("SELECT count(*) FROM Tab_Allegati"), 0);
}
