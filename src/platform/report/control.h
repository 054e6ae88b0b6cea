#pragma once
// The report runner the forms drive: point it at a report definition and at the local
// database holding the staged rows (table Tab_Report), choose the destination, print,
// then read the last error number and text.
//
//   report::ReportControl r;
//   r.setDatabase(pathTabLocal);
//   r.setReportFileName(folder + "EtichettaProtocollo.rpt");
//   r.setDestination(report::Destination::Printer);
//   if (r.printReport() > 0) ui::msgBox(r.lastErrorString(), ui::Buttons::Ok, ui::Icon::Critical);
//
// The runner reads the rows itself, through the engine layer, in ID order: the caller
// must have committed them. It has no report server, so the logon user name and
// password are kept and checked against nothing. A printer has no driver or port on
// this platform: both are kept for the caller and otherwise ignored.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace velmo::report {

// Where a report goes; the numbers are those callers pass.
enum class Destination : int {
    Window = 0,  // a preview window, from which the operator prints
    Printer = 1, // the chosen printer, else the definition's, else the default one
    File = 2,    // a PDF file (printFileName)
};

// The last error of a run; 0 when it went well.
namespace error {
constexpr int None = 0;
constexpr int NoReportFile = 501;      // no report file name was given
constexpr int ReportFileNotFound = 502;
constexpr int BadDefinition = 503;
constexpr int UnknownField = 504;
constexpr int DataSource = 505;        // the staged rows could not be read
constexpr int PrinterNotFound = 506;
constexpr int PrintFailed = 507;
} // namespace error

// A printer of the system's list.
struct PrinterInfo {
    QString deviceName;
    QString driverName;
    QString port;
};

// The system's printers, in the order the print system lists them.
std::vector<PrinterInfo> systemPrinters();
// Tests replace the list; an empty function goes back to the system's.
void setPrinterListProvider(std::function<std::vector<PrinterInfo>()> provider);

// Makes the QPrinter a print to the named printer ("" the default one) goes to. Tests
// install one that writes PDF files; an empty function goes back to the real printers.
// The maker answers nullptr for a printer that does not exist.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>(const QString& printerName)>;
void setPrinterFactory(PrinterFactory factory);

// The staging table the reports read.
inline const QString StagingTable = QStringLiteral("Tab_Report");

class ReportControl {
public:
    ReportControl();
    ~ReportControl();

    // Forgets every setting and the last error.
    void reset();

    // A connect text "KEY=value;..." of which DATABASE (the database file), UID and PWD
    // are used; other keys are kept and ignored.
    void setConnect(const QString& connect);
    QString connect() const { return connect_; }
    // The database file of the staged rows ("\" separators accepted).
    void setDatabase(const QString& path) { database_ = path; }
    QString database() const { return database_; }

    void setUserName(const QString& user) { userName_ = user; }
    QString userName() const { return userName_; }
    void setPassword(const QString& password) { password_ = password; }
    QString password() const { return password_; }

    void setReportFileName(const QString& path) { reportFileName_ = path; }
    QString reportFileName() const { return reportFileName_; }
    // Title of the preview window; the definition's title when empty.
    void setWindowTitle(const QString& title) { windowTitle_ = title; }

    void setDestination(Destination d) { destination_ = d; }
    Destination destination() const { return destination_; }
    // The PDF file of Destination::File.
    void setPrintFileName(const QString& path) { printFileName_ = path; }
    void setCopies(int copies) { copies_ = copies; }
    int copies() const { return copies_; }

    void setPrinterName(const QString& name) { printerName_ = name; }
    QString printerName() const { return printerName_; }
    void setPrinterDriver(const QString& driver) { printerDriver_ = driver; }
    QString printerDriver() const { return printerDriver_; }
    void setPrinterPort(const QString& port) { printerPort_ = port; }
    QString printerPort() const { return printerPort_; }

    // Runs the report. Answers the last error number (0 when done). Nothing is shown
    // to the operator except the preview window of Destination::Window.
    int printReport();
    int lastErrorNumber() const { return lastErrorNumber_; }
    QString lastErrorString() const { return lastErrorString_; }
    // Pages of the last run that went well.
    int pageCount() const { return pageCount_; }

private:
    int fail(int number, const QString& text);

    QString connect_;
    QString database_;
    QString userName_;
    QString password_;
    QString reportFileName_;
    QString windowTitle_;
    Destination destination_ = Destination::Window;
    QString printFileName_;
    int copies_ = 1;
    QString printerName_;
    QString printerDriver_;
    QString printerPort_;
    int lastErrorNumber_ = 0;
    QString lastErrorString_;
    int pageCount_ = 0;
};

} // namespace velmo::report
