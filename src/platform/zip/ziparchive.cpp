#include "ziparchive.h"

#include "platform/system/system.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>
#include <zlib.h>

namespace velmo::zip {

namespace zipdetail {

QString errorText(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

ZipResult failure(int code, const QString& text)
{
    ZipResult r;
    r.status = code == 0 ? ZIP_ER_INTERNAL : code;
    r.error = text;
    return r;
}

ZipResult failure(zip_t* za)
{
    zip_error_t* e = zip_get_error(za);
    return failure(zip_error_code_zip(e), errorText(e));
}

// An entry name is safe when it stays inside the extraction folder.
bool safeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            return false;
    }
    return true;
}

ZipResult extractEntry(zip_t* za, zip_uint64_t index, const QString& name, const QString& folder)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString target = folder + relative;
    if (relative.endsWith(QLatin1Char('/'))) {
        if (!QDir().mkpath(target))
            return failure(ZIP_ER_WRITE, QStringLiteral("Cannot create folder %1").arg(target));
        return {};
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return failure(ZIP_ER_WRITE, QStringLiteral("Cannot create folder for %1").arg(target));
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf)
        return failure(za);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        zip_fclose(zf);
        return failure(ZIP_ER_OPEN, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    }
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer, sizeof buffer);
        if (n < 0) {
            ZipResult r = failure(zip_error_code_zip(zip_file_get_error(zf)), errorText(zip_file_get_error(zf)));
            zip_fclose(zf);
            out.cancelWriting();
            return r;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            zip_fclose(zf);
            out.cancelWriting();
            return failure(ZIP_ER_WRITE, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
        }
    }
    zip_fclose(zf);
    if (!out.commit())
        return failure(ZIP_ER_WRITE, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    return {};
}

} // namespace zipdetail

ZipResult compressFiles(const QString& baseFolder, const QString& archivePath, const QStringList& names)
{
    const QString archive = percorso(archivePath);
    QString base = percorso(baseFolder);
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    int errorCode = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, errorCode);
        ZipResult r = zipdetail::failure(errorCode, zipdetail::errorText(&e));
        zip_error_fini(&e);
        return r;
    }
    for (const QString& name : names) {
        const QString entry = percorso(name);
        const QByteArray source = QFile::encodeName(base + entry);
        zip_error_t e;
        zip_error_init(&e);
        zip_source_t* src = zip_source_file_create(source.constData(), 0, -1, &e);
        if (!src) {
            ZipResult r = zipdetail::failure(zip_error_code_zip(&e),
                                             zipdetail::errorText(&e) + QStringLiteral(": ") + base + entry);
            zip_error_fini(&e);
            zip_discard(za);
            return r;
        }
        zip_error_fini(&e);
        if (zip_file_add(za, entry.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            ZipResult r = zipdetail::failure(za);
            zip_discard(za);
            return r;
        }
    }
    if (zip_close(za) < 0) {
        ZipResult r = zipdetail::failure(za);
        zip_discard(za);
        return r;
    }
    ZipResult ok;
    ok.archive = archive;
    return ok;
}

ZipResult extractArchive(const QString& archivePath, const QString& folder)
{
    const QString archive = percorso(archivePath);
    QString target = percorso(folder);
    if (!target.isEmpty() && !target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');

    int errorCode = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &errorCode);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, errorCode);
        ZipResult r = zipdetail::failure(errorCode, zipdetail::errorText(&e) + QStringLiteral(": ") + archive);
        zip_error_fini(&e);
        return r;
    }
    const zip_int64_t count = zip_get_num_entries(za, 0);
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!zipdetail::safeEntryName(name)) {
            zip_discard(za);
            return zipdetail::failure(ZIP_ER_INVAL, QStringLiteral("Entry name not allowed: %1").arg(name));
        }
        names.append(name);
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipResult r = zipdetail::extractEntry(za, static_cast<zip_uint64_t>(i), names.at(i), target);
        if (!r.ok()) {
            zip_discard(za);
            return r;
        }
    }
    zip_discard(za);
    ZipResult ok;
    ok.archive = archive;
    return ok;
}

QByteArray zipInMemory(const QByteArray& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
                  static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}

std::optional<QByteArray> unzipInMemory(const QByteArray& compressed, qsizetype capacity)
{
    if (capacity < 0 || compressed.isEmpty())
        return std::nullopt;
    QByteArray out(capacity, '\0');
    uLongf size = static_cast<uLongf>(capacity);
    uLong consumed = static_cast<uLong>(compressed.size());
    // A zero-length destination makes zlib answer a buffer error even for an empty
    // plain text, so give it one spare byte.
    if (out.isEmpty()) {
        out.resize(1);
        size = 1;
    }
    const int rc = uncompress2(reinterpret_cast<Bytef*>(out.data()), &size,
                               reinterpret_cast<const Bytef*>(compressed.constData()), &consumed);
    if (rc != Z_OK || static_cast<qsizetype>(size) > capacity)
        return std::nullopt;
    out.resize(static_cast<qsizetype>(size));
    return out;
}

} // namespace velmo::zip
