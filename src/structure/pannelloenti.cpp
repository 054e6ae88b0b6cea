/*
 * Takes one area from database row to editor controls and back to a write. The SELECT and the
 * filling of the panel are bound by column position, so a column added or moved in one must be
 * moved in the other. On a save the checks belong before the field array is built, since they can
 * fill in the mail port that the array then reads from its box. The functions keep no state of
 * their own: values live in the caller's controls, and the operator's code comes from the global
 * operator record.
 */
#include "structure/pannelloenti.h"

#include "core/istruzioni.h"
#include "core/records.h"
#include "core/testi.h"
#include "platform/variant/vb.h"
#include "structure/strutturacomune.h"

namespace velmo::structure {

using core::RaddoppiaApici;

// The joins decide what is found. The INNER JOIN drops an area whose municipality is not in
// Tab_Comuni, while the RIGHT JOIN keeps one without a matching region and leaves both region
// columns Null. The region code comes from Tab_Regioni, so the panel shows it without the blank
// that campiEnte stores.
QString istruzioneDettaglioEnte(const QString& codice)
{
    return QStringLiteral("SELECT Tab_Enti.Ente_Codice, Tab_Enti.Ente_Denominazione, Tab_Enti.Ente_Indirizzo, ")
        + QStringLiteral("Tab_Comuni.Com_Codcom, Tab_Comuni.Com_Comune, Tab_Regioni.Reg_Codreg, Tab_Regioni.Reg_Descrizione, ")
        + QStringLiteral("Tab_Enti.Ente_Codice_Fiscale, Tab_Enti.Ente_Partita_Iva, Tab_Enti.Ente_Telefono, ")
        + QStringLiteral("Tab_Enti.Ente_FAX, Tab_Enti.Ente_PostaElettronica, Tab_Enti.Ente_PWD_Posta, ")
        + QStringLiteral("Tab_Enti.Ente_ProtocolliDipartimento, Tab_Enti.Ente_ScanPost, Ente_Posta_POP, Ente_Posta_SMTP,Ente_Posta_PortaServer ")
        + QStringLiteral("FROM (Tab_Regioni RIGHT JOIN Tab_Enti ON Tab_Regioni.Reg_Codreg = RTrim(Tab_Enti.Ente_Codice_Regione)) ")
        + QStringLiteral("INNER JOIN Tab_Comuni ON Tab_Enti.Ente_Comune = Tab_Comuni.Com_Codcom ")
        + QStringLiteral("WHERE ente_Codice= '") + RaddoppiaApici(codice) + u'\'';
}

void mostraEnte(const PannelloEnte& p, const Variant& riga)
{
    // Positions count from the row's own lower bound. One past the upper bound reads as an empty
    // string, so a shorter row blanks the remaining controls instead of leaving the previous
    // area's values there.
    const int lb = riga.lbound();
    auto v = [&](int i) { return lb + i <= riga.ubound() ? riga.at(lb + i).text() : QString(); };
    p.TxtCodice->setText(v(0));
    p.txtNome->setText(v(1));
    p.txtDom->setText(v(2));
    p.TxtCCom->setText(v(3));
    p.LBLDCom->setCaption(v(4));
    p.TxtRegione->setText(v(5));
    p.LBLRegione->setCaption(v(6));
    p.txtCF->setText(v(7));
    p.TxtPIva->setText(v(8));
    p.TxtTel->setText(v(9));
    p.TxtFax->setText(v(10));
    p.TxtPosta->setText(v(11));
    p.TxtPWD->setText(v(12));
    p.CboPD->setText(v(13));
    p.CboSP->setText(v(14));
    p.TxtPOP->setText(v(15));
    p.TxtSMTP->setText(v(16));
    p.TxtPorta->setText(v(17));
}

void svuotaEnte(const PannelloEnte& p, const QString& porta)
{
    // The two lists and the port stay out of this loop because they restart from a default, not
    // from an empty text.
    for (ui::TextBox* t : {p.TxtCodice, p.txtNome, p.txtCF, p.TxtPIva, p.txtDom, p.TxtCCom, p.TxtRegione, p.TxtTel,
                           p.TxtFax, p.TxtPosta, p.TxtPWD, p.TxtPOP, p.TxtSMTP})
        t->clear();
    p.LBLDCom->setCaption(QString());
    p.LBLRegione->setCaption(QString());
    p.CboSP->setText(QStringLiteral("N"));
    p.CboPD->setText(QStringLiteral("N"));
    p.TxtPorta->setText(porta);
}

// Names found along the way are written to the labels at once, so a refusal further down, say for
// the e-mail address, leaves the municipality and region captions already updated.
bool controllaEnte(const PannelloEnte& p)
{
    const auto rifiuta = rifiutaCampo;
    if (vb::Trim(p.txtNome->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire la denominazione dell'Ente"), p.txtNome);
    if (vb::Trim(p.txtDom->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire l'indirizzo dell'Ente"), p.txtDom);
    if (vb::Trim(p.TxtCCom->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il comune di residenza dell'Ente"), p.TxtCCom);
    // The emptiness test trims but the lookup takes the text as typed, which is also the text
    // campiEnte writes. Anything other than an array from primaRiga counts as no such
    // municipality.
    const Variant comune = primaRiga(QStringLiteral("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + RaddoppiaApici(p.TxtCCom->text()) + u'\'');
    if (!comune.isArray())
        return rifiuta(QStringLiteral("Il codice Comune specificato non esiste in archivio"), p.TxtCCom);
    p.LBLDCom->setCaption(comune.at(comune.lbound()).text());
    // The region is optional: a blank box skips the lookup, while a filled one must exist in
    // Tab_Regioni.
    if (!vb::Trim(p.TxtRegione->text()).isEmpty()) {
        const Variant regione = primaRiga(QStringLiteral("SELECT reg_descrizione FROM Tab_Regioni WHERE reg_codreg='")
                                          + RaddoppiaApici(p.TxtRegione->text()) + u'\'');
        if (!regione.isArray())
            return rifiuta(QStringLiteral("Il codice Regione specificato non esiste in archivio"), p.TxtRegione);
        p.LBLRegione->setCaption(regione.at(regione.lbound()).text());
    }
    // An empty VAT number is accepted. The verdict on a filled one is the first element of what
    // ControllaPartitaIva answers.
    if (!vb::Trim(p.TxtPIva->text()).isEmpty() && !core::ControllaPartitaIva(p.TxtPIva->text()).at(0).toBool())
        return rifiuta(QStringLiteral("la partita IVA inserita non è formalmente corretta"), p.TxtPIva);
    if (vb::Trim(p.TxtPosta->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire l'indirizzo di posta elettronica dell'ente"), p.TxtPosta);
    if (!p.TxtPosta->text().contains(u'@'))
        return rifiuta(QStringLiteral("l'indirizzo di posta elettronica inserito non è formalmente corretto"), p.TxtPosta);
    // The default goes into the box itself, so the user sees it and campiEnte, which reads the
    // same box, writes 25.
    if (vb::Trim(p.TxtPorta->text()).isEmpty())
        p.TxtPorta->setText(QStringLiteral("25"));
    else if (!vb::IsNumeric(Variant(vb::Trim(p.TxtPorta->text()))))
        return rifiuta(QStringLiteral("inserire lun valore numerico"), p.TxtPorta);
    // The comparison is exact: a lower-case "s" or an empty list is refused, and the focus goes to
    // the list at fault.
    for (ui::ComboBox* c : {p.CboPD, p.CboSP})
        if (c->text() != u"S" && c->text() != u"N")
            return rifiuta(QStringLiteral("selezionare un valore dall'elenco"), c);
    if (vb::Trim(p.TxtPOP->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il nome del server POP di posta elettronica utilizzato dall'ente"), p.TxtPOP);
    if (vb::Trim(p.TxtSMTP->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il nome del server SMTP di posta elettronica utilizzato dall'ente"), p.TxtSMTP);
    return true;
}

Variant campiEnte(const PannelloEnte& p, bool nuovo)
{
    // Nineteen is the count for a new area; a rewrite fills eighteen, without the address-book
    // counter.
    CampiScrittura campo(19);
    campo(QStringLiteral("Ente_Codice"), vb::Trim(p.TxtCodice->text()));
    campo(QStringLiteral("Ente_Denominazione"), vb::Trim(p.txtNome->text()));
    campo(QStringLiteral("Ente_Indirizzo"), vb::Trim(p.txtDom->text()));
    campo(QStringLiteral("Ente_Comune"), p.TxtCCom->text());
    // A blank is added to the region code: "08" is written as "08 " and an empty box as a single
    // blank. The RTrim in the detail read's join takes it off again, so the two must change
    // together.
    campo(QStringLiteral("Ente_Codice_Regione"), p.TxtRegione->text() + u' ');
    campo(QStringLiteral("Ente_Codice_Fiscale"), p.txtCF->text());
    campo(QStringLiteral("Ente_Partita_Iva"), p.TxtPIva->text());
    campo(QStringLiteral("Ente_Telefono"), vb::Trim(p.TxtTel->text()));
    campo(QStringLiteral("Ente_FAX"), vb::Trim(p.TxtFax->text()));
    campo(QStringLiteral("Ente_PostaElettronica"), vb::Trim(p.TxtPosta->text()));
    campo(QStringLiteral("Ente_PWD_Posta"), vb::Trim(p.TxtPWD->text()));
    campo(QStringLiteral("Ente_ProtocolliDipartimento"), p.CboPD->text());
    campo(QStringLiteral("Ente_ScanPost"), p.CboSP->text());
    campo(QStringLiteral("Ente_Posta_POP"), vb::Trim(p.TxtPOP->text()));
    campo(QStringLiteral("Ente_Posta_SMTP"), vb::Trim(p.TxtSMTP->text()));
    campo(QStringLiteral("Ente_Posta_PortaServer"), vb::Trim(p.TxtPorta->text()));
    campo(QStringLiteral("Ente_CodOper"), core::gOperatore.Codice);
    campo(QStringLiteral("Ente_DatOper"), oggiMeseGiorno());
    // Written just for a new area, because a rewrite carrying this field would set a running
    // counter back to zero.
    if (nuovo)
        campo(QStringLiteral("Ente_ProgressivoRubrica"), Variant::lng(0));
    return campo.valori;
}

QString condizioneEnte(const QString& codice)
{
    // This is a bare condition without the word WHERE, matching on the code alone.
    return QStringLiteral("ente_codice= '") + RaddoppiaApici(codice) + u'\'';
}

} // namespace velmo::structure
