#pragma once
// Syntax tree of the statement language shared by the Jet and SQL Server dialects the
// program writes, and the parser that builds it. Internal to the translator.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velmo::jet::sql {

struct Select;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using SelectPtr = std::unique_ptr<Select>;

struct Expr {
    enum class Type {
        Null,
        Number,   // text: the literal as written
        String,   // text: the value, quotes removed
        Date,     // text: what stood between the # signs
        Bool,     // boolValue
        Column,   // qualifier (may be empty) and text (the column name)
        Star,     // qualifier.* or * (only as a select item or COUNT(*))
        Unary,    // text: "-", "+", "NOT"; args[0]
        Binary,   // text: the upper-cased operator ("=", "<>", "+", "&", "AND", "MOD", ...)
        Between,  // args: value, low, high; negated
        InList,   // args[0] value, args[1..] items; negated
        InSelect, // args[0] value, select; negated
        Like,     // args: value, pattern; negated
        IsNull,   // args[0]; negated
        Exists,   // select; negated
        Subquery, // select
        Function, // text: the name as written; args; distinct for COUNT(DISTINCT x)
        Case,     // args: [operand] then pairs of when/then, then [else]; hasOperand, hasElse
        Interval, // a SQL Server date part word (dd, mm, yy ...) as first argument
        TypeName, // the type of CONVERT / CAST, upper-cased in text
        Parameter, // "?": a value bound at execution; text: its number, from 0 in order of writing
    };

    explicit Expr(Type t, int position = 0) : type(t), pos(position) { }

    Type type;
    int pos = 0;
    QString text;
    QString qualifier;
    std::vector<ExprPtr> args;
    SelectPtr select;
    bool negated = false;
    bool boolValue = false;
    bool distinct = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool bracketed = false; // the column name was written between brackets
};

struct SelectItem {
    ExprPtr expr;
    QString alias;
};

struct TableRef {
    enum class Kind { Table, Join, Subquery };
    enum class JoinType { Inner, Left, Right, Full, Cross };

    Kind kind = Kind::Table;
    QString name;  // Table
    QString alias; // Table, Subquery
    JoinType join = JoinType::Inner;
    std::unique_ptr<TableRef> left, right; // Join
    ExprPtr on;                            // Join (empty for Cross)
    SelectPtr select;                      // Subquery
};
using TableRefPtr = std::unique_ptr<TableRef>;

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct Select {
    bool distinct = false;
    bool distinctRow = false; // duplicates of whole source records go, not of the columns
    std::optional<qint64> top;
    bool topPercent = false;
    std::vector<SelectItem> items;
    QString intoTable;
    std::vector<TableRefPtr> from; // comma-separated sources
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    // A compound: this select followed by each member; ORDER BY applies to the whole.
    struct Member {
        bool all = false;
        SelectPtr select;
    };
    std::vector<Member> unions;
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    QString qualifier;
    QString column;
    ExprPtr value;
};

struct Statement {
    enum class Kind { Select, Insert, Update, Delete };
    Kind kind = Kind::Select;
    SelectPtr select;           // Select; Insert ... SELECT
    QString table;              // Insert, Delete target
    QStringList columns;        // Insert column list (may be empty)
    std::vector<std::vector<ExprPtr>> values; // Insert ... VALUES rows
    TableRefPtr target;         // Update, Delete: the table or the join tree
    std::vector<Assignment> assignments; // Update
    ExprPtr where;              // Update, Delete
};

// A statement the parser does not understand: Jet's error number and a short reason.
struct SyntaxError {
    int number;
    QString message;
    int pos;
};

// Parses one statement; throws SyntaxError.
Statement parseStatement(const QString& text);

} // namespace velmo::jet::sql
