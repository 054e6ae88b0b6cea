// A workstation that links one act to registration 20250000101 (act "DEL", number
// "CORSA", 10/06/2025) through the generic data server in process on <database>:
//   collegatore_atti <database>
// waits for one line on its standard input, sends the add of the table writer (code 120)
// as the linking panel builds it, and writes the reply's status.

#include "core/caricadati.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "search/collegati_regole.h"
#include "servers/generic/servergenerale.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using velmo::Variant;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: collegatore_atti <database>\n");
        return 2;
    }
    velmo::system::pinLocalTimeZone();
    const QString progId = QStringLiteral("Vantoro.Generale");
    velmo::core::TabellaSet = Variant::array2(0, 0, 0, 1);
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = args.at(1);
    velmo::servers::registraServerGenerale(progId);

    velmo::search::AttoCollegato a{QStringLiteral("001"), QStringLiteral("E"), QStringLiteral("20250000101"),
                                   QStringLiteral("DEL"), QStringLiteral("CORSA"), QStringLiteral("10/06/2025"),
                                   QStringLiteral("Corsa"), QStringLiteral("RAG"), QString(), QStringLiteral("AMM")};
    Variant parametri = Variant::array1(0, 7);
    parametri(2) = QStringLiteral("Tab_DocumentiCollegati");
    parametri(3) = QStringLiteral("A");
    parametri(4) = velmo::search::condizioneAtto(a).value_or(QString());
    parametri(5) = velmo::search::campiAtto(a, QStringLiteral("OPER9"), QDate(2025, 6, 10));
    parametri(6) = true;
    parametri(7) = QStringLiteral("PROTOCOLLO");

    QTextStream in(stdin);
    in.readLine();
    const Variant r = velmo::automation::createObject(progId)->Elabora(Variant::integer(120), parametri);
    std::printf("%s\n", qPrintable(r.at(r.lbound()).text()));
    std::fflush(stdout);
    return 0;
}
