// The component list editors of the older chain: the list and the detail of one office,
// the checks in order, numbering, the in-use reads before a delete, and the "391" window
// that writes back its hidden fields and never names the assignment flag.
#include "legacy/frmcomponenti.h"
#include "legacy/registrazioni.h"
#include "platform/ui/forms/screenshot.h"
#include "support/sessione_fixture.h"

#include "core/usocodice.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::legacy;

namespace test_componenti {

// Fixture that opens a component window in the fixture's host with a chosen office and component,
// then drives it through its public handlers. The tests press buttons by key with ELABORABOTT, and
// compare the messages, the enabled buttons, the focus and the stored rows with what they expect.
class Componenti : public test::SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        // apri creates windows by name, so the forms are registered here, after the base set-up
        // and before a test body runs.
        registraFormLegacy();
    }
    // F may be the class the name creates or a base of it: some tests open NomeFrmComponentiNorvi
    // as FrmComponenti to run the same steps on both windows. An empty componente opens the window
    // on the list alone.
    template <class F>
    F& apri(const QString& nome, const QString& ufficio = QStringLiteral("UPROT"), const QString& componente = {})
    {
        std::unique_ptr<ui::Form> f = ui::createForm(nome);
        // The members are set before the window is shown and activated, so the office and
        // component are already known when it loads its list.
        f->setMember("CodiceEnte", QStringLiteral("001"));
        f->setMember("CodiceUfficio", ufficio);
        f->setMember("CodiceDipartimento", QStringLiteral("PROT"));
        f->setMember("CodiceComponente", componente);
        // Ownership passes to the host here. The returned reference is valid only while the host
        // keeps the window, so a test must not use it after the window is gone.
        auto* forma = dynamic_cast<F*>(host.showChild(std::move(f)));
        forma->activate();
        return *forma;
    }
    // Loads a component the way a user does: selects the row whose text is the number, then runs
    // the double-click handler. Rows count from 1. With no matching row the test is marked failed
    // but goes on, with the window as it was.
    static void carica(FrmComponenti& f, const QString& numero)
    {
        for (int i = 1; i <= f.LwComponenti->listItems().count(); ++i)
            if (f.LwComponenti->listItems().item(i)->text() == numero) {
                f.LwComponenti->setSelectedItem(f.LwComponenti->listItems().item(i));
                f.LwComponenti_DblClick();
                return;
            }
        ADD_FAILURE() << "no row " << numero.toStdString();
    }
    // Asks the window for its focus widget rather than the application, so the answer does not
    // depend on the window being the active one. With no focus widget it gives an empty name.
    static QString fuoco(QWidget& f) { return f.window()->focusWidget() ? f.window()->focusWidget()->objectName() : QString(); }
    // Captions of the enabled buttons in index order. Comparing the whole list also catches a
    // button that is enabled when it should not be.
    static QStringList abilitati(FrmComponenti& f)
    {
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out;
    }
};

TEST_F(Componenti, ListDetailAndTheComponentAskedFor)
{
    // With "2" passed in, the window opens with that component already in the detail, without a
    // double-click.
    auto& f = apri<FrmComponenti>(NomeFrmComponenti, QStringLiteral("UPROT"), QStringLiteral("2"));
    EXPECT_EQ(f.LwComponenti->listItems().count(), 2);
    EXPECT_EQ(f.txtNome->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.CmbSN->text(), QStringLiteral("SI"));
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Registra", "Cancella", "Annulla"}));
    // With a component loaded, these five keys must leave the set of enabled buttons as it was.
    for (const char* k : {"PRECEDENTE", "SUCCESSIVO", "PRIMO", "ULTIMO", "CERCA"})
        f.ELABORABOTT(QString::fromUtf8(k));
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Registra", "Cancella", "Annulla"}));
    // A number that names no row leaves the window browsing.
    auto& g = apri<FrmComponenti>(NomeFrmComponenti, QStringLiteral("UPROT"), QStringLiteral("99"));
    EXPECT_FALSE(g.PicCampi->isEnabled());
    EXPECT_EQ(abilitati(g), (QStringList{"Esci", "Nuovo"}));
}

TEST_F(Componenti, ChecksInOrderWithMessageAndFocus)
{
    // ALTRO exists but belongs to AMM/RAG, while NOSTRO belongs to PROT/UPROT, the office apri
    // opens by default. This separates a user of another office from an unknown one.
    esegui("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Ente, Op_Dipartimento, Op_CodiceUfficio) VALUES "
           "('ALTRO', '001', 'AMM', 'RAG'), ('NOSTRO', '001', 'PROT', 'UPROT')");
    // Each case spoils one field of an otherwise acceptable entry, so the first message and the
    // focus can be tied to that field.
    struct Caso {
        const char* nome;
        // Runs after the good values are typed in, just before "REGISTRA". For the closing date,
        // "0000" gets the message about preceding the start although it is no date, while "zz"
        // gets the one about a correct date: the comparison is answered before the format.
        std::function<void(FrmComponenti&)> cambia;
        QString messaggio;
        // Object name of the field that must hold the focus after the refusal, so the user lands
        // on what has to be corrected.
        const char* fuoco;
    } casi[] = {
        {"name", [](auto& f) { f.txtNome->clear(); }, "inserire il nome e cognome del componente l'ufficio", "txtNome"},
        {"mail", [](auto& f) { f.TxtPosta->setText("x"); }, "l'indirizzo di posta elettronica inserito non è formalmente corretto", "TxtPosta"},
        {"unknown user", [](auto& f) { f.TxtUser->setText("NESSUNO"); },
         "Il Codice Utente specificato non è tra quelli abilitati all'utilizzo della procedura", "TxtUser"},
        {"text date before", [](auto& f) { f.txtDataF->setText("0000"); }, "la data di chiusura non può essere minore della data di inizio", "txtDataF"},
        {"start date", [](auto& f) { f.TxtDataI->setText("31/02/2025"); }, "inserire una data corretta", "TxtDataI"},
        {"closing date", [](auto& f) { f.txtDataF->setText("zz"); }, "inserire una data corretta", "txtDataF"},
        {"no user", [](auto& f) { f.TxtUser->clear(); }, "Inserire il codice identificativo dell'utente durante l'uso della procedura", "TxtUser"},
        {"user of another office", [](auto& f) { f.TxtUser->setText("ALTRO"); },
         "Il nome utente specificato non è tra quelli abilitati a gestire il protocollo per l'ufficio in esame", "TxtUser"},
        {"no flag", [](auto& f) { f.CmbSN->setListIndex(-1); }, "Indicare se il componente può essere titolare di un'assegnazione o meno", "CmbSN"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case left, so the first message below belongs to this case.
        test::resetScriptedUi();
        auto& f = apri<FrmComponenti>(NomeFrmComponenti);
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        // Name, user and flag are the values a new component needs here; the remaining fields keep
        // what "NUOVO" put in them.
        f.txtNome->setText(QStringLiteral("NUOVO COMPONENTE"));
        f.TxtUser->setText(QStringLiteral("NOSTRO"));
        f.CmbSN->setText(QStringLiteral("NO"));
        c.cambia(f);
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        // Stops the test if nothing was reported, because first() on an empty list is not allowed.
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        EXPECT_EQ(fuoco(f), QString::fromUtf8(c.fuoco));
        f.Unload();
    }
    // Counted once after the loop: a refused save must leave no row behind under this name.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Componente='NUOVO COMPONENTE'"), 0);
}

TEST_F(Componenti, NumberingInUseAndAFailedRead)
{
    // VUOTO starts without components, so numbering can be followed from its first value. OPER9 is
    // tied to it through Tab_Operatori_DIP, not through Tab_Operatori as in the test above.
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Comune) VALUES ('001', 'PROT', 'VUOTO', 'L000');"
           "INSERT INTO Tab_Operatori_DIP (Op_Codice, Op_Ente, Op_DIP, Op_Uff) VALUES ('OPER9', '001', 'PROT', 'VUOTO')");
    // The window is opened afresh for each name, so the second number has to come from the stored
    // rows and not from something the first window remembered.
    for (const char* nome : {"PRIMO", "SECONDO"}) {
        auto& f = apri<FrmComponenti>(NomeFrmComponenti, QStringLiteral("VUOTO"));
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.txtNome->setText(QString::fromUtf8(nome));
        f.TxtUser->setText(QStringLiteral("OPER9"));
        f.CmbSN->setText(QStringLiteral("SI"));
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        // After a good save the window is back to browsing, with nothing loaded to save or delete.
        EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Nuovo"}));
        f.Unload();
    }
    // Number, name and area in one string: the empty office gives 1, the next component gets 2.
    EXPECT_EQ(leggi("SELECT group_concat(Tab_Progressivo || '=' || Tab_Componente || '/' || Tab_Ente, ',') FROM "
                    "Tab_UfficiComponenti WHERE Tab_Ufficio='VUOTO'"),
              QStringLiteral("1=PRIMO/001,2=SECONDO/001"));

    auto& f = apri<FrmComponenti>(NomeFrmComponenti, QStringLiteral("VUOTO"), QStringLiteral("2"));
    // A transmission addressed to VUOTO and naming component 2, the one just loaded, is enough to
    // count as use.
    esegui("INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
           "Tab_UfficioDestinatario, Tab_Componente) VALUES ('001', 'E', '20250000001', '20250101000000', 'VUOTO', 2)");
    test::resetScriptedUi();
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    // The whole list is compared, so the refusal must come alone, with no request for
    // confirmation.
    EXPECT_EQ(messaggi(), QStringList{"Non è possibile cancellare il componente corrente. Esso è già stato utilizzato in altre "
                                      "operazioni di registrazione."});
    // Takes the use away, so the next attempt can be stopped only by the read that is made to
    // fail.
    esegui("DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_UfficioDestinatario='VUOTO'");
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(p.lbound() + 1).text().contains("destinatari"); };
    // A read whose text contains "destinatari" now fails. Not knowing whether the component is in
    // use must block the delete just as a known use does, again without asking for confirmation.
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    *rifiuta = nullptr;
    // Queued only now because the two attempts above must end before the question; this third one
    // reaches it and needs a Yes.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    // SECONDO is gone and PRIMO remains; the list on screen must follow the table without the
    // window being reopened.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Ufficio='VUOTO'"), 1);
    EXPECT_EQ(f.LwComponenti->listItems().count(), 1);
}

TEST_F(Componenti, NoOfficeNoSaveAndNoNumberThatStoredRowsStillName)
{
    // Opened for no office, neither window writes a row.
    for (const QString& nome : {NomeFrmComponenti, NomeFrmComponentiNorvi}) {
        SCOPED_TRACE(nome.toStdString());
        test::resetScriptedUi();
        // An empty office code stands for a window opened without an office; both names are opened
        // through the common base class.
        auto& f = apri<FrmComponenti>(nome, QString());
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.txtNome->setText(QStringLiteral("SENZA UFFICIO"));
        f.TxtUser->setText(QStringLiteral("OPER9"));
        // The "391" window has no assignment box and leaves this pointer null, so the shared steps
        // must test it first.
        if (f.CmbSN)
            f.CmbSN->setText(QStringLiteral("SI"));
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), QStringList{MsgSenzaUfficio});
        // The refusal keeps the window in its editing state, so what was typed can still be saved
        // or dropped.
        EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Registra", "Annulla"}));
        f.Unload();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Componente='SENZA UFFICIO'"), 0);

    // A registration or an office group naming component 2 keeps it.
    auto& f = apri<FrmComponenti>(NomeFrmComponenti, QStringLiteral("UPROT"), QStringLiteral("2"));
    // Two tables, one at a time, each naming UPROT and component 2. The same window stays open
    // with the component loaded, since a refused delete does not unload it.
    for (const char* uso :
         {"INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_UfficioRegistrazione, "
          "Tab_ComponenteUfficio) VALUES ('001', 'E', '20259990001', 'UPROT', 2)",
          "INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, "
          "Tab_Ufficio, Tab_Componente) VALUES ('001', 'PROT', 'PROVA', 'PROT', 'UPROT', 2)"}) {
        SCOPED_TRACE(uso);
        esegui(QString::fromUtf8(uso));
        test::resetScriptedUi();
        f.ELABORABOTT(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{"Non è possibile cancellare il componente corrente. Esso è già stato utilizzato in "
                                          "altre operazioni di registrazione."});
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Ufficio='UPROT' AND Tab_Progressivo=2"), 1);
        // The third word of the statement is the table name: "INSERT INTO Tab_Protocollo (..."
        // gives Tab_Protocollo. Emptying that table means the next round tests its own use alone.
        esegui(QStringLiteral("DELETE FROM ") + QString::fromUtf8(uso).section(u' ', 2, 2));
    }

    // A number a registration of the office still names is not given to a new component.
    esegui("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_UfficioRegistrazione, "
           "Tab_ComponenteUfficio) VALUES ('001', 'U', '20259990002', 'UPROT', 9)");
    test::resetScriptedUi();
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    f.txtNome->setText(QStringLiteral("NUOVO ADDETTO"));
    f.TxtUser->setText(QStringLiteral("OPER9"));
    f.CmbSN->setText(QStringLiteral("NO"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    // The office's own components stop at 2, which alone would give 3, as in the "391" test. The
    // registration naming 9 raises the result to 10, so an old registration is never read as
    // belonging to the new person.
    EXPECT_EQ(leggi("SELECT Tab_Progressivo FROM Tab_UfficiComponenti WHERE Tab_Componente='NUOVO ADDETTO'"),
              QStringLiteral("10"));
}

TEST_F(Componenti, The391WindowWritesBackItsHiddenFieldsAndNeverTheFlag)
{
    // Values this window does not show, each different from what a new row gets, so an overwrite
    // would be visible. NESSUNO is also a user the other window refuses.
    esegui("UPDATE Tab_UfficiComponenti SET Tab_FlagAssegnazione='NO', Tab_IdUser='NESSUNO', Tab_DataFine='2030-01-01 00:00:00' "
           "WHERE Tab_Ufficio='UPROT' AND Tab_Progressivo=2");
    auto& f = apri<FrmComponentiNorvi>(NomeFrmComponentiNorvi);
    EXPECT_EQ(f.CmbSN, nullptr);
    // Title, user and the two dates are there with their labels, neither shown.
    for (const auto& [box, caption] : {std::pair{f.TxtTitolo, "Titolo"}, std::pair{f.TxtUser, "Nome Utente"},
                                      std::pair{f.TxtDataI, "Data inserimento"}, std::pair{f.txtDataF, "Data Chiusura"}}) {
        // Each hidden box has a label named after it, such as "lblTxtTitolo" for TxtTitolo.
        auto* l = f.PicCampi->findChild<ui::Label*>(QStringLiteral("lbl") + box->objectName());
        ASSERT_NE(l, nullptr) << caption;
        EXPECT_EQ(l->caption(), QString::fromLatin1(caption));
        // isVisibleTo asks whether the widget would show once the window does, so the check holds
        // even if the window is not on screen.
        EXPECT_FALSE(l->isVisibleTo(&f) || box->isVisibleTo(&f)) << caption;
    }
    EXPECT_EQ(f.LwComponenti->columnHeaders().item(2)->text(), QStringLiteral("DESCRIZIONE UFFICIO"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafiche Dipartimenti"));
    carica(f, QStringLiteral("2"));
    EXPECT_EQ(fuoco(f), QStringLiteral("txtNome"));
    // The blanks around the text are deliberate: the expected row keeps them, so this field is
    // stored untrimmed.
    f.txtQualifica->setText(QStringLiteral(" REFERENTE "));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    // Joining with || gives NULL if one part is NULL, so this also proves that none of the six
    // columns was emptied. Only the qualification changed, and NESSUNO passed without a message.
    EXPECT_EQ(leggi("SELECT Tab_Qualifica || '|' || Tab_FlagAssegnazione || '|' || Tab_IdUser || '|' || Tab_Titolo || '|' || "
                    "Tab_DataInizio || '|' || Tab_DataFine FROM Tab_UfficiComponenti WHERE Tab_Ufficio='UPROT' AND Tab_Progressivo=2"),
              QStringLiteral(" REFERENTE |NO|NESSUNO|Sig.|2020-01-01 00:00:00|2030-01-01 00:00:00"));
    // A new row: today's start, empty title and user, no closing date, the flag left to the table.
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    EXPECT_EQ(fuoco(f), QStringLiteral("txtNome"));
    f.txtNome->setText(QStringLiteral("SPORTELLO"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    // Number 3 follows the two existing components. ifnull makes the missing closing date and flag
    // readable; title and user are empty strings, not NULL, hence the bare separators.
    EXPECT_EQ(leggi("SELECT Tab_Progressivo || '|' || Tab_DataInizio || '|' || Tab_Titolo || '|' || Tab_IdUser || '|' || "
                    "ifnull(Tab_DataFine, 'NULL') || '|' || ifnull(Tab_FlagAssegnazione, 'NULL') FROM Tab_UfficiComponenti "
                    "WHERE Tab_Componente='SPORTELLO'"),
              QStringLiteral("3|2025-06-10 00:00:00|||NULL|NULL"));
    // The hidden dates are checked without moving the focus.
    test::resetScriptedUi();
    carica(f, QStringLiteral("3"));
    // The row saved above starts on 10/06/2025, so this closing date comes before it and must be
    // refused.
    f.txtDataF->setText(QStringLiteral("01/01/2020"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"la data di chiusura non può essere minore della data di inizio"});
    // txtDataF is hidden here, so the focus stays on the name, where carica left it, instead of
    // going to the field at fault as in the other window.
    EXPECT_EQ(fuoco(f), QStringLiteral("txtNome"));
}

TEST_F(Componenti, Pictures)
{
    // Both windows are drawn with component 2 loaded, so the pictures show the detail filled in
    // and not just the list.
    for (const QString& nome : {NomeFrmComponenti, NomeFrmComponentiNorvi}) {
        auto& f = apri<FrmComponenti>(nome);
        carica(f, QStringLiteral("2"));
        // With the variable set, the pictures go to that folder, one per window name; otherwise
        // they go to the fixture's own directory.
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString file = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome + ".png";
        ASSERT_TRUE(ui::saveScreenshot(f, file));
        EXPECT_GT(QFileInfo(file).size(), 0);
        f.Unload();
    }
}

} // namespace test_componenti
