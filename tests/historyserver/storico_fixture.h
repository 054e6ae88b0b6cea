#pragma once
// A former-body database (db/storico.sql and the fixture's rows), a copy of the fixture's
// image folder, and a program folder holding a copy of cronaro with its cronaro.ini, as an
// installation would have them. The automation registry is a file of the test's own.

#include "core/core_fixture.h"
#include "support/dbfixture.h"

#include "core/serverremoto.h"
#include "historyserver/cronarop.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace velmo::test {

class StoricoFixture : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        automation::setRegistryFile(work.file(QStringLiteral("automation.reg")));
        archivio = work.file(QStringLiteral("archivi/DIP01.mdb"));
        QDir().mkpath(work.file(QStringLiteral("archivi")));
        createDatabase(archivio, {QStringLiteral("storico.sql"), fixture(QStringLiteral("storico/righe.sql"))});
        immagini = work.file(QStringLiteral("immagini"));
        copiaCartella(fixture(QStringLiteral("storico/immagini")), immagini);
        QFile::copy(fixture(QStringLiteral("storico/riservato.txt")), work.file(QStringLiteral("riservato.txt")));
        cartellaProgramma = work.file(QStringLiteral("bin"));
        QDir().mkpath(cartellaProgramma);
        scriviIni(QStringLiteral("LOCKTIMEOUT=5"));
    }

    void TearDown() override
    {
        core::gSrvStorico = {};
        automation::setRegistryFile(QString());
        system::setProgramFolder(QString());
        CoreFixture::TearDown();
    }

    // cronaro.ini beside the program: work folder, trace on, the image folder, and `altro`.
    void scriviIni(const QString& altro)
    {
        const QByteArray testo = "' Cronaro: impostazioni di prova\r\n"
                                 "....APPLTEMP=\\lavoro\\\r\n"
                                 "....APPLTRACE=ON\r\n"
                                 "....IMMAGINI="
            + immagini.toUtf8() + "\r\n...." + altro.toUtf8() + "\r\n";
        writeFile(cartellaProgramma + QStringLiteral("/cronaro.ini"), testo);
    }

    // Copies the program beside its settings and registers it the way an installer does.
    QString installa()
    {
        const QString programma = cartellaProgramma + QStringLiteral("/cronaro");
        QFile::remove(programma);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELMO_CRONARO), programma));
        QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
        EXPECT_EQ(esegui(programma, {QStringLiteral("--register")}), 0);
        core::gSrvStorico.ProgID = historyserver::ProgIdCronaro;
        return programma;
    }

    int esegui(const QString& programma, const QStringList& argomenti)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMO_AUTOMATION_REGISTRY"), automation::registryFile());
        p.setProcessEnvironment(env);
        p.start(programma, argomenti);
        p.waitForFinished(30000);
        return p.exitCode();
    }

    // Lines of a file of the server's work folder, split at CR LF.
    QStringList righeLavoro(const QString& nome) const
    {
        QStringList l = QString::fromLatin1(readFile(cartellaProgramma + QStringLiteral("/lavoro/") + nome))
                            .split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    static QString giorno(const QDate& d) { return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')); }

    static void copiaCartella(const QString& da, const QString& a)
    {
        QDirIterator it(da, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString destinazione = a + file.mid(da.size());
            QDir().mkpath(QFileInfo(destinazione).absolutePath());
            QFile::copy(file, destinazione);
        }
    }

    QString archivio;
    QString immagini;
    QString cartellaProgramma;
};

} // namespace velmo::test
