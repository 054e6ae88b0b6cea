#pragma once
// A message file (.eml) read for showing, never for running: its headers, its text (an
// HTML text turned into plain text: no tag, no script, nothing fetched) and the names of
// its attached files. MIME is taken apart by GMime.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmo::documents {

struct MessaggioEml {
    bool leggibile = false; // the bytes are a message
    QString da;
    QString a;
    QString cc;
    QString data;
    QString oggetto;
    QString testo;
    bool testoDaHtml = false;  // the text came from an HTML part
    QStringList allegati;      // attached files, by name
};

MessaggioEml leggiMessaggioEml(const QByteArray& dati);

// The text of an HTML text: scripts, styles and comments dropped, line-ending elements
// turned into line breaks, tags removed, character references decoded.
QString testoDaHtml(const QString& html);

// The message as the desk shows it: the headers, a blank line, the text.
QString testoMostrato(const MessaggioEml& m);

} // namespace velmo::documents
