// A deadline given and postponed through the protocol server (code 51), the history and
// the removal of the last postponement (code 52) end to end, and the reminders of a
// practice.

#include "scadenze_fixture.h"

#include "deadlines/frmrinviascad.h"
#include "deadlines/frmsollecito.h"
#include "deadlines/frmstoricoscadenze.h"

using namespace velmo;
using namespace velmo::test;
using deadlines::FrmRinviaScad;
using deadlines::FrmSollecito;
using deadlines::FrmStoricoScadenze;

namespace rinvii_test {

// Runs the deadline, history and reminder windows against the protocol server, whose requests are
// recorded in richieste and whose answer can be replaced through sostituta. registra fills and
// confirms one dialog; an accepted one moves the deadline on the practice's assignment and adds a
// history row, which storico then lists and deletes from the end. Tests compare three places: the
// request sent, the database and the grid. The steps build on each other, so each dialog is given
// the deadline that the step before it left.
class Rinvii : public ScadenzeFixture {
protected:
    // The dialog as the iter desk opens it for practice P1 (current deadline as shown).
    std::unique_ptr<ui::Form> rinvia(const QString& attuale)
    {
        auto f = ui::createForm(deadlines::NomeFrmRinviaScad);
        auto& d = dynamic_cast<FrmRinviaScad&>(*f);
        d.TxtTipoProtocollo->setText(QStringLiteral("E"));
        d.txtNumProtocollo->setText(QString::fromLatin1(P1));
        d.TxtdPro->setText(QStringLiteral("02/05/2025"));
        // An empty current deadline makes the new one the initial deadline, sent with flag 0; a
        // filled one makes it a postponement. The dialog takes this from the box, so a caller can
        // start a history with a postponement.
        d.TxtScadAtt->setText(attuale);
        return f;
    }
    // Gives P1 a deadline through the dialog; true when the dialog closed.
    bool registra(const QString& attuale, const QString& nuova, const QString& motivo = QStringLiteral("Istruttoria"))
    {
        auto f = rinvia(attuale);
        auto& d = dynamic_cast<FrmRinviaScad&>(*f);
        d.TxtDataScadenza->setText(nuova);
        d.TxtFunz->setText(QStringLiteral("Dott. Bianchi"));
        d.TxtMotivo->setText(motivo);
        d.cbok_Click();
        // The local pointer still owns the form after it has closed, so its state can be read
        // here.
        return d.isUnloaded();
    }
    // The type is part of the filter because the outgoing practice of the same number has a
    // movement 4 row of its own. The value comes back with its time, which is why callers compare
    // only the start.
    QString scadenzaP1() const
    {
        return leggi(QStringLiteral("SELECT Tab_DataEvasione FROM Tab_Iter_Documento WHERE Tab_TipoProtocollo = 'E' AND "
                                    "Tab_NumeroProtocollo = '20250000201' AND Tab_TipoMovimento = 4"));
    }
    // The history of P1 or P2 as its callers open it: the number set, then activated.
    FrmStoricoScadenze& storico(const char* numero)
    {
        // The fixture owns the window, so the returned reference is good only until the next call
        // replaces it.
        aperto = ui::createForm(deadlines::NomeFrmStoricoScadenze);
        auto& s = dynamic_cast<FrmStoricoScadenze&>(*aperto);
        s.lblnumprot->setText(QString::fromLatin1(numero));
        // Activation is what loads the rows, so the number must be in place before it.
        s.activate();
        return s;
    }
    std::unique_ptr<ui::Form> aperto;
    // Row 0 holds the headings and is skipped. All eight columns are read, including the hidden
    // last one with the row's identifier, which the tests compare with the delete request.
    static QStringList griglia(const FrmStoricoScadenze& s)
    {
        QStringList out;
        for (int r = 1; r < s.FlexRinvii->rows(); ++r) {
            QStringList c;
            for (int k = 0; k < 8; ++k)
                c << s.FlexRinvii->textMatrix(r, k);
            out << c.join(u'|');
        }
        return out;
    }
};

} // namespace rinvii_test

using namespace rinvii_test;

TEST_F(Rinvii, DialogChecksInOrder)
{
    struct Caso {
        const char *attuale, *nuova, *funz, *motivo, *messaggio;
    };
    // A missing day and one that does not exist, 31/02, get the same message. With no current
    // deadline the new date must be later than today, so 10/06 is refused and 11/06 passes on to
    // the next checks. With one, it is compared with that deadline: 10/03/2005 against itself is
    // refused for being equal, not for being past. Blanks and line breaks alone count as an empty
    // reason.
    const Caso casi[] = {
        {"", "", "F", "M", "Inserire una data corretta"},
        {"", "31/02/2026", "F", "M", "Inserire una data corretta"},
        {"", "10/06/2025", "F", "M", "La nuova data di scadenza deve essere maggiore della data corrente"},
        {"10/03/2005", "10/03/2005", "F", "M",
         "La nuova data di scadenza deve essere maggiore della data di scadenza attualmente assegnata alla pratica"},
        {"", "11/06/2025", "F", " \r\n \n", "Indicare il motivo per cui viene assegnata la nuova scadenza"},
        {"", "11/06/2025", "  ", "M",
         "Indicare le generalità del funzionario che ha autorizzato l'assegnazione della scadenza della pratica."},
    };
    for (const Caso& c : casi) {
        // A new dialog for each case, so no text from the previous one can change which check
        // answers.
        auto f = rinvia(QString::fromLatin1(c.attuale));
        auto& d = dynamic_cast<FrmRinviaScad&>(*f);
        d.TxtDataScadenza->setText(QString::fromLatin1(c.nuova));
        d.TxtFunz->setText(QString::fromLatin1(c.funz));
        d.TxtMotivo->setText(QString::fromLatin1(c.motivo));
        d.cbok_Click();
        EXPECT_EQ(messaggi().last(), QString::fromUtf8(c.messaggio)) << c.nuova;
        EXPECT_FALSE(d.isUnloaded());
    }
    // All the refusals come from the dialog itself; the server is never called.
    EXPECT_TRUE(richieste->empty());
}

TEST_F(Rinvii, SetPostponeAndTakeBackEndToEnd)
{
    // First deadline: flag 0, the request's nine fields, the assignment's deadline moved.
    ASSERT_TRUE(registra(QString(), QStringLiteral("20/06/2025"), QStringLiteral("Prima riga\r\nseconda riga")));
    ASSERT_EQ(richieste->size(), 1u);
    // The first parameter is a two-column table of field names and values, walked by its own
    // bounds.
    const Variant campi = richieste->back().parametri.at(0);
    QStringList inviati;
    for (int r = campi.lbound(1); r <= campi.ubound(1); ++r)
        inviati << campi.at(r, 0).text() + u'=' + campi.at(r, 1).text();
    // Dates travel month first, so 20/06/2025 is sent as 06/20/2025, and the line break in the
    // reason becomes a single space.
    EXPECT_EQ(inviati, (QStringList{"Tab_Ente=001", "Tab_Protocollo=20250000201", "Tab_DataScadenza=06/20/2025",
                                    "Tab_FunzionarioAutorizzante=Dott. Bianchi", "Tab_EstremiAutorizzazione=",
                                    "Tab_Note_Scadenza=Prima riga seconda riga", "Tab_flagRinvio=0",
                                    "Tab_DataOperazione=06/10/2025", "Tab_Operatore=OPER9"}));
    EXPECT_EQ(richieste->back().codice, 51);
    EXPECT_TRUE(scadenzaP1().startsWith(QStringLiteral("2025-06-20")));
    // Two postponements, the second by another operator; a past day is accepted when it
    // is later than the current deadline.
    ASSERT_TRUE(registra(QStringLiteral("20/06/2025"), QStringLiteral("30/06/2025")));
    // The code decides who is recorded as author of the next postponement, and the level matters
    // later: below 9, an operator can delete only a postponement of their own.
    core::gOperatore.Codice = QStringLiteral("OPER8");
    core::gOperatore.Livello = 8;
    ASSERT_TRUE(registra(QStringLiteral("30/06/2025"), QStringLiteral("15/07/2025")));
    EXPECT_TRUE(scadenzaP1().startsWith(QStringLiteral("2025-07-15")));

    auto& s = storico(P1);
    const QStringList g = griglia(s);
    ASSERT_EQ(g.size(), 3);
    EXPECT_TRUE(g.at(0).startsWith(QStringLiteral("Scadenza iniziale|10/06/2025|20/06/2025|Dott. Bianchi||Prima riga seconda riga|OPER9|")));
    EXPECT_TRUE(g.at(1).startsWith(QStringLiteral("1° Rinvio|10/06/2025|30/06/2025|")));
    EXPECT_TRUE(g.at(2).startsWith(QStringLiteral("2° Rinvio|10/06/2025|15/07/2025|Dott. Bianchi||Istruttoria|OPER8|")));
    // The column is hidden from the user but must stay in the grid, since the delete takes the
    // row's identifier from it.
    EXPECT_EQ(s.FlexRinvii->colWidth(7), 0);

    // The one who recorded it deletes the last postponement: the previous deadline comes back.
    s.CmdCancella_Click();
    EXPECT_EQ(richieste->back().codice, 52);
    // The request carries the identifier of the last row and, as the deadline to restore, the date
    // of the row above it: deleting 15/07 brings back 30/06.
    EXPECT_EQ(richieste->back().parametri.at(2).text(), g.at(2).section(u'|', 7, 7));
    EXPECT_EQ(richieste->back().parametri.at(3).text(), "30/06/2025");
    EXPECT_EQ(griglia(s).size(), 2);
    EXPECT_TRUE(scadenzaP1().startsWith(QStringLiteral("2025-06-30")));
    // Another level-8 operator may not delete OPER9's postponement; level 9 may.
    const size_t prima = richieste->size();
    s.CmdCancella_Click();
    EXPECT_EQ(messaggi().last(), deadlines::storico::MsgNonAutorizzato);
    // The operator is still OPER8 while the last row is now OPER9's. The window refuses by itself,
    // without sending a request.
    EXPECT_EQ(richieste->size(), prima);
    core::gOperatore.Livello = 9;
    s.CmdCancella_Click();
    EXPECT_EQ(griglia(s).size(), 1);
    EXPECT_TRUE(scadenzaP1().startsWith(QStringLiteral("2025-06-20")));
    // Only the initial deadline is left. It is not a postponement, so even level 9 cannot delete
    // it here, and the count below shows that just the previous delete reached the server.
    s.CmdCancella_Click();
    EXPECT_EQ(messaggi().last(), "Non vi sono rinvii da cancellare");
    EXPECT_EQ(richieste->size(), prima + 1);
}

TEST_F(Rinvii, OnlyTheLastPostponementIsTakenBack)
{
    // The first dialog already has a current deadline, so this history begins with a postponement
    // and has no initial row.
    ASSERT_TRUE(registra(QStringLiteral("09/06/2025"), QStringLiteral("20/06/2025")));
    ASSERT_TRUE(registra(QStringLiteral("20/06/2025"), QStringLiteral("30/06/2025")));
    // The lowest progressive belongs to the earlier of the two postponements.
    const QString primo = leggi(QStringLiteral("SELECT Min(Tab_ProgrScadenze) FROM Tab_ProScadenza"));
    // Sent by hand for the first of two: refused, nothing changed.
    Variant r = Variant::array1(0, 3);
    // The delete takes four values in this order: area, number, identifier of the history row, and
    // deadline to restore.
    r(0) = QStringLiteral("001");
    r(1) = QString::fromLatin1(P1);
    r(2) = primo;
    r(3) = QStringLiteral("09/06/2025");
    // Calls the server object directly because the window offers only the last row for deletion.
    // This shows that the server enforces the same rule on its own.
    const Variant esito = automation::createObject(progIdProtocollo)->Elabora(Variant::integer(52), r);
    EXPECT_EQ(esito.at(0).toInt32(), 991);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Tab_ProScadenza")), 2);

    // A history that starts with a postponement: numbered 0, and its removal sends no
    // heading as the previous deadline; the assignment keeps the deadline it has.
    esegui(QStringLiteral("DELETE FROM Tab_ProScadenza WHERE Tab_ProgrScadenze <> ") + primo);
    auto& s = storico(P1);
    ASSERT_EQ(griglia(s).size(), 1);
    EXPECT_TRUE(griglia(s).at(0).startsWith(QStringLiteral("0° Rinvio|")));
    s.CmdCancella_Click();
    EXPECT_EQ(richieste->back().parametri.at(3).text(), "");
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Tab_ProScadenza")), 0);
    // The second postponement set 30/06, and its history row was then removed by SQL, which left
    // the assignment alone. With no earlier date to send, the delete changes only the history.
    EXPECT_TRUE(scadenzaP1().startsWith(QStringLiteral("2025-06-30")));
}

TEST_F(Rinvii, RefusalKeepsTheDialogAndAHistoryWithoutRowsCloses)
{
    *sostituta = [] { return Variant::list({Variant::integer(991), QStringLiteral("Pratica non trovata")}); };
    // The false result means the dialog stayed open, so what was typed is still there after the
    // server's refusal.
    EXPECT_FALSE(registra(QString(), QStringLiteral("20/06/2025")));
    EXPECT_EQ(messaggi().last(), "Server Ole, Errore in Archiviazione Protocollo Pratica non trovata");
    EXPECT_EQ(statoBarra(), "ATTENDERE ... Registrazione Archiviazione in corso ...");

    // No deadline was ever registered through the dialog for this practice, so its history is
    // empty although its assignment has a due date.
    storico(P2);
    EXPECT_EQ(messaggi().last(), "Non vi sono scadenze registrate per il protocollo in esame");
}

TEST_F(Rinvii, RemindersSavedChangedAndDeleted)
{
    auto f = ui::createForm(deadlines::NomeFrmSollecito);
    auto& s = dynamic_cast<FrmSollecito&>(*f);
    s.NProto->setText(QString::fromLatin1(P1));
    s.CodDest->setText(QStringLiteral("Dipartimento Amministrativo - Ragioneria"));
    // The box shows the office's description while its tag carries the code; the code is what gets
    // saved with the reminder.
    s.CodDest->setTag(QStringLiteral("RAG"));
    s.activate();
    ASSERT_EQ(s.LwSolleciti->listItems().count(), 1);
    EXPECT_EQ(riga(*s.LwSolleciti, 1).section(u'|', 2), "05/06/2025|Conti Marco|In lavorazione");
    // The fields are locked until a reminder is started or opened.
    EXPECT_FALSE(s.PicCampi->isEnabled());

    s.CmdNuovo_Click();
    struct Caso {
        const char *data, *persona, *risposta, *messaggio;
    };
    // The existing reminder of 05/06 and today, 10/06, bound a new one: 04/06 and 11/06 are
    // refused, while 10/06 passes and lets the checks on the person and the answer be reached.
    const Caso casi[] = {
        {"", "P", "R", "inserire la data in cui si è contattato il referente dell'ufficio"},
        {"11/06/2025", "P", "R", "la data inserita non può essere maggiore della data corrente"},
        {"04/06/2025", "P", "R", "la data inserita non può essere minore della data dell'ultimo sollecito inserito."},
        {"10/06/2025", "   ", "R", "inserire il nominativo della persona contattata"},
        {"10/06/2025", "P", " ", "inserire la risposta della persona contattata"},
    };
    for (const Caso& c : casi) {
        s.TxtData->setText(QString::fromLatin1(c.data));
        s.TxtCF->setText(QString::fromLatin1(c.persona));
        s.TxtRisposta->setText(QString::fromLatin1(c.risposta));
        s.CmdRegistra_Click();
        EXPECT_EQ(messaggi().last(), QString::fromUtf8(c.messaggio));
    }
    s.TxtData->setText(QStringLiteral("10/06/2025"));
    s.TxtCF->setText(QStringLiteral("  Ferri Laura  "));
    s.TxtRisposta->setText(QStringLiteral("Entro venerdì"));
    s.CmdRegistra_Click();
    ASSERT_EQ(s.LwSolleciti->listItems().count(), 2);
    // The "#" joins name and office so that a blank left at the end of the name would show. The
    // two blanks typed on each side are gone.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_PersonaContattata || '#' || Tab_UfficioCompetente FROM Tab_ProSolleciti "
                                   "WHERE Tab_Risposta = 'Entro venerdì'")),
              "Ferri Laura#RAG");

    // Opened and saved twice: no trailing blanks pile up; the answer changed is written.
    for (int volta = 0; volta < 2; ++volta) {
        // The row is selected again on each pass, so the second one starts from what the first
        // saved and would reveal any padding added by a round trip.
        s.LwSolleciti->setSelectedItem(s.LwSolleciti->listItems().item(2));
        s.LwSolleciti_DblClick();
        EXPECT_TRUE(s.CmdCancella->isEnabled());
        s.TxtRisposta->setText(QStringLiteral("Risposta %1").arg(volta));
        s.CmdRegistra_Click();
    }
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_PersonaContattata || '#' || Tab_Risposta FROM Tab_ProSolleciti "
                                   "WHERE Tab_PersonaContattata LIKE 'Ferri%'")),
              "Ferri Laura#Risposta 1");
    // Changing an older reminder to an earlier day is allowed.
    s.LwSolleciti->setSelectedItem(s.LwSolleciti->listItems().item(1));
    s.LwSolleciti_DblClick();
    // The lower bound holds for new reminders only: 01/06 is accepted here although another
    // reminder is dated 10/06.
    s.TxtData->setText(QStringLiteral("01/06/2025"));
    s.CmdRegistra_Click();
    EXPECT_EQ(riga(*s.LwSolleciti, 1).section(u'|', 2, 2), "01/06/2025");
    // The rewrite and the delete name the area as well as the identifier.
    EXPECT_TRUE(core::gCondizione.contains(QStringLiteral("Tab_Ente='001'")));

    s.LwSolleciti->setSelectedItem(s.LwSolleciti->listItems().item(2));
    s.LwSolleciti_DblClick();
    // The answer is queued before the click because the delete asks for confirmation. No leaves
    // both reminders in place; Yes removes the selected one.
    scriptedUi().queueAnswer(ui::Answer::No);
    s.CmdCancella_Click();
    EXPECT_EQ(s.LwSolleciti->listItems().count(), 2);
    scriptedUi().queueAnswer(ui::Answer::Yes);
    s.CmdCancella_Click();
    EXPECT_EQ(s.LwSolleciti->listItems().count(), 1);
    EXPECT_TRUE(s.PicCampi->isEnabled());
    // The panel is still enabled after a delete, so it is the disabled save button that keeps its
    // contents from being written.
    EXPECT_FALSE(s.CmdRegistra->isEnabled());
}
