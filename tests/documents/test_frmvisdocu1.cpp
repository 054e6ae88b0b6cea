// The scanned-document viewer against the real image and generic data servers: loading
// with its privacy check and outcomes, paging, zoom, the print range, the save and the
// staged file's life.

#include "documents/documenti_fixture.h"

#include "documents/frmvisdocu1.h"
#include "documents/letturadocumenti.h"
#include "documents/registrazioni.h"

#include <QApplication>
#include <QFileDialog>

using namespace velmo;
using namespace velmo::documents;
using namespace velmo::test;

namespace frmvisdocu1_test {

// Holds at most one current viewer plus the sample image. A test works through the reference that
// `apri` returns, and that reference dies when `apri` is called again or the fixture is torn down,
// so finish with one viewer before opening the next.
class Visore : public DocumentiFixture {
protected:
    void SetUp() override
    {
        DocumentiFixture::SetUp();
        // The three pages differ in size so that a shown or printed size tells which page it is:
        // 110 x 150, 120 x 160 and 130 x 170, as the expectations in the tests work out.
        tiff3 = tiffDiProva(work.path(), 3);
        // A fatal failure here makes the test framework skip the test body, so no test goes on to
        // compare against empty bytes. TearDown still runs.
        ASSERT_FALSE(tiff3.isEmpty());
    }
    void TearDown() override
    {
        // The viewer goes first, while what the base fixture set up is still in place. Member
        // destruction alone would come after the base TearDown.
        visore.reset();
        DocumentiFixture::TearDown();
    }

    // The viewer as a caller opens it; activated as its modal show activates it.
    FrmVisDocu1& apri(const QString& numero, const QString& tipo = QStringLiteral("E"), bool emergenza = false,
                      const QString& area = {})
    {
        // Everything the load depends on (emergency flag, area, year, number, type) is filled in
        // before the window is activated, because activation is what starts the load. A value set
        // after that would come too late. The previous viewer, if there is one, is destroyed by
        // this assignment once the new one is built.
        visore = ui::makeForm<FrmVisDocu1>();
        visore->RegistrazioneEmergenza = emergenza;
        if (!area.isEmpty())
            visore->setTag(area);
        visore->setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + numero);
        // The number is cut as the window's two boxes expect it: 20260000003 becomes year 2026 and
        // number 0000003.
        visore->txtAnno->setText(numero.left(4));
        visore->TxtNumero->setText(numero.mid(4, 7));
        visore->TxtEU->setText(tipo);
        visore->show();
        visore->activateWindow();
        QApplication::processEvents();
        // Called directly so that the load does not depend on the platform delivering window
        // activation. If the event did arrive, the second call does no harm, since the viewer
        // loads on its first activation only. On return the window may already be unloaded, which
        // tests check with `isUnloaded`.
        visore->activate();
        return *visore;
    }
    QString staged(const QString& numero) const
    {
        // For 20260000003 this gives visualizza/001D20260000003.tif. The 001 is the area logged
        // for a viewer opened without a tag, so the helper does not fit a viewer opened on another
        // area.
        return tempOle() + QStringLiteral("visualizza/001D") + numero + QStringLiteral(".tif");
    }
    static QString fuoco()
    {
        // With no focused widget this gives an empty string, so a comparison fails cleanly instead
        // of following a null pointer.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    static QStringList voci(const ui::ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i);
        return out;
    }

    // Owns the window even after it has unloaded itself, which is why tests can still ask a closed
    // viewer for `isUnloaded`.
    std::unique_ptr<FrmVisDocu1> visore;
    QByteArray tiff3;
};

} // namespace frmvisdocu1_test

using namespace frmvisdocu1_test;

TEST_F(Visore, AMultiPageImageIsStagedAndShownFromItsFirstPageAtHalfSize)
{
    immagine(QStringLiteral("20260000003"), tiff3);
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    // Compared byte for byte: an unzipped image must reach the folder unchanged, not re-encoded.
    EXPECT_EQ(readFile(staged(QStringLiteral("20260000003"))), tiff3);
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("3"));
    EXPECT_EQ(voci(*f.Combo1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(f.Combo1->listIndex(), 0);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 1"));
    EXPECT_TRUE(f.Bottone(1)->isEnabled());
    EXPECT_TRUE(f.Bottone(2)->isEnabled());
    EXPECT_TRUE(f.Bottone(3)->isEnabled());
    EXPECT_EQ(f.TextI->text(), QStringLiteral("1"));
    EXPECT_EQ(f.TextF->text(), QStringLiteral("3"));
    EXPECT_EQ(f.ImgEdit1->zoom(), 50);
    EXPECT_EQ(f.ImgEdit1->shownSize(), QSize(55, 75)); // page 1 is 110 x 150
    EXPECT_FALSE(f.Label7->isVisible());
    EXPECT_EQ(f.caption(), QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo 20260000003"));

    // The read left its access record.
    EXPECT_EQ(valore("SELECT Utente || '|' || NomeComputer || '|' || Funzione || '|' || Ente || '|' || NumProtocollo "
                     "|| '|' || coalesce(IDAllegato, '-') FROM Log_ACCESSI_PROTO"),
              QStringLiteral("OPER7|PC01|FrmVisDocu1 - Preview Immagine|001|20260000003|-"));
    // Checked just for being filled, since its value depends on the machine running the test.
    EXPECT_FALSE(valore("SELECT MacAddress FROM Log_ACCESSI_PROTO").isEmpty());

    // A later activation (back from a message box) does not load again.
    execSql(protocollo, "DELETE FROM Tab_Immagini");
    // The stored image has just been deleted, so a second read would find nothing. The page count
    // staying at 3 shows that the first load is still in use.
    f.activate();
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("3"));

    // Closing deletes the staged image.
    f.Bottone_Click(0);
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_FALSE(QFile::exists(staged(QStringLiteral("20260000003"))));
}

TEST_F(Visore, AZippedImageIsExtractedAndItsArchiveDeleted)
{
    // The entry's name lacks the D that the staged name carries, so passing needs the extracted
    // file to end up under the viewer's own name, whatever the archive calls it.
    immagine(QStringLiteral("20260000003"), zip(QStringLiteral("00120260000003.tif"), tiff3), QStringLiteral("1"));
    // Bytes an earlier opening left behind are never shown, and the scanning window's work
    // file of the same registration is left alone.
    QDir().mkpath(tempOle() + QStringLiteral("visualizza"));
    // Same file name as the staged image but one folder higher. This file would be overwritten or
    // deleted if the viewer staged its copy directly in the temporary folder.
    writeFile(tempOle() + QStringLiteral("001D20260000003.tif"), "lavoro della scansione");
    writeFile(staged(QStringLiteral("20260000003")), "vecchio");
    writeFile(staged(QStringLiteral("20260000003")) + QStringLiteral(".zip"), "vecchio");
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(readFile(staged(QStringLiteral("20260000003"))), tiff3);
    EXPECT_FALSE(QFile::exists(staged(QStringLiteral("20260000003")) + QStringLiteral(".zip")));
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("3"));
    f.close();
    EXPECT_FALSE(QFile::exists(staged(QStringLiteral("20260000003"))));
    EXPECT_EQ(readFile(tempOle() + QStringLiteral("001D20260000003.tif")), QByteArray("lavoro della scansione"));

    // Zipped under another registration's name (an emergency image copied under its
    // general number): shown all the same, nothing else left in the folder.
    immagine(QStringLiteral("20260000005"), zip(QStringLiteral("99920260000012.tif"), tiff3), QStringLiteral("1"));
    FrmVisDocu1& g = apri(QStringLiteral("20260000005"));
    EXPECT_EQ(readFile(staged(QStringLiteral("20260000005"))), tiff3);
    EXPECT_EQ(g.TxtNpag->text(), QStringLiteral("3"));
    // Listing the whole folder, rather than testing for one path, also catches an entry left under
    // its archive name 99920260000012.tif and a leftover .zip.
    EXPECT_EQ(QDir(tempOle() + QStringLiteral("visualizza")).entryList(QDir::Files),
              QStringList{QFileInfo(staged(QStringLiteral("20260000005"))).fileName()});
    g.close();
}

TEST_F(Visore, ADamagedArchiveClosesTheWindowWithItsMessage)
{
    // The bytes open with the signature of a zip entry but hold no usable one, so the failure
    // comes from unpacking. The space after \x04 also ends the hex escape.
    immagine(QStringLiteral("20260000003"), "PK\x03\x04 non e' un archivio", QStringLiteral("1"));
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
    ASSERT_EQ(ui.messageTexts().size(), 1);
    // Only the start is compared, because the window may add the detail of the failure after it.
    EXPECT_TRUE(ui.messageTexts().at(0).startsWith(MsgDecompressione));
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_FALSE(QFile::exists(staged(QStringLiteral("20260000003")) + QStringLiteral(".zip")));
}

TEST_F(Visore, ThePrivacyCheckAndTheReadDecideWhetherTheWindowStays)
{
    immagine(QStringLiteral("20260000003"), tiff3);
    immagine(QStringLiteral("20260000004"), tiff3);
    immagine(QStringLiteral("20260000005"), tiff3);
    immagine(QStringLiteral("20260000003"), tiff3, QStringLiteral("0"), QStringLiteral("D"), QStringLiteral("002"));
    // `stato` is the first element returned by the load: 0 for an image loaded, 2222 for a privacy
    // refusal, 2223 for a number the register lacks, 004 for no image. Number 20260000099 shows
    // the order of the steps: with the right set to N it stops at the register with 2223, with S
    // it gets as far as the read and gives 004.
    struct Caso {
        const char* nome;
        const char* privacy;
        QString numero;
        QString area;
        QString stato;
        QStringList messaggi;
    } casi[] = {
        {"public registration", "N", "20260000003", {}, "0", {}},
        {"private, registered by another operator", "N", "20260000004", {}, "2222", {MsgProtocolloPrivacy}},
        {"private, registered by this operator", "N", "20260000005", {}, "0", {}},
        {"private, operator with the right", "S", "20260000004", {}, "0", {}},
        {"private, operator with an empty right", "", "20260000004", {}, "0", {}},
        {"number not in the register", "N", "20260000099", {}, "2223", {MsgErroreAbilitazioni}},
        {"no image of an operator with the right", "S", "20260000099", {}, "004",
         {QStringLiteral("Nessun documento scannerizzato per il protocollo richiesto")}},
        {"private in the tag's area", "N", "20260000003", "002", "2222", {MsgProtocolloPrivacy}},
        {"the tag's area, operator with the right", "S", "20260000003", "002", "0", {}},
        {"a public incoming and a private outgoing of one number", "N", "20260000006", {}, "2222", {MsgProtocolloPrivacy}},
    };
    // One number with two register rows, both by an operator other than the current one. The
    // viewer is opened for the public E row and must still be refused because of the private U
    // row, so the check may not be narrowed to the requested type.
    execSql(protocollo, "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_SoggPrivacy, "
                        "Tab_CodiceOpeReg) VALUES ('001', 'E', '20260000006', 'N', 'OPER8'), "
                        "('001', 'U', '20260000006', 'S', 'OPER8')");
    immagine(QStringLiteral("20260000006"), tiff3);
    // The order of the cases matters: the access log is compared afterwards as one joined string.
    // The five cases ending in 0 leave its five entries, and the five others must add none.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        core::gOperatore.AbilPrivacy = QString::fromLatin1(c.privacy);
        visore = ui::makeForm<FrmVisDocu1>();
        if (!c.area.isEmpty())
            visore->setTag(c.area);
        visore->txtAnno->setText(c.numero.left(4));
        visore->TxtNumero->setText(c.numero.mid(4));
        visore->TxtEU->setText(QStringLiteral("E"));
        // The load is called without showing the window, so its status can be read directly.
        // Through `apri` a refusal would be visible only as a closed window and a message.
        const Variant r = visore->Carica_Documento();
        EXPECT_EQ(r.at(0).text(), c.stato);
        EXPECT_EQ(ui.messageTexts(), c.messaggi);
        visore->Unload();
    }
    // Only the reads that found an image were recorded, each under its area.
    EXPECT_EQ(valore("SELECT group_concat(Ente || NumProtocollo, ',') FROM Log_ACCESSI_PROTO"),
              QStringLiteral("00120260000003,00120260000005,00120260000004,00120260000004,00220260000003"));

    // A refusal at activation closes the window.
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    // The last case of the loop ended with this same privacy message. Without the reset, the
    // comparison below would find it twice.
    resetScriptedUi();
    EXPECT_TRUE(apri(QStringLiteral("20260000004")).isUnloaded());
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgProtocolloPrivacy});
    EXPECT_FALSE(QFile::exists(staged(QStringLiteral("20260000004"))));
}

TEST_F(Visore, AReadWithoutTypeIsRecordedAllTheSameAndTheEmergencyReadAsksForEmergencyRows)
{
    immagine(QStringLiteral("20260000003"), tiff3);
    // The last argument marks the row as an emergency one, and this number has no other image. The
    // viewer opened below with the emergency flag therefore has to ask for that kind of row to
    // find it.
    immagine(QStringLiteral("20260000005"), tiffDiProva(work.path(), 1), QStringLiteral("0"), QStringLiteral("E"));
    // The access log opens the viewer without a type: the person reading is traced as any other.
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"), QString());
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("3"));
    EXPECT_EQ(valore("SELECT Utente || '|' || Funzione || '|' || Ente || '|' || NumProtocollo FROM Log_ACCESSI_PROTO"),
              QStringLiteral("OPER7|FrmVisDocu1 - Preview Immagine|001|20260000003"));
    f.Unload();

    FrmVisDocu1& e = apri(QStringLiteral("20260000005"), QStringLiteral("E"), true);
    EXPECT_FALSE(e.isUnloaded());
    EXPECT_TRUE(e.caption().endsWith(QStringLiteral("20260000005/E")));
    EXPECT_TRUE(e.Label7->isVisible());
    // A one-page document: no paging, the print range 1 to 1.
    EXPECT_EQ(e.TxtNpag->text(), QStringLiteral("1"));
    EXPECT_FALSE(e.Bottone(1)->isEnabled());
    EXPECT_FALSE(e.Bottone(2)->isEnabled());
    // The two boxes joined: "1" and "1" give "11", not page eleven.
    EXPECT_EQ(e.TextI->text() + e.TextF->text(), QStringLiteral("11"));
}

TEST_F(Visore, AnEmptyOrDamagedImageKeepsTheWindowOpenWithoutCrashing)
{
    // `stampa` tells whether printing is offered: not for zero or one byte, but yes for longer
    // data even when it cannot be decoded. The damaged sample passes its length, 26, because it
    // has a zero byte after "II*" at which a plain C string would end.
    struct Caso {
        const char* nome;
        QByteArray dati;
        bool stampa;
    } casi[] = {{"empty", QByteArray(), false},
                {"one byte", QByteArray("I"), false},
                {"damaged", QByteArray("II*\0 questo non e' un tiff", 26), true},
                {"truncated", tiff3.left(tiff3.size() / 3), true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        execSql(protocollo, "DELETE FROM Tab_Immagini");
        immagine(QStringLiteral("20260000003"), c.dati);
        FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
        EXPECT_FALSE(f.isUnloaded());
        EXPECT_EQ(f.Bottone(3)->isEnabled(), c.stampa);
        // The handlers are called directly, so they run even where the button is disabled and have
        // to cope by themselves with an image that has no usable page.
        for (int i : {1, 2, 3})
            f.Bottone_Click(i);
        f.Combo3->setText(QStringLiteral("200%"));
        // Two calls, one to expand and one to compress again, so both layouts are tried on the bad
        // image.
        f.Command1_Click();
        f.Command1_Click();
        f.Unload();
        EXPECT_FALSE(QFile::exists(staged(QStringLiteral("20260000003"))));
    }
}

TEST_F(Visore, AnImageThatCannotBeStagedOrUnpackedIsToldAndClosesTheWindow)
{
    // The empty archive is a zip end record alone: 4 signature bytes and 18 zeros, 22 in all. It
    // opens as a valid archive with no entries, which gives a different message from a damaged
    // one.
    struct Caso {
        const char* nome;
        QByteArray dati;
        const char* compresso;
        bool cartellaBloccata; // a file where the viewer's staging folder should be
        QString messaggio;
    } casi[] = {
        {"an unwritable staging folder", tiff3, "0", true,
         MsgScritturaStaging + QDir::toNativeSeparators(QDir::cleanPath(tempOle() + QStringLiteral("visualizza")))},
        {"an empty archive", QByteArray("PK\x05\x06") + QByteArray(18, '\0'), "1", false,
         MsgDecompressione + MsgArchivioSenzaImmagine},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        execSql(protocollo, "DELETE FROM Tab_Immagini");
        immagine(QStringLiteral("20260000003"), c.dati, QString::fromLatin1(c.compresso));
        // Clears what the previous case left, above all the plain file named visualizza, which
        // would otherwise block the folder for the next case too.
        QDir(tempOle()).removeRecursively();
        if (c.cartellaBloccata) {
            QDir().mkpath(tempOle());
            // A file holding the folder's name makes creating the folder fail even for a user whom
            // permissions would not stop.
            writeFile(tempOle() + QStringLiteral("visualizza"), "non una cartella");
        }
        FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
        EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
        EXPECT_TRUE(f.isUnloaded());
        EXPECT_FALSE(QFileInfo(staged(QStringLiteral("20260000003"))).isFile());
    }
}

TEST_F(Visore, PagesZoomAndTheExpandedView)
{
    immagine(QStringLiteral("20260000003"), tiff3);
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
    f.Bottone_Click(1);
    EXPECT_EQ(f.ImgEdit1->page(), 1) << "nothing before the first page";
    f.Bottone_Click(2);
    f.Bottone_Click(2);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 3"));
    // Page 3 is 130 x 170, halved to 65 x 85: the zoom carries over from page to page.
    EXPECT_EQ(f.ImgEdit1->shownSize(), QSize(65, 85));
    f.Bottone_Click(2);
    EXPECT_EQ(f.ImgEdit1->page(), 3) << "nothing after the last page";
    f.Bottone_Click(1);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 2"));

    // Setting the text is enough to apply the zoom, percent sign included. Page 2 is 120 x 160, so
    // 200% gives 240 x 320.
    f.Combo3->setText(QStringLiteral("200%"));
    EXPECT_EQ(f.ImgEdit1->zoom(), 200);
    EXPECT_EQ(f.ImgEdit1->shownSize(), QSize(240, 320));

    f.Command1_Click();
    EXPECT_EQ(f.Command1->caption(), QStringLiteral("Comprimi"));
    EXPECT_TRUE(f.Combo1->isVisible());
    EXPECT_TRUE(f.Label8->isVisible());
    // List positions count from 0 and pages from 1, so page 2 is position 1, and choosing position
    // 2 below shows page 3.
    EXPECT_EQ(f.Combo1->listIndex(), 1);
    EXPECT_EQ(f.ImgEdit1->width(), 720);
    f.Combo1->setListIndex(2);
    EXPECT_EQ(f.ImgEdit1->page(), 3);
    f.Command1_Click();
    EXPECT_EQ(f.Command1->caption(), QStringLiteral("Espandi"));
    EXPECT_FALSE(f.Combo1->isVisible());
    EXPECT_EQ(f.ImgEdit1->width(), 489);
    EXPECT_EQ(f.ImgEdit1->page(), 3) << "the page chosen while expanded stays";
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 2")) << "the page selector leaves the label";
    EXPECT_EQ(f.ImgEdit1->zoom(), 200);
}

TEST_F(Visore, ThePrintRangeIsCheckedThenEachPagePrintedScaledToItsOwnPage)
{
    immagine(QStringLiteral("20260000003"), tiff3);
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
    // `finale` is what the last-page box holds after the attempt, showing that a refused range is
    // not rewritten. In the third case 5 is beyond the 3 pages and also after the last page; the
    // message expected is the one about the total, so that check has to come first.
    struct Caso {
        const char* nome;
        QString da, a;
        QString messaggio;
        QString fuoco;
        QString finale;
    } casi[] = {
        {"letters in the first page", "a", "3", MsgValoreNumerico, "TextI", "3"},
        {"letters in the last page", "1", "", MsgValoreNumerico, "TextF", ""},
        {"first page beyond the document", "5", "3", MsgPartenzaOltreTotale, "TextI", "3"},
        {"first page after the last", "3", "2", MsgPartenzaOltreFinale, "TextF", "2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        f.TextI->setText(c.da);
        f.TextF->setText(c.a);
        f.Bottone_Click(3);
        EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
        EXPECT_EQ(fuoco(), c.fuoco);
        EXPECT_EQ(f.TextF->text(), c.finale);
        // A refused range must stop before printing starts, so no output file may appear.
        EXPECT_FALSE(QFile::exists(pdf));
    }

    resetScriptedUi();
    f.TextI->setText(QStringLiteral("2"));
    // A last page beyond the document is no error: 9 is lowered to 3 and the box shows it, so the
    // range printed is 2 to 3.
    f.TextF->setText(QStringLiteral("9"));
    f.Bottone_Click(3);
    EXPECT_TRUE(ui.messageTexts().isEmpty());
    EXPECT_EQ(f.TextF->text(), QStringLiteral("3"));
    // Pages 2 and 3, one on each printed page.
    EXPECT_EQ(immaginiStampate(), (QStringList{"1:120x160", "2:130x170"}));
}

TEST_F(Visore, SaveProposesTheRegistrationsNameAndRemembersTheFolder)
{
    immagine(QStringLiteral("20260000003"), tiff3);
    FrmVisDocu1& f = apri(QStringLiteral("20260000003"));
    // The target folder has to exist beforehand for the dialog to accept a file in it.
    QDir().mkpath(work.path() + QStringLiteral("archivio"));
    QString proposto, cartella;
    const auto salvaCome = [&](const QString& file) {
        // Queued before the click, because the click does not return until the dialog closes.
        // `file` is captured by value to outlive this call's parameter, while the two results are
        // written to the test's own variables.
        ui.queueModal([&, file](QWidget& w) {
            // Casting to a reference throws if another kind of window opens, so a wrong dialog
            // fails the test.
            auto& d = dynamic_cast<QFileDialog&>(w);
            // The proposal is read before `selectFile` replaces it with the test's own choice.
            proposto = QFileInfo(d.selectedFiles().value(0)).fileName();
            cartella = d.directory().absolutePath();
            if (file.isEmpty()) {
                QMetaObject::invokeMethod(&d, "reject");
                return;
            }
            d.selectFile(file);
            // Invoked by name because `accept` is protected in QFileDialog, while the meta-object
            // can still reach it as a slot.
            QMetaObject::invokeMethod(&d, "accept");
        });
        f.Bottone_Click(4);
    };
    salvaCome(work.path() + QStringLiteral("archivio/copia.tif"));
    EXPECT_EQ(proposto, QStringLiteral("Prot_2026-0000003.tif"));
    EXPECT_EQ(cartella, QDir(velmo::system::documentsFolder()).absolutePath()) << "proposed in the documents";
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgRegistrazioneEffettuata});
    EXPECT_EQ(readFile(work.path() + QStringLiteral("archivio/copia.tif")), tiff3);

    resetScriptedUi();
    salvaCome(QString());
    // The folder comes from the save just accepted, so this second call depends on the first.
    EXPECT_EQ(cartella, QDir(work.path() + QStringLiteral("archivio")).absolutePath());
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << "a cancelled save says nothing";
}
