// The code fields of the registration form: each lookup's outcome (no row, one row,
// several rows into the pick list, with the list's items exact), the pick list's
// choose / leave / Esc handlers, the change cascade, the F1 recall, typed quotes.

#include "protocollo_fixture.h"

#include "core/decodifica.h"

using namespace velmo;
using namespace velmo::core;
using velmo::registration::FrmProtocollo;

namespace {

using Gestore = void (FrmProtocollo::*)(int&);

// Brings a text to exactly n characters: short ones get trailing blanks and long ones are cut,
// because the third argument allows truncation. "Delibera" with 50 becomes 8 letters and 42
// blanks, which is how a pick list row carries its description.
QString pad(const QString& s, int n)
{
    return s.leftJustified(n, u' ', true);
}

// Adds rows that the lookups must leave out or tell apart. Of the new VERDI entries 41 is
// inactive, 42 belongs to area 002 and 43 has a municipality code without a match, so a search for
// VERDI still ends on entry 3 alone. Components 120 and 121 share the prefix 12, and department
// SAN and office PERS become closed.
class CodiciProtocollo : public test::ProtocolloFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the statements below insert into and update
        // tables that must already exist.
        ProtocolloFixture::SetUp();
        esegui(R"sql(
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo)
VALUES (40, '001', 'D''ANGELO LUCA', 'VIA ROMA', '2', 'L001', 1),
       (41, '001', 'VERDI ANNA', 'VIA PO', '9', 'L002', 0),
       (42, '002', 'VERDI CARLO', 'VIA PO', '9', 'L002', 1),
       (43, '001', 'VERDI PAOLO', 'VIA PO', '9', 'XXXX', 1);
INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, Tab_Componente)
VALUES ('001', 'PROT', 'UPROT', 120, 'Neri Ugo'), ('001', 'PROT', 'UPROT', 121, 'Bianchi Eva');
UPDATE Tab_Dipartimenti SET Dipa_Chiuso = 'SI' WHERE Dipa_CodDipartimento = 'SAN';
UPDATE Tab_Uffici SET Tab_Chiuso = 'SI' WHERE Tab_Ufficio = 'PERS';
)sql");
    }
};

// Runs every case through one form. The pointers to members let the same loop drive a different
// box, label and handler each time, and the expected list decides which set of checks applies.
TEST_F(CodiciProtocollo, LookupOutcomes)
{
    // One lookup and its outcome. An empty lista means the code was decoded or the box cleared, so
    // codice and testo apply; otherwise lista and tag apply and the other two are not read.
    struct Caso {
        const char* nome;
        Gestore gestore;
        // Points to a member that is itself a pointer to the control, hence the form
        // (f.*c.campo)-> in the loop.
        ui::TextBox* FrmProtocollo::*campo;
        ui::Label* FrmProtocollo::*descrizione;
        QString dipartimento, ufficio; // set first, for office and component
        QString digitato;
        QString codice, testo;          // expected when decoded or cleared
        QStringList lista;              // expected items when several rows
        QString tag;
    };
    // The double blank and the trailing blank are part of the expected text. A single match is
    // compared without padding, so trimming either would fail the cases that use it.
    const QString via = QStringLiteral("VALDORIA  - VIA DEI MILLE 7 ");
    // Rows are compared exactly, with their order. Component "12" matches no full number but
    // begins both 120 and 121, which come out by name, Bianchi before Neri. Reason "1" begins just
    // code 10, so it is decoded without a list, while "0" begins 01, 02 and 03 and opens one.
    const Caso casi[] = {
        {"correspondent by identifier", &FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodiceMitDest,
         &FrmProtocollo::DescMitDest, {}, {}, "3", "3", "VERDI GIUSEPPE - " + via, {}, {}},
        {"leading number, then letters", &FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodiceMitDest,
         &FrmProtocollo::DescMitDest, {}, {}, "3ABC", "3", "VERDI GIUSEPPE - " + via, {}, {}},
        {"part of a name: active entries of the area with a known municipality",
         &FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodiceMitDest, &FrmProtocollo::DescMitDest, {}, {},
         "VERDI", "3", "VERDI GIUSEPPE - " + via, {}, {}},
        {"a name with an apostrophe", &FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodiceMitDest,
         &FrmProtocollo::DescMitDest, {}, {}, "D'ANG", "40", "D'ANGELO LUCA - CASTEL SERRONE  - VIA ROMA 2", {}, {}},
        {"empty: every active correspondent by name", &FrmProtocollo::CodiceMitDest_KeyPress,
         &FrmProtocollo::CodiceMitDest, &FrmProtocollo::DescMitDest, {}, {}, "", "", "",
         {"000020 - " + pad("AZIENDA SANITARIA DI PIEVE DI MARNO - PIEVE DI MARNO  - VIALE DELLA SALUTE 2 ", 100),
          "000022 - " + pad("BIANCHI ELENA - VALDORIA  - VIA DELLE ROSE 3 ", 100),
          "000001 - " + pad("COMUNE DI VALDORIA - VALDORIA  - PIAZZA DEL MUNICIPIO 1 ", 100),
          "000040 - " + pad("D'ANGELO LUCA - CASTEL SERRONE  - VIA ROMA 2", 100),
          "000002 - " + pad("FORNITURE SANITARIE EMILIANE SRL - VALDORIA  - VIA DELL'INDUSTRIA 40 ", 100),
          "000021 - " + pad("STUDIO LEGALE MARINI - CASTEL SERRONE  - CORSO GARIBALDI 18 ", 100),
          "000003 - " + pad("VERDI GIUSEPPE - " + via, 100)},
         "1"},
        {"nobody", &FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodiceMitDest,
         &FrmProtocollo::DescMitDest, {}, {}, "NESSUNO", "", "", {}, {}},
        {"document type by code", &FrmProtocollo::CodTipoDoc_KeyPress, &FrmProtocollo::CodTipoDoc,
         &FrmProtocollo::DescTipoDoc, {}, {}, "LET", "LET", "Lettera", {}, {}},
        {"document types beginning with", &FrmProtocollo::CodTipoDoc_KeyPress, &FrmProtocollo::CodTipoDoc,
         &FrmProtocollo::DescTipoDoc, {}, {}, "D", "", "", {"DEL - " + pad("Delibera", 50), "DET - " + pad("Determinazione", 50)}, "2"},
        {"department by code", &FrmProtocollo::CodSedeRic_KeyPress, &FrmProtocollo::CodSedeRic,
         &FrmProtocollo::DescSedeRic, {}, {}, "AMM", "AMM", "Dipartimento Amministrativo", {}, {}},
        {"departments by name, closed one found outside a new registration", &FrmProtocollo::CodSedeRic_KeyPress,
         &FrmProtocollo::CodSedeRic, &FrmProtocollo::DescSedeRic, {}, {}, "DIP", "", "",
         {"AMM   - " + pad("Dipartimento Amministrativo", 50), "SAN   - " + pad("Dipartimento di Prevenzione", 50)}, "3"},
        {"offices of the department by description", &FrmProtocollo::CodUfficio_KeyPress,
         &FrmProtocollo::CodUfficio, &FrmProtocollo::DescUfficio, "AMM", {}, "", "", "",
         {"PERS  - " + pad("Gestione del Personale", 50), "RAG   - " + pad("Ragioneria", 50)}, "4"},
        {"office without a department", &FrmProtocollo::CodUfficio_KeyPress, &FrmProtocollo::CodUfficio,
         &FrmProtocollo::DescUfficio, "", {}, "RAG", "", "", {}, {}},
        {"component by number", &FrmProtocollo::CodOperatore_KeyPress, &FrmProtocollo::CodOperatore,
         &FrmProtocollo::DescOperatore, "PROT", "UPROT", "2", "2", "Rossi Mario", {}, {}},
        {"components whose number begins with", &FrmProtocollo::CodOperatore_KeyPress,
         &FrmProtocollo::CodOperatore, &FrmProtocollo::DescOperatore, "PROT", "UPROT", "12", "", "",
         {"121   - " + pad("Bianchi Eva", 40), "120   - " + pad("Neri Ugo", 40)}, "5"},
        {"a name in the component box", &FrmProtocollo::CodOperatore_KeyPress, &FrmProtocollo::CodOperatore,
         &FrmProtocollo::DescOperatore, "PROT", "UPROT", "BRUNI", "", "", {}, {}},
        {"reasons whose code begins with", &FrmProtocollo::txtCodMotivoCanc_KeyPress,
         &FrmProtocollo::txtCodMotivoCanc, &FrmProtocollo::DescMotivoCanc, {}, {}, "0", "", "",
         {"01  - " + pad("Errata registrazione", 50), "02  - " + pad("Documento registrato due volte", 50),
          "03  - " + pad("Documento non di competenza", 50)},
         "33"},
        {"the one reason beginning with 1", &FrmProtocollo::txtCodMotivoCanc_KeyPress,
         &FrmProtocollo::txtCodMotivoCanc, &FrmProtocollo::DescMotivoCanc, {}, {}, "1", "10", "Richiesta del mittente", {}, {}},
        {"reason by description", &FrmProtocollo::txtCodMotivoCanc_KeyPress, &FrmProtocollo::txtCodMotivoCanc,
         &FrmProtocollo::DescMotivoCanc, {}, {}, "ERRATA", "01", "Errata registrazione", {}, {}},
    };
    FrmProtocollo& f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Hides a list left open by the previous case, so that its visibility below is the result
        // of this lookup.
        f.decodifica().nascondi();
        // Department, then office, then the box under test: a change of department empties office
        // and component, and a change of office empties the component. In another order the typed
        // text could be wiped before the handler runs.
        f.CodSedeRic->setText(c.dipartimento);
        f.CodUfficio->setText(c.ufficio);
        (f.*c.campo)->setText(c.digitato);
        (f.*c.descrizione)->setCaption("vecchia");
        // The label reads "vecchia" at this point, so the caption found afterwards, even an empty
        // one, was written by the handler and not left from an earlier case.
        invio(f, c.gestore);
        if (c.lista.isEmpty()) {
            EXPECT_TRUE(f.ListDecod->isHidden());
            // The box receives the code that was found, not what was typed: "3ABC" and "VERDI"
            // both end as "3". When nothing matches it is emptied.
            EXPECT_EQ((f.*c.campo)->text(), c.codice);
            EXPECT_EQ((f.*c.descrizione)->caption(), c.testo);
        } else {
            EXPECT_FALSE(f.ListDecod->isHidden());
            EXPECT_EQ(righe(*f.ListDecod), c.lista);
            EXPECT_EQ(f.ListDecod->tag(), c.tag);
            // The first row is already selected when the list opens, so a double click with no
            // prior selection takes row 0. Later tests rely on this.
            EXPECT_EQ(f.ListDecod->listIndex(), 0);
            EXPECT_EQ((f.*c.campo)->text(), c.digitato) << "the typed text stays while the list is open";
        }
    }
    // Checked once after the loop: a lookup that finds nothing clears the box without showing a
    // message.
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

// The same closed codes are looked up with InInserimento off and then on. With it off they decode
// normally; with it on they count as not found.
TEST_F(CodiciProtocollo, ClosedDepartmentsAndOfficesAreNotFoundWhileEnteringANewRegistration)
{
    FrmProtocollo& f = apri();
    for (bool nuovo : {false, true}) {
        SCOPED_TRACE(nuovo ? "new registration" : "registration shown");
        f.InInserimento = nuovo;
        f.CodSedeRic->setText("SAN");
        invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
        EXPECT_EQ(f.DescSedeRic->caption(), nuovo ? "" : "Dipartimento di Prevenzione");
        // AMM is open and therefore decodes in both rounds. It has to be in the department box
        // before the office is looked up, because an office is searched within its department.
        f.CodSedeRic->setText("AMM");
        invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
        f.CodUfficio->setText("PERS");
        invio(f, &FrmProtocollo::CodUfficio_KeyPress);
        // A closed office empties its own box as well as the description, just like a code that
        // does not exist.
        EXPECT_EQ(f.CodUfficio->text(), nuovo ? "" : "PERS");
        EXPECT_EQ(f.DescUfficio->caption(), nuovo ? "" : "Gestione del Personale");
    }
}

// Runs three texts containing quotes through six lookups. Each must be searched as plain text,
// match nothing and so leave an empty box and a hidden list.
TEST_F(CodiciProtocollo, TypedQuotesStayInsideTheirLiteral)
{
    // Each text would widen the search to every row if it could end its literal.
    struct Caso {
        const char* nome;
        Gestore gestore;
        ui::TextBox* FrmProtocollo::*campo;
    };
    const Caso casi[] = {
        {"correspondent", &FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodiceMitDest},
        {"document type", &FrmProtocollo::CodTipoDoc_KeyPress, &FrmProtocollo::CodTipoDoc},
        {"department", &FrmProtocollo::CodSedeRic_KeyPress, &FrmProtocollo::CodSedeRic},
        {"office", &FrmProtocollo::CodUfficio_KeyPress, &FrmProtocollo::CodUfficio},
        {"component", &FrmProtocollo::CodOperatore_KeyPress, &FrmProtocollo::CodOperatore},
        {"reason", &FrmProtocollo::txtCodMotivoCanc_KeyPress, &FrmProtocollo::txtCodMotivoCanc},
    };
    FrmProtocollo& f = apri();
    // The first text would close the literal and add a condition that is true for each row, the
    // second starts with an unpaired quote, and the third would turn the rest of the statement
    // into an SQL comment.
    for (const QString& digitato : {QStringLiteral("X' OR 'A'='A"), QStringLiteral("'Z"), QStringLiteral("X'--")}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + ": " + digitato.toStdString());
            f.decodifica().nascondi();
            f.CodSedeRic->setText("PROT");
            // The component lookup needs an office, so UPROT is set for the other fields. When the
            // office is itself the box under test it starts empty and receives the typed text
            // next.
            f.CodUfficio->setText(c.campo == &FrmProtocollo::CodUfficio ? QString() : "UPROT");
            (f.*c.campo)->setText(digitato);
            // Emptied just before the handler, so that an entry found afterwards comes from this
            // lookup. Without that check a handler that gave up early on a quote would pass as
            // "nothing found".
            chiamate->clear();
            invio(f, c.gestore);
            EXPECT_TRUE(f.ListDecod->isHidden());
            EXPECT_EQ((f.*c.campo)->text(), "");
            EXPECT_FALSE(chiamate->empty());
        }
    }
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

// The key handlers receive the character by reference and change it in place, so the test reads
// the result from its own variables.
TEST_F(CodiciProtocollo, CapitalsAndDoubleClick)
{
    FrmProtocollo& f = apri();
    for (Gestore g : {&FrmProtocollo::CodiceMitDest_KeyPress, &FrmProtocollo::CodTipoDoc_KeyPress,
                      &FrmProtocollo::CodSedeRic_KeyPress, &FrmProtocollo::CodUfficio_KeyPress,
                      &FrmProtocollo::CodOperatore_KeyPress, &FrmProtocollo::txtCodMotivoCanc_KeyPress,
                      &FrmProtocollo::R_MitDest_KeyPress}) {
        // Three characters with different fates: z becomes Z, while 0xE0, an accented small a in
        // Latin-1, and the full stop come back unchanged.
        int a = 'z', e = 0xE0, punto = '.';
        (f.*g)(a);
        (f.*g)(e);
        (f.*g)(punto);
        EXPECT_EQ(a, 'Z');
        EXPECT_EQ(e, 0xE0);
        EXPECT_EQ(punto, '.');
    }
    f.CodTipoDoc->setText("FAT");
    // A double click on the code box runs the same kind of lookup as the key handler, here
    // decoding FAT.
    f.CodTipoDoc_DblClick();
    EXPECT_EQ(f.DescTipoDoc->caption(), "Fattura");
    f.R_MitDest->setText("rossi");
    chiamate->clear();
    // This box differs from the code boxes: its double click leaves the text alone and adds
    // nothing to chiamate.
    f.R_MitDest_DblClick();
    EXPECT_EQ(f.R_MitDest->text(), "rossi");
    EXPECT_TRUE(chiamate->empty());

    // Leaving the reason box: a text runs the lookup, blanks do nothing, never refused.
    bool annulla = false;
    f.txtCodMotivoCanc->setText("   ");
    // A marker caption: had the lookup run on the blanks, it would have cleared or replaced this
    // text.
    f.DescMotivoCanc->setCaption("resta");
    f.txtCodMotivoCanc_Validate(annulla);
    EXPECT_EQ(f.DescMotivoCanc->caption(), "resta");
    f.txtCodMotivoCanc->setText("03");
    f.txtCodMotivoCanc_Validate(annulla);
    EXPECT_EQ(f.DescMotivoCanc->caption(), "Documento non di competenza");
    // The flag is passed by reference to both calls and would hold true if either had refused to
    // let the focus go.
    EXPECT_FALSE(annulla);
}

// Follows a choice from the list into the boxes. The code is written first and the description
// after it, because a change of code clears the description belonging to it.
TEST_F(CodiciProtocollo, ChoosingFromTheListFillsCodeThenDescriptionWithTheCascade)
{
    FrmProtocollo& f = apri();
    f.CodSedeRic->setText("PROT");
    invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
    f.CodUfficio->setText("UPROT");
    invio(f, &FrmProtocollo::CodUfficio_KeyPress);
    f.CodOperatore->setText("1");
    // Component numbers 1, 120 and 121 all begin with "1", yet the exact number wins and is
    // decoded without opening the list.
    invio(f, &FrmProtocollo::CodOperatore_KeyPress);
    // A fatal check, since the clearing tested below proves nothing unless office and component
    // were filled first.
    ASSERT_EQ(f.DescOperatore->caption(), "Bruni Anna");

    // Another department by Enter on the list: office and component go.
    f.CodSedeRic->setText("DIP");
    // DIP matches two departments, AMM at index 0 and SAN at index 1. Typing it was already a
    // change of the box, so the cascade has run once before a row is chosen.
    invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
    f.ListDecod->setListIndex(1);
    int k = ui::key::Return;
    f.ListDecod_KeyPress(k);
    EXPECT_TRUE(f.ListDecod->isHidden());
    // Choosing empties the list, unlike leaving it, which only hides it and keeps the rows.
    EXPECT_EQ(f.ListDecod->listCount(), 0);
    EXPECT_EQ(f.ListDecod->tag(), "3") << "the Tag keeps its value";
    EXPECT_EQ(f.CodSedeRic->text(), "SAN");
    // The description is cut from the chosen row and keeps its padding to 50 characters, whereas a
    // direct lookup gives the bare text.
    EXPECT_EQ(f.DescSedeRic->caption(), pad("Dipartimento di Prevenzione", 50));
    EXPECT_EQ(f.CodUfficio->text(), "");
    EXPECT_EQ(f.CodOperatore->text(), "");
    EXPECT_EQ(f.DescOperatore->caption(), "");

    // The code already in the box, by double click: only the description is rewritten.
    f.CodUfficio->setText("IGIEN");
    f.CodSedeRic->setText("DIP");
    invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
    // With signals blocked the box takes SAN without its change handler running, which sets up a
    // choice whose code equals the one already present.
    f.CodSedeRic->blockSignals(true);
    f.CodSedeRic->setText("SAN");
    f.CodSedeRic->blockSignals(false);
    // Set again because typing DIP emptied the office through the cascade.
    f.CodUfficio->setText("IGIEN");
    f.ListDecod->setListIndex(1);
    f.ListDecod_DblClick();
    EXPECT_EQ(f.CodSedeRic->text(), "SAN");
    // Writing SAN over SAN is no change of text, so the cascade does not run and the office
    // survives.
    EXPECT_EQ(f.CodUfficio->text(), "IGIEN");

    // Another key in the list changes nothing.
    f.CodTipoDoc->setText("D");
    invio(f, &FrmProtocollo::CodTipoDoc_KeyPress);
    int a = 'a';
    // The list stays open with row 0 still selected, so the double click that follows takes DEL.
    f.ListDecod_KeyPress(a);
    EXPECT_FALSE(f.ListDecod->isHidden());
    f.ListDecod_DblClick();
    EXPECT_EQ(f.CodTipoDoc->text(), "DEL");
    EXPECT_EQ(f.DescTipoDoc->caption(), pad("Delibera", 50));
}

// The width of the code column follows the longest identifier in the result, with six digits as
// the minimum. The zeros added to shorter identifiers stay in the box after a choice.
TEST_F(CodiciProtocollo, ACorrespondentChosenKeepsItsZerosAndALongIdentifierStaysWhole)
{
    esegui("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, "
           "Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo) VALUES "
           "(1234567, '001', 'ROSSI ALDO', 'VIA ALTA', '1', 'L000', 1), "
           "(12, '001', 'ROSSINI GIOVANNA', 'VIA BASSA', '3', 'L000', 1)");
    FrmProtocollo& f = apri();
    f.CodiceMitDest->setText("ROSSI");
    invio(f, &FrmProtocollo::CodiceMitDest_KeyPress);
    // 1234567 needs seven digits, so the column widens for both rows and 12 is written as 0000012.
    // With a fixed width of six the long identifier would lose a digit when the row is split.
    EXPECT_EQ(righe(*f.ListDecod),
              QStringList({"1234567 - " + pad("ROSSI ALDO - VALDORIA  - VIA ALTA 1", 100),
                           "0000012 - " + pad("ROSSINI GIOVANNA - VALDORIA  - VIA BASSA 3", 100)}));
    f.ListDecod_DblClick();
    EXPECT_EQ(f.CodiceMitDest->text(), "1234567");
    EXPECT_EQ(f.DescMitDest->caption(), pad("ROSSI ALDO - VALDORIA  - VIA ALTA 1", 100));

    // Within six digits the rows and the choice are those of the fixed layout.
    f.CodiceMitDest->setText("VERDI G");
    esegui("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, "
           "Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo) VALUES (44, '001', 'VERDI GINO', 'VIA PO', '1', 'L000', 1)");
    // "VERDI G" now matches GINO and GIUSEPPE, and GINO comes first by name.
    invio(f, &FrmProtocollo::CodiceMitDest_KeyPress);
    ASSERT_EQ(f.ListDecod->listCount(), 2);
    // 6 digits, 3 characters for the separator and 100 for the description make 109.
    EXPECT_EQ(f.ListDecod->list(0).size(), 109);
    f.ListDecod_DblClick();
    // A choice writes the code as the row shows it, with its zeros; the direct lookup of entry 3
    // writes plain "3".
    EXPECT_EQ(f.CodiceMitDest->text(), "000044");
    EXPECT_EQ(f.DescMitDest->caption(), pad("VERDI GINO - VALDORIA  - VIA PO 1", 100));
}

// Checks the two ways out of an open list without choosing. Losing the focus gives up the typed
// code, while Esc hides the list first and so makes the later loss of focus harmless to the field.
TEST_F(CodiciProtocollo, LeavingTheListClearsTheFieldEscapeKeepsIt)
{
    FrmProtocollo& f = apri();
    f.CodSedeRic->setText("DIP");
    invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
    // The office is filled without signals. When the department is then cleared by leaving the
    // list, the office can only go through the department's change cascade.
    f.CodUfficio->blockSignals(true);
    f.CodUfficio->setText("RAG");
    f.CodUfficio->blockSignals(false);
    f.ListDecod_LostFocus();
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.CodSedeRic->text(), "");
    EXPECT_EQ(f.CodUfficio->text(), "");
    EXPECT_EQ(f.ListDecod->listCount(), 2) << "the rows stay in the hidden list";

    f.CodSedeRic->setText("DIP");
    invio(f, &FrmProtocollo::CodSedeRic_KeyPress);
    int esc = ui::key::Escape;
    f.Form_KeyPress(esc);
    EXPECT_TRUE(f.ListDecod->isHidden());
    // The focus handler is called with the list already hidden by Esc. It must do nothing in that
    // state, or the text that Esc keeps would be lost.
    f.ListDecod_LostFocus();
    EXPECT_EQ(f.CodSedeRic->text(), "DIP");

    // The recurring subjects' list: leaving keeps the typed subject, a choice takes the row.
    f.Oggetto->setText("RICHIESTA");
    // The first index is the column and the second the row, so bounds 0 to 0 and 0 to 1 describe
    // one column with two rows.
    Variant righeOggetti = Variant::array2(0, 0, 0, 1);
    righeOggetti(0, 0) = QStringLiteral("RICHIESTA DI FERIE");
    righeOggetti(0, 1) = QStringLiteral("RICHIESTA DI RIMBORSO");
    f.decodifica().mostra("103", righeOggetti);
    EXPECT_EQ(righe(*f.ListDecod), QStringList({"RICHIESTA DI FERIE", "RICHIESTA DI RIMBORSO"}));
    f.ListDecod_LostFocus();
    EXPECT_EQ(f.Oggetto->text(), "RICHIESTA");
    // Shown again because leaving hid the list. Index 1 is chosen next, to tell a real choice from
    // the default first row.
    f.decodifica().mostra("103", righeOggetti);
    f.ListDecod->setListIndex(1);
    f.ListDecod_DblClick();
    EXPECT_EQ(f.Oggetto->text(), "RICHIESTA DI RIMBORSO");
}

// The list takes its position and width from the description label it covers, and its height is a
// multiple of the label's that depends on the field.
TEST_F(CodiciProtocollo, ListOpensOverTheDescriptionLabel)
{
    FrmProtocollo& f = apri();
    f.resize(1260, 760);
    f.CodTipoDoc->setText("D");
    invio(f, &FrmProtocollo::CodTipoDoc_KeyPress);
    // Translates the label's corner into form coordinates, since the label may lie inside another
    // container and its own x would then be relative to that one.
    const QPoint sopra = f.DescTipoDoc->mapTo(&f, QPoint(0, 0));
    EXPECT_EQ(f.ListDecod->x(), sopra.x());
    EXPECT_EQ(f.ListDecod->width(), f.DescTipoDoc->width());
    EXPECT_EQ(f.ListDecod->height(), f.DescTipoDoc->height() * 8);
    f.ListDecod_DblClick();
    f.CodOperatore->setText("12");
    // A normal change of office would erase the "12" just typed in the component box, so signals
    // are held back here.
    f.CodUfficio->blockSignals(true);
    f.CodUfficio->setText("UPROT");
    f.CodUfficio->blockSignals(false);
    invio(f, &FrmProtocollo::CodOperatore_KeyPress);
    EXPECT_EQ(f.ListDecod->height(), f.DescOperatore->height() * 10);
    // A list ten labels high must still end within the form.
    EXPECT_LE(f.ListDecod->geometry().bottom(), f.height());
}

TEST_F(CodiciProtocollo, ChangeCascade)
{
    FrmProtocollo& f = apri();
    // Fills from the top of the cascade down, with each caption after its code. Filling the
    // department last would empty the office and component again.
    const auto riempi = [&f] {
        f.CodSedeRic->setText("PROT");
        f.DescSedeRic->setCaption("d");
        f.CodUfficio->setText("UPROT");
        f.DescUfficio->setCaption("u");
        f.CodOperatore->setText("1");
        f.DescOperatore->setCaption("c");
        f.CodiceMitDest->setText("1");
        f.DescMitDest->setCaption("m");
        f.CodTipoDoc->setText("LET");
        f.DescTipoDoc->setCaption("t");
    };
    // Seven values joined by commas, where an empty field leaves nothing between two commas. The
    // department, correspondent and document type codes are left out, as the test sets those
    // itself.
    const auto stato = [&f] {
        return QStringList{f.DescSedeRic->caption(), f.CodUfficio->text(), f.DescUfficio->caption(),
                           f.CodOperatore->text(), f.DescOperatore->caption(), f.DescMitDest->caption(),
                           f.DescTipoDoc->caption()}
            .join(u',');
    };
    riempi();
    // A change reaches downwards only: the component clears its own description, the office also
    // clears the component, and the department clears everything below it. Correspondent and
    // document type stand apart from this chain.
    f.CodOperatore->setText("2");
    EXPECT_EQ(stato(), "d,UPROT,u,2,,m,t");
    riempi();
    f.CodUfficio->setText("X");
    EXPECT_EQ(stato(), "d,X,,,,m,t");
    riempi();
    f.CodSedeRic->setText("X");
    EXPECT_EQ(stato(), ",,,,,m,t");
    riempi();
    f.CodiceMitDest->setText("2");
    f.CodTipoDoc->setText("FAT");
    EXPECT_EQ(stato(), "d,UPROT,u,1,c,,t") << "the document type has no change handling";
}

// A Tag holds the saved value as code, bar, description. F1 splits it and writes both parts back,
// and the code passes through the normal change cascade on its way in.
TEST_F(CodiciProtocollo, F1RecallsTheSavedValue)
{
    FrmProtocollo& f = apri();
    int f1 = ui::key::F1;
    f.CodSedeRic->setText("PROT");
    f.DescSedeRic->setCaption("Protocollo Generale");
    f.CodSedeRic_KeyDown(f1, 0);
    EXPECT_EQ(f.CodSedeRic->text(), "PROT") << "nothing kept before a save";

    f.CodSedeRic->setTag("AMM|Dipartimento Amministrativo");
    f.CodUfficio->setTag("RAG|Ragioneria");
    // The split is at the first bar only, so the second one remains part of the description.
    f.CodTipoDoc->setTag("FAT|Fattura|elettronica");
    // A description of 1200 characters, longer than the recall returns: 999 of them reach the
    // label.
    f.CodiceMitDest->setTag("2|" + QString(1200, u'x'));
    f.CodUfficio->setText("UPROT");
    f.CodSedeRic_KeyDown(f1, 0);
    EXPECT_EQ(f.CodSedeRic->text(), "AMM");
    EXPECT_EQ(f.DescSedeRic->caption(), "Dipartimento Amministrativo");
    EXPECT_EQ(f.CodUfficio->text(), "") << "a new department empties the office";
    // The office is recalled after the department because recalling the department has just
    // emptied it; the other way round the office would be lost.
    f.CodUfficio_KeyDown(f1, 0);
    EXPECT_EQ(f.CodUfficio->text(), "RAG");
    EXPECT_EQ(f.DescUfficio->caption(), "Ragioneria");
    f.CodTipoDoc_KeyDown(f1, 0);
    EXPECT_EQ(f.DescTipoDoc->caption(), "Fattura|elettronica");
    f.CodiceMitDest_KeyDown(f1, 0);
    EXPECT_EQ(f.CodiceMitDest->text(), "2");
    EXPECT_EQ(f.DescMitDest->caption().size(), 999);

    // An office Tag holding a bare code (left by a stored registration) gives the code.
    f.CodUfficio->setTag("PERS");
    f.CodUfficio_KeyDown(f1, 0);
    EXPECT_EQ(f.CodUfficio->text(), "PERS");
    int altro = 113;
    // The Tag of this box still holds FAT, so a recall triggered by the wrong key would show up as
    // FAT replacing LET.
    f.CodTipoDoc->setText("LET");
    f.CodTipoDoc_KeyDown(altro, 0);
    EXPECT_EQ(f.CodTipoDoc->text(), "LET");
}

// Builds a row and splits it again without a form or database. Both steps must use the same column
// width, otherwise the code and description would be cut at the wrong place.
TEST(RigaDecodifica, FixedWidthRowsAndTheirCodes)
{
    struct Caso {
        const char* nome;
        FormatoRiga formato;
        QString codice, descrizione;
        QString riga;
    };
    // In a column of 3, "AB" gets one blank before the separator, and 60 letters are cut to 50.
    // "ABCDEFG" does not fit a column of 5, so the column grows to 7 and no character is lost.
    // With the last flag set, the code alone forms the row.
    const Caso casi[] = {
        {"identifier", {6, 100, true, false}, "44", "ROSSI", "000044 - " + pad("ROSSI", 100)},
        {"code cut description", {3, 50, false, false}, "AB", QString(60, u'd'), "AB  - " + QString(50, u'd')},
        {"code longer than its column", {5, 50, false, false}, "ABCDEFG", "x", "ABCDEFG - " + pad("x", 50)},
        {"whole row", {0, 0, false, true}, "UN OGGETTO", "", "UN OGGETTO"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The width comes from the codes to be listed and is worked out before a row is built.
        const int w = larghezzaCodici({c.codice}, c.formato);
        const QString r = rigaDecodifica(c.codice, c.descrizione, c.formato, w);
        EXPECT_EQ(r, c.riga);
        const auto [codice, descrizione] = campiDecodifica(r, c.formato, w);
        // Three outcomes: a whole row comes back as it is, a zero-filled code keeps its zeros
        // ("000044", not "44"), and other codes come back without their padding blanks.
        EXPECT_EQ(codice, c.formato.intera ? c.riga : c.formato.zeri ? r.left(w) : c.codice);
        if (!c.formato.intera) {
            EXPECT_EQ(descrizione, pad(c.descrizione, c.formato.descrizione));
        }
    }
}

} // namespace
