// A client program for the tests that end a client while its server works:
//   test_automation_client <progId> <code> [param ...]
// creates the object through the registry file (VELMO_AUTOMATION_REGISTRY), writes the
// server's process id on a line of its own, then calls Elabora(code, params) with the
// params as an array of texts (a numeric code as a Long) and writes the result.

#include "platform/automation/registry.h"
#include "platform/automation/remote.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace velmo;
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("uso: test_automation_client progId codice [parametri]\n", stderr);
        return 2;
    }
    try {
        const automation::ObjectPtr object = automation::createObject(args.at(1));
        const auto* remote = dynamic_cast<const automation::RemoteObject*>(object.get());
        std::printf("%lld\n", remote ? static_cast<long long>(remote->processId()) : 0LL);
        std::fflush(stdout);
        bool numeric = false;
        const int number = args.at(2).toInt(&numeric);
        const Variant code = numeric ? Variant::lng(number) : Variant(args.at(2));
        std::vector<Variant> params;
        for (qsizetype k = 3; k < args.size(); ++k)
            params.emplace_back(args.at(k));
        const Variant result = object->Elabora(code, Variant::list(params));
        std::printf("%s\n", qPrintable(result.debugString()));
        return 0;
    } catch (const RuntimeError& e) {
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
