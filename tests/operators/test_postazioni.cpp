// The workstation registry: the search, the checks with their focus, insert and rewrite,
// the delete and its in-use test, two workstations saving the same identifier, the
// operator lookup and the office picker.
#include "operatori_fixture.h"

#include "operators/frmhelpuff.h"
#include "operators/frmpostazioni.h"
#include "support/serverfinto.h"

using namespace velmo;
using namespace velmo::operators;

namespace test_postazioni {

// Drives the workstation form and its office picker, and checks lists, focus, messages, status bar
// and the rows of Tab_Postazioni. A case searches, or fills the panel with nuova() or a double
// click on the list, then sends a command through ELABORABOTT. NuovaPostazione decides whether
// "REGISTRA" inserts after a duplicate check or rewrites. Failures are staged by the rifiuta
// predicate or by a substitute data server. Both are put in place after the form has opened, so
// its first search still gets real rows.
class Postazioni : public test::OperatoriFixture {
protected:
    std::unique_ptr<frmPostazioni> apriPostazioni()
    {
        auto f = ui::makeForm<frmPostazioni>();
        f->show();
        f->activate();
        return f;
    }
    // The order of the rows is kept, so comparing this list checks the sorting as well as the
    // contents.
    static QStringList ids(const frmPostazioni& f)
    {
        QStringList out;
        for (const QString& r : righe(*f.LwAperture))
            out << r.section(u'|', 0, 0);
        return out;
    }
    // Only enabled buttons count, and they come in the order of their control indexes, so an
    // expected string changes if the indexes do.
    static QString bottoni(const frmPostazioni& f)
    {
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out.join(u';');
    }
    // Leaves the entry open and unsaved; the caller sends "REGISTRA" itself and can set up a
    // failure first.
    static void nuova(frmPostazioni& f, const QString& id, const QString& descr, const QString& util)
    {
        f.ELABORABOTT("NUOVO");
        f.TxtIdPost->setText(id);
        f.TxtDPost->setText(descr);
        f.TxtUtil->setText(util);
    }
    QString riga(const QString& id) const
    {
        // coalesce() keeps a missing user from turning the whole joined row into NULL. An empty
        // result can then be read as "no such row", which the delete case relies on.
        return leggi("SELECT Ente || '|' || ID_Postazione || '|' || Descrizione || '|' || coalesce(Utente, '') FROM "
                     "Tab_Postazioni WHERE ID_Postazione = '" + id + "'");
    }
};

TEST_F(Postazioni, TheSearchListsTheAreasWorkstationsHighestFirstByEachCriterion)
{
    auto f = apriPostazioni();
    EXPECT_EQ(f->caption(), "Anagrafe Postazioni di Protocollo");
    EXPECT_EQ(core::gBarra.TastiAttivi, "ESCI;NUOVO;AVVIA RICERCA");
    EXPECT_EQ(bottoni(*f), "Nuovo;Esci;Avvia Ricerca");
    EXPECT_EQ(statoBarra(), "Gestione Anagrafe Postazioni di Protocollo");
    EXPECT_EQ(ids(*f), QStringList({"PS01", "PC02", "PC01"}));
    struct Caso {
        const char *codice, *descr, *oper;
        QStringList attese;
    };
    // The criteria narrow each other: "C" alone fits both PC codes, and "UFFICIO" with OPER9
    // leaves PC01. "C0" matches inside the code, "sportello" matches in small letters, and a lone
    // quote finds nothing and raises no error.
    const Caso casi[] = {
        {"C0", "", "", {"PC02", "PC01"}},
        {"", "sportello", "", {"PC02"}},
        {"", "", "OPER6", {"PS01"}},
        {"C", "UFFICIO", "OPER9", {"PC01"}},
        {"'", "", "", {}},
    };
    for (const Caso& c : casi) {
        // All three criteria are written on every round, so nothing is carried over from the
        // previous one.
        f->TxtCodice->setText(c.codice);
        f->Txtdescr->setText(c.descr);
        f->TxtOper->setText(c.oper);
        f->ELABORABOTT("AVVIA RICERCA");
        EXPECT_EQ(ids(*f), c.attese) << c.codice << "/" << c.descr << "/" << c.oper;
    }
    EXPECT_EQ(statoBarra(), "Gestione Anagrafe Postazioni");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
}

TEST_F(Postazioni, EachCheckStopsWithItsMessageAndFocus)
{
    // ALTRO belongs to area 002 while the workstations are saved under 001. It is used further
    // down to show that the user's code is not limited to the area.
    esegui("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Cognome, Op_Ente) VALUES ('ALTRO', 'Altra Area', '002')");
    auto f = apriPostazioni();
    struct Caso {
        const char *id, *descr, *util, *messaggio;
    };
    // The rows follow the order of the checks, and each one passes those before it. " AB " is four
    // characters long as typed but two once trimmed, so the length is taken after trimming.
    const Caso casi[] = {
        {"    ", "X", "OPER9", "specificare il codice identificativo della postazione."},
        {"AB", "X", "OPER9", "Il codice identificativo della postazionedeve essere di quattro caratteri"},
        {" AB ", "X", "OPER9", "Il codice identificativo della postazionedeve essere di quattro caratteri"},
        {"PC01", "X", "OPER9", "Il Codice Postazione specificato è già stato inserito in archivio"},
        {"PC09", " ", "OPER9", "Inserire la descrizione identificativa della postazione."},
        {"PC09", "X", " ", "specificare il codice dell'utente abilitato all'utilizzo della postazione."},
        {"PC09", "X", "NESSUNO", "Il Codice utente specificato non è presente in archivio"},
    };
    // Matched to the table above by position only: a row added there needs its widget here at the
    // same place, or the index runs past the end.
    QWidget* fuochi[] = {f->TxtIdPost, f->TxtIdPost, f->TxtIdPost, f->TxtIdPost, f->TxtDPost, f->TxtUtil, f->TxtUtil};
    int i = 0;
    for (const Caso& c : casi) {
        test::resetScriptedUi();
        nuova(*f, c.id, c.descr, c.util);
        f->ELABORABOTT("REGISTRA");
        EXPECT_EQ(messaggi(), QStringList{QString::fromUtf8(c.messaggio)}) << c.id;
        EXPECT_EQ(f->focusWidget(), fuochi[i++]) << c.id;
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Postazioni"), 3);

    // An operator of another area passes; the new one is saved and stays in the panel.
    test::resetScriptedUi();
    nuova(*f, "PC09", "Postazione nuova", "ALTRO");
    f->ELABORABOTT("REGISTRA");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(riga("PC09"), "001|PC09|Postazione nuova|ALTRO");
    EXPECT_EQ(ids(*f), QStringList({"PS01", "PC09", "PC02", "PC01"}));
    // After an insert the panel stays on the saved row with its identifier locked, so the next
    // "REGISTRA" is a rewrite and cannot move the row to another code.
    EXPECT_EQ(f->TxtIdPost->text(), "PC09");
    EXPECT_TRUE(f->TxtIdPost->locked());
    EXPECT_FALSE(f->NuovaPostazione);
    EXPECT_EQ(bottoni(*f), "Nuovo;Registra;Cancella;Esci;Avvia Ricerca;Annulla");

    // A rewrite runs no duplicate check and stores every field.
    f->TxtDPost->setText("Postazione cambiata");
    f->TxtUtil->setText("OPER6");
    // PC09 is already in the table by now, so a duplicate check on this path would refuse every
    // rewrite.
    f->ELABORABOTT("REGISTRA");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(riga("PC09"), "001|PC09|Postazione cambiata|OPER6");
}

TEST_F(Postazioni, ALookUpThatCannotReachTheRegisterStopsWithTheServersMessageAlone)
{
    auto f = apriPostazioni();
    // A data server that cannot reach its database, as after the register's server went down.
    const QString motivo = QStringLiteral("Il server del registro non è raggiungibile: nessuna operazione è stata registrata.");
    // Every request sent to this server gets error 3051 with the text in motivo. The handler
    // captures motivo by reference, so motivo is declared before the server and outlives it.
    test::ServerFinto server(QStringLiteral("VELMO.DATIIRRAGGIUNGIBILI"));
    server.risposta = [&](int, Variant&) { return test::ServerFinto::rispondi(Variant::lng(3051), motivo); };
    const test::ServerGeneraleSostituito sostituito(server.progId);

    // A new workstation: the duplicate check neither takes the code for free nor goes on to
    // call the operator missing.
    test::resetScriptedUi();
    nuova(*f, "PC09", "X", "OPER9");
    f->ELABORABOTT("REGISTRA");
    // One message only: a failed read is not taken as "no such row", and the save stops at the
    // first check that cannot be answered.
    EXPECT_EQ(messaggi(), QStringList{motivo});
    EXPECT_EQ(f->focusWidget(), f->TxtIdPost);

    // A rewrite: the operator's look-up.
    f->NuovaPostazione = false;
    test::resetScriptedUi();
    f->ELABORABOTT("REGISTRA");
    EXPECT_EQ(messaggi(), QStringList{motivo});
    EXPECT_EQ(f->focusWidget(), f->TxtUtil);

    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Postazioni"), 3);
}

TEST_F(Postazioni, TheDeleteIsRefusedBeforeTheQuestionForARegisterOfTheArea)
{
    auto f = apriPostazioni();
    doppioClic(*f, *f->LwAperture, "PC01", &frmPostazioni::LwAperture_DblClick);
    EXPECT_EQ(f->TxtDPost->toPlainText(), "POSTAZIONE UFFICIO PROTOCOLLO");
    f->ELABORABOTT("CANCELLA");
    // No answer has been queued and the refusal is the only message, so the in-use test runs
    // before the question is asked.
    EXPECT_EQ(messaggi(), QStringList{"Cancellazione non possibile. Esistono informazioni correlate alla postazione in esame."});
    EXPECT_FALSE(riga("PC01").isEmpty());

    // PC02 bears a register of another area only.
    test::resetScriptedUi();
    doppioClic(*f, *f->LwAperture, "PC02", &frmPostazioni::LwAperture_DblClick);
    // One answer serves each of the two commands: the first "CANCELLA" takes No and keeps the row,
    // the second takes Yes and removes it.
    test::scriptedUi().queueAnswers({ui::Answer::No, ui::Answer::Yes});
    f->ELABORABOTT("CANCELLA");
    EXPECT_FALSE(riga("PC02").isEmpty());
    f->ELABORABOTT("CANCELLA");
    EXPECT_EQ(messaggi(), QStringList({"CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?",
                                       "CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"}));
    EXPECT_TRUE(riga("PC02").isEmpty());
    EXPECT_EQ(ids(*f), QStringList({"PS01", "PC01"}));
    EXPECT_EQ(bottoni(*f), "Nuovo;Esci;Avvia Ricerca");

    // An in-use read that fails refuses the delete.
    test::resetScriptedUi();
    *rifiuta = [](int, const Variant& p) { return p.at(1).text().contains("Tab_AnaRegistriEme"); };
    // The predicate makes the read of Tab_AnaRegistriEme fail. When use cannot be verified, the
    // workstation is treated as in use and no question is asked.
    doppioClic(*f, *f->LwAperture, "PS01", &frmPostazioni::LwAperture_DblClick);
    f->ELABORABOTT("CANCELLA");
    EXPECT_EQ(messaggi().last(), "Cancellazione non possibile. Non è stato possibile verificare le informazioni "
                                 "correlate alla postazione in esame.");
    EXPECT_FALSE(riga("PS01").isEmpty());
}

TEST_F(Postazioni, TwoWorkstationsSavingTheSameIdentifierLeaveOneRow)
{
    auto f = apriPostazioni();
    // The other workstation saves PC09 right after this one's check found nothing (the
    // check's read answers as it did before the other's insert).
    *rifiuta = [this](int codice, const Variant& p) {
        // Only the read of the duplicate check is caught; every other request passes. The SQL text
        // is matched as written, so rewording that query in the form would silently disarm this
        // case.
        if (codice != 100 || !p.at(1).text().contains("Id_postazione from Tab_Postazioni"))
            return false;
        esegui("INSERT INTO Tab_Postazioni (Ente, ID_Postazione, Descrizione, Utente) VALUES ('001', 'PC09', "
               "'Altra', 'OPER6')");
        return true;
    };
    nuova(*f, "PC09", "Questa", "OPER9");
    f->ELABORABOTT("REGISTRA");
    // The duplicate check has passed, so it is the insert itself that must fail. The other
    // workstation's row keeps its description and user and is not overwritten.
    EXPECT_EQ(riga("PC09"), "001|PC09|Altra|OPER6");
    EXPECT_EQ(statoBarra(), "OPERAZIONE NON ANDATA A BUON FINE");
    // With the flag still set, another "REGISTRA" runs the duplicate check again instead of
    // rewriting the other workstation's row.
    EXPECT_TRUE(f->NuovaPostazione) << "the entry stays for a correction";
    EXPECT_EQ(f->TxtDPost->toPlainText(), "Questa");
}

TEST_F(Postazioni, TheOperatorLookupFillsOneCodeListsSeveralAndCancelEmpties)
{
    auto f = apriPostazioni();
    f->ELABORABOTT("NUOVO");
    int invio = ui::key::Return;
    f->TxtUtil->setText("oper6");
    f->TxtUtil_KeyPress(invio);
    // A single match is written straight into the field with its stored capitals, and no list
    // opens.
    EXPECT_EQ(f->TxtUtil->text(), "OPER6");
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));
    // No operator matches, and here the typed text is emptied, unlike the department and office
    // lookups of the operator form, which keep it.
    f->TxtUtil->setText("NO");
    f->TxtUtil_KeyPress(invio);
    EXPECT_EQ(f->TxtUtil->text(), "");
    f->TxtUtil->setText("OPER");
    f->TxtUtil_DblClick();
    ASSERT_TRUE(f->ListDecod->isVisibleTo(f.get()));
    ASSERT_EQ(f->ListDecod->listCount(), 5);
    // The list runs by code: OPER6 comes first although Rossi is the last surname, and position 2
    // is therefore OPER8.
    EXPECT_EQ(f->ListDecod->list(0), "OPER6    - " + QString("Rossi Mario").leftJustified(60));
    f->ListDecod->setListIndex(2);
    f->ListDecod_DblClick();
    EXPECT_EQ(f->TxtUtil->text(), "OPER8");
    f->TxtUtil->clear();
    f->TxtUtil_DblClick();
    f->ListDecod_LostFocus();
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));
    EXPECT_EQ(f->TxtUtil->text(), "");
}

TEST_F(Postazioni, TheOfficePickerWritesDepartmentAndOfficeNames)
{
    auto f = apriPostazioni();
    doppioClic(*f, *f->LwAperture, "PS01", &frmPostazioni::LwAperture_DblClick);
    std::vector<QStringList> voci;
    // Queued before the click because the picker is modal: the function runs while
    // CmdUfficio_Click() is waiting for it. The lists are copied into voci so that they can be
    // checked after the picker has closed.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& h = dynamic_cast<FrmHelpUff&>(w);
        auto elenco = [](const ui::ComboBox& c) {
            QStringList out;
            for (int i = 0; i < c.listCount(); ++i)
                out << c.list(i);
            return out;
        };
        voci.push_back(elenco(*h.CboDip));
        h.Command2_Click(); // no office yet
        // The offices depend on the department. Position 1 is SAN, and its click handler is called
        // explicitly before cboUff is read.
        h.CboDip->setListIndex(1);
        h.CboDip_Click();
        voci.push_back(elenco(*h.cboUff));
        h.cboUff->setListIndex(0);
        h.Command2_Click();
    });
    f->CmdUfficio_Click();
    // Must stop the case on failure, since the lines below index both elements.
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci[0], QStringList({"AMM - Dipartimento Amministrativo", "SAN - Dipartimento di Prevenzione",
                                    "PROT - Protocollo Generale"}));
    EXPECT_EQ(voci[1], QStringList{"IGIEN - Igiene Pubblica"}) << "the closed office is left out";
    EXPECT_EQ(messaggi(), QStringList{"Selezionare l'ufficio interessato"});
    EXPECT_EQ(f->TxtDPost->toPlainText(), "Postazione  Dipartimento di Prevenzione - Igiene Pubblica");

    // An area without departments: two empty lists, and the message.
    core::gOperatore.Ente = "009";
    core::gParametri.CodiceASL = "391";
    auto h = ui::makeForm<FrmHelpUff>();
    EXPECT_EQ(h->CboDip->listCount(), 0);
    EXPECT_EQ(h->Label(0)->text(), "Unità Operativa");
    test::resetScriptedUi();
    h->Command2_Click();
    EXPECT_EQ(messaggi(), QStringList{"Selezionare l'ufficio interessato"});
}

} // namespace test_postazioni
