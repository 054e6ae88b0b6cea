/*
 * Writes chosen files into a zip archive, unpacks an archive into a folder under size limits, and
 * packs or unpacks byte arrays with zlib. The archive functions first check that libzip could be
 * loaded, since the other helpers reach it through lz() with no check of their own. Extraction
 * refuses bad entry names before touching the disk, then reads the entries into temporary files
 * and finally renames them onto their targets. An Extraction object carries the state for this,
 * and its destructor takes back what was not committed. Failures come back as a ZipResult with a
 * libzip code and a text; the in-memory pair answers with an empty array or nullopt instead.
 */
#include "ziparchive.h"

#include "platform/system/libreria.h"
#include "platform/system/system.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include <zip.h>
#include <zlib.h>

namespace velmo::zip {

namespace zipdetail {

// libzip, opened on the first archive rather than at start-up.
#define VELMO_ZIP_FUNZIONI(X)                                                                    \
    X(zip_open) X(zip_close) X(zip_discard) X(zip_get_error) X(zip_error_code_zip)                \
    X(zip_error_init) X(zip_error_init_with_code) X(zip_error_fini) X(zip_error_strerror)         \
    X(zip_file_add) X(zip_file_get_error) X(zip_fopen_index) X(zip_fread) X(zip_fclose)           \
    X(zip_get_name) X(zip_get_num_entries) X(zip_source_file_create) X(zip_source_free)           \
    X(zip_stat_index) X(zip_stat_init)

// A libzip function has to stand in the list above before it can be called through lz().
VELMO_LIBRERIA(LibZip, VELMO_ZIP_FUNZIONI)

const LibZip* libreria()
{
    return system::tabellaLibreria<LibZip>(VELMO_LIBZIP_SONAME);
}

// Valid once an entry point has checked libreria().
const LibZip& lz()
{
    return *libreria();
}

// The text is copied into the QString, so the caller may release the error object afterwards, but
// not before.
QString errorText(zip_error_t* error)
{
    return QString::fromUtf8(zipdetail::lz().zip_error_strerror(error));
}

ZipResult failure(int code, const QString& text)
{
    ZipResult r;
    // Zero is libzip's code for "no error", so a failure reported with code 0 is turned into an
    // internal error and cannot pass for a success.
    r.status = code == 0 ? ZIP_ER_INTERNAL : code;
    r.error = text;
    return r;
}

// Reads the error held by the archive handle itself, so it has to run before zip_discard releases
// that handle.
ZipResult failure(zip_t* za)
{
    zip_error_t* e = zipdetail::lz().zip_get_error(za);
    return failure(zipdetail::lz().zip_error_code_zip(e), errorText(e));
}

// An entry name is safe when it stays inside the extraction folder.
bool safeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // Refuses drive forms such as "C:x", and with them any name whose second character is a colon.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    // Backslashes count as separators here because entry() converts them too: "a\..\b" becomes
    // "a/../b" and is refused. Only a whole part equal to ".." matters, so "a..b" passes.
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            return false;
    }
    return true;
}

// What one extraction has put on disk so far, so that a failure can take it back:
// entries go to temporary files beside their targets and replace them only once every
// entry has been read whole.
class Extraction {
public:
    Extraction(QString folder, ExtractLimits limits) : folder_(std::move(folder)), limits_(limits) {}
    ~Extraction() { undo(); }
    // A copy would hold the same lists, and its destructor would remove files and folders the
    // other object still needs.
    Extraction(const Extraction&) = delete;
    Extraction& operator=(const Extraction&) = delete;

    ZipResult entry(zip_t* za, zip_uint64_t index, const QString& name);
    // Moves every extracted entry onto its target.
    ZipResult commit();

private:
    // Refuses a path below the folder that passes through a symbolic link, and creates
    // the folders it needs, remembering those it made.
    ZipResult prepareFolders(const QString& relative, bool lastIsFolder);
    void undo();

    QString folder_;
    ExtractLimits limits_;
    // Bytes actually read from all entries so far, not the sizes the archive declares; it is
    // compared with limits_.maxTotal.
    qint64 total_ = 0;
    QStringList madeFolders_;                     // in order of creation
    std::vector<std::pair<QString, QString>> pending_; // temporary file, target
};

ZipResult Extraction::prepareFolders(const QString& relative, bool lastIsFolder)
{
    // The extraction folder itself, when missing, is made too (and taken back).
    if (!QFileInfo(folder_).isDir()) {
        // Climbs from the folder to the first ancestor that exists, putting each missing one in
        // front, so parents are made before children: with only /a present, /a/b/c/ gives /a/b,
        // then /a/b/c. cleanPath drops the final slash, which would otherwise make the first step
        // up yield the same folder again.
        QStringList missing;
        for (QFileInfo up(QDir::cleanPath(QFileInfo(folder_).absoluteFilePath())); !up.exists();
             up = QFileInfo(up.absolutePath()))
            missing.prepend(up.absoluteFilePath());
        for (const QString& path : missing) {
            if (!QDir().mkdir(path))
                return failure(ZIP_ER_WRITE, QStringLiteral("Cannot create folder %1").arg(path));
            madeFolders_.append(path);
        }
    }
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = folder_;
    // Grows the path one part at a time, as a link in the middle would go unseen if only the full
    // path were examined. For "a/b.txt", "a" is checked and created if missing, while "b.txt" is
    // checked for being a link and then left to entry().
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += parts.at(k);
        const QFileInfo info(path);
        // Has to come before isDir(), which follows links and would accept a link to a folder.
        if (info.isSymLink())
            return failure(ZIP_ER_INVAL, QStringLiteral("Entry passes through a link: %1").arg(path));
        const bool isFile = k == parts.size() - 1 && !lastIsFolder;
        if (isFile)
            break;
        if (info.isDir())
            continue;
        // Something that exists here but is no folder, such as a file, blocks the path and is not
        // replaced.
        if (info.exists() || !QDir().mkdir(path))
            return failure(ZIP_ER_WRITE, QStringLiteral("Cannot create folder %1").arg(path));
        madeFolders_.append(path);
    }
    return {};
}

ZipResult Extraction::entry(zip_t* za, zip_uint64_t index, const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool isFolder = relative.endsWith(QLatin1Char('/'));
    if (ZipResult r = prepareFolders(relative, isFolder); !r.ok())
        return r;
    if (isFolder)
        return {};
    // Plain joining works because extractArchive has already ended the folder with a slash.
    const QString target = folder_ + relative;

    // The size the archive declares is checked first; the bytes read are counted as
    // well, since a hostile archive may declare less than it holds.
    zip_stat_t st;
    zipdetail::lz().zip_stat_init(&st);
    if (zipdetail::lz().zip_stat_index(za, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        // The declared size is unsigned 64-bit; capping it before the cast keeps a huge value from
        // turning negative and slipping under the limits.
        const auto declared = static_cast<qint64>(std::min<zip_uint64_t>(st.size, std::numeric_limits<qint64>::max()));
        // Subtracting what is already used avoids an overflowing sum. With maxTotal 100 and total_
        // 70, a declared 30 passes and 31 is refused.
        if (declared > limits_.maxEntry || declared > limits_.maxTotal - total_)
            return failure(ZIP_ER_INVAL, QStringLiteral("Entry too large: %1").arg(name));
    }
    zip_file_t* zf = zipdetail::lz().zip_fopen_index(za, index, 0);
    if (!zf)
        return failure(za);
    // The temporary file sits in the target's own folder so that the later rename stays on one
    // file system. That folder exists by now thanks to prepareFolders.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.estrazione-XXXXXX"));
    // The file must outlive this object until commit(); from here on Extraction is responsible for
    // removing it.
    out.setAutoRemove(false);
    if (!out.open()) {
        zipdetail::lz().zip_fclose(zf);
        return failure(ZIP_ER_OPEN, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    }
    // Recorded before any byte is written, so each later failure return leaves the file where
    // undo() finds it.
    pending_.emplace_back(out.fileName(), target);
    // Readable as a file the program writes itself, not private as a temporary one.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    char buffer[65536];
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zipdetail::lz().zip_fread(zf, buffer, sizeof buffer);
        if (n < 0) {
            // Code and text are taken before zip_fclose, because the error belongs to the open
            // entry.
            ZipResult r = failure(zipdetail::lz().zip_error_code_zip(zipdetail::lz().zip_file_get_error(zf)), errorText(zipdetail::lz().zip_file_get_error(zf)));
            zipdetail::lz().zip_fclose(zf);
            return r;
        }
        if (n == 0)
            break;
        written += n;
        total_ += n;
        // Checked before the write, so a block that goes past a limit does not reach the disk.
        // Reaching a limit exactly is allowed.
        if (written > limits_.maxEntry || total_ > limits_.maxTotal) {
            zipdetail::lz().zip_fclose(zf);
            return failure(ZIP_ER_INVAL, QStringLiteral("Entry too large: %1").arg(name));
        }
        if (out.write(buffer, n) != n) {
            zipdetail::lz().zip_fclose(zf);
            return failure(ZIP_ER_WRITE, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
        }
    }
    zipdetail::lz().zip_fclose(zf);
    // Pushes out what is still buffered, so that a write error such as a full disk is reported
    // here rather than lost when the file closes.
    if (!out.flush())
        return failure(ZIP_ER_WRITE, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    return {};
}

ZipResult Extraction::commit()
{
    for (size_t k = 0; k < pending_.size(); ++k) {
        // A link put in the target's place meanwhile is replaced, never followed.
        const auto& [temporary, target] = pending_[k];
        // The system rename replaces an existing target in one step, whereas QFile::rename refuses
        // when the target exists.
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            ZipResult r = failure(ZIP_ER_WRITE, QStringLiteral("Cannot write %1").arg(target));
            // Entries before k are already in place and have no temporary file left, so they are
            // dropped from the list; the rest remain for undo(). If the third of five fails, k is
            // 2 and three stay. The message is built first because target refers into this list.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(k));
            return r;
        }
    }
    // Emptying both lists leaves the destructor nothing to take back.
    pending_.clear();
    madeFolders_.clear();
    return {};
}

void Extraction::undo()
{
    for (const auto& [temporary, target] : pending_)
        QFile::remove(temporary);
    pending_.clear();
    // Newest first, so that subfolders go before their parents. rmdir removes only empty folders,
    // so one that holds a delivered file stays.
    for (auto it = madeFolders_.crbegin(); it != madeFolders_.crend(); ++it)
        QDir().rmdir(*it);
    madeFolders_.clear();
}

} // namespace zipdetail

// Each name is both the path below baseFolder and the entry name in the archive. The first file
// that fails abandons the whole archive.
ZipResult compressFiles(const QString& baseFolder, const QString& archivePath, const QStringList& names)
{
    const QString archive = percorso(archivePath);
    QString base = percorso(baseFolder);
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    if (!zipdetail::libreria())
        return zipdetail::failure(ZIP_ER_INTERNAL, QStringLiteral("Zip library not available"));
    int errorCode = 0;
    // Starts from an empty archive even when the file exists. libzip writes the result at
    // zip_close, so the zip_discard calls below drop the work without writing it.
    zip_t* za = zipdetail::lz().zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!za) {
        // With no archive handle there is only a bare code, so a temporary error object is built
        // to obtain its text.
        zip_error_t e;
        zipdetail::lz().zip_error_init_with_code(&e, errorCode);
        ZipResult r = zipdetail::failure(errorCode, zipdetail::errorText(&e));
        zipdetail::lz().zip_error_fini(&e);
        return r;
    }
    for (const QString& name : names) {
        const QString entry = percorso(name);
        const QByteArray source = QFile::encodeName(base + entry);
        zip_error_t e;
        zipdetail::lz().zip_error_init(&e);
        // Offset 0 and length -1 take the whole file. Its contents are read at zip_close, so the
        // file has to stay in place until then.
        zip_source_t* src = zipdetail::lz().zip_source_file_create(source.constData(), 0, -1, &e);
        if (!src) {
            ZipResult r = zipdetail::failure(zipdetail::lz().zip_error_code_zip(&e),
                                             zipdetail::errorText(&e) + QStringLiteral(": ") + base + entry);
            zipdetail::lz().zip_error_fini(&e);
            zipdetail::lz().zip_discard(za);
            return r;
        }
        zipdetail::lz().zip_error_fini(&e);
        // On success the archive takes ownership of src; on failure it is still ours to free. A
        // name listed twice replaces its earlier entry instead of failing.
        if (zipdetail::lz().zip_file_add(za, entry.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zipdetail::lz().zip_source_free(src);
            ZipResult r = zipdetail::failure(za);
            zipdetail::lz().zip_discard(za);
            return r;
        }
    }
    // Compression and writing happen here, so read and disk errors can first show up at this
    // point. A failed close leaves the handle open, hence the discard.
    if (zipdetail::lz().zip_close(za) < 0) {
        ZipResult r = zipdetail::failure(za);
        zipdetail::lz().zip_discard(za);
        return r;
    }
    ZipResult ok;
    ok.archive = archive;
    return ok;
}

ZipResult extractArchive(const QString& archivePath, const QString& folder, ExtractLimits limits)
{
    const QString archive = percorso(archivePath);
    QString target = percorso(folder);
    if (!target.isEmpty() && !target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');

    if (!zipdetail::libreria())
        return zipdetail::failure(ZIP_ER_INTERNAL, QStringLiteral("Zip library not available"));
    int errorCode = 0;
    zip_t* za = zipdetail::lz().zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &errorCode);
    if (!za) {
        zip_error_t e;
        zipdetail::lz().zip_error_init_with_code(&e, errorCode);
        ZipResult r = zipdetail::failure(errorCode, zipdetail::errorText(&e) + QStringLiteral(": ") + archive);
        zipdetail::lz().zip_error_fini(&e);
        return r;
    }
    const zip_int64_t count = zipdetail::lz().zip_get_num_entries(za, 0);
    QStringList names;
    // All names are checked before anything is extracted, so one refused name leaves the disk
    // untouched. A name that cannot be read becomes empty and is refused as well.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zipdetail::lz().zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!zipdetail::safeEntryName(name)) {
            zipdetail::lz().zip_discard(za);
            return zipdetail::failure(ZIP_ER_INVAL, QStringLiteral("Entry name not allowed: %1").arg(name));
        }
        names.append(name);
    }
    ZipResult r;
    {
        // The inner block ends the object's life before the result is returned: if an entry or the
        // commit failed, undo() runs at the closing brace.
        zipdetail::Extraction extraction(target, limits);
        for (zip_int64_t i = 0; i < count && r.ok(); ++i)
            r = extraction.entry(za, static_cast<zip_uint64_t>(i), names.at(i));
        if (r.ok())
            r = extraction.commit();
    }
    // The archive was only read, so it is released without writing.
    zipdetail::lz().zip_discard(za);
    if (r.ok()) {
        r.archive = archive;
        r.entries = names;
    }
    return r;
}

// The result is a bare zlib stream, not a zip archive, and does not carry the plain length, so the
// reader must supply a capacity. An empty array means failure, as even empty input compresses to a
// few bytes.
QByteArray zipInMemory(const QByteArray& plain)
{
    // compressBound gives the worst-case length, so the output fits; compress2 then puts the real
    // length in size, to which the array is cut.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
                  static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// The capacity is the largest plain length accepted and is allocated up front. Damaged or
// truncated data and texts longer than the capacity give nullopt, while an empty array is a valid
// empty text.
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
    // The second test matters for capacity 0: the spare byte lets a one-byte text unpack with size
    // 1, which is still more than allowed.
    if (rc != Z_OK || static_cast<qsizetype>(size) > capacity)
        return std::nullopt;
    out.resize(static_cast<qsizetype>(size));
    return out;
}

} // namespace velmo::zip
