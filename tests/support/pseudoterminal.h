#pragma once
// A pseudo-terminal pair standing for a serial device: the program opens the slave by
// its path, the test reads what was sent from the master. The slave stays open here too,
// so the program closing its side does not hang the line up before the test has read.

#include <QByteArray>
#include <QString>

#include <pty.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace velmo::test {

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        char nome[256] = {};
        if (openpty(&master_, &slave_, nome, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        slavePath_ = QString::fromLocal8Bit(nome);
    }
    ~PseudoTerminal()
    {
        ::close(master_);
        ::close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The device path a program opens, e.g. /dev/pts/4.
    const QString& slavePath() const { return slavePath_; }

    // The line settings of the pair as the program left them.
    termios settings() const
    {
        termios t{};
        tcgetattr(slave_, &t);
        return t;
    }

    // What was sent, read until it ends with `fine` (then whatever is already there too).
    // The limit only stops a test whose program never sends it.
    QByteArray readUntil(const QByteArray& fine, std::chrono::milliseconds limite = std::chrono::seconds(60))
    {
        QByteArray letti;
        bool finito = false;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, finito ? 0 : int(limite.count())) <= 0 || !(p.revents & POLLIN))
                return letti;
            char buf[512];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                return letti;
            letti.append(buf, n);
            finito = letti.endsWith(fine);
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

} // namespace velmo::test
