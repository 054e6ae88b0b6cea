#pragma once
// The run-time functions the program's procedures are written with, on Variant.
// Texts follow the workstation's regional settings (Italian by default: day first,
// decimal comma), which tests may change through Regional.

#include "variant.h"

#include <QStringList>

#include <optional>

namespace velmo {

// Regional settings used by CStr, CDbl of texts, IsDate and the short-date form.
struct Regional {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandsSeparator = QLatin1Char('.');
    bool dayFirst = true; // short date "dd/mm/yyyy"
};
Regional& regional();

// The one clock of the program; tests pin it.
namespace clock {
QDateTime now();
void pin(const QDateTime& when);
void unpin();
// The pinned time, when tests pinned one (a database server's clock follows it too).
std::optional<QDateTime> pinnedTime();
} // namespace clock

namespace vb {

// Val: the leading number of a text, "." as decimal point, blanks ignored, &H/&O
// prefixes; 0 when nothing numeric leads.
double Val(const QString& text);
double Val(const Variant& v);

QString CStr(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);
QDateTime CDate(const Variant& v);

// Banker's rounding to an integer, as CInt and CLng do.
double roundHalfEven(double x);

bool IsDate(const Variant& v);
bool IsNumeric(const Variant& v);
bool IsNull(const Variant& v);
bool IsEmpty(const Variant& v);

// Recognises a date text as the run time does (day first, then month first when the
// day-first reading is not a date; "yyyy-mm-dd"; optional time). Null when not a date.
std::optional<QDateTime> parseDate(const QString& text);

// Format(value, mask): the masks the program uses: date masks (d, dd, ddd, dddd, m, mm,
// mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss, "/", ":"), named forms ("Short Date",
// "General Date", "Long Time", "Short Time", "Long Date", "General Number", "Fixed",
// "Standard", "Percent", "Yes/No", "True/False"), number masks ("0", "00000", "#",
// "#,##0.00", "0.00") and "@" / ">" / "<" text masks. Null and Empty give "".
QString Format(const Variant& v, const QString& mask = {});

// The date and time text forms of the program.
QString dataGGMMAAAA(const QDateTime& dt);      // "dd/mm/yyyy"
QString dataMMGGAAAA(const QDateTime& dt);      // "mm/dd/yyyy"
QString oraHHNNSS(const QDateTime& dt);         // "hh:nn:ss"
QString chiaveMovimento(const QDateTime& dt);   // "yyyymmddhhnnss"

// Text functions (1-based positions, as in the program).
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start, int length = -1);
int Len(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Space(int n);
QString String(int n, QChar c);
// InStr([start,] text, what): 1-based position or 0; binary compare unless textCompare.
int InStr(const QString& text, const QString& what, bool textCompare = false);
int InStr(int start, const QString& text, const QString& what, bool textCompare = false);
QString Replace(const QString& text, const QString& what, const QString& with);
// Split as the run time does: "" gives an empty array (ubound -1).
Variant Split(const QString& text, const QString& delimiter = QStringLiteral(" "));
QString Join(const Variant& array, const QString& delimiter = QStringLiteral(" "));
QString Chr(int code);
int Asc(const QString& s);
QString Hex(int64_t v);

// Date functions. Intervals: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s".
QDateTime DateAdd(const QString& interval, double number, const QDateTime& dt);
int64_t DateDiff(const QString& interval, const QDateTime& d1, const QDateTime& d2);
QDateTime DateSerial(int y, int m, int d);
QDateTime Now();
QDateTime Today(); // Date()
int Year(const QDateTime& dt);
int Month(const QDateTime& dt);
int Day(const QDateTime& dt);
int Weekday(const QDateTime& dt); // 1 Sunday .. 7 Saturday

// VB comparison of two values: -1, 0, 1; Null on either side answers nullopt.
std::optional<int> Compare(const Variant& a, const Variant& b, bool textCompare = false);

} // namespace vb
} // namespace velmo
