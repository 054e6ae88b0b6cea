#pragma once
// Operator passwords: how a typed password is compared, and how it is stored. The stored
// form is a salted slow hash of the password as the login compares it (blanks at both
// ends removed, upper case). A row still holding the older enciphered form (the keyed
// cipher's hexadecimal form) is still recognised, so that the login can accept it once
// and store the hash in its place.

#include <QString>

namespace velmo::shell {

// The password as it is compared and hashed: blanks at both ends removed, upper case.
QString PasswordNormalizzata(const QString& digitata);

// Cost of the hash: Interattivo for the program, Minimo where speed matters more than
// strength (tests).
enum class CostoHash { Minimo, Interattivo };
void impostaCostoHash(CostoHash costo);
CostoHash costoHash();

// The stored form of a password: "$argon2id$..." of its normalised text, with a fresh salt.
// Raises RuntimeError 7 when the hash cannot be computed (out of memory).
QString HashPassword(const QString& digitata);

// True when a stored value is in the hash form (anything else is the older form).
bool PasswordInFormaHash(const QString& memorizzata);

enum class EsitoPassword {
    Errata,               // does not match
    Corretta,             // matches the stored hash
    CorrettaFormaVecchia, // matches the older enciphered form: store HashPassword now
};

// Equal texts, compared in a time that does not depend on where they first differ.
bool UgualiATempoCostante(const QString& a, const QString& b);

// Compares a typed password with the stored value. An empty stored value matches nothing.
EsitoPassword VerificaPassword(const QString& digitata, const QString& memorizzata);

} // namespace velmo::shell
