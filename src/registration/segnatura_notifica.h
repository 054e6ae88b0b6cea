#pragma once
// The texts the registration form sends out about a registration: the stamp printed on
// the document by the serial stamping device, and the subject and body of the notice
// e-mail to the registration's office.

#include <QString>

namespace velmo::registration {

// The stamp: the area's name in capitals without surrounding blanks, " - PROTOCOLLO N. ",
// the seven-digit sequence of the number (the year is in the date), " DEL ", the protocol
// date as shown, and one carriage return (no line feed): the device prints a line per CR.
QString testoSegnatura(const QString& denominazioneEnte, const QString& numero, const QString& dataProtocollo);

// What the notice tells of the registration shown.
struct DatiNotifica {
    QString numero;          // 11 characters: year and sequence
    QString dataProtocollo;  // as shown
    QString dataRicezione;   // as shown
    QString corrispondente;  // the correspondent's description
    QString rifNumero;       // sender's reference number, as typed
    QString rifData;         // its date, as typed
    QString tipoDocumento;   // description of the document type
    QString oggetto;         // subject, as typed
};

QString oggettoNotifica(const DatiNotifica& d);
// Lines separated by CR LF; the reference line only when its number or date is given.
// A reference date that is not a date is written as typed.
QString corpoNotifica(const DatiNotifica& d);

} // namespace velmo::registration
