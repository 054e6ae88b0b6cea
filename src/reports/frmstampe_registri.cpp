// The general registers of the periodic prints: the monthly one (code 502, rows staged as
// they come) and the annual and chronological ones (code 503, the general register's pass).

#include "reports/frmstampe.h"

#include "core/gestionedb.h"
#include "core/operazioneprotocollo.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "reports/registro.h"
#include "reports/registrolocale.h"

namespace velmo::reports {

namespace {
constexpr int ColonneRegistroMensile = 14;
}

bool FrmStampe::CaricaRegistroMensile(const QString& ente)
{
    Variant richiesta = richiestaRegistroMensile(ente, vb::CDate(DataInizio->value()).date(),
                                                 vb::CDate(DataFine->value()).date(), core::gOperatore.Ente);
    const core::EsitoOperazione e =
        core::OperazioneProtocollo(502, richiesta, QStringLiteral("OLE - Protocollo Documenti"));
    switch (e.esito) {
    case core::EsitoOperazione::NonCreato:
        ui::msgBox(messaggi::CreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    case core::EsitoOperazione::Errore:
        core::MostraMessaggio(QStringLiteral("Server Ole, Errore in Stampa Registro ") + QString::number(e.errore.numero)
                              + QLatin1Char(' ') + e.errore.descrizione);
        return false;
    case core::EsitoOperazione::Rifiuto:
        if (e.stato.text() == u"1111")
            ui::msgBox(messaggi::NessunDocumento, ui::Buttons::Ok);
        else
            core::MostraMessaggio(QStringLiteral("Server Ole, Errore in stampa registro ") + e.stato.text());
        return false;
    case core::EsitoOperazione::Riuscita:
        break;
    }
    const Variant righe = e.elemento(2);
    if (!righe.isArray() || righe.dimensions() != 2) {
        core::MostraMessaggio(QStringLiteral("Server Ole, Errore in stampa registro ") + e.stato.text());
        return false;
    }
    const int r0 = righe.lbound(1);
    const int c0 = righe.lbound(2);
    // Rows of another layout would print as a register with columns missing or shifted.
    const int colonne = righe.ubound(2) - c0 + 1;
    if (colonne != ColonneRegistroMensile) {
        MostraRispostaNonConforme(colonne, ColonneRegistroMensile);
        return false;
    }
    return RiscriviTabReport(
        righe.ubound(1) - r0 + 1,
        [&](int i, RigaStaging& valori) {
            for (int k = 0; k < colonne; ++k)
                valori.emplace_back(k + 1, righe.at(r0 + i, c0 + k));
        },
        QStringLiteral("Errore CommitTrans TABLOCAL - Stampa Registro Mensile"));
}

} // namespace velmo::reports

namespace velmo::reports {

bool FrmStampe::CaricaRegistroAnnuale(const QString& ente)
{
    // The whole year of the chosen dates, every subject, with the operator's own level,
    // key and privacy right; the heading shows the year's bounds.
    const auto [dal, al] = annoRegistro(vb::CDate(DataInizio->value()).date(), vb::CDate(DataFine->value()).date());
    return CaricaRegistro(richiestaOperatore(dal, al, QString()), Variant(QDateTime(dal, QTime(0, 0))),
                          Variant(QDateTime(al, QTime(0, 0))), ente);
}

bool FrmStampe::CaricaRegistroCronologico(const QString& ente)
{
    const QDate dal = vb::CDate(DataInizio->value()).date();
    const QDate al = vb::CDate(DataFine->value()).date();
    return CaricaRegistro(richiestaOperatore(dal, al, TxtOgg->text()), DataInizio->value(), DataFine->value(), ente);
}

} // namespace velmo::reports
