// The archive window of the former body: a registration read from the archive by number
// and type, its subject masked for an operator without the privacy right, and "Docum."
// opening the document viewer or refusing a masked one.

#include "history/storico_fixture.h"

#include "history/frmstorico.h"
#include "history/frmvisdocsto.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace velmo;
using namespace velmo::history;
using namespace velmo::test;

namespace frmstorico_test {

// Keeps one archive window per test. The first search builds it and later searches reuse it, so
// what one search leaves in the window is still there when the next begins.
class ArchivioASL : public StoricoFixture {
protected:
    // Searches as the operator would: number, type option (1 for outgoing, 0 for incoming), then
    // the toolbar's CERCA. The returned reference points to the kept window and holds until
    // TearDown.
    FrmStoricoASL& cerca(const QString& numero, bool uscita = false)
    {
        if (!finestra)
            finestra = ui::makeForm<FrmStoricoASL>();
        finestra->txtNumeroProtocollo->setText(numero);
        finestra->OptTipoProtoc(uscita ? 1 : 0)->setValue(true);
        finestra->ELABORATBAR(QStringLiteral("CERCA"));
        return *finestra;
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down what it was built on.
        finestra.reset();
        StoricoFixture::TearDown();
    }
    std::unique_ptr<FrmStoricoASL> finestra;
};

} // namespace frmstorico_test

using namespace frmstorico_test;

TEST_F(ArchivioASL, TheSubjectIsShownAsTheArchiveGivesItMaskedWhenPrivateToAnother)
{
    // The search with an empty number serves to get the window built. A message it might give is
    // dropped by the reset in the loop below.
    EXPECT_TRUE(cerca(QString()).OggettoX->isReadOnly()) << "never typed";
    EXPECT_EQ(finestra->toolbarKeysText(), QStringLiteral("ESCI;CERCA"));
    // The mask is 40 asterisks although "Ricorso al tribunale" has 20 letters and spaces, so its
    // length tells nothing of the subject. 20030000005 is found as outgoing and not as incoming:
    // the type is part of the key.
    struct Caso {
        const char* nome;
        QString numero;
        bool uscita;
        QString privacy, oggetto, messaggio;
    } casi[] = {
        {"an ordinary registration", "20030000003", false, "N", "Fornitura di materiale sanitario", ""},
        {"private to another operator", "20030000004", false, "N", QString(40, u'*'), ""},
        {"private to another, for an operator with the right", "20030000004", false, "S", "Ricorso al tribunale", ""},
        {"the operator's own private one", "20030000005", true, "N", "Nota del protocollista", ""},
        {"the wrong type", "20030000005", false, "N", "", "Protocollo non presente nell'archivio storico."},
        {"a typed quote finds nothing", "2003000'003", false, "N", "", "Protocollo non presente nell'archivio storico."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        // The right changes between searches in a window already built, so it has to be looked up
        // at the search and not kept from the window's creation.
        core::gOperatore.AbilPrivacy = c.privacy;
        FrmStoricoASL& f = cerca(c.numero, c.uscita);
        // A search without result must also empty the field: the wrong-type case comes right after
        // one that showed "Nota del protocollista".
        EXPECT_EQ(f.OggettoX->text(), c.oggetto);
        EXPECT_EQ(ui.messageTexts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
    }
}

TEST_F(ArchivioASL, DocumOpensTheViewerWithTheNumberSplitOrRefusesAMaskedSubject)
{
    immagineStorica(QStringLiteral("20030000005"), tiff5);
    immagineStorica(QStringLiteral("20030000003"), tiff5);
    FrmStoricoASL& f = cerca(QStringLiteral("20030000005"), true);
    QStringList visto;
    // Queued before the click, because the viewer is modal and its fields must be read while it is
    // open. The cast to a reference throws if another window comes up.
    ui.queueModal([&](QWidget& w) {
        auto& v = dynamic_cast<FrmVisDocSto&>(w);
        visto << v.caption() << v.txtAnno->text() << v.TxtNumero->text() << v.TxtEU->text() << v.PercorsoDocumenti
              << (v.ProtocolloEmergenza ? "emergenza" : "ordinario") << v.TxtNpag->text();
    });
    f.btnTB_Click(1);
    // 20030000005 is handed over in two parts, "2003" as the year and "0000005" as the number, and
    // the outgoing option becomes "U".
    EXPECT_EQ(visto, (QStringList{"Visualizza i Documenti Scannerizzati collegati al Protocollo 20030000005", "2003",
                                  "0000005", "U", velmo::system::programFolder() + "\\documenti\\", "ordinario", "5"}));
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(stagedStorico(QStringLiteral("20030000005")))) << "the viewer cleaned up on closing";

    // An incoming one gives "E".
    cerca(QStringLiteral("20030000003"));
    visto.clear();
    ui.queueModal([&](QWidget& w) { visto << dynamic_cast<FrmVisDocSto&>(w).TxtEU->text(); });
    f.btnTB_Click(1);
    EXPECT_EQ(visto, QStringList{"E"});

    // A masked subject opens nothing.
    resetScriptedUi();
    cerca(QStringLiteral("20030000004"));
    f.btnTB_Click(1);
    EXPECT_EQ(ui.messageTexts(),
              QStringList{"Documenti riservati. L'utente non ha le autorizzazioni necessarie per consultarli."});
    // No window was opened at all, so the refusal comes before the viewer is created.
    EXPECT_TRUE(ui.modals().empty());

    // Typing another number forgets the subject read for the last one.
    f.txtNumeroProtocollo->selectAll();
    // Sent as a key event and not with setText, so that the field takes it as typing. With the
    // whole number selected, the "3" replaces it.
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QCoreApplication::sendEvent(f.txtNumeroProtocollo, &tasto);
    EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.OggettoX->text().isEmpty());
}

TEST_F(ArchivioASL, EachArchiveWindowClosesOnEsciAndTheBrowserStartsEmpty)
{
    // Makes the windows known by name, which createForm needs below.
    registraFormStorico();
    for (const char* nome : {"FrmStoricoRProt", "FrmStoricoAB", "FrmStoricoASL", "FrmStorico"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<ui::Form> f = ui::createForm(QString::fromLatin1(nome));
        ASSERT_TRUE(f);
        f->show();
        // A command other than ESCI must leave the window open.
        f->ELABORATBAR(QStringLiteral("NUOVO"));
        EXPECT_FALSE(f->isUnloaded());
        f->ELABORATBAR(QStringLiteral("ESCI"));
        EXPECT_TRUE(f->isUnloaded());
    }
    const auto browser = ui::makeForm<FrmStorico>();
    for (int r = 0; r < browser->Griglia->rows(); ++r)
        for (int c = 0; c < browser->Griglia->cols(); ++c)
            EXPECT_TRUE(browser->Griglia->textMatrix(r, c).isEmpty());
}
