// FrmCollega: the four code fields (correspondent, document type, department, office),
// their lookups and the pick list. A lookup runs on Enter, on a double click in the code
// box, and when the box is left with a code in it.

#include "maintenance/frmcollega.h"

#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/variant/vb.h"
#include "registration/letture.h"
#include "registration/testisql.h"

namespace velmo::maintenance {

namespace frmcollega_codici {

using namespace velmo::core;

// The operator's area, converted for use between quotes in a statement. It is read from gOperatore
// at each call, so a lookup uses the area current at that moment.
QString area()
{
    return TestoLetterale(gOperatore.Ente);
}

// The beginning of a name or description: "*" and "?" stay the wildcards the operators type.
QString inizio(const QString& testo)
{
    // The closing "*" is not added here: the callers append it, which is what makes the LIKE match
    // the beginning of a name.
    return registration::contenuto(testo);
}

} // namespace frmcollega_codici

using namespace frmcollega_codici;
using registration::leggiRiga;
using registration::leggiRighe;

// Needs ListDecod, the four code boxes and their description labels to exist, since their pointers
// are copied into the registered fields. It must also run before any handler below, because the
// lookups, the Validate methods and the pick list handlers use decod_ without testing it.
void FrmCollega::registraCampiCodice()
{
    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    using C = core::ListaDecodifica::Campo;
    // Over the description label, as wide, ten of its heights tall; not raised, and no
    // row chosen beforehand.
    const auto campo = [](const QString& tag, ui::TextBox* codice, ui::Label* descrizione, core::FormatoRiga f) {
        C c{tag, codice, descrizione, f, 1.0, 10, false, {}};
        c.primaRigaScelta = false;
        return c;
    };
    // The tag is the tie between a field and its lookup: cercaCorrispondente passes "1" to
    // decodifica, and the other three lookups pass "2", "3" and "4". Change a tag here and in its
    // lookup together.
    decod_->registra(campo(QStringLiteral("1"), CodiceMitDest, DescMitDest, {5, 20, true, false}));
    decod_->registra(campo(QStringLiteral("2"), CodTipoDoc, DescTipoDoc, {3, 20, false, false}));
    decod_->registra(campo(QStringLiteral("3"), CodSedeRic, DescSedeRic, {3, 20, false, false}));
    decod_->registra(campo(QStringLiteral("4"), CodUfficio, DescUfficio, {5, 20, false, false}));
}

// The text is tried as a code first. The function given to decodifica is the second attempt, by
// beginning of name, and it reads nothing until decodifica calls it. It captures testo by
// reference, so it must not be kept beyond this call.
void FrmCollega::cercaCorrispondente()
{
    const QString testo = CodiceMitDest->text();
    // The identifier is numeric, so it goes unquoted, and the cast lets nothing but a whole number
    // into the statement. Val reads the leading digits: "125" searches 125, while "ROSSI" gives 0
    // and leaves the match to the name search.
    TestoSQL = QStringLiteral("SELECT tab_identificativo,Tab_denominazione FROM Tab_Rubrica WHERE Tab_EnteRubrica='")
               + area() + QStringLiteral("' and tab_identificativo=")
               + QString::number(static_cast<qint64>(vb::Val(testo)));
    const Variant perCodice = leggiRiga(TestoSQL);
    decod_->decodifica(QStringLiteral("1"), perCodice, [&] {
        TestoSQL = QStringLiteral("SELECT tab_identificativo,Tab_denominazione FROM Tab_Rubrica WHERE Tab_EnteRubrica='")
                   + area() + QStringLiteral("' and tab_denominazione LIKE '") + inizio(testo)
                   + QStringLiteral("*' ORDER BY Tab_Denominazione");
        // Risultato is set here alone: when the code search settles the matter, it keeps the rows
        // of an earlier read. The three lookups below store their code search in it as well.
        return Risultato = leggiRighe(TestoSQL);
    });
}

// Same two attempts as for the correspondent, but the code is compared as text, so "01" and "1"
// are different codes. Document types are not restricted to the operator's area, unlike the other
// three tables.
void FrmCollega::cercaTipoDocumento()
{
    const QString testo = core::TestoLetterale(CodTipoDoc->text());
    TestoSQL = QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice='") + testo
               + QStringLiteral("' ORDER BY Tab_Descrizione");
    Risultato = leggiRighe(TestoSQL);
    decod_->decodifica(QStringLiteral("2"), Risultato, [&] {
        // The pattern starts again from the text of the box, not from testo, which has already
        // been converted for the comparison by equality.
        TestoSQL = QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_descrizione LIKE '")
                   + inizio(CodTipoDoc->text()) + QStringLiteral("*' ORDER BY Tab_Descrizione");
        return Risultato = leggiRighe(TestoSQL);
    });
}

// The shared head stops at WHERE, so both attempts have to add the area condition themselves.
// Without it, departments of other areas would match too.
void FrmCollega::cercaDipartimento()
{
    const QString testa = QStringLiteral("SELECT Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Dipartimenti.Dipa_Denominazione ")
                          + QStringLiteral("From Tab_Dipartimenti WHERE ");
    TestoSQL = testa + QStringLiteral("Tab_Dipartimenti.Dipa_CodDipartimento='") + core::TestoLetterale(CodSedeRic->text())
               + QStringLiteral("' AND Tab_Dipartimenti.Dipa_CodiceEnte='") + area() + QLatin1Char('\'');
    Risultato = leggiRighe(TestoSQL);
    decod_->decodifica(QStringLiteral("3"), Risultato, [&] {
        TestoSQL = testa + QStringLiteral("Tab_Dipartimenti.Dipa_Denominazione LIKE '") + inizio(CodSedeRic->text())
                   + QStringLiteral("*' AND Tab_Dipartimenti.Dipa_CodiceEnte='") + area() + QLatin1Char('\'');
        return Risultato = leggiRighe(TestoSQL);
    });
}

// An office is searched within the department whose code is in CodSedeRic at that moment, so the
// department has to be filled in first. Changing the department does not look up the office again
// here.
void FrmCollega::cercaUfficio()
{
    // The head ends inside an open quote, and both continuations start by closing it. With
    // department "A1" and office "B2" the condition becomes tab_dipartimento='A1' and
    // tab_ufficio='B2'.
    const QString testa = QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE tab_ente='") + area()
                          + QStringLiteral("' and tab_dipartimento='") + core::TestoLetterale(CodSedeRic->text());
    TestoSQL = testa + QStringLiteral("' and tab_ufficio='") + core::TestoLetterale(CodUfficio->text())
               + QStringLiteral("' ORDER BY Tab_Descrizione");
    Risultato = leggiRighe(TestoSQL);
    decod_->decodifica(QStringLiteral("4"), Risultato, [&] {
        TestoSQL = testa + QStringLiteral("' and tab_descrizione LIKE '") + inizio(CodUfficio->text())
                   + QStringLiteral("*' ORDER BY Tab_Descrizione");
        return Risultato = leggiRighe(TestoSQL);
    });
}

// ---------------------------------------------------------------- Enter

void FrmCollega::CodiceMitDest_KeyPress(int& keyAscii)
{
    // The key is changed through the reference before the test for Return, so ordinary letters,
    // which leave at the return below, still go back converted.
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodiceMitDest_KeyPress"));
    p.passo([&] { cercaCorrispondente(); });
}

void FrmCollega::CodTipoDoc_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    p.passo([&] { cercaTipoDocumento(); });
}

void FrmCollega::CodSedeRic_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodSedeRic_KeyPress"));
    p.passo([&] { cercaDipartimento(); });
}

void FrmCollega::CodUfficio_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodUfficio_KeyPress"));
    p.passo([&] { cercaUfficio(); });
}

// ---------------------------------------------------------------- double click: Enter

void FrmCollega::CodiceMitDest_DblClick()
{
    // Unlike leaving the box, a double click does not ask for a code. On an empty box the
    // correspondent is searched as 0, and the name search has just its closing "*" to go on.
    core::Procedura p(objectName(), QStringLiteral("CodiceMitDest_DblClick"));
    p.passo([&] { cercaCorrispondente(); });
}

void FrmCollega::CodTipoDoc_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("CodTipoDoc_DblClick"));
    p.passo([&] { cercaTipoDocumento(); });
}

void FrmCollega::CodSedeRic_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("CodSedeRic_DblClick"));
    p.passo([&] { cercaDipartimento(); });
}

void FrmCollega::CodUfficio_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("CodUfficio_DblClick"));
    p.passo([&] { cercaUfficio(); });
}

// ---------------------------------------------------------------- leaving a code box

void FrmCollega::CodiceMitDest_Validate(bool&)
{
    // The cancel argument is unnamed and untouched in these four Validate methods, so a code that
    // is not found does not hold the focus in the box. An empty box runs no lookup.
    core::Procedura p(objectName(), QStringLiteral("CodiceMitDest_Validate"));
    // Focus taken by the pick list a box opened: its lookup has just run.
    if (!decod_->mostrata() && !vb::Trim(CodiceMitDest->text()).isEmpty())
        p.passo([&] { cercaCorrispondente(); });
}

void FrmCollega::CodTipoDoc_Validate(bool&)
{
    core::Procedura p(objectName(), QStringLiteral("CodTipoDoc_Validate"));
    // Trim serves the test alone: a box of blanks is skipped, but a code with blanks around it
    // reaches the lookup as typed.
    if (!decod_->mostrata() && !vb::Trim(CodTipoDoc->text()).isEmpty())
        p.passo([&] { cercaTipoDocumento(); });
}

void FrmCollega::CodSedeRic_Validate(bool&)
{
    core::Procedura p(objectName(), QStringLiteral("CodSedeRic_Validate"));
    if (!decod_->mostrata() && !vb::Trim(CodSedeRic->text()).isEmpty())
        p.passo([&] { cercaDipartimento(); });
}

void FrmCollega::CodUfficio_Validate(bool&)
{
    core::Procedura p(objectName(), QStringLiteral("CodUfficio_Validate"));
    if (!decod_->mostrata() && !vb::Trim(CodUfficio->text()).isEmpty())
        p.passo([&] { cercaUfficio(); });
}

// ---------------------------------------------------------------- pick list

void FrmCollega::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("listdecod_dblClick"));
    // No tag is passed: decod_ itself keeps track of the field that opened the list, so one set of
    // handlers serves all four.
    p.passo([&] { decod_->scegli(); });
}

void FrmCollega::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("ListDecod_KeyPress"));
    // Enter goes through the double click handler, so both ways of choosing a row stay the same.
    p.passo([&] { ListDecod_DblClick(); });
}

void FrmCollega::ListDecod_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("listdecod_LostFocus"));
    // Losing the focus gives up the pick, again for whichever field opened the list.
    p.passo([&] { decod_->abbandona(); });
}

} // namespace velmo::maintenance
