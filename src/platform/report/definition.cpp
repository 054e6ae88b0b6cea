/*
 * Reads the line-based text of a report definition into a Definition of page settings, bands and
 * items. parseDefinition takes one line at a time: tokens cuts it into words and quoted texts,
 * Line walks over them, and apply acts on the leading keyword. Order in the file matters, because
 * an item joins the band declared last and takes the font defaults in force at that point. Fields
 * named along the way are gathered with their line numbers in one list, so they can be checked
 * once the columns are known. The first fault stops the parse, and no partial definition is
 * returned.
 */
#include "definition.h"

#include <algorithm>
#include <map>

namespace velmo::report {

namespace definition_impl {

// The quoted flag keeps the text "12" apart from the number 12, and an empty quoted text apart
// from a missing one.
struct Token {
    QString text;
    bool quoted = false;
};

// Splits a line at blanks; "..." is one token, "" inside it a quote. A '#' outside
// quotes starts a comment.
std::optional<std::vector<Token>> tokens(const QString& line, QString* error)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Tested at the start of a token, so a '#' within an unquoted word belongs to that word:
        // a#b is one token, while a #b is a followed by a comment.
        if (c == QLatin1Char('#'))
            break;
        Token t;
        if (c == QLatin1Char('"')) {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    // The doubled quote must be looked for before the closing one. Written as "a
                    // ""b""", the token reads a "b".
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        t.text += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += line.at(i++);
            }
            if (!closed) {
                *error = QStringLiteral("testo senza virgolette di chiusura");
                return std::nullopt;
            }
        } else {
            while (i < n && !line.at(i).isSpace())
                t.text += line.at(i++);
        }
        out.push_back(t);
    }
    // A blank or comment line gives an empty list, which parseDefinition skips; nullopt is kept
    // for a text left open.
    return out;
}

// A cursor over the tokens of one line. The checked readers (number, quoted, name) move on only
// when they succeed and otherwise set *error, with `what` naming the missing piece in the message.
// word and peek do no such check: call them after atEnd has answered false.
class Line {
public:
    Line(std::vector<Token> t, int number) : t_(std::move(t)), number_(number) {}

    bool atEnd() const { return pos_ >= t_.size(); }
    const Token& peek() const { return t_.at(pos_); }
    QString word() { return t_.at(pos_++).text; }

    bool number(double& out, const char* what, QString* error)
    {
        if (atEnd()) {
            *error = QStringLiteral("manca ") + QLatin1String(what);
            return false;
        }
        bool ok = false;
        const Token& t = t_.at(pos_);
        out = t.text.toDouble(&ok);
        if (!ok || t.quoted) {
            *error = QLatin1String(what) + QStringLiteral(" non è un numero: ") + t.text;
            return false;
        }
        ++pos_;
        return true;
    }

    bool quoted(QString& out, const char* what, QString* error)
    {
        if (atEnd() || !peek().quoted) {
            *error = QStringLiteral("manca ") + QLatin1String(what) + QStringLiteral(" tra virgolette");
            return false;
        }
        out = word();
        return true;
    }

    bool name(QString& out, const char* what, QString* error)
    {
        if (atEnd() || peek().quoted) {
            *error = QStringLiteral("manca ") + QLatin1String(what);
            return false;
        }
        out = word();
        return true;
    }

    int lineNumber() const { return number_; }

private:
    std::vector<Token> t_;
    size_t pos_ = 0;
    int number_;
};

// Splits a text item into its pieces; field placeholders are noted in `fields`.
bool segments(const QString& text, int line, std::vector<Segment>& out, std::vector<FieldUse>& fields, QString* error)
{
    // Plain characters collect here until a placeholder or the end of the text. For "Pag. {page}
    // di {pages}" the result is the literal "Pag. ", a Page, the literal " di " and a Pages.
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            out.push_back({Segment::Kind::Literal, literal, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        // "{{" stands for one brace in the printed text. A '}' with no opening brace needs no
        // doubling and is kept as it is.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char('}'), i + 1);
        if (end < 0) {
            *error = QStringLiteral("segnaposto senza } di chiusura: ") + text.mid(i);
            return false;
        }
        const QString inner = text.mid(i + 1, end - i - 1);
        // Leaves i on the closing brace; the loop's own step then moves past it. The literal
        // before the placeholder is flushed ahead of it to keep the pieces in printing order.
        i = end;
        flush();
        const QString key = inner.section(QLatin1Char('|'), 0, 0).trimmed();
        const QString lower = key.toLower();
        // The reserved words are compared in any case and come before field names, so a column
        // called Page or Count cannot be reached through a placeholder.
        if (lower == u"page")
            out.push_back({Segment::Kind::Page, {}, {}});
        else if (lower == u"pages")
            out.push_back({Segment::Kind::Pages, {}, {}});
        else if (lower == u"count")
            out.push_back({Segment::Kind::Count, {}, {}});
        else if (lower == u"today")
            out.push_back({Segment::Kind::Today, {}, {}});
        else if (lower.startsWith(u"sum:")) {
            // Cut from key and not from lower, so the field keeps the case it was written in; 4 is
            // the length of "sum:".
            const QString campo = key.mid(4).trimmed();
            out.push_back({Segment::Kind::Sum, campo, {}});
            fields.push_back({campo, line});
        }
        else if (!key.isEmpty()) {
            // The format is everything after the first '|', further bars included: {Ora|hh|mm}
            // gives the field Ora and the format hh|mm. It cannot hold a '}', which would end the
            // placeholder.
            const QString format = inner.contains(QLatin1Char('|')) ? inner.section(QLatin1Char('|'), 1) : QString();
            out.push_back({Segment::Kind::Field, key, format});
            fields.push_back({key, line});
        } else {
            *error = QStringLiteral("segnaposto vuoto");
            return false;
        }
    }
    flush();
    return true;
}

// Reads options in any order up to the end of the line, on top of the defaults already copied into
// the style. When an option is repeated the later one wins.
bool textOptions(Line& l, TextStyle& s, QString* error)
{
    while (!l.atEnd()) {
        const QString option = l.word().toLower();
        if (option == u"font") {
            if (!l.quoted(s.family, "il nome del carattere", error))
                return false;
        } else if (option == u"size") {
            if (!l.number(s.size, "la dimensione", error))
                return false;
            if (s.size <= 0) {
                *error = QStringLiteral("dimensione del carattere non valida");
                return false;
            }
        } else if (option == u"bold") {
            s.bold = true;
        } else if (option == u"italic") {
            s.italic = true;
        } else if (option == u"underline") {
            s.underline = true;
        } else if (option == u"wrap") {
            s.wrap = true;
        } else if (option == u"grow") {
            s.grow = true;
            // Growing implies wrapping, so "grow" alone is enough in the file.
            s.wrap = true;
        } else if (option == u"shrink") {
            s.shrink = true;
        } else if (option == u"when" || option == u"unless") {
            if (!l.name(s.when, "il campo", error))
                return false;
            // Both words share one field and one flag, so an item carries a single condition: a
            // second when or unless replaces the first.
            s.unless = option == u"unless";
        } else if (option == u"align" || option == u"valign") {
            QString value;
            if (!l.name(value, "l'allineamento", error))
                return false;
            value = value.toLower();
            static const std::map<QString, Qt::Alignment> horizontal = {
                {QStringLiteral("left"), Qt::AlignLeft},
                {QStringLiteral("center"), Qt::AlignHCenter},
                {QStringLiteral("right"), Qt::AlignRight},
                {QStringLiteral("justify"), Qt::AlignJustify}};
            static const std::map<QString, Qt::Alignment> vertical = {
                {QStringLiteral("top"), Qt::AlignTop},
                {QStringLiteral("middle"), Qt::AlignVCenter},
                {QStringLiteral("bottom"), Qt::AlignBottom}};
            const auto& table = option == u"align" ? horizontal : vertical;
            const auto found = table.find(value);
            if (found == table.end()) {
                *error = QStringLiteral("allineamento sconosciuto: ") + value;
                return false;
            }
            // Horizontal and vertical alignment share one value. The half that is not being set is
            // kept, so "align right valign middle" ends as right and middle, in either order.
            const Qt::Alignment keep = option == u"align" ? (s.align & Qt::AlignVertical_Mask)
                                                           : (s.align & Qt::AlignHorizontal_Mask);
            s.align = keep | found->second;
        } else {
            *error = QStringLiteral("opzione sconosciuta: ") + option;
            return false;
        }
    }
    return true;
}

bool penOption(Line& l, Item& item, QString* error)
{
    while (!l.atEnd()) {
        const QString option = l.word().toLower();
        if (option != u"width") {
            *error = QStringLiteral("opzione sconosciuta: ") + option;
            return false;
        }
        if (!l.number(item.penWidth, "lo spessore", error))
            return false;
    }
    return true;
}

bool geometry(Line& l, Item& item, QString* error)
{
    // The && chain reads x, y, width and height in that order and stops at the first that fails,
    // so the message names that one.
    return l.number(item.x, "la x", error) && l.number(item.y, "la y", error) && l.number(item.w, "la larghezza", error)
        && l.number(item.h, "l'altezza", error);
}

std::optional<QPageSize> pageSize(const QString& name)
{
    static const std::map<QString, QPageSize::PageSizeId> named = {
        {QStringLiteral("a3"), QPageSize::A3},
        {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},
        {QStringLiteral("a6"), QPageSize::A6},
        {QStringLiteral("letter"), QPageSize::Letter}};
    const auto found = named.find(name.toLower());
    if (found != named.end())
        return QPageSize(found->second);
    // Any other name must be width by height in millimetres: 100x50 is 100 wide and 50 high.
    // "100x" or a size of zero gives nullopt. ExactMatch keeps Qt from replacing the size with a
    // standard one close to it.
    const QStringList wh = name.toLower().split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const double w = wh.size() == 2 ? wh.at(0).toDouble(&okW) : 0;
    const double h = wh.size() == 2 ? wh.at(1).toDouble(&okH) : 0;
    if (!okW || !okH || w <= 0 || h <= 0)
        return std::nullopt;
    return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

std::optional<Band::Kind> bandKind(const QString& word)
{
    static const std::map<QString, Band::Kind> kinds = {
        {QStringLiteral("reportheader"), Band::Kind::ReportHeader},
        {QStringLiteral("pageheader"), Band::Kind::PageHeader},
        {QStringLiteral("groupheader"), Band::Kind::GroupHeader},
        {QStringLiteral("detail"), Band::Kind::Detail},
        {QStringLiteral("groupfooter"), Band::Kind::GroupFooter},
        {QStringLiteral("pagefooter"), Band::Kind::PageFooter},
        {QStringLiteral("reportfooter"), Band::Kind::ReportFooter}};
    const auto found = kinds.find(word.toLower());
    if (found == kinds.end())
        return std::nullopt;
    return found->second;
}

// One line of the file into the definition; false with *error on a fault.
bool apply(Line& l, Definition& d, TextStyle& defaults, QString* error)
{
    // There is a first word to take because parseDefinition has already skipped lines without
    // tokens.
    const QString keyword = l.word().toLower();
    if (keyword == u"report")
        return l.quoted(d.title, "il titolo", error);
    if (keyword == u"printer")
        return l.quoted(d.printer, "il nome della stampante", error);
    // Changes the defaults for the items that follow; those already read hold their own copy.
    // Without a size the current one stays.
    if (keyword == u"font") {
        if (!l.quoted(defaults.family, "il nome del carattere", error))
            return false;
        return l.atEnd() || l.number(defaults.size, "la dimensione", error);
    }
    if (keyword == u"page") {
        QString size;
        if (!l.name(size, "il formato della pagina", error))
            return false;
        const auto ps = pageSize(size);
        if (!ps) {
            *error = QStringLiteral("formato della pagina sconosciuto: ") + size;
            return false;
        }
        d.pageSize = *ps;
        // The orientation may be left out, and then the one already in the definition stays.
        if (!l.atEnd()) {
            const QString o = l.word().toLower();
            if (o != u"portrait" && o != u"landscape") {
                *error = QStringLiteral("orientamento sconosciuto: ") + o;
                return false;
            }
            d.orientation = o == u"portrait" ? QPageLayout::Portrait : QPageLayout::Landscape;
        }
        return true;
    }
    if (keyword == u"margins") {
        double left = 0, top = 0, right = 0, bottom = 0;
        if (!l.number(left, "il margine sinistro", error) || !l.number(top, "il margine superiore", error)
            || !l.number(right, "il margine destro", error) || !l.number(bottom, "il margine inferiore", error))
            return false;
        d.margins = QMarginsF(left, top, right, bottom);
        return true;
    }
    if (keyword == u"band") {
        QString kindWord;
        if (!l.name(kindWord, "il tipo di banda", error))
            return false;
        const auto kind = bandKind(kindWord);
        if (!kind) {
            *error = QStringLiteral("banda sconosciuta: ") + kindWord;
            return false;
        }
        Band b;
        b.kind = *kind;
        b.line = l.lineNumber();
        if (!l.number(b.height, "l'altezza della banda", error))
            return false;
        // Group bands may occur more than once, each with its own field, so they are not tested
        // for repetition. The other kinds, detail among them, are allowed once.
        if (b.kind == Band::Kind::GroupHeader || b.kind == Band::Kind::GroupFooter) {
            if (!l.name(b.groupField, "il campo del gruppo", error))
                return false;
            // A group field must exist among the columns like a printed one, so it goes on the
            // same list.
            d.fields.push_back({b.groupField, l.lineNumber()});
        } else if (b.kind != Band::Kind::Detail) {
            if (std::any_of(d.bands.begin(), d.bands.end(), [&](const Band& o) { return o.kind == b.kind; })) {
                *error = QStringLiteral("banda ripetuta: ") + kindWord;
                return false;
            }
        } else if (d.band(Band::Kind::Detail)) {
            *error = QStringLiteral("banda ripetuta: ") + kindWord;
            return false;
        }
        while (!l.atEnd()) {
            const QString option = l.word().toLower();
            // The option is accepted for a group header alone; on another band it is reported as
            // unknown.
            if (option == u"newpage" && b.kind == Band::Kind::GroupHeader) {
                b.newPage = true;
            } else {
                *error = QStringLiteral("opzione sconosciuta: ") + option;
                return false;
            }
        }
        d.bands.push_back(b);
        return true;
    }
    if (keyword == u"text" || keyword == u"field" || keyword == u"line" || keyword == u"box") {
        if (d.bands.empty()) {
            *error = QStringLiteral("elemento fuori da una banda");
            return false;
        }
        Item item;
        item.line = l.lineNumber();
        item.style = defaults;
        if (!geometry(l, item, error))
            return false;
        // The reference stays valid to the end of this branch because nothing is added to d.bands
        // here; only d.fields grows.
        Band& band = d.bands.back();
        if (keyword == u"line" || keyword == u"box") {
            item.kind = keyword == u"line" ? Item::Kind::Line : Item::Kind::Box;
            if (!penOption(l, item, error))
                return false;
            band.items.push_back(item);
            return true;
        }
        QString content;
        if (keyword == u"text") {
            if (!l.quoted(content, "il testo", error))
                return false;
        } else {
            QString name;
            if (!l.name(name, "il nome del campo", error))
                return false;
            // A field item is rewritten as a text with one placeholder, so both keywords go
            // through segments. The field Data with the format "dd/MM" becomes {Data|dd/MM}: the
            // format goes in just before the last character, the closing brace.
            content = QLatin1Char('{') + name + QLatin1Char('}');
        }
        QString format;
        // The format has to follow the name directly. Further along the line textOptions would
        // meet the word and refuse it as unknown.
        if (keyword == u"field" && !l.atEnd() && l.peek().text.toLower() == u"format") {
            l.word();
            if (!l.quoted(format, "il formato", error))
                return false;
            content.insert(content.size() - 1, QLatin1Char('|') + format);
        }
        if (!segments(content, item.line, item.segments, d.fields, error))
            return false;
        if (!textOptions(l, item.style, error))
            return false;
        // Covers unless as well, since it keeps its field in the same place.
        if (!item.style.when.isEmpty())
            d.fields.push_back({item.style.when, item.line});
        band.items.push_back(item);
        return true;
    }
    *error = QStringLiteral("parola chiave sconosciuta: ") + keyword;
    return false;
}

} // namespace definition_impl

// The paper in millimetres as it is turned for printing: A4 is 210 by 297 upright and 297 by 210
// in landscape.
QSizeF Definition::paperSize() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? QSizeF(s.height(), s.width()) : s;
}

// Answers the first band of that kind, which matters for group bands since they can repeat. The
// pointer leads into the bands vector and is lost when a band is added.
const Band* Definition::band(Band::Kind kind) const
{
    for (const Band& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

std::optional<Definition> parseDefinition(const QString& text, DefinitionError* error)
{
    using namespace definition_impl;
    Definition d;
    TextStyle defaults;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Counted from 1, as editors do. Blank and comment lines count too, so the number in a
        // message matches the file.
        const int number = static_cast<int>(i) + 1;
        QString message;
        auto t = tokens(lines.at(i), &message);
        if (t && t->empty())
            continue;
        if (t) {
            Line l(std::move(*t), number);
            if (apply(l, d, defaults, &message))
                continue;
        }
        // Reached both when the line could not be split and when apply refused it; message holds
        // the reason in either case.
        if (error)
            *error = {number, message};
        return std::nullopt;
    }
    if (!d.band(Band::Kind::Detail) && d.bands.empty()) {
        if (error)
            *error = {0, QStringLiteral("nessuna banda")};
        return std::nullopt;
    }
    const QSizeF paper = d.paperSize();
    // Tested at the end because page and margins lines may come in either order. On upright A4,
    // left and right margins of 100 and 110 add up to the full 210 and are refused: some width and
    // height must remain.
    if (d.margins.left() + d.margins.right() >= paper.width() || d.margins.top() + d.margins.bottom() >= paper.height()) {
        if (error)
            *error = {0, QStringLiteral("i margini non lasciano spazio sulla pagina")};
        return std::nullopt;
    }
    return d;
}

} // namespace velmo::report
