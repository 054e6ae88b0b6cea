/*
 * Turns a parsed statement into SQL text for SQLite or, when the schema asks for it, for
 * PostgreSQL. printStatement builds one Printer and run picks the printer for the statement's
 * kind; select and core do the bulk of the work and call themselves again for sub-selects. A Scope
 * lists the sources of one SELECT and links to the enclosing one, and kindOf walks that chain to
 * decide on date, text and collation handling. Table names and parameter kinds gather in the
 * Printer while text is printed, so they are read last. The thread-local server flag must be set
 * before any identifier is printed.
 */
#include "printerimpl.h"

#include "platform/variant/vb.h"

#include "collation.h"
#include "datetext.h"

#include <QSet>

#include <algorithm>
#include <utility>

#include <sqlite3.h>

namespace velmo::jet::sql::printing {

Kind fromColumnKind(ColumnKind k)
{
    switch (k) {
    case ColumnKind::Text: return Kind::Text;
    case ColumnKind::Number: return Kind::Number;
    case ColumnKind::Date: return Kind::Date;
    case ColumnKind::Boolean: return Kind::Boolean;
    case ColumnKind::Unknown: break;
    }
    return Kind::Unknown;
}

// Not a full inverse of fromColumnKind: a kind with no column counterpart, such as Null, becomes
// Unknown, so a select item that is a bare NULL is reported as an Unknown column.
ColumnKind toColumnKind(Kind k)
{
    switch (k) {
    case Kind::Text: return ColumnKind::Text;
    case Kind::Number: return ColumnKind::Number;
    case Kind::Date: return ColumnKind::Date;
    case Kind::Boolean: return ColumnKind::Boolean;
    default: return ColumnKind::Unknown;
    }
}

// Boolean counts as a number because Jet's True is -1 and takes part in arithmetic; in kindOf a
// date plus a Boolean is therefore still a date.
bool numeric(Kind k) { return k == Kind::Number || k == Kind::Boolean; }

// Leaves by exception, so callers may use a pointer straight after the check that led here, as
// update and remove do with the table they looked up.
[[noreturn]] void fail(int number, const QString& message, int pos)
{
    throw SyntaxError { number, message, pos };
}

// Doubles each single quote, so dell'anno is printed as 'dell''anno' and an empty text as two
// quotes with nothing between.
QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

// True when SQLite reads the name correctly without quotes: ASCII letters, digits and underscore,
// no digit in front, and no SQL keyword. So Clienti2 passes, while 2Clienti, Città and Order do
// not.
bool plainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    // The loop has let through ASCII alone, so the Latin-1 conversion loses nothing and has one
    // byte per character.
    const QByteArray utf8 = name.toLatin1();
    return sqlite3_keyword_check(utf8.constData(), int(utf8.size())) == 0;
}

// Set while a statement is printed for the database server.
thread_local bool tServer = false;

bool forServer() { return tServer; }

// Works from the least quoting to the most: bare, then in brackets, then in double quotes. For the
// server the name goes to serverIdentifier at once, which always quotes.
QString ident(const QString& name)
{
    if (tServer)
        return serverIdentifier(name);
    if (plainName(name))
        return name;
    // SQLite has no escape for a closing bracket inside brackets, so a name that contains one
    // takes the double-quoted form below, where an inner quote can be doubled.
    if (!name.contains(u']'))
        return u'[' + name + u']';
    QString escaped = name;
    escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

QString paren(const QString& s) { return u'(' + s + u')'; }

} // namespace velmo::jet::sql::printing

namespace velmo::jet::sql {

// PostgreSQL compares quoted names exactly, so the name is folded to lower case first and every
// spelling of it reaches the same object: Clienti and CLIENTI both give "clienti".
QString serverIdentifier(const QString& name)
{
    QString escaped = name.toLower();
    escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace velmo::jet::sql

namespace velmo::jet::sql::printing {

// Maps an interval word to the code that VBA's date functions take. The lookup is exact, so the
// word must already be in upper case. Note that M is the month and that minutes become n, as in
// VBA.
QString intervalOf(const QString& word)
{
    static const QHash<QString, QString> map = {
        { QStringLiteral("YEAR"), QStringLiteral("yyyy") }, { QStringLiteral("YY"), QStringLiteral("yyyy") },
        { QStringLiteral("YYYY"), QStringLiteral("yyyy") }, { QStringLiteral("QUARTER"), QStringLiteral("q") },
        { QStringLiteral("QQ"), QStringLiteral("q") }, { QStringLiteral("Q"), QStringLiteral("q") },
        { QStringLiteral("MONTH"), QStringLiteral("m") }, { QStringLiteral("MM"), QStringLiteral("m") },
        { QStringLiteral("M"), QStringLiteral("m") }, { QStringLiteral("DAYOFYEAR"), QStringLiteral("y") },
        { QStringLiteral("DY"), QStringLiteral("y") }, { QStringLiteral("Y"), QStringLiteral("y") },
        { QStringLiteral("DAY"), QStringLiteral("d") }, { QStringLiteral("DD"), QStringLiteral("d") },
        { QStringLiteral("D"), QStringLiteral("d") }, { QStringLiteral("WEEK"), QStringLiteral("ww") },
        { QStringLiteral("WK"), QStringLiteral("ww") }, { QStringLiteral("WW"), QStringLiteral("ww") },
        { QStringLiteral("WEEKDAY"), QStringLiteral("w") }, { QStringLiteral("DW"), QStringLiteral("w") },
        { QStringLiteral("W"), QStringLiteral("w") }, { QStringLiteral("HOUR"), QStringLiteral("h") },
        { QStringLiteral("HH"), QStringLiteral("h") }, { QStringLiteral("H"), QStringLiteral("h") },
        { QStringLiteral("MINUTE"), QStringLiteral("n") }, { QStringLiteral("MI"), QStringLiteral("n") },
        { QStringLiteral("N"), QStringLiteral("n") }, { QStringLiteral("SECOND"), QStringLiteral("s") },
        { QStringLiteral("SS"), QStringLiteral("s") }, { QStringLiteral("S"), QStringLiteral("s") },
    };
    // An unknown word gives an empty string, which the caller can tell apart from each valid code.
    return map.value(word);
}

// SQLite knows RIGHT JOIN from 3.39.0 on. The number is that of the library loaded at run time,
// not that of the header compiled against.
bool nativeRightJoin() { return sqlite3_libversion_number() >= 3039000; }

namespace {

// The names (lower case) an expression's columns are qualified with; false when a column
// has no qualifier or the expression holds a sub-select.
bool qualifiersOf(const Expr& e, QSet<QString>& out)
{
    // A false result may leave names already collected in the set, so the set is to be used only
    // after true.
    if (e.select)
        return false;
    if (e.type == Expr::Type::Column || e.type == Expr::Type::Star) {
        if (e.qualifier.isEmpty())
            return false;
        out.insert(e.qualifier.toLower());
    }
    for (const ExprPtr& a : e.args) {
        if (a && !qualifiersOf(*a, out))
            return false;
    }
    return true;
}

// The name by which the rest of the statement refers to the table: its alias if it has one, in
// lower case to match the sets built by qualifiersOf.
QString sourceName(const TableRef& t) { return (t.alias.isEmpty() ? t.name : t.alias).toLower(); }

} // namespace

// Returns an empty string when the join does not have the shape described below, and the caller
// then prints the nested form. `kept` is text that is already printed, and the caller has put it
// in parentheses where that is needed.
QString Printer::flatOuterJoin(const QString& kept, const TableRef& nullSide, const Expr& on, const Scope& sc)
{
    // kept LEFT JOIN (a INNER JOIN b ON inner) ON on, where `on` names b and not a: SQLite
    // builds the parenthesised join whole before it can look into it, for every row. The
    // same rows, reached through b's index: b joins on `on` when some a matches it, then
    // a joins on `inner` (no b, no a).
    if (nullSide.kind != TableRef::Kind::Join || nullSide.join != TableRef::JoinType::Inner || !nullSide.on
        || nullSide.left->kind != TableRef::Kind::Table || nullSide.right->kind != TableRef::Kind::Table)
        return {};
    // Every column must be qualified because the conditions move to other places in the text: a
    // bare name could bind to another table there, and without a qualifier the choice of a and b
    // could not be made.
    QSet<QString> outer, inner;
    if (!qualifiersOf(on, outer) || !qualifiersOf(*nullSide.on, inner))
        return {};
    const TableRef* a = nullptr;
    const TableRef* b = nullptr;
    // Both orders are tried because either side of the inner join may be the one `on` names. The
    // two tests exclude each other, so at most one order fits. When `on` names both tables or
    // neither, a stays null and the nested form is used.
    for (const auto& [x, y] : {std::pair{nullSide.left.get(), nullSide.right.get()},
                               std::pair{nullSide.right.get(), nullSide.left.get()}}) {
        if (!outer.contains(sourceName(*x)) && outer.contains(sourceName(*y)) && sourceName(*x) != sourceName(*y)) {
            a = x;
            b = y;
        }
    }
    if (!a)
        return {};
    const QString innerOn = expr(*nullSide.on, sc);
    const QString tableA = tableRef(*a, sc);
    // With k kept, a INNER JOIN b ON a.id = b.aid, and b.kid = k.id outside, the result is: k LEFT
    // JOIN b ON (b.kid = k.id) AND EXISTS (SELECT 1 FROM a WHERE a.id = b.aid) LEFT JOIN a ON a.id
    // = b.aid. Without the EXISTS, a b row with no matching a would show its values, where the
    // nested join gives nulls.
    return kept + QStringLiteral(" LEFT JOIN ") + tableRef(*b, sc) + QStringLiteral(" ON (") + expr(on, sc)
        + QStringLiteral(") AND EXISTS (SELECT 1 FROM ") + tableA + QStringLiteral(" WHERE ") + innerOn
        + QStringLiteral(") LEFT JOIN ") + tableA + QStringLiteral(" ON ") + innerOn;
}

bool isComparison(const QString& op)
{
    return op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
}

// The operator to use when the two operands change places: 5 < x is the same test as x > 5.
// Equality and inequality read the same both ways and come back unchanged, as does any other
// operator.
QString mirrored(const QString& op)
{
    if (op == u"<")
        return QStringLiteral(">");
    if (op == u">")
        return QStringLiteral("<");
    if (op == u"<=")
        return QStringLiteral(">=");
    if (op == u">=")
        return QStringLiteral("<=");
    return op;
}

// Folds a literal to its value, following minus signs down the tree, so -(-5) gives 5. True is -1,
// as in Jet. `value` has a meaning only when the result is true.
bool constantNumber(const Expr& e, double& value)
{
    if (e.type == Expr::Type::Bool) {
        value = e.boolValue ? -1 : 0;
        return true;
    }
    if (e.type == Expr::Type::Number) {
        bool ok = false;
        value = e.text.toDouble(&ok);
        return ok;
    }
    if (e.type == Expr::Type::Unary && e.text == u"-" && constantNumber(*e.args[0], value)) {
        value = -value;
        return true;
    }
    return false;
}

Translation Printer::run(const Statement& st)
{
    dialect_ = statementDialect(st, dialect_);
    // The flag is put back by a destructor because printing can leave through fail; otherwise a
    // failed server statement would leave this thread printing server syntax for later SQLite
    // ones.
    const bool wasServer = std::exchange(tServer, schema_.postgres);
    struct Restore {
        bool was;
        ~Restore() { tServer = was; }
    } restore{wasServer};
    Translation t;
    if (st.kind == Statement::Kind::Select) {
        // Unnamed expressions are numbered as core numbers them, so these names agree with the
        // printed aliases: SELECT a, b+1, c+1 AS x, d*2 gives a, Expr1000, x, Expr1001.
        int unnamed = 0;
        for (const SelectItem& item : st.select->items) {
            const Expr& e = *item.expr;
            if (e.type == Expr::Type::Star) {
                // A star stands for a number of columns not known here, so the whole list is
                // dropped rather than left out of step with the result's columns.
                t.names.clear();
                break;
            }
            if (!item.alias.isEmpty())
                t.names << item.alias;
            else if (e.type == Expr::Type::Column)
                t.names << e.text;
            else
                t.names << QStringLiteral("Expr") + QString::number(1000 + unnamed++);
        }
    }
    switch (st.kind) {
    case Statement::Kind::Select:
        if (!st.select->intoTable.isEmpty()) {
            // The engine creates the table with the source columns' declarations, then
            // fills it with this SELECT.
            t.kind = Translation::Other;
            t.intoTable = st.select->intoTable;
            t.sql = select(*st.select, nullptr, &t.columns);
            // Added after the SELECT is printed, so the tables it reads come first in the list and
            // the new one last, unless it was already among them.
            addTable(st.select->intoTable);
        } else {
            t.kind = Translation::Select;
            t.sql = select(*st.select, nullptr, &t.columns);
        }
        break;
    case Statement::Kind::Insert:
        t.kind = Translation::Insert;
        t.sql = insert(st);
        break;
    case Statement::Kind::Update:
        t.kind = Translation::Update;
        t.sql = update(st);
        break;
    case Statement::Kind::Delete:
        t.kind = Translation::Delete;
        t.sql = remove(st);
        break;
    }
    // Both lists fill up as a side effect of printing, so they can be copied only once the
    // statement's text is complete.
    t.tables = tables_;
    t.parameters = parameters_;
    return t;
}

// Names that differ only in case count as one table and the first spelling stays. This lets other
// methods print the same table more than once without listing it twice.
void Printer::addTable(const QString& name)
{
    for (const QString& t : tables_)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return;
    tables_ << name;
}

// Asks the schema once for each table and column pair and remembers the answer, Unknown included,
// for the life of the Printer.
ColumnKind Printer::lookup(const QString& table, const QString& column)
{
    if (!schema_.columnKind)
        return ColumnKind::Unknown;
    // The line break keeps the two parts apart: without it, table "ab" with column "c" and table
    // "a" with column "bc" would share one entry.
    const QString key = table.toLower() + u'\n' + column.toLower();
    const auto it = kinds_.constFind(key);
    if (it != kinds_.constEnd())
        return *it;
    const ColumnKind k = schema_.columnKind(table, column);
    kinds_.insert(key, k);
    return k;
}

// Finds the kind of a derived table's column from the expression behind it. An item answers to its
// alias or, if it has none, to its own column name; the first match decides. The expression is
// then judged against the sub-select's own sources.
Kind Printer::selectColumnKind(const Select& s, const QString& column)
{
    for (const SelectItem& item : s.items) {
        const Expr& e = *item.expr;
        const bool named = item.alias.compare(column, Qt::CaseInsensitive) == 0
            || (item.alias.isEmpty() && e.type == Expr::Type::Column
                && e.text.compare(column, Qt::CaseInsensitive) == 0);
        if (named) {
            Scope inner;
            collectSources(s, inner);
            return kindOf(e, inner);
        }
    }
    return Kind::Unknown;
}

// Walks from the innermost SELECT outwards, so a correlated column is found in an enclosing query.
// For a qualified name the first source of that name decides, even if the answer is Unknown. A
// bare name is tried on the tables in order until one knows it; derived tables are passed over.
Kind Printer::columnKind(const QString& qualifier, const QString& column, const Scope* scope)
{
    for (const Scope* s = scope; s; s = s->parent) {
        for (const Source& src : s->sources) {
            if (qualifier.isEmpty()) {
                if (src.table.isEmpty())
                    continue;
                const ColumnKind k = lookup(src.table, column);
                if (k != ColumnKind::Unknown)
                    return fromColumnKind(k);
            } else if (src.name.compare(qualifier, Qt::CaseInsensitive) == 0) {
                if (src.select)
                    return selectColumnKind(*src.select, column);
                return fromColumnKind(lookup(src.table, column));
            }
        }
    }
    // No source bears the qualifier, so it is tried as a table name itself.
    return fromColumnKind(lookup(qualifier, column));
}

Kind Printer::functionKind(const Expr& e, const Scope& sc)
{
    const QString f = e.text.toUpper();
    // The function table goes first, so an entry there decides before the names handled below.
    if (const FunctionSpec* spec = plainFunction(f))
        return spec->kind;
    if (f == u"DATEADD" || f == u"DATEVALUE" || f == u"CDATE")
        return Kind::Date;
    if (f == u"DATEDIFF" || f == u"DATEPART" || f == u"CHARINDEX" || f == u"COUNT" || f == u"SUM" || f == u"AVG")
        return Kind::Number;
    // With one argument this is the VBA test for null and gives a Boolean; with two it is the
    // server function that replaces a null, so the result has the kind of the first argument.
    if (f == u"ISNULL")
        return e.args.size() == 1 ? Kind::Boolean : (e.args.empty() ? Kind::Unknown : kindOf(*e.args[0], sc));
    if ((f == u"MAX" || f == u"MIN" || f == u"NZ" || f == u"COALESCE") && !e.args.empty())
        return kindOf(*e.args[0], sc);
    // The branch for true stands for the whole; the other branch is not looked at.
    if (f == u"IIF" && e.args.size() == 3)
        return kindOf(*e.args[1], sc);
    if ((f == u"CONVERT" || f == u"CAST") && e.args.size() >= 2) {
        // The type comes first in CONVERT(type, value) and second in CAST(value AS type).
        const Expr& type = f == u"CONVERT" ? *e.args[0] : *e.args[1];
        return typeKind(type.text);
    }
    return Kind::Unknown;
}

// Expects the type name in upper case. DATETIME and SMALLDATETIME are caught by DATE, and VARCHAR
// and NCHAR by CHAR; whatever is left is taken as a number.
Kind Printer::typeKind(const QString& type)
{
    if (type.contains(QLatin1String("DATE")) || type == u"TIME")
        return Kind::Date;
    if (type.contains(QLatin1String("CHAR")) || type == u"TEXT")
        return Kind::Text;
    return Kind::Number;
}

// Derives the kind from the tree alone, without running anything. Unknown means that no decision
// can be made, and callers then treat the value cautiously.
Kind Printer::kindOf(const Expr& e, const Scope& sc)
{
    switch (e.type) {
    case Expr::Type::Null: return Kind::Null;
    case Expr::Type::Number: return Kind::Number;
    case Expr::Type::String: return Kind::Text;
    case Expr::Type::Date: return Kind::Date;
    case Expr::Type::Bool: return Kind::Boolean;
    case Expr::Type::Column: return columnKind(e.qualifier, e.text, &sc);
    case Expr::Type::Unary: return e.text == u"NOT" ? Kind::Boolean : Kind::Number;
    case Expr::Type::Binary: {
        const QString& op = e.text;
        if (op == u"&")
            return Kind::Text;
        // A date shifted by a number is a date, and two dates subtracted give a number of days. A
        // number minus a date, or a text plus a number, has no clear result and stays Unknown.
        // Plus is text only when both sides are known to be text.
        if (op == u"+" || op == u"-") {
            const Kind a = kindOf(*e.args[0], sc), b = kindOf(*e.args[1], sc);
            if (op == u"+" && a == Kind::Text && b == Kind::Text)
                return Kind::Text;
            if (numeric(a) && numeric(b))
                return Kind::Number;
            if ((a == Kind::Date && numeric(b)) || (op == u"+" && numeric(a) && b == Kind::Date))
                return Kind::Date;
            if (op == u"-" && a == Kind::Date && b == Kind::Date)
                return Kind::Number;
            return Kind::Unknown;
        }
        if (op == u"*" || op == u"/" || op == u"\\" || op == u"MOD" || op == u"^")
            return Kind::Number;
        // What remains among the binary operators is taken as a comparison or a logical operator.
        return Kind::Boolean;
    }
    case Expr::Type::Between:
    case Expr::Type::InList:
    case Expr::Type::InSelect:
    case Expr::Type::Like:
    case Expr::Type::IsNull:
    case Expr::Type::Exists: return Kind::Boolean;
    case Expr::Type::Subquery: {
        if (e.select->items.size() != 1)
            return Kind::Unknown;
        // The scope of the outer query becomes the parent, so a correlated column inside the
        // sub-select can still be resolved. A sub-select with several items, or none, has no
        // single kind.
        Scope inner;
        inner.parent = &sc;
        collectSources(*e.select, inner);
        return kindOf(*e.select->items[0].expr, inner);
    }
    case Expr::Type::Function: return functionKind(e, sc);
    case Expr::Type::Case: {
        // The arguments of a CASE start with its operand, if there is one, then go on in WHEN and
        // THEN pairs. The first THEN is thus at index 2 with an operand and at 1 without, and its
        // kind stands for the whole.
        const size_t first = e.hasOperand ? 2 : 1;
        return first < e.args.size() ? kindOf(*e.args[first], sc) : Kind::Unknown;
    }
    default: return Kind::Unknown;
    }
}

// Lists the sources from left to right, as bare column names are looked up in that order. For a
// derived table the scope keeps a plain pointer into the statement, so the tree must outlive the
// scope.
void Printer::collectSources(const TableRef& t, Scope& sc)
{
    switch (t.kind) {
    case TableRef::Kind::Table:
        sc.sources.push_back({ t.alias.isEmpty() ? t.name : t.alias, t.name, nullptr });
        break;
    case TableRef::Kind::Subquery:
        sc.sources.push_back({ t.alias, QString(), t.select.get() });
        break;
    case TableRef::Kind::Join:
        collectSources(*t.left, sc);
        collectSources(*t.right, sc);
        break;
    }
}

void Printer::collectSources(const Select& s, Scope& sc)
{
    for (const TableRefPtr& t : s.from)
        collectSources(*t, sc);
}

// Prints a table, derived table or join tree and records the tables met on the way. Joins go from
// the cheapest form to the general one: first the flattened outer join, then the plain or swapped
// one.
QString Printer::tableRef(const TableRef& t, const Scope& sc)
{
    switch (t.kind) {
    case TableRef::Kind::Table:
        addTable(t.name);
        return t.alias.isEmpty() ? ident(t.name) : ident(t.name) + QStringLiteral(" AS ") + ident(t.alias);
    case TableRef::Kind::Subquery: {
        // A derived table is given the parent scope, not this one, since it cannot see the other
        // sources of the FROM it stands in.
        QString s = paren(select(*t.select, sc.parent, nullptr));
        if (!t.alias.isEmpty())
            s += QStringLiteral(" AS ") + ident(t.alias);
        return s;
    }
    case TableRef::Kind::Join: break;
    }
    QString left = tableRef(*t.left, sc);
    if (t.join == TableRef::JoinType::Left && t.on) {
        const QString flat = flatOuterJoin(left, *t.right, *t.on, sc);
        if (!flat.isEmpty())
            return flat;
    }
    // This is the case in which the RIGHT JOIN will be printed as a LEFT JOIN with its sides
    // swapped. The right side is then the kept one and the left side the one that may be
    // flattened.
    if (t.join == TableRef::JoinType::Right && t.on && !(nativeRightJoin() && !swapRight_)) {
        const QString kept = tableRef(*t.right, sc);
        const QString flat = flatOuterJoin(t.right->kind == TableRef::Kind::Join ? paren(kept) : kept, *t.left, *t.on, sc);
        if (!flat.isEmpty())
            return flat;
    }
    QString right = tableRef(*t.right, sc);
    // Joins group from the left, so a join on the left needs no parentheses, but one on the right
    // would be regrouped without them.
    if (t.right->kind == TableRef::Kind::Join)
        right = paren(right);
    QString op;
    switch (t.join) {
    case TableRef::JoinType::Inner: op = QStringLiteral(" INNER JOIN "); break;
    case TableRef::JoinType::Left: op = QStringLiteral(" LEFT JOIN "); break;
    case TableRef::JoinType::Right:
        // SQLite's own RIGHT JOIN reads the whole left side before it can apply the WHERE
        // clause to the right one (an iter read by number took seconds on a register of
        // 10,000): the same rows come from the LEFT JOIN with the sides swapped.
        if (nativeRightJoin() && !swapRight_) {
            op = QStringLiteral(" RIGHT JOIN ");
        } else {
            // b LEFT JOIN a is a RIGHT JOIN b with the sides swapped.
            if (t.left->kind == TableRef::Kind::Join)
                left = paren(left);
            std::swap(left, right);
            op = QStringLiteral(" LEFT JOIN ");
        }
        break;
    case TableRef::JoinType::Full: op = QStringLiteral(" FULL JOIN "); break;
    case TableRef::JoinType::Cross: op = QStringLiteral(" CROSS JOIN "); break;
    }
    QString out = left + op + right;
    if (t.on)
        out += QStringLiteral(" ON ") + expr(*t.on, sc);
    return out;
}

// Prints a SELECT up to HAVING, without ORDER BY or TOP. It fills `scope`, which callers go on
// using for the sort terms. `columns` gets one kind per item, and `tail` gets the text from FROM
// on, so that extra columns can be inserted before it.
QString Printer::core(const Select& s, Scope& scope, QList<ColumnKind>* columns, QString* tail)
{
    collectSources(s, scope);
    QString out = QStringLiteral("SELECT ");
    QString rowGroups;
    bool distinct = s.distinct;
    if (s.distinctRow && !distinct) {
        // The answer is one of three: empty when nothing is to be done, the word DISTINCT when
        // plain duplicate removal must serve, or a list of terms to group by.
        rowGroups = distinctRow(s, scope);
        if (rowGroups == u"DISTINCT") {
            distinct = true;
            rowGroups.clear();
        }
    }
    // Duplicates are found with the text order, as ORDER BY and GROUP BY sort with it.
    const bool collateItems = distinct || !s.unions.empty();
    if (distinct)
        out += QStringLiteral("DISTINCT ");
    int unnamed = 0;
    bool star = false;
    for (size_t i = 0; i < s.items.size(); ++i) {
        const SelectItem& item = s.items[i];
        if (i)
            out += QStringLiteral(", ");
        const Expr& e = *item.expr;
        out += collateItems ? collated(e, scope, expr(e, scope)) : expr(e, scope);
        if (e.type == Expr::Type::Star)
            star = true;
        if (!item.alias.isEmpty())
            out += QStringLiteral(" AS ") + ident(item.alias);
        else if (e.type != Expr::Type::Column && e.type != Expr::Type::Star)
            out += QStringLiteral(" AS Expr") + QString::number(1000 + unnamed++);
        if (columns)
            columns->append(toColumnKind(kindOf(e, scope)));
    }
    // As with the names in run, one star makes the positions unknown, so no kinds are given at
    // all.
    if (star && columns)
        columns->clear();
    const qsizetype tailStart = out.size();
    if (!s.from.empty()) {
        QStringList sources;
        // Swapping the sides of a join changes the order of the columns a star yields, so it is
        // allowed only when no item is a star. The old value is put back afterwards because a
        // derived table in this FROM runs core too, and must not change the setting for the joins
        // around it.
        const bool swapRight = std::exchange(swapRight_, !star);
        for (const TableRefPtr& t : s.from)
            sources << tableRef(*t, scope);
        swapRight_ = swapRight;
        out += QStringLiteral(" FROM ") + sources.join(QStringLiteral(", "));
    }
    if (s.where) {
        markFilterTerms(*s.where);
        out += QStringLiteral(" WHERE ") + expr(*s.where, scope);
    }
    if (!s.groupBy.empty()) {
        // The terms carry the text order, so values which that order holds equal fall into one
        // group.
        QStringList terms;
        for (const ExprPtr& e : s.groupBy)
            terms << collated(*e, scope, expr(*e, scope));
        out += QStringLiteral(" GROUP BY ") + terms.join(QStringLiteral(", "));
    } else if (!rowGroups.isEmpty()) {
        out += QStringLiteral(" GROUP BY ") + rowGroups;
    }
    if (s.having)
        out += QStringLiteral(" HAVING ") + expr(*s.having, scope);
    if (tail)
        *tail = out.mid(tailStart);
    return out;
}

// Returns the LIMIT clause for TOP, or nothing when there is none. `body` must be the same query
// without its limit, since a percentage is taken from the number of its rows.
QString Printer::limit(const Select& s, const QString& body)
{
    if (!s.top)
        return {};
    if (!s.topPercent)
        return QStringLiteral(" LIMIT ") + QString::number(*s.top);
    // Adding 99 before the whole-number division rounds up: 25 percent of 10 rows is (250 + 99) /
    // 100 = 3, and 10 percent of 5 rows is (50 + 99) / 100 = 1. No rows give 99 / 100 = 0.
    return QStringLiteral(" LIMIT (SELECT (COUNT(*) * ") + QString::number(*s.top)
        + QStringLiteral(" + 99) / 100 FROM (") + body + u')' + derivedAlias() + u')';
}

// Prints one later member of a UNION. SQLite takes no ORDER BY or LIMIT inside a compound, so a
// member that has one, or is a compound itself, is wrapped in a SELECT * over a derived table.
QString Printer::member(const Select& s, const Scope* parent)
{
    Scope scope;
    scope.parent = parent;
    if (!s.unions.empty() || !s.orderBy.empty())
        return QStringLiteral("SELECT * FROM (") + select(s, parent, nullptr) + u')' + derivedAlias();
    const QString body = core(s, scope, nullptr);
    if (!s.top)
        return body;
    return QStringLiteral("SELECT * FROM (") + body + limit(s, body) + u')' + derivedAlias();
}

// Puts the order and the limit around what core prints. With unions, the first SELECT is printed
// here and each further one by member; the final ORDER BY then applies to the whole compound.
QString Printer::select(const Select& s, const Scope* parent, QList<ColumnKind>* columns)
{
    Scope scope;
    scope.parent = parent;
    if (s.unions.empty()) {
        QString tail;
        const QString body = core(s, scope, columns, &tail);
        QString out = body;
        if (!s.orderBy.empty())
            out += orderBy(s, scope, false);
        // In Jet, TOP with an ORDER BY also returns the rows that tie with the last one, so a
        // fixed LIMIT would cut some off. Without an order there are no ties, and the other
        // dialects take exactly the number asked for.
        if (s.top && !s.orderBy.empty() && dialect_ == Dialect::Jet)
            return out + limitWithTies(s, scope, body, tail);
        return out + limit(s, body);
    }
    QString out;
    if (s.top) {
        // the compound's first select with its own TOP (its ORDER BY is the compound's)
        const QString body = core(s, scope, nullptr);
        out = QStringLiteral("SELECT * FROM (") + body + limit(s, body) + u')' + derivedAlias();
        if (columns)
            for (const SelectItem& item : s.items)
                columns->append(toColumnKind(kindOf(*item.expr, scope)));
    } else {
        out = core(s, scope, columns);
    }
    for (const Select::Member& m : s.unions)
        out += (m.all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ")) + member(*m.select, parent);
    if (!s.orderBy.empty())
        out += orderBy(s, scope, true);
    return out;
}

// For a compound the terms must point at result columns, so each one is replaced by its position
// where it can be matched.
QString Printer::orderBy(const Select& s, const Scope& scope, bool compound)
{
    QString out = QStringLiteral(" ORDER BY ");
    for (size_t i = 0; i < s.orderBy.size(); ++i) {
        if (i)
            out += QStringLiteral(", ");
        const Expr& e = *s.orderBy[i].expr;
        QString term = expr(e, scope);
        // A position is printed as it stands, but the item it points at decides whether the text
        // order is added.
        const Expr* sorted = positional(s, e);
        if (compound) {
            for (size_t k = 0; k < s.items.size(); ++k) {
                const SelectItem& item = s.items[k];
                const bool byAlias = e.type == Expr::Type::Column && e.qualifier.isEmpty()
                    && item.alias.compare(e.text, Qt::CaseInsensitive) == 0;
                // A term matches an item by alias or by having the same printed text. In SELECT
                // id, nome AS n ... UNION ... ORDER BY n the term becomes 2. The first match wins,
                // and an unmatched term is printed unchanged.
                if (byAlias || expr(*item.expr, scope).compare(term, Qt::CaseInsensitive) == 0) {
                    term = QString::number(k + 1);
                    sorted = item.expr.get();
                    break;
                }
            }
        }
        out += collated(*sorted, scope, term);
        if (s.orderBy[i].descending)
            out += QStringLiteral(" DESC");
    }
    return out;
}

// ORDER BY 2 sorts by the second select item.
const Expr* positional(const Select& s, const Expr& term)
{
    if (term.type != Expr::Type::Number)
        return &term;
    bool ok = false;
    const int k = term.text.toInt(&ok);
    // Positions count from 1. A number that is no whole number, is out of range or points at a
    // star is not resolved, and the term itself is returned, so the result is never null.
    if (!ok || k < 1 || size_t(k) > s.items.size() || s.items[size_t(k - 1)].expr->type == Expr::Type::Star)
        return &term;
    return s.items[size_t(k - 1)].expr.get();
}

// Adds the text order to a computed text. A plain column is left alone, as it already sorts by its
// own collation: nome stays bare, nome & cognome gets the COLLATE, and prezzo * 2 does not.
QString Printer::collated(const Expr& e, const Scope& sc, const QString& printed)
{
    if (e.type == Expr::Type::Column || e.type == Expr::Type::Star)
        return printed;
    switch (kindOf(e, sc)) {
    case Kind::Text: break;
    case Kind::Unknown:
        if (tServer)
            return printed; // the server refuses an order on a value that is no text
        // SQLite accepts a COLLATE on any value and ignores it when comparing numbers, so an
        // unknown kind can take it without harm.
        break;
    default: return printed; // a number or a date is not touched by a text order
    }
    return textOrder(printed, false);
}

QString derivedAlias()
{
    // the server names every table of a FROM, a sub-select too
    return tServer ? QStringLiteral(" AS jet_d") : QString();
}

QString rowIdentity(const QString& qualifier)
{
    // Both are the engines' built-in row locators, so a table needs no key of its own. The
    // qualifier is used as given and must already be quoted if it needs quoting.
    return qualifier + (tServer ? QStringLiteral(".ctid") : QStringLiteral(".rowid"));
}

// When `trimmed` is set, trailing blanks do not count: the server gets an rtrim around the value,
// while SQLite gets another collation that the text is compared with.
QString textOrder(const QString& printed, bool trimmed)
{
    if (tServer)
        return (trimmed ? QStringLiteral("rtrim(") + printed + u')' : printed) + QStringLiteral(" COLLATE velmo_italiano");
    return printed + QStringLiteral(" COLLATE ") + QLatin1String(trimmed ? kTextCollationTrimmed : kTextCollation);
}

// Example: TOP 2 ordered by a price with the values 5, 7, 7, 9. The ranks are 1, 2, 2, 4, three
// rows have a rank of at most 2, and the result is LIMIT 3. With no rows the count and the limit
// are 0.
QString Printer::limitWithTies(const Select& s, const Scope& scope, const QString& body, const QString& tail)
{
    // The n-th row's rank is at most n and its ties share it; every later row ranks
    // above n. The ORDER BY terms travel as extra columns of the same query, so they
    // are computed where they can be (aggregates, source columns not selected).
    QString terms;
    QString inner = body;
    // `tail` must be the exact end of `body`; the difference in length is then the place right
    // after the select list.
    const qsizetype fromAt = body.size() - tail.size(); // the extra columns go before FROM
    QString extra;
    for (size_t i = 0; i < s.orderBy.size(); ++i) {
        const Expr& e = *positional(s, *s.orderBy[i].expr);
        const QString name = QStringLiteral("jet_o%1").arg(i + 1);
        extra += QStringLiteral(", ") + expr(e, scope) + QStringLiteral(" AS ") + name;
        if (i)
            terms += QStringLiteral(", ");
        terms += collated(e, scope, name); // a column keeps its own order through the sub-select
        if (s.orderBy[i].descending)
            terms += QStringLiteral(" DESC");
    }
    inner.insert(fromAt, extra);
    // A percentage is first turned into a number of rows, rounded up as in limit; ties are then
    // counted from that rank.
    const QString n = s.topPercent
        ? QStringLiteral("(SELECT (COUNT(*) * ") + QString::number(*s.top) + QStringLiteral(" + 99) / 100 FROM (") + body + u')' + derivedAlias() + u')'
        : QString::number(*s.top);
    return QStringLiteral(" LIMIT (SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER BY ") + terms
        + QStringLiteral(") AS jet_rank FROM (") + inner + u')' + derivedAlias() + u')' + derivedAlias()
        + QStringLiteral(" WHERE jet_rank <= ") + n + u')';
}

void collectColumns(const Expr& e, std::vector<const Expr*>& out)
{
    // A star is collected too, since it reads columns; distinctRow tells the two apart.
    if (e.type == Expr::Type::Column || e.type == Expr::Type::Star)
        out.push_back(&e);
    for (const ExprPtr& a : e.args)
        collectColumns(*a, out);
    // a sub-select reads its own sources
}

bool hasAggregate(const Expr& e)
{
    // Looks through the arguments at any depth, so 1 + SUM(x) counts as an aggregate, but does not
    // enter sub-selects.
    if (e.type == Expr::Type::Function && isAggregate(e.text.toUpper()))
        return true;
    for (const ExprPtr& a : e.args)
        if (hasAggregate(*a))
            return true;
    return false;
}

// DISTINCTROW drops duplicate records, not duplicate values. For SELECT DISTINCTROW c.nome over
// customers c joined to orders, grouping by c.rowid gives one row for a customer with three
// orders, yet keeps two customers of the same name apart.
QString Printer::distinctRow(const Select& s, const Scope& scope)
{
    const std::vector<Source>& sources = scope.sources;
    // With a single source each row is already a record of its own, and a GROUP BY written in the
    // statement decides the rows by itself.
    if (sources.size() < 2 || !s.groupBy.empty())
        return {};
    std::vector<bool> read(sources.size(), false);
    for (const SelectItem& item : s.items) {
        // Grouping by rows would split the aggregate into one result per record.
        if (hasAggregate(*item.expr))
            return {};
        std::vector<const Expr*> columns;
        collectColumns(*item.expr, columns);
        for (const Expr* c : columns) {
            bool found = false;
            for (size_t i = 0; i < sources.size() && !found; ++i) {
                const Source& src = sources[i];
                if (c->qualifier.isEmpty()) {
                    if (c->type == Expr::Type::Star) {
                        // A bare star reads every source, so the loop goes on to the end and
                        // `found` stays false; the check after the loop makes an exception for it.
                        read[i] = true;
                        continue;
                    }
                    found = !src.table.isEmpty() && lookup(src.table, c->text) != ColumnKind::Unknown;
                } else {
                    found = src.name.compare(c->qualifier, Qt::CaseInsensitive) == 0;
                }
                if (found)
                    read[i] = true;
            }
            if (!found && !(c->type == Expr::Type::Star && c->qualifier.isEmpty()))
                return QStringLiteral("DISTINCT"); // a column of no known source
        }
    }
    if (std::all_of(read.begin(), read.end(), [](bool r) { return r; }))
        return {}; // every source is read: each joined row is a record of its own
    QStringList ids;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!read[i])
            continue;
        const Source& src = sources[i];
        if (src.table.isEmpty() || (schema_.isTable && !schema_.isTable(src.table)))
            return QStringLiteral("DISTINCT"); // a sub-select or a view has no row identity
        ids << rowIdentity(ident(src.name));
    }
    if (tServer) {
        // The server does not take a row's columns as fixed by its ctid: the chosen
        // values and the columns sorted on join the groups, which they do not split.
        // A star cannot be grouped; the row values with a key are distinct anyway.
        for (const SelectItem& item : s.items) {
            if (item.expr->type == Expr::Type::Star)
                return QStringLiteral("DISTINCT");
            ids << expr(*item.expr, scope);
        }
        for (const OrderItem& o : s.orderBy) {
            const Expr& e = *positional(s, *o.expr);
            // A sort term that names an alias refers to a select item, which has been added to the
            // groups above. Other sorted columns must be added, since the server refuses to sort
            // on an ungrouped one.
            const bool alias = e.qualifier.isEmpty() && std::any_of(s.items.begin(), s.items.end(), [&](const SelectItem& i) {
                return i.alias.compare(e.text, Qt::CaseInsensitive) == 0;
            });
            if (e.type == Expr::Type::Column && !alias)
                ids << expr(e, scope);
        }
    }
    return ids.join(QStringLiteral(", "));
}

// Prints a value in the form its target column stores. Only a literal or a parameter standing
// alone is adapted; a larger expression is printed as usual, as is a literal that cannot be
// parsed.
QString Printer::valueFor(Kind target, const Expr& value, const Scope& sc)
{
    if (value.type == Expr::Type::Parameter) {
        const QString printed = expr(value, sc);
        // Set after the parameter is printed, so the kind of the target column is the one that
        // stays.
        parameters_[value.text.toInt()] = toColumnKind(target);
        return printed;
    }
    if (target == Kind::Date && value.type == Expr::Type::String)
        if (const auto d = parseDateLiteral(value.text))
            return quoted(storedDateText(*d));
    // A date written into a text column is kept in its regional text form, as the
    // engines store it, so reports fed from text columns show "dd/mm/yyyy".
    if (target == Kind::Text && value.type == Expr::Type::Date)
        if (const auto d = parseDateLiteral(value.text))
            return quoted(vb::CStr(Variant(*d)));
    // Likewise a number keeps its regional text form ("1,5").
    if (target == Kind::Text && value.type == Expr::Type::Number) {
        bool ok = false;
        const double x = value.text.toDouble(&ok);
        if (ok)
            return quoted(vb::CStr(Variant(x)));
    }
    return expr(value, sc);
}

QString Printer::insert(const Statement& st)
{
    addTable(st.table);
    QString out = QStringLiteral("INSERT INTO ") + ident(st.table);
    if (!st.columns.isEmpty()) {
        QStringList names;
        for (const QString& c : st.columns)
            names << ident(c);
        out += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
    }
    // The rows of a SELECT are inserted as they come; the conversions of valueFor apply only to
    // listed values.
    if (st.select)
        return out + u' ' + select(*st.select, nullptr, nullptr);
    Scope none;
    QStringList rows;
    for (const auto& row : st.values) {
        // Checked before the loop below, which uses the position in the row as an index into the
        // column list. Without a column list there is nothing to compare with, and the values are
        // printed with an Unknown target.
        if (!st.columns.isEmpty() && qsizetype(row.size()) != st.columns.size())
            fail(syntaxerr::InsertInto, QStringLiteral("il numero dei valori e quello dei campi di destinazione non coincidono"), 0);
        QStringList values;
        for (size_t i = 0; i < row.size(); ++i) {
            const Kind target = st.columns.isEmpty() ? Kind::Unknown
                                                     : fromColumnKind(lookup(st.table, st.columns[qsizetype(i)]));
            values << valueFor(target, *row[i], none);
        }
        rows << paren(values.join(QStringLiteral(", ")));
    }
    return out + QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "));
}

// Searches the join tree from left to right and returns a pointer into it, or null. A table
// answers to its alias and to its real name, and an empty name takes the first table. Derived
// tables are never returned, as they cannot be changed.
const TableRef* Printer::findTable(const TableRef& t, const QString& name)
{
    if (t.kind == TableRef::Kind::Table) {
        const QString own = t.alias.isEmpty() ? t.name : t.alias;
        return name.isEmpty() || own.compare(name, Qt::CaseInsensitive) == 0
                || t.name.compare(name, Qt::CaseInsensitive) == 0
            ? &t
            : nullptr;
    }
    if (t.kind == TableRef::Kind::Join) {
        if (const TableRef* l = findTable(*t.left, name))
            return l;
        return findTable(*t.right, name);
    }
    return nullptr;
}

QString Printer::update(const Statement& st)
{
    Scope scope;
    collectSources(*st.target, scope);
    const bool joined = st.target->kind == TableRef::Kind::Join;
    QString qualifier;
    // The qualifiers must all name one table, without regard to case. Assignments with no
    // qualifier go along with the others; if none has one, a joined update changes the first table
    // in the tree.
    for (const Assignment& a : st.assignments) {
        if (!a.qualifier.isEmpty() && !qualifier.isEmpty() && a.qualifier.compare(qualifier, Qt::CaseInsensitive) != 0)
            fail(syntaxerr::Update, QStringLiteral("colonne di più tabelle in un solo UPDATE"), 0);
        if (!a.qualifier.isEmpty())
            qualifier = a.qualifier;
    }
    const TableRef* target = findTable(*st.target, joined ? qualifier : QString());
    if (!target)
        fail(syntaxerr::Update, QStringLiteral("la tabella da aggiornare non è nell'istruzione"), 0);
    if (!joined) {
        QStringList sets;
        for (const Assignment& a : st.assignments) {
            const Kind k = fromColumnKind(lookup(target->name, a.column));
            sets << ident(a.column) + QStringLiteral(" = ") + valueFor(k, *a.value, scope);
        }
        QString out = QStringLiteral("UPDATE ") + tableRef(*st.target, scope) + QStringLiteral(" SET ")
            + sets.join(QStringLiteral(", "));
        if (st.where)
            out += QStringLiteral(" WHERE ") + expr(*st.where, scope);
        return out;
    }
    // Jet's UPDATE over joins: each value is read from the joined row of the target row,
    // and only target rows that take part in the join change.
    const QString own = ident(target->alias.isEmpty() ? target->name : target->alias);
    const QString tree = tableRef(*st.target, scope);
    const QString where = st.where ? expr(*st.where, scope) : QString();
    QStringList sets;
    for (const Assignment& a : st.assignments) {
        const Kind k = fromColumnKind(lookup(target->name, a.column));
        // Several joined rows may belong to one target row, and LIMIT 1 takes one of them. The
        // condition stands in parentheses because AND binds tighter than OR: without them, x OR y
        // would let in rows of other targets.
        sets << ident(a.column) + QStringLiteral(" = (SELECT ") + valueFor(k, *a.value, scope) + QStringLiteral(" FROM ")
                + tree + QStringLiteral(" WHERE ") + rowIdentity(own) + QStringLiteral(" = ") + rowIdentity(QStringLiteral("jet_target"))
                + (where.isEmpty() ? QString() : QStringLiteral(" AND ") + paren(where)) + QStringLiteral(" LIMIT 1)");
    }
    // The IN list is needed because the sub-selects above give null for a row outside the join;
    // without it, those rows would have their columns overwritten with nulls.
    return QStringLiteral("UPDATE ") + ident(target->name) + QStringLiteral(" AS jet_target SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ") + rowIdentity(QStringLiteral("jet_target")) + QStringLiteral(" IN (SELECT ") + rowIdentity(own) + QStringLiteral(" FROM ") + tree
        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + u')';
}

// A plain delete is printed directly. With a join, the rows to delete are first found by their
// identity in a sub-select, as neither DELETE FROM accepts a join; a row met several times in the
// join is still deleted once.
QString Printer::remove(const Statement& st)
{
    Scope scope;
    collectSources(*st.target, scope);
    if (st.target->kind != TableRef::Kind::Join) {
        QString out = QStringLiteral("DELETE FROM ") + tableRef(*st.target, scope);
        if (st.where)
            out += QStringLiteral(" WHERE ") + expr(*st.where, scope);
        return out;
    }
    const TableRef* target = findTable(*st.target, st.table);
    if (!target)
        fail(syntaxerr::Delete, QStringLiteral("la tabella da cui eliminare non è nell'istruzione"), 0);
    const QString own = target->alias.isEmpty() ? target->name : target->alias;
    QString inner = QStringLiteral("SELECT ") + rowIdentity(ident(own)) + QStringLiteral(" FROM ")
        + tableRef(*st.target, scope);
    if (st.where)
        inner += QStringLiteral(" WHERE ") + expr(*st.where, scope);
    return QStringLiteral("DELETE FROM ") + ident(target->name) + (tServer ? QStringLiteral(" WHERE ctid IN (") : QStringLiteral(" WHERE rowid IN (")) + inner
        + u')';
}

} // namespace velmo::jet::sql::printing

namespace velmo::jet::sql {

Translation printStatement(const Statement& statement, const Schema& schema, Dialect dialect)
{
    // The Printer serves one statement: its tables, parameters and remembered kinds are never
    // cleared, so a second run on it would carry over those of the first.
    printing::Printer p(schema, dialect);
    return p.run(statement);
}

} // namespace velmo::jet::sql
