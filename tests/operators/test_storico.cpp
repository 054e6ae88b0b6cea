// The operator change log written by the database, and the history window: the kinds of
// change, an operator without changes, a change whose office is gone, a change no longer
// in the log.
#include "operatori_fixture.h"

#include "operators/frmstoricoope.h"
#include "platform/ui/forms/screenshot.h"

using namespace velmo;
using namespace velmo::operators;

namespace test_storico {

class StoricoOperatori : public test::OperatoriFixture {
protected:
    // Activation fills the list of operators, so a test writes its rows to Tab_Operatori before
    // calling this. Rows changed later show only after another deactivate() and activate().
    std::unique_ptr<frmStoricoOPE> apriStorico()
    {
        auto f = ui::makeForm<frmStoricoOPE>();
        f->show();
        f->activate();
        return f;
    }
    // One insert and two updates, which leave three log rows for OPERN: inserted by OPER9, renamed
    // by OPER8, switched off by OPER9. The log rows are not written here but by the database
    // itself, and the changing Op_Codoper lets the tests tell the rows apart.
    void nuovoOperatore() const
    {
        esegui("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Cognome, Op_Nome, OP_CF, Op_Fl_Password, Op_Data, "
               "Op_AbilPrivacy, Op_Livello, Op_Ente, Op_Dipartimento, Op_CodiceUfficio, Op_Attivo, Op_Codoper) VALUES "
               "('OPERN', 'Verdi', 'Ada', 'VRDDAA80A41H501Z', 'S', '2025-05-02 00:00:00', 'N', 8, '001', 'PROT', "
               "'UPROT', 'S', 'OPER9')");
        esegui("UPDATE Tab_Operatori SET Op_Cognome = 'Verdini', Op_Codoper = 'OPER8' WHERE Op_Codice_Operatore = 'OPERN'");
        esegui("UPDATE Tab_Operatori SET Op_Attivo = 'N', Op_Codoper = 'OPER9' WHERE Op_Codice_Operatore = 'OPERN'");
    }
};

TEST_F(StoricoOperatori, TheDatabaseLogsEachInsertAndUpdateOfAnOperator)
{
    nuovoOperatore();
    // The inner query sorts by ID, so the rows are joined in the order they were written. Each row
    // holds the values after its change, including those the update did not touch: the second
    // reads U:Verdini:S:OPER8:8:UPROT although only the surname and Op_Codoper were set. A NULL in
    // one of the joined columns would drop its whole row from the text.
    EXPECT_EQ(leggi("SELECT group_concat(Op_TipoOperazione_Log || ':' || Op_Cognome || ':' || Op_Attivo || ':' || "
                    "Op_Codoper || ':' || Op_Livello || ':' || Op_CodiceUfficio, ',') FROM (SELECT * FROM "
                    "Log_Tab_Operatori WHERE Op_Codice_Operatore = 'OPERN' ORDER BY ID)"),
              "I:Verdi:S:OPER9:8:UPROT,U:Verdini:S:OPER8:8:UPROT,U:Verdini:N:OPER9:8:UPROT");
    // This looks at the whole log, not only at the rows of OPERN.
    EXPECT_EQ(conta("SELECT count(*) FROM Log_Tab_Operatori WHERE Op_DataOperazione_Log IS NULL"), 0);
}

TEST_F(StoricoOperatori, KindsOfChangeAndLevels)
{
    // The kind of operation decides first: an insert is an activation even with the flag N. For an
    // update the flag decides, and only S makes it a plain change of data.
    const QList<std::tuple<QString, QString, QString>> tipi = {
        {"I", "N", "ATTIVAZIONE OPERATORE"},
        {"U", "S", "MODIFICA DATI OPERATORE"},
        {"U", "N", "DISATTIVAZIONE OPERATORE"},
        {"U", "", "DISATTIVAZIONE OPERATORE"},
        {"X", "S", ""}};
    for (const auto& [tipo, attivo, atteso] : tipi)
        EXPECT_EQ(tipoOperazioneOperatore(tipo, attivo), atteso) << tipo.toStdString() << attivo.toStdString();
    EXPECT_EQ(descrizioneLivello("9"), "9 - Responsabile di Protocollo dell'ENTE");
    EXPECT_EQ(descrizioneLivello("8"), "8 - Responsabile di Protocollo del Dipartimento");
    EXPECT_EQ(descrizioneLivello("7"), "7 - Responsabile di Protocollo dell'Ufficio");
    // Levels without a text of their own fall back to the lowest one, and the number shown is then
    // 6, not the stored 5.
    EXPECT_EQ(descrizioneLivello("5"), "6 - Operatore di protocollo");
    EXPECT_EQ(descrizioneLivello(""), "6 - Operatore di protocollo");
}

TEST_F(StoricoOperatori, ListsTheChangesOfAnOperatorAndShowsOneAsItWas)
{
    nuovoOperatore();
    auto f = apriStorico();
    EXPECT_EQ(f->caption(), "StoricoOperatori");
    EXPECT_TRUE(righe(*f->LwDipartimenti).contains("OPERN|Verdini Ada"));
    doppioClic(*f, *f->LwDipartimenti, "OPERN", &frmStoricoOPE::LwDipartimenti_DblClick);
    EXPECT_EQ(f->Label3->caption(), "Elenco variazioni Operatore: Verdini Ada");
    QStringList tipi;
    // Columns 1 and 2 are the kind of change and who made it. Column 0 is left out because it
    // holds the moment of the change, which differs from run to run.
    for (const QString& r : righe(*f->LwVariazioni))
        tipi << r.section(u'|', 1, 2);
    EXPECT_EQ(tipi, QStringList({"ATTIVAZIONE OPERATORE|OPER9", "MODIFICA DATI OPERATORE|OPER8",
                                 "DISATTIVAZIONE OPERATORE|OPER9"}));

    // The first change: the record as inserted, with the names of its structure.
    f->LwVariazioni->setSelectedItem(f->LwVariazioni->listItems().item(1));
    // The handler works on the selected row, so the selection comes first. Items count from 1:
    // item(1) is the insert, item(3) the last update.
    f->LwVariazioni_DblClick();
    EXPECT_EQ(f->Frame1->caption(), "Dettaglio variazione del " + f->LwVariazioni->listItems().item(1)->text());
    EXPECT_EQ(f->TxtCodiceOP->text(), "OPERN");
    // The registry already says Verdini; the old surname shows that the detail is read from the
    // log row and not from Tab_Operatori.
    EXPECT_EQ(f->txtNome->text(), "Verdi Ada");
    EXPECT_EQ(f->txtCF->text(), "VRDDAA80A41H501Z");
    // Stored values are turned into readable ones: S becomes SI, N becomes NO, and 2025-05-02
    // 00:00:00 becomes 02/05/2025, day first.
    EXPECT_EQ(f->TxtPWD->text(), "SI");
    EXPECT_EQ(f->TxtDPwd->text(), "02/05/2025");
    EXPECT_EQ(f->TxtPrivacy->text(), "NO");
    EXPECT_EQ(f->TxtLiv->text(), "8 - Responsabile di Protocollo del Dipartimento");
    EXPECT_FALSE(f->LBLAOO->caption().isEmpty());
    EXPECT_FALSE(f->LblUff->caption().isEmpty());
    EXPECT_EQ(f->Label15->caption(), "Operatore Attivo");
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    EXPECT_TRUE(ui::saveScreenshot(*f, (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + "/frmstoricoope.png"));

    // The last one, after the office was moved to one the structure no longer has.
    esegui("UPDATE Log_Tab_Operatori SET Op_CodiceUfficio = 'NESSUNO' WHERE Op_Codice_Operatore = 'OPERN' AND "
           "Op_Attivo = 'N'");
    // The list was filled before the log row was altered, so the empty names below also show that
    // the double click reads the row again.
    f->LwVariazioni->setSelectedItem(f->LwVariazioni->listItems().item(3));
    f->LwVariazioni_DblClick();
    EXPECT_EQ(f->txtNome->text(), "Verdini Ada");
    EXPECT_EQ(f->LBLAOO->caption(), "");
    EXPECT_EQ(f->LblDIP->caption(), "");
    EXPECT_EQ(f->LblUff->caption(), "");
    EXPECT_EQ(f->Label15->caption(), "Operatore non Attivo");
    // An office that cannot be found leaves the names blank and is not reported to the user.
    EXPECT_TRUE(messaggi().isEmpty());

    // A change removed from the log meanwhile.
    esegui("DELETE FROM Log_Tab_Operatori WHERE Op_Codice_Operatore = 'OPERN'");
    // The third row is still selected in the list although its record is gone, which is the case
    // that does bring up a message.
    f->LwVariazioni_DblClick();
    EXPECT_EQ(messaggi(), QStringList({"Variazione non trovata in archivio"}));
}

TEST_F(StoricoOperatori, AnOperatorWithoutChangesEmptiesListAndDetail)
{
    nuovoOperatore();
    // OPER7 stays in the registry and so in the list, but has no history left.
    esegui("DELETE FROM Log_Tab_Operatori WHERE Op_Codice_Operatore = 'OPER7'");
    auto f = apriStorico();
    doppioClic(*f, *f->LwDipartimenti, "OPERN", &frmStoricoOPE::LwDipartimenti_DblClick);
    f->LwVariazioni->setSelectedItem(f->LwVariazioni->listItems().item(1));
    f->LwVariazioni_DblClick();
    // The detail has to be filled at this point, otherwise finding it empty after the next double
    // click would prove nothing.
    ASSERT_EQ(f->TxtCodiceOP->text(), "OPERN");
    doppioClic(*f, *f->LwDipartimenti, "OPER7", &frmStoricoOPE::LwDipartimenti_DblClick);
    EXPECT_EQ(f->Label3->caption(), "Elenco variazioni Operatore: Conti Marco");
    EXPECT_EQ(f->LwVariazioni->listItems().count(), 0);
    EXPECT_EQ(f->TxtCodiceOP->text(), "");
    EXPECT_EQ(f->Label15->caption(), "");
    // The hidden identifier reaches the statement as a number, whatever the list holds.
    f->LwVariazioni->listItems().add("K1", "01/01/2025")->setSubItem(3, "1 OR 1=1");
    f->LwVariazioni->setSelectedItem(f->LwVariazioni->listItems().item(1));
    f->LwVariazioni_DblClick();
    // The last recorded statement is the one the double click sent. The text "1 OR 1=1" was cut
    // down to its leading number 1, so the condition still names a single row.
    EXPECT_TRUE(chiamate->back().istruzione.endsWith("WHERE Log_Tab_Operatori.ID=1")) << chiamate->back().istruzione.toStdString();

    // A new activation reloads the operators now registered.
    esegui("DELETE FROM Tab_Operatori WHERE Op_Codice_Operatore = 'OPERN'");
    // The form is already active, so it is deactivated first to make the next call a new
    // activation.
    f->deactivate();
    f->activate();
    EXPECT_FALSE(righe(*f->LwDipartimenti).contains("OPERN|Verdini Ada"));
}

} // namespace test_storico
