#pragma once
// The workstation: its name, the running process, the program folder and the few
// file-system operations the program needs. Paths from settings and from the program's
// own concatenations use "\" as folder separator; every function here accepts them.

#include <QDateTime>
#include <QString>

namespace velmo {

// Turns a stored Windows path into a local one: "\" becomes "/", a leading drive
// ("C:") is dropped so "C:\dati\x.mdb" reads "/dati/x.mdb", runs of separators become
// one. A trailing separator is kept (folder values are concatenated with names).
// Local paths pass unchanged.
QString percorso(const QString& path);

namespace system {

// Computer name as the workstation reports it: upper case, without the domain.
QString computerName();

// Id of the running process.
qint64 processId();

// Folder of the running executable, without a trailing separator.
QString programFolder();
// Tests point the program folder elsewhere; an empty text restores the real one.
void setProgramFolder(const QString& folder);

// The user's documents folder, where a file the user saves is first proposed; the home
// folder when there is none.
QString documentsFolder();

// File-system helpers; each takes paths in either form (see percorso).
bool fileExists(const QString& path);   // an existing file, not a folder
bool folderExists(const QString& path);
// Size in bytes; -1 when there is no such file.
qint64 fileSize(const QString& path);
// Invalid QDateTime when there is no such file. Local wall time.
QDateTime lastModified(const QString& path);
// Deletes a file; false when it could not (a missing file answers false).
bool removeFile(const QString& path);
// Creates a folder with its parents; true when it exists afterwards.
bool makePath(const QString& path);

// Loads the workstation's time zone once for the whole run. Without TZ the C library
// reads /etc/localtime again on every date conversion, which makes every date cell of
// a large list cost a file read. Call first thing in main().
void pinLocalTimeZone();

} // namespace system
} // namespace velmo
