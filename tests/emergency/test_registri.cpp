// The emergency register window: its list and search, a new register numbered by the
// server, the checks before a save, the change of a stored register, the workstation
// pick list and the delete with its in-use tests.
#include "emergenza_fixture.h"

#include "emergency/frmanaregistrieme.h"

using namespace velmo;
using namespace velmo::emergency;

namespace test_registri {

// Drives the register window through its own click handlers and text boxes, then compares what it
// shows, what it sent to the protocol server and what the database holds. Each test opens its own
// window with apri and reaches a stored register by a double click on its row in the list. A save
// passes from the text boxes to a request kept in richieste, then to the table, and the server's
// answer comes back into the window. Messages pile up in the scripted user interface until
// resetScriptedUi, so a test that compares the whole message list must clear it first.
class Registri : public test::EmergenzaFixture {
protected:
    // The caller owns the window, and activate comes before the return because the tests read the
    // list, the buttons and the status bar straight away.
    std::unique_ptr<frmAnaRegistriEme> apri()
    {
        auto f = ui::makeForm<frmAnaRegistriEme>();
        f->activate();
        return f;
    }
    // "Nuovo", then the register's fields as typed.
    static void nuovo(frmAnaRegistriEme& f, const QString& tipo, const QString& id, const QString& note)
    {
        // The click comes first because it also fills the year, the date and the time with
        // defaults, which a caller may overwrite afterwards. The texts are set directly and not
        // typed, so pass them in their final form: "T" and not "t".
        f.Bottoni_Click(frmAnaRegistriEme::Nuovo);
        f.TxtTreg->setText(tipo);
        f.TxtIdReg->setText(id);
        f.NoteA->setText(note);
    }
};

TEST_F(Registri, TheListShowsTheAreasRegistersOfTheYearAndSearchesByTypeYearAndCode)
{
    // One row differs by year and the other by area. PC01 of 2024 may appear when the year box is
    // empty, while the row of area 002 must stay out of every result, even with no year given.
    esegui("INSERT INTO Tab_AnaRegistriEme VALUES ('001', '2024', 'T', 'PC01', 1, 'VECCHIO', '2024-02-01 00:00:00', "
           "'08:00', 'OPER9', '2024-02-01 00:00:00'), ('002', '2025', 'T', 'PC01', 1, 'ALTRA AREA', "
           "'2025-02-01 00:00:00', '08:00', 'OPER9', '2025-02-01 00:00:00')");
    auto f = apri();
    EXPECT_EQ(f->caption(), QStringLiteral("Anagrafe Registri di Emergenza"));
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;NUOVO;AVVIA RICERCA"));
    EXPECT_EQ(bottoni(*f), QStringLiteral("Nuovo;Esci;Avvia Ricerca"));
    EXPECT_FALSE(f->PicCampi->isEnabled());
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafe Registri Emergenza"));
    // The comparison also fixes the order, which runs downwards: T before C, and PS01 before PC01.
    // Each row is the key, the number, the description, the date with the day first, and the time.
    EXPECT_EQ(righe(*f->LwAperture),
              QStringList({"2025/T/PS01|1|REGISTRO TELEMATICO PRONTO SOCCORSO|02/01/2025|08:45",
                           "2025/T/PC01|1|REGISTRO TELEMATICO UFFICIO PROTOCOLLO|02/01/2025|08:30",
                           "2025/C/CART|1|REGISTRO CARTACEO DI RISERVA|02/01/2025|09:00"}));

    // An empty anno or codice leaves that filter out. The two integers are the values of the check
    // boxes for paper and electronic registers, and attese holds the keys in the order the list
    // must show them.
    struct Caso {
        const char* anno;
        const char* codice;
        int cartacei, telematici;
        QStringList attese;
    };
    // The last case shows both open filters at work: "C0" is found in the middle of PC01 but not
    // in PS01 or CART, and with no year the 2025 row comes before the 2024 one.
    const Caso casi[] = {
        {"2025", "", 1, 0, {"2025/C/CART"}},
        {"2025", "", 0, 0, {"2025/T/PS01", "2025/T/PC01", "2025/C/CART"}}, // neither: both
        {"", "'", 1, 1, {}},                                                 // a quote is only a character
        {"", "C0", 1, 1, {"2025/T/PC01", "2024/T/PC01"}},                    // every year, code inside
    };
    // All the cases run on the same window, so each pass sets all four filters; one left out would
    // keep its value from the case before.
    for (const Caso& c : casi) {
        f->txtanno->setText(QString::fromLatin1(c.anno));
        f->TxtCodice->setText(QString::fromLatin1(c.codice));
        f->Check1->setValue(c.cartacei);
        f->Check2->setValue(c.telematici);
        f->ELABORABOTT(QStringLiteral("AVVIA RICERCA"));
        QStringList ids;
        // The key is the part before the first bar, so "2025/C/CART|1|..." gives "2025/C/CART".
        // The other columns do not matter to the search.
        for (const QString& r : righe(*f->LwAperture))
            ids << r.section(u'|', 0, 0);
        EXPECT_EQ(ids, c.attese) << c.anno << "/" << c.codice;
    }
    // This covers the four searches together: the quote that finds nothing gives an empty list and
    // no message.
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();

    // A year with a letter is turned down before the list is touched. The two rows still there are
    // those of the last case, PC01 of 2025 and of 2024.
    f->txtanno->setText(QStringLiteral("20x5"));
    f->ELABORABOTT(QStringLiteral("AVVIA RICERCA"));
    EXPECT_EQ(messaggi(), QStringList{"Inserire un valore numerico."});
    EXPECT_EQ(righe(*f->LwAperture).size(), 2) << "the list keeps its rows";
}

// Follows one register from the empty panel to its second save, checking the request field by
// field, because the server sees nothing else of the window.
TEST_F(Registri, ANewRegisterGetsItsNumberFromTheServerAndTheWindowGoesToTheChangeState)
{
    auto f = apri();
    f->Bottoni_Click(frmAnaRegistriEme::Nuovo);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Registra;Esci;Avvia Ricerca"));
    // The year, date and time are compared with constants, so the test holds only while the clock
    // the window reads stands at 10 June 2025, 09:30.
    EXPECT_EQ(f->TxtAReg->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->DataA->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f->Ora->text(), QStringLiteral("09:30"));
    EXPECT_TRUE(f->NuovoRegistro);
    // digita goes through the key handling of the box, which is where the capital letter comes
    // from; setText would leave "t" as it is.
    digita(f->TxtTreg, QStringLiteral("t"));
    EXPECT_EQ(f->TxtTreg->text(), QStringLiteral("T"));
    digita(f->TxtIdReg, QStringLiteral("pc02"));
    // The outer spaces must be gone from the request and the apostrophe must arrive single, both
    // there and in the list row read back after the save.
    f->NoteA->setText(QStringLiteral("  REGISTRO DELL'URP  "));
    f->Ora->setText(QStringLiteral("9:5"));
    f->Bottoni_Click(frmAnaRegistriEme::Registra);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();

    // An assertion that ends the test, since front() on an empty container would be undefined.
    ASSERT_EQ(richieste->size(), 1u);
    const Variant& r = richieste->front();
    // Of the elements 0 to 6, the first five are read below: the operation letter, the key filter,
    // the table of fields, the operator and a date.
    EXPECT_EQ(r.ubound(), 6);
    EXPECT_EQ(r.at(0).text(), QStringLiteral("A"));
    // A register not yet saved carries number 0 in its filter, because the server has still to
    // choose the number. The same text must also be left in gCondizione.
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Tab_Ente='001' AND Tab_AnnoRegistro='2025' AND Tab_tipoRegistro='T' AND "
                                             "Tab_idregistro='PC02' AND tab_numeroRegistro=0"));
    EXPECT_EQ(core::gCondizione, r.at(1).text());
    const Variant& c = r.at(2);
    // The first index is the field and the second is 0 for its name or 1 for its value. Rows run
    // from 0 to 10, and the last one has an empty name.
    EXPECT_EQ(c.ubound(1), 10);
    EXPECT_EQ(c.at(4, 0).text(), QStringLiteral("Tab_NumeroRegistro"));
    EXPECT_EQ(c.at(4, 1).type(), VarType::Double);
    EXPECT_EQ(c.at(5, 1).text(), QStringLiteral("REGISTRO DELL'URP"));
    // The date travels with the month first: 10/06/2025 in the window, the tenth of June, becomes
    // 06/10/2025 here. The time "9:5" is filled out to "09:05".
    EXPECT_EQ(c.at(6, 1).text(), QStringLiteral("06/10/2025"));
    EXPECT_EQ(c.at(7, 1).text(), QStringLiteral("09:05"));
    EXPECT_TRUE(c.at(10, 0).isEmpty());
    EXPECT_EQ(r.at(3).text(), QStringLiteral("OPER9"));
    EXPECT_EQ(r.at(4).type(), VarType::Date);

    // The number comes back from the server into the window, and NuovoRegistro is cleared with it.
    // Without both, the next save would ask for another new register.
    EXPECT_EQ(f->TxtNreg->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->NuovoRegistro);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Nuovo;Registra;Cancella;Esci;Avvia Ricerca"));
    EXPECT_TRUE(f->TxtIdReg->locked());
    // PC02 lands between PS01 and PC01, as the downward order of the list requires, so row 0 must
    // be unchanged and the new row must be the second.
    EXPECT_EQ(righe(*f->LwAperture).at(0), QStringLiteral("2025/T/PS01|1|REGISTRO TELEMATICO PRONTO SOCCORSO|02/01/2025|08:45"));
    EXPECT_EQ(righe(*f->LwAperture).at(1), QStringLiteral("2025/T/PC02|1|REGISTRO DELL'URP|10/06/2025|09:05"));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
    // The window must not keep hold of the server object once the save is over.
    EXPECT_FALSE(core::gSrvProtocollo.Oggetto);

    // The second save rewrites the register it just made.
    f->NoteA->setText(QStringLiteral("URP"));
    f->Bottoni_Click(frmAnaRegistriEme::Registra);
    // The letter changes from A to R and the filter now ends with number 1 instead of 0, which is
    // how the server finds the row to rewrite.
    EXPECT_EQ(richieste->back().at(0).text(), QStringLiteral("R"));
    EXPECT_TRUE(richieste->back().at(1).text().endsWith(QStringLiteral("tab_numeroRegistro=1")));
    EXPECT_EQ(leggi("SELECT Tab_NoteRegistro FROM Tab_AnaRegistriEme WHERE Tab_Ente = '001' AND Tab_IDRegistro = 'PC02'"), QStringLiteral("URP"));
}

// Runs the checks one at a time: each case has a single wrong value among good ones, so the one
// message expected names the check that stopped the save.
TEST_F(Registri, TheChecksStopAtTheFirstFaultAndSendNothing)
{
    struct Caso {
        const char* anno;
        const char* tipo;
        const char* id;
        const char* note;
        const char* data;
        const char* ora;
        const char* messaggio;
    };
    // "PC0" fails on its length, "ZZ99" has four characters but is not an enabled workstation, and
    // "PC01" is enabled but already has its register for 2025. The date 31/02/2025 has a valid
    // shape but does not exist.
    const Caso casi[] = {
        {"1999", "T", "PC02", "X", "10/06/2025", "09:00", "Inserire un anno corretto."},
        {"20a5", "T", "PC02", "X", "10/06/2025", "09:00", "Inserire un anno corretto."},
        {"2025", "X", "PC02", "X", "10/06/2025", "09:00",
         "specificare 'C' per registro cartaceo, 'T' per registro telematico."},
        {"2025", "T", "  ", "X", "10/06/2025", "09:00", "specificare il codice identificativo del registro."},
        {"2025", "T", "PC0", "X", "10/06/2025", "09:00",
         "Il codice identificativo del registro deve essere di 4 caratteri"},
        {"2025", "T", "ZZ99", "X", "10/06/2025", "09:00",
         "Il Codice Postazione specificato non è tra quelli abilitati all'utilizzo della procedura"},
        {"2025", "T", "PC01", "X", "10/06/2025", "09:00",
         "Attenzione! Esiste già un registro per la postazione e l'anno specificati."},
        {"2025", "T", "PC02", " ", "10/06/2025", "09:00", "inserire la descrizione del registro di emergenza."},
        {"2025", "T", "PC02", "X", "31/02/2025", "09:00", "Inserire la data di istituzione del registro!"},
        {"2025", "T", "PC02", "X", "10/06/2025", "25:00", "Inserire l'ora di istituzione del registro!"},
    };
    auto f = apri();
    for (const Caso& c : casi) {
        // Clears the messages of the previous case, otherwise the comparison with a list of one
        // message would fail from the second case on.
        test::resetScriptedUi();
        nuovo(*f, QString::fromLatin1(c.tipo), QString::fromLatin1(c.id), QString::fromLatin1(c.note));
        // Year, date and time are set after nuovo because the Nuovo button fills them with
        // defaults, which would replace the values of the case.
        f->TxtAReg->setText(QString::fromLatin1(c.anno));
        f->DataA->setText(QString::fromLatin1(c.data));
        f->Ora->setText(QString::fromLatin1(c.ora));
        f->Bottoni_Click(frmAnaRegistriEme::Registra);
        // The messages hold accented letters and are read as UTF-8, while the typed values are
        // plain ASCII and can go through Latin-1.
        EXPECT_EQ(messaggi(), QStringList{QString::fromUtf8(c.messaggio)}) << c.id;
    }
    // Requests are not cleared between cases, so this one check after the loop speaks for all ten
    // of them.
    EXPECT_TRUE(richieste->empty());

    // A paper register takes any four characters, and one more of the same code and year.
    test::resetScriptedUi();
    nuovo(*f, QStringLiteral("C"), QStringLiteral("CART"), QStringLiteral("SECONDO CARTACEO"));
    f->Bottoni_Click(frmAnaRegistriEme::Registra);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The stored paper register CART of 2025 has number 1, so the next one gets 2, where a second
    // electronic register for PC01 was refused above.
    EXPECT_EQ(f->TxtNreg->text(), QStringLiteral("2"));
}

// Loads a register from the list, saves it with a new description and date, then tries the window
// with an emptied panel and with a list row whose register is gone.
TEST_F(Registri, AStoredRegisterChangesOnlyItsDescriptionDateAndTime)
{
    auto f = apri();
    doppioClic(*f, *f->LwAperture, QStringLiteral("2025/T/PC01"), &frmAnaRegistriEme::LwAperture_DblClick);
    EXPECT_EQ(f->TxtAReg->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->TxtTreg->text(), QStringLiteral("T"));
    EXPECT_EQ(f->TxtIdReg->text(), QStringLiteral("PC01"));
    EXPECT_EQ(f->TxtNreg->text(), QStringLiteral("1"));
    EXPECT_EQ(f->NoteA->text(), QStringLiteral("REGISTRO TELEMATICO UFFICIO PROTOCOLLO"));
    EXPECT_EQ(f->DataA->text(), QStringLiteral("02/01/2025"));
    EXPECT_EQ(f->Ora->text(), QStringLiteral("08:30"));
    // Year, type and identifier form the key by which the rewrite finds its row, so they must not
    // be editable once a stored register is shown.
    EXPECT_TRUE(f->TxtAReg->locked() && f->TxtTreg->locked() && f->TxtIdReg->locked());
    EXPECT_EQ(bottoni(*f), QStringLiteral("Nuovo;Registra;Cancella;Esci;Avvia Ricerca"));
    f->NoteA->setText(QStringLiteral("UFFICIO PROTOCOLLO"));
    f->DataA->setText(QStringLiteral("03/01/2025"));
    f->Bottoni_Click(frmAnaRegistriEme::Registra);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(richieste->back().at(0).text(), QStringLiteral("R"));
    EXPECT_EQ(richieste->back().at(2).at(4, 1).number(), 1);
    // The date typed as 03/01/2025 must be stored as 2025-01-03, the third of January. A day and
    // month swapped on the way would give 2025-03-01.
    EXPECT_EQ(leggi("SELECT Tab_NoteRegistro || '|' || substr(Tab_DataIstituzione, 1, 10) FROM Tab_AnaRegistriEme "
                    "WHERE Tab_IDRegistro = 'PC01'"),
              QStringLiteral("UFFICIO PROTOCOLLO|2025-01-03"));

    // After "Avvia Ricerca" the buttons stay over an empty panel; a save stops at the year.
    f->ELABORABOTT(QStringLiteral("AVVIA RICERCA"));
    EXPECT_FALSE(f->PicCampi->isEnabled());
    EXPECT_TRUE(f->TxtIdReg->text().isEmpty());
    EXPECT_EQ(bottoni(*f), QStringLiteral("Nuovo;Registra;Cancella;Esci;Avvia Ricerca"));
    // The command is sent by name, as the toolbar would. The year is the first value checked, so
    // the empty panel is stopped there and nothing is written.
    f->ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi().last(), QStringLiteral("Inserire un anno corretto."));

    // A row that vanished meanwhile is told.
    esegui("DELETE FROM Tab_AnaRegistriEme WHERE Tab_IDRegistro = 'PS01'");
    // The list is not read again after the row is deleted behind its back, so PS01 can still be
    // clicked; the register itself is read at the double click, which finds nothing.
    doppioClic(*f, *f->LwAperture, QStringLiteral("2025/T/PS01"), &frmAnaRegistriEme::LwAperture_DblClick);
    EXPECT_EQ(messaggi().last(), QStringLiteral("Errore! Il registro richiesto non è presente in archivio."));
}

// Tries the lookup with one match, with none and with several, then leaves the list both by a
// choice and by Escape.
TEST_F(Registri, TheWorkstationLookupFillsOneCodeOrOpensThePickList)
{
    auto f = apri();
    f->Bottoni_Click(frmAnaRegistriEme::Nuovo);
    // The type is set before the code because it decides whether a double click on the code box
    // may open the list, as the last step shows.
    f->TxtTreg->setText(QStringLiteral("T"));
    // "\r" stands for the Enter key. A single workstation answers to "ps", so its whole code is
    // filled in and the list stays closed.
    digita(f->TxtIdReg, QStringLiteral("ps\r"));
    EXPECT_EQ(f->TxtIdReg->text(), QStringLiteral("PS01"));
    EXPECT_TRUE(f->ListDecod->isHidden());

    f->TxtIdReg->setText(QStringLiteral("X"));
    digita(f->TxtIdReg, QStringLiteral("\r"));
    EXPECT_TRUE(f->TxtIdReg->text().isEmpty()) << "no workstation";

    f->TxtIdReg->setText(QStringLiteral("PC"));
    f->TxtIdReg_DblClick();
    ASSERT_FALSE(f->ListDecod->isHidden());
    ASSERT_EQ(f->ListDecod->listCount(), 2);
    // An entry is the code, a separator and the description padded with spaces to 50 characters;
    // here 24 letters and spaces are followed by 26 more spaces. PC02 comes before PC01.
    EXPECT_EQ(f->ListDecod->list(0), QStringLiteral("PC02 - ") + QStringLiteral("POSTAZIONE SPORTELLO URP").leftJustified(50));
    EXPECT_EQ(f->ListDecod->geometry().width(), f->TxtIdReg->width() * 10);
    // Index 1 is the second entry, PC01. The choice must bring back the code alone, without the
    // separator and the description.
    f->ListDecod->setListIndex(1);
    f->ListDecod_DblClick();
    EXPECT_TRUE(f->ListDecod->isHidden());
    EXPECT_EQ(f->TxtIdReg->text(), QStringLiteral("PC01"));

    // Escape while the list is shown closes it and empties the code.
    f->TxtIdReg->setText(QStringLiteral("P"));
    digita(f->TxtIdReg, QStringLiteral("\r"));
    ASSERT_FALSE(f->ListDecod->isHidden());
    digita(f->ListDecod, QString(QChar(27)));
    EXPECT_TRUE(f->ListDecod->isHidden());
    EXPECT_TRUE(f->TxtIdReg->text().isEmpty());

    // A paper register's code box opens the list only with Enter.
    f->TxtTreg->setText(QStringLiteral("C"));
    f->TxtIdReg->setText(QStringLiteral("PC"));
    f->TxtIdReg_DblClick();
    EXPECT_TRUE(f->ListDecod->isHidden());
}

TEST_F(Registri, ARegisterInUseOrWhoseUseCannotBeReadIsNotDeleted)
{
    auto f = apri();
    // The answer is queued before the click because the question is asked while Cancella runs. The
    // double click loads the register to delete, and without a queued answer the attempt is
    // expected to stop before any question.
    const auto cancella = [&](const QString& id, std::optional<ui::Answer> risposta = std::nullopt) {
        test::resetScriptedUi();
        if (risposta)
            test::scriptedUi().queueAnswer(*risposta);
        doppioClic(*f, *f->LwAperture, id, &frmAnaRegistriEme::LwAperture_DblClick);
        f->Bottoni_Click(frmAnaRegistriEme::Cancella);
    };
    // PC01 has sessions.
    cancella(QStringLiteral("2025/T/PC01"));
    EXPECT_EQ(messaggi(), QStringList{"Cancellazione non possibile. Esistono informazioni correlate al registro in esame."});

    // A registration transcribed from the paper register 1 holds it; one of register 2 would not.
    esegui("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_RegistroTemporaneo) "
           "VALUES ('001', 'E', '20250099999', '2025CCART001/0004')");
    // The stored reference begins with 2025, C, CART and 001, which together are the year, type,
    // identifier and number of the register about to be deleted.
    cancella(QStringLiteral("2025/C/CART"));
    EXPECT_EQ(messaggi(), QStringList{"Cancellazione non possibile. Esistono informazioni correlate al registro in esame."});
    // Changing 001 to 002 frees register 1, so that in the next step nothing but the failed read
    // can hold it back.
    esegui("UPDATE Tab_Protocollo SET Tab_RegistroTemporaneo = '2025CCART002/0004' WHERE Tab_NumeroProtocollo = "
           "'20250099999'");

    // The in-use read fails: nothing is deleted.
    *guasto = QStringLiteral("Tab_RegistroTemporaneo");
    // guasto holds the name of the column that the in-use test reads, which makes that read fail.
    // An unknown answer must count as "in use", or a register with registrations could be lost.
    cancella(QStringLiteral("2025/C/CART"));
    EXPECT_TRUE(messaggi().last().startsWith(QStringLiteral("Cancellazione non possibile."))) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_AnaRegistriEme WHERE Tab_IDRegistro = 'CART'"), QStringLiteral("1"));
    // The fault must be lifted before the next attempts, which need the in-use read to succeed.
    guasto->clear();

    // Not confirmed, then confirmed.
    cancella(QStringLiteral("2025/C/CART"), ui::Answer::No);
    EXPECT_EQ(messaggi(), QStringList{"CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"});
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_AnaRegistriEme WHERE Tab_IDRegistro = 'CART'"), QStringLiteral("1"));
    cancella(QStringLiteral("2025/C/CART"), ui::Answer::Yes);
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_AnaRegistriEme WHERE Tab_IDRegistro = 'CART'"), QStringLiteral("0"));
    // The list is refreshed after the delete: three registers at the start, two now.
    EXPECT_EQ(righe(*f->LwAperture).size(), 2);
    EXPECT_FALSE(f->PicCampi->isEnabled());
    EXPECT_EQ(bottoni(*f), QStringLiteral("Nuovo;Esci;Avvia Ricerca"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafe Registri di Emergenza"));
}

// Covers two different failures, a server that answers with a refusal and a server that cannot be
// created, on the same window and the same typed data.
TEST_F(Registri, ServerFailuresKeepTheWindowAsItWas)
{
    auto f = apri();
    nuovo(*f, QStringLiteral("T"), QStringLiteral("PC02"), QStringLiteral("URP"));
    *sostituta = [] { return Variant::list({991, QStringLiteral("Registro rifiutato"), Variant()}); };
    f->Bottoni_Click(frmAnaRegistriEme::Registra);
    // The replaced answer carries a code other than 0 and a text; the text is what the user must
    // see, unchanged.
    EXPECT_EQ(messaggi(), QStringList{"Registro rifiutato"});
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
    // The flag stays set and the fields stay filled, so the user can save again and the request
    // will still be for a new register.
    EXPECT_TRUE(f->NuovoRegistro);
    EXPECT_EQ(f->NoteA->text(), QStringLiteral("URP"));

    test::resetScriptedUi();
    // With an unknown ProgID the failure comes before any answer. The fields are not typed again
    // because the refusal left them in place.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Server");
    f->Bottoni_Click(frmAnaRegistriEme::Registra);
    EXPECT_TRUE(messaggi().contains(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!")));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
}

} // namespace test_registri
