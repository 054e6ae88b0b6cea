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

// Rows whose meaning differs between a plain SQLite reading and the original engines:
// texts of every case and accent, blanks, ties, a view.
inline const char* kMeaningsSchema = R"(
CREATE TABLE Comuni (Id INTEGER PRIMARY KEY, Nome TEXT COLLATE ITALIANO, Provincia TEXT(2) COLLATE ITALIANO,
    Abitanti INTEGER, Fondazione DATETIME);
CREATE INDEX ixNome ON Comuni (Nome);
INSERT INTO Comuni VALUES
    (1, 'Forlì', 'FC', 100, '2020-02-01 00:00:00'), (2, 'FORLÌ', 'fc', 200, NULL), (3, 'ÉQUIPE', 'EQ', 300, NULL),
    (4, 'Zibello', 'PR', 300, NULL), (5, 'Epoca', 'EP', 400, NULL), (6, 'Erba', 'CO', 400, NULL),
    (7, 'Forli', 'FC', 500, NULL), (8, 'àncora', 'AN', 500, NULL);
CREATE TABLE Protocolli (Numero TEXT COLLATE ITALIANO, Tipo TEXT COLLATE ITALIANO, Mittente INTEGER);
CREATE INDEX ixTipo ON Protocolli (Tipo);
INSERT INTO Protocolli VALUES ('1', 'E', 1), ('2', 'E ', 1), ('3', 'U', 2), ('4', ' ', 2), ('5', 'e', 3);
CREATE TABLE Mittenti (Id INTEGER PRIMARY KEY, Nome TEXT COLLATE ITALIANO);
INSERT INTO Mittenti VALUES (1, 'Rossi'), (2, 'Rossi'), (3, 'Bianchi');
CREATE VIEW VistaMittenti AS SELECT Id, Nome FROM Mittenti;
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
