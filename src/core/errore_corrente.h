#pragma once
// The error a handler is dealing with: number, description and source, taken from a
// caught exception. Inside a catch block erroreCorrente() reads the exception being
// handled, so "the current error" means what it meant to the program's handlers.

#include <QString>

#include <exception>

namespace velmo::core {

struct ErroreCorrente {
    int numero = 0;
    QString descrizione;
    QString sorgente;
};

// Number given to failures that carry none of their own (any other exception).
constexpr int ErroreInterno = 51;

ErroreCorrente erroreDa(const std::exception& e);
// The exception being handled (inside a catch block), or number 0 and empty texts.
ErroreCorrente erroreCorrente();

} // namespace velmo::core
