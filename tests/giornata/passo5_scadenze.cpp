// Step 5: an entry of the activity diary, and a deadline: the outgoing registration of
// step 1 assigned to the accounts office to be completed in two days; both seen where the
// clerk looks for what falls due.
#include "giornata.h"
#include "passi.h"

#include "deadlines/frmscadpratiche.h"
#include "registration/frmprotocollo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {
constexpr const char* Passo = "step 5 (deadline and diary)";
const QString Impegno = QStringLiteral("UDIENZA PRESSO IL GIUDICE DI PACE");
}

void passo5()
{
    Giornata& g = giornata();
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();

    // The diary: a new entry for the day after tomorrow, then the diary opened again.
    const QString giorno = dataTraGiorni(2);
    QStringList elenco;
    dialoghi().queueModal([&](QWidget& w) {
        premi(pulsante(&w, QStringLiteral("Nuovo")), Passo);
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtData")), giorno);
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtOra")), QStringLiteral("10:00"));
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtOggetto")), Impegno);
        premi(pulsante(&w, QStringLiteral("Registra")), Passo);
        premi(pulsante(&w, QStringLiteral("Esci")), Passo);
    });
    menu(QStringLiteral("mnuscadenze"), Passo);
    dialoghi().queueModal([&](QWidget& w) { elenco = righe(controllo<QTreeWidget>(&w, QStringLiteral("LwScadenze"))); });
    menu(QStringLiteral("mnuscadenze"), Passo);
    EXPECT_TRUE(elenco.join(u'\n').contains(giorno + u'|' + Impegno))
        << Passo << ": the diary does not list the new entry; it lists " << visti(elenco).toStdString()
        << "; messages: " << visti(messaggi()).toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Scadenzario WHERE Tab_Oggetto = '%1'").arg(Impegno)),
              QStringLiteral("1"))
        << Passo << ": the diary's entry is not stored";

    // The deadline: the outgoing registration assigned, to be completed in two days.
    ASSERT_FALSE(g.uscita.isEmpty()) << Passo << ": step 1 left no outgoing registration";
    dialoghi().reset();
    if (auto* f = apriRegistrazione(g.uscita, Passo)) {
        assegna(*f, QStringLiteral("AMM"), QStringLiteral("RAG"), {}, giorno, Passo);
        f->close();
    }

    // "Visualizza pratiche non ancora evase": due within five days.
    dialoghi().reset();
    ASSERT_TRUE(menu(QStringLiteral("mnuricprotope"), Passo));
    auto* p = finestra<deadlines::FrmScadPratiche>(deadlines::NomeFrmScadPratiche);
    ASSERT_TRUE(p) << Passo << ": the due list did not open";
    premi(p->OptinScad, Passo);
    scrivi(p->cmbGG->lineEdit(), QStringLiteral("5"));
    barra(QStringLiteral("CERCA"), Passo);
    const QStringList dovute = righe(p->LwProtocolli);
    EXPECT_TRUE(dovute.join(u'\n').contains(g.uscita))
        << Passo << ": the practice due on " << giorno.toStdString() << " is not among those due within five days: "
        << visti(dovute).toStdString() << "; messages: " << visti(messaggi()).toStdString();
    barra(QStringLiteral("ESCI"), Passo);
}

} // namespace velmo::giornata
