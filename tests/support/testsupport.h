#pragma once
// Small helpers shared by every test executable.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable QString in failure messages of every test.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velmo::test {

// Folder of the repository checkout (db/, tests/fixtures/ ...).
QString sourceDir();

// Path of a file under tests/fixtures.
QString fixture(const QString& relative);

// A fresh folder removed at the end of the test; path() ends with '/'.
class WorkDir {
public:
    WorkDir();
    QString path() const;
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir dir_;
};

// Writes text to a file, creating folders; answers false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Waits at most milliseconds for the process (a child or not) to end; true once it has.
bool processEndsWithin(qint64 pid, int milliseconds);

// While alive, this thread is subject to file permissions as any user is, although the
// tests may run as the superuser (its capabilities to override them are set aside).
// active() is false where that cannot be done.
class PermissionsApply {
public:
    PermissionsApply();
    ~PermissionsApply();
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    unsigned effective_ = 0;
};

// The text of a PDF page by page, as `pdftotext -layout` lays it out; empty when the
// file cannot be read.
QStringList pdfPages(const QString& pdf);
// The non-empty lines of a text with the blanks at their ends removed.
QStringList nonEmptyLines(const QString& text);

} // namespace velmo::test
