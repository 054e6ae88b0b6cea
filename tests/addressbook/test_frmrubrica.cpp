/*
 * Drives the address book window FrmRubrica through its controls and handlers, then compares what
 * the window shows, the messages it raised and the rows left in Tab_Rubrica. Tests open the window
 * with apri(), then bring in a stored correspondent with carica() or start a new one with
 * compila(), and run toolbar commands through ELABORATBAR(). Answers to the window's questions
 * come from a queue, so they have to be queued before the command that asks. Messages pile up
 * during a test until resetScriptedUi(), which is why some expectations count repeated ones.
 * Expected identifiers and names depend on the rows supplied by the fixture.
 */
#include "rubrica_fixture.h"

#include "addressbook/frmgruppirubrica.h"
#include "addressbook/frmrubrica.h"
#include "addressbook/registrazioni.h"
#include "support/controlli.h"

namespace velmo::addressbook {
namespace test_frmrubrica {

using test::scriptedUi;

// Stands for the list of a correspondent's registrations: keeps the statement it is given.
class FormElencoProva : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString QueryPrecedenti READ queryElenco WRITE setQueryElenco)

public:
    FormElencoProva() : ui::Form(QStringLiteral("FrmProtPreced")) {}
    QString queryElenco() const { return statement ? *statement : QString(); }
    // The class is local to these tests, so the window under test reaches this setter only through
    // the QueryPrecedenti property. Without a statement attached the text is dropped and the
    // getter returns an empty string.
    void setQueryElenco(const QString& q)
    {
        if (statement)
            *statement = q;
    }
    // Shared with the test, which can therefore still read the text after the form itself has been
    // destroyed.
    std::shared_ptr<QString> statement;
};

class FrmRubricaTest : public test::RubricaFixture {
protected:
    std::unique_ptr<FrmRubrica> apri()
    {
        auto f = ui::makeForm<FrmRubrica>();
        f->activate();
        return f;
    }

    // The correspondent must be in the current list, so a search that filters it out makes this
    // fail. The ASSERT macros return from this helper only; the calling test goes on after a
    // failure here.
    void carica(FrmRubrica& f, const QString& codice)
    {
        seleziona(*f.LwNomi, codice);
        ASSERT_TRUE(f.LwNomi->selectedItem()) << codice.toStdString() << " not listed";
        f.LwNomi_DblClick();
        ASSERT_EQ(f.TxtCodice->text(), codice);
    }

    // The defaults search for names beginning with the text, over all types. The row limit in NRec
    // is not touched, so whatever the test set before stays in force.
    void cerca(FrmRubrica& f, const QString& testo, int filtro = 0, int tipo = 0)
    {
        f.TxtRic->setText(testo);
        f.CboFiltro->setListIndex(filtro);
        f.CboTipo->setListIndex(tipo);
        f.CmdRicerca_Click();
    }

    // A new correspondent filled in with what the checks require.
    void compila(FrmRubrica& f, const QString& nome)
    {
        // NUOVO has to come first: it starts a fresh detail, and the values set below belong to
        // that one.
        f.ELABORATBAR(QStringLiteral("NUOVO"));
        f.txtNome->setText(nome);
        f.txtDom->setText(QStringLiteral("VIA NUOVA"));
        // The blanks around both values are deliberate. On saving, " 12 " becomes "12 " with one
        // blank after it, and " A003 " becomes "A003".
        f.TxtCivico->setText(QStringLiteral(" 12 "));
        f.TxtCCom->setText(QStringLiteral(" A003 "));
    }
};

TEST_F(FrmRubricaTest, OpeningListsTheAreaByNameWithTheTypesAndMissingMunicipalities)
{
    auto f = apri();
    test::chiedeLaLarghezzaDegliElenchi(*f);
    EXPECT_EQ(f->caption(), QStringLiteral("Rubrica Indirizzi"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_EQ(f->NRec->text(), QStringLiteral("200"));
    EXPECT_EQ(f->CboFiltro->text(), QStringLiteral("Inizia per"));
    EXPECT_EQ(f->CboTipo->list(0), QStringLiteral("000 - Tutte le tipologie"));
    EXPECT_EQ(f->CboTipo->list(4), QStringLiteral("999 - Personale"));
    // Nothing is loaded yet. Loading a correspondent enables Frame2 in each case, but Frame4,
    // which holds the name, only when the correspondent is free.
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_FALSE(f->Frame4->isEnabled());
    EXPECT_FALSE(f->CmdVisualizza->isEnabled());
    // Area 001 only, by name; the one whose municipality is gone is listed all the same.
    EXPECT_EQ(testi(*f->LwNomi), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1"),
                                              QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("7"),
                                              QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("6")}));
    // The two blanks before the dash are part of the expected text. Where no municipality is found
    // the address ends at the dash, as in the row of 8 below.
    EXPECT_TRUE(righe(*f->LwNomi).contains(QStringLiteral("1|COMUNE DI VALDORIA|PIAZZA DEL MUNICIPIO, 1  - VALDORIA|0510001")));
    EXPECT_TRUE(righe(*f->LwNomi).contains(QStringLiteral("8|SENZA COMUNE SPA|VIA PERDUTA, 5  -|"))) << righe(*f->LwNomi).join(u'\n').toStdString();
}

TEST_F(FrmRubricaTest, SearchByNameTypeAndNumberOfRows)
{
    struct Caso {
        const char* nome;
        QString testo;
        int filtro; // 0 "Inizia per", 1 "Contiene la stringa"
        int tipo;   // index of CboTipo
        int quanti; // index of NRec
        // Identifiers in list order, which is by name; an empty list also means that the detail
        // must end up cleared.
        QStringList attesi;
    };
    // The matches ignore case: "an" finds 3 and 2, and "v" finds 4 (ARCHIVIO CESSATO) and 1
    // (COMUNE DI VALDORIA) as well as 6.
    const std::vector<Caso> casi = {
        {"begins with", QStringLiteral("ro"), 0, 0, 3, {QStringLiteral("5")}},
        {"contains", QStringLiteral("an"), 1, 0, 3, {QStringLiteral("3"), QStringLiteral("2")}},
        {"apostrophe doubled", QStringLiteral("D'AN"), 0, 0, 3, {QStringLiteral("2")}},
        {"type 002", QString(), 0, 2, 3, {QStringLiteral("1"), QStringLiteral("9")}},
        {"no match", QStringLiteral("ZZZ"), 0, 0, 3, {}},
        {"first 50 containing v", QStringLiteral("v"), 1, 0, 0,
         {QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("6")}},
    };
    auto f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The limit has to be chosen before cerca(), because that call already runs the search.
        f->NRec->setListIndex(c.quanti);
        cerca(*f, c.testo, c.filtro, c.tipo);
        EXPECT_EQ(testi(*f->LwNomi), c.attesi);
        // The keys for saving and deleting appear because a search with rows loads its first row;
        // without rows there is nothing they could act on.
        EXPECT_EQ(f->toolbarKeysText(), c.attesi.isEmpty() ? QStringLiteral("ESCI;NUOVO")
                                                          : QStringLiteral("ESCI;NUOVO;REGISTRA;ANNULLA;CANCELLA"));
        if (c.attesi.isEmpty()) {
            EXPECT_TRUE(f->TxtCodice->text().isEmpty()) << "a search without rows clears the detail";
        } else {
            EXPECT_EQ(f->TxtCodice->text(), c.attesi.first()) << "the first row is loaded";
        }
    }
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The limit is checked in the statement text, since the ten rows of the table are too few for
    // a limit of 50 to cut anything off.
    EXPECT_TRUE(istruzioneNominativi(50, QStringLiteral("001 - Privato"), 1, QString()).startsWith(QStringLiteral("SELECT top 50 ")));
    // A name no column can hold is refused by its field before any read; the list stays.
    const QStringList prima = testi(*f->LwNomi);
    // The null character is appended as a QChar so that it really is inside the string. The list
    // still holds 4, 1, 6 from the last case, and the refused search must leave it so.
    cerca(*f, QStringLiteral("ROSSI") + QChar(0), 1);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Il campo Denominazione contiene un carattere nullo (NUL), che non si può cercare")});
    EXPECT_EQ(testi(*f->LwNomi), prima);
}

TEST_F(FrmRubricaTest, LoadingDecidesWhetherTheCorrespondentIsInUse)
{
    struct Caso {
        const char* nome;
        QString codice;
        bool libero;
    };
    // Free and in-use correspondents are mixed and loaded in the same window, so a state left over
    // from the previous load would make a later case fail.
    const std::vector<Caso> casi = {
        {"free", QStringLiteral("3"), true},
        {"main correspondent of a registration", QStringLiteral("1"), false},
        {"further recipient only", QStringLiteral("2"), false},
        {"999 of this operator", QStringLiteral("6"), true},
        {"999 of another operator", QStringLiteral("7"), false},
        {"named by a registration of another area only", QStringLiteral("9"), true},
    };
    auto f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        carica(*f, c.codice);
        EXPECT_EQ(f->libero(), c.libero);
        EXPECT_EQ(f->Frame4->isEnabled(), c.libero) << "the name is locked while in use";
        EXPECT_TRUE(f->Frame2->isEnabled());
        // The button is checked only for correspondents in use; the test says nothing about its
        // state for the free ones.
        if (!c.libero) {
            EXPECT_TRUE(f->CmdVisualizza->isEnabled());
        }
        // CANCELLA is offered even for a correspondent in use. The refusal comes when the command
        // runs, not from the toolbar.
        EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO;REGISTRA;ANNULLA;CANCELLA"));
    }
}

TEST_F(FrmRubricaTest, DetailShowsEveryFieldAndTheTypeDescription)
{
    auto f = apri();
    carica(*f, QStringLiteral("4"));
    EXPECT_EQ(f->txtNome->text(), QStringLiteral("ARCHIVIO CESSATO"));
    EXPECT_EQ(f->txtDom->text(), QStringLiteral("VIA VECCHIA"));
    // The blank after the number comes from the stored value and is shown as it is.
    EXPECT_EQ(f->TxtCivico->text(), QStringLiteral("2 "));
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("L000"));
    EXPECT_EQ(f->LBLDCom->caption(), QStringLiteral("VALDORIA"));
    EXPECT_EQ(f->TxtData->text(), QStringLiteral("31/01/2020"));
    EXPECT_EQ(f->TxtTipo->text(), QStringLiteral("001"));
    EXPECT_EQ(f->LblTipo->caption(), QStringLiteral("Privato"));
    EXPECT_EQ(f->CmbAttivo->text(), QStringLiteral("SI"));
    carica(*f, QStringLiteral("5"));
    EXPECT_EQ(f->CmbAttivo->text(), QStringLiteral("NO"));
    // The code is kept although no description can be found for it, and the caption must be empty
    // instead of keeping the name from an earlier load.
    carica(*f, QStringLiteral("8"));
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("Z999")) << "loaded though its municipality is gone";
    EXPECT_EQ(f->LBLDCom->caption(), QString());
}

TEST_F(FrmRubricaTest, NewCorrespondentIsSavedWithItsIdentifierAndEveryColumn)
{
    auto f = apri();
    compila(*f, QStringLiteral("ESPOSITO CARLA"));
    // A new correspondent carries 0 until it is saved. The list is disabled meanwhile, so no other
    // row can be loaded over the unsaved detail.
    EXPECT_EQ(f->TxtCodice->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->LwNomi->isEnabled());
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    f->TxtPosta->setText(QStringLiteral("carla@esempio.invalid"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // One save asks for one identifier. The area lists 1 to 9, so the new row becomes 10.
    ASSERT_EQ(richieste->size(), 1u);
    EXPECT_EQ(richieste->at(0).codice, 1);
    EXPECT_EQ(f->TxtCodice->text(), QStringLiteral("10")) << "above every identifier of the area";
    // Joining with || gives null as soon as one part is null. The end date is expected to be null,
    // so it goes through ifnull; otherwise the whole text would be lost.
    EXPECT_EQ(rubrica(10, QStringLiteral("Tab_Denominazione || '|' || Tab_Domicilio || '|' || Tab_NumeroCivico || '|' || "
                                         "Tab_ComuneUbicazione || '|' || Tab_PostaElettronica || '|' || Tab_TipoUtenza || '|' || "
                                         "Tab_Velmo || '|' || Tab_CodOper || '|' || Tab_DatOper || '|' || Tab_Attivo || '|' || "
                                         "ifnull(Tab_Cessazione, 'null')")),
              QStringLiteral("ESPOSITO CARLA|VIA NUOVA|12 |A003|carla@esempio.invalid|001|S|OPER9|2025-03-15 00:00:00|1|null"));
    // The type was left empty and is stored as 001, yet the caption is this text and not
    // "Privato", which loading a correspondent of type 001 shows.
    EXPECT_EQ(f->LblTipo->caption(), QStringLiteral("MITTENTE O DESTINATARO DIPARTIMENTALE"));
    // Saved: shown as in use, the name locked until it is loaded again.
    EXPECT_FALSE(f->libero());
    EXPECT_FALSE(f->Frame4->isEnabled());
    EXPECT_TRUE(testi(*f->LwNomi).contains(QStringLiteral("10")));
    // Loading reads the usage again. Nothing names the new row, so the name can be edited once
    // more.
    carica(*f, QStringLiteral("10"));
    EXPECT_TRUE(f->Frame4->isEnabled());
}

TEST_F(FrmRubricaTest, ChangeRewritesEveryColumnTheActiveFlagIncluded)
{
    auto f = apri();
    carica(*f, QStringLiteral("3"));
    f->txtDom->setText(QStringLiteral("CORSO ITALIA"));
    // An emptied number is stored as a single blank, not as an empty string; hence the "| |"
    // expected below.
    f->TxtCivico->setText(QString());
    // Entry 0 of the list is stored as 0 in Tab_Attivo.
    f->CmbAttivo->setListIndex(0);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_TRUE(richieste->empty()) << "an existing correspondent keeps its identifier";
    EXPECT_EQ(rubrica(3, QStringLiteral("Tab_Domicilio || '|' || Tab_NumeroCivico || '|' || Tab_Attivo")),
              QStringLiteral("CORSO ITALIA| |0"));
    // Still ten rows: the save updated row 3 and did not insert another one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 10);
}

TEST_F(FrmRubricaTest, StoredEndDateIsWrittenBackUnchanged)
{
    // Written before the window opens so that the load finds it. Day and month differ on purpose:
    // if they were swapped on the way back, 1 February would be stored as 2 January.
    test::execSql(db, QStringLiteral("UPDATE Tab_Rubrica SET Tab_Cessazione = '2020-02-01 00:00:00' "
                                             "WHERE Tab_Identificativo = 4"));
    auto f = apri();
    carica(*f, QStringLiteral("4"));
    EXPECT_EQ(f->TxtData->text(), QStringLiteral("01/02/2020"));
    f->TxtTel->setText(QStringLiteral("0510444"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(rubrica(4, QStringLiteral("Tab_Cessazione || '|' || Tab_Telefono")), QStringLiteral("2020-02-01 00:00:00|0510444"));
}

// Row 7 belongs to OPER6 while the session works as OPER9. Being in use locks the name but not the
// other fields, so the telephone number is saved and Tab_CodOper must keep OPER6.
TEST_F(FrmRubricaTest, AnotherOperatorCorrectingAShared999CorrespondentDoesNotTakeItOver)
{
    auto f = apri();
    carica(*f, QStringLiteral("7"));
    EXPECT_FALSE(f->libero());
    f->TxtTel->setText(QStringLiteral("0510777"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(rubrica(7, QStringLiteral("Tab_Telefono || '|' || Tab_CodOper")), QStringLiteral("0510777|OPER6"));
}

TEST_F(FrmRubricaTest, DeleteOfAFreeCorrespondentAfterTheQuestion)
{
    auto f = apri();
    carica(*f, QStringLiteral("9"));
    // The first attempt is declined and must leave the row alone. The second is confirmed, and
    // both must have asked the same question.
    scriptedUi().queueAnswer(ui::Answer::No);
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    EXPECT_EQ(rubrica(9, QStringLiteral("Tab_Denominazione")), QStringLiteral("GIALLI MARIA"));
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), (QStringList{rubrica::MsgConfermaCancella, rubrica::MsgConfermaCancella}));
    EXPECT_EQ(rubrica(9, QStringLiteral("Tab_Denominazione")), QString());
    EXPECT_EQ(rubrica(9, QStringLiteral("Tab_Denominazione"), QStringLiteral("002")), QString())
        << "no row of that number in area 002 either";
    EXPECT_FALSE(testi(*f->LwNomi).contains(QStringLiteral("9")));
    EXPECT_TRUE(f->TxtCodice->text().isEmpty());
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_FALSE(f->Frame2->isEnabled());
}

// Covers both directions in which the state kept by the window can be out of date: shown as in use
// while nothing names the row, and shown as free while a registration has come to name it.
TEST_F(FrmRubricaTest, DeleteAsksTheStoredRowsNotTheLastLoad)
{
    auto f = apri();
    // Saved right after an in-use correspondent was shown: nothing names it yet.
    carica(*f, QStringLiteral("1"));
    compila(*f, QStringLiteral("PAOLINI ERMES"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const int nuovo = f->TxtCodice->text().toInt();
    // toInt() gives 0 for a text that is not a number, and 0 is also what an unsaved correspondent
    // shows. Stopping here keeps the delete below from running on either.
    ASSERT_GT(nuovo, 0);
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgConfermaCancella});
    EXPECT_EQ(rubrica(nuovo, QStringLiteral("Tab_Denominazione")), QString());

    // Loaded free, then made the main correspondent of a registration elsewhere.
    test::resetScriptedUi();
    // The load has to precede the insert below, so that the window has seen 9 as free and only a
    // fresh look at the stored rows can reveal the registration.
    carica(*f, QStringLiteral("9"));
    test::execSql(protocollo, QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, "
                                             "Tab_NumeroProtocollo, Tab_Intestatario) VALUES ('001', 'E', "
                                             "'20259999999', 9)"));
    // No answer is queued: the refusal must come before the confirmation question, so MsgInUso is
    // the only message.
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgInUso});
    EXPECT_EQ(rubrica(9, QStringLiteral("Tab_Denominazione")), QStringLiteral("GIALLI MARIA"));
}

TEST_F(FrmRubricaTest, FailedDeleteIsToldAndTheDetailStays)
{
    // The trigger makes the database itself reject the DELETE, so the failure appears only after
    // the question has been confirmed.
    test::execSql(db, QStringLiteral("CREATE TRIGGER Blocca BEFORE DELETE ON Tab_Rubrica BEGIN "
                                             "SELECT RAISE(ABORT, 'bloccato'); END"));
    auto f = apri();
    carica(*f, QStringLiteral("9"));
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    // last() must not be called on an empty list, so the test stops here if nothing was reported.
    // Only the last message is compared because the confirmation question comes before it.
    ASSERT_FALSE(messaggi().isEmpty());
    EXPECT_EQ(messaggi().last(), rubrica::MsgErroreCancella);
    EXPECT_EQ(rubrica(9, QStringLiteral("Tab_Denominazione")), QStringLiteral("GIALLI MARIA"));
    EXPECT_EQ(f->TxtCodice->text(), QStringLiteral("9"));
}

TEST_F(FrmRubricaTest, DeleteIsRefusedWhileInUseOrInAGroup)
{
    struct Caso {
        const char* nome;
        QString codice;
    };
    // Correspondent 3 counts as free when loaded, as the loading test shows. Its group is found
    // only when the delete is attempted.
    const std::vector<Caso> casi = {
        {"main correspondent", QStringLiteral("1")},
        {"further recipient", QStringLiteral("2")},
        {"999 of another operator", QStringLiteral("7")},
        {"member of a group", QStringLiteral("3")},
    };
    auto f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the messages of the previous case, so that each case can expect one message after
        // the first refusal and two after the second.
        test::resetScriptedUi();
        carica(*f, c.codice);
        f->ELABORATBAR(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{rubrica::MsgInUso});
        EXPECT_FALSE(rubrica(c.codice.toInt(), QStringLiteral("Tab_Denominazione")).isEmpty());
        // Refused again without asking the groups, until loaded again.
        f->ELABORATBAR(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi().size(), 2);
    }
    // True means that the correspondent is not in use and may be deleted, whatever the method's
    // name suggests.
    QString codice = QStringLiteral("9");
    EXPECT_TRUE(f->VerificaSeUsato(codice).toBool()) << "a group of another area does not count";
}

TEST_F(FrmRubricaTest, ChecksOfTheDetailInOrder)
{
    struct Caso {
        const char* nome;
        // Applied to a detail that would otherwise pass, so each case breaks a single rule and
        // exactly one message is expected.
        std::function<void(FrmRubrica&)> cambia;
        QString messaggio;
    };
    const std::vector<Caso> casi = {
        {"no name", [](FrmRubrica& f) { f.txtNome->setText(QStringLiteral("  ")); }, rubrica::MsgDenominazione},
        {"no address", [](FrmRubrica& f) { f.txtDom->setText(QString()); }, rubrica::MsgIndirizzo},
        {"no municipality", [](FrmRubrica& f) { f.TxtCCom->setText(QStringLiteral(" ")); }, rubrica::MsgComune},
        {"e-mail without @", [](FrmRubrica& f) { f.TxtPosta->setText(QStringLiteral("carla.esempio")); }, rubrica::MsgPosta},
        {"unknown municipality", [](FrmRubrica& f) { f.TxtCCom->setText(QStringLiteral("Z999")); }, rubrica::MsgIstat},
        {"unknown type", [](FrmRubrica& f) { f.TxtTipo->setText(QStringLiteral("077")); }, rubrica::MsgTipologia},
    };
    auto f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        // Starting afresh also removes the damage of the case before. If the e-mail without @
        // stayed in its field, the unknown municipality would not be the only thing wrong in the
        // next case.
        compila(*f, QStringLiteral("NUOVO NOME"));
        c.cambia(*f);
        EXPECT_FALSE(f->Ctrl_Campi());
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
    }
    // Ctrl_Campi() only checks and tidies the fields; no case may have written a row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 10);
}

TEST_F(FrmRubricaTest, CtrlCampiRewritesCodesAndDropsInternalCodesOutsideKT6)
{
    auto f = apri();
    compila(*f, QStringLiteral("NUOVO NOME"));
    f->TxtTipo->setText(QStringLiteral("002"));
    // Both codes are filled in, yet the check passes and empties them: outside KT6 they are
    // discarded without a message.
    f->TxtCodDP->setText(QStringLiteral("X1"));
    f->TxtSCodDP->setText(QStringLiteral("7"));
    EXPECT_TRUE(f->Ctrl_Campi());
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("A003"));
    EXPECT_EQ(f->LBLDCom->caption(), QStringLiteral("ROMA"));
    EXPECT_EQ(f->LblTipo->caption(), QStringLiteral("Ente pubblico"));
    EXPECT_TRUE(f->TxtCodDP->text().isEmpty());
    EXPECT_TRUE(f->TxtSCodDP->text().isEmpty());
}

TEST_F(FrmRubricaTest, InternalCodesAtKT6AndNotInheritedByANewCorrespondent)
{
    // Has to be set before the window opens, because the field for the internal code is expected
    // to be visible straight away.
    core::gParametri.CodiceASL = QStringLiteral("KT6");
    test::execSql(db, QStringLiteral("UPDATE Tab_Rubrica SET Tab_CodInterno_DiPrev = 'PREV1', "
                                       "Tab_SCodInterno_DiPrev = '12' WHERE Tab_Identificativo = 3"));
    auto f = apri();
    EXPECT_FALSE(f->TxtCodDP->isHidden());
    carica(*f, QStringLiteral("3"));
    EXPECT_EQ(f->TxtCodDP->text(), QStringLiteral("PREV1"));
    compila(*f, QStringLiteral("NUOVO NOME"));
    // The codes loaded from 3 must not pass into the new correspondent, where they would be saved
    // under another name.
    EXPECT_TRUE(f->TxtCodDP->text().isEmpty());
    EXPECT_TRUE(f->TxtSCodDP->text().isEmpty());
    EXPECT_TRUE(f->Ctrl_Campi()) << "both empty is accepted";
    // The two codes go together: both empty or both filled. PREV2 without a sub-code gives the
    // first message expected below, and sub-code 3 without a code gives the second.
    f->TxtCodDP->setText(QStringLiteral("PREV2"));
    EXPECT_FALSE(f->Ctrl_Campi());
    f->TxtCodDP->setText(QString());
    f->TxtSCodDP->setText(QStringLiteral("3"));
    EXPECT_FALSE(f->Ctrl_Campi());
    EXPECT_EQ(messaggi(), (QStringList{rubrica::MsgSottocodice, rubrica::MsgCodiceInterno}));
}

TEST_F(FrmRubricaTest, DuplicateNamesAskOnce)
{
    auto f = apri();
    compila(*f, QStringLiteral("  bianchi anna "));
    // A single answer is queued for two checks. The first asks and fails on No; the second passes
    // without asking, because the question for this name has already been put.
    scriptedUi().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(f->Ctrl_Campi()) << "the name is compared trimmed and without regard to case";
    EXPECT_TRUE(f->Ctrl_Campi()) << "asked once for the same name";
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgDuplicato});

    test::resetScriptedUi();
    carica(*f, QStringLiteral("3"));
    EXPECT_TRUE(f->Ctrl_Campi()) << "its own name does not find itself";
    // Row 9 has this name, so changing the name of a loaded correspondent brings the question
    // back.
    f->txtNome->setText(QStringLiteral("GIALLI MARIA"));
    scriptedUi().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(f->Ctrl_Campi());
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgDuplicato});
}

// Loading accepts a municipality that no longer exists, but saving does not. The correspondent
// stays in the detail after the refusal, so correcting the code and saving again is enough.
TEST_F(FrmRubricaTest, MissingMunicipalityMustBeCorrectedBeforeSaving)
{
    auto f = apri();
    carica(*f, QStringLiteral("8"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgIstat});
    f->TxtCCom->setText(QStringLiteral("B100"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(rubrica(8, QStringLiteral("Tab_ComuneUbicazione")), QStringLiteral("B100"));
}

// The identifier source is replaced by one that returns a number and a text instead of an
// identifier. The save must then stop before anything is written.
TEST_F(FrmRubricaTest, NoIdentifierNoSave)
{
    *sostituta = [](int) { return Variant::list({Variant::lng(3260), QStringLiteral("bloccato")}); };
    auto f = apri();
    compila(*f, QStringLiteral("ESPOSITO CARLA"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgProgressivo});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 10);
    // REGISTRA is gone after the failure, which leaves leaving or ANNULLA; the latter empties the
    // detail and brings NUOVO back.
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA"));
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_TRUE(f->txtNome->text().isEmpty());
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
}

TEST_F(FrmRubricaTest, MunicipalityLookup)
{
    auto f = apri();
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    int invio = ui::key::Return;
    // Two characters are too few for a municipality search and only raise a message; the three of
    // "ROM" below are enough.
    f->TxtCCom->setText(QStringLiteral("RO"));
    f->TxtCCom_KeyPress(invio);
    EXPECT_EQ(messaggi(), QStringList{rubrica::MsgTreCaratteri});

    // The key is set again before each call, so every call starts from Return whatever the handler
    // left in the variable.
    invio = ui::key::Return;
    f->TxtCCom->setText(QStringLiteral("ROM"));
    f->TxtCCom_KeyPress(invio);
    ASSERT_EQ(f->ListDecod->listCount(), 3) << "names beginning with the text, by name";
    // An entry is the code padded to 6 characters, then " - ", then the name padded to 40. That is
    // why the caption taken from the list is trimmed before it is compared further down.
    EXPECT_EQ(f->ListDecod->list(0), QStringLiteral("A003   - ") + QStringLiteral("ROMA").leftJustified(40));
    EXPECT_EQ(f->ListDecod->list(2).left(6), QStringLiteral("A002  "));
    f->ListDecod->setListIndex(2);
    f->ListDecod_DblClick();
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("A002"));
    EXPECT_EQ(f->LBLDCom->caption().trimmed(), QStringLiteral("ROMANO D'EZZELINO"));

    invio = ui::key::Return;
    f->TxtCCom->setText(QStringLiteral("L'AQ"));
    // Only one name matches, so its code goes straight into the field without a choice from the
    // list.
    f->TxtCCom_KeyPress(invio);
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("A345")) << "the apostrophe is searched doubled";

    invio = ui::key::Return;
    f->TxtCCom->setText(QStringLiteral("B100"));
    f->TxtCCom_KeyPress(invio);
    EXPECT_EQ(f->LBLDCom->caption(), QStringLiteral("BOLOGNOLA")) << "found by code";
    EXPECT_EQ(messaggi().size(), 1);
}

TEST_F(FrmRubricaTest, TypeLookupAndEscape)
{
    auto f = apri();
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    // Filled in by hand so that there is something Escape could wrongly clear: the same list
    // serves municipalities and types.
    f->TxtCCom->setText(QStringLiteral("L000"));
    f->LBLDCom->setCaption(QStringLiteral("VALDORIA"));
    int invio = ui::key::Return;
    f->TxtTipo_KeyPress(invio);
    ASSERT_EQ(f->ListDecod->listCount(), 4) << "an empty type lists every type";
    int esc = ui::key::Escape;
    // Shown explicitly, so that its being hidden afterwards is the effect of Escape.
    f->ListDecod->setVisible(true);
    f->Form_KeyPress(esc);
    EXPECT_TRUE(f->ListDecod->isHidden());
    EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("L000")) << "Escape on the type list leaves the municipality";
    EXPECT_EQ(f->LBLDCom->caption(), QStringLiteral("VALDORIA"));

    invio = ui::key::Return;
    // Two letters are enough for a type, unlike for a municipality. Only "Privato" matches, so its
    // code is filled in directly.
    f->TxtTipo->setText(QStringLiteral("Pr"));
    f->TxtTipo_KeyPress(invio);
    EXPECT_EQ(f->TxtTipo->text(), QStringLiteral("001"));
    EXPECT_EQ(f->LblTipo->caption(), QStringLiteral("Privato"));

    invio = ui::key::Return;
    f->TxtTipo->setText(QString());
    f->TxtTipo_KeyPress(invio);
    f->ListDecod->setListIndex(0);
    f->ListDecod_DblClick();
    EXPECT_EQ(f->TxtTipo->text(), QStringLiteral("003")) << "exactly the 3-character code";
}

TEST_F(FrmRubricaTest, StoredTypeNoLongerKnownIsEmptiedAndSavedAsDefault)
{
    // No type has the code 042. Loading shows the field empty, and saving then replaces the stored
    // 042 with 001.
    test::execSql(db, QStringLiteral("UPDATE Tab_Rubrica SET Tab_TipoUtenza = '042' WHERE Tab_Identificativo = 3"));
    auto f = apri();
    carica(*f, QStringLiteral("3"));
    EXPECT_TRUE(f->TxtTipo->text().isEmpty());
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(rubrica(3, QStringLiteral("Tab_TipoUtenza")), QStringLiteral("001"));
}

TEST_F(FrmRubricaTest, BothWindowsAreOpenedByNameAndTheCorrespondenceListGetsItsStatement)
{
    // Registration has to come first, since createForm() finds a window by its name.
    registraFormRubrica();
    EXPECT_TRUE(dynamic_cast<FrmRubrica*>(ui::createForm(NomeFrmRubrica).get()));
    EXPECT_TRUE(dynamic_cast<FrmGruppiRubrica*>(ui::createForm(NomeFrmGruppiRubrica).get()));

    auto statement = std::make_shared<QString>();
    // The factory hands every form it makes the same string, and it must be in place before the
    // click below, which opens the list by this name.
    ui::registerForm(QStringLiteral("FrmProtPreced"), [statement] {
        auto f = std::make_unique<FormElencoProva>();
        f->statement = statement;
        return f;
    });
    auto f = apri();
    carica(*f, QStringLiteral("1"));
    f->CmdVisualizza_Click();
    // The statement covers the registrations of area 001 whose main correspondent is 1, highest
    // number first. It is read after the window has closed, through the shared string.
    EXPECT_EQ(*statement, QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                                        "Tab_Oggetto,Tab_soggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='001' and "
                                        "Tab_Intestatario =1 ORDER BY Tab_NumeroProtocollo DESC"));
    EXPECT_EQ(scriptedUi().modals().size(), 1u);
}

} // namespace test_frmrubrica
} // namespace velmo::addressbook

#include "test_frmrubrica.moc"
