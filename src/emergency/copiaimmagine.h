#pragma once
// The scanned images of an emergency registration (local Tab_Immagini, area "999", type
// "E", the emergency number) copied to the image server under the general number, once
// the transcription has it.

#include <QString>

namespace velmo::emergency {

inline const QString MsgCopiaImmagine = QStringLiteral("si è verificato un errore nella copia dell'immagine.");
inline const QString MsgCreazioneImmagini = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgRifiutoImmagine = QStringLiteral("Server Ole, Errore in Registrazione Immagine Protocollo ");

// Every local image row of the emergency number `numeroEmergenza`, sent with code 301 as
// an image of the general register: the operator's area, type "D", `tipo` ("E"/"U") and
// `numeroGenerale`, with its compressed flag. True when there was nothing to copy or every
// row was stored; each failure is told to the operator before answering false.
bool Scrivi_immagine_su_Server(const QString& numeroEmergenza, const QString& numeroGenerale, const QString& tipo);

} // namespace velmo::emergency
