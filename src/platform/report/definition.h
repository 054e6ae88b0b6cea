#pragma once
// Report definitions: a small line-oriented text format, one file per report, read into
// a Definition the renderer lays out over the staged rows.
//
//   # comment
//   report "Ricevuta di protocollazione"      preview window title
//   page A4 portrait                           A3 / A4 / A5 / A6 / Letter, or WxH in mm
//   margins 15 12 15 12                        left top right bottom, mm
//   font "DejaVu Sans" 10                      default font of text items
//   printer "DYMO"                             the report's own printer (optional)
//   band pageheader 30                         kind and height in mm, then its items
//   text 0 0 180 8 "RICEVUTA" size 14 bold align center
//   field 0 10 180 6 Rep_Campo03 wrap grow
//   text 0 20 180 6 "Prot. n. {Rep_Campo02} del {Rep_Campo01|dd/mm/yyyy}"
//   line 0 28 180 28 width 0.3
//   box 0 0 180 30 width 0.5
//   band pagefooter 8
//   text 0 2 180 5 "Pagina {page} di {pages}" align right size 8
//
// Band kinds: reportheader, pageheader, groupheader <field> [newpage], detail,
// groupfooter <field>, pagefooter, reportfooter. Group bands nest in the order their
// headers are written. Coordinates are millimetres from the band's top left inside the
// margins. Text placeholders: {Rep_CampoNN} or {Rep_CampoNN|format mask} (a field of
// the current row, formatted like vb::Format; a mask "mdy:mask" reads a text staged as
// "mm/dd/yyyy" before formatting it), {page}, {pages}, {count} (detail rows of
// the current group, or of the report outside groups), {sum:Rep_CampoNN} (the field's
// numbers added over those same rows, in a group or report footer), {today}; "{{" is a
// brace.
// Text options: font "family", size pt, bold, italic, underline, align
// left|center|right|justify, valign top|middle|bottom, wrap (word wrap inside the box),
// grow (the box, and its band, grow to fit wrapped text; what lies below moves down),
// shrink (a text too large for its box is printed smaller, down to 4 pt), when Rep_CampoNN /
// unless Rep_CampoNN (the item is printed only on rows where that field is / is not empty:
// one report file read by prints that stage their columns differently).

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmo::report {

struct TextStyle {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool grow = false;
    bool shrink = false;
    QString when;       // a field that must not be empty for the item to print
    bool unless = false; // ... that must be empty instead
};

// One piece of a text item: literal text, a field of the row, or a report value.
struct Segment {
    enum class Kind { Literal, Field, Page, Pages, Count, Sum, Today };
    Kind kind = Kind::Literal;
    QString text;   // the literal, or the field name
    QString format; // mask of a field
};

struct Item {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (w, h)
    std::vector<Segment> segments;
    TextStyle style;
    double penWidth = 0.25; // mm
    int line = 0;           // line of the definition file
};

struct Band {
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
    Kind kind = Kind::Detail;
    double height = 0;
    QString groupField;
    bool newPage = false;
    std::vector<Item> items;
    int line = 0;
};

// A field named by an item, with the line that names it.
struct FieldUse {
    QString name;
    int line = 0;
};

struct Definition {
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(15, 15, 15, 15); // mm
    QString printer;
    std::vector<Band> bands;
    std::vector<FieldUse> fields;

    // Size of the paper as printed (orientation applied), in mm.
    QSizeF paperSize() const;
    const Band* band(Band::Kind kind) const;
};

// A fault of a definition file: the line (0 for the file as a whole) and what is wrong.
struct DefinitionError {
    int line = 0;
    QString message;
};

// Reads a definition; on a fault answers nullopt and fills *error.
std::optional<Definition> parseDefinition(const QString& text, DefinitionError* error);

} // namespace velmo::report
