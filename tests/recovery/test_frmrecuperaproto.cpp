// The past-number window: its states, its checks with the field each leaves focused, the
// registration sent as code 110 and stored, and the shared handlers on it.
#include "recovery/frmrecuperaproto.h"
#include "recovery/recuperoregole.h"
#include "recovery/registrazioni.h"
#include "registration/frmmittlight.h"
#include "platform/automation/registry.h"
#include "support/serverfinto.h"
#include "platform/ui/forms/screenshot.h"
#include "support/sessione_fixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace test_frmrecuperaproto {

using namespace velmo;
using recovery::FrmRecuperaProto;

// Fixture for registering a number of the past: it adds a few 2024 rows to the demo register, and
// its `compila` fills in a registration that the tests then spoil, save or have refused.
class Recupero : public test::SessioneFixture {
protected:
    // The area's numbers around 10 and 11 March 2024: the last of the 10th is 200, the
    // first of the 11th (at 09:30) is 206; 203 is held by a cancelled outgoing one.
    QString righeDiProva() const override
    {
        // Builds one INSERT. %3 appears twice, so a single argument fills both the registration
        // date and the protocol date; the type, number and state are the only other things that
        // differ between rows.
        const auto riga = [](const char* tipo, const char* numero, const char* data, const char* stato) {
            return QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                  "Tab_DataRegistrazione, Tab_DataProtocollo, Tab_SedeRicezione, Tab_CodiceOpeReg, "
                                  "Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, "
                                  "Tab_StatoProtocollo, Tab_SoggPrivacy) VALUES ('001', '%1', '%2', '%3', '%3', 'PROT', "
                                  "'OPER9', 'UPROT', 'PROVA', 'LET', 1, '%4', 'N');")
                .arg(QLatin1String(tipo), QLatin1String(numero), QLatin1String(data), QLatin1String(stato));
        };
        // These rows decide which numbers pass for 11 March 2024: 204 is free and lies between
        // those of the 10th and 206, 200 and 203 are taken, 199 is too low and 207 too high.
        // Changing a row here shifts the cases that use these numbers.
        return riga("E", "20240000200", "2024-03-10 17:00:00", "A") + riga("U", "20240000203", "2024-03-10 00:00:00", "C")
            + riga("E", "20240000206", "2024-03-11 09:30:00", "A");
    }

    void SetUp() override
    {
        SessioneFixture::SetUp();
        recovery::registraFormRecupero();
    }

    FrmRecuperaProto& apri() { return apriForm<FrmRecuperaProto>(recovery::NomeFrmRecuperaProto); }

    void premi(FrmRecuperaProto& f, const QString& tasto)
    {
        host.activateChild(&f);
        host.toolbarKey(tasto);
    }

    // A registration that passes every check: incoming 2024/204 of 11 March 2024.
    static void compila(FrmRecuperaProto& f)
    {
        // NUOVO is left to the caller, so this can refill a registration that is already open.
        // Every field that a test spoils is set again here, which lets one window serve a whole
        // table of cases.
        f.TxtAnnoProtocollo->setText(QStringLiteral("2024"));
        f.txtNumeroProtocollo->setText(QStringLiteral("204"));
        f.OptTipoProtocollo(0)->setValue(true);
        f.DataProtocollo->setText(QStringLiteral("11/03/2024"));
        f.OraRicezione->setText(QStringLiteral("10:30"));
        // The blanks on both sides are deliberate: the end-to-end test expects "55/2024 " in the
        // request, with the leading blank gone and the trailing one kept.
        f.Text1->setText(QStringLiteral(" 55/2024 "));
        f.Text2->setText(QStringLiteral("11/03/2024"));
        f.CodiceMitDest->setText(QStringLiteral("2"));
        f.CodTipoDoc->setText(QStringLiteral("FAT"));
        f.Oggetto->setText(QStringLiteral("FATTURA RECUPERATA"));
        f.CodSedeRic->setText(QStringLiteral("AMM"));
        f.CodUfficio->setText(QStringLiteral("RAG"));
        // Component 1 belongs to the office set just above. Component 2 belongs to PROT/UPROT,
        // which is why one of the spoiled cases uses it to provoke a refusal.
        f.CodOperatore->setText(QStringLiteral("1"));
        f.Annotazioni->setText(QStringLiteral("dal registro cartaceo"));
    }

    QString pulsanti(const FrmRecuperaProto& f) const
    {
        QStringList out;
        for (int i = 0; i < f.btnTB.count(); ++i)
            if (f.btnTB(i)->isEnabled())
                out << QString::number(i);
        return out.join(u';');
    }
};

TEST_F(Recupero, StatesKeysAndClearing)
{
    // Level 6 is what locks the department and the office; it has to be set before the window
    // opens.
    core::gOperatore.Livello = 6;
    FrmRecuperaProto& f = apri();
    host.activateChild(&f);
    EXPECT_EQ(f.caption(), QStringLiteral("Recupero Protocolli"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_FALSE(f.FrP1->isEnabled());
    EXPECT_FALSE(f.FrP2->isEnabled());
    EXPECT_FALSE(f.Frame2->isEnabled());
    // Before NUOVO the window shows incoming and the current year as defaults; the clearing done
    // by NUOVO then removes the choice of type.
    EXPECT_TRUE(f.OptTipoProtocollo(0)->value());
    EXPECT_EQ(f.TxtAnnoProtocollo->text(), QStringLiteral("2025"));
    EXPECT_TRUE(f.CodSedeRic->locked());
    EXPECT_TRUE(f.CodUfficio->locked());
    EXPECT_EQ(statoBarra(), QStringLiteral("Recupero Protocolli "));

    premi(f, QStringLiteral("NUOVO"));
    EXPECT_TRUE(f.NuovoProtocollo);
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    EXPECT_TRUE(f.FrP1->isEnabled());
    // Both types allowed: the clearing selects neither, and the button reads "Destinatario".
    EXPECT_FALSE(f.OptTipoProtocollo(0)->value());
    EXPECT_FALSE(f.OptTipoProtocollo(1)->value());
    EXPECT_EQ(f.CmdMitt->caption(), QStringLiteral("Destinatario"));
    // The operator's department and office, found by their lookups.
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("PROT"));
    EXPECT_EQ(f.DescSedeRic->caption(), QStringLiteral("Protocollo Generale"));
    EXPECT_EQ(f.DescUfficio->caption(), QStringLiteral("Ufficio Protocollo"));
    // The clearing unlocks the office (not the department) until the next activation.
    EXPECT_TRUE(f.CodSedeRic->locked());
    EXPECT_FALSE(f.CodUfficio->locked());
    EXPECT_EQ(pulsanti(f), QString());
    EXPECT_FALSE(f.CmdAltri->isEnabled());
    EXPECT_EQ(statoBarra(), QStringLiteral("Registrazione Protocollo da registro manuale"));

    // Outgoing hides the sender's reference and empties it; incoming shows it again.
    f.Text1->setText(QStringLiteral("12"));
    f.OptTipoProtocollo(1)->setValue(true);
    f.OptTipoProtocollo_Click(1);
    EXPECT_TRUE(f.Text1->text().isEmpty());
    // `isHidden` reports whether the control itself was hidden. `isVisible` would also be false
    // for a control whose window is not on screen, and would prove less.
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_FALSE(f.CmdAltri->isHidden());
    EXPECT_EQ(f.btnTB(2)->caption(), QStringLiteral("Trasmetti"));
    EXPECT_EQ(f.Label(8)->caption(), QStringLiteral("Dipart. Spedizione"));

    premi(f, QStringLiteral("ANNULLA"));
    EXPECT_FALSE(f.NuovoProtocollo);
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_FALSE(f.FrP2->isEnabled());
    // Cancelling leaves the department empty, whereas NUOVO fills it with the operator's own.
    EXPECT_TRUE(f.CodSedeRic->text().isEmpty());
    EXPECT_EQ(pulsanti(f), QString());
}

TEST_F(Recupero, OnlyAllowedTypeIsSelectedAtEveryClearing)
{
    // "1" allows incoming only and "2" outgoing only. The value is set before each opening, and
    // the window is unloaded at the end of the round so that the next one starts from a new
    // window.
    for (const char* a : {"1", "2"}) {
        SCOPED_TRACE(a);
        core::gOperatore.Abilitazioni = QString::fromLatin1(a);
        FrmRecuperaProto& f = apri();
        // Turns the permission into the index of the allowed option, so that 1 - ammesso is the
        // forbidden one: for "2" the allowed index is 1 and the disabled one 0.
        const int ammesso = a[0] == '1' ? 0 : 1;
        premi(f, QStringLiteral("NUOVO"));
        EXPECT_TRUE(f.OptTipoProtocollo(ammesso)->value());
        EXPECT_FALSE(f.OptTipoProtocollo(1 - ammesso)->isEnabled());
        f.Unload();
    }
}

TEST_F(Recupero, EachCheckStopsWithItsMessageAndFocus)
{
    // Closes an office of the demo data, so that the "closed office" case names one that exists
    // and is refused only for being closed.
    esegui(QStringLiteral("UPDATE Tab_Uffici SET Tab_Chiuso = 'SI' WHERE Tab_Ufficio = 'PERS'"));
    struct Caso {
        // One way to spoil the valid registration, with the message and the focused field
        // expected. A null `fuoco` means that the check moves the focus nowhere.
        const char* name;
        std::function<void(FrmRecuperaProto&)> guasta;
        QString messaggio;
        const char* fuoco;
    };
    // Each case breaks a single rule, so only that check can answer. When a number is outside the
    // range for its day, the focus goes to the date and not to the number, even where the case
    // changed the number.
    const std::vector<Caso> casi = {
        {"two-digit year", [](FrmRecuperaProto& f) { f.TxtAnnoProtocollo->setText(QStringLiteral("24")); },
         QStringLiteral("Specificare l'anno del Protocollo da recuperare."), "TxtAnnoProtocollo"},
        {"year with a sign", [](FrmRecuperaProto& f) { f.TxtAnnoProtocollo->setText(QStringLiteral("+202")); },
         QStringLiteral("Specificare l'anno del Protocollo da recuperare."), "TxtAnnoProtocollo"},
        {"number zero", [](FrmRecuperaProto& f) { f.txtNumeroProtocollo->setText(QStringLiteral("0")); },
         QStringLiteral("Specificare un numero di protocollo corretto."), "txtNumeroProtocollo"},
        {"number with letters after its digits", [](FrmRecuperaProto& f) { f.txtNumeroProtocollo->setText(QStringLiteral("204a")); },
         QStringLiteral("Specificare un numero di protocollo corretto."), "txtNumeroProtocollo"},
        {"no protocol date", [](FrmRecuperaProto& f) { f.DataProtocollo->setText(QString()); },
         QStringLiteral("Inserire la data di protocollo del documento."), "DataProtocollo"},
        {"date of another year", [](FrmRecuperaProto& f) { f.DataProtocollo->setText(QStringLiteral("11/03/2023")); },
         QStringLiteral("incongruenza tra l'anno del protocollo e l'anno specificato nella data di protocollazione"),
         "DataProtocollo"},
        {"number in use", [](FrmRecuperaProto& f) { f.txtNumeroProtocollo->setText(QStringLiteral("200")); },
         QStringLiteral("IL Numero di protocollo indicato è già stato utilizzato."), "txtNumeroProtocollo"},
        {"number of a cancelled outgoing one", [](FrmRecuperaProto& f) { f.txtNumeroProtocollo->setText(QStringLiteral("203")); },
         QStringLiteral("IL Numero di protocollo indicato è già stato utilizzato."), "txtNumeroProtocollo"},
        {"below the previous day's last", [](FrmRecuperaProto& f) { f.txtNumeroProtocollo->setText(QStringLiteral("199")); },
         QStringLiteral("Il numero di protocollo indicato non ricade nel range di valori utilizzabili per la data specificata."),
         "DataProtocollo"},
        {"above the day's first", [](FrmRecuperaProto& f) { f.txtNumeroProtocollo->setText(QStringLiteral("207")); },
         QStringLiteral("Il numero di protocollo indicato non ricade nel range di valori utilizzabili per la data specificata."),
         "DataProtocollo"},
        {"later than the whole register", [](FrmRecuperaProto& f) {
             // Year, number and date change together: with the year of `compila` left at 2024, a
             // date in 2025 would run into the check that the two agree, and the range would not
             // be what is tested.
             f.TxtAnnoProtocollo->setText(QStringLiteral("2025"));
             f.txtNumeroProtocollo->setText(QStringLiteral("30000"));
             f.DataProtocollo->setText(QStringLiteral("09/06/2025")); },
         QStringLiteral("Il numero di protocollo indicato non ricade nel range di valori utilizzabili per la data specificata."),
         "DataProtocollo"},
        {"no type", [](FrmRecuperaProto& f) {
             f.OptTipoProtocollo(0)->setValue(false);
             f.OptTipoProtocollo(1)->setValue(false); },
         QStringLiteral("Indicare se il protocollo è di Entrata o di Uscita"), nullptr},
        {"receipt time that is no time", [](FrmRecuperaProto& f) { f.OraRicezione->setText(QStringLiteral("25:10")); },
         QStringLiteral("L'ora di ricezione del documento deve essere valida e significativa."), "OraRicezione"},
        {"sender's date that is no date", [](FrmRecuperaProto& f) { f.Text2->setText(QStringLiteral("5 marzo")); },
         QStringLiteral("La DATA del Documento in arrivo deve essere valida e significativa."), "Text2"},
        {"sender's date one day after", [](FrmRecuperaProto& f) { f.Text2->setText(QStringLiteral("12/03/2024")); },
         QStringLiteral("La DATA del Documento in arrivo non può essere maggiore della data di ricezione del documento stesso."),
         "Text2"},
        {"no correspondent", [](FrmRecuperaProto& f) { f.CodiceMitDest->setText(QString()); },
         QStringLiteral("IL codice Mittente/Destinatario deve essere numerico."), "CodiceMitDest"},
        {"correspondent not in the address book", [](FrmRecuperaProto& f) { f.CodiceMitDest->setText(QStringLiteral("99")); },
         QStringLiteral("IL Mittente/Destinatario specificato non è presente in archivio"), "CodiceMitDest"},
        {"no document type", [](FrmRecuperaProto& f) { f.CodTipoDoc->setText(QStringLiteral(" ")); },
         QStringLiteral("IL Tipo Documento deve essere valido e significativo."), "CodTipoDoc"},
        {"document type with a quote", [](FrmRecuperaProto& f) { f.CodTipoDoc->setText(QStringLiteral("F'")); },
         QStringLiteral("IL Tipo Documento specificato non è presente in archivio"), "CodTipoDoc"},
        {"no subject", [](FrmRecuperaProto& f) { f.Oggetto->setText(QStringLiteral("  ")); },
         QStringLiteral("L'Oggetto deve essere valido e significativo."), "Oggetto"},
        {"no department", [](FrmRecuperaProto& f) { f.CodSedeRic->setText(QString()); },
         QStringLiteral("la Sede di Ricezione Documento deve essere valida e significativa."), "CodSedeRic"},
        {"unknown department", [](FrmRecuperaProto& f) { f.CodSedeRic->setText(QStringLiteral("XX")); },
         QStringLiteral("Il Codice Dipartimento specificato non è presente in archivio"), "CodSedeRic"},
        {"no office", [](FrmRecuperaProto& f) { f.CodUfficio->setText(QString()); },
         QStringLiteral("IL Codice Ufficio deve essere valido e significativo."), "CodUfficio"},
        {"closed office", [](FrmRecuperaProto& f) { f.CodUfficio->setText(QStringLiteral("PERS")); },
         QStringLiteral("Il Codice Ufficio specificato non è presente in archivio"), "CodUfficio"},
        {"component of another office", [](FrmRecuperaProto& f) { f.CodOperatore->setText(QStringLiteral("2")); },
         QStringLiteral("Il Componente specificato non è presente in archivio"), "CodOperatore"},
    };
    FrmRecuperaProto& f = apri();
    f.show();
    premi(f, QStringLiteral("NUOVO"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        // Refilling comes before spoiling, so the damage done by the previous case is repaired and
        // cases do not add up.
        compila(f);
        c.guasta(f);
        test::resetScriptedUi();
        // The focus is parked on the annotations, which no case names as its target. A move to the
        // faulty field is then visible, and so is the absence of a move when no type is chosen.
        f.Annotazioni->setFocus();
        // Asks the window which of its controls holds the focus. This works even when the desktop
        // has not made the window active, so the test does not depend on the screen it runs on.
        QWidget* prima = f.window()->focusWidget();
        premi(f, QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_EQ(f.window()->focusWidget(), c.fuoco ? f.findChild<QWidget*>(QString::fromUtf8(c.fuoco)) : prima);
        EXPECT_TRUE(richieste->empty()) << "nothing sent";
    }
    // The receipt date became the protocol date on the way, even for a later failure.
    EXPECT_EQ(f.DataRicezione->text(), QStringLiteral("11/03/2024"));
}

// A look-up that fails must not be taken for one that finds nothing: with the register out of
// reach, "not present in the archive" would be a false statement about the correspondent.
TEST_F(Recupero, ALookUpThatCannotReachTheRegisterStopsWithTheServersMessageAlone)
{
    FrmRecuperaProto& f = apri();
    f.show();
    premi(f, QStringLiteral("NUOVO"));
    compila(f);
    // The data server loses its database between the number's checks and the look-up of
    // the correspondent: every other request goes to the real server.
    const QString motivo = QStringLiteral("Il server del registro non è raggiungibile: nessuna operazione è stata registrata.");
    // Created before the ProgID is replaced below, so this is the normal data server and the
    // substitute can pass requests on to it.
    automation::ObjectPtr vero = automation::createObject(core::gSrvGenerale.ProgID);
    // Recognises the correspondent's look-up by the join in its text, searching every parameter so
    // that the position of the query does not matter. Parameters that are not an array cannot be
    // that request.
    const auto cercaRubrica = [](const Variant& parametri) {
        if (!parametri.isArray())
            return false;
        for (int i = parametri.lbound(); i <= parametri.ubound(); ++i)
            if (parametri.at(i).text().contains(QLatin1String("FROM Tab_Rubrica INNER JOIN Tab_Comuni")))
                return true;
        return false;
    };
    test::ServerFinto server(QStringLiteral("VELMO.DATIIRRAGGIUNGIBILI"));
    // The answer captures the test's variables by reference, so `vero` and `motivo` must outlive
    // the server object; all of them last until the end of the test.
    server.risposta = [&](int codice, Variant& parametri) {
        // The reply carries 3051 as its status and the reason as its text; that text is the one
        // message the operator must see.
        if (cercaRubrica(parametri))
            return test::ServerFinto::rispondi(Variant::lng(3051), motivo);
        return vero->Elabora(Variant::lng(codice), parametri);
    };
    test::resetScriptedUi();
    {
        // The substitution lasts only for this block. NUOVO and the filling in above ran against
        // the normal server, and the ProgID is restored as soon as the key has been handled.
        const test::ServerGeneraleSostituito sostituito(server.progId);
        premi(f, QStringLiteral("REGISTRA"));
    }
    EXPECT_EQ(messaggi(), QStringList{motivo}) << "not also that the correspondent is missing";
    // The focus still goes to the field whose look-up failed, as it does for a missing
    // correspondent; only the message differs.
    EXPECT_EQ(f.window()->focusWidget(), f.CodiceMitDest);
    EXPECT_TRUE(richieste->empty()) << "nothing sent";
}

// The three reads behind the number's checks fail in turn. Each has its own message, and none of
// the failures may be read as "number free" or "no limit".
TEST_F(Recupero, FailedReadOfTheNumberChecksStopsTheSave)
{
    FrmRecuperaProto& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    struct Caso {
        const char* name;
        const char* frammento;
        QString messaggio;
    };
    // The fragments must match the queries to the letter, capitals and the double blank included,
    // since `contains` is case-sensitive. If a query is reworded, its case no longer refuses
    // anything and the save goes through.
    const Caso casi[] = {
        {"free number", "From Tab_Protocollo WHERE  (Tab_Ente",
         QStringLiteral("Contattare esperto procedura: problemi nella verifica del numero di protocollo.")},
        {"lower bound", "Max(Tab_NumeroProtocollo)",
         QStringLiteral("Contattare esperto procedura: problemi nella ricerca del minimo sul protocollo.")},
        {"upper bound", "Min(Tab_NumeroProtocollo)",
         QStringLiteral("Contattare esperto procedura: problemi nella ricerca del massimo sul protocollo.")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        *rifiuta = [&c](int, const Variant& p) { return p.at(1).text().contains(QLatin1String(c.frammento)); };
        compila(f);
        test::resetScriptedUi();
        premi(f, QStringLiteral("REGISTRA"));
        // The test stops here when nothing was shown, because `last()` on an empty list is not
        // allowed.
        ASSERT_FALSE(messaggi().isEmpty());
        // Only the last message is compared: the refused read may be reported first, before the
        // window adds its own wording.
        EXPECT_EQ(messaggi().last(), c.messaggio);
        EXPECT_TRUE(richieste->empty());
    }
}

TEST_F(Recupero, PastNumberRegisteredEndToEnd)
{
    FrmRecuperaProto& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    compila(f);
    f.Check1->setValue(ui::CheckBox::Grayed);
    // The row as the dossier list holds it, each level written as "code - description" from the
    // second column on. From it the register must receive title 01 and dossier 12: the save keeps
    // the code before the dash and drops the zeros of 00012.
    ui::ListItem* r = f.LWClassifica->listItems().add(QString(), QString());
    r->setSubItem(1, QStringLiteral("01 - AMMINISTRAZIONE"));
    r->setSubItem(2, QStringLiteral("02 - CONTABILITA"));
    r->setSubItem(3, QStringLiteral("03 - FATTURE"));
    r->setSubItem(4, QStringLiteral("00012 - FORNITORI 2024"));
    // All the incoming counters go into one string, taken before the save, so that a change in any
    // of them shows in the comparison afterwards.
    const QString contatore = leggi(QStringLiteral("SELECT group_concat(Tab_CodiceEnte || Tab_AnnoProtocollo || ':' || Tab_ProtocolloEntrata) FROM TAB_STARTPROTOCOLLO"));

    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Registrazione effettuata con successo")});
    // Exactly one request, and the test stops otherwise, since `front()` is read next.
    ASSERT_EQ(richieste->size(), 1u);
    const Variant p = richieste->front().parametri;
    // 110 is the code for registering a past number; the paper-register window saves with code 10,
    // where the server assigns the number itself.
    EXPECT_EQ(richieste->front().codice, 110);
    // The condition carries the number as typed, 204. In the register the same registration is
    // 20240000204: the year followed by the number filled to seven digits.
    EXPECT_EQ(p.at(1).text(), QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='204'"));
    EXPECT_EQ(p.at(6).text(), QStringLiteral("NO"));
    const Variant campi = p.at(2);
    // Not the 10:30 typed as receipt time, so this field must not be taken for a copy of
    // `OraRicezione`.
    EXPECT_EQ(campi(30, 1).text(), QStringLiteral("11:00:00"));
    EXPECT_EQ(campi(26, 1).text(), QStringLiteral("55/2024 "));
    EXPECT_EQ(campi(28, 1).text(), QStringLiteral("S"));
    EXPECT_EQ(p.at(5).ubound(), 1) << "one row and the empty last element";

    // The typed number is found under its full form, and the date is stored with a midnight time.
    // The last two values are correspondent 2 and component 1, as `compila` entered them.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_TipoProtocollo || '|' || Tab_DataProtocollo || '|' || Tab_Oggetto || '|' || "
                                   "Tab_Intestatario || '|' || Tab_ComponenteUfficio FROM Tab_Protocollo WHERE "
                                   "Tab_NumeroProtocollo = '20240000204'")),
              QStringLiteral("E|2024-03-11 00:00:00|FATTURA RECUPERATA|2|1"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Titolo || '.' || Tab_CodiceFascicolo FROM Tab_ProFascicoli WHERE "
                                   "Tab_NumeroProtocollo = '20240000204'")),
              QStringLiteral("01.12"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_CodiceEnte || Tab_AnnoProtocollo || ':' || Tab_ProtocolloEntrata) FROM TAB_STARTPROTOCOLLO")),
              contatore)
        << "the counter does not move";

    // The window starts the next registration at once.
    EXPECT_TRUE(f.NuovoProtocollo);
    // The number is emptied with the rest while REGISTRA stays available, so pressing the key
    // again cannot send the same registration twice.
    EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
    EXPECT_EQ(f.LWClassifica->listItems().count(), 0);
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("PROT"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    EXPECT_EQ(pulsanti(f), QString());

    // The same number again: the window's own check refuses it now.
    compila(f);
    // Clears the message of the successful save; what is left to compare is the refusal of 204,
    // which the register now holds.
    test::resetScriptedUi();
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("IL Numero di protocollo indicato è già stato utilizzato.")});
}

TEST_F(Recupero, ServerRepliesAreToldAndKeepTheFields)
{
    FrmRecuperaProto& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    struct Caso {
        const char* name;
        Variant risposta;
        QStringList messaggi;
    };
    // Three shapes of reply. With "991" the server's own text is shown; with another status the
    // status is shown and the text "x" is not; a reply that is no array gives only the general
    // message, which closes the other two as well.
    const Caso casi[] = {
        {"refusal", Variant::list({QStringLiteral("991"), QStringLiteral("Numero già utilizzato")}),
         {QStringLiteral("Numero già utilizzato"), QStringLiteral("Registrazione non andata a buon fine.")}},
        {"error status", Variant::list({Variant(5), QStringLiteral("x")}),
         {QStringLiteral("Server Ole, Errore in Registrazione Protocollo 5"),
          QStringLiteral("Registrazione non andata a buon fine.")}},
        {"no array", Variant(QStringLiteral("?")), {QStringLiteral("Registrazione non andata a buon fine.")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        *sostituta = [&c] { return c.risposta; };
        compila(f);
        test::resetScriptedUi();
        premi(f, QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), c.messaggi);
        // After a success the number is emptied; here it must survive, so that the operator can
        // correct it or try again without typing everything anew.
        EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("204"));
        EXPECT_EQ(statoBarra(), QStringLiteral("REGISTRAZIONE PROTOCOLLO"));
    }
}

TEST_F(Recupero, DossiersStayInTheListUntilTheSave)
{
    FrmRecuperaProto& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    compila(f);
    // Two rows, of which only the first is ticked, so the removal has to leave exactly one. The
    // codes shift with the row, 01 to 04 and then 02 to 05, which keeps the rows distinct.
    for (int i = 0; i < 2; ++i) {
        ui::ListItem* r = f.LWClassifica->listItems().add(QString(), QString());
        for (int k = 1; k <= 4; ++k)
            r->setSubItem(k, QStringLiteral("0%1 - X").arg(k + i));
        r->setChecked(i == 0);
    }
    // Taken before the removal, because the demo data may already hold dossiers of other
    // registrations.
    const int prima = conta(QStringLiteral("SELECT count(*) FROM Tab_ProFascicoli"));
    // A typed sequence is not a stored registration: removing a row writes nothing.
    f.CmdElimina_Click();
    EXPECT_EQ(f.LWClassifica->listItems().count(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Tab_ProFascicoli")), prima);
    // The row count alone would miss a request that was sent and changed nothing, so the recorded
    // calls are searched too: none may have code 120.
    EXPECT_TRUE(chiamate->empty() || std::none_of(chiamate->begin(), chiamate->end(), [](const auto& c) { return c.codice == 120; }));
}

TEST_F(Recupero, NewCorrespondentGoesBackToTheWindowThatAskedForIt)
{
    // Both recovery windows pass one caller tag, and the paper-register window is open too.
    ui::registerForm(QStringLiteral("FrmProtoManuale"), [] {
        // A reduced window with the two controls that the correspondent's window could fill, under
        // the same names as in the real one. The controls are owned by the form given as their
        // parent, so the plain `new` needs no matching delete.
        auto f = std::make_unique<ui::Form>(QStringLiteral("FrmProtoManuale"));
        new ui::TextBox(QStringLiteral("CodiceMitDest"), f.get());
        new ui::Label(QStringLiteral("DescMitDest"), {}, f.get());
        return f;
    });
    ui::Form* cartaceo = host.openChild(QStringLiteral("FrmProtoManuale"));
    ASSERT_NE(cartaceo, nullptr);
    FrmRecuperaProto& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    // The past-number window is in front when the correspondent is saved, while the other stays
    // open behind it with a field of the same name. The tag alone cannot tell them apart.
    host.activateChild(&f);

    auto mitt = ui::makeForm<registration::frmMittLight>();
    mitt->FormChiamante = recovery::TagRecupero;
    mitt->txtNome->setText(QStringLiteral("NERI ADA"));
    mitt->txtDom->setText(QStringLiteral("VIA PO"));
    mitt->TxtCivico->setText(QStringLiteral("1"));
    mitt->TxtCCom->setText(QStringLiteral("L000"));
    mitt->Bottoni_Click(3);
    // The identifier is assigned by the save, so it is read from the address book and not fixed in
    // the test.
    const QString id = leggi(QStringLiteral("SELECT Tab_Identificativo FROM Tab_Rubrica WHERE Tab_Denominazione = 'NERI ADA'"));
    // Without this stop an empty identifier would equal an empty field, and the check below would
    // pass with nothing handed back.
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(f.CodiceMitDest->text(), id);
    EXPECT_TRUE(f.DescMitDest->caption().startsWith(QStringLiteral("NERI ADA")));
    // The other window's field must remain empty: filling both, or the wrong one, would put the
    // correspondent on a registration that did not ask for it.
    EXPECT_TRUE(cartaceo->findChild<ui::TextBox*>(QStringLiteral("CodiceMitDest"))->text().isEmpty());
}

// Return in a code field starts a search by code or by name. One row found fills the field and its
// description, several open the shared list `ListDecod`, and none empties the field.
TEST_F(Recupero, CodeLookupsFillFieldsOfferRowsAndNeverCutACode)
{
    // A department code of five characters and an identifier of seven digits.
    esegui(QStringLiteral("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione, "
                          "Dipa_Chiuso) VALUES ('001', 'DIPAR', 'Dipartimento Tecnico', 'NO'), ('001', 'CHI', "
                          "'Dipartimento Chiuso', 'SI');"
                          "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, "
                          "Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo) VALUES (1234567, '001', 'L''ARTE SRL', "
                          "'VIA ROMA', '2', 'L000', 1), (1234568, '001', 'L''ARTE BIS', 'VIA ROMA', '4', 'L000', 1);"));
    FrmRecuperaProto& f = apri();
    f.show();
    premi(f, QStringLiteral("NUOVO"));
    int tasto = 'a';
    f.CodTipoDoc_KeyPress(tasto);
    EXPECT_EQ(tasto, int('A')) << "letters become capitals";

    // Sends Return to whichever handler is passed as a member pointer. The handlers take the key
    // by reference, so each call gets a fresh variable that they may change.
    const auto invio = [&f](void (FrmRecuperaProto::*gestore)(int&)) {
        int k = ui::key::Return;
        (f.*gestore)(k);
    };
    // One row by code fills code and description; a department changed empties the office.
    f.CodSedeRic->setText(QStringLiteral("AMM"));
    invio(&FrmRecuperaProto::CodSedeRic_KeyPress);
    EXPECT_EQ(f.DescSedeRic->caption(), QStringLiteral("Dipartimento Amministrativo"));
    EXPECT_TRUE(f.CodUfficio->text().isEmpty());
    // A closed department is neither found nor offered while a registration is entered.
    f.CodSedeRic->setText(QStringLiteral("CHI"));
    invio(&FrmRecuperaProto::CodSedeRic_KeyPress);
    EXPECT_TRUE(f.CodSedeRic->text().isEmpty());
    EXPECT_TRUE(f.DescSedeRic->caption().isEmpty());
    // Several rows by name: the pick list, first row selected; the long code comes back whole.
    f.CodSedeRic->setText(QStringLiteral("DIPARTIMENTO"));
    invio(&FrmRecuperaProto::CodSedeRic_KeyPress);
    ASSERT_FALSE(f.ListDecod->isHidden());
    // "Dipartimento Chiuso" matches the name as well; the count of three shows that the closed one
    // is left out of the list too.
    EXPECT_EQ(f.ListDecod->listCount(), 3);
    // The row is looked for by its code, so the test does not depend on the order of the list. A
    // code of five characters shows whether the pick cuts it short.
    for (int i = 0; i < f.ListDecod->listCount(); ++i)
        if (f.ListDecod->list(i).startsWith(QStringLiteral("DIPAR")))
            f.ListDecod->setListIndex(i);
    f.ListDecod_DblClick();
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("DIPAR"));
    EXPECT_EQ(f.DescSedeRic->caption().trimmed(), QStringLiteral("Dipartimento Tecnico")) << "its column, blank-filled";

    // The correspondent: a name with a quote is sought as typed; the identifier of seven
    // digits comes back whole from the list.
    f.CodiceMitDest->setText(QStringLiteral("L'ARTE"));
    invio(&FrmRecuperaProto::CodiceMitDest_KeyPress);
    ASSERT_EQ(f.ListDecod->listCount(), 2);
    // The first row is the higher identifier, 1234568: "L'ARTE BIS" comes before "L'ARTE SRL", so
    // the list follows the name and not the number.
    f.ListDecod->setListIndex(0);
    f.ListDecod_DblClick();
    // Compared as a number, so blanks around the digits do not matter while a missing digit would.
    EXPECT_EQ(f.CodiceMitDest->text().toInt(), 1234568);
    EXPECT_TRUE(f.DescMitDest->caption().startsWith(QStringLiteral(" L'ARTE BIS"))) << "from the blank after the dash";
    // The description keeps its full width, blanks included, as it was taken from the list row;
    // the text itself is much shorter than 100 characters.
    EXPECT_EQ(f.DescMitDest->caption().size(), 100);
    // By its identifier: filled at once, as the database returns it.
    f.CodiceMitDest->setText(QStringLiteral("0002"));
    invio(&FrmRecuperaProto::CodiceMitDest_KeyPress);
    EXPECT_EQ(f.CodiceMitDest->text(), QStringLiteral("2"));

    // Leaving the list without a pick empties the field it served; Esc only hides it.
    f.CodSedeRic->setText(QStringLiteral("DIPARTIMENTO"));
    invio(&FrmRecuperaProto::CodSedeRic_KeyPress);
    // The handler is called while the list is still open and nothing was picked. The typed name is
    // no valid code, so leaving it in the field would let it pass for one.
    f.ListDecod_LostFocus();
    EXPECT_TRUE(f.CodSedeRic->text().isEmpty());
    f.CodSedeRic->setText(QStringLiteral("DIPARTIMENTO"));
    invio(&FrmRecuperaProto::CodSedeRic_KeyPress);
    int esc = ui::key::Escape;
    f.Form_KeyPress(esc);
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("DIPARTIMENTO"));

    // A component's name finds nothing (its progressive is sought) and is emptied.
    f.CodSedeRic->setText(QStringLiteral("PROT"));
    // Department and office must be set first, because a component is sought within its office: 2
    // is found here and was refused under AMM/RAG.
    f.CodUfficio->setText(QStringLiteral("UPROT"));
    f.CodOperatore->setText(QStringLiteral("ROSSI"));
    invio(&FrmRecuperaProto::CodOperatore_KeyPress);
    EXPECT_TRUE(f.CodOperatore->text().isEmpty());
    f.CodOperatore->setText(QStringLiteral("2"));
    invio(&FrmRecuperaProto::CodOperatore_KeyPress);
    EXPECT_EQ(f.DescOperatore->caption(), QStringLiteral("Rossi Mario"));
}

// The bar and the links panel the two recovery windows share (never enabled on this
// window; driven here through the shared handler).
TEST_F(Recupero, LinksPanelMasksPrivateRegistrationsAndShowsTheDetail)
{
    // Without the privacy permission the operator may see that a private registration exists, but
    // not its subject or its correspondent.
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    // Three links start from 200: to 206, made private here, to 203, which is cancelled, and to
    // one of the demo's 2025 registrations. Together they cover masking, leaving out and a plain
    // row.
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_SoggPrivacy = 'S' WHERE Tab_NumeroProtocollo = '20240000206';"
                          "INSERT INTO Tab_ProtocolliCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_TipoProtocolloC, Tab_NumeroProtocolloC) VALUES ('001', 'E', '20240000200', 'E', "
                          "'20240000206'), ('001', 'E', '20240000200', 'U', '20240000203'), ('001', 'E', "
                          "'20240000200', 'E', '20250020879');"));
    FrmRecuperaProto& f = apri();
    f.resize(1100, 700);
    f.show();
    premi(f, QStringLiteral("NUOVO"));
    // A stored number, as the paper-register window holds it.
    f.txtNumeroProtocollo->setMaxLength(11);
    f.txtNumeroProtocollo->setText(QStringLiteral("20240000200"));
    f.OptTipoProtocollo(0)->setValue(true);
    f.btnTB_Click(0);
    EXPECT_FALSE(f.PicCollegati->isHidden());
    EXPECT_EQ(f.Label4->caption(), QStringLiteral("Documenti collegati al protocollo N. 20240000200"));
    // While the panel is open REGISTRA is withdrawn, although a registration had been started with
    // NUOVO.
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "ANNULLA"}));
    // The cancelled one is left out; by type, then number; the private subject masked.
    ASSERT_EQ(f.LWCollegati->listItems().count(), 2);
    // The rows are counted from 1. The second row's key "K2" is a K followed by its position in
    // the list, so it says nothing about the registration it stands for.
    EXPECT_EQ(f.LWCollegati->listItems().item(1)->subItem(1), QStringLiteral("20240000206"));
    EXPECT_EQ(f.LWCollegati->listItems().item(1)->subItem(3), QString(29, QLatin1Char('*')));
    EXPECT_EQ(f.LWCollegati->listItems().item(2)->key(), QStringLiteral("K2"));

    f.LWCollegati->setSelectedItem(f.LWCollegati->listItems().item(1));
    f.LWCollegati_DblClick();
    EXPECT_EQ(f.T1->text(), QStringLiteral("20240000206"));
    EXPECT_EQ(f.T2->text(), QStringLiteral("11/03/2024"));
    // The masks have fixed lengths, 47 and 40 here and 29 in the list, so they do not give away
    // how long the hidden text is. Number and date remain readable.
    EXPECT_EQ(f.T5->text(), QString(47, QLatin1Char('*')));
    EXPECT_EQ(f.T4->text(), QString(40, QLatin1Char('*')));
    EXPECT_EQ(f.Label7->caption(), QStringLiteral("Mittente"));
    // Its scanned document is refused with the recovery windows' wording.
    test::resetScriptedUi();
    // The privacy rule holds for the scanned document as well, and it is applied when the button
    // is used, not only when the texts are shown.
    f.CmdDoc_Click();
    EXPECT_EQ(messaggi(), QStringList{recovery::MsgRiservatoRecupero});

    // The pictures go to the folder named by the variable or, without it, to the test's own
    // folder, so saving them is exercised in either case.
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    const QString cartella = env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env);
    EXPECT_TRUE(ui::saveScreenshot(f, cartella + QStringLiteral("/frmrecuperaproto_collegati.png")));

    f.CmdEsci_Click();
    EXPECT_TRUE(f.PicCollegati->isHidden());
    EXPECT_TRUE(f.T1->text().isEmpty());
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "ANNULLA"})) << "the exit leaves the keys";

    // The window with a registration entered.
    f.txtNumeroProtocollo->setMaxLength(7);
    compila(f);
    ui::ListItem* r = f.LWClassifica->listItems().add(QString(), QString());
    r->setSubItem(1, QStringLiteral("01 - AMMINISTRAZIONE"));
    r->setSubItem(2, QStringLiteral("02 - CONTABILITA"));
    r->setSubItem(3, QStringLiteral("03 - FATTURE"));
    r->setSubItem(4, QStringLiteral("12 - FORNITORI 2024"));
    // One variable serves both handlers by reference. The second needs it to be Return still,
    // which the description "Fattura" confirms.
    int invio = ui::key::Return;
    f.CodiceMitDest_KeyPress(invio);
    f.CodTipoDoc_KeyPress(invio);
    EXPECT_EQ(f.DescTipoDoc->caption(), QStringLiteral("Fattura"));
    EXPECT_TRUE(ui::saveScreenshot(f, cartella + QStringLiteral("/frmrecuperaproto.png")));
    EXPECT_GT(QFileInfo(cartella + QStringLiteral("/frmrecuperaproto.png")).size(), 0);
}

} // namespace test_frmrecuperaproto
