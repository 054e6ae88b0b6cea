// Code 10: a new registration ("A") with its number, its principal correspondent and its
// dossier rows, or the re-save ("R") of a stored one.

#include "servers/protocollo/numerazione.h"
#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "platform/variant/vb.h"
#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

// The principal correspondent of a registration is its row "S" of the recipients; a
// correspondent listed among the further recipients moves to that row.
void scriviPrincipale(Archivio& a, const ChiaveProtocollo& k, long long intestatario, const QString& operatore)
{
    const QString tabella = QStringLiteral("Tab_ProtocolloDestinatari");
    // Two kinds of row go before the insert: the old principal, and the row the new one may
    // already have as a further recipient. With 12 as "S" and 30 as a further recipient, making 30
    // principal deletes both rows and writes 30 as "S"; 12 is not kept as a further recipient.
    a.esegui(core::Istruzione{QStringLiteral("DELETE FROM Tab_ProtocolloDestinatari WHERE Tab_Ente = ? AND "
                                             "Tab_TipoProtocollo = ? AND Tab_NumeroProtocollo = ? AND "
                                             "(Tab_principale = 'S' OR Tab_MittDest = ?)"),
                              {Variant(k.ente), Variant(k.tipo), Variant(k.numero), Variant(intestatario)}});
    a.inserisci(tabella, Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                             QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_MittDest"),
                                                                               Variant(intestatario))(
                             QStringLiteral("Tab_principale"), QStringLiteral("S"))(QStringLiteral("Tab_CodOper"),
                                                                                    operatore)(
                             QStringLiteral("Tab_DatOper"), Variant(adesso().date()))
                             .matrice());
}

// The dossier rows sent with a new registration: one field array per element, empty
// elements and rows without a name left out, a dossier named twice written once.
void scriviFascicoli(Archivio& a, const ChiaveProtocollo& k, const Variant& righe)
{
    // A request without dossiers sends no array here, which is accepted; an array of another shape
    // is refused below.
    if (!righe.isArray())
        return;
    if (righe.dimensions() != 1)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei fascicoli non valido")};
    QStringList scritti;
    for (const Variant& riga : righe.elements()) {
        if (!riga.isArray())
            continue;
        Campi d;
        // The key columns are left out of what the sender gave and set from `k` further down, so a
        // row cannot attach itself to another registration.
        d.daRichiesta(riga, {QStringLiteral("Tab_Ente"), QStringLiteral("Tab_TipoProtocollo"),
                             QStringLiteral("Tab_NumeroProtocollo")});
        if (d.vuoto())
            continue;
        // The identity of a dossier is title, category, class and code, with letter case ignored
        // and the code written without decimals: "a", "1", "b" and 7 give "A|1|B|7". Of two rows
        // with the same identity the first is kept, even when their other fields differ.
        const QString fascicolo = d.valore(QStringLiteral("Tab_Titolo")).text().toUpper() + QLatin1Char('|')
            + d.valore(QStringLiteral("Tab_Categoria")).text().toUpper() + QLatin1Char('|')
            + d.valore(QStringLiteral("Tab_Classe")).text().toUpper() + QLatin1Char('|')
            + QString::number(d.valore(QStringLiteral("Tab_CodiceFascicolo")).number(), 'f', 0);
        if (scritti.contains(fascicolo))
            continue;
        scritti << fascicolo;
        d(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
            QStringLiteral("Tab_NumeroProtocollo"), k.numero);
        // Runs after the sender's fields are loaded, so a value that was sent wins over the
        // default.
        if (d.valore(QStringLiteral("Tab_Provenienza")).isBlank())
            d(QStringLiteral("Tab_Provenienza"), QStringLiteral("P"));
        a.inserisci(QStringLiteral("Tab_ProFascicoli"), d.matrice());
    }
}

// A missing, zero or negative identifier gives nullopt, and the callers then leave the principal
// correspondent's row untouched.
std::optional<long long> intestatarioDi(const Campi& c)
{
    const Variant v = c.valore(QStringLiteral("Tab_Intestatario"));
    const auto n = intero(v);
    return n && *n > 0 ? n : std::nullopt;
}

// The query narrows by area and register, and the loop compares entry numbers in code, because the
// stored text may carry a date after the "|". Rows come in number order, so the lowest matching
// registration is the one reported.
std::optional<Trascrizione> giaTrascritta(Archivio& a, const QString& ente, const QString& registro,
                                          const QString& temporaneo, const ChiaveProtocollo* esclusa)
{
    const QString chiaveRegistro = registro.trimmed();
    const QString voce = voceTemporanea(temporaneo);
    // Without this test, registrations that have no emergency or paper entry would count as
    // transcriptions of one another.
    if (chiaveRegistro.isEmpty() || voce.isEmpty())
        return std::nullopt;
    const Variant righe = a.righe(
        QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_TipoProtocollo, Tab_DataProtocollo, Tab_ProtocolloTemporaneo "
                       "FROM Tab_Protocollo WHERE Tab_Ente = ")
        + testoSQL(ente) + QStringLiteral(" AND Tab_RegistroTemporaneo = ") + testoSQL(chiaveRegistro)
        + QStringLiteral(" ORDER BY Tab_NumeroProtocollo"));
    if (!righe.isArray())
        return std::nullopt;
    // The first index of the result is the column, in the order of the SELECT, and the second is
    // the row.
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        const QString numero = righe(0, r).text();
        const QString tipo = righe(1, r).text();
        // A re-save passes its own key here; otherwise it would find itself and be refused. Number
        // and type must both agree for the row to be skipped.
        if (esclusa && numero == esclusa->numero && tipo.compare(esclusa->tipo, Qt::CaseInsensitive) == 0)
            continue;
        if (voceTemporanea(righe(3, r).text()) == voce)
            return Trascrizione{numero, tipo, righe(2, r)};
    }
    return std::nullopt;
}

// "15|01/02/2024" and " 15 " both give "15"; a text without "|" is taken whole.
QString voceTemporanea(const QString& temporaneo)
{
    return temporaneo.section(QLatin1Char('|'), 0, 0).trimmed();
}

Variant rifiutoTrascritta(const Trascrizione& t, const QString& registro, const QString& temporaneo)
{
    return risposta(Rifiutata,
                    QStringLiteral("Il protocollo N. ") + voceTemporanea(temporaneo) + QStringLiteral(" del registro ")
                        + registro.trimmed() + QStringLiteral(" è già stato trascritto nel protocollo generale N. ")
                        + t.numero + QStringLiteral(" (") + t.tipo + QStringLiteral(")"),
                    t.numero, t.data);
}

namespace registra_impl {

// What the register assigns and a re-save never changes.
const QStringList Assegnati = {
    QStringLiteral("Tab_Ente"),           QStringLiteral("Tab_TipoProtocollo"),
    QStringLiteral("Tab_NumeroProtocollo"), QStringLiteral("Tab_DataProtocollo"),
    QStringLiteral("Tab_OraProtocollo"),  QStringLiteral("Tab_StatoProtocollo"),
};

// The key of a new registration: its filter, or, when the sender leaves it empty (the
// e-mail desk), the area and type of its field array.
ChiaveProtocollo chiaveNuova(const Variant& params)
{
    const QString filtro = elemento(params, 1).text();
    // No number is required, since one is assigned later; a number present in the filter is
    // overwritten then.
    if (!filtro.trimmed().isEmpty())
        return leggiChiave(filtro, false);
    Campi c;
    c.daRichiesta(elemento(params, 2));
    // Doubles the quotes so that an area such as O'X stays one literal in the filter built below,
    // which is parsed again by leggiChiave and so passes the same checks as a filter sent by the
    // client.
    const auto letterale = [](const Variant& v) { return v.text().replace(QLatin1Char('\''), QStringLiteral("''")); };
    return leggiChiave(QStringLiteral("Tab_Ente='") + letterale(c.valore(QStringLiteral("Tab_Ente")))
                           + QStringLiteral("' and Tab_TipoProtocollo='")
                           + letterale(c.valore(QStringLiteral("Tab_TipoProtocollo"))) + QStringLiteral("'"),
                       false);
}

// The order matters: key, search for an earlier transcription, number, main row, then the
// correspondent and dossier rows, which need the assigned number in their key.
Variant nuova(Archivio& a, const Variant& params)
{
    ChiaveProtocollo k = chiaveNuova(params);
    const QString operatore = elemento(params, 3).text();
    Campi c;
    c.daRichiesta(elemento(params, 2), Assegnati);
    // A resent transcription (its answer lost, or the client's write-back failed) gets
    // the number it already has instead of a second registration.
    const QString registro = c.valore(QStringLiteral("Tab_RegistroTemporaneo")).text();
    const QString temporaneo = c.valore(QStringLiteral("Tab_ProtocolloTemporaneo")).text();
    // Checked before a number is assigned, so a resent entry does not use one up.
    if (const auto t = giaTrascritta(a, k.ente, registro, temporaneo))
        return rifiutoTrascritta(*t, registro, temporaneo);

    // One clock reading serves the number, the date and the time, so they agree even when the call
    // runs across midnight at the end of a year.
    const QDateTime ora = adesso();
    k.numero = assegnaNumero(a, k.ente, ora);
    c(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataProtocollo"), Variant(ora.date()))(
        QStringLiteral("Tab_OraProtocollo"), vb::oraHHNNSS(ora))(QStringLiteral("Tab_StatoProtocollo"),
                                                                QStringLiteral("A"));
    a.inserisci(QStringLiteral("Tab_Protocollo"), c.matrice());
    // The correspondent is read from the same fields just stored, so the main row and its "S" row
    // name the same identifier.
    if (const auto intestatario = intestatarioDi(c))
        scriviPrincipale(a, k, *intestatario, operatore);
    scriviFascicoli(a, k, elemento(params, 5));
    return risposta(0, QString(), k.numero, Variant(ora.date()));
}

// Changes only the fields that were sent, apart from those in `Assegnati`. The stored state is
// read first, both to refuse a cancelled or exported registration and to keep the old
// correspondent for the comparison at the end. Dossier rows in the request are not read here.
Variant risalvataggio(Archivio& a, const Variant& params)
{
    const ChiaveProtocollo k = leggiChiave(elemento(params, 1).text(), true);
    const StatoProtocollo s = leggiProtocollo(a, k);
    richiediAttivo(s, k);
    if (s.stampato == QLatin1String("M"))
        rifiuta(QStringLiteral("Il protocollo N. ") + k.numero + QStringLiteral(" (") + k.tipo
                + QStringLiteral(") è già stato scaricato su CD: non può essere modificato"));

    Campi c;
    c.daRichiesta(elemento(params, 2), Assegnati);
    // A re-save may not move the registration onto an entry another one transcribed.
    const Variant registroInviato = c.valore(QStringLiteral("Tab_RegistroTemporaneo"));
    const Variant temporaneoInviato = c.valore(QStringLiteral("Tab_ProtocolloTemporaneo"));
    // The search is needed only when the request touches the register or the entry; other re-saves
    // skip it.
    if (!registroInviato.isEmpty() || !temporaneoInviato.isEmpty()) {
        const Variant salvati = a.primaRiga(QStringLiteral("SELECT Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo "
                                                           "FROM Tab_Protocollo WHERE ")
                                            + k.condizione(a, QStringLiteral("Tab_Protocollo")));
        // The half of the pair that was not sent comes from the stored row. If only entry "15"
        // arrives and the stored register is "R1", the search is for entry 15 of "R1". The row is
        // known to exist because leggiProtocollo has already found it.
        const QString registro = registroInviato.isEmpty() ? salvati.at(0).text() : registroInviato.text();
        const QString temporaneo = temporaneoInviato.isEmpty() ? salvati.at(1).text() : temporaneoInviato.text();
        if (const auto t = giaTrascritta(a, k.ente, registro, temporaneo, &k))
            return rifiutoTrascritta(*t, registro, temporaneo);
    }
    // A request holding nothing but assigned fields leaves no column to set, so the update is
    // skipped.
    if (!c.vuoto())
        a.aggiorna(QStringLiteral("Tab_Protocollo"), c.matrice(), k.termini());
    const auto intestatario = intestatarioDi(c);
    // `s` was read before the update and still holds the previous correspondent. The "S" row is
    // rewritten only on a real change; a stored value that is not a whole number counts as
    // different.
    if (intestatario && intero(s.intestatario) != intestatario)
        scriviPrincipale(a, k, *intestatario, elemento(params, 3).text());
    return risposta(0, QString());
}

} // namespace registra_impl

// The operation letter is accepted in either case and with blanks around it. The last line needs
// no return because `rifiuta` does not come back.
Variant RegistraProtocollo(Archivio& a, const Variant& params)
{
    const QString op = elemento(params, 0).text().trimmed().toUpper();
    if (op == QLatin1String("A"))
        return registra_impl::nuova(a, params);
    if (op == QLatin1String("R"))
        return registra_impl::risalvataggio(a, params);
    rifiuta(QStringLiteral("Operazione di registrazione non prevista: ") + op);
}

} // namespace velmo::servers::protocollo
