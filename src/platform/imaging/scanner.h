#pragma once
// Scanning through SANE: the scanners of the workstation, one chosen by name, pages
// acquired from the document feeder (or one page from the flatbed) as images, with an
// event per page. Tests point SANE_CONFIG_DIR at a folder whose dll.conf names SANE's own
// `test` backend, a virtual scanner.
//
//   imaging::Scanner s;
//   if (!s.open(s.devices().value(0).name)) ... s.error()
//   QList<QImage> pages = s.scan([](int n) { /* page n scanned */ });
//
// Nothing here raises: failures answer false or an empty list, with error() telling why.

#include <QImage>
#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

namespace velmo::imaging {

struct ScannerDevice {
    QString name;   // what open() takes
    QString vendor;
    QString model;
    QString type;
};

class Scanner {
public:
    Scanner();
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // The scanners SANE finds (local ones only); empty when none or SANE cannot start.
    QList<ScannerDevice> devices();

    // Opens a scanner by name ("" = the first one found); closes the one open before.
    // Gray 8-bit pages and the document feeder are chosen when the scanner offers them.
    bool open(const QString& name = {});
    bool isOpen() const;
    QString deviceName() const;
    void close();

    // The set-up of the open scanner: the values a text option offers ("mode", "source"),
    // its current value, and the resolutions in dpi (a range offered as its usual steps).
    // Empty when the scanner has no such option.
    QStringList choices(const QString& option) const;
    QString choice(const QString& option) const;
    bool setChoice(const QString& option, const QString& value);
    QList<int> resolutions() const;
    int resolution() const;
    bool setResolution(int dpi);

    // Acquires pages: from the automatic document feeder when the scanner has one (until
    // it is empty, or `maxPages` pages when above 0) when that is the source chosen,
    // otherwise one page. pageScanned(n) is called after page n (from 1).
    QList<QImage> scan(const std::function<void(int)>& pageScanned = {}, int maxPages = 0);

    QString error() const { return error_; }

private:
    bool start();
    void* handle_ = nullptr;
    QString device_;
    QString error_;
    bool initialised_ = false;
};

} // namespace velmo::imaging
