#pragma once
// Raw output to the label printer: the lines of a label program go unchanged, in
// order, to the device named by gConfig.PortaCom (on this platform a device path such
// as /dev/usb/lp0, or a plain file standing for the port).
//
//   Variant righe = Variant::list({"N", "A50,10,0,3,1,1,N,\"2026-0000123\"", "P1"});
//   Variant esito = StampaFile(righe);
//   if (esito.at(0).number() != 0) ui::msgBox(esito.at(1).text());

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// The device the setting PORTA-COM names (devices::portDevice): a number n names serial
// port n (/dev/ttyS<n-1>), anything else is a device or file path; "" when there is
// nothing to open. The stamp and the raw label print both read the setting this way.
QString portaDispositivo();

// Status of a device that could not be opened.
constexpr int ErroreAperturaStampante = 99;

// Opens the device of gConfig.PortaCom for writing and answers its file number, or -1
// when it cannot be opened (nothing is shown).
int ApriPortaStampante();

// Writes every element of `righe` (a one-dimensional array, lower to upper bound)
// followed by CR LF, as one line of the open file: each element therefore reaches the
// device followed by two CR LF pairs. Raises RuntimeError (57) when the device refuses
// the bytes, 52 for a number that is not open.
void ScriviSuPorta(const Variant& righe, int numeroFile);

// Closes the file number; errors and unknown numbers are ignored.
void ChiudiPortaStampante(int numeroFile);

// Prints the lines on the device. Answers (0) status, (1) message: (0, "") when done,
// (99, "Errore nella apertura della Stampante") when the device cannot be opened, or
// the error number and the operator's message when writing fails. Shows nothing.
Variant StampaFile(const Variant& righe);

// 0 prints righe1, 1 righe2, 2 righe1 then righe2; any other value prints nothing.
// Answers (0, "") or the result of the last print that failed.
Variant StampaFiles(int quale, const Variant& righe1, const Variant& righe2);

// A text line of a label program: its prefix, a blank and the text in quotes. A quote or
// backslash inside the text is escaped, so a name holding one cannot end the text early
// and turn the rest into commands.
inline QString RigaTestoEtichetta(const QString& prefisso, const QString& testo)
{
    QString t = testo;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return prefisso + QStringLiteral(" \"") + t + QLatin1Char('"');
}

// The folder of a stored path with its trailing "\" ("C:\dati\arch.zip" gives
// "C:\dati\"), or "" when the path holds no "\".
QString NomeFile(const QString& percorso);

} // namespace velmo::core
