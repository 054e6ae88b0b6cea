/*
 * Turns a function call in a parsed statement into SQL text for one of two targets, SQLite or the
 * server. Printer::function upper-cases the called name and tries a fixed table first; a match
 * needs only an argument count check and a new name. Calls whose arguments change order, shape or
 * meaning have a branch of their own further down. Arguments are printed recursively through expr,
 * so nested calls come back through the same path. A wrong argument count or an unknown name ends
 * in fail with the position in the source.
 */
#include "printerimpl.h"

#include "datetext.h"

#include "platform/variant/vb.h"

namespace velmo::jet::sql::printing {

// The server's name of a SQLite function the statements call (the registered ones are
// installed on the server under their own names).
QString serverFunction(const QString& name)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("char"), QStringLiteral("chr")},
        {QStringLiteral("unicode"), QStringLiteral("ascii")},
        {QStringLiteral("ifnull"), QStringLiteral("coalesce")},
    };
    // Names not listed come back unchanged, so jet_left or trim pass straight through.
    return names.value(name, name);
}

// Looks up the calls that need nothing but a new name and a count check. The name must already be
// in upper case, since the hash compares exactly; nullptr means the caller has to handle the name
// itself.
const FunctionSpec* plainFunction(const QString& upperName)
{
    static const FunctionSpec specs[] = {
        { "NOW", "jet_now", 0, 0, Kind::Date }, { "GETDATE", "jet_now", 0, 0, Kind::Date },
        { "SYSDATETIME", "jet_now", 0, 0, Kind::Date }, { "DATE", "jet_date", 0, 0, Kind::Date },
        { "TIME", "jet_time", 0, 0, Kind::Date }, { "DATESERIAL", "jet_dateserial", 3, 3, Kind::Date },
        { "YEAR", "jet_year", 1, 1, Kind::Number }, { "MONTH", "jet_month", 1, 1, Kind::Number },
        { "DAY", "jet_day", 1, 1, Kind::Number }, { "HOUR", "jet_hour", 1, 1, Kind::Number },
        { "MINUTE", "jet_minute", 1, 1, Kind::Number }, { "SECOND", "jet_second", 1, 1, Kind::Number },
        { "WEEKDAY", "jet_weekday", 1, 2, Kind::Number }, { "LEFT", "jet_left", 2, 2, Kind::Text },
        { "RIGHT", "jet_right", 2, 2, Kind::Text }, { "MID", "jet_mid", 2, 3, Kind::Text },
        { "SUBSTRING", "jet_mid", 3, 3, Kind::Text }, { "LEN", "length", 1, 1, Kind::Number },
        { "LENGTH", "length", 1, 1, Kind::Number }, { "TRIM", "trim", 1, 1, Kind::Text },
        { "LTRIM", "ltrim", 1, 1, Kind::Text }, { "RTRIM", "rtrim", 1, 1, Kind::Text },
        { "UCASE", "jet_ucase", 1, 1, Kind::Text }, { "UPPER", "jet_ucase", 1, 1, Kind::Text },
        { "LCASE", "jet_lcase", 1, 1, Kind::Text }, { "LOWER", "jet_lcase", 1, 1, Kind::Text },
        { "INSTR", "jet_instr", 2, 4, Kind::Number }, { "REPLACE", "jet_replace", 3, 3, Kind::Text },
        { "SPACE", "jet_space", 1, 1, Kind::Text }, { "STR", "jet_str", 1, 1, Kind::Text },
        { "FORMAT", "jet_format", 1, 2, Kind::Text }, { "VAL", "jet_val", 1, 1, Kind::Number },
        { "CSTR", "jet_cstr", 1, 1, Kind::Text }, { "CINT", "jet_cint", 1, 1, Kind::Number },
        { "CLNG", "jet_clng", 1, 1, Kind::Number }, { "CDBL", "jet_cdbl", 1, 1, Kind::Number },
        { "CSNG", "jet_cdbl", 1, 1, Kind::Number }, { "CCUR", "jet_cdbl", 1, 1, Kind::Number },
        { "CBOOL", "jet_cbool", 1, 1, Kind::Boolean }, { "INT", "jet_int", 1, 1, Kind::Number },
        { "FIX", "jet_fix", 1, 1, Kind::Number }, { "ROUND", "jet_round", 1, 2, Kind::Number },
        { "ABS", "abs", 1, 1, Kind::Number }, { "ISNUMERIC", "jet_isnumeric", 1, 1, Kind::Boolean },
        { "ISDATE", "jet_isdate", 1, 1, Kind::Boolean }, { "CHR", "char", 1, 1, Kind::Text },
        { "ASC", "unicode", 1, 1, Kind::Number },
    };
    // Built once, on first use. The hash holds pointers into the static array, which stay valid
    // for the life of the program. Names must be unique in the table, because a second insert
    // under the same key replaces the first.
    static const QHash<QString, const FunctionSpec*> byName = [] {
        QHash<QString, const FunctionSpec*> h;
        for (const FunctionSpec& f : specs)
            h.insert(QLatin1String(f.name), &f);
        return h;
    }();
    return byName.value(upperName, nullptr);
}

// The text mask of CONVERT(VARCHAR, date, style) for the styles the statements use.
QString styleMask(const QString& style)
{
    // In these masks mm is the month and nn the minutes, so the two must not be swapped.
    static const QHash<QString, QString> masks = {
        { QStringLiteral("101"), QStringLiteral("mm/dd/yyyy") }, { QStringLiteral("102"), QStringLiteral("yyyy.mm.dd") },
        { QStringLiteral("103"), QStringLiteral("dd/mm/yyyy") }, { QStringLiteral("104"), QStringLiteral("dd.mm.yyyy") },
        { QStringLiteral("105"), QStringLiteral("dd-mm-yyyy") }, { QStringLiteral("108"), QStringLiteral("hh:nn:ss") },
        { QStringLiteral("112"), QStringLiteral("yyyymmdd") }, { QStringLiteral("120"), QStringLiteral("yyyy-mm-dd hh:nn:ss") },
    };
    // An unlisted style gives an empty string, which the caller takes as "no mask".
    return masks.value(style);
}

// The table is tried before the branches, so a name added there hides the branch of the same name
// below. Each branch calls need before it touches an argument. The body ends in fail with no
// return after it, so fail must not come back.
QString Printer::function(const Expr& e, const Scope& sc)
{
    const QString f = e.text.toUpper();
    // Kept as a signed int so that need can compare it with negative bounds, as SWITCH does.
    const int n = int(e.args.size());
    auto need = [&](int lo, int hi) {
        if (n < lo || n > hi)
            fail(syntaxerr::Expression, QStringLiteral("numero di argomenti errato per la funzione %1").arg(e.text), e.pos);
    };
    // The index is not checked here: need must have confirmed the count first.
    auto arg = [&](int i) { return expr(*e.args[size_t(i)], sc); };
    // With no arguments the joined list is empty and the result is a bare pair of brackets, as in
    // jet_now().
    auto call = [&](const QString& name, int from = 0) {
        QStringList list;
        for (int i = from; i < n; ++i)
            list << arg(i);
        return name + u'(' + list.join(QStringLiteral(", ")) + u')';
    };
    // The first argument of DATEADD and its kin: a SQL Server word (dd) or a Jet text ('d').
    auto interval = [&]() {
        const Expr& first = *e.args[0];
        if (first.type != Expr::Type::Interval)
            return arg(0);
        // The word is translated while printing and leaves here as a quoted text, so the jet_
        // function gets the same kind of argument in both spellings.
        const QString word = intervalOf(first.text);
        if (word.isEmpty())
            fail(syntaxerr::Expression, QStringLiteral("parte di data non valida %1").arg(first.text), first.pos);
        return quoted(word);
    };
    // A literal that parses as a date is written directly in the stored form; anything else,
    // including a text that does not parse, is left to jet_cdate when the statement runs.
    auto toDate = [&](const Expr& value) {
        if (value.type == Expr::Type::String)
            if (const auto d = parseDateLiteral(value.text))
                return quoted(storedDateText(*d));
        return QStringLiteral("jet_cdate(") + expr(value, sc) + u')';
    };
    // Shared by CONVERT and CAST, which pass the same parts in a different order; style is null
    // when there is none.
    auto convert = [&](const Expr& value, const QString& type, const Expr* style) -> QString {
        switch (typeKind(type)) {
        case Kind::Date: return toDate(value);
        case Kind::Text:
            // The mask applies only to a literal style number on a value known to be a date:
            // CONVERT(VARCHAR, d, 103) gives jet_format(d, 'dd/mm/yyyy'). An unknown style or
            // another kind of value falls through to the plain cast.
            if (style && style->type == Expr::Type::Number && kindOf(value, sc) == Kind::Date) {
                const QString mask = styleMask(style->text);
                if (!mask.isEmpty())
                    return QStringLiteral("jet_format(") + expr(value, sc) + QStringLiteral(", ") + quoted(mask) + u')';
            }
            return QStringLiteral("CAST(") + expr(value, sc) + QStringLiteral(" AS TEXT)");
        default: break;
        }
        // Both tests are case-sensitive and expect the type in upper case. BIGINT contains INT and
        // becomes INTEGER, while FLOAT becomes REAL.
        const bool whole = type.contains(QLatin1String("INT")) || type == u"BIT";
        return QStringLiteral("CAST(") + expr(value, sc) + (whole ? QStringLiteral(" AS INTEGER)") : QStringLiteral(" AS REAL)"));
    };

    if (const FunctionSpec* spec = plainFunction(f)) {
        need(spec->minArgs, spec->maxArgs);
        // The table holds SQLite names, so the server needs a second step: CHR maps to char, which
        // then becomes chr.
        return call(forServer() ? serverFunction(QLatin1String(spec->sql)) : QLatin1String(spec->sql));
    }
    if (f == u"DATEADD") {
        need(3, 3);
        return QStringLiteral("jet_dateadd(") + interval() + QStringLiteral(", ") + arg(1) + QStringLiteral(", ") + arg(2) + u')';
    }
    if (f == u"DATEDIFF") {
        need(3, 5);
        return QStringLiteral("jet_datediff(") + interval() + QStringLiteral(", ") + arg(1) + QStringLiteral(", ") + arg(2) + u')';
    }
    if (f == u"DATEPART") {
        need(2, 4);
        return QStringLiteral("jet_datepart(") + interval() + QStringLiteral(", ") + arg(1) + u')';
    }
    if (f == u"DATEVALUE" || f == u"CDATE") {
        need(1, 1);
        // A quoted text is read as the run time reads a column's text: by the regional
        // settings (day first), so the same text gives the same date wherever it stands.
        const bool dateOnly = f == u"DATEVALUE";
        const Expr& value = *e.args[0];
        if (value.type == Expr::Type::String) {
            try {
                QDateTime d = vb::CDate(Variant(value.text));
                // DATEVALUE drops the time, so a text with 10:30 in it is stored as midnight of
                // that day.
                if (dateOnly)
                    d.setTime(QTime(0, 0));
                return quoted(storedDateText(d));
            } catch (const RuntimeError&) {
                // not a date: the statement fails when it runs, as the engines' does
            }
        }
        // Reached by values that are not literals and by literals CDate rejected.
        return QLatin1String(dateOnly ? "jet_datevalue(" : "jet_cdate(") + expr(value, sc) + u')';
    }
    if (f == u"CONVERT") {
        need(2, 3);
        // CONVERT has the type first and the value second, the reverse of CAST.
        return convert(*e.args[1], e.args[0]->text, n == 3 ? e.args[2].get() : nullptr);
    }
    if (f == u"CAST") {
        need(2, 2);
        return convert(*e.args[0], e.args[1]->text, nullptr);
    }
    if (f == u"CHARINDEX") {
        need(2, 3);
        // The order is turned round: CHARINDEX('a', s) becomes jet_instr(1, s, 'a'), with the
        // start first and 1 when it is not given.
        return QStringLiteral("jet_instr(") + (n == 3 ? arg(2) : QStringLiteral("1")) + QStringLiteral(", ") + arg(1)
            + QStringLiteral(", ") + arg(0) + u')';
    }
    if (f == u"ISNULL") {
        need(1, 2);
        // Jet's IsNull(x) answers True (-1) or False; SQL Server's ISNULL(x, y) is Nz.
        if (n == 1)
            return QStringLiteral("(-(") + arg(0) + (forServer() ? QStringLiteral(" IS NULL)::integer)") : QStringLiteral(" IS NULL))"));
        return call(forServer() ? QStringLiteral("coalesce") : QStringLiteral("ifnull"));
    }
    if (f == u"NZ") {
        need(1, 2);
        // Without a second argument a null is replaced by an empty text, whatever the kind of the
        // first.
        return (forServer() ? QStringLiteral("coalesce(") : QStringLiteral("ifnull(")) + arg(0) + QStringLiteral(", ") + (n == 2 ? arg(1) : QStringLiteral("''")) + u')';
    }
    if (f == u"COALESCE") {
        need(1, 64);
        // SQLite's coalesce takes at least two arguments, so a single one is printed as it is.
        return n == 1 ? arg(0) : call(QStringLiteral("coalesce"));
    }
    if (f == u"IIF") {
        need(3, 3);
        // The three texts go into one arg call, which replaces all the markers in a single pass.
        // Chained calls would also replace a %2 that happened to stand inside a printed argument.
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(arg(0), arg(1), arg(2));
    }
    if (f == u"SWITCH") {
        // Arguments come in pairs of condition and value. No count can satisfy the bounds -1 and
        // -1, so this need always fails with the usual message.
        if (n < 2 || n % 2)
            need(-1, -1);
        QString out = QStringLiteral("(CASE");
        for (int i = 0; i < n; i += 2)
            out += QStringLiteral(" WHEN ") + arg(i) + QStringLiteral(" THEN ") + arg(i + 1);
        // There is no ELSE: the first true condition wins, and the result is NULL when none is
        // true.
        return out + QStringLiteral(" END)");
    }
    if (f == u"CHOOSE") {
        need(2, 64);
        QString out = QStringLiteral("(CASE CAST(") + arg(0) + QStringLiteral(" AS INTEGER)");
        // Positions count from 1, matching the argument index: CHOOSE(2, 'a', 'b') prints WHEN 1
        // THEN 'a' WHEN 2 THEN 'b' and gives 'b'. An index outside the list gives NULL.
        for (int i = 1; i < n; ++i)
            out += QStringLiteral(" WHEN ") + QString::number(i) + QStringLiteral(" THEN ") + arg(i);
        return out + QStringLiteral(" END)");
    }
    if (f == u"COUNT" || f == u"SUM" || f == u"AVG" || f == u"MIN" || f == u"MAX") {
        // Exactly one argument keeps MIN and MAX aggregates, since SQLite treats them as plain
        // per-row functions when given more.
        need(1, 1);
        return f + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + arg(0) + u')';
    }
    fail(syntaxerr::UndefinedFunction, QStringLiteral("funzione '%1' non definita").arg(e.text), e.pos);
}

} // namespace velmo::jet::sql::printing
