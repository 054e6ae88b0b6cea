// Code 21: the assignment of a registered document to offices and components (movement 4)
// with its completion deadline. A new movement key records a new assignment; the key of
// the assignment already recorded rewrites it: its notes and deadline, its recipients as
// listed, a delivery for every recipient that has not taken it in charge yet. The
// recipients the window did not list stay as they are, with their deliveries.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "platform/variant/vb.h"
#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace assegna_impl {

struct Destinatario {
    QString ufficio;
    long long componente = 0;
    bool modificabile = true; // "S": not taken in charge yet
    int tipo = 1;
    Variant data;
};

// A date sent as a Date or as a day-first text; nullopt when it is neither.
std::optional<QDateTime> data(const Variant& v)
{
    if (v.isDateType())
        return vb::CDate(v);
    return vb::parseDate(v.text().trimmed());
}

// The rows "I" of the recipients matrix (office, component, S/N, type, date); empty rows
// are left out, an office named twice with the same component is taken once.
std::vector<Destinatario> destinatari(const Variant& righe, const QDateTime& ora)
{
    if (righe.dimensions() != 2 || righe.ubound(2) - righe.lbound(2) < 5)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei destinatari dell'assegnazione non valido")};
    const int c0 = righe.lbound(2);
    std::vector<Destinatario> out;
    for (int i = righe.lbound(1); i <= righe.ubound(1); ++i) {
        if (righe.at(i, c0).text().trimmed().toUpper() != QLatin1String("I"))
            continue;
        Destinatario d;
        d.ufficio = righe.at(i, c0 + 1).text().trimmed();
        const auto componente = righe.at(i, c0 + 2).isBlank() ? std::optional<long long>(0) : intero(righe.at(i, c0 + 2));
        const auto tipo = intero(righe.at(i, c0 + 4));
        if (d.ufficio.isEmpty() || !componente || *componente < 0 || !tipo || (*tipo != 1 && *tipo != 2))
            rifiuta(QStringLiteral("Destinatario dell'assegnazione non valido alla riga ") + QString::number(i));
        d.componente = *componente;
        d.tipo = static_cast<int>(*tipo);
        d.modificabile = righe.at(i, c0 + 3).text().trimmed().toUpper() != QLatin1String("N");
        const Variant& quando = righe.at(i, c0 + 5);
        const auto giorno = quando.isBlank() ? std::optional<QDateTime>(ora) : data(quando);
        if (!giorno)
            rifiuta(QStringLiteral("Data di assegnazione non valida alla riga ") + QString::number(i));
        d.data = Variant(giorno->date());
        const bool doppio = std::any_of(out.begin(), out.end(), [&](const Destinatario& x) {
            return x.ufficio.compare(d.ufficio, Qt::CaseInsensitive) == 0 && x.componente == d.componente;
        });
        if (!doppio)
            out.push_back(d);
    }
    return out;
}

// The office whose recipients the assignment window leaves out: the registration's own
// (competent) office, when the clerk works in another department or office. Empty when
// the window lists every recipient.
QString ufficioNonElencato(Archivio& a, const ChiaveProtocollo& k, const QString& dipartimento, const QString& ufficio)
{
    const Variant r = a.primaRiga(QStringLiteral("SELECT Tab_SedeRicezione, Tab_UfficioRegistrazione FROM Tab_Protocollo WHERE ")
                                  + k.condizione(a, QStringLiteral("Tab_Protocollo")));
    if (!r.isArray())
        return {};
    const QString dip = r.at(r.lbound()).text().trimmed();
    const QString proprio = r.at(r.lbound() + 1).text().trimmed();
    if (proprio.isEmpty()
        || (dip.compare(dipartimento, Qt::CaseInsensitive) == 0 && proprio.compare(ufficio, Qt::CaseInsensitive) == 0))
        return {};
    // The window leaves out the office of that department only.
    const Variant c = a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Uffici WHERE Tab_Ente = ") + testoSQL(k.ente)
                               + QStringLiteral(" AND Tab_Ufficio = ") + testoSQL(proprio)
                               + QStringLiteral(" AND Tab_Dipartimento = ") + testoSQL(dip));
    return c.number() > 0 ? proprio : QString();
}

} // namespace assegna_impl

Variant AssegnaDocumento(Archivio& a, const Variant& params)
{
    using namespace assegna_impl;
    const ChiaveProtocollo k = chiaveDa(elemento(params, 0).text(), elemento(params, 1).text(),
                                        elemento(params, 2).text());
    const QString operatore = elemento(params, 3).text().trimmed();
    const QString ufficio = elemento(params, 4).text().trimmed();
    const QString chiave = elemento(params, 5).text().trimmed();
    const QString note = elemento(params, 6).text().trimmed();
    if (!chiaveMovimentoValida(chiave))
        rifiuta(QStringLiteral("Chiave del movimento non valida: ") + chiave);
    richiediAttivo(leggiProtocollo(a, k), k);
    // A closed practice takes no assignment, whatever the type the closing was recorded under.
    const Variant evasa = a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_Ente = ")
                                   + testoSQL(k.ente) + QStringLiteral(" AND Tab_NumeroProtocollo = ")
                                   + testoSQL(k.numero) + QStringLiteral(" AND Tab_TipoMovimento = 5"));
    if (evasa.number() > 0)
        rifiuta(QStringLiteral("La pratica del documento di protocollo N. ") + k.numero + QStringLiteral(" è già evasa"));
    const QString testoScadenza = elemento(params, 9).text().trimmed();
    Variant scadenza = Variant::null();
    if (!testoScadenza.isEmpty()) {
        const auto d = data(elemento(params, 9));
        if (!d)
            rifiuta(QStringLiteral("Data di completamento del procedimento non valida: ") + testoScadenza);
        scadenza = Variant(d->date());
    }
    const QDateTime ora = adesso();
    const auto lista = destinatari(elemento(params, 8), ora);
    if (lista.empty())
        rifiuta(QStringLiteral("Nessun destinatario dell'assegnazione"));

    // The key of a recorded assignment (the window's, loaded with it) rewrites that one.
    // Any other key is the server's second read for a new assignment: a movement of the
    // registration in that second (a transmission just before) moves this one to the next
    // free second.
    const Variant tipoEsistente =
        a.valore(QStringLiteral("SELECT Tab_TipoMovimento FROM Tab_Iter_Documento WHERE ")
                 + k.condizione(a, QStringLiteral("Tab_Iter_Documento")) + QStringLiteral(" AND Tab_DataSerialeMov = ")
                 + testoSQL(chiave));
    const bool riscrittura = !tipoEsistente.isBlank() && tipoEsistente.number() == 4;
    const QString movimento = riscrittura ? chiave : movimentoLibero(a, k, chiave);
    const QString chiaveMov = k.condizione(a, QStringLiteral("Tab_Iter_Documento"))
        + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(movimento);
    if (!riscrittura) {
        a.inserisci(QStringLiteral("Tab_Iter_Documento"),
                    Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"), movimento)(
                        QStringLiteral("Tab_TipoMovimento"), Variant::integer(4))(QStringLiteral("Tab_Ufficio"), ufficio)(
                        QStringLiteral("Tab_CodiceOpe"), operatore)(QStringLiteral("Tab_Annotazioni"), note)(
                        QStringLiteral("Tab_InCarico"), QStringLiteral("N"))(QStringLiteral("Tab_RiferimentoInterno"), QString())(
                        QStringLiteral("Tab_TipoRif_Interno"), QStringLiteral(" "))(QStringLiteral("Tab_DataEvasione"), scadenza)(
                        QStringLiteral("Tab_CodOper"), operatore)(QStringLiteral("Tab_DatOper"), Variant(ora.date()))
                        .matrice());
    } else {
        a.esegui(QStringLiteral("UPDATE Tab_Iter_Documento SET Tab_Annotazioni = ") + testoSQL(note)
                 + QStringLiteral(", Tab_DataEvasione = ")
                 + (scadenza.isNull() ? QStringLiteral("NULL")
                                      : testoSQL(scadenza.toDateTime().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))))
                 + QStringLiteral(", Tab_CodOper = ") + testoSQL(operatore) + QStringLiteral(" WHERE ") + chiaveMov);
    }

    // The recipients are those listed. A delivery still pending whose recipient left the
    // list ends; a listed recipient that has not taken the document in charge has one. A
    // recipient of the office the window did not show keeps its row and its deliveries.
    const QString nascosto = ufficioNonElencato(a, k, elemento(params, 7).text().trimmed(), ufficio);
    const auto elencato = [&](const QString& u, long long c) {
        return std::any_of(lista.begin(), lista.end(), [&](const Destinatario& d) {
            return d.ufficio.compare(u, Qt::CaseInsensitive) == 0 && d.componente == c;
        });
    };
    const auto nonMostrato = [&](const QString& u, long long c) {
        return !nascosto.isEmpty() && u.trimmed().compare(nascosto, Qt::CaseInsensitive) == 0 && !elencato(u, c);
    };
    const QString destMov = k.condizione(a, QStringLiteral("Tab_Iter_Destinatari"))
        + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(movimento);
    const QString trasMov = k.condizione(a, QStringLiteral("Tab_Iter_Trasmissioni"))
        + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(movimento);
    const Variant pendenti = a.righe(QStringLiteral("SELECT Tab_progressivo, Tab_UfficioDestinatario, Tab_Componente "
                                                    "FROM Tab_Iter_Trasmissioni WHERE ")
                                     + trasMov);
    std::vector<std::pair<QString, long long>> inAttesa;
    if (pendenti.isArray()) {
        for (int r = pendenti.lbound(2); r <= pendenti.ubound(2); ++r) {
            const QString u = pendenti.at(pendenti.lbound(1) + 1, r).text();
            const long long c = intero(pendenti.at(pendenti.lbound(1) + 2, r)).value_or(0);
            if (nonMostrato(u, c))
                continue;
            const bool inLista = std::any_of(lista.begin(), lista.end(), [&](const Destinatario& d) {
                return d.ufficio.compare(u, Qt::CaseInsensitive) == 0 && d.componente == c && d.modificabile;
            });
            if (!inLista)
                a.esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE ") + trasMov
                         + QStringLiteral(" AND Tab_progressivo = ") + pendenti.at(pendenti.lbound(1), r).text());
            else
                inAttesa.emplace_back(u.toUpper(), c);
        }
    }
    const Variant registrati =
        a.righe(QStringLiteral("SELECT Tab_UfficioDestinatario, Tab_Componente FROM Tab_Iter_Destinatari WHERE ") + destMov);
    if (registrati.isArray()) {
        for (int r = registrati.lbound(2); r <= registrati.ubound(2); ++r) {
            const Variant& u = registrati.at(registrati.lbound(1), r);
            const long long c = intero(registrati.at(registrati.lbound(1) + 1, r)).value_or(0);
            if (!nonMostrato(u.text(), c))
                a.esegui(QStringLiteral("DELETE FROM Tab_Iter_Destinatari WHERE ") + destMov
                         + QStringLiteral(" AND Tab_UfficioDestinatario = ") + testoSQL(u.text())
                         + QStringLiteral(" AND Tab_Componente = ") + QString::number(c));
        }
    }
    for (const auto& d : lista) {
        const Campi riga = Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
            QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"), movimento)(
            QStringLiteral("Tab_UfficioDestinatario"), d.ufficio)(QStringLiteral("Tab_Componente"), Variant(d.componente));
        a.inserisci(QStringLiteral("Tab_Iter_Destinatari"),
                    Campi(riga)(QStringLiteral("Tab_TipoAssegnazione"), Variant::integer(static_cast<int16_t>(d.tipo)))(
                        QStringLiteral("Tab_DataEffettivaAssegnazione"), d.data)(QStringLiteral("Tab_Annotazioni"), note)
                        .matrice());
        const bool giaInAttesa =
            std::find(inAttesa.begin(), inAttesa.end(), std::make_pair(d.ufficio.toUpper(), d.componente)) != inAttesa.end();
        if (d.modificabile && !giaInAttesa)
            a.inserisci(QStringLiteral("Tab_Iter_Trasmissioni"), riga.matrice());
    }
    return risposta(0, QString(), movimento);
}

} // namespace velmo::servers::protocollo
