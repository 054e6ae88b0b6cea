// Pictures of the act-linking search: the criteria and the first registration found, for
// a person to look at. Set VELMO_SCREENSHOT_DIR to keep them.

#include "ricerca_fixture.h"

#include "platform/ui/forms/screenshot.h"
#include "search/frmricercaprot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::test;

namespace schermate_atti {

// Shows the search form as a child of the host window, drives it through its own handlers and
// saves what it displays as PNG files. Each test creates the form by name, hands it to the host
// and keeps only a borrowed pointer. The assertions cover finding rows and writing the pictures,
// not how they look.
class SchermateAtti : public RicercaFixture {
protected:
    QString file(const QString& nome) const
    {
        // An unset or empty variable gives the fixture's own folder. A set value is decoded in the
        // local 8-bit encoding and used as it stands, so the folder has to exist already.
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
};

} // namespace schermate_atti

using namespace schermate_atti;

TEST_F(SchermateAtti, CriteriaAndResults)
{
    std::unique_ptr<ui::Form> creata = ui::createForm(search::NomeFrmRicercaProt);
    ASSERT_TRUE(creata);
    creata->setTag(QStringLiteral("X"));
    // The move gives the form to the host; the cast yields null if what comes back is another
    // type.
    auto* f = dynamic_cast<search::FrmRicercaProt*>(host.showChild(std::move(creata)));
    ASSERT_NE(f, nullptr);
    f->resize(f->sizeHint());
    f->Oggetto->setText(QStringLiteral("RICHIESTA"));
    const QString a = file(QStringLiteral("frmricercaprot.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, a));
    // The subject was typed for the first picture only and is emptied before searching.
    f->Oggetto->clear();
    f->ELABORATBAR(QStringLiteral("CERCA"));
    ASSERT_GT(f->LwProtocolli->listItems().count(), 1);
    const QString b = file(QStringLiteral("frmricercaprot_risultati.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, b));
    EXPECT_GT(QFileInfo(b).size(), 0);
}

TEST_F(SchermateAtti, LinkingPanel)
{
    esegui(R"(
INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_TipoDocumento,
    Tab_NumeroDocumento, Tab_DataDocumento, Tab_Oggetto, Tab_UfficioProprietario, Tab_Note, Tab_Codoper, Tab_Datoper,
    Tab_DipartProprietario)
VALUES ('001', 'E', '20250000101', 'DET', '7', '2025-03-01 00:00:00', 'Determina di spesa', 'PERS', 'urgente', 'OPER8',
    '2025-03-02 00:00:00', 'AMM'),
    ('001', 'E', '20250000101', 'DEL', '45/B', '2025-03-05 00:00:00', 'Approvazione', 'RAG', '', 'OPER8',
    '2025-03-06 00:00:00', 'AMM');
)");
    std::unique_ptr<ui::Form> creata = ui::createForm(search::NomeFrmRicercaProt);
    creata->setTag(QStringLiteral("X"));
    auto* f = dynamic_cast<search::FrmRicercaProt*>(host.showChild(std::move(creata)));
    ASSERT_NE(f, nullptr);
    f->resize(f->sizeHint());
    f->ELABORATBAR(QStringLiteral("CERCA"));
    // List items count from 1. Calling the click handler does not select a row, so the selection
    // is set first.
    for (int i = 1; i <= f->LwProtocolli->listItems().count(); ++i)
        if (f->LwProtocolli->listItems().item(i)->subItem(1) == QLatin1String(R1)) {
            f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(i));
            f->LwProtocolli_Click();
        }
    f->btnTB_Click(4);
    // Picks the second linked document, so both inserted rows must be listed.
    f->LWCollegati->setSelectedItem(f->LWCollegati->listItems().item(2));
    f->LWCollegati_DblClick();
    const QString a = file(QStringLiteral("frmricercaprot_collegati.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, a));
    EXPECT_GT(QFileInfo(a).size(), 0);
}
