// genera_registro <file> [registrations]: writes a register of the demo organisation with
// 1,000,000 registrations (or the number given) for the search benchmarks.
#include "registro.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: genera_registro <file> [registrations]\n");
        return 2;
    }
    const int righe = args.size() > 2 ? args.at(2).toInt() : 1000000;
    QElapsedTimer t;
    t.start();
    QString errore;
    if (!velmo::bench::generaRegistro(args.at(1), righe, QStringLiteral(VELMO_SOURCE_DIR), &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    std::printf("%d registrations in %s (%.1f s)\n", righe, qPrintable(args.at(1)), t.elapsed() / 1000.0);
    return 0;
}
