/*
 * Turns the raw bytes of an e-mail message into fields and then into plain text for display.
 * leggiMessaggioEml parses the bytes with GMime, reads the headers and walks the parts with the
 * callback parte, which gathers body texts and attachment names in a Raccolta. When there is no
 * plain text, testoDaHtml converts the HTML body. testoMostrato then lays out the finished
 * MessaggioEml without touching GMime. The library is loaded at the first message, and gm() may be
 * used only after libreria() has answered a non-null table.
 */
#include "documents/messaggioeml.h"

#include "platform/system/libreria.h"

// glib names a member "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <QRegularExpression>

#include <memory>

namespace velmo::documents {

namespace messaggioeml_impl {

// GMime, opened on the first message read rather than at start-up; GObject's type check
// comes through it too (a library's handle reaches its dependencies).
#define VELMO_GMIME_FUNZIONI(X)                                                                  \
    X(g_mime_init) X(g_free) X(g_object_unref) X(g_type_check_instance_is_a)                       \
    X(g_mime_message_part_get_type) X(g_mime_part_get_type) X(g_mime_text_part_get_type)          \
    X(internet_address_list_length) X(internet_address_list_to_string)                            \
    X(g_mime_message_part_get_message) X(g_mime_message_get_subject) X(g_mime_message_get_from)   \
    X(g_mime_message_get_to) X(g_mime_message_get_cc) X(g_mime_message_get_mime_part)             \
    X(g_mime_message_foreach) X(g_mime_part_get_filename) X(g_mime_part_is_attachment)            \
    X(g_mime_object_get_content_type) X(g_mime_object_get_header) X(g_mime_object_get_header_list) \
    X(g_mime_header_list_get_count) X(g_mime_content_type_is_type)                                \
    X(g_mime_content_type_get_mime_type) X(g_mime_text_part_get_text)                             \
    X(g_mime_stream_mem_new_with_buffer) X(g_mime_parser_new_with_stream)                         \
    X(g_mime_parser_construct_message)

// The calls below go through this table, so a further GMime or GLib function has to be added to
// the list above before gm() can offer it.
VELMO_LIBRERIA(LibGmime, VELMO_GMIME_FUNZIONI)

// The library, set up once; null when it cannot be opened.
const LibGmime* libreria()
{
    // The static is set once, at the first call. A failed opening is remembered as well: null
    // stays the answer until the program is restarted.
    static const LibGmime* const pronta = [] {
        const LibGmime* t = system::tabellaLibreria<LibGmime>(VELMO_GMIME_SONAME);
        // GMime must be initialised before any other of its functions is used, so it is done here,
        // before the table is handed out.
        if (t)
            t->g_mime_init();
        return t;
    }();
    return pronta;
}

// Valid once leggiMessaggioEml has checked libreria().
const LibGmime& gm()
{
    return *libreria();
}

// Stands in for the GMIME_IS_ macros, which call the library's functions directly instead of
// through the table. Derived types match too: a text part also passes the test for
// g_mime_part_get_type. A null object answers false.
bool eDelTipo(GMimeObject* o, GType (*tipo)())
{
    return o && gm().g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(o), tipo());
}

// Takes over the string and frees it, so it may be given only strings that GLib or GMime allocated
// for the caller. Subjects, file names and headers belong to the message and are converted without
// it. Null gives an empty string.
QString daGlib(char* t)
{
    const QString s = t ? QString::fromUtf8(t) : QString();
    gm().g_free(t);
    return s;
}

QString indirizzi(InternetAddressList* l)
{
    if (!l || gm().internet_address_list_length(l) == 0)
        return {};
    // FALSE asks for the names in readable form instead of encoded for a mail header.
    return daGlib(gm().internet_address_list_to_string(l, nullptr, FALSE));
}

struct Raccolta {
    QString testo;
    QString html;
    QStringList allegati;
};

// Called by g_mime_message_foreach for the parts of the message; dati is the Raccolta of
// leggiMessaggioEml. Each part ends as an attachment name, as a body text, or is passed over.
void parte(GMimeObject* /*padre*/, GMimeObject* oggetto, gpointer dati)
{
    auto* r = static_cast<Raccolta*>(dati);
    // Tested first because an embedded message is not a GMimePart and the next test would drop it.
    // It is listed by its subject: "Offerta" gives "Offerta.eml".
    if (eDelTipo(oggetto, gm().g_mime_message_part_get_type)) {
        GMimeMessage* interno = gm().g_mime_message_part_get_message(reinterpret_cast<GMimeMessagePart*>(oggetto));
        const char* oggettoInterno = interno ? gm().g_mime_message_get_subject(interno) : nullptr;
        r->allegati << (oggettoInterno ? QString::fromUtf8(oggettoInterno) + QStringLiteral(".eml")
                                       : QStringLiteral("messaggio.eml"));
        return;
    }
    // Multipart containers stop here; they carry no content of their own.
    if (!eDelTipo(oggetto, gm().g_mime_part_get_type))
        return;
    GMimePart* p = reinterpret_cast<GMimePart*>(oggetto);
    const char* nome = gm().g_mime_part_get_filename(p);
    GMimeContentType* tipo = gm().g_mime_object_get_content_type(oggetto);
    const bool testo = eDelTipo(oggetto, gm().g_mime_text_part_get_type) && tipo
        && gm().g_mime_content_type_is_type(tipo, "text", "*");
    // A text part with a file name counts as an attachment even when it is not marked as one, and
    // so does anything that is not text. An inline picture without a name is listed by its type,
    // such as "image/png".
    if (gm().g_mime_part_is_attachment(p) || nome || !testo) {
        QString n = nome ? QString::fromUtf8(nome) : QString();
        if (n.isEmpty())
            n = tipo ? daGlib(gm().g_mime_content_type_get_mime_type(tipo)) : QStringLiteral("allegato");
        r->allegati << n;
        return;
    }
    const QString contenuto = daGlib(gm().g_mime_text_part_get_text(reinterpret_cast<GMimeTextPart*>(oggetto)));
    if (gm().g_mime_content_type_is_type(tipo, "text", "html")) {
        // The first HTML text that is not empty is kept, and likewise the first plain one below;
        // later text parts are left out of the body.
        if (r->html.isEmpty())
            r->html = contenuto;
    } else if (r->testo.isEmpty()) {
        r->testo = contenuto;
    }
}

template <class T>
struct Rilascia {
    // Lets unique_ptr give back the reference held on a GMime object. It goes through gm(), so the
    // library must be loaded while such a pointer holds an object.
    void operator()(T* o) const
    {
        if (o)
            gm().g_object_unref(o);
    }
};

} // namespace messaggioeml_impl

MessaggioEml leggiMessaggioEml(const QByteArray& dati)
{
    using namespace messaggioeml_impl;
    MessaggioEml m;
    // Blank input and a library that cannot be opened both answer a MessaggioEml with nothing
    // filled in. From here on gm() may be used.
    if (dati.trimmed().isEmpty() || !libreria())
        return m;
    // The three owners are destroyed in reverse order: the message, then the parser, then the
    // stream the parser reads from.
    std::unique_ptr<GMimeStream, Rilascia<GMimeStream>> flusso(
        gm().g_mime_stream_mem_new_with_buffer(dati.constData(), static_cast<size_t>(dati.size())));
    std::unique_ptr<GMimeParser, Rilascia<GMimeParser>> parser(gm().g_mime_parser_new_with_stream(flusso.get()));
    std::unique_ptr<GMimeMessage, Rilascia<GMimeMessage>> msg(
        gm().g_mime_parser_construct_message(parser.get(), nullptr));
    if (!msg)
        return m;
    GMimeObject* o = reinterpret_cast<GMimeObject*>(msg.get());
    m.da = indirizzi(gm().g_mime_message_get_from(msg.get()));
    m.a = indirizzi(gm().g_mime_message_get_to(msg.get()));
    m.cc = indirizzi(gm().g_mime_message_get_cc(msg.get()));
    // The date is taken as the header's text, not parsed, so it appears as the sender's program
    // wrote it. simplified() turns the line breaks of a folded header into single blanks.
    const char* data = gm().g_mime_object_get_header(o, "Date");
    m.data = data ? QString::fromUtf8(data).simplified() : QString();
    const char* oggetto = gm().g_mime_message_get_subject(msg.get());
    m.oggetto = oggetto ? QString::fromUtf8(oggetto) : QString();
    // A text without headers is no message.
    GMimeHeaderList* intestazioni = gm().g_mime_object_get_header_list(o);
    // Needs at least one header and a body part. The fields above are filled whatever comes out,
    // so a caller should look at this flag first, as testoMostrato does.
    m.leggibile = intestazioni && gm().g_mime_header_list_get_count(intestazioni) > 0
        && gm().g_mime_message_get_mime_part(msg.get());
    Raccolta r;
    gm().g_mime_message_foreach(msg.get(), &parte, &r);
    // Plain text wins over HTML. With both empty the first branch is taken, so testoDaHtml is set
    // only when the text really came from HTML: "<p>Ciao</p>" alone gives "Ciao" and the flag.
    if (!r.testo.isEmpty() || r.html.isEmpty()) {
        m.testo = r.testo;
    } else {
        m.testo = testoDaHtml(r.html);
        m.testoDaHtml = true;
    }
    m.allegati = r.allegati;
    return m;
}

// The order of the steps matters: hidden content goes first, then source white space, then tags
// become line breaks or vanish, and character references are decoded last.
// "<p>Uno</p><ul><li>Due</li></ul>" gives "Uno", a line break and "- Due".
QString testoDaHtml(const QString& html)
{
    using O = QRegularExpression;
    QString t = html;
    t.remove(O(QStringLiteral("<!--.*?-->"), O::DotMatchesEverythingOption));
    t.remove(O(QStringLiteral("<(script|style|head|title)\\b.*?</\\1\\s*>"), O::DotMatchesEverythingOption | O::CaseInsensitiveOption));
    // A script or style that is never closed would show its code as text, so everything from its
    // opening tag on is dropped.
    t.remove(O(QStringLiteral("<(script|style)\\b[^>]*>.*$"), O::DotMatchesEverythingOption | O::CaseInsensitiveOption));
    // Line breaks in HTML source mean no more than blanks. They are folded before the next step,
    // which would otherwise have its own new line breaks wiped out.
    t.replace(O(QStringLiteral("\\s+")), QStringLiteral(" "));
    t.replace(O(QStringLiteral("<(br|/p|/div|/tr|/li|/h[1-6]|/table)\\b[^>]*>"), O::CaseInsensitiveOption),
              QStringLiteral("\n"));
    t.replace(O(QStringLiteral("<li\\b[^>]*>"), O::CaseInsensitiveOption), QStringLiteral("- "));
    // The tab keeps table cells apart. A row with cells A and B becomes A, tab, B, tab; the last
    // tab goes when the lines are trimmed.
    t.replace(O(QStringLiteral("</t[dh]\\s*>"), O::CaseInsensitiveOption), QStringLiteral("\t"));
    // Tags go before references are decoded, so an escaped "&lt;b&gt;" survives as the visible
    // text "<b>". The next line drops any "<" left over from an unfinished tag.
    t.remove(O(QStringLiteral("<[^>]*>")));
    t.remove(QLatin1Char('<'));
    // Character references.
    static const std::pair<const char*, const char*> nomi[] = {
        {"nbsp", " "}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"agrave", "à"}, {"egrave", "è"},
        {"eacute", "é"}, {"igrave", "ì"}, {"ograve", "ò"}, {"ugrave", "ù"}, {"Agrave", "À"}, {"Egrave", "È"},
        {"euro", "€"}, {"copy", "©"}, {"laquo", "«"}, {"raquo", "»"}, {"amp", "&"}, {"ndash", "–"},
        {"mdash", "—"}, {"hellip", "…"}, {"lsquo", "‘"}, {"rsquo", "’"}, {"ldquo", "“"}, {"rdquo", "”"},
        {"deg", "°"}, {"Eacute", "É"}, {"oacute", "ó"}, {"aacute", "á"}, {"iacute", "í"}, {"uacute", "ú"}};
    QString out;
    static const O riferimento(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z]+);"));
    // da marks the end of the last reference handled. The text between references is copied
    // unchanged, and replaced text is not scanned again: "&amp;lt;" gives "&lt;", not "<".
    qsizetype da = 0;
    auto it = riferimento.globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        out += t.mid(da, m.capturedStart() - da);
        const QString r = m.captured(1);
        // Starts as the reference itself, so an unknown name or an invalid number stays in the
        // text as written.
        QString sostituto = m.captured(0);
        if (r.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "#x41" drops two characters and is read as hexadecimal, "#65" drops one and is read
            // as decimal; both give 65, the letter A.
            const uint c = r.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive) ? r.mid(2).toUInt(&ok, 16)
                                                                                    : r.mid(1).toUInt(&ok, 10);
            // Zero, values above 10FFFF and the surrogate range D800 to DFFF are not characters of
            // their own and are left undecoded.
            if (ok && c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
                const char32_t cc = c;
                sostituto = QString::fromUcs4(&cc, 1);
            }
        } else {
            // The comparison respects case, which tells "agrave" from "Agrave".
            for (const auto& [nome, testo] : nomi)
                if (r == QLatin1String(nome))
                    sostituto = QString::fromUtf8(testo);
        }
        out += sostituto;
        da = m.capturedEnd();
    }
    out += t.mid(da);
    // Blanks at the start and end of each line, and runs of empty lines.
    QStringList righe;
    // Each line is trimmed before the runs are shortened, so lines holding only blanks count as
    // empty. Three or more line breaks then become two, which leaves at most one empty line
    // between texts.
    for (const QString& r : out.split(QLatin1Char('\n')))
        righe << r.trimmed();
    return righe.join(QLatin1Char('\n')).replace(O(QStringLiteral("\n{3,}")), QStringLiteral("\n\n")).trimmed();
}

QString testoMostrato(const MessaggioEml& m)
{
    // An unreadable message shows this sentence alone, even if some of its fields were filled.
    if (!m.leggibile)
        return QStringLiteral("Il messaggio non è leggibile: il file non ha la forma di un messaggio e-mail.");
    QString t;
    t += QStringLiteral("Da: ") + m.da + QLatin1Char('\n');
    t += QStringLiteral("A: ") + m.a + QLatin1Char('\n');
    // The Cc and Allegati lines appear only when they have content; the other headings are written
    // even with an empty value.
    if (!m.cc.isEmpty())
        t += QStringLiteral("Cc: ") + m.cc + QLatin1Char('\n');
    t += QStringLiteral("Data: ") + m.data + QLatin1Char('\n');
    t += QStringLiteral("Oggetto: ") + m.oggetto + QLatin1Char('\n');
    if (!m.allegati.isEmpty())
        t += QStringLiteral("Allegati: ") + m.allegati.join(QStringLiteral(", ")) + QLatin1Char('\n');
    t += QLatin1Char('\n');
    QString corpo = m.testo;
    // Windows line ends are made single ones to match those used for the headings above.
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t += corpo;
    return t;
}

} // namespace velmo::documents
