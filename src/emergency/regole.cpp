/*
 * Holds the rules of the emergency registers and their sessions: it reads typed dates, times and
 * numbers, builds the SQL statements and field arrays, checks a session and sends requests to the
 * protocol server. Typed text is normalised by the small helpers at the top before it enters a
 * statement or an array. A save packs its fields and key filter with parametriEmergenza and sends
 * them with InviaEmergenza, which works on the server object shared through core. The use checks
 * only build queries here, and esitoUso turns their rows into an answer.
 */
#include "emergency/regole.h"

#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/usocodice.h"
#include "core/caricadati.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <cmath>

namespace velmo::emergency {

using core::TestoLetterale;

namespace regole_impl {

// Gives the text only; the surrounding quotes belong to the statement.
QString q(const QString& testo)
{
    return TestoLetterale(testo);
}

// Yields texts such as "2004/T/AB12". istruzioneRegistro cuts such a text apart by position, so
// the two must change together.
const QString IdRegistro = QStringLiteral("Tab_AnnoRegistro+'/'+tab_tiporegistro+'/'+tab_idRegistro");

// Starts with AND and therefore has to follow a WHERE. "B1" becomes like '*B1*' and finds the code
// anywhere in the identifier; a blank code adds nothing.
QString filtroCodice(const QString& codice)
{
    const QString c = vb::Trim(codice);
    return c.isEmpty() ? QString() : QStringLiteral(" AND tab_idRegistro like '*") + q(c) + QStringLiteral("*'");
}

// The year leads the sorted text, so descending order puts the latest registers first.
QString ordine()
{
    return QStringLiteral(" ORDER BY ") + IdRegistro + QStringLiteral(" DESC");
}

// Year, type and identifier of a register run together: the start of the key its
// transcribed registrations keep.
QString prefisso(const QString& anno, const QString& tipo, const QString& id)
{
    return anno + tipo + id;
}

// The two fragments carry the opening words, the column names and the quotes around the first
// values, so each caller keeps its own spelling. The text ends with an unquoted number, which lets
// a caller append AND or ORDER BY directly. The session number is not part of it.
QString condizioneSessioneRegistro(const ChiaveSessione& k, const char* ente, const char* anno)
{
    return QString::fromLatin1(ente) + q(k.ente) + QString::fromLatin1(anno) + q(k.anno)
        + QStringLiteral("' AND ses_tipoRegistro='") + q(k.tipo) + QStringLiteral("' AND ses_IDRegistro='")
        + q(k.id) + QStringLiteral("' AND ses_numeroRegistro=") + numeroTesto(k.numeroRegistro);
}

} // namespace regole_impl

using namespace regole_impl;

// Column 0 holds the field name and column 1 its value; the index must lie within the bounds the
// array was created with.
void rigaCampo(Variant& campi, int i, const char* nome, const Variant& valore)
{
    campi(i, 0) = QString::fromLatin1(nome);
    campi(i, 1) = valore;
}

// Used where a number stands in a statement without quotes, so the result must never be empty. Val
// reads the leading digits: "12abc" gives 12, while a blank text gives 0, as does a value that is
// not finite.
QString numeroTesto(const QString& testo)
{
    const double v = vb::Val(testo);
    if (!std::isfinite(v))
        return QStringLiteral("0");
    return vb::CStr(Variant(v));
}

// Changes a key code only when its capital is one of the 26 plain letters: 97 becomes 65, while
// digits, control keys and accented letters such as "è" come back as they were.
int maiuscola(int carattere)
{
    static const QString lettere = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYWZ");
    const QChar c = QChar(carattere).toUpper();
    if (carattere > 0 && carattere < 0x10000 && lettere.contains(c))
        return c.unicode();
    return carattere;
}

// Null stands for both blank and unreadable, so a caller that must tell them apart has to test the
// text itself, as controlloSessione does for the closing date.
Variant dataDigitata(const QString& testo)
{
    const QString t = vb::Trim(testo);
    if (t.isEmpty() || !vb::IsDate(Variant(t)))
        return Variant::null();
    // The time of day is cut off, so two values compare by day alone.
    return Variant(vb::CDate(Variant(t)).date());
}

// Month first, as Jet expects between # signs whatever the regional settings: 5 March 2004 gives
// 03/05/2004. An empty result means there is no usable date.
QString dataStatement(const QString& testo)
{
    const Variant d = dataDigitata(testo);
    return d.isNull() ? QString() : vb::Format(d, QStringLiteral("mm/dd/yyyy"));
}

// Blank counts as invalid, so a caller with an optional time must test for blank first.
bool oraValida(const QString& testo)
{
    const QString t = vb::Trim(testo);
    return !t.isEmpty() && vb::IsDate(Variant(t));
}

// In this format nn stands for the minutes, since mm would be the month. Seconds are dropped:
// 9:05:30 is stored as 09:05.
QString oraStatement(const QString& testo)
{
    if (!oraValida(testo))
        return QString();
    return vb::Format(Variant(vb::CDate(Variant(vb::Trim(testo)))), QStringLiteral("hh:nn"));
}

// ---------------------------------------------------------------- registers

QString istruzioneElencoRegistri(const QString& ente, const QString& anno, const QString& codice, bool cartacei,
                                 bool telematici)
{
    QString s = QStringLiteral("SELECT ") + IdRegistro + QStringLiteral(" AS ")
        + QStringLiteral("Registro, tab_numeroRegistro, Tab_noteRegistro, Tab_DataIstituzione,tab_oraistituzione ")
        + QStringLiteral("From Tab_AnaRegistriEme ") + QStringLiteral("WHERE Tab_Ente='") + q(ente)
        + QStringLiteral("'");
    // Only one of the two flags set narrows the type; both set or both clear list paper and
    // electronic registers together.
    if (cartacei != telematici)
        s += cartacei ? QStringLiteral(" AND tab_tiporegistro='C'") : QStringLiteral(" AND tab_tiporegistro='T'");
    if (!vb::Trim(anno).isEmpty())
        s += QStringLiteral(" AND Tab_AnnoRegistro='") + q(anno) + QStringLiteral("'");
    return s + filtroCodice(codice) + ordine();
}

QString istruzioneRegistriTelematici(const QString& ente, const QString& anno, const QString& codice)
{
    QString s = QStringLiteral("SELECT ") + IdRegistro + QStringLiteral(" AS ")
        + QStringLiteral("Registro, tab_numeroRegistro, Tab_noteRegistro ") + QStringLiteral("From Tab_AnaRegistriEme ")
        + QStringLiteral("WHERE Tab_Ente='") + q(ente) + QStringLiteral("' AND tab_tiporegistro='T'");
    if (!anno.isEmpty())
        s += QStringLiteral(" AND Tab_AnnoRegistro='") + q(anno) + QStringLiteral("'");
    return s + filtroCodice(codice) + ordine();
}

// Takes apart the text that the lists show as Registro. From "2004/T/AB12" it reads 2004 at
// position 1, T at 6 and AB12 from 8 on, stepping over the slashes at 5 and 7. This holds only
// while the year has four characters and the type one.
QString istruzioneRegistro(const QString& ente, const QString& identificativo, const QString& progressivo)
{
    return QStringLiteral("SELECT Tab_AnaRegistriEme.* FROM Tab_AnaRegistriEme ") + QStringLiteral("WHERE Tab_Ente='")
        + q(ente) + QStringLiteral("'") + QStringLiteral(" AND Tab_AnnoRegistro='") + q(vb::Mid(identificativo, 1, 4))
        + QStringLiteral("'") + QStringLiteral(" AND tab_tiporegistro='") + q(vb::Mid(identificativo, 6, 1))
        + QStringLiteral("'") + QStringLiteral(" AND tab_idRegistro='") + q(vb::Mid(identificativo, 8, 99))
        + QStringLiteral("'") + QStringLiteral(" AND tab_numeroRegistro=") + numeroTesto(progressivo);
}

QString istruzionePostazione(const QString& ente, const QString& codice)
{
    return QStringLiteral("SELECT Id_postazione from Tab_Postazioni WHERE id_postazione= '") + q(vb::Trim(codice))
        + QStringLiteral("' AND Ente='") + q(ente) + QStringLiteral("'");
}

// Looks for progressive number 1 whatever k.numero holds, so it tells whether the register exists
// at all, not whether one particular number of it does.
QString istruzioneRegistroEsistente(const ChiaveRegistro& k)
{
    return QStringLiteral("SELECT tab_IdRegistro from Tab_AnaRegistriEme WHERE Tab_Ente='") + q(k.ente)
        + QStringLiteral("' ") + QStringLiteral("AND Tab_AnnoRegistro='") + q(k.anno)
        + QStringLiteral("' AND Tab_tipoRegistro='") + q(k.tipo) + QStringLiteral("' ")
        + QStringLiteral("AND Tab_idregistro='") + q(k.id) + QStringLiteral("' AND tab_numeroRegistro=1");
}

// Matches from the start of the identifier; a blank start lists all the workstations of the body.
QString istruzionePostazioni(const QString& ente, const QString& inizio)
{
    return QStringLiteral("SELECT ID_postazione,Descrizione FROM Tab_Postazioni WHERE Ente='") + q(ente)
        + QStringLiteral("' AND ID_postazione like '") + q(vb::Trim(inizio)) + QStringLiteral("*' order by Descrizione");
}

// One row is enough, since only the existence of a session matters here.
QString istruzioneSessioniRegistro(const ChiaveRegistro& k)
{
    return QStringLiteral("SELECT top 1 ses_ente From Tab_SessioniEmergenza ") + QStringLiteral("WHERE ses_ente='")
        + q(k.ente) + QStringLiteral("'") + QStringLiteral(" AND ses_annoregistro='") + q(k.anno)
        + QStringLiteral("' AND ses_tipoRegistro='") + q(k.tipo) + QStringLiteral("' AND ses_idregistro='") + q(k.id)
        + QStringLiteral("' AND ses_NumeroRegistro=") + numeroTesto(k.numero);
}

// Looks for transcribed registrations by the start of the key they keep. For type C the register
// number follows in three digits, so 2004, C, AB12 and 3 give "2004CAB12003*". For the other type
// the session number stands in that place, so the pattern stops at the identifier and covers all
// the sessions.
QString istruzioneProtocolliRegistro(const ChiaveRegistro& k)
{
    QString modello = prefisso(k.anno, k.tipo, k.id);
    if (k.tipo == QLatin1String("C"))
        modello += vb::Format(Variant(vb::Val(k.numero)), QStringLiteral("000"));
    return QStringLiteral("SELECT top 1 Tab_RegistroTemporaneo From Tab_Protocollo ")
        + QStringLiteral("WHERE Tab_ente='") + q(k.ente) + QStringLiteral("'")
        + QStringLiteral(" AND Tab_RegistroTemporaneo LIKE '") + q(modello) + QStringLiteral("*'");
}

// Names the full key, so it selects one numbered register. It has no WHERE of its own.
QString condizioneRegistro(const ChiaveRegistro& k)
{
    return QStringLiteral("Tab_Ente='") + q(k.ente) + QStringLiteral("' AND Tab_AnnoRegistro='") + q(k.anno)
        + QStringLiteral("' AND Tab_tipoRegistro='") + q(k.tipo) + QStringLiteral("' AND Tab_idregistro='") + q(k.id)
        + QStringLiteral("' AND tab_numeroRegistro=") + numeroTesto(k.numero);
}

// The bound leaves an eleventh row without a name after the ten fields; raise it when adding a
// field if that spare row is to stay.
Variant campiRegistro(const DatiRegistro& d)
{
    Variant c = Variant::array2(0, 10, 0, 1);
    rigaCampo(c, 0, "Tab_Ente", d.chiave.ente);
    rigaCampo(c, 1, "Tab_AnnoRegistro", d.chiave.anno);
    rigaCampo(c, 2, "Tab_TipoRegistro", d.chiave.tipo);
    rigaCampo(c, 3, "Tab_IDRegistro", d.chiave.id);
    rigaCampo(c, 4, "Tab_NumeroRegistro", Variant(vb::Val(d.chiave.numero)));
    rigaCampo(c, 5, "Tab_NoteRegistro", vb::Trim(d.note));
    rigaCampo(c, 6, "Tab_DataIstituzione", dataStatement(d.data));
    rigaCampo(c, 7, "Tab_OraIstituzione", oraStatement(d.ora));
    rigaCampo(c, 8, "Tab_Codoper", d.operatore);
    rigaCampo(c, 9, "Tab_Datoper", vb::Format(Variant(d.oggi), QStringLiteral("mm/dd/yyyy")));
    return c;
}

// ---------------------------------------------------------------- sessions

QString istruzioneElencoSessioni(const ChiaveSessione& k)
{
    // The inner join brings in the description of the reason, but it also hides a session whose
    // reason code is not in the reasons table. The latest opening comes first, by date and then by
    // time.
    return QStringLiteral("SELECT Ses_Progr, Tab_DataApertura, Tab_OraApertura, Tab_Descrizione, Tab_Annotazioni, "
                          "Tab_DataChiusura, ")
        + QStringLiteral("Tab_OraChiusura, Tab_Allineamento ")
        + QStringLiteral("FROM Tab_Motivo_Regtemp INNER JOIN Tab_SessioniEmergenza on Tab_Motivo_Regtemp.Tab_Codice = "
                         "Tab_SessioniEmergenza.Tab_Motivo ")
        + condizioneSessioneRegistro(k, "Where ses_ente='", "' AND ses_annoRegistro='")
        + QStringLiteral(" ORDER BY Tab_DataApertura DESC,tab_oraApertura desc");
}

// Uses the same join as the list, so a session the list leaves out is not found here either. The
// session number is compared as text, unlike the register number.
QString istruzioneSessione(const ChiaveSessione& k)
{
    return QStringLiteral("SELECT tab_sessioniEmergenza.*, Tab_Descrizione ")
        + QStringLiteral("FROM Tab_Motivo_Regtemp INNER JOIN Tab_SessioniEmergenza ON Tab_Codice = Tab_Motivo ")
        + condizioneSessioneRegistro(k, "Where ses_ente='", "' AND ses_annoRegistro='")
        + QStringLiteral(" AND ses_progr='") + q(k.progr) + QStringLiteral("'");
}

// The session number is padded to three digits to match the stored key: 2004, T, AB12 and 7 give
// "2004TAB12007*". Without the padding "7" would not match "007".
QString istruzioneProtocolliSessione(const ChiaveSessione& k)
{
    const QString modello =
        prefisso(k.anno, k.tipo, k.id) + vb::Format(Variant(vb::Val(k.progr)), QStringLiteral("000"));
    return QStringLiteral("SELECT top 1 Tab_RegistroTemporaneo From Tab_Protocollo ")
        + QStringLiteral("WHERE Tab_ente='") + q(k.ente) + QStringLiteral("' AND Tab_RegistroTemporaneo LIKE '")
        + q(modello) + QStringLiteral("*'");
}

QString condizioneSessione(const ChiaveSessione& k)
{
    return QStringLiteral("ses_Ente='") + q(k.ente) + QStringLiteral("' AND SES_AnnoRegistro='") + q(k.anno)
        + QStringLiteral("' AND ses_tipoRegistro='") + q(k.tipo) + QStringLiteral("' AND ses_idregistro='") + q(k.id)
        + QStringLiteral("' AND ses_numeroRegistro=") + numeroTesto(k.numeroRegistro)
        + QStringLiteral(" AND ses_progr='") + q(k.progr) + QStringLiteral("'");
}

// Exact match on the code, for a reason already known; istruzioneMotivoDescrizione searches by the
// first letters of the description.
QString istruzioneMotivoCodice(const QString& codice)
{
    return QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_Motivo_RegTemp WHERE Tab_Codice='") + q(codice)
        + QStringLiteral("' order by Tab_descrizione");
}

// An empty start leaves only the star and lists all reasons that have a description.
QString istruzioneMotivoDescrizione(const QString& inizio)
{
    return QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_Motivo_RegTemp WHERE Tab_Descrizione LIKE '")
        + q(inizio) + QStringLiteral("*' order by Tab_descrizione");
}

Variant campiSessione(const DatiSessione& d)
{
    Variant c = Variant::array2(0, 16, 0, 1);
    // The closing date alone decides whether the session is open. For an open one the closing date
    // is sent as null and the time as an empty text, even if a time was typed.
    const bool aperta = vb::Trim(d.dataChiusura).isEmpty();
    rigaCampo(c, 0, "ses_Ente", d.chiave.ente);
    rigaCampo(c, 1, "ses_AnnoRegistro", d.chiave.anno);
    rigaCampo(c, 2, "ses_TipoRegistro", d.chiave.tipo);
    rigaCampo(c, 3, "ses_IDRegistro", d.chiave.id);
    rigaCampo(c, 4, "ses_NumeroRegistro", Variant(vb::Val(d.chiave.numeroRegistro)));
    // A blank session number becomes 0 here.
    rigaCampo(c, 5, "ses_progr", Variant(vb::Val(d.chiave.progr)));
    rigaCampo(c, 6, "Tab_DataApertura", dataStatement(d.dataApertura));
    rigaCampo(c, 7, "Tab_OraApertura", oraStatement(d.oraApertura));
    rigaCampo(c, 8, "Tab_motivo", vb::Trim(d.motivo));
    rigaCampo(c, 9, "Tab_annotazioni", vb::Trim(d.note));
    rigaCampo(c, 10, "Tab_Datachiusura", aperta ? Variant::null() : Variant(dataStatement(d.dataChiusura)));
    rigaCampo(c, 11, "Tab_Orachiusura", aperta ? QString() : oraStatement(d.oraChiusura));
    // Sent as it stands; controlloSessione is what turns a blank into "NO" and refuses other
    // values, so it has to run before the array is built.
    rigaCampo(c, 12, "Tab_allineamento", d.allineato);
    rigaCampo(c, 13, "Tab_iniziale", d.iniziale);
    rigaCampo(c, 14, "Tab_finale", d.finale);
    rigaCampo(c, 15, "Tab_Codoper", d.operatore);
    rigaCampo(c, 16, "Tab_Datoper", vb::Format(Variant(d.oggi), QStringLiteral("mm/dd/yyyy")));
    return c;
}

// Gathers all faults, one per line; an empty result means the session may be saved. It can also
// change the caller's text behind allineato.
QString controlloSessione(const QString& dataApertura, const QString& oraApertura, const QString& motivo,
                          const QString& descrizioneMotivo, const QString& dataChiusura, const QString& oraChiusura,
                          QString* allineato)
{
    QString errori;
    const auto errore = [&](const QString& testo) { errori += testo + QStringLiteral("\n"); };
    const Variant apertura = dataDigitata(dataApertura);
    if (apertura.isNull())
        errore(QStringLiteral("Data Apertura Obbligatoria !"));
    if (!oraValida(oraApertura))
        errore(QStringLiteral("Ora Apertura Obbligatoria !"));
    // A code without a description counts as missing, because a description is what shows that the
    // code was found among the reasons.
    if (motivo.isEmpty() || descrizioneMotivo.isEmpty())
        errore(QStringLiteral("Motivo Apertura non inserito o non presente in archivio!"));
    const Variant chiusura = dataDigitata(dataChiusura);
    // A blank closing date is no fault, since it means the session stays open; only a typed date
    // that cannot be read is reported.
    if (!vb::Trim(dataChiusura).isEmpty() && chiusura.isNull())
        errore(QStringLiteral("Data di chiusura non corretta!"));
    // The closing time is checked only together with a valid closing date.
    if (!chiusura.isNull() && !oraValida(oraChiusura))
        errore(QStringLiteral("Ora Chiusura omessa o errata !"));
    // Year, month and day in this order make text comparison follow the calendar: 20040312 is less
    // than 20040313. Closing on the day of opening passes, and the times are not compared.
    if (!chiusura.isNull() && !apertura.isNull()
        && vb::Format(chiusura, QStringLiteral("yyyymmdd")) < vb::Format(apertura, QStringLiteral("yyyymmdd")))
        errore(QStringLiteral("la data di chiusura non può essere minore della data di apertura!"));
    // A null pointer skips this check. The comparison is exact, so "si" in small letters is
    // refused.
    if (allineato) {
        if (vb::Trim(*allineato).isEmpty())
            *allineato = QStringLiteral("NO");
        else if (*allineato != QLatin1String("SI") && *allineato != QLatin1String("NO"))
            errore(QStringLiteral("Specificare 'SI' o 'NO' nel campo ALLINEATO !"));
    }
    return errori;
}

// ---------------------------------------------------------------- requests

Variant parametriEmergenza(bool nuovo, const QString& condizione, const Variant& campi, const QString& operatore,
                           const QDateTime& oggi)
{
    // The positions are the contract with the server: kind of save, key filter, fields, operator
    // and day. The last two elements stay unset.
    Variant p = Variant::array1(0, 6);
    p(0) = nuovo ? QStringLiteral("A") : QStringLiteral("R");
    p(1) = condizione;
    p(2) = campi;
    p(3) = operatore;
    // The time is reset to midnight so that only the day is sent.
    p(4) = Variant(QDateTime(oggi.date(), QTime(0, 0)));
    return p;
}

// Nullopt means the request failed and a message box was already raised here, so the caller need
// not add one. An empty text is still a success, one where the server returned no value.
std::optional<QString> InviaEmergenza(int16_t codice, const Variant& parametri, const QString& titoloAttesa,
                                      const QString& erroreChiamata)
{
    using namespace core;
    ImpostaAvvisoAttesa(titoloAttesa);
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return std::nullopt;
    }
    Variant richiesta = parametri;
    Variant risposta;
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(codice), richiesta);
    } catch (const std::exception& e) {
        const ErroreCorrente err = erroreDa(e);
        MostraMessaggio(erroreChiamata + QString::number(err.numero) + QStringLiteral(" ") + err.descrizione);
        // The shared object is released after a failed call as well as after a good one, so the
        // next request starts with a new one.
        gSrvProtocollo.Oggetto.reset();
        return std::nullopt;
    }
    gSrvProtocollo.Oggetto.reset();
    // The reply is read from its own lower bound: first the status, then the message, then the
    // result. Each element after the status is read only if the array reaches that far.
    const int lb = risposta.isArray() ? risposta.lbound() : 0;
    if (!risposta.isArray() || !statoRiuscito(risposta.at(lb))) {
        ui::msgBox(risposta.isArray() && risposta.ubound() > lb ? risposta.at(lb + 1).text() : QString());
        return std::nullopt;
    }
    return risposta.ubound() >= lb + 2 ? risposta.at(lb + 2).text() : QString();
}

// Keeps an unreadable answer apart from a free one, so that a failed query is not taken as leave
// to delete.
Uso esitoUso(const Variant& righe)
{
    switch (core::UsoDaRighe(righe)) {
    case core::UsoCodice::InUso:
        return Uso::Usato;
    case core::UsoCodice::Libero:
        return Uso::Libero;
    // Leaves the switch to reach the final return, which also catches a value not listed here.
    case core::UsoCodice::Illeggibile:
        break;
    }
    return Uso::Ignoto;
}

} // namespace velmo::emergency
