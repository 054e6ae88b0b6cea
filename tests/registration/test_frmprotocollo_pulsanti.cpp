#include "protocollo_fixture.h"

#include "core/records.h"
#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"
#include "registration/frmprotocollo.h"
#include "support/pseudoterminal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>

namespace velmo::registration {
namespace test_frmprotocollo_pulsanti {

using test::scriptedUi;

// What a form of a later subsystem was given when it was shown.
struct Aperta {
    QString nome;
    QString caption;
    QPoint posizione;
    std::map<QString, QString> valori; // public values and text boxes by name
};

// Returns a reference to one static list, so a snapshot outlives the form it was taken from and
// can be read after the click has returned. Clearing the list or adding to it invalidates
// references to its elements.
std::vector<Aperta>& aperte()
{
    static std::vector<Aperta> a;
    return a;
}

// A stand-in of a form of a later subsystem: the public values its callers set, and text
// boxes by name. When it is shown it records what it was given.
class FormFinta : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString QueryElenco MEMBER QueryElenco)
    Q_PROPERTY(bool RegistrazioneEmergenza MEMBER RegistrazioneEmergenza)
    Q_PROPERTY(QString TipoProtocollo MEMBER TipoProtocollo)
    Q_PROPERTY(QString DipartimentoProt MEMBER DipartimentoProt)
    Q_PROPERTY(QString DescDipartimentoProt MEMBER DescDipartimentoProt)
    Q_PROPERTY(QString UfficioProt MEMBER UfficioProt)
    Q_PROPERTY(QString DescUfficioProt MEMBER DescUfficioProt)
    Q_PROPERTY(QString ComponenteProt MEMBER ComponenteProt)
    Q_PROPERTY(QString DescComponenteProt MEMBER DescComponenteProt)
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)
    Q_PROPERTY(QString ProtocolloPrincipale MEMBER ProtocolloPrincipale)
    Q_PROPERTY(QString TipoPrincipale MEMBER TipoPrincipale)

public:
    // Each name becomes a child QLineEdit with that object name, even where the name suggests a
    // label, as with lblnumprot. The form is the parent and deletes the boxes with itself.
    FormFinta(const QString& nome, const QStringList& caselle) : ui::Form(nome)
    {
        for (const QString& c : caselle)
            (new QLineEdit(this))->setObjectName(c);
    }

    QString QueryElenco;
    // Starts as true, so the "false" expected from the scanner and documents buttons proves that
    // the caller wrote the value.
    bool RegistrazioneEmergenza = true;
    // FormChiamante starts with a marker text instead of an empty string. A caller that clears it
    // can thus be told from one that leaves it alone, which the assignment check with the
    // operator's own office relies on.
    QString TipoProtocollo, DipartimentoProt, DescDipartimentoProt, UfficioProt, DescUfficioProt,
        ComponenteProt, DescComponenteProt, FormChiamante = QStringLiteral("<non impostato>"), ProtocolloPrincipale,
        TipoPrincipale;

protected:
    void showEvent(QShowEvent* e) override
    {
        ui::Form::showEvent(e);
        // The snapshot is taken while the form is being shown, so values a caller sets afterwards
        // are not in it. Every show event adds another entry, which is why the tests can count
        // openings by the size of the list.
        Aperta a{objectName(), caption(), pos(), {}};
        const QMetaObject* m = metaObject();
        // Starting at propertyOffset skips what is inherited from QWidget and ui::Form and leaves
        // the twelve properties declared above. The bool is stored as "true" or "false". A new
        // public value needs its own Q_PROPERTY line, or it will be absent from the map.
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i)
            a.valori[QString::fromLatin1(m->property(i).name())] = m->property(i).read(this).toString();
        // Boxes share the map with the properties and are written second, so a box named like a
        // property would replace that property's value.
        for (const QLineEdit* c : findChildren<QLineEdit*>())
            a.valori[c->objectName()] = c->text();
        aperte().push_back(a);
    }
};

// Prepares the recorders on top of the common fixture and undoes that after each test. The form
// registry, the log path and the snapshot list are all global to the process, so whatever is left
// behind would be seen by the next test.
class PulsantiTest : public test::ProtocolloFixture {
protected:
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        // A failed statement is logged.
        core::gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
        // The list is static and would otherwise still hold the openings of an earlier test in the
        // same process.
        aperte().clear();
        const std::vector<std::pair<QString, QStringList>> forme = {
            {"FrmProtPreced", {}},
            {"FrmSCAN", {"TxtEU", "txtAnno", "TxtNumero"}},
            {"FrmVisDocu1", {"txtAnno", "TxtNumero", "TxtEU"}},
            {"frmArchPratica", {"TxtDChiusura", "TxtAPChiusura", "TxtNPChiusura"}},
            {"frmProtAllegati", {"lblnumprot", "TxtForm"}},
            {"FrmAssegna", {"TxtEUI", "TxtProtI", "TxtDataI"}},
            {"FrmStoricoScadenze", {"lblnumprot"}},
            {"FrmEmail", {"CodDest", "TxtOgg", "TxtCorpo", "NProto"}},
            {"FrmCollega", {}},
        };
        // The factory runs long after SetUp has returned, so it holds its own copies of the name
        // and the box list. Capturing by reference would leave it pointing into the destroyed
        // local table.
        for (const auto& [nome, caselle] : forme)
            ui::registerForm(nome, [nome, caselle] { return std::make_unique<FormFinta>(nome, caselle); });
    }

    void TearDown() override
    {
        for (const char* nome : {"FrmProtPreced", "FrmSCAN", "FrmVisDocu1", "frmArchPratica", "frmProtAllegati",
                                    "FrmAssegna", "FrmStoricoScadenze", "FrmEmail", "FrmCollega"})
            ui::registerForm(QString::fromLatin1(nome), nullptr);
        core::gLog.FileLog.clear();
        ProtocolloFixture::TearDown();
    }

    // Opens the form and shows the registration of the given type and number. The scripted
    // interface is reset last, so message checks start from the displayed registration and answers
    // must be queued after this call.
    FrmProtocollo& mostrato(const QString& tipo, const QString& numero)
    {
        FrmProtocollo& f = apri();
        mostra(f, tipo, numero);
        test::resetScriptedUi();
        return f;
    }

    // A name missing from the snapshot gives "<assente>" and not an empty string. A misspelt name
    // therefore fails even where an empty value is expected.
    static QString valore(const Aperta& a, const char* nome)
    {
        const auto it = a.valori.find(QString::fromLatin1(nome));
        return it == a.valori.end() ? QStringLiteral("<assente>") : it->second;
    }

    // Stores a link as two rows, one for each direction. The arguments join type and number with a
    // dash: "E-20250020878" gives "E" from left(1) and "20250020878" from mid(2). The INSERT names
    // no columns, so it depends on their order in the table.
    void collega(const QString& a, const QString& b)
    {
        esegui(QStringLiteral("INSERT INTO Tab_ProtocolliCollegati VALUES ('001', '%1', '%2', '%3', '%4'), "
                              "('001', '%3', '%4', '%1', '%2')")
                   .arg(a.left(1), a.mid(2), b.left(1), b.mid(2)));
    }
    // Counts rows, not links: one call of collega raises the result by 2.
    int collegamenti() { return leggi(QStringLiteral("SELECT COUNT(*) FROM Tab_ProtocolliCollegati")).toInt(); }
};

TEST_F(PulsantiTest, LinkedRegistrationsListedWithoutCancelledOnesAndWithPrivacyMasks)
{
    collega(QStringLiteral("E-20250020878"), QStringLiteral("U-20250020876")); // private
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020875")); // cancelled
    // "S" and "N" are the two values of the operator's privacy right. The right is set before the
    // form is opened, and each pass works on a new form.
    for (const char* diritto : {"S", "N"}) {
        SCOPED_TRACE(diritto);
        core::gOperatore.AbilPrivacy = QString::fromLatin1(diritto);
        FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
        // Leftover text in the detail box shows that opening the panel empties it.
        f.T1->setText(QStringLiteral("resto"));
        f.btnTB_Click(0);
        EXPECT_EQ(f.Label4->caption(), QStringLiteral("Documenti collegati al protocollo N. 20250020878"));
        // Two links were stored, but the one to the cancelled registration is left out, so the
        // remaining one is item 1 with key K1. Item numbers start at 1.
        ASSERT_EQ(f.LWCollegati->listItems().count(), 1);
        EXPECT_EQ(f.LWCollegati->listItems().item(1)->key(), QStringLiteral("K1"));
        // Without the right the subject is replaced by exactly 25 asterisks, whatever its length.
        // Type, number and date stay readable. The CmdDoc test further down feeds the same mask
        // back in.
        const QString oggetto = diritto == QStringLiteral("S")
            ? QStringLiteral("ESITO DELLA VISITA MEDICA DI IDONEITA' AL SERVIZIO")
            : QString(25, QLatin1Char('*'));
        EXPECT_EQ(riga(*f.LWCollegati, 1), QStringLiteral("U|20250020876|02/06/2025|") + oggetto);
        EXPECT_TRUE(f.T1->text().isEmpty());
        EXPECT_EQ(abilitati(), (QStringList{QStringLiteral("ESCI"), QStringLiteral("ANNULLA")}));
        EXPECT_FALSE(f.PicCollegati->isHidden());
        EXPECT_TRUE(f.CmdCancella->isEnabled());
        EXPECT_TRUE(f.CmdNCollega->isEnabled());
        // Closes this pass's form before the next pass opens another one with the other privacy
        // value.
        host.closeAll();
    }
}

TEST_F(PulsantiTest, LinksOfACancelledRegistrationCannotBeChanged)
{
    collega(QStringLiteral("E-20250020875"), QStringLiteral("E-20250020878"));
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020875"));
    f.btnTB_Click(0);
    // Here the cancelled registration is the one shown, not the one linked. Its partner is still
    // listed, and only the two buttons that would change the links are disabled.
    EXPECT_EQ(f.LWCollegati->listItems().count(), 1);
    EXPECT_FALSE(f.CmdCancella->isEnabled());
    EXPECT_FALSE(f.CmdNCollega->isEnabled());
}

TEST_F(PulsantiTest, OtherRegistrationsOfTheCorrespondent)
{
    struct Caso {
        const char* name;
        QString codice;
        QString intestatario; // "" when no form opens
    };
    // The code ends up in the query as a bare number without quotes, so it is reduced to one
    // first: "0003" becomes 3 and "12AB" becomes 12. "000" leaves no usable number and is treated
    // like an empty code.
    const Caso casi[] = {
        {"no correspondent", "", ""},
        {"zeros only", "000", ""},
        {"leading zeros dropped", "0003", "3"},
        {"letters after the digits cut", "12AB", "12"},
    };
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        // One form serves all the cases, so both the messages and the recorded openings are
        // emptied before each click.
        test::resetScriptedUi();
        aperte().clear();
        f.CodiceMitDest->setText(c.codice);
        f.btnTB_Click(1);
        if (c.intestatario.isEmpty()) {
            EXPECT_EQ(scriptedUi().messageTexts(),
                      QStringList{QStringLiteral("Per attivare la funzione di consultazione 'Altri Protocolli' è "
                                                 "necessario aver selezionato un Mittente o destinatario")});
            EXPECT_TRUE(aperte().empty());
            continue;
        }
        ASSERT_EQ(aperte().size(), 1u);
        // The whole statement is compared as text, so a change of column order, blanks or sorting
        // in the form shows up here. Cancelled registrations, state 'C', are excluded and the
        // highest number comes first.
        EXPECT_EQ(valore(aperte()[0], "QueryElenco"),
                  QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                                 "Tab_Oggetto,Tab_SoggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='001' and "
                                 "Tab_Intestatario =")
                      + c.intestatario
                      + QStringLiteral(" and Tab_Protocollo.Tab_statoprotocollo<>'C' ORDER BY Tab_NumeroProtocollo DESC"));
    }
}

TEST_F(PulsantiTest, IterButtonShowsAndHidesTheList)
{
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020879"));
    // Forces a known starting state, so the first click has to show the list and the second has to
    // hide it.
    f.lswIter->setVisible(false);
    f.btnTB_Click(2);
    // isHidden reads the widget's own flag. isVisible would also depend on whether its parents are
    // on screen.
    EXPECT_FALSE(f.lswIter->isHidden());
    EXPECT_GT(f.lswIter->listItems().count(), 0);
    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden());
}

TEST_F(PulsantiTest, StampReachesTheSerialDeviceWithTheSequenceOnly)
{
    // The slave end of the pseudo terminal takes the place of the serial port, and the test reads
    // from the other end what the form wrote.
    test::PseudoTerminal pty;
    core::gConfig.PortaCom = pty.slavePath();
    // Mixed case and blanks at both ends are deliberate input: the stamp must come out trimmed and
    // in capitals.
    core::gSessione.DenominazioneEnte = QStringLiteral("  Azienda Sanitaria Locale di Valdoria ");
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    f.btnTB_Click(3);
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
    // The first four digits, the year, are dropped from the number, so 20250020878 is stamped as
    // 0020878. The closing carriage return is part of the stamp and also ends the read.
    EXPECT_EQ(pty.readUntil("\r"), QByteArray("AZIENDA SANITARIA LOCALE DI VALDORIA - PROTOCOLLO N. 0020878 DEL 03/06/2025\r"));
}

TEST_F(PulsantiTest, StampWithoutAPortGoesToTheFatalErrorDialog)
{
    core::gConfig.PortaCom.clear();
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    // The failure is reported in a dialog with Abort, Retry and Ignore, so an answer has to be
    // waiting before the click. Abort ends the attempt, which leaves exactly one message to check.
    scriptedUi().queueAnswer(ui::Answer::Abort);
    f.btnTB_Click(3);
    ASSERT_EQ(scriptedUi().messages().size(), 1u);
    EXPECT_EQ(scriptedUi().messages()[0].buttons, ui::Buttons::AbortRetryIgnore);
    EXPECT_TRUE(scriptedUi().messages()[0].text.contains(QStringLiteral("8002")));
    EXPECT_TRUE(scriptedUi().messages()[0].text.contains(QStringLiteral("btnTB_Click")));
}

TEST_F(PulsantiTest, FormsOfLaterSubsystemsGetTheRegistrationShown)
{
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    // The department equals the one the registration belongs to, but the office differs from
    // UPROT. That difference alone makes the assignment form receive an origin.
    core::gOperatore.Ufficio = QStringLiteral("ALTRO");
    struct Caso {
        const char* name;
        // Position of the button in the bar. Button 6, the e-mail, is missing from the table
        // because it has its own test with server settings.
        int indice;
        const char* forma;
        std::vector<std::pair<const char*, QString>> attesi;
    };
    // Some forms take the number in two parts, others whole: 20250020878 is given as "2025" and
    // "0020878" to the scanner, documents and closure forms, and undivided to attachments,
    // assignment and deadline history.
    const Caso casi[] = {
        {"scanner", 4, "FrmSCAN",
         {{"RegistrazioneEmergenza", "false"}, {"TxtEU", "E"}, {"txtAnno", "2025"}, {"TxtNumero", "0020878"}}},
        {"documents", 5, "FrmVisDocu1",
         {{"RegistrazioneEmergenza", "false"}, {"txtAnno", "2025"},
          {"TxtNumero", "0020878"}, {"TxtEU", "E"}}},
        {"practice closure", 7, "frmArchPratica",
         {{"TxtDChiusura", "03/06/2025"}, {"TxtAPChiusura", "2025"}, {"TxtNPChiusura", "0020878"}}},
        {"attachments", 8, "frmProtAllegati", {{"lblnumprot", "20250020878"}, {"TxtForm", "FRMPROTO"}}},
        {"assignment from another office", 9, "FrmAssegna",
         {{"TxtEUI", "E"}, {"TxtProtI", "20250020878"}, {"TxtDataI", "03/06/2025"}, {"DipartimentoProt", "PROT"},
          {"UfficioProt", "UPROT"}, {"DescUfficioProt", "Ufficio Protocollo"}, {"FormChiamante", "PROTO"}}},
        {"deadline history", 10, "FrmStoricoScadenze", {{"lblnumprot", "20250020878"}}},
    };
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        aperte().clear();
        f.btnTB_Click(c.indice);
        // Asserts before the list is indexed, because a button that opens nothing leaves it empty.
        ASSERT_EQ(aperte().size(), 1u);
        EXPECT_EQ(aperte()[0].nome, QString::fromLatin1(c.forma));
        for (const auto& [nome, atteso] : c.attesi)
            EXPECT_EQ(valore(aperte()[0], nome), atteso) << nome;
    }
    // The messages are not reset inside the loop, so this covers all six buttons at once.
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

TEST_F(PulsantiTest, FormDetailsOfTheButtonBar)
{
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    f.btnTB_Click(5);
    // back() picks the latest opening, since this test lets the snapshots pile up over several
    // clicks.
    EXPECT_EQ(aperte().back().caption,
              QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo 20250020878"));
    f.btnTB_Click(8);
    // The position is defined in twips, 100 from the left and 100 from the top, and converted here
    // in the same way, so the check does not depend on the screen's resolution.
    EXPECT_EQ(aperte().back().posizione, QPoint(ui::twipsToPixels(100), ui::twipsToPixels(100)));

    // The operator's own department and office: the assignment gets no origin.
    core::gOperatore.Dipartimento = f.CodSedeRic->text();
    // Operator values are changed after the registration is on screen, so the handler must read
    // them at the click. Both department and office now equal those in the form.
    core::gOperatore.Ufficio = f.CodUfficio->text();
    f.btnTB_Click(9);
    EXPECT_EQ(valore(aperte().back(), "DipartimentoProt"), QString());
    EXPECT_EQ(valore(aperte().back(), "FormChiamante"), QString());

    // The installation without scanning only puts the toolbar back.
    aperte().clear();
    core::gParametri.CodiceASL = QStringLiteral("KT3");
    f.btnTB_Click(4);
    EXPECT_TRUE(aperte().empty());
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

TEST_F(PulsantiTest, CaptionsAndToolTipsOfTheButtons)
{
    FrmProtocollo& f = apri();
    const QString iter = QStringLiteral("Iter del Documento all'interno dell'Ente");
    // Captions are compared exactly, including the double blank and the trailing blank in "Evadi
    // Pratica ". The order of the rows is the button index used in the other tests.
    const std::pair<QString, QString> barra[] = {
        {"Protocolli Collegati", "Protocolli collegati al protocollo principale"},
        {"Altri protocolli", "Altri Documenti del Mittente/Destinatario"},
        {"Iter", iter},
        {"Segnatura", "stampa numero di protocollo sul documento"},
        {"Scanner", "Acquisizione documenti"},
        {"Docum.", ""},
        {"E-Mail", "Invio messaggio di protocollazione in posta elettronica"},
        {"Evadi  Pratica ", "Archivia documento collegato al protocollo in esame"},
        {"Allegati", ""},
        {"Assegna", "Trasmissione della corrispondenza agli uffici interessati"},
        {"Storico Scadenze", iter},
    };
    // The loop below indexes the table by the number of buttons, so a mismatch has to stop the
    // test here, before it reads past the end.
    ASSERT_EQ(f.btnTB.count(), static_cast<int>(std::size(barra)));
    for (int i = 0; i < f.btnTB.count(); ++i) {
        EXPECT_EQ(f.btnTB(i)->caption(), barra[i].first) << i;
        EXPECT_EQ(f.btnTB(i)->toolTip(), barra[i].second) << i;
    }

    const std::tuple<ui::CommandButton*, QString, QString> laterali[] = {
        {f.CmdMitt, "Mittente", "Inserisci nuovo Mittente/Destinatario"},
        {f.Command2, "Oggetto", "Ricerca oggetto ricorrente"},
        {f.CmdAltri, "Altri Destinatari ", ""},
        {f.Command3, "Richiama dati ultimo protocollo", ""},
        {f.CmdNCollega, "Collega ulteriore protocollo", ""},
        {f.CmdCancella, "Cancella Protocollo", ""},
        {f.CmdDoc, "Visualizza documento scannerizzato", ""},
        {f.CmdEsci, "Esci", ""},
        {f.Command1, "Chiudi", ""},
        {f.Esci(0), "Esci", ""},
        {f.Command4, "Stampa Elenco", ""},
    };
    for (const auto& [b, didascalia, suggerimento] : laterali) {
        EXPECT_EQ(b->caption(), didascalia);
        EXPECT_EQ(b->toolTip(), suggerimento) << didascalia.toStdString();
    }
    EXPECT_EQ(f.lswIter->toolTip(), QStringLiteral("Iter del Protocollo selezionato"));
}

TEST_F(PulsantiTest, ClosureAndAssignmentNeedANumber)
{
    FrmProtocollo& f = apri();
    test::resetScriptedUi();
    // With no registration shown, closure and assignment return silently: neither a form nor a
    // message appears.
    for (int i : {7, 9})
        f.btnTB_Click(i);
    EXPECT_TRUE(aperte().empty());
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

TEST_F(PulsantiTest, FormNotBuiltYetAnswersWithItsName)
{
    ui::registerForm(QStringLiteral("frmArchPratica"), nullptr);
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    f.btnTB_Click(7);
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{QStringLiteral("frmArchPratica non ancora disponibile")});
}

TEST_F(PulsantiTest, NoticeEmail)
{
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020879"));
    f.btnTB_Click(6);
    // With neither mail server configured the button stops at this message and opens no form. The
    // text contains a bare carriage return, which must be kept for the comparison to match.
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Contattare l'esperto della procedura!!! \rLa funzione di invio della Posta non "
                                         "può essere utilizzata in quanto il sistema non è correttamente configurato.")});
    EXPECT_TRUE(aperte().empty());

    // The incoming mail server alone is enough.
    test::resetScriptedUi();
    core::gSessione.ServerPOP = QStringLiteral("pop.valdoria.invalid");
    f.btnTB_Click(6);
    ASSERT_EQ(aperte().size(), 1u);
    const Aperta& e = aperte()[0];
    // The notice goes to the office in the form, not to the correspondent.
    EXPECT_EQ(valore(e, "CodDest"), f.CodUfficio->text());
    // Subject and body write the number with a dash after the year, 20250020879 as 2025-0020879,
    // while NProto passes it undivided. The two blanks before the date belong to the text.
    EXPECT_EQ(valore(e, "TxtOgg"), QStringLiteral("Notifica Ricezione documento prot. N. 2025-0020879  del 04/06/2025"));
    EXPECT_EQ(valore(e, "NProto"), QStringLiteral("20250020879"));
    EXPECT_EQ(valore(e, "TipoProtocollo"), QStringLiteral("E"));
    const QString corpo = valore(e, "TxtCorpo");
    // Only the start, the reference line and the end of the body are fixed; the lines between them
    // may change without failing the test.
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("PROTOCOLLO N. 2025-0020879  DEL 04/06/2025\r\n\r\n")));
    // The reference number as stored, with its trailing blank.
    EXPECT_TRUE(corpo.contains(QStringLiteral("RIF. MITTENTE:  Prot. N. 118/2025  del 30/05/2025\r\n")));
    EXPECT_TRUE(corpo.endsWith(QStringLiteral("OGGETTO:                 FATTURA N. 118/2025 PER LA FORNITURA DI "
                                              "MATERIALE DI MEDICAZIONE")));
}

// ---------------------------------------------------------------- side buttons

TEST_F(PulsantiTest, DeletingALinkRemovesBothDirections)
{
    // Adds two rows, one for each direction. Both have to go when the link is deleted.
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020881"));
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    f.btnTB_Click(0);
    f.CmdCancella_Click();
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Per poter cancellare un collegamento bisogna prima averlo selezionato dalla lista.")});

    // The two boxes hold the type and number of the selected link, and the delete button works
    // from them. Filling them by hand replaces a click in the list; while they are empty, as
    // above, the button only asks for a selection.
    f.T0->setText(QStringLiteral("E"));
    f.T1->setText(QStringLiteral("20250020881"));
    test::resetScriptedUi();
    scriptedUi().queueAnswer(ui::Answer::No);
    f.CmdCancella_Click();
    ASSERT_EQ(scriptedUi().messages().size(), 1u);
    EXPECT_EQ(scriptedUi().messages()[0].text, QStringLiteral("CONFERMI LA CANCELLAZIONE DEL collegamento selezionato?"));
    EXPECT_EQ(scriptedUi().messages()[0].icon, ui::Icon::Critical);
    // Counting just before the confirmed deletion makes the check independent of other links in
    // the table: exactly the two rows of this link must disappear.
    const int prima = collegamenti();

    scriptedUi().queueAnswer(ui::Answer::Yes);
    f.CmdCancella_Click();
    EXPECT_EQ(collegamenti(), prima - 2);
    // Looks for either number on either side, so a row surviving in one direction would be found.
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM Tab_ProtocolliCollegati WHERE Tab_NumeroProtocollo IN "
                                   "('20250020878', '20250020881') AND Tab_NumeroProtocolloC IN ('20250020878', "
                                   "'20250020881')")),
              QStringLiteral("0"));
    EXPECT_EQ(f.LWCollegati->listItems().count(), 0) << "the list is read again";
}

TEST_F(PulsantiTest, ALinkIsNeverLeftHalfDeleted)
{
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020881"));
    // The row from the other side cannot be deleted.
    esegui(QStringLiteral("CREATE TRIGGER blocca BEFORE DELETE ON Tab_ProtocolliCollegati "
                          "WHEN old.Tab_NumeroProtocollo = '20250020881' AND old.Tab_NumeroProtocolloC = '20250020878' "
                          "BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    f.btnTB_Click(0);
    f.T0->setText(QStringLiteral("E"));
    f.T1->setText(QStringLiteral("20250020881"));
    // One direction could be deleted and the trigger aborts the other. In SQLite an ABORT undoes
    // only the statement that raised it, so the count stays the same only if both deletions
    // succeed or fail together.
    const int prima = collegamenti();
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f.CmdCancella_Click();
    ASSERT_FALSE(scriptedUi().messages().empty());
    // The confirmation question comes first, so the failure notice is the last message.
    EXPECT_EQ(scriptedUi().messages().back().text, QStringLiteral("ATTENZIONE ! Errore in cancellazione protocollo collegato"));
    EXPECT_EQ(scriptedUi().messages().back().icon, ui::Icon::Critical);
    EXPECT_EQ(collegamenti(), prima);
    EXPECT_EQ(f.T1->text(), QStringLiteral("20250020881")) << "the list is not rebuilt";
}

TEST_F(PulsantiTest, RecurringSubjectsOfTheDepartmentAndTypeBeginningWithTheText)
{
    struct Caso {
        const char* name;
        QString dipartimento;
        int tipo;
        QString digitato;
        QStringList offerti;
    };
    // Type 0 is incoming, matching the 'E' rows, and type 1 outgoing, matching 'U'. "  rich" finds
    // the subjects beginning with RICHIESTA, so leading blanks and letter case do not count. The
    // text with a quote matches nothing but must still give a valid statement, which the check for
    // no messages confirms.
    const Caso casi[] = {
        {"beginning typed", "PROT", 0, "  rich", {"RICHIESTA DI ACCESSO AGLI ATTI", "RICHIESTA DI RIMBORSO SPESE"}},
        {"nothing typed", "PROT", 0, "",
         {"FATTURA PER FORNITURA DI MATERIALE SANITARIO", "RICHIESTA DI ACCESSO AGLI ATTI", "RICHIESTA DI RIMBORSO SPESE"}},
        {"outgoing", "PROT", 1, "", {"RISPOSTA A RICHIESTA DI ACCESSO AGLI ATTI"}},
        {"another department", "AMM", 0, "", {}},
        {"a quote in the text", "PROT", 0, "L'A", {}},
    };
    // The rows go in unsorted, so the alphabetical order expected above must come from the form.
    // The row of body '002' would match the typed beginning but must not be offered.
    esegui(QStringLiteral("INSERT INTO Tab_OggettiRicorrenti (Tab_ente, Tab_Dipartimento, Tab_EU, Tab_OggettoR) VALUES "
                          "('001', 'PROT', 'E', 'RICHIESTA DI RIMBORSO SPESE'), "
                          "('001', 'PROT', 'E', 'RICHIESTA DI ACCESSO AGLI ATTI'), "
                          "('001', 'PROT', 'E', 'FATTURA PER FORNITURA DI MATERIALE SANITARIO'), "
                          "('001', 'PROT', 'U', 'RISPOSTA A RICHIESTA DI ACCESSO AGLI ATTI'), "
                          "('002', 'PROT', 'E', 'RICHIESTA DI ALTRA AREA')"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        core::gOperatore.Dipartimento = c.dipartimento;
        FrmProtocollo& f = apri();
        f.ELABORATBAR(QStringLiteral("NUOVO"));
        f.OptTipoProtocollo(c.tipo)->setValue(true);
        // Reset after the form is in entry mode and the type is chosen, so only messages from the
        // search are counted.
        test::resetScriptedUi();
        f.Oggetto->setText(c.digitato);
        f.Command2_Click();
        EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
        EXPECT_EQ(righe(*f.ListDecod), c.offerti);
        // The list is shown only when it has something to offer, and then its first row is
        // preselected.
        EXPECT_EQ(f.ListDecod->isHidden(), c.offerti.isEmpty());
        if (!c.offerti.isEmpty()) {
            EXPECT_EQ(f.ListDecod->tag(), QStringLiteral("103"));
            EXPECT_EQ(f.ListDecod->listIndex(), 0);
        }
        host.closeAll();
    }
}

TEST_F(PulsantiTest, RecallBeforeAnySaveEmptiesOnlySubjectAndNotes)
{
    FrmProtocollo& f = apri();
    f.ELABORATBAR(QStringLiteral("NUOVO"));
    f.DataRicezione->setText(QStringLiteral("01/06/2025"));
    f.CodSedeRic->setText(QStringLiteral("AMM"));
    f.Oggetto->setText(QStringLiteral("OGGETTO"));
    f.Annotazioni->setText(QStringLiteral("NOTE"));
    // A classification row already entered must survive, since there is no saved classification to
    // put in its place.
    f.LWClassifica->listItems().add(QString(), QString())->setSubItem(1, QStringLiteral("01 - TITOLO"));
    f.Command3_Click();
    EXPECT_EQ(f.DataRicezione->text(), QStringLiteral("01/06/2025"));
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("AMM"));
    EXPECT_TRUE(f.Oggetto->text().isEmpty());
    EXPECT_TRUE(f.Annotazioni->text().isEmpty());
    EXPECT_EQ(f.LWClassifica->listItems().count(), 1);
}

TEST_F(PulsantiTest, RecallPutsBackTheLastSavedRegistration)
{
    FrmProtocollo& f = apri();
    f.ELABORATBAR(QStringLiteral("NUOVO"));
    // The recall values are kept in the tags of the controls. Those with a code and a description
    // hold both, split at the bar: "AMM|Dipartimento Amministrativo" fills the box with AMM and
    // the caption beside it with the rest.
    f.DataRicezione->setTag(QStringLiteral("02/06/2025"));
    f.CodSedeRic->setTag(QStringLiteral("AMM|Dipartimento Amministrativo"));
    f.CodUfficio->setTag(QStringLiteral("PERS|Gestione del Personale"));
    f.CodTipoDoc->setTag(QStringLiteral("LET|Lettera"));
    // A complete recall value is present here as well, so the empty box checked below shows that
    // the correspondent is left out on purpose and not for lack of data.
    f.CodiceMitDest->setTag(QStringLiteral("1|COMUNE DI VALDORIA"));
    f.Oggetto->setTag(QStringLiteral("RICHIESTA"));
    f.Annotazioni->setTag(QStringLiteral("URGENTE"));
    // The bounds are inclusive: columns 0 to 3 are the four filled below. The row bound is 2
    // although only rows 0 and 1 get values, and the recall must list just those two.
    Variant classifica = Variant::array2(0, 2, 0, 3);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 4; ++i)
            classifica(r, i) = QStringLiteral("R%1C%2").arg(r).arg(i);
    f.ClassificaUltimo = classifica;
    // This old row has to be replaced, not added to: the expected count is 2, not 3.
    f.LWClassifica->listItems().add(QString(), QStringLiteral("vecchia"));
    f.CodOperatore->setText(QStringLiteral("3"));

    f.Command3_Click();
    EXPECT_EQ(f.DataRicezione->text(), QStringLiteral("02/06/2025"));
    EXPECT_EQ(f.CodSedeRic->text(), QStringLiteral("AMM"));
    EXPECT_EQ(f.DescSedeRic->caption(), QStringLiteral("Dipartimento Amministrativo"));
    EXPECT_EQ(f.CodUfficio->text(), QStringLiteral("PERS"));
    EXPECT_EQ(f.DescUfficio->caption(), QStringLiteral("Gestione del Personale"));
    EXPECT_EQ(f.CodTipoDoc->text(), QStringLiteral("LET"));
    EXPECT_EQ(f.DescTipoDoc->caption(), QStringLiteral("Lettera"));
    EXPECT_EQ(f.Oggetto->text(), QStringLiteral("RICHIESTA"));
    EXPECT_EQ(f.Annotazioni->text(), QStringLiteral("URGENTE"));
    EXPECT_TRUE(f.CodiceMitDest->text().isEmpty()) << "the correspondent is not recalled";
    ASSERT_EQ(f.LWClassifica->listItems().count(), 2);
    // List rows count from 1 and array rows from 0, so row 2 shows the R1 values. The leading bar
    // follows the item's own empty text; the four columns are its sub-items.
    EXPECT_EQ(riga(*f.LWClassifica, 2), QStringLiteral("|R1C0|R1C1|R1C2|R1C3"));

    // F1 in the notes puts back their recall value; with none it changes nothing.
    f.Annotazioni->setText(QStringLiteral("altro"));
    int tasto = ui::key::F1;
    f.Annotazioni_KeyDown(tasto, 0);
    EXPECT_EQ(f.Annotazioni->text(), QStringLiteral("URGENTE"));
    f.Annotazioni->setTag(QString());
    f.Annotazioni->setText(QStringLiteral("altro"));
    f.Annotazioni_KeyDown(tasto, 0);
    EXPECT_EQ(f.Annotazioni->text(), QStringLiteral("altro"));
}

TEST_F(PulsantiTest, LinkedDocumentViewedUnlessItsSubjectIsMasked)
{
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    // With no linked registration in the boxes the button does nothing.
    f.CmdDoc_Click();
    EXPECT_TRUE(aperte().empty());

    f.T0->setText(QStringLiteral("U"));
    f.T1->setText(QStringLiteral("20250020876"));
    // The refusal depends on the subject text itself being the 25-asterisk mask that the links
    // list shows to operators without the privacy right.
    f.T5->setText(QString(25, QLatin1Char('*')));
    f.CmdDoc_Click();
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Documento riservato. L'utente non ha le abilitazioni necessarie per consultarlo.")});
    EXPECT_TRUE(aperte().empty());

    f.T5->setText(QStringLiteral("ESITO"));
    f.CmdDoc_Click();
    ASSERT_EQ(aperte().size(), 1u);
    // The viewer gets the number of the linked registration, not of the one on the form, and its
    // type U likewise.
    EXPECT_EQ(aperte()[0].caption, QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo 20250020876"));
    EXPECT_EQ(valore(aperte()[0], "txtAnno"), QStringLiteral("2025"));
    EXPECT_EQ(valore(aperte()[0], "TxtNumero"), QStringLiteral("0020876"));
    EXPECT_EQ(valore(aperte()[0], "TxtEU"), QStringLiteral("U"));
}

TEST_F(PulsantiTest, LeavingTheLinksPanelRestoresTheRegistrationsKeys)
{
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020881"));
    FrmProtocollo& f = mostrato(QStringLiteral("E"), QStringLiteral("20250020878"));
    // Opening the panel reduces the enabled toolbar keys to exit and cancel. The earlier set is
    // remembered here, because leaving the panel must bring back exactly that one.
    const QStringList tasti = abilitati();
    f.btnTB_Click(0);
    f.T1->setText(QStringLiteral("20250020881"));
    f.CmdEsci_Click();
    EXPECT_TRUE(f.PicCollegati->isHidden());
    EXPECT_EQ(f.LWCollegati->listItems().count(), 0);
    EXPECT_TRUE(f.T1->text().isEmpty());
    EXPECT_EQ(abilitati(), tasti);
}

TEST_F(PulsantiTest, NewLinkWindowGetsThePrincipalRegistration)
{
    FrmProtocollo& f = mostrato(QStringLiteral("U"), QStringLiteral("20250020880"));
    f.CmdNCollega_Click();
    ASSERT_EQ(aperte().size(), 1u);
    EXPECT_EQ(valore(aperte()[0], "ProtocolloPrincipale"), QStringLiteral("20250020880"));
    EXPECT_EQ(valore(aperte()[0], "TipoPrincipale"), QStringLiteral("U"));
    EXPECT_EQ(valore(aperte()[0], "FormChiamante"), QStringLiteral("FRMPROTOCOLLO"));
}

TEST_F(PulsantiTest, FurtherRecipientsOpenOnTheRegistrationShown)
{
    // On a form without a registration the button must not open the recipients window.
    FrmProtocollo& vuoto = apri();
    test::resetScriptedUi();
    vuoto.CmdAltri_Click();
    EXPECT_TRUE(scriptedUi().modals().empty());
    host.closeAll();

    FrmProtocollo& f = mostrato(QStringLiteral("U"), QStringLiteral("20250020880"));
    for (const bool modificabile : {true, false}) {
        SCOPED_TRACE(modificabile);
        f.ProtocolloModificabile = modificabile;
        // Held at false in both passes, so the label in the window varies only with
        // ProtocolloModificabile.
        f.ProtocolloUltimo = false;
        QStringList visto;
        // The callback runs while the modal window is open, and its contents are copied out before
        // the click returns. The cast to a reference throws if another kind of window was opened.
        scriptedUi().queueModal([&](QWidget& w) {
            auto& a = dynamic_cast<FrmAltriDest&>(w);
            visto << a.TxtTipoProtocollo->text() << a.txtNumProtocollo->text() << a.TxtDataProtocollo->text()
                  << a.TxtOggetto->text() << a.TxtCodDestP->text() << a.TxtDesDestP->caption() << a.Text1->text();
            for (int i = 1; i <= a.LwAltri->listItems().count(); ++i)
                visto << a.LwAltri->listItems().item(i)->text();
        });
        f.CmdAltri_Click();
        // The final "3" is the text of the only entry in the list of further recipients, so an
        // additional or missing entry also fails the comparison.
        EXPECT_EQ(visto, (QStringList{"U", "20250020880", f.DataProtocollo->text(), f.Oggetto->text(),
                                      f.CodiceMitDest->text(), f.DescMitDest->caption(),
                                      modificabile ? "Modificabile" : "NON Modificabile", "3"}));
    }
}

TEST_F(PulsantiTest, NewCorrespondentIsWrittenIntoTheForm)
{
    // The new correspondent is saved through a server object found by name. A name of its own
    // keeps this registration apart from others, and it has to be in place before the button is
    // pressed.
    core::gSrvProtocollo.ProgID = QStringLiteral("Test.ProtocolloPulsanti");
    servers::registraServerProtocollo(core::gSrvProtocollo.ProgID);
    FrmProtocollo& f = apri();
    f.ELABORATBAR(QStringLiteral("NUOVO"));
    scriptedUi().queueModal([](QWidget& w) {
        auto& m = dynamic_cast<frmMittLight&>(w);
        EXPECT_EQ(m.FormChiamante, QStringLiteral("FrmProtocollo"));
        m.txtNome->setText(QStringLiteral("NERI ADA"));
        m.txtDom->setText(QStringLiteral("VIA PO"));
        m.TxtCivico->setText(QStringLiteral("5"));
        m.TxtCCom->setText(QStringLiteral("L000"));
        // Pressed last, once the fields are filled, because the handler works on what they contain
        // at that moment.
        m.Bottoni_Click(3);
    });
    f.CmdMitt_Click();
    EXPECT_EQ(f.CodiceMitDest->text(), QStringLiteral("25")) << "above the demo's highest identifier";
    // The caption is put together from name, street, number and town. The town was entered only as
    // code L000 and appears here as VALDORIA.
    EXPECT_EQ(f.DescMitDest->caption(), QStringLiteral("NERI ADA - VIA PO, 5 - VALDORIA"));
    // The factory and the global server settings outlast the test, so both are taken back here.
    // The checks above use EXPECT, which lets a failing test still reach these lines.
    automation::unregisterFactory(core::gSrvProtocollo.ProgID);
    core::gSrvProtocollo = {};
}

TEST_F(PulsantiTest, EmptyConsultationListPrintsNothing)
{
    FrmProtocollo& f = apri();
    test::resetScriptedUi();
    // The form has just been opened and no search has filled the consultation list, so the print
    // button must return without a message.
    f.Command4_Click();
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

} // namespace test_frmprotocollo_pulsanti
} // namespace velmo::registration

#include "test_frmprotocollo_pulsanti.moc"
