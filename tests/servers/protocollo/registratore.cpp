// A workstation that only registers: registratore_protocollo <database> <count> <types>
// registers <count> documents through the protocol server in process on <database>
// (set "PROTOCOLLO"), area "001", taking the types in turn from <types> ("EU": incoming,
// outgoing, incoming ...), and writes each number it was answered, one line each, as soon
// as it has it. A refusal or an error is written as "ERR <status> <message>" and ends the
// program with status 1; with a fifth argument "--continua" the program goes on instead,
// one registration every 0.1 s (a workstation in use while its server restarts).

#include "core/caricadati.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using velmo::Variant;

namespace {

Variant record(const QString& tipo, int i)
{
    Variant r = Variant::array2(0, 32, 0, 1);
    const auto riga = [&](int n, const char* nome, const Variant& v) {
        r(n, 0) = QString::fromLatin1(nome);
        r(n, 1) = v;
    };
    riga(0, "Tab_TipoProtocollo", tipo);
    riga(1, "Tab_NumeroProtocollo", QString());
    riga(2, "Tab_DataRegistrazione", QStringLiteral("12/12/2026"));
    riga(5, "Tab_SedeRicezione", QStringLiteral("PROT"));
    riga(6, "Tab_CodiceOpeReg", QStringLiteral("OPER9"));
    riga(7, "Tab_UfficioRegistrazione", QStringLiteral("UPROT"));
    riga(8, "Tab_Oggetto", QStringLiteral("DOCUMENTO %1 DEL PROCESSO %2").arg(i).arg(QCoreApplication::applicationPid()));
    riga(9, "Tab_Tipologia", QStringLiteral("LET"));
    riga(10, "Tab_Intestatario", 7);
    riga(22, "Tab_StatoProtocollo", QStringLiteral("A"));
    riga(23, "Tab_Ente", QStringLiteral("001"));
    riga(24, "Tab_CodOper", QStringLiteral("OPER9"));
    riga(28, "Tab_SoggPrivacy", QStringLiteral("N"));
    riga(32, "Tab_Stampato", QStringLiteral("N"));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: registratore_protocollo <database> <quanti> <tipi>\n");
        return 2;
    }
    velmo::system::pinLocalTimeZone();
    const QString progId = QStringLiteral("Tarven.Protocollo");
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = args.at(1);
    velmo::servers::registraServerProtocollo(progId);
    const int quanti = args.at(2).toInt();
    const QString tipi = args.at(3);
    const bool continua = args.size() > 4 && args.at(4) == QLatin1String("--continua");

    if (tipi.startsWith(QLatin1String("N:"))) {
        const QStringList parti = tipi.split(QLatin1Char(':'));
        const QString tipo = parti.value(1);
        const QString numero = parti.value(2);
        Variant r = record(tipo, 0);
        r(1, 1) = numero;
        r(3, 0) = QStringLiteral("Tab_DataProtocollo");
        r(3, 1) = parti.value(3);
        Variant params = Variant::list({QStringLiteral("A"),
                                        QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='") + tipo
                                            + QStringLiteral("' and Tab_NumeroProtocollo='") + numero.mid(4)
                                            + QStringLiteral("'"),
                                        r, QStringLiteral("OPER9"), Variant(QDate::currentDate()), Variant(),
                                        QStringLiteral("SI")});
        const Variant esito = velmo::automation::createObject(progId)->Elabora(Variant::integer(110), params);
        if (esito.at(0).number() != 0) {
            std::printf("ERR %s %s\n", qPrintable(esito.at(0).text()), qPrintable(esito.at(1).text()));
            return 1;
        }
        std::printf("%s %s\n", qPrintable(tipo), qPrintable(numero));
        return 0;
    }

    for (int i = 0; i < quanti; ++i) {
        const QString tipo = tipi.at(i % tipi.size());
        Variant params = Variant::list({QStringLiteral("A"),
                                        QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='") + tipo
                                            + QStringLiteral("' and Tab_NumeroProtocollo=''"),
                                        record(tipo, i), QStringLiteral("OPER9"), Variant(QDate::currentDate()),
                                        Variant(), QStringLiteral("SI")});
        const Variant r = velmo::automation::createObject(progId)->Elabora(Variant::integer(10), params);
        if (r.at(0).number() != 0) {
            std::printf("ERR %s %s\n", qPrintable(r.at(0).text()), qPrintable(r.at(1).text()));
            std::fflush(stdout);
            if (!continua)
                return 1;
        } else {
            std::printf("%s %s\n", qPrintable(tipo), qPrintable(r.at(2).text()));
            std::fflush(stdout);
        }
        if (continua)
            QThread::msleep(100);
    }
    return 0;
}
