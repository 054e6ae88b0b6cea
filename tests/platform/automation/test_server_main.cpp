// A server program for the tests of the automation layer. Its Elabora answers by code:
//   "echo"    the array (code, params)
//   "noise"   writes to standard output by every means, then answers "quiet"
//   "modify"  sets params(0) to "cambiato" and answers True
//   "raise"   raises RuntimeError(params(0), params(1))
//   "throw"   throws a std::exception that is no RuntimeError
//   "pid"     its process id
//   "crash"   aborts
//   "hang"    never answers
//   "slow"    answers "done" after params(0) milliseconds
//   "await"   answers "done" once the program has received SIGUSR1
//   "object"  answers a value that cannot travel (nested too deep)
//   "spin"    runs until its work is interrupted, then raises 3059
//   "limit"   caps the program's address space at params(0) MB above what it uses now
// A numeric code is echoed as well. VELMO_TEST_GONE_GRACE_MS, when set, is the time an
// interrupted call gets to stop.

#include "platform/automation/server.h"

#include <QCoreApplication>
#include <QDebug>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace testserver {

using velmo::Variant;

std::atomic<bool> interrupted { false };
volatile sig_atomic_t released = 0;

class TestServer : public velmo::automation::Object {
protected:
    Variant call(const Variant& code, Variant& params) override
    {
        const QString op = code.text();
        if (op == QLatin1String("noise")) {
            std::printf("printf noise\n");
            std::fflush(stdout);
            std::cout << "cout noise" << std::endl;
            const char raw[] = "\xff\xff\xff\xff raw";
            (void)!::write(STDOUT_FILENO, raw, sizeof raw);
            qDebug() << "debug noise";
            return Variant("quiet");
        }
        if (op == QLatin1String("modify")) {
            params(0) = Variant("cambiato");
            return Variant(true);
        }
        if (op == QLatin1String("raise"))
            throw velmo::RuntimeError(params.at(0).toInt32(), params.at(1).text(), QStringLiteral("TestServer"));
        if (op == QLatin1String("throw"))
            throw std::runtime_error("boom");
        if (op == QLatin1String("pid"))
            return Variant(static_cast<int>(::getpid()));
        if (op == QLatin1String("crash"))
            std::abort();
        if (op == QLatin1String("slow")) {
            ::usleep(static_cast<useconds_t>(params.at(0).toInt32()) * 1000);
            return Variant("done");
        }
        if (op == QLatin1String("await")) {
            while (!released)
                ::usleep(1000);
            return Variant("done");
        }
        if (op == QLatin1String("hang"))
            for (;;)
                ::pause();
        if (op == QLatin1String("spin")) {
            while (!interrupted)
                ::usleep(1000);
            throw velmo::RuntimeError(3059, QStringLiteral("Operazione annullata."));
        }
        if (op == QLatin1String("limit")) {
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t bytes = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE)
                + static_cast<rlim_t>(params.at(0).toInt32()) * 1024 * 1024;
            const rlimit cap { bytes, bytes };
            return Variant(::setrlimit(RLIMIT_AS, &cap) == 0);
        }
        if (op == QLatin1String("object")) {
            Variant deep = Variant::list({ Variant(1) });
            for (int k = 0; k < 40; ++k)
                deep = Variant::list({ deep });
            return deep;
        }
        return Variant::list({ code, params });
    }
};

} // namespace testserver

int main(int argc, char** argv)
{
    // The crash case must not leave core files behind.
    const rlimit noCore { 0, 0 };
    ::setrlimit(RLIMIT_CORE, &noCore);
    QCoreApplication app(argc, argv);
    velmo::automation::setInterruptHandler([] { testserver::interrupted = true; });
    std::signal(SIGUSR1, [](int) { testserver::released = 1; });
    if (const QByteArray grace = qgetenv("VELMO_TEST_GONE_GRACE_MS"); !grace.isEmpty())
        velmo::automation::setGoneGrace(std::chrono::milliseconds(grace.toInt()));
    return velmo::automation::serverMain(app.arguments(), QStringLiteral("Velmo.TestServer"),
        [] { return std::make_shared<testserver::TestServer>(); });
}
