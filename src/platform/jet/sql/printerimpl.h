#pragma once
// The printer's private parts, shared by the files that print statements and expressions.

#include "collation.h"
#include "printer.h"

#include <QHash>
#include <QSet>
#include <QList>

namespace velmo::jet::sql::printing {

// The kind of value an expression yields, as far as the statement tells.
enum class Kind { Unknown, Text, Number, Date, Boolean, Null };

Kind fromColumnKind(ColumnKind k);
ColumnKind toColumnKind(Kind k);
bool numeric(Kind k);
[[noreturn]] void fail(int number, const QString& message, int pos);
// A text literal of SQLite.
QString quoted(const QString& text);
// A name as SQLite reads it: bare when it can be, else between brackets (never between
// double quotes, which SQLite would take for a text when no such column exists).
QString ident(const QString& name);
QString paren(const QString& s);
// Whether the statement is being printed for the database server.
bool forServer();
// A text expression compared in the engine's text order (trimmed: trailing blanks ignored).
QString textOrder(const QString& printed, bool trimmed);
// " AS name" after a sub-select in FROM where the printed dialect needs one.
QString derivedAlias();
// The row identity of a source: SQLite's rowid, the server's ctid.
QString rowIdentity(const QString& qualifier);
// The run time's DateAdd interval for a SQL Server date part word; empty when unknown.
QString intervalOf(const QString& word);
bool nativeRightJoin();
bool isComparison(const QString& op);
// The operator with its sides swapped (< becomes >).
QString mirrored(const QString& op);
// A literal number, True or False; its value in `value`.
bool constantNumber(const Expr& e, double& value);
// The dialect the statement is read in: the one its syntax shows, else `connection`.
Dialect statementDialect(const Statement& st, Dialect connection);
bool isAggregate(const QString& upperName);
// The select item an ORDER BY position names (ORDER BY 2), else the term itself.
const Expr* positional(const Select& s, const Expr& term);

// A function of the statements that is a plain call of a SQLite or registered function.
struct FunctionSpec {
    const char* name; // upper case, as the statements write it in any case
    const char* sql;  // the function the translation calls
    int minArgs;
    int maxArgs;
    Kind kind;        // of its result
};
// nullptr when the function needs more than a plain call (or is unknown).
const FunctionSpec* plainFunction(const QString& upperName);

struct Source {
    QString name;  // the alias, or the table's name
    QString table; // empty for a sub-select
    const Select* select = nullptr;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
};

class Printer {
public:
    Printer(const Schema& schema, Dialect dialect) : schema_(schema), dialect_(dialect) { }

    Translation run(const Statement& st);

private:
    // --- names and kinds ------------------------------------------------------------

    void addTable(const QString& name);
    ColumnKind lookup(const QString& table, const QString& column);
    Kind selectColumnKind(const Select& s, const QString& column);
    Kind columnKind(const QString& qualifier, const QString& column, const Scope* scope);
    Kind functionKind(const Expr& e, const Scope& sc);
    static Kind typeKind(const QString& type);
    Kind kindOf(const Expr& e, const Scope& sc);

    // --- sources --------------------------------------------------------------------

    void collectSources(const TableRef& t, Scope& sc);
    void collectSources(const Select& s, Scope& sc);
    QString tableRef(const TableRef& t, const Scope& sc);
    // An outer join whose null side is an inner join of two tables, printed flat so
    // SQLite reaches those rows by index; empty when the join is not of that shape.
    QString flatOuterJoin(const QString& kept, const TableRef& nullSide, const Expr& on, const Scope& sc);

    // --- queries --------------------------------------------------------------------

    // One SELECT without its ORDER BY; `scope` receives its sources; `tail` (when given)
    // receives the part from FROM on.
    QString core(const Select& s, Scope& scope, QList<ColumnKind>* columns, QString* tail = nullptr);
    QString limit(const Select& s, const QString& body);

    // A member of a UNION with its own TOP, ORDER BY or UNION stays inside a sub-select.
    QString member(const Select& s, const Scope* parent);
    QString select(const Select& s, const Scope* parent, QList<ColumnKind>* columns);

    // In a UNION, SQLite orders only by result columns: a term that names a select item
    // becomes that item's position.
    QString orderBy(const Select& s, const Scope& scope, bool compound);

    // --- writes ---------------------------------------------------------------------

    // A value written to a column: a date text becomes the stored form in a date column.
    QString valueFor(Kind target, const Expr& value, const Scope& sc);
    QString insert(const Statement& st);
    const TableRef* findTable(const TableRef& t, const QString& name);
    QString update(const Statement& st);
    QString remove(const Statement& st);

    // --- expressions ----------------------------------------------------------------

    QString expr(const Expr& e, const Scope& sc);
    QString binary(const Expr& e, const Scope& sc);
    QString comparison(const QString& op, const Expr& a, const Expr& b, const Scope& sc);
    QString concat(const Expr& e, const Scope& sc);
    QString like(const Expr& e, const Scope& sc);
    // The Like terms that filter a WHERE clause as a whole (joined to it by AND only):
    // there a Null and a False answer are alike, so a narrower test may be added.
    void markFilterTerms(const Expr& where);
    // "source.rowid IN (the word index's rows holding trigrams of every literal run)", a condition
    // that every row the Like matches meets; empty when no word index serves.
    QString wordIndexFilter(const Expr& value, const QStringList& runs, const Scope& sc);
    QString function(const Expr& e, const Scope& sc);
    QString dateLiteral(const Expr& e);
    QString operandFor(Kind other, const Expr& e, const Scope& sc);
    // --- meanings that depend on the dialect and the text order -----------------------

    // A text expression that is not a plain column compares with our text order (a
    // column brings its declared one).
    QString collated(const Expr& e, const Scope& sc, const QString& printed);
    // The LIMIT of a Jet TOP over an ORDER BY: every row tied with the n-th.
    QString limitWithTies(const Select& s, const Scope& scope, const QString& body, const QString& tail);
    // DISTINCTROW: one row per record of the tables the select list reads (GROUP BY
    // their row identities); empty when it changes nothing; "DISTINCT" when only the
    // columns can tell.
    QString distinctRow(const Select& s, const Scope& scope);
    QString serverTextEquality(const QString& op, const Expr& a, const Expr& b, const Scope& sc);

    const Schema& schema_;
    Dialect dialect_;
    QHash<QString, ColumnKind> kinds_;
    QStringList tables_;
    // Inside the FROM clause of a select whose columns are all named: a RIGHT JOIN may be
    // printed as the LEFT JOIN with its sides swapped (a * would change its column order).
    bool swapRight_ = false;
    QList<ColumnKind> parameters_;
    QSet<const Expr*> filterTerms_;
    // IN sub-selects that are operands of an OR (see the server's printing of InSelect).
    QSet<const Expr*> orOperands_;
};

} // namespace velmo::jet::sql::printing
