#pragma once
// Shared set-up of the engine layer's tests: a work folder, a workspace of its own and
// database files built from db/ plus a table that holds one column of each kind.

#include "platform/jet/jet.h"
#include "support/dbfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::jet::testing {

// A table with one column per declared kind, for value and type tests.
inline const char* kProvaTable = R"(
CREATE TABLE Prova (
    Id      INTEGER PRIMARY KEY AUTOINCREMENT,
    Codice  VARCHAR(5) COLLATE ITALIANO UNIQUE,
    Testo   TEXT COLLATE ITALIANO,
    Nota    MEMO COLLATE ITALIANO,
    Data    DATETIME,
    Flag    BOOLEAN,
    Piccolo SMALLINT,
    Lungo   INTEGER,
    Byte1   BYTE,
    Importo CURRENCY,
    Misura  DOUBLE,
    Dati    BLOB
);
)";

// The engine number an action raises, 0 when it raises nothing.
template <class Fn> int errorOf(Fn&& fn)
{
    try {
        fn();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class JetTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ws->close();
        Engine::instance().setBusyTimeout(250);
    }

    // The protocol schema plus Prova, with rows; answers the file's path.
    QString protocolFile(const QString& name = QStringLiteral("protocollo.db"), const QString& rows = {})
    {
        return test::createDatabase(dir.file(name), {QStringLiteral("protocollo.sql")},
                                    QString::fromUtf8(kProvaTable) + rows);
    }

    // Five document types A01..A05 with descriptions "Tipo 1".."Tipo 5".
    static QString fiveTypes()
    {
        QString sql;
        for (int i = 1; i <= 5; ++i)
            sql += QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('A0%1','Tipo %1');").arg(i);
        return sql;
    }

    test::WorkDir dir;
    WorkspacePtr ws = Engine::instance().createWorkspace(QStringLiteral("prova"), QStringLiteral("admin"), QString());
};

} // namespace velmo::jet::testing
