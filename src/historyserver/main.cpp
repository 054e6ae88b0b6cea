// cronaro: the history server program.
//   cronaro --register     writes its identifier and path into the automation registry
//   cronaro --unregister   removes them
//   cronaro                serves one CronaroP over standard input and output (the
//                          client starts it so, or with --automation)

#include "historyserver/cronarop.h"
#include "platform/automation/remote.h"
#include "platform/automation/server.h"
#include "platform/jet/jet.h"
#include "platform/system/system.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    velmo::system::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    using namespace velmo;
    const QStringList argomenti = app.arguments();
    const auto crea = [] { return std::make_shared<historyserver::CronaroP>(); };
    // A client gone while a statement runs stops the statement, not only the reply.
    automation::setInterruptHandler([] { jet::interruptAll(); });
    if (argomenti.size() < 2 || argomenti.at(1) == QLatin1String(automation::kServeArgument)) {
        return automation::serveStdio([&](const QString& progId) -> automation::ObjectPtr {
            if (progId.compare(historyserver::ProgIdCronaro, Qt::CaseInsensitive) != 0)
                return nullptr;
            return crea();
        });
    }
    return automation::serverMain(argomenti, historyserver::ProgIdCronaro, crea);
}
