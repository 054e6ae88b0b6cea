#pragma once
// The row of a document image (Tab_Immagini) as the image server's store (code 301) takes
// it, and what the stored bytes are. Shared by the scanning window and the transcription of
// the emergency register, which both send images.

#include "platform/variant/variant.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velmo::core {

constexpr int32_t OpRegistraImmagine = 301; // OP_REGISTRA_IMMAGINE

struct RigaImmagine {
    QString ente;
    QString tipo;   // "D" ordinary register, "E" emergency register
    QString eu;     // "E" incoming, "U" outgoing
    QString numero; // year and seven digits
    QByteArray immagine;
    QDateTime inserita;      // Data_Ins_Var
    QString migrata;         // Migrato_su_Server
    QString compresso;       // "1" zip archive, "0" TIFF file
};

// Two rows of nine columns: row 0 the names, row 1 the values (Data_Ins_Var as
// "mm/dd/yyyy hh.nn.ss" text, Data_Migrazione Null).
Variant campiImmagine(const RigaImmagine& r);
// The request of code 301: ("A", condizione, campi, "", "", Empty, Empty).
Variant richiestaImmagine(const Variant& campi, const QString& condizione = {});

// True when the bytes are a zip archive (the local table keeps no compressed flag).
bool archivioZip(const QByteArray& dati);

} // namespace velmo::core
