// The iter desk: the statement of the registrations in charge by level, period and
// filters, the detail with its iter, the buttons by the last movement, and the forms the
// buttons open by name.

#include "incarico_fixture.h"

#include "workflow/frmgestiter.h"
#include "workflow/archivia_regole.h"
#include "workflow/gestiter_regole.h"
#include "core/letture.h"

#include <functional>

using namespace velmo;
using namespace velmo::workflow;

namespace test_frmgestiter {

// Builds the desk's statement from an operator, a filter and a given clock, with no window and no
// database, and looks for the fragments that each setting must add or leave out.
TEST(Scrivania, IstruzionePerLivelloPeriodoEFiltri)
{
    core::DatiOperatore o;
    o.Ente = QStringLiteral("001");
    o.Codice = QStringLiteral("OPER7");
    o.Ufficio = QStringLiteral("RAG");
    o.Dipartimento = QStringLiteral("AMM");
    o.AbilPrivacy = QStringLiteral("S");
    // Passed in instead of read from the system, so the upper bound of an empty period is known
    // beforehand: 20250610093015.
    const QDateTime adesso(QDate(2025, 6, 10), QTime(9, 30, 15));
    FiltroScrivania f;
    f.tipoDoc = QStringLiteral("AAA");
    // The view widens with the level: 6 sees the operator's own movements, 7 adds those of the
    // office, 8 those of the department. From 7 on the two conditions are joined by OR inside
    // brackets, so the rest of the statement still applies to both.
    const struct {
        int livello;
        const char* condizione;
    } livelli[] = {
        {6, " AND Tab_Iter_documento.Tab_codiceOpe='OPER7'"},
        {7, " AND (Tab_Iter_documento.Tab_ufficio='RAG' OR Tab_Iter_documento.Tab_codiceOpe='OPER7') "},
        {8, " AND (Tab_uffici.Tab_dipartimento='AMM' OR Tab_Iter_documento.Tab_codiceOpe='OPER7') "},
    };
    for (const auto& l : livelli) {
        o.Livello = static_cast<int16_t>(l.livello);
        EXPECT_TRUE(istruzioneInCaricoScrivania(o, f, adesso).istruzione.contains(QString::fromLatin1(l.condizione)))
            << l.livello;
    }
    o.Livello = 9;
    IstruzioneScrivania r = istruzioneInCaricoScrivania(o, f, adesso);
    // Empty period: today from midnight up to now, both bounds exclusive.
    EXPECT_TRUE(r.istruzione.contains(QStringLiteral(" AND (Tab_Iter_Documento.Tab_DataSerialeMov>'20250610000000' AND "
                                                     "Tab_Iter_Documento.Tab_DataSerialeMov<'20250610093015')")));
    EXPECT_EQ(r.dalMostrato, QStringLiteral("10/06/2025"));
    // Level 9 gets no condition on the operator. The type is not restricted either, because the
    // filter starts with both incoming and outgoing documents wanted.
    EXPECT_FALSE(r.istruzione.contains(QStringLiteral("codiceOpe")));
    EXPECT_FALSE(r.istruzione.contains(QStringLiteral("Tab_TipoProtocollo='")));
    // An empty privacy right sees no more than "N".
    for (const char* diritto : {"N", ""}) {
        // The right is changed on the same operator, and an empty value must produce the same
        // privacy condition as N.
        o.AbilPrivacy = QString::fromLatin1(diritto);
        EXPECT_TRUE(istruzioneInCaricoScrivania(o, f, adesso).istruzione.contains(QStringLiteral("Tab_SoggPrivacy='N' OR")));
    }
    // With the incoming documents switched off, what remains is the condition on type U.
    f.entrata = false;
    f.dal = QStringLiteral("01/06/2025");
    f.al = QStringLiteral("05/06/2025");
    // Holds an asterisk, an open bracket and an apostrophe together. For the subject the first two
    // are enclosed in brackets to be searched literally, the apostrophe is doubled and the percent
    // sign is left as it is: [a] becomes [[]a]. The correspondent's name is searched with percent
    // signs around it instead of asterisks.
    f.oggetto = QStringLiteral("50% *d'oro* [a]");
    f.mittente = QStringLiteral("D'ANGELO");
    // Year and number form one key, the number padded with zeros to seven digits: 2025 and 879
    // give 20250000879.
    f.anno = QStringLiteral("2025");
    f.numero = QStringLiteral("879");
    r = istruzioneInCaricoScrivania(o, f, adesso);
    EXPECT_TRUE(r.istruzione.contains(QStringLiteral("Tab_Iter_Documento.Tab_TipoProtocollo='U'")));
    EXPECT_TRUE(r.istruzione.contains(QStringLiteral(">'20250601000000' AND Tab_Iter_Documento.Tab_DataSerialeMov<'20250605235959'")));
    EXPECT_TRUE(r.istruzione.contains(QStringLiteral("Tab_Oggetto LIKE '*50% [*]d''oro[*] [[]a]*'")));
    EXPECT_TRUE(r.istruzione.contains(QStringLiteral("like '%D''ANGELO%'")));
    EXPECT_TRUE(r.istruzione.contains(QStringLiteral("Tab_numeroProtocollo='20250000879'")));

    // Each row breaks one rule and names the field that must receive the focus. An inverted period
    // points to the start date, and a number that is not numeric points to the year.
    const struct {
        const char* dal;
        const char* al;
        const char* anno;
        const char* numero;
        QString messaggio;
        IstruzioneScrivania::Campo fuoco;
    } rifiuti[] = {
        {"31/02/2025", "", "", "", MsgDataCorretta, IstruzioneScrivania::Dal},
        {"", "x", "", "", MsgDataCorretta, IstruzioneScrivania::Al},
        {"05/06/2025", "04/06/2025", "", "", MsgFinePrimaInizio, IstruzioneScrivania::Dal},
        {"", "", "2025", "", MsgAnnoENumero, IstruzioneScrivania::Anno},
        {"", "", "2025", "12a", MsgNumerici, IstruzioneScrivania::Anno},
    };
    for (const auto& k : rifiuti) {
        // A new filter for each case, so that nothing is left over from the valid search above or
        // from the previous refusal.
        FiltroScrivania g;
        g.dal = QString::fromLatin1(k.dal);
        g.al = QString::fromLatin1(k.al);
        g.anno = QString::fromLatin1(k.anno);
        g.numero = QString::fromLatin1(k.numero);
        const IstruzioneScrivania e = istruzioneInCaricoScrivania(o, g, adesso);
        // A refusal is recognised by the empty statement; the message and the field tell the
        // caller what to show.
        EXPECT_TRUE(e.istruzione.isEmpty());
        EXPECT_EQ(e.messaggio, k.messaggio);
        EXPECT_EQ(e.fuoco, k.fuoco);
    }
}

// The desk's filter, shared by the iter desk and the closed practices: a subject or a
// correspondent text no column can hold is refused by its field before any read.
TEST(Scrivania, ATextNoColumnCanHoldIsRefusedByItsField)
{
    core::DatiOperatore o;
    o.Ente = QStringLiteral("001");
    o.Codice = QStringLiteral("OPER7");
    o.Livello = 9;
    const QDateTime adesso(QDate(2025, 6, 10), QTime(9, 30, 15));
    FiltroScrivania nulNellOggetto;
    nulNellOggetto.oggetto = QStringLiteral("FATTURA") + QChar(0);
    FiltroScrivania surrogatoNelMittente;
    // 0xD800 is the first half of a surrogate pair; without the second half it is not a valid
    // character.
    surrogatoNelMittente.mittente = QStringLiteral("ROSSI") + QChar(0xD800);
    // The two builders take different arguments, one of them also the clock, so lambdas give them
    // the same form and one loop can check both. Here leggi is the loop variable.
    for (const auto& leggi : {std::function<IstruzioneScrivania(const FiltroScrivania&)>(
                                  [&](const FiltroScrivania& f) { return istruzioneInCaricoScrivania(o, f, adesso); }),
                              std::function<IstruzioneScrivania(const FiltroScrivania&)>(
                                  [&](const FiltroScrivania& f) { return istruzioneArchiviati(o, f); })}) {
        IstruzioneScrivania r = leggi(nulNellOggetto);
        EXPECT_TRUE(r.istruzione.isEmpty());
        EXPECT_EQ(r.messaggio, QStringLiteral("Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare"));
        EXPECT_EQ(r.fuoco, IstruzioneScrivania::Oggetto);
        r = leggi(surrogatoNelMittente);
        EXPECT_TRUE(r.istruzione.isEmpty());
        EXPECT_EQ(r.messaggio, QStringLiteral("Il campo Mittente contiene un carattere incompleto (surrogato isolato), che "
                                              "non si può cercare"));
        EXPECT_EQ(r.fuoco, IstruzioneScrivania::Mittente);
    }
}

// Opens the real desk on the fixture database, with one registration already in charge. The taking
// in charge added by SetUp is what puts 20250020879 on the desk of OPER8, and its serial is the
// last movement expected by the tests below. Forms of other subsystems are replaced by fakes
// registered under the same names.
class GestIter : public test::IncaricoFixture {
protected:
    void SetUp() override
    {
        IncaricoFixture::SetUp();
        // The personnel office took the assignment of 20250020879 in charge on 8 June.
        esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                              "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, "
                              "Tab_InCarico) VALUES ('001', 'E', '20250020879', '20250608100000', 3, 'PERS', 'OPER8', "
                              "'presa', 'S')"));
    }
    FrmGestIter& apriScrivania()
    {
        // Opened by name through the host, as a child window; a null cast ends the test at once.
        auto* f = dynamic_cast<FrmGestIter*>(host.openChild(NomeFrmGestIter));
        if (!f)
            throw std::runtime_error("FrmGestIter not opened");
        return *f;
    }
    // A fake of a form of another subsystem: records its name and texts when shown.
    void finta(const QString& nome)
    {
        ui::registerForm(nome, [this, nome] {
            auto f = std::make_unique<ui::Form>(nome);
            // The boxes bear the names the desk writes to. They are children of the form, so it
            // deletes them, and their creation order is the order in which the recorded texts are
            // listed later.
            for (const char* c : {"TxtEUI", "TxtProtI", "TxtDataI", "TxtTipoProtocollo", "txtNumProtocollo", "TxtdPro",
                                  "UltimoMov", "Text1", "TxtScadAtt", "lblnumprot", "TxtForm"})
                new ui::TextBox(QString::fromLatin1(c), f.get());
            return f;
        });
        aperte_.push_back(nome);
    }
    std::vector<QString> aperte_;
};

TEST_F(GestIter, ElencoDettaglioIterEPulsanti)
{
    operatore(QStringLiteral("OPER8"));
    auto& f = apriScrivania();
    EXPECT_EQ(f.caption(), QStringLiteral("Gestione Iter del Documento"));
    EXPECT_EQ(f.TxtF->text(), QStringLiteral("10/06/2025"));
    ASSERT_EQ(f.lswinCarico->listItems().count(), 1);
    EXPECT_EQ(riga(*f.lswinCarico, 1).section(u'|', 0, 1), QStringLiteral("E|20250020879"));
    // With no line selected the eight buttons and the detail frame are off.
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(f.btnTB(i)->isEnabled()) << i;
    EXPECT_FALSE(f.Frame2->isEnabled());

    // The selection is set first because the handler works on the selected line.
    f.lswinCarico->setSelectedItem(f.lswinCarico->listItems().item(1));
    f.lswinCarico_ItemClick();
    EXPECT_EQ(f.SSTab1->tab(), 1);
    EXPECT_TRUE(f.Frame2->isEnabled());
    EXPECT_EQ(f.txtProt->text(), QStringLiteral("20250020879"));
    EXPECT_EQ(f.StatoProto->text(), QStringLiteral("A T T I V O"));
    EXPECT_EQ(f.Label(6)->caption(), QStringLiteral("Mittente"));
    // PERS received the document as a copy, kind 2, and this label is where the detail says so.
    EXPECT_EQ(f.Label7->caption(), QStringLiteral("Documento in Copia Conoscenza"));
    // The assignment's deadline is set after its recipients.
    EXPECT_EQ(f.txtScadenza->text(), leggi(QStringLiteral("SELECT strftime('%d/%m/%Y', Tab_DataEvasione) FROM "
                                                          "Tab_Iter_Documento WHERE Tab_NumeroProtocollo = '20250020879' "
                                                          "AND Tab_TipoMovimento = 4")));
    // Movement 4 with its two recipients, then the taking in charge.
    ASSERT_EQ(f.lswIter->listItems().count(), 4);
    EXPECT_EQ(f.lswIter->listItems().item(2)->subItem(1), QStringLiteral("                 a:"));
    EXPECT_EQ(f.lswIter->listItems().item(4)->subItem(1), QStringLiteral("Presa in carico"));
    // The newest movement is the one inserted by SetUp, later than the assignment of 4 June. The
    // buttons are decided on this movement, and its serial is passed on to the closing form.
    EXPECT_EQ(f.SerialeUltimoMovimento, QStringLiteral("20250608100000"));
    EXPECT_TRUE(f.btnTB(0)->isEnabled()); // linked to its credit note
    for (int i : {1, 2, 3, 4, 6, 7})
        EXPECT_TRUE(f.btnTB(i)->isEnabled()) << i;

    // A closing movement disables the actions on the practice.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe) VALUES "
                          "('001', 'E', '20250020879', '20250609100000', 5, 'PERS', 'OPER8')"));
    // A second click on the same line reads the movements again and finds the closing one. Buttons
    // 2, 3, 4 and 6 go off, while 7 stays on.
    f.lswinCarico_ItemClick();
    for (int i : {2, 3, 4, 6})
        EXPECT_FALSE(f.btnTB(i)->isEnabled()) << i;
    EXPECT_TRUE(f.btnTB(7)->isEnabled());
}

TEST_F(GestIter, PulsantiApronoLeFormPerNomeENienteSenzaNumero)
{
    operatore(QStringLiteral("OPER8"));
    // Registered before any button is pressed, because the desk looks the forms up by name at that
    // moment.
    for (const char* n : {"FrmTrasmetti", "frmArchivia", "FrmClassifica", "FrmRinviaScad"})
        finta(QString::fromLatin1(n));
    auto& f = apriScrivania();
    f.lswinCarico->setSelectedItem(f.lswinCarico->listItems().item(1));
    f.lswinCarico_ItemClick();
    QStringList viste;
    // Describes a form while it is shown: its name, then the boxes that hold text. Empty boxes are
    // skipped, so the expected strings list just what the desk has filled in.
    const auto registra = [&viste](QWidget& w) {
        QStringList v{w.objectName()};
        for (auto* t : w.findChildren<ui::TextBox*>())
            if (!t->text().isEmpty())
                v << t->objectName() + u'=' + t->text();
        viste << v.join(u'|');
    };
    // Three forms are expected and four handlers are queued: the last one is there to record a
    // form opened by mistake in the second half, where the count must still be 3.
    for (int i = 0; i < 4; ++i)
        test::scriptedUi().queueModal(registra);
    // Button 4 comes last because the desk reloads after the closing form and clears the detail
    // that the other two need.
    f.btnTB_Click(3);
    f.btnTB_Click(7);
    f.btnTB_Click(4);
    EXPECT_EQ(f.SSTab1->tab(), 0); // reloaded and cleared after the closing form
    ASSERT_EQ(viste.size(), 3);
    EXPECT_EQ(viste.at(0), QStringLiteral("FrmClassifica|TxtTipoProtocollo=E|txtNumProtocollo=20250020879|Text1=Modificabile"));
    // Compared up to the date box, whose content is not part of this test.
    EXPECT_TRUE(viste.at(1).startsWith(QStringLiteral("FrmRinviaScad|TxtTipoProtocollo=E|txtNumProtocollo=20250020879|TxtdPro=")));
    EXPECT_TRUE(viste.at(2).endsWith(QStringLiteral("UltimoMov=20250608100000"))) << viste.at(2).toStdString();

    // After "Visualizza" the detail is empty: the buttons keep their state but act on nothing.
    f.CmdVisualizza_Click();
    test::resetScriptedUi();
    // With no number in the detail these four do nothing and say nothing, whereas buttons 0 and 2
    // ask for a selection.
    for (int i : {1, 3, 4, 7})
        f.btnTB_Click(i);
    EXPECT_TRUE(messaggi().isEmpty());
    f.btnTB_Click(0);
    f.btnTB_Click(2);
    EXPECT_EQ(messaggi(), (QStringList{MsgSelezionare, MsgSelezionare}));
    EXPECT_EQ(viste.size(), 3);
}

} // namespace test_frmgestiter
