/*
 * Composes the stamp line and the subject and body of the notice as plain strings, sending nothing
 * itself. All three take the sequence from the registration number through the same helper, and
 * the two mail texts put the year before it.
 */
#include "registration/segnatura_notifica.h"

#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

namespace segnatura_impl {

QString anno(const QString& numero)
{
    return vb::Mid(numero, 1, 4);
}

QString sequenza(const QString& numero)
{
    // Positions count from 1: 20240000123 splits into 2024 and 0000123. A number cut short gives a
    // shorter or empty part, not an error.
    return vb::Mid(numero, 5, 7);
}

// The labels of the body are padded to one column.
QString etichetta(const QString& testo)
{
    // RICEVUTO IN DATA: has 17 characters and gets 8 blanks. A label longer than 25 would not be
    // cut, but would push its value out of line.
    return testo.leftJustified(25, QLatin1Char(' '));
}

} // namespace segnatura_impl

QString testoSegnatura(const QString& denominazioneEnte, const QString& numero, const QString& dataProtocollo)
{
    return vb::UCase(vb::Trim(denominazioneEnte)) + QStringLiteral(" - ") + QStringLiteral("PROTOCOLLO N. ")
        + segnatura_impl::sequenza(numero) + QStringLiteral(" DEL ") + dataProtocollo + QLatin1Char('\r');
}

QString oggettoNotifica(const DatiNotifica& d)
{
    return QStringLiteral("Notifica Ricezione documento prot. N. ") + segnatura_impl::anno(d.numero)
        + QLatin1Char('-') + segnatura_impl::sequenza(d.numero) + QStringLiteral("  del ") + d.dataProtocollo;
}

QString corpoNotifica(const DatiNotifica& d)
{
    using namespace segnatura_impl;
    const QString a = QStringLiteral("\r\n");
    QString corpo = QStringLiteral("PROTOCOLLO N. ") + anno(d.numero) + QLatin1Char('-') + sequenza(d.numero)
        + QStringLiteral("  DEL ") + d.dataProtocollo + a;
    corpo += a;
    corpo += etichetta(QStringLiteral("RICEVUTO IN DATA:")) + d.dataRicezione + a;
    corpo += etichetta(QStringLiteral("MITTENTE:")) + d.corrispondente + a;
    if (!vb::Trim(d.rifNumero).isEmpty() || !vb::Trim(d.rifData).isEmpty()) {
        // IsDate is asked first because CDate fails on a text that is no date. A date typed as
        // 5/3/2024 is written 05/03/2024.
        const QString data = vb::IsDate(Variant(vb::Trim(d.rifData)))
            ? vb::Format(Variant(vb::CDate(Variant(vb::Trim(d.rifData)))), QStringLiteral("dd/mm/yyyy"))
            : vb::Trim(d.rifData);
        corpo += QStringLiteral("RIF. MITTENTE:  Prot. N. ") + d.rifNumero + QStringLiteral(" del ") + data + a;
    }
    corpo += etichetta(QStringLiteral("TIPO DOCUMENTO:")) + vb::LCase(d.tipoDocumento) + a;
    corpo += a;
    corpo += etichetta(QStringLiteral("OGGETTO:")) + d.oggetto;
    return corpo;
}

} // namespace velmo::registration
