// The PC/SC reader: connects to the first reader holding a card and reads the
// personal-data file of the national service card by its path of file ids.
#include "smartcard.h"

#include "platform/system/libreria.h"
#include "platform/variant/variant.h"

#include <winscard.h>

#include <vector>

namespace velmo::smartcard {

namespace pcscdetail {

// libpcsclite, opened when a reader is first asked for rather than at start-up.
#define VELMO_PCSC_FUNZIONI(X)                                                                   \
    X(SCardEstablishContext) X(SCardReleaseContext) X(SCardListReaders) X(SCardConnect)           \
    X(SCardDisconnect) X(SCardTransmit) X(pcsc_stringify_error) X(g_rgSCardT0Pci) X(g_rgSCardT1Pci)

VELMO_LIBRERIA(LibPcsc, VELMO_PCSC_FUNZIONI)

const LibPcsc* libreria()
{
    return system::tabellaLibreria<LibPcsc>(VELMO_PCSCLITE_SONAME);
}

// Valid once a reader has been made.
const LibPcsc& pcsc()
{
    return *libreria();
}

// Master file, personal-data folder, personal-data file.
constexpr uint8_t kPercorso[][2] = {{0x3F, 0x00}, {0x11, 0x00}, {0x11, 0x02}};
// Checked before each read, so the offset sent to the card never goes past 4095 (0x0FFF). That
// keeps the top bit of the offset's high byte clear, which READ BINARY would otherwise take as a
// short file id instead of an offset.
constexpr int kMassimo = 4096; // the file is a few hundred bytes

QString testoErrore(LONG rv)
{
    return QString::fromLatin1(pcscdetail::pcsc().pcsc_stringify_error(rv));
}

struct Risposta {
    LONG rv = SCARD_S_SUCCESS;
    QByteArray dati;
    uint16_t sw = 0;
};

// Sends one command and splits the answer into its data and the two status bytes that end it. With
// a failed call or an answer under two bytes, `dati` stays empty and `sw` stays 0, so callers look
// at `rv` first and then at `sw`.
Risposta trasmetti(SCARDHANDLE carta, DWORD protocollo, const std::vector<uint8_t>& apdu)
{
    Risposta r;
    // Room for the longest short answer: 256 bytes of data and the two status bytes.
    uint8_t buffer[258];
    DWORD lunghezza = sizeof buffer;
    // The header must match the protocol SCardConnect settled on, not the ones it was offered.
    const SCARD_IO_REQUEST* pci = protocollo == SCARD_PROTOCOL_T1 ? pcsc().g_rgSCardT1Pci : pcsc().g_rgSCardT0Pci;
    r.rv = pcscdetail::pcsc().SCardTransmit(carta, pci, apdu.data(), DWORD(apdu.size()), nullptr, buffer, &lunghezza);
    if (r.rv != SCARD_S_SUCCESS || lunghezza < 2)
        return r;
    // The status word comes high byte first: an answer of 5 bytes ending in 90 00 gives sw 0x9000
    // and 3 bytes of data.
    r.sw = uint16_t(buffer[lunghezza - 2] << 8 | buffer[lunghezza - 1]);
    r.dati = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(lunghezza - 2));
    return r;
}

} // namespace pcscdetail

struct PcscReader::Impl {
    SCARDCONTEXT contesto = 0;
};

PcscReader::PcscReader() : d_(std::make_unique<Impl>())
{
    if (!pcscdetail::libreria())
        throw RuntimeError(429, QStringLiteral("Lettore di smart card non disponibile: libreria PC/SC assente"));
    const LONG rv = pcscdetail::pcsc().SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &d_->contesto);
    // When this throws, the destructor does not run, so no context is released that was never
    // established.
    if (rv != SCARD_S_SUCCESS)
        throw RuntimeError(429, QStringLiteral("Lettore di smart card non disponibile: ") + pcscdetail::testoErrore(rv));
}

PcscReader::~PcscReader()
{
    pcscdetail::pcsc().SCardReleaseContext(d_->contesto);
}

ReadResult PcscReader::read()
{
    using namespace pcscdetail;
    DWORD lunghezza = 0;
    // With no buffer, the first call only answers the length of the list; the second fills a
    // buffer of that size.
    LONG rv = pcscdetail::pcsc().SCardListReaders(d_->contesto, nullptr, nullptr, &lunghezza);
    // The cast through uint32_t keeps a code such as 0x8010000C positive in the 64-bit status,
    // whatever the width of LONG.
    if (rv != SCARD_S_SUCCESS)
        return {int64_t(uint32_t(rv)), testoErrore(rv)};
    std::vector<char> nomi(lunghezza);
    rv = pcscdetail::pcsc().SCardListReaders(d_->contesto, nullptr, nomi.data(), &lunghezza);
    if (rv != SCARD_S_SUCCESS)
        return {int64_t(uint32_t(rv)), testoErrore(rv)};

    SCARDHANDLE carta = 0;
    DWORD protocollo = 0;
    // The answer when the list holds no names. After a failed search, `rv` is instead the error of
    // the last reader tried.
    rv = SCARD_E_NO_SMARTCARD;
    // The names stand one after the other, each closed by a NUL, and an empty name ends the list:
    // "A\0B\0\0" gives A, then B.
    for (const char* nome = nomi.data(); *nome; nome += strlen(nome) + 1) {
        rv = pcscdetail::pcsc().SCardConnect(d_->contesto, nome, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1,
                          &carta, &protocollo);
        if (rv == SCARD_S_SUCCESS)
            break;
    }
    if (rv != SCARD_S_SUCCESS)
        return {int64_t(uint32_t(rv)), testoErrore(rv)};

    ReadResult esito;
    QByteArray file;
    // Each SELECT starts from the file selected before it, so the path must be walked in order
    // from the master file down.
    for (const auto& fid : kPercorso) {
        const Risposta r = trasmetti(carta, protocollo, {0x00, 0xA4, 0x00, 0x00, 0x02, fid[0], fid[1]});
        if (r.rv != SCARD_S_SUCCESS) {
            // The non-zero status skips the reading loop below, but the card is still
            // disconnected.
            esito = {int64_t(uint32_t(r.rv)), testoErrore(r.rv)};
            break;
        }
        // 61xx: selected, a response waits (T=0).
        if (r.sw != 0x9000 && (r.sw >> 8) != 0x61) {
            esito = {r.sw, QStringLiteral("File dei dati personali non trovato sulla carta")};
            break;
        }
    }
    while (esito.status == 0 && file.size() < kMassimo) {
        uint8_t quanti = 0xE0;
        // The offset is the number of bytes held so far, high byte first: after two full reads of
        // 224 bytes it is 448, sent as 01 C0.
        Risposta r = trasmetti(carta, protocollo,
                               {0x00, 0xB0, uint8_t(file.size() >> 8), uint8_t(file.size()), quanti});
        // 6Cxx means the length asked for was wrong and xx is the one to use: on 0x6C40 the same
        // offset is read again for 64 bytes. `quanti` changes too, so that the short-read test
        // below compares with what was really asked.
        if (r.rv == SCARD_S_SUCCESS && (r.sw >> 8) == 0x6C) {
            quanti = uint8_t(r.sw);
            r = trasmetti(carta, protocollo, {0x00, 0xB0, uint8_t(file.size() >> 8), uint8_t(file.size()), quanti});
        }
        if (r.rv != SCARD_S_SUCCESS) {
            esito = {int64_t(uint32_t(r.rv)), testoErrore(r.rv)};
            break;
        }
        // Added before the status is judged, so bytes that arrive with a warning such as 0x6282
        // (end of file reached) are kept.
        file += r.dati;
        // The end of the file answers "wrong offset" or a short read.
        if (r.sw != 0x9000 || r.dati.size() < quanti)
            break;
    }
    // Both loops leave by `break` rather than `return`, so that the card is let go here on failure
    // as well. It is left as it is, without a reset.
    pcscdetail::pcsc().SCardDisconnect(carta, SCARD_LEAVE_CARD);
    if (esito.status != 0)
        return esito;
    // An empty or cut-off file ends here too: the parser answers nullopt and the caller gets
    // status 0x6A80.
    if (const auto dati = holderDataFromFile(file))
        return {0, *dati};
    return {0x6A80, QStringLiteral("Dati del titolare non leggibili")};
}

} // namespace velmo::smartcard
