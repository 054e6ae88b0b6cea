// Pictures of the title editor in the middle of a change, of the dossier editor and of
// the picker with its decode list and a chosen class, for a person to look at. Set
// VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the test's work folder.
#include "classificazione_fixture.h"

#include "classification/frmfascicoli.h"
#include "classification/frminsclass.h"
#include "classification/livelli.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::classification;

namespace test_schermate {

class Schermate : public test::ClassificazioneFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
    void salva(QWidget& w, const QString& nome)
    {
        const QString f = file(nome);
        ASSERT_TRUE(ui::saveScreenshot(w, f));
        EXPECT_GT(QFileInfo(f).size(), 0);
    }
};

TEST_F(Schermate, TitleEditorDossierEditorAndPicker)
{
    auto titoli = ui::makeForm<FrmTitoli>();
    titoli->activate();
    doppioClic(*titoli, *titoli->lwTitoli, QStringLiteral("02"), &FrmTitoli::Lista_DblClick);
    salva(*titoli, QStringLiteral("frmtitoli.png"));

    auto fascicoli = ui::makeForm<frmFascicoli>();
    fascicoli->txtTit->setText(QStringLiteral("01"));
    fascicoli->TxtDTit->setText(QStringLiteral("Amministrazione"));
    fascicoli->txtCat->setText(QStringLiteral("02"));
    fascicoli->TxtDcat->setText(QStringLiteral("Personale"));
    fascicoli->TxtCla->setText(QStringLiteral("01"));
    fascicoli->TxtCla->setTag(QStringLiteral("1"));
    fascicoli->TxtDCla->setText(QStringLiteral("Concorsi"));
    fascicoli->activate();
    doppioClic(*fascicoli, *fascicoli->lwClassi, QStringLiteral("6"), &frmFascicoli::lwClassi_DblClick);
    salva(*fascicoli, QStringLiteral("frmfascicoli.png"));

    auto picker = ui::makeForm<FrmInsClass>();
    picker->activate();
    picker->CodTitolo->setText(QStringLiteral("01"));
    picker->cerca(Livello::Titolo);
    picker->CodCategoria->setText(QStringLiteral("03"));
    picker->cerca(Livello::Categoria);
    picker->CodClasse->setText(QStringLiteral("01"));
    picker->cerca(Livello::Classe);
    picker->LstSchedario->setSelected(1, true);
    salva(*picker, QStringLiteral("frminsclass.png"));
    picker->CodTitolo->clear();
    picker->cerca(Livello::Titolo);
    salva(*picker, QStringLiteral("frminsclass_decodifica.png"));
}

} // namespace test_schermate
