/*
 * Checks the exact text of the stamp line and of the reception notice, down to blanks and line
 * ends. The notice tests start from one shared set of data, and the body test fills in the
 * sender's reference case by case. Both texts take the number apart into year and sequence, but
 * the stamp drops the year.
 */
#include "registration/segnatura_notifica.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::registration {
namespace test_segnatura_notifica {

TEST(Segnatura, CarriesTheSequenceOnlyTheAreaInCapitalsAndOneCarriageReturn)
{
    // The area name is trimmed, and 20250000123 loses its first four digits. The line ends in a
    // lone carriage return, without a line feed.
    EXPECT_EQ(testoSegnatura(QStringLiteral("  Azienda Sanitaria di Valdoria "), QStringLiteral("20250000123"),
                             QStringLiteral("15/03/2025")),
              QStringLiteral("AZIENDA SANITARIA DI VALDORIA - PROTOCOLLO N. 0000123 DEL 15/03/2025\r"));
}

// Leaves the sender's reference unset, so each case of the body test can supply its own.
DatiNotifica notifica()
{
    DatiNotifica d;
    d.numero = QStringLiteral("20250000123");
    d.dataProtocollo = QStringLiteral("15/03/2025");
    d.dataRicezione = QStringLiteral("14/03/2025");
    d.corrispondente = QStringLiteral("COMUNE DI VALDORIA - PIAZZA DEL MUNICIPIO, 1 - VALDORIA");
    d.tipoDocumento = QStringLiteral("Lettera RACCOMANDATA");
    d.oggetto = QStringLiteral("Richiesta di Accesso agli atti");
    return d;
}

TEST(Notifica, SubjectNamesYearSequenceAndDate)
{
    EXPECT_EQ(oggettoNotifica(notifica()), QStringLiteral("Notifica Ricezione documento prot. N. 2025-0000123  del 15/03/2025"));
}

TEST(Notifica, BodyWithAndWithoutTheSendersReference)
{
    // Labels are padded to 25 characters so that the values line up.
    const QString testa = QStringLiteral("PROTOCOLLO N. 2025-0000123  DEL 15/03/2025\r\n"
                                         "\r\n"
                                         "RICEVUTO IN DATA:        14/03/2025\r\n"
                                         "MITTENTE:                COMUNE DI VALDORIA - PIAZZA DEL MUNICIPIO, 1 - VALDORIA\r\n");
    // The document type is lowered, the subject keeps its capitals, and no line end follows it.
    const QString coda = QStringLiteral("TIPO DOCUMENTO:          lettera raccomandata\r\n"
                                        "\r\n"
                                        "OGGETTO:                 Richiesta di Accesso agli atti");
    struct Caso {
        const char* name;
        QString numero, data;
        QString riga;
    };
    // Either part alone is enough for the line; blanks alone are not. A valid date is padded,
    // 3/1/2025 to 03/01/2025, while the number keeps its trailing blank.
    const Caso casi[] = {
        {"no reference", "  ", "", ""},
        {"number and date", "12/A ", "3/1/2025", "RIF. MITTENTE:  Prot. N. 12/A  del 03/01/2025\r\n"},
        {"number without a date", "12", "", "RIF. MITTENTE:  Prot. N. 12 del \r\n"},
        {"date without a number", "", "03/01/2025", "RIF. MITTENTE:  Prot. N.  del 03/01/2025\r\n"},
        {"a date that is no date is written as typed", "12", "31/02", "RIF. MITTENTE:  Prot. N. 12 del 31/02\r\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        DatiNotifica d = notifica();
        d.rifNumero = c.numero;
        d.rifData = c.data;
        // The reference line sits between sender and document type, and leaves no gap when absent.
        EXPECT_EQ(corpoNotifica(d), testa + c.riga + coda);
    }
}

} // namespace test_segnatura_notifica
} // namespace velmo::registration
