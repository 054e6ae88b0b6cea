// An emergency workstation that only registers: registratore_emergenza <database> <count>
// registers <count> documents of session 2025/T/PC01/002 on the local database <database>
// and writes each number, one line each, as soon as it has it. A failure is written as
// "ERR <message>" and ends the program with status 1.

#include "emergency/protocolloeme.h"
#include "platform/jet/jet.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: registratore_emergenza <database> <quanti>\n");
        return 2;
    }
    velmo::system::pinLocalTimeZone();
    // Another process's transaction is waited for, not failed.
    velmo::jet::Engine::instance().setBusyTimeout(60000);
    // As the program keeps it: the shared handle read-only, the writes through ScriviLocale.
    velmo::jet::DatabasePtr db;
    const int quanti = args.at(2).toInt();
    for (int i = 0; i < quanti; ++i) {
        velmo::emergency::DatiEmergenza d;
        d.ente = QStringLiteral("999");
        d.operatore = QStringLiteral("EMERG");
        d.ufficio = QStringLiteral("EME");
        d.tipo = i % 2 ? QStringLiteral("U") : QStringLiteral("E");
        d.dataProtocollo = d.dataRicezione = QStringLiteral("10/06/2025");
        d.oraProtocollo = QStringLiteral("09:30:00");
        d.tipologia = QStringLiteral("LETTERA");
        d.intestatario = QStringLiteral("PROCESSO %1").arg(QCoreApplication::applicationPid());
        d.oggetto = QStringLiteral("DOCUMENTO %1").arg(i);
        d.destinatari = QStringLiteral("PROTOCOLLO");
        d.chiave = QStringLiteral("2025TPC01002");
        d.oggi = QDateTime(QDate(2025, 6, 10), QTime(9, 30));
        QString errore;
        const auto numero = velmo::emergency::registraEmergenza(db, args.at(1), d, &errore);
        if (!numero) {
            std::printf("ERR %s\n", qPrintable(errore));
            std::fflush(stdout);
            return 1;
        }
        std::printf("%s\n", qPrintable(*numero));
        std::fflush(stdout);
    }
    return 0;
}
