/*
 * Looks up the operator who logs in, checks the password and brings stored passwords to the hashed
 * form. CercaOperatore must succeed first: it fills gOperatore and then completes gSessione with
 * the operator's offices and body. ControllaPassword compares what was typed with the password
 * held in gOperatore, and rewrites it when it is still in the older form. MigraPasswordOperatori
 * does the same conversion for the whole table and needs no operator. Both write through
 * ScriviPasswordOperatore.
 */
#include "shell/accesso.h"

#include "core/caricadati.h"
#include "core/cifra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/variant/vb.h"
#include "shell/passwordoperatore.h"

namespace velmo::shell {

using namespace core;

namespace accessodetail {

const QString kSet = QStringLiteral("PROTOCOLLO");

// Reads one row as a vector indexed by column from 0. Callers test isArray before they use it,
// since without a row there is nothing to index.
Variant caricaVettore(const QString& istruzione)
{
    return CaricaVettore(gConfig.PathProtocollo, istruzione, 0, 2, kSet, gSrvGenerale.ProgID,
                         gSrvGenerale.Oggetto);
}

// Needs RiempiOperatore to have run, because code and body come from gOperatore. Quotes are
// doubled so that a value such as AB'1 stays inside its literal.
void leggiDipUffAbilitati()
{
    const QString istruzione = QStringLiteral("SELECT Op_DIP, Op_Uff From Tab_Operatori_DIP ")
        + QStringLiteral("WHERE (Op_Codice = '") + RaddoppiaApici(gOperatore.Codice)
        + QStringLiteral("') AND (Op_Ente = '") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("')");
    const Variant righe = Caricadati(kSet, istruzione, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    if (righe.isArray())
        gSessione.DipUffAbilitati = righe;
}

// Also depends on gOperatore.Ente. The positions read below follow the order of the SELECT list.
void leggiEnte()
{
    const Variant riga = caricaVettore(
        QStringLiteral("SELECT Ente_Denominazione, Ente_Posta_POP, Ente_Posta_SMTP,Ente_Posta_PortaServer ")
        + QStringLiteral("FROM Tab_enti WHERE Ente_codice= '") + RaddoppiaApici(gOperatore.Ente)
        + QLatin1Char('\''));
    if (!riga.isArray())
        return;
    gSessione.DenominazioneEnte = riga.at(0).text();
    gSessione.ServerPOP = riga.at(1).text();
    gSessione.ServerSMTP = riga.at(2).text();
    gSessione.PortaServerPosta = riga.at(3).text();
}

} // namespace accessodetail

QString MsgPasswordScaduta(int validita)
{
    return QStringLiteral("Attenzione Password Attiva da piu' di ") + QString::number(validita)
        + QStringLiteral(" gg. - Contatta l'Amministratore per il rinnovo. ");
}

QString MsgCambiaPasswordScaduta(int validita)
{
    return QStringLiteral("Attenzione la Password è attiva da piu' di ") + QString::number(validita)
        + QStringLiteral(" gg. Vuoi modificarla? ");
}

// The cut comes before the trim, so leading blanks use up the eight characters: two blanks
// followed by ABCDEFGH give ABCDEF.
QString CodiceOperatoreDigitato(const QString& testo)
{
    return vb::Trim(vb::Left(testo, 8));
}

// A fiscal code, when present, takes the place of the operator code, which is then ignored. The
// column list is shared by both forms and its order is a contract with RiempiOperatore and
// CercaOperatore, which read by position from 0 to 17; a new column belongs at the end.
QString IstruzioneOperatore(const QString& codiceOperatore, const QString& codiceFiscale)
{
    QString s = QStringLiteral("SELECT op_codice_operatore,op_nome,Op_Cognome,op_fl_password,op_password,")
        + QStringLiteral("op_ente,op_dipartimento,op_codiceufficio,op_data,op_livello,op_abilitazioni,")
        + QStringLiteral("op_funzioni,op_email,Op_UserNameEmail,Op_PwdEmail, Op_AbilPrivacy,op_attivo,Op_Sup ");
    if (!codiceFiscale.isEmpty())
        return s + QStringLiteral("FROM [Tab_Operatori] WHERE [Op_CF] = '") + RaddoppiaApici(codiceFiscale)
            + QLatin1Char('\'');
    return s + QStringLiteral("FROM [Tab_Operatori] WHERE [Op_Codice_Operatore] = '")
        + RaddoppiaApici(codiceOperatore) + QLatin1Char('\'');
}

// Expects a row with the columns of IstruzioneOperatore. Position 16, op_attivo, is not copied,
// because CercaOperatore has already tested it.
void RiempiOperatore(const Variant& riga)
{
    DatiOperatore& o = gOperatore;
    o.Codice = riga.at(0).text();
    o.Nome = riga.at(1).text();
    o.Cognome = riga.at(2).text();
    o.FlagPassword = riga.at(3).text();
    o.Password = riga.at(4).text();
    o.Ente = riga.at(5).text();
    o.Dipartimento = riga.at(6).text();
    o.Ufficio = riga.at(7).text();
    // Without a date the password counts as very old: the date of an operator looked up
    // before must not pass to this one.
    o.DataPassword = vb::IsDate(riga.at(8)) ? vb::CDate(riga.at(8)) : dataZero();
    // Val reads the leading digits and gives 0 for text without any, so an empty level becomes 0
    // instead of a conversion error.
    o.Livello = vb::CInt(Variant(vb::Val(riga.at(9))));
    // Val is used just for the test: an empty or non-numeric value becomes "0", while "0110" is
    // kept as text with its leading zero.
    o.Abilitazioni = vb::Val(riga.at(10)) == 0 ? QStringLiteral("0") : riga.at(10).text();
    o.Funzioni = riga.at(11).text();
    o.Email = riga.at(12).text();
    o.UserEmail = riga.at(13).text();
    // The mail password is stored under the same cipher key as the older login passwords and is
    // kept here in its converted form.
    o.PwdEmail = Cifra(0, chiaviCifratura().Password, riga.at(14).text(), true);
    o.AbilPrivacy = riga.at(15).text();
    o.Sup = riga.at(17).text();
    // An emergency session chosen under an operator looked up earlier must not pass to this one.
    o.SessioneEmergenza.clear();
}

// A missing or inactive operator returns before anything is filled, so gOperatore still holds its
// previous content and the caller must go by the result. When the session has a fiscal code, the
// typed code does not affect the search.
EsitoRicerca CercaOperatore(const QString& codiceDigitato)
{
    const Variant riga = accessodetail::caricaVettore(
        IstruzioneOperatore(CodiceOperatoreDigitato(codiceDigitato), gSessione.CodiceFiscaleSC));
    if (!riga.isArray())
        return EsitoRicerca::Inesistente;
    // Just "N" bars the operator; an empty flag counts as active.
    if (riga.at(16).text() == QLatin1String("N"))
        return EsitoRicerca::NonAttivo;
    RiempiOperatore(riga);
    // Both reads take their conditions from gOperatore, so they must follow RiempiOperatore.
    accessodetail::leggiDipUffAbilitati();
    accessodetail::leggiEnte();
    return EsitoRicerca::Trovato;
}

// The limit itself is still good: with validita 90, a password 90 days old passes and one of 91
// days has expired. DateDiff with "d" counts changes of date, not full 24-hour spans.
bool PasswordScaduta(const QDateTime& dataPassword, int validita, const QDateTime& oggi)
{
    return vb::DateDiff(QStringLiteral("d"), dataPassword, oggi) > validita;
}

// An empty dataCambio leaves Op_Data untouched, so a mere change of form does not make an old
// password look new. With soloSe the row is updated only if it still holds that stored value.
Variant ScriviPasswordOperatore(const QString& codice, const QString& hash, const QString& dataCambio,
                                const std::optional<QString>& soloSe)
{
    const int righe = dataCambio.isEmpty() ? 1 : 2;
    Variant campi = Variant::array2(0, righe, 0, 1);
    campi(0, 0) = QStringLiteral("Op_Password");
    campi(0, 1) = hash;
    if (!dataCambio.isEmpty()) {
        campi(1, 0) = QStringLiteral("Op_Data");
        campi(1, 1) = dataCambio;
    }
    QString condizione = QStringLiteral("op_codice_operatore='") + RaddoppiaApici(codice) + QLatin1Char('\'');
    // The test is part of the update's own condition, so no separate read is needed, which another
    // workstation's change could make stale.
    if (soloSe)
        condizione += QStringLiteral(" AND op_password='") + RaddoppiaApici(*soloSe) + QLatin1Char('\'');
    return Update_Tabella(gDBProtocollo, accessodetail::kSet, QStringLiteral("TAB_Operatori"),
                          QStringLiteral("R"), condizione, campi, true, 2, gSrvGenerale.ProgID,
                          gSrvGenerale.Oggetto);
}

// A password in the older form is accepted and then rewritten as a hash. If the write fails the
// result is NonRiscritta, distinct from Errata because the password itself was right.
EsitoLogin ControllaPassword(const QString& digitata)
{
    switch (VerificaPassword(digitata, gOperatore.Password)) {
    case EsitoPassword::Errata:
        return EsitoLogin::Errata;
    case EsitoPassword::Corretta:
        return EsitoLogin::Corretta;
    case EsitoPassword::CorrettaFormaVecchia:
        break;
    }
    const QString hash = HashPassword(digitata);
    // No date is passed, so the password keeps its age and expires when it would have done.
    const Variant esito = ScriviPasswordOperatore(gOperatore.Codice, hash);
    if (!statoRiuscito(esito.at(0))) {
        // The message of the failure only: never the password.
        TracciaErrore(QStringLiteral("Password non convertita per ") + gOperatore.Codice + QStringLiteral(": ")
                          + esito.at(1).text(),
                      QStringLiteral("txtPassword_LostFocus"), QStringLiteral("PswMask"));
        return EsitoLogin::NonRiscritta;
    }
    // Memory follows the database only after a successful write, so a later check compares with
    // what is really stored.
    gOperatore.Password = hash;
    return EsitoLogin::Riscritta;
}

// Can be run again at will: rows already hashed are skipped, and those that failed are tried anew.
void MigraPasswordOperatori()
{
    // A failed read leaves nothing to do; the next start tries again.
    const Variant righe = Caricadati(accessodetail::kSet,
                                     QStringLiteral("SELECT op_codice_operatore, op_password FROM Tab_Operatori"),
                                     gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    if (!righe.isArray())
        return;
    // Fields are the first index and rows the second, so the upper bound of dimension 2 ends the
    // loop.
    for (int r = 0; r <= righe.ubound(2); ++r) {
        const QString codice = righe.at(0, r).text();
        const QString memorizzata = righe.at(1, r).text();
        // A blank password is left blank, not turned into the hash of an empty text.
        if (vb::Trim(memorizzata).isEmpty() || PasswordInFormaHash(memorizzata))
            continue;
        // Null means that the row went well. The test below uses isNull, so an empty but non-null
        // message is still logged.
        QString motivo;
        // The try encloses a single row: an error raised for one operator is logged and the loop
        // goes on to the next.
        try {
            // The older form is the cipher of the password as the login compares it.
            const QString chiaro = Cifra(0, chiaviCifratura().Password, vb::Trim(memorizzata), true);
            // A password changed meanwhile on another workstation is left as it is.
            const Variant esito = ScriviPasswordOperatore(codice, HashPassword(chiaro), {}, memorizzata);
            if (!statoRiuscito(esito.at(0)))
                motivo = esito.at(1).text();
        } catch (const RuntimeError& e) {
            motivo = e.description();
        }
        // The message of the failure only: never the password.
        if (!motivo.isNull())
            TracciaErrore(QStringLiteral("Password non convertita per ") + codice + QStringLiteral(": ") + motivo,
                          QStringLiteral("MigraPasswordOperatori"), QStringLiteral("MAIN"));
    }
}

} // namespace velmo::shell
