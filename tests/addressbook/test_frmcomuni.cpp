/*
 * Exercises the municipality form inside its host window, with toolbar keys sent through the host
 * and grid picks made by calling the form's handler. Opening shows the home province's
 * municipalities. From there a test picks a row or presses NUOVO, fills the fields and sends
 * REGISTRA, ANNULLA or CANCELLA. It then compares the fields, locks, toolbar, status message and
 * stored rows. Answers to questions and refusals of database calls must be set up before the key
 * that needs them.
 */
#include "tabelle_fixture.h"

#include "addressbook/frmcomuni.h"
#include "core/usocodice.h"

namespace velmo::addressbook {
namespace test_frmcomuni {

using test::scriptedUi;

class FrmComuniTest : public test::TabelleFixture {
protected:
    QString righeDiProva() const override
    {
        // Rows are not inserted in name order, so the sorting of the list is really put to the
        // test. By name, XK gives BORGO LIETO, CASTEL SERRONE and VALDORIA, that is L002, L001,
        // L000. Province XA has no municipality, and XM has only one.
        return QStringLiteral(R"sql(
INSERT INTO Tab_Provincie (Prv_Codprov, Prv_Descrizione, Prv_Sigla_Auto, Prv_Codreg) VALUES
    ('001', 'VALDORIA', 'XK', 1), ('002', 'MIRTONI', 'XM', 1), ('003', 'ARSOLI', 'XA', 2);
INSERT INTO Tab_Comuni (com_Codcom, com_Comune, com_codprov, com_codcat, com_cap, com_stato, com_preftel) VALUES
    ('L001', 'CASTEL SERRONE', 'XK', 'L001', '09110', 'ITA', '0970'),
    ('L000', 'VALDORIA', 'XK', 'L000', '09100', 'ITA', '0970'),
    ('L002', 'BORGO LIETO', 'XK', 'L002', '09114', 'ITA', '0971'),
    ('M100', 'MIRTONI', 'XM', 'M100', '09200', 'ITA', '0980');
)sql");
    }

    FrmComuni& apri() { return TabelleFixture::apri<FrmComuni>(QStringLiteral("FrmComuni")); }

    void premi(FrmComuni& f, const QString& tasto)
    {
        // The key goes to the host and not straight to the form, so the form is made the active
        // child first.
        host.activateChild(&f);
        host.toolbarKey(tasto);
    }

    static void doppioClic(FrmComuni& f, int riga)
    {
        f.flxComuni->setRow(riga);
        f.flxComuni->setCol(1);
        f.flxComuni_DblClick();
    }

    static QStringList codici(const FrmComuni& f)
    {
        QStringList out;
        // Starts at 1 to skip the headings. An empty list may still yield blank entries, so tests
        // for emptiness join the result instead of counting it.
        for (int r = 1; r < f.flxComuni->rows(); ++r)
            out << f.flxComuni->textMatrix(r, 0);
        return out;
    }

    static QStringList campi(const FrmComuni& f)
    {
        // The order is that of the detail, not of the grid: here the province comes third and the
        // CAP fifth, while the grid shows the CAP third. Tests use positions in this list, such as
        // 1 for the name.
        QStringList out;
        for (const ui::TextBox* t : {f.CodiceInterno, f.Denominazione, f.txtProv, f.txtCodxCF, f.txtCAP, f.txtStato,
                                     f.TxtPrefTel})
            out << t->text();
        return out;
    }

    static bool bloccati(const FrmComuni& f)
    {
        // True only when all four fields are locked. A false result would not tell which one is
        // open, so tests for an open entry look at the fields one by one.
        return f.Denominazione->locked() && f.txtCAP->locked() && f.TxtPrefTel->locked() && f.CodiceInterno->locked();
    }

    QString comune(const QString& codice) const
    {
        // Joins the row into one text. A null in any joined column would make the whole result
        // null, and only the two audit columns, empty in the seeded rows, are guarded against it.
        return leggi(QStringLiteral("SELECT com_Codcom || '|' || com_Comune || '|' || com_codprov || '|' || com_codcat "
                                    "|| '|' || com_cap || '|' || com_stato || '|' || com_preftel || '|' || "
                                    "ifnull(com_Codoper, '') || '|' || ifnull(com_Datoper, '') FROM Tab_Comuni WHERE "
                                    "com_Codcom = '%1'")
                         .arg(codice));
    }
};

TEST_F(FrmComuniTest, OpeningShowsTheHomeProvinceAndItsMunicipalitiesByName)
{
    FrmComuni& f = apri();

    EXPECT_EQ(f.caption(), QStringLiteral("Gestione Tabella Comuni"));
    ASSERT_EQ(f.CmbProv->listCount(), 3);
    EXPECT_EQ(f.CmbProv->list(0), QStringLiteral("ARSOLI - XA"));
    // ARSOLI is first in the list, so finding VALDORIA selected shows that the home province was
    // looked for and not just the first entry taken.
    EXPECT_EQ(f.CmbProv->text(), QStringLiteral("VALDORIA - XK"));
    EXPECT_EQ(f.ProvFiltro->text(), QStringLiteral("XK"));
    EXPECT_EQ(codici(f), (QStringList{"L002", "L001", "L000"}));
    QStringList intestazioni;
    for (int c = 0; c < f.flxComuni->cols(); ++c)
        intestazioni << f.flxComuni->textMatrix(0, c);
    EXPECT_EQ(intestazioni.join(u';'), QStringLiteral("Codice;Denominazione;CAP;Prov.;Cod.x C.F.;Stato;Pref.Tel."));
    EXPECT_EQ(f.flxComuni->textMatrix(1, 2), QStringLiteral("09114")) << "CAP comes third in the grid";
    EXPECT_TRUE(f.flxComuni->isEnabled());
    EXPECT_TRUE(bloccati(f));
    // The province field is closed even to a new entry's typing at this point: its value comes
    // from the province chosen in the combo.
    EXPECT_FALSE(f.txtProv->isEnabled());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    for (const ui::TextBox* t : {f.Denominazione, f.txtCodxCF, f.txtStato})
        EXPECT_TRUE(t->capitals()) << t->objectName().toStdString();
    for (const ui::TextBox* t : {f.CodiceInterno, f.txtCAP, f.TxtPrefTel})
        EXPECT_FALSE(t->capitals()) << t->objectName().toStdString();
}

TEST_F(FrmComuniTest, WithoutTheHomeProvinceTheFirstIsChosen)
{
    // Removed before opening, when the province is chosen. The municipalities of XK remain in
    // their table, so the empty list below also shows that they are filtered by the selected
    // province.
    esegui(QStringLiteral("DELETE FROM Tab_Provincie WHERE Prv_Sigla_Auto = 'XK'"));
    FrmComuni& f = apri();
    EXPECT_EQ(f.CmbProv->text(), QStringLiteral("ARSOLI - XA"));
    EXPECT_TRUE(codici(f).join(QString()).isEmpty()) << "a province without municipalities";

    premi(f, QStringLiteral("NUOVO"));
    EXPECT_EQ(f.txtProv->text(), QStringLiteral("XA")) << "a new municipality belongs to the chosen province";
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA"));
}

TEST_F(FrmComuniTest, PickingAMunicipalityOpensItWithTheCodeReadOnly)
{
    FrmComuni& f = apri();
    // Row 3 is L000, the last of the three by name.
    doppioClic(f, 3);

    EXPECT_EQ(campi(f), (QStringList{"L000", "VALDORIA", "XK", "L000", "09100", "ITA", "0970"}));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
    EXPECT_FALSE(f.flxComuni->isEnabled());
    // The code identifies the stored row, so it stays locked while the other fields open for
    // changes.
    EXPECT_TRUE(f.CodiceInterno->locked());
    EXPECT_FALSE(f.Denominazione->locked());
    EXPECT_FALSE(f.TxtPrefTel->locked());
    EXPECT_FALSE(f.nuovoComune());

    premi(f, QStringLiteral("ANNULLA"));
    EXPECT_TRUE(campi(f).join(QString()).isEmpty());
    EXPECT_TRUE(bloccati(f));
    EXPECT_TRUE(f.flxComuni->isEnabled());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_EQ(messaggioStato(), comuni::Stato);
}

TEST_F(FrmComuniTest, AMunicipalityRemovedMeanwhileIsReportedWhenPickedOrChanged)
{
    FrmComuni& f = apri();
    esegui(QStringLiteral("DELETE FROM Tab_Comuni WHERE com_Codcom = 'L002'"));
    // The grid still shows L002, but picking it reads the row again and finds nothing. The list is
    // then reloaded, which makes L001 the new row 1 for the second half of the test.
    doppioClic(f, 1);
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{comuni::MsgNonPresente});
    EXPECT_EQ(codici(f), (QStringList{"L001", "L000"})) << "the list is read again";
    EXPECT_TRUE(f.flxComuni->isEnabled());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));

    test::resetScriptedUi();
    doppioClic(f, 1);
    // This time the row disappears while its detail is open. The rewrite then touches no row, and
    // this must be reported as a failure, not pass for a save.
    esegui(QStringLiteral("DELETE FROM Tab_Comuni WHERE com_Codcom = 'L001'"));
    f.Denominazione->setText(QStringLiteral("CASTEL SERRONE ALTO"));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{comuni::MsgNonPresente});
    EXPECT_EQ(messaggioStato(), comuni::StatoFallito);
    // Four seeded rows less the two removed: the failed rewrite did not put L001 back.
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Comuni")), QStringLiteral("2"));
}

TEST_F(FrmComuniTest, ANewMunicipalityIsSavedAsTypedAndStaysOnScreenWithoutDelete)
{
    FrmComuni& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    EXPECT_TRUE(f.nuovoComune());
    EXPECT_FALSE(f.CodiceInterno->locked());
    EXPECT_FALSE(f.flxComuni->isEnabled());
    f.CodiceInterno->setText(QStringLiteral("L003"));
    // The trailing blank is kept all the way to the table, as the comparison of the stored row
    // shows.
    f.Denominazione->setText(QStringLiteral("ROCCA VALDESE "));
    f.txtCodxCF->setText(QStringLiteral("L003"));
    f.txtCAP->setText(QStringLiteral("09120"));
    f.txtStato->setText(QStringLiteral("ITA"));
    f.TxtPrefTel->setText(QStringLiteral("0972"));
    premi(f, QStringLiteral("REGISTRA"));

    EXPECT_TRUE(scriptedUi().messages().empty()) << scriptedUi().messageTexts().join('\n').toStdString();
    EXPECT_EQ(comune(QStringLiteral("L003")),
              QStringLiteral("L003|ROCCA VALDESE |XK|L003|09120|ITA|0972|OPER9|2025-06-10 00:00:00"));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    EXPECT_EQ(campi(f).at(1), QStringLiteral("ROCCA VALDESE "));
    EXPECT_TRUE(f.flxComuni->isEnabled());
    EXPECT_FALSE(f.nuovoComune());
    EXPECT_TRUE(f.CodiceInterno->locked()) << "saved, the code is the row's key";
    // ROCCA VALDESE falls between CASTEL SERRONE and VALDORIA, so the reloaded list places L003
    // third.
    EXPECT_EQ(codici(f), (QStringList{"L002", "L001", "L003", "L000"}));
    EXPECT_EQ(messaggioStato(), comuni::StatoRiuscito);

    // Saved again, it is a rewrite of the same row.
    f.TxtPrefTel->setText(QStringLiteral("0973"));
    premi(f, QStringLiteral("REGISTRA"));
    // Joins the prefix with the number of rows: "0973" and one row give "09731". A second insert
    // would have ended in 2.
    EXPECT_EQ(leggi(QStringLiteral("SELECT com_preftel || count(*) FROM Tab_Comuni WHERE com_Codcom = 'L003'")),
              QStringLiteral("09731"));
}

TEST_F(FrmComuniTest, SavesThatFailLeaveTheEntryAsTyped)
{
    const struct {
        const char* name;
        QString codice, nome, provincia;
        QString messaggio; // the start of the one message shown
    } casi[] = {
        {"no name", "L009", "  ", "XK", comuni::MsgDenominazione},
        {"no province", "L009", "NUOVO", "", comuni::MsgProvincia},
        {"a province of one letter", "L009", "NUOVO", "X", comuni::MsgProvincia},
        {"a code already there", "L000", "DOPPIO", "XK", comuni::MsgScrittura + QStringLiteral("\n\r")},
        {"no code", "  ", "NUOVO", "XK", comuni::MsgCodice},
    };
    FrmComuni& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        premi(f, QStringLiteral("NUOVO"));
        f.CodiceInterno->setText(c.codice);
        f.Denominazione->setText(c.nome);
        // The field is closed to the user, so the program sets it to reach the checks on the
        // province. One letter is refused with the same message as none.
        f.txtProv->setText(c.provincia);
        premi(f, QStringLiteral("REGISTRA"));
        ASSERT_FALSE(scriptedUi().messages().empty());
        // Only the last message is compared, and only by its beginning, because the one for a
        // failed write goes on with further text after the line break.
        EXPECT_TRUE(scriptedUi().messages().back().text.startsWith(c.messaggio))
            << scriptedUi().messageTexts().join('\n').toStdString();
        EXPECT_EQ(messaggioStato(), comuni::StatoFallito);
        EXPECT_EQ(f.Denominazione->text(), c.nome);
        EXPECT_TRUE(f.nuovoComune());
    }
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Comuni")), QStringLiteral("4"));
    // The duplicate code must not overwrite the row already there: L000 keeps its own name instead
    // of DOPPIO.
    EXPECT_EQ(comune(QStringLiteral("L000")).section(u'|', 1, 1), QStringLiteral("VALDORIA"));
}

TEST_F(FrmComuniTest, DeleteAsksWithNoAsDefaultAndReloadsTheList)
{
    esegui(QStringLiteral("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, "
                          "Tab_ComuneUbicazione) VALUES (1, '001', 'ROSSI', 'L001')"));
    FrmComuni& f = apri();
    doppioClic(f, 2);
    scriptedUi().queueAnswer(ui::Answer::No);
    premi(f, QStringLiteral("CANCELLA"));
    ASSERT_EQ(scriptedUi().messages().size(), 1u);
    const ui::RecordedMessage& domanda = scriptedUi().messages().at(0);
    EXPECT_EQ(domanda.text, comuni::MsgConferma);
    EXPECT_EQ(domanda.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(domanda.icon, ui::Icon::Exclamation);
    // The second of the two buttons is No, so confirming without thinking deletes nothing.
    EXPECT_EQ(domanda.defaultButton, 2);
    EXPECT_EQ(scritture(), 0);

    // A municipality named by a correspondent, an area, a department or an office stays.
    const struct {
        const char* name;
        QString righe;
    } usi[] = {
        {"correspondent", {}},
        {"area", "DELETE FROM Tab_Rubrica; INSERT INTO Tab_Enti (Ente_Codice, Ente_Comune) VALUES ('002', 'L001 ')"},
        {"department", "DELETE FROM Tab_Enti; INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, "
                       "Dipa_Comune) VALUES ('001', 'D1', 'L001')"},
        {"office", "DELETE FROM Tab_Dipartimenti; INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, "
                   "Tab_Comune) VALUES ('001', 'D1', 'U1', 'L001')"},
    };
    // The first case relies on the correspondent inserted before opening. Each later one removes
    // the previous user before adding its own, so a single table names L001 at a time and must be
    // enough to stop the deletion. The area stores 'L001 ' with a trailing blank, which still has
    // to match. The detail stays open after each refusal, so the key is pressed again without a
    // new pick.
    for (const auto& u : usi) {
        SCOPED_TRACE(u.name);
        test::resetScriptedUi();
        if (!u.righe.isEmpty())
            for (const QString& istruzione : u.righe.split(u';'))
                esegui(istruzione);
        scriptedUi().queueAnswer(ui::Answer::Yes);
        premi(f, QStringLiteral("CANCELLA"));
        EXPECT_EQ(scriptedUi().messageTexts(), (QStringList{comuni::MsgConferma, comuni::MsgInUso}));
        EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Comuni WHERE com_Codcom = 'L001'")),
                  QStringLiteral("1"));
        EXPECT_EQ(f.CodiceInterno->text(), QStringLiteral("L001"));
    }
    // Rows changed through esegui are not counted here: the figure covers the form's own writes,
    // and stays at zero.
    EXPECT_EQ(scritture(), 0);

    // Nobody names it, but the check cannot be read: it stays too.
    esegui(QStringLiteral("DELETE FROM Tab_Uffici"));
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) {
        // Only the counting statements fail; other reads go through. A count that cannot be read
        // is not the same as a count of zero, so the municipality is kept.
        return codice == 110 && p.at(p.lbound() + 1).text().contains(QStringLiteral("COUNT(*)"));
    };
    scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(f, QStringLiteral("CANCELLA"));
    EXPECT_EQ(scriptedUi().messageTexts().constLast(), core::MsgErroreLetturaUso);
    EXPECT_EQ(scritture(), 0);

    *rifiuta = {};
    scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(f, QStringLiteral("CANCELLA"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Comuni WHERE com_Codcom = 'L001'")), QStringLiteral("0"));
    EXPECT_EQ(codici(f), (QStringList{"L002", "L000"}));
    EXPECT_TRUE(campi(f).join(QString()).isEmpty());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_TRUE(bloccati(f));
}

TEST_F(FrmComuniTest, AFailedDeleteKeepsTheMunicipalityOnScreen)
{
    FrmComuni& f = apri();
    doppioClic(f, 1);
    *rifiuta = [](int codice, const Variant&) { return codice == 120; };
    // The hook above refuses only calls with code 120, so the check on use passes and the failure
    // falls on the deletion itself. The entry and its four keys must then remain, ready for
    // another attempt.
    scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(f, QStringLiteral("CANCELLA"));
    ASSERT_FALSE(scriptedUi().messages().empty());
    EXPECT_EQ(scriptedUi().messages().back().text, comuni::MsgCancellazione);
    EXPECT_EQ(scriptedUi().messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(f.CodiceInterno->text(), QStringLiteral("L002"));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
}

TEST_F(FrmComuniTest, ChoosingAnotherProvinceAbandonsTheEntry)
{
    FrmComuni& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    f.Denominazione->setText(QStringLiteral("A META"));
    // Index 1 is MIRTONI, after ARSOLI and before VALDORIA. The change of province clears the
    // half-typed entry, locks the fields and loads the one municipality of XM.
    f.CmbProv->setListIndex(1);
    EXPECT_EQ(f.ProvFiltro->text(), QStringLiteral("XM"));
    EXPECT_EQ(codici(f), QStringList{"M100"});
    EXPECT_TRUE(campi(f).join(QString()).isEmpty());
    EXPECT_FALSE(f.nuovoComune());
    EXPECT_TRUE(bloccati(f));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));

    premi(f, QStringLiteral("STAMPA"));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO")) << "a key the form does not handle";
    premi(f, QStringLiteral("ESCI"));
    EXPECT_TRUE(host.children().isEmpty());
}

} // namespace test_frmcomuni
} // namespace velmo::addressbook
