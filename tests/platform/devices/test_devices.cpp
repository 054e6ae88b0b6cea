/*
 * Checks how a port setting becomes a device path, how line settings are parsed, and how a serial
 * port behaves from opening to closing. A pseudo-terminal takes the place of the hardware: the
 * port opens its slave end, and the test reads back the terminal settings and the bytes that
 * arrived.
 */
#include "platform/devices/devices.h"
#include "platform/devices/serialport.h"
#include "platform/variant/variant.h"
#include "support/pseudoterminal.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::devices {
namespace test_devices {

// Answers 0 when f raises nothing, so a missing error fails the comparison like a wrong number
// does. Exceptions of other types pass through and fail the test.
int numeroErrore(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(PortDevice, NumberNamesASerialPortAnythingElseADevicePath)
{
    struct Caso {
        const char* name;
        QString setting;
        QString device;
    };
    // Port n maps to ttyS(n-1), so "3" gives /dev/ttyS2. A stored Windows path loses its drive and
    // gets forward slashes.
    const Caso casi[] = {
        {"port 1 is the first serial port", "1", "/dev/ttyS0"},
        {"blanks around a number", " 3 ", "/dev/ttyS2"},
        {"leading zeros", "02", "/dev/ttyS1"},
        {"empty setting", "", ""},
        {"blank setting", "   ", ""},
        {"port 0 names nothing", "0", ""},
        {"device path", "/dev/usb/lp0", "/dev/usb/lp0"},
        {"usb serial adapter", "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"stored Windows path", "C:\\etichette\\porta.prn", "/etichette/porta.prn"},
        {"a text that only starts with digits is a path", "1a", "1a"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(portDevice(c.setting), c.device);
    }
}

TEST(LineSettingsText, ReadsTheFourValuesAndRefusesOthers)
{
    const auto s = parseLineSettings(QStringLiteral("9600,n,8,1"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->baud, 9600);
    EXPECT_EQ(s->parity, 'n');
    EXPECT_EQ(s->dataBits, 8);
    EXPECT_EQ(s->stopBits, 1);
    const auto e = parseLineSettings(QStringLiteral("1200,E,7,2"));
    ASSERT_TRUE(e.has_value());
    // Parity comes back in lower case, however it was written.
    EXPECT_EQ(e->parity, 'e');

    // Each text breaks one rule: empty, a value too few or too many, a baud rate that is no number
    // or is 0, or a parity, data bits or stop bits outside the accepted ones.
    for (const char* testo : {"", "9600,n,8", "9600,n,8,1,0", "veloce,n,8,1", "9600,x,8,1", "9600,n,9,1",
                              "9600,n,8,3", "0,n,8,1"}) {
        SCOPED_TRACE(testo);
        EXPECT_FALSE(parseLineSettings(QString::fromLatin1(testo)).has_value());
    }
}

TEST(SerialPortDevice, StampReachesTheDeviceAsSentAtTheGivenLineSettings)
{
    test::PseudoTerminal pty;
    SerialPort porta;
    porta.setPort(pty.slavePath());
    porta.setSettings(QStringLiteral("9600,n,8,1"));
    porta.open();
    ASSERT_TRUE(porta.isOpen());

    const termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    // The character size is a field of several bits, so it is masked before comparing; the two
    // flags below are clear for no parity and one stop bit.
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, tcflag_t(0));
    EXPECT_EQ(t.c_cflag & CSTOPB, tcflag_t(0));

    // Accented capitals go out in the workstation's code page; CR stays a lone CR.
    porta.output(QStringLiteral("ENTE À - PROTOCOLLO N. 0000012 DEL 15/03/2025\r"));
    // Closed before the text is read, so closing must not discard what was sent.
    porta.close();
    EXPECT_FALSE(porta.isOpen());
    // À must leave as the single byte C0; UTF-8 would send two.
    EXPECT_EQ(pty.readUntil("\r"), QByteArray("ENTE \xC0 - PROTOCOLLO N. 0000012 DEL 15/03/2025\r"));
}

TEST(SerialPortDevice, FailuresRaiseTheNumbersTheHandlersShow)
{
    test::PseudoTerminal pty;
    SerialPort libera;
    EXPECT_EQ(numeroErrore([&] { libera.output(QByteArray("x")); }), serialerrors::PortNotOpen);
    EXPECT_EQ(numeroErrore([&] { libera.open(); }), serialerrors::InvalidPort); // no port set
    libera.setPort(QStringLiteral("/percorso/che/non/esiste"));
    EXPECT_EQ(numeroErrore([&] { libera.open(); }), serialerrors::InvalidPort);
    EXPECT_EQ(numeroErrore([&] { libera.setSettings(QStringLiteral("9600,n,8")); }),
              serialerrors::InvalidPropertyValue);
    // A refused setting leaves the earlier values, here the defaults, in place.
    EXPECT_EQ(libera.settings().baud, 9600);

    SerialPort prima;
    prima.setPort(pty.slavePath());
    prima.open();
    SerialPort seconda;
    seconda.setPort(pty.slavePath());
    EXPECT_EQ(numeroErrore([&] { seconda.open(); }), serialerrors::PortInUse);
    // The port cannot be changed while it is open, and this raises the same number as a device
    // held by another.
    EXPECT_EQ(numeroErrore([&] { prima.setPort(QStringLiteral("1")); }), serialerrors::PortInUse);
    prima.close();
    // The failed attempt leaves seconda usable: it opens with the port set before, once prima lets
    // go.
    seconda.open();
    EXPECT_TRUE(seconda.isOpen());
}

} // namespace test_devices
} // namespace velmo::devices
