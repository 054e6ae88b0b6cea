// The scanning window against SANE's test scanner (enabled in a configuration folder of
// the test's own), the image server stand-in and a local database: the work file created
// or appended, its store on the server or locally, zipped or not, and its reload.

#include "documents/documenti_fixture.h"

#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/updatetabella.h"
#include "documents/frmscan.h"
#include "documents/frmvisdocu1.h"
#include "platform/jet/jet.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QTemporaryDir>

using namespace velmo;
using namespace velmo::documents;
using namespace velmo::test;

namespace frmscan_test {

// SANE reads its configuration folder once per process: one folder serves every test.
QString cartellaSane()
{
    static QTemporaryDir cartella;
    static const bool scritta = [] {
        writeFile(cartella.filePath(QStringLiteral("dll.conf")), "test\n");
        writeFile(cartella.filePath(QStringLiteral("test.conf")),
                  "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Color pattern\"\n");
        return true;
    }();
    Q_UNUSED(scritta);
    return cartella.path();
}

class Scansione : public DocumentiFixture {
protected:
    void SetUp() override
    {
        DocumentiFixture::SetUp();
        saneDiPrima_ = qgetenv("SANE_CONFIG_DIR");
        qputenv("SANE_CONFIG_DIR", cartellaSane().toLocal8Bit());
        limitePagineScansione(3);
        impostaScannerScelto(QString());
        locale = work.file(QStringLiteral("tablocal.db"));
        createDatabase(locale, {QStringLiteral("tablocal.sql")});
        core::gConfig.PathTabLocal = locale;
        core::gConfig.ServerImg = QString();
        core::gConfig.Compresso = 0;
        core::gConfig.ShowSetupBeforeScan = 0;
    }
    void TearDown() override
    {
        finestra.reset();
        jet::setExecuteFault({});
        if (core::gDBTabLocal)
            core::GestioneDB(2, core::gDBTabLocal);
        core::gDBTabLocal.reset();
        limitePagineScansione(0);
        if (saneDiPrima_.isNull())
            qunsetenv("SANE_CONFIG_DIR");
        else
            qputenv("SANE_CONFIG_DIR", saneDiPrima_);
        DocumentiFixture::TearDown();
    }

    // The window as an opener shows it: boxes set, then activated.
    FrmSCAN& apri(const QString& numero = QStringLiteral("20260000003"), bool emergenza = false,
                  const QString& tipo = QStringLiteral("E"))
    {
        finestra = ui::makeForm<FrmSCAN>();
        finestra->RegistrazioneEmergenza = emergenza;
        finestra->TxtEU->setText(tipo);
        finestra->txtAnno->setText(numero.left(4));
        finestra->TxtNumero->setText(numero.mid(4, 7));
        finestra->show();
        QApplication::processEvents();
        finestra->activate();
        return *finestra;
    }
    QString lavoro(const QString& numero = QStringLiteral("20260000003"), bool emergenza = false) const
    {
        return tempOle() + QStringLiteral("001") + (emergenza ? u'E' : u'D') + numero + QStringLiteral(".tif");
    }
    static QStringList voci(const ui::ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i);
        return out;
    }
    static QStringList pagine(int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << QString::number(i);
        return out;
    }
    QString localeVal(const QString& sql) const { return querySql(locale, sql); }
    QByteArray blob(const QString& file, const QString& filtro = {}) const
    {
        return QByteArray::fromHex(querySql(file, QStringLiteral("SELECT hex(Immagine) FROM Tab_Immagini ") + filtro).toLatin1());
    }
    QByteArray tiff3Pagine() const { return tiffDiProva(work.path(), 3); }
    QStringList restiInTempOle() const
    {
        return QDir(tempOle()).entryList(QDir::Files);
    }

    std::unique_ptr<FrmSCAN> finestra;
    QString locale;

private:
    QByteArray saneDiPrima_;
};

} // namespace frmscan_test

using namespace frmscan_test;

TEST_F(Scansione, AThreePageScanIsStoredWhereTheSettingsSayAndReadBackPageForPage)
{
    struct Caso {
        const char* nome;
        const char* serverImg;
        int compresso;
        bool emergenza;
        bool sulServer;
    };
    for (const Caso& c : {Caso{"locale", "", 0, false, false}, Caso{"locale zip", "LOCALE", 1, false, false},
                          Caso{"server", "SERVER", 0, false, true}, Caso{"server zip", "SERVER", 1, false, true},
                          Caso{"emergenza", "SERVER", 1, true, false}}) {
        SCOPED_TRACE(c.nome);
        execSql(protocollo, "DELETE FROM Tab_Immagini");
        execSql(locale, "DELETE FROM Tab_Immagini");
        ui.reset();
        core::gConfig.ServerImg = QString::fromLatin1(c.serverImg);
        core::gConfig.Compresso = static_cast<int16_t>(c.compresso);

        FrmSCAN& f = apri(QStringLiteral("20260000003"), c.emergenza);
        // Nothing stored: a new file is the only choice, nothing shown.
        EXPECT_EQ(f.fileLavoro(), lavoro(QStringLiteral("20260000003"), c.emergenza));
        EXPECT_FALSE(f.ImgEdit1->isVisible());
        EXPECT_TRUE(f.Option1->value());
        EXPECT_FALSE(f.Option2->isEnabled());
        EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();

        f.cmdBottoni_Click(1);
        ASSERT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(f.Label5->caption(), QStringLiteral("Scansione pagina 3 effettuata."));
        EXPECT_EQ(voci(*f.Combo2), pagine(3));
        EXPECT_TRUE(f.Option2->isEnabled());
        EXPECT_TRUE(f.cmdBottoni(1)->isEnabled());
        EXPECT_TRUE(f.ImgEdit1->isVisible());
        ASSERT_EQ(imaging::Document(lavoro(QStringLiteral("20260000003"), c.emergenza)).pageCount(), 3);
        const QByteArray scansionato = readFile(lavoro(QStringLiteral("20260000003"), c.emergenza));

        f.cmdBottoni_Click(2);
        EXPECT_EQ(ui.messageTexts(), QStringList{MsgRegistrazioneEffettuata});
        EXPECT_TRUE(f.isUnloaded());
        EXPECT_TRUE(restiInTempOle().isEmpty()) << restiInTempOle().join(u'|').toStdString();

        const QString db = c.sulServer ? protocollo : locale;
        const QString altro = c.sulServer ? locale : protocollo;
        EXPECT_EQ(querySql(altro, "SELECT count(*) FROM Tab_Immagini"), QStringLiteral("0"));
        EXPECT_EQ(querySql(db, "SELECT ID_ente || Tipo_protocollo || Prot_EU || Prot_Numero || Migrato_su_Server || "
                               "Data_Ins_Var || coalesce(Data_Migrazione, '-') FROM Tab_Immagini"),
                  QStringLiteral("001") + (c.emergenza ? u'E' : u'D') + QStringLiteral("E20260000003N2026-12-12 13:02:04-"));
        // The local table never carries the compressed flag.
        EXPECT_EQ(querySql(db, "SELECT coalesce(Compresso, '-') FROM Tab_Immagini"),
                  !c.sulServer ? QStringLiteral("-") : QString::number(c.compresso));
        const QByteArray salvato = blob(db);
        EXPECT_EQ(salvato.startsWith("PK"), c.compresso == 1);
        if (c.compresso == 0) {
            EXPECT_EQ(salvato, scansionato);
        }

        // A new opening reloads it into the work file, page for page.
        FrmSCAN& g = apri(QStringLiteral("20260000003"), c.emergenza);
        EXPECT_TRUE(ui.messageTexts().size() == 1) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(readFile(lavoro(QStringLiteral("20260000003"), c.emergenza)), scansionato);
        EXPECT_TRUE(g.Option2->value());
        EXPECT_EQ(voci(*g.Combo2), pagine(3));
        EXPECT_FALSE(QFile::exists(lavoro(QStringLiteral("20260000003"), c.emergenza) + QStringLiteral(".zip")));
        g.cmdBottoni_Click(0);
        EXPECT_FALSE(QFile::exists(lavoro(QStringLiteral("20260000003"), c.emergenza)));
        // Leaving deletes only the work file.
        EXPECT_EQ(blob(db), salvato);
    }
}

TEST_F(Scansione, PagesAreAppendedToTheStoredImageOrReplaceALeftoverWorkFile)
{
    // Stored on the server, zipped under the work file's own name: the reload unzips it.
    core::gConfig.ServerImg = QStringLiteral("SERVER");
    immagine(QStringLiteral("20260000003"), zip(QStringLiteral("00120260000003.tif"), tiff3Pagine()), QStringLiteral("1"));
    FrmSCAN& f = apri();
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(f.ImgEdit1->isVisible());
    EXPECT_TRUE(f.Option2->value());
    EXPECT_TRUE(f.Option2->isEnabled());
    EXPECT_EQ(voci(*f.Combo2), pagine(3));
    EXPECT_FALSE(QFile::exists(lavoro() + QStringLiteral(".zip")));
    f.cmdBottoni_Click(1);
    EXPECT_EQ(voci(*f.Combo2), pagine(6));
    const imaging::Document d(lavoro());
    ASSERT_EQ(d.pageCount(), 6);
    EXPECT_EQ(d.page(1).size(), paginaDiProva(1).size());
    EXPECT_EQ(d.page(3).size(), paginaDiProva(3).size());
    f.cmdBottoni_Click(2);
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgRegistrazioneEffettuata});
    const QString copia = work.file(QStringLiteral("letto.tif"));
    writeFile(copia, blob(protocollo));
    EXPECT_EQ(imaging::Document(copia).pageCount(), 6);

    // A work file left by a window closed with its close box, nothing stored: shown as if
    // stored; "Crea nuovo file" deletes it and the scan writes a new one.
    ui.reset();
    writeFile(lavoro(QStringLiteral("20260000004")), tiff3Pagine());
    FrmSCAN& g = apri(QStringLiteral("20260000004"));
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(g.Option2->value());
    EXPECT_EQ(voci(*g.Combo2), pagine(3));
    g.Option1->setValue(true);
    g.cmdBottoni_Click(1);
    EXPECT_EQ(imaging::Document(lavoro(QStringLiteral("20260000004"))).pageCount(), 3);
    EXPECT_NE(imaging::Document(lavoro(QStringLiteral("20260000004"))).page(1).size(), paginaDiProva(1).size());
    // Closed by its close box: the work file stays.
    g.close();
    EXPECT_TRUE(g.isUnloaded());
    EXPECT_TRUE(QFile::exists(lavoro(QStringLiteral("20260000004"))));
}

// Pages scanned for one register's registration and left by the close box never reach the
// other register's registration of the same number, in either order.
TEST_F(Scansione, AnEmergencyAndAnOrdinaryRegistrationOfOneNumberKeepTheirPagesApart)
{
    core::gConfig.ServerImg = QStringLiteral("SERVER");
    for (const bool primaEmergenza : {true, false}) {
        SCOPED_TRACE(primaEmergenza ? "emergency first" : "ordinary first");
        execSql(protocollo, "DELETE FROM Tab_Immagini");
        execSql(locale, "DELETE FROM Tab_Immagini");
        ui.reset();
        limitePagineScansione(3);
        FrmSCAN& f = apri(QStringLiteral("20260000003"), primaEmergenza);
        f.cmdBottoni_Click(1);
        ASSERT_EQ(imaging::Document(f.fileLavoro()).pageCount(), 3);
        f.close();
        ASSERT_TRUE(QFile::exists(lavoro(QStringLiteral("20260000003"), primaEmergenza)));

        limitePagineScansione(1);
        FrmSCAN& g = apri(QStringLiteral("20260000003"), !primaEmergenza);
        EXPECT_TRUE(g.Option1->value()) << "nothing of its own register to append to";
        EXPECT_FALSE(g.Option2->isEnabled());
        g.cmdBottoni_Click(1);
        g.cmdBottoni_Click(2);
        EXPECT_EQ(ui.messageTexts().last(), MsgRegistrazioneEffettuata);
        // One page under the second registration, in its own register's store.
        const QString db = primaEmergenza ? protocollo : locale;
        const QString tipo = primaEmergenza ? QStringLiteral("D") : QStringLiteral("E");
        const QString copia = work.file(QStringLiteral("letto.tif"));
        writeFile(copia, blob(db, QStringLiteral("WHERE Tipo_protocollo = '") + tipo + QLatin1Char('\'')));
        EXPECT_EQ(imaging::Document(copia).pageCount(), 1);
        // The first one's pages are still its own, waiting in their work file.
        EXPECT_EQ(imaging::Document(lavoro(QStringLiteral("20260000003"), primaEmergenza)).pageCount(), 3);
        QFile::remove(lavoro(QStringLiteral("20260000003"), primaEmergenza));
    }
    limitePagineScansione(3);
}

TEST_F(Scansione, AZippedImageReloadsAsTheWorkFileWhateverNameItWasZippedUnder)
{
    // An emergency image copied to the server under its general number keeps the name it
    // was scanned under: reloaded, it is still the work file, so pages are appended to it.
    core::gConfig.ServerImg = QStringLiteral("SERVER");
    const QByteArray tiff = tiff3Pagine();
    struct Caso {
        const char* numero;
        const char* nelArchivio;
    };
    for (const Caso& c : {Caso{"20260000003", "00120260000003.tif"}, Caso{"20260000005", "99920260000012.tif"}}) {
        SCOPED_TRACE(c.nelArchivio);
        const QString numero = QString::fromLatin1(c.numero);
        immagine(numero, zip(QString::fromLatin1(c.nelArchivio), tiff), QStringLiteral("1"));
        FrmSCAN& f = apri(numero);
        EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(readFile(lavoro(numero)), tiff);
        EXPECT_EQ(voci(*f.Combo2), pagine(3));
        EXPECT_EQ(restiInTempOle(), QStringList{QFileInfo(lavoro(numero)).fileName()});
        f.cmdBottoni_Click(0);
    }
}

TEST_F(Scansione, AFailedLocalWriteKeepsTheOldImageAndTheWorkFile)
{
    const QByteArray vecchia = tiff3Pagine();
    execSql(locale, QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, Immagine) "
                                   "VALUES ('001', 'D', 'E', '20260000003', X'%1')")
                        .arg(QString::fromLatin1(vecchia.toHex())));
    struct Caso {
        const char* nome;
        std::function<void(FrmSCAN&)> guasto;
    };
    for (const Caso& c : {
             // The dispatcher refuses the delete of the earlier row.
             Caso{"delete", [](FrmSCAN&) { jet::setExecuteFault([](const QString& s) { return s.startsWith(u"delete") ? 3022 : 0; }); }},
             // The earlier row is already deleted when the new one is refused (a type too long
             // for its column): the delete is rolled back with it.
             Caso{"riga", [](FrmSCAN& f) { f.TxtEU->setText(QStringLiteral("EU")); }},
         }) {
        SCOPED_TRACE(c.nome);
        ui.reset();
        FrmSCAN& f = apri();
        ASSERT_EQ(voci(*f.Combo2), pagine(3)); // the stored image, reloaded
        f.cmdBottoni_Click(1);
        ASSERT_EQ(imaging::Document(lavoro()).pageCount(), 6);
        const QByteArray scansionato = readFile(lavoro());
        c.guasto(f);
        ui.reset();
        f.cmdBottoni_Click(2);
        jet::setExecuteFault({});
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages().at(0).text.startsWith(MsgErroreTabLocal)) << ui.messages().at(0).text.toStdString();
        EXPECT_FALSE(f.isUnloaded());
        EXPECT_EQ(readFile(lavoro()), scansionato);
        EXPECT_EQ(localeVal("SELECT count(*) FROM Tab_Immagini"), QStringLiteral("1"));
        EXPECT_EQ(blob(locale), vecchia);
        EXPECT_TRUE(traceLines().join(u'\n').contains(QStringLiteral("Errore di accesso al DB: ")));
        // The operator tries again once the cause is gone: the new image replaces the old.
        f.TxtEU->setText(QStringLiteral("E"));
        ui.reset();
        f.cmdBottoni_Click(2);
        EXPECT_EQ(ui.messageTexts(), QStringList{MsgRegistrazioneEffettuata});
        EXPECT_EQ(blob(locale), scansionato);
        execSql(locale, QStringLiteral("UPDATE Tab_Immagini SET Immagine = X'%1'").arg(QString::fromLatin1(vecchia.toHex())));
    }
}

TEST_F(Scansione, TheStoreStopsOnAnEmptyOrMissingWorkFileAndOnAServerRefusal)
{
    core::gConfig.ServerImg = QStringLiteral("SERVER");
    FrmSCAN& f = apri();
    writeFile(lavoro(), QByteArray());
    f.cmdBottoni_Click(2);
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgFileVuoto});
    EXPECT_EQ(f.Label5->caption(), QStringLiteral("Registrazione in corso"));
    EXPECT_FALSE(f.isUnloaded());

    // No work file: the error box; Ignore leaves the window open with nothing stored,
    // Abort leaves it as "Esci" does.
    QFile::remove(lavoro());
    ui.reset();
    ui.queueAnswer(ui::Answer::Ignore);
    f.cmdBottoni_Click(2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().at(0).text, core::MsgErroreImprevisto + QStringLiteral("File not found"));
    EXPECT_EQ(ui.messages().at(0).buttons, ui::Buttons::AbortRetryIgnore);
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Immagini"), 0);

    // The server cannot be created; then it refuses the row (no area).
    writeFile(lavoro(), tiff3Pagine());
    ui.reset();
    core::gSrvImmagini = {nullptr, QStringLiteral("Nessuno.Server")};
    f.cmdBottoni_Click(2);
    EXPECT_EQ(ui.messages().back().text, MsgCreazioneOle);
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    core::gSrvImmagini = {nullptr, progIdImmagini};
    core::gOperatore.Ente.clear();
    ui.reset();
    f.cmdBottoni_Click(2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages().at(0).text.startsWith(MsgErroreServer)) << ui.messages().at(0).text.toStdString();
    EXPECT_TRUE(QFile::exists(lavoro()));
    EXPECT_FALSE(f.isUnloaded());

    ui.reset();
    ui.queueAnswer(ui::Answer::Abort);
    QFile::remove(lavoro());
    f.cmdBottoni_Click(2);
    EXPECT_TRUE(f.isUnloaded());
}

TEST_F(Scansione, TheReloadPrefersTheLocalImageAndWritesNothingWhenThereIsNone)
{
    core::gConfig.ServerImg = QStringLiteral("SERVER");
    const QByteArray locali = tiff3Pagine();
    immagine(QStringLiteral("20260000003"), tiffDiProva(work.path(), 1));
    execSql(locale, QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, Immagine) "
                                   "VALUES ('001', 'D', 'E', '20260000003', X'%1')")
                        .arg(QString::fromLatin1(locali.toHex())));
    QString percorso;
    FrmSCAN& f = apri();
    EXPECT_EQ(readFile(lavoro()), locali);
    EXPECT_EQ(voci(*f.Combo2), pagine(3));
    f.cmdBottoni_Click(0);

    // Stored locally under type 'E' only: an ordinary registration finds the server's
    // image, an emergency one the local one; both show nothing to the operator.
    execSql(locale, "UPDATE Tab_Immagini SET Tipo_protocollo = 'E'");
    apri(QStringLiteral("20260000003"), false);
    EXPECT_EQ(imaging::Document(lavoro()).pageCount(), 1);
    // The pages read from the server are shown to the person scanning: the read is traced.
    EXPECT_EQ(valore("SELECT group_concat(Funzione || '|' || Ente || '|' || NumProtocollo, ',') FROM Log_ACCESSI_PROTO"),
              QStringLiteral("FrmSCAN - Preview Immagine|001|20260000003"));
    finestra->cmdBottoni_Click(0);
    apri(QStringLiteral("20260000003"), true);
    EXPECT_EQ(imaging::Document(lavoro(QStringLiteral("20260000003"), true)).pageCount(), 3);
    finestra->cmdBottoni_Click(0);

    // Nowhere: no file written, no message, an earlier work file left as it was; an image
    // of one byte is not written either.
    writeFile(lavoro(QStringLiteral("20260000009")), "resto");
    immagine(QStringLiteral("20260000004"), QByteArray("x"));
    finestra = ui::makeForm<FrmSCAN>();
    finestra->txtAnno->setText(QStringLiteral("2026"));
    finestra->TxtNumero->setText(QStringLiteral("0000009"));
    Variant r = finestra->Carica_Documento(percorso);
    EXPECT_EQ(percorso, lavoro(QStringLiteral("20260000009")));
    EXPECT_TRUE(r.at(0).isEmpty());
    EXPECT_EQ(readFile(lavoro(QStringLiteral("20260000009"))), QByteArray("resto"));
    finestra->TxtNumero->setText(QStringLiteral("0000004"));
    r = finestra->Carica_Documento(percorso);
    EXPECT_EQ(r.at(0).text(), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(lavoro(QStringLiteral("20260000004"))));
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();

    // A name the opener's boxes could turn into another path stays in tempOle.
    finestra->txtAnno->setText(QStringLiteral("..\\..\\"));
    finestra->Carica_Documento(percorso);
    EXPECT_TRUE(percorso.startsWith(tempOle())) << percorso.toStdString();
    EXPECT_FALSE(percorso.contains(QStringLiteral(".."))) << percorso.toStdString();
}

TEST_F(Scansione, NoScannerIsAnExclamationAndTheWindowStaysAsItWas)
{
    impostaScannerScelto(QStringLiteral("test:9"));
    FrmSCAN& f = apri();
    f.cmdBottoni_Click(1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().at(0).icon, ui::Icon::Exclamation);
    EXPECT_FALSE(ui.messages().at(0).text.isEmpty());
    EXPECT_TRUE(f.cmdBottoni(1)->isEnabled());
    EXPECT_FALSE(QFile::exists(lavoro()));
    EXPECT_FALSE(f.Option2->isEnabled());
    impostaScannerScelto(QString());
}

TEST_F(Scansione, SetUpBeforeTheScanScannerChoiceZoomAndPage)
{
    core::gConfig.ShowSetupBeforeScan = 1;
    FrmSCAN& f = apri();
    // The operator's choice of scanner is kept for the session.
    ui.queueModal([](QWidget& w) {
        auto* lista = w.findChild<QListWidget*>(QStringLiteral("Scanner"));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->count(), 1);
        lista->setCurrentRow(0);
        static_cast<QDialog&>(w).accept();
    });
    f.cmdBottoni_Click(3);
    EXPECT_EQ(scannerScelto(), QStringLiteral("test:0"));

    // Set-up cancelled: nothing scanned.
    ui.queueModal([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    f.cmdBottoni_Click(1);
    EXPECT_FALSE(QFile::exists(lavoro()));
    EXPECT_TRUE(f.cmdBottoni(1)->isEnabled());

    // Set-up accepted with another resolution: the feeder scan goes ahead.
    ui.queueModal([](QWidget& w) {
        auto* r = w.findChild<QComboBox*>(QStringLiteral("Risoluzione"));
        ASSERT_NE(r, nullptr);
        r->setCurrentText(QStringLiteral("100"));
        static_cast<QDialog&>(w).accept();
    });
    f.cmdBottoni_Click(1);
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    const imaging::Document d(lavoro());
    ASSERT_EQ(d.pageCount(), 3);

    f.Combo3->setText(QStringLiteral("150%"));
    f.Combo3_Click();
    EXPECT_EQ(f.ImgEdit1->zoom(), 150);
    f.Combo3->setText(QStringLiteral("10%"));
    f.Combo3_Click();
    EXPECT_EQ(f.ImgEdit1->zoom(), 10);
    EXPECT_EQ(f.ImgEdit1->shownSize(), QSize(d.page(1).width() / 10, d.page(1).height() / 10));
    f.Combo2->setListIndex(2);
    f.Combo2_Click();
    EXPECT_EQ(f.ImgEdit1->page(), 3);
    impostaScannerScelto(QString());
}

TEST_F(Scansione, TheRowCarriesTheDateMonthFirstWithPointsInTheTime)
{
    clock::pin(QDateTime(QDate(2005, 3, 15), QTime(14, 30, 5)));
    core::gConfig.ServerImg = QStringLiteral("SERVER");
    // What goes to the server, as the server is handed it.
    Variant ricevuta;
    automation::ScopedFactory spia{QStringLiteral("Test.SpiaImmagini"), [&] {
        return std::make_shared<automation::FunctionObject>([&](const Variant& codice, Variant& parametri) {
            ricevuta = parametri;
            Variant r = Variant::array1(0, 1);
            r(0) = Variant::lng(codice.toInt32() == 301 ? 0 : 1);
            r(1) = QString();
            return r;
        });
    }};
    core::gSrvImmagini = {nullptr, QStringLiteral("Test.SpiaImmagini")};
    FrmSCAN& f = apri(QStringLiteral("20050000012"), false, QStringLiteral("U"));
    writeFile(lavoro(QStringLiteral("20050000012")), tiff3Pagine());
    f.cmdBottoni_Click(2);
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgRegistrazioneEffettuata});
    ASSERT_TRUE(ricevuta.isArray());
    EXPECT_EQ(ricevuta.ubound(1), 6);
    EXPECT_EQ(ricevuta.at(0).text(), QStringLiteral("A"));
    EXPECT_EQ(ricevuta.at(1).text(), QString());
    const Variant riga = ricevuta.at(2);
    QStringList nomi, valori;
    for (int c = 0; c <= 8; ++c) {
        nomi << riga.at(0, c).text();
        valori << (c == 4 ? QStringLiteral("<bytes>") : riga.at(1, c).isNull() ? QStringLiteral("<null>") : riga.at(1, c).text());
    }
    EXPECT_EQ(nomi.join(u','), QStringLiteral("ID_ente,Tipo_protocollo,Prot_EU,Prot_Numero,Immagine,Data_Ins_Var,"
                                              "Migrato_su_Server,Data_Migrazione,Compresso"));
    EXPECT_EQ(valori.join(u','), QStringLiteral("001,D,U,20050000012,<bytes>,03/15/2005 14.30.05,N,<null>,0"));
    core::gSrvImmagini = {nullptr, progIdImmagini};

    // The same date written locally reads as that date.
    core::gConfig.ServerImg.clear();
    FrmSCAN& g = apri(QStringLiteral("20050000012"), true, QStringLiteral("U"));
    writeFile(lavoro(QStringLiteral("20050000012"), true), tiff3Pagine());
    ui.reset();
    g.cmdBottoni_Click(2);
    EXPECT_EQ(localeVal("SELECT Data_Ins_Var FROM Tab_Immagini"), QStringLiteral("2005-03-15 14:30:05"));
}

TEST_F(Scansione, PictureAfterAScan)
{
    FrmSCAN& f = apri();
    f.cmdBottoni_Click(1);
    ASSERT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    f.Combo3->setText(QStringLiteral("100%"));
    f.Combo3_Click();
    f.Combo2->setListIndex(1);
    f.Combo2_Click();
    QApplication::processEvents();
    salva(f, QStringLiteral("frmscan_dopo_scansione.png"));
}
