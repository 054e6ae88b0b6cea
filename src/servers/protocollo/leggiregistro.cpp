// Code 503: the general register of a period, one row per registration and, for an
// outgoing one, per recipient; and code 9: the registrations of a printed register
// marked as saved for a CD.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace velmo::servers::protocollo {

namespace registro_impl {

const QString Vuoto = QStringLiteral("1111"); // nothing registered in the period
const QString Riservato = QStringLiteral("RISERVATO");

QDate dataMDY(const Variant& v)
{
    const QDate d = QDate::fromString(v.text().trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!d.isValid())
        throw Rifiuto{ParametriErrati, QStringLiteral("Data non valida: ") + v.text()};
    return d;
}

QString testo(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

QString giorno(const Variant& v)
{
    if (!v.isDateType())
        return QString();
    const double serial = v.toOleDate();
    // The day straight from the serial: a year's register formats hundreds of thousands.
    const QDate d = serial >= 0 ? QDate(1899, 12, 30).addDays(static_cast<qint64>(serial)) : v.toDateTime().date();
    if (d.year() < 1000 || d.year() > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t t[10] = {char16_t(u'0' + d.day() / 10),    char16_t(u'0' + d.day() % 10),   u'/',
                            char16_t(u'0' + d.month() / 10),  char16_t(u'0' + d.month() % 10), u'/',
                            char16_t(u'0' + d.year() / 1000), char16_t(u'0' + d.year() / 100 % 10),
                            char16_t(u'0' + d.year() / 10 % 10), char16_t(u'0' + d.year() % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

// Every row of a query by the text of its first column.
std::unordered_map<QString, std::pair<QString, QString>> mappa(Archivio& a, const QString& select)
{
    std::unordered_map<QString, std::pair<QString, QString>> m;
    const Variant r = a.righe(select);
    for (int i = 0; r.isArray() && i <= r.ubound(2); ++i)
        m[testo(r.at(0, i))] = {testo(r.at(1, i)), r.ubound(1) >= 2 ? testo(r.at(2, i)) : QString()};
    return m;
}

struct Corrispondente {
    QString nome;
    QString indirizzo;
};

} // namespace registro_impl

Variant LeggiRegistro(Archivio& a, const Variant& params)
{
    using namespace registro_impl;
    const QDate inizio = dataMDY(elemento(params, 1));
    const QDate fine = dataMDY(elemento(params, 2));
    const QString ente = elemento(params, 3).text();
    const int livello = intero(elemento(params, 4)).value_or(9);
    const QString chiave = testo(elemento(params, 5));
    // The subject comes ready for a statement: its quotes doubled.
    const QString oggetto = testo(elemento(params, 6)).replace(QStringLiteral("''"), QStringLiteral("'"));
    const QString ultimo = testo(elemento(params, 8)).trimmed();
    const bool privacy = testo(elemento(params, 9)).trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;

    // After a last saved number (the definitive print) the rows are the print's own
    // selection: every registration not yet saved after that number up to the end date,
    // also one registered later with an earlier date (a past number, a transcription).
    // The start then only heads the register.
    QString filtro = QStringLiteral(" WHERE Tab_Ente=") + testoSQL(ente);
    if (ultimo.isEmpty())
        filtro += QStringLiteral(" AND Tab_DataProtocollo>=#") + inizio.toString(QStringLiteral("MM/dd/yyyy"))
            + QStringLiteral("# AND Tab_DataProtocollo<#") + fine.addDays(1).toString(QStringLiteral("MM/dd/yyyy"))
            + QStringLiteral("#");
    else
        filtro += QStringLiteral(" AND (Tab_Stampato Is Null OR Tab_Stampato='N' OR Tab_Stampato='S') AND Tab_NumeroProtocollo>")
            + testoSQL(ultimo) + QStringLiteral(" AND Tab_DataProtocollo<=#") + fine.toString(QStringLiteral("MM/dd/yyyy"))
            + QStringLiteral("#");
    switch (livello) {
    case 9:
        break;
    case 8:
        filtro += QStringLiteral(" AND Tab_SedeRicezione=") + testoSQL(chiave);
        break;
    case 7:
        filtro += QStringLiteral(" AND Tab_UfficioRegistrazione=") + testoSQL(chiave);
        break;
    default:
        filtro += QStringLiteral(" AND Tab_CodiceOpeReg=") + testoSQL(chiave);
    }

    // The recipients of the outgoing registrations, principal first.
    std::unordered_map<QString, std::vector<long long>> destinatari;
    Variant dest = a.righe(QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_MittDest FROM Tab_ProtocolloDestinatari"
                                                " WHERE Tab_TipoProtocollo='U' AND Tab_Ente=")
                                 + testoSQL(ente) + (ultimo.isEmpty() ? QString() : QStringLiteral(" AND Tab_NumeroProtocollo>") + testoSQL(ultimo))
                                 + QStringLiteral(" ORDER BY Tab_NumeroProtocollo, Tab_principale DESC, Tab_MittDest"));
    for (int i = 0; dest.isArray() && i <= dest.ubound(2); ++i)
        destinatari[testo(dest.at(0, i))].push_back(static_cast<long long>(dest.at(1, i).number()));
    const size_t recapiti = dest.isArray() ? static_cast<size_t>(dest.ubound(2) + 1) : 0;
    dest = Variant();

    std::unordered_map<long long, Corrispondente> rubrica;
    {
        const auto comuni = mappa(a, QStringLiteral("SELECT Com_Codcom, Com_COMUNE FROM Tab_Comuni"));
        const Variant r = a.righe(QStringLiteral("SELECT Tab_Identificativo, Tab_Denominazione, Tab_Domicilio, "
                                                 "Tab_NumeroCivico, Tab_ComuneUbicazione FROM Tab_Rubrica WHERE Tab_EnteRubrica=")
                                  + testoSQL(ente));
        for (int i = 0; r.isArray() && i <= r.ubound(2); ++i) {
            QString indirizzo = (testo(r.at(2, i)) + QLatin1Char(' ') + testo(r.at(3, i))).trimmed();
            const auto c = comuni.find(testo(r.at(4, i)));
            if (c != comuni.end() && !c->second.first.isEmpty())
                indirizzo += (indirizzo.isEmpty() ? QString() : QStringLiteral(" - ")) + c->second.first;
            rubrica[static_cast<long long>(r.at(0, i).number())] = {testo(r.at(1, i)), indirizzo};
        }
    }
    const auto tipi = mappa(a, QStringLiteral("SELECT Tab_Codice, Tab_Descrizione FROM Tab_TipoDocumento"));
    const auto dipartimenti = mappa(a, QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione FROM Tab_Dipartimenti "
                                                      "WHERE Dipa_CodiceEnte=") + testoSQL(ente));
    const auto uffici = mappa(a, QStringLiteral("SELECT Tab_Dipartimento & '|' & Tab_Ufficio, Tab_Descrizione FROM Tab_Uffici "
                                                "WHERE Tab_Ente=") + testoSQL(ente));
    const auto nome = [](const auto& m, const QString& k) {
        const auto it = m.find(k);
        return it == m.end() ? k : it->second.first;
    };

    // The reply's cells, twelve a row (the first index runs fastest), laid straight into
    // the array handed over: one row per registration, one more per further recipient, so
    // at most both lists.
    constexpr int Colonne = 12;
    const size_t registrazioni =
        static_cast<size_t>(std::max(0.0, a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo") + filtro).number()));
    std::vector<Variant> celle =
        Variant::reserveItems(Colonne * (registrazioni + recapiti));
    const QString annullato = QStringLiteral("ANNULLATO");
    const Corrispondente ignoto;
    // The registrations a block at a time: a year of them is never held whole beside the reply.
    const auto perBlocco = [&](const Variant& reg) {
        for (int i = 0; i <= reg.ubound(2); ++i) {
            const auto c = [&](int k) -> const Variant& { return reg.at(k, i); };
            const QString tipo = testo(c(0));
            const QString soggetto = testo(c(4));
            if (!oggetto.isEmpty() && !soggetto.contains(oggetto, Qt::CaseInsensitive))
                continue;
            const bool nascosto = !privacy && testo(c(5)).compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
            const QString numero = testo(c(1));
            const QString data = giorno(c(2));
            const QString ricezione = tipo == QLatin1String("E") ? giorno(c(3)) : QString();
            const QString dip = testo(c(9));
            const QString ufficio = nome(uffici, dip + QLatin1Char('|') + testo(c(10)));
            const QString sede = nome(dipartimenti, dip) + (ufficio.isEmpty() ? QString() : QStringLiteral(" - ") + ufficio);
            const QString tipologia = nome(tipi, testo(c(8)));
            const QString stato = testo(c(6)) == QLatin1String("C") ? annullato : QString();
            const long long intestatario = static_cast<long long>(c(7).number());
            const std::vector<long long>* parti = nullptr;
            if (tipo == QLatin1String("U")) {
                const auto d = destinatari.find(numero);
                if (d != destinatari.end() && !d->second.empty())
                    parti = &d->second;
            }
            const auto riga = [&](long long id) {
                const auto r = rubrica.find(id);
                const Corrispondente& corr = r == rubrica.end() ? ignoto : r->second;
                celle.emplace_back(tipo);
                celle.emplace_back(numero);
                celle.emplace_back(data);
                celle.emplace_back(nascosto ? Riservato : corr.nome);
                celle.emplace_back(nascosto ? QString() : corr.indirizzo);
                celle.emplace_back(nascosto ? Riservato : soggetto);
                celle.emplace_back(ricezione);
                celle.emplace_back(tipologia);
                celle.emplace_back(sede);
                celle.emplace_back(QString());
                celle.emplace_back(QString());
                celle.emplace_back(stato);
            };
            if (parti) {
                for (long long id : *parti)
                    riga(id);
            } else {
                riga(intestatario);
            }
        }
    };
    a.perBlocchi(QStringLiteral("SELECT Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_DataRicezione, "
                                "Tab_Oggetto, Tab_SoggPrivacy, Tab_StatoProtocollo, Tab_Intestatario, Tab_Tipologia, "
                                "Tab_SedeRicezione, Tab_UfficioRegistrazione FROM Tab_Protocollo")
                     + filtro + QStringLiteral(" ORDER BY Tab_NumeroProtocollo, Tab_TipoProtocollo"),
                 perBlocco);
    if (celle.empty())
        return Variant::list({Vuoto, QStringLiteral("Nessun protocollo nel periodo")});
    const int n = static_cast<int>(celle.size() / Colonne);
    const Variant dati = Variant::matrix(Colonne, n, std::move(celle));
    return risposta(0, QString(), dati);
}

Variant RegistraScaricoCD(Archivio& a, const Variant& params)
{
    using namespace registro_impl;
    if (elemento(params, 0).text().trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) != 0)
        throw Rifiuto{ParametriErrati, QStringLiteral("Operazione non ammessa: ") + elemento(params, 0).text()};
    // Only the selection of a printed register: area, marks not yet saved, after the
    // last saved number, up to the end date.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*Tab_Ente\s*=\s*'((?:[^']|'')*)'\s+AND\s+\(\s*Tab_Stampato\s+Is\s+Null\s+OR\s+Tab_Stampato\s*=\s*'N'\s+)"
                       R"(OR\s+Tab_Stampato\s*=\s*'S'\s*\)\s+AND\s+Tab_NumeroProtocollo\s*>\s*'(\d{11})'\s+)"
                       R"(AND\s+Tab_DataProtocollo\s*<=\s*#(\d{2}/\d{2}/\d{4})#\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString filtro = elemento(params, 1).text();
    const QRegularExpressionMatch m = forma.match(filtro);
    const QDate fine = m.hasMatch() ? QDate::fromString(m.captured(3), QStringLiteral("MM/dd/yyyy")) : QDate();
    if (!fine.isValid())
        throw Rifiuto{CondizioneErrata, QStringLiteral("Condizione non valida: ") + filtro};

    Campi c;
    c.daRichiesta(elemento(params, 2));
    if (c.vuoto())
        throw Rifiuto{ParametriErrati, QStringLiteral("Nessun campo da scrivere")};
    const PianoTabella& piano = a.piano(QStringLiteral("Tab_Protocollo"));
    QStringList assegna;
    std::vector<Variant> valori;
    const Variant campi = c.matrice();
    for (int i = campi.lbound(1); i < campi.ubound(1); ++i) {
        assegna << piano.colonna(campi.at(i, 0).text()) + QStringLiteral("=?");
        valori.push_back(campi.at(i, 1));
    }
    valori.insert(valori.end(), {QString(m.captured(1)).replace(QStringLiteral("''"), QStringLiteral("'")), m.captured(2),
                                 Variant::date(fine.addDays(1).year(), fine.addDays(1).month(), fine.addDays(1).day())});
    const QString aggiorna = QStringLiteral("UPDATE Tab_Protocollo SET ") + assegna.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE Tab_Ente=? AND (Tab_Stampato Is Null OR Tab_Stampato='N' OR "
                         "Tab_Stampato='S') AND Tab_NumeroProtocollo>? AND Tab_DataProtocollo<?");

    // The keys of the registrations written to the files (type and number, fields
    // first): only those are marked, so one registered between the files and this request
    // stays to be saved by the next export. Without them, the whole selection.
    const Variant chiavi = elemento(params, 3);
    if (!chiavi.isArray()) {
        a.esegui(core::Istruzione{aggiorna, std::move(valori)});
        return risposta(0, QString());
    }
    if (chiavi.dimensions() != 2 || chiavi.ubound(1) - chiavi.lbound(1) < 1)
        throw Rifiuto{ParametriErrati, QStringLiteral("Chiavi dei protocolli scaricati non valide")};
    std::map<QString, std::vector<Variant>> perTipo;
    for (int r = chiavi.lbound(2); r <= chiavi.ubound(2); ++r)
        perTipo[testo(chiavi.at(chiavi.lbound(1), r))].push_back(testo(chiavi.at(chiavi.lbound(1) + 1, r)));
    // In groups, so that a year of registrations is a few hundred statements, each found
    // by the key (the keys came from the selection: its bounds are not asked again, they
    // would turn the key lookup into a scan of the period).
    const QString perChiave = QStringLiteral("UPDATE Tab_Protocollo SET ") + assegna.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE Tab_Ente=? AND Tab_TipoProtocollo=? AND (Tab_Stampato Is Null OR Tab_Stampato='N' OR "
                         "Tab_Stampato='S') AND Tab_NumeroProtocollo IN (");
    const size_t assegnati = valori.size() - 3;
    constexpr size_t Gruppo = 500;
    for (const auto& [tipo, numeri] : perTipo) {
        for (size_t i = 0; i < numeri.size(); i += Gruppo) {
            const size_t n = std::min(Gruppo, numeri.size() - i);
            std::vector<Variant> v(valori.begin(), valori.begin() + static_cast<std::ptrdiff_t>(assegnati));
            v.push_back(valori[assegnati]);
            v.emplace_back(tipo);
            v.insert(v.end(), numeri.begin() + static_cast<std::ptrdiff_t>(i),
                     numeri.begin() + static_cast<std::ptrdiff_t>(i + n));
            QStringList segnaposti;
            for (size_t k = 0; k < n; ++k)
                segnaposti << QStringLiteral("?");
            a.esegui(core::Istruzione{perChiave + segnaposti.join(QLatin1Char(',')) + QLatin1Char(')'), std::move(v)});
        }
    }
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
