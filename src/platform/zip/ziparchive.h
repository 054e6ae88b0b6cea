#pragma once
// Zip archives of files and in-memory compression of byte buffers.
// Paths may use "\" as folder separator (see velmo::percorso).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmo::zip {

// Outcome of an archive operation: status 0 on success, otherwise a non-zero code and
// a text that says what went wrong; `archive` is the archive written.
struct ZipResult {
    int status = 0;
    QString error;
    QString archive;
    QStringList entries; // extraction: the names written, in archive order
    bool ok() const { return status == 0; }
};

// Writes a new archive (replacing any file of that name) that holds each of `names`,
// read from `baseFolder`, under that same name. On failure no archive is left behind
// and an archive that was there before is left as it was.
ZipResult compressFiles(const QString& baseFolder, const QString& archivePath, const QStringList& names);

// Most bytes an extraction writes: per entry and for the whole archive.
struct ExtractLimits {
    qint64 maxEntry = 256LL << 20;
    qint64 maxTotal = 512LL << 20;
};

// Extracts every entry of the archive into `folder`, replacing files of the same name.
// It fails, leaving the folder as it was (no file of it replaced, nothing added), when
// an entry's name would land outside the folder (absolute, or with ".."), when its path
// inside the folder passes through a symbolic link already there, when an entry or the
// whole archive would exceed the limits (what the archive declares and what it really
// inflates to), or when an entry cannot be read.
ZipResult extractArchive(const QString& archivePath, const QString& folder, ExtractLimits limits = {});

// In-memory compression: a zlib stream (RFC 1950), whose checksum lets damaged input
// be told apart from good input.
QByteArray zipInMemory(const QByteArray& plain);
// Restores a buffer made by zipInMemory; nullopt when the input is damaged or the
// output would exceed `capacity` bytes.
std::optional<QByteArray> unzipInMemory(const QByteArray& compressed, qsizetype capacity);

} // namespace velmo::zip
