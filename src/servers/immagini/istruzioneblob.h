#pragma once
// The statement of a blob read (code 30002) taken apart: the table, the columns asked
// for and the filter's terms. Only a SELECT of the blob columns of the image or the
// attachment table passes.

#include "servers/comune/condizione.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmo::servers::immagini {

struct LetturaBlob {
    QString tabella;      // "Tab_Immagini" or "Tab_Allegati"
    QStringList colonne;  // the blob column first, then Compresso, Criptato (as asked)
    std::vector<Termine> filtro;
};

// nullopt, with the reason in *errore, for anything but
// "SELECT blob[, Compresso[, Criptato]] FROM table WHERE filter".
std::optional<LetturaBlob> analizzaLettura(const QString& istruzione, QString* errore = nullptr);

} // namespace velmo::servers::immagini
