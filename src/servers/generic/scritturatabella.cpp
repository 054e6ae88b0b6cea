#include "servers/generic/scritturatabella.h"

#include "core/istruzioni.h"
#include "servers/generic/condizione.h"
#include "servers/letture/letture.h"

#include <QRegularExpression>

namespace velmo::servers {

namespace scrittura_impl {

struct Rifiuto {
    int stato;
    QString messaggio;
};

bool nomeSemplice(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

bool nomeVuoto(const Variant& nome)
{
    return nome.isEmpty() || nome.isNull() || (nome.isString() && nome.text().isEmpty());
}

// The statements of one write, built against the columns the table really has.
class Piano {
public:
    Piano(const QString& tabella, QStringList colonne) : tabella_(tabella), colonne_(std::move(colonne)) {}

    QString colonna(const QString& nome) const
    {
        for (const QString& c : colonne_) {
            if (c.compare(nome, Qt::CaseInsensitive) == 0)
                return c;
        }
        throw Rifiuto{CampoInesistente,
                      QStringLiteral("Campo ") + nome + QStringLiteral(" inesistente nella tabella ") + tabella_};
    }

    QString filtro(const QString& testo) const
    {
        QString motivo;
        auto termini = analizzaCondizione(testo, tabella_, &motivo);
        if (!termini)
            throw Rifiuto{CondizioneErrata, QStringLiteral("Condizione non valida (") + motivo
                                                + QStringLiteral("): ") + testo};
        for (Termine& t : *termini)
            t.colonna = colonna(t.colonna);
        return scriviCondizione(*termini);
    }

    // The field array with the table's own column names in the rows the builders read
    // (lbound to ultima); refuses a name the table does not have.
    Variant campi(const Variant& campi, int ultima) const
    {
        if (campi.dimensions() != 2 || campi.lbound(2) > 0 || campi.ubound(2) < 1)
            throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei campi non valido per la tabella ") + tabella_};
        Variant out = campi;
        for (int i = campi.lbound(1); i <= ultima; ++i) {
            if (!nomeVuoto(campi.at(i, 0)))
                out(i, 0) = colonna(campi.at(i, 0).text());
        }
        return out;
    }

    QString insert(const Variant& campiRiga) const
    {
        const Variant c = campi(campiRiga, campiRiga.ubound(1));
        int riga = -1;
        const auto s = core::istruzioneInsert(tabella_, c, &riga);
        if (!s)
            throw tipoErrato(QStringLiteral("Insert_Sql"), c, riga);
        return *s;
    }

    QString update(const Variant& campiRiga, const QString& condizione) const
    {
        const Variant c = campi(campiRiga, campiRiga.ubound(1) - 1);
        const QString f = filtro(condizione);
        int riga = -1;
        const auto s = core::istruzioneUpdate(tabella_, c, f, &riga);
        if (!s)
            throw tipoErrato(QStringLiteral("Update_SQL"), c, riga);
        return *s;
    }

    QString cancella(const QString& condizione) const
    {
        return QStringLiteral("DELETE FROM ") + tabella_ + QStringLiteral(" WHERE ") + filtro(condizione)
            + QLatin1Char(';');
    }

private:
    // The status 1 and message of the client's builders for a value they cannot write.
    static Rifiuto tipoErrato(const QString& builder, const Variant& campi, int riga)
    {
        return {1, builder + QStringLiteral(":Tipo Dato errato ") + QString::number(campi.at(riga, 1).varType())
                       + QLatin1Char(' ') + campi.at(riga, 0).text()};
    }

    QString tabella_;
    QStringList colonne_;
};

QStringList statementi(const Piano& piano, const QString& operazione, const QString& condizione,
                       const Variant& campi)
{
    const QString op = operazione.trimmed().toUpper();
    if (op == QLatin1String("A"))
        return campi.isArray() ? QStringList{piano.insert(campi)} : QStringList{};
    if (op == QLatin1String("R"))
        return campi.isArray() ? QStringList{piano.update(campi, condizione)} : QStringList{};
    if (op == QLatin1String("C"))
        return {piano.cancella(condizione)};
    if (op != QLatin1String("CR"))
        return {};

    if (campi.dimensions() != 1 || campi.count() < 2)
        throw Rifiuto{ParametriErrati, QStringLiteral("CR vuole le chiavi e le righe da inserire")};
    QStringList out;
    const Variant& chiavi = campi.at(campi.lbound());
    const Variant& righe = campi.at(campi.lbound() + 1);
    if (chiavi.isArray()) {
        for (const Variant& chiave : chiavi.elements())
            out << piano.cancella(condizione + chiave.text().replace(QLatin1Char('\''), QStringLiteral("''"))
                                  + QLatin1Char('\''));
    }
    if (righe.isArray()) {
        for (const Variant& riga : righe.elements())
            out << piano.insert(riga);
    }
    return out;
}

} // namespace scrittura_impl

Variant ScritturaTabella::UpdateTabella(const QString& percorso, const QString& tabella,
                                        const QString& operazione, const QString& condizione,
                                        const Variant& campi)
{
    using namespace scrittura_impl;
    if (!nomeSemplice(tabella))
        return risposta(TabellaInesistente, QStringLiteral("Tabella ") + tabella + QStringLiteral(" inesistente"));

    const core::EsitoDB apertura = gestore_.GestioneDB(1, percorso, false, false);
    if (!apertura.Esito)
        return risposta(apertura.CodErrore, apertura.MsgErrore);
    struct Chiusura {
        core::GestoreDB& g;
        const core::EsitoDB& a;
        ~Chiusura()
        {
            if (a.Esito == 1)
                g.GestioneDB(2, a.Db);
        }
    } chiusura{gestore_, apertura};

    // The columns the table has; the table name is a plain name, checked above.
    const core::EsitoDB struttura = gestore_.GestioneDB(
        3, apertura.Db, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE 1=0"),
        static_cast<int>(jet::RecordsetType::Snapshot));
    if (!struttura.Esito) {
        if (struttura.CodErrore == TabellaInesistente)
            return risposta(TabellaInesistente, QStringLiteral("Tabella ") + tabella + QStringLiteral(" inesistente"));
        return risposta(struttura.CodErrore, struttura.MsgErrore);
    }
    QStringList colonne;
    for (int i = 0; i < struttura.Rs->fieldCount(); ++i)
        colonne << struttura.Rs->fields(i).name();
    gestore_.GestioneDB(4, struttura.Rs);

    QStringList istruzioni;
    try {
        istruzioni = statementi(Piano(tabella, colonne), operazione, condizione, campi);
    } catch (const Rifiuto& r) {
        return risposta(r.stato, r.messaggio);
    }

    const core::EsitoDB inizio = gestore_.GestioneDB(11);
    if (!inizio.Esito)
        return risposta(inizio.CodErrore, inizio.MsgErrore);
    for (const QString& istruzione : istruzioni) {
        const core::EsitoDB e = gestore_.GestioneDB(12, apertura.Db, istruzione, jet::option::FailOnError);
        if (!e.Esito) {
            gestore_.GestioneDB(10);
            return risposta(e.CodErrore, e.MsgErrore);
        }
    }
    const core::EsitoDB fine = gestore_.GestioneDB(9);
    if (!fine.Esito) {
        gestore_.GestioneDB(10);
        return risposta(fine.CodErrore, fine.MsgErrore);
    }
    return risposta(0, QString());
}

} // namespace velmo::servers
