#include "printerimpl.h"

#include "datetext.h"

namespace velmo::jet::sql::printing {

// The text mask of CONVERT(VARCHAR, date, style) for the styles the statements use.
QString styleMask(const QString& style)
{
    static const QHash<QString, QString> masks = {
        { QStringLiteral("101"), QStringLiteral("mm/dd/yyyy") }, { QStringLiteral("102"), QStringLiteral("yyyy.mm.dd") },
        { QStringLiteral("103"), QStringLiteral("dd/mm/yyyy") }, { QStringLiteral("104"), QStringLiteral("dd.mm.yyyy") },
        { QStringLiteral("105"), QStringLiteral("dd-mm-yyyy") }, { QStringLiteral("108"), QStringLiteral("hh:nn:ss") },
        { QStringLiteral("112"), QStringLiteral("yyyymmdd") }, { QStringLiteral("120"), QStringLiteral("yyyy-mm-dd hh:nn:ss") },
    };
    return masks.value(style);
}

QString Printer::function(const Expr& e, const Scope& sc)
{
    const QString f = e.text.toUpper();
    const int n = int(e.args.size());
    auto need = [&](int lo, int hi) {
        if (n < lo || n > hi)
            fail(syntaxerr::Expression, QStringLiteral("Wrong number of arguments used with function %1").arg(e.text), e.pos);
    };
    auto arg = [&](int i) { return expr(*e.args[size_t(i)], sc); };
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
        const QString word = intervalOf(first.text);
        if (word.isEmpty())
            fail(syntaxerr::Expression, QStringLiteral("Invalid date part %1").arg(first.text), first.pos);
        return quoted(word);
    };
    auto toDate = [&](const Expr& value) {
        if (value.type == Expr::Type::String)
            if (const auto d = parseDateLiteral(value.text))
                return quoted(storedDateText(*d));
        return QStringLiteral("jet_cdate(") + expr(value, sc) + u')';
    };
    auto convert = [&](const Expr& value, const QString& type, const Expr* style) -> QString {
        switch (typeKind(type)) {
        case Kind::Date: return toDate(value);
        case Kind::Text:
            if (style && style->type == Expr::Type::Number && kindOf(value, sc) == Kind::Date) {
                const QString mask = styleMask(style->text);
                if (!mask.isEmpty())
                    return QStringLiteral("jet_format(") + expr(value, sc) + QStringLiteral(", ") + quoted(mask) + u')';
            }
            return QStringLiteral("CAST(") + expr(value, sc) + QStringLiteral(" AS TEXT)");
        default: break;
        }
        const bool whole = type.contains(QLatin1String("INT")) || type == u"BIT";
        return QStringLiteral("CAST(") + expr(value, sc) + (whole ? QStringLiteral(" AS INTEGER)") : QStringLiteral(" AS REAL)"));
    };

    if (f == u"NOW" || f == u"GETDATE" || f == u"SYSDATETIME") {
        need(0, 0);
        return QLatin1String(fn::Now) + QStringLiteral("()");
    }
    if (f == u"DATE") {
        need(0, 0);
        return QLatin1String(fn::Date) + QStringLiteral("()");
    }
    if (f == u"TIME") {
        need(0, 0);
        return QLatin1String(fn::Time) + QStringLiteral("()");
    }
    if (f == u"YEAR" || f == u"MONTH" || f == u"DAY" || f == u"HOUR" || f == u"MINUTE" || f == u"SECOND") {
        need(1, 1);
        return call(QStringLiteral("jet_") + f.toLower());
    }
    if (f == u"WEEKDAY") {
        need(1, 2);
        return call(QStringLiteral("jet_weekday"));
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
    if (f == u"DATESERIAL") {
        need(3, 3);
        return call(QStringLiteral("jet_dateserial"));
    }
    if (f == u"DATEVALUE" || f == u"CDATE") {
        need(1, 1);
        return toDate(*e.args[0]);
    }
    if (f == u"CONVERT") {
        need(2, 3);
        return convert(*e.args[1], e.args[0]->text, n == 3 ? e.args[2].get() : nullptr);
    }
    if (f == u"CAST") {
        need(2, 2);
        return convert(*e.args[0], e.args[1]->text, nullptr);
    }
    if (f == u"LEFT" || f == u"RIGHT") {
        need(2, 2);
        return call(QStringLiteral("jet_") + f.toLower());
    }
    if (f == u"MID" || f == u"SUBSTRING") {
        need(f == u"MID" ? 2 : 3, 3);
        return call(QStringLiteral("jet_mid"));
    }
    if (f == u"LEN" || f == u"LENGTH") {
        need(1, 1);
        return call(QStringLiteral("length"));
    }
    if (f == u"TRIM" || f == u"LTRIM" || f == u"RTRIM") {
        need(1, 1);
        return call(f.toLower());
    }
    if (f == u"UCASE" || f == u"UPPER") {
        need(1, 1);
        return call(QStringLiteral("jet_ucase"));
    }
    if (f == u"LCASE" || f == u"LOWER") {
        need(1, 1);
        return call(QStringLiteral("jet_lcase"));
    }
    if (f == u"INSTR") {
        need(2, 4);
        return call(QStringLiteral("jet_instr"));
    }
    if (f == u"CHARINDEX") {
        need(2, 3);
        return QStringLiteral("jet_instr(") + (n == 3 ? arg(2) : QStringLiteral("1")) + QStringLiteral(", ") + arg(1)
            + QStringLiteral(", ") + arg(0) + u')';
    }
    if (f == u"REPLACE") {
        need(3, 3);
        return call(QStringLiteral("jet_replace"));
    }
    if (f == u"SPACE" || f == u"STR" || f == u"VAL" || f == u"CSTR" || f == u"CINT" || f == u"CLNG" || f == u"CDBL"
        || f == u"CBOOL" || f == u"INT" || f == u"FIX" || f == u"ISNUMERIC" || f == u"ISDATE") {
        need(1, 1);
        return call(QStringLiteral("jet_") + f.toLower());
    }
    if (f == u"CSNG" || f == u"CCUR") {
        need(1, 1);
        return call(QStringLiteral("jet_cdbl"));
    }
    if (f == u"FORMAT") {
        need(1, 2);
        return call(QStringLiteral("jet_format"));
    }
    if (f == u"ROUND") {
        need(1, 2);
        return call(QStringLiteral("jet_round"));
    }
    if (f == u"ABS") {
        need(1, 1);
        return call(QStringLiteral("abs"));
    }
    if (f == u"ISNULL") {
        need(1, 2);
        // Jet's IsNull(x) answers True (-1) or False; SQL Server's ISNULL(x, y) is Nz.
        if (n == 1)
            return QStringLiteral("(-(") + arg(0) + QStringLiteral(" IS NULL))");
        return call(QStringLiteral("ifnull"));
    }
    if (f == u"NZ") {
        need(1, 2);
        return QStringLiteral("ifnull(") + arg(0) + QStringLiteral(", ") + (n == 2 ? arg(1) : QStringLiteral("''")) + u')';
    }
    if (f == u"COALESCE") {
        need(1, 64);
        return n == 1 ? arg(0) : call(QStringLiteral("coalesce"));
    }
    if (f == u"IIF") {
        need(3, 3);
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(arg(0), arg(1), arg(2));
    }
    if (f == u"SWITCH") {
        if (n < 2 || n % 2)
            need(-1, -1);
        QString out = QStringLiteral("(CASE");
        for (int i = 0; i < n; i += 2)
            out += QStringLiteral(" WHEN ") + arg(i) + QStringLiteral(" THEN ") + arg(i + 1);
        return out + QStringLiteral(" END)");
    }
    if (f == u"CHOOSE") {
        need(2, 64);
        QString out = QStringLiteral("(CASE CAST(") + arg(0) + QStringLiteral(" AS INTEGER)");
        for (int i = 1; i < n; ++i)
            out += QStringLiteral(" WHEN ") + QString::number(i) + QStringLiteral(" THEN ") + arg(i);
        return out + QStringLiteral(" END)");
    }
    if (f == u"COUNT" || f == u"SUM" || f == u"AVG" || f == u"MIN" || f == u"MAX") {
        need(1, 1);
        return f + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + arg(0) + u')';
    }
    if (f == u"CHR") {
        need(1, 1);
        return call(QStringLiteral("char"));
    }
    if (f == u"ASC") {
        need(1, 1);
        return call(QStringLiteral("unicode"));
    }
    fail(syntaxerr::UndefinedFunction, QStringLiteral("Undefined function '%1' in expression").arg(e.text), e.pos);
}

} // namespace velmo::jet::sql::printing
