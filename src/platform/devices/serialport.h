#pragma once
// A serial port driven the way the stamping device expects: port and line settings are
// given first, then the port is opened, the text goes out in one write and the port is
// closed. Nothing is read back.
//
//   devices::SerialPort porta;
//   porta.setPort(gConfig.PortaCom);     // "1" or a device path, see portDevice
//   porta.setSettings("9600,n,8,1");
//   porta.open();
//   porta.output(testo);
//   porta.close();
//
// Failures raise velmo::RuntimeError with the numbers the program's handlers show:
// 380 a settings text it cannot read, 8002 no such port, 8005 the port is in use,
// 8010 the port cannot be opened for another reason, 8018 output on a closed port,
// 57 a write the device did not take in time.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSerialPort;

namespace velmo::devices {

namespace serialerrors {
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPort = 8002;
constexpr int PortInUse = 8005;
constexpr int HardwareNotAvailable = 8010;
constexpr int PortNotOpen = 8018;
constexpr int DeviceIO = 57;
} // namespace serialerrors

// Line settings written "baud,parity,data bits,stop bits", e.g. "9600,n,8,1".
struct LineSettings {
    int baud = 9600;
    char parity = 'n'; // n none, e even, o odd, m mark, s space
    int dataBits = 8;  // 5 to 8
    int stopBits = 1;  // 1 or 2
};

// nullopt when the text is not four comma-separated values of those kinds.
std::optional<LineSettings> parseLineSettings(const QString& text);

class SerialPort {
public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // The port as the setting PORTA-COM names it (see portDevice). Raises 8005 while open.
    void setPort(const QString& setting);
    QString device() const { return device_; }
    // Raises 380 for a text parseLineSettings refuses; the port keeps its settings then.
    void setSettings(const QString& text);
    const LineSettings& settings() const { return settings_; }

    void open();
    bool isOpen() const;
    // Writes all the bytes as one output and waits until the device has taken them.
    void output(const QByteArray& bytes);
    // The text in the workstation's code page.
    void output(const QString& text);
    // Closing a closed port does nothing.
    void close();

private:
    std::unique_ptr<QSerialPort> port_;
    QString device_;
    LineSettings settings_;
};

} // namespace velmo::devices
