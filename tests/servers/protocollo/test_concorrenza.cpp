// Several processes registering on one file at once, and a process killed while it
// registers: numbers are unique, without gaps, one sequence for incoming and outgoing,
// and every number a process was answered is in the register.

#include "protocollo_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace velmo::test {

// Runs the separate program VELMO_REGISTRATORE against the fixture's file, so that the contention
// is between real processes and not between calls inside the test. The tests start it with avvia,
// read its output, where an accepted registration is a line with type and number, and compare
// those answers with what sequenze and plain queries find in the register.
class Concorrenza : public ProtocolloFixture {
protected:
    // The program gets the file, how many registrations to make and the types to use. The caller
    // owns the process, and destroying a QProcess that still runs kills it, so the pointer must
    // live until the output has been read.
    std::unique_ptr<QProcess> avvia(int quanti, const QString& tipi)
    {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_REGISTRATORE));
        p->setArguments({protocollo, QString::number(quanti), tipi});
        // The tests parse standard output line by line, so error text must not be mixed into it.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result does not allow.
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }

    // The sequences of the register's numbers (year of today), sorted.
    std::vector<long long> sequenze(const QString& tipo = QStringLiteral("%"))
    {
        // The default type % makes LIKE match every registration, while E or U matches just that
        // type. Numbers have a fixed width, four digits of year and seven of sequence, so sorting
        // them as text gives numeric order.
        const QStringList numeri = valore(QStringLiteral("SELECT group_concat(Tab_NumeroProtocollo) FROM "
                                                         "(SELECT Tab_NumeroProtocollo FROM Tab_Protocollo "
                                                         "WHERE Tab_TipoProtocollo LIKE '%1' ORDER BY 1)")
                                              .arg(tipo))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::vector<long long> out;
        for (const QString& n : numeri) {
            // 20260000015 splits into the year 2026, which must be the current one, and the
            // sequence 15, which is kept.
            EXPECT_EQ(n.left(4).toInt(), QDate::currentDate().year()) << n.toStdString();
            out.push_back(n.mid(4).toLongLong());
        }
        return out;
    }

    // Expects a sorted list, where element i must be i + 1. A gap such as 1, 3 and a double such
    // as 1, 1 both fail at position 1. The fatal assertion leaves this helper but not the calling
    // test.
    static void senzaBuchi(const std::vector<long long>& s)
    {
        for (size_t i = 0; i < s.size(); ++i)
            ASSERT_EQ(s[i], static_cast<long long>(i + 1)) << "posizione " << i;
    }
};

TEST_F(Concorrenza, OttoProcessiRegistranoInsiemeSenzaDoppioniNeBuchi)
{
    constexpr int Processi = 8;
    constexpr int Ciascuno = 20;
    std::vector<std::unique_ptr<QProcess>> processi;
    // All the processes are started before the first wait, so that they overlap. Half get EU and
    // half UE, to mix both types from the start; the counts further down expect equal shares, 80
    // of each out of 160.
    for (int i = 0; i < Processi; ++i)
        processi.push_back(avvia(Ciascuno, i % 2 ? QStringLiteral("EU") : QStringLiteral("UE")));

    // A set drops repeated values, so it reaches 160 only if no number was answered twice. The
    // type is cut off first: otherwise E and U with the same number would count as two different
    // answers.
    QSet<QString> risposte;
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString uscita = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << uscita.toStdString() << p->readAllStandardError().toStdString();
        for (const QString& riga : uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            risposte.insert(riga.section(QLatin1Char(' '), 1));
    }

    EXPECT_EQ(risposte.size(), Processi * Ciascuno);
    const auto tutte = sequenze();
    EXPECT_EQ(tutte.size(), static_cast<size_t>(Processi * Ciascuno));
    senzaBuchi(tutte);
    // Incoming and outgoing share the sequence: both have numbers, none of them twice.
    const auto entrata = sequenze(QStringLiteral("E"));
    const auto uscita = sequenze(QStringLiteral("U"));
    EXPECT_EQ(entrata.size(), uscita.size());
    EXPECT_EQ(entrata.size() + uscita.size(), tutte.size());
    // Despite its name, the column counts outgoing registrations too, so it ends at 160 and not at
    // 80.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO")),
              QString::number(Processi * Ciascuno));
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_ProtocolloDestinatari")), Processi * Ciascuno);
}

TEST_F(Concorrenza, UnProcessoUccisoMentreRegistraNonLasciaBuchiNeNumeriPersi)
{
    // The count is far more than the test waits for, so that the process is still registering when
    // it is killed.
    auto p = avvia(100000, QStringLiteral("EU"));
    QStringList risposte;
    // canReadLine accepts whole lines only, and waitForReadyRead blocks until more output comes.
    // The loop also ends if the process stops or stays silent for a minute; the later check on 30
    // answers keeps that from passing unnoticed.
    while (risposte.size() < 30 && p->state() == QProcess::Running) {
        if (!p->canReadLine() && !p->waitForReadyRead(60000))
            break;
        while (p->canReadLine())
            risposte << QString::fromUtf8(p->readLine()).trimmed().section(QLatin1Char(' '), 1);
    }
    p->kill(); // SIGKILL: no handler, no rollback of its own
    ASSERT_TRUE(p->waitForFinished(60000));
    // Answers already in the pipe when the process died still count as given. A last line cut off
    // before its newline is left out.
    while (p->canReadLine())
        risposte << QString::fromUtf8(p->readLine()).trimmed().section(QLatin1Char(' '), 1);
    ASSERT_GE(risposte.size(), 30);

    EXPECT_EQ(valore(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    for (const QString& n : risposte)
        EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='%1'").arg(n)), 1)
            << n.toStdString();
    // The register may hold one number more than was answered, if the kill came between the commit
    // and the output. The counter is therefore compared with the rows in the register, not with
    // the answers read.
    const auto tutte = sequenze();
    senzaBuchi(tutte);
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO")),
              QString::number(tutte.size()));

    // The next workstation goes on from there.
    auto dopo = avvia(1, QStringLiteral("U"));
    ASSERT_TRUE(dopo->waitForFinished(60000));
    // Skips the type, the blank and the four digits of the year: with 30 rows stored, "U
    // 20260000031" gives 31.
    EXPECT_EQ(QString::fromUtf8(dopo->readAllStandardOutput()).trimmed().mid(2 + 4).toLongLong(),
              static_cast<long long>(tutte.size() + 1));
}

// Two workstations at once on one past number, or on a past number and a new registration
// of the same day: the number is taken once, and the counter moves only for the new one.
TEST_F(Concorrenza, NumeroPassatoContesoDaDuePostazioni)
{
    const QDate oggi = QDate::currentDate();
    const QString anno = QString::number(oggi.year());
    const QString giorno = oggi.toString(QStringLiteral("MM/dd/yyyy"));
    // The day's first registration is 20; nothing is dated before the day.
    execSql(protocollo, QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                       "Tab_DataProtocollo, Tab_StatoProtocollo) VALUES ('001', 'E', '")
                            + anno + QStringLiteral("0000020', '") + oggi.toString(QStringLiteral("yyyy-MM-dd"))
                            + QStringLiteral(" 08:00:00', 'A'); INSERT INTO TAB_STARTPROTOCOLLO (Tab_CodiceEnte, "
                                             "Tab_AnnoProtocollo, Tab_ProtocolloEntrata) VALUES ('001', ")
                            + anno + QStringLiteral(", 20);"));
    // Waits for every process and sorts the answers, because which one finishes first is not
    // fixed. Sorted, the lower number comes first, so the mixed case below can be compared with a
    // fixed list.
    const auto esiti = [](std::vector<std::unique_ptr<QProcess>>& processi) {
        QStringList righe;
        for (auto& p : processi) {
            EXPECT_TRUE(p->waitForFinished(60000));
            righe << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        }
        righe.sort();
        return righe;
    };

    const QString passato = anno + QStringLiteral("0000015");
    std::vector<std::unique_ptr<QProcess>> stesso;
    // The N form asks for a given number on a given day, here the free number 15, below the stored
    // 20. Both requests differ in type only, and since the types share one sequence just one of
    // them can have it.
    for (const char* tipo : {"E", "U"})
        stesso.push_back(avvia(1, QStringLiteral("N:%1:%2:%3").arg(QLatin1String(tipo), passato, giorno)));
    const QStringList primo = esiti(stesso);
    ASSERT_EQ(primo.size(), 2);
    // Either type may win, so the pattern accepts both and the count demands exactly one winner.
    // The other process must report 991.
    EXPECT_EQ(primo.filter(QRegularExpression(QStringLiteral("^[EU] ") + passato + QLatin1Char('$'))).size(), 1)
        << primo.join(u'|').toStdString();
    EXPECT_EQ(primo.filter(QStringLiteral("ERR 991")).size(), 1) << primo.join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='%1'").arg(passato)), 1);

    const QString altro = anno + QStringLiteral("0000016");
    std::vector<std::unique_ptr<QProcess>> insieme;
    insieme.push_back(avvia(1, QStringLiteral("N:E:%1:%2").arg(altro, giorno)));
    insieme.push_back(avvia(1, QStringLiteral("E")));
    const QStringList secondo = esiti(insieme);
    EXPECT_EQ(secondo, (QStringList{QStringLiteral("E ") + altro, QStringLiteral("E ") + anno + QStringLiteral("0000021")}));
    // Four rows: the prepared 20, the past 15 and 16, and the new 21. The counter goes from 20 to
    // 21, moved by the one ordinary registration.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(DISTINCT Tab_NumeroProtocollo) FROM Tab_Protocollo")), 4);
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO")), QStringLiteral("21"));
}

} // namespace velmo::test
