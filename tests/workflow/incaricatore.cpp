// A workstation that only takes deliveries in charge, only takes them back, or only
// transmits:
//   incaricatore_protocollo <database> <type:number:progressive>...
//   incaricatore_protocollo --riprendi <database> <type:number:movement key>...
//   incaricatore_protocollo --trasmetti <database> <type:number:movement key>...
// waits for one line on its standard input, then sends code 16 to the protocol server in
// process on <database> (set "PROTOCOLLO") once per delivery, as OPER9 of the protocol
// office, and writes "OK <progressive>" or "ERR <progressive> <status> <message>" for each;
// with --riprendi it sends code 50 instead, as OPER7 of the accounts office that sent
// them, and writes the number in place of the progressive; with --trasmetti it sends code
// 11 with that key, as OPER9 of the protocol office to the accounts office, and writes
// "OK <key recorded>" or "ERR <key sent> <status> <message>".

#include "core/caricadati.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using velmo::Variant;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool riprendi = args.size() > 1 && args.at(1) == QLatin1String("--riprendi");
    const bool trasmetti = args.size() > 1 && args.at(1) == QLatin1String("--trasmetti");
    if (riprendi || trasmetti)
        args.removeAt(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: incaricatore_protocollo <database> <tipo:numero:progressivo>...\n");
        return 2;
    }
    velmo::system::pinLocalTimeZone();
    const QString progId = QStringLiteral("Tarven.Protocollo");
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = args.at(1);
    velmo::servers::registraServerProtocollo(progId);

    QTextStream in(stdin);
    in.readLine();
    for (int i = 2; i < args.size(); ++i) {
        const QStringList c = args.at(i).split(QLatin1Char(':'));
        if (trasmetti) {
            Variant dest = Variant::array2(0, 1, 0, 3);
            dest(0, 0) = QStringLiteral("I");
            dest(0, 1) = QStringLiteral("RAG");
            dest(0, 2) = QStringLiteral("0");
            dest(0, 3) = QStringLiteral("1");
            Variant params = Variant::list({QStringLiteral("001"), c.value(0), c.value(1), QStringLiteral("OPER9"),
                                            QStringLiteral("UPROT"), c.value(2), QString(), QStringLiteral("PROT"),
                                            dest, QStringLiteral("SI")});
            const Variant r = velmo::automation::createObject(progId)->Elabora(Variant::integer(11), params);
            if (r.at(0).number() == 0)
                std::printf("OK %s\n", qPrintable(r.at(2).text()));
            else
                std::printf("ERR %s %s %s\n", qPrintable(c.value(2)), qPrintable(r.at(0).text()), qPrintable(r.at(1).text()));
            std::fflush(stdout);
            continue;
        }
        Variant righe = Variant::array2(0, 1, 0, 7);
        const QString valori[] = {QStringLiteral("001"),
                                  c.value(0),
                                  c.value(1),
                                  riprendi ? QStringLiteral("RAG") : QStringLiteral("UPROT"),
                                  riprendi ? QStringLiteral("OPER7") : QStringLiteral("OPER9"),
                                  riprendi ? QString() : QStringLiteral("preso"),
                                  c.value(2)};
        for (int k = 0; k < 7; ++k)
            righe(0, k) = valori[k];
        Variant params = Variant::list({QStringLiteral("001"), riprendi ? QStringLiteral("AMM") : QStringLiteral("PROT"),
                                        QStringLiteral("2025"), righe, Variant()});
        const Variant r =
            velmo::automation::createObject(progId)->Elabora(Variant::integer(riprendi ? 50 : 16), params);
        const QString chi = riprendi ? c.value(1) : c.value(2);
        if (r.at(0).number() == 0)
            std::printf("OK %s\n", qPrintable(chi));
        else
            std::printf("ERR %s %s %s\n", qPrintable(chi), qPrintable(r.at(0).text()), qPrintable(r.at(1).text()));
        std::fflush(stdout);
    }
    return 0;
}
