#pragma once
// Small helpers shared by every test executable.

#include <QString>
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

} // namespace velmo::test
