// Which dialect a statement is written in, where its syntax shows it.

#include "printerimpl.h"

namespace velmo::jet::sql::printing {

namespace {

// What the walk has seen so far. The flags are only ever set, never cleared, so the order of the
// visits does not matter and both can end up true.
struct Marks {
    bool jet = false;
    bool server = false;
};

// Declared ahead because expressions hold sub-selects and selects hold expressions, so the walks
// call each other.
void walk(const Select& s, Marks& m);

void walk(const Expr& e, Marks& m)
{
    switch (e.type) {
    case Expr::Type::Date:
    case Expr::Type::Bool: m.jet = true; break;
    case Expr::Type::Case:
    case Expr::Type::Interval:
    case Expr::Type::TypeName: m.server = true; break;
    case Expr::Type::Binary:
        if (e.text == u"&" || e.text == u"MOD" || e.text == u"\\")
            m.jet = true;
        break;
    case Expr::Type::Like:
        if (e.args[1]->type == Expr::Type::String) {
            const QString& p = e.args[1]->text;
            // The Jet wildcards are tested first, so a pattern with both * and % counts as Jet.
            // One with none of the three, such as 'abc' or 'a_c', leaves no mark.
            if (p.contains(u'*') || p.contains(u'?'))
                m.jet = true;
            else if (p.contains(u'%'))
                m.server = true;
        }
        break;
    case Expr::Type::Function: {
        static const QStringList jet = {
            QStringLiteral("IIF"), QStringLiteral("NZ"), QStringLiteral("FORMAT"), QStringLiteral("UCASE"),
            QStringLiteral("LCASE"), QStringLiteral("MID"), QStringLiteral("INSTR"), QStringLiteral("CDATE"),
            QStringLiteral("DATEVALUE"), QStringLiteral("DATESERIAL"), QStringLiteral("NOW"), QStringLiteral("SWITCH"),
            QStringLiteral("CSTR"), QStringLiteral("CINT"), QStringLiteral("CLNG"), QStringLiteral("CDBL"),
            QStringLiteral("CSNG"), QStringLiteral("CBOOL"), QStringLiteral("VAL"),
        };
        static const QStringList server = {
            QStringLiteral("GETDATE"), QStringLiteral("SYSDATETIME"), QStringLiteral("CONVERT"), QStringLiteral("CAST"),
            QStringLiteral("CHARINDEX"), QStringLiteral("SUBSTRING"), QStringLiteral("UPPER"), QStringLiteral("LOWER"),
            QStringLiteral("COALESCE"),
        };
        // Both lists are in capitals and compared exactly, so the name must be raised first.
        const QString f = e.text.toUpper();
        if (jet.contains(f))
            m.jet = true;
        else if (server.contains(f))
            m.server = true;
        else if (f == u"ISNULL")
            (e.args.size() == 1 ? m.jet : m.server) = true;
        else if ((f == u"DATEADD" || f == u"DATEDIFF" || f == u"DATEPART") && !e.args.empty()
                 && e.args[0]->type == Expr::Type::String)
            m.jet = true; // the Jet form names the interval with a text ('d')
        break;
    }
    default: break;
    }
    // Runs for every type, marked or not, so a sign deep inside counts as much as one at the top:
    // in UPPER(a & b) the function marks the server and the operator marks Jet.
    for (const ExprPtr& a : e.args)
        walk(*a, m);
    if (e.select)
        walk(*e.select, m);
}

void walk(const TableRef& t, Marks& m)
{
    // A join carries its two sides and its condition, a derived table its select; each part may be
    // null.
    if (t.left)
        walk(*t.left, m);
    if (t.right)
        walk(*t.right, m);
    if (t.on)
        walk(*t.on, m);
    if (t.select)
        walk(*t.select, m);
}

void walk(const Select& s, Marks& m)
{
    if (s.distinctRow)
        m.jet = true;
    for (const SelectItem& i : s.items)
        walk(*i.expr, m);
    for (const TableRefPtr& t : s.from)
        walk(*t, m);
    // Either clause may be absent, so the pointer is tested before the walk.
    for (const ExprPtr* e : { &s.where, &s.having })
        if (*e)
            walk(**e, m);
    for (const ExprPtr& e : s.groupBy)
        walk(*e, m);
    for (const Select::Member& u : s.unions)
        walk(*u.select, m);
    for (const OrderItem& o : s.orderBy)
        walk(*o.expr, m);
}

} // namespace

Dialect statementDialect(const Statement& st, Dialect connection)
{
    Marks m;
    if (st.select)
        walk(*st.select, m);
    if (st.target)
        walk(*st.target, m);
    if (st.where)
        walk(*st.where, m);
    for (const auto& row : st.values)
        for (const ExprPtr& e : row)
            walk(*e, m);
    for (const Assignment& a : st.assignments)
        walk(*a.value, m);
    // With equal flags the syntax decides nothing: "SELECT a FROM t" sets neither, and IIF beside
    // GETDATE sets both. Past this line exactly one flag is true.
    if (m.jet == m.server) // neither, or a statement that mixes both
        return connection;
    return m.jet ? Dialect::Jet : Dialect::Server;
}

// Compares exactly, so the caller must pass the name already in capitals.
bool isAggregate(const QString& upperName)
{
    return upperName == u"COUNT" || upperName == u"SUM" || upperName == u"AVG" || upperName == u"MIN"
        || upperName == u"MAX";
}

} // namespace velmo::jet::sql::printing
