// A workstation that only saves office groups: gruppista <database> <count> <office>
// saves, through the protocol server in process on <database> (set "PROTOCOLLO"), the new
// groups "GRUPPO 0" ... of area "001" and department "PROT", each with the one member
// "AMM" / <office> / 0, and writes "OK <name>" or "NO <name> <status>" for each, one line
// each, as soon as it has the reply.

#include "core/caricadati.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/system/system.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QCoreApplication>

#include <cstdio>

using velmo::Variant;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: gruppista <database> <quanti> <ufficio>\n");
        return 2;
    }
    velmo::system::pinLocalTimeZone();
    velmo::jet::Engine::instance().setBusyTimeout(60000);
    const QString progId = QStringLiteral("Tarven.Protocollo");
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = args.at(1);
    velmo::servers::registraServerProtocollo(progId);
    const int quanti = args.at(2).toInt();
    for (int i = 0; i < quanti; ++i) {
        const QString nome = QStringLiteral("GRUPPO %1").arg(i);
        Variant membri = Variant::array2(0, 1, 0, 2);
        membri(0, 0) = QStringLiteral("AMM");
        membri(0, 1) = args.at(3);
        membri(0, 2) = QStringLiteral("0");
        Variant params = Variant::list({QStringLiteral("001"), nome, QStringLiteral("OPER9"), QStringLiteral("PROT"),
                                        membri, QString(), Variant()});
        const Variant r = velmo::automation::createObject(progId)->Elabora(Variant::integer(22), params);
        const Variant stato = r.isArray() ? r.at(r.lbound()) : r;
        if (stato.number() == 0)
            std::printf("OK %s\n", qPrintable(nome));
        else
            std::printf("NO %s %s\n", qPrintable(nome), qPrintable(stato.text()));
        std::fflush(stdout);
    }
    return 0;
}
