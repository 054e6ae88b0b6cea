#pragma once
// Date texts of the database layer: the stored form 'yyyy-mm-dd hh:nn:ss' and the
// literal forms the statements write (#mm/dd/yyyy#, #mm/dd/yyyy hh:nn:ss#, #hh.nn#, and
// the same between quotes when compared with a date column).

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmo::jet::sql {

// 'yyyy-mm-dd hh:nn:ss', the form dates are stored in.
QString storedDateText(const QDateTime& dt);

// Reads the stored form (also 'yyyy-mm-dd' alone); nullopt for any other text.
std::optional<QDateTime> parseStoredDate(QStringView text);

// Reads a date literal as the engines read it: month first (m/d/yyyy, m-d-yyyy,
// m.d.yyyy), day first only when the month-first reading is no date (13/02/2026), year
// first (yyyy-mm-dd, yyyy/mm/dd), yyyymmdd, an optional time (hh:nn[:ss] [AM|PM], or with
// dots), or a time alone (on 30/12/1899). Two-digit years below 30 are 20xx.
std::optional<QDateTime> parseDateLiteral(QStringView text);

} // namespace velmo::jet::sql
