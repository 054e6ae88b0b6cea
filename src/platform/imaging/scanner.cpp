/*
 * Drives a scanner through libsane's C functions, loaded on first use and called through a table.
 * start() loads and initialises the library, open() picks a device and sets default options, the
 * option methods look settings up by name, and scan() repeats a start and a whole-frame read for
 * each page. The option methods and scan() need an open handle and otherwise answer empty, zero or
 * false. Failures in starting, listing, opening and scanning leave a text in error_; the option
 * methods leave none.
 */
#include "platform/imaging/scanner.h"

#include "platform/system/libreria.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>

#include <cstring>
#include <vector>

namespace velmo::imaging {

namespace scanner_impl {

// libsane, opened when a scanner is first asked for rather than at start-up.
#define VELMO_SANE_FUNZIONI(X)                                                                   \
    X(sane_init) X(sane_exit) X(sane_get_devices) X(sane_open) X(sane_close)                      \
    X(sane_get_option_descriptor) X(sane_control_option) X(sane_get_parameters) X(sane_start)     \
    X(sane_read) X(sane_cancel) X(sane_strstatus)

// Every SANE call below goes through this table, so a newly used function has to join the list
// above.
VELMO_LIBRERIA(LibSane, VELMO_SANE_FUNZIONI)

const LibSane* libreria()
{
    return system::tabellaLibreria<LibSane>(VELMO_SANE_SONAME);
}

// Valid once start() succeeded: every other call needs it.
const LibSane& sane()
{
    return *libreria();
}

QString testo(SANE_Status s)
{
    return QString::fromLocal8Bit(sane().sane_strstatus(s));
}

SANE_Handle h(void* p)
{
    return static_cast<SANE_Handle>(p);
}

// The option of a name, -1 when the scanner has none.
SANE_Int opzione(SANE_Handle h, const char* nome, const SANE_Option_Descriptor** d = nullptr)
{
    // Option 0 holds SANE's option count, so the search starts at 1. Indexes past the last option
    // give a null descriptor, which ends the loop. `d` is written only on a match, so callers must
    // test the index before reading it.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* o = scanner_impl::sane().sane_get_option_descriptor(h, i);
        if (!o)
            return -1;
        // Some options, such as group headings, may carry no name, hence the null test before
        // comparing.
        if (o->name && std::strcmp(o->name, nome) == 0) {
            if (d)
                *d = o;
            return i;
        }
    }
}

// Sets a string option to the first of its values that starts with one of `voluti`.
bool scegli(SANE_Handle h, const char* nome, std::initializer_list<const char*> voluti)
{
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int i = opzione(h, nome, &d);
    if (i < 0 || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST
        || !SANE_OPTION_IS_SETTABLE(d->cap))
        return false;
    // The wanted prefixes form the outer loop, so their order is the order of preference. With
    // "Automatic Document Feeder" then "ADF" wanted and "Flatbed", "ADF Duplex" offered, the first
    // prefix matches nothing and the second picks "ADF Duplex".
    for (const char* v : voluti) {
        for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) {
            if (std::strncmp(*s, v, std::strlen(v)) == 0) {
                // SANE counts the terminating zero in the option's size and may read that many
                // bytes, so the buffer has the full size. It starts zeroed and at most size - 1
                // characters are copied, which keeps the text terminated.
                std::vector<char> valore(static_cast<size_t>(std::max<SANE_Int>(d->size, 1)), 0);
                std::strncpy(valore.data(), *s, valore.size() - 1);
                return scanner_impl::sane().sane_control_option(h, i, SANE_ACTION_SET_VALUE, valore.data(), nullptr) == SANE_STATUS_GOOD;
            }
        }
    }
    return false;
}

// One frame read whole into an image; a null image on failure.
QImage leggiPagina(SANE_Handle h, QString& errore)
{
    // SANE guarantees exact parameters only after sane_start, so scan() must have started the
    // frame before this is called.
    SANE_Parameters p{};
    SANE_Status s = scanner_impl::sane().sane_get_parameters(h, &p);
    if (s != SANE_STATUS_GOOD) {
        errore = testo(s);
        return {};
    }
    QByteArray dati;
    std::vector<SANE_Byte> buf(64 * 1024);
    for (;;) {
        SANE_Int letti = 0;
        s = scanner_impl::sane().sane_read(h, buf.data(), static_cast<SANE_Int>(buf.size()), &letti);
        // End of frame is the normal way out of this loop; another status than good drops the
        // bytes read so far and leaves its text in `errore`.
        if (s == SANE_STATUS_EOF)
            break;
        if (s != SANE_STATUS_GOOD) {
            errore = testo(s);
            return {};
        }
        dati.append(reinterpret_cast<const char*>(buf.data()), letti);
    }
    const int larghezza = p.pixels_per_line;
    const int riga = p.bytes_per_line;
    // A scanner may not know the height beforehand and report no positive line count; the rows
    // then come from the data. With 2480 bytes per line, 8699840 bytes make 3508 rows.
    const int righe = p.lines > 0 ? p.lines : (riga > 0 ? static_cast<int>(dati.size() / riga) : 0);
    // Data shorter than the announced rows is refused here, so the row copy below stays within
    // `dati`.
    if (larghezza <= 0 || righe <= 0 || dati.size() < static_cast<qsizetype>(riga) * righe) {
        errore = QStringLiteral("pagina incompleta");
        return {};
    }
    QImage img;
    if (p.format == SANE_FRAME_GRAY && p.depth == 8) {
        img = QImage(larghezza, righe, QImage::Format_Grayscale8);
    } else if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
        img = QImage(larghezza, righe, QImage::Format_Mono);
        img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)}); // SANE: a set bit is black
    } else if (p.format == SANE_FRAME_RGB && p.depth == 8) {
        img = QImage(larghezza, righe, QImage::Format_RGB888);
    } else {
        errore = QStringLiteral("formato di pagina non gestito");
        return {};
    }
    // Qt pads each row to a multiple of 4 bytes and SANE may use another row length. For 1001 gray
    // pixels sent as 1001 bytes, Qt's row has 1004 and only 1001 are copied. Source and
    // destination rows therefore advance by their own strides.
    const int copia = std::min(riga, static_cast<int>(img.bytesPerLine()));
    for (int y = 0; y < righe; ++y)
        std::memcpy(img.scanLine(y), dati.constData() + static_cast<qsizetype>(y) * riga, static_cast<size_t>(copia));
    return img;
}

// The current value of a string option, "" when there is none.
QString valoreTesto(SANE_Handle h, const char* nome)
{
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int i = opzione(h, nome, &d);
    if (i < 0 || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_ACTIVE(d->cap))
        return {};
    // The extra zero byte keeps the text terminated even when the scanner fills all d->size bytes.
    std::vector<char> valore(static_cast<size_t>(std::max<SANE_Int>(d->size, 1)) + 1, 0);
    if (scanner_impl::sane().sane_control_option(h, i, SANE_ACTION_GET_VALUE, valore.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    return QString::fromLocal8Bit(valore.data());
}

bool tipoNumero(const SANE_Option_Descriptor* d)
{
    // A larger size means an array of numbers, which would not fit the single SANE_Word the
    // callers pass.
    return (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) && d->size == sizeof(SANE_Word);
}

int daParola(const SANE_Option_Descriptor* d, SANE_Word w)
{
    // Fixed values carry 16 fraction bits, so they are rounded to the nearest whole number: 299.99
    // gives 300 instead of 299. The rounding suits positive values such as resolutions.
    return d->type == SANE_TYPE_FIXED ? static_cast<int>(SANE_UNFIX(w) + 0.5) : static_cast<int>(w);
}

SANE_Word aParola(const SANE_Option_Descriptor* d, int v)
{
    return d->type == SANE_TYPE_FIXED ? SANE_FIX(static_cast<double>(v)) : static_cast<SANE_Word>(v);
}

} // namespace scanner_impl

Scanner::Scanner() = default;

Scanner::~Scanner()
{
    // The handle has to be closed before sane_exit ends the library's use, and sane_exit is called
    // only after a successful sane_init.
    close();
    if (initialised_)
        scanner_impl::sane().sane_exit();
}

bool Scanner::start()
{
    // Initialisation happens once per object. A failed attempt leaves the flag false, so the next
    // call tries again.
    if (initialised_)
        return true;
    if (!scanner_impl::libreria()) {
        error_ = QStringLiteral("libreria degli scanner non disponibile");
        return false;
    }
    SANE_Int versione = 0;
    const SANE_Status s = scanner_impl::sane().sane_init(&versione, nullptr);
    if (s != SANE_STATUS_GOOD) {
        error_ = scanner_impl::testo(s);
        return false;
    }
    initialised_ = true;
    return true;
}

QList<ScannerDevice> Scanner::devices()
{
    QList<ScannerDevice> out;
    if (!start())
        return out;
    const SANE_Device** elenco = nullptr;
    const SANE_Status s = scanner_impl::sane().sane_get_devices(&elenco, SANE_TRUE);
    if (s != SANE_STATUS_GOOD || !elenco) {
        error_ = scanner_impl::testo(s);
        return out;
    }
    // The array ends with a null pointer and belongs to SANE, which may replace it at the next
    // listing; the texts are therefore copied into QStrings.
    for (const SANE_Device** d = elenco; *d; ++d)
        out << ScannerDevice{QString::fromLocal8Bit((*d)->name), QString::fromLocal8Bit((*d)->vendor),
                             QString::fromLocal8Bit((*d)->model), QString::fromLocal8Bit((*d)->type)};
    return out;
}

bool Scanner::open(const QString& name)
{
    // The previous device is closed first, so a failed open leaves no scanner open rather than the
    // old one.
    close();
    error_.clear();
    if (!start())
        return false;
    QString nome = name;
    if (nome.isEmpty()) {
        const QList<ScannerDevice> d = devices();
        if (d.isEmpty()) {
            // An error text already set by devices() is kept; only a listing that worked but found
            // nothing gets this message.
            if (error_.isEmpty())
                error_ = QStringLiteral("nessuno scanner");
            return false;
        }
        nome = d.constFirst().name;
    }
    SANE_Handle h = nullptr;
    const SANE_Status s = scanner_impl::sane().sane_open(nome.toLocal8Bit().constData(), &h);
    if (s != SANE_STATUS_GOOD) {
        error_ = scanner_impl::testo(s);
        return false;
    }
    handle_ = h;
    device_ = nome;
    // Defaults a set-up may change: gray pages from the feeder when the scanner has them.
    scanner_impl::scegli(h, SANE_NAME_SCAN_MODE, {SANE_VALUE_SCAN_MODE_GRAY});
    // The results of both choices are ignored on purpose of the flow: a scanner lacking the mode
    // or the feeder keeps its current value and still counts as open.
    scanner_impl::scegli(h, SANE_NAME_SCAN_SOURCE, {"Automatic Document Feeder", "ADF"});
    return true;
}

QStringList Scanner::choices(const QString& option) const
{
    QStringList out;
    if (!handle_)
        return out;
    const SANE_Option_Descriptor* d = nullptr;
    // The index test comes first because `d` stays null when the option does not exist.
    if (scanner_impl::opzione(scanner_impl::h(handle_), option.toLatin1().constData(), &d) < 0
        || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST
        || !SANE_OPTION_IS_ACTIVE(d->cap))
        return out;
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
        out << QString::fromLocal8Bit(*s);
    return out;
}

QString Scanner::choice(const QString& option) const
{
    return handle_ ? scanner_impl::valoreTesto(scanner_impl::h(handle_), option.toLatin1().constData()) : QString();
}

bool Scanner::setChoice(const QString& option, const QString& value)
{
    // The value must equal one of the texts choices() gives. That list is empty for inactive
    // options and for options without a list of texts, so those are refused here too.
    if (!handle_ || !choices(option).contains(value))
        return false;
    const QByteArray nome = option.toLatin1();
    if (!scanner_impl::scegli(scanner_impl::h(handle_), nome.constData(), {value.toLocal8Bit().constData()}))
        return false;
    return true;
}

QList<int> Scanner::resolutions() const
{
    QList<int> out;
    if (!handle_)
        return out;
    const SANE_Option_Descriptor* d = nullptr;
    if (scanner_impl::opzione(scanner_impl::h(handle_), SANE_NAME_SCAN_RESOLUTION, &d) < 0
        || !scanner_impl::tipoNumero(d) || !SANE_OPTION_IS_ACTIVE(d->cap))
        return out;
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // SANE stores the number of values in element 0, so the values themselves run from 1 to
        // that count.
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i)
            out << scanner_impl::daParola(d, d->constraint.word_list[i]);
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        // A range is offered as the usual steps inside it: 50 to 600 gives 75, 100, 150, 200, 300,
        // 400 and 600. A range of 1300 to 2400 holds none of them and gives its minimum, 1300.
        const int minimo = scanner_impl::daParola(d, d->constraint.range->min);
        const int massimo = scanner_impl::daParola(d, d->constraint.range->max);
        for (const int v : {75, 100, 150, 200, 300, 400, 600, 1200})
            if (v >= minimo && v <= massimo)
                out << v;
        if (out.isEmpty())
            out << minimo;
    } else {
        // With neither a list nor a range to choose from, the current resolution is the one entry.
        out << resolution();
    }
    return out;
}

int Scanner::resolution() const
{
    if (!handle_)
        return 0;
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int i = scanner_impl::opzione(scanner_impl::h(handle_), SANE_NAME_SCAN_RESOLUTION, &d);
    SANE_Word w = 0;
    // The size check must precede the read, since SANE writes the option's full size into `w`. A
    // missing option, another type or a failed read all answer 0.
    if (i < 0 || !scanner_impl::tipoNumero(d)
        || scanner_impl::sane().sane_control_option(scanner_impl::h(handle_), i, SANE_ACTION_GET_VALUE, &w, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return scanner_impl::daParola(d, w);
}

bool Scanner::setResolution(int dpi)
{
    if (!handle_)
        return false;
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int i = scanner_impl::opzione(scanner_impl::h(handle_), SANE_NAME_SCAN_RESOLUTION, &d);
    if (i < 0 || !scanner_impl::tipoNumero(d) || !SANE_OPTION_IS_SETTABLE(d->cap))
        return false;
    // SANE may round the value to one the device supports, and passing no info pointer leaves that
    // unreported. Call resolution() afterwards to learn what is in force.
    SANE_Word w = scanner_impl::aParola(d, dpi);
    return scanner_impl::sane().sane_control_option(scanner_impl::h(handle_), i, SANE_ACTION_SET_VALUE, &w, nullptr) == SANE_STATUS_GOOD;
}

bool Scanner::isOpen() const
{
    return handle_ != nullptr;
}

QString Scanner::deviceName() const
{
    return device_;
}

void Scanner::close()
{
    // Clearing the handle makes a second close harmless. SANE itself stays initialised, so another
    // scanner can be opened without a new start.
    if (handle_) {
        scanner_impl::sane().sane_close(scanner_impl::h(handle_));
        handle_ = nullptr;
        device_.clear();
    }
}

QList<QImage> Scanner::scan(const std::function<void(int)>& pageScanned, int maxPages)
{
    QList<QImage> pagine;
    error_.clear();
    if (!handle_) {
        error_ = QStringLiteral("scanner non aperto");
        return pagine;
    }
    SANE_Handle h = scanner_impl::h(handle_);
    // The source is read once before the loop and decides whether it repeats. A source naming no
    // feeder gives one page, whatever maxPages says.
    const QString origine = scanner_impl::valoreTesto(h, SANE_NAME_SCAN_SOURCE);
    const bool alimentatore = origine.startsWith(QLatin1String("Automatic Document Feeder"))
                              || origine.contains(QLatin1String("ADF"));
    for (;;) {
        const SANE_Status s = scanner_impl::sane().sane_start(h);
        // An empty feeder is the normal end once a page has been read. On the first pass it falls
        // through to the error below, so the caller learns that no paper was loaded.
        if (s == SANE_STATUS_NO_DOCS && !pagine.isEmpty())
            break;
        if (s != SANE_STATUS_GOOD) {
            error_ = scanner_impl::testo(s);
            break;
        }
        const QImage p = scanner_impl::leggiPagina(h, error_);
        // leggiPagina() has already set error_. Pages read earlier are still returned, so a
        // non-empty result can come with an error.
        if (p.isNull())
            break;
        pagine << p;
        if (pageScanned)
            pageScanned(static_cast<int>(pagine.size()));
        // With maxPages 2 the loop stops after the second page; 0 sets no limit and leaves the end
        // to the feeder.
        if (!alimentatore || (maxPages > 0 && pagine.size() >= maxPages))
            break;
    }
    // Every way out of the loop passes here, because SANE needs the cancel to finish the job and
    // leave the device ready for another scan.
    scanner_impl::sane().sane_cancel(h);
    return pagine;
}

} // namespace velmo::imaging
