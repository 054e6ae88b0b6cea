/*
 * Reads the server's settings from a text file into ImpostazioniCronaro. LeggiImpostazioni sets
 * the defaults, then LeggiVociImpostazioni splits the file into keys and values and hands each
 * pair to applica, which overwrites the matching field. Unknown keys are ignored, and of a
 * repeated key the last one counts.
 */
#include "historyserver/impostazioni.h"

#include "platform/system/codepage.h"
#include "platform/system/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmo::historyserver {

namespace impostazioni_impl {

// The key must arrive in upper case, as LeggiVociImpostazioni delivers it.
void applica(const QString& chiave, const QString& valore, const QString& cartellaProgramma,
             ImpostazioniCronaro& imp)
{
    if (chiave == u"APPLTEMP") {
        // Joined as it stands and untrimmed: the value must bring its own "\" at both ends, since
        // the log names are appended directly to the folder.
        imp.CartellaLavoro = cartellaProgramma + valore;
    } else if (chiave == u"APPLTRACE") {
        imp.Trace = valore.trimmed().toUpper() == u"ON";
    } else if (chiave == u"LOCKTIMEOUT") {
        bool ok = false;
        const int secondi = valore.trimmed().toInt(&ok);
        // Text that is not a whole number, such as "30s", gives 0, which attesaBlocco turns into
        // 30 seconds.
        imp.LockTimeout = ok ? secondi : 0;
    } else if (chiave == u"IMMAGINI") {
        const QString cartella = percorso(valore.trimmed());
        // An empty value stays empty instead of becoming the program folder, so image requests are
        // refused.
        imp.CartellaImmagini = cartella.isEmpty() || QDir::isAbsolutePath(cartella)
            ? cartella
            : percorso(cartellaProgramma) + QLatin1Char('/') + cartella;
    }
}

} // namespace impostazioni_impl

bool LeggiVociImpostazioni(const QString& percorsoFile,
                           const std::function<void(const QString& chiave, const QString& valore)>& voce)
{
    QFile f(percorso(percorsoFile));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString testo = system::fromTextFile(f.readAll());
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& linea : testo.split(u'\n')) {
        const QString pulita = linea.trimmed();
        if (pulita.isEmpty() || pulita.startsWith(u'\''))
            continue;
        // The first four characters are the installation's own lead, never the key.
        const qsizetype uguale = linea.indexOf(u'=');
        // Positions are counted on the untrimmed line, because blanks may be part of the lead. In
        // "....IMMAGINI=/srv/a" the "=" is at 12, so the key is the 8 characters from 4. A line
        // without "=" gives -1 and is skipped here too. The value starts after the first "=" and
        // may contain others.
        if (uguale < 4)
            continue;
        voce(linea.mid(4, uguale - 4).toUpper(), linea.mid(uguale + 1));
    }
    return true;
}

ImpostazioniCronaro LeggiImpostazioni(const QString& percorsoFile, const QString& cartellaProgramma)
{
    ImpostazioniCronaro imp;
    imp.CartellaLavoro = cartellaProgramma + QStringLiteral("\\Temp\\");
    imp.FileLetto = LeggiVociImpostazioni(percorsoFile, [&](const QString& chiave, const QString& valore) {
        impostazioni_impl::applica(chiave, valore, cartellaProgramma, imp);
    });
    return imp;
}

QString percorsoImpostazioni()
{
    // Without an application object there is no program path to ask for, so the name falls back to
    // "cronaro".
    const QString programma = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                           : QStringLiteral("cronaro");
    return system::programFolder() + QLatin1Char('/') + QFileInfo(programma).completeBaseName()
        + QStringLiteral(".ini");
}

int attesaBlocco(const ImpostazioniCronaro& imp)
{
    return imp.LockTimeout > 0 ? imp.LockTimeout : 30;
}

} // namespace velmo::historyserver
