// The deadline search: visibility by level around today, the closed practices left out
// by area, type and number, the masks, the detail of a practice, scrolling and the
// button bar.

#include "scadenze_fixture.h"

#include "deadlines/frmscadpratiche.h"
#include "deadlines/frmsollecito.h"
#include "support/controlli.h"

using namespace velmo;
using namespace velmo::test;
using deadlines::FrmScadPratiche;

namespace scadpratiche_test {

// Drives the search form through its own controls and button-bar commands, then checks the list,
// the labels and the logged messages. A test signs in an operator, opens the form with apri, runs
// the criteria through cerca and compares the rows with numeri, or opens one with seleziona. The
// operator and session globals are shared with the form, so they are set before the step that
// should notice them. Expected rows hold only for the fixture's pinned clock and practices, so
// changing either moves practices between the overdue and upcoming searches.
class ScadPratiche : public ScadenzeFixture {
protected:
    FrmScadPratiche& apri() { return apriForm<FrmScadPratiche>(deadlines::NomeFrmScadPratiche); }
    // Joins type and number because the number alone is ambiguous: E20250000201 and U20250000201
    // are two registrations. List items count from 1, and the list order is kept, so comparing the
    // result also checks the sorting.
    static QStringList numeri(const FrmScadPratiche& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            out << f.LwProtocolli->listItems().item(i)->subItem(1) + f.LwProtocolli->listItems().item(i)->subItem(2);
        return out;
    }
    // Marks the row and then runs the click handler itself, which opens the detail. It throws when
    // the row is absent, so a test cannot go on checking the detail of a practice opened earlier.
    static void seleziona(FrmScadPratiche& f, const QString& tipoNumero)
    {
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i) {
            ui::ListItem* it = f.LwProtocolli->listItems().item(i);
            if (it->subItem(1) + it->subItem(2) == tipoNumero) {
                f.LwProtocolli->setSelectedItem(it);
                f.LwProtocolli_Click();
                return;
            }
        }
        throw std::runtime_error("not listed");
    }
    // Sets only the kind of search and the days; the correspondent and subject filters keep what
    // the test typed before. Leaving out giorni empties the days box, so a value from an earlier
    // search does not carry over.
    static void cerca(FrmScadPratiche& f, bool scadute, const QString& giorni = {})
    {
        f.OptScadute->setValue(scadute);
        f.OptinScad->setValue(!scadute);
        f.cmbGG->setText(giorni);
        f.ELABORATBAR(QStringLiteral("CERCA"));
    }
};

} // namespace scadpratiche_test

using namespace scadpratiche_test;

TEST_F(ScadPratiche, OpensOnOverdueWithTheKeysOfTheCriteria)
{
    auto& f = apri();
    test::chiedeLaLarghezzaDegliElenchi(f);
    EXPECT_TRUE(f.OptScadute->value());
    EXPECT_EQ(f.Combo1->text(), "150");
    EXPECT_TRUE(f.Label6->isHidden());
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 0);
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "CERCA"}));
    // Level 9: every department, no office until one is chosen.
    EXPECT_EQ(voci(*f.Dip).size(), 4);
    EXPECT_EQ(voci(*f.Uff), QStringList());
    // Setting the index is enough to refill the offices, with no handler called here. The dashes
    // come first, ahead of the two offices of the chosen department.
    f.Dip->setListIndex(1);
    EXPECT_EQ(voci(*f.Uff), (QStringList{"--------------------", "PERS  - Gestione del Personale",
                                         "RAG   - Ragioneria"}));
}

TEST_F(ScadPratiche, SearchPerLevelAroundToday)
{
    struct Caso {
        int livello;
        bool scadute;
        const char* giorni;
        QStringList attesi;
    };
    // The upcoming cases count days from 10/06: 1 reaches 11/06 and finds nothing, since the
    // practice due on 10/06 at midnight is already overdue; 2 reaches the one due 12/06; 15
    // reaches 25/06 and adds the one due 20/06. With 30 days the lower levels still miss whatever
    // belongs to offices or operators outside their reach.
    const Caso casi[] = {
        // Overdue: a deadline before now, today's midnight included; the closed practices
        // out, the outgoing closed one not taking the incoming practice of its number.
        {9, true, "", {"E20250000201", "E20250000202"}},
        {9, false, "1", {}},
        {9, false, "2", {"U20250000203"}},
        {9, false, "5", {"U20250000203"}},
        {9, false, "15", {"U20250000203", "E20250000206"}},
        // Level 8: the department AMM's offices; 7: its office RAG; 6: its own assignments.
        {8, true, "", {"E20250000201"}},
        {8, false, "30", {"U20250000203"}},
        {7, true, "", {"E20250000201"}},
        {7, false, "30", {}},
        {6, true, "", {"E20250000201"}},
        {6, false, "30", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.livello << " " << c.scadute << " " << c.giorni);
        operatore(c.livello);
        auto& f = apri();
        cerca(f, c.scadute, QString::fromLatin1(c.giorni));
        EXPECT_EQ(numeri(f), c.attesi);
        EXPECT_EQ(f.Label6->caption(),
                  QStringLiteral("Sono stati trovati N. %1 Protocolli").arg(c.attesi.size()));
        EXPECT_FALSE(f.Label6->isHidden());
        // Printing is enabled after a search even when it found nothing, as in the level 9 case
        // with 1 day.
        EXPECT_EQ(abilitati(), (QStringList{"ESCI", "CERCA", "STAMPA"}));
        // Closes the form before the next case signs in at another level, so each search starts
        // from a form opened by its own operator.
        f.Unload();
    }
}

TEST_F(ScadPratiche, RowsDelayAndMasks)
{
    operatore(7); // no privacy right
    // Raises only the level and keeps the rest of the level 7 operator. The search then spans
    // every department while the privacy right is still missing, so the private practice is listed
    // but masked.
    core::gOperatore.Livello = 9;
    auto& f = apri();
    cerca(f, true);
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 2);
    EXPECT_EQ(riga(*f.LwProtocolli, 1),
              "09/06/2025|E|20250000201|02/05/2025|RICHIESTA DI RIMBORSO|COMUNE DI VALDORIA|"
              "Dipartimento Amministrativo - Ragioneria|02/05/2025  10:15:00|1|20250502101500|RAG|"
              "PIAZZA DEL MUNICIPIO, 1  - 09100   VALDORIA");
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->key(), "K1");
    // Delay counts calendar days: due on 09/06 gives 1, due today at midnight gives 0 although the
    // practice is already overdue.
    EXPECT_EQ(f.LwProtocolli->listItems().item(2)->subItem(8), "0");

    cerca(f, false, "30");
    // The mask has a fixed length that does not follow the hidden text: the 25 characters of the
    // subject also become 49 asterisks, so the length gives nothing away.
    const QString asterischi(49, QLatin1Char('*'));
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(4), asterischi);
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(5), asterischi);
    // The address would name the correspondent the name hides.
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(11), asterischi);
    // A deadline still ahead has an empty delay, not 0, which would read as due today.
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(8), "");
    EXPECT_EQ(f.LwProtocolli->columnHeaders().item(9)->width(), 0);
}

TEST_F(ScadPratiche, CriteriaChecksAndQuotedFilters)
{
    auto& f = apri();
    for (const char* giorni : {"", "0", "abc"}) {
        cerca(f, false, QString::fromLatin1(giorni));
        EXPECT_EQ(messaggi().last(), "specificare il numero di giorni di riferimento");
    }
    f.OptScadute->setValue(false);
    f.OptinScad->setValue(false);
    // Option buttons of one group: clear both by hand.
    f.OptScadute->setAutoExclusive(false);
    f.OptinScad->setAutoExclusive(false);
    // This works only with exclusivity off: Qt will not uncheck the checked button of an
    // auto-exclusive group.
    f.OptScadute->setChecked(false);
    f.OptinScad->setChecked(false);
    f.ELABORATBAR(QStringLiteral("CERCA"));
    EXPECT_EQ(messaggi().last(), "Specificare il tipo di ricerca da effettuare");

    // Exclusivity is still off from here on, so it is cerca, by setting both buttons, that keeps
    // exactly one kind of search chosen.
    f.OptScadute->setChecked(true);
    f.CodiceMitDest->setText(QStringLiteral(" o'neil "));
    cerca(f, false, "30");
    EXPECT_EQ(numeri(f), QStringList{"E20250000206"});
    // The typed text is trimmed, its quote doubled and stars put around it: " o'neil " becomes
    // '*o''neil*', which also matches the upper-case name.
    EXPECT_TRUE(f.testoSQL().contains(QStringLiteral("like '*o''neil*'"))) << f.testoSQL().toStdString();
    f.CodiceMitDest->setText(QStringLiteral("valdoria"));
    // The pattern would match RIMBORSO if "?" reached the query as a wildcard, so the empty result
    // shows it is taken literally. The correspondent filter stays set, and both filters must
    // match.
    f.Oggetto->setText(QStringLiteral("rimbor?o"));
    cerca(f, true);
    EXPECT_EQ(numeri(f), QStringList()); // a typed "?" is no wildcard
    f.Oggetto->setText(QStringLiteral("rimborso"));
    cerca(f, true);
    EXPECT_EQ(numeri(f), QStringList{"E20250000201"});
    // A text no column can hold is refused by its field before any read.
    f.Oggetto->setText(QStringLiteral("rimborso") + QChar(0));
    cerca(f, true);
    EXPECT_EQ(messaggi().last(), "Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare");
}

TEST_F(ScadPratiche, DetailOfAPracticeAndScrolling)
{
    operatore(7);
    core::gOperatore.Livello = 9;
    auto& f = apri();
    cerca(f, false, "30");
    seleziona(f, QStringLiteral("U20250000203"));
    ASSERT_FALSE(f.Picture1->isHidden());
    EXPECT_TRUE(f.PicCampi->isHidden());
    EXPECT_TRUE(f.OptTipoProtoc(1)->value());
    EXPECT_EQ(f.Label(30)->caption(), "Destinatario");
    EXPECT_TRUE(f.Frame4->isHidden());
    // This practice has a second, non-principal recipient, so the button is shown even though the
    // registration is masked; clicking it further down lists nothing.
    EXPECT_FALSE(f.CmdAltri->isHidden());
    // Each masked field of the detail has its own fixed number of asterisks, different from the 49
    // of the list. The correspondent's code, the dates and the office stay readable.
    EXPECT_EQ(f.OggettoX->text(), QString(45, QLatin1Char('*')));
    EXPECT_EQ(f.DescMitDest->caption(), QString(37, QLatin1Char('*')));
    EXPECT_EQ(f.Annotazioni->text(), QString(44, QLatin1Char('*')));
    EXPECT_EQ(f.TxtCodInte->text(), "2");
    EXPECT_EQ(f.SoggP->value(), ui::CheckBox::Checked);
    EXPECT_EQ(f.ScadPratica->caption(), "12/06/2025");
    // Built from the movement's serial: 20250504090000 gives 04/05/2025 and 09:00:00.
    EXPECT_EQ(f.DataAsse->caption(), "04/05/2025  09:00:00");
    EXPECT_EQ(f.UfficioComp->caption(), "Dipartimento Amministrativo - Gestione del Personale");
    EXPECT_EQ(f.TxtUff->text(), "PERS");
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "ANNULLA", "PRECEDENTE", "SUCCESSIVO"}));
    // A masked registration: documents and attachments refused, further recipients silent.
    f.btnTB_Click(3);
    EXPECT_EQ(messaggi().last(),
              "Documento riservato. L'utente non ha le autorizzazioni necessarie per la sua consultazione.");
    // Both refusals may leave the same last text, so the count is what proves that the second
    // button answered too.
    const int prima = messaggi().size();
    f.btnTB_Click(4);
    EXPECT_EQ(messaggi().size(), prima + 1);
    f.CmdAltri_Click();
    EXPECT_TRUE(f.ListDEST->isHidden());

    // SUCCESSIVO goes up the list, PRECEDENTE down; the ends answer their message.
    f.ELABORATBAR(QStringLiteral("SUCCESSIVO"));
    // The private practice is row 1, so there is nothing above it. Going down reaches row 2, the
    // last, and a second step down gets the other message.
    EXPECT_EQ(messaggi().last(), deadlines::scadpratiche::MsgUltimo);
    f.ELABORATBAR(QStringLiteral("PRECEDENTE"));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), P6);
    EXPECT_TRUE(f.OptTipoProtoc(0)->value());
    EXPECT_EQ(f.Label(30)->caption(), "Mittente");
    // The name is readable again, so moving from a masked practice to an open one leaves no
    // asterisks behind.
    EXPECT_EQ(f.DescMitDest->caption(), "O'NEIL ANNA");
    f.ELABORATBAR(QStringLiteral("PRECEDENTE"));
    EXPECT_EQ(messaggi().last(), deadlines::scadpratiche::MsgPrimo);

    f.ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_FALSE(f.PicCampi->isHidden());
}

TEST_F(ScadPratiche, DetailOfTheIncomingPracticeOfANumberBothTypesUse)
{
    auto& f = apri();
    cerca(f, true);
    seleziona(f, QStringLiteral("E20250000201"));
    // The incoming registration and its assignment, not the outgoing one of that number.
    EXPECT_EQ(f.OggettoX->text(), "RICHIESTA DI RIMBORSO");
    EXPECT_EQ(f.TxtNEme->text(), "0000012");
    // The stored register code is split into groups of 4, 1, 4 and 3 characters: 2025T0AB1007
    // becomes 2025/T/0AB1/007.
    EXPECT_EQ(f.TxtREme->text(), "2025/T/0AB1/007");
    EXPECT_EQ(f.Text1->text(), "45/B");
    EXPECT_EQ(f.Text2->text(), "30/04/2025");
    EXPECT_EQ(f.NoteAsse->caption(), "Istruire la pratica");
    EXPECT_EQ(f.DescOperatore->caption(), "Bruni Anna");
    // The iter: the assignment and its two recipients.
    f.btnTB_Click(2);
    ASSERT_FALSE(f.lswIter->isHidden());
    ASSERT_EQ(f.lswIter->listItems().count(), 3);
    EXPECT_EQ(f.lswIter->listItems().item(1)->text(), "02/05/2025 10:15:00");
    EXPECT_EQ(f.lswIter->listItems().item(2)->subItem(1), "                   a:");
    // The same button hides the iter again.
    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden());
}

TEST_F(ScadPratiche, ButtonsOpenTheirWindowsWithTheShownPractice)
{
    for (const char* nome : {"FrmEmailGen", "frmProtAllegati"}) {
        ui::registerForm(QString::fromLatin1(nome), [n = QString::fromLatin1(nome)] {
            auto f = std::make_unique<ui::Form>(n);
            for (const char* c : {"lblnumprot", "TxtForm", "CodDest", "TxtOgg", "NProto"})
                new ui::TextBox(QString::fromLatin1(c), f.get());
            return f;
        });
    }
    QStringList aperte;
    auto cattura = [&aperte](QWidget& w) {
        QStringList v{w.objectName()};
        for (ui::TextBox* t : w.findChildren<ui::TextBox*>())
            if (!t->text().isEmpty())
                v << t->objectName() + u'=' + t->text();
        aperte << v.join(u'|');
    };
    core::gSessione.ServerPOP = QStringLiteral("pop.valdoria.invalid");
    auto& f = apri();
    cerca(f, true);
    seleziona(f, QStringLiteral("E20250000201"));
    // The handler is queued before the click because the window is modal and must be answered
    // while the click is still running.
    scriptedUi().queueModal(cattura);
    f.btnTB_Click(4);
    scriptedUi().queueModal(cattura);
    f.btnTB_Click(5);
    ASSERT_EQ(aperte.size(), 2);
    EXPECT_EQ(aperte.at(0), "frmProtAllegati|lblnumprot=20250000201|TxtForm=FRMFILTRORPROT");
    EXPECT_EQ(aperte.at(1), "FrmEmailGen|CodDest=RAG|TxtOgg=Sollecito completamento pratica prot. N. "
                            "2025-0000201  del 02/05/2025|NProto=20250000201");
    // Back on the criteria after the e-mail.
    EXPECT_TRUE(f.Picture1->isHidden());

    // The reminder window gets the office in charge, its code and the number.
    seleziona(f, QStringLiteral("E20250000201"));
    scriptedUi().queueModal([&aperte](QWidget& w) {
        auto& s = dynamic_cast<deadlines::FrmSollecito&>(w);
        aperte << s.CodDest->text() + u'|' + s.CodDest->tag() + u'|' + s.NProto->text() + u'|'
                + QString::number(s.LwSolleciti->listItems().count());
    });
    f.btnTB_Click(6);
    EXPECT_EQ(aperte.last(), "Dipartimento Amministrativo - Ragioneria|RAG|20250000201|1");

    // Cleared while the form is open: the mail server is checked at the click, not remembered from
    // when the form opened.
    core::gSessione.ServerPOP.clear();
    seleziona(f, QStringLiteral("E20250000201"));
    f.btnTB_Click(5);
    EXPECT_EQ(messaggi().last(), deadlines::scadpratiche::MsgPosta);
}
