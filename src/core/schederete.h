#pragma once
// The workstation's Ethernet adapters as one text, sent with every document read so
// the access log can name the workstation.

#include <QByteArray>
#include <QString>

namespace velmo::core {

// "<n> Adapter(s):" and, for each Ethernet adapter, an empty line, "[<position>] " with
// its description, and a tab with its address; every line ends with CR LF. Positions
// count every adapter from 0. Empty text when there is no adapter or the list cannot
// be read.
QString ElencoSchedeRete();

// Address text of bytes 0 to 5, "00-0C-29-3A-5B-7C"; missing bytes are written "00".
QString FormattaMAC(const QByteArray& indirizzo);

// The part of a text before its first NUL character.
QString TroncaNul(const QString& testo);

} // namespace velmo::core
