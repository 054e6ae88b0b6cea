// FrmProtocollo: the save of a registration through the protocol server and its formal
// check. The rules live in recordprotocollo and controlloformale; this file copies the
// controls in and shows the outcome.

#include "registration/frmprotocollo.h"

#include "registration/campifinestra.h"
#include "registration/controlloformale.h"
#include "registration/elencofascicoli.h"
#include "registration/inviaregistrazione.h"
#include "registration/recordprotocollo.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

using namespace velmo::core;

// Checks a registration and saves it through the protocol server. Ctrl_Formale copies the controls
// into a plain structure, has the rules evaluated against database reads and today's date, and
// answers whether the save may go on. Registra_Protocollo runs that check first, then builds the
// parameters, sends them and brings the form in line with the answer. After an insertion
// mostraDataOraRegistrate reads date and time back by the number just assigned, so the number must
// already be in its control. InInserimento separates a new registration from a change throughout.
bool FrmProtocollo::Ctrl_Formale()
{
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    bool valido = false;
    p.passo([&] {
        CampiControllo c;
        copiaCampiControllo(*this, c);
        c.inInserimento = InInserimento;
        c.ente = gOperatore.Ente;

        LettureControllo letture;
        lettureControllo(letture, TestoSQL, Risultato, ProtocolliSimili);
        valido = mostraEsitoControllo(*this, controllaRegistrazione(c, letture, vb::Today().date()));
    });
    return valido && !p.abbandonata();
}

// Saves the registration shown. Up to the send, a failed check or an abandoned step ends the
// method with nothing sent; after it, success depends only on whether the server call returned an
// answer.
void FrmProtocollo::Registra_Protocollo()
{
    core::TogliEsitoPrecedente();
    Procedura p(objectName(), QStringLiteral("Registra_Protocollo"));

    bool valido = false;
    p.passo([&] { valido = Ctrl_Formale(); });
    if (!valido || p.abbandonata())
        return;

    // Today's date is taken once for the parameters, so a save that runs across midnight uses a
    // single date for them.
    const QDate oggi = vb::Today().date();
    DatiRegistrazione d;
    std::vector<QStringList> righe;
    Variant parametri;
    p.passo([&] { ScriviStato(QStringLiteral("REGISTRAZIONE PROTOCOLLO"), 1); });
    p.passo([&] {
        d = datiRegistrazione(*this, InInserimento, gOperatore.Ente, gOperatore.Codice,
                              gOperatore.Dipartimento == gParametri.CodiceDIP);
        d.statoProto = StatoProto->caption();
        d.check1 = Check1->value();
        // The condition is built from the entity, type and number as they stand before the send;
        // for an insertion the assigned number reaches the form only with the answer.
        gCondizione = condizioneRegistrazione(d.ente, tipoProtocollo(d.entrata), d.numero);
    });
    p.passo([&] {
        // Dossier rows are collected only for an insertion. For a change the list stays empty when
        // it reaches parametriRegistrazione.
        if (InInserimento)
            righe = righeElencoFascicoli(*LWClassifica);
        parametri = parametriRegistrazione(d, righe, oggi);
    });
    // This is the last exit before the server is called; beyond it the method always reaches
    // ScriviEsito.
    if (p.abbandonata())
        return;

    // From here on a failing statement is passed over; the outcome is tested explicitly.
    const auto ignora = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    bool riuscita = false;
    const auto chiama = [&] {
        // An absent answer leaves chiama with riuscita still false, so the form keeps its values
        // and a failure is reported. An exception in the call has the same effect through ignora.
        const std::optional<EsitoRegistrazione> risposta = InviaRegistrazione(parametri, InInserimento);
        if (!risposta)
            return;
        const EsitoRegistrazione& esito = *risposta;

        if (InInserimento) {
            // Each update of the form has its own guard, so a control that fails neither stops the
            // following ones nor turns an answered save into a failure. The number comes first
            // because the read-back and UltimoProtocollo take it from this control.
            ignora([&] { txtNumeroProtocollo->setText(esito.numero); });
            ignora([&] {
                if (!esito.data.isBlank())
                    DataProtocollo->setText(vb::Format(esito.data, QStringLiteral("dd/mm/yyyy")));
            });
            // The register sets the date and the time of the registration: the form shows
            // those stored, not the ones it took at "NUOVO".
            ignora([&] { mostraDataOraRegistrate(tipoProtocollo(d.entrata)); });
            ignora([&] { UltimoProtocollo = txtNumeroProtocollo->text(); });
            ignora([&] {
                StatoProto->setCaption(StatoAttivo);
                // The state of a registration shown earlier must not follow the new one.
                StatoProto->setTag(QStringLiteral("A"));
            });
            ignora([&] { Registra_OggettoR(); });
            // The tags keep the values just registered, with code and description joined by a bar:
            // code "7" with caption "Ragioneria" becomes "7|Ragioneria".
            ignora([&] {
                DataRicezione->setTag(DataRicezione->text());
                CodiceMitDest->setTag(CodiceMitDest->text() + QLatin1Char('|') + DescMitDest->caption());
                CodSedeRic->setTag(CodSedeRic->text() + QLatin1Char('|') + DescSedeRic->caption());
                CodUfficio->setTag(CodUfficio->text() + QLatin1Char('|') + DescUfficio->caption());
                Oggetto->setTag(Oggetto->text());
                CodTipoDoc->setTag(CodTipoDoc->text() + QLatin1Char('|') + DescTipoDoc->caption());
                Annotazioni->setTag(Annotazioni->text());
            });
            ignora([&] {
                if (righe.empty()) {
                    UltimaClassificazione = QString();
                    return;
                }
                Variant testi = Variant::array2(0, int(righe.size()), 0, 3);
                // Copies the four texts of each dossier row. value(k) gives an empty text where a
                // row is shorter than four, while direct indexing would go out of range.
                for (size_t i = 0; i < righe.size(); ++i)
                    for (int k = 0; k < 4; ++k)
                        testi(int(i), k) = righe[i].value(k);
                UltimaClassificazione = testi;
            });
            Modificabile = true;
        } else if (gParametri.UtenteTipo9) {
            // The comparison is evaluated first and its result goes to both flags: such a user may
            // change the registration only while its number equals UltimoProtocollo, which an
            // insertion sets above.
            Modificabile = DestinatariModificabili = txtNumeroProtocollo->text() == UltimoProtocollo;
        } else {
            Modificabile = DestinatariModificabili = true;
        }
        riuscita = true;
        ignora([&] { ELABORATBAR(QStringLiteral("VARIAZIONE")); });
    };
    ignora(chiama);
    // Placed outside the guarded call, so the server object is released after an answer, an absent
    // answer or an exception alike.
    gSrvProtocollo.Oggetto.reset();
    ignora([&] {
        ScriviEsito(riuscita);
    });
}

// Shows the stored date and time of the registration whose number is in the form. A missing row,
// an invalid date or a blank time leaves the matching control as it was, so the date from the
// server's answer remains as a fallback.
void FrmProtocollo::mostraDataOraRegistrate(const QString& tipo)
{
    const Variant r = CaricaVettore(QStringLiteral("PROTOCOLLO"),
                                    QStringLiteral("SELECT Tab_DataProtocollo, Tab_OraProtocollo FROM Tab_Protocollo WHERE ")
                                        + condizioneRegistrazione(gOperatore.Ente, tipo, txtNumeroProtocollo->text()),
                                    0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (!r.isArray() || r.count() < 2)
        return;
    const Variant data = r.at(r.lbound());
    if (vb::IsDate(data))
        DataProtocollo->setText(vb::Format(vb::CDate(data), QStringLiteral("dd/mm/yyyy")));
    const QString ora = vb::Trim(r.at(r.lbound() + 1).text());
    if (!ora.isEmpty())
        OraProtocollo->setText(ora);
}

} // namespace velmo::registration
