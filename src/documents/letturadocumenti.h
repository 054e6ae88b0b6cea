#pragma once
// What the viewers of a registration's scanned document and attachments share: the
// privacy check of the registration, the access record of a read, the blob read through
// the image server (code 30002) and the staging folder.

#include "platform/variant/variant.h"

#include <QByteArray>
#include <QString>

namespace velmo::documents {

inline const QString MsgErroreAbilitazioni =
    QStringLiteral("Contattare esperto procedura. Errore nel controllo abilitazioni Utente.");
inline const QString MsgProtocolloPrivacy =
    QStringLiteral("Utente non abilitato a visualizzare il documento. Protocollo soggetto a privacy.");
inline const QString MsgDecompressione = QStringLiteral(
    "Contattare esperto applicazione. Verificatosi errore nella decompressione del file. RETURN CODE = ");
inline const QString MsgCompressione = QStringLiteral(
    "Contattare esperto applicazione. Verificatosi errore nella compressione del file. RETURN CODE = ");
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgScritturaStaging =
    QStringLiteral("Impossibile scrivere l'immagine del documento nella cartella di lavoro ");
inline const QString MsgArchivioSenzaImmagine = QStringLiteral("l'archivio compresso non contiene l'immagine del documento");
inline const QString TestoLetturaRemota = QStringLiteral("Attendere.lettura su remoto in corso");

// The privacy statement of a registration of `area` by number (its type is not part of it).
QString istruzionePrivacy(const QString& area, const QString& numero);

enum class Privacy { Consentita, ErroreLettura, Negata };
// Only an operator whose privacy right is exactly "N" is checked: a private registration
// ("S") is then shown only to the operator who registered it. The refusals are told to
// the operator (MsgErroreAbilitazioni, MsgProtocolloPrivacy) before answering.
Privacy controlloPrivacy(const QString& area, const QString& numero);

// The access record of a read: operator, computer, adapters, window + suffix, area,
// number, attachment id (0 for the scanned document).
Variant datiAccesso(const QString& finestra, const QString& area, const QString& numero, const Variant& idAllegato);

// The words of the messages of a blob read, which each window writes its own way.
struct TestiLettura {
    QString titoloAttesa;   // title of the pending-request notice
    QString creazione;      // critical box when the server cannot be created
    QString erroreChiamata; // + number, " ", description, when the call raises
    QString erroreStato;    // + the server's message (its status when it gave none), for a status above 1
    bool avvisaAssenza = true; // status 1 told in a critical box with the server's message
};

struct EsitoLettura {
    enum class Stato { Letto, NonCreato, ErroreChiamata, ErroreStato, NessunaRiga };
    Stato stato = Stato::Letto;
    QByteArray dati;   // the blob; empty when the reply carried none
    QString compresso; // "1" for a zip archive
};

// Code 30002 on the image server gSrvImmagini (created just before, released after):
// request ("PROTOCOLLO", istruzione, 1, accesso). Every outcome but Letto has been told
// to the operator (status 1: the server's message in a critical box, unless the words
// say otherwise).
EsitoLettura leggiBlob(const QString& istruzione, const Variant& accesso, const TestiLettura& testi);

// The staging folder, program folder + "\tempOle" (created when missing), as a local
// path without a trailing separator.
QString cartellaStaging();

// A name made safe for the staging folder: its last path element ("\" and "/" both
// separate), without characters a file name cannot hold; "" when nothing is left.
QString nomeSicuro(const QString& nome);

// Extracts the image archive cartella + "\" + nomeArchivio and leaves its image as
// `immagine` (a file of that folder), whatever name the image was zipped under: a copy
// filed under another area or number (an emergency image copied under its general number)
// keeps the name of the registration it was scanned for. Answers EsplodiZip's array.
Variant estraiImmagine(const QString& cartella, const QString& nomeArchivio, const QString& immagine);

// Writes `dati` to `file` (replacing it); false when it cannot.
bool scriviFile(const QString& file, const QByteArray& dati);

// What staging a document's image came to.
struct EsitoStaging {
    enum class Stato { Fatto, Scrittura, Decompressione };
    Stato stato = Stato::Fatto;
    QString motivo; // Scrittura: the folder (native separators); Decompressione: the unpacker's text
};
// Stages a document's image as the file `immagine`: whatever an earlier opening left goes
// first; the bytes are written there, or, zipped, to `immagine` + ".zip" and unpacked
// beside it (the archive removed once its image is out). A file that cannot be written, or
// an archive that fails or yields no image, is answered, never left as an empty viewer;
// a failed archive stays for the caller.
EsitoStaging stageImmagine(const QString& immagine, const QByteArray& dati, bool zippato);

} // namespace velmo::documents
