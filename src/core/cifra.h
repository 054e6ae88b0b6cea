#pragma once
// The program's own reversible cipher for short texts (passwords, the start-up token,
// parameters): each character code is combined by exclusive or with a repeating key.
// It hides a text from a casual reader; it is no protection against an attacker.

#include <QString>

#include <cstdint>

namespace velmo::core {

// Enciphers (cifra not 0) or deciphers (cifra 0) `testo` under `chiave`. Codes are
// those of the workstation's single-byte code page. With `esadecimale` the enciphered
// form is written, and read back, as two upper-case hexadecimal digits per character.
// Raises RuntimeError 5 when the key is empty and the text is not, and 13 when a
// hexadecimal form holds something other than hexadecimal digits.
QString Cifra(int16_t cifra, const QString& chiave, const QString& testo, bool esadecimale = false);

// The keys of the program. Each has a built-in default; the settings file may replace
// it (keys below), so an installation can keep its own values out of the program.
struct ChiaviCifratura {
    // Operator passwords and the mailbox password.
    QString Password = QStringLiteral("WULBOK");
    // The file-transfer password of the parameters table.
    QString Parametri = QStringLiteral("QZ7RM4T9K");
    // Key word of the receipt report's password.
    QString Ricevuta = QStringLiteral("dorvimalenquistabe");
    // The command-line start's token: the installation's own, with no default. Without
    // it no command-line start is let in.
    QString Attivazione;
};

// Settings-file keys that replace the defaults above.
inline constexpr const char* ImpostazioneChiavePassword = "CHIAVE-PASSWORD";
inline constexpr const char* ImpostazioneChiaveParametri = "CHIAVE-PARAMETRI";
inline constexpr const char* ImpostazioneChiaveRicevuta = "CHIAVE-RICEVUTA";
inline constexpr const char* ImpostazioneChiaveAttivazione = "CHIAVE-ATTIVAZIONE";

// The keys in force: the defaults until start-up sets others. An empty key given to
// impostaChiaviCifratura keeps its default (the activation key has none: it stays empty).
const ChiaviCifratura& chiaviCifratura();
void impostaChiaviCifratura(const ChiaviCifratura& chiavi);

} // namespace velmo::core
