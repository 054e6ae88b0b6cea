// The cancellation window on the demo register: a cancellation from search to the
// repeated search, the refusals before and after the protocol server, the two lookups.
#include "manutenzione_fixture.h"

#include "maintenance/frmcancproto.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::maintenance;

namespace test_frmcancproto {

class CancProto : public test::ManutenzioneFixture {
protected:
    FrmCancProto& apri() { return apriFiglio<FrmCancProto>(NomeFrmCancProto); }

    // Searches and opens the listed registration with that number.
    void mostra(FrmCancProto& f, const QString& numero)
    {
        // Searches with whatever criteria the window holds, so the wanted number must match them.
        // The list counts from 1, and subItem(1) is the number.
        f.Command1_Click();
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            if (f.LwProtocolli->listItems().item(i)->subItem(1) == numero)
                f.LwProtocolli->setSelectedItem(f.LwProtocolli->listItems().item(i));
        // A failed assertion returns from this helper alone; the calling test goes on after it.
        ASSERT_EQ(f.LwProtocolli->selectedItem()->subItem(1), numero);
        f.LwProtocolli_DblClick();
        // Drops the messages of searching and opening, so that messaggi() later holds just what
        // the test itself provokes.
        test::resetScriptedUi();
    }
    QStringList numeriElencati(const FrmCancProto& f) const
    {
        QStringList out;
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            out << f.LwProtocolli->listItems().item(i)->subItem(1);
        return out;
    }
    QString stato(const QString& numero)
    {
        // Reads the stored row rather than the window, to tell what was really written from what
        // is displayed.
        return leggi(QStringLiteral("SELECT Tab_StatoProtocollo FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='%1'")
                         .arg(numero));
    }
    int cancellazioni() const
    {
        int n = 0;
        // Requests with other codes add 0, so they do not disturb the count.
        for (const auto& r : *richieste)
            n += r.codice == OP_CANCELLA_PROTOCOLLO;
        return n;
    }
};

TEST_F(CancProto, CancelsAfterConfirmationAndTheRegistrationLeavesTheList)
{
    FrmCancProto& f = apri();
    // The default period covers the thirty days up to the session's date: 10 June 2025 minus 30
    // days is 11 May 2025.
    EXPECT_EQ(f.R_DataInizio->text(), QStringLiteral("11/05/2025"));
    EXPECT_EQ(f.R_DataFine->text(), QStringLiteral("10/06/2025"));
    EXPECT_TRUE(f.TipoProt(0)->value());
    EXPECT_EQ(abilitati(), QStringList{QStringLiteral("ESCI")});

    f.Command1_Click();
    // Incoming, active, newest protocol date first; the cancelled 20250020875 is not there.
    EXPECT_EQ(numeriElencati(f), (QStringList{"20250020881", "20250020879", "20250020878", "20250020877"}));
    // The first 37 characters hold type, number, date and the first twelve letters of the name,
    // which is enough to recognise the row without depending on the later columns.
    EXPECT_EQ(riga(*f.LwProtocolli, 2).left(37), QStringLiteral("E|20250020879|04/06/2025|FORNITURE SA"));

    mostra(f, QStringLiteral("20250020879"));
    EXPECT_TRUE(f.Frame2->isEnabled());
    EXPECT_FALSE(f.LwProtocolli->isEnabled());
    EXPECT_EQ(f.Label(6)->caption(), QStringLiteral("Mittente"));
    EXPECT_EQ(f.DescTipoDoc->caption(), QStringLiteral("Fattura"));
    f.txtCodMotivoCanc->setText(QStringLiteral("02"));
    // The blanks at both ends are there on purpose: the stored note below must come out without
    // them.
    f.TxtNote->setText(QStringLiteral("  registrata anche col numero 20250020881  "));

    // The answer has to be queued before the click, because the confirmation is asked inside
    // CmdCanc_Click.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.CmdCanc_Click();

    EXPECT_EQ(messaggi(), (QStringList{cancproto::msgConferma(QStringLiteral("E"), QStringLiteral("20250020879")),
                                       cancproto::MsgEffettuata}));
    ASSERT_EQ(cancellazioni(), 1);
    const Variant& p = richieste->back().parametri;
    // The parameters are checked by position, since the server reads them that way. The condition
    // in position 1 names the registration by area, type and number together.
    EXPECT_EQ(p.at(0).text(), QStringLiteral("R"));
    EXPECT_EQ(p.at(1).text(),
              QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='20250020879'"));
    // Position 2 is an array of entries with the value in column 1. Its upper bound is 8 and the
    // last entry is empty, so adding or removing a field changes this check too.
    EXPECT_EQ(p.at(2).ubound(1), 8);
    EXPECT_TRUE(p.at(2).at(8, 0).isEmpty());
    EXPECT_EQ(p.at(2).at(1, 1).text(), QStringLiteral("02"));
    EXPECT_EQ(p.at(3).text(), QStringLiteral("OPER9"));
    EXPECT_EQ(p.at(5).text(), QStringLiteral("SI"));

    // Joining the six columns checks them in one comparison. In SQL a NULL in one of them would
    // make the whole text NULL, so a match also shows that each was written.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_StatoProtocollo || '|' || Tab_MotivoCancellazione || '|' || "
                                   "Tab_CodiceOpeCanc || '|' || Tab_UfficioCancellazione || '|' || "
                                   "Tab_NoteCancellazione || '|' || Tab_DataCancellazione FROM Tab_Protocollo "
                                   "WHERE Tab_NumeroProtocollo='20250020879'")),
              QStringLiteral("C|02|OPER9|UPROT|registrata anche col numero 20250020881|2025-06-10 00:00:00"));
    // Back to the list, searched again.
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
    // The test does not press the search button again: the shorter list comes from the window
    // repeating the search by itself.
    EXPECT_EQ(numeriElencati(f), (QStringList{"20250020881", "20250020878", "20250020877"}));
}

TEST_F(CancProto, RefusalsSendNothingOrNeverSayDone)
{
    struct Caso {
        const char* nome;
        // Runs after the registration is on screen and the valid reason 01 is typed, so a case
        // just has to spoil the one thing it is about, or queue an answer.
        std::function<void(FrmCancProto&)> prepara;
        QStringList attesi;
        // Requests that reach the protocol server: 0 when the window itself stops the
        // cancellation, 1 when the server or the call fails.
        int inviate;
    };
    const QString errore = cancproto::MsgErroreServer;
    const std::vector<Caso> casi = {
        {"nothing shown", [](FrmCancProto& f) {
             // Pulisci_Campi empties the reason as well, as the next case shows. Without typing
             // one again, the check for a missing reason would answer first.
             f.Pulisci_Campi();
             f.txtCodMotivoCanc->setText(QStringLiteral("01"));
         }, {cancproto::MsgNessunProtocollo}, 0},
        {"nothing shown and no reason: the reason is asked first", [](FrmCancProto& f) { f.Pulisci_Campi(); },
         {cancproto::MsgMotivoMancante}, 0},
        {"no reason", [](FrmCancProto& f) { f.txtCodMotivoCanc->clear(); }, {cancproto::MsgMotivoMancante}, 0},
        {"unknown reason", [](FrmCancProto& f) { f.txtCodMotivoCanc->setText(QStringLiteral("99")); },
         {cancproto::MsgMotivoInesistente}, 0},
        {"a quote in the reason", [](FrmCancProto& f) { f.txtCodMotivoCanc->setText(QStringLiteral("0' OR '1'='1")); },
         {cancproto::MsgMotivoInesistente}, 0},
        {"not confirmed", [](FrmCancProto&) { test::scriptedUi().queueAnswer(ui::Answer::No); },
         {cancproto::msgConferma(QStringLiteral("E"), QStringLiteral("20250020881"))}, 0},
        {"cancelled meanwhile: the server refuses",
         [this](FrmCancProto&) {
             // The row changes after it was shown, so the window still offers it and asks for
             // confirmation. The refusal comes from the server, whose status 991 is appended to
             // the error text.
             esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_StatoProtocollo='C' WHERE Tab_NumeroProtocollo='20250020881'"));
             test::scriptedUi().queueAnswer(ui::Answer::Yes);
         },
         {cancproto::msgConferma(QStringLiteral("E"), QStringLiteral("20250020881")),
          errore + QStringLiteral("991")},
         1},
        {"another status",
         [this](FrmCancProto&) {
             *sostituta = [](int) { return Variant::list({Variant(7), QString()}); };
             // The first element of the reply is the status. A 7 there ends up behind the error
             // text just as 991 does.
             test::scriptedUi().queueAnswer(ui::Answer::Yes);
         },
         {cancproto::msgConferma(QStringLiteral("E"), QStringLiteral("20250020881")), errore + QStringLiteral("7")},
         1},
        {"a reply that is no array",
         [this](FrmCancProto&) {
             *sostituta = [](int) { return Variant(); };
             // A reply that is no array has no status to append, so the error text stands alone.
             test::scriptedUi().queueAnswer(ui::Answer::Yes);
         },
         {cancproto::msgConferma(QStringLiteral("E"), QStringLiteral("20250020881")), errore}, 1},
        {"the call raises",
         [this](FrmCancProto&) {
             *sostituta = [](int) -> Variant { throw RuntimeError(440, QStringLiteral("Errore di automazione")); };
             // The raised error must not leave the click handler: its number and description
             // become the message.
             test::scriptedUi().queueAnswer(ui::Answer::Yes);
         },
         {cancproto::msgConferma(QStringLiteral("E"), QStringLiteral("20250020881")),
          errore + QStringLiteral("440 Errore di automazione")},
         1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Undoes what the previous case left behind. A row still marked C would not be listed, so
        // mostra() could not open it, and a remaining override would answer in the server's place.
        esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_StatoProtocollo='A' WHERE Tab_NumeroProtocollo='20250020881'"));
        *sostituta = nullptr;
        // inviate counts the requests of one case, so the earlier ones must go.
        richieste->clear();
        FrmCancProto& f = apri();
        mostra(f, QStringLiteral("20250020881"));
        f.txtCodMotivoCanc->setText(QStringLiteral("01"));
        c.prepara(f);
        f.CmdCanc_Click();
        EXPECT_EQ(messaggi(), c.attesi);
        EXPECT_EQ(cancellazioni(), c.inviate);
        EXPECT_FALSE(core::gSrvProtocollo.Oggetto) << "the server object lives for one call";
        // The status is compared just where nothing was sent, because one of the cases that do
        // send sets the row to C itself.
        if (c.inviate == 0) {
            EXPECT_EQ(stato(QStringLiteral("20250020881")), QStringLiteral("A"));
        }
        // A refused cancellation leaves the registration on screen.
        if (c.inviate == 1) {
            EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("20250020881"));
        }
        // Ends the case's window and drops its messages, so that the next comparison with attesi
        // starts from nothing.
        f.Unload();
        test::resetScriptedUi();
    }
}

TEST_F(CancProto, ServerThatCannotBeCreated)
{
    FrmCancProto& f = apri();
    mostra(f, QStringLiteral("20250020881"));
    f.txtCodMotivoCanc->setText(QStringLiteral("01"));
    // Changed after the window is open and a registration shown, because the server object is
    // created at the moment of cancelling and not before.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Registrato");
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.CmdCanc_Click();
    ASSERT_FALSE(messaggi().isEmpty());
    // The confirmation comes first, so the creation error is looked for as the last message.
    EXPECT_EQ(messaggi().back(), cancproto::MsgCreazioneOle);
    EXPECT_EQ(stato(QStringLiteral("20250020881")), QStringLiteral("A"));
}

TEST_F(CancProto, SearchCriteriaAndPrivacyMasks)
{
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    FrmCancProto& f = apri();
    // Leading zeros do not matter: 0003 finds the registration of correspondent 3.
    f.R_MitDest->setText(QStringLiteral("0003"));
    f.Command1_Click();
    ASSERT_EQ(numeriElencati(f), QStringList{QStringLiteral("20250020878")});
    // The mask's length depends on the place: 25 and 30 asterisks in the list's columns, 23 and 36
    // in the detail fields.
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(3), QString(25, QLatin1Char('*')));
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(4), QString(30, QLatin1Char('*')));
    f.LwProtocolli->setSelectedItem(f.LwProtocolli->listItems().item(1));
    f.LwProtocolli_DblClick();
    EXPECT_EQ(f.DescMitDest->caption(), QString(23, QLatin1Char('*')));
    EXPECT_EQ(f.Oggetto->text(), QString(36, QLatin1Char('*')));

    // Outgoing, a subject word with a quote, a start date that is no date.
    f.TipoProt(1)->setValue(true);
    // The correspondent must go, or it would keep narrowing the outgoing search.
    f.R_MitDest->clear();
    // A start date that cannot be read is left out of the statement instead of stopping the
    // search, hence the check below that no >=# is in it.
    f.R_DataInizio->setText(QStringLiteral("99/99"));
    f.TxtOggetto->setText(QStringLiteral("L'ACCESSO"));
    test::resetScriptedUi();
    f.Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{cancproto::MsgNessunDocumento});
    EXPECT_TRUE(chiamate->back().istruzione.contains(QStringLiteral("like'*L''ACCESSO*'")));
    EXPECT_FALSE(chiamate->back().istruzione.contains(QStringLiteral(">=#")));
    // A search without rows leaves the detail as it was.
    EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("20250020878"));

    // A subject no column can hold is refused by its field before any read.
    const size_t lette = chiamate->size();
    f.TxtOggetto->setText(QStringLiteral("ACCESSO") + QChar(0));
    test::resetScriptedUi();
    f.Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare")});
    // The number of calls was noted before the search, so an equal count shows that the refusal
    // came before any statement was sent.
    EXPECT_EQ(chiamate->size(), lette);
}

TEST_F(CancProto, CorrespondentAndReasonLookups)
{
    FrmCancProto& f = apri();
    f.show();
    int invio = ui::key::Return;
    f.R_MitDest->setText(QStringLiteral("2"));
    f.R_MitDest_KeyPress(invio);
    EXPECT_EQ(f.lblMitDest->caption(), QStringLiteral("FORNITURE SANITARIE EMILIANE SRL"));

    // Two names begin with the text: the pick list offers both.
    esegui(QStringLiteral("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Attivo) "
                               "VALUES (14, '001', 'VERDI ANNA', 1)"));
    f.R_MitDest->setText(QStringLiteral("VERDI"));
    // Set again before each call, so that the lookup starts from Return whatever the previous call
    // left in the variable.
    invio = ui::key::Return;
    f.R_MitDest_KeyPress(invio);
    ASSERT_FALSE(f.ListDecod->isHidden());
    // A row is the code padded to five digits and the name padded to twenty characters. The order
    // is by name, so 00014 stands before 00003.
    EXPECT_EQ(righe(*f.ListDecod), (QStringList{"00014 - VERDI ANNA          ", "00003 - VERDI GIUSEPPE      "}));
    f.ListDecod->setListIndex(1);
    f.ListDecod_DblClick();
    EXPECT_TRUE(f.ListDecod->isHidden());
    // The code is taken over as the row shows it, zeros included. The name keeps its padding too,
    // which is why the caption is trimmed before comparing.
    EXPECT_EQ(f.R_MitDest->text(), QStringLiteral("00003"));
    EXPECT_EQ(f.lblMitDest->caption().trimmed(), QStringLiteral("VERDI GIUSEPPE"));

    // Reasons: exact code first, then the beginning of a description.
    f.txtCodMotivoCanc->setText(QStringLiteral("ERR"));
    invio = ui::key::Return;
    f.txtCodMotivoCanc_KeyPress(invio);
    // ERR is no code, but one description begins with it regardless of case. A single match fills
    // in code and description without opening the list.
    EXPECT_EQ(f.txtCodMotivoCanc->text(), QStringLiteral("01"));
    EXPECT_EQ(f.DescMotivoCanc->caption(), QStringLiteral("Errata registrazione"));
    f.txtCodMotivoCanc->setText(QStringLiteral("DOC"));
    invio = ui::key::Return;
    f.txtCodMotivoCanc_KeyPress(invio);
    ASSERT_FALSE(f.List1->isHidden());
    EXPECT_EQ(f.List1->listCount(), 2);
    // Left without a choice: the field is emptied, the list stays until Esc.
    f.List1_LostFocus();
    EXPECT_TRUE(f.txtCodMotivoCanc->text().isEmpty());
    EXPECT_FALSE(f.List1->isHidden());
    f.txtCodMotivoCanc->setFocus();
    // Sent as a real key event to the box instead of calling a handler, so the way from the widget
    // to the hiding of the list is covered as well.
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(f.txtCodMotivoCanc, &tasto);
    EXPECT_TRUE(f.List1->isHidden());
    // Esc hides the list but does not empty it.
    EXPECT_EQ(f.List1->listCount(), 2);
}

} // namespace test_frmcancproto
