// The access log viewer: defaults, the checks of a search with their focus, the statement
// and its filters, the two messages of an empty or failed read, the detail panel and the
// print; opening again the scanned document or the attachment of an access.
#include "operatori_fixture.h"

#include "core/compressione.h"
#include "core/stampante.h"
#include "documents/frmprotvisallegati.h"
#include "documents/frmvisdocu1.h"
#include "documents/registrazioni.h"
#include "operators/frmlogaccessi.h"
#include "platform/system/system.h"
#include "platform/ui/forms/screenshot.h"
#include "servers/immagini/serverimmagini.h"
#include "support/scripted_ui.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

using namespace velmo;
using namespace velmo::operators;

namespace test_logaccessi {

// Rows are found by operator name. Within the default period and area each seeded operator has one
// visible row: OPER6's other access falls on the day before, and OPER9's other access belongs to
// area 002.
class LogAccessi : public test::OperatoriFixture {
protected:
    void SetUp() override
    {
        test::OperatoriFixture::SetUp();
        documents::registraFormDocumenti();
        // The pair holds no server object, just the identifier under which the member immagini
        // registers its factory, so reads in these tests reach a ServerImmagini living in the test
        // process.
        core::gSrvImmagini = {nullptr, progIdImmagini};
        // Accesses of the demo area in the days before the pinned today (10/06/2025), one
        // of another area, one before the default period.
        esegui(QStringLiteral("INSERT INTO Tab_Allegati (Id_allegato, num_ProtocolloGenerale, Cod_ente, "
                              "Descrizione_allegato, nome_allegato, allegato, Compresso) VALUES "
                              "(5, '20250020879', '001', 'Fattura in chiaro', 'fattura.txt', X'%1', '0'), "
                              "(6, '20250020879', '001', 'Fattura compressa', 'fattura2.txt', X'%2', '1'), "
                              "(7, '20250020878', '001', 'Allegato riservato', 'riservato.txt', X'%1', '0'), "
                              "(8, '20250020879', '001', 'Nome con cartelle', '..\\x.txt', X'%1', '0')")
                   .arg(QString::fromLatin1(QByteArray("fattura 118").toHex()),
                        QString::fromLatin1(zip("fattura2.txt", "fattura compressa").toHex())));
        // Two rows sit exactly on the bounds of the default period, 03/06 at 00:00:00 and 10/06 at
        // 23:59:59, so a bound off by one second loses a row. The row of area 002 lies inside the
        // period, which leaves the area filter as the reason for its absence.
        esegui("INSERT INTO Log_ACCESSI_PROTO (DataAccesso, Utente, NomeComputer, MacAddress, Funzione, Ente, "
               "NumProtocollo, IDAllegato) VALUES "
               "('2025-06-02 18:00:00', 'OPER6', 'PC-A', 'eth0 00:11', 'FrmVisDocu1 - Preview Immagine', '001', '20250020878', NULL), "
               "('2025-06-03 00:00:00', 'OPER6', 'PC-A', 'eth0 00:11', 'FrmVisDocu1 - Preview Immagine', '001', '20250020879', NULL), "
               "('2025-06-05 10:00:00', 'OPER7', 'PC-B', 'eth0 00:22', 'FRMProtAllegati - Preview Allegati', '001', '20250020879', 5), "
               "('2025-06-09 11:00:00', 'OPER8', 'PC-C', 'eth0 00:33', 'FRMProtAllegati - Preview Allegati', '001', '20250020878', 7), "
               "('2025-06-10 23:59:59', 'OPER9', 'PC-D', 'eth0 00:44', 'FRMProtAllegati - Preview Allegati', '001', '20250020879', 6), "
               "('2025-06-09 12:00:00', 'OPER9', 'PC-E', 'eth0 00:55', 'FrmVisDocu1 - Preview Immagine', '002', '20250020879', NULL)");
        // Remembered after seeding, so that nuoviAccessi can tell the rows written by the windows
        // from those inserted above. Rows a test adds to the log later would count as new.
        ultimoAccesso = conta("SELECT max(ID) FROM Log_ACCESSI_PROTO");
    }
    // The listing printer and the image server are globals that outlive the fixture. Left set,
    // they would hand the next test a printer writing to this test's PDF path and an identifier
    // whose factory is gone.
    void TearDown() override
    {
        core::impostaStampanteListati({});
        core::gSrvImmagini = {};
        test::OperatoriFixture::TearDown();
    }

    // Builds the compressed attachment with core::ComprimiFile and returns the archive's bytes,
    // ready to be stored in hexadecimal. The entry carries the name given here, which the preview
    // test later expects as the name of the extracted file.
    QByteArray zip(const QString& nome, const QByteArray& dati) const
    {
        const QString cartella = dir.path() + QStringLiteral("/zip");
        QDir().mkpath(cartella);
        QFile f(cartella + u'/' + nome);
        f.open(QIODevice::WriteOnly);
        f.write(dati);
        // Closing flushes the buffered bytes to disk. Without it ComprimiFile could pack an empty
        // or partial file.
        f.close();
        core::ComprimiFile(cartella + u'/' + nome, cartella, QStringLiteral("a.zip"));
        QFile z(cartella + QStringLiteral("/a.zip"));
        z.open(QIODevice::ReadOnly);
        return z.readAll();
    }

    // Returns a window that has already done its first search: the tests read the default dates
    // and the grid straight after this call, without pressing search. Anything the first search
    // depends on, such as the current operator, has to be set before.
    std::unique_ptr<FrmLogAccessi> apriLog()
    {
        auto f = ui::makeForm<FrmLogAccessi>();
        f->show();
        f->activate();
        return f;
    }
    // Column 0, 2 and 7 of each data row.
    static QStringList accessi(const FrmLogAccessi& f)
    {
        QStringList out;
        // Row 0 holds the headings, so data starts at 1. An entry joins operator and registration
        // number, for example "OPER7|20250020879".
        for (int r = 1; r < f.FlexAccessi->rows(); ++r)
            out << f.FlexAccessi->textMatrix(r, 2) + u'|' + f.FlexAccessi->textMatrix(r, 7);
        return out;
    }
    // Calls the double-click handler directly after moving the current row, because the handler
    // works on the row that is current in the grid. Passing 0 selects the headings.
    static void dettaglio(FrmLogAccessi& f, int riga)
    {
        f.FlexAccessi->setRow(riga);
        f.FlexAccessi_DblClick();
    }
    // The row of the grid of the access to that attachment (or to that registration's images).
    static int rigaDi(const FrmLogAccessi& f, const QString& utente)
    {
        // Matches on the operator in column 2 and stops at the first hit. The result is -1 when
        // the operator is not listed, which dettaglio would pass on as a row.
        for (int r = 1; r < f.FlexAccessi->rows(); ++r)
            if (f.FlexAccessi->textMatrix(r, 2) == utente)
                return r;
        return -1;
    }
    // Work folder into which the window puts the attachments it opens. The tests look here for
    // what was extracted, removed or refused.
    QString tempOle() const { return dir.path() + QStringLiteral("/tempOle/"); }

    // The accesses written by the test, "Utente|Funzione|Ente|NumProtocollo|IDAllegato" each.
    QString nuoviAccessi() const
    {
        // The inner query sorts by ID so that the rows are joined in the order they were written.
        // The coalesce is needed because joining text with NULL gives NULL in SQL, and
        // group_concat skips NULLs: an access to scanned images, which has no attachment, would
        // vanish from the result.
        return leggi("SELECT group_concat(Utente || '|' || Funzione || '|' || Ente || '|' || NumProtocollo || '|' || "
                     "coalesce(IDAllegato, '-'), ',') FROM (SELECT * FROM Log_ACCESSI_PROTO WHERE ID > "
                     + QString::number(ultimoAccesso) + " ORDER BY ID)");
    }

    int ultimoAccesso = 0;
    // Must stay declared before immagini: members are initialised in declaration order, and the
    // factory registration reads this string.
    const QString progIdImmagini = QStringLiteral("Test.ImmaginiLog");
    automation::ScopedFactory immagini{progIdImmagini,
                                       [] { return std::make_shared<servers::immagini::ServerImmagini>(); }};
};

// With today pinned to 10/06/2025 the start is seven days earlier, 03/06/2025, and counting both
// ends gives eight days.
TEST_F(LogAccessi, OpensOnTheLastEightDaysOfTheAreaWithEveryOperator)
{
    auto f = apriLog();
    EXPECT_EQ(f->caption(), "Consultazione LOG Accessi");
    EXPECT_EQ(f->TxtDIni->text(), "03/06/2025");
    EXPECT_EQ(f->TxtDFine->text(), "10/06/2025");
    // The first entry is blank and stands for no operator filter, so the names start at index 1.
    EXPECT_EQ(f->CboOper->listIndex(), 0);
    EXPECT_EQ(f->CboOper->itemText(0), "");
    EXPECT_EQ(f->CboOper->itemText(1), "OPER6");
    EXPECT_TRUE(f->Picture1->isHidden());
    // Both bounds inclusive to the second; the other area and the day before left out.
    EXPECT_EQ(accessi(*f), QStringList({"OPER6|20250020879", "OPER7|20250020879", "OPER8|20250020878",
                                        "OPER9|20250020879"}));
    EXPECT_EQ(f->FlexAccessi->textMatrix(0, 0), "ID Accesso");
    // The trailing spaces belong to the heading itself, so the comparison needs their exact
    // number.
    EXPECT_EQ(f->FlexAccessi->textMatrix(0, 1), "Data e Ora" + QString(20, u' '));
    EXPECT_EQ(f->FlexAccessi->textMatrix(0, 9), "descrizione Allegato" + QString(30, u' '));
    EXPECT_EQ(f->FlexAccessi->cols(), 11);
    EXPECT_EQ(f->FlexAccessi->textMatrix(2, 9), "Fattura in chiaro");
    EXPECT_EQ(f->FlexAccessi->textMatrix(2, 10), "fattura.txt");
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(LogAccessi, FiltersByOperatorAndPaddedRegistrationNumber)
{
    auto f = apriLog();
    // Choosing an operator searches at once: the grid is checked on the next line with no call to
    // CmdCerca_Click. The year and number typed further down do need the button.
    f->CboOper->setListIndex(f->CboOper->findText("OPER7"));
    EXPECT_EQ(accessi(*f), QStringList({"OPER7|20250020879"}));
    EXPECT_TRUE(f->ultimaIstruzione().contains("(Log_ACCESSI_PROTO.Utente = 'OPER7')"));

    f->CboOper->setListIndex(0);
    f->TxtAProto->setText("2025");
    f->TxtNumero->setText("20878");
    f->CmdCerca_Click();
    // The number is filled with zeros to seven digits and put after the year: 2025 and 20878
    // become 2025 + 0020878 = 20250020878.
    EXPECT_TRUE(f->ultimaIstruzione().contains("(Log_ACCESSI_PROTO.NumProtocollo='20250020878')"));
    EXPECT_EQ(accessi(*f), QStringList({"OPER8|20250020878"}));

    // A year without number is not looked at; equal dates are a one-day period.
    f->TxtAProto->setText("abcd");
    // A single space counts as no number, which is why the letters in the year raise no message
    // here.
    f->TxtNumero->setText(" ");
    f->TxtDIni->setText("05/06/2025");
    f->TxtDFine->setText("05/06/2025");
    f->CmdCerca_Click();
    EXPECT_FALSE(f->ultimaIstruzione().contains("NumProtocollo="));
    EXPECT_TRUE(f->ultimaIstruzione().contains("CONVERT(DATETIME,'2025-06-05 00:00:00', 102)"));
    // The end date is taken to the last second of its day. With both dates on 05/06 the period
    // runs from 00:00:00 to 23:59:59 and still catches OPER7's access at 10:00.
    EXPECT_TRUE(f->ultimaIstruzione().contains("CONVERT(DATETIME, '2025-06-05 23:59:59', 102)"));
    EXPECT_EQ(accessi(*f), QStringList({"OPER7|20250020879"}));
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(LogAccessi, EachCheckStopsWithItsMessageAndFocusKeepingTheGrid)
{
    auto f = apriLog();
    // Taken before the refused searches. Comparing with it after each case shows that a failed
    // check stops before the grid is touched.
    const QStringList prima = accessi(*f);
    struct Caso {
        const char *inizio, *fine, *anno, *numero, *messaggio;
        int campo; // 0 start, 1 end, 2 year
    };
    // Cases follow the fields: start, end, their order, then year and number. A date must exist in
    // the calendar, so 31/02/2025 is refused although its shape is right. A number without a year
    // is refused, and a bad number such as 12a also sends the focus to the year, not to the
    // number.
    const Caso casi[] = {
        {" ", "10/06/2025", "", "", "Indicare la data di inizio periodo di ricerca", 0},
        {"31/02/2025", "10/06/2025", "", "", "Iserire una data di formato corretto (gg/mm/aaaa).", 0},
        {"01/06/2025", "", "", "", "Indicare la data di fine periodo di ricerca", 1},
        {"01/06/2025", "ieri", "", "", "Iserire una data di formato corretto (gg/mm/aaaa).", 1},
        {"10/06/2025", "09/06/2025", "", "", "La data di fine periodo non  può essere minore della data di inizio periodo", 1},
        {"01/06/2025", "10/06/2025", "", "12", "specificare valori numerici per i campi relativi all'anno ed al numero di protocollo", 2},
        {"01/06/2025", "10/06/2025", "2025", "12a", "specificare valori numerici per i campi relativi all'anno ed al numero di protocollo", 2},
    };
    QWidget* campi[] = {f->TxtDIni, f->TxtDFine, f->TxtAProto};
    for (const Caso& c : casi) {
        // Clears the messages of the previous case, so that the exact list compared below holds
        // one message.
        test::resetScriptedUi();
        f->TxtDIni->setText(c.inizio);
        f->TxtDFine->setText(c.fine);
        f->TxtAProto->setText(c.anno);
        f->TxtNumero->setText(c.numero);
        f->CmdCerca_Click();
        EXPECT_EQ(messaggi(), QStringList({c.messaggio})) << c.inizio << " " << c.fine;
        // On a window focusWidget gives the child that last asked for the focus, even when the
        // window is not the active one, so the check does not depend on the desktop.
        EXPECT_EQ(f->focusWidget(), campi[c.campo]) << c.messaggio;
        EXPECT_EQ(accessi(*f), prima);
    }
}

TEST_F(LogAccessi, AnEmptyOrFailedReadTellsWhichAndLeavesTheGridEmpty)
{
    auto f = apriLog();
    f->TxtDIni->setText("01/01/2024");
    f->TxtDFine->setText("31/01/2024");
    f->CmdCerca_Click();
    EXPECT_EQ(messaggi(), QStringList({"Non vi sono registrazioni nel file di log che soddisfino i filtri specificati.\n"
                                       "Modificarli e riprovare."}));
    // An empty read brings the grid back to a blank state of two rows and ten columns with no
    // headings, against the eleven columns of a successful search.
    EXPECT_EQ(f->FlexAccessi->rows(), 2);
    EXPECT_EQ(f->FlexAccessi->cols(), 10);
    EXPECT_EQ(f->FlexAccessi->textMatrix(0, 0), "");

    test::resetScriptedUi();
    *rifiuta = [](int, const Variant&) { return true; };
    // This period does contain accesses, so a blank grid can come only from the refused read and
    // not from filters that match nothing.
    f->TxtDIni->setText("01/06/2025");
    f->TxtDFine->setText("10/06/2025");
    f->CmdCerca_Click();
    EXPECT_EQ(messaggi().last(), "Contattare il gestore della Procedura. Si è verificato un errore di lettura del file "
                                 "di LOG degli Accessi.");
    EXPECT_EQ(f->FlexAccessi->rows(), 2);
    EXPECT_EQ(f->FlexAccessi->textMatrix(1, 2), "");
    *rifiuta = nullptr;
}

TEST_F(LogAccessi, TheDetailPanelCarriesTheAttachmentInItsTag)
{
    auto f = apriLog();
    dettaglio(*f, 0); // the header: nothing
    EXPECT_TRUE(f->Picture1->isHidden());
    dettaglio(*f, rigaDi(*f, "OPER7"));
    EXPECT_FALSE(f->Picture1->isHidden());
    // While the panel is open, search and grid are disabled, so the row it describes cannot change
    // underneath it. Command2_Click closes the panel and enables them again.
    EXPECT_FALSE(f->CmdCerca->isEnabled());
    EXPECT_FALSE(f->FlexAccessi->isEnabled());
    EXPECT_EQ(f->TxtUser->text(), "OPER7");
    EXPECT_EQ(f->TxtPC->text(), "PC-B");
    EXPECT_EQ(f->TxtMAC->text(), "eth0 00:22");
    EXPECT_EQ(f->TxtNProt->text(), "20250020879");
    EXPECT_EQ(f->TxtAllegato->text(), "Fattura in chiaro");
    // The tag holds the attachment's identifier and file name with a bar between them.
    // CmdAllegato_Click works from it, and later tests steer the opening by writing a tag by hand.
    EXPECT_EQ(f->TxtAllegato->tag(), "5|fattura.txt");
    f->Command2_Click();
    EXPECT_TRUE(f->Picture1->isHidden());
    EXPECT_TRUE(f->CmdCerca->isEnabled());
    dettaglio(*f, rigaDi(*f, "OPER6"));
    // An access to scanned images has no attachment, so both halves are empty and the bar alone
    // remains. On such a row the same button opens the scanned document instead.
    EXPECT_EQ(f->TxtAllegato->tag(), "|");
}

TEST_F(LogAccessi, PrintsTheGridInLandscapeUnderThePeriodTitle)
{
    const QString pdf = dir.file(QStringLiteral("accessi.pdf"));
    // The function is kept by core until TearDown, after this test's locals are gone, so the path
    // is captured by copy.
    core::impostaStampanteListati([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    auto f = apriLog();
    f->CmdStampa_Click();
    QProcess p;
    // Needs the pdftotext program on the machine running the tests. Without it the text stays
    // empty and the checks below fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    // The layout option pads words with runs of spaces. They are reduced to single ones here, so
    // the title matches however it was spaced on the page.
    EXPECT_TRUE(testo.simplified().contains("Elenco Accessi nel periodo: 03/06/2025 - 10/06/2025")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("ID Accesso"));
    EXPECT_TRUE(testo.contains("PC-B"));
}

TEST_F(LogAccessi, OpensTheScannedDocumentOfAnAccessOnYearAndNumberAndRecordsTheRead)
{
    esegui("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, Immagine, Compresso) "
           "VALUES ('001', 'D', 'E', '20250020879', X'0102', 0)");
    auto f = apriLog();
    dettaglio(*f, rigaDi(*f, "OPER6"));
    QString caption, anno, numero, tipo;
    // Has to be queued before the click, because the modal window opens and closes inside
    // CmdAllegato_Click. A window of another type makes the reference cast throw, which fails the
    // test.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& v = dynamic_cast<documents::FrmVisDocu1&>(w);
        caption = v.caption();
        anno = v.txtAnno->text();
        numero = v.TxtNumero->text();
        tipo = v.TxtEU->text();
    });
    f->CmdAllegato_Click();
    EXPECT_EQ(caption, "Visualizza i Documenti Scannerizzati collegati al Protocollo 20250020879");
    EXPECT_EQ(anno, "2025");
    // The registration number is split after four characters: 20250020879 gives year 2025 and
    // number 0020879, leading zeros kept.
    EXPECT_EQ(numero, "0020879");
    EXPECT_EQ(tipo, "");
    EXPECT_FALSE(f->Picture1->isHidden());
    // No type is known, yet the person who looked is traced as by any other window.
    EXPECT_EQ(nuoviAccessi(), core::gOperatore.Codice + "|FrmVisDocu1 - Preview Immagine|001|20250020879|-");
}

TEST_F(LogAccessi, OpensPlainAndCompressedAttachmentsRecordingEachOpening)
{
    auto f = apriLog();
    QStringList anteprime;
    // Queues one look at one preview, so it is called before each click that should open a window.
    // The file is read while the preview is still open and noted as caption, file name and
    // content.
    auto guarda = [&] {
        test::scriptedUi().queueModal([&](QWidget& w) {
            auto& a = dynamic_cast<documents::FrmProtVisAllegati&>(w);
            QFile file(a.WB1->file());
            file.open(QIODevice::ReadOnly);
            anteprime << a.Label2->caption() + u'|' + QFileInfo(a.WB1->file()).fileName() + u'|' + QString::fromUtf8(file.readAll());
        });
    };
    dettaglio(*f, rigaDi(*f, "OPER7"));
    guarda();
    f->CmdAllegato_Click();
    f->Command2_Click();
    dettaglio(*f, rigaDi(*f, "OPER9"));
    // The second round opens the same compressed attachment when its extracted file may already be
    // in the work folder. It must show the same content again, and the intermediate archive must
    // be gone both times.
    for (int volta = 0; volta < 2; ++volta) {
        guarda();
        f->CmdAllegato_Click();
        EXPECT_FALSE(QFile::exists(tempOle() + "fattura2.txt.zip"));
    }
    EXPECT_EQ(anteprime, QStringList({"Dettaglio Allegato: Fattura in chiaro|fattura.txt|fattura 118",
                                      "Dettaglio Allegato: Fattura compressa|fattura2.txt|fattura compressa",
                                      "Dettaglio Allegato: Fattura compressa|fattura2.txt|fattura compressa"}));
    // Each opening is a read by a person: one row each, under this window's name.
    EXPECT_EQ(nuoviAccessi(),
              QStringList(QStringList{core::gOperatore.Codice + "|FrmLogAccessi - Preview Allegati|001|20250020879|5",
                                      core::gOperatore.Codice + "|FrmLogAccessi - Preview Allegati|001|20250020879|6",
                                      core::gOperatore.Codice + "|FrmLogAccessi - Preview Allegati|001|20250020879|6"})
                  .join(u','));
    EXPECT_TRUE(messaggi().isEmpty());

    // A stored name with folders stays inside the work folder; an identifier that is not
    // a number asks for attachment 0.
    f->TxtAllegato->setTag("8|..\\x.txt");
    guarda();
    f->CmdAllegato_Click();
    EXPECT_TRUE(QFile::exists(tempOle() + "x.txt"));
    // This is where the stored name would lead if its folder step were followed, one level above
    // the work folder.
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.txt"));
    f->TxtAllegato->setTag("abc|y.txt");
    // No preview is queued here: "abc" is read as 0, no seeded attachment has that identifier, and
    // the click ends in a message.
    f->CmdAllegato_Click();
    EXPECT_EQ(messaggi(), QStringList({"Allegato non presente in archivio"}));
    test::scriptedUi().reset();
}

TEST_F(LogAccessi, APrivateRegistrationsAttachmentIsRefusedWithoutThePrivacyRight)
{
    // The operator is set before the window opens. OPER7 without the privacy right asks for
    // attachment 7, which belongs to registration 20250020878.
    core::gOperatore.Codice = "OPER7";
    core::gOperatore.AbilPrivacy = "N";
    auto f = apriLog();
    dettaglio(*f, rigaDi(*f, "OPER8"));
    ASSERT_EQ(f->TxtAllegato->tag(), "7|riservato.txt");
    f->CmdAllegato_Click();
    EXPECT_EQ(messaggi(), QStringList({"Utente non abilitato a visualizzare il documento. Protocollo soggetto a privacy."}));
    EXPECT_TRUE(test::scriptedUi().modals().empty());
    // The refusal comes before any copy reaches the disk, so the content is not left in the work
    // folder either.
    EXPECT_FALSE(QFile::exists(tempOle() + "riservato.txt"));
}

// A server that refuses every read, with its reason.
class ServerRifiutante : public automation::Object {
protected:
    // Gives the same reply whatever the method called: a list with a code and the reason. The
    // window shows the reason after its own prefix.
    Variant call(const Variant&, Variant&) override { return Variant::list({2, QStringLiteral("Accesso negato dal server")}); }
};

TEST_F(LogAccessi, ARefusedReadIsToldInTheServersWords)
{
    const QString progId = QStringLiteral("Test.ImmaginiRifiutante");
    automation::ScopedFactory rifiuta{progId, [] { return std::make_shared<ServerRifiutante>(); }};
    // Replaces the server chosen in SetUp and must come before the click that reads the
    // attachment. TearDown clears it.
    core::gSrvImmagini = {nullptr, progId};
    auto f = apriLog();
    dettaglio(*f, rigaDi(*f, "OPER7"));
    f->CmdAllegato_Click();
    EXPECT_EQ(messaggi(), QStringList{"Server Ole, Errore in lettura protocollo Accesso negato dal server"});
    EXPECT_TRUE(test::scriptedUi().modals().empty());
}

// Pictures for a person to look at (VELMO_SCREENSHOT_DIR keeps them).
TEST_F(LogAccessi, Pictures)
{
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    // Without the variable the pictures go to the test's own folder.
    const QString cartella = env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env);
    auto f = apriLog();
    f->resize(1100, 700);
    EXPECT_TRUE(ui::saveScreenshot(*f, cartella + "/frmlogaccessi.png"));
    dettaglio(*f, rigaDi(*f, "OPER9"));
    EXPECT_TRUE(ui::saveScreenshot(*f, cartella + "/frmlogaccessi_dettaglio.png"));
    // Becomes true only inside the queued window, so the final check also fails when no preview
    // opens.
    bool salvata = false;
    test::scriptedUi().queueModal([&](QWidget& w) {
        w.resize(800, 500);
        salvata = ui::saveScreenshot(w, cartella + "/frmlogaccessi_allegato.png");
    });
    f->CmdAllegato_Click();
    EXPECT_TRUE(salvata);
}

} // namespace test_logaccessi
