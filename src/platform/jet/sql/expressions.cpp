#include "printerimpl.h"

#include "datetext.h"
#include "likepattern.h"

namespace velmo::jet::sql::printing {

QString Printer::dateLiteral(const Expr& e)
{
    const auto d = parseDateLiteral(e.text);
    if (!d)
        fail(syntaxerr::Expression, QStringLiteral("data non valida #%1#").arg(e.text), e.pos);
    return quoted(storedDateText(*d));
}

// An operand compared with (or bounded by) something of kind `other`: a quoted date
// text facing a date becomes the stored form, as the engines convert it.
QString Printer::operandFor(Kind other, const Expr& e, const Scope& sc)
{
    if (other == Kind::Date && e.type == Expr::Type::String)
        if (const auto d = parseDateLiteral(e.text))
            return quoted(storedDateText(*d));
    return expr(e, sc);
}

QString Printer::expr(const Expr& e, const Scope& sc)
{
    switch (e.type) {
    case Expr::Type::Null: return QStringLiteral("NULL");
    case Expr::Type::Number: return e.text;
    case Expr::Type::Parameter: {
        // Numbered, so that a printing order other than the written one binds the same values.
        const int n = e.text.toInt();
        while (parameters_.size() <= n)
            parameters_ << ColumnKind::Unknown;
        return QLatin1Char('?') + QString::number(n + 1);
    }
    case Expr::Type::String: return quoted(e.text);
    case Expr::Type::Date: return dateLiteral(e);
    case Expr::Type::Bool: return e.boolValue ? QStringLiteral("-1") : QStringLiteral("0");
    case Expr::Type::Column:
        return e.qualifier.isEmpty() ? ident(e.text) : ident(e.qualifier) + u'.' + ident(e.text);
    case Expr::Type::Star: return e.qualifier.isEmpty() ? QStringLiteral("*") : ident(e.qualifier) + QStringLiteral(".*");
    case Expr::Type::Unary:
        if (e.text == u"NOT")
            return QStringLiteral("(NOT ") + expr(*e.args[0], sc) + u')';
        if (e.text == u"-")
            return QStringLiteral("(-") + expr(*e.args[0], sc) + u')';
        return expr(*e.args[0], sc);
    case Expr::Type::Binary: return binary(e, sc);
    case Expr::Type::Between: {
        const Kind k = kindOf(*e.args[0], sc);
        return u'(' + expr(*e.args[0], sc) + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
            + operandFor(k, *e.args[1], sc) + QStringLiteral(" AND ") + operandFor(k, *e.args[2], sc) + u')';
    }
    case Expr::Type::InList: {
        const Expr& value = *e.args[0];
        const Kind k = kindOf(value, sc);
        QString v = expr(value, sc);
        if (dialect_ == Dialect::Server && (k == Kind::Text || k == Kind::Unknown))
            v = paren(textOrder(v, true));
        else if (value.type != Expr::Type::Column && k == Kind::Text)
            v = paren(textOrder(v, false));
        QStringList items;
        for (size_t i = 1; i < e.args.size(); ++i)
            items << operandFor(k, *e.args[i], sc);
        return u'(' + v + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items.join(QStringLiteral(", "))
            + QStringLiteral("))");
    }
    case Expr::Type::InSelect:
        // On the server an IN under an OR cannot become a join, and is read as a hashed
        // sub-plan against every row of the outer table: as "= ANY" of the sub-select's
        // rows (the same truth, NULLs included) each side of the OR reads an index.
        if (orOperands_.contains(&e))
            return u'(' + expr(*e.args[0], sc) + QStringLiteral(" = ANY (ARRAY(") + select(*e.select, &sc, nullptr)
                + QStringLiteral(")))");
        return u'(' + expr(*e.args[0], sc) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
            + select(*e.select, &sc, nullptr) + QStringLiteral("))");
    case Expr::Type::Like: return like(e, sc);
    case Expr::Type::IsNull:
        return u'(' + expr(*e.args[0], sc) + (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
    case Expr::Type::Exists:
        return (e.negated ? QStringLiteral("(NOT EXISTS (") : QStringLiteral("(EXISTS (")) + select(*e.select, &sc, nullptr)
            + QStringLiteral("))");
    case Expr::Type::Subquery: return paren(select(*e.select, &sc, nullptr));
    case Expr::Type::Function: return function(e, sc);
    case Expr::Type::Case: {
        QString out = QStringLiteral("CASE");
        size_t i = 0;
        if (e.hasOperand)
            out += u' ' + expr(*e.args[i++], sc);
        const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
        for (; i + 1 < pairsEnd; i += 2)
            out += QStringLiteral(" WHEN ") + expr(*e.args[i], sc) + QStringLiteral(" THEN ") + expr(*e.args[i + 1], sc);
        if (e.hasElse)
            out += QStringLiteral(" ELSE ") + expr(*e.args.back(), sc);
        return out + QStringLiteral(" END");
    }
    case Expr::Type::Interval:
    case Expr::Type::TypeName: break;
    }
    fail(syntaxerr::Expression, QStringLiteral("%1 fuori posto").arg(e.text), e.pos);
}

QString Printer::comparison(const QString& op, const Expr& a, const Expr& b, const Scope& sc)
{
    const Kind ka = kindOf(a, sc), kb = kindOf(b, sc);
    double v = 0;
    if (op == u"=" || op == u"<>") {
        // Yes/No values are stored as -1 or 1 depending on who wrote them: test the truth.
        const Expr* flag = nullptr;
        if (ka == Kind::Boolean && a.type != Expr::Type::Bool && constantNumber(b, v))
            flag = &a;
        else if (kb == Kind::Boolean && b.type != Expr::Type::Bool && constantNumber(a, v))
            flag = &b;
        if (flag) {
            const bool wantTrue = (op == u"=") == (v != 0);
            return u'(' + expr(*flag, sc) + (wantTrue ? QStringLiteral(" <> 0)") : QStringLiteral(" = 0)"));
        }
    }
    if (forServer()) {
        // A number column facing a text literal, or a text column facing a number: the file
        // converts the literal to the column's kind (a text that is no number never equals
        // a number); the server wants one kind on both sides.
        const auto numberAgainstText = [&](const Expr& number, const Expr& literal, bool numberFirst) -> QString {
            bool isNumber = false;
            literal.text.trimmed().toDouble(&isNumber);
            const QString pn = expr(number, sc);
            const QString pl = isNumber ? literal.text.trimmed() : quoted(literal.text);
            const QString side = isNumber ? pn : QStringLiteral("CAST(") + pn + QStringLiteral(" AS text)");
            return u'(' + (numberFirst ? side + u' ' + op + u' ' + pl : pl + u' ' + op + u' ' + side) + u')';
        };
        if (ka == Kind::Number && b.type == Expr::Type::String)
            return numberAgainstText(a, b, true);
        if (kb == Kind::Number && a.type == Expr::Type::String)
            return numberAgainstText(b, a, false);
        if (ka == Kind::Text && b.type == Expr::Type::Number)
            return u'(' + expr(a, sc) + u' ' + op + u' ' + quoted(b.text) + u')';
        if (kb == Kind::Text && a.type == Expr::Type::Number)
            return u'(' + quoted(a.text) + u' ' + op + u' ' + expr(b, sc) + u')';
    }
    const bool text = ka == Kind::Text || kb == Kind::Text;
    if (text && dialect_ == Dialect::Server && (op == u"=" || op == u"<>") && ka != Kind::Date && kb != Kind::Date
        && !(forServer() && (ka == Kind::Number || kb == Kind::Number)))
        return serverTextEquality(op, a, b, sc);
    const QString pa = operandFor(kb, a, sc);
    QString pb = operandFor(ka, b, sc);
    // Texts compare without regard to case: columns bring their declared collation, other
    // operands get ours here.
    if (a.type != Expr::Type::Column && b.type != Expr::Type::Column && text)
        pb = textOrder(pb, false);
    return u'(' + pa + u' ' + op + u' ' + pb + u')';
}

// The server dialect's text = and <> ignore trailing blanks ('E ' finds 'E'). A column
// facing a text keeps its index: the range from the trimmed text to the same followed
// by a blank and the last character holds every text that differs only in trailing
// blanks, and the trimmed comparison picks them out of it.
QString Printer::serverTextEquality(const QString& op, const Expr& a, const Expr& b, const Scope& sc)
{
    if (forServer())
        return u'(' + textOrder(expr(a, sc), true) + u' ' + op + u' ' + textOrder(expr(b, sc), true) + u')';
    const QString trimmed = QStringLiteral(" COLLATE ") + QLatin1String(kTextCollationTrimmed);
    const Expr* column = a.type == Expr::Type::Column ? &a : (b.type == Expr::Type::Column ? &b : nullptr);
    const Expr* literal = a.type == Expr::Type::String ? &a : (b.type == Expr::Type::String ? &b : nullptr);
    if (op == u"=" && column && literal) {
        QString text = literal->text;
        while (text.endsWith(u' '))
            text.chop(1);
        const QString c = expr(*column, sc);
        const QString t = quoted(text);
        return QStringLiteral("(%1 >= %2 AND %1 < %2 || ' ' || char(1114111) AND %1 = %2%3)").arg(c, t, trimmed);
    }
    return u'(' + expr(a, sc) + u' ' + op + u' ' + expr(b, sc) + trimmed + u')';
}

void flattenConcat(const Expr& e, std::vector<const Expr*>& out)
{
    if (e.type == Expr::Type::Binary && e.text == u"&") {
        flattenConcat(*e.args[0], out);
        flattenConcat(*e.args[1], out);
    } else {
        out.push_back(&e);
    }
}

// Jet's &: Null counts as "", numbers and dates join in their text form, and the result
// is Null only when every operand is Null.
QString Printer::concat(const Expr& e, const Scope& sc)
{
    std::vector<const Expr*> parts;
    flattenConcat(e, parts);
    bool constant = false;
    for (const Expr* p : parts)
        if (p->type == Expr::Type::String || p->type == Expr::Type::Number)
            constant = true;
    QStringList out;
    for (const Expr* p : parts) {
        const Kind k = kindOf(*p, sc);
        if (p->type == Expr::Type::String) {
            out << quoted(p->text);
        } else if (p->type == Expr::Type::Null) {
            if (!constant)
                out << QStringLiteral("NULL");
        } else if (k == Kind::Date) {
            const QString text = QLatin1String(fn::DateText) + paren(expr(*p, sc));
            out << (constant ? (forServer() ? QStringLiteral("coalesce(") : QStringLiteral("ifnull(")) + text + QStringLiteral(", '')") : text);
        } else if (k == Kind::Text) {
            out << (constant ? (forServer() ? QStringLiteral("coalesce((") + expr(*p, sc) + QStringLiteral(")::text, '')") : QStringLiteral("ifnull(") + expr(*p, sc) + QStringLiteral(", '')")) : expr(*p, sc));
        } else {
            // the server's functions take texts: a number joins in its text form
            const QString printed = forServer() ? paren(expr(*p, sc)) + QStringLiteral("::text") : expr(*p, sc);
            out << (constant ? QLatin1String(fn::Text) + paren(printed) : printed);
        }
    }
    if (constant)
        return paren(out.join(QStringLiteral(" || ")));
    return QLatin1String(fn::Cat) + paren(out.join(QStringLiteral(", ")));
}

QString Printer::binary(const Expr& e, const Scope& sc)
{
    const QString& op = e.text;
    const Expr& a = *e.args[0];
    const Expr& b = *e.args[1];
    if (isComparison(op))
        return comparison(op, a, b, sc);
    if (op == u"&")
        return concat(e, sc);
    if (op == u"OR" && forServer()) {
        for (const Expr* operand : {&a, &b})
            if (operand->type == Expr::Type::InSelect && !operand->negated)
                orOperands_.insert(operand);
    }
    const QString pa = expr(a, sc);
    const QString pb = expr(b, sc);
    if (op == u"AND" || op == u"OR")
        return u'(' + pa + u' ' + op + u' ' + pb + u')';
    if (op == u"XOR")
        return QStringLiteral("(CASE WHEN %1 THEN 1 ELSE 0 END <> CASE WHEN %2 THEN 1 ELSE 0 END)").arg(pa, pb);
    if (op == u"+" || op == u"-") {
        // + joins texts or adds numbers (and days to dates): when the statement does not
        // tell which, a registered function decides on the values.
        const Kind ka = kindOf(a, sc), kb = kindOf(b, sc);
        if (op == u"+" && ka == Kind::Text && kb == Kind::Text)
            return u'(' + pa + QStringLiteral(" || ") + pb + u')';
        if (numeric(ka) && numeric(kb))
            return u'(' + pa + u' ' + op + u' ' + pb + u')';
        return QLatin1String(op == u"+" ? fn::Add : fn::Sub) + u'(' + pa + QStringLiteral(", ") + pb + u')';
    }
    if (op == u"*")
        return u'(' + pa + QStringLiteral(" * ") + pb + u')';
    if (op == u"/")
        return QStringLiteral("(CAST(") + pa + QStringLiteral(" AS REAL) / ") + pb + u')';
    if (op == u"\\")
        return QStringLiteral("(CAST(round(%1) AS INTEGER) / CAST(round(%2) AS INTEGER))").arg(pa, pb);
    if (op == u"MOD")
        return u'(' + pa + QStringLiteral(" % ") + pb + u')';
    if (op == u"^")
        return QStringLiteral("jet_pow(") + pa + QStringLiteral(", ") + pb + u')';
    fail(syntaxerr::Expression, QStringLiteral("operatore sconosciuto %1").arg(op), e.pos);
}

void collectTexts(const Expr& e, QString& out)
{
    if (e.type == Expr::Type::String)
        out += e.text;
    for (const ExprPtr& a : e.args)
        collectTexts(*a, out);
}

QString Printer::like(const Expr& e, const Scope& sc)
{
    const QString value = expr(*e.args[0], sc);
    const Expr& pattern = *e.args[1];
    if (pattern.type == Expr::Type::String) {
        const LikeDialect dialect = likeDialectOf(pattern.text);
        const LikePattern compiled(pattern.text, dialect);
        if (forServer()) {
            // The server's LIKE refuses the case-blind text order: the text in small
            // letters (of every alphabet) against the pattern as a regular expression.
            return u'(' + QStringLiteral("lower((") + value + QStringLiteral(")::text COLLATE velmo_minuscole)")
                + (e.negated ? QStringLiteral(" !~ ") : QStringLiteral(" ~ ")) + quoted(compiled.serverRegex()) + u')';
        }
        bool escape = false;
        // SQLite's own LIKE folds ASCII only, so other patterns go to the registered
        // matcher.
        QString test;
        if (const auto native = compiled.sqliteLike(escape)) {
            test = u'(' + value + (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + quoted(*native)
                + (escape ? QStringLiteral(" ESCAPE '\\')") : QStringLiteral(")"));
        } else {
            test = (e.negated ? QStringLiteral("(NOT ") : QStringLiteral("(")) + QLatin1String(fn::Like) + u'(' + value
                + QStringLiteral(", ") + quoted(pattern.text) + QStringLiteral(", ") + QString::number(int(dialect))
                + QStringLiteral("))");
        }
        if (!e.negated && filterTerms_.contains(&e)) {
            const QString words = wordIndexFilter(*e.args[0], compiled.literalRuns(3), sc);
            if (!words.isEmpty())
                return u'(' + test + QStringLiteral(" AND ") + words + u')';
        }
        return test;
    }
    QString texts;
    collectTexts(pattern, texts);
    const LikeDialect dialect = likeDialectOf(texts);
    if (forServer())
        return u'(' + QLatin1String(fn::Like) + QStringLiteral("((") + value + QStringLiteral(")::text, (") + expr(pattern, sc)
            + QStringLiteral(")::text, ") + QString::number(int(dialect)) + (e.negated ? QStringLiteral(") = 0)") : QStringLiteral(") <> 0)"));
    return (e.negated ? QStringLiteral("(NOT ") : QStringLiteral("(")) + QLatin1String(fn::Like) + u'(' + value
        + QStringLiteral(", ") + expr(pattern, sc) + QStringLiteral(", ") + QString::number(int(dialect))
        + QStringLiteral("))");
}

void Printer::markFilterTerms(const Expr& where)
{
    if (where.type == Expr::Type::Binary && where.text == u"AND") {
        markFilterTerms(*where.args[0]);
        markFilterTerms(*where.args[1]);
    } else if (where.type == Expr::Type::Like) {
        filterTerms_.insert(&where);
    }
}

QString Printer::wordIndexFilter(const Expr& value, const QStringList& runs, const Scope& sc)
{
    if (runs.isEmpty() || !schema_.wordIndex || schema_.postgres || value.type != Expr::Type::Column)
        return {};
    // The column's own source, in this select only: a named one, or the one table of
    // the select that has such a column.
    const Source* source = nullptr;
    for (const Source& src : sc.sources) {
        if (src.table.isEmpty())
            continue;
        if (!value.qualifier.isEmpty()) {
            if (src.name.compare(value.qualifier, Qt::CaseInsensitive) == 0) {
                source = &src;
                break;
            }
        } else if (lookup(src.table, value.text) != ColumnKind::Unknown) {
            if (source)
                return {};
            source = &src;
        }
    }
    if (!source)
        return {};
    const QString index = schema_.wordIndex(source->table, value.text);
    if (index.isEmpty())
        return {};
    // A text that holds a run holds each of its trigrams: those that cover it side by side
    // (and its last) are looked up alone, which reads a third of the doclists a phrase of
    // the whole run would; the Like removes the few rows holding them apart.
    QStringList phrases;
    for (const QString& run : runs) {
        for (qsizetype i = 0; i + 3 <= run.size(); i += 3)
            phrases << run.mid(i, 3);
        if (run.size() % 3)
            phrases << run.right(3);
    }
    for (QString& p : phrases)
        p = u'"' + p.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return u'(' + ident(source->name) + QStringLiteral(".rowid IN (SELECT rowid FROM ") + ident(index)
        + QStringLiteral(" WHERE ") + ident(index) + QStringLiteral(" MATCH ") + quoted(phrases.join(QStringLiteral(" AND ")))
        + QStringLiteral("))");
}

} // namespace velmo::jet::sql::printing
