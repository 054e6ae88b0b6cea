// The attachments window against the real image and generic data servers: the list and
// the caller tags, add (zipped and not), delete of the ticked rows, open with its access
// record and privacy check, hostile file names staged inside tempOle, and the files
// closing removes.

#include "documents/documenti_fixture.h"

#include "documents/frmprotallegati.h"
#include "documents/frmprotvisallegati.h"
#include "documents/letturadocumenti.h"
#include "documents/registrazioni.h"

#include "core/gestionedb.h"
#include "core/updatetabella.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileDialog>
#include <QKeyEvent>
#include <QUrl>

using namespace velmo;
using namespace velmo::documents;
using namespace velmo::test;

namespace frmprotallegati_test {

// The window under test lives in finestra, and apri puts a new one there each time, destroying the
// one before: a reference from an earlier apri must not be used after the next call.
class Allegati : public DocumentiFixture {
protected:
    void SetUp() override
    {
        DocumentiFixture::SetUp();
        registraFormDocumenti();
        core::gConfig.Compresso = 0;
    }
    void TearDown() override
    {
        // The window goes before the base resets the operator, the server records and the program
        // folder; left to the destructor it would be destroyed after them.
        finestra.reset();
        DocumentiFixture::TearDown();
    }

    // An attachment row straight into the database.
    void allegato(const QString& numero, const QString& descrizione, const QString& nome, const QByteArray& dati,
                  const QString& compresso = QStringLiteral("0"), const QString& ente = QStringLiteral("001"))
    {
        // A null description or name is stored as NULL, an empty one as an empty string. The type
        // is 'pdf' for every row written here, which is why a .txt name is listed with pdf too.
        // Ids are left to the table, so a test's first row is 1, the next 2.
        execSql(protocollo,
                QStringLiteral("INSERT INTO Tab_Allegati (num_ProtocolloGenerale, num_ProtocolloProvvisorio, Cod_ente, "
                               "Descrizione_allegato, nome_allegato, tipo_doc_allegato, allegato, Compresso) VALUES "
                               "('%1', '', '%2', %3, %4, 'pdf', X'%5', '%6')")
                    .arg(numero, ente, descrizione.isNull() ? QStringLiteral("NULL") : u'\'' + descrizione + u'\'',
                         nome.isNull() ? QStringLiteral("NULL") : u'\'' + QString(nome).replace(u'\'', QStringLiteral("''")) + u'\'',
                         QString::fromLatin1(dati.toHex()), compresso));
    }

    FrmProtAllegati& apri(const QString& numero, const QString& chiamante, const QString& area = {})
    {
        finestra = ui::makeForm<FrmProtAllegati>();
        finestra->lblnumprot->setText(numero);
        finestra->TxtForm->setText(chiamante);
        // Without an area the tag stays unset and the list is that of the operator's own area, 001
        // here.
        if (!area.isEmpty())
            finestra->setTag(area);
        finestra->show();
        finestra->activate();
        return *finestra;
    }
    static QStringList righe(const FrmProtAllegati& f)
    {
        // List items count from 1. A row reads description, name, id and type, as in
        // "Lettera|lettera.pdf|1|pdf".
        QStringList out;
        const ui::ListItems& l = f.LWallegati->listItems();
        for (int i = 1; i <= l.count(); ++i) {
            const ui::ListItem* it = l.item(i);
            out << it->text() + u'|' + it->subItem(1) + u'|' + it->subItem(2) + u'|' + it->subItem(3);
        }
        return out;
    }
    // Opens row i (from 1) and answers what the preview was given.
    QString anteprima(FrmProtAllegati& f, int i)
    {
        f.LWallegati->setSelectedItem(f.LWallegati->listItems().item(i));
        // Stays empty when no preview opens, since the queued step that fills it runs on the
        // preview window; an empty answer thus means that nothing was shown. tipo is set in the
        // same step and keeps its earlier value otherwise, so it counts only after an answer that
        // is not empty.
        QString file;
        ui.queueModal([&](QWidget& w) {
            auto& p = dynamic_cast<FrmProtVisAllegati&>(w);
            file = p.WB1->file() + u'|' + p.Label2->caption();
            tipo = p.WB1->tipo();
        });
        f.LWallegati_DblClick();
        return file;
    }
    // Every file below tempOle, relative to it.
    QStringList inTempOle() const
    {
        QStringList out;
        QDirIterator it(tempOle(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next().mid(tempOle().size());
        out.sort();
        return out;
    }

    std::unique_ptr<FrmProtAllegati> finestra;
    VisoreAllegato::Tipo tipo = VisoreAllegato::Tipo::Nessuno;
};

} // namespace frmprotallegati_test

using namespace frmprotallegati_test;

TEST_F(Allegati, TheCallerTagDecidesWhatAnEmptyOrFullListAllows)
{
    // An unknown or empty caller gets what FRMPROTO gets: the window stays open on an empty list
    // and allows changes. FRMITER is the mixed case, closing on an empty list but allowing changes
    // to a full one.
    struct Caso {
        const char* tag;
        bool chiudeSeVuoto;
        bool modificabile;
    } casi[] = {{"FRMPROTO", false, true},        {"FRMPROTO2", false, true},     {"FRMRIEPFASCICOLI", false, true},
                {"", false, true},                {"ALTRO", false, true},         {"FRMITER", true, true},
                {"FRMFILTRORPROT", true, false},  {"FRMINCARICO", true, false},   {"FRMARCHIVIATI", true, false},
                {"FRMPROTPRECED", true, false},   {"FRMSTORICORPROT", true, false}, {"frmproto", false, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tag);
        resetScriptedUi();
        FrmProtAllegati& vuota = apri(QStringLiteral("20260000003"), QString::fromLatin1(c.tag));
        EXPECT_EQ(vuota.isUnloaded(), c.chiudeSeVuoto);
        EXPECT_EQ(ui.messageTexts(), c.chiudeSeVuoto ? QStringList{MsgNessunAllegato} : QStringList{});
        if (!vuota.isUnloaded()) {
            EXPECT_EQ(vuota.CmdAggiungi->isVisible(), c.modificabile);
            EXPECT_EQ(vuota.cbcanc->isVisible(), c.modificabile);
        }
    }
    allegato(QStringLiteral("20260000003"), QStringLiteral("Lettera"), QStringLiteral("lettera.pdf"), "%PDF");
    allegato(QStringLiteral("20260000003"), QString(), QStringLiteral("senza descrizione.txt"), "testo");
    // Same number in area 002: it takes id 3 and must stay out of the lists opened below for area
    // 001.
    allegato(QStringLiteral("20260000003"), QStringLiteral("Altra area"), QStringLiteral("x.pdf"), "x",
             QStringLiteral("0"), QStringLiteral("002"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tag);
        resetScriptedUi();
        FrmProtAllegati& f = apri(QStringLiteral("20260000003"), QString::fromLatin1(c.tag));
        EXPECT_FALSE(f.isUnloaded());
        // The second row has no description, so its name stands in both columns.
        EXPECT_EQ(righe(f), (QStringList{"Lettera|lettera.pdf|1|pdf", "senza descrizione.txt|senza descrizione.txt|2|pdf"}));
        EXPECT_EQ(f.LWallegati->listItems().item(1)->key(), QStringLiteral("k0"));
        EXPECT_EQ(f.CmdAggiungi->isVisible(), c.modificabile);
        EXPECT_EQ(f.cbcanc->isVisible(), c.modificabile);
    }
    // The tag's area lists that area's attachments.
    EXPECT_EQ(righe(apri(QStringLiteral("20260000003"), QStringLiteral("FRMSTORICORPROT"), QStringLiteral("002"))),
              QStringList{"Altra area|x.pdf|3|pdf"});
}

TEST_F(Allegati, AnAttachmentIsAddedPlainOrZippedAndOpenedBackWhole)
{
    const QByteArray contenuto = pdfDiProva();
    writeFile(work.file(QStringLiteral("origine/Relazione tecnica finale.pdf")), contenuto);
    // Both rounds add to the same database, so the setting also predicts the result: with 0 the
    // list has one row, id 1, and with 1 it has two, the new one with id 2.
    for (int compresso : {0, 1}) {
        SCOPED_TRACE(compresso);
        core::gConfig.Compresso = static_cast<int16_t>(compresso);
        resetScriptedUi();
        FrmProtAllegati& f = apri(QStringLiteral("20260000003"), QStringLiteral("FRMPROTO"));
        f.CmdAggiungi_Click();
        EXPECT_TRUE(f.Picture1->isVisible());
        EXPECT_FALSE(f.cbannulla->isEnabled());
        // The blanks around the text are not stored: the row below reads Relazione.
        f.TxtDescr->setText(QStringLiteral("  Relazione  "));
        f.TxtFile->setText(work.file(QStringLiteral("origine/Relazione tecnica finale.pdf")));
        // With the description and the path filled in, this click stores the row, closes the entry
        // panel Picture1 and enables cbannulla again, which was disabled while the panel was open.
        f.cbbrowse_Click();
        EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_FALSE(f.Picture1->isVisible());
        EXPECT_TRUE(f.cbannulla->isEnabled());
        ASSERT_EQ(f.LWallegati->listItems().count(), compresso + 1);
        const int id = compresso + 1;
        EXPECT_EQ(righe(f).last(), QStringLiteral("Relazione|Relazione tecnica finale.pdf|%1|pdf").arg(id));
        // In SQL a NULL makes the whole concatenation NULL, so the expected 0|001|| also shows
        // that the provisional number is stored as an empty string.
        EXPECT_EQ(valore(QStringLiteral("SELECT Compresso || '|' || Cod_ente || '|' || num_ProtocolloProvvisorio || '|' "
                                        "FROM Tab_Allegati WHERE Id_allegato=%1").arg(id)),
                  QStringLiteral("%1|001||").arg(compresso));
        // 504B is "PK", the start of a zip archive. The count is therefore 0 for the plain PDF and
        // 1 for the zipped one, the same as the setting.
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_Allegati WHERE Id_allegato=" + QString::number(id)
                        + " AND substr(allegato, 1, 2) = X'504B'"), compresso) << "zipped only with COMPRESSO 1";
        EXPECT_FALSE(QFile::exists(tempOle() + QStringLiteral("All_OPER7.zip")));

        // Opened: staged whole, in the preview, with its access record.
        const QString aperto = anteprima(f, id);
        EXPECT_EQ(aperto.section(u'|', 1), QStringLiteral("Dettaglio Allegato: Relazione"));
        EXPECT_EQ(readFile(aperto.section(u'|', 0, 0)), contenuto);
        EXPECT_TRUE(aperto.startsWith(tempOle()));
        EXPECT_EQ(tipo, VisoreAllegato::Tipo::Pdf);
        // Newest record first, so the second round reads its own and not that of the first.
        EXPECT_EQ(valore(QStringLiteral("SELECT Utente || '|' || Funzione || '|' || Ente || '|' || NumProtocollo || '|' "
                                        "|| IDAllegato FROM Log_ACCESSI_PROTO ORDER BY ID DESC")),
                  QStringLiteral("OPER7|frmProtAllegati - Preview Allegati|001|20260000003|%1").arg(id));
        f.cbannulla_Click();
        EXPECT_TRUE(inTempOle().isEmpty()) << inTempOle().join(u',').toStdString();
    }
    EXPECT_TRUE(QFile::exists(work.file(QStringLiteral("origine/Relazione tecnica finale.pdf")))) << "the chosen file stays";
}

TEST_F(Allegati, TheEntryIsCheckedBeforeAnythingIsStored)
{
    FrmProtAllegati& f = apri(QStringLiteral("20260000003"), QStringLiteral("FRMPROTO"));
    f.CmdAggiungi_Click();
    f.TxtDescr->setText(QStringLiteral("   "));
    f.cbbrowse_Click();
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgDescrizioneAllegato});
    resetScriptedUi();
    f.TxtDescr->setText(QStringLiteral("Verbale"));
    f.TxtFile->setText(work.file(QStringLiteral("manca.pdf")));
    f.cbbrowse_Click();
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgFileInesistente});
    EXPECT_TRUE(f.Picture1->isVisible()) << "the entry panel stays open";
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Allegati"), 0);

    // An empty file is refused by the compression.
    core::gConfig.Compresso = 1;
    resetScriptedUi();
    writeFile(work.file(QStringLiteral("vuoto.txt")), QByteArray());
    f.TxtFile->setText(work.file(QStringLiteral("vuoto.txt")));
    f.cbbrowse_Click();
    ASSERT_EQ(ui.messageTexts().size(), 1);
    EXPECT_TRUE(ui.messageTexts().at(0).startsWith(MsgCompressione));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Allegati"), 0);

    // A description without a file: a row without name, contents or type, that cannot be opened.
    resetScriptedUi();
    // The description Verbale is still in its box after the refusals. The new row gets id 1, so
    // the refused entries used none.
    f.TxtFile->setText(QString());
    f.cbbrowse_Click();
    EXPECT_EQ(righe(f), QStringList{"Verbale||1|"});
    EXPECT_TRUE(anteprima(f, 1).isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM Log_ACCESSI_PROTO"), 0);

    // Names and types as they are stored.
    EXPECT_EQ(nomeAllegato(QStringLiteral("C:\\documenti\\") + QString(60, u'a') + QStringLiteral(".pdf")), QString(50, u'a'));
    EXPECT_EQ(nomeAllegato(QStringLiteral("/home/u/relazione.pdf")), QStringLiteral("relazione.pdf"));
    // The type is the three characters after the dot, so docx becomes doc. Without a dot it is the
    // first three characters of the whole path, here the drive with its separator.
    EXPECT_EQ(tipoAllegato(QStringLiteral("C:\\x\\relazione.docx")), QStringLiteral("doc"));
    EXPECT_EQ(tipoAllegato(QStringLiteral("C:\\x\\senzapunto")), QStringLiteral("C:\\"));
}

TEST_F(Allegati, DeleteRemovesExactlyTheTickedRows)
{
    for (int i = 1; i <= 5; ++i)
        allegato(QStringLiteral("20260000003"), QStringLiteral("A%1").arg(i), QStringLiteral("a%1.pdf").arg(i), "x");
    FrmProtAllegati& f = apri(QStringLiteral("20260000003"), QStringLiteral("FRMPROTO"));
    f.cbcanc_Click();
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgSelezionaAllegato});
    // Items 1 and 2 are neighbours and 4 stands apart, so deleting by position while the list
    // shrinks would hit a wrong row.
    for (int i : {1, 2, 4})
        f.LWallegati->listItems().item(i)->setChecked(true);
    resetScriptedUi();
    ui.queueAnswer(ui::Answer::Cancel);
    f.cbcanc_Click();
    // Cancel deletes nothing and leaves the ticks in place: the next click works on them without
    // ticking again.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Allegati"), 5);
    resetScriptedUi();
    ui.queueAnswer(ui::Answer::Ok);
    f.cbcanc_Click();
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgConfermaCancellazione});
    EXPECT_EQ(righe(f), (QStringList{"A3|a3.pdf|3|pdf", "A5|a5.pdf|5|pdf"}));
    EXPECT_EQ(valore("SELECT group_concat(Id_allegato, ',') FROM Tab_Allegati"), QStringLiteral("3,5"));
}

TEST_F(Allegati, OpeningFollowsThePrivacyCheck)
{
    // The first belongs to OPER8 and is private, the second is private but registered by OPER7,
    // the current operator, and the third number has no registration at all.
    allegato(QStringLiteral("20260000004"), QStringLiteral("Riservato"), QStringLiteral("r.txt"), "riservato");
    allegato(QStringLiteral("20260000005"), QStringLiteral("Proprio"), QStringLiteral("p.txt"), "proprio");
    allegato(QStringLiteral("20260000099"), QStringLiteral("Orfano"), QStringLiteral("o.txt"), "orfano");
    struct Caso {
        const char* nome;
        const char* privacy;
        QString numero;
        QStringList messaggi;
        bool aperto;
    } casi[] = {
        {"private, registered by another operator", "N", "20260000004", {MsgProtocolloPrivacy}, false},
        {"private, operator with the right", "S", "20260000004", {}, true},
        {"private, registered by this operator", "N", "20260000005", {}, true},
        {"registration not found", "N", "20260000099", {MsgErroreAbilitazioni}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        core::gOperatore.AbilPrivacy = QString::fromLatin1(c.privacy);
        resetScriptedUi();
        FrmProtAllegati& f = apri(c.numero, QStringLiteral("FRMPROTO"));
        const QString a = anteprima(f, 1);
        EXPECT_EQ(ui.messageTexts(), c.messaggi);
        EXPECT_EQ(!a.isEmpty(), c.aperto);
        if (c.aperto) {
            // The text viewer is chosen although the row's stored type is pdf.
            EXPECT_EQ(tipo, VisoreAllegato::Tipo::Testo);
        }
        f.Unload();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Log_ACCESSI_PROTO"), 2);
}

TEST_F(Allegati, HostileNamesAreStagedInsideTempOleAndSameNamesKeptApart)
{
    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    // One name climbs two folders, one starts from the root, one has control characters, one is
    // just the parent folder, and the last two are equal. The third literal is split because a hex
    // escape takes every hex digit that follows: unsplit, the b would join \x1f.
    const char* nomi[] = {"..\\..\\x", "/etc/passwd", "a\x01\x1f" "b.txt", "..", "stesso.txt", "stesso.txt"};
    int n = 0;
    for (const char* nome : nomi) {
        ++n;
        allegato(QStringLiteral("20260000003"), QStringLiteral("N%1").arg(n), QString::fromLatin1(nome),
                 QByteArray("contenuto ") + QByteArray::number(n));
    }
    FrmProtAllegati& f = apri(QStringLiteral("20260000003"), QStringLiteral("FRMPROTO"));
    QStringList aperti;
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        const QString a = anteprima(f, i).section(u'|', 0, 0);
        ASSERT_FALSE(a.isEmpty());
        // The slash ends the folder's name, so that a neighbour such as tempOle2 would not pass.
        EXPECT_TRUE(QFileInfo(a).absoluteFilePath().startsWith(QDir(tempOle()).absolutePath() + u'/'));
        EXPECT_EQ(readFile(a), QByteArray("contenuto ") + QByteArray::number(i));
        aperti << a;
    }
    EXPECT_NE(aperti.at(4), aperti.at(5)) << "two attachments of one name";
    // Two levels up from programma/tempOle is the work folder, where the first name would have
    // landed if taken as a path.
    EXPECT_FALSE(QFile::exists(work.path() + QStringLiteral("x")));
    EXPECT_EQ(QFileInfo(aperti.at(2)).fileName(), QStringLiteral("ab.txt"));

    // Closing leaves the files other windows keep in tempOle.
    writeFile(tempOle() + QStringLiteral("00120260000003.tif"), "lavoro della scansione");
    f.cbannulla_Click();
    EXPECT_EQ(inTempOle(), QStringList{"00120260000003.tif"});
}

TEST_F(Allegati, ThePreviewPrintsEveryPageOfWhatItShows)
{
    writeFile(work.file(QStringLiteral("a/relazione.pdf")), pdfDiProva());
    writeFile(work.file(QStringLiteral("a/pianta.tif")), tiffDiProva(work.path(), 2));
    writeFile(work.file(QStringLiteral("a/nota.txt")), "Nota di accompagnamento.\n");
    // The length is given because the data holds zero bytes. The literal has 11 bytes and its
    // terminator makes 12. It is split after \x7f because E is a hex digit too.
    writeFile(work.file(QStringLiteral("a/archivio.bin")), QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0", 12));
    struct Caso {
        const char* file;
        VisoreAllegato::Tipo tipo;
        int pagine;
    } casi[] = {{"relazione.pdf", VisoreAllegato::Tipo::Pdf, 2},
                {"pianta.tif", VisoreAllegato::Tipo::Immagine, 2},
                {"nota.txt", VisoreAllegato::Tipo::Testo, 1},
                {"archivio.bin", VisoreAllegato::Tipo::Esterno, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        // All cases print to one file, so the earlier one is removed: its existence after
        // Command1_Click then proves this print.
        QFile::remove(pdf);
        auto p = ui::makeForm<FrmProtVisAllegati>();
        p->WB1->Navigate(work.file(QStringLiteral("a/") + QString::fromLatin1(c.file)));
        EXPECT_EQ(p->WB1->tipo(), c.tipo);
        EXPECT_EQ(p->WB1->pagine(), c.pagine);
        if (c.tipo == VisoreAllegato::Tipo::Esterno)
            continue; // handed to the desktop: nothing is printed here
        p->Command1_Click();
        ASSERT_TRUE(QFile::exists(pdf));
        // A page of a PDF or an image is printed as one picture, so two pages give two entries,
        // the last starting with "2:". The text case is left out of this count.
        if (c.tipo != VisoreAllegato::Tipo::Testo) {
            const QStringList stampate = immaginiStampate();
            ASSERT_EQ(stampate.size(), c.pagine);
            EXPECT_TRUE(stampate.last().startsWith(QString::number(c.pagine) + u':'));
        }
        p->cbannulla_Click();
        EXPECT_TRUE(p->isUnloaded());
    }
}

// Where the desktop's handler of local files is asked to open one.
class RaccoltaUrl : public QObject {
    Q_OBJECT
public:
    // Empty until a file is handed over, so a button that does nothing fails the comparison.
    QUrl url;
public slots:
    // Called by its name as a string, so it must stay a slot and keep the name given to
    // setUrlHandler.
    void apri(const QUrl& u) { url = u; }
};

// A file shown outside: its button hands it to the desktop when clicked and, having the
// focus, when Return is pressed, as every button of the program.
TEST_F(Allegati, TheButtonOfAFileShownOutsideTakesReturn)
{
    writeFile(work.file(QStringLiteral("a/archivio.bin")), QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0", 12));
    RaccoltaUrl aperti;
    // From here QDesktopServices passes file addresses to aperti instead of opening them on the
    // desktop. The setting is process-wide, so it is withdrawn below while aperti still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &aperti, "apri");
    auto p = ui::makeForm<FrmProtVisAllegati>();
    p->WB1->Navigate(work.file(QStringLiteral("a/archivio.bin")));
    ASSERT_EQ(p->WB1->tipo(), VisoreAllegato::Tipo::Esterno);
    p->show();
    auto* apri = p->findChild<QAbstractButton*>(QStringLiteral("WB1_esterno"));
    ASSERT_TRUE(apri);
    apri->setFocus();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers the key at once and to this widget, whatever window is active, so the
    // address is already there when it returns.
    QApplication::sendEvent(apri, &invio);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(aperti.url, QUrl::fromLocalFile(work.file(QStringLiteral("a/archivio.bin"))));
    p->cbannulla_Click();
}

#include "test_frmprotallegati.moc"
