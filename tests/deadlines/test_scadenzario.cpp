// The activity diary: add, change and delete end to end, keys that never collide, two
// entries begun in the same minute, an entry removed meanwhile, the code lookups.

#include "scadenze_fixture.h"

#include "deadlines/frmscadenzario.h"
#include "deadlines/scadenze_regole.h"

using namespace velmo;
using namespace velmo::test;
using deadlines::FrmScadenzario;

namespace scadenzario_test {

// These tests drive the diary window by sending the same command words its buttons send and by
// writing into its boxes, then read the table back with plain SQL to see what was really stored.
// The helpers split one entry's life into steps: open the window, begin and fill a new entry, or
// load a listed one. Saving is left to the test, so a refusal can be checked as easily as a
// success.
class Scadenzario : public ScadenzeFixture {
protected:
    // Opening again replaces the form held in aperto and destroys the earlier one, so a reference
    // from a previous call must not be used afterwards. The cast to a reference throws if the
    // factory returns another type.
    FrmScadenzario& apri()
    {
        aperto = ui::createForm(deadlines::NomeFrmScadenzario);
        auto& f = dynamic_cast<FrmScadenzario&>(*aperto);
        f.activate();
        return f;
    }
    // Begins and fills an entry but does not save it; the caller still has to send REGISTRA.
    // Department and office are left as NUOVO set them, so a test that needs others writes them
    // after this call.
    static void nuova(FrmScadenzario& f, const char* data, const char* ora, const char* oggetto)
    {
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.TxtData->setText(QString::fromLatin1(data));
        f.TxtOra->setText(QString::fromLatin1(ora));
        f.TxtOggetto->setText(QString::fromLatin1(oggetto));
    }
    // Captions come back in capitals and in button order, so an expected list must follow that
    // order too.
    static QStringList abilitati(const FrmScadenzario& f)
    {
        QStringList out;
        for (int i = 1; i <= 5; ++i)
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->text().toUpper();
        return out;
    }
    // Rows count from 1. The row is selected first because the handler takes no argument saying
    // which row was clicked.
    static void doppioClic(FrmScadenzario& f, int riga)
    {
        f.LwScadenze->setSelectedItem(f.LwScadenze->listItems().item(riga));
        f.LwScadenze_DblClick();
    }
    // Returns one string for each stored entry, in order of progressive, with the fields parted by
    // a bar and the entries by a semicolon. Test data must therefore keep both characters out of
    // the subject.
    QStringList righe() const
    {
        const QString r = leggi(QStringLiteral(
            "SELECT group_concat(Tab_DataOraRegistrazione || '|' || Tab_Dipartimento || '|' || Tab_Ufficio || '|' || "
            "substr(Tab_DataScadenza, 1, 10) || '|' || Tab_OraScadenza || '|' || Tab_Oggetto, ';') FROM "
            "(SELECT * FROM Tab_Scadenzario ORDER BY Tab_DataOraRegistrazione)"));
        // The aggregate over an empty table yields no value, and splitting an empty string would
        // give a list of one empty item. Both cases become an empty list, so a size of 0 really
        // means no rows.
        return r.isEmpty() || r == u"<null>" ? QStringList() : r.split(u';');
    }
    std::unique_ptr<ui::Form> aperto;
};

} // namespace scadenzario_test

using namespace scadenzario_test;

// Checks the key in three stages: the text made from a date and time, the search for a free
// variant when that text is taken, and the table's own refusal of a duplicate.
TEST_F(Scadenzario, ProgressivesNeverShareAKey)
{
    using deadlines::progressivoDiario;
    // Unpadded, 2024-1-11 10:05 and 2024-11-1 10:05 gave the same text.
    EXPECT_NE(progressivoDiario(QDateTime(QDate(2024, 1, 11), QTime(10, 5))),
              progressivoDiario(QDateTime(QDate(2024, 11, 1), QTime(10, 5))));
    // Every part is padded to a fixed width: 11 January 2024 at 9:05 gives 2024, 01, 11, 09, 05,
    // which is twelve digits.
    EXPECT_EQ(progressivoDiario(QDateTime(QDate(2024, 1, 11), QTime(9, 5))), "202401110905");
    EXPECT_EQ(deadlines::progressivoLibero("202401110905", {}), "202401110905");
    // The plain key and suffix 01 are both taken, so the first free one is 02.
    EXPECT_EQ(deadlines::progressivoLibero("202401110905", {"202401110905", "20240111090501"}), "20240111090502");
    QStringList tutti{"202401110905"};
    // Fills suffixes 01 to 99. With the plain key that makes 100 taken texts, and the two-digit
    // suffix has no value left, so the search must return nothing rather than a longer or repeated
    // key.
    for (int i = 1; i <= 99; ++i)
        tutti << QStringLiteral("202401110905%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(deadlines::progressivoLibero("202401110905", tutti), std::nullopt);
    // A second row under a key taken is refused by the table itself.
    esegui(QStringLiteral("INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOraRegistrazione) "
                          "VALUES ('001', 'PROT', 'UPROT', '202401110905')"));
    EXPECT_ANY_THROW(execSql(db, QStringLiteral("INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, "
                                                "Tab_DataOraRegistrazione) VALUES ('001', 'PROT', 'UPROT', '202401110905')")));
}

// Follows one entry through its whole life and checks after each step the table, the list and the
// enabled buttons. The steps build on each other: the second entry needs the first one's key, and
// the deletion needs both rows.
TEST_F(Scadenzario, AddChangeDeleteEndToEnd)
{
    auto& f = apri();
    EXPECT_EQ(abilitati(f), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_EQ(f.LwScadenze->listItems().count(), 0);

    nuova(f, "20/06/2025", "9.30", "Udienza al TAR");
    // The progressive is made from the moment the entry is begun, 10/06/2025 at 09:30, and not
    // from the deadline typed, which is ten days later.
    EXPECT_EQ(f.Codice->text(), "202506100930");
    EXPECT_EQ(f.DescSedeRic->caption(), "Protocollo Generale");
    EXPECT_EQ(f.DescUfficio->caption(), "Ufficio Protocollo");
    EXPECT_EQ(abilitati(f), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    f.TxtNote->setText(QStringLiteral("  portare il fascicolo  "));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    // The hour typed as 9.30 is stored padded as 09.30, which lets the later duplicate check match
    // it against 09:30.
    EXPECT_EQ(righe(), QStringList{"202506100930|PROT|UPROT|2025-06-20|09.30|Udienza al TAR"});
    // The spaces around the note are trimmed before it is stored.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Annotazioni || '#' || Tab_CodOper FROM Tab_Scadenzario")),
              "portare il fascicolo#OPER9");
    ASSERT_EQ(f.LwScadenze->listItems().count(), 1);
    EXPECT_EQ(riga(*f.LwScadenze, 1), "202506100930|20/06/2025|Udienza al TAR|PROT|UPROT");
    EXPECT_FALSE(f.nuovaScadenza());

    // A second entry begun in the same minute for the same office takes the next progressive.
    nuova(f, "21/06/2025", "10:00", "Scadenza bando");
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(righe().size(), 2);
    // The deadline of this entry is 21/06 at 10:00, yet its key still begins with 202506100930.
    // Only the suffix 01 tells it from the first.
    EXPECT_EQ(righe().at(1).section(u'|', 0, 0), "20250610093001");
    // The same day and time of the office again: refused, with the stored progressive.
    nuova(f, "20/06/2025", "09:30", "Doppione");
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi().last(), "Scadenza gia registrata con progressivo 202506100930");
    // The refused entry is still open, so it is dropped before a listed one is loaded. That it was
    // not stored shows below, where the table still holds two rows.
    f.ELABORABOTT(QStringLiteral("ANNULLA"));

    // Change: the code boxes locked, the row the entry was read from rewritten, the
    // progressive box not typed into.
    doppioClic(f, 1);
    EXPECT_EQ(abilitati(f), (QStringList{"ESCI", "REGISTRA", "CANCELLA", "ANNULLA"}));
    EXPECT_TRUE(f.CodSedeRic->locked());
    EXPECT_TRUE(f.Codice->locked());
    EXPECT_EQ(f.TxtOra->text(), "09.30");
    f.TxtOggetto->setText(QStringLiteral("Udienza al TAR rinviata"));
    f.TxtData->setText(QStringLiteral("27/06/2025"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    // The deadline moves from 20 to 27 June while the progressive stays the same; with the row
    // count still at two, this shows an update in place and not a second insert.
    EXPECT_EQ(righe().at(0), "202506100930|PROT|UPROT|2025-06-27|09.30|Udienza al TAR rinviata");
    EXPECT_EQ(righe().size(), 2);

    // Delete, after a "No".
    doppioClic(f, 1);
    // Read from the form rather than assumed, since the test does not rely on which entry the list
    // puts first after the change. It is kept to check that the right row went.
    const QString progressivo = f.Codice->text();
    // The answer has to be queued before the command, because the question is asked while the
    // command runs. After the "No" the entry stays loaded, so CANCELLA can be sent again without
    // another double click.
    scriptedUi().queueAnswer(ui::Answer::No);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(righe().size(), 2);
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(righe().size(), 1);
    EXPECT_NE(righe().at(0).section(u'|', 0, 0), progressivo);
    EXPECT_EQ(abilitati(f), (QStringList{"ESCI", "NUOVO"}));
}

// Two kinds of refusal: input that fails a check and must leave no row, and a listed entry whose
// row is gone by the time it is opened.
TEST_F(Scadenzario, ChecksAndAnEntryRemovedMeanwhile)
{
    // A closed office must be treated as one that does not exist; the IGIEN case below relies on
    // this.
    esegui(QStringLiteral("UPDATE Tab_Uffici SET Tab_Chiuso = 'SI' WHERE Tab_Ufficio = 'IGIEN'"));
    auto& f = apri();
    struct Caso {
        const char *data, *ora, *dip, *uff, *oggetto, *messaggio;
    };
    // Each case is wrong in one field only, so the message tells which check refused it. Today is
    // 10/06/2025 in these tests: that date is refused as a deadline and the 11th is the first one
    // accepted. The department with a quote checks that the lookup statement survives it.
    const Caso casi[] = {
        {"xx", "9.30", "PROT", "UPROT", "O", "inserire una data corretta"},
        {"10/06/2025", "9.30", "PROT", "UPROT", "O", "La data della scadenza deve essere maggiore della data corrente"},
        {"11/06/2025", "25.00", "PROT", "UPROT", "O", "inserire un'ora corretta"},
        {"11/06/2025", "9.30", " ", "UPROT", "O", "Specificare il Dipartimento interessato"},
        {"11/06/2025", "9.30", "XX'", "UPROT", "O", "Il codice Dipartimento inserito non esiste in archivio."},
        {"11/06/2025", "9.30", "PROT", "", "O", "Specificare l'ufficio interessato"},
        {"11/06/2025", "9.30", "SAN", "IGIEN", "O", "Il codice Ufficio inserito non esiste in archivio."},
        {"11/06/2025", "9.30", "PROT", "UPROT", "  ", "inserire l'oggetto della comunicazione"},
    };
    for (const Caso& c : casi) {
        nuova(f, c.data, c.ora, c.oggetto);
        // Written after NUOVO, which would otherwise leave its own department and office in the
        // boxes.
        f.CodSedeRic->setText(QString::fromLatin1(c.dip));
        f.CodUfficio->setText(QString::fromLatin1(c.uff));
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        // No two cases expect the same message, so a check that stayed silent would show up here
        // as the previous case's text.
        EXPECT_EQ(messaggi().last(), QString::fromUtf8(c.messaggio)) << c.data << c.dip << c.uff;
    }
    f.ELABORABOTT(QStringLiteral("ANNULLA"));
    EXPECT_TRUE(righe().isEmpty()) << righe().join(u'\n').toStdString() << messaggi().join(u'\n').toStdString();

    // An entry deleted from another workstation after the list was read.
    esegui(QStringLiteral("INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOraRegistrazione, "
                          "Tab_DataScadenza, Tab_OraScadenza, Tab_Oggetto) VALUES ('001', 'AMM', 'RAG', '202506011200', "
                          "'2025-06-15 00:00:00', '12.00', 'Bilancio')"));
    // The row was inserted behind the window's back, so the list has to be read again before it
    // can be clicked.
    f.CaricaFlex();
    ASSERT_EQ(f.LwScadenze->listItems().count(), 1);
    esegui(QStringLiteral("DELETE FROM Tab_Scadenzario"));
    // The list still shows the row just deleted. Opening it must report the loss, read the list
    // again and leave the entry boxes disabled.
    doppioClic(f, 1);
    EXPECT_EQ(messaggi().last(), deadlines::scadenzario::MsgSparita);
    EXPECT_EQ(f.LwScadenze->listItems().count(), 0);
    EXPECT_FALSE(f.Frame1->isEnabled());
}

// Goes through the code boxes by calling their key handlers directly. The handlers take the key by
// reference and can change it, which is why the variable is set to 13, the Enter key, before each
// call.
TEST_F(Scadenzario, CodeLookups)
{
    auto& f = apri();
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    // A typed letter becomes a capital; a name's beginning decodes; several open the list.
    int tasto = 'a';
    f.CodSedeRic_KeyPress(tasto);
    EXPECT_EQ(tasto, 'A');
    f.CodSedeRic->setText(QStringLiteral("Dipartimento"));
    int invio = 13;
    f.CodSedeRic_KeyPress(invio);
    ASSERT_FALSE(f.ListDecod->isHidden());
    EXPECT_EQ(f.ListDecod->count(), 2);
    // Leaving the list without a choice, by the focus or by Esc, keeps the typed text
    // and empties only the description.
    const QString digitato = f.CodSedeRic->text();
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "focus");
        // A marker text, so that an empty caption afterwards proves it was cleared and had not
        // simply been empty before.
        f.DescSedeRic->setCaption(QStringLiteral("x"));
        if (esc) {
            int tasto27 = 27;
            f.Form_KeyPress(tasto27);
        } else {
            f.ListDecod_LostFocus();
        }
        EXPECT_TRUE(f.ListDecod->isHidden());
        EXPECT_EQ(f.CodSedeRic->text(), digitato);
        EXPECT_EQ(f.DescSedeRic->caption(), "");
        invio = 13;
        // Opens the list again for the next round; after the last round it stays open for the
        // choice made below.
        f.CodSedeRic_KeyPress(invio);
        ASSERT_FALSE(f.ListDecod->isHidden());
    }
    // Rows of this list count from 0, unlike those of the deadline list.
    f.ListDecod->setCurrentRow(0);
    f.ListDecod_DblClick();
    EXPECT_EQ(f.CodSedeRic->text(), "AMM");
    EXPECT_EQ(f.DescSedeRic->caption().trimmed(), "Dipartimento Amministrativo");
    // Choosing a department leaves the office box empty, so an office of another department cannot
    // remain beside it.
    EXPECT_EQ(f.CodUfficio->text(), "");
    // Setting the text bypasses the key handler, so the capitals in the result come from the
    // lookup itself.
    f.CodUfficio->setText(QStringLiteral("rag"));
    invio = 13;
    f.CodUfficio_KeyPress(invio);
    EXPECT_EQ(f.CodUfficio->text(), "RAG");
    EXPECT_EQ(f.DescUfficio->caption(), "Ragioneria");
    // A quote typed reaches the statement quoted; no match empties the box.
    f.CodUfficio->setText(QStringLiteral("R'X"));
    invio = 13;
    f.CodUfficio_KeyPress(invio);
    EXPECT_EQ(f.CodUfficio->text(), "");
    // Looks at the last statement recorded: the quote inside R'X is doubled, and the star is the
    // wildcard that makes it a search by beginning.
    EXPECT_TRUE(chiamate->back().istruzione.contains(QStringLiteral("LIKE 'R''X*'")));
}
