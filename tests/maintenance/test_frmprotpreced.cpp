// The correspondent's registrations: the caller's statement with the period put in
// (with and without ORDER BY), the list and detail with their privacy masks, the link
// check, the dossiers and the buttons that open other forms.
#include "manutenzione_fixture.h"

#include "maintenance/frmprotpreced.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::maintenance;

namespace test_frmprotpreced {

// Opens the correspondent's registrations the way other forms do: a statement from query() is
// handed over with setMember, then the form is shown modally. The test's checks run in a lambda
// queued in the scripted UI and called while showModal() is active, so they see the list already
// loaded. numeri() reads that list, and scegli() opens the detail of one row by its number.
class ProtPreced : public test::ManutenzioneFixture {
protected:
    void TearDown() override
    {
        // The form registry is not part of the fixture, so a factory registered by one test would
        // still answer in the next. Registering null under these names takes it out again.
        for (const char* nome : {"FrmDetCollegati", "frmProtAllegati", "FrmVisDocu1"})
            ui::registerForm(QString::fromLatin1(nome), nullptr);
        ManutenzioneFixture::TearDown();
    }

    // The tail is appended directly after the correspondent's number, so unless empty it must
    // begin with a space: query(2, " ORDER BY x") ends in "Tab_Intestatario =2 ORDER BY x".
    static QString query(int intestatario, const QString& coda)
    {
        return QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                              "Tab_Oggetto,Tab_SoggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='001' and Tab_Intestatario =")
            + QString::number(intestatario) + coda;
    }

    // The form as a caller opens it; `mentre` runs while it is shown.
    void apri(const QString& queryElenco, const std::function<void(FrmProtPreced&)>& mentre)
    {
        // The statement has to be set and the lambda queued before showModal(), which loads the
        // list and returns only once the form is closed. A failing ASSERT leaves this helper but
        // not the calling test, and `mentre` then never runs; a test that must notice this keeps a
        // flag of its own.
        auto f = ui::createForm(NomeFrmProtPreced);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->setMember("QueryElenco", queryElenco));
        test::scriptedUi().queueModal([&](QWidget& w) { mentre(dynamic_cast<FrmProtPreced&>(w)); });
        f->showModal();
    }
    static QStringList numeri(const FrmProtPreced& f)
    {
        QStringList out;
        // List items count from 1. Type and number are joined, so a row reads E20250020881.
        for (int i = 1; i <= f.LwPrecedenti->listItems().count(); ++i)
            out << f.LwPrecedenti->listItems().item(i)->text() + f.LwPrecedenti->listItems().item(i)->subItem(1);
        return out;
    }
    static void scegli(FrmProtPreced& f, const QString& numero)
    {
        // If the number is not in the list, the selection stays as it was and the double click
        // acts on that row; if it occurs twice, the last one is taken.
        for (int i = 1; i <= f.LwPrecedenti->listItems().count(); ++i)
            if (f.LwPrecedenti->listItems().item(i)->subItem(1) == numero)
                f.LwPrecedenti->setSelectedItem(f.LwPrecedenti->listItems().item(i));
        f.LwPrecedenti_DblClick();
    }
};

// Needs no fixture: istruzioneElenco() only works on the text of the statement and the two dates.
TEST(IstruzioneElenco, PeriodGoesBeforeOrderByOrAtTheEnd)
{
    const QDate da(2025, 3, 12), a(2025, 6, 10);
    // Jet reads a date between # signs with the month first, so 10 June must be written
    // 06/10/2025; day first, it would mean 6 October. The spaces at both ends keep the period
    // apart from what precedes it and from the ORDER BY that follows.
    const QString periodo = QStringLiteral(" AND Tab_DataProtocollo>=#03/12/2025# and Tab_DataProtocollo<=#06/10/2025# ");
    struct Caso {
        const char* nome;
        QString query;
        QString attesa;
    };
    // The rest of the statement must come through unchanged, down to the double space in "order
    // by". In the last case the quoted 'ORDER BY' and the end of RECORDER must not count as the
    // clause; the period goes before the real one.
    const std::vector<Caso> casi = {
        {"order by", "SELECT a FROM t WHERE x=1 ORDER BY a DESC", "SELECT a FROM t WHERE x=1 " + periodo + "ORDER BY a DESC"},
        {"no order by", "SELECT a FROM t WHERE x=1", "SELECT a FROM t WHERE x=1" + periodo},
        {"lower case", "SELECT a FROM t WHERE x=1 order  by a", "SELECT a FROM t WHERE x=1 " + periodo + "order  by a"},
        {"ORDER inside a text or a name", "SELECT a FROM t WHERE n='ORDER BY' and RECORDER=1 ORDER BY a",
         "SELECT a FROM t WHERE n='ORDER BY' and RECORDER=1 " + periodo + "ORDER BY a"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(istruzioneElenco(c.query, da, a), c.attesa);
    }
}

TEST_F(ProtPreced, ListsTheCorrespondentsRegistrationsWithAndWithoutOrderBy)
{
    struct Caso {
        const char* nome;
        QString query;
        QStringList attesi;
    };
    // The first statement leaves out status C and so loses the cancelled 20250020875, which the
    // second still lists. An empty list of expected rows means that only their count is checked,
    // since without ORDER BY their order is not fixed.
    const std::vector<Caso> casi = {
        {"registration form", query(2, " and Tab_Protocollo.Tab_statoprotocollo<>'C' ORDER BY Tab_NumeroProtocollo DESC"),
         {"E20250020881", "E20250020879"}},
        {"address book", query(2, " ORDER BY Tab_NumeroProtocollo DESC"), {"E20250020881", "E20250020879", "E20250020875"}},
        {"no ORDER BY", query(2, QString()), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        bool visto = false;
        apri(c.query, [&](FrmProtPreced& f) {
            visto = true;
            // The period proposed on opening ends on the test's day and starts 90 days earlier: 19
            // days left in March, 30 in April, 31 in May and 10 in June.
            EXPECT_EQ(f.Text1->text(), QStringLiteral("12/03/2025"));
            EXPECT_EQ(f.Text2->text(), QStringLiteral("10/06/2025"));
            if (c.attesi.isEmpty()) {
                EXPECT_EQ(numeri(f).size(), 3);
            }
            else
                EXPECT_EQ(numeri(f), c.attesi);
            EXPECT_EQ(f.LwPrecedenti->listItems().item(1)->key(), QStringLiteral("K1"));
        });
        // Without this flag a form that never opened would pass, because the checks inside the
        // lambda would simply not run.
        EXPECT_TRUE(visto);
        EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
        test::resetScriptedUi();
    }
}

TEST_F(ProtPreced, EveryOpenersNameOfTheStatementIsHeard)
{
    // The openers of other subsystems give the statement under their own names.
    for (const char* nome : {"QueryElenco", "SqlProtocolli", "SQLPrecedenti", "QueryPrecedenti"}) {
        SCOPED_TRACE(nome);
        // Built by hand instead of through apri(), which always uses the name QueryElenco.
        auto f = ui::createForm(NomeFrmProtPreced);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->setMember(nome, query(2, QStringLiteral(" ORDER BY Tab_NumeroProtocollo DESC"))));
        // An accepted name is not enough: the list must also be filled from the statement given
        // under it.
        test::scriptedUi().queueModal([&](QWidget& w) {
            EXPECT_EQ(numeri(dynamic_cast<FrmProtPreced&>(w)),
                      (QStringList{"E20250020881", "E20250020879", "E20250020875"}));
        });
        f->showModal();
        test::resetScriptedUi();
    }
}

TEST_F(ProtPreced, PeriodChecksAndReload)
{
    apri(query(2, " ORDER BY Tab_DataProtocollo DESC"), [&](FrmProtPreced& f) {
        struct Caso {
            QString inizio, fine, messaggio;
        };
        // One case for each check: a day that does not exist, a missing end, and an end one day
        // before the start. All three run in the same open window, so a refused period must leave
        // it usable.
        const std::vector<Caso> casi = {
            {"32/05/2025", "10/06/2025", protpreced::MsgDataInizio},
            {"01/05/2025", "", protpreced::MsgDataFine},
            {"05/06/2025", "04/06/2025", protpreced::MsgFinePrimaInizio},
        };
        for (const Caso& c : casi) {
            test::resetScriptedUi();
            f.Text1->setText(c.inizio);
            f.Text2->setText(c.fine);
            f.Command1_Click();
            EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        }
        test::resetScriptedUi();
        // Equal dates are a valid period of one day. Both limits are inclusive, so the
        // registration of 4 June is found; with a strict comparison on either side the list would
        // be empty.
        f.Text1->setText(QStringLiteral("04/06/2025"));
        f.Text2->setText(QStringLiteral("04/06/2025"));
        f.Command1_Click();
        EXPECT_TRUE(messaggi().isEmpty());
        EXPECT_EQ(numeri(f), QStringList{QStringLiteral("E20250020879")});
    });
}

TEST_F(ProtPreced, DetailDossiersLinksAndPrivacy)
{
    // Copies the key of an existing dossier, so the link points to a real one. LIMIT 1 gives the
    // single row that the dossier list is expected to show.
    esegui(QStringLiteral(
        "INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria, "
        "Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) SELECT Tab_Ente, 'E', '20250020879', Tab_Titolo, Tab_Categoria, "
        "Tab_Classe, Tab_CodiceFascicolo, 'P' FROM Tab_Fascicoli LIMIT 1"));
    // Set before the form opens, because the list is already masked while it loads.
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    apri(query(3, " ORDER BY Tab_NumeroProtocollo DESC"), [&](FrmProtPreced& f) {
        ASSERT_EQ(numeri(f), (QStringList{"E20250020878", "U20250020876"}));
        // Each mask has a length of its own, unrelated to the text it hides: VERDI GIUSEPPE has 14
        // characters, but its caption shows 44 asterisks.
        EXPECT_EQ(f.LwPrecedenti->listItems().item(1)->subItem(4), QString(40, QLatin1Char('*')));
        scegli(f, QStringLiteral("20250020878"));
        EXPECT_EQ(f.StatoProto->caption(), QStringLiteral("A T T I V O"));
        EXPECT_EQ(f.Oggetto->text(), QString(65, QLatin1Char('*')));
        EXPECT_EQ(f.DescMitDest->caption(), QString(44, QLatin1Char('*')));
        EXPECT_EQ(f.Annotazioni->text(), QString(47, QLatin1Char('*')));
        EXPECT_FALSE(f.ProtMittente->isHidden());
        EXPECT_FALSE(f.cmdCollega->isEnabled());
        // With a masked registration shown, both buttons answer with the privacy message. No modal
        // is queued here, as no other form is expected to open.
        f.cmdDocum_Click();
        f.CmdAllegati_Click();
        EXPECT_EQ(messaggi(), (QStringList{protpreced::MsgRiservato, protpreced::MsgRiservato}));
    });
    test::resetScriptedUi();
    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    apri(query(2, " ORDER BY Tab_NumeroProtocollo DESC"), [&](FrmProtPreced& f) {
        scegli(f, QStringLiteral("20250020879"));
        EXPECT_EQ(f.TxtTipo->text(), QStringLiteral("E"));
        EXPECT_EQ(f.DescTipoDoc->caption(), QStringLiteral("Fattura"));
        // The space after the number is part of the expected text.
        EXPECT_EQ(f.ProtMittente->text(), QStringLiteral("118/2025 "));
        EXPECT_EQ(f.DProtMittente->text(), QStringLiteral("30/05/2025"));
        EXPECT_EQ(f.LWClassifica->listItems().count(), 1);
        // Linked to 20250020881: the type is compared as stored.
        EXPECT_TRUE(f.cmdCollega->isEnabled());
        // A cancelled registration: the message, and the detail keeps what it showed.
        scegli(f, QStringLiteral("20250020875"));
        // This statement does not filter on status, so the cancelled registration is in the list
        // and can be double-clicked.
        EXPECT_EQ(messaggi(), QStringList{protpreced::msgCancellato(QStringLiteral("E"), QStringLiteral("20250020875"))});
        EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("20250020879"));
        // Reload: the detail is emptied, dossiers and the link button stay.
        f.Command1_Click();
        EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
        EXPECT_TRUE(f.ProtMittente->isHidden());
        EXPECT_EQ(f.LWClassifica->listItems().count(), 1);
        EXPECT_TRUE(f.cmdCollega->isEnabled());
        test::resetScriptedUi();
        // The messages are compared as a whole: these three clicks together must give exactly one.
        f.cmdCollega_Click();
        f.cmdDocum_Click();
        f.CmdAllegati_Click();
        EXPECT_EQ(messaggi(), QStringList{protpreced::MsgSelezionare});
    });
}

TEST_F(ProtPreced, ButtonsOpenTheOtherFormsWithTheirValues)
{
    QString collegati, allegati;
    // A bare form with just the two boxes its opener fills, enough to read back what was passed.
    // The form is the parent of both boxes, which are therefore deleted along with it.
    ui::registerForm(QStringLiteral("frmProtAllegati"), [&] {
        auto f = std::make_unique<ui::Form>(QStringLiteral("frmProtAllegati"));
        new ui::TextBox(QStringLiteral("lblnumprot"), f.get());
        new ui::TextBox(QStringLiteral("TxtForm"), f.get());
        return f;
    });
    apri(query(2, " ORDER BY Tab_NumeroProtocollo DESC"), [&](FrmProtPreced& f) {
        scegli(f, QStringLiteral("20250020879"));
        // Queued lambdas are used up in order, one for each modal form, so they must follow the
        // clicks below: attachments first, then links. Swapped, the first one would look for boxes
        // in the wrong form.
        test::scriptedUi().queueModal([&](QWidget& w) {
            allegati = w.findChild<ui::TextBox*>(QStringLiteral("lblnumprot"))->text() + QLatin1Char('|')
                + w.findChild<ui::TextBox*>(QStringLiteral("TxtForm"))->text();
        });
        test::scriptedUi().queueModal([&](QWidget& w) {
            auto& forma = dynamic_cast<ui::Form&>(w);
            collegati = forma.member("ProtocolloSelezionato").toString() + QLatin1Char('|')
                + forma.member("OggettoSelezionato").toString();
        });
        f.CmdAllegati_Click();
        f.cmdCollega_Click();
        // A form not built yet answers with the registry's message, never an error.
        f.cmdDocum_Click();
    });
    // The two forms want different keys: the attachments get the bare number and the caller's name
    // in capitals, the links get type and number joined by a dash, with the subject as a second
    // value.
    EXPECT_EQ(allegati, QStringLiteral("20250020879|FRMPROTPRECED"));
    EXPECT_EQ(collegati, QStringLiteral("E-20250020879|FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE"));
    EXPECT_EQ(messaggi(), (QStringList{"FrmVisDocu1 non ancora disponibile"}));
}

TEST_F(ProtPreced, SimpleLookupsTakeTheFirstRow)
{
    apri(query(2, " ORDER BY Tab_NumeroProtocollo DESC"), [&](FrmProtPreced& f) {
        // The key is set to Return again before each call, so no handler depends on what the
        // previous one left in the variable.
        int invio = ui::key::Return;
        f.CodTipoDoc->setText(QStringLiteral("D"));
        f.CodTipoDoc_KeyPress(invio);
        // DEL and DET: the first in description order.
        EXPECT_EQ(f.CodTipoDoc->text(), QStringLiteral("DEL"));
        EXPECT_EQ(f.DescTipoDoc->caption(), QStringLiteral("Delibera"));
        invio = ui::key::Return;
        // A name typed in the code box is replaced by the code of the match, here 3, and the name
        // goes to the caption.
        f.CodiceMitDest->setText(QStringLiteral("VERDI"));
        f.CodiceMitDest_KeyPress(invio);
        EXPECT_EQ(f.CodiceMitDest->text(), QStringLiteral("3"));
        EXPECT_EQ(f.DescMitDest->caption(), QStringLiteral("VERDI GIUSEPPE"));
        invio = ui::key::Return;
        // Without a match both code and caption are emptied, so the name found just before does
        // not remain beside a wrong entry.
        f.CodiceMitDest->setText(QStringLiteral("NESSUNO"));
        f.CodiceMitDest_KeyPress(invio);
        EXPECT_TRUE(f.CodiceMitDest->text().isEmpty());
        EXPECT_TRUE(f.DescMitDest->caption().isEmpty());
    });
}

} // namespace test_frmprotpreced
