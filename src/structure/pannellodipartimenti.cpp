/*
 * Carries a department between Tab_Dipartimenti and the boxes of its editor. For reading, the
 * detail statement yields one row that is spread over the boxes; for writing, the boxes are
 * checked, turned into a list of field values and paired with a condition that names the row. The
 * functions work on the panel they are given and keep no state. Building the values checks
 * nothing, so controllaDipartimento has to succeed first.
 */
#include "structure/pannellodipartimenti.h"

#include "core/istruzioni.h"
#include "core/records.h"
#include "platform/variant/vb.h"
#include "structure/strutturacomune.h"

#include <initializer_list>

namespace velmo::structure {

using core::RaddoppiaApici;

namespace pdip_impl {
const QString DataNonValida = QStringLiteral("Inserire una data corretta");
} // namespace pdip_impl

// The column order is a contract with mostraDipartimento, which reads by position. The left join
// still returns a department whose municipality code isn't in Tab_Comuni, with no name for it.
QString istruzioneDettaglioDipartimento(const QString& ente, const QString& dipartimento)
{
    return QStringLiteral("SELECT Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Dipartimenti.Dipa_Denominazione, ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_Domicilio, Tab_Dipartimenti.Dipa_Comune, Tab_Comuni.Com_Comune,")
        + QStringLiteral("Tab_Dipartimenti.Dipa_Telefono, Tab_Dipartimenti.Dipa_FAX, Tab_Dipartimenti.Dipa_PostaElettronica,")
        + QStringLiteral("Tab_Dipartimenti.Dipa_DataInizio, Tab_Dipartimenti.Dipa_DataFine, Tab_Dipartimenti.Dipa_Chiuso ")
        + QStringLiteral("FROM Tab_Dipartimenti LEFT JOIN Tab_Comuni ON Tab_Dipartimenti.Dipa_Comune = Tab_Comuni.Com_Codcom ")
        + QStringLiteral("WHERE Dipa_CodDipartimento= '") + RaddoppiaApici(dipartimento)
        + QStringLiteral("' AND Dipa_CodiceEnte='") + RaddoppiaApici(ente) + u'\'';
}

// Positions 0 to 3 fill the first four boxes, 4 is the municipality's name and goes to the label,
// 5 to 10 fill the rest. A position past the end of the row gives an empty text.
void mostraDipartimento(const PannelloDipartimento& p, const Variant& riga)
{
    const int lb = riga.lbound();
    auto v = [&](int i) { return lb + i <= riga.ubound() ? riga.at(lb + i).text() : QString(); };
    int i = 0;
    for (ui::TextBox* t : {p.TxtCodiceDip, p.txtDenominaz, p.txtDom, p.TxtCCom}) {
        t->setText(v(i));
        ++i;
    }
    p.LBLDCom->setCaption(v(i++));
    for (ui::TextBox* t : {p.TxtTelefono, p.TxtFax, p.TxtPosta, p.TxtDataAttiv, p.TxtDataDisattiv, p.TxtChiuso}) {
        t->setText(v(i));
        ++i;
    }
}

void svuotaDipartimento(const PannelloDipartimento& p)
{
    for (ui::TextBox* t : {p.TxtCodiceDip, p.txtDenominaz, p.txtDom, p.TxtCCom, p.TxtTelefono, p.TxtFax, p.TxtPosta,
                           p.TxtDataAttiv, p.TxtDataDisattiv})
        t->clear();
    p.LBLDCom->setCaption(QString());
    // An empty box would fail controllaDipartimento, which accepts only SI or NO, so a new
    // department starts as not closed.
    p.TxtChiuso->setText(QStringLiteral("NO"));
}

// Checks the fields one after the other and stops at the first that fails, so the user gets one
// message at a time.
bool controllaDipartimento(const PannelloDipartimento& p, bool nuovo, const QString& ente, QWidget* fuocoDoppione)
{
    using pdip_impl::DataNonValida;
    const auto rifiuta = rifiutaCampo;
    if (vb::Trim(p.TxtCodiceDip->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire il codice Dipartimento"), p.TxtCodiceDip);
    // Only a new record is tested for a duplicate code; an existing one would find itself in the
    // table and be refused.
    if (nuovo
        && !codiceLibero(QStringLiteral("SELECT Dipa_CodDipartimento from Tab_Dipartimenti WHERE Dipa_CodDipartimento= '")
                             + RaddoppiaApici(vb::Trim(p.TxtCodiceDip->text())) + QStringLiteral("' AND Dipa_CodiceEnte='")
                             + RaddoppiaApici(ente) + u'\'',
                         QStringLiteral("Il Codice Dipartimento è già presente nella tabella Dipartimenti"), fuocoDoppione))
        return false;
    if (vb::Trim(p.txtDenominaz->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire la denominazione del Dipartimento"), p.txtDenominaz);
    if (vb::Trim(p.txtDom->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire il domicilio del Dipartimento"), p.txtDom);
    if (vb::Trim(p.TxtCCom->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire il comune"), p.TxtCCom);
    // The municipality code is looked up exactly as typed, and campiDipartimento stores the same
    // untrimmed text, so the value written is the one found here. The label takes the name found
    // even if a later check fails.
    const Variant comune = primaRiga(QStringLiteral("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + RaddoppiaApici(p.TxtCCom->text()) + u'\'');
    if (!comune.isArray())
        return rifiuta(QStringLiteral("il codice inserito non esiste in archivio"), p.TxtCCom);
    p.LBLDCom->setCaption(comune.at(comune.lbound()).text());
    const QString posta = vb::Trim(p.TxtPosta->text());
    if (!posta.isEmpty() && !posta.contains(u'@'))
        return rifiuta(QStringLiteral("L'indirizzo di posta elettronica indicato non è corretto"), p.TxtPosta);
    if (!vb::IsDate(Variant(p.TxtDataAttiv->text())))
        return rifiuta(DataNonValida, p.TxtDataAttiv);
    if (p.TxtChiuso->text() != u"SI" && p.TxtChiuso->text() != u"NO")
        return rifiuta(QStringLiteral("digitare 'SI' o 'NO'"), p.TxtChiuso);
    // The closing date is required only with SI: SI with a blank date is refused, NO with a blank
    // date passes.
    if (p.TxtChiuso->text() == u"SI" && !vb::IsDate(Variant(p.TxtDataDisattiv->text())))
        return rifiuta(DataNonValida, p.TxtDataDisattiv);
    return true;
}

Variant campiDipartimento(const PannelloDipartimento& p, const QString& ente)
{
    CampiScrittura campo(15);
    campo(QStringLiteral("Dipa_CodDipartimento"), vb::Trim(p.TxtCodiceDip->text()));
    campo(QStringLiteral("Dipa_CodiceEnte"), ente);
    campo(QStringLiteral("Dipa_Denominazione"), vb::Trim(p.txtDenominaz->text()));
    campo(QStringLiteral("Dipa_Domicilio"), vb::Trim(p.txtDom->text()));
    campo(QStringLiteral("Dipa_Comune"), p.TxtCCom->text());
    campo(QStringLiteral("Dipa_Telefono"), vb::Trim(p.TxtTelefono->text()));
    campo(QStringLiteral("Dipa_FAX"), vb::Trim(p.TxtFax->text()));
    campo(QStringLiteral("Dipa_PostaElettronica"), vb::Trim(p.TxtPosta->text()));
    campo(QStringLiteral("Dipa_DataInizio"), dataMeseGiorno(p.TxtDataAttiv->text()));
    campo(QStringLiteral("Dipa_DataFine"), dataMeseGiorno(p.TxtDataDisattiv->text()));
    campo(QStringLiteral("Dipa_Chiuso"), vb::Trim(p.TxtChiuso->text()));
    // Each write also records the current operator and today's date.
    campo(QStringLiteral("Dipa_CodOper"), core::gOperatore.Codice);
    campo(QStringLiteral("Dipa_DatOper"), oggiMeseGiorno());
    return campo.valori;
}

// Both forms select the same row, by department code and area together; they differ only in the
// leading blank and the case of one letter in the column name.
QString condizioneDipartimento(const QString& ente, const QString& dipartimento, bool perCancellare)
{
    return (perCancellare ? QStringLiteral("dipa_CodDipartimento= '") : QStringLiteral(" dipa_codDipartimento= '"))
        + RaddoppiaApici(dipartimento) + QStringLiteral("' and dipa_CodiceEnte= '") + RaddoppiaApici(ente) + u'\'';
}

} // namespace velmo::structure
