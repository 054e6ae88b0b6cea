/*
 * Reads the program's .ini file line by line into the shared settings. LeggiFileIni cuts each line
 * into key and value, applica stores the value by its key in core::gConfig, the server records,
 * the session or gAccountSistema, and a Lettura carries what must last across lines: the last row
 * used in core::TabellaSet and the cipher keys, put in force together at the end. Fields of
 * core::gConfig without a line keep the value they had, and unknown keys are ignored. Line order
 * matters, since some paths are joined to PathDB as read so far.
 */
#include "shell/leggifileini.h"

#include "core/records.h"
#include "core/caricadati.h"
#include "core/cifra.h"
#include "core/serverremoto.h"
#include "platform/jet/jet.h"
#include "platform/system/codepage.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace velmo::shell {

AccountSistema gAccountSistema;

namespace inidetail {

// A 16-bit number from the file; an invalid value leaves the field as it was.
void numero(const QString& valore, int16_t& campo)
{
    try {
        // Text such as "abc", or 40000, which does not fit 16 bits, raises RuntimeError before the
        // assignment.
        campo = vb::CInt(Variant(valore));
    } catch (const RuntimeError&) {
    }
}

constexpr int kUltimaRigaSet = 8;

void aggiungiSet(const QString& nome, const QString& percorso, int& riga)
{
    // Counting starts at -1, so the first set takes row 0. A tenth set is still counted but not
    // stored, as row 8 is the last; a key given twice takes two rows.
    ++riga;
    if (riga <= kUltimaRigaSet) {
        core::TabellaSet(riga, 0) = nome;
        core::TabellaSet(riga, 1) = percorso;
    }
}

struct Lettura {
    int rigaSet = -1;
    core::ChiaviCifratura chiavi = chiaviIniziali();

    // The keys in force, but the activation key: only this file can give it.
    static core::ChiaviCifratura chiaviIniziali()
    {
        // Starting from a copy lets the other keys stay as they are when the file does not give
        // them.
        core::ChiaviCifratura c = core::chiaviCifratura();
        c.Attivazione.clear();
        return c;
    }
};

void applica(const QString& chiave, const QString& valore, Lettura& l)
{
    using namespace core;
    // A value keeps its blanks unless its branch trims it: "LOG= ON" gives " ON", which does not
    // equal "ON" and turns the log off.
    Configurazione& c = gConfig;
    if (chiave == u"PORTA-COM")
        c.PortaCom = vb::Trim(valore);
    else if (chiave == u"PATHDB")
        c.PathDB = vb::Trim(valore);
    else if (chiave == u"REPORT")
        c.Report = vb::Trim(valore);
    else if (chiave == u"UTENTE")
        c.NomeComputer = valore;
    else if (chiave == u"APPLTEMP") {
        // Nothing is put between folder and value, so the value must bring its own leading
        // backslash.
        c.CartellaLavoro = system::programFolder() + valore;
        if (!system::folderExists(c.CartellaLavoro))
            system::makePath(c.CartellaLavoro);
    } else if (chiave == u"APPLTRACE")
        c.Trace = valore.toUpper() == u"ON";
    else if (chiave == u"LOG")
        c.Log = valore.toUpper() == u"ON";
    else if (chiave == u"SYSMDA")
        c.SysMDA = c.PathDB + valore;
    else if (chiave == u"SCANNER")
        c.Scanner = valore;
    else if (chiave == u"CDWRITER")
        c.CDWriter = valore;
    else if (chiave == u"SERVERIMG")
        c.ServerImg = valore.toUpper();
    else if (chiave == u"IMAGE")
        c.Image = valore;
    else if (chiave == u"POSTAZIONE")
        c.Postazione = valore;
    else if (chiave == u"DOC")
        c.Doc = valore;
    else if (chiave == u"PROTOCOLLO") {
        // A connection text of the database server is a place of its own, not a file name.
        c.PathProtocollo = jet::isServerConnection(valore) ? vb::Trim(valore) : c.PathDB + valore;
        aggiungiSet(chiave, c.PathProtocollo, l.rigaSet);
    } else if (chiave == u"TABLOCAL") {
        // PATHDB must come earlier in the file and end with its separator: "D:\Dati\" and
        // "loc.mdb" give "D:\Dati\loc.mdb", with nothing added between.
        c.PathTabLocal = c.PathDB + valore;
        aggiungiSet(chiave, c.PathTabLocal, l.rigaSet);
    } else if (chiave == u"TARVEN")
        gSrvProtocollo.ProgID = valore;
    else if (chiave == u"PELDRA")
        gSrvImmagini.ProgID = valore;
    else if (chiave == u"FENVOL")
        gSrvPosta.ProgID = valore;
    else if (chiave == u"CRONARO")
        gSrvStorico.ProgID = valore;
    else if (chiave == u"VANTORO")
        gSrvGenerale.ProgID = valore;
    else if (chiave == u"AUSL")
        gSessione.DenominazioneEnte = valore;
    else if (chiave == u"ISTITUTO")
        c.Istituto = valore;
    else if (chiave == u"STORICOEMAIL")
        c.StoricoEmail = valore;
    else if (chiave == u"AOOSTORICO")
        c.AOOStorico = valore;
    else if (chiave == u"STAMPANTE-ETICHETTE")
        c.StampanteEtichette = valore.toUpper();
    else if (chiave == u"ABILITAZIONE-SORGENTE" || chiave == u"ABILITAZIONE-SOSTITUZIONE") {
        // Both sides of the substitution have the same length; another value is ignored.
        if (valore.size() == c.AbilitazioneSorgente.size())
            (chiave == u"ABILITAZIONE-SORGENTE" ? c.AbilitazioneSorgente : c.AbilitazioneSostituzione) = valore;
    } else if (chiave == u"REPORT-UTENTE")
        c.ReportUtente = valore;
    else if (chiave == u"REPORT-PASSWORD")
        c.ReportPassword = valore;
    else if (chiave == u"REPORT-PASSWORD-RICEVUTA")
        c.ReportPasswordRicevuta = vb::Trim(valore);
    else if (chiave == u"SCADENZA-PASSWORD")
        numero(valore, c.ScadenzaPassword);
    else if (chiave == u"COMPRESSO")
        numero(valore, c.Compresso);
    else if (chiave == u"SHOW_SETUP_BEFORE_SCAN")
        numero(valore, c.ShowSetupBeforeScan);
    else if (chiave == u"ZIP-MAX-FILE")
        numero(valore, c.ZipMaxFile);
    else if (chiave == u"ZIP-MAX-TOTALE")
        numero(valore, c.ZipMaxTotale);
    else if (chiave == QLatin1String(core::ImpostazioneChiavePassword))
        l.chiavi.Password = valore;
    else if (chiave == QLatin1String(core::ImpostazioneChiaveParametri))
        l.chiavi.Parametri = valore;
    else if (chiave == QLatin1String(core::ImpostazioneChiaveRicevuta))
        l.chiavi.Ricevuta = valore;
    else if (chiave == QLatin1String(core::ImpostazioneChiaveAttivazione))
        l.chiavi.Attivazione = valore;
    else if (chiave == u"UTENTE-SISTEMA")
        gAccountSistema.utente = valore;
    else if (chiave == u"PASSWORD-SISTEMA")
        gAccountSistema.password = valore;
}

} // namespace inidetail

bool LeggiFileIni(const QString& percorsoFile)
{
    // Rows 0 to 8, each with name and path. Emptied before the file is opened, so a failed read
    // also drops the sets of an earlier one, while the cipher keys stay.
    core::TabellaSet = Variant::array2(0, inidetail::kUltimaRigaSet, 0, 1);
    QFile f(percorso(percorsoFile));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString testo = system::fromTextFile(f.readAll());
    f.close();

    QString normalizzato = testo;
    // The pair goes first; otherwise each CR LF would turn into two line ends.
    normalizzato.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    inidetail::Lettura lettura;
    for (const QString& linea : normalizzato.split(u'\n')) {
        const QString pulita = vb::Trim(linea);
        if (pulita.isEmpty() || pulita.startsWith(u'\''))
            continue;
        // The key starts at the fifth character: the first four are a lead of the
        // installation's own, never part of the key.
        const qsizetype uguale = linea.indexOf(u'=');
        // Covers a missing "=" too, for which indexOf gives -1.
        if (uguale < 4)
            continue;
        // The cut is made in the untrimmed line, so leading blanks count among the four. "01:
        // PATHDB=D:\Dati\" has "=" at 10: the key is the 6 characters from 4, the value all that
        // follows, further "=" included.
        const QString chiave = linea.mid(4, uguale - 4).toUpper();
        inidetail::applica(chiave, linea.mid(uguale + 1), lettura);
    }
    core::impostaChiaviCifratura(lettura.chiavi);
    return true;
}

QString nomeProgramma()
{
    const QString file = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                      : QStringLiteral("velmo");
    // Drops only the last extension: "velmo.2.exe" gives "velmo.2", so a renamed program looks for
    // an .ini of its new name.
    return QFileInfo(file).completeBaseName();
}

QString percorsoFileIni()
{
    return system::programFolder() + u'\\' + nomeProgramma() + QStringLiteral(".ini");
}

} // namespace velmo::shell
