// The start-up baseline: a bare Qt Widgets window, shown, reported on standard output once
// the event loop has handled its first paint (as the program reports its login window), then
// the program ends. With --etichetta the window also holds one label: the least text a
// window can show, so the font set-up any text needs is in its time.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class Segnala : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !visto_ && o->objectName() == u"finestra" && o->isWidgetType()) {
            visto_ = true;
            QTimer::singleShot(0, [] {
                std::fputs("window shown\n", stdout);
                std::fflush(stdout);
                std::exit(0);
            });
        }
        return false;
    }

private:
    bool visto_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Segnala segnala;
    app.installEventFilter(&segnala);
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("finestra"));
    finestra.setWindowTitle(QStringLiteral("Finestra"));
    finestra.resize(400, 300);
    if (app.arguments().contains(QStringLiteral("--etichetta")))
        (new QLabel(QStringLiteral("Operatore"), &finestra))->move(20, 20);
    finestra.show();
    return app.exec();
}
