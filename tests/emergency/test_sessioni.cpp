// The emergency session window: the electronic registers and their sessions, the opening
// of a session numbered by the server with its enabling code, the change, the closing,
// the checks before a save, the reason lookup, the delete with its in-use test and the
// opening given up when another register is chosen.
#include "emergenza_fixture.h"

#include "emergency/frmsessionieme.h"
#include "shell/codiceabilitazione.h"
#include "shell/frmkeygen.h"

using namespace velmo;
using namespace velmo::emergency;

namespace test_sessioni {

// Works the session window in the order a user must follow: choose a register, then open or pick a
// session, change or close it, and save. LWAperture1 lists the registers and LwAperture the
// sessions of the chosen one, so a session can be reached only after a double click in the first
// list. NuovaSessione decides whether a save adds or rewrites, and several tests follow it through
// saves, searches and a change of register. Saving an open session also shows a second, modal
// window with its enabling code, for which the test must prepare a handler beforehand.
class Sessioni : public test::EmergenzaFixture {
protected:
    // Choosing the register is part of opening here, because the session list and its buttons
    // depend on it. A test that needs the window before that choice builds it by itself.
    std::unique_ptr<frmSessioniEme> apri(const QString& registro = QStringLiteral("2025/T/PC01"))
    {
        auto f = ui::makeForm<frmSessioniEme>();
        f->activate();
        doppioClic(*f, *f->LWAperture1, registro, &frmSessioniEme::LWAperture1_DblClick);
        return f;
    }
    // The enabling-code window, when it is shown: "Genera", the code kept, "Esci".
    void attendiCodice()
    {
        // Must be called before the click on Registra: the code window is modal, so the handler
        // has to be waiting when the save shows it. The texts are copied into the members to be
        // compared once the window is closed.
        test::scriptedUi().queueModal([this](QWidget& w) {
            auto* k = qobject_cast<shell::FrmKeyGen*>(&w);
            ASSERT_TRUE(k);
            campiCodice = QStringList{k->Anno->text(), k->Tipo->text(), k->ID->text(), k->Sessione->text()};
            // The code exists only after this click, so it is read between the two buttons.
            k->cmdOkAbil_Click();
            codice = k->Abilitaz->text();
            k->cmdEsciAbil_Click();
        });
    }
    // Puts the whole session into one text for a single comparison. It searches by identifier and
    // session number alone, which is enough while a test has one register of that identifier with
    // sessions.
    QString sessione(const QString& id, int progr)
    {
        return leggi(QStringLiteral("SELECT substr(Tab_DataApertura, 1, 10) || '|' || Tab_OraApertura || '|' || "
                                    "Tab_motivo || '|' || Tab_annotazioni || '|' || "
                                    "ifnull(substr(Tab_Datachiusura, 1, 10), 'NULL') || '|' || Tab_Orachiusura || '|' "
                                    "|| Tab_allineamento FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = '")
                     + id + QStringLiteral("' AND ses_progr = ") + QString::number(progr));
    }
    // Year, type, identifier and session number as the code window showed them, in this order;
    // they stay empty if that window was not shown.
    QStringList campiCodice;
    QString codice;
};

TEST_F(Sessioni, TheRegistersAreTheElectronicOnesAndTheSessionsTheNewestFirst)
{
    // Reason 99 is missing from the table of reasons, and the session is newer than the others, so
    // if it were listed it would be the first row.
    esegui("INSERT INTO Tab_SessioniEmergenza (ses_Ente, ses_AnnoRegistro, ses_TipoRegistro, ses_IDRegistro, "
           "ses_NumeroRegistro, ses_progr, Tab_DataApertura, Tab_OraApertura, Tab_motivo) VALUES "
           "('001', '2025', 'T', 'PC01', 1, 3, '2025-06-09 00:00:00', '15:00', '99')");
    auto f = ui::makeForm<frmSessioniEme>();
    f->activate();
    EXPECT_EQ(f->caption(), QStringLiteral("Gestione Sessioni di Emergenza"));
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Sessioni Registri Emergenza"));
    // The paper register CART is left out, and no session can be opened on it from here.
    EXPECT_EQ(righe(*f->LWAperture1),
              QStringList({"2025/T/PS01|1|REGISTRO TELEMATICO PRONTO SOCCORSO",
                           "2025/T/PC01|1|REGISTRO TELEMATICO UFFICIO PROTOCOLLO"}));
    // The filter finds "C0" inside PC01 and not in PS01, so one of the two rows remains.
    f->TxtCodice->setText(QStringLiteral("C0"));
    f->BtnAvvia_Click();
    EXPECT_EQ(righe(*f->LWAperture1).size(), 1);

    doppioClic(*f, *f->LWAperture1, QStringLiteral("2025/T/PC01"), &frmSessioniEme::LWAperture1_DblClick);
    // The four boxes are joined for one comparison: 2025, T, PC01 and register number 1.
    EXPECT_EQ(f->AnnoR->text() + f->TipoR->text() + f->IDReg->text() + f->Nreg->text(), QStringLiteral("2025TPC011"));
    EXPECT_TRUE(f->Frame2->isEnabled());
    // After the choice of a register the session list can be used, but the fields stay closed
    // until a session is opened or picked.
    EXPECT_FALSE(f->PicCampi->isEnabled());
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Apertura"));
    // Session 3's reason is not a reason of the table: it is not listed.
    EXPECT_EQ(righe(*f->LwAperture),
              QStringList({"2|09/06/2025|14:05|INTERRUZIONE DELLA RETE|LINEA INTERROTTA|||NO",
                           "1|11/03/2025|10:15|GUASTO DEL SERVER CENTRALE|SERVER FERMO PER GUASTO DISCHI|11/03/2025|16:40|NO"}));

    // The closed session fills the closing fields and offers neither Cancella nor Chiusura; the
    // open one below offers both.
    doppioClic(*f, *f->LwAperture, QStringLiteral("1"), &frmSessioniEme::LwAperture_DblClick);
    EXPECT_EQ(f->NumeroS->text(), QStringLiteral("1"));
    EXPECT_EQ(f->MotivoA->text() + QLatin1Char('|') + f->LMotivoA->caption(), QStringLiteral("01|GUASTO DEL SERVER CENTRALE"));
    EXPECT_EQ(f->DataC->text(), QStringLiteral("11/03/2025"));
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Annulla")) << "a closed session";
    doppioClic(*f, *f->LwAperture, QStringLiteral("2"), &frmSessioniEme::LwAperture_DblClick);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Cancella;Annulla;Chiusura")) << "an open session";
}

TEST_F(Sessioni, AnOpenedSessionGetsItsNumberAndItsEnablingCode)
{
    // An installation's own alphabets: the window and the login use the same.
    core::gConfig.AbilitazioneSostituzione = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpq");
    // The alphabet is changed before any code is made, and it holds letters alone, so the code
    // checked further down can show that it was used.
    auto f = apri(QStringLiteral("2025/T/PS01"));
    f->Bottoni_Click(frmSessioniEme::Apertura);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Annulla"));
    EXPECT_EQ(f->AnnoS->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->DataA->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f->OraA->text(), QStringLiteral("09:30"));
    // The closing fields are locked until Chiusura is pressed, and the session list is disabled so
    // that another session cannot be loaded over the one being opened.
    EXPECT_TRUE(f->DataC->locked() && f->OraC->locked());
    EXPECT_FALSE(f->LwAperture->isEnabled());
    f->OraA->setText(QStringLiteral("9:5"));
    // Enter is what starts the lookup and fills the description. The code alone would not pass the
    // checks of the save.
    digita(f->MotivoA, QStringLiteral("02\r"));
    EXPECT_EQ(f->LMotivoA->caption(), QStringLiteral("INTERRUZIONE DELLA RETE"));
    f->NoteA->setText(QStringLiteral(" rete giù "));
    attendiCodice();
    f->Bottoni_Click(frmSessioniEme::Registra);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();

    ASSERT_EQ(richieste->size(), 1u);
    const Variant& r = richieste->front();
    EXPECT_EQ(r.at(0).text(), QStringLiteral("A"));
    // A new session has no number yet, so the filter ends with an empty text in quotes, while the
    // register number is written without quotes.
    EXPECT_EQ(r.at(1).text(), QStringLiteral("ses_Ente='001' AND SES_AnnoRegistro='2025' AND ses_tipoRegistro='T' AND "
                                             "ses_idregistro='PS01' AND ses_numeroRegistro=1 AND ses_progr=''"));
    const Variant& c = r.at(2);
    EXPECT_EQ(c.ubound(1), 16);
    // The same missing number is 0 in the table of fields. The date in the next field has the
    // month first, as 06/10/2025 for the tenth of June.
    EXPECT_EQ(c.at(5, 1).number(), 0);
    EXPECT_EQ(c.at(6, 1).text(), QStringLiteral("06/10/2025"));
    EXPECT_EQ(c.at(7, 1).text(), QStringLiteral("09:05"));
    EXPECT_EQ(c.at(9, 1).text(), QStringLiteral("rete giù"));
    // The closing date is Null but the closing time is a text, and the stored row keeps that
    // difference as "NULL" followed by nothing.
    EXPECT_TRUE(c.at(10, 1).isNull());
    EXPECT_EQ(c.at(11, 1).type(), VarType::String);
    EXPECT_EQ(c.at(12, 1).text(), QStringLiteral("NO")) << "an empty alignment is saved as NO";
    EXPECT_EQ(sessione(QStringLiteral("PS01"), 1), QStringLiteral("2025-06-10|09:05|02|rete giù|NULL||NO"));

    EXPECT_EQ(f->NumeroS->text(), QStringLiteral("1"));
    EXPECT_EQ(campiCodice, QStringList({"2025", "T", "PS01", "1"}));
    // The expected code is worked out from the session number and the register identifier by the
    // shared function, so the window and any other user of that function must agree.
    EXPECT_EQ(codice, shell::CodiceAbilitazione(QStringLiteral("1"), QStringLiteral("PS01")));
    EXPECT_EQ(codice.size(), 8);
    EXPECT_TRUE(codice.contains(QRegularExpression(QStringLiteral("^[A-Za-z]+$")))) << "the installation's alphabet";
    // With the flag cleared and the number in the window, the next save addresses the session just
    // made.
    EXPECT_FALSE(f->NuovaSessione);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Cancella;Annulla;Chiusura"));
    EXPECT_EQ(righe(*f->LwAperture).size(), 1);
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));

    // A second save rewrites the session just opened, and shows its code again.
    attendiCodice();
    f->NoteA->setText(QStringLiteral("rete"));
    f->Bottoni_Click(frmSessioniEme::Registra);
    EXPECT_EQ(richieste->back().at(0).text(), QStringLiteral("R"));
    // The filter now names session 1, where the first save had an empty text, and the count below
    // confirms that no second row was added.
    EXPECT_TRUE(richieste->back().at(1).text().endsWith(QStringLiteral("AND ses_progr='1'")));
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = 'PS01'"), QStringLiteral("1"));
    // No handler is left waiting, which proves that the code window was shown by the second save
    // as well.
    EXPECT_EQ(test::scriptedUi().pendingModals(), 0u);

    // Closing: the dates are filled, the save closes it and shows no code.
    f->Bottoni_Click(frmSessioniEme::Chiusura);
    EXPECT_EQ(f->DataC->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f->OraC->text(), QStringLiteral("09:30"));
    // No handler is prepared for this save. The number of modal windows shown so far is kept, and
    // it must be the same afterwards.
    const size_t modali = test::scriptedUi().modals().size();
    f->Bottoni_Click(frmSessioniEme::Registra);
    EXPECT_EQ(test::scriptedUi().modals().size(), modali);
    // The closing date and time are stored and the rest is unchanged. From here on the session
    // counts as closed, so the buttons no longer offer to delete or close it.
    EXPECT_EQ(sessione(QStringLiteral("PS01"), 1), QStringLiteral("2025-06-10|09:05|02|rete|2025-06-10|09:30|NO"));
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Annulla"));
}

TEST_F(Sessioni, ClosingThenCancellingLeavesTheSessionOpen)
{
    auto f = apri();
    doppioClic(*f, *f->LwAperture, QStringLiteral("2"), &frmSessioniEme::LwAperture_DblClick);
    // Chiusura fills the closing fields in the window and sends nothing; the closing becomes real
    // with a save, so Annulla has nothing to undo in the database.
    f->Bottoni_Click(frmSessioniEme::Chiusura);
    f->Bottoni_Click(frmSessioniEme::Annulla);
    EXPECT_TRUE(richieste->empty());
    EXPECT_EQ(sessione(QStringLiteral("PC01"), 2), QStringLiteral("2025-06-09|14:05|02|LINEA INTERROTTA|NULL||NO"));
    // Annulla goes back to the state with a register chosen and no session, from which a new one
    // can be opened.
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Apertura"));
    EXPECT_TRUE(f->DataA->text().isEmpty());
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Registri Emergenza"));
}

// Unlike the register window, which stops at the first fault, this one gathers them. The first
// part goes through the window, the second calls the check directly.
TEST_F(Sessioni, EveryFaultIsListedInOneBoxAndNothingIsSent)
{
    auto f = apri();
    f->Bottoni_Click(frmSessioniEme::Apertura);
    f->DataA->setText(QStringLiteral("32/01/2025"));
    f->OraA->setText(QStringLiteral("x"));
    // Setting the text leaves the description empty, and the check relies on the description: "01"
    // is a valid reason, yet it is reported.
    f->MotivoA->setText(QStringLiteral("01")); // typed, never looked up
    f->Bottoni_Click(frmSessioniEme::Registra);
    EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE! Sono stati riscontrati i seguenti errori:\nData Apertura Obbligatoria !\n"
                                      "Ora Apertura Obbligatoria !\n"
                                      "Motivo Apertura non inserito o non presente in archivio!\n"});
    EXPECT_TRUE(richieste->empty());
    // The opening is still under way after the refusal, so a corrected save will add the session.
    EXPECT_TRUE(f->NuovaSessione);

    struct Caso {
        const char* dataC;
        const char* oraC;
        const char* allineato;
        const char* errori;
    };
    // In the third case the time is empty too, but the wrong date is reported alone. In the fourth
    // the date is good, so the missing time is reported, together with "si", which is not accepted
    // in small letters.
    const Caso casi[] = {
        {"10/06/2025", "08:00", "SI", ""}, // the same day passes whatever the times
        {"09/06/2025", "18:00", "NO", "la data di chiusura non può essere minore della data di apertura!\n"},
        {"31/13/2025", "", "NO", "Data di chiusura non corretta!\n"},
        {"11/06/2025", "", "si", "Ora Chiusura omessa o errata !\nSpecificare 'SI' o 'NO' nel campo ALLINEATO !\n"},
    };
    for (const Caso& c : casi) {
        // The check takes the alignment through a pointer, so each case gives it a variable of its
        // own.
        QString allineato = QString::fromLatin1(c.allineato);
        // The opening is fixed at 10/06/2025, 09:00, with a valid reason, so every error comes
        // from the closing fields or the alignment. An empty text means no error.
        EXPECT_EQ(controlloSessione(QStringLiteral("10/06/2025"), QStringLiteral("09:00"), QStringLiteral("01"),
                                    QStringLiteral("GUASTO"), QString::fromLatin1(c.dataC), QString::fromLatin1(c.oraC),
                                    &allineato),
                  QString::fromUtf8(c.errori))
            << c.dataC;
    }
}

TEST_F(Sessioni, ChoosingAnotherRegisterEndsTheOpeningSoASessionIsNotAddedAgain)
{
    auto f = apri();
    f->Bottoni_Click(frmSessioniEme::Apertura);
    EXPECT_TRUE(f->NuovaSessione);
    // The same register is chosen again, and even that must end the opening. With the flag left
    // set, the save below would send A and store session 2 a second time.
    doppioClic(*f, *f->LWAperture1, QStringLiteral("2025/T/PC01"), &frmSessioniEme::LWAperture1_DblClick);
    EXPECT_FALSE(f->NuovaSessione);
    doppioClic(*f, *f->LwAperture, QStringLiteral("2"), &frmSessioniEme::LwAperture_DblClick);
    // Session 2 is open, so its save shows the code window and needs a handler.
    attendiCodice();
    f->Bottoni_Click(frmSessioniEme::Registra);
    ASSERT_EQ(richieste->size(), 1u);
    EXPECT_EQ(richieste->front().at(0).text(), QStringLiteral("R"));
    // PC01 started with two sessions and still has two, so the save was a rewrite.
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = 'PC01'"), QStringLiteral("2"));

    f->Bottoni_Click(frmSessioniEme::Apertura);
    f->BtnAvvia_Click();
    EXPECT_FALSE(f->NuovaSessione) << "a new search ends it too";
    // A search leaves no register chosen, so the session part of the window is closed again.
    EXPECT_FALSE(f->Frame2->isEnabled());
}

TEST_F(Sessioni, TheReasonIsLookedUpByCodeThenByTheStartOfItsDescription)
{
    // The second reason that begins with IN is needed to make the lookup ambiguous; otherwise "IN"
    // would find INTERRUZIONE alone and the list would not open.
    esegui("INSERT INTO Tab_Motivo_RegTemp (Tab_Codice, Tab_Descrizione) VALUES ('04', 'INTERVENTO SUL SERVER')");
    auto f = apri();
    f->Bottoni_Click(frmSessioniEme::Apertura);
    // No reason has the code "man", so the search goes on to the descriptions, where one begins
    // with MAN whatever the case of the letters.
    digita(f->MotivoA, QStringLiteral("man\r"));
    EXPECT_EQ(f->MotivoA->text() + QLatin1Char('|') + f->LMotivoA->caption(), QStringLiteral("03|MANUTENZIONE PROGRAMMATA"));
    // The old description must go as soon as the code changes, or a save could pass with a code
    // that does not match it.
    digita(f->MotivoA, QStringLiteral("x"));
    EXPECT_TRUE(f->LMotivoA->caption().isEmpty()) << "a change needs a new lookup";

    f->MotivoA->setText(QStringLiteral("NESSUNO"));
    // The double click looks up in the same way as Enter. With no match the code is emptied, so a
    // wrong one cannot stay in the box.
    f->MotivoA_DblClick();
    EXPECT_TRUE(f->MotivoA->text().isEmpty());

    f->MotivoA->setText(QStringLiteral("IN"));
    digita(f->MotivoA, QStringLiteral("\r"));
    ASSERT_FALSE(f->ListDecod->isHidden());
    EXPECT_EQ(f->ListDecod->listCount(), 2);
    EXPECT_TRUE(f->ListDecod->list(0).startsWith(QStringLiteral("02  - INTERRUZIONE DELLA RETE   ")));
    EXPECT_EQ(f->ListDecod->geometry().height(), f->LMotivoA->height() * 6);
    EXPECT_EQ(f->ListDecod->geometry().width(), f->LMotivoA->width());
    // The second entry is reason 04. Return in the list takes it, and the description is trimmed
    // before the comparison because the entries are padded with spaces.
    f->ListDecod->setListIndex(1);
    int invio = ui::key::Return;
    f->ListDecod_KeyPress(invio);
    EXPECT_EQ(f->MotivoA->text() + QLatin1Char('|') + f->LMotivoA->caption().trimmed(),
              QStringLiteral("04|INTERVENTO SUL SERVER"));

    f->MotivoA->setText(QStringLiteral("IN"));
    digita(f->MotivoA, QStringLiteral("\r"));
    digita(f->ListDecod, QString(QChar(27)));
    EXPECT_TRUE(f->ListDecod->isHidden());
    // Escape empties both the code and the description, so the reason counts as not given and must
    // be looked up again.
    EXPECT_TRUE(f->MotivoA->text().isEmpty() && f->LMotivoA->caption().isEmpty());

    // A quote typed is only a character of the code.
    f->MotivoA->setText(QStringLiteral("0'"));
    digita(f->MotivoA, QStringLiteral("\r"));
    EXPECT_TRUE(f->MotivoA->text().isEmpty());
}

TEST_F(Sessioni, ASessionTranscribedFromOrWhoseUseCannotBeReadIsNotDeleted)
{
    auto f = apri();
    // Session 2 is picked again each time, since a delete acts on the session shown. An answer is
    // given only where the question is expected.
    const auto cancella = [&](std::optional<ui::Answer> risposta = std::nullopt) {
        test::resetScriptedUi();
        if (risposta)
            test::scriptedUi().queueAnswer(*risposta);
        doppioClic(*f, *f->LwAperture, QStringLiteral("2"), &frmSessioniEme::LwAperture_DblClick);
        f->Bottoni_Click(frmSessioniEme::Cancella);
    };
    // After 2025, T and PC01 the reference goes on with 002, the number of the session about to be
    // deleted, so that session is in use.
    esegui("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_RegistroTemporaneo) "
           "VALUES ('001', 'E', '20250099999', '2025TPC010020000001')");
    cancella();
    EXPECT_EQ(messaggi(), QStringList{"Cancellazione non possibile. Esistono informazioni correlate alLA sessione in esame."});
    // The same reference in area 002 must not hold a session of area 001. The row is moved and not
    // removed, so the final delete also proves that the test looks at one area.
    esegui("UPDATE Tab_Protocollo SET Tab_Ente = '002' WHERE Tab_NumeroProtocollo = '20250099999'");

    *guasto = QStringLiteral("Tab_RegistroTemporaneo");
    // The in-use read now fails, and the delete must be refused as if the session were in use.
    cancella();
    EXPECT_TRUE(messaggi().last().startsWith(QStringLiteral("Cancellazione non possibile."))) << messaggi().join(u'\n').toStdString();
    guasto->clear();

    cancella(ui::Answer::Yes);
    EXPECT_EQ(messaggi(), QStringList{"CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"});
    // Session 1 is left, so the delete took the one session shown and not all those of the
    // register.
    EXPECT_EQ(leggi("SELECT group_concat(ses_progr) FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = 'PC01'"),
              QStringLiteral("1"));
    EXPECT_EQ(righe(*f->LwAperture).size(), 1);
    // The register stays chosen after the delete, and a new session can be opened at once.
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Apertura"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Sessioni Emergenza"));
}

} // namespace test_sessioni
