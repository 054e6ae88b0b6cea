// The correspondent and document-type fields of the e-mail desk, through the one code
// engine of core: Enter, a double click or leaving the field looks the text up.

#include "documents/frmprotemail.h"

#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/variant/vb.h"
#include "registration/testisql.h"

namespace velmo::documents {

// Enter starts the lookup. Text that begins with a number is searched by identifier and other text
// by the start of the name, both within the rubric of the operator's Ente.
void FrmProtEmail::txtMitNuovo_KeyPress(int& keyAscii)
{
    using namespace core;
    // The key goes back through the reference, so the capital replaces what was typed even when
    // the method returns at the next test.
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("txtMitNuovo_KeyPress"));
    p.passo([&] {
        const QString testo = txtMitNuovo->text();
        const QString testa = QStringLiteral("SELECT tab_identificativo, Tab_denominazione FROM Tab_Rubrica WHERE "
                                             "Tab_EnteRubrica='")
            + TestoLetterale(gOperatore.Ente) + QStringLiteral("'");
        const double numero = vb::Val(testo);
        // Val reads leading digits and gives 0 when there are none: "125" looks for identifier
        // 125, while "ROSSI", and also "0", go on to the search by name.
        if (numero != 0) {
            // These rows are read before decodifica is entered, and the callable that follows has
            // nothing to add.
            decodifica_->decodifica(QStringLiteral("1"),
                                    leggiRighe(testa + QStringLiteral(" AND tab_identificativo=")
                                               + QString::number(static_cast<qint64>(numero))
                                               + QStringLiteral(" ORDER BY Tab_denominazione")),
                                    [] { return Variant(); });
            return;
        }
        // Here no rows are passed; the query by name sits in the callable and runs when that is
        // called. The closing star makes it a prefix match.
        decodifica_->decodifica(QStringLiteral("1"), Variant(), [&] {
            return leggiRighe(testa + QStringLiteral(" AND Tab_denominazione LIKE '") + registration::contenuto(testo)
                              + QStringLiteral("*' ORDER BY Tab_denominazione"));
        });
    });
}

void FrmProtEmail::txtMitNuovo_DblClick()
{
    // KeyPress takes its key by reference, so Enter needs a variable of its own.
    int invio = ui::key::Return;
    txtMitNuovo_KeyPress(invio);
}

void FrmProtEmail::txtMitNuovo_Validate(bool& /*cancel*/)
{
    // A blank field starts no lookup. The text is read again afterwards, because the description
    // must be cleared whenever the field is left empty.
    if (!vb::Trim(txtMitNuovo->text()).isEmpty())
        txtMitNuovo_DblClick();
    if (txtMitNuovo->text().isEmpty())
        DescMit->setCaption(QString());
}

void FrmProtEmail::CodTipoDoc_KeyPress(int& keyAscii)
{
    using namespace core;
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    p.passo([&] {
        // One pattern serves both columns, so the typed text may be the start of a code or of a
        // description.
        const QString modello = registration::contenuto(CodTipoDoc->text()) + QStringLiteral("*");
        decodifica_->decodifica(
            QStringLiteral("2"),
            leggiRighe(QStringLiteral("SELECT tab_codice, Tab_descrizione FROM Tab_TipoDocumento WHERE (tab_codice LIKE '")
                       + modello + QStringLiteral("' OR Tab_descrizione LIKE '") + modello
                       + QStringLiteral("') ORDER BY Tab_Descrizione")),
            [] { return Variant(); });
    });
}

void FrmProtEmail::CodTipoDoc_DblClick()
{
    // Double click and leaving the field both pass through here, so they run the same query as
    // Enter.
    int invio = ui::key::Return;
    CodTipoDoc_KeyPress(invio);
}

void FrmProtEmail::CodTipoDoc_Validate(bool& /*cancel*/)
{
    if (!vb::Trim(CodTipoDoc->text()).isEmpty())
        CodTipoDoc_DblClick();
    if (CodTipoDoc->text().isEmpty())
        DescTipoDoc->setCaption(QString());
}

void FrmProtEmail::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] {
        // Enter on a list without a chosen row takes nothing.
        if (ListDecod->currentRow() < 0)
            return;
        // Reached with a row selected; scegli works on the list that decodifica filled.
        decodifica_->scegli();
    });
}

void FrmProtEmail::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

void FrmProtEmail::ListDecod_LostFocus()
{
    // With the list already hidden there is nothing to settle, and the field must not be touched.
    if (!decodifica_->mostrata())
        return;
    // Leaving the list of correspondents keeps what was typed; the document type is emptied.
    if (ListDecod->tag() == u"1")
        decodifica_->nascondi();
    else
        decodifica_->abbandona();
}

} // namespace velmo::documents
