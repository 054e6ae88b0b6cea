// The former-body document viewer against the archive server stand-in (and a fake of it
// for the replies a real archive does not give): the operator's profile, the document's
// privacy, reading, staging and unpacking with every outcome, paging, printing, zoom,
// the expanded view, the resize rule, saving and the staged file's life.

#include "history/storico_fixture.h"

#include "history/frmvisdocsto.h"

#include <QApplication>
#include <QFileDialog>

using namespace velmo;
using namespace velmo::history;
using namespace velmo::test;

namespace frmvisdocsto_test {

// Holds the one viewer of a test. A test sets the session's operator and the server first, then
// calls carica for a viewer that has read just the profile, or apri for one that has gone on to
// load its document.
class VisoreStorico : public StoricoFixture {
protected:
    void TearDown() override
    {
        visore.reset();
        StoricoFixture::TearDown();
    }

    // The viewer loaded (profile read) and filled as the archive search fills it.
    FrmVisDocSto& carica(const QString& numero, const QString& tipo = QStringLiteral("E"), bool emergenza = false)
    {
        // Building the form already reads the profile, so operator and server must be set by now.
        // The assignment destroys the viewer of an earlier call, and references to that one end
        // here.
        visore = ui::makeForm<FrmVisDocSto>();
        visore->ProtocolloEmergenza = emergenza;
        visore->setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + numero);
        // "20030000003" gives "2003" and "0000003". A quote passes through as it is: "2003000'003"
        // gives "2003" and "000'003".
        visore->txtAnno->setText(numero.left(4));
        visore->TxtNumero->setText(numero.mid(4, 7));
        visore->TxtEU->setText(tipo);
        return *visore;
    }
    // ... and shown: its first activation loads the document.
    FrmVisDocSto& apri(const QString& numero, const QString& tipo = QStringLiteral("E"), bool emergenza = false)
    {
        FrmVisDocSto& f = carica(numero, tipo, emergenza);
        f.show();
        // Pending events are handled before the activation, so that the image area has its shown
        // size when the document is fitted to it.
        QApplication::processEvents();
        f.activate();
        return f;
    }
    // Gives the object name of the focused control, or an empty string when nothing has the focus.
    static QString fuoco()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    static QStringList voci(const ui::ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i);
        return out;
    }
    // The profile row of the fake server: the columns of the statement, in its order.
    static Variant profilo(const Variant& livello, const Variant& abilitazioni, const Variant& privacy,
                           const Variant& attivo = QStringLiteral("S"), const Variant& sup = QStringLiteral("NM"),
                           const Variant& nome = QStringLiteral("Marco"))
    {
        // The values are found by position, so their order must follow the statement. The code is
        // OPER7 whoever the session's operator is, and the body "017" differs from the "001" the
        // viewer is expected to keep.
        return unaRiga({QStringLiteral("OPER7"), nome, QStringLiteral("Conti"), QStringLiteral("S"), QString(),
                        QStringLiteral("017"), QStringLiteral("AMM"), QStringLiteral("RAG"), QString(), livello,
                        abilitazioni, QStringLiteral("-6.4-"), QString(), QString(), QString(), privacy, attivo,
                        QString(), sup});
    }
    // The profile and the privacy query share one operation code, so the start of the statement
    // tells them apart. The text is looked at after the code matches, since other operations put
    // something else in the first parameter.
    static bool letturaProfilo(int codice, const Variant& p)
    {
        return codice == OpLeggiStorico && p.at(0).text().startsWith(QLatin1String("SELECT op_codice_operatore"));
    }

    // Owns the viewer; carica replaces it and TearDown drops it before the base fixture ends.
    std::unique_ptr<FrmVisDocSto> visore;
};

} // namespace frmvisdocsto_test

using namespace frmvisdocsto_test;

// Checks which columns of the profile row reach which field of the viewer's own operator record,
// and the waiting notice that the read leaves behind.
TEST_F(VisoreStorico, LoadingReadsTheOperatorsProfileOnTheFormerBodysSystem)
{
    FrmVisDocSto& f = carica(QStringLiteral("20030000003"));
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    const core::DatiOperatore& o = f.operatoreStorico();
    EXPECT_EQ(o.Codice, QStringLiteral("OPER7"));
    EXPECT_EQ(o.Nome, QStringLiteral("Marco"));
    EXPECT_EQ(o.Ente, QStringLiteral("001")) << "whatever op_ente holds";
    EXPECT_EQ(o.Dipartimento, QStringLiteral("AMM"));
    EXPECT_EQ(o.Ufficio, QStringLiteral("RAG"));
    EXPECT_EQ(o.Livello, 7);
    EXPECT_EQ(o.Abilitazioni, QStringLiteral("2"));
    EXPECT_EQ(o.Funzioni, QStringLiteral("-6.4-"));
    EXPECT_EQ(o.AbilPrivacy, QStringLiteral("N"));
    EXPECT_EQ(o.Sup, QStringLiteral("NM"));
    EXPECT_TRUE(o.Cognome.isEmpty()) << "never written";
    EXPECT_EQ(automation::pendingNotice().title, QStringLiteral("OLE - Gestione Storico"));
    EXPECT_EQ(automation::pendingNotice().text, QStringLiteral("Attendere.lettura su remoto in corso"));

    // Form_Load's caption; the opener writes its own over it.
    auto nuovo = ui::makeForm<FrmVisDocSto>();
    // This second viewer never gets a caption from an opener, so the one set while loading is
    // still there, with its 24 blanks before the operator.
    EXPECT_EQ(nuovo->caption(), QStringLiteral("Visualizza il documento Scannerizzato") + QString(24, u' ')
                                    + QStringLiteral("Utente: OPER7"));
}

// Each case spoils the profile read in another way. The viewer is still built, but it tells the
// reason and keeps no operator, which the privacy check would otherwise rely on.
TEST_F(VisoreStorico, AProfileThatCannotBeReadIsToldAndLeavesTheRecordEmpty)
{
    const QString oldEnte = QStringLiteral("Server Ole, Errore in lettura Dati old Ente ");
    // The suffix shows in two forms. The messages about the operator repeat "nm" as the session
    // has it, while the set name is PROTO plus the suffix in capitals, PROTONM, or plain PROTO
    // when it is empty.
    struct Caso {
        const char* nome;
        QString codice, sup;
        std::function<void(StoricoFixture&)> prepara;
        QStringList messaggi;
    } casi[] = {
        {"an operator the former body lacks", "OPER5", "nm", {},
         {QStringLiteral("Operatore inesistente o non abilitato alla procedura del vecchio Ente nm")}},
        {"an inactive operator", "OPERX", "nm", {},
         {QStringLiteral("Codice Operatore non attivo sulla procedura del vecchio Ente nm")}},
        {"no suffix: the set PROTO, which the server does not know", "OPER7", "", {},
         {oldEnte + QStringLiteral("PROTO - RC=3024 - ATTENZIONE ! PROTO Inesistente tra i SET di dichiarazione Database")}},
        {"no row told with status 1", "OPER7", "nm",
         [](StoricoFixture& t) {
             // Status 1 ends in the server error with RC=1, not in the message about an unknown
             // operator.
             t.serverFinto([](int, const Variant&) { return risposta(Variant::lng(1), QStringLiteral("Nessun Record Trovato")); });
         },
         {oldEnte + QStringLiteral("PROTONM - RC=1 - Nessun Record Trovato")}},
        {"the call raises", "OPER7", "nm",
         [](StoricoFixture& t) {
             // The number and text of the raised error take the places of status and server text,
             // hence RC=5.
             t.serverFinto([](int, const Variant&) -> Variant { throw RuntimeError(5, QStringLiteral("Chiamata non valida")); });
         },
         {oldEnte + QStringLiteral("PROTONM - RC=5 - Chiamata non valida")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        servers::registraServerStorico();
        core::gOperatore.Codice = c.codice;
        core::gOperatore.Sup = c.sup;
        if (c.prepara)
            c.prepara(*this);
        FrmVisDocSto& f = carica(QStringLiteral("20030000003"));
        EXPECT_EQ(ui.messageTexts(), c.messaggi);
        // Holds for the inactive operator too: a row was found, yet nothing of it may stay in the
        // record.
        EXPECT_TRUE(f.operatoreStorico().Codice.isEmpty());
        EXPECT_TRUE(f.operatoreStorico().Ente.isEmpty());
    }

    resetScriptedUi();
    // With no factory left the server object cannot be created, so the read fails before a call is
    // made.
    automation::unregisterFactory(ProgIdArchivioStorico);
    carica(QStringLiteral("20030000003"));
    ASSERT_EQ(ui.messageTexts().size(), 2) << "the creation's own message first";
    EXPECT_EQ(ui.messageTexts().at(1), QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"));
}

// Feeds the viewer profile rows of mixed types and checks how each value is converted, then looks
// at the statement that carried the operator's code.
TEST_F(VisoreStorico, TheProfilesLevelRightsAndActivityAreConvertedAsTheySayAndTheCodeSentAsData)
{
    // A text counts by its leading number, so "8 bis" is level 8, and "tutti" gives rights "0".
    // Empty and null part ways for the rights: an empty text becomes "0", a null stays "". An
    // activity of "n" or of nothing does not bar the operator.
    struct Caso {
        const char* nome;
        Variant livello, abilitazioni, attivo, sup, nome_;
        int16_t attesoLivello;
        QString attesoAbilitazioni, attesoSup, attesoNome;
    } casi[] = {
        {"numbers", Variant::integer(9), Variant::integer(2), QStringLiteral("S"), QStringLiteral("NM"), QStringLiteral("Marco"),
         9, "2", "NM", "Marco"},
        {"texts with a leading number", QStringLiteral("8 bis"), QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("X"),
         QStringLiteral("Marco"), 8, "1", "X", "Marco"},
        {"empty level and rights, empty activity", QString(), QString(), QString(), QString(), QStringLiteral("Marco"),
         0, "0", "", "Marco"},
        {"rights not a number", QStringLiteral("7"), QStringLiteral("tutti"), QStringLiteral("S"), QStringLiteral("NM"),
         QStringLiteral("Marco"), 7, "0", "NM", "Marco"},
        {"missing values", Variant::null(), Variant::null(), QStringLiteral("S"), Variant::null(), Variant::null(),
         0, "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        // Answers each call with the profile of the current case. That is enough, since carica
        // never activates the viewer and so no document is read.
        serverFinto([&](int, const Variant&) {
            return risposta(Variant::lng(0), profilo(c.livello, c.abilitazioni, QStringLiteral("S"), c.attivo, c.sup, c.nome_));
        });
        FrmVisDocSto& f = carica(QStringLiteral("20030000003"));
        EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(f.operatoreStorico().Livello, c.attesoLivello);
        EXPECT_EQ(f.operatoreStorico().Abilitazioni, c.attesoAbilitazioni);
        EXPECT_EQ(f.operatoreStorico().Sup, c.attesoSup);
        EXPECT_EQ(f.operatoreStorico().Nome, c.attesoNome);
        EXPECT_EQ(f.operatoreStorico().Ente, QStringLiteral("001"));
    }

    // The session's operator code reaches the statement as a literal of exactly that text.
    chiamate.clear();
    core::gOperatore.Codice = QStringLiteral("O'PER");
    carica(QStringLiteral("20030000003"));
    // The calls of the cases above were cleared, so building one viewer must account for exactly
    // one call. Its reply is still the last case's and does not matter here.
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_EQ(chiamate.at(0).first, 4);
    // The quote is doubled: O'PER is sent as 'O''PER', which the database reads back as the five
    // characters of the code.
    EXPECT_TRUE(chiamate.at(0).second.at(0).text().endsWith(QLatin1String("WHERE Op_Codice_Operatore = 'O''PER'")));
    EXPECT_EQ(chiamate.at(0).second.at(1).text(), QStringLiteral("PROTONM"));
}

TEST_F(VisoreStorico, AnOperatorCodeWithAQuoteIsReadAsDataOnTheFormerBodysSystem)
{
    // The doubled quotes store the code as D'ARCO. The registration is private and the operator
    // lacks the right, so opening it depends on the stored code and the session's being found
    // equal.
    scriviArchivio(QStringLiteral(
        "INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Nome, Op_Cognome, Op_Ente, Op_Dipartimento, "
        "Op_CodiceUfficio, Op_Livello, Op_Abilitazioni, Op_Funzioni, Op_AbilPrivacy, Op_Attivo, Op_Sup, OP_CF) "
        "VALUES ('D''ARCO', 'Anna', 'D''Arco', '017', 'AMM', 'RAG', 5, 0, '', 'N', 'S', 'NM', 'CFD');"
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto, Tab_SoggPrivacy, "
        "Tab_CodiceOpeReg) VALUES ('001', 'E', '20030000009', 'Istanza riservata', 'S', 'D''ARCO')"));
    immagineStorica(QStringLiteral("20030000009"), tiff5);

    // D'ARCO's profile is found, and D'ARCO sees the private registration D'ARCO made.
    core::gOperatore.Codice = QStringLiteral("D'ARCO");
    FrmVisDocSto& f = apri(QStringLiteral("20030000009"));
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(f.operatoreStorico().Codice, QStringLiteral("D'ARCO"));
    EXPECT_EQ(f.operatoreStorico().AbilPrivacy, QStringLiteral("N"));
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("5"));
    f.close();

    // A code that would widen the statement finds nobody.
    resetScriptedUi();
    // Put between quotes without doubling its own, this code would make the condition ... = 'X' OR
    // '1'='1', which holds for each operator's row. Sent as data it is one odd code that nobody
    // has.
    core::gOperatore.Codice = QStringLiteral("X' OR '1'='1");
    FrmVisDocSto& g = carica(QStringLiteral("20030000009"));
    EXPECT_EQ(ui.messageTexts(),
              QStringList{QStringLiteral("Operatore inesistente o non abilitato alla procedura del vecchio Ente nm")});
    EXPECT_TRUE(g.operatoreStorico().Codice.isEmpty());
}

// Follows one uncompressed document through its whole life: read, staged as a file, shown, paged
// and removed when the window closes.
TEST_F(VisoreStorico, AMultiPageDocumentIsStagedShownFittedAndDeletedOnClosing)
{
    immagineStorica(QStringLiteral("20030000003"), tiff5);
    FrmVisDocSto& f = apri(QStringLiteral("20030000003"));
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    // The staged file holds the stored bytes unchanged, and the image control shows that very
    // file.
    EXPECT_EQ(readFile(stagedStorico(QStringLiteral("20030000003"))), tiff5);
    EXPECT_EQ(f.ImgEdit1->image(), stagedStorico(QStringLiteral("20030000003")));
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("5"));
    EXPECT_EQ(voci(*f.Combo1), (QStringList{"1", "2", "3", "4", "5"}));
    // The chooser counts from 0 and the pages from 1, so entry 0 is page 1.
    EXPECT_EQ(f.Combo1->listIndex(), 0);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 1"));
    EXPECT_TRUE(f.Bottone(1)->isEnabled()) << "several pages enable both, although page 1 is shown";
    EXPECT_TRUE(f.Bottone(2)->isEnabled());
    EXPECT_TRUE(f.Bottone(3)->isEnabled());
    // The print range starts out as the whole document, 1 to 5.
    EXPECT_EQ(f.TextI->text(), QStringLiteral("1"));
    EXPECT_EQ(f.TextF->text(), QStringLiteral("5"));
    EXPECT_NE(f.ImgEdit1->zoom(), 50) << "fitted to the image area";
    EXPECT_EQ(automation::pendingNotice().title, QStringLiteral("OLE - Carica_Documento"));
    // The server object is shared through a global, so a viewer that kept it would hold it for the
    // rest of the program.
    EXPECT_FALSE(core::gSrvImmagini.Oggetto) << "released after the read";

    // Paging stops at both ends.
    f.Bottone_Click(1);
    EXPECT_EQ(f.ImgEdit1->page(), 1);
    // Six steps forward from page 1 would lead to page 7; the viewer must halt at 5.
    for (int i = 0; i < 6; ++i)
        f.Bottone_Click(2);
    EXPECT_EQ(f.ImgEdit1->page(), 5);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 5"));
    f.Bottone_Click(1);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 4"));

    // A later activation does not read again.
    scriviArchivio(QStringLiteral("DELETE FROM Tab_Immagini"));
    // The archive now has no image, so a second read would report it missing and close the window.
    // That the page count and the window stay proves that nothing was read.
    f.activate();
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("5"));
    EXPECT_FALSE(f.isUnloaded());

    // Button 0 closes the window, and closing deletes the staged file.
    f.Bottone_Click(0);
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_FALSE(QFile::exists(stagedStorico(QStringLiteral("20030000003"))));
}

// Checks the unpacking of a compressed image: the files it meets, the ones it leaves and the name
// inside the archive.
TEST_F(VisoreStorico, AZippedDocumentOpensTwiceOverWhatEarlierOpeningsLeft)
{
    // The operator's own private registration; one page, zipped.
    const QByteArray tiff1 = tiffDiProva(work.path(), 1);
    // The last argument marks the image as compressed.
    immagineStorica(QStringLiteral("20030000005"), zip(QStringLiteral("00120030000005.tif"), tiff1), QStringLiteral("1"));
    QDir().mkpath(tempOle() + QStringLiteral("storico"));
    // Old files lie under both names the viewer will write, the image and its archive. Were one of
    // them kept, the comparison with the new bytes below would fail.
    writeFile(stagedStorico(QStringLiteral("20030000005")), "vecchio");
    writeFile(stagedStorico(QStringLiteral("20030000005")) + QStringLiteral(".zip"), "vecchio");
    // The first round meets the old files written above, the second whatever the first opening
    // left.
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        FrmVisDocSto& f = apri(QStringLiteral("20030000005"), QStringLiteral("U"));
        EXPECT_FALSE(f.isUnloaded());
        EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(readFile(stagedStorico(QStringLiteral("20030000005"))), tiff1);
        // The archive is gone as soon as the image is unpacked, while the window is still open;
        // the image itself goes at the close.
        EXPECT_FALSE(QFile::exists(stagedStorico(QStringLiteral("20030000005")) + QStringLiteral(".zip")));
        EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("1"));
        EXPECT_FALSE(f.Bottone(1)->isEnabled()) << "one page";
        EXPECT_FALSE(f.Bottone(2)->isEnabled());
        f.close();
        EXPECT_FALSE(QFile::exists(stagedStorico(QStringLiteral("20030000005"))));
    }

    // Zipped under the name of the registration it was scanned for, not this one: shown
    // all the same, with no stray file left beside it.
    scriviArchivio(QStringLiteral("UPDATE Tab_Immagini SET Immagine = X'%1' WHERE Prot_Numero = '20030000005'")
                       .arg(QString::fromLatin1(zip(QStringLiteral("99920030000012.tif"), tiff1).toHex())));
    FrmVisDocSto& g = apri(QStringLiteral("20030000005"), QStringLiteral("U"));
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(readFile(stagedStorico(QStringLiteral("20030000005"))), tiff1);
    EXPECT_EQ(g.TxtNpag->text(), QStringLiteral("1"));
    // The name inside the archive must not decide where the image lands: it is staged under the
    // registration's name, and no file of the inner name stays in the folder.
    EXPECT_FALSE(QFile::exists(QFileInfo(stagedStorico(QStringLiteral("20030000005"))).path()
                               + QStringLiteral("/99920030000012.tif")));
    g.close();
}

// Calls the loading directly to see the code and text it returns, then once through the window to
// see what the operator is told.
TEST_F(VisoreStorico, ThePrivacyOfTheRegistrationDecidesForAnOperatorWithoutTheRight)
{
    immagineStorica(QStringLiteral("20030000004"), tiff5);
    immagineStorica(QStringLiteral("20030000005"), tiff5);
    immagineStorica(QStringLiteral("20030000006"), tiff5);
    immagineStorica(QStringLiteral("20030000007"), tiff5);
    // The check goes by number and does not stop at the type. 20030000008 is opened as incoming,
    // which is public, but its outgoing namesake is private to OPER8, so OPER7 gets 2222. For
    // 20030000010 the private one is OPER7's own and the result is "0".
    struct Caso {
        const char* nome;
        QString numero;
        QString codice, testo;
    } casi[] = {
        {"private, of another operator", "20030000004", "2222",
         "Utente non abilitato a visualizzare il documento. Protocollo soggetto a privacy."},
        {"private, the operator's own", "20030000005", "0", ""},
        {"a lower-case s is not private", "20030000006", "0", ""},
        {"private without its registering operator", "20030000007", "0", ""},
        {"not in the archive", "20030000099", "2223",
         "Contattare esperto procedura. Errore nel controllo abilitazioni Utente."},
        {"a typed quote finds nothing", "2003000'003", "2223",
         "Contattare esperto procedura. Errore nel controllo abilitazioni Utente."},
        {"a public incoming and a private outgoing of one number", "20030000008", "2222",
         "Utente non abilitato a visualizzare il documento. Protocollo soggetto a privacy."},
        {"a public incoming and the operator's own private outgoing", "20030000010", "0", ""},
    };
    // Two numbers, each with a public incoming and a private outgoing row. They differ in who
    // registered the private one: OPER8 for the first, OPER7 for the second.
    scriviArchivio(QStringLiteral(
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto, Tab_SoggPrivacy, "
        "Tab_CodiceOpeReg) VALUES ('001', 'E', '20030000008', 'Domanda', 'N', 'OPER8'), "
        "('001', 'U', '20030000008', 'Risposta riservata', 'S', 'OPER8'), "
        "('001', 'E', '20030000010', 'Domanda', 'N', 'OPER8'), "
        "('001', 'U', '20030000010', 'Risposta riservata', 'S', 'OPER7')"));
    immagineStorica(QStringLiteral("20030000008"), tiff5);
    immagineStorica(QStringLiteral("20030000010"), tiff5);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        // The viewer is not shown or activated, so this call is the one load of the case and its
        // result can be examined.
        const Variant r = carica(c.numero).Carica_Documento();
        // Checked with ASSERT because the two reads below need an array.
        ASSERT_TRUE(r.isArray());
        EXPECT_EQ(r.at(0).text(), c.codice);
        EXPECT_EQ(r.at(1).text(), c.testo);
        EXPECT_TRUE(ui.messageTexts().isEmpty()) << "the loading tells nothing itself";
    }

    // Through the window: the refusal is told and the window closed.
    resetScriptedUi();
    FrmVisDocSto& f = apri(QStringLiteral("20030000004"));
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("Errore nella lettura dell'immagine del documento.  RC = 2222 - "
                                                            "Utente non abilitato a visualizzare il documento. Protocollo soggetto a privacy.")});
    EXPECT_TRUE(f.isUnloaded());
}

// The privacy query is made for the right "N". With "S" or an empty right the loading goes
// straight to the image.
TEST_F(VisoreStorico, AnOperatorWithAnotherPrivacyRightIsNotAsked)
{
    immagineStorica(QStringLiteral("20030000004"), tiff5);
    core::gOperatore.Codice = QStringLiteral("OPER8"); // privacy right "S" on the former system
    EXPECT_EQ(carica(QStringLiteral("20030000004")).Carica_Documento().at(0).text(), QStringLiteral("0"));

    // Nor one whose right is empty: only the image is read, and a quote finds no image.
    serverFinto([](int codice, const Variant&) {
        // This branch would answer a privacy query as well, so such a query would not fail here;
        // it would show in the count of calls below.
        return codice == OpLeggiStorico ? risposta(Variant::lng(0), profilo(Variant::integer(7), Variant::integer(0), QString()))
                                        : risposta(Variant::lng(1), QStringLiteral("Nessun documento"));
    });
    FrmVisDocSto& f = apri(QStringLiteral("2003000'004"));
    // Two calls are the profile and the image, which leaves no room for a privacy query.
    ASSERT_EQ(chiamate.size(), 2u);
    EXPECT_EQ(chiamate.at(1).first, 30002);
    EXPECT_EQ(chiamate.at(1).second.at(0).text(), QStringLiteral("PROTONM"));
    // An ordinary registration's image is looked up under type 'D', although the viewer's type
    // field says "E". The quote in the number is doubled like the one in an operator code.
    EXPECT_EQ(chiamate.at(1).second.at(1).text(),
              QStringLiteral("select immagine,compresso,Criptato from Tab_immagini where ID_ente='001' AND "
                             "Tipo_protocollo='D' AND Prot_Numero='2003000''004'"));
    EXPECT_EQ(chiamate.at(1).second.at(2), Variant::integer(1));
    // An image that is not there has a message of its own, without the prefix and code of the
    // other failures.
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("Immagine del documento non presente in Archivio.")});
    EXPECT_TRUE(f.isUnloaded());
}

// Drives the loading through a fake server, one reply per case, and checks the message, whether
// the window stays and that the server object is let go.
TEST_F(VisoreStorico, EveryFailureOfTheLoadingIsToldWithItsCodeAndClosesTheWindow)
{
    const QString errore = QStringLiteral("Errore nella lettura dell'immagine del documento.  RC = ");
    // Stands for a call that raises instead of giving a reply.
    const auto lancia = [](const Variant&) -> Variant { throw RuntimeError(5, QStringLiteral("Chiamata non valida")); };
    // Makes a reply with a good uncompressed image, so that the status alone is what a case
    // varies.
    const auto immagine = [this](const Variant& stato) {
        return [this, stato](const Variant&) { return risposta(stato, QString(), Variant::bytes(tiff5), QStringLiteral("0")); };
    };
    using Risposta = std::function<Variant(const Variant&)>;
    // A reply is left empty where the case must not get that far: no privacy query with the right
    // "S", no image read after a refusal. Calling an empty function throws, so an unforeseen read
    // cannot pass for a normal one.
    struct Caso {
        const char* nome;
        QString privacy; // the operator's right on the former system
        Risposta lettura; // the privacy query's reply
        Risposta blob;    // the image read's reply
        QString messaggio;
        bool chiusa;
    } casi[] = {
        {"the privacy query raises", "N", lancia, {},
         errore + "1222 - Server Ole, Errore in lettura Dati old Ente PROTONM - RC=5 - Chiamata non valida", true},
        {"the privacy query says no row", "N", [](const Variant&) { return risposta(Variant::lng(1), QStringLiteral("Nessun Record Trovato")); }, {},
         errore + "12292 - Server Ole, Errore in lettura Dati old Ente PROTONM - RC=1 - Nessun Record Trovato", true},
        {"the privacy rows are missing", "N", [](const Variant&) { return risposta(Variant::lng(0)); }, {},
         errore + "2223 - Contattare esperto procedura. Errore nel controllo abilitazioni Utente.", true},
        {"the strictest privacy row decides, whatever its place", "N",
         [](const Variant&) {
             // The first index is the column and the second the row, so this is two columns by
             // three rows. The first row is public and the second is private to the operator; the
             // third, private to OPER8, must still refuse. Looking at the first row, or at the
             // first private one, would let the document through.
             Variant righe = Variant::array2(0, 1, 0, 2);
             righe(0, 0) = QStringLiteral("N");
             righe(1, 0) = QStringLiteral("OPER8");
             righe(0, 1) = QStringLiteral("S");
             righe(1, 1) = QStringLiteral("OPER7");
             righe(0, 2) = QStringLiteral("S");
             righe(1, 2) = QStringLiteral("OPER8");
             return risposta(Variant::lng(0), righe);
         },
         immagine(Variant::lng(0)),
         errore + "2222 - Utente non abilitato a visualizzare il documento. Protocollo soggetto a privacy.", true},
        {"the image read raises", "S", {}, lancia, errore + "102 - Server Ole, Errore in Lettura immagine 5 Chiamata non valida", true},
        {"the image read fails", "S", {}, [](const Variant&) { return risposta(Variant::lng(3), QStringLiteral("guasto")); },
         errore + "103 - Server Ole, Errore in lettura immagine 3", true},
        {"no image", "S", {}, [](const Variant&) { return risposta(Variant::lng(1), QStringLiteral("Nessun documento")); },
         "Immagine del documento non presente in Archivio.", true},
        {"a negative status counts as found", "S", {}, immagine(Variant::lng(-1)), QString(), false},
        {"one byte: nothing to show, the window stays", "S", {},
         [](const Variant&) { return risposta(Variant::lng(0), QString(), Variant::bytes(QByteArray("I")), QStringLiteral("0")); },
         QString(), false},
        {"no bytes at all", "S", {}, [](const Variant&) { return risposta(Variant::lng(0)); }, QString(), false},
        {"a damaged archive", "S", {},
         [](const Variant&) {
             // The bytes open like a zip entry but no entry follows, so the unpacking fails after
             // the read has succeeded.
             return risposta(Variant::lng(0), QString(), Variant::bytes(QByteArray("PK\x03\x04 rotto")), QStringLiteral("1"));
         },
         errore + "1004 - Contattare esperto applicazione. Verificatosi errore nella decompressione del file. RETURN CODE = ", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        // Each case starts without the staging folder, so a file of the case before cannot be
        // taken for its own.
        QDir(tempOle()).removeRecursively();
        // Sorts the calls in three: the profile by its statement, other reads of that operation as
        // the privacy query, and the rest as the image read.
        serverFinto([&](int codice, const Variant& p) {
            if (letturaProfilo(codice, p))
                return risposta(Variant::lng(0), profilo(Variant::integer(7), Variant::integer(0), c.privacy));
            return codice == OpLeggiStorico ? c.lettura(p) : c.blob(p);
        });
        FrmVisDocSto& f = apri(QStringLiteral("20030000004"));
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(ui.messageTexts().size(), 1);
            // The start is compared, because the unpacking error ends in a text that the table
            // does not lay down.
            EXPECT_TRUE(ui.messageTexts().at(0).startsWith(c.messaggio)) << ui.messageTexts().at(0).toStdString();
        }
        // Checked apart from the message: a reply with too few bytes gives no message and leaves
        // the window open with nothing in it.
        EXPECT_EQ(f.isUnloaded(), c.chiusa);
        // The object must be released on the failing paths as well as after a good read.
        EXPECT_FALSE(core::gSrvImmagini.Oggetto);
    }
    // Too few bytes write nothing.
    EXPECT_FALSE(QFile::exists(stagedStorico(QStringLiteral("20030000004"))));
}

// Here the archive delivers the image and the trouble comes afterwards, in writing the file or
// unpacking it. The codes keep the two apart: 1005 for the folder, 1004 for the unpacking.
TEST_F(VisoreStorico, AnImageThatCannotBeStagedOrUnpackedIsToldAndClosesTheWindow)
{
    const QString errore = QStringLiteral("Errore nella lettura dell'immagine del documento.  RC = ");
    const QString decompressione =
        errore + QStringLiteral("1004 - Contattare esperto applicazione. Verificatosi errore nella decompressione del file. ");
    // An archive of no file at all: only its end record.
    const QByteArray vuoto = QByteArray("PK\x05\x06") + QByteArray(18, '\0');
    // The empty archive is 22 bytes, the four of the signature and 18 zeros, which is a complete
    // zip end record with no entries. It can therefore be opened, and the failure is that it holds
    // no image. The last case cannot be opened as an archive at all.
    struct Caso {
        const char* nome;
        QByteArray dati;
        const char* compresso;
        bool cartellaBloccata; // a file where the staging folder should be
        QString messaggio;     // the start of it
    } casi[] = {
        {"an unwritable staging folder", tiff5, "0", true,
         errore + QStringLiteral("1005 - Impossibile scrivere l'immagine del documento nella cartella di lavoro ")},
        {"an unwritable staging folder, zipped", zip(QStringLiteral("00120030000003.tif"), tiff5), "1", true,
         errore + QStringLiteral("1005 - Impossibile scrivere l'immagine del documento nella cartella di lavoro ")},
        {"an empty archive", vuoto, "1", false,
         decompressione + QStringLiteral("RETURN CODE = l'archivio compresso non contiene l'immagine del documento")},
        {"flagged zipped but not an archive", tiff5, "1", false, decompressione + QStringLiteral("RETURN CODE = ")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        // The cases store their data under one number, so the previous image has to go first.
        scriviArchivio(QStringLiteral("DELETE FROM Tab_Immagini"));
        immagineStorica(QStringLiteral("20030000003"), c.dati, QString::fromLatin1(c.compresso));
        QDir(tempOle()).removeRecursively();
        if (c.cartellaBloccata) {
            QDir().mkpath(tempOle());
            // A plain file takes the name of the staging folder, so the folder cannot be made and
            // nothing can be written below it.
            writeFile(tempOle() + QStringLiteral("storico"), "non una cartella");
        }
        FrmVisDocSto& f = apri(QStringLiteral("20030000003"));
        ASSERT_EQ(ui.messageTexts().size(), 1) << ui.messageTexts().join(u'|').toStdString();
        EXPECT_TRUE(ui.messageTexts().at(0).startsWith(c.messaggio)) << ui.messageTexts().at(0).toStdString();
        EXPECT_TRUE(f.isUnloaded()) << "closed as for a missing document";
        // No half-written or unpacked file may remain under the staged name.
        EXPECT_FALSE(QFileInfo(stagedStorico(QStringLiteral("20030000003"))).isFile());
    }
}

// The server answers for the profile and is gone when the document is to be read. The operator's
// right settles which read meets the gap first, and each has its own code.
TEST_F(VisoreStorico, AServerThatCannotBeCreatedGivesItsCodeForEachRead)
{
    struct Caso {
        const char* nome;
        QString privacy, codice, testo;
    } casi[] = {
        {"privacy query", "N", "0222", "Errore In Creazione OLE e/o linea non disponibile!"},
        {"image read", "S", "101", "Errore In Creazione PELDRA e/o linea non disponibile!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        // Puts a server back for the profile, since the case before took the factory away.
        serverFinto([&](int, const Variant&) {
            return risposta(Variant::lng(0), profilo(Variant::integer(7), Variant::integer(0), c.privacy));
        });
        FrmVisDocSto& f = carica(QStringLiteral("20030000003"));
        // Removed between loading and activation: earlier, the profile itself would fail; later,
        // the document would already be read.
        automation::unregisterFactory(ProgIdArchivioStorico);
        f.show();
        f.activate();
        ASSERT_EQ(ui.messageTexts().size(), 2) << "the creation's own message, then the window's";
        EXPECT_EQ(ui.messageTexts().at(1), QStringLiteral("Errore nella lettura dell'immagine del documento.  RC = ") + c.codice
                                               + QStringLiteral(" - ") + c.testo);
        // The code is a text but is judged by its value, so "0222" counts as 222 in spite of its
        // leading zero.
        EXPECT_TRUE(f.isUnloaded()) << "read as a number above 1";
    }
}

// Runs the wrong ranges on one open viewer, then a range that reaches past the end, which is cut
// and not refused.
TEST_F(VisoreStorico, ThePrintRangeIsCheckedAndCutAtTheLastPage)
{
    immagineStorica(QStringLiteral("20030000003"), tiff5);
    FrmVisDocSto& f = apri(QStringLiteral("20030000003"));
    // The focus goes to the field to be corrected. For 6 to 9 in a document of five pages the
    // first page is at fault, and "9" stays as typed: the cut to the last page is not made when
    // the range is refused.
    struct Caso {
        const char* nome;
        QString da, a, messaggio, fuoco, finale;
    } casi[] = {
        {"no first page", "", "5", "indicare un valore numerico", "TextI", "5"},
        {"letters in the last page", "1", "x", "indicare un valore numerico", "TextF", "x"},
        {"first page beyond the document", "6", "9",
         "la pagina di partenza non può essere superiore al numero totale di pagine del documento ", "TextI", "9"},
        {"first page after the last", "4", "2",
         "la pagina di partenza non può essere superiore alla pagina finale del documento ", "TextF", "2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        resetScriptedUi();
        f.TextI->setText(c.da);
        f.TextF->setText(c.a);
        f.Bottone_Click(3);
        EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
        EXPECT_EQ(fuoco(), c.fuoco);
        EXPECT_EQ(f.TextF->text(), c.finale);
        // A refused range prints nothing, not even an empty output file.
        EXPECT_FALSE(QFile::exists(pdf));
    }

    resetScriptedUi();
    f.TextI->setText(QStringLiteral("3"));
    f.TextF->setText(QStringLiteral("9"));
    f.Bottone_Click(3);
    EXPECT_TRUE(ui.messageTexts().isEmpty());
    EXPECT_EQ(f.TextF->text(), QStringLiteral("5"));
    // The test pages grow by 10 each way from 110x150 on page 1, so the sizes tell which pages
    // were printed. 130x170, 140x180 and 150x190 are pages 3, 4 and 5, numbered anew from 1 in the
    // output.
    EXPECT_EQ(immaginiStampate(), (QStringList{"1:130x170", "2:140x180", "3:150x190"}));
}

// The program activates a modal window before it shows it: the document loaded then is
// fitted to the image area the window has once shown, not to the area's size before.
TEST_F(VisoreStorico, ADocumentLoadedBeforeTheWindowIsShownIsFittedOnceShown)
{
    immagineStorica(QStringLiteral("20030000003"), tiff5);
    FrmVisDocSto& f = carica(QStringLiteral("20030000003"));
    // Given a size of its own before the activation, so that the area at loading and the area once
    // shown can differ.
    f.resize(900, 700);
    f.activate();
    f.show();
    QApplication::processEvents();
    const QSize area = f.ImgEdit1->viewport()->size();
    const QSize pagina = f.ImgEdit1->shownSize();
    EXPECT_TRUE(pagina.width() <= area.width() && pagina.height() <= area.height());
    // Fitting inside is not enough, since a tiny page would do that too: one side must fill nine
    // tenths of the area. In an area of 400 by 500 the page has to be 360 wide or 450 high.
    EXPECT_TRUE(pagina.width() * 10 >= area.width() * 9 || pagina.height() * 10 >= area.height() * 9)
        << "page " << pagina.width() << "x" << pagina.height() << " in " << area.width() << "x" << area.height();
}

// Goes through the view's states in order, each step starting from what the one before left: zoom,
// expanded view, resizing in it, back to normal, then the limits of the resize rule.
TEST_F(VisoreStorico, ZoomTheExpandedViewAndTheResizeRule)
{
    immagineStorica(QStringLiteral("20030000003"), tiff5);
    FrmVisDocSto& f = apri(QStringLiteral("20030000003"));
    EXPECT_EQ(f.Combo3->list(f.Combo3->listCount() - 1), QStringLiteral("Ottimizzato!"));
    f.Combo3->setText(QStringLiteral("35%"));
    EXPECT_EQ(f.ImgEdit1->zoom(), 35);
    // 35% of 110x150 is 38.5 by 52.5, and the fractions are cut off.
    EXPECT_EQ(f.ImgEdit1->shownSize(), QSize(38, 52)); // page 1 is 110 x 150
    f.Combo3->setText(QStringLiteral("Ottimizzato!"));
    const QSize area = f.ImgEdit1->viewport()->size();
    EXPECT_NE(f.ImgEdit1->zoom(), 35);
    EXPECT_TRUE(f.ImgEdit1->shownSize().width() <= area.width() && f.ImgEdit1->shownSize().height() <= area.height());

    // The rule works in twips; the controls land on the nearest pixel.
    const auto twips = [](int px) { return px * ui::kTwipsPerPixel; };
    const auto px = [](int tw) { return ui::twipsToPixels(tw); };
    f.Bottone_Click(2);
    f.Command1_Click();
    EXPECT_EQ(f.Command1->caption(), QStringLiteral("Comprimi"));
    EXPECT_TRUE(f.Combo1->isVisible());
    EXPECT_TRUE(f.Label8->isVisible());
    // The chooser shows page 2, reached with the button before expanding, as entry 1.
    EXPECT_EQ(f.Combo1->listIndex(), 1);
    // Expanded, the image takes the window's width less 500 twips; the normal view leaves 3375 +
    // 800 free.
    EXPECT_EQ(f.ImgEdit1->width(), px(twips(f.width()) - 500));
    EXPECT_TRUE(f.Frame1->isVisible()) << "the panel keeps its place";
    f.Combo1->setListIndex(3);
    EXPECT_EQ(f.ImgEdit1->page(), 4);
    EXPECT_EQ(f.LblPagina->text(), QStringLiteral("Pagina 2")) << "the chooser leaves the label";

    // A resize in the expanded view restores the normal width and nothing else.
    f.resize(760, 620);
    QApplication::processEvents();
    // At 15 twips a pixel, 760 pixels are 11400 twips. Less 3375 and 800 that leaves 7225, which
    // is 481.67 pixels and lands on 482.
    EXPECT_EQ(f.ImgEdit1->width(), px(twips(760) - 3375 - 800));
    EXPECT_EQ(f.ImgEdit1->height(), px(twips(620) - 1600));
    EXPECT_EQ(f.Frame1->x(), px(twips(760) - 3375 - 500));
    EXPECT_EQ(f.Command1->caption(), QStringLiteral("Comprimi"));
    EXPECT_TRUE(f.Combo1->isVisible());
    f.Command1_Click();
    EXPECT_EQ(f.Command1->caption(), QStringLiteral("Espandi"));
    EXPECT_FALSE(f.Combo1->isVisible());
    EXPECT_FALSE(f.Label8->isVisible());
    // The resize had already set the normal width, so going back to the normal view must arrive at
    // the same value.
    EXPECT_EQ(f.ImgEdit1->width(), px(twips(760) - 3375 - 800));

    // Wider than 7500 twips of image puts the zoom back to 50; 7495 (778 pixels of
    // window) does not.
    f.Combo3->setText(QStringLiteral("35%"));
    // 778 pixels are 11670 twips, and less 4175 the image gets 7495. One pixel more gives 7510,
    // past the limit of 7500.
    f.resize(778, 620);
    QApplication::processEvents();
    EXPECT_EQ(f.ImgEdit1->zoom(), 35);
    f.resize(779, 620);
    QApplication::processEvents();
    EXPECT_EQ(f.ImgEdit1->zoom(), 50);

    // The window cannot become so small that a layout value turns negative.
    f.resize(10, 10);
    QApplication::processEvents();
    // At 10 pixels the rule would give 150 - 4175 twips, a negative width, so the window has to
    // hold a minimum size.
    EXPECT_GT(f.ImgEdit1->width(), 0);
    EXPECT_GT(f.ImgEdit1->height(), 0);
    EXPECT_GE(f.Frame1->x(), 0);
}

// Saves once under a chosen name and once with the dialog cancelled, looking at the proposed name,
// the message and the files.
TEST_F(VisoreStorico, SaveProposesTheRegistrationsNameAndACancelWritesNothing)
{
    immagineStorica(QStringLiteral("20030000003"), tiff5);
    FrmVisDocSto& f = apri(QStringLiteral("20030000003"));
    QDir().mkpath(work.path() + QStringLiteral("archivio"));
    QString proposto;
    // Queues what the dialog will do and then presses the save button, in that order because the
    // dialog is modal. An empty name stands for a cancel.
    const auto salvaCome = [&](const QString& file) {
        ui.queueModal([&, file](QWidget& w) {
            auto& d = dynamic_cast<QFileDialog&>(w);
            // Read before another file is selected, so it is the name the viewer itself proposed.
            proposto = QFileInfo(d.selectedFiles().value(0)).fileName();
            if (file.isEmpty()) {
                QMetaObject::invokeMethod(&d, "reject");
                return;
            }
            d.selectFile(file);
            // Called by name because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(&d, "accept");
        });
        f.Bottone_Click(4);
    };
    salvaCome(work.path() + QStringLiteral("archivio/copia.tif"));
    // The name is made of the two parts of the number, 2003 and 0000003, with a hyphen between.
    EXPECT_EQ(proposto, QStringLiteral("Prot_2003-0000003.tif"));
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("Registrazione effettuata")});
    EXPECT_EQ(readFile(work.path() + QStringLiteral("archivio/copia.tif")), tiff5);

    resetScriptedUi();
    salvaCome(QString());
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << "a cancelled save says nothing";
    // The one file there is the copy from the first save, so the cancelled one added nothing.
    EXPECT_EQ(QDir(work.path() + QStringLiteral("archivio")).entryList(QDir::Files), QStringList{"copia.tif"});
}

// An emergency registration may bear the number of an ordinary one, so its images are kept under a
// type of their own and the window marks it.
TEST_F(VisoreStorico, AnEmergencyRegistrationReadsItsOwnImagesAndSaysSo)
{
    // Stored with type "E" where an ordinary image is looked up under 'D'. The two pages expected
    // below show that this image was read.
    immagineStorica(QStringLiteral("20030000003"), tiffDiProva(work.path(), 2), QStringLiteral("0"), QStringLiteral("E"));
    FrmVisDocSto& f = apri(QStringLiteral("20030000003"), QStringLiteral("E"), true);
    EXPECT_TRUE(f.caption().endsWith(QLatin1String("/E")));
    EXPECT_TRUE(f.Label7->isVisible());
    EXPECT_EQ(f.TxtNpag->text(), QStringLiteral("2"));

    // Closing a window that shows no file deletes nothing and says nothing.
    resetScriptedUi();
    writeFile(tempOle() + QStringLiteral("storico/altro.tif"), "altro");
    // This viewer is never activated and has staged nothing. The foreign file in the same folder
    // shows whether closing deletes more than the viewer's own file.
    FrmVisDocSto& vuota = carica(QStringLiteral("20030000003"));
    vuota.close();
    EXPECT_TRUE(vuota.isUnloaded());
    EXPECT_TRUE(ui.messageTexts().isEmpty());
    EXPECT_TRUE(QFile::exists(tempOle() + QStringLiteral("storico/altro.tif")));
}
