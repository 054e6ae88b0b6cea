// The schema of a database on the server, made from the same script that builds a file:
// tables, indexes and views written for the files become the server's, each column's
// declaration is kept beside them (velmo_colonne), and the rows of the script are written
// through the engine as the program writes them. The text order and the functions the
// translated statements call are installed first.

#include "platform/jet/internal.h"
#include "platform/jet/libpq.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>

namespace velmo::jet {

namespace serverschema {

// The text order: case ignored for every letter, accents kept apart, accented letters
// sorted with their base letter (an ICU order at the second strength); LIKE, which the
// server refuses on such an order, compares small letters of a plain ICU order.
const char* const kSetup[] = {
    "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'velmo_italiano' "
    "AND collnamespace = current_schema()::regnamespace) THEN "
    "CREATE COLLATION velmo_italiano (provider = icu, locale = 'und-u-ks-level2', deterministic = false); END IF; "
    "IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'velmo_minuscole' "
    "AND collnamespace = current_schema()::regnamespace) THEN "
    "CREATE COLLATION velmo_minuscole (provider = icu, locale = 'und'); END IF; END $$",
    "CREATE TABLE IF NOT EXISTS velmo_colonne (tabella text NOT NULL, colonna text NOT NULL, nome_tabella text NOT NULL, "
    "nome text NOT NULL, dichiarazione text NOT NULL, PRIMARY KEY (tabella, colonna))",
    // The clock of the server, to the second.
    // (a test that pinned the program's clock sets velmo.adesso: the server's follows it)
    "CREATE OR REPLACE FUNCTION jet_now() RETURNS timestamp(0) LANGUAGE sql STABLE "
    "AS 'SELECT coalesce(nullif(current_setting(''velmo.adesso'', true), '''')::timestamp(0), localtimestamp(0))'",
    "CREATE OR REPLACE FUNCTION jet_date() RETURNS timestamp(0) LANGUAGE sql STABLE AS 'SELECT date_trunc(''day'', jet_now())'",
    "CREATE OR REPLACE FUNCTION jet_time() RETURNS timestamp(0) LANGUAGE sql STABLE "
    "AS 'SELECT (''1899-12-30''::date + jet_now()::time)::timestamp(0)'",
    "CREATE OR REPLACE FUNCTION jet_ucase(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT upper($1 COLLATE velmo_minuscole)'",
    "CREATE OR REPLACE FUNCTION jet_lcase(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT lower($1 COLLATE velmo_minuscole)'",
    "CREATE OR REPLACE FUNCTION jet_left(text, double precision) RETURNS text LANGUAGE sql IMMUTABLE "
    "AS 'SELECT left($1, greatest(round($2)::int, 0))'",
    "CREATE OR REPLACE FUNCTION jet_right(text, double precision) RETURNS text LANGUAGE sql IMMUTABLE "
    "AS 'SELECT right($1, greatest(round($2)::int, 0))'",
    "CREATE OR REPLACE FUNCTION jet_mid(text, double precision) RETURNS text LANGUAGE sql IMMUTABLE "
    "AS 'SELECT substr($1, greatest(round($2)::int, 1))'",
    "CREATE OR REPLACE FUNCTION jet_mid(text, double precision, double precision) RETURNS text LANGUAGE sql IMMUTABLE "
    "AS 'SELECT substr($1, greatest(round($2)::int, 1), greatest(round($3)::int, 0))'",
    "CREATE OR REPLACE FUNCTION jet_year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT extract(year FROM $1)::int'",
    "CREATE OR REPLACE FUNCTION jet_month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT extract(month FROM $1)::int'",
    "CREATE OR REPLACE FUNCTION jet_day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT extract(day FROM $1)::int'",
    "CREATE OR REPLACE FUNCTION jet_hour(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT extract(hour FROM $1)::int'",
    "CREATE OR REPLACE FUNCTION jet_minute(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT extract(minute FROM $1)::int'",
    "CREATE OR REPLACE FUNCTION jet_second(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT floor(extract(second FROM $1))::int'",
    // Jet's &: Null as "", Null only when every operand is.
    "CREATE OR REPLACE FUNCTION jet_cat(VARIADIC text[]) RETURNS text LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CASE WHEN array_position($1, NULL) IS NOT NULL AND array_length(array_remove($1, NULL), 1) IS NULL "
    "THEN NULL ELSE array_to_string($1, '''') END'",
    "CREATE OR REPLACE FUNCTION jet_text(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, '''')'",
    // A date in the regional text form: the date alone at midnight, the time alone on day zero.
    "CREATE OR REPLACE FUNCTION jet_datetext(timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN $1::time = ''00:00'' THEN to_char($1, ''DD/MM/YYYY'') "
    "WHEN $1::date = ''1899-12-30'' THEN to_char($1, ''HH24:MI:SS'') ELSE to_char($1, ''DD/MM/YYYY HH24:MI:SS'') END'",
    "CREATE OR REPLACE FUNCTION jet_cstr(anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1::text'",
    "CREATE OR REPLACE FUNCTION jet_clng(double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT round($1)::int'",
    "CREATE OR REPLACE FUNCTION jet_clng(text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT round(trim($1)::numeric)::int'",
    "CREATE OR REPLACE FUNCTION jet_cint(double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT round($1)::int'",
    "CREATE OR REPLACE FUNCTION jet_cint(text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT round(trim($1)::numeric)::int'",
    "CREATE OR REPLACE FUNCTION jet_cdbl(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT $1'",
    "CREATE OR REPLACE FUNCTION jet_cdbl(text) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT trim($1)::double precision'",
    // Val: the leading number of a text, 0 when there is none.
    "CREATE OR REPLACE FUNCTION jet_val(text) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT coalesce(substring(replace($1, '' '', '''') from ''^[-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?'')::double precision, 0)'",
    "CREATE OR REPLACE FUNCTION jet_val(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT $1'",
    "CREATE OR REPLACE FUNCTION jet_int(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT floor($1)'",
    "CREATE OR REPLACE FUNCTION jet_fix(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT trunc($1)'",
    "CREATE OR REPLACE FUNCTION jet_instr(double precision, text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN $2 IS NULL OR $3 IS NULL THEN NULL WHEN strpos(lower(substr($2, $1::int) COLLATE velmo_minuscole), "
    "lower($3 COLLATE velmo_minuscole)) = 0 THEN 0 "
    "ELSE strpos(lower(substr($2, $1::int) COLLATE velmo_minuscole), lower($3 COLLATE velmo_minuscole)) + $1::int - 1 END'",
    "CREATE OR REPLACE FUNCTION jet_instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT jet_instr(1, $1, $2)'",
    "CREATE OR REPLACE FUNCTION jet_instr(double precision, text, text, double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN $4 = 0 THEN CASE WHEN $2 IS NULL OR $3 IS NULL THEN NULL "
    "WHEN strpos(substr($2 COLLATE \"C\", $1::int), $3 COLLATE \"C\") = 0 THEN 0 "
    "ELSE strpos(substr($2 COLLATE \"C\", $1::int), $3 COLLATE \"C\") + $1::int - 1 END ELSE jet_instr($1, $2, $3) END'",
    "CREATE OR REPLACE FUNCTION jet_replace(text, text, text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT replace($1, $2, $3)'",
    "CREATE OR REPLACE FUNCTION jet_space(double precision) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT repeat('' '', $1::int)'",
    "CREATE OR REPLACE FUNCTION jet_round(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT round($1::numeric)::double precision'",
    "CREATE OR REPLACE FUNCTION jet_round(double precision, double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT round($1::numeric, $2::int)::double precision'",
    "CREATE OR REPLACE FUNCTION jet_pow(double precision, double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT power($1, $2)'",
    // + and - whose operands' kinds the statement does not tell.
    "CREATE OR REPLACE FUNCTION jet_add(double precision, double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT $1 + $2'",
    "CREATE OR REPLACE FUNCTION jet_add(text, text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1 || $2'",
    "CREATE OR REPLACE FUNCTION jet_add(timestamp, double precision) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE "
    "AS 'SELECT ($1 + $2 * interval ''1 day'')::timestamp(0)'",
    "CREATE OR REPLACE FUNCTION jet_sub(double precision, double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT $1 - $2'",
    "CREATE OR REPLACE FUNCTION jet_sub(timestamp, double precision) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE "
    "AS 'SELECT ($1 - $2 * interval ''1 day'')::timestamp(0)'",
    "CREATE OR REPLACE FUNCTION jet_sub(timestamp, timestamp) RETURNS double precision LANGUAGE sql IMMUTABLE "
    "AS 'SELECT extract(epoch FROM ($1 - $2)) / 86400.0'",
    "CREATE OR REPLACE FUNCTION jet_isnumeric(text) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CASE WHEN trim($1) ~ ''^[-+]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][-+]?[0-9]+)?$'' THEN -1 ELSE 0 END'",
    "CREATE OR REPLACE FUNCTION jet_isnumeric(double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT -1'",
    // DATEADD / DATEDIFF / DATEPART with the run time's interval letters.
    "CREATE OR REPLACE FUNCTION jet_dateadd(text, double precision, timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS "
    "'SELECT (CASE lower($1) WHEN ''yyyy'' THEN $3 + make_interval(years => $2::int) "
    "WHEN ''q'' THEN $3 + make_interval(months => 3 * $2::int) WHEN ''m'' THEN $3 + make_interval(months => $2::int) "
    "WHEN ''ww'' THEN $3 + make_interval(weeks => $2::int) WHEN ''h'' THEN $3 + make_interval(hours => $2::int) "
    "WHEN ''n'' THEN $3 + make_interval(mins => $2::int) WHEN ''s'' THEN $3 + make_interval(secs => $2) "
    "ELSE $3 + make_interval(days => $2::int) END)::timestamp(0)'",
    "CREATE OR REPLACE FUNCTION jet_datediff(text, timestamp, timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE lower($1) WHEN ''yyyy'' THEN extract(year FROM $3)::int - extract(year FROM $2)::int "
    "WHEN ''m'' THEN (extract(year FROM $3)::int * 12 + extract(month FROM $3)::int) - (extract(year FROM $2)::int * 12 + extract(month FROM $2)::int) "
    "WHEN ''h'' THEN floor(extract(epoch FROM date_trunc(''hour'', $3) - date_trunc(''hour'', $2)) / 3600)::int "
    "WHEN ''n'' THEN floor(extract(epoch FROM date_trunc(''minute'', $3) - date_trunc(''minute'', $2)) / 60)::int "
    "WHEN ''s'' THEN floor(extract(epoch FROM $3 - $2))::int "
    "ELSE ($3::date - $2::date) END'",
    "CREATE OR REPLACE FUNCTION jet_datepart(text, timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE lower($1) WHEN ''yyyy'' THEN extract(year FROM $2)::int WHEN ''q'' THEN extract(quarter FROM $2)::int "
    "WHEN ''m'' THEN extract(month FROM $2)::int WHEN ''y'' THEN extract(doy FROM $2)::int "
    "WHEN ''w'' THEN extract(dow FROM $2)::int + 1 WHEN ''ww'' THEN extract(week FROM $2)::int "
    "WHEN ''h'' THEN extract(hour FROM $2)::int WHEN ''n'' THEN extract(minute FROM $2)::int "
    "WHEN ''s'' THEN floor(extract(second FROM $2))::int ELSE extract(day FROM $2)::int END'",
    "CREATE OR REPLACE FUNCTION jet_weekday(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT extract(dow FROM $1)::int + 1'",
    "CREATE OR REPLACE FUNCTION jet_weekday(timestamp, double precision) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT ((extract(dow FROM $1)::int - $2::int + 8) % 7) + 1'",
    "CREATE OR REPLACE FUNCTION jet_str(double precision) RETURNS text LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CASE WHEN $1 >= 0 THEN '' '' ELSE '''' END || $1::text'",
    "CREATE OR REPLACE FUNCTION jet_cbool(double precision) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CASE WHEN $1 <> 0 THEN -1 ELSE 0 END'",
    "CREATE OR REPLACE FUNCTION jet_datevalue(timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS 'SELECT date_trunc(''day'', $1)'",
    "CREATE OR REPLACE FUNCTION jet_cdate(timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS 'SELECT $1'",
    // a text read day first, as the run time reads a date (dd/mm/yyyy [hh:nn[:ss]]), or in the stored form
    "CREATE OR REPLACE FUNCTION jet_cdate(text) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN trim($1) ~ ''^\\d{4}-\\d{1,2}-\\d{1,2}'' THEN trim($1)::timestamp(0) "
    "ELSE to_timestamp(trim($1), ''DD/MM/YYYY HH24:MI:SS'')::timestamp(0) END'",
    "CREATE OR REPLACE FUNCTION jet_datevalue(text) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS 'SELECT date_trunc(''day'', jet_cdate($1))'",
    "CREATE OR REPLACE FUNCTION jet_isdate(text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN trim($1) ~ ''^(\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{2,4}|\\d{4}-\\d{1,2}-\\d{1,2})( .*)?$'' THEN -1 ELSE 0 END'",
    "CREATE OR REPLACE FUNCTION jet_isdate(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT -1'",
    // Format of a date with the run time's mask letters, and of a number with zeros or #
    "CREATE OR REPLACE FUNCTION jet_format(timestamp, text) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "'SELECT to_char($1, replace(replace(replace(replace(replace(replace(replace($2, ''yyyy'', ''YYYY''), ''yy'', ''YY''), "
    "''dd'', ''DD''), ''hh'', ''HH24''), ''nn'', ''MI''), ''ss'', ''SS''), ''mm'', ''MM''))'",
    "CREATE OR REPLACE FUNCTION jet_format(double precision, text) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "'SELECT CASE WHEN $2 ~ ''^[0#]+$'' THEN trim(to_char($1, ''FM'' || replace($2, ''#'', ''9''))) ELSE $1::text END'",
    "CREATE OR REPLACE FUNCTION jet_format(text, text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1'",
    "CREATE OR REPLACE FUNCTION jet_format(timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT jet_datetext($1)'",
    "CREATE OR REPLACE FUNCTION jet_format(double precision) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1::text'",
    "CREATE OR REPLACE FUNCTION jet_format(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1'",
    // LIKE with a pattern made at run time: the pattern of either dialect as a regular
    // expression (dialect 0: * ? # [!..]; 1: % _ [^..]), matched on small letters
    "CREATE OR REPLACE FUNCTION jet_like(text, text, integer) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$ "
    "DECLARE r text COLLATE \"C\" := '^'; c text COLLATE \"C\"; i integer := 1; n integer := length($2); inset boolean := false; "
    "BEGIN IF $1 IS NULL OR $2 IS NULL THEN RETURN NULL; END IF; "
    "WHILE i <= n LOOP c := substr($2, i, 1); "
    "IF inset THEN IF c = ']' THEN inset := false; r := r || ']'; ELSIF c = '\\' THEN r := r || '\\\\'; ELSE r := r || c; END IF; "
    "ELSIF c = '[' THEN inset := true; r := r || '['; "
    "IF substr($2, i + 1, 1) = (CASE WHEN $3 = 0 THEN '!' ELSE '^' END) THEN r := r || '^'; i := i + 1; END IF; "
    "ELSIF ($3 = 0 AND c = '*') OR ($3 = 1 AND c = '%') THEN r := r || '.*'; "
    "ELSIF ($3 = 0 AND c = '?') OR ($3 = 1 AND c = '_') THEN r := r || '.'; "
    "ELSIF $3 = 0 AND c = '#' THEN r := r || '[0-9]'; "
    "ELSIF c ~ '[\\\\.^$|?*+(){}\\[\\]]' THEN r := r || '\\' || c; "
    "ELSE r := r || c; END IF; i := i + 1; END LOOP; "
    "RETURN CASE WHEN lower($1 COLLATE velmo_minuscole) ~ lower((r || '$') COLLATE velmo_minuscole) THEN -1 ELSE 0 END; END $$",
    "CREATE OR REPLACE FUNCTION jet_dateserial(double precision, double precision, double precision) RETURNS timestamp(0) "
    "LANGUAGE sql IMMUTABLE AS 'SELECT (make_date($1::int, 1, 1) + make_interval(months => $2::int - 1, days => $3::int - 1))::timestamp(0)'",
};

// The server's type for a declaration of the file schema.
QString serverType(const QString& declared, bool identity)
{
    // BY DEFAULT, unlike ALWAYS, lets an INSERT bring its own value for the column, which copyRows
    // needs because it writes the identities the file already holds. Such rows do not move the
    // sequence behind the column, so loadServerScript resets it at the end: after copied rows 1 to
    // 7 the next value is 8, and an empty table starts at 1.
    if (identity)
        return QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY");
    const detail::TypeInfo t = detail::typeFromDeclaration(declared);
    // A declaration that typeFromDeclaration does not recognise becomes plain text with the
    // database's own collation, unlike the known text kinds of the default branch below, which get
    // the case-ignoring order.
    if (!t.type)
        return QStringLiteral("text");
    switch (*t.type) {
    // PostgreSQL has no one-byte integer, so a Byte goes in two bytes. A Boolean is kept as a
    // number as well, in line with the jet_ functions, whose tests answer -1 and 0 rather than
    // true and false.
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer: return QStringLiteral("smallint");
    case FieldType::Long: return QStringLiteral("integer");
    case FieldType::BigInt: return QStringLiteral("bigint");
    // Exact decimal with four places, so amounts are not rounded as they would be in a binary
    // floating type.
    case FieldType::Currency: return QStringLiteral("numeric(19,4)");
    case FieldType::Single: return QStringLiteral("real");
    case FieldType::Double: return QStringLiteral("double precision");
    case FieldType::Decimal: return QStringLiteral("numeric");
    // Whole seconds, the same precision as jet_now() and the date functions; a fraction written
    // into the column is rounded by the server.
    case FieldType::Date: return QStringLiteral("timestamp(0)");
    case FieldType::Binary:
    case FieldType::LongBinary: return QStringLiteral("bytea");
    // The collation is named in the column's type, so it must exist before the first CREATE TABLE
    // runs. That is why loadServerScript goes through kSetup before it touches the script's
    // statements.
    default: return QStringLiteral("text COLLATE velmo_italiano");
    }
}

// The script's statements, split at the semicolons outside literals and comments;
// comments removed.
QStringList statementsOf(const QString& script)
{
    // One pass over the text, with the statement being read gathered in current. Comments, quoted
    // text and semicolons are handled by their own branches, each of which moves i itself and then
    // continues; any other character is simply appended.
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = script.at(i);
        // Runs to the end of the line, where the loop's own ++i steps over the newline. The
        // newline is put back by hand, otherwise the last word before the comment and the first
        // word of the next line would join: "a--x", newline, "b" must not become "ab".
        if (ch == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // Quoted text and bracketed names are copied whole, so a semicolon or two dashes inside
        // them have no effect. A doubled quote needs no case of its own: 'l''atto' is read as 'l'
        // followed at once by 'atto', and the copied text is the same. Without a closing mark the
        // rest of the script is taken.
        if (ch == u'\'' || ch == u'"' || ch == u'[') {
            const QChar close = ch == u'[' ? QChar(u']') : ch;
            qsizetype j = i + 1;
            while (j < n && script.at(j) != close)
                ++j;
            current += script.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (ch == u';') {
            // a trigger's body keeps its statements up to its END
            static const QRegularExpression trigger(QStringLiteral("^CREATE\\s+(TEMP\\w*\\s+)?TRIGGER\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression end(QStringLiteral("\\bEND$"), QRegularExpression::CaseInsensitiveOption);
            // For "CREATE TRIGGER ... BEGIN INSERT ...; END;" the text before the first semicolon
            // does not end in END, so the semicolon is kept and reading goes on; before the second
            // it does, and the statement is cut there. The trim matters because the end pattern is
            // anchored to the last character.
            const QString sofar = current.trimmed();
            if (trigger.match(sofar).hasMatch() && !end.match(sofar).hasMatch()) {
                current += ch;
                continue;
            }
            // Two semicolons in a row, or one after nothing but a comment, give no statement. The
            // semicolon itself is not part of what is returned, and patterns anchored with $ in
            // the functions below count on that.
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    // A last statement without a semicolon still counts. createTrigger also passes the inside of a
    // trigger body through here, where the closing semicolon may be absent.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// Splits a list at the commas outside parentheses.
QStringList splitTop(const QString& list)
{
    // Depth counts the open parentheses, so "p DECIMAL(10,2), n TEXT" gives two parts: the comma
    // between 10 and 2 is met at depth 1 and stays in the text.
    QStringList parts;
    int depth = 0;
    QString cur;
    for (QChar ch : list) {
        if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        if (ch == u',' && depth == 0) {
            parts << cur.trimmed();
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // An empty piece after the last comma is dropped, while an empty piece between two commas is
    // kept as an empty string. An empty list therefore gives no parts.
    if (!cur.trimmed().isEmpty())
        parts << cur.trimmed();
    return parts;
}

// Takes off one pair of brackets or double quotes when both ends match, and the blanks outside
// them. A bare name comes back trimmed and otherwise as it was, so callers may pass either
// spelling. The result is a plain name and must go through sql::serverIdentifier before it is put
// in a statement.
QString unbracket(QString name)
{
    name = name.trimmed();
    if ((name.startsWith(u'[') && name.endsWith(u']')) || (name.startsWith(u'"') && name.endsWith(u'"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// Turns the column list of a key or of an UPDATE OF into server names. The first word of each part
// is taken as the name, so whatever follows it, such as a sort direction, is left out.
QString nameList(const QString& list)
{
    QStringList names;
    for (const QString& part : splitTop(list)) {
        QString name = part.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        names << sql::serverIdentifier(unbracket(name));
    }
    return names.join(QStringLiteral(", "));
}

// What createTable answers. The declarations are the rows meant for velmo_colonne, which keeps the
// file's types after the server's have replaced them in sql. They are empty when the statement was
// not taken apart.
struct Converted {
    QString sql;
    std::vector<std::array<QString, 4>> declarations; // table, column spelled, table spelled, declaration
};

// CREATE TABLE of the file schema as the server's.
Converted createTable(const QString& statement)
{
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?([\\w\\[\\]\"]+)\\s*\\((.*)\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Group 1 is the optional IF NOT EXISTS, group 2 the table's name, group 3 everything between
    // the first parenthesis and the last one, since the match is greedy and anchored at the end.
    // Parentheses of types and defaults inside the list stay in group 3.
    const auto m = head.match(statement);
    // A statement of another form goes back unchanged and without declarations, so the caller
    // sends it to the server as written and records no column for it.
    if (!m.hasMatch())
        return {statement, {}};
    const QString table = unbracket(m.captured(2));
    Converted out;
    QStringList defs;
    static const QRegularExpression constraint(QStringLiteral("^(PRIMARY\\s+KEY|UNIQUE|CONSTRAINT|FOREIGN\\s+KEY|CHECK)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : splitTop(m.captured(3))) {
        // A part that starts with one of these words describes the table, not a column, and must
        // not reach the column code below, which would take PRIMARY or UNIQUE for a column name
        // and record it in velmo_colonne.
        if (constraint.match(part).hasMatch()) {
            // For "PRIMARY KEY (anno, [numero])" the words before the parenthesis are kept and the
            // two names inside are rewritten by nameList, so that they agree with the column
            // definitions. A CHECK written at table level is left out, since it holds an
            // expression and not a list of names.
            const int open = part.indexOf(u'(');
            const int close = part.lastIndexOf(u')');
            if (open > 0 && close > open && !part.startsWith(QLatin1String("CHECK"), Qt::CaseInsensitive))
                defs << part.left(open).trimmed() + QStringLiteral(" (") + nameList(part.mid(open + 1, close - open - 1)) + u')';
            continue;
        }
        const QString column = unbracket(part.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
        // The rest is what follows the name, which for a quoted name begins with the closing mark:
        // "[Nome] TEXT(50)" gives column Nome and a rest of "] TEXT(50)". The next step takes that
        // mark off, or it would become part of the declared type.
        QString rest = part.mid(part.indexOf(column) + column.size()).trimmed();
        if (rest.startsWith(u']') || rest.startsWith(u'"'))
            rest = rest.mid(1).trimmed();
        // the declared type: the words before the first constraint word
        static const QRegularExpression typeEnd(QStringLiteral("\\b(COLLATE|NOT|NULL|PRIMARY|UNIQUE|DEFAULT|REFERENCES|CHECK|AUTOINCREMENT)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // "TEXT(50) COLLATE NOCASE NOT NULL" is cut at COLLATE: the declared type is "TEXT(50)"
        // and the constraints begin as "COLLATE NOCASE NOT NULL". With none of the words present
        // the whole rest is the type and there are no constraints.
        const auto te = typeEnd.match(rest);
        const QString declared = (te.hasMatch() ? rest.left(te.capturedStart()) : rest).trimmed();
        QString constraints = te.hasMatch() ? rest.mid(te.capturedStart()) : QString();
        static const QRegularExpression collate(QStringLiteral("COLLATE\\s+\\w+"), QRegularExpression::CaseInsensitiveOption);
        // The collations named in the script are SQLite's and unknown to the server; the type
        // chosen by serverType brings its own. In the example above only NOT NULL is left.
        constraints.remove(collate);
        // In SQLite a column declared exactly INTEGER PRIMARY KEY stands for the row number and
        // fills itself when no value is given. The identity column does the same on the server.
        // The type must be that very word: INT PRIMARY KEY is an ordinary key in SQLite, and so it
        // is here.
        const bool identity = constraints.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)
            && declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        static const QRegularExpression autoinc(QStringLiteral("\\bAUTOINCREMENT\\b"), QRegularExpression::CaseInsensitiveOption);
        // PostgreSQL has no AUTOINCREMENT; the identity clause does its work. "ID INTEGER PRIMARY
        // KEY AUTOINCREMENT" ends as the name, then "integer GENERATED BY DEFAULT AS IDENTITY",
        // then "PRIMARY KEY".
        constraints.remove(autoinc);
        // The remaining constraints, defaults included, are passed on as written, with runs of
        // blanks and line breaks reduced to one space.
        defs << sql::serverIdentifier(column) + u' ' + serverType(declared, identity) + u' ' + constraints.simplified();
        // The table is given twice, in small letters for the key of velmo_colonne and as the
        // script spells it. The column is given as spelled, and the caller makes the small-letter
        // form. A column without a type is recorded as TEXT, so the declaration is not empty.
        out.declarations.push_back({table.toLower(), column, table, declared.isEmpty() ? QStringLiteral("TEXT") : declared});
    }
    // IF NOT EXISTS is repeated only where the script has it. Without it, loading the same script
    // again on a schema that holds the table is refused by the server.
    out.sql = QStringLiteral("CREATE TABLE ") + (m.captured(1).isEmpty() ? QString() : QStringLiteral("IF NOT EXISTS "))
        + sql::serverIdentifier(table) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')';
    return out;
}

// Rebuilds a CREATE INDEX with the server's names, so that it finds the tables and columns
// createTable made. A statement the pattern does not match is handed back as it is.
QString createIndex(const QString& statement)
{
    static const QRegularExpression re(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?([\\w\\[\\]\"]+)\\s+ON\\s+([\\w\\[\\]\"]+)\\s*\\((.*)\\)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(statement);
    if (!m.hasMatch())
        return statement;
    QStringList cols;
    for (const QString& part : splitTop(m.captured(5))) {
        const QString name = unbracket(part.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
        const bool desc = part.contains(QLatin1String("DESC"), Qt::CaseInsensitive);
        // Besides the name only the direction is carried over. A collation written after the
        // column is dropped, and the index then takes the collation of the column itself, which is
        // the one that comparisons on that column use.
        cols << sql::serverIdentifier(name) + (desc ? QStringLiteral(" DESC") : QString());
    }
    // Group 1 holds UNIQUE together with the blank after it, or nothing, so it fits between the
    // two words without further spacing.
    return QStringLiteral("CREATE ") + m.captured(1) + QStringLiteral("INDEX ") + sql::serverIdentifier(unbracket(m.captured(3)))
        + QStringLiteral(" ON ") + sql::serverIdentifier(unbracket(m.captured(4))) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
}

// One statement of a trigger's body as the server's: names quoted as the tables' are,
// NEW./OLD. kept as the row's record, the file's clock forms as the server's clock.
QString triggerStatement(QString statement)
{
    // Three spellings with which a trigger in the file stamps the current time. The blanks between
    // the parts may vary, but the format text must be exactly this one to be recognised.
    static const QRegularExpression clock(
        QStringLiteral("strftime\\s*\\(\\s*'%Y-%m-%d %H:%M:%S'\\s*,\\s*'now'\\s*,\\s*'localtime'\\s*\\)"
                       "|datetime\\s*\\(\\s*'now'\\s*,\\s*'localtime'\\s*\\)|\\bCURRENT_TIMESTAMP\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Has to come before the scan below, which would otherwise take strftime and datetime for
    // column names. The jet_now put in their place passes the scan because JET_NOW is among the
    // kept words.
    statement.replace(clock, QStringLiteral("jet_now()"));
    // The bare words left as they are. Any other bare word is treated as a table or column name,
    // so a trigger body that uses a further keyword or function needs that word added here, in
    // capitals, since the test is made on the word in capitals.
    static const QSet<QString> words{
        QStringLiteral("INSERT"), QStringLiteral("INTO"), QStringLiteral("VALUES"), QStringLiteral("SELECT"),
        QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("UPDATE"), QStringLiteral("SET"),
        QStringLiteral("DELETE"), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
        QStringLiteral("NULL"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("NEW"),
        QStringLiteral("OLD"), QStringLiteral("JET_NOW"), QStringLiteral("COALESCE"), QStringLiteral("AS")};
    QString out;
    const qsizetype n = statement.size();
    // The loop has no step of its own: each branch sets i to the first character it has not yet
    // copied.
    for (qsizetype i = 0; i < n;) {
        const QChar ch = statement.at(i);
        if (ch == u'\'') {
            qsizetype j = i + 1;
            // A doubled quote does not end the literal. On the first quote of a pair the condition
            // moves j to the second, and the body then moves it past, so 'l''atto' is copied in
            // one piece and no word inside it is rewritten as a name.
            while (j < n && (statement.at(j) != u'\'' || (j + 1 < n && statement.at(j + 1) == u'\'' && ++j)))
                ++j;
            out += statement.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (ch.isLetter() || ch == u'_' || ch == u'[' || ch == u'"') {
            qsizetype j = i;
            QString word;
            if (ch == u'[' || ch == u'"') {
                const QChar close = ch == u'[' ? QChar(u']') : ch;
                j = statement.indexOf(close, i + 1);
                if (j < 0)
                    j = n - 1;
                word = statement.mid(i + 1, j - i - 1);
                // Moves past the closing mark, so that i resumes after it and the mark is not
                // copied as loose text.
                ++j;
            } else {
                while (j < n && (statement.at(j).isLetterOrNumber() || statement.at(j) == u'_'))
                    ++j;
                word = statement.mid(i, j - i);
            }
            // A word in brackets or double quotes is a name even when it is spelled like a
            // keyword: [Set] is rewritten as a column, while a bare SET is kept.
            const bool quoted = ch == u'[' || ch == u'"';
            if (!quoted && words.contains(word.toUpper()))
                out += word;
            else
                out += sql::serverIdentifier(word);
            i = j;
            continue;
        }
        // Blanks, operators, digits and dots go through unchanged. In NEW.[Stato] the word NEW is
        // kept, the dot is copied here, and Stato is rewritten as a name, which leaves a valid
        // reference to the field of the row.
        out += ch;
        ++i;
    }
    return out;
}

// CREATE TRIGGER of the file schema as the server's: a PL/pgSQL function of the body and
// the trigger calling it for each row. Nothing when the statement is no trigger.
QStringList createTrigger(const QString& statement)
{
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+TRIGGER\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w\\[\\]\"]+)\\s+(BEFORE|AFTER)\\s+"
                       "(INSERT|DELETE|UPDATE(?:\\s+OF\\s+[\\w\\s,\\[\\]\"]+?)?)\\s+ON\\s+([\\w\\[\\]\"]+)\\s+"
                       "(?:FOR\\s+EACH\\s+ROW\\s+)?(?:WHEN\\s+(.*?)\\s+)?BEGIN\\s+(.*)\\bEND$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Group 1 is the name, 2 the moment, 3 the event with its columns if it has them, 4 the table,
    // 5 the condition and 6 the body. The pattern expects a statement as statementsOf leaves it:
    // no comments, and END as the last word with no semicolon after it.
    const auto m = re.match(statement);
    // The empty list is the sign of a trigger not understood; loadServerScript stops the load on
    // it.
    if (!m.hasMatch())
        return {};
    const QString name = unbracket(m.captured(1)).toLower();
    const bool before = m.captured(2).compare(QLatin1String("BEFORE"), Qt::CaseInsensitive) == 0;
    // With the blanks reduced to single spaces the search for " OF " below finds the column list
    // even when the script breaks the line there.
    QString event = m.captured(3).simplified();
    // UPDATE alone has six letters, so a longer text carries a list of columns. For "UPDATE OF
    // [Stato], Data" the four characters of " OF " are skipped and the rest goes to nameList.
    if (event.size() > 6 && event.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive))
        event = QStringLiteral("UPDATE OF ") + nameList(event.mid(event.indexOf(QLatin1String(" OF "), 0, Qt::CaseInsensitive) + 4));
    const bool deleting = event.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
    QString body;
    // The body has already lost its BEGIN and END, so here statementsOf cuts at each semicolon
    // outside quotes. Every statement is rewritten by itself and gets its semicolon back, as
    // PL/pgSQL requires.
    for (const QString& s : statementsOf(m.captured(6)))
        body += triggerStatement(s) + QStringLiteral("; ");
    // The function takes its name from the trigger's, so the two must be changed together: loading
    // a trigger again replaces both under the same names.
    const QString function = sql::serverIdentifier(name + QStringLiteral("_fn"));
    // What a row trigger returns matters before the change: NULL would make the server skip the
    // row without an error. NEW lets an insert or update go on, and a deletion needs OLD because
    // it has no NEW. After the change the value is ignored, so NULL will do.
    const QString result = before ? (deleting ? QStringLiteral("OLD") : QStringLiteral("NEW")) : QStringLiteral("NULL");
    // The function comes first because the trigger names it, and callers must run the two in this
    // order. Dollar quoting lets the literals of the body stand without doubling their quotes. The
    // texts are given to a single arg call, so a percent sign followed by a digit inside the body
    // is not taken for a place to fill.
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $velmo$ BEGIN %2RETURN %3; END $velmo$")
                .arg(function, body, result),
            QStringLiteral("CREATE OR REPLACE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW %5EXECUTE FUNCTION %6()")
                .arg(sql::serverIdentifier(name), before ? QStringLiteral("BEFORE") : QStringLiteral("AFTER"), event,
                     sql::serverIdentifier(unbracket(m.captured(4))),
                     m.captured(5).isEmpty() ? QString() : QStringLiteral("WHEN (") + triggerStatement(m.captured(5)) + QStringLiteral(") "),
                     function)};
}

} // namespace serverschema

namespace serverschema {

// Runs the whole script on a new file in `folder`, as it builds a file database; answers
// the file, or nothing when the script does not run there on its own (it adds to tables
// it does not create).
QString onAFile(const QTemporaryDir& folder, const QString& script)
{
    // The file lives in the caller's temporary folder and goes away with it, so the caller must
    // keep the folder until copyRows has finished.
    const QString path = folder.filePath(QStringLiteral("copia.db"));
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same. Closing a null one does nothing.
        sqlite3_close(file);
        return {};
    }
    // Done on this connection before the script runs, so that its statements find the functions
    // registered here.
    sql::registerFunctions(file);
    // Execution stops at the first statement that fails, and what ran before it may remain in the
    // file. Such a half-made file is not used: the empty answer tells loadServerScript to run the
    // script's statements on the server instead.
    const int rc = sqlite3_exec(file, script.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(file);
    return rc == SQLITE_OK ? path : QString();
}

// Copies every row of the file's tables into the server's tables of the same names, the
// values read and written through the engine as the program reads and writes them.
void copyRows(const WorkspacePtr& ws, const QString& path, const DatabasePtr& to)
{
    // The file is opened in the same workspace as the server's database, and both are reached
    // through the engine. That is what turns a value of the file into the engine's Variant and
    // then into the server's type.
    DatabasePtr from = ws->openDatabase(path, false, true);
    QStringList tables;
    {
        // a virtual table (the subject's word index) and its shadow tables are the file's own
        auto list = from->openRecordset(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"),
                                        RecordsetType::Snapshot);
        QStringList virtuali;
        for (; !list->eof(); list->moveNext()) {
            // The names that begin with sqlite, such as sqlite_sequence, are already left out by
            // the query, since SQLite keeps those tables for itself.
            const QString name = list->fields(0).value().toString();
            if (list->fields(1).value().toString().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
                virtuali << name;
            else
                tables << name;
        }
        // Shadow tables carry the name of their virtual table and an underscore: for one called
        // indice, a table indice_data is dropped from the list. It is done after the whole list is
        // read, so the order of the names does not matter. An ordinary table named in this way
        // would be left out too.
        for (const QString& v : virtuali)
            tables.removeIf([&](const QString& t) { return t.startsWith(v + u'_', Qt::CaseInsensitive); });
    }
    // One transaction holds the rows of all the tables. If a write throws, commitTrans is not
    // reached.
    ws->beginTrans();
    for (const QString& table : tables) {
        auto rows = from->openRecordset(table, RecordsetType::Snapshot);
        // An empty table needs no INSERT; the table itself was already made on the server by
        // loadServerScript.
        if (rows->eof())
            continue;
        QStringList columns, marks;
        // Name and mark are added in the same step, so their numbers agree. For a table t with
        // columns a and b the statement becomes INSERT INTO [t] ([a],[b]) VALUES (?,?), still in
        // the program's dialect with brackets, for execute to translate.
        for (int i = 0; i < rows->fieldCount(); ++i)
            columns << u'[' + rows->fields(i).name() + u']', marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
        for (; !rows->eof(); rows->moveNext()) {
            // Values follow the order of the fields, the same in which the columns were listed
            // above. Identity columns are among them, so references between rows stay as they were
            // in the file.
            std::vector<Variant> values;
            for (int i = 0; i < rows->fieldCount(); ++i)
                values.push_back(rows->fields(i).value());
            to->execute(insert, values);
        }
    }
    ws->commitTrans();
    from->close();
}

} // namespace serverschema

// Loads a script into the schema that the connection opens. The order matters: setup, then tables,
// indexes and views, then rows, then triggers, then the word indexes and the identity counters,
// which need the rows in place. No transaction is opened around the whole; only copyRows opens one
// for the rows.
void loadServerScript(const QString& connection, const QString& script)
{
    using namespace serverschema;
    auto ws = Engine::instance().createWorkspace(QStringLiteral("velmo-schema"), QStringLiteral("admin"), QString());
    DatabasePtr db = ws->openDatabase(connection);
    // Two ways lead to the server from here: pgExec on this connection sends text that is already
    // the server's, while db->execute takes a statement of the script and translates it. Text
    // converted by the functions above must go by the first.
    detail::Connection& c = *db->c_;
    // The rows are made by the script on a file first (its statements are SQLite's, the
    // same that build the demo files), then copied; a script that only adds to what the
    // server has already runs statement by statement through the translator.
    const QTemporaryDir folder;
    // An empty path, whether the temporary folder could not be made or the script failed on the
    // file, chooses the second way of loading. The same test further on decides when triggers are
    // made, whether other statements run, and whether rows are copied.
    const QString file = folder.isValid() ? onAFile(folder, script) : QString();
    // Loading is not a clerk's wait: the caller's short lock wait would fail it whenever
    // another session holds a catalog lock for a moment.
    detail::pgExec(c, "SET lock_timeout = '5min'", {}, detail::Phase::Execute);
    // The order of the list counts, as the server checks the body of an SQL function when it is
    // created: the collations stand before jet_ucase, jet_now before jet_date, jet_datetext before
    // the jet_format that calls it. The statements use IF NOT EXISTS or OR REPLACE, so they can
    // run again on a schema that already has them.
    for (const char* setup : kSetup)
        detail::pgExec(c, QByteArray(setup), {}, detail::Phase::Execute);
    // Statements that concern the file alone: its settings, its statistics, and the transaction
    // the script wraps around itself. The words count only at the start of a statement, so the
    // BEGIN of a trigger is not caught, while sqlite_stat counts anywhere in it.
    static const QRegularExpression skipped(QStringLiteral("^(PRAGMA|ANALYZE|BEGIN|COMMIT|END|VACUUM)\\b|sqlite_stat"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression view(QStringLiteral("^CREATE\\s+VIEW\\s+([\\w\\[\\]\"]+)\\s+AS\\s+(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression addColumn(QStringLiteral("^ALTER\\s+TABLE\\s+([\\w\\[\\]\"]+)\\s+ADD\\s+(?:COLUMN\\s+)?(.*)$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // triggers of a script whose rows are copied come after the rows: the copied rows
    // already hold what the file's triggers wrote for them
    QStringList triggers;
    for (const QString& statement : statementsOf(script)) {
        if (skipped.match(statement).hasMatch())
            continue;
        if (statement.contains(QRegularExpression(QStringLiteral("^CREATE\\s+TRIGGER\\b"), QRegularExpression::CaseInsensitiveOption))) {
            const QStringList made = createTrigger(statement);
            // Leaving the trigger out silently would give a schema that no longer writes what the
            // file's does, so the load stops and shows the first 80 characters of the statement.
            if (made.isEmpty())
                throw RuntimeError(errnum::Reserved, QStringLiteral("Trigger not understood for the server: ") + statement.left(80),
                                   QStringLiteral("velmo.jet"));
            if (!file.isEmpty()) {
                // Function and trigger are appended together, so the later run over the list still
                // meets each function before the trigger that calls it.
                triggers += made;
            } else {
                for (const QString& t : made)
                    detail::pgExec(c, t.toUtf8(), {}, detail::Phase::Execute);
            }
            continue;
        }
        if (statement.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
            const Converted t = createTable(statement);
            detail::pgExec(c, t.sql.toUtf8(), {}, detail::Phase::Execute);
            // One row for each column, keyed by table and column in small letters, with the
            // spelled names and the file's declaration beside them. ON CONFLICT keeps the row
            // already there, so loading again does not replace an earlier declaration.
            for (const auto& d : t.declarations) {
                detail::pgExec(c,
                               "INSERT INTO velmo_colonne VALUES ($1, $2, $3, $4, $5) ON CONFLICT (tabella, colonna) DO NOTHING",
                               {detail::PgParam{d[0].toUtf8()}, detail::PgParam{d[1].toLower().toUtf8()}, detail::PgParam{d[2].toUtf8()},
                                detail::PgParam{d[1].toUtf8()}, detail::PgParam{d[3].toUtf8()}},
                               detail::Phase::Execute);
            }
        } else if (const auto a = addColumn.match(statement); a.hasMatch()) {
            const QString table = unbracket(a.captured(1));
            // The added column is put into a made-up table x so that createTable can convert it by
            // the same rules as any other. "Note TEXT(20) NOT NULL" becomes "CREATE TABLE x (Note
            // TEXT(20) NOT NULL)".
            const Converted t = createTable(QStringLiteral("CREATE TABLE x (") + a.captured(2) + u')');
            // Takes back what stands between the first parenthesis, the one after x, and the last.
            // Parentheses within the definition, as in numeric(19,4), are left alone.
            const QString definition = t.sql.mid(t.sql.indexOf(u'(') + 1).chopped(1);
            detail::pgExec(c, (QStringLiteral("ALTER TABLE ") + sql::serverIdentifier(table) + QStringLiteral(" ADD COLUMN IF NOT EXISTS ")
                               + definition).toUtf8(), {}, detail::Phase::Execute);
            // The declarations made here carry x as their table, so the first and third values
            // come from the real name read from the ALTER statement.
            for (const auto& d : t.declarations)
                detail::pgExec(c, "INSERT INTO velmo_colonne VALUES ($1, $2, $3, $4, $5) ON CONFLICT (tabella, colonna) DO NOTHING",
                               {detail::PgParam{table.toLower().toUtf8()}, detail::PgParam{d[1].toLower().toUtf8()},
                                detail::PgParam{table.toUtf8()}, detail::PgParam{d[1].toUtf8()}, detail::PgParam{d[3].toUtf8()}},
                               detail::Phase::Execute);
        } else if (statement.contains(QRegularExpression(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX"), QRegularExpression::CaseInsensitiveOption))) {
            detail::pgExec(c, createIndex(statement).toUtf8(), {}, detail::Phase::Execute);
        } else if (const auto m = view.match(statement); m.hasMatch()) {
            // The tables and columns made by the statements before this one must be known before
            // the view's query is translated, so the schema is read again for each view.
            c.loadSchema();
            const auto t = c.translate(m.captured(2));
            detail::pgExec(c, (QStringLiteral("CREATE VIEW ") + sql::serverIdentifier(unbracket(m.captured(1))) + QStringLiteral(" AS ") + t->sql).toUtf8(),
                           {}, detail::Phase::Execute);
            // each column of the view takes the spelling and declaration of the column it reads
            const QString name = unbracket(m.captured(1));
            // LIMIT 0 brings no rows but still describes the columns, and with them the table and
            // column each is read from.
            const detail::PgResult shape = detail::pgExec(c, (QStringLiteral("SELECT * FROM (") + t->sql + QStringLiteral(") AS v LIMIT 0")).toUtf8(),
                                                          {}, detail::Phase::Read);
            for (int i = 0; i < shape.columns(); ++i) {
                // The origin is the table's object id and the column's number there, counted from
                // 1. A computed column has 0 for both.
                const unsigned table = pq().PQftable(shape.get(), i);
                const int column = pq().PQftablecol(shape.get(), i);
                // The translator's spelling comes first; the server's own column name is used for
                // columns beyond the translator's list.
                const QString spelled = i < t->names.size() ? t->names[i] : QString::fromUtf8(pq().PQfname(shape.get(), i));
                // The inner query finds the recorded declaration of the column that the view
                // reads, by the origin in $3 and $4. With an origin of 0 it finds nothing, and
                // format_type gives the server's own type instead. The outer query picks the
                // view's column by its position, where i + 1 is needed because attnum counts from
                // 1.
                detail::pgExec(c,
                               "INSERT INTO velmo_colonne SELECT lower($1), a.attname, $1, $2, "
                               "coalesce((SELECT d.dichiarazione FROM velmo_colonne d JOIN pg_class s ON s.relname = d.tabella "
                               "JOIN pg_attribute o ON o.attrelid = s.oid AND o.attname = d.colonna "
                               "WHERE s.oid = $3::oid AND o.attnum = $4), format_type(a.atttypid, a.atttypmod)) FROM pg_attribute a "
                               "WHERE a.attrelid = (quote_ident(current_schema()) || '.' || quote_ident(lower($1)))::regclass "
                               "AND a.attnum = $5 ON CONFLICT DO NOTHING",
                               {detail::PgParam{name.toUtf8()}, detail::PgParam{spelled.toUtf8()},
                                detail::PgParam{QByteArray::number(table)}, detail::PgParam{QByteArray::number(column)},
                                detail::PgParam{QByteArray::number(i + 1)}},
                               detail::Phase::Execute);
            }
        } else if (file.isEmpty()) {
            // With no file the script's other statements, such as INSERT or UPDATE, run here in
            // their order. When there is a file they are passed over, because their effect is
            // already in the rows that copyRows brings; running them as well would write those
            // rows twice.
            db->execute(statement);
        }
    }
    if (!file.isEmpty())
        copyRows(ws, file, db);
    // The list is empty when there was no file, as the triggers were then made in their place in
    // the script and fire for the rows written after them.
    for (const QString& t : triggers)
        detail::pgExec(c, t.toUtf8(), {}, detail::Phase::Execute);
    // The word indexes of the subject and of the correspondent's name: trigrams of the
    // small letters that a translated LIKE compares, so "contains these words" reads the
    // index instead of the whole register or address book.
    // The extension is the database's, made once in a schema of its own.
    detail::pgExec(c, "DO $$ BEGIN IF to_regclass('tab_protocollo') IS NULL THEN RETURN; END IF; "
                      "IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN "
                      "PERFORM pg_advisory_xact_lock(1447, 1); "
                      "IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN "
                      "CREATE SCHEMA IF NOT EXISTS velmo_trgm; CREATE EXTENSION pg_trgm SCHEMA velmo_trgm; END IF; END IF; "
                      "EXECUTE format('CREATE INDEX IF NOT EXISTS ixt_protocollo_oggetto ON tab_protocollo USING gin "
                      "(lower((tab_oggetto)::text COLLATE velmo_minuscole) %s.gin_trgm_ops)', "
                      "(SELECT extnamespace::regnamespace::text FROM pg_extension WHERE extname = 'pg_trgm')); "
                      "IF to_regclass('tab_rubrica') IS NOT NULL THEN "
                      "EXECUTE format('CREATE INDEX IF NOT EXISTS ixt_rubrica_denominazione ON tab_rubrica USING gin "
                      "(lower((tab_denominazione)::text COLLATE velmo_minuscole) %s.gin_trgm_ops)', "
                      "(SELECT extnamespace::regnamespace::text FROM pg_extension WHERE extname = 'pg_trgm')); END IF; END $$",
                   {}, detail::Phase::Execute);
    // Every change of a schema in the database is told to the connections listening
    // (an event trigger, made once by a superuser), so that they ask their schema's version
    // only after one instead of before each statement.
    detail::pgExec(c, "DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'velmo_schema_cambiato') "
                      "OR NOT (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN RETURN; END IF; "
                      "PERFORM pg_advisory_xact_lock(1447, 2); "
                      "IF EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'velmo_schema_cambiato') THEN RETURN; END IF; "
                      "CREATE SCHEMA IF NOT EXISTS velmo_sistema; GRANT USAGE ON SCHEMA velmo_sistema TO PUBLIC; "
                      "CREATE OR REPLACE FUNCTION velmo_sistema.schema_cambiato() RETURNS event_trigger LANGUAGE plpgsql "
                      "AS 'BEGIN PERFORM pg_notify(''velmo_schema'', ''''); END'; "
                      "CREATE EVENT TRIGGER velmo_schema_cambiato ON ddl_command_end "
                      "EXECUTE FUNCTION velmo_sistema.schema_cambiato(); END $$",
                   {}, detail::Phase::Execute);
    // rows written with their own identities: the next identity comes after them
    detail::pgExec(c, "DO $$DECLARE r record; BEGIN FOR r IN SELECT c.relname, a.attname FROM pg_attribute a "
                      "JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = current_schema()::regnamespace "
                      "AND a.attidentity <> '' LOOP EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), "
                      "coalesce((SELECT max(%I) FROM %I), 0) + 1, false)', quote_ident(r.relname), r.attname, r.attname, r.relname); "
                      "END LOOP; END$$",
                   {}, detail::Phase::Execute);
    // Reached only when every step went through; an exception on the way, such as the one for a
    // trigger not understood, leaves the function before this line.
    ws->close();
}

} // namespace velmo::jet
