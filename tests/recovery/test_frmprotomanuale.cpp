// The paper-register transcription window over the demo register and the protocol server
// stand-in: its states and keys, a transcription end to end, a retry after the server's
// answer was lost, and a re-save that cannot move the registration onto another entry.
// Its picture is kept in VELMO_SCREENSHOT_DIR when set.
#include "recovery/frmprotomanuale.h"
#include "recovery/registrazioni.h"
#include "recovery/trascrizione.h"

#include "platform/ui/forms/screenshot.h"
#include "support/sessione_fixture.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::recovery;

namespace test_frmprotomanuale {

// Fixture that works the window as an operator does: keys go through the host's toolbar, values go
// into the controls, and results are read back from the register, the messages shown and
// `richieste`, the calls recorded for the fixture's own protocol server.
class ProtoManuale : public test::SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        recovery::registraFormRecupero();
        // Assigned after the base set-up, so that nothing done there can replace it, and before
        // any test opens the window.
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
    }
    FrmProtoManuale& apri() { return apriForm<FrmProtoManuale>(NomeFrmProtoManuale); }
    void premi(FrmProtoManuale& f, const QString& tasto)
    {
        // `toolbarKey` takes no window, so the one meant must be made active first; a test may
        // have left another child in front.
        host.activateChild(&f);
        host.toolbarKey(tasto);
    }
    // Entry `numero` of the demo's paper register 2025/CART/1, dated 05/06/2025, received
    // the day before from correspondent 3.
    void compila(FrmProtoManuale& f, const QString& numero, const QString& oggetto)
    {
        // NUOVO is pressed here, so a second call on the same window leaves the stored
        // registration and starts another one. The type is chosen afterwards because the clearing
        // leaves neither option selected.
        premi(f, QStringLiteral("NUOVO"));
        f.OptTipoProtocollo(0)->setValue(true);
        f.TxtAnno->setText(QStringLiteral("2025"));
        f.TxtidReg->setText(QStringLiteral("CART"));
        f.TxtNumReg->setText(QStringLiteral("1"));
        f.TxtNProtoEme->setText(numero);
        f.TxtDProtoEme->setText(QStringLiteral("05/06/2025"));
        f.DataRicezione->setText(QStringLiteral("04/06/2025"));
        f.OraRicezione->setText(QStringLiteral("16:20"));
        f.CodiceMitDest->setText(QStringLiteral("3"));
        f.CodTipoDoc->setText(QStringLiteral("LET"));
        f.Oggetto->setText(oggetto);
    }
    // Counts the register rows that hold one paper entry. The trailing % leaves the entry's date
    // out of the match: "7" finds 0000007|05/06/2025 and would also find the same number under
    // another date, so a second transcription cannot hide behind a changed date.
    int trascrizioni(const QString& numeroEme) const
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo WHERE Tab_RegistroTemporaneo='2025CCART001' "
                                    "AND Tab_ProtocolloTemporaneo LIKE '")
                     + numeroEmergenza(numeroEme) + QStringLiteral("%'"));
    }
    // Code 10 is the save as this window sends it. Only calls that went through the fixture's
    // server are in the list; a test that points ProgID at its own object does not add to this
    // count.
    int registrazioni() const { return int(std::count_if(richieste->cbegin(), richieste->cend(), [](const Chiamata& c) {
        return c.codice == 10;
    })); }
    // Joins the indexes of the enabled buttons, so that one comparison covers the whole array:
    // "0;1;2;3" when all four are on, an empty string when none is.
    static QString pulsanti(const FrmProtoManuale& f)
    {
        QStringList out;
        for (int i = 0; i < f.btnTB.count(); ++i)
            if (f.btnTB(i)->isEnabled())
                out << QString::number(i);
        return out.join(u';');
    }
};

TEST_F(ProtoManuale, OpensIdleAndNuovoTakesTheServerClockAndTheOperatorsOffice)
{
    auto& f = apri();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Recupero Protocolli da Registro Manuale"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_FALSE(f.FrP2->isEnabled());
    EXPECT_EQ(pulsanti(f), QString());

    premi(f, QStringLiteral("NUOVO"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    EXPECT_TRUE(f.NuovaRegistrazione);
    // The date has to come from the server: in the next test, where SELECT NOW is refused, this
    // same field stays empty.
    EXPECT_EQ(f.DataProtocollo->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f.DataRegistrazione->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("PROT"));
    EXPECT_FALSE(f.DescSedeRic->caption().isEmpty());
    EXPECT_EQ(f.CodUfficio->text(), QStringLiteral("UPROT"));
    EXPECT_FALSE(f.DescUfficio->caption().isEmpty());
    // Abilitazioni "0": neither type chosen yet.
    EXPECT_FALSE(f.OptTipoProtocollo(0)->value());
    EXPECT_FALSE(f.OptTipoProtocollo(1)->value());
    // With neither type selected the caption already has the outgoing wording; choosing incoming,
    // index 0, turns it into "Mittente" further down.
    EXPECT_EQ(f.CmdMitt->caption(), QStringLiteral("Destinatario"));

    // Outgoing empties the sender's reference; incoming again does not bring it back.
    f.OptTipoProtocollo(0)->setValue(true);
    // The reference needs some content before the switch to outgoing, otherwise finding it empty
    // afterwards would prove nothing.
    f.Text1->setText(QStringLiteral("12/A"));
    f.OptTipoProtocollo(1)->setValue(true);
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_EQ(f.btnTB(2)->caption(), QStringLiteral("Trasmetti"));
    f.OptTipoProtocollo(0)->setValue(true);
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_EQ(f.CmdMitt->caption(), QStringLiteral("Mittente"));

    // The identifier takes capitals as typed; digits and the hyphen pass.
    for (const auto& [tasto, atteso] : std::vector<std::pair<int, int>>{{'m', 'M'}, {'7', '7'}, {'-', '-'}, {8, 8}}) {
        // The handler rewrites the key code through its reference, so it needs a variable of its
        // own. Each pair is the key typed and the key expected; 8 is backspace, which must pass or
        // the field could not be corrected.
        int k = tasto;
        f.TxtidReg_KeyPress(k);
        EXPECT_EQ(k, atteso);
    }

    premi(f, QStringLiteral("ANNULLA"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_FALSE(f.NuovaRegistrazione);
    EXPECT_FALSE(f.FrP2->isEnabled());
}

// The `rifiuta` hook picks the request to fail by its text, found one place after the lower bound
// of the parameters. Only requests beginning with SELECT NOW are refused, so the window itself
// opens normally.
TEST_F(ProtoManuale, WithoutTheServerClockNuovoKeepsTheKeysAndSaysSo)
{
    auto& f = apri();
    *rifiuta = [](int, const Variant& p) { return p.isArray() && p.at(p.lbound() + 1).text().startsWith("SELECT NOW"); };
    premi(f, QStringLiteral("NUOVO"));
    EXPECT_TRUE(messaggi().contains(QStringLiteral(
        "Contattare il sistemista! Impossibile interagire con il server per l'acquisizione della data ed ora "
        "dell'operazione.")));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_TRUE(f.DataProtocollo->text().isEmpty());
    // The flag is already raised when the clock is asked, so it is true here although REGISTRA is
    // not offered. The keys, not the flag, tell that no entry can be saved yet.
    EXPECT_TRUE(f.NuovaRegistrazione);
}

TEST_F(ProtoManuale, InstallationLabelsAndLevelSixRouting)
{
    // Both settings must be in place before `apri()`, because labels and locks are checked on the
    // window as it opens.
    core::gParametri.CodiceASL = QStringLiteral("391");
    core::gOperatore.Livello = 6;
    auto& f = apri();
    EXPECT_EQ(f.Label(9)->caption(), QStringLiteral("Unità Operativa"));
    EXPECT_EQ(f.Label(10)->caption(), QStringLiteral("Ufficio"));
    // `Label10` is a control of its own, not element 10 of the `Label` array checked above, and it
    // carries a different, shortened wording.
    EXPECT_EQ(f.Label10->caption(), QStringLiteral("U. Operativa"));
    EXPECT_TRUE(f.CodSedeRic->isReadOnly());
    EXPECT_TRUE(f.CodUfficio->isReadOnly());
    premi(f, QStringLiteral("NUOVO"));
    // The clearing unlocks the office until the next activation.
    EXPECT_FALSE(f.CodUfficio->isReadOnly());
    EXPECT_TRUE(f.CodSedeRic->isReadOnly());
}

TEST_F(ProtoManuale, ATranscriptionEndToEndThenReSavedOnItsOwnEntry)
{
    auto& f = apri();
    compila(f, QStringLiteral("7"), QStringLiteral("DOMANDA DI RIMBORSO SPESE DI VIAGGIO"));
    EXPECT_EQ(pulsanti(f), QString());
    // No attachments or scan under an empty number.
    f.btnTB_Click(1);
    // The handlers are called directly, past the disabled buttons, so this tests the guard inside
    // them: no dialog may open while the protocol number is empty.
    f.btnTB_Click(3);
    EXPECT_TRUE(test::scriptedUi().modals().empty());

    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList());
    const QString numero = f.txtNumeroProtocollo->text();
    // Four digits of year and seven of sequence, as in 20250020874. The test stops here on a wrong
    // length because the number goes into the queries below.
    ASSERT_EQ(numero.size(), 11);
    EXPECT_TRUE(numero.startsWith(QStringLiteral("2025")));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
    // REGISTRA stays available next to NUOVO, since the stored registration remains open in the
    // window and can be saved again.
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO", "REGISTRA", "ANNULLA"}));
    EXPECT_EQ(pulsanti(f), QStringLiteral("0;1;2;3"));
    EXPECT_FALSE(f.NuovaRegistrazione);
    EXPECT_TRUE(f.RegistrazioneModificabile);
    EXPECT_TRUE(f.DestinatariModificabili);
    // Year and number identify the paper entry, so they lock once it is stored; the other fields
    // can still be changed and re-saved.
    EXPECT_TRUE(f.TxtNProtoEme->isReadOnly());
    EXPECT_TRUE(f.TxtAnno->isReadOnly());
    // One read covers four columns joined by slashes: the register, the entry with its date, the
    // type (E, incoming) and the correspondent 3. The bar and the slashes inside the date belong
    // to the stored entry.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_RegistroTemporaneo || '/' || Tab_ProtocolloTemporaneo || '/' || "
                                   "Tab_TipoProtocollo || '/' || Tab_Intestatario FROM Tab_Protocollo WHERE "
                                   "Tab_NumeroProtocollo='")
                    + numero + QStringLiteral("'")),
              QStringLiteral("2025CCART001/0000007|05/06/2025/E/3"));
    EXPECT_EQ(registrazioni(), 1);
    // The first parameter tells the two kinds of save apart: "A" for a new registration, "R" for
    // the re-save further down.
    const Chiamata& a = richieste->back();
    EXPECT_EQ(a.parametri.at(a.parametri.lbound()).text(), QStringLiteral("A"));

    const QString foto = qEnvironmentVariableIsEmpty("VELMO_SCREENSHOT_DIR")
        ? dir.file(QStringLiteral("frmprotomanuale.png"))
        : qEnvironmentVariable("VELMO_SCREENSHOT_DIR") + QStringLiteral("/frmprotomanuale.png");
    ASSERT_TRUE(ui::saveScreenshot(f, foto));
    EXPECT_GT(QFileInfo(foto).size(), 0);

    // Re-save: the annotations change, the entry stays.
    f.Annotazioni->setText(QStringLiteral("Originale agli atti"));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList());
    EXPECT_EQ(richieste->back().parametri.at(0).text(), QStringLiteral("R"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Annotazioni FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='") + numero
                    + QStringLiteral("'")),
              QStringLiteral("Originale agli atti"));
    // One row and an unchanged number together show that the "R" save updated the registration
    // instead of adding another.
    EXPECT_EQ(trascrizioni(QStringLiteral("7")), 1);
    EXPECT_EQ(f.txtNumeroProtocollo->text(), numero);
}

TEST_F(ProtoManuale, AReSaveCannotMoveTheRegistrationOntoAnEntryAlreadyTranscribed)
{
    auto& f = apri();
    compila(f, QStringLiteral("7"), QStringLiteral("DOMANDA DI RIMBORSO"));
    premi(f, QStringLiteral("REGISTRA"));
    const QString numero = f.txtNumeroProtocollo->text();
    ASSERT_FALSE(numero.isEmpty());
    compila(f, QStringLiteral("8"), QStringLiteral("ALTRA DOMANDA"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_EQ(trascrizioni(QStringLiteral("8")), 1);
    // Drops the messages of the two saves above, so that the exact comparison below sees the
    // refusal alone.
    test::resetScriptedUi();

    // The second registration's entry is locked; were it changed to the first one's
    // entry anyway, the re-save is refused and nothing is sent.
    EXPECT_TRUE(f.TxtNProtoEme->isReadOnly());
    // The two successful saves are already counted, so the refusal is measured against this figure
    // and not against zero.
    const int inviate = registrazioni();
    // Read-only stops typing but not `setText`, which is how the test gets past the lock and
    // reaches the check behind it.
    f.TxtNProtoEme->setText(QStringLiteral("7"));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("IL protocollo specificato è già stato inserito in archivio.")});
    EXPECT_EQ(registrazioni(), inviate);
    EXPECT_EQ(trascrizioni(QStringLiteral("7")), 1);
    EXPECT_EQ(trascrizioni(QStringLiteral("8")), 1);
}

TEST_F(ProtoManuale, TheDemoEntryTranscribedBeforeIsRefused)
{
    auto& f = apri();
    // The row differs from what `compila` enters in type (U, not E), entry date (27/05/2025, not
    // 05/06/2025) and subject. The refusal therefore rests on the register and the entry number
    // alone.
    esegui(QStringLiteral(
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, "
        "Tab_Oggetto, Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo) VALUES ('001', 'U', "
        "'20250020874', '2025-06-02 00:00:00', 'X', '2025CCART001', '0000004|27/05/2025', 'A')"));
    compila(f, QStringLiteral("4"), QStringLiteral("ALTRO OGGETTO"));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("IL protocollo specificato è già stato inserito in archivio.")});
    EXPECT_EQ(registrazioni(), 0);
    EXPECT_TRUE(f.NuovaRegistrazione);
}

TEST_F(ProtoManuale, ARetryAfterALostAnswerRegistersTheEntryOnce)
{
    // The server writes the registration, then the answer never reaches the window.
    const QString perso = QStringLiteral("Test.ProtocolloPerso");
    // The factory exists only as long as this object. The real server is held by the lambda, so it
    // lives as long as the wrapper made around it.
    automation::ScopedFactory fabbrica{perso, [] {
        auto reale = std::make_shared<servers::protocollo::ServerProtocollo>();
        return std::make_shared<automation::FunctionObject>([reale](const Variant& codice, Variant& p) -> Variant {
            // The order matters: the real server writes the row first and the error is thrown
            // afterwards. Thrown first, it would test a request that never arrived.
            reale->Elabora(codice, p);
            throw RuntimeError(-2147023170, QStringLiteral("La chiamata di procedura remota non è riuscita."));
        });
    }};
    core::gSrvProtocollo.ProgID = perso;
    auto& f = apri();
    compila(f, QStringLiteral("9"), QStringLiteral("SEGNALAZIONE"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().at(0).startsWith(QStringLiteral("Server Ole, Errore in Registrazione Protocollo -2147023170")));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
    // The window still takes the registration for a new one without a number, while the register
    // already holds it. The retry has to cope with exactly this disagreement.
    EXPECT_TRUE(f.NuovaRegistrazione);
    EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
    EXPECT_EQ(trascrizioni(QStringLiteral("9")), 1);

    // The operator tries again: the entry is found in the register, nothing is sent.
    test::resetScriptedUi();
    // The fixture's server is put back, so a retry that got past the look-up would succeed and be
    // counted.
    core::gSrvProtocollo.ProgID = progIdProtocollo;
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("IL protocollo specificato è già stato inserito in archivio.")});
    // The first save went to the substitute and was not recorded, so zero means that the retry
    // sent nothing.
    EXPECT_EQ(registrazioni(), 0);
    EXPECT_EQ(trascrizioni(QStringLiteral("9")), 1);

    // When the register cannot be asked, the save waits rather than risk a second one.
    test::resetScriptedUi();
    *rifiuta = [](int, const Variant& p) {
        // The column name singles out the duplicate look-up; the other requests go on being
        // answered.
        return p.isArray() && p.at(p.lbound() + 1).text().contains(QStringLiteral("Tab_RegistroTemporaneo"));
    };
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().contains(MsgVerificaNonRiuscita));
    EXPECT_EQ(registrazioni(), 0);
    EXPECT_EQ(trascrizioni(QStringLiteral("9")), 1);
}

TEST_F(ProtoManuale, TheServersRefusalIsShownAndTheEntryKept)
{
    auto& f = apri();
    compila(f, QStringLiteral("11"), QStringLiteral("ISTANZA"));
    *sostituta = [] { return Variant::list({QStringLiteral("991"), QStringLiteral("Protocollo già registrato")}); };
    // The substituted answer carries 991 and a text. The text is shown as it stands, without the
    // "Server Ole" prefix that a failed call gets.
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Protocollo già registrato")});
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
    EXPECT_TRUE(f.NuovaRegistrazione);
    EXPECT_EQ(f.TxtNProtoEme->text(), QStringLiteral("11"));
    // Unlike after a successful save, the entry stays open, so the operator can correct the number
    // and try again.
    EXPECT_FALSE(f.TxtNProtoEme->isReadOnly());
}

TEST_F(ProtoManuale, WhenTheCheckCannotSeeTheFirstTranscriptionTheServerRefusesTheSecond)
{
    // Two workstations check the same entry at once: the duplicate look-up finds nothing
    // for the second, whose save reaches the protocol server.
    const QString cieco = QStringLiteral("Test.GeneraleCieco");
    automation::ScopedFactory fabbrica{cieco, [] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        // Only the look-up that names Tab_RegistroTemporaneo is answered as "no rows"; everything
        // else goes to the real server, so NUOVO still gets its clock and its descriptions.
        return std::make_shared<automation::FunctionObject>([reale](const Variant& codice, Variant& p) -> Variant {
            if (p.isArray() && p.at(p.lbound() + 1).text().contains(QStringLiteral("Tab_RegistroTemporaneo")))
                return Variant::list({Variant::lng(1), QStringLiteral("EOF")});
            return reale->Elabora(codice, p);
        });
    }};
    auto& f = apri();
    compila(f, QStringLiteral("7"), QStringLiteral("PRIMA TRASCRIZIONE"));
    premi(f, QStringLiteral("REGISTRA"));
    const QString primo = f.txtNumeroProtocollo->text();
    ASSERT_EQ(primo.size(), 11);

    // Switched only after the first transcription is stored, so that the second save alone works
    // with the blind look-up.
    core::gSrvGenerale.ProgID = cieco;
    compila(f, QStringLiteral("7"), QStringLiteral("SECONDA TRASCRIZIONE"));
    test::resetScriptedUi();
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_EQ(messaggi().size(), 1);
    // The refusal quotes the number already given to the entry, so the operator can find the first
    // transcription.
    EXPECT_TRUE(messaggi().at(0).contains(primo));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
    EXPECT_TRUE(f.NuovaRegistrazione);
    EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
    EXPECT_EQ(trascrizioni(QStringLiteral("7")), 1);
}

} // namespace test_frmprotomanuale
