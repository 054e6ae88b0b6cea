// FrmProtocollo: a stored registration into the form, its iter with the recipients of
// each movement, and the detail of a linked registration.

#include "registration/frmprotocollo.h"
#include "registration/iterdocumento.h"
#include "registration/letture.h"
#include "registration/pannellocollegati.h"

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

using namespace velmo::core;

namespace frmprotocollo_consulta {

// A stored date shown "dd/mm/yyyy"; a text that is not a date is shown as it is.
QString dataBreve(const QString& testo)
{
    // The test comes before CDate because a conversion of text that is no date would fail; blank
    // text goes back as it came.
    if (testo.trimmed().isEmpty() || !vb::IsDate(Variant(testo)))
        return testo;
    return vb::dataGGMMAAAA(vb::CDate(Variant(testo)));
}

} // namespace frmprotocollo_consulta

using namespace frmprotocollo_consulta;

// Reads the selected registration, fills the form, works out whether it may be edited and hands
// over to VARIAZIONE, which sets keys, buttons and panels from what was stored here. The order of
// the steps is part of the result.
void FrmProtocollo::LwProtocolli_DblClick()
{
    if (LwProtocolli->listItems().count() == 0)
        return;
    Procedura p(objectName(), QStringLiteral("LwProtocolli_DblClick"));
    ui::ListItem* scelto = LwProtocolli->selectedItem();
    if (!scelto)
        return;
    // Editing starts as allowed and the checks below only withdraw it, so the flag must be raised
    // again for each registration opened.
    Modificabile = true;
    bool letto = false;
    p.passo([&] {
        // The columns are later addressed by position, counting from 0: Tab_TipoProtocollo is 0,
        // Tab_Stampato 23, Tab_RegistroTemporaneo 29. Adding or moving one here shifts the numbers
        // used in RiempiCampiProt and below. Because of the inner joins, a registration without
        // its document type, Tab_Rubrica entry, office or department gives no row; the Tab_Comuni
        // and Tab_UfficiComponenti rows may be absent.
        TestoSQL = QStringLiteral(
                       "SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_StatoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                       "         Tab_Protocollo.Tab_DataRegistrazione, Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_DataRicezione, Tab_Protocollo.Tab_OraProtocollo,"
                       "         Tab_Protocollo.Tab_OraRicezione, Tab_Protocollo.Tab_ProtDocArrivo, Tab_Protocollo.Tab_DataProtDocArrivo, Tab_Protocollo.Tab_SoggPrivacy,"
                       "         Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione + ' - ' + Tab_Rubrica.Tab_Domicilio + ' - ' + Tab_Comuni.Com_COMUNE AS Expr2, Tab_TipoDocumento.Tab_Codice, Tab_TipoDocumento.Tab_Descrizione,"
                       "         Tab_Protocollo.Tab_Oggetto, Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Ufficio,"
                       "         Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Progressivo, Tab_UfficiComponenti.Tab_Componente,"
                       "         Tab_Protocollo.Tab_Annotazioni, Tab_Protocollo.Tab_Stampato, Tab_Protocollo.Tab_DataCancellazione, Tab_Protocollo.Tab_MotivoCancellazione,"
                       "         Tab_Protocollo.Tab_NoteCancellazione, Tab_Protocollo.Tab_CodiceOpeCanc, Tab_Protocollo.Tab_ProtocolloTemporaneo,"
                       "         Tab_Protocollo.Tab_RegistroTemporaneo "
                       "FROM     Tab_Dipartimenti INNER JOIN "
                       "         Tab_Uffici INNER JOIN "
                       "         Tab_Protocollo INNER JOIN "
                       "         Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice INNER JOIN "
                       "         Tab_Rubrica ON Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente AND Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo ON "
                       "         Tab_Uffici.Tab_Ente = Tab_Protocollo.Tab_Ente AND Tab_Uffici.Tab_Dipartimento = Tab_Protocollo.Tab_SedeRicezione AND "
                       "         Tab_Uffici.Tab_Ufficio = Tab_Protocollo.Tab_UfficioRegistrazione ON Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Uffici.Tab_Ente AND "
                       "         Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento LEFT OUTER JOIN "
                       "         Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom LEFT OUTER JOIN "
                       "         Tab_UfficiComponenti ON Tab_Protocollo.Tab_ComponenteUfficio = Tab_UfficiComponenti.Tab_Progressivo AND "
                       "         Tab_Protocollo.Tab_UfficioRegistrazione = Tab_UfficiComponenti.Tab_Ufficio AND "
                       "         Tab_Protocollo.Tab_SedeRicezione = Tab_UfficiComponenti.Tab_Dipartimento AND Tab_Protocollo.Tab_Ente = Tab_UfficiComponenti.Tab_Ente "
                       "WHERE tab_protocollo.Tab_Ente='")
                   + TestoLetterale(gOperatore.Ente) + QStringLiteral("' and tab_protocollo.Tab_TipoProtocollo='")
                   + TestoLetterale(scelto->text()) + QStringLiteral("' and tab_protocollo.Tab_NumeroProtocollo='")
                   + TestoLetterale(scelto->subItem(1)) + QLatin1Char('\'');
        DatiProtocollo = leggiRiga(TestoSQL);
        letto = DatiProtocollo.isArray();
    });
    // Without a row the fields keep what they showed and the search panel stays open.
    if (!letto || p.abbandonata())
        return;
    p.passo([&] {
        FrP2->setEnabled(true);
        Frame2->setEnabled(true);
    });
    // Must come before the checks: they read the number, the state tag and TxtNEme from the
    // controls filled here.
    p.passo([&] { RiempiCampiProt(); });
    p.passo([&] { txM->setText(testoCampo(DatiProtocollo(23))); });
    p.passo([&] {
        // Val compares the numbers by value, so leading zeros do not count: "0000123" equals
        // "123".
        ProtocolloUltimo = vb::Val(NumeroUltimoProtocollo) == vb::Val(txtNumeroProtocollo->text());
    });
    p.passo([&] {
        // Two separate rules. With UtenteTipo9, an operator whose level is not 9 may edit only the
        // registration whose number equals NumeroUltimoProtocollo, and an empty last number
        // restricts nobody. Otherwise the level plays no part: the "M" mark, state "C" or a filled
        // TxtNEme each block editing.
        if (gParametri.UtenteTipo9) {
            if (gOperatore.Livello != 9 && !NumeroUltimoProtocollo.isEmpty()
                && NumeroUltimoProtocollo != txtNumeroProtocollo->text())
                Modificabile = false;
        } else if (testoCampo(DatiProtocollo(23)) == u"M" || StatoProto->tag() == u"C" || !TxtNEme->text().isEmpty()) {
            Modificabile = false;
        }
    });
    p.passo([&] { PicRicerca->setVisible(false); });
    // Set before VARIAZIONE, which offers PRECEDENTE and SUCCESSIVO only when this is above 0. A
    // later CERCA also uses it to bring the panel back as it was.
    p.passo([&] { IndiceLista = scelto->index(); });
    p.passo([&] { ELABORATBAR(QStringLiteral("VARIAZIONE")); });
}

void FrmProtocollo::RiempiCampiProt()
{
    Procedura p(objectName(), QStringLiteral("RiempiCampiProt"));
    // Positions follow the SELECT of LwProtocolli_DblClick, so DatiProtocollo must hold a row read
    // by that statement.
    const auto d = [this](int i) { return testoCampo(DatiProtocollo(i)); };
    p.passo([&] {
        // The type goes first: OptTipoProtocollo_Click empties Text1 and Text2 for index 1, so
        // running it after they are filled would lose the stored values.
        OptTipoProtocollo(0)->setValue(d(0) == u"E");
        OptTipoProtocollo(1)->setValue(d(0) == u"U");
    });
    p.passo([&] {
        // Caption, tooltip and colour know two cases, "A" and everything else, while the tag keeps
        // the stored code for the later tests on "C".
        const bool attivo = d(1) == u"A";
        StatoProto->setCaption(attivo ? StatoAttivo : StatoCancellato);
        StatoProto->setTag(d(1));
        StatoProto->setToolTip(attivo ? QString() : TipCancellato);
        StatoProto->setForeColor(attivo ? QColor(0x00, 0x00, 0xC0) : QColor(0xC0, 0x00, 0x00));
    });
    p.passo([&] { txtNumeroProtocollo->setText(d(2)); });
    p.passo([&] { DataRegistrazione->setText(d(3)); });
    p.passo([&] { DataProtocollo->setText(d(4)); });
    // This one date is shown as an empty field. The comparison is between texts, so it depends on
    // testoCampo giving exactly this format.
    p.passo([&] { DataRicezione->setText(d(5) == u"01/01/1900" ? QString() : d(5)); });
    p.passo([&] { OraProtocollo->setText(d(6)); });
    p.passo([&] { OraRicezione->setText(d(7)); });
    p.passo([&] { Text1->setText(d(8)); });
    p.passo([&] { Text2->setText(d(9)); });
    p.passo([&] { Check1->setValue(d(10) == u"S" ? ui::CheckBox::Checked : ui::CheckBox::Unchecked); });
    p.passo([&] {
        CmdMitt->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
    });
    p.passo([&] { CodiceMitDest->setText(d(11)); });
    p.passo([&] { DescMitDest->setCaption(d(12)); });
    p.passo([&] { CodTipoDoc->setText(d(13)); });
    p.passo([&] { DescTipoDoc->setCaption(d(14)); });
    p.passo([&] { Oggetto->setText(d(15)); });
    p.passo([&] { CodSedeRic->setText(d(16)); });
    p.passo([&] { DescSedeRic->setCaption(d(17)); });
    p.passo([&] {
        // The tag keeps the stored office next to the text, which can be changed.
        CodUfficio->setText(d(18));
        CodUfficio->setTag(d(18));
    });
    p.passo([&] { DescUfficio->setCaption(d(19)); });
    p.passo([&] { CodOperatore->setText(d(20)); });
    p.passo([&] { DescOperatore->setCaption(d(21)); });
    p.passo([&] { Annotazioni->setText(d(22)); });
    // The reason code loaded here is what StatoProto_DblClick uses to look up the description.
    if (d(1) == u"C") {
        p.passo([&] { Text3->setText(dataBreve(d(24))); });
        p.passo([&] { txtCodMotivoCanc->setText(d(25)); });
        p.passo([&] { TxtNoteCanc->setText(d(26)); });
        p.passo([&] { TxtOpeCanc->setText(d(27)); });
    }
    // At most seven characters are shown. Outside the UtenteTipo9 rule, text left here makes the
    // registration read-only.
    p.passo([&] { TxtNEme->setText(d(28).left(7)); });
    p.passo([&] {
        // Mid counts from 1 and cuts pieces of 4, 1, 4 and 3 characters: "ABCD1EFGH234" becomes
        // "ABCD/1/EFGH/234". A blank value is handled apart, or the field would show bare slashes.
        const QString r = d(29);
        TxtREme->setText(r.trimmed().isEmpty() ? QString()
                                               : vb::Mid(r, 1, 4) + u'/' + vb::Mid(r, 5, 1) + u'/' + vb::Mid(r, 6, 4)
                                                     + u'/' + vb::Mid(r, 10, 3));
    });
    p.passo([&] { Carica_Fascicoli(); });
}

void FrmProtocollo::Carica_Iter()
{
    if (gParametri.CodiceASL == u"391")
        lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
    const QString tipo = tipoMostrato();
    const QString numero = txtNumeroProtocollo->text();
    const QString istruzione = istruzioneIter(gOperatore.Ente, numero, tipo);
    // Cleared before the read, so that a registration without movements does not keep the rows of
    // the previous one.
    lswIter->listItems().clear();
    RisultatoQuery = leggiRighe(istruzione);
    if (!haRighe(RisultatoQuery))
        return;
    // The recipients' reads overwrite the form's result holder: the movements are kept apart.
    const Variant movimenti = RisultatoQuery;
    const int f = movimenti.lbound(1);
    // Each movement needs seven fields from f on: f is the key, shown through dataMovimento, f + 1
    // to f + 5 fill the sub-items and f + 6 is a code that is not shown.
    for (int r = movimenti.lbound(2); r <= movimenti.ubound(2); ++r) {
        const QString chiave = testoCampo(movimenti(f, r));
        ui::ListItem* it = lswIter->listItems().add({}, dataMovimento(chiave));
        for (int i = 1; i <= 5; ++i)
            it->setSubItem(i, testoCampo(movimenti(f + i, r)));
        // Only codes 2, 4 and 7 trigger the read of recipients. It happens inside the loop because
        // the rows are appended to the list, and so land directly under their own movement.
        const double codice = vb::Val(testoCampo(movimenti(f + 6, r)));
        if (codice == 2 || codice == 4 || codice == 7)
            Riempi_destinatari(Variant(tipo), Variant(numero), Variant(chiave));
    }
    // The list is placed, shown and raised only once filled; with no movements the method has
    // already returned.
    posizionaPannelli();
    lswIter->setVisible(true);
    lswIter->raise();
}

void FrmProtocollo::Riempi_destinatari(const Variant& tipo, const Variant& numero, const Variant& chiave)
{
    // Overwrites both TestoSQL and RisultatoQuery, so a caller looping over RisultatoQuery must
    // work on its own copy, as Carica_Iter does.
    TestoSQL = istruzioneDestinatari(gOperatore.Ente, tipo.text(), numero.text(), chiave.text(), true);
    RisultatoQuery = leggiRighe(TestoSQL);
    if (!haRighe(RisultatoQuery))
        return;
    const int f = RisultatoQuery.lbound(1);
    // The list is not cleared, since it already holds the movement these rows belong to.
    for (int r = RisultatoQuery.lbound(2); r <= RisultatoQuery.ubound(2); ++r) {
        ui::ListItem* it = lswIter->listItems().add({}, testoCampo(RisultatoQuery(f, r)));
        it->setSubItem(1, QStringLiteral("                   a:"));
        // Sub-item 1 is taken by the "a:" label, so the fields move one column to the right: field
        // f + 1 goes to sub-item 2 and f + 4 to sub-item 5.
        for (int i = 1; i <= 4; ++i)
            it->setSubItem(i + 1, testoCampo(RisultatoQuery(f + i, r)));
    }
}

void FrmProtocollo::LWCollegati_DblClick()
{
    if (LWCollegati->listItems().count() == 0)
        return;
    ui::ListItem* scelto = LWCollegati->selectedItem();
    if (!scelto)
        return;
    Procedura p(objectName(), QStringLiteral("LWCollegati_DblClick"));
    // The row is kept in a local variable, so looking at a linked registration leaves
    // DatiProtocollo, the one open in the form, untouched.
    Variant riga;
    p.passo([&] {
        TestoSQL = istruzioneDettaglioCollegato(gOperatore.Ente, scelto->text(), scelto->subItem(1));
        riga = leggiRiga(TestoSQL);
    });
    if (!riga.isArray() || p.abbandonata())
        return;
    // Positions are relative to the lower bound of the row, so c(0) is the first field whatever
    // the array starts from.
    const auto c = [&riga](int i) { return testoCampo(riga(riga.lbound() + i)); };
    p.passo([&] { T0->setText(c(0)); });
    p.passo([&] { T1->setText(c(1)); });
    p.passo([&] { T2->setText(dataBreve(c(2))); });
    p.passo([&] { T3->setText(c(3)); });
    p.passo([&] {
        // Field 9 marks the row as reserved with "S". An operator whose AbilPrivacy is anything
        // but "S" then sees asterisks, 32 and 35 of them whatever the real length, so the mask
        // does not reveal how long the text is. With another value in field 9 everyone sees the
        // text.
        if (gOperatore.AbilPrivacy != u"S" && c(9) == u"S") {
            T4->setText(QString(32, QLatin1Char('*')));
            T5->setText(QString(35, QLatin1Char('*')));
        } else {
            T4->setText(c(4));
            T5->setText(c(5));
        }
    });
    // Reads T0 rather than the row, so it has to stay after the step that fills T0.
    p.passo([&] { Label7->setCaption(T0->text() == u"E" ? QStringLiteral("Mittente") : QStringLiteral("Destinatario")); });
    p.passo([&] { T6->setText(c(6)); });
    p.passo([&] { T7->setText(c(7)); });
    p.passo([&] { T10->setText(c(8)); });
}

} // namespace velmo::registration
