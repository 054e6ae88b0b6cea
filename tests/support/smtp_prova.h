#pragma once
// A real SMTP server on 127.0.0.1 for the tests that send mail (tests/support/smtp_prova.py,
// on Debian's python3-aiosmtpd): started by the test, it writes what it received into a
// folder, which the test reads back once the send has returned.
//
//     test::ServerSmtpProva smtp(dir.path());            // or (dir, "utente", "segreta")
//     core::gSessione.ServerSMTP = "127.0.0.1";
//     core::gSessione.PortaServerPosta = QString::number(smtp.porta());
//     ... send ...
//     ASSERT_EQ(smtp.ricevuti().size(), 1);
//     EXPECT_EQ(smtp.ricevuti()[0]["subject"].toString(), "Oggetto è");

#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmo::test {

class ServerSmtpProva {
public:
    explicit ServerSmtpProva(const QString& cartella, const QString& utente = {}, const QString& password = {})
        : cartella_(cartella)
    {
        QDir().mkpath(cartella_);
        QStringList argomenti{sourceDir() + QStringLiteral("/tests/support/smtp_prova.py"), cartella_};
        if (!utente.isEmpty())
            argomenti << utente << password;
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's interpreter, where python3-aiosmtpd is installed (a python3 found
        // first on PATH may be another one).
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        p_.start(python, argomenti);
        // Bounded only so that a server that never starts fails the test.
        while (!p_.canReadLine() && p_.waitForReadyRead(60000)) {
        }
        porta_ = QString::fromLatin1(p_.readLine()).trimmed().toInt();
        if (porta_ <= 0)
            ADD_FAILURE() << "the SMTP test server did not start (python3-aiosmtpd missing?)";
    }
    ~ServerSmtpProva()
    {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(30000))
            p_.kill();
        p_.waitForFinished();
    }
    int porta() const { return porta_; }
    // The messages received, in order.
    QList<QJsonObject> ricevuti() const
    {
        QList<QJsonObject> out;
        for (int i = 1;; ++i) {
            QFile f(cartella_ + QStringLiteral("/msg%1.json").arg(i));
            if (!f.open(QIODevice::ReadOnly))
                return out;
            out << QJsonDocument::fromJson(f.readAll()).object();
        }
    }

    // A port of 127.0.0.1 where nobody listens (taken and given back at once).
    static int portaChiusa()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    QString cartella_;
    QProcess p_;
    int porta_ = 0;
};

} // namespace velmo::test
