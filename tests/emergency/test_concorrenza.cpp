// Two workstation processes registering in emergency at once on one local database: every
// number is taken once, and the numbers of the year run without gaps.
#include "support/dbfixture.h"
#include "support/testsupport.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace test_concorrenza {

// Starts two registrar processes on one freshly created database file, asks each for the same
// quantity of registrations, and merges the numbers they print, one to a line, into a single set.
// A number printed twice fails on insertion, and the size and both ends of the set then settle
// whether there are gaps.
TEST(ConcorrenzaEmergenza, TwoProcessesNeverTakeTheSameNumber)
{
    velmo::test::WorkDir dir;
    const QString db = velmo::test::createDatabase(dir.file("tablocal.db"), {"tablocal.sql"});
    constexpr int Quanti = 25;
    std::vector<std::unique_ptr<QProcess>> processi;
    // Both processes are started before either is waited for, so that their registrations can
    // overlap. Waiting for the end inside this loop would run them one after the other.
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_REGISTRATORE_EMERGENZA));
        p->setArguments({db, QString::number(Quanti)});
        p->start();
        ASSERT_TRUE(p->waitForStarted(30000));
        processi.push_back(std::move(p));
    }
    std::set<QString> numeri;
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // The text after << is evaluated only when the check fails, so on success the output is
        // still unread for the loop below.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n'))
            if (!riga.isEmpty()) {
                EXPECT_TRUE(numeri.insert(QString::fromLatin1(riga)).second) << "twice: " << riga.toStdString();
            }
    }
    ASSERT_EQ(numeri.size(), 2u * Quanti);
    // The size check above keeps begin() off an empty set. The numbers have one width, so text
    // order is numeric order: 50 different values from 1 to 50 leave no gap.
    EXPECT_EQ(*numeri.begin(), QStringLiteral("20250000001"));
    EXPECT_EQ(*numeri.rbegin(), QStringLiteral("20250000050"));
    EXPECT_EQ(velmo::test::querySql(db, QStringLiteral("SELECT count(*) FROM Tab_ProtocolloEmergenza")),
              QStringLiteral("50"));
}

} // namespace test_concorrenza
