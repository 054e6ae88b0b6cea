// Office groups: code 22 of the protocol server (new group, rename, members replaced, a
// name already held refused, two processes saving one new name at once), and the group
// window (name checks, the picker, members, the save and the delete).
#include "struttura_fixture.h"

#include "structure/frmgruppiuffici.h"

#include <QProcess>

using namespace velmo;
using namespace velmo::structure;

namespace test_gruppi {

// Exercises request code 22 and the office group window against one table, Tab_UfficiGruppi.
// elabora sends the request without a window, while apri, apriGruppo and spunta drive the window
// as a user would. gruppo then reads the rows from the table and membri reads the window's list,
// so a test can compare what was shown with what was stored.
class Gruppi : public test::StrutturaFixture {
protected:
    Gruppi()
    {
        // The groups cover three situations: AMMINISTRAZIONE has two ordinary members, L'UFFICIO
        // has a quote in its name and a member whose office GONE does not exist, and DI ALTRI
        // belongs to department SAN, so PROT must neither list it nor be blocked by its name.
        righe = QStringLiteral(
            "INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, "
            "Tab_Ufficio, Tab_Componente) VALUES "
            "('001', 'PROT', 'AMMINISTRAZIONE', 'AMM', 'RAG', 1), ('001', 'PROT', 'AMMINISTRAZIONE', 'AMM', 'PERS', 0), "
            "('001', 'PROT', 'L''UFFICIO', 'PROT', 'UPROT', 2), ('001', 'PROT', 'L''UFFICIO', 'SAN', 'GONE', 0), "
            "('001', 'SAN', 'DI ALTRI', 'SAN', 'IGIEN', 0);");
    }

    Variant elabora(const QString& nome, const QString& vecchio, const QList<QStringList>& membri)
    {
        // The upper bounds are inclusive, so the array has one row more than there are members:
        // three members give rows 0 to 3, and row 3 is never filled.
        Variant m = Variant::array2(0, int(membri.size()), 0, 2);
        for (int i = 0; i < membri.size(); ++i)
            for (int c = 0; c < 3; ++c)
                m(i, c) = membri.at(i).at(c);
        // The request reads these by position. The old name, next to last, decides the kind of
        // save: empty means a new group, a filled one means that group is renamed or gets new
        // members.
        Variant p = Variant::list({QStringLiteral("001"), nome, QStringLiteral("OPER9"), QStringLiteral("PROT"), m, vecchio,
                                   Variant()});
        return automation::createObject(progIdProtocollo)->Elabora(Variant::integer(22), p);
    }
    // Gives the members of a PROT group as department/office/component joined by commas, such as
    // AMM/RAG/1,SAN/IGIEN/0. The inner select sorts the rows so the order of insertion does not
    // matter, and ifnull turns a group with no rows into an empty text, which is how the tests see
    // that a group is gone.
    QString gruppo(const QString& nome) const
    {
        return leggi(QStringLiteral("SELECT ifnull(group_concat(Tab_Dipartimento || '/' || Tab_Ufficio || '/' || Tab_Componente, ','), '') "
                                    "FROM (SELECT * FROM Tab_UfficiGruppi WHERE Tab_Ente='001' AND Tab_DipartimentoGruppo='PROT' "
                                    "AND Tab_raggruppamento='")
                     + QString(nome).replace(u'\'', QStringLiteral("''"))
                     + QStringLiteral("' ORDER BY Tab_Dipartimento, Tab_Ufficio, Tab_Componente)"));
    }
    FrmGruppiUffici& apri()
    {
        auto& f = apriForm<FrmGruppiUffici>(NomeFrmGruppiUffici);
        f.activate();
        return f;
    }
    // The row is selected before the handler is called, because the handler takes no argument and
    // works on the selection. Items count from 1. A missing name marks the test as failed but does
    // not stop it, so the caller's next lines still run.
    static void apriGruppo(FrmGruppiUffici& f, const QString& nome)
    {
        for (int i = 1; i <= f.LwNomi->listItems().count(); ++i)
            if (f.LwNomi->listItems().item(i)->text() == nome) {
                f.LwNomi->setSelectedItem(f.LwNomi->listItems().item(i));
                f.LwNomi_DblClick();
                return;
            }
        ADD_FAILURE() << "no group " << nome.toStdString();
    }
    static QStringList membri(FrmGruppiUffici& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LWMittenti->listItems().count(); ++i) {
            ui::ListItem* m = f.LWMittenti->listItems().item(i);
            out << m->text() + u'|' + m->subItem(1) + u'|' + m->subItem(2);
        }
        return out;
    }
    // Matches on office and component together, since one office can have a row for each
    // component. When nothing matches, nothing is ticked and no failure is raised; the caller's
    // later checks have to notice it.
    static void spunta(ui::ListView& l, const QString& testo, const QString& componente)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (l.listItems().item(i)->text() == testo && l.listItems().item(i)->subItem(2) == componente)
                l.listItems().item(i)->setChecked(true);
    }
};

TEST_F(Gruppi, Code22WritesNewRenamesAndReplacesAndRefusesANameHeld)
{
    // The name goes in with blanks around it and is found without them, and the member sent twice
    // is stored once: three rows in, two rows out.
    Variant r = elabora(QStringLiteral(" NUOVO "), QString(), {{"SAN", "IGIEN", "0"}, {"AMM", "RAG", "1"}, {"AMM", "RAG", "1"}});
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(gruppo("NUOVO"), QStringLiteral("AMM/RAG/1,SAN/IGIEN/0"));
    // Renamed with other members: the old name is gone.
    r = elabora(QStringLiteral("RINOMINATO"), QStringLiteral("NUOVO"), {{"AMM", "PERS", "0"}});
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(gruppo("NUOVO"), QString());
    EXPECT_EQ(gruppo("RINOMINATO"), QStringLiteral("AMM/PERS/0"));
    // Same name kept: members replaced.
    r = elabora(QStringLiteral("RINOMINATO"), QStringLiteral("RINOMINATO"), {{"PROT", "UPROT", "1"}});
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(gruppo("RINOMINATO"), QStringLiteral("PROT/UPROT/1"));
    // A new name, or a rename, onto a group of the same department is refused, nothing changed.
    for (const QString& vecchio : {QString(), QStringLiteral("RINOMINATO")}) {
        // The first round has an empty old name, so it tries a new group; the second tries to
        // rename RINOMINATO. Both must give a nonzero result with the message in position 1.
        r = elabora(QStringLiteral("AMMINISTRAZIONE"), vecchio, {{"SAN", "IGIEN", "0"}});
        EXPECT_NE(r.at(0).number(), 0);
        EXPECT_EQ(r.at(1).text(), gruppiuffici::MsgNomeUsato);
    }
    // Both sides of the refused rename are read: the holder of the name keeps its two members, and
    // the group that was to be renamed keeps its own single one.
    EXPECT_EQ(gruppo("AMMINISTRAZIONE"), QStringLiteral("AMM/PERS/0,AMM/RAG/1"));
    EXPECT_EQ(gruppo("RINOMINATO"), QStringLiteral("PROT/UPROT/1"));
    // The name of another department's group is free here.
    r = elabora(QStringLiteral("DI ALTRI"), QString(), {{"SAN", "IGIEN", "0"}});
    EXPECT_EQ(r.at(0).number(), 0);
}

TEST_F(Gruppi, TwoProcessesSavingOneNewNameAtOnceOneWinsWithItsOwnMembers)
{
    constexpr int Quanti = 20;
    // If an ASSERT below leaves the test early, the vector destroys its QProcess objects, and that
    // kills a process still running.
    std::vector<std::unique_ptr<QProcess>> processi;
    for (const char* ufficio : {"RAG", "PERS"}) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_GRUPPISTA));
        // Both processes get the same database and the same number of names. The office differs,
        // so the stored members tell which process wrote them.
        p->setArguments({db, QString::number(Quanti), QString::fromLatin1(ufficio)});
        p->start();
        ASSERT_TRUE(p->waitForStarted(30000));
        processi.push_back(std::move(p));
    }
    std::map<QString, int> vinti;
    // Waiting starts after both have been started; waiting inside the first loop would run them
    // one after the other and there would be no contest.
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        // A win is a line such as "OK GRUPPO 7"; dropping the first three characters leaves the
        // name.
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n'))
            if (riga.startsWith("OK "))
                ++vinti[QString::fromLatin1(riga.mid(3))];
    }
    // This has to come before the loop, because vinti[nome] adds a missing name with count 0 and
    // the size would then always be 20.
    EXPECT_EQ(vinti.size(), size_t(Quanti));
    for (int i = 0; i < Quanti; ++i) {
        const QString nome = QStringLiteral("GRUPPO %1").arg(i);
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(vinti[nome], 1);
        // A mixed save would read AMM/PERS/0,AMM/RAG/0, which equals neither accepted text.
        const QString m = gruppo(nome);
        EXPECT_TRUE(m == u"AMM/RAG/0" || m == u"AMM/PERS/0") << m.toStdString();
    }
}

TEST_F(Gruppi, OpeningAGroupShowsItsMembersWhoseOfficesStillExist)
{
    auto& f = apri();
    QStringList nomi;
    for (int i = 1; i <= f.LwNomi->listItems().count(); ++i)
        nomi << f.LwNomi->listItems().item(i)->text();
    // Sorted because the order of the list is not what is tested. DI ALTRI is absent, being
    // another department's group.
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{"AMMINISTRAZIONE", "L'UFFICIO"}));
    apriGruppo(f, QStringLiteral("L'UFFICIO"));
    EXPECT_EQ(membri(f), (QStringList{"PROT - Protocollo Generale|UPROT - Ufficio Protocollo|2 - Rossi Mario"}));
    EXPECT_EQ(f.TxtGruppoOld->text(), QStringLiteral("L'UFFICIO"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "REGISTRA", "ANNULLA", "CANCELLA"}));
    EXPECT_FALSE(f.LwNomi->isEnabled());
    // Saved again, the vanished member is not sent; the quote is doubled in every statement.
    f.ELABORATBAR(QStringLiteral("REGISTRA"));
    // The save replaces the group's rows, so the row for GONE, left out of the window's list,
    // disappears from the table as well.
    EXPECT_EQ(gruppo("L'UFFICIO"), QStringLiteral("PROT/UPROT/2"));
    EXPECT_EQ(richieste->back().codice, 22);
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    apriGruppo(f, QStringLiteral("L'UFFICIO"));
    // The answer must be queued before the command, since the question is asked while the command
    // runs.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORATBAR(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{gruppiuffici::MsgConfermaCancella});
    EXPECT_EQ(gruppo("L'UFFICIO"), QString());
}

TEST_F(Gruppi, NameChecks)
{
    auto& f = apri();
    struct Caso {
        const char* nome;
        const char* aperto; // group opened first ("" for a new one)
        const char* digitato;
        QString messaggio; // "" when saved
    } casi[] = {
        {"blank", "", "   ", gruppiuffici::MsgDenominazione},
        {"name held", "", "AMMINISTRAZIONE", gruppiuffici::MsgNomeUsato},
        {"renamed onto another", "L'UFFICIO", "AMMINISTRAZIONE", gruppiuffici::MsgNomeUsato},
        {"unchanged name", "AMMINISTRAZIONE", "AMMINISTRAZIONE", ""},
        {"its own name with a trailing blank, as stored", "AMMINISTRAZIONE", "AMMINISTRAZIONE ", ""},
        {"a name held, with a trailing blank", "", "AMMINISTRAZIONE  ", gruppiuffici::MsgNomeUsato},
        {"another department's name", "", "DI ALTRI", ""},
    };
    // The cases share one window and one database and run in order, so each must leave the window
    // ready for the next. The last case writes a group that is checked after the loop.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        if (*c.aperto) {
            apriGruppo(f, QString::fromUtf8(c.aperto));
        } else {
            // A new group needs at least one member, otherwise the save could stop for that reason
            // and not for the name.
            f.ELABORATBAR(QStringLiteral("NUOVO"));
            f.activate();
            f.CmdAggiungi_Click();
            f.Combo1->setListIndex(f.Combo1->findText(QStringLiteral("SAN - Dipartimento di Prevenzione")));
            spunta(*f.LWSelMittenti, QStringLiteral("IGIEN"), QStringLiteral("1"));
            f.CmdTrasferisci_Click();
        }
        f.TxtGruppo->setText(QString::fromUtf8(c.digitato));
        chiamate->clear();
        f.ELABORATBAR(QStringLiteral("REGISTRA"));
        // value(0) gives an empty text when there were no messages, which matches the empty text
        // of the cases that save.
        EXPECT_EQ(messaggi().value(0), c.messaggio);
        // True just for the case with the unchanged name: saving it must not search for another
        // holder of that name. With a trailing blank the two texts differ, so that case makes no
        // claim about the search.
        if (QString::fromUtf8(c.aperto) == QString::fromUtf8(c.digitato) && *c.aperto) {
            for (const auto& ch : *chiamate)
                EXPECT_FALSE(ch.istruzione.contains(QStringLiteral("top 1 Tab_raggruppamento")));
        }
        f.ELABORATBAR(QStringLiteral("ANNULLA"));
    }
    EXPECT_EQ(gruppo("DI ALTRI"), QStringLiteral("SAN/IGIEN/1"));
    // Typing goes through the key handling, which raises b to B but leaves the accented letter as
    // it is.
    digita(f.TxtGruppo, QStringLiteral("àb1"));
    EXPECT_EQ(f.TxtGruppo->text(), QStringLiteral("àB1"));
}

TEST_F(Gruppi, PickerAddsTickedOfficesOnceAndNothingWithoutADepartment)
{
    auto& f = apri();
    f.ELABORATBAR(QStringLiteral("NUOVO"));
    f.CmdAggiungi_Click();
    EXPECT_TRUE(f.Picture1->isVisibleTo(f.Frame1));
    EXPECT_EQ(f.Combo1->text(), QStringLiteral("AMM - Dipartimento Amministrativo"));
    QStringList righe;
    for (int i = 1; i <= f.LWSelMittenti->listItems().count(); ++i) {
        ui::ListItem* s = f.LWSelMittenti->listItems().item(i);
        righe << s->text() + u'|' + s->subItem(2) + u'|' + s->subItem(3);
    }
    EXPECT_EQ(righe, (QStringList{"PERS|1|Ferri Laura", "RAG|1|Conti Marco"}));
    // While the picker is open the toolbar offers nothing but ESCI, so the group cannot be saved
    // halfway through a choice.
    EXPECT_EQ(abilitati(), QStringList{"ESCI"});
    spunta(*f.LWSelMittenti, QStringLiteral("RAG"), QStringLiteral("1"));
    f.CmdTrasferisci_Click();
    // Again the same office with the same component, and then nothing ticked: nothing added.
    f.CmdAggiungi_Click();
    spunta(*f.LWSelMittenti, QStringLiteral("RAG"), QStringLiteral("1"));
    f.CmdTrasferisci_Click();
    f.CmdAggiungi_Click();
    f.CmdTrasferisci_Click();
    EXPECT_EQ(membri(f), (QStringList{"AMM - Dipartimento Amministrativo|RAG - Ragioneria|1 - Conti Marco"}));
    EXPECT_FALSE(f.Picture1->isVisibleTo(f.Frame1));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    // The window activated again while the picker is open: no department chosen, nothing added.
    f.CmdAggiungi_Click();
    f.deactivate();
    f.activate();
    // With no department chosen the transfer must add nothing, so the count stays at the one
    // member added earlier.
    spunta(*f.LWSelMittenti, QStringLiteral("PERS"), QStringLiteral("1"));
    f.CmdTrasferisci_Click();
    EXPECT_EQ(membri(f).size(), 1);
    // Removing the ticked members.
    f.LWMittenti->listItems().item(1)->setChecked(true);
    f.CmdElmittente_Click();
    EXPECT_TRUE(membri(f).isEmpty());
    // A new group without members is refused with a message. An existing group that has been
    // emptied leads to a question about deleting it, as the next test shows.
    f.TxtGruppo->setText(QStringLiteral("VUOTO"));
    f.ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{gruppiuffici::MsgNessunUfficio});
}

TEST_F(Gruppi, AnEmptiedGroupIsDeletedOnYesAndKeptOnNo)
{
    auto& f = apri();
    // No comes first because Yes deletes the group, and the second round has to open it again.
    for (const ui::Answer risposta : {ui::Answer::No, ui::Answer::Yes}) {
        test::resetScriptedUi();
        apriGruppo(f, QStringLiteral("AMMINISTRAZIONE"));
        for (int i = 1; i <= f.LWMittenti->listItems().count(); ++i)
            f.LWMittenti->listItems().item(i)->setChecked(true);
        f.CmdElmittente_Click();
        test::scriptedUi().queueAnswer(risposta);
        chiamate->clear();
        f.ELABORATBAR(QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), QStringList{gruppiuffici::MsgCancellaVuoto});
        if (risposta == ui::Answer::No) {
            EXPECT_EQ(gruppo("AMMINISTRAZIONE"), QStringLiteral("AMM/PERS/0,AMM/RAG/1"));
            // After No the group is still open with its commands enabled, so ANNULLA is needed
            // before the next round can open it from the list.
            EXPECT_EQ(abilitati(), (QStringList{"ESCI", "REGISTRA", "ANNULLA", "CANCELLA"}));
            f.ELABORATBAR(QStringLiteral("ANNULLA"));
        } else {
            EXPECT_EQ(gruppo("AMMINISTRAZIONE"), QString());
            // The search can come back empty, so the ASSERT must stand before w is used.
            const auto w = std::find_if(chiamate->begin(), chiamate->end(), [](const auto& c) { return c.codice == 120; });
            ASSERT_NE(w, chiamate->end());
            EXPECT_EQ(w->parametri.at(3).text(), QStringLiteral("C"));
        }
    }
}

} // namespace test_gruppi
