// The office and component editors and the tree's commands: checks in order with their
// messages and focus, the rows written, the in-use reads within the area, the numbering
// of components, and each menu command with the editor, headers and call it produces.
#include "struttura_fixture.h"

#include "core/usocodice.h"
#include "structure/frmgcomponenti.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmguffici.h"
#include "structure/frmtreestruttura.h"

using namespace velmo;
using namespace velmo::structure;

namespace test_uffici {

// Drives the office editor, the component editor and the tree that opens them. nuovoUfficio and
// nuovoComponente fill in a new record that would be accepted as it stands; a test then spoils or
// changes one thing, gives the REGISTRA or CANCELLA command, and looks at the messages, the focus
// and the rows in the table.
class Uffici : public test::StrutturaFixture {
protected:
    // Asks the window for its focus widget, which Qt remembers even when the window is not the
    // active one. An empty text means that no widget has been given the focus.
    static QString fuoco(QWidget& f) { return f.window()->focusWidget() ? f.window()->focusWidget()->objectName() : QString(); }

    // The blanks around the name and the street number are deliberate: a later test shows that the
    // save strips the first and keeps the second.
    FrmGUffici& nuovoUfficio()
    {
        auto& f = editore<FrmGUffici>(NomeFrmGUffici);
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.TxtCodice->setText(QStringLiteral("LIB"));
        f.txtNome->setText(QStringLiteral(" UFFICIO LIBERO "));
        f.txtDom->setText(QStringLiteral("PIAZZA ROMA"));
        f.TxtCivico->setText(QStringLiteral(" 3B "));
        f.TxtCCom->setText(QStringLiteral("L000"));
        return f;
    }

    // Fills in the name and the yes/no choice and leaves the rest as NUOVO sets it. The office is
    // a parameter because the numbering tests need one that starts without components.
    FrmGComponenti& nuovoComponente(const QString& nome, const QString& ufficio = QStringLiteral("IGIEN"))
    {
        auto& f = componenti(ufficio);
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.txtNome->setText(nome);
        f.CmbSN->setText(QStringLiteral("SI"));
        return f;
    }
};

// ---------------------------------------------------------------- office editor

TEST_F(Uffici, OfficeChecksInOrderWithMessageAndFocus)
{
    // cambia spoils an otherwise acceptable form, so the first message and the focus can be traced
    // to that one change.
    struct Caso {
        const char* nome;
        std::function<void(FrmGUffici&)> cambia;
        QString messaggio;
        const char* fuoco;
    };
    const QString data = QStringLiteral("digitare una data corretta");
    // The first case shows that an office code must be unique across the whole area: RAG belongs
    // to AMM, while the new office goes into SAN. The date cases put text into boxes that are
    // locked on a new record, which works because the lock does not stop text set from code.
    const std::vector<Caso> casi = {
        {"code of another department", [](auto& f) { f.TxtCodice->setText("RAG"); },
         "Il Codice Ufficio è già presente nella tabella Uffici", "TxtCodice"},
        {"code", [](auto& f) { f.TxtCodice->setText("  "); }, "digitare il Codice Ufficio", "TxtCodice"},
        {"name", [](auto& f) { f.txtNome->clear(); }, "digitare la denominazione dell'Ufficio", "txtNome"},
        {"address", [](auto& f) { f.txtDom->clear(); }, "digitare l'indirizzo dell'Ufficio", "txtDom"},
        {"municipality", [](auto& f) { f.TxtCCom->clear(); }, "digitare il codice del comune di residenza dell'Ufficio",
         "TxtCCom"},
        {"unknown municipality", [](auto& f) { f.TxtCCom->setText("Q9"); }, "il codice digitato non esiste in archivio",
         "TxtCCom"},
        {"mail", [](auto& f) { f.TxtPosta->setText("x"); }, "specificare un indirizzo di posta elettronica corretto",
         "TxtPosta"},
        {"activation date", [](auto& f) { f.TxtDataA->setText("30/02/2025"); }, data, "TxtDataA"},
        {"closing date", [](auto& f) { f.txtDataF->setText("99/99"); }, data, "txtDataF"},
        {"closed without date", [](auto& f) { f.CboAttivo->setText("SI"); },
         "specificare la data di chiusura dell'ufficio", "txtDataF"},
        {"date while open", [](auto& f) { f.txtDataF->setText("01/07/2025"); },
         "la data di chiusura dell'ufficio non può essere inserita se l'ufficio non è chiuso", "CboAttivo"},
        {"closing before activation",
         [](auto& f) {
             // SI in this box means closed, as the stored Tab_Chiuso shows, whatever the name of
             // the box suggests. It is set so that the closing date is allowed at all; what
             // remains wrong is 09/06/2025 against the activation date of 10/06/2025 that a new
             // record starts with.
             f.CboAttivo->setText("SI");
             f.txtDataF->setText("09/06/2025");
         },
         "la data di chiusura non può essere minore della data di attivazione", "txtDataF"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        auto& f = nuovoUfficio();
        c.cambia(f);
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        // first() must not be called on an empty list, so the test stops here if the save raised
        // no message.
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        EXPECT_EQ(fuoco(f), QString::fromUtf8(c.fuoco));
        // The refused input goes with the form, so the next case starts from a fresh one.
        f.Unload();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='LIB'"), 0);
}

TEST_F(Uffici, OfficeSavedThenRewrittenWithItsTextsAsTheyAreStored)
{
    // The same code exists in area A01 under another department. It must neither block the new
    // office nor be changed when that office is rewritten, which the read of A01 further down
    // confirms.
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Comune) VALUES ('A01', 'X', 'LIB', 'L000')");
    // The tree is opened before the save because the save is expected to add the new office's node
    // to it.
    auto& albero = apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura);
    auto& f = nuovoUfficio();
    EXPECT_EQ(f.TxtDataA->text(), QStringLiteral("10/06/2025"));
    EXPECT_TRUE(f.TxtDataA->locked());
    EXPECT_TRUE(f.txtDataF->locked());
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    // The expected text shows how each value is stored: the name loses its outer blanks, the
    // street number keeps them, an empty mail address becomes a single blank, and a missing
    // closing date becomes NULL and not an empty text.
    EXPECT_EQ(leggi("SELECT Tab_Dipartimento || '|' || Tab_Descrizione || '|' || Tab_Numero_Civico || '|' || Tab_Email || "
                    "'|' || Tab_DataInizio || '|' || ifnull(Tab_DataFine, 'NULL') || '|' || Tab_Chiuso FROM Tab_Uffici "
                    "WHERE Tab_Ente='001' AND Tab_Ufficio='LIB'"),
              QStringLiteral("SAN|UFFICIO LIBERO| 3B | |2025-06-10 00:00:00|NULL|NO"));
    EXPECT_NE(albero.TrwAlbero->nodes().item(QStringLiteral("001|SAN|LIB")), nullptr);
    // A successful save empties the code box, so the office has to be loaded again before it can
    // be changed.
    EXPECT_EQ(f.TxtCodice->text(), QString());

    test::resetScriptedUi();
    // Loading reverses the locks: the code can no longer be changed, and the closing date, locked
    // on a new record, can now be entered.
    f.Carica_Ufficio(QStringLiteral("LIB"));
    EXPECT_TRUE(f.TxtCodice->locked());
    EXPECT_FALSE(f.txtDataF->locked());
    EXPECT_EQ(f.TxtDataA->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f.txtDataF->text(), QString());
    // Closed on the day it opened: accepted; the address gets its trailing blank.
    f.CboAttivo->setText(QStringLiteral("SI"));
    // Closing and activation fall on the same day, so the comparison must refuse earlier dates but
    // not equal ones.
    f.txtDataF->setText(QStringLiteral("10/06/2025"));
    f.TxtPosta->setText(QStringLiteral(" uff@asl.invalid"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    // The leading blank of the address is stripped and one blank is added at the end, the same
    // rule that stores an empty address as a single blank.
    EXPECT_EQ(leggi("SELECT Tab_Email || '|' || Tab_DataFine || '|' || Tab_Chiuso FROM Tab_Uffici WHERE Tab_Ente='001' "
                    "AND Tab_Ufficio='LIB'"),
              QStringLiteral("uff@asl.invalid |2025-06-10 00:00:00|SI"));
    EXPECT_EQ(leggi("SELECT Tab_Dipartimento FROM Tab_Uffici WHERE Tab_Ente='A01'"), QStringLiteral("X"));

    // An office whose municipality is gone is not opened.
    test::resetScriptedUi();
    // Q9 is a code that the municipality table does not have, so the load cannot find the office's
    // municipality.
    esegui("UPDATE Tab_Uffici SET Tab_Comune='Q9' WHERE Tab_Ente='001' AND Tab_Ufficio='LIB'");
    f.Carica_Ufficio(QStringLiteral("LIB"));
    EXPECT_EQ(messaggi(), QStringList{"Errore nella visualizzazione dei dati dell'ufficio."});
}

TEST_F(Uffici, OfficeInUseWithinItsAreaOrUnreadableIsNotDeleted)
{
    // Written straight to the table, so the office starts out with nothing that refers to it.
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Comune) VALUES ('001', 'SAN', 'LIB', 'L000')");
    // Two SQL values, for the columns Tab_TipoProtocollo and Tab_NumeroProtocollo, shared by the
    // statements for tables that hold both.
    const char* const rigaDoc = "'E', '20250000001'";
    struct Caso {
        const char* tabella;
        QString riga; // %1 is the area
    } casi[] = {
        {"Tab_UfficiComponenti", "INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Ufficio, Tab_Progressivo) VALUES ('%1', 'LIB', 1)"},
        {"Tab_Iter_Documento", QString("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                       "Tab_DataSerialeMov, Tab_Ufficio) VALUES ('%1', ") + rigaDoc + ", '20250101000000', 'LIB')"},
        {"Tab_Iter_Destinatari", QString("INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                         "Tab_DataSerialeMov, Tab_UfficioDestinatario) VALUES ('%1', ") + rigaDoc + ", '20250101000000', 'LIB')"},
        {"Tab_Iter_Trasmissioni", QString("INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                          "Tab_DataSerialeMov, Tab_UfficioDestinatario) VALUES ('%1', ") + rigaDoc + ", '20250101000000', 'LIB')"},
        {"Tab_Operatori", "INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Ente, Op_CodiceUfficio) VALUES ('OPX', '%1', 'LIB')"},
        {"Tab_Protocollo", QString("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                   "Tab_UfficioCancellazione) VALUES ('%1', ") + rigaDoc + ", 'LIB')"},
        {"Tab_schedario", "INSERT INTO Tab_schedario (Tab_Ente, Tab_Ufficio) VALUES ('%1', 'LIB')"},
        {"Tab_Scadenzario", "INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOraRegistrazione) "
                            "VALUES ('%1', 'SAN', 'LIB', '20250101000000')"},
        {"Tab_proschedari", "INSERT INTO Tab_proschedari (Tab_Ente, Tab_Ufficio) VALUES ('%1', 'LIB')"},
        {"Tab_DocumentiCollegati", QString("INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, "
                                           "Tab_NumeroProtocollo, Tab_UfficioProprietario) VALUES ('%1', ") + rigaDoc + ", 'LIB')"},
        {"Tab_prointegrazioni", "INSERT INTO Tab_prointegrazioni (Tab_Ente, Tab_ufficiointegrazione) VALUES ('%1', 'LIB')"},
        {"Tab_UfficiGruppi", "INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, "
                             "Tab_Dipartimento, Tab_Ufficio) VALUES ('%1', 'SAN', 'GRUPPO', 'SAN', 'LIB')"},
        {"Tab_Operatori_DIP", "INSERT INTO Tab_Operatori_DIP (Op_Codice, Op_Ente, Op_DIP, Op_Uff) VALUES ('OPX', '%1', 'SAN', 'LIB')"},
    };
    auto& f = editore<FrmGUffici>(NomeFrmGUffici);
    // Each round adds one use in area 001, expects a refusal and removes that use again, so a
    // refusal comes from the table named in the trace. The rows left behind in area A01 pile up
    // and must not count in the later rounds.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tabella);
        esegui(c.riga.arg(QStringLiteral("001")));
        test::resetScriptedUi();
        f.Carica_Ufficio(QStringLiteral("LIB"));
        f.ELABORABOTT(QStringLiteral("CANCELLA"));
        // The whole list is compared, so the refusal must come without a question to confirm the
        // deletion before it.
        EXPECT_EQ(messaggi(), QStringList{MsgUfficioUsato});
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='LIB'"), 1);
        // The same code in another area does not count.
        esegui(QStringLiteral("DELETE FROM ") + QString::fromUtf8(c.tabella) + QStringLiteral(" WHERE ")
               + (QString::fromUtf8(c.tabella).startsWith(u"Tab_Operatori") ? QStringLiteral("Op_Ente")
                                                                             : QStringLiteral("Tab_Ente"))
               + QStringLiteral("='001'"));
        // The prefix test above covers both Tab_Operatori and Tab_Operatori_DIP, whose area column
        // is Op_Ente. This exact comparison leaves out Tab_Operatori alone, so no A01 row is
        // written for it.
        if (QString::fromUtf8(c.tabella) != u"Tab_Operatori")
            esegui(c.riga.arg(QStringLiteral("A01")));
    }
    f.Carica_Ufficio(QStringLiteral("LIB"));
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(p.lbound() + 1).text().contains("Tab_schedario"); };
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    // A read that fails must count as a possible use: the office stays and a different message is
    // shown, even though area 001 no longer refers to it.
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    *rifiuta = nullptr;
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    // With the reads working again and uses left just in A01, the deletion goes through, which
    // shows that the search keeps to the office's own area.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='LIB'"), 0);
}

// ---------------------------------------------------------------- component editor

TEST_F(Uffici, ComponentChecksInOrderWithMessageAndFocus)
{
    // Two operators: OPIG belongs to the office being edited, OPALT to RAG. The first makes the
    // form acceptable, the second serves for the refusal and, further down, for the enabled pair.
    esegui("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Ente, Op_Dipartimento, Op_CodiceUfficio) VALUES "
           "('OPIG', '001', 'SAN', 'IGIEN'), ('OPALT', '001', 'AMM', 'RAG')");
    struct Caso {
        const char* nome;
        std::function<void(FrmGComponenti&)> cambia;
        QString messaggio;
        const char* fuoco;
    };
    const QString data = QStringLiteral("inserire una data corretta");
    // The order of the two dates is checked before their validity. "0000" sorts before the entry
    // date and gets the message about the order; "zz" sorts after it, passes that check and is
    // then refused as a date. 31/04/2025 fails because April has 30 days.
    const std::vector<Caso> casi = {
        {"name", [](auto& f) { f.txtNome->setText(" "); }, "inserire il nome e cognome del componente l'ufficio", "txtNome"},
        {"mail", [](auto& f) { f.TxtPosta->setText("x"); },
         "l'indirizzo di posta elettronica inserito non è formalmente corretto", "TxtPosta"},
        {"closing before entry", [](auto& f) { f.txtDataF->setText("09/06/2025"); },
         "la data di chiusura non può essere minore della data di inizio", "txtDataF"},
        // A text that is no date and sorts before the entry date is told as the order.
        {"no date sorting before", [](auto& f) { f.txtDataF->setText("0000"); },
         "la data di chiusura non può essere minore della data di inizio", "txtDataF"},
        {"entry date", [](auto& f) { f.TxtDataI->setText("31/04/2025"); }, data, "TxtDataI"},
        {"no date sorting after", [](auto& f) { f.txtDataF->setText("zz"); }, data, "txtDataF"},
        {"operator of another office", [](auto& f) { f.TxtUser->setText("OPALT"); },
         "Il nome utente specificato non esiste in archivio o non è tra quelli abilitati a gestire il protocollo per "
         "l'ufficio in esame",
         "TxtUser"},
        {"no choice", [](auto& f) { f.CmbSN->setListIndex(-1); },
         "Indicare se il componente può essere titolare di un'assegnazione o meno", "CmbSN"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        auto& f = nuovoComponente(QStringLiteral("VERDI ANNA"));
        // Set before the case makes its change, so that the operator case can overwrite it with
        // OPALT.
        f.TxtUser->setText(QStringLiteral("OPIG"));
        c.cambia(f);
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        EXPECT_EQ(fuoco(f), QString::fromUtf8(c.fuoco));
        f.Unload();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Componente='VERDI ANNA'"), 0);

    // The user code: required only at installation KT6; an operator of another office is
    // accepted when enabled for this one.
    struct Utente {
        const char* nome;
        const char* asl;
        const char* utente;
        bool abilitato;
        bool salvato;
    } utenti[] = {
        {"empty elsewhere", "100", "", false, true},
        {"empty at KT6", "KT6", "", false, false},
        {"enabled pair", "100", "OPALT", true, true},
    };
    for (const Utente& u : utenti) {
        SCOPED_TRACE(u.nome);
        test::resetScriptedUi();
        // This is a global setting, so each round sets it afresh; otherwise the KT6 rule would
        // still hold for the case after it.
        core::gParametri.CodiceASL = QString::fromUtf8(u.asl);
        // The row enables OPALT for exactly this area, department and office. Without it the same
        // code was refused in the cases above.
        if (u.abilitato)
            esegui("INSERT INTO Tab_Operatori_DIP (Op_Codice, Op_Ente, Op_DIP, Op_Uff) VALUES ('OPALT', '001', 'SAN', 'IGIEN')");
        auto& f = nuovoComponente(QStringLiteral("VERDI ANNA"));
        f.TxtUser->setText(QString::fromUtf8(u.utente));
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        // Both sides are true or false values, so this checks that a save happens when expected
        // and also that it does not when it should be refused.
        EXPECT_EQ(messaggi().value(0) == MsgSalvataggioOk, u.salvato) << messaggi().value(0).toStdString();
        if (!u.salvato) {
            EXPECT_EQ(messaggi().value(0), QStringLiteral("Inserire il Codice Utente da utilizzare durante l'uso della procedura"));
        }
        f.Unload();
    }
    // The leading comma proves two things: the empty user code is stored as an empty text, since
    // group_concat would skip a NULL and give just OPALT, and the refused KT6 record left no row
    // that would add another comma.
    EXPECT_EQ(leggi("SELECT group_concat(Tab_IdUser, ',') FROM Tab_UfficiComponenti WHERE Tab_Componente='VERDI ANNA'"),
              QStringLiteral(",OPALT"));
}

TEST_F(Uffici, ComponentsAreNumberedPerAreaAndOfficeAndTheFreedHighestIsGivenAgain)
{
    // A new office without components, so the numbering is seen from its beginning.
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Comune) VALUES ('001', 'SAN', 'NUOVO', 'L000')");
    // Another department's component of the same office code in the area counts too.
    auto& f = nuovoComponente(QStringLiteral("PRIMO"), QStringLiteral("NUOVO"));
    f.txtQualifica->setText(QStringLiteral(" Medico "));
    f.TxtPosta->setText(QStringLiteral(" p@asl.invalid "));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    // With no rows to take a maximum from, the first number is 1. The qualification keeps its
    // blanks, while the mail address is stripped and, unlike an office's address, gets no blank at
    // the end.
    EXPECT_EQ(leggi("SELECT Tab_Progressivo || '|' || Tab_Qualifica || '|' || Tab_PostaElettronica || '|' || "
                    "Tab_FlagAssegnazione || '|' || Tab_DataInizio FROM Tab_UfficiComponenti WHERE Tab_Ufficio='NUOVO'"),
              QStringLiteral("1| Medico |p@asl.invalid|SI|2025-06-10 00:00:00"));
    // The two rows separate what counts from what does not: number 7 belongs to the same area and
    // office code under another department, number 40 to another area. The next number is
    // therefore 7 + 1 = 8, and not 2 or 41.
    esegui("INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo) VALUES "
           "('001', 'ALTRO', 'NUOVO', 7), ('A01', 'SAN', 'NUOVO', 40)");
    nuovoComponente(QStringLiteral("SECONDO"), QStringLiteral("NUOVO")).ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi("SELECT Tab_Progressivo FROM Tab_UfficiComponenti WHERE Tab_Componente='SECONDO'"), QStringLiteral("8"));

    // The highest deleted: its number is given again.
    auto& g = componenti(QStringLiteral("NUOVO"));
    // A component is loaded by its number within the office the editor was opened for.
    g.Carica_Componente(QStringLiteral("8"));
    EXPECT_EQ(g.txtNome->text(), QStringLiteral("SECONDO"));
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    g.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Componente='SECONDO'"), 0);
    // Once 8 is deleted the highest number is 7 again, so the new component gets 8. Numbers are
    // not kept back after a deletion, and an old one may come to mean another person.
    nuovoComponente(QStringLiteral("TERZO"), QStringLiteral("NUOVO")).ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi("SELECT Tab_Progressivo FROM Tab_UfficiComponenti WHERE Tab_Componente='TERZO'"), QStringLiteral("8"));

    // A failed read of the highest number: its message, nothing written.
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 100 && p.at(p.lbound() + 1).text().contains("max("); };
    nuovoComponente(QStringLiteral("QUARTO"), QStringLiteral("NUOVO")).ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE ! Errore in assegnazione nuovo progressivo !"});
    // Without the highest number there is nothing safe to count from, so the save must stop before
    // the insert.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Componente='QUARTO'"), 0);
}

// Shows that the numbering holds when two users save at the same moment: the later insert is
// refused for the number already taken, and a second attempt reads the highest number again. The
// hook stands in for the other workstation.
TEST_F(Uffici, TwoWorkstationsAddingToOneOfficeTheSecondIsRefusedAndNumberedAgain)
{
    auto& f = nuovoComponente(QStringLiteral("PRIMA POSTAZIONE"));
    // The other workstation takes number 2 between the read of the highest and the insert.
    *rifiuta = [this](int codice, const Variant&) {
        // Runs when the editor sends its write, after it has already worked out number 2.
        // Returning false lets that write go on, so it meets the row just inserted.
        if (codice == 120)
            esegui("INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, "
                   "Tab_Componente) VALUES ('001', 'SAN', 'IGIEN', 2, 'ALTRA POSTAZIONE')");
        return false;
    };
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    *rifiuta = nullptr;
    // The hook is removed by now; left in place it would try to insert the other workstation's row
    // again during the second save.
    ASSERT_FALSE(messaggi().isEmpty());
    EXPECT_NE(messaggi().first(), MsgSalvataggioOk);
    // The box shows the number that was tried, but the record still counts as new. That is what
    // makes the next save an insert with a fresh number, here 3, and not an update of the other
    // workstation's row 2.
    EXPECT_EQ(f.TxtCodice->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.nuovoRecord());
    test::resetScriptedUi();
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    EXPECT_EQ(leggi("SELECT group_concat(Tab_Progressivo || '=' || Tab_Componente, ',') FROM Tab_UfficiComponenti "
                    "WHERE Tab_Ufficio='IGIEN'"),
              QStringLiteral("1=Galli Paolo,2=ALTRA POSTAZIONE,3=PRIMA POSTAZIONE"));
}

TEST_F(Uffici, ComponentInTheWorkflowOrUnreadableIsNotDeleted)
{
    auto& f = componenti();
    struct Caso {
        const char* tabella;
        const char* riga;
    } casi[] = {
        {"Tab_Iter_Destinatari", "INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                 "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) VALUES ('001', 'E', "
                                 "'20250000001', '20250101000000', 'IGIEN', 1)"},
        {"Tab_Iter_Trasmissioni", "INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                  "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) VALUES ('001', 'E', "
                                  "'20250000001', '20250101000000', 'IGIEN', 1)"},
    };
    // Both tables are emptied first, so that a row from the starting data cannot cause the refusal
    // in place of the row under test.
    esegui("DELETE FROM Tab_Iter_Destinatari");
    esegui("DELETE FROM Tab_Iter_Trasmissioni");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tabella);
        esegui(QString::fromUtf8(c.riga));
        test::resetScriptedUi();
        f.Carica_Componente(QStringLiteral("1"));
        f.ELABORABOTT(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{MsgComponenteUsato});
        // Removed before the next round, otherwise the second case would be refused because of the
        // first table.
        esegui(QStringLiteral("DELETE FROM ") + QString::fromUtf8(c.tabella));
    }
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(p.lbound() + 1).text().contains("trasmissioni"); };
    // The component is still loaded after the refused deletion, so the command can be given again.
    // The hook compares case, so it depends on the editor's statement writing the table name in
    // small letters.
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Ufficio='IGIEN'"), 1);
    test::resetScriptedUi();
    // No component has this number; loading it must end in a message.
    f.Carica_Componente(QStringLiteral("99"));
    EXPECT_EQ(messaggi(), QStringList{"Errore nella lettura del componente"});
}

// ---------------------------------------------------------------- the tree's commands

TEST_F(Uffici, EachCommandOpensItsEditorWithTheHeadersAndTheCall)
{
    // The second area and its department give the tree nodes outside area 001, and component 5
    // gives it a node with a number other than 1. The rows go in before the tree is opened so that
    // it can show them.
    esegui("INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione, Ente_Comune) VALUES ('A01', 'SECONDA', 'L000');"
           "INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES ('A01', 'D1', 'DIP');"
           "INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, Tab_Componente) "
           "VALUES ('001', 'PROT', 'UPROT', 5, 'QUINTO')");
    auto& albero = apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura);
    const QString ente = QStringLiteral("001 - Azienda Sanitaria Locale di Valdoria");
    // A row gives the node to select, the menu entry to trigger, and what the editor must show.
    // Node keys join the codes from area to component with a bar, as in 001|PROT|UPROT|5, but area
    // 001 itself has the key S_001 while A01 has its bare code.
    struct Caso {
        const char* chiave;
        const char* voce;
        const char* editor;
        QStringList intestazioni; // text|tag of each header, in the table's order
        const char* caricato;     // the code box after the call ("" for a new record)
        bool nuovo;
    } casi[] = {
        {"S_001", "MnuDettaglioAOO", "frmGEnti", {}, "001", false},
        {"A01", "MnuDettaglioAOO", "frmGEnti", {}, "A01", false},
        {"A01", "MnuAggiungiAOO", "frmGEnti", {}, "", true},
        {"S_001", "MnuAggiungiDip", "frmGDipartimenti", {ente + "|001"}, "", true},
        {"001|AMM", "MnuAggiungiDip1", "frmGDipartimenti", {ente + "|001"}, "", true},
        {"001|AMM", "MnuDettaglioDip", "frmGDipartimenti", {ente + "|001"}, "AMM", false},
        {"A01|D1", "MnuDettaglioDip", "frmGDipartimenti", {"A01 - SECONDA|A01"}, "D1", false},
        {"001|AMM", "MnuAggiungiUO", "FrmGUffici", {ente + "|001", "AMM - Dipartimento Amministrativo|AMM"}, "", true},
        {"001|AMM|RAG", "MnuAggiungiUOq", "FrmGUffici", {ente + "|001", "AMM - Dipartimento Amministrativo|AMM"}, "", true},
        {"001|AMM|RAG", "MnuDettaglioUO", "FrmGUffici", {ente + "|001", "AMM - Dipartimento Amministrativo|AMM"}, "RAG", false},
        {"001|PROT|UPROT", "MnuAggiungiComponente", "FrmGComponenti",
         {ente + "|001", "PROT - Protocollo Generale|PROT", "UPROT - Ufficio Protocollo|UPROT"}, "", true},
        {"001|PROT|UPROT|5", "MnuDettaglioComp", "FrmGComponenti",
         {ente + "|001", "PROT - Protocollo Generale|PROT", "UPROT - Ufficio Protocollo|UPROT"}, "5", false},
        {"001|PROT|UPROT|5", "MnuAggiungiComp1", "FrmGComponenti",
         {ente + "|001", "PROT - Protocollo Generale|PROT", "UPROT - Ufficio Protocollo|UPROT"}, "", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + c.voce);
        albero.TrwAlbero->setSelectedItem(albero.TrwAlbero->nodes().item(QString::fromUtf8(c.chiave)));
        ASSERT_NE(albero.TrwAlbero->selectedItem(), nullptr);
        // Triggering the menu action also tests that the menu is connected to the command; the
        // checks after the loop call Comando directly.
        albero.voce(QString::fromUtf8(c.voce))->trigger();
        QStringList aperti;
        for (ui::Form* f : host.children())
            aperti << f->objectName();
        // There must be one editor beside the tree, however many commands came before, so opening
        // an editor has to close the previous one.
        EXPECT_EQ(aperti, (QStringList{NomeFrmTreeStruttura, QString::fromUtf8(c.editor)}));
        auto* e = dynamic_cast<EditorStruttura*>(host.children().last());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nuovoRecord(), c.nuovo);
        QStringList intestazioni;
        // A box that the editor does not have is skipped, so the length of the list also tells
        // which headers exist. The area editor has none and gives an empty list.
        for (const char* nome : {"TxtEnte", "txtDipartimento", "TxtUfficio"})
            if (auto* t = e->findChild<ui::TextBox*>(QString::fromUtf8(nome)))
                intestazioni << t->text() + u'|' + t->tag();
        // The department editor differs from the others: its TxtCodice is the header for the area,
        // and its own code is in TxtCodiceDip. In the other editors TxtCodice is the record's own
        // code.
        if (auto* d = dynamic_cast<frmGDipartimenti*>(e)) {
            intestazioni << d->TxtCodice->text() + u'|' + d->TxtCodice->tag();
            EXPECT_EQ(d->TxtCodiceDip->text(), QString::fromUtf8(c.caricato));
        } else {
            EXPECT_EQ(e->findChild<ui::TextBox*>(QStringLiteral("TxtCodice"))->text(), QString::fromUtf8(c.caricato));
        }
        EXPECT_EQ(intestazioni, c.intestazioni);
    }
    // Nothing selected: only "Aggiungi A.O.O." opens.
    albero.TrwAlbero->setCurrentItem(nullptr);
    // Closes the editor left by the last case, so the two commands that follow start from the tree
    // alone.
    chiudiEditorStruttura();
    // The department's detail needs a selected node, and without one the command gives null.
    // Callers must check the result before using it.
    EXPECT_EQ(albero.Comando(QStringLiteral("MnuDettaglioDip")), nullptr);
    EXPECT_NE(albero.Comando(QStringLiteral("MnuAggiungiAOO")), nullptr);
}

TEST_F(Uffici, AddingAnOfficeFromTheTreeEndToEnd)
{
    auto& albero = apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura);
    albero.TrwAlbero->setSelectedItem(albero.TrwAlbero->nodes().item(QStringLiteral("001|SAN")));
    auto* f = dynamic_cast<FrmGUffici*>(albero.Comando(QStringLiteral("MnuAggiungiUO")));
    ASSERT_NE(f, nullptr);
    // Unsaved input of an open editor goes with the next command.
    f->txtNome->setText(QStringLiteral("NON SALVATO"));
    // The pointer is taken again because the command replaces the editor; the earlier one must not
    // be used after this call.
    f = dynamic_cast<FrmGUffici*>(albero.Comando(QStringLiteral("MnuAggiungiUO")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtNome->text(), QString());
    // digita sends the text as keystrokes, so the conversion to capitals in the editor takes part:
    // vacc becomes VACC, which the node's key and text later confirm.
    digita(f->TxtCodice, QStringLiteral("vacc"));
    digita(f->txtNome, QStringLiteral("vaccinazioni"));
    digita(f->txtDom, QStringLiteral("piazza roma"));
    // The carriage return at the end acts as the Enter key and starts the search by name: the
    // start of a name is replaced by the code L000, and the label shows the full name.
    digita(f->TxtCCom, QStringLiteral("vald\r"));
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("L000"));
    EXPECT_EQ(f->LBLDCom->caption(), QStringLiteral("VALDORIA"));
    // Saves through the toolbar button itself, where the other tests pass the command's name to
    // ELABORABOTT.
    f->Bottoni(2)->click();
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    ui::TreeNode* nodo = albero.TrwAlbero->nodes().item(QStringLiteral("001|SAN|VACC"));
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->text(), QStringLiteral("VACC - VACCINAZIONI"));
    EXPECT_EQ(nodo->parentNode()->key(), QStringLiteral("001|SAN"));
    // The new node is added under its department without opening it, so a branch the user left
    // closed stays closed.
    EXPECT_FALSE(nodo->parentNode()->expanded());
}

} // namespace test_uffici
