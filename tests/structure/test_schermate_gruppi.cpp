// Pictures of the office groups (a group open, then the picker), the pending structure
// updates with a detail and both history windows with a detail, for a person to look at.
// Set VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the test's work folder.
#include "struttura_fixture.h"

#include "platform/ui/forms/screenshot.h"
#include "structure/frmaggstrutture.h"
#include "structure/frmgruppiuffici.h"
#include "structure/frmstorico.h"

#include <QFile>
#include <QFileInfo>

using namespace velmo;
using namespace velmo::structure;

namespace test_schermate_gruppi {

// Takes pictures of windows filled with demo data. The few checks in between confirm that the
// wanted rows were there and opened, so that a picture does not show an empty window unnoticed.
class SchermateGruppi : public test::StrutturaFixture {
protected:
    SchermateGruppi()
    {
        // The demo script takes the place of rows written in the test, so the names, counts and
        // row positions used below depend on that file and must change with it.
        righe = QString::fromUtf8(test::readFile(test::sourceDir() + QStringLiteral("/db/demo/protocollo_struttura.sql")));
    }
    // The ASSERT leaves this helper but not the test that called it, so one failed picture does
    // not prevent the following ones.
    void salva(QWidget& w, const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString f = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
        ASSERT_TRUE(ui::saveScreenshot(w, f));
        EXPECT_GT(QFileInfo(f).size(), 0);
    }
    // Selects the first row with this text and leaves the double click to the caller, whose
    // handlers differ from window to window. A missing row fails the test without stopping it.
    static void scegli(ui::ListView& l, const QString& testo)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (l.listItems().item(i)->text() == testo) {
                l.setSelectedItem(l.listItems().item(i));
                return;
            }
        ADD_FAILURE() << "no row " << testo.toStdString();
    }
};

TEST_F(SchermateGruppi, GroupsPendingUpdatesAndHistory)
{
    auto& g = apriForm<FrmGruppiUffici>(NomeFrmGruppiUffici);
    g.activate();
    scegli(*g.LwNomi, QStringLiteral("AMMINISTRAZIONE E PERSONALE"));
    g.LwNomi_DblClick();
    EXPECT_EQ(g.LWMittenti->listItems().count(), 2);
    salva(g, QStringLiteral("frmgruppiuffici.png"));
    g.CmdAggiungi_Click();
    salva(g, QStringLiteral("frmgruppiuffici_picker.png"));

    auto a = ui::makeForm<FrmAggStrutture>();
    a->activate();
    // The third row is selected next, so the count is checked first.
    EXPECT_EQ(a->LwUffici->listItems().count(), 3);
    a->LwUffici->setSelectedItem(a->LwUffici->listItems().item(3));
    a->LwUffici_DblClick();
    salva(*a, QStringLiteral("frmaggstrutture.png"));

    // One form class serves both histories. In this mode LwDipartimenti lists offices and
    // TxtCodiceDip shows an office code, despite their names.
    auto u = ui::makeForm<FormStorico>(FormStorico::Storico::Uffici);
    u->activate();
    scegli(*u->LwDipartimenti, QStringLiteral("RAG"));
    u->LwDipartimenti_DblClick();
    u->LwVariazioni->setSelectedItem(u->LwVariazioni->listItems().item(2));
    u->LwVariazioni_DblClick();
    EXPECT_EQ(u->TxtCodiceDip->text(), QStringLiteral("RAG"));
    salva(*u, QStringLiteral("frmuffstorico.png"));

    auto d = ui::makeForm<FormStorico>(FormStorico::Storico::Dipartimenti);
    d->activate();
    scegli(*d->LwDipartimenti, QStringLiteral("SAN"));
    d->LwDipartimenti_DblClick();
    // The second change is opened, so the demo data must hold at least two for SAN.
    d->LwVariazioni->setSelectedItem(d->LwVariazioni->listItems().item(2));
    d->LwVariazioni_DblClick();
    EXPECT_EQ(d->TxtCodiceDip->text(), QStringLiteral("SAN"));
    salva(*d, QStringLiteral("frmdipstorico.png"));
}

} // namespace test_schermate_gruppi
