/*
 * Checks the dialog that adds a correspondent to the address book, from opening to the values
 * handed back to its caller. A test opens it with apri(), fills it with compila() and saves with
 * Bottoni_Click(3), which validates the fields, may ask about a duplicate name, obtains an
 * identifier from the fake server, inserts the row in Tab_Rubrica, writes code and description
 * into the calling form and unloads. The installation code, the server's replies and the scripted
 * answers are shared state that has to be set before the step that reads them, and a calling form
 * has to be loaded before the save.
 */
#include "corrispondenti_fixture.h"

#include "registration/frmmittlight.h"

namespace velmo::registration {
namespace test_frmmittlight {

using test::scriptedUi;

// The helpers open and fill the dialog, send it Enter, and provide a calling form whose controls
// can be read after the save.
class FrmMittLightTest : public test::CorrispondentiFixture {
protected:
    // The caller's tag is set before activation, as the calling forms do. It decides where the
    // result is written, and a successful save empties it.
    std::unique_ptr<frmMittLight> apri(const QString& chiamante = QStringLiteral("FrmProtocollo"))
    {
        auto f = ui::makeForm<frmMittLight>();
        f->FormChiamante = chiamante;
        f->activate();
        return f;
    }

    // Writes the texts without sending any key, so the municipality code is not looked up at this
    // point and is left for the validation to complete. The type list and the internal codes are
    // not touched.
    static void compila(frmMittLight& f, const QString& nome, const QString& via, const QString& civico,
                        const QString& comune)
    {
        f.txtNome->setText(nome);
        f.txtDom->setText(via);
        f.TxtCivico->setText(civico);
        f.TxtCCom->setText(comune);
    }

    // Shown and active, so that the focus a handler gives can be read back.
    static void mostra(frmMittLight& f)
    {
        f.show();
        // Qt reports a focus widget only within the active window; without this line fuoco() could
        // return an empty name even if the handler had set the focus.
        QApplication::setActiveWindow(&f);
    }

    // Gives an empty name when nothing has the focus, so that a test fails on the comparison
    // instead of reading a null pointer.
    static QString fuoco()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Calls the key handler directly with Return, the key that starts the municipality lookup, so
    // the test depends neither on the focus nor on the event loop.
    static void invio(frmMittLight& f)
    {
        int tasto = ui::key::Return;
        f.TxtCCom_KeyPress(tasto);
    }

    // Builds and loads a calling form with the two controls that receive the result, one text box
    // for the code and one label for the description. The test has to hold the returned pointer
    // until the save is over, because the form ceases to exist with it.
    std::unique_ptr<test::FormChiamanteProva> protocolloAperto()
    {
        auto c = std::make_unique<test::FormChiamanteProva>(QStringLiteral("FrmProtocollo"),
                                                            QStringList{QStringLiteral("CodiceMitDest")},
                                                            QStringList{QStringLiteral("DescMitDest")});
        c->load();
        return c;
    }
};

TEST_F(FrmMittLightTest, TypeListComesFromTheCodeTableInCodeOrder)
{
    auto f = apri();
    ASSERT_EQ(f->CboTipo->listCount(), 2);
    // Each entry shows code and description, and the save stores just the code. The first entry is
    // selected on opening, so a type is set even if the operator ignores the list.
    EXPECT_EQ(f->CboTipo->list(0), QStringLiteral("001 - Privato"));
    EXPECT_EQ(f->CboTipo->list(1), QStringLiteral("002 - Ente pubblico"));
    EXPECT_EQ(f->CboTipo->listIndex(), 0);
    EXPECT_TRUE(f->Label7->isHidden());
    EXPECT_TRUE(f->TxtCodDP->isHidden());

    // The installation code is changed before the second form is opened, because opening is when
    // the internal code fields are shown or left hidden.
    core::gParametri.CodiceASL = QStringLiteral("KT6");
    auto kt6 = apri();
    EXPECT_FALSE(kt6->Label7->isHidden());
    EXPECT_FALSE(kt6->TxtSCodDP->isHidden());
}

TEST_F(FrmMittLightTest, NameAddressAndCodeFieldsTakeCapitalsTheOthersAsTyped)
{
    auto f = apri();
    // The object name is printed on failure, since the line number alone would not tell which box
    // of the loop was wrong.
    for (ui::TextBox* t : {f->txtNome, f->txtDom, f->TxtCivico, f->TxtCCom})
        EXPECT_TRUE(t->capitals()) << t->objectName().toStdString();
    for (ui::TextBox* t : {f->TxtCodDP, f->TxtSCodDP})
        EXPECT_FALSE(t->capitals()) << t->objectName().toStdString();
}

TEST_F(FrmMittLightTest, MunicipalityLookup)
{
    // One lookup: the text typed, then the code, name, list rows and messages expected after
    // Enter.
    struct Caso {
        const char* name;
        QString digitato;
        QString codice;
        QString nome;
        QStringList lista;
        QStringList messaggi;
    };
    // A refused text stays in the box, while one that finds nothing is cleared. With several
    // matches the box keeps what was typed and the name stays empty until a row is picked. The
    // list for "ROM" runs A003, A001, A002, which is the order of the names and not of the codes.
    const Caso casi[] = {
        {"two characters are refused before any read", "RO", "RO", "", {}, {mittlight::MsgTreCaratteri}},
        {"an exact code fills code and name", "A003", "A003", "ROMA", {}, {}},
        {"a code is found in any case", "a003", "A003", "ROMA", {}, {}},
        {"one name beginning with the text", "BOLO", "B100", "BOLOGNOLA", {}, {}},
        {"several names open the list in name order", "ROM", "ROM", "",
         {rigaComune("A003", "ROMA"), rigaComune("A001", "ROMAGNANO"), rigaComune("A002", "ROMANO D'EZZELINO")}, {}},
        {"a quote in the text is part of the name searched", "RO'MA", "", "", {}, {}},
        {"nothing found clears code and name", "XYZ", "", "", {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // A new form for each case, so that no name or list row is left over from the lookup
        // before.
        auto f = apri();
        f->TxtCCom->setText(c.digitato);
        invio(*f);
        EXPECT_EQ(f->TxtCCom->text(), c.codice);
        EXPECT_EQ(f->LBLDCom->caption(), c.nome);
        EXPECT_EQ(scriptedUi().messageTexts(), c.messaggi);
        QStringList lista;
        for (int i = 0; i < f->ListDecod->listCount(); ++i)
            lista << f->ListDecod->list(i);
        EXPECT_EQ(lista, c.lista);
        // The list is visible exactly when it has rows to choose from.
        EXPECT_EQ(f->ListDecod->isHidden(), c.lista.isEmpty());
    }
}

TEST_F(FrmMittLightTest, PickFromTheListTakesCodeAndPaddedNameByEnterOrDoubleClick)
{
    // Both ways of choosing must give the same result, so the same steps run once with Enter and
    // once with a double click.
    for (const bool conInvio : {true, false}) {
        SCOPED_TRACE(conInvio ? "Enter" : "double click");
        auto f = apri();
        f->TxtCCom->setText(QStringLiteral("ROM"));
        invio(*f);
        ASSERT_FALSE(f->ListDecod->isHidden());
        EXPECT_EQ(f->ListDecod->tag(), QStringLiteral("1"));
        // Rows count from 0, so index 1 is the second match for "ROM": ROMAGNANO with code A001.
        f->ListDecod->setListIndex(1);
        if (conInvio) {
            int tasto = ui::key::Return;
            f->ListDecod_KeyPress(tasto);
        } else {
            f->ListDecod_DblClick();
        }
        EXPECT_TRUE(f->ListDecod->isHidden());
        EXPECT_EQ(f->TxtCCom->text(), QStringLiteral("A001"));
        // The name comes from the list row with its padding, here 9 letters and 31 blanks. A name
        // found by the direct lookup is not padded, so code comparing the two has to allow for the
        // blanks.
        EXPECT_EQ(f->LBLDCom->caption(), QStringLiteral("ROMAGNANO").leftJustified(40));
    }
}

TEST_F(FrmMittLightTest, ValidationStopsAtTheFirstFieldAtFault)
{
    // The contents of the three required fields, the message expected and the box that must
    // receive the focus.
    struct Caso {
        const char* name;
        QString nome, via, comune;
        QString messaggio;
        QString fuoco;
    };
    // Blanks count as an empty field. An empty municipality and a code missing from the table are
    // told apart by different messages, although both return to the same box.
    const Caso casi[] = {
        {"no name", "  ", "VIA ROMA", "L000", mittlight::MsgDenominazione, "txtNome"},
        {"no address", "ROSSI", " ", "L000", mittlight::MsgIndirizzo, "txtDom"},
        {"no municipality", "ROSSI", "VIA ROMA", "", mittlight::MsgComune, "TxtCCom"},
        {"unknown municipality", "ROSSI", "VIA ROMA", "Z999", mittlight::MsgIstat, "TxtCCom"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        auto f = apri();
        mostra(*f);
        compila(*f, c.nome, c.via, QString(), c.comune);
        f->Bottoni_Click(3);
        EXPECT_EQ(scriptedUi().messageTexts(), QStringList{c.messaggio});
        EXPECT_EQ(fuoco(), c.fuoco);
        // The checks come before the request to the server, so a rejected form uses up no
        // identifier.
        EXPECT_TRUE(server.chiamate.empty());
        // The save button must be usable again after a refusal, or the operator could not save the
        // corrected data.
        EXPECT_TRUE(f->Bottoni(3)->isEnabled());
        EXPECT_FALSE(f->isUnloaded());
    }
    // The seven seeded rows are still the only ones, so none of the four cases inserted anything.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 7);
}

TEST_F(FrmMittLightTest, SavedRowCarriesEveryColumnAndTheCallerGetsCodeAndDescription)
{
    // The calling form is kept in a variable for the whole test, as its controls are read after
    // the dialog has unloaded.
    auto chiamante = protocolloAperto();
    auto f = apri();
    // A code typed but never looked up is completed by the validation.
    compila(*f, QStringLiteral(" ROSSI MARIO "), QStringLiteral("VIA GARIBALDI "), QStringLiteral("12"),
            QStringLiteral("a003"));
    // Selects "002 - Ente pubblico", so that the stored type can be told from the preselected 001.
    f->CboTipo->setListIndex(1);
    f->Bottoni_Click(3);

    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty()) << scriptedUi().messageTexts().join(u'|').toStdString();
    // One save makes one request, and its parameters are two values, "1" and the area "001".
    ASSERT_EQ(server.chiamate.size(), 1u);
    EXPECT_EQ(server.chiamate[0].codice, 1);
    EXPECT_EQ(server.chiamate[0].parametri.count(), 2);
    EXPECT_EQ(server.chiamate[0].parametri.at(0).text(), QStringLiteral("1"));
    EXPECT_EQ(server.chiamate[0].parametri.at(1).text(), QStringLiteral("001"));
    EXPECT_FALSE(core::gSrvProtocollo.Oggetto);

    // Name and street are stored without their outer blanks, "a003" becomes A003, and the house
    // number always gets a blank after it: "12" is stored as "12 ". The end date is a real null,
    // while telephone and internal code are empty strings.
    const struct {
        const char* colonna;
        QString valore;
    } attese[] = {
        {"Tab_Denominazione", "ROSSI MARIO"}, {"Tab_Domicilio", "VIA GARIBALDI"}, {"Tab_NumeroCivico", "12 "},
        {"Tab_ComuneUbicazione", "A003"},     {"Tab_Telefono", ""},              {"Tab_Cessazione", "<null>"},
        {"Tab_Velmo", "N"},                   {"Tab_TipoUtenza", "002"},          {"Tab_CodInterno_DiPrev", ""},
        {"Tab_CodOper", "OPER9"},             {"Tab_DatOper", "2025-03-15 00:00:00"},
        {"Tab_Attivo", "1"},
    };
    for (const auto& a : attese)
        EXPECT_EQ(rubrica(7, QString::fromLatin1(a.colonna)), a.valore) << a.colonna;

    EXPECT_EQ(chiamante->testo(QStringLiteral("CodiceMitDest")), QStringLiteral("7"));
    // The description is composed as name, street, number and municipality name, not its code: the
    // typed "a003" appears here as ROMA.
    EXPECT_EQ(chiamante->testo(QStringLiteral("DescMitDest")), QStringLiteral("ROSSI MARIO - VIA GARIBALDI, 12 - ROMA"));
    // The tag is emptied after the save, so whoever opens the dialog has to set it again.
    EXPECT_TRUE(f->FormChiamante.isEmpty());
    EXPECT_TRUE(f->isUnloaded());
}

TEST_F(FrmMittLightTest, CallerChosenByTagInCapitals)
{
    // The tag given to the dialog and the form actually loaded are separate fields, because in
    // some cases the two names differ.
    struct Caso {
        const char* name;
        QString tag;
        QString forma;
        QStringList caselle;
        QStringList etichette;
        // Control and the text expected in it; "#" stands for the new identifier.
        std::vector<std::pair<QString, QString>> attesi;
    };
    // An empty house number leaves its place in the text, so two blanks follow the comma before
    // the hyphen.
    const QString completa = QStringLiteral("NERI ADA - VIA PO,  - VALDORIA");
    // Tags match whatever their case. FRMPROTOMANUALE serves two forms, and the one loaded gets
    // the result; FrmAsseDefProt leads to FrmRecuperaEmeT. The further recipients form takes name
    // and address in separate boxes, the others a single description.
    const Caso casi[] = {
        {"registration form", "FrmProtocollo", "FrmProtocollo", {"CodiceMitDest"}, {"DescMitDest"},
         {{"CodiceMitDest", "#"}, {"DescMitDest", completa}}},
        {"manual registration", "FRMPROTOMANUALE", "FrmProtoManuale", {"CodiceMitDest"}, {"DescMitDest"},
         {{"CodiceMitDest", "#"}, {"DescMitDest", completa}}},
        {"recovery form with its sister's tag", "FRMPROTOMANUALE", "FrmRecuperaProto", {"CodiceMitDest"},
         {"DescMitDest"}, {{"CodiceMitDest", "#"}, {"DescMitDest", completa}}},
        {"emergency transcription", "FrmAsseDefProt", "FrmRecuperaEmeT", {"txtMDNuovo"}, {"DescMitDest"},
         {{"txtMDNuovo", "#"}, {"DescMitDest", completa}}},
        {"e-mail registration", "FrmProtEmail", "FrmProtEmail", {"txtMitNuovo"}, {"DescMit"},
         {{"txtMitNuovo", "#"}, {"DescMit", completa}}},
        {"further recipients", "FRMAltriDest", "FrmAltriDest", {"ID", "Nome", "Via"}, {},
         {{"ID", "#"}, {"Nome", "NERI ADA"}, {"Via", "VIA PO,  - VALDORIA"}}},
        {"further recipients in capitals", "FRMALTRIDEST", "FrmAltriDest", {"ID", "Nome", "Via"}, {},
         {{"ID", "#"}, {"Nome", "NERI ADA"}, {"Via", "VIA PO,  - VALDORIA"}}},
    };
    // All the cases save into the same database, so the expected identifier grows by one each
    // time: 7 for the first case, 13 for the seventh.
    int id = 7;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        // Lives for one turn of the loop, so the dialog finds the calling form of the current case
        // and not one from an earlier case.
        test::FormChiamanteProva chiamante(c.forma, c.caselle, c.etichette);
        chiamante.load();
        auto f = apri(c.tag);
        compila(*f, QStringLiteral("NERI ADA"), QStringLiteral("VIA PO"), QString(), QStringLiteral("L000"));
        f->Bottoni_Click(3);
        for (const auto& [controllo, testo] : c.attesi)
            EXPECT_EQ(chiamante.testo(controllo), testo == u"#" ? QString::number(id) : testo) << controllo.toStdString();
        // The blank added after the house number is stored even when the number itself is empty.
        EXPECT_EQ(rubrica(id, QStringLiteral("Tab_NumeroCivico")), QStringLiteral(" "));
        ++id;
    }
}

TEST_F(FrmMittLightTest, UnknownTagStillSavesAndWritesNothingBack)
{
    // A form that could take the result is open, which shows that the tag alone decides: with an
    // unknown one its boxes stay empty, and the row is saved all the same.
    auto chiamante = protocolloAperto();
    auto f = apri(QStringLiteral("FrmSconosciuta"));
    compila(*f, QStringLiteral("NERI ADA"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
    f->Bottoni_Click(3);
    EXPECT_EQ(rubrica(7, QStringLiteral("Tab_Denominazione")), QStringLiteral("NERI ADA"));
    EXPECT_TRUE(chiamante->testo(QStringLiteral("CodiceMitDest")).isEmpty());
    EXPECT_TRUE(f->isUnloaded());
}

TEST_F(FrmMittLightTest, EmptyTypeTableSavesTheDefaultType)
{
    // The table is emptied before opening, because the form fills its type list at that moment.
    test::execSql(db, QStringLiteral("DELETE FROM Tab_TipoUtenza"));
    auto f = apri();
    EXPECT_EQ(f->CboTipo->listCount(), 0);
    compila(*f, QStringLiteral("NERI ADA"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
    f->Bottoni_Click(3);
    // With nothing to select, the save falls back on type 001 and does not stop or store an empty
    // code.
    EXPECT_EQ(rubrica(7, QStringLiteral("Tab_TipoUtenza")), QStringLiteral("001"));
}

TEST_F(FrmMittLightTest, DuplicateQuestionOnlyForNamesOfTheOwnDepartmentAndOnlyOnce)
{
    // BIANCHI ANNA was written by an operator of the own department, D'ANGELO SRL by one of another.
    {
        auto f = apri();
        // This name is already in the address book, yet no question is asked, because its row came
        // from an operator of another department.
        compila(*f, QStringLiteral("D'ANGELO SRL"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
        f->Bottoni_Click(3);
        EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
        EXPECT_TRUE(f->isUnloaded());
    }
    test::resetScriptedUi();
    auto f = apri();
    mostra(*f);
    compila(*f, QStringLiteral("BIANCHI ANNA"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
    // The answer is queued before the save, which asks its question while the handler is running.
    scriptedUi().queueAnswer(ui::Answer::No);
    f->Bottoni_Click(3);
    ASSERT_EQ(scriptedUi().messages().size(), 1u);
    EXPECT_EQ(scriptedUi().messages()[0].text, mittlight::MsgDuplicato);
    EXPECT_EQ(scriptedUi().messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(scriptedUi().messages()[0].icon, ui::Icon::Critical);
    // After No the operator is returned to the name, the field to change.
    EXPECT_EQ(fuoco(), QStringLiteral("txtNome"));
    // The question comes before the request to the server: the count of one belongs to the form
    // saved above, and the refused name has used up no identifier.
    EXPECT_EQ(server.chiamate.size(), 1u) << "only the first correspondent asked for an identifier";

    // The question is not asked again while the form stays open, whatever the name.
    f->Bottoni_Click(3);
    EXPECT_EQ(scriptedUi().messages().size(), 1u);
    // The second click saved without asking, so the seeded row and the new one now carry the same
    // name.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica WHERE Tab_Denominazione = 'BIANCHI ANNA'")), 2);
}

TEST_F(FrmMittLightTest, InternalCodesOnlyAtTheirInstallation)
{
    // The two internal codes as typed, the refusal expected, if any, and the code stored when the
    // row is saved.
    struct Caso {
        const char* name;
        QString installazione;
        QString codice, sottocodice;
        QString messaggio;
        QString salvatoCodice;
    };
    // At KT6 the two codes go together: both filled, with a numeric sub-code, or both empty. At
    // any other installation they are neither checked nor stored, so even the sub-code X, refused
    // at KT6, does not stop the save.
    const Caso casi[] = {
        {"code without sub-code", "KT6", "A1", "", mittlight::MsgSottocodice, ""},
        {"sub-code without code", "KT6", "", "3", mittlight::MsgCodiceInterno, ""},
        {"sub-code not a number", "KT6", "A1", "X", mittlight::MsgSottocodice, ""},
        {"both given", "KT6", "A1", "3", "", "A1"},
        {"both empty", "KT6", "", "", "", ""},
        {"elsewhere discarded", "100", "A1", "X", "", ""},
    };
    int id = 7;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // Set before the form is opened, since the installation decides from the start whether the
        // fields are in use.
        core::gParametri.CodiceASL = c.installazione;
        auto f = apri();
        // The identifier is part of the name, so each saved row has a different one and the
        // duplicate question does not interfere.
        compila(*f, QStringLiteral("NOME ") + QString::number(id), QStringLiteral("VIA PO"), QStringLiteral("1"),
                QStringLiteral("L000"));
        f->TxtCodDP->setText(c.codice);
        f->TxtSCodDP->setText(c.sottocodice);
        f->Bottoni_Click(3);
        EXPECT_EQ(scriptedUi().messageTexts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(rubrica(id, QStringLiteral("Tab_CodInterno_DiPrev")), c.salvatoCodice);
            // Refused cases take no identifier, so the number moves on after a save only: 7 for
            // both given, 8 for both empty, 9 for elsewhere.
            ++id;
        }
    }
}

TEST_F(FrmMittLightTest, NoIdentifierKeepsTheFormAndWhatWasTyped)
{
    // One way of getting no identifier, with the complete list of messages in the order they are
    // shown.
    struct Caso {
        const char* name;
        std::function<void(test::ServerProtocolloFinto&)> prepara;
        QStringList messaggi;
    };
    // A reply is a status followed by the identifier. A status other than 0 is a failure, and so
    // is identifier 0 with a good status. All four cases end with MsgProgressivo; a raised error
    // is reported before it by its number, without its text.
    const Caso casi[] = {
        {"server cannot be created",
         [](test::ServerProtocolloFinto& s) { s.errore = Variant::lng(5); },
         {"Errore Nella Creazione dell'Oggetto Prova.Protocollo", mittlight::MsgCreazioneOle, mittlight::MsgProgressivo}},
        {"status not 0",
         [](test::ServerProtocolloFinto& s) {
             s.risposta = [](int, const Variant&) { return Variant::list({Variant::lng(7), QStringLiteral("no")}); };
         },
         {mittlight::MsgProgressivo}},
        {"identifier 0",
         [](test::ServerProtocolloFinto& s) {
             s.risposta = [](int, const Variant&) { return Variant::list({Variant::lng(0), Variant::lng(0)}); };
         },
         {mittlight::MsgProgressivo}},
        {"call raises",
         [](test::ServerProtocolloFinto& s) {
             s.risposta = [](int, const Variant&) -> Variant { throw RuntimeError(-2147023170, QStringLiteral("caduto")); };
         },
         {"Server Ole, Errore in Incremento Progressivo Rubrica -2147023170", mittlight::MsgProgressivo}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // Puts the server back to normal before the case prepares its own fault, as the same
        // object serves the whole loop.
        server.errore = Variant::lng(0);
        server.risposta = nullptr;
        c.prepara(server);
        auto f = apri();
        compila(*f, QStringLiteral("NERI ADA"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
        f->Bottoni_Click(3);
        QStringList messaggi = scriptedUi().messageTexts();
        EXPECT_EQ(messaggi, c.messaggi);
        // The server object must be released after a failure too, so that the next attempt creates
        // a new one.
        EXPECT_FALSE(core::gSrvProtocollo.Oggetto);
        EXPECT_FALSE(f->isUnloaded());
        EXPECT_TRUE(f->Bottoni(3)->isEnabled());
        EXPECT_EQ(f->txtNome->text(), QStringLiteral("NERI ADA"));
        // Without an identifier nothing is inserted, and the address book keeps its seven rows.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Rubrica")), 7);
    }
}

TEST_F(FrmMittLightTest, FailedInsertKeepsItsIdentifierForTheNextAttempt)
{
    auto chiamante = protocolloAperto();
    // Renaming the table makes the insert fail while the server still hands out an identifier,
    // which separates this failure from those of the previous test.
    test::execSql(db, QStringLiteral("ALTER TABLE Tab_Rubrica RENAME TO Tab_RubricaAltrove"));
    // 40 lies far from the identifiers in the seeded data, so finding it in the row proves that
    // the number came from this reply.
    server.risposta = [](int, const Variant&) { return Variant::list({Variant::lng(0), Variant::lng(40)}); };
    auto f = apri();
    compila(*f, QStringLiteral("NERI ADA"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
    f->Bottoni_Click(3);
    ASSERT_FALSE(scriptedUi().messages().empty());
    EXPECT_EQ(scriptedUi().messages().back().text, mittlight::MsgNonRegistrato);
    EXPECT_EQ(scriptedUi().messages().back().icon, ui::Icon::None);
    EXPECT_TRUE(f->Bottoni(3)->isEnabled());
    EXPECT_FALSE(f->isUnloaded());
    // The caller is written to after the row is stored, never before; otherwise it would hold a
    // code missing from the address book.
    EXPECT_TRUE(chiamante->testo(QStringLiteral("CodiceMitDest")).isEmpty());

    test::execSql(db, QStringLiteral("ALTER TABLE Tab_RubricaAltrove RENAME TO Tab_Rubrica"));
    // With the table back in place the same form tries again and uses the 40 it kept, so the
    // server has still been called once and no number is wasted.
    f->Bottoni_Click(3);
    EXPECT_EQ(server.chiamate.size(), 1u) << "the second attempt asked for another identifier";
    EXPECT_EQ(rubrica(40, QStringLiteral("Tab_Denominazione")), QStringLiteral("NERI ADA"));
    EXPECT_EQ(chiamante->testo(QStringLiteral("CodiceMitDest")), QStringLiteral("40"));
    EXPECT_TRUE(f->isUnloaded());
}

TEST_F(FrmMittLightTest, IdentifierAlreadyInTheAddressBookIsDroppedAndAnUnusedOneIsLogged)
{
    // The reply function reads this variable by reference: the first call returns 3 and sets it to
    // 9 for the calls that follow, and the test can change it again in between.
    int prossimo = 3; // 3 is already taken, 9 is free
    server.risposta = [&](int, const Variant&) {
        const int id = prossimo;
        prossimo = 9;
        return Variant::list({Variant::lng(0), Variant::lng(id)});
    };
    auto f = apri();
    compila(*f, QStringLiteral("NERI ADA"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
    f->Bottoni_Click(3);
    ASSERT_FALSE(scriptedUi().messages().empty());
    EXPECT_EQ(scriptedUi().messages().back().text, mittlight::MsgNonRegistrato);
    // The insert must not overwrite the row that already has the identifier.
    EXPECT_EQ(rubrica(3, QStringLiteral("Tab_Denominazione")), QStringLiteral("BIANCHI ANNA"));
    f->Bottoni_Click(3);
    // Here the identifier is given up and a new one requested, because 3 would fail every time. An
    // identifier whose insert failed for another reason is kept, as the test before this one
    // shows.
    EXPECT_EQ(server.chiamate.size(), 2u);
    EXPECT_EQ(rubrica(9, QStringLiteral("Tab_Denominazione")), QStringLiteral("NERI ADA"));

    // An identifier obtained and never written is named in the log when the form closes.
    test::execSql(db, QStringLiteral("ALTER TABLE Tab_Rubrica RENAME TO Tab_RubricaAltrove"));
    // The next request will return 12, a number that appears nowhere else in this test and can be
    // searched for in the log.
    prossimo = 12;
    auto g = apri();
    compila(*g, QStringLiteral("GIALLI UGO"), QStringLiteral("VIA PO"), QStringLiteral("1"), QStringLiteral("L000"));
    g->Bottoni_Click(3);
    // Button 1 closes without saving. The form still holds identifier 12 at that moment, and the
    // log line is what explains the gap left in the numbering.
    g->Bottoni_Click(1);
    EXPECT_TRUE(g->isUnloaded());
    EXPECT_TRUE(QString::fromLatin1(test::readFile(core::gLog.FileLog)).contains(u"Identificativo rubrica 12"));
}

} // namespace test_frmmittlight
} // namespace velmo::registration
