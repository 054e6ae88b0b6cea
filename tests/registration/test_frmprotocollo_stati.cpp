// The registration form's life cycle and toolbar states: what the first activation sets,
// the key lists and button-bar indexes of each state, the site and operator rules, the
// clearing, the walk through the result list.

#include "protocollo_fixture.h"

#include "core/updatetabella.h"
#include "shell/mdimenu.h"

#include <QAction>

using namespace velmo;
using namespace velmo::core;
using velmo::registration::FrmProtocollo;

namespace {

// Adds nothing to the fixture except a suite name of its own. The tests share its helpers (apri,
// premi, mostra, pulsanti, abilitati) and the global gOperatore, gParametri, gBarra and
// gSrvGenerale, so the order of steps matters: rights, level and site are set before apri(),
// because the form applies them as it opens.
class StatiProtocollo : public test::ProtocolloFixture {};

TEST_F(StatiProtocollo, OpensOnceFromTheMenuInTheEmptyState)
{
    FrmProtocollo& f = apri();
    EXPECT_EQ(f.caption(), "Registrazione dei Protocolli");
    // apri() runs a second time inside this check, so the child count of 1 two lines below also
    // covers the repeated opening.
    EXPECT_EQ(&apri(), &f) << "a second opening brings the open form forward";
    EXPECT_EQ(registration::FrmProtocolloAperto(), &f);
    EXPECT_EQ(host.children().size(), 1);

    // The key list is checked in three places: the global string, the form's own ElencoTasti and
    // the keys really enabled on the toolbar. They can differ, as the search over an opened result
    // shows further down.
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;NUOVO;CERCA");
    EXPECT_EQ(f.ElencoTasti, QStringList({"ESCI", "NUOVO", "CERCA"}));
    EXPECT_EQ(abilitati(), QStringList({"ESCI", "NUOVO", "CERCA"}));
    EXPECT_EQ(status.panel("messaggio")->text(), "Registrazione Protocolli");
    EXPECT_EQ(status.panel("stato")->text(), "Pronto");
    EXPECT_EQ(pulsanti(f), "");
    EXPECT_FALSE(f.FrP1->isEnabled());
    EXPECT_FALSE(f.FrP2->isEnabled());
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.OptTutti->value());
    EXPECT_TRUE(f.GiaAttivato);
    // The highest number OPER9 registered, in any area and of either type.
    EXPECT_EQ(f.UltimoProtocollo, "20250020881");
    EXPECT_EQ(f.NumeroUltimoProtocollo, "20250020881");

    // Copies the combo row by row so that a single comparison covers count, order and text: TUTTI
    // first and selected, then the types in code order.
    QStringList tipi;
    for (int i = 0; i < f.cmbTipoDoc->listCount(); ++i)
        tipi << f.cmbTipoDoc->list(i);
    EXPECT_EQ(tipi, QStringList({"TUTTI", "CIR - Circolare", "DEL - Delibera", "DET - Determinazione",
                                 "FAT - Fattura", "LET - Lettera", "RIC - Ricorso"}));
    EXPECT_EQ(f.cmbTipoDoc->listIndex(), 0);
}

// Proves that the second activation loads nothing, by changing the type table while the form is
// open, and that it brings back the entry keys, not those of the first activation.
TEST_F(StatiProtocollo, ActivationAgainKeepsTheStateAndReadsNothingMore)
{
    // Inserted before apri() so that the one load of the combo sees it. Code A sorts before CIR
    // and therefore lands at index 1, right after TUTTI.
    esegui("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('A', 'Atto')");
    FrmProtocollo& f = apri();
    premi(f, "NUOVO");
    const int tipi = f.cmbTipoDoc->listCount();
    // Codes are padded to three characters: "A" plus two blanks plus " - " plus "Atto" gives "A
    // - Atto", in line with "CIR - Circolare".
    EXPECT_EQ(f.cmbTipoDoc->list(1), "A   - Atto") << "a one-character code gets two blanks before \" - \"";
    // This row arrives after the load. If activation read the table again, the count would be one
    // more than the value kept in tipi.
    esegui("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('ZZZ', 'Zeta')");
    f.deactivate();
    EXPECT_FALSE(toolbar.isVisible());
    EXPECT_EQ(status.panel("messaggio")->text(), "");
    EXPECT_EQ(status.panel("stato")->text(), "Pronto");
    f.activate();
    // The keys are those NUOVO left behind. Falling back to ESCI, NUOVO and CERCA here would take
    // REGISTRA away from a clerk in the middle of an entry.
    EXPECT_EQ(abilitati(), QStringList({"ESCI", "REGISTRA", "ANNULLA"}));
    EXPECT_EQ(f.cmbTipoDoc->listCount(), tipi);
    // The message set at the first activation is not written again, so the panel stays as
    // deactivate() left it.
    EXPECT_EQ(status.panel("messaggio")->text(), "");
}

// Each row opens a new form under other rights, level and site. "0" allows both types, "1"
// incoming, "2" outgoing, and the unknown "X" gives the same options as "0". Level 6 locks
// department and office, while levels 7, 8 and 9 leave them open.
TEST_F(StatiProtocollo, LoadRulesOfOperatorAndSite)
{
    struct Caso {
        const char* nome;
        QString abilitazioni;
        int livello;
        QString sito;
        bool entrata, uscita;           // selected
        bool entrataAbil, uscitaAbil;   // enabled
        QString mitt, tb9;
        // In these rows the two flags are opposites: Frame4 and Text1 are shown together exactly
        // when CmdAltri is hidden.
        bool riferimento, altri;
        bool bloccati;
        QString ufficio, componente;
        bool evadi;
    };
    // The trailing blank in "Ufficio " belongs to the caption and is compared exactly. Site 391
    // changes the captions to "Unità operativa" and "Ufficio"; site KT6 keeps the usual ones but
    // swaps a button.
    const Caso casi[] = {
        {"both types, level 9", "0", 9, "100", true, false, true, true, "Mittente", "Assegna", true, false, false,
         "Ufficio ", "Componente", false},
        {"incoming only, level 6", "1", 6, "100", true, false, true, false, "Mittente", "Assegna", true, false, true,
         "Ufficio ", "Componente", false},
        {"outgoing only at 391", "2", 8, "391", false, true, false, true, "Destinatario", "Trasmetti", false, true, false,
         "Unità operativa", "Ufficio", false},
        {"unknown right at KT6", "X", 7, "KT6", true, false, true, true, "Mittente", "Assegna", true, false, false,
         "Ufficio ", "Componente", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        gOperatore.Abilitazioni = c.abilitazioni;
        gOperatore.Livello = static_cast<int16_t>(c.livello);
        gParametri.CodiceASL = c.sito;
        FrmProtocollo& f = apri();
        EXPECT_EQ(f.OptTipoProtocollo(0)->value(), c.entrata);
        EXPECT_EQ(f.OptTipoProtocollo(1)->value(), c.uscita);
        // FrP1 is disabled after opening, and a Qt child of a disabled parent reports itself as
        // disabled. isEnabledTo() leaves the frame out of account and so shows the option's own
        // setting.
        EXPECT_EQ(f.OptTipoProtocollo(0)->isEnabledTo(f.FrP1), c.entrataAbil);
        EXPECT_EQ(f.OptTipoProtocollo(1)->isEnabledTo(f.FrP1), c.uscitaAbil);
        EXPECT_EQ(f.CmdMitt->caption(), c.mitt);
        EXPECT_EQ(f.btnTB(9)->caption(), c.tb9);
        // isHidden() reads the control's own flag. isVisible() would also depend on the ancestors
        // being shown.
        EXPECT_EQ(!f.Frame4->isHidden(), c.riferimento);
        EXPECT_EQ(!f.Text1->isHidden(), c.riferimento);
        EXPECT_EQ(!f.CmdAltri->isHidden(), c.altri);
        EXPECT_EQ(f.CodSedeRic->locked(), c.bloccati);
        EXPECT_EQ(f.CodUfficio->locked(), c.bloccati);
        EXPECT_EQ(f.Label(9)->caption(), c.ufficio);
        EXPECT_EQ(f.Label(10)->caption(), c.componente);
        EXPECT_EQ(f.Label10->caption(), c.sito == "391" ? "U. Operativa" : "Ufficio");
        // btnTB(7) and btnTB(3) exclude each other: KT6 shows 7 and hides 3, the other sites do
        // the reverse.
        EXPECT_EQ(!f.btnTB(7)->isHidden(), c.evadi);
        EXPECT_EQ(!f.btnTB(3)->isHidden(), !c.evadi);
        // Without this the next apri() would return the form already open, with the rules of the
        // previous row still applied.
        f.Unload();
    }
}

TEST_F(StatiProtocollo, NewRegistrationTakesServerClockOperatorOfficeAndKeepsThePeriod)
{
    FrmProtocollo& f = apri();
    // The four values planted here separate what NUOVO keeps from what it clears: the two period
    // dates must survive, the subject and the search criterion must not.
    f.R_DataInizio->setText("01/05/2025");
    f.R_DataFine->setText("31/05/2025");
    f.Oggetto->setText("resto di prima");
    f.TxtOggetto->setText("criterio");
    premi(f, "NUOVO");

    EXPECT_EQ(f.R_DataInizio->text(), "01/05/2025");
    EXPECT_EQ(f.R_DataFine->text(), "31/05/2025");
    EXPECT_EQ(f.Oggetto->text(), "");
    EXPECT_EQ(f.TxtOggetto->text(), "");
    EXPECT_TRUE(f.InInserimento);
    EXPECT_TRUE(f.FrP1->isEnabled() && f.FrP2->isEnabled() && f.Frame2->isEnabled());
    EXPECT_EQ(f.CodSedeRic->text(), "PROT");
    EXPECT_EQ(f.DescSedeRic->caption(), "Protocollo Generale");
    EXPECT_EQ(f.CodUfficio->text(), "UPROT");
    EXPECT_EQ(f.DescUfficio->caption(), "Ufficio Protocollo");
    // Registration, protocol and receipt dates all take the same day from the server clock, and
    // the hour comes from the same moment.
    EXPECT_EQ(f.DataRegistrazione->text(), "10/06/2025");
    EXPECT_EQ(f.DataProtocollo->text(), "10/06/2025");
    EXPECT_EQ(f.OraProtocollo->text(), "09:30:15");
    EXPECT_EQ(f.DataRicezione->text(), "10/06/2025");
    // Command3 and Check2 are shown for a new entry while CmdAltri is disabled. A registration
    // shown from the archive has all three the other way round.
    EXPECT_FALSE(f.Command3->isHidden());
    EXPECT_FALSE(f.Check2->isHidden());
    EXPECT_FALSE(f.CmdAltri->isEnabled());
    EXPECT_EQ(pulsanti(f), "1");
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;REGISTRA;ANNULLA");
    EXPECT_EQ(abilitati(), QStringList({"ESCI", "REGISTRA", "ANNULLA"}));
    EXPECT_EQ(status.panel("messaggio")->text(), "Registrazione Protocollo");
    EXPECT_EQ(status.panel("stato")->text(), "");
    // Both types allowed: the clerk chooses, none is preselected.
    EXPECT_FALSE(f.OptTipoProtocollo(0)->value());
    EXPECT_FALSE(f.OptTipoProtocollo(1)->value());
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

// The clock statement is chosen from the server's ProgID. One ending in "brisant", lower case
// included, gets getdate(); others get NOW(). The six-character ID checks that a name too short to
// match is handled like any other. The blank at the end of each statement is part of the expected
// text.
TEST_F(StatiProtocollo, ClockStatementFollowsTheServerKind)
{
    struct Caso {
        const char* nome;
        QString progId;
        QString istruzione;
    };
    const Caso casi[] = {
        {"SQL server, any case", "Server.Dati.brisant", "SELECT getdate() "},
        {"other", "Vantoro.Generale", "SELECT NOW() "},
        {"shorter than seven", "BRISAN", "SELECT NOW() "},
    };
    FrmProtocollo& f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Registers a factory under the ProgID of this row, for one iteration. Its object notes
        // each call and then hands it to the real server, so NUOVO works normally. The capture c
        // is the shared call list and hides the row c of the loop.
        automation::ScopedFactory alias{c.progId, [c = chiamate] {
            auto reale = std::make_shared<servers::ServerGenerale>();
            return std::make_shared<automation::FunctionObject>([c, reale](const Variant& codice, Variant& parametri) {
                // Recorded before Elabora runs, because parametri is passed by reference and the
                // server may write its answer into it.
                c->push_back(registra(codice.toInt32(), parametri));
                return reale->Elabora(codice, parametri);
            });
        }};
        // The form was opened under the former ProgID. Changing it now is enough, since NUOVO
        // picks up the current value when it calls the server.
        gSrvGenerale.ProgID = c.progId;
        chiamate->clear();
        f.ELABORATBAR("NUOVO");
        // back() on an empty list is undefined, so the test must stop here if no call was
        // recorded.
        ASSERT_FALSE(chiamate->empty());
        // The clock is read by the last call NUOVO makes, so the final entry is the one to
        // examine.
        EXPECT_EQ(chiamate->back().istruzione, c.istruzione);
        EXPECT_EQ(chiamate->back().codice, 100);
    }
}

// Shows the order of work inside NUOVO: entry mode and the operator's department are set before
// the clock is read, the new key list only after it. When the clock fails, the first two are
// therefore in place while the dates stay empty and the old keys remain.
TEST_F(StatiProtocollo, NewWithoutServerClockStopsWithItsMessage)
{
    FrmProtocollo& f = apri();
    // A clock that answers no row.
    automation::ScopedFactory muto{QStringLiteral("Test.SenzaOrologio"), [] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([reale](const Variant& codice, Variant& parametri) {
            // Looks at the second element of the parameters, where the SQL text is. The clock
            // query alone gets the "no record" answer; everything else passes to the real server,
            // so the message can come from nothing but the clock.
            if (parametri.at(parametri.lbound() + 1).text().startsWith("SELECT NOW"))
                return Variant::list({1, QStringLiteral("Nessun Record Trovato"), Variant(), Variant()});
            return reale->Elabora(codice, parametri);
        });
    }};
    gSrvGenerale.ProgID = QStringLiteral("Test.SenzaOrologio");
    premi(f, "NUOVO");
    EXPECT_EQ(test::scriptedUi().messageTexts(), QStringList({registration::MsgOrologioServer}));
    EXPECT_EQ(f.DataRegistrazione->text(), "");
    EXPECT_EQ(f.OraProtocollo->text(), "");
    EXPECT_TRUE(f.InInserimento);
    EXPECT_EQ(f.CodSedeRic->text(), "PROT");
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;NUOVO;CERCA") << "the keys of the previous state stay";
}

TEST_F(StatiProtocollo, CancelGoesBackToTheEmptyStateKeepingTheResultList)
{
    FrmProtocollo& f = apri();
    // Gives the list one row and an index of 1, which the last two checks expect to find unchanged
    // after ANNULLA.
    mostra(f, "E", "20250020881");
    premi(f, "CERCA");
    premi(f, "ANNULLA");
    EXPECT_TRUE(f.PicRicerca->isHidden());
    EXPECT_TRUE(f.PicCollegati->isHidden());
    EXPECT_TRUE(f.FraCancellazione->isHidden());
    EXPECT_FALSE(f.InInserimento);
    EXPECT_FALSE(f.FrP1->isEnabled() || f.FrP2->isEnabled() || f.Frame2->isEnabled());
    EXPECT_EQ(pulsanti(f), "");
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;CERCA;NUOVO");
    // abilitati() answers in a fixed order. The string above has CERCA before NUOVO, yet the
    // result is the same as after opening.
    EXPECT_EQ(abilitati(), QStringList({"ESCI", "NUOVO", "CERCA"}));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "");
    EXPECT_EQ(f.IndiceLista, 1);
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 1);
}

// mostra() brings up a stored registration, and its state decides both the key list and the button
// indexes. A cancelled one keeps REGISTRA but is reduced to buttons 0, 1, 2 and 5.
TEST_F(StatiProtocollo, ShownRegistrationKeysAndButtonsFollowItsState)
{
    struct Caso {
        const char* nome;
        QString tipo, numero;
        // -1 leaves the index as mostra() set it. A value of 0 or more is written to IndiceLista
        // and VARIAZIONE is run again, so the keys are worked out anew.
        int indice; // IndiceLista before VARIAZIONE
        QString tasti, pulsanti;
    };
    // Compared as plain text with TastiAttivi, so the order of the names counts as well as their
    // presence.
    const QString base = "NUOVO;ESCI;ANNULLA;REGISTRA;CERCA;ETICHETTA";
    const Caso casi[] = {
        {"incoming, from the list", "E", "20250020881", -1, base + ";STAMPA;PRECEDENTE;SUCCESSIVO",
         "0;1;2;3;4;5;6;7;8;9;10"},
        {"cancelled", "E", "20250020875", -1, base + ";STAMPA;PRECEDENTE;SUCCESSIVO", "0;1;2;5"},
        {"outgoing exported on CD, search started: no longer saved", "U", "20250020876", 0,
         "NUOVO;ESCI;ANNULLA;CERCA;ETICHETTA", "0;1;2;5;6;8;10"},
    };
    FrmProtocollo& f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        mostra(f, c.tipo, c.numero);
        // With index 0 the third row loses PRECEDENTE and SUCCESSIVO, which need a position in the
        // list, as well as STAMPA and REGISTRA.
        if (c.indice >= 0) {
            f.IndiceLista = c.indice;
            f.ELABORATBAR("VARIAZIONE");
        }
        EXPECT_EQ(gBarra.TastiAttivi, c.tasti);
        EXPECT_EQ(pulsanti(f), c.pulsanti);
        EXPECT_FALSE(f.InInserimento);
        EXPECT_TRUE(f.Command3->isHidden());
        EXPECT_TRUE(f.Check2->isHidden());
        EXPECT_TRUE(f.CmdAltri->isEnabled());
        EXPECT_FALSE(f.FrP1->isEnabled());
    }
    // Cancelled and also exported: the cancelled buttons.
    esegui("UPDATE Tab_Protocollo SET Tab_Stampato = 'M' WHERE Tab_NumeroProtocollo = '20250020875'");
    // Shown again so that the form reads the changed row. Cancellation wins over export: the
    // exported registration above also has 6, 8 and 10, which must not appear here.
    mostra(f, "E", "20250020875");
    EXPECT_EQ(pulsanti(f), "0;1;2;5");
}

// Covers the panel opened on a form with no result yet, where CERCA fills in its defaults. The
// type boxes follow the operator's right: "1" leaves the outgoing box unchecked and disabled, "2"
// does so with the incoming one.
TEST_F(StatiProtocollo, SearchPanelFreshOrAsLeft)
{
    struct Caso {
        const char* nome;
        // Only the "N" row hides OptPrivacy. An empty right counts like "S".
        QString abilitazioni, privacy;
        bool e, u, eAbil, uAbil, privacyVisibile;
    };
    const Caso casi[] = {
        {"both", "0", "S", true, true, true, true, true},
        {"incoming only, no privacy", "1", "N", true, false, true, false, false},
        {"outgoing only, empty privacy right", "2", "", false, true, false, true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        gOperatore.Abilitazioni = c.abilitazioni;
        gOperatore.AbilPrivacy = c.privacy;
        FrmProtocollo& f = apri();
        premi(f, "CERCA");
        EXPECT_FALSE(f.PicRicerca->isHidden());
        EXPECT_EQ(gBarra.TastiAttivi, "ESCI;ANNULLA");
        EXPECT_EQ(abilitati(), QStringList({"ESCI", "ANNULLA"}));
        EXPECT_EQ(f.TxtAProto->text(), "2025");
        EXPECT_EQ(f.R_DataFine->text(), "10/06/2025");
        // The default period ends on the server's day and starts seven days earlier: 10/06 minus 7
        // gives 03/06.
        EXPECT_EQ(f.R_DataInizio->text(), "03/06/2025");
        EXPECT_TRUE(f.Label15->isHidden());
        EXPECT_TRUE(f.Command4->isHidden());
        EXPECT_TRUE(f.OptTutti->value());
        EXPECT_EQ(f.TipoProt(0)->value() == ui::CheckBox::Checked, c.e);
        EXPECT_EQ(f.TipoProt(1)->value() == ui::CheckBox::Checked, c.u);
        EXPECT_EQ(f.TipoProt(0)->isEnabled(), c.eAbil);
        EXPECT_EQ(f.TipoProt(1)->isEnabled(), c.uAbil);
        EXPECT_EQ(!f.OptPrivacy->isHidden(), c.privacyVisibile);
        f.Unload();
    }
}

// After a result has been opened, CERCA leaves the criteria and the list alone. It replaces the
// key list but does not touch the toolbar, so the two disagree until the form is activated again.
TEST_F(StatiProtocollo, SearchAfterAnOpenedResultKeepsCriteriaResultsAndButtons)
{
    FrmProtocollo& f = apri();
    mostra(f, "E", "20250020881");
    const QStringList prima = abilitati();
    // Differs from the 2025 that a fresh panel would put here, so a reset of the criteria would be
    // noticed.
    f.TxtAProto->setText("2024");
    premi(f, "CERCA");
    EXPECT_EQ(f.TxtAProto->text(), "2024");
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 1);
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;ANNULLA");
    EXPECT_EQ(f.ElencoTasti, QStringList({"ESCI", "ANNULLA"}));
    EXPECT_EQ(abilitati(), prima);
    // The next activation applies the list now kept.
    f.deactivate();
    f.activate();
    EXPECT_EQ(abilitati(), QStringList({"ESCI", "ANNULLA"}));
}

// The list runs from the highest number down, so PRECEDENTE raises IndiceLista and SUCCESSIVO
// lowers it. At either end a message appears and the registration shown stays.
TEST_F(StatiProtocollo, PreviousAndNextWalkTheResultList)
{
    FrmProtocollo& f = apri();
    const QStringList numeri = {"20250020881", "20250020879", "20250020878"};
    for (int i = 0; i < numeri.size(); ++i) {
        ui::ListItem* it = f.LwProtocolli->listItems().add(QStringLiteral("K%1").arg(i + 1), "E");
        // The type is the row's main text and the number its first subitem; the double-click must
        // have both to open the registration.
        it->setSubItem(1, numeri.at(i));
    }
    f.LwProtocolli->setSelectedItem(f.LwProtocolli->listItems().item(1));
    f.LwProtocolli_DblClick();
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "20250020881");

    // Row 1 is the top of the list, so there is nothing later to go to.
    premi(f, "SUCCESSIVO");
    EXPECT_EQ(test::scriptedUi().messageTexts(), QStringList({registration::MsgUltimoElenco}));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "20250020881");

    premi(f, "PRECEDENTE");
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "20250020879");
    EXPECT_EQ(f.IndiceLista, 2);
    // Opens the iter list by hand, so that the next step has one on display to reload.
    f.Carica_Iter();
    premi(f, "PRECEDENTE");
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "20250020878");
    EXPECT_EQ(f.IndiceLista, 3);
    EXPECT_FALSE(f.lswIter->isHidden()) << "the iter list shown is reloaded for the new registration";
    EXPECT_EQ(riga(*f.lswIter, 1).left(10), "03/06/2025");

    // The message from the first SUCCESSIVO is still recorded; without the reset the next
    // comparison would find two texts.
    test::resetScriptedUi();
    premi(f, "PRECEDENTE");
    EXPECT_EQ(test::scriptedUi().messageTexts(), QStringList({registration::MsgPrimoElenco}));
    EXPECT_EQ(f.IndiceLista, 3);
    // Goes from index 3 back to 2, which shows that the refused step did not move the position.
    premi(f, "SUCCESSIVO");
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "20250020879");
}

TEST_F(StatiProtocollo, KeysNotHandledChangeNothing)
{
    FrmProtocollo& f = apri();
    // "nuovo" shows that key names are matched by case: only the capital form starts an entry. The
    // empty name is ignored too, without a message.
    for (const char* k : {"AGGIORNA", "FILTRA", "nuovo", "CANCELLA", "ORDINAC", ""}) {
        SCOPED_TRACE(k);
        f.ELABORATBAR(k);
        EXPECT_EQ(gBarra.TastiAttivi, "ESCI;NUOVO;CERCA");
        EXPECT_FALSE(f.InInserimento);
        EXPECT_FALSE(f.FrP2->isEnabled());
    }
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(StatiProtocollo, ExitUnloadsAndAnotherOpeningStartsAfresh)
{
    FrmProtocollo& f = apri();
    premi(f, "NUOVO");
    premi(f, "ESCI");
    EXPECT_TRUE(host.children().isEmpty());
    EXPECT_FALSE(toolbar.isVisible());
    // A new reference is needed, because the form behind f has left the host. The entry mode that
    // f was in must not carry over.
    FrmProtocollo& g = apri();
    EXPECT_FALSE(g.InInserimento);
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;NUOVO;CERCA");
}

TEST_F(StatiProtocollo, ButtonBarEnabledByIndexList)
{
    FrmProtocollo& f = apri();
    f.AbilitaBtn("0;1;2;3;4;5;6;7;8;9;10");
    // All eleven buttons were on, so a result of just "1" proves that each call switches off what
    // its list does not name.
    f.AbilitaBtn("1");
    EXPECT_EQ(pulsanti(f), "1");
    // Only the semicolon separates entries. "2.4" is one entry that comes out as index 2, so
    // button 4 stays off.
    f.AbilitaBtn("2.4;5");
    EXPECT_EQ(pulsanti(f), "2;5");
    f.AbilitaBtn("");
    EXPECT_EQ(pulsanti(f), "");
    // An index naming no button goes to the fatal-error dialog; "Ignora" goes on.
    test::scriptedUi().queueAnswer(ui::Answer::Ignore);
    // The bad index comes first on purpose: 4 must still be enabled after the error has been
    // answered.
    f.AbilitaBtn("11;4");
    EXPECT_EQ(pulsanti(f), "4");
    ASSERT_EQ(test::scriptedUi().messages().size(), 1u);
}

// SvuotaCampi empties the fields and then sets the type option by the operator's right: none for
// "0", incoming for "1", outgoing for "2". Captions and the level-6 department lock must survive
// it.
TEST_F(StatiProtocollo, ClearingByTheTypeRight)
{
    struct Caso {
        const char* nome;
        QString abilitazioni;
        bool e, u;
    };
    const Caso casi[] = {{"both: none chosen", "0", false, false}, {"incoming", "1", true, false}, {"outgoing", "2", false, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        gOperatore.Abilitazioni = c.abilitazioni;
        gOperatore.Livello = 6;
        FrmProtocollo& f = apri();
        // An incoming registration is loaded first, so the option and the fields hold something to
        // clear. In the "0" and "2" rows the incoming option must really be switched off.
        mostra(f, "E", "20250020879");
        f.Check1->setValue(ui::CheckBox::Checked);
        f.SvuotaCampi();
        EXPECT_EQ(f.OptTipoProtocollo(0)->value(), c.e);
        EXPECT_EQ(f.OptTipoProtocollo(1)->value(), c.u);
        for (ui::TextBox* t : {f.txtNumeroProtocollo, f.CodiceMitDest, f.Text1, f.TxtOpeCanc, f.txM, f.R_MitDest})
            EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
        for (ui::Label* l : {f.DescMitDest, f.DescTipoDoc, f.StatoProto, f.Label15})
            EXPECT_EQ(l->caption(), "") << l->objectName().toStdString();
        EXPECT_EQ(f.Label(9)->caption(), "Ufficio ") << "captions are not value labels";
        EXPECT_EQ(f.Oggetto->text(), "");
        // Opening the form selects OptTutti, but clearing leaves it off.
        EXPECT_FALSE(f.OptTutti->value());
        EXPECT_EQ(f.Check1->value(), ui::CheckBox::Unchecked);
        EXPECT_TRUE(f.ListDecod->isHidden());
        EXPECT_TRUE(f.lswIter->isHidden());
        // Level 6 locks the office at loading, as the load rules show. Clearing lifts that lock
        // and leaves the one on the department.
        EXPECT_FALSE(f.CodUfficio->locked());
        EXPECT_FALSE(f.CodOperatore->locked());
        EXPECT_TRUE(f.CodSedeRic->locked()) << "the department keeps its level-6 lock";
        f.Unload();
    }
}

TEST_F(StatiProtocollo, RecurringSubjectKeptOnlyWhenAsked)
{
    gOperatore.Dipartimento = "AMM";
    FrmProtocollo& f = apri();
    premi(f, "NUOVO");
    // The blanks on both sides are there to show that the stored text is trimmed.
    f.Oggetto->setText("  RICHIESTA DI FERIE  ");
    // Check2 is still off, so this call must write nothing.
    f.Registra_OggettoR();
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_OggettiRicorrenti"), "0");
    f.Check2->setValue(ui::CheckBox::Checked);
    f.OptTipoProtocollo(1)->setValue(true);
    f.Registra_OggettoR();
    // The second identical call adds a second row: the subject is not compared with those already
    // stored.
    f.Registra_OggettoR();
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_OggettiRicorrenti"), "2");
    // No condition is needed, since both rows are equal. The "U" comes from the outgoing option
    // chosen above.
    EXPECT_EQ(leggi("SELECT Tab_ente || '|' || Tab_Dipartimento || '|' || Tab_EU || '|' || Tab_OggettoR FROM Tab_OggettiRicorrenti"),
              "001|AMM|U|RICHIESTA DI FERIE");
    EXPECT_EQ(gEsitoUpdate(0).toInt32(), 0);
}

TEST_F(StatiProtocollo, SmallKeysOfTheForm)
{
    FrmProtocollo& f = apri();
    // F1 in the subject: nothing before a save, the kept subject after.
    int f1 = ui::key::F1;
    f.Oggetto->setText("scritto");
    // The handler takes the key by reference and could change it, so a variable is passed and
    // checked at the end. With no saved subject in the tag, F1 must not wipe what was typed.
    f.Oggetto_KeyDown(f1, 0);
    EXPECT_EQ(f.Oggetto->text(), "scritto");
    f.Oggetto->setTag("OGGETTO SALVATO");
    f.Oggetto_KeyDown(f1, 0);
    EXPECT_EQ(f.Oggetto->text(), "OGGETTO SALVATO");
    EXPECT_EQ(f1, ui::key::F1) << "the key is not consumed";

    // Capitals in the register boxes of the search panel.
    for (auto gestore : {&FrmProtocollo::TxtTipo_KeyPress, &FrmProtocollo::TxtidReg_KeyPress}) {
        // Only unaccented letters are raised: 'a' becomes 'A', while 0xE8, an accented e in
        // Latin-1, and the digit stay as they are.
        int a = 'a', e = 0xE8, nove = '9';
        (f.*gestore)(a);
        (f.*gestore)(e);
        (f.*gestore)(nove);
        EXPECT_EQ(a, 'A');
        EXPECT_EQ(e, 0xE8);
        EXPECT_EQ(nove, '9');
    }
}

TEST_F(StatiProtocollo, CancellationDetailsOnlyForACancelledRegistration)
{
    FrmProtocollo& f = apri();
    mostra(f, "E", "20250020881");
    f.StatoProto_DblClick();
    EXPECT_TRUE(f.FraCancellazione->isHidden());

    mostra(f, "E", "20250020875");
    f.StatoProto_DblClick();
    EXPECT_FALSE(f.FraCancellazione->isHidden());
    EXPECT_EQ(f.DescMotivoCanc->caption(), "Documento registrato due volte");
    f.Command1_Click();
    EXPECT_TRUE(f.FraCancellazione->isHidden());

    // A reason not in the table: the frame opens, the description stays.
    esegui("UPDATE Tab_Protocollo SET Tab_MotivoCancellazione = '99' WHERE Tab_NumeroProtocollo = '20250020875'");
    mostra(f, "E", "20250020875");
    f.StatoProto_DblClick();
    EXPECT_FALSE(f.FraCancellazione->isHidden());
    // The text is left over from the previous double-click: a lookup that finds nothing does not
    // clear the label.
    EXPECT_EQ(f.DescMotivoCanc->caption(), "Documento registrato due volte");
    f.Esci_Click(0);
    EXPECT_TRUE(f.FraCancellazione->isHidden());
}

} // namespace

namespace {

// Goes through the real menu with its own host in place of the fixture's helpers. The second click
// must bring the same form forward and not add a child.
TEST_F(StatiProtocollo, MainMenuItemOpensTheOneInstance)
{
    shell::MDIMenu& m = shell::MDIMenu::istanza();
    m.DisabilitaVociNonDisponibili();
    EXPECT_TRUE(m.voce("mnuProtDoc")->isEnabled());
    m.Voce_Click("mnuProtDoc");
    // Stops the test if no form was opened, because front() on an empty list is undefined.
    ASSERT_EQ(m.host().children().size(), 1);
    auto* f = dynamic_cast<FrmProtocollo*>(m.host().children().front());
    ASSERT_NE(f, nullptr);
    m.Voce_Click("mnuProtDoc");
    EXPECT_EQ(m.host().children().size(), 1);
    EXPECT_EQ(registration::FrmProtocolloAperto(), f);
    EXPECT_EQ(m.host().activeChild(), f);
    f->Unload();
    // FrmProtocolloAperto() does more than look up: with no form open it creates one, so callers
    // get a usable pointer even after the unload.
    FrmProtocollo* nuova = registration::FrmProtocolloAperto();
    ASSERT_NE(nuova, nullptr) << "another form calling into it opens a fresh one";
    EXPECT_EQ(m.host().children().size(), 1);
    // The menu is a single shared instance and would otherwise live on into later tests. It goes
    // last, because m refers to it.
    delete shell::MDIMenu::corrente();
}

} // namespace
