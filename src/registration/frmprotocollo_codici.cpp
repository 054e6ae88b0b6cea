// FrmProtocollo: the code fields (correspondent, document type, department, office,
// component, reason of cancellation), their lookups, the pick list and the recall of
// the last saved values.

#include "registration/frmprotocollo.h"
#include "registration/gestoricondivisi.h"
#include "registration/letture.h"

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

using namespace velmo::core;

namespace frmprotocollo_codici {

// The number a text begins with, written as a plain whole number (0 when none).
QString numeroIniziale(const QString& testo)
{
    // "12 ROSSI" gives "12" and "ROSSI" gives "0". The cast drops decimals and keeps exponent
    // notation out, so the result can stand unquoted in an SQL condition.
    return QString::number(static_cast<qint64>(vb::Val(testo)));
}

QString area()
{
    // Returned without quotes: the callers put it between the single quotes of
    // Tab_EnteRubrica='...', which limits the address book to the operator's own Ente.
    return TestoLetterale(gOperatore.Ente);
}

} // namespace frmprotocollo_codici

using namespace frmprotocollo_codici;

// Needs the controls to exist already, and must run once per form: a second run would connect
// every handler twice, so that one Return would start two lookups.
void FrmProtocollo::collegaCodici()
{
    using ui::TextBox;
    for (TextBox* t : {CodiceMitDest, CodTipoDoc, CodSedeRic, CodUfficio, CodOperatore, txtCodMotivoCanc, R_MitDest})
        t->setCapitals(false); // the key handlers apply the capitals rule themselves
    // The key travels by reference, so what a handler writes into keyAscii goes back to the
    // control that raised it.
    connect(CodiceMitDest, &TextBox::KeyPress, this, &FrmProtocollo::CodiceMitDest_KeyPress);
    connect(CodTipoDoc, &TextBox::KeyPress, this, &FrmProtocollo::CodTipoDoc_KeyPress);
    connect(CodSedeRic, &TextBox::KeyPress, this, &FrmProtocollo::CodSedeRic_KeyPress);
    connect(CodUfficio, &TextBox::KeyPress, this, &FrmProtocollo::CodUfficio_KeyPress);
    connect(CodOperatore, &TextBox::KeyPress, this, &FrmProtocollo::CodOperatore_KeyPress);
    connect(txtCodMotivoCanc, &TextBox::KeyPress, this, &FrmProtocollo::txtCodMotivoCanc_KeyPress);
    connect(R_MitDest, &TextBox::KeyPress, this, &FrmProtocollo::R_MitDest_KeyPress);
    connect(CodiceMitDest, &TextBox::DblClick, this, &FrmProtocollo::CodiceMitDest_DblClick);
    connect(CodTipoDoc, &TextBox::DblClick, this, &FrmProtocollo::CodTipoDoc_DblClick);
    connect(CodSedeRic, &TextBox::DblClick, this, &FrmProtocollo::CodSedeRic_DblClick);
    connect(CodUfficio, &TextBox::DblClick, this, &FrmProtocollo::CodUfficio_DblClick);
    connect(CodOperatore, &TextBox::DblClick, this, &FrmProtocollo::CodOperatore_DblClick);
    connect(txtCodMotivoCanc, &TextBox::DblClick, this, &FrmProtocollo::txtCodMotivoCanc_DblClick);
    connect(R_MitDest, &TextBox::DblClick, this, &FrmProtocollo::R_MitDest_DblClick);
    // The only code field also looked up on Validate, so a typed reason is resolved even when the
    // user never presses Return.
    connect(txtCodMotivoCanc, &TextBox::Validate, this, &FrmProtocollo::txtCodMotivoCanc_Validate);
    connect(CodiceMitDest, &TextBox::Change, this, &FrmProtocollo::CodiceMitDest_Change);
    connect(CodSedeRic, &TextBox::Change, this, &FrmProtocollo::CodSedeRic_Change);
    connect(CodUfficio, &TextBox::Change, this, &FrmProtocollo::CodUfficio_Change);
    connect(CodOperatore, &TextBox::Change, this, &FrmProtocollo::CodOperatore_Change);
    connect(CodiceMitDest, &TextBox::KeyDown, this, &FrmProtocollo::CodiceMitDest_KeyDown);
    connect(CodTipoDoc, &TextBox::KeyDown, this, &FrmProtocollo::CodTipoDoc_KeyDown);
    connect(CodSedeRic, &TextBox::KeyDown, this, &FrmProtocollo::CodSedeRic_KeyDown);
    connect(CodUfficio, &TextBox::KeyDown, this, &FrmProtocollo::CodUfficio_KeyDown);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmProtocollo::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FrmProtocollo::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FrmProtocollo::ListDecod_LostFocus);
}

// ---------------------------------------------------------------- lookups

void FrmProtocollo::CodiceMitDest_KeyPress(int& keyAscii)
{
    // Applied to each key before the test, so ordinary typing gets the capitals rule and ends
    // here; just Return goes on to the lookup. The other code fields follow the same pattern.
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodiceMitDest_KeyPress"));
    p.passo([&] {
        const QString testa = QStringLiteral(
            "[Tab_Denominazione]+' - '+[com_comune]+'  - '+[tab_domicilio]+' '+[tab_numeroCivico] AS Espr1 ");
        // The inner join leaves out a correspondent whose municipality code has no row in
        // Tab_Comuni, whether searched by identifier or by name.
        const QString da = QStringLiteral(
            "FROM Tab_Rubrica INNER JOIN Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom ");
        const QString testo = CodiceMitDest->text();
        // First attempt, by identifier: "12 ROSSI" asks for identifier 12, while a plain name such
        // as "ROSSI" asks for identifier 0.
        TestoSQL = QStringLiteral("SELECT Tab_Rubrica.Tab_Identificativo, ") + testa + da
                   + QStringLiteral("WHERE Tab_Attivo = 1 AND Tab_EnteRubrica='") + area()
                   + QStringLiteral("' and tab_identificativo=") + numeroIniziale(testo);
        const Variant perCodice = leggiRiga(TestoSQL);
        // The name search is handed over as a function, so its statement is built and read only if
        // the list engine calls it. It captures the local strings by reference and therefore must
        // not be kept beyond this call.
        decod_->decodifica(QStringLiteral("1"), perCodice, [&] {
            // Matches the text anywhere in the name: "ROSSI" becomes LIKE '*ROSSI*'. An empty
            // field gives '**', which filters nothing by itself, so the limit of 500 rows, taken
            // in name order, is what bounds the list.
            TestoSQL = QStringLiteral("SELECT top 500 Tab_Rubrica.Tab_Identificativo, ") + testa + da
                       + QStringLiteral("WHERE Tab_Attivo = 1 AND Tab_EnteRubrica='") + area()
                       + QStringLiteral("' and tab_denominazione LIKE '*") + TestoLetterale(testo)
                       + QStringLiteral("*' ORDER BY Tab_Denominazione");
            // Risultato is set just by this search; a row found by identifier stays in perCodice
            // and leaves the earlier Risultato in place.
            return Risultato = leggiRighe(TestoSQL);
        });
    });
}

void FrmProtocollo::CodTipoDoc_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    // "2" is the key of this field in the shared list engine; each code field passes its own (1 to
    // 5, and 33 for the cancellation reason), and two fields must not share one.
    p.passo([&] { cercaCodice(*decod_, QStringLiteral("2"), istruzioniTipoDocumento(CodTipoDoc->text()), TestoSQL, Risultato); });
}

void FrmProtocollo::CodSedeRic_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodSedeRic_KeyPress"));
    // InInserimento goes into the choice of statements, so the flag must be current before the
    // lookup starts.
    p.passo([&] { cercaCodice(*decod_, QStringLiteral("3"), istruzioniDipartimento(gOperatore.Ente, CodSedeRic->text(), InInserimento), TestoSQL, Risultato); });
}

void FrmProtocollo::CodUfficio_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodUfficio_KeyPress"));
    // The office is searched with the department code now in CodSedeRic, which is why a change of
    // department empties the office.
    p.passo([&] { cercaCodice(*decod_, QStringLiteral("4"), istruzioniUfficio(gOperatore.Ente, CodSedeRic->text(), CodUfficio->text(), InInserimento), TestoSQL, Risultato); });
}

void FrmProtocollo::CodOperatore_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodOperatore_KeyPress"));
    // Depends on the office code alone; the department counts only through the office chosen under
    // it.
    p.passo([&] { cercaCodice(*decod_, QStringLiteral("5"), istruzioniComponente(gOperatore.Ente, CodUfficio->text(), CodOperatore->text()), TestoSQL, Risultato); });
}

void FrmProtocollo::txtCodMotivoCanc_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("txtCodMotivoCanc_KeyPress"));
    p.passo([&] {
        const QString testo = TestoLetterale(txtCodMotivoCanc->text());
        // Matches from the beginning of the code, not anywhere in it: "A1" becomes LIKE 'A1*'.
        // With no text the pattern is '*' and the reasons are listed by code.
        TestoSQL = QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_MOtivo_Cancella WHERE Tab_Codice LIKE '")
                   + testo + QStringLiteral("*' order by Tab_Codice");
        Risultato = leggiRighe(TestoSQL);
        decod_->decodifica(QStringLiteral("33"), Risultato, [&] {
            // The fallback tries the same text as the beginning of the description, sorted by
            // description.
            TestoSQL = QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_MOtivo_Cancella WHERE Tab_Descrizione LIKE '")
                       + testo + QStringLiteral("*' order by Tab_Descrizione");
            return Risultato = leggiRighe(TestoSQL);
        });
    });
}

void FrmProtocollo::CodiceMitDest_DblClick()
{
    // The handler takes its key by reference, so a variable is needed. A double click thus equals
    // Return on the text already in the field, even when it is empty.
    int invio = ui::key::Return;
    CodiceMitDest_KeyPress(invio);
}

void FrmProtocollo::CodTipoDoc_DblClick()
{
    int invio = ui::key::Return;
    CodTipoDoc_KeyPress(invio);
}

void FrmProtocollo::CodSedeRic_DblClick()
{
    int invio = ui::key::Return;
    CodSedeRic_KeyPress(invio);
}

void FrmProtocollo::CodUfficio_DblClick()
{
    int invio = ui::key::Return;
    CodUfficio_KeyPress(invio);
}

void FrmProtocollo::CodOperatore_DblClick()
{
    int invio = ui::key::Return;
    CodOperatore_KeyPress(invio);
}

void FrmProtocollo::txtCodMotivoCanc_DblClick()
{
    int invio = ui::key::Return;
    txtCodMotivoCanc_KeyPress(invio);
}

void FrmProtocollo::txtCodMotivoCanc_Validate(bool&)
{
    // Without this test, leaving a blank field would search with a pattern that matches every
    // code. The cancel argument is not used, so an unknown reason does not hold the focus.
    if (txtCodMotivoCanc->text().trimmed().isEmpty())
        return;
    int invio = ui::key::Return;
    txtCodMotivoCanc_KeyPress(invio);
}

void FrmProtocollo::R_MitDest_KeyPress(int& keyAscii)
{
    // Capitals only: Return starts no lookup in this search field.
    keyAscii = ui::typedCapital(keyAscii);
}

void FrmProtocollo::R_MitDest_DblClick()
{
    int invio = ui::key::Return;
    R_MitDest_KeyPress(invio);
}

// ---------------------------------------------------------------- change cascade

void FrmProtocollo::CodiceMitDest_Change()
{
    Procedura p(objectName(), QStringLiteral("CodiceMitDest_Change"));
    // The description belongs to the previous code and must not remain beside a new one.
    p.passo([&] { DescMitDest->setCaption(QString()); });
}

void FrmProtocollo::CodSedeRic_Change()
{
    DescSedeRic->setCaption(QString());
    // Office and component hang from the department, so both go with it. Code that fills these
    // fields must proceed from department to office to component, or the later step wipes the
    // earlier ones.
    CodUfficio->clear();
    DescUfficio->setCaption(QString());
    CodOperatore->clear();
    DescOperatore->setCaption(QString());
}

void FrmProtocollo::CodUfficio_Change()
{
    DescUfficio->setCaption(QString());
    // The component was looked up under the previous office; the department above is left alone.
    CodOperatore->clear();
    DescOperatore->setCaption(QString());
}

void FrmProtocollo::CodOperatore_Change()
{
    DescOperatore->setCaption(QString());
}

// ---------------------------------------------------------------- F1 recall

void FrmProtocollo::richiamaCodice(ui::TextBox* codice, ui::Label* descrizione)
{
    // The Tag holds "code|description": "12|TECNICO" has its bar at position 2, giving code "12"
    // and description "TECNICO". With an empty Tag the field stays as typed.
    const QString valore = codice->tag();
    if (valore.isEmpty())
        return;
    // An office Tag can hold a bare code (set when a stored registration is shown): it
    // is taken whole as the code.
    const int p = valore.indexOf(QLatin1Char('|'));
    // With no bar there is no description to restore, so just the code is written.
    if (p < 0) {
        codice->setText(valore);
        return;
    }
    // The code must be written before the description, because the Change handlers blank the
    // description. Only the first bar separates; further ones stay in the description.
    codice->setText(valore.left(p));
    descrizione->setCaption(valore.mid(p + 1, 999));
}

void FrmProtocollo::CodiceMitDest_KeyDown(int& keyCode, int)
{
    // Handled on KeyDown because a function key produces no character and so no KeyPress. The
    // recalled value replaces whatever was typed.
    if (keyCode == ui::key::F1)
        richiamaCodice(CodiceMitDest, DescMitDest);
}

void FrmProtocollo::CodTipoDoc_KeyDown(int& keyCode, int)
{
    if (keyCode == ui::key::F1)
        richiamaCodice(CodTipoDoc, DescTipoDoc);
}

void FrmProtocollo::CodSedeRic_KeyDown(int& keyCode, int)
{
    // Recalling the department sets off the cascade that empties the office, so the office has to
    // be recalled after it.
    if (keyCode == ui::key::F1)
        richiamaCodice(CodSedeRic, DescSedeRic);
}

void FrmProtocollo::CodUfficio_KeyDown(int& keyCode, int)
{
    if (keyCode == ui::key::F1)
        richiamaCodice(CodUfficio, DescUfficio);
}

// ---------------------------------------------------------------- pick list

void FrmProtocollo::ListDecod_DblClick()
{
    Procedura p(objectName(), QStringLiteral("listdecod_dblClick"));
    // One list serves every code field, so the handler names none: the engine has to know which
    // lookup filled the list.
    p.passo([&] { decod_->scegli(); });
}

void FrmProtocollo::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("ListDecod_KeyPress"));
    // Goes through the double click handler so that keyboard and mouse choose in the same way.
    p.passo([&] { ListDecod_DblClick(); });
}

void FrmProtocollo::ListDecod_LostFocus()
{
    Procedura p(objectName(), QStringLiteral("listdecod_LostFocus"));
    // The event does not say why the focus left, so the handler passes it on without checking
    // whether an item was chosen.
    p.passo([&] { decod_->abbandona(); });
}

} // namespace velmo::registration
