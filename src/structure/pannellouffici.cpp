/*
 * Moves one office between Tab_Uffici and the editor's controls, and decides whether what was
 * typed may be written. The read's column order is the contract with the function that fills the
 * panel. Dates change form on the way: day first on screen, month first for the write, and year
 * first when two are compared. The field array does no checking, so the checks belong before it.
 * Area and department are passed in by the caller, as the panel has no controls for them.
 */
#include "structure/pannellouffici.h"

#include "core/istruzioni.h"
#include "core/records.h"
#include "platform/variant/vb.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

namespace velmo::structure {

using core::RaddoppiaApici;

namespace pannello_impl {
// One text serves both date checks; the focus tells the user which of the two dates is meant.
const QString DataNonValida = QStringLiteral("digitare una data corretta");
} // namespace pannello_impl

// The columns do not follow the order of the panel's members: telephone and fax come last, at
// positions 11 and 12, after the two dates. Area, department and office code together pick the
// row, as in condizioneUfficio.
QString istruzioneDettaglioUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio)
{
    return QStringLiteral("SELECT Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_Uffici.Tab_Domicilio, ")
        + QStringLiteral("Tab_Uffici.Tab_Numero_Civico, Tab_Comuni.Com_Codcom, Tab_Comuni.Com_Comune, ")
        + QStringLiteral("Tab_Uffici.Tab_Email, Tab_Uffici.Tab_Responsabile, Tab_Uffici.Tab_Chiuso, ")
        + QStringLiteral("Tab_Uffici.Tab_DataInizio, Tab_Uffici.Tab_DataFine, Tab_Uffici.Tab_Telefono, ")
        + QStringLiteral("Tab_Uffici.Tab_Fax FROM Tab_Uffici INNER JOIN Tab_Comuni ON Tab_Uffici.Tab_Comune ")
        + QStringLiteral("= Tab_Comuni.Com_Codcom ") + QStringLiteral("WHERE Tab_Ente= '") + RaddoppiaApici(ente)
        + QStringLiteral("' and Tab_Dipartimento='") + RaddoppiaApici(dipartimento) + QStringLiteral("' and Tab_Ufficio ='")
        + RaddoppiaApici(ufficio) + u'\'';
}

void mostraUfficio(const PannelloUfficio& p, const Variant& riga)
{
    const int lb = riga.lbound();
    // This hands back the Variant and not its text because dataGiornoMese takes the stored value
    // of the two dates. A position past the end of the row gives an empty Variant.
    auto v = [&](int i) { return lb + i <= riga.ubound() ? riga.at(lb + i) : Variant(); };
    p.TxtCodice->setText(v(0).text());
    p.txtNome->setText(v(1).text());
    p.txtDom->setText(v(2).text());
    p.TxtCivico->setText(v(3).text());
    p.TxtCCom->setText(v(4).text());
    p.LBLDCom->setCaption(v(5).text());
    p.TxtPosta->setText(v(6).text());
    p.TxtResp->setText(v(7).text());
    // Upper case matters because controllaUfficio compares with "SI" and "NO" exactly: a stored
    // "si" must come up as "SI" for the closing-date rules to apply.
    p.CboAttivo->setText(v(8).text().toUpper());
    p.TxtDataA->setText(dataGiornoMese(v(9)));
    p.txtDataF->setText(dataGiornoMese(v(10)));
    p.TxtTel->setText(v(11).text());
    p.TxtFax->setText(v(12).text());
}

void svuotaUfficio(const PannelloUfficio& p)
{
    // The activation date is left out since it restarts from today. The closing date is emptied,
    // which agrees with the "NO" set below: the checks refuse a closing date on an open office.
    for (ui::TextBox* t : {p.TxtCodice, p.txtNome, p.txtDom, p.TxtCivico, p.TxtCCom, p.TxtResp, p.TxtTel, p.TxtFax,
                           p.TxtPosta, p.txtDataF})
        t->clear();
    p.LBLDCom->setCaption(QString());
    p.CboAttivo->setText(QStringLiteral("NO"));
    p.TxtDataA->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
}

// For a new office the duplicate check runs even before the test for an empty code. It looks in
// the whole area and not just in the department, so the same code cannot be given to offices of
// two departments of one area. That matches lettureUsoUfficio, which identifies an office by area
// and code.
bool controllaUfficio(const PannelloUfficio& p, bool nuovo, const QString& ente)
{
    using pannello_impl::DataNonValida;
    const auto rifiuta = rifiutaCampo;
    // The code is looked for as it will be stored: trimmed.
    if (nuovo
        && !codiceLibero(QStringLiteral("SELECT Tab_Ufficio from Tab_uffici WHERE Tab_Ufficio= '")
                             + RaddoppiaApici(vb::Trim(p.TxtCodice->text())) + QStringLiteral("' AND Tab_Ente='")
                             + RaddoppiaApici(ente) + u'\'',
                         QStringLiteral("Il Codice Ufficio è già presente nella tabella Uffici"), p.TxtCodice))
        return false;
    if (vb::Trim(p.TxtCodice->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare il Codice Ufficio"), p.TxtCodice);
    if (vb::Trim(p.txtNome->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare la denominazione dell'Ufficio"), p.txtNome);
    if (vb::Trim(p.txtDom->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare l'indirizzo dell'Ufficio"), p.txtDom);
    if (vb::Trim(p.TxtCCom->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare il codice del comune di residenza dell'Ufficio"), p.TxtCCom);
    // The municipality is looked up as typed, untrimmed, and campiUfficio stores that same text.
    const Variant comune = primaRiga(QStringLiteral("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + RaddoppiaApici(p.TxtCCom->text()) + u'\'');
    if (!comune.isArray())
        return rifiuta(QStringLiteral("il codice digitato non esiste in archivio"), p.TxtCCom);
    p.LBLDCom->setCaption(comune.at(comune.lbound()).text());
    // The address is optional; when there is one, the sole demand is an "@" in it.
    const QString posta = vb::Trim(p.TxtPosta->text());
    if (!posta.isEmpty() && !posta.contains(u'@'))
        return rifiuta(QStringLiteral("specificare un indirizzo di posta elettronica corretto"), p.TxtPosta);
    // The activation date gets no exemption for an empty box, unlike the closing date below.
    if (!vb::IsDate(Variant(p.TxtDataA->text())))
        return rifiuta(DataNonValida, p.TxtDataA);
    const QString chiusura = vb::Trim(p.txtDataF->text());
    if (!chiusura.isEmpty() && !vb::IsDate(Variant(chiusura)))
        return rifiuta(DataNonValida, p.txtDataF);
    // Closed state and closing date go together: "SI" needs a date, and the next check refuses a
    // date with "NO". The first sends the focus to the date, the second to the list.
    if (chiusura.isEmpty() && p.CboAttivo->text() == u"SI")
        return rifiuta(QStringLiteral("specificare la data di chiusura dell'ufficio"), p.txtDataF);
    if (!chiusura.isEmpty() && p.CboAttivo->text() == u"NO")
        return rifiuta(QStringLiteral("la data di chiusura dell'ufficio non può essere inserita se l'ufficio non è chiuso"),
                       p.CboAttivo);
    // Both dates are turned into yyyy/mm/dd text, where text order is date order: "2023/12/31"
    // sorts before "2024/01/05", though 31 is greater than 05. Both are known to be dates by now.
    // Closing on the day of activation is accepted.
    if (!chiusura.isEmpty() && dataConfrontabile(p.TxtDataA->text()) > dataConfrontabile(p.txtDataF->text()))
        return rifiuta(QStringLiteral("la data di chiusura non può essere minore della data di attivazione"), p.txtDataF);
    return true;
}

Variant campiUfficio(const PannelloUfficio& p, const QString& ente, const QString& dipartimento)
{
    // The size equals the number of fields below, so a field added here needs the number raised
    // too.
    CampiScrittura campo(16);
    campo(QStringLiteral("Tab_Ente"), ente);
    campo(QStringLiteral("Tab_Dipartimento"), dipartimento);
    campo(QStringLiteral("Tab_Ufficio"), vb::Trim(p.TxtCodice->text()));
    campo(QStringLiteral("Tab_Descrizione"), vb::Trim(p.txtNome->text()));
    campo(QStringLiteral("Tab_Domicilio"), vb::Trim(p.txtDom->text()));
    campo(QStringLiteral("Tab_Numero_Civico"), p.TxtCivico->text());
    campo(QStringLiteral("Tab_Comune"), p.TxtCCom->text());
    campo(QStringLiteral("Tab_Telefono"), vb::Trim(p.TxtTel->text()));
    campo(QStringLiteral("Tab_Fax"), vb::Trim(p.TxtFax->text()));
    campo(QStringLiteral("Tab_Responsabile"), vb::Trim(p.TxtResp->text()));
    // A blank follows the address, so an empty one is stored as a single blank. The checks trim
    // the box, hence that blank still counts as no address when the office is edited again.
    campo(QStringLiteral("Tab_Email"), vb::Trim(p.TxtPosta->text()) + u' ');
    campo(QStringLiteral("Tab_DataInizio"), dataMeseGiorno(p.TxtDataA->text()));
    campo(QStringLiteral("Tab_DataFine"), dataMeseGiorno(p.txtDataF->text()));
    campo(QStringLiteral("Tab_Chiuso"), p.CboAttivo->text());
    campo(QStringLiteral("tab_CodOper"), core::gOperatore.Codice);
    campo(QStringLiteral("tab_DatOper"), oggiMeseGiorno());
    return campo.valori;
}

// All three codes are needed in the key: it serves a delete as well, and dropping one would widen
// the rows it reaches.
QString condizioneUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio)
{
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(ente) + QStringLiteral("' and Tab_Dipartimento= '")
        + RaddoppiaApici(dipartimento) + QStringLiteral("' and Tab_Ufficio= '") + RaddoppiaApici(ufficio) + u'\'';
}

} // namespace velmo::structure
