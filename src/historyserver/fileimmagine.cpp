/*
 * Turns a file name sent by a client into the bytes of a file below the image folder.
 * percorsoImmagine checks the name as text, then resolves it on disk and checks where it really
 * leads; LeggiFileImmagine opens the result and repeats the folder check on the open file before
 * reading it. An empty path is the sign of a refusal, with the reason in the status and message.
 */
#include "historyserver/fileimmagine.h"

#include "platform/system/system.h"
#include "servers/letture/letture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmo::historyserver {

namespace fileimmagine_impl {

// Either pointer may be null. The empty string returned lets a caller refuse and return in one
// statement.
QString rifiuta(int codice, const QString& testo, int* stato, QString* messaggio)
{
    if (stato)
        *stato = codice;
    if (messaggio)
        *messaggio = testo;
    return {};
}

// The added "/" keeps out a sibling with the same beginning: with the root "/srv/img",
// "/srv/img2/a.tif" does not pass. The root itself does not pass either.
bool dentro(const QString& radice, const QString& percorso)
{
    return percorso.startsWith(radice + QLatin1Char('/'));
}

// Where the open file really is, whatever links led to it.
QString percorsoAperto(const QFile& f)
{
    // Linux shows each open descriptor as a link to its file. When that link gives nothing, the
    // path is resolved again from the name.
    const QString link = QStringLiteral("/proc/self/fd/") + QString::number(f.handle());
    const QString destinazione = QFileInfo(link).symLinkTarget();
    return destinazione.isEmpty() ? QFileInfo(f.fileName()).canonicalFilePath() : destinazione;
}

} // namespace fileimmagine_impl

QString percorsoImmagine(const QString& cartella, const QString& nome, int* stato, QString* messaggio)
{
    using fileimmagine_impl::rifiuta;
    // canonicalFilePath gives "" for a folder that does not exist, so an unset, missing or
    // non-folder value ends in the same refusal. The root must be canonical because it is compared
    // with a canonical file path.
    const QString radice = cartella.isEmpty() ? QString() : QFileInfo(percorso(cartella)).canonicalFilePath();
    if (radice.isEmpty() || !QFileInfo(radice).isDir())
        return rifiuta(CartellaNonDisponibile, QStringLiteral("Cartella delle immagini non disponibile"), stato,
                       messaggio);

    QString relativo = nome.trimmed();
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString nonAmmesso = QStringLiteral("Nome di file non ammesso: ") + nome;
    // Backslashes are already converted, so "\\server\a.tif" is caught by its leading "/", and
    // "C:a.tif" by its second character.
    if (relativo.isEmpty() || relativo.startsWith(QLatin1Char('/'))
        || (relativo.size() >= 2 && relativo.at(1) == QLatin1Char(':')))
        return rifiuta(NomeNonAmmesso, nonAmmesso, stato, messaggio);
    QStringList parti;
    for (const QString& parte : relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Any ".." refuses the whole name, even "a/../b.tif", which would stay inside. Empty and
        // "." parts are just dropped: "1999\.\a.tif" becomes "1999/a.tif".
        if (parte == QLatin1String(".."))
            return rifiuta(NomeNonAmmesso, nonAmmesso, stato, messaggio);
        if (parte != QLatin1String("."))
            parti << parte;
    }
    if (parti.isEmpty())
        return rifiuta(NomeNonAmmesso, nonAmmesso, stato, messaggio);

    const QFileInfo info(radice + QLatin1Char('/') + parti.join(QLatin1Char('/')));
    // Follows every symbolic link and gives "" when the file does not exist, so a missing file is
    // told apart from one that lies outside the folder or is not a regular file.
    const QString reale = info.canonicalFilePath();
    if (reale.isEmpty())
        return rifiuta(FileNonTrovato, QStringLiteral("File non trovato: ") + nome, stato, messaggio);
    if (!fileimmagine_impl::dentro(radice, reale) || !QFileInfo(reale).isFile())
        return rifiuta(NomeNonAmmesso, nonAmmesso, stato, messaggio);
    return reale;
}

Variant LeggiFileImmagine(const QString& cartella, const QString& nome)
{
    int stato = 0;
    QString messaggio;
    const QString file = percorsoImmagine(cartella, nome, &stato, &messaggio);
    if (file.isEmpty())
        return servers::risposta(stato, messaggio);

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return servers::risposta(NomeNonAmmesso, QStringLiteral("File non leggibile: ") + nome);
    // A link changed between the check and the open must not lead outside the folder.
    const QString radice = QFileInfo(percorso(cartella)).canonicalFilePath();
    if (!fileimmagine_impl::dentro(radice, fileimmagine_impl::percorsoAperto(f)))
        return servers::risposta(NomeNonAmmesso, QStringLiteral("Nome di file non ammesso: ") + nome);
    // Tested before readAll, so an oversized file is never loaded; one of exactly 134217728 bytes
    // still passes.
    if (f.size() > DimensioneMassima)
        return servers::risposta(FileTroppoGrande, QStringLiteral("File troppo grande: ") + nome);

    return servers::risposta(0, QString(), Variant::bytes(f.readAll()));
}

} // namespace velmo::historyserver
