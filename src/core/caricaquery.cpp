/*
 * Takes a statement to its rows by one of two routes and reports failures in one result array. A
 * load starts from esitoCaricamento, then either opens a local snapshot with apriQueryLocale or
 * calls chiediGriglia. A server reply must pass rispostaRiuscita before rispostaVuota is asked,
 * because after a refusal element (1) is the server's message. The remaining functions turn the
 * caller's optional formats and widths into column rules, cell text and twips.
 */
#include "caricaquery.h"

#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::core {

Variant esitoCaricamento()
{
    Variant esito = Variant::array1(0, 3);
    esito(0) = 0;
    esito(1) = QString();
    esito(2) = false;
    return esito;
}

// Without `opzioni` the shorter call leaves the options to GestioneDB. A null recordset counts as
// a failure whatever Esito says, so a non-null answer can be read at once. Elements (2) and (3) of
// `esito` are not touched here.
jet::RecordsetPtr apriQueryLocale(const QString& routine, const jet::DatabasePtr& database,
                                  const QString& istruzione, std::optional<int> opzioni,
                                  Variant& esito)
{
    const int snapshot = static_cast<int>(jet::RecordsetType::Snapshot);
    const EsitoDB aperto = opzioni ? GestioneDB(3, database, istruzione, snapshot, *opzioni)
                                   : GestioneDB(3, database, istruzione, snapshot);
    if (aperto.Esito == 0 || !aperto.Rs) {
        TracciaErrore(routine + QStringLiteral(", errore apertura ") + istruzione);
        esito(0) = aperto.CodErrore;
        esito(1) = aperto.MsgErrore;
        return {};
    }
    return aperto.Rs;
}

std::optional<Variant> chiediGriglia(const QString& progId, automation::ObjectPtr& oggetto,
                                     const QString& nomeSet, const QString& istruzione,
                                     Variant& esito)
{
    if (!CreaOggettoOle(progId, oggetto)) {
        oggetto.reset();
        ui::msgBox(QStringLiteral("Errore In Creazione ") + progId);
        MostraMessaggio(QStringLiteral("Server ") + progId + QStringLiteral(", Errore in Creazione"));
        esito(0) = ErroreCreazioneServer;
        esito(1) = QStringLiteral("Errore in Creazione ") + progId;
        esito(2) = false;
        return std::nullopt;
    }
    // A server that failed inside the call is not kept: the next load creates it anew.
    struct Rilascio {
        automation::ObjectPtr& oggetto;
        ~Rilascio() { oggetto.reset(); }
    } rilascio{oggetto};
    // The reply is built before `rilascio` is destroyed, so the object lives through the whole
    // call.
    return oggetto->Elabora(Variant::integer(op::CaricaGrigliaDaQuery), Variant::list({nomeSet, istruzione}));
}

bool rispostaRiuscita(const QString& progId, const Variant& risposta, Variant& esito)
{
    const Variant stato = risposta.at(0);
    if (statoRiuscito(stato))
        return true;
    MostraMessaggio(QStringLiteral("Errore Server ") + progId + QStringLiteral(" : \n\r") + risposta.at(1).text());
    ui::msgBox(QStringLiteral("Errore Server ") + progId + QStringLiteral(" : \n\r") + risposta.at(1).text());
    // The status goes back as the Variant received; its text form is used just for the message.
    esito(0) = stato;
    esito(1) = QStringLiteral("Server ") + progId + QStringLiteral(", Errore :") + stato.text();
    esito(2) = false;
    return false;
}

bool rispostaVuota(const Variant& risposta)
{
    // The type is tested first, so an element that is not text is never converted for the
    // comparison.
    return risposta.at(1).isString() && risposta.at(1).text() == QLatin1String("EOF");
}

double larghezzaRichiesta(const Variant& larghezza)
{
    if (larghezza.isNumberType())
        return larghezza.number();
    return vb::Val(larghezza.text());
}

int twipsColonna(double caratteri)
{
    // At 110 twips a character, 0.25 gives 27.5 and rounds to 28, while 0.75 gives 82.5 and rounds
    // to 82.
    return static_cast<int>(vb::roundHalfEven(caratteri * TwipsPerCarattere));
}

Variant valoreLarghezza(double caratteri)
{
    // The cast drops the fraction: 12.0 compares equal and becomes Long 12, 12.5 stays a Double.
    // The value must fit in 32 bits.
    if (caratteri == static_cast<double>(static_cast<int32_t>(caratteri)))
        return static_cast<int32_t>(caratteri);
    return caratteri;
}

QString formattaCella(const QString& testo, const QString& formato)
{
    QString s = vb::Format(Variant(testo), formato);
    // The mask's own length sets the width: 7 under "#,##0.00" gives four characters and gets four
    // blanks in front.
    if (s.size() < formato.size())
        s.prepend(QString(formato.size() - s.size(), QLatin1Char(' ')));
    return s;
}

// The answer refers to one of the two arguments, so `sostituto` must outlive its use.
Variant& argomentoOVuoto(Variant& argomento, Variant& sostituto, int campi)
{
    if (argomento.isArray())
        return argomento;
    sostituto = Variant::array1(0, campi);
    return sostituto;
}

std::vector<RegolaColonna> regoleColonne(const Variant& formati, const Variant& larghezze, int campi)
{
    std::vector<RegolaColonna> regole(static_cast<size_t>(std::max(campi, 0)));
    for (int i = 0; i < campi; ++i) {
        RegolaColonna& r = regole[static_cast<size_t>(i)];
        if (larghezze.isArray())
            r.richiesta = std::max(larghezzaRichiesta(larghezze.at(i)), 0.0);
        // A blank entry still counts as a mask, so test `formattata` rather than an empty
        // `formato`.
        if (formati.isArray() && formati.at(i).text() != QLatin1String("A")) {
            r.formattata = true;
            r.formato = formati.at(i).text();
        }
    }
    return regole;
}

} // namespace velmo::core
