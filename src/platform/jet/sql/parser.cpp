/*
 * Builds the syntax tree of a statement by recursive descent over its tokens. parseStatement makes
 * a Parser, whose constructor cuts the whole text first, so lexical errors come before grammar
 * errors; statement then picks the kind by the first token and checks that nothing follows. A
 * method that reads a construct leaves pos_ on the token after it, and pos_ never moves back:
 * choices are made by looking ahead. clause_ holds the error number that fail reports and changes
 * with the clause being read. Expressions go down through one method or level per strength of
 * binding, loosest first.
 */
#include "lexer.h"
#include "syntax.h"
#include "translator.h"

#include <cstring>

namespace velmo::jet::sql::parsing {

class Parser {
public:
    // tokenize closes the list with an End token, so toks_ is never empty, which peek and next
    // rely on. The list does not change afterwards, so references to its tokens stay valid while
    // parsing goes on.
    explicit Parser(const QString& text) : toks_(tokenize(text)) { }

    Statement statement()
    {
        Statement st;
        // A leading parenthesis can only open a query here, as in (SELECT ..) UNION (SELECT ..).
        if (isWord("SELECT") || isSymbol("(")) {
            st.kind = Statement::Kind::Select;
            st.select = query();
        } else if (acceptWord("INSERT")) {
            insert(st);
        } else if (acceptWord("UPDATE")) {
            update(st);
        } else if (acceptWord("DELETE")) {
            remove(st);
        } else {
            clause_ = syntaxerr::InvalidStatement;
            fail(QStringLiteral("attesa DELETE, INSERT, SELECT o UPDATE"));
        }
        // One final semicolon is allowed; a second one counts as trailing text.
        acceptSymbol(";");
        if (peek().kind != Token::Kind::End) {
            clause_ = syntaxerr::TrailingText;
            fail(QStringLiteral("caratteri dopo la fine dell'istruzione"));
        }
        return st;
    }

private:
    // --- tokens ---------------------------------------------------------------------

    const Token& peek(int k = 0) const
    {
        // Looking past the last token yields End, so tests several tokens ahead need no length
        // check.
        const size_t i = std::min(pos_ + size_t(k), toks_.size() - 1);
        return toks_[i];
    }
    // pos_ may run beyond the list, but the index is clamped, so further calls return End again.
    const Token& next() { return toks_[std::min(pos_++, toks_.size() - 1)]; }
    // The token at k is the word (upper case) or the symbol `text`.
    bool is(Token::Kind kind, const char* text, int k = 0) const
    {
        const Token& t = peek(k);
        // Words are compared in upper case, which makes keywords case-blind. A bracketed [Select]
        // has another kind and so never passes for the keyword.
        return t.kind == kind && (kind == Token::Kind::Word ? t.upper : t.text) == QLatin1String(text);
    }
    bool accept(Token::Kind kind, const char* text)
    {
        if (!is(kind, text))
            return false;
        ++pos_;
        return true;
    }
    void expect(Token::Kind kind, const char* text)
    {
        if (!accept(kind, text))
            fail(QStringLiteral("atteso %1").arg(QLatin1String(text)));
    }
    bool isWord(const char* upper, int k = 0) const { return is(Token::Kind::Word, upper, k); }
    bool acceptWord(const char* upper) { return accept(Token::Kind::Word, upper); }
    void expectWord(const char* upper) { expect(Token::Kind::Word, upper); }
    bool isSymbol(const char* sym, int k = 0) const { return is(Token::Kind::Symbol, sym, k); }
    bool acceptSymbol(const char* sym) { return accept(Token::Kind::Symbol, sym); }
    void expectSymbol(const char* sym) { expect(Token::Kind::Symbol, sym); }
    bool isName(int k = 0) const
    {
        const Token& t = peek(k);
        // Brackets lift the reservation: [Order] is a name, Order is not.
        return t.kind == Token::Kind::Quoted || (t.kind == Token::Kind::Word && !isReserved(t.upper));
    }
    QString name()
    {
        if (!isName())
            fail(QStringLiteral("atteso un nome"));
        return next().text;
    }

    [[noreturn]] void fail(const QString& why) const
    {
        // The error points at the token not yet consumed, so a caller must test by looking ahead
        // and call this before moving on. The cases below put back the signs that the lexer
        // removed.
        const Token& t = peek();
        QString near;
        switch (t.kind) {
        case Token::Kind::End: near = QStringLiteral("fine dell'istruzione"); break;
        case Token::Kind::String: near = QLatin1Char('\'') + t.text + QLatin1Char('\''); break;
        case Token::Kind::Date: near = QLatin1Char('#') + t.text + QLatin1Char('#'); break;
        case Token::Kind::Quoted: near = QLatin1Char('[') + t.text + QLatin1Char(']'); break;
        default: near = t.text;
        }
        throw SyntaxError { clause_, why + QStringLiteral(" vicino a ") + near, t.pos };
    }

    // Keeps the clause's error number while a part of the statement is parsed.
    struct ClauseScope {
        // Scopes nest: a join inside FROM reports as Join until its scope ends, then FromClause
        // returns. The destructor also runs when an exception leaves, but by then the number is
        // already copied into the error.
        ClauseScope(Parser& p, int number) : p(p), saved(p.clause_) { p.clause_ = number; }
        ~ClauseScope() { p.clause_ = saved; }
        Parser& p;
        int saved;
    };

    // --- statements -----------------------------------------------------------------

    void insert(Statement& st)
    {
        ClauseScope cs(*this, syntaxerr::InsertInto);
        st.kind = Statement::Kind::Insert;
        expectWord("INTO");
        st.table = tableName();
        // INSERT INTO t (a, b) opens a column list, INSERT INTO t (SELECT ..) a query; the word
        // after the parenthesis tells them apart.
        if (isSymbol("(") && !isWord("SELECT", 1)) {
            next();
            do {
                QString column = name();
                if (acceptSymbol("."))
                    column = name();
                st.columns << column;
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (acceptWord("VALUES")) {
            do {
                expectSymbol("(");
                std::vector<ExprPtr> row;
                // Row lengths are not compared here, neither with each other nor with the column
                // list.
                do
                    row.push_back(expression());
                while (acceptSymbol(","));
                expectSymbol(")");
                st.values.push_back(std::move(row));
            } while (acceptSymbol(","));
        } else if (isWord("SELECT") || isSymbol("(")) {
            st.select = query();
        } else {
            fail(QStringLiteral("atteso VALUES o SELECT"));
        }
    }

    void update(Statement& st)
    {
        ClauseScope cs(*this, syntaxerr::Update);
        st.kind = Statement::Kind::Update;
        // A full source, so an UPDATE over joined tables is accepted.
        st.target = tableRef();
        expectWord("SET");
        do {
            Assignment a;
            // Read by name and not as an expression, because expression would take c = 1 as a
            // comparison and swallow the equals sign.
            a.column = name();
            if (acceptSymbol(".")) {
                a.qualifier = a.column;
                a.column = name();
            }
            expectSymbol("=");
            a.value = expression();
            st.assignments.push_back(std::move(a));
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            st.where = expression();
    }

    void remove(Statement& st)
    {
        ClauseScope cs(*this, syntaxerr::Delete);
        st.kind = Statement::Kind::Delete;
        // DELETE * and plain DELETE leave st.table empty, while DELETE T.* puts T there. FROM is
        // optional after each form, and the source itself is read into st.target.
        if (acceptSymbol("*")) {
        } else if (isName() && isSymbol(".", 1) && isSymbol("*", 2)) {
            st.table = next().text;
            pos_ += 2;
        }
        acceptWord("FROM");
        st.target = tableRef();
        if (acceptWord("WHERE"))
            st.where = expression();
    }

    // --- queries --------------------------------------------------------------------

    // A select that keeps its own ORDER BY or UNION inside a larger compound.
    static SelectPtr wrapped(SelectPtr inner)
    {
        // Produces SELECT * FROM (inner), with the inner query owned by the new source.
        auto s = std::make_unique<Select>();
        SelectItem all;
        all.expr = std::make_unique<Expr>(Expr::Type::Star);
        s->items.push_back(std::move(all));
        auto source = std::make_unique<TableRef>();
        source->kind = TableRef::Kind::Subquery;
        source->select = std::move(inner);
        s->from.push_back(std::move(source));
        return s;
    }

    SelectPtr query()
    {
        SelectPtr s = queryTerm();
        // Only a parenthesised query arrives here with an order or unions of its own, since
        // selectCore sets neither. In (SELECT a FROM t ORDER BY a) ORDER BY b the second order
        // would otherwise be appended to the first list and become a lesser sort key; wrapping
        // keeps them apart.
        if ((isWord("UNION") || isWord("ORDER")) && (!s->orderBy.empty() || !s->unions.empty()))
            s = wrapped(std::move(s));
        // ORDER BY is looked for after the last member, so it belongs to the whole union; a member
        // with an order of its own must stand in parentheses.
        while (acceptWord("UNION")) {
            Select::Member m;
            m.all = acceptWord("ALL");
            m.select = queryTerm();
            s->unions.push_back(std::move(m));
        }
        if (isWord("ORDER")) {
            ClauseScope cs(*this, syntaxerr::OrderBy);
            next();
            expectWord("BY");
            do {
                OrderItem item;
                item.expr = expression();
                if (acceptWord("DESC"))
                    item.descending = true;
                else
                    acceptWord("ASC");
                s->orderBy.push_back(std::move(item));
            } while (acceptSymbol(","));
        }
        return s;
    }

    SelectPtr queryTerm()
    {
        if (acceptSymbol("(")) {
            SelectPtr inner = query();
            expectSymbol(")");
            return inner;
        }
        return selectCore();
    }

    SelectPtr selectCore()
    {
        auto s = std::make_unique<Select>();
        expectWord("SELECT");
        // These words may come in any order and repeat; a later TOP overwrites an earlier one, and
        // ALL is consumed without effect.
        for (;;) {
            if (acceptWord("DISTINCT")) {
                s->distinct = true;
            } else if (acceptWord("DISTINCTROW")) {
                s->distinctRow = true;
            } else if (acceptWord("ALL")) {
            } else if (acceptWord("TOP")) {
                const bool paren = acceptSymbol("(");
                const Token& t = peek();
                bool ok = false;
                // toLongLong refuses 2.5 and 1e3, so TOP takes whole numbers, 0 included. The
                // check comes before next so that the error points at the number.
                const qint64 n = t.text.toLongLong(&ok);
                if (t.kind != Token::Kind::Number || !ok || n < 0)
                    fail(QStringLiteral("atteso un numero dopo TOP"));
                next();
                if (paren)
                    expectSymbol(")");
                s->top = n;
                s->topPercent = acceptWord("PERCENT");
            } else {
                break;
            }
        }
        do
            s->items.push_back(selectItem());
        while (acceptSymbol(","));
        if (acceptWord("INTO"))
            s->intoTable = tableName();
        if (acceptWord("FROM")) {
            // The scope ends with this block, so errors in WHERE and later clauses carry the
            // enclosing number again.
            ClauseScope cs(*this, syntaxerr::FromClause);
            do
                s->from.push_back(tableRef());
            while (acceptSymbol(","));
        }
        if (acceptWord("WHERE"))
            s->where = expression();
        if (isWord("GROUP")) {
            next();
            expectWord("BY");
            do
                s->groupBy.push_back(expression());
            while (acceptSymbol(","));
        }
        if (acceptWord("HAVING"))
            s->having = expression();
        return s;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        if (isSymbol("*")) {
            item.expr = std::make_unique<Expr>(Expr::Type::Star, next().pos);
            return item;
        }
        // Tested before expression, which would read T and the dot and then fail on the star.
        if (isName() && isSymbol(".", 1) && isSymbol("*", 2)) {
            item.expr = std::make_unique<Expr>(Expr::Type::Star, peek().pos);
            item.expr->qualifier = next().text;
            pos_ += 2;
            return item;
        }
        item.expr = expression();
        if (acceptWord("AS")) {
            // A quoted text is accepted as an alias only after AS. Without AS a bare name will do,
            // and FROM or INTO cannot be mistaken for one because they are reserved.
            if (peek().kind == Token::Kind::String)
                item.alias = next().text;
            else
                item.alias = name();
        } else if (isName()) {
            item.alias = next().text;
        }
        return item;
    }

    QString tableName()
    {
        QString n = name();
        while (acceptSymbol("."))
            n = name(); // owner prefixes (dbo.) carry no meaning here
        return n;
    }

    bool isJoinStart() const
    {
        return isWord("JOIN") || isWord("INNER") || isWord("LEFT") || isWord("RIGHT")
            || isWord("FULL") || isWord("CROSS");
    }

    TableRef::JoinType joinType()
    {
        // Plain JOIN counts as Inner. OUTER is optional after LEFT, RIGHT and FULL and changes
        // nothing.
        TableRef::JoinType type = TableRef::JoinType::Inner;
        if (acceptWord("INNER")) {
        } else if (acceptWord("LEFT")) {
            type = TableRef::JoinType::Left;
            acceptWord("OUTER");
        } else if (acceptWord("RIGHT")) {
            type = TableRef::JoinType::Right;
            acceptWord("OUTER");
        } else if (acceptWord("FULL")) {
            type = TableRef::JoinType::Full;
            acceptWord("OUTER");
        } else if (acceptWord("CROSS")) {
            type = TableRef::JoinType::Cross;
        }
        expectWord("JOIN");
        return type;
    }

    TableRefPtr makeJoin(TableRef::JoinType type, TableRefPtr left, TableRefPtr right)
    {
        auto j = std::make_unique<TableRef>();
        j->kind = TableRef::Kind::Join;
        j->join = type;
        j->left = std::move(left);
        j->right = std::move(right);
        // Both sides are complete by now, so the next ON belongs to this join. A cross join reads
        // no condition.
        if (type != TableRef::JoinType::Cross) {
            expectWord("ON");
            j->on = expression();
        }
        return j;
    }

    // A source with its joins: both the flat form (a JOIN b ON .. JOIN c ON ..), the
    // parenthesised one, and the nested one (a JOIN b JOIN c ON .. ON ..), where the
    // right side of a join takes every join that comes before its own ON.
    TableRefPtr tableRef()
    {
        TableRefPtr left = tablePrimary();
        while (isJoinStart()) {
            ClauseScope cs(*this, syntaxerr::Join);
            const auto type = joinType();
            // In a JOIN b JOIN c ON x ON y, joinRight reads b, sees another JOIN, reads c and
            // takes ON x for that pair; ON y is then left for the join with a. In the flat form
            // joinRight stops at the ON right after b, and this loop joins c to the result.
            TableRefPtr right = joinRight();
            left = makeJoin(type, std::move(left), std::move(right));
        }
        return left;
    }

    TableRefPtr joinRight()
    {
        TableRefPtr r = tablePrimary();
        while (isJoinStart()) {
            const auto type = joinType();
            TableRefPtr inner = joinRight();
            r = makeJoin(type, std::move(r), std::move(inner));
        }
        return r;
    }

    TableRefPtr tablePrimary()
    {
        if (acceptSymbol("(")) {
            // FROM (SELECT ..) s is a subquery with its alias outside; any other parenthesis
            // groups a table or joins.
            if (isWord("SELECT")) {
                auto t = std::make_unique<TableRef>();
                t->kind = TableRef::Kind::Subquery;
                t->select = query();
                expectSymbol(")");
                t->alias = tableAlias();
                return t;
            }
            TableRefPtr inner = tableRef();
            expectSymbol(")");
            // (t) x gives the alias x to the table t. A join, or a source that already has an
            // alias, is returned as it is.
            if (inner->kind == TableRef::Kind::Table && inner->alias.isEmpty())
                inner->alias = tableAlias();
            return inner;
        }
        auto t = std::make_unique<TableRef>();
        t->name = tableName();
        t->alias = tableAlias();
        return t;
    }

    QString tableAlias()
    {
        if (acceptWord("AS"))
            return name();
        // Join words, ON, WHERE and SET are reserved, so a source without an alias does not
        // swallow the word that follows it.
        if (isName())
            return next().text;
        return {};
    }

    // --- expressions ----------------------------------------------------------------

    ExprPtr binary(const QString& op, ExprPtr a, ExprPtr b, int pos)
    {
        auto e = std::make_unique<Expr>(Expr::Type::Binary, pos);
        e->text = op;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    ExprPtr expression() { return loose(0); }

    // The operator at the current token among `ops` (words or symbols), by its canonical
    // name; nullptr when none.
    const char* matchOperator(const char* const* ops) const
    {
        // The array ends with nullptr. Whether an entry is a word or a sign follows from its first
        // character; % is reported as MOD so that the tree has one name for both.
        for (; *ops; ++ops) {
            const bool word = QChar::fromLatin1((*ops)[0]).isLetter();
            if (word ? isWord(*ops) : isSymbol(*ops))
                return std::strcmp(*ops, "%") == 0 ? "MOD" : *ops;
        }
        return nullptr;
    }

    // Binary operators looser than NOT and the comparisons, loosest first.
    static constexpr const char* kLoose[][2] = { { "OR", nullptr }, { "XOR", nullptr }, { "AND", nullptr } };
    // Binary operators tighter than the comparisons and looser than the signs, loosest first.
    static constexpr const char* kTight[][3] = {
        { "&", nullptr }, { "+", "-", nullptr }, { "MOD", "%", nullptr }, { "\\", nullptr }, { "*", "/", nullptr },
    };

    ExprPtr loose(size_t level)
    {
        // Past the last level the operands come from notExpr. a OR b AND c gives OR(a, AND(b, c)),
        // because the OR level asks the deeper levels for complete operands.
        if (level == std::size(kLoose))
            return notExpr();
        ExprPtr e = loose(level + 1);
        while (const char* op = matchOperator(kLoose[level])) {
            const int p = next().pos;
            e = binary(QLatin1String(op), std::move(e), loose(level + 1), p);
        }
        return e;
    }

    ExprPtr tight(size_t level)
    {
        if (level == std::size(kTight))
            return unary();
        ExprPtr e = tight(level + 1);
        while (const char* op = matchOperator(kTight[level])) {
            const int p = next().pos;
            // 10 - 4 - 3 becomes (10 - 4) - 3, as the result so far turns into the left operand.
            // The order in which the arguments are evaluated does not matter, because the nested
            // call never touches e.
            e = binary(QLatin1String(op), std::move(e), tight(level + 1), p);
        }
        return e;
    }

    ExprPtr notExpr()
    {
        if (isWord("NOT")) {
            auto e = std::make_unique<Expr>(Expr::Type::Unary, next().pos);
            e->text = QStringLiteral("NOT");
            // NOT covers a whole comparison: NOT a = b is NOT (a = b). The recursion lets NOT NOT
            // a nest.
            e->args.push_back(notExpr());
            return e;
        }
        return comparison();
    }

    ExprPtr comparison()
    {
        ExprPtr left = concat();
        // The order of this list is free: the lexer already made <= a single token, so < cannot
        // match its first half.
        static const char* const ops[] = { "=", "<>", "!=", "<", ">", "<=", ">=" };
        for (const char* op : ops) {
            if (isSymbol(op)) {
                const int p = next().pos;
                QString o = QLatin1String(op);
                if (o == QLatin1String("!="))
                    o = QStringLiteral("<>");
                // One comparison per call; its operands come from concat, so AND and OR are left
                // to the outer levels.
                return binary(o, std::move(left), concat(), p);
            }
        }
        const int p = peek().pos;
        if (acceptWord("IS")) {
            auto e = std::make_unique<Expr>(Expr::Type::IsNull, p);
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->args.push_back(std::move(left));
            return e;
        }
        bool negated = false;
        // NOT is consumed only when LIKE, IN or BETWEEN follows; p was taken before it, so the
        // node's position is that of NOT.
        if (isWord("NOT") && (isWord("LIKE", 1) || isWord("IN", 1) || isWord("BETWEEN", 1))) {
            next();
            negated = true;
        }
        if (acceptWord("LIKE")) {
            auto e = std::make_unique<Expr>(Expr::Type::Like, p);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(concat());
            return e;
        }
        if (acceptWord("BETWEEN")) {
            auto e = std::make_unique<Expr>(Expr::Type::Between, p);
            e->negated = negated;
            e->args.push_back(std::move(left));
            // The bounds come from concat and not from expression, which would take the AND
            // between them as a logical operator. In x BETWEEN 1 AND 5 AND y = 2 the second AND
            // goes back to loose.
            e->args.push_back(concat());
            expectWord("AND");
            e->args.push_back(concat());
            return e;
        }
        if (acceptWord("IN")) {
            expectSymbol("(");
            // The tested value is args[0] in both forms; in a list the candidates follow from
            // args[1].
            ExprPtr e;
            if (isWord("SELECT")) {
                e = std::make_unique<Expr>(Expr::Type::InSelect, p);
                e->select = query();
                e->args.push_back(std::move(left));
            } else {
                e = std::make_unique<Expr>(Expr::Type::InList, p);
                e->args.push_back(std::move(left));
                do
                    e->args.push_back(expression());
                while (acceptSymbol(","));
            }
            expectSymbol(")");
            e->negated = negated;
            return e;
        }
        if (negated)
            fail(QStringLiteral("atteso LIKE, IN o BETWEEN dopo NOT"));
        return left;
    }

    ExprPtr concat() { return tight(0); }

    ExprPtr unary()
    {
        if (isSymbol("-") || isSymbol("+")) {
            const Token& t = next();
            auto e = std::make_unique<Expr>(Expr::Type::Unary, t.pos);
            e->text = t.text;
            // A sign binds looser than ^ and tighter than *: -2^2 is -(2^2), while -2*3 is (-2)*3.
            e->args.push_back(unary());
            return e;
        }
        return power();
    }

    ExprPtr power()
    {
        ExprPtr e = primary();
        while (isSymbol("^")) {
            const int p = next().pos;
            // Groups from the left: 2^3^2 is (2^3)^2, that is 64.
            e = binary(QStringLiteral("^"), std::move(e), primary(), p);
        }
        return e;
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case Token::Kind::Number: {
            auto e = std::make_unique<Expr>(Expr::Type::Number, t.pos);
            e->text = next().text;
            return e;
        }
        case Token::Kind::String: {
            auto e = std::make_unique<Expr>(Expr::Type::String, t.pos);
            e->text = next().text;
            return e;
        }
        case Token::Kind::Date: {
            auto e = std::make_unique<Expr>(Expr::Type::Date, t.pos);
            e->text = next().text;
            return e;
        }
        case Token::Kind::Symbol:
            if (acceptSymbol("?")) {
                auto e = std::make_unique<Expr>(Expr::Type::Parameter, t.pos);
                // Placeholders are numbered from 0 in the order of the text, subqueries included;
                // as the parser never goes back, none is counted twice.
                e->text = QString::number(parameters_++);
                return e;
            }
            if (acceptSymbol("(")) {
                // Plain parentheses leave no node: the inner expression is returned and the shape
                // of the tree keeps the grouping.
                ExprPtr e;
                if (isWord("SELECT")) {
                    e = std::make_unique<Expr>(Expr::Type::Subquery, t.pos);
                    e->select = query();
                } else {
                    e = expression();
                }
                expectSymbol(")");
                return e;
            }
            break;
        case Token::Kind::Word:
            return word();
        case Token::Kind::Quoted:
            return column();
        case Token::Kind::End:
            break;
        }
        fail(QStringLiteral("attesa un'espressione"));
    }

    ExprPtr word()
    {
        const Token& t = peek();
        if (acceptWord("EXISTS")) {
            auto e = std::make_unique<Expr>(Expr::Type::Exists, t.pos);
            expectSymbol("(");
            e->select = query();
            expectSymbol(")");
            return e;
        }
        if (acceptWord("CASE"))
            return caseExpr(t.pos);
        // Must come before the test for reserved words below: Left(s, 2) and Right(s, 2) are calls
        // although both words are reserved. Any other word must be unreserved to count as a
        // function name.
        if (isSymbol("(", 1) && (!isReserved(t.upper) || isWord("LEFT") || isWord("RIGHT")))
            return function();
        if (acceptWord("NULL"))
            return std::make_unique<Expr>(Expr::Type::Null, t.pos);
        if (isWord("TRUE") || isWord("FALSE")) {
            auto e = std::make_unique<Expr>(Expr::Type::Bool, t.pos);
            e->boolValue = next().upper == QLatin1String("TRUE");
            return e;
        }
        if (isReserved(t.upper))
            fail(QStringLiteral("attesa un'espressione"));
        return column();
    }

    ExprPtr column()
    {
        auto e = std::make_unique<Expr>(Expr::Type::Column, peek().pos);
        e->bracketed = peek().kind == Token::Kind::Quoted;
        e->text = name();
        while (acceptSymbol(".")) {
            // Each further part pushes the previous one into qualifier: dbo.t.c ends with
            // qualifier t and text c, and dbo is dropped. bracketed describes the last part.
            e->qualifier = e->text;
            e->bracketed = peek().kind == Token::Kind::Quoted;
            e->text = name();
        }
        return e;
    }

    ExprPtr caseExpr(int pos)
    {
        auto e = std::make_unique<Expr>(Expr::Type::Case, pos);
        if (!isWord("WHEN")) {
            // args holds the operand if hasOperand, then pairs of condition and result, then the
            // ELSE value if hasElse. CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a', 'b'; the
            // two flags tell the first and the last from the pairs.
            e->hasOperand = true;
            e->args.push_back(expression());
        }
        if (!isWord("WHEN"))
            fail(QStringLiteral("atteso WHEN"));
        while (acceptWord("WHEN")) {
            e->args.push_back(expression());
            expectWord("THEN");
            e->args.push_back(expression());
        }
        if (acceptWord("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expression());
        }
        expectWord("END");
        return e;
    }

    ExprPtr typeName()
    {
        auto e = std::make_unique<Expr>(Expr::Type::TypeName, peek().pos);
        if (peek().kind != Token::Kind::Word)
            fail(QStringLiteral("atteso un tipo"));
        e->text = next().upper;
        if (acceptSymbol("(")) {
            // Sizes are read over and dropped: VARCHAR(50) and DECIMAL(10, 2) leave just the name.
            do
                next();
            while (acceptSymbol(","));
            expectSymbol(")");
        }
        return e;
    }

    ExprPtr function()
    {
        const Token& t = next();
        auto e = std::make_unique<Expr>(Expr::Type::Function, t.pos);
        e->text = t.text;
        const QString& upper = t.upper;
        expectSymbol("(");
        if (acceptSymbol(")"))
            return e;
        // COUNT(*) needs this case because expression would reject the star, as it does in other
        // calls.
        if (upper == QLatin1String("COUNT") && isSymbol("*")) {
            e->args.push_back(std::make_unique<Expr>(Expr::Type::Star, next().pos));
            expectSymbol(")");
            return e;
        }
        if (acceptWord("DISTINCT"))
            e->distinct = true;
        if (upper == QLatin1String("CONVERT")) {
            // CONVERT names the type first and CAST last, and args keeps the order of the text:
            // CONVERT(INT, x) gives type, x, while CAST(x AS INT) gives x, type.
            e->args.push_back(typeName());
            expectSymbol(",");
        } else if ((upper == QLatin1String("DATEADD") || upper == QLatin1String("DATEDIFF")
                       || upper == QLatin1String("DATEPART") || upper == QLatin1String("DATENAME"))
            && peek().kind == Token::Kind::Word && (isSymbol(",", 1))) {
            // In DATEADD(day, 1, d) the unit would otherwise be read as a column called day. It
            // becomes an Interval only as a bare word directly followed by a comma; a unit in
            // quotes stays a string argument.
            auto unit = std::make_unique<Expr>(Expr::Type::Interval, peek().pos);
            unit->text = next().upper;
            e->args.push_back(std::move(unit));
            expectSymbol(",");
        }
        e->args.push_back(expression());
        if (upper == QLatin1String("CAST")) {
            expectWord("AS");
            e->args.push_back(typeName());
        } else {
            while (acceptSymbol(","))
                e->args.push_back(expression());
        }
        expectSymbol(")");
        return e;
    }

    std::vector<Token> toks_;
    size_t pos_ = 0;
    // The number that fail reports while no clause scope is active.
    int clause_ = syntaxerr::Expression;
    int parameters_ = 0;
};

} // namespace velmo::jet::sql::parsing

namespace velmo::jet::sql {

Statement parseStatement(const QString& text)
{
    parsing::Parser p(text);
    return p.statement();
}

} // namespace velmo::jet::sql
