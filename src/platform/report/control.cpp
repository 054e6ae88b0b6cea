/*
 * Turns a definition file and the staged rows into pages on a printer, in a PDF file or in a
 * preview window. printReport parses the definition, loads the rows into memory, checks the fields
 * the definition names against the columns, and then sets up the output; the first step that fails
 * records its number and text through fail and ends the run. The printer list and the printer
 * maker are process-wide hooks held in function-local statics, and Qt's own printers serve when a
 * hook is empty. Settings stay from one run to the next, while the error and the page count start
 * afresh.
 */
#include "control.h"

#include "definition.h"
#include "preview.h"
#include "render.h"

#include "platform/jet/jet.h"
#include "platform/system/codepage.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"

#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace velmo::report {

namespace control_impl {

std::function<std::vector<PrinterInfo>()>& printerListProvider()
{
    static std::function<std::vector<PrinterInfo>()> provider;
    return provider;
}

PrinterFactory& printerFactory()
{
    static PrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> realPrinter(const QString& name)
{
    // Both branches can give a null info: an unknown name, or no default printer on the system.
    // The null answer lets printReport tell the two cases apart by whether the name is empty.
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> makePrinter(const QString& name)
{
    const PrinterFactory& factory = printerFactory();
    return factory ? factory(name) : realPrinter(name);
}

// The rows of the staging table in the order they were staged.
ReportData readRows(const QString& database, const QString& user, const QString& password)
{
    ReportData data;
    jet::WorkspacePtr ws = jet::Engine::instance().createWorkspace(QStringLiteral("report"), user, password);
    try {
        jet::DatabasePtr db = ws->openDatabase(database, false, true);
        jet::RecordsetPtr rs = db->openRecordset(QStringLiteral("SELECT * FROM ") + StagingTable
                                                     + QStringLiteral(" ORDER BY ID"),
                                                 jet::RecordsetType::Snapshot);
        for (int f = 0; f < rs->fieldCount(); ++f)
            data.columns << rs->fields(f).name();
        while (!rs->eof()) {
            // A block holds at most 500 rows, with fields in its first dimension and rows in the
            // second, so the loops below turn it round into one vector per row. The outer loop
            // ends because getRows moves the recordset forward.
            const Variant block = rs->getRows(500);
            for (int r = block.lbound(2); r <= block.ubound(2); ++r) {
                std::vector<Variant> row;
                row.reserve(static_cast<size_t>(data.columns.size()));
                for (int f = block.lbound(1); f <= block.ubound(1); ++f)
                    row.push_back(block.at(f, r));
                data.rows.push_back(std::move(row));
            }
        }
    } catch (...) {
        // The workspace is closed on both ways out; the error goes on to printReport, which turns
        // a RuntimeError into a DataSource failure.
        ws->close();
        throw;
    }
    ws->close();
    return data;
}

// Shared by the three destinations so that paper, margins and copies come out alike. A copy count
// of 0 or less prints one copy.
void prepare(QPrinter& printer, const Definition& d, int copies)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(d));
    printer.setCopyCount(std::max(1, copies));
}

} // namespace control_impl

std::vector<PrinterInfo> systemPrinters()
{
    if (const auto& provider = control_impl::printerListProvider())
        return provider();
    std::vector<PrinterInfo> out;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        out.push_back({p.printerName(), p.makeAndModel(), QString()});
    return out;
}

void setPrinterListProvider(std::function<std::vector<PrinterInfo>()> provider)
{
    control_impl::printerListProvider() = std::move(provider);
}

void setPrinterFactory(PrinterFactory factory)
{
    control_impl::printerFactory() = std::move(factory);
}

ReportControl::ReportControl() = default;
ReportControl::~ReportControl() = default;

void ReportControl::reset()
{
    *this = ReportControl();
}

void ReportControl::setConnect(const QString& connect)
{
    connect_ = connect;
    // Keys match in any case and with blanks around them. The value is all that follows the first
    // '=', taken as it stands: "pwd=a=b" sets the password to "a=b". A value cannot hold a ';',
    // and a key that is absent leaves the earlier setting alone.
    for (const QString& part : connect.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toUpper();
        const QString value = part.mid(eq + 1);
        if (key == u"DATABASE")
            database_ = value;
        else if (key == u"UID")
            userName_ = value;
        else if (key == u"PWD")
            password_ = value;
    }
}

// Gives the number back so that a failing step can record its error and leave printReport in one
// statement.
int ReportControl::fail(int number, const QString& text)
{
    lastErrorNumber_ = number;
    lastErrorString_ = text;
    return number;
}

int ReportControl::printReport()
{
    using namespace control_impl;
    lastErrorNumber_ = error::None;
    lastErrorString_.clear();
    pageCount_ = 0;

    if (reportFileName_.trimmed().isEmpty())
        return fail(error::NoReportFile, QStringLiteral("Nome del file del report non indicato"));
    QFile file(percorso(reportFileName_));
    if (!file.open(QIODevice::ReadOnly))
        return fail(error::ReportFileNotFound, QStringLiteral("Impossibile aprire il file del report ") + reportFileName_);
    const QString text = QString::fromUtf8(file.readAll());
    file.close();

    DefinitionError parseError;
    const std::optional<Definition> d = parseDefinition(text, &parseError);
    if (!d) {
        return fail(error::BadDefinition, QStringLiteral("Errore nel file del report ") + reportFileName_
                                              + (parseError.line > 0 ? QStringLiteral(", riga ") + QString::number(parseError.line)
                                                                     : QString())
                                              + QStringLiteral(": ") + parseError.message);
    }

    ReportData data;
    try {
        data = readRows(database_, userName_, password_);
    } catch (const RuntimeError& e) {
        return fail(error::DataSource, QStringLiteral("Impossibile leggere i dati del report: ") + e.description());
    }
    // This has to wait for the rows, since the column names come with them, and it runs before any
    // output is begun, so a misspelt field leaves no half-printed report.
    if (const FieldUse* f = unknownField(*d, data)) {
        return fail(error::UnknownField, QStringLiteral("Campo sconosciuto nel file del report ") + reportFileName_
                                             + QStringLiteral(", riga ") + QString::number(f->line) + QStringLiteral(": ")
                                             + f->name);
    }

    const QString title = windowTitle_.isEmpty() ? d->title : windowTitle_;
    // Used for the file and the printer. It fails when painting cannot begin on the device or
    // cannot be ended properly; the caller words the error for its destination.
    const auto print = [&](QPrinter& printer) -> bool {
        prepare(printer, *d, copies_);
        printer.setDocName(title);
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        pageCount_ = paintReport(*d, data, printer, painter);
        return painter.end();
    };

    switch (destination_) {
    case Destination::File: {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(percorso(printFileName_));
        // The blank name is tested first, so print never runs without a file to write to.
        if (printFileName_.trimmed().isEmpty() || !print(printer))
            return fail(error::PrintFailed, QStringLiteral("Impossibile scrivere il file ") + printFileName_);
        return 0;
    }
    case Destination::Printer: {
        const QString name = printerName_.isEmpty() ? d->printer : printerName_;
        std::unique_ptr<QPrinter> printer = makePrinter(name);
        if (!printer) {
            return fail(error::PrinterNotFound, name.isEmpty() ? QStringLiteral("Nessuna stampante predefinita")
                                                               : QStringLiteral("Stampante non trovata: ") + name);
        }
        if (!print(*printer))
            return fail(error::PrintFailed, QStringLiteral("Errore di stampa su ") + printer->printerName());
        return 0;
    }
    case Destination::Window: {
        // The printer is declared before the dialog that points to it, so it is destroyed after
        // it. The definition and the rows are locals too: the preview must be finished with them
        // when this function returns.
        QPrinter printer(QPrinter::HighResolution);
        prepare(printer, *d, copies_);
        QPrintPreviewDialog preview(&printer);
        preview.setObjectName(QStringLiteral("AnteprimaReport"));
        preview.setWindowTitle(title);
        const auto* pages = new LazyPreview(preview, *d, data);
        preview.resize(900, 700);
        ui::service().showModal(preview);
        // Read while the dialog still exists.
        pageCount_ = pages->pageCount();
        return 0;
    }
    }
    return 0;
}

} // namespace velmo::report
