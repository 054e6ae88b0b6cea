// velmo: the desktop client of the protocol register.
//
//   velmo                          interactive start: background, login, main window
//   velmo OPER9 x TOKEN            start from a command line: the operator of the first
//                                  word is logged in when the third word is the token
//   velmo --screenshot FILE.png    saves a picture of the main window once it is up, then
//                                  ends (with --esci-dopo-login: of the login window)
//   velmo --esci-dopo-login        ends as soon as the login window is painted, after
//                                  printing "login window shown" (to time the start-up)

#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "core/barra.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screenshot.h"
#include "platform/ui/service.h"
#include "shell/avvio.h"
#include "shell/frmabout.h"
#include "shell/login.h"
#include "shell/mdimenu.h"
#include "shell/programma.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace velmo::shell::programma {

struct Opzioni {
    QStringList parole;
    QString screenshot;
    bool esciDopoLogin = false;
};

Opzioni leggiOpzioni(const QStringList& argomenti)
{
    Opzioni o;
    for (int i = 1; i < argomenti.size(); ++i) {
        const QString& a = argomenti.at(i);
        if (a == u"--screenshot" && i + 1 < argomenti.size())
            o.screenshot = argomenti.at(++i);
        else if (a == u"--esci-dopo-login")
            o.esciDopoLogin = true;
        else
            o.parole += a.split(u' ', Qt::SkipEmptyParts);
    }
    return o;
}

// The notice of a late remote call: a window without buttons, up until the call ends.
void installaAvvisoAttesa()
{
    automation::setPendingNoticeHandler([](bool mostra, const automation::PendingNotice& avviso) {
        static QPointer<QMessageBox> finestra;
        if (!mostra) {
            if (finestra)
                finestra->hide();
            return;
        }
        if (!finestra) {
            finestra = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::NoButton);
            finestra->setWindowModality(Qt::NonModal);
        }
        finestra->setWindowTitle(avviso.title);
        finestra->setText(avviso.text);
        finestra->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void salva(QWidget& finestra, const QString& file)
{
    if (!ui::saveScreenshot(finestra, file))
        std::fprintf(stderr, "velmo: cannot write %s\n", qPrintable(file));
}

// Ends the program as soon as the login window has been shown and painted.
class UscitaDopoLogin : public QObject {
public:
    explicit UscitaDopoLogin(QString screenshot) : screenshot_(std::move(screenshot)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Its first paint, when the clerk sees it: the baseline window reports the same moment.
        if (e->type() == QEvent::Paint && !visto_ && o->objectName() == NomeFormLogin && o->isWidgetType()) {
            visto_ = true;
            QPointer<QWidget> login = static_cast<QWidget*>(o);
            QTimer::singleShot(0, [this, login] {
                if (login && !screenshot_.isEmpty())
                    salva(*login, screenshot_);
                std::fputs("login window shown\n", stdout);
                std::fflush(stdout);
                ChiudiApplicazione(0);
            });
        }
        return false;
    }

private:
    QString screenshot_;
    bool visto_ = false;
};

} // namespace velmo::shell::programma

int main(int argc, char** argv)
{
    using namespace velmo;
    using namespace velmo::shell::programma;
    system::pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmo"));
    // Major, minor and revision, as the fatal-error record and dialog write them.
    const std::array<int, 4> versione = shell::versioneProgramma();
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(versione[0]).arg(versione[1]).arg(versione[3]));
    // Qt's own dialogs (save, print, preview) in Italian, as the rest of the program.
    QTranslator traduzioniQt;
    if (traduzioniQt.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioniQt);
    ui::installService(ui::makeQtService());
    ui::setProgramTitle(QStringLiteral("Velmo"));
    ui::setToolbarBridge(&core::BarraDelleForm());
    installaAvvisoAttesa();

    const Opzioni opzioni = leggiOpzioni(app.arguments());
    registraForm();

    UscitaDopoLogin uscita(opzioni.screenshot);
    if (opzioni.esciDopoLogin)
        app.installEventFilter(&uscita);

    shell::Avvio(opzioni.parole, registraServer);

    if (!opzioni.screenshot.isEmpty() && !opzioni.esciDopoLogin) {
        QTimer::singleShot(500, [file = opzioni.screenshot] {
            if (shell::MDIMenu* finestra = shell::MDIMenu::corrente())
                salva(*finestra, file);
            shell::ChiudiApplicazione(0);
        });
    }
    return app.exec();
}
