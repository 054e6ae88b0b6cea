// bench_eco: the baseline peer of the server benchmarks, a program that links Qt Core only.
//   bench_eco --automation    serves one object over the automation channel whose
//                             Elabora answers, without any work, the reply Cronaro
//                             gives the benchmark
//   bench_eco --tubo <bytes>  bare pipe: reads a frame (u32 length, payload) from
//                             standard input and writes back a frame of <bytes> payload,
//                             until the end of input; no Qt, no decoding

#include "platform/automation/remote.h"
#include "platform/automation/server.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

bool leggiTutto(int fd, char* dove, size_t quanti)
{
    while (quanti > 0) {
        const ssize_t n = ::read(fd, dove, quanti);
        if (n <= 0)
            return false;
        dove += n;
        quanti -= static_cast<size_t>(n);
    }
    return true;
}

bool scriviTutto(int fd, const char* da, size_t quanti)
{
    while (quanti > 0) {
        const ssize_t n = ::write(fd, da, quanti);
        if (n <= 0)
            return false;
        da += n;
        quanti -= static_cast<size_t>(n);
    }
    return true;
}

int tubo(uint32_t risposta)
{
    std::vector<char> uscita(4 + risposta, 'x');
    std::memcpy(uscita.data(), &risposta, 4);
    std::vector<char> entrata;
    for (;;) {
        uint32_t lunghezza = 0;
        if (!leggiTutto(0, reinterpret_cast<char*>(&lunghezza), 4))
            return 0;
        entrata.resize(lunghezza);
        if (!leggiTutto(0, entrata.data(), lunghezza) || !scriviTutto(1, uscita.data(), uscita.size()))
            return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--tubo") == 0)
        return tubo(static_cast<uint32_t>(std::stoul(argv[2])));

    QCoreApplication app(argc, argv);
    using namespace velmo;
    const Variant risposta = [] {
        Variant r = Variant::array1(0, 3);
        r(0) = Variant::lng(0);
        r(1) = QString();
        r(2) = Variant::list({QStringLiteral("Lettera")});
        return r;
    }();
    return automation::serveStdio([&](const QString&) -> automation::ObjectPtr {
        return std::make_shared<automation::FunctionObject>([&](const Variant&, Variant&) { return risposta; });
    });
}
