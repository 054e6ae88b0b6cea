#pragma once
// The devices the program writes to, named by the setting PORTA-COM: the serial stamping
// device and the raw label printer share that one setting.
//
//   QString dispositivo = devices::portDevice(gConfig.PortaCom);
//   // "1" -> "/dev/ttyS0" (serial port 1), "/dev/usb/lp0" -> itself

#include <QString>

namespace velmo::devices {

// The device a PORTA-COM value names. A whole number n of 1 or more names serial port n
// (COMn of the original workstations), which here is /dev/ttyS<n-1>; any other text is a
// device path, stored "\" forms included (see velmo::percorso). Blanks around the value
// are ignored. Answers "" for an empty value or 0: there is nothing to open.
QString portDevice(const QString& setting);

} // namespace velmo::devices
