/*
 * Turns the text of a row filter into terms and writes terms back as filter text. Scansione cuts
 * the text into symbols, Analisi walks them with one shared position and builds the Termine
 * values, and scriviCondizione renders these with letterale. A wrong character or an unexpected
 * symbol throws Errore, which stays inside: analizzaCondizione turns it into nullopt and a reason.
 * Columns are checked here only for their table prefix; whether the table has them is settled by
 * PianoTabella, which sits between the two steps.
 */
#include "servers/comune/condizione.h"

#include <algorithm>

namespace velmo::servers {

namespace condizione_impl {

struct Simbolo {
    enum class Tipo { Nome, Testo, Numero, Data, Operatore, Punto, Apre, Chiude, Fine };
    Tipo tipo = Tipo::Fine;
    QString testo;
};

struct Errore {
    QString motivo;
};

bool iniziaNome(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool continuaNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A date literal holds only what a date or a time is written with.
bool testoData(const QString& t)
{
    // Tested apart because the loop would accept an empty text: "##" and "# #" are refused here.
    if (t.trimmed().isEmpty())
        return false;
    for (const QChar c : t) {
        // Only the characters are checked, not their order. A, P and M in either case let an "AM"
        // or "PM" through.
        if (!(c.isDigit() || QStringLiteral(" /-.:APMapm").contains(c)))
            return false;
    }
    return true;
}

// Keeps a reference to the text, so the caller's string must outlive it. The position is not
// reset, so simboli() gives the whole text only on its first call.
class Scansione {
public:
    explicit Scansione(const QString& testo) : t_(testo) {}

    std::vector<Simbolo> simboli()
    {
        std::vector<Simbolo> out;
        for (;;) {
            while (i_ < t_.size() && t_.at(i_).isSpace())
                ++i_;
            if (i_ >= t_.size())
                break;
            out.push_back(prossimo());
        }
        // The closing Fine symbol lets Analisi read s_.at(i_) after each step without a bounds
        // test: its rules advance only past a symbol they have recognised, and none of them
        // accepts Fine.
        out.push_back({Simbolo::Tipo::Fine, {}});
        return out;
    }

private:
    Simbolo prossimo()
    {
        const QChar c = t_.at(i_);
        // Either quote may open a text and the same one must close it, so "D'A" between double
        // quotes needs no doubling.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return {Simbolo::Tipo::Testo, racchiuso(c, c, true)};
        if (c == QLatin1Char('#')) {
            const QString data = racchiuso(c, c, false);
            if (!testoData(data))
                throw Errore{QStringLiteral("data non valida #") + data + QLatin1Char('#')};
            return {Simbolo::Tipo::Data, data.trimmed()};
        }
        // Brackets allow characters that a bare name cannot hold, such as a space. The symbol
        // carries the name without them.
        if (c == QLatin1Char('['))
            return {Simbolo::Tipo::Nome, racchiuso(c, QLatin1Char(']'), false)};
        if (iniziaNome(c)) {
            const qsizetype inizio = i_;
            while (i_ < t_.size() && continuaNome(t_.at(i_)))
                ++i_;
            return {Simbolo::Tipo::Nome, t_.mid(inizio, i_ - inizio)};
        }
        // Must come before the test for a lone point: in ".5" the point opens a number, while in
        // "Tab.Campo" no digit follows it and it becomes a Punto.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
                            && cifraDopo()))
            return {Simbolo::Tipo::Numero, numero()};
        if (c == QLatin1Char('.')) {
            ++i_;
            return {Simbolo::Tipo::Punto, QStringLiteral(".")};
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            ++i_;
            return {c == QLatin1Char('(') ? Simbolo::Tipo::Apre : Simbolo::Tipo::Chiude, QString(c)};
        }
        // Two-character operators come first, otherwise "<=" would be read as "<" followed by "=".
        // "!=" is stored as "<>", so the terms know a single spelling of it.
        for (const char* op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            const QLatin1StringView o(op);
            if (QStringView(t_).mid(i_).startsWith(o)) {
                i_ += o.size();
                return {Simbolo::Tipo::Operatore, o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o)};
            }
        }
        throw Errore{QStringLiteral("carattere non ammesso '") + c + QLatin1Char('\'')};
    }

    // Looks ahead from a sign or a point without moving. After a sign one point may precede the
    // digit, so "-.5" starts a number and "-." does not; after a point the digit must follow at
    // once.
    bool cifraDopo() const
    {
        qsizetype j = i_ + 1;
        if (j < t_.size() && t_.at(i_) != QLatin1Char('.') && t_.at(j) == QLatin1Char('.'))
            ++j;
        return j < t_.size() && t_.at(j).isDigit();
    }

    QString numero()
    {
        const qsizetype inizio = i_;
        if (t_.at(i_) == QLatin1Char('-') || t_.at(i_) == QLatin1Char('+'))
            ++i_;
        bool punto = false;
        // Takes one point at most: "1.2.3" gives "1.2" and then ".3" as a second number, which no
        // rule of Analisi accepts after the first.
        while (i_ < t_.size() && (t_.at(i_).isDigit() || (!punto && t_.at(i_) == QLatin1Char('.')))) {
            punto = punto || t_.at(i_) == QLatin1Char('.');
            ++i_;
        }
        // A number may not run into a name. "1e5" stops at the "e" and is refused as "1e", so
        // exponents are not accepted.
        if (i_ < t_.size() && continuaNome(t_.at(i_)))
            throw Errore{QStringLiteral("numero non valido ") + t_.mid(inizio, i_ - inizio + 1)};
        return t_.mid(inizio, i_ - inizio);
    }

    // The text up to the closing character; with `doppio` a doubled closing character
    // stands for itself, as in the statement language's quoted texts.
    QString racchiuso(QChar apre, QChar chiude, bool doppio)
    {
        QString out;
        ++i_;
        for (;;) {
            if (i_ >= t_.size())
                throw Errore{QStringLiteral("manca la chiusura di ") + apre};
            const QChar c = t_.at(i_++);
            if (c != chiude) {
                out += c;
                continue;
            }
            // For 'a''b' the second quote is followed by another, so one quote is kept and both
            // are passed, giving a'b. A quote at the very end of the text has nothing after it and
            // closes.
            if (doppio && i_ < t_.size() && t_.at(i_) == chiude) {
                out += c;
                ++i_;
                continue;
            }
            return out;
        }
    }

    const QString& t_;
    qsizetype i_ = 0;
};

// Keywords reach the parser as Nome symbols, so a quoted 'AND' is a Testo and is not taken for
// one.
bool parola(const Simbolo& s, const char* p)
{
    return s.tipo == Simbolo::Tipo::Nome && s.testo.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

// Recursive descent over the symbols. Each rule starts at s_[i_] and leaves i_ on the first symbol
// it has not used, so the rules can be chained. The table name is held by reference and must
// outlive the object.
class Analisi {
public:
    Analisi(std::vector<Simbolo> simboli, const QString& tabella)
        : s_(std::move(simboli)), tabella_(tabella)
    {
    }

    std::vector<Termine> termini()
    {
        std::vector<Termine> out;
        out.push_back(terminePiuScelte());
        while (parola(s_.at(i_), "AND")) {
            ++i_;
            out.push_back(terminePiuScelte());
        }
        // Anything left over is refused. In "A=1 OR A=2" without parentheses the first term ends
        // before OR, and the error names that word.
        if (s_.at(i_).tipo != Simbolo::Tipo::Fine)
            throw Errore{QStringLiteral("testo non ammesso: ") + s_.at(i_).testo};
        return out;
    }

private:
    // A term, or "(term OR term ...)" of one column: the choices of a mark or a state.
    Termine terminePiuScelte()
    {
        if (s_.at(i_).tipo != Simbolo::Tipo::Apre)
            return termine();
        ++i_;
        Termine gruppo;
        // Calls termine() and not this method again, so parentheses inside parentheses are
        // refused: colonna() finds an Apre where it wants a name.
        gruppo.alternative.push_back(termine());
        while (parola(s_.at(i_), "OR")) {
            ++i_;
            gruppo.alternative.push_back(termine());
            if (gruppo.alternative.back().colonna.compare(gruppo.alternative.front().colonna, Qt::CaseInsensitive) != 0)
                throw Errore{QStringLiteral("scelte su campi diversi")};
        }
        if (s_.at(i_).tipo != Simbolo::Tipo::Chiude)
            throw Errore{QStringLiteral("manca la chiusura della parentesi")};
        ++i_;
        // "(A = 1)" becomes a plain term, so a parsed group has at least two choices.
        if (gruppo.alternative.size() == 1)
            return gruppo.alternative.front();
        gruppo.colonna = gruppo.alternative.front().colonna;
        return gruppo;
    }

    Termine termine()
    {
        Termine t;
        t.colonna = colonna();
        // The reference stays valid while i_ moves on, since s_ is not changed after construction.
        const Simbolo& op = s_.at(i_);
        if (parola(op, "IS")) {
            ++i_;
            t.operatore = QStringLiteral("IS");
            if (parola(s_.at(i_), "NOT")) {
                ++i_;
                t.operatore = QStringLiteral("IS NOT");
            }
            if (!parola(s_.at(i_), "NULL"))
                throw Errore{QStringLiteral("atteso Null dopo ") + t.operatore};
            ++i_;
            t.tipo = Termine::Tipo::Nullo;
            return t;
        }
        if (parola(op, "LIKE"))
            t.operatore = QStringLiteral("LIKE");
        else if (op.tipo == Simbolo::Tipo::Operatore)
            t.operatore = op.testo;
        else
            throw Errore{QStringLiteral("atteso un confronto dopo ") + t.colonna};
        ++i_;
        valore(t);
        return t;
    }

    // Accepts "Campo" or "Tabella.Campo" and returns the field alone. A prefix must name tabella_,
    // letter case aside, and is then dropped.
    QString colonna()
    {
        const Simbolo& primo = s_.at(i_);
        if (primo.tipo != Simbolo::Tipo::Nome || primo.testo.trimmed().isEmpty())
            throw Errore{QStringLiteral("atteso un nome di campo")};
        ++i_;
        if (s_.at(i_).tipo != Simbolo::Tipo::Punto)
            return primo.testo;
        ++i_;
        const Simbolo& secondo = s_.at(i_);
        if (secondo.tipo != Simbolo::Tipo::Nome)
            throw Errore{QStringLiteral("atteso un nome di campo dopo ") + primo.testo};
        if (primo.testo.compare(tabella_, Qt::CaseInsensitive) != 0)
            throw Errore{QStringLiteral("la tabella ") + primo.testo + QStringLiteral(" non è ") + tabella_};
        ++i_;
        return secondo.testo;
    }

    void valore(Termine& t)
    {
        const Simbolo& v = s_.at(i_);
        switch (v.tipo) {
        case Simbolo::Tipo::Testo:
            t.tipo = Termine::Tipo::Testo;
            break;
        case Simbolo::Tipo::Numero:
            t.tipo = Termine::Tipo::Numero;
            break;
        case Simbolo::Tipo::Data:
            t.tipo = Termine::Tipo::Data;
            break;
        // A name on the right side is accepted only as True, False or Null; any other would be a
        // column compared with a column.
        case Simbolo::Tipo::Nome:
            if (parola(v, "TRUE") || parola(v, "FALSE"))
                t.tipo = Termine::Tipo::Booleano;
            else if (parola(v, "NULL"))
                t.tipo = Termine::Tipo::Nullo;
            else
                throw Errore{QStringLiteral("atteso un valore, non ") + v.testo};
            break;
        default:
            throw Errore{QStringLiteral("atteso un valore dopo ") + t.colonna + QLatin1Char(' ') + t.operatore};
        }
        if (t.operatore == QLatin1String("LIKE") && t.tipo != Termine::Tipo::Testo)
            throw Errore{QStringLiteral("Like vuole un testo")};
        t.valore = v.testo;
        ++i_;
    }

    std::vector<Simbolo> s_;
    const QString& tabella_;
    size_t i_ = 0;
};

// Writes a value back as a literal: the text D'A becomes 'D''A'. Numbers and dates go out as they
// were read, because the scanner has already limited their characters.
QString letterale(const Termine& t)
{
    switch (t.tipo) {
    case Termine::Tipo::Testo:
        return QLatin1Char('\'') + QString(t.valore).replace(QLatin1Char('\''), QStringLiteral("''"))
            + QLatin1Char('\'');
    case Termine::Tipo::Numero:
        return t.valore;
    case Termine::Tipo::Data:
        return QLatin1Char('#') + t.valore + QLatin1Char('#');
    case Termine::Tipo::Booleano:
        return t.valore.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("True")
                                                                                 : QStringLiteral("False");
    case Termine::Tipo::Nullo:
        return QStringLiteral("Null");
    }
    return {};
}

} // namespace condizione_impl

std::optional<std::vector<Termine>> analizzaCondizione(const QString& testo, const QString& tabella,
                                                       QString* errore)
{
    using namespace condizione_impl;
    try {
        // A blank filter is an error and does not stand for all rows.
        if (testo.trimmed().isEmpty())
            throw Errore{QStringLiteral("condizione mancante")};
        // Both helpers hold references, which is sound because the whole chain runs within this
        // one expression while the arguments are alive.
        return Analisi(Scansione(testo).simboli(), tabella).termini();
    } catch (const Errore& e) {
        if (errore)
            *errore = e.motivo;
        return std::nullopt;
    }
}

// Renders the terms in their order; an empty list gives an empty text. "(S='A' OR S='B')" comes
// out as "S IN ('A', 'B')", while "(S='A' OR S IS NULL)" comes out as "(S = 'A' OR S IS Null)".
QString scriviCondizione(const std::vector<Termine>& termini)
{
    QStringList parti;
    for (const Termine& t : termini) {
        if (!t.alternative.empty()) {
            // Equalities alone are one list: a chain of a few hundred ORs nests too deep for
            // the engine's parser, a list of keys does not.
            const bool uguaglianze = std::all_of(t.alternative.begin(), t.alternative.end(), [](const Termine& a) {
                return a.operatore == QLatin1String("=") && a.tipo != Termine::Tipo::Nullo;
            });
            // In the list form a choice gives only its literal and the group's column is used.
            // Otherwise each choice is written as a full term by a call with that term alone,
            // using its own column.
            QStringList scelte;
            for (const Termine& a : t.alternative)
                scelte << (uguaglianze ? condizione_impl::letterale(a) : scriviCondizione({a}));
            parti << (uguaglianze ? t.colonna + QStringLiteral(" IN (") + scelte.join(QStringLiteral(", ")) + QLatin1Char(')')
                                  : QLatin1Char('(') + scelte.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        } else if (t.operatore.startsWith(QLatin1String("IS")))
            parti << t.colonna + QLatin1Char(' ') + t.operatore + QStringLiteral(" Null");
        else
            parti << t.colonna + QLatin1Char(' ') + t.operatore + QLatin1Char(' ') + condizione_impl::letterale(t);
    }
    return parti.join(QStringLiteral(" AND "));
}

} // namespace velmo::servers
