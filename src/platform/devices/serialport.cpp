/*
 * Drives a serial line for output only. setPort and setSettings store what open needs; open
 * configures a local port and keeps it in port_ only when every step has succeeded. output then
 * blocks until its bytes have left the port's buffer, and close or the destructor gives the device
 * back. Failures are raised as RuntimeError with a number from serialerrors.
 */
#include "serialport.h"

#include "devices.h"
#include "platform/system/codepage.h"
#include "platform/variant/variant.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QStringList>

namespace velmo::devices {

namespace serialport_impl {

// How long the device may take to accept a stamp before the write counts as failed.
constexpr int AttesaScritturaMs = 5000;

[[noreturn]] void solleva(int numero, const QString& descrizione)
{
    throw RuntimeError(numero, descrizione, QStringLiteral("SerialPort"));
}

// Expects the lower-case letter that parseLineSettings stores; 'n' takes the default branch.
QSerialPort::Parity parita(char p)
{
    switch (p) {
    case 'e': return QSerialPort::EvenParity;
    case 'o': return QSerialPort::OddParity;
    case 'm': return QSerialPort::MarkParity;
    case 's': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

} // namespace serialport_impl

// Reads baud, parity, data bits and stop bits in that order: "9600,N,8,1" gives 9600, 'n', 8 and
// 1. Blanks around each part are allowed, but all four parts are required.
std::optional<LineSettings> parseLineSettings(const QString& text)
{
    const QStringList parti = text.split(QLatin1Char(','));
    if (parti.size() != 4)
        return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = parti.at(0).trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return std::nullopt;
    const QString p = parti.at(1).trimmed().toLower();
    // The length is tested first because contains looks for substrings: an empty part or "ne"
    // would otherwise pass.
    if (p.size() != 1 || !QStringLiteral("neoms").contains(p))
        return std::nullopt;
    s.parity = p.at(0).toLatin1();
    s.dataBits = parti.at(2).trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        return std::nullopt;
    s.stopBits = parti.at(3).trimmed().toInt(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 2))
        return std::nullopt;
    return s;
}

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    close();
}

void SerialPort::setPort(const QString& setting)
{
    if (isOpen())
        serialport_impl::solleva(serialerrors::PortInUse, QStringLiteral("Porta già aperta"));
    device_ = portDevice(setting);
}

void SerialPort::setSettings(const QString& text)
{
    // Parsed into a separate value, so text that is refused leaves the earlier settings in place.
    const std::optional<LineSettings> letti = parseLineSettings(text);
    if (!letti)
        serialport_impl::solleva(serialerrors::InvalidPropertyValue, QStringLiteral("Valore di proprietà non valido"));
    settings_ = *letti;
}

void SerialPort::open()
{
    using namespace serialport_impl;
    if (isOpen())
        solleva(serialerrors::PortInUse, QStringLiteral("Porta già aperta"));
    // An empty device, which portDevice gives for a setting of 0, is refused here like a path that
    // does not exist.
    if (device_.isEmpty() || !QFileInfo::exists(device_))
        solleva(serialerrors::InvalidPort, QStringLiteral("Numero di porta non valido: ") + device_);
    auto porta = std::make_unique<QSerialPort>();
    porta->setPortName(device_);
    if (!porta->open(QIODevice::WriteOnly)) {
        const QSerialPort::SerialPortError errore = porta->error();
        const QString motivo = porta->errorString();
        if (errore == QSerialPort::DeviceNotFoundError)
            solleva(serialerrors::InvalidPort, QStringLiteral("Numero di porta non valido: ") + device_);
        if (errore == QSerialPort::PermissionError)
            solleva(serialerrors::PortInUse, QStringLiteral("Porta già in uso: ") + device_ + QStringLiteral(" (") + motivo + QLatin1Char(')'));
        solleva(serialerrors::HardwareNotAvailable, QStringLiteral("Periferica non disponibile: ") + device_ + QStringLiteral(" (") + motivo + QLatin1Char(')'));
    }
    // The chain stops at the first setting refused, so errorString then describes that one.
    const bool impostata = porta->setBaudRate(settings_.baud)
        && porta->setParity(parita(settings_.parity))
        && porta->setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits))
        && porta->setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && porta->setFlowControl(QSerialPort::NoFlowControl);
    if (!impostata) {
        // Taken before close() so that closing cannot replace the reason.
        const QString motivo = porta->errorString();
        porta->close();
        solleva(serialerrors::HardwareNotAvailable, QStringLiteral("Impostazioni della porta non accettate: ") + motivo);
    }
    // Handed over last: if anything above raises, the local pointer frees the port and isOpen()
    // stays false.
    port_ = std::move(porta);
}

bool SerialPort::isOpen() const
{
    return port_ && port_->isOpen();
}

void SerialPort::output(const QByteArray& bytes)
{
    using namespace serialport_impl;
    if (!isOpen())
        solleva(serialerrors::PortNotOpen, QStringLiteral("Operazione valida solo con la porta aperta"));
    if (port_->write(bytes) != bytes.size())
        solleva(serialerrors::DeviceIO, QStringLiteral("Errore di I/O sulla periferica: ") + port_->errorString());
    // write() may only have queued the bytes, so this waits until the queue is empty. The 5000 ms
    // limit applies to each wait, not to the whole loop.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(AttesaScritturaMs))
            solleva(serialerrors::DeviceIO, QStringLiteral("Errore di I/O sulla periferica: ") + port_->errorString());
    }
}

void SerialPort::output(const QString& text)
{
    output(system::toCodePage(text));
}

void SerialPort::close()
{
    // The test makes repeated calls harmless, which matters because the destructor calls close()
    // even after an explicit one.
    if (port_) {
        port_->close();
        port_.reset();
    }
}

} // namespace velmo::devices
