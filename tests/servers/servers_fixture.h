#pragma once
// The generic data server registered in process over a fresh protocol database of the
// set "PROTOCOLLO", with a few rows in two small tables.

#include "core/dbcore_fixture.h"

#include "core/caricadati.h"
#include "core/serverremoto.h"
#include "servers/generic/servergenerale.h"

namespace velmo::test {

class ServerGeneraleFixture : public DbCoreFixture {
protected:
    static constexpr const char* Schema = R"sql(
CREATE TABLE Tab_TipoDocumento (
    Tab_Codice      TEXT COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT COLLATE ITALIANO
);
CREATE TABLE Tab_Rubrica (
    Tab_Identificativo  INTEGER NOT NULL,
    Tab_EnteRubrica     TEXT COLLATE ITALIANO NOT NULL,
    Tab_Nominativo      TEXT COLLATE ITALIANO,
    Tab_DataInserimento DATETIME,
    Tab_Importo         DOUBLE,
    Tab_Attivo          BOOLEAN,
    PRIMARY KEY (Tab_Identificativo, Tab_EnteRubrica)
);
INSERT INTO Tab_TipoDocumento VALUES ('DEL', 'Delibera'), ('FAT', 'Fattura'), ('LET', 'Lettera');
INSERT INTO Tab_Rubrica VALUES
    (1, '001', 'Rossi Mario', '2025-03-04 00:00:00', 12.5, -1),
    (2, '001', 'Bianchi Anna', '2025-02-10 00:00:00', 7, 0),
    (3, '001', 'Russo Carla', '2025-04-01 00:00:00', 30, -1),
    (1, '002', 'Verdi Luca', '2024-12-31 00:00:00', 5, -1);
)sql";

    void SetUp() override
    {
        DbCoreFixture::SetUp();
        protocollo = work.file(QStringLiteral("protocollo.db"));
        createDatabase(protocollo, {}, QString::fromUtf8(Schema));
        core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        core::TabellaSet(0, 1) = protocollo;
        core::gSrvGenerale.ProgID = progId;
    }

    // Rows of a query straight on the file (fields first), Empty when there is none.
    Variant righe(const QString& sql)
    {
        jet::DatabasePtr db = jet::Engine::instance().createWorkspace(QStringLiteral("verifica"), {}, {})
                                  ->openDatabase(protocollo, false, true);
        Variant r = leggi(db, sql);
        db->close();
        return r;
    }
    int conta(const QString& sql) { return querySql(protocollo, sql).toInt(); }

    // A call straight to the server, as the automation layer makes it.
    Variant elabora(int codice, const Variant& parametri)
    {
        return automation::createObject(progId)->Elabora(Variant::integer(static_cast<int16_t>(codice)), parametri);
    }

    const QString progId = QStringLiteral("VELMO.GENERALEPROVA");
    automation::ScopedFactory registrazione{progId, [] { return std::make_shared<servers::ServerGenerale>(); }};
    QString protocollo;
};

} // namespace velmo::test
