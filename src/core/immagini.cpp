/*
 * Packs one document image for the store request: campiImmagine lays the row out as names over
 * values, and richiestaImmagine carries that array as element 2 of its own.
 */
#include "core/immagini.h"

namespace velmo::core {

Variant campiImmagine(const RigaImmagine& r)
{
    static const char* const nomi[] = {"ID_ente",      "Tipo_protocollo",   "Prot_EU",         "Prot_Numero", "Immagine",
                                       "Data_Ins_Var", "Migrato_su_Server", "Data_Migrazione", "Compresso"};
    // Names and values pair by column, so the order of nomi must follow the assignments below:
    // nomi[3], Prot_Numero, heads campi(1, 3).
    Variant campi = Variant::array2(0, 1, 0, 8);
    for (int c = 0; c <= 8; ++c)
        campi(0, c) = QString::fromLatin1(nomi[c]);
    campi(1, 0) = r.ente;
    campi(1, 1) = r.tipo;
    campi(1, 2) = r.eu;
    campi(1, 3) = r.numero;
    campi(1, 4) = Variant::bytes(r.immagine);
    campi(1, 5) = r.inserita.toString(QStringLiteral("MM/dd/yyyy HH.mm.ss"));
    campi(1, 6) = r.migrata;
    campi(1, 7) = Variant::null();
    campi(1, 8) = r.compresso;
    return campi;
}

Variant richiestaImmagine(const Variant& campi, const QString& condizione)
{
    Variant richiesta = Variant::array1(0, 6);
    richiesta(0) = QStringLiteral("A");
    richiesta(1) = condizione;
    richiesta(2) = campi;
    richiesta(3) = QString();
    richiesta(4) = QString();
    return richiesta;
}

bool archivioZip(const QByteArray& dati)
{
    // Data shorter than the four signature bytes, empty included, answers false.
    return dati.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

} // namespace velmo::core
