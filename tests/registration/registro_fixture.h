#pragma once
// A protocol database of the demo organisation, behind the generic data server stand-in
// registered in process as gSrvGenerale, so that the registration's statements run as
// the form sends them.

#include "core/dbcore_fixture.h"

#include "core/caricadati.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "servers/generic/servergenerale.h"

#include <QStringList>

namespace velmo::test {

class RegistroFixture : public DbCoreFixture {
protected:
    void SetUp() override
    {
        DbCoreFixture::SetUp();
        protocollo = work.file(QStringLiteral("protocollo.db"));
        createDatabase(protocollo, {QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql")},
                       righeAggiunte());
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        core::TabellaSet(0, 1) = protocollo;
        core::gSrvGenerale.ProgID = progId;
        core::gSrvGenerale.Oggetto.reset();
    }

    // Rows a test case adds to the demo data.
    virtual QString righeAggiunte() const { return {}; }

    // Every row of a statement through the server (fields first), or the non-array
    // answer of Caricadati ("§§§" for no row, the message of a failed statement).
    Variant dati(const QString& sql)
    {
        automation::ObjectPtr oggetto;
        return core::Caricadati(QStringLiteral("PROTOCOLLO"), sql, progId, oggetto, 2);
    }
    Variant vettore(const QString& sql)
    {
        automation::ObjectPtr oggetto;
        return core::CaricaVettore(QStringLiteral("PROTOCOLLO"), sql, 0, 2, QStringLiteral("PROTOCOLLO"), progId,
                                   oggetto);
    }

    // Field `campo` of every row of a Caricadati result; fails the test on a statement
    // the server refused.
    static QStringList colonna(const Variant& r, int campo)
    {
        QStringList out;
        if (!r.isArray()) {
            EXPECT_EQ(r.text(), core::NessunaRiga) << "the statement failed: " << r.text().toStdString();
            return out;
        }
        for (int j = r.lbound(2); j <= r.ubound(2); ++j)
            out << r.at(campo, j).text();
        return out;
    }

    const QString progId = QStringLiteral("VELMO.GENERALEREG");
    automation::ScopedFactory registrazione{progId, [] { return std::make_shared<servers::ServerGenerale>(); }};
    QString protocollo;
};

} // namespace velmo::test
