/*
 * Drives the CreaTabMenu form, which reads a menu description, gives each item a code from its
 * position and writes the list either to Tab_Funzioni or to Menu.txt. The tests write a
 * description into the temporary folder, put its path in txtFrmMenu, send REGISTRA through
 * ELABORATBAR and read the result back from the table or the file. Operators' rights depend on
 * that table, so several tests check that a failed or empty reading leaves its rows as they were.
 */
#include "accesso_fixture.h"

#include "platform/system/codepage.h"
#include "shell/creatabmenu.h"
#include "shell/menudescrizione.h"

#include <QFileDialog>

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;

namespace {

// Menus A (items A1, A2) and B (submenu B1 holding B1a), with a long caption and "&?".
const QByteArray kAnnidato = R"(' prova
Begin Form MDIMenu
   Caption         =   "Prova"
   Begin Menu mnuA
      Caption         =   "A"
      Begin Menu mnuA1
         Caption         =   "&?"
      End
      Begin Menu mnuA2
         Caption         =   "Una voce dal titolo decisamente più lungo di cinquanta caratteri"
      End
   End
   Begin Menu mnuB
      Caption         =   "B"
      Begin Menu mnuB1
         Caption         =   "B1"
         Begin Menu mnuB1a
            Caption         =   "B1a"
         End
      End
   End
End
)";

class FunzioniMenu : public test::AccessoFixture {
protected:
    // Ownership passes from the base pointer to the typed one, so the form lives as long as the
    // test keeps the result.
    std::unique_ptr<CreaTabMenu> apri()
    {
        std::unique_ptr<ui::Form> f = ui::createForm("CreaTabMenu");
        auto* c = dynamic_cast<CreaTabMenu*>(f.release());
        return std::unique_ptr<CreaTabMenu>(c);
    }
    // Every call writes the same Prova.frm, so a second description replaces the first.
    QString scrivi(const QByteArray& testo)
    {
        const QString file = dir.file("Prova.frm");
        test::writeFile(file, testo);
        return file;
    }
    // Tab_Funzioni as "name=code" in insertion order.
    QStringList tabella()
    {
        QStringList out;
        const int n = test::querySql(protocollo, "SELECT COUNT(*) FROM Tab_Funzioni").toInt();
        // querySql gives back one value, hence one query per row. Ordering by rowid makes
        // comparisons cover the order of writing as well as the contents.
        for (int i = 0; i < n; ++i)
            out << test::querySql(protocollo, QString("SELECT Tf_Nome || '=' || Tf_Codice FROM Tab_Funzioni ORDER BY rowid "
                                                "LIMIT 1 OFFSET %1").arg(i));
        return out;
    }
    ui::ScriptedService& ui = test::scriptedUi();
};

// Each level adds its place among its siblings: mnuB is the second menu (2), mnuB1 its first item
// (2.1), mnuB1a the first inside that (2.1.1).
const QStringList kCodici = {"mnuA=1", "mnuA1=1.1", "mnuA2=1.2", "mnuB=2", "mnuB1=2.1", "mnuB1a=2.1.1"};

TEST_F(FunzioniMenu, FormOpensOnTheProgramsDescription)
{
    auto f = apri();
    EXPECT_EQ(f->caption(), "Creazione Tab_Funzioni Menu");
    EXPECT_EQ(f->txtFrmMenu->text(), percorsoDescrizioneMenu());
    EXPECT_TRUE(f->txtFrmMenu->text().endsWith("\\MdiMenu.frm"));
    EXPECT_EQ(f->txtArchivio->text(), "PROTOCOLLO.MDB");
    EXPECT_EQ(f->toolbarKeysText(), "ESCI;REGISTRA");
    EXPECT_TRUE(f->OptArchivio->value());
}

TEST_F(FunzioniMenu, NestedMenuIsCodedByPosition)
{
    auto f = apri();
    ASSERT_TRUE(f->LeggiForm(scrivi(kAnnidato)));
    // ultimaRiga is an index, not a count: six items give 5, and a reading without items gives -1.
    ASSERT_EQ(f->ultimaRiga(), 5);
    QStringList codici;
    for (const RigaFunzione& r : f->funzioni())
        codici << r.nome + "=" + r.posizione;
    EXPECT_EQ(codici, kCodici);
    EXPECT_EQ(f->funzioni()[1].caption, "&?");
}

TEST_F(FunzioniMenu, RegistraReplacesTabFunzioni)
{
    auto f = apri();
    f->txtFrmMenu->setText(scrivi(kAnnidato));
    f->ELABORATBAR("REGISTRA");
    EXPECT_EQ(f->ultimoTasto(), "REGISTRA");
    EXPECT_EQ(tabella(), kCodici);
    // The table keeps the first 50 characters of a caption. The cut falls after "cinqu", with the
    // accented letter counted as one character and not as two bytes.
    EXPECT_EQ(test::querySql(protocollo, "SELECT Tf_Caption FROM Tab_Funzioni WHERE Tf_Nome='mnuA2'"),
              "Una voce dal titolo decisamente più lungo di cinqu");
    EXPECT_EQ(test::querySql(protocollo, "SELECT Tf_Caption FROM Tab_Funzioni WHERE Tf_Nome='mnuA1'"), "&?");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FunzioniMenu, MenuTxtHoldsWholeCaptions)
{
    auto f = apri();
    f->txtFrmMenu->setText(scrivi(kAnnidato));
    f->OptFile->setValue(true);
    f->ELABORATBAR("REGISTRA");
    // The file is written in the program's code page, not in UTF-8, which matters here for the
    // accented letter. Fields are separated by tabs and lines end in CR LF.
    const QByteArray atteso = system::toCodePage(
        "mnuA\tA\t1\r\nmnuA1\t&?\t1.1\r\n"
        "mnuA2\tUna voce dal titolo decisamente più lungo di cinquanta caratteri\t1.2\r\n"
        "mnuB\tB\t2\r\nmnuB1\tB1\t2.1\r\nmnuB1a\tB1a\t2.1.1\r\n");
    EXPECT_EQ(test::readFile(dir.file("Menu.txt")), atteso);
    EXPECT_EQ(tabella().size(), 5); // the table is left alone
}

TEST_F(FunzioniMenu, DescriptionWithoutItems)
{
    const QString file = scrivi("Begin Form MDIMenu\n   Caption = \"Vuoto\"\nEnd\n");
    auto f = apri();
    f->txtFrmMenu->setText(file);
    // An empty list is acceptable for the file, which is created with nothing in it; the same list
    // is refused for the table further down.
    f->OptFile->setValue(true);
    f->ELABORATBAR("REGISTRA");
    EXPECT_EQ(f->ultimaRiga(), -1);
    EXPECT_TRUE(QFile::exists(dir.file("Menu.txt")));
    EXPECT_TRUE(test::readFile(dir.file("Menu.txt")).isEmpty());

    // An empty list would leave every operator without rights: the table keeps its rows.
    f->OptArchivio->setValue(true);
    f->ELABORATBAR("REGISTRA");
    EXPECT_EQ(tabella().size(), 5);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains("-->Errore-Nessuna voce di menu letta"));
}

TEST_F(FunzioniMenu, AFailureHalfWayKeepsTheOldRows)
{
    // mnuB1a is the last of the six items, so five rows have already gone in when the insert
    // fails. The old rows can be back only if the whole replacement is undone.
    esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON Tab_Funzioni WHEN NEW.Tf_Nome = 'mnuB1a' "
           "BEGIN SELECT RAISE(ABORT, 'voce rifiutata'); END;");
    const QStringList prima = tabella();
    auto f = apri();
    f->txtFrmMenu->setText(scrivi(kAnnidato));
    f->ELABORATBAR("REGISTRA");
    EXPECT_EQ(tabella(), prima);
    EXPECT_FALSE(ui.messages().empty());
    EXPECT_TRUE(test::readFile(dir.file("errore.dat")).contains("Registrazione Funzioni"));
}

TEST_F(FunzioniMenu, UnreadableDescriptionGoesToTheErrorDialogAndWritesNothing)
{
    const QStringList prima = tabella();
    struct Caso {
        const char* name;
        QString file;
    };
    QByteArray troppe = "Begin Form MDIMenu\n";
    // One item over the limit, all on one level, so that only the count can be at fault.
    for (int i = 0; i < MassimoFunzioni + 1; ++i)
        troppe += "Begin Menu m" + QByteArray::number(i) + "\nEnd\n";
    troppe += "End\n";
    QByteArray profondo = "Begin Form MDIMenu\n";
    // One level deeper than allowed. The closing loop runs once more than this one because the
    // form needs its own End.
    for (int i = 0; i < MassimoLivelliMenu + 1; ++i)
        profondo += "Begin Menu p" + QByteArray::number(i) + "\n";
    for (int i = 0; i < MassimoLivelliMenu + 2; ++i)
        profondo += "End\n";
    const QString fileTroppe = dir.file("troppe.frm");
    test::writeFile(fileTroppe, troppe);
    const QString fileProfondo = dir.file("profondo.frm");
    test::writeFile(fileProfondo, profondo);
    const Caso casi[] = {
        {"missing", dir.file("manca.frm")},
        {"too many items", fileTroppe},
        {"too deep", fileProfondo},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // Queued after the reset, so that the error dialog of this round finds its answer.
        ui.queueAnswer(ui::Answer::Ignore);
        auto f = apri();
        f->txtFrmMenu->setText(c.file);
        f->ELABORATBAR("REGISTRA");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, "Attenzione!!!");
        // Even a description that fails after many good items must leave no partial list behind.
        EXPECT_EQ(f->ultimaRiga(), -1);
        EXPECT_EQ(tabella(), prima);
    }
}

TEST_F(FunzioniMenu, TheProgramsMenuGivesTheCodesOfTheMainWindow)
{
    // Written under the name the form proposes when it opens, so REGISTRA runs without touching
    // txtFrmMenu. This ties the description text, the reader and the table to the same positions:
    // 2.6.2 is the second menu, sixth item, second entry.
    test::writeFile(dir.file("MdiMenu.frm"), testoDescrizioneMenu());
    auto f = apri();
    f->ELABORATBAR("REGISTRA");
    ASSERT_EQ(tabella().size(), qsizetype(descrizioneMenu().voci.size()));
    EXPECT_EQ(test::querySql(protocollo, "SELECT Tf_Codice FROM Tab_Funzioni WHERE Tf_Nome='mnuProtDoc'"), "2.1");
    EXPECT_EQ(test::querySql(protocollo, "SELECT Tf_Codice FROM Tab_Funzioni WHERE Tf_Nome='MnuCartaceo'"), "2.6.2");
}

TEST_F(FunzioniMenu, FileChooserReplacesThePathOnlyWhenAFileIsChosen)
{
    auto f = apri();
    const QString prima = f->txtFrmMenu->text();
    f->txtFrmMenu_DblClick(); // closed without a choice
    EXPECT_EQ(f->txtFrmMenu->text(), prima);
    ASSERT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(ui.modals()[0].objectName, "cDialog");

    const QString scelto = scrivi(kAnnidato);
    ui.queueModal([&](QWidget& w) {
        auto& d = dynamic_cast<QFileDialog&>(w);
        EXPECT_EQ(d.windowTitle(), "Selezione From Menu");
        d.selectFile(scelto);
        // accept is protected in QFileDialog, but as a slot it can be called by name through the
        // meta-object.
        QMetaObject::invokeMethod(&d, "accept");
    });
    f->txtFrmMenu_DblClick();
    EXPECT_EQ(f->txtFrmMenu->text(), scelto);
}

TEST_F(FunzioniMenu, EsciCloses)
{
    auto f = apri();
    // NUOVO is not among the form's keys, ESCI and REGISTRA, and must leave it open.
    f->ELABORATBAR("NUOVO");
    EXPECT_FALSE(f->isUnloaded());
    f->ELABORATBAR("ESCI");
    EXPECT_TRUE(f->isUnloaded());
}

} // namespace
