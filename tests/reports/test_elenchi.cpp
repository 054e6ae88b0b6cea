// The seven periodic lists: their staged rows and heading columns by level and privacy
// right, their filters, and the failures of their staging.

#include "stampe_fixture.h"

#include "reports/stampe_regole.h"

using namespace velmo;
using namespace velmo::test;
using reports::FrmStampe;

namespace elenchi_test {

class Elenchi : public StampeFixture {
protected:
    FrmStampe& stampa(ui::OptionButton* FrmStampe::*opzione, const std::function<void(FrmStampe&)>& prepara = {})
    {
        auto& f = apri();
        ui::OptionButton* o = f.*opzione;
        o->setValue(true);
        emit o->Click();
        if (prepara)
            prepara(f);
        scriptedUi().queueAnswer(ui::Answer::Yes);
        f.Inoltra_Click();
        return f;
    }
    static void periodo(FrmStampe& f, const QDate& dal, const QDate& al)
    {
        f.DataInizio->setValue(Variant(QDateTime(dal, QTime(0, 0))));
        f.DataFine->setValue(Variant(QDateTime(al, QTime(0, 0))));
    }
};

} // namespace elenchi_test

using namespace elenchi_test;

TEST_F(Elenchi, EachListStagedWithItsHeadingsAndPreviewed)
{
    struct Caso {
        const char* name;
        ui::OptionButton* FrmStampe::*opzione;
        QString titolo;
        QStringList righe;
    };
    const Caso casi[] = {
        {"workload", &FrmStampe::optCarichiLav, "Stampa carichi di lavoro", {}},
        {"totals per office", &FrmStampe::OptDocUfficio, "Riepilogo documenti protocollati per ufficio", {}},
        {"transmission list", &FrmStampe::OptTrasmissione, "Distinta di trasmissione agli uffici dell'Ente", {}},
        {"never assigned", &FrmStampe::OptNonAssegnati, "Elenco documenti non assegnati", {}},
        {"not classified", &FrmStampe::OptNonClassif, "Elenco documenti non classificati", {}},
        {"not taken in charge", &FrmStampe::OptNonIncarico, "Elenco documenti non presi in carico", {}},
        {"archived", &FrmStampe::OptArchiviati, "Elenco documenti archiviati", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        titoli.clear();
        anteprime();
        stampa(c.opzione).Unload();
        EXPECT_EQ(staged(20), c.righe);
        EXPECT_EQ(titoli, QStringList{c.titolo});
    }
}
